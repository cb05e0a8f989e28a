#pragma once
// The game's sound effects: one operation per named sound, so that no caller handles clips or
// players. Three players on this component's object: overlapping one-shots, one shared loop and
// the restartable selection tick. Follows the player's sound setting. There is no music.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Audio.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::Core {

class AudioManager : public Platform::Component {
 public:
  using ClipPtr = std::shared_ptr<Platform::AudioClip>;

  // The clips are "Sounds/<clip name>.wav"; the series are numbered from 1.
  static constexpr std::string_view SOUNDS_FOLDER = "Sounds/";
  static constexpr int EMOJI_CLIP_COUNT = 5;
  // The shortest gap of real time between two selection ticks, in seconds.
  static constexpr double SELECTION_UPDATE_INTERVAL = 0.05;

  // Creates the three players on this object.
  void Awake() override;
  // Keeps the root and retention managers, loads the clips, makes the loop player loop and
  // resets the correct-selection series and the tick time; called once at start.
  void Init(MainManager* mainManager);
  // Reads the sound setting into the players' volumes and gives the tick player its clip.
  void InitElements();
  // Flips the sound setting, applies it to the three players, stores and saves it; the new value.
  bool ToggleIsSFXOn();

  void PlayClick();
  void PlayDialogShow();
  void PlayDialogHide();
  void PlayPuzzleStart();
  void PlayPuzzleComplete();
  void PlayPuzzleCancel();
  void PlaySelectionStart();
  // Restarts the tick, at most once every SELECTION_UPDATE_INTERVAL of real time.
  void PlaySelectionUpdate();
  // The next clip of the correct-selection series, back to the first after the last.
  void PlaySelectionCorrect();
  void PlaySelectionWrong();
  void PlaySelectionCorrectOpponent();
  void PlayHighlighter();
  void PlayCheer();
  void PlayKeySparkle();
  void PlayChestShine();
  void PlayToastShow();
  void PlaySideMenuShow();
  void PlaySideMenuHide();
  // The loops share one player: each stop stops whichever loop plays.
  void PlayClockCountdown();
  void StopClockCountdown();
  void PlayChallengeButtonCommon();
  void PlayChallengeButtonRare();
  void PlayChallengeButtonLegendary();
  void PlayChallengeSpin();
  void StopChallengeSpin();
  void PlayFindingOpponent();
  void StopFindingOpponent();
  void PlayOpponentFound();
  void PlayMatchWin();
  void PlayMatchLose();
  void PlayPlayerCardBubble();
  void PlayXPLevelUp();
  void PlayXPCounter();
  void StopXPCounter();
  // An emoji sound of a match, numbered 1 to 5; numbers outside are clamped to that range.
  void PlayEmoji(int emojiNum);

  MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;

  ClipPtr challengeButtonCommon, challengeButtonLegendary, challengeButtonRare, challengeSpin, cheer, chestShine,
      click, clockCountdown, dialogHide, dialogShow, findingOpponent, highlighter, keySparkle, matchLose, matchWin,
      opponentFound, playerCardBubble, puzzleCancel, puzzleComplete, puzzleStart, selectionCorrectOpponent,
      selectionStart, selectionUpdate, selectionWrong, sideMenuHide, sideMenuShow, toastShow, xpCounter, xpLevelUp;
  std::vector<ClipPtr> emojiArray;
  std::vector<ClipPtr> selectionCorrectArray;

  Platform::AudioSource* sfxAudioSource = nullptr;
  Platform::AudioSource* sfxLoopAudioSource = nullptr;
  Platform::AudioSource* selectionUpdateAudioSource = nullptr;

  bool isSFXOn = true;
  int selectionCorrectIndex = 0;
  int selectionCorrectMaxIndex = 0;
  // Real seconds since start at the last selection tick.
  double lastSelectionUpdateTime = 0;

 private:
  void LoadClips();
  void SetVolumes();
  void PlayOneShot(const ClipPtr& clip);
  void PlayLoop(const ClipPtr& clip);
  void StopLoop();
  double RealtimeSinceStartup() const;
};

}  // namespace Tessarine::Core

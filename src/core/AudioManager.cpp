/*
 * Plays the game's sounds through three audio sources: one for single sounds, one for loops and
 * one reserved for the selection update. Awake has to run before Init, which loads the clips, and
 * InitElements comes after both, since it applies the stored sound setting to the sources and
 * hands a loaded clip to the third. Most Play methods only pass their clip to PlayOneShot or
 * PlayLoop. Switching sound off sets the volumes to zero, and the Play methods go on working as
 * before.
 */
#include "core/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/MainManager.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Core {

// The other methods use these sources without a null check, so they must exist before Init or a
// Play method is called.
void AudioManager::Awake() {
  sfxAudioSource = gameObject().AddComponent<Platform::AudioSource>();
  sfxLoopAudioSource = gameObject().AddComponent<Platform::AudioSource>();
  selectionUpdateAudioSource = gameObject().AddComponent<Platform::AudioSource>();
}

// A null main manager is accepted: there is then no retention manager, so sound starts switched on
// and the setting is not stored.
void AudioManager::Init(MainManager* mainManager_) {
  mainManager = mainManager_;
  retentionManager = mainManager ? mainManager->retentionManager : nullptr;
  LoadClips();
  sfxLoopAudioSource->loop = true;
  selectionCorrectIndex = 0;
  // Must follow LoadClips, which decides the length of the series: five clips give 4, none give
  // -1.
  selectionCorrectMaxIndex = static_cast<int>(selectionCorrectArray.size()) - 1;
  lastSelectionUpdateTime = 0;
}

// Without a sound back end or an asset store this returns early and leaves the clip fields and
// both arrays untouched.
void AudioManager::LoadClips() {
  auto* backend = scene().Service<Platform::AudioBackend>();
  auto* assets = scene().Service<Platform::AssetStore>();
  if (!backend || !assets) {
    Platform::Log::Warn("no sound back end: the game plays silently");
    return;
  }
  // The name is also the file name: "click" loads "click.wav" from SOUNDS_FOLDER, so renaming a
  // sound file means changing its name here.
  auto load = [&](std::string_view name) {
    return backend->LoadClip(*assets, std::string(SOUNDS_FOLDER) + std::string(name) + ".wav");
  };
  challengeButtonCommon = load("challengeButtonCommon");
  challengeButtonLegendary = load("challengeButtonLegendary");
  challengeButtonRare = load("challengeButtonRare");
  challengeSpin = load("challengeSpin");
  cheer = load("cheer");
  chestShine = load("chestShine");
  click = load("click");
  clockCountdown = load("clockCountdown");
  dialogHide = load("dialogHide");
  dialogShow = load("dialogShow");
  findingOpponent = load("findingOpponent");
  highlighter = load("highlighter");
  keySparkle = load("keySparkle");
  matchLose = load("matchLose");
  matchWin = load("matchWin");
  opponentFound = load("opponentFound");
  playerCardBubble = load("playerCardBubble");
  puzzleCancel = load("puzzleCancel");
  puzzleComplete = load("puzzleComplete");
  puzzleStart = load("puzzleStart");
  selectionCorrectOpponent = load("selectionCorrectOpponent");
  selectionStart = load("selectionStart");
  selectionUpdate = load("selectionUpdate");
  selectionWrong = load("selectionWrong");
  sideMenuHide = load("sideMenuHide");
  sideMenuShow = load("sideMenuShow");
  toastShow = load("toastShow");
  xpCounter = load("xpCounter");
  xpLevelUp = load("xpLevelUp");
  emojiArray.clear();
  // A slot is added for each number without asking whether the file exists, so emoji n stays at
  // index n - 1, as PlayEmoji expects.
  for (int i = 1; i <= EMOJI_CLIP_COUNT; ++i) emojiArray.push_back(load("emoji" + std::to_string(i)));
  // The series is as long as its numbered files go.
  selectionCorrectArray.clear();
  // Stops at the first missing number: with files 1, 2 and 4 present, the series has two clips.
  for (int i = 1; assets->Exists(std::string(SOUNDS_FOLDER) + "selectionCorrect" + std::to_string(i) + ".wav"); ++i)
    selectionCorrectArray.push_back(load("selectionCorrect" + std::to_string(i)));
}

// The selection-update source gets its clip once, here, because PlaySelectionUpdate calls Play
// without setting one. If the clips are loaded again, this has to run again.
void AudioManager::InitElements() {
  isSFXOn = retentionManager ? retentionManager->GetIsSFXOn() : true;
  SetVolumes();
  selectionUpdateAudioSource->clip = selectionUpdate;
}

// The new setting takes effect at once, then is handed to the retention manager before the save,
// so that the save includes it. Returns the new state.
bool AudioManager::ToggleIsSFXOn() {
  isSFXOn = !isSFXOn;
  SetVolumes();
  if (retentionManager) {
    retentionManager->SetIsSFXOn(isSFXOn);
    retentionManager->SaveLocalData();
  }
  return isSFXOn;
}

// Only the volume changes: a loop that is running is not stopped, so its Stop method is still
// needed while sound is off.
void AudioManager::SetVolumes() {
  const float volume = isSFXOn ? 1.0f : 0.0f;
  sfxAudioSource->SetVolume(volume);
  sfxLoopAudioSource->SetVolume(volume);
  selectionUpdateAudioSource->SetVolume(volume);
}

// Prefers the scene's clock, then the routine scheduler's. With neither, time stands at 0 and
// PlaySelectionUpdate sees no time pass.
double AudioManager::RealtimeSinceStartup() const {
  if (const auto* clock = scene().Service<Platform::Clock>()) return clock->realtimeSinceStartup();
  if (const auto* routines = routineScheduler()) return routines->clock().realtimeSinceStartup();
  return 0;
}

void AudioManager::PlayOneShot(const ClipPtr& clip) { sfxAudioSource->PlayOneShot(clip); }

// The loops share one source, so starting one replaces the clip of another, and StopLoop ends
// whichever loop is set at that moment.
void AudioManager::PlayLoop(const ClipPtr& clip) {
  sfxLoopAudioSource->clip = clip;
  sfxLoopAudioSource->Play();
}

void AudioManager::StopLoop() {
  sfxLoopAudioSource->Stop();
  sfxLoopAudioSource->clip = nullptr;
}

void AudioManager::PlayClick() { PlayOneShot(click); }
void AudioManager::PlayDialogShow() { PlayOneShot(dialogShow); }
void AudioManager::PlayDialogHide() { PlayOneShot(dialogHide); }
void AudioManager::PlayPuzzleStart() { PlayOneShot(puzzleStart); }
void AudioManager::PlayPuzzleComplete() { PlayOneShot(puzzleComplete); }
void AudioManager::PlayPuzzleCancel() { PlayOneShot(puzzleCancel); }
void AudioManager::PlaySelectionStart() { PlayOneShot(selectionStart); }

void AudioManager::PlaySelectionUpdate() {
  const double now = RealtimeSinceStartup();
  // Limits how often the sound starts while a selection changes quickly. The time moves on only
  // when the sound is played, so refused calls do not push the next one back.
  if (now - lastSelectionUpdateTime > SELECTION_UPDATE_INTERVAL) {
    lastSelectionUpdateTime = now;
    selectionUpdateAudioSource->Play();
  }
}

// Each call plays the next clip of the series and wraps round at the end: with three clips the
// indexes run 0, 1, 2, 0. The empty check guards the array access, as the index is 0 even with no
// clips.
void AudioManager::PlaySelectionCorrect() {
  if (selectionCorrectArray.empty()) return;
  PlayOneShot(selectionCorrectArray[static_cast<size_t>(selectionCorrectIndex)]);
  selectionCorrectIndex = selectionCorrectIndex >= selectionCorrectMaxIndex ? 0 : selectionCorrectIndex + 1;
}

void AudioManager::PlaySelectionWrong() { PlayOneShot(selectionWrong); }
void AudioManager::PlaySelectionCorrectOpponent() { PlayOneShot(selectionCorrectOpponent); }
void AudioManager::PlayHighlighter() { PlayOneShot(highlighter); }
void AudioManager::PlayCheer() { PlayOneShot(cheer); }
void AudioManager::PlayKeySparkle() { PlayOneShot(keySparkle); }
void AudioManager::PlayChestShine() { PlayOneShot(chestShine); }
void AudioManager::PlayToastShow() { PlayOneShot(toastShow); }
void AudioManager::PlaySideMenuShow() { PlayOneShot(sideMenuShow); }
void AudioManager::PlaySideMenuHide() { PlayOneShot(sideMenuHide); }
void AudioManager::PlayClockCountdown() { PlayLoop(clockCountdown); }
void AudioManager::StopClockCountdown() { StopLoop(); }
void AudioManager::PlayChallengeButtonCommon() { PlayOneShot(challengeButtonCommon); }
void AudioManager::PlayChallengeButtonRare() { PlayOneShot(challengeButtonRare); }
void AudioManager::PlayChallengeButtonLegendary() { PlayOneShot(challengeButtonLegendary); }
void AudioManager::PlayChallengeSpin() { PlayLoop(challengeSpin); }
void AudioManager::StopChallengeSpin() { StopLoop(); }
void AudioManager::PlayFindingOpponent() { PlayLoop(findingOpponent); }
void AudioManager::StopFindingOpponent() { StopLoop(); }
void AudioManager::PlayOpponentFound() { PlayOneShot(opponentFound); }
void AudioManager::PlayMatchWin() { PlayOneShot(matchWin); }
void AudioManager::PlayMatchLose() { PlayOneShot(matchLose); }
void AudioManager::PlayPlayerCardBubble() { PlayOneShot(playerCardBubble); }
void AudioManager::PlayXPLevelUp() { PlayOneShot(xpLevelUp); }
void AudioManager::PlayXPCounter() { PlayLoop(xpCounter); }
void AudioManager::StopXPCounter() { StopLoop(); }

void AudioManager::PlayEmoji(int emojiNum) {
  // Has to come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
  // 1, which std::clamp does not allow.
  if (emojiArray.empty()) return;
  // Numbers out of range go to the nearest end: with eight clips, 0 plays the first and 12 the
  // eighth, at index 7.
  const int number = std::clamp(emojiNum, 1, static_cast<int>(emojiArray.size()));
  PlayOneShot(emojiArray[static_cast<size_t>(number - 1)]);
}

}  // namespace Tessarine::Core

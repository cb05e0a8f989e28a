#pragma once
// The game screen and the flow of each mode.
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/GameContentSources.h"
#include "gamescreen/PuzzleSetup.h"
#include "platform/motion/Routine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/system/Json.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Core {
class AudioManager;
class CameraManager;
class MainManager;
class VibrationManager;
}  // namespace Tessarine::Core
namespace Tessarine::Content {
class AssetsManager;
struct CategoryDef;
}  // namespace Tessarine::Content
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Services {
class AdjustManager;
class AchievementsManager;
class AdsManager;
class FirebaseManager;
}  // namespace Tessarine::Services
namespace Tessarine::Screens {
class BingoScreenManager;
class DailyChallengeManager;
class NavScreenManager;
class ToastsScreenManager;
}  // namespace Tessarine::Screens
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}
namespace Tessarine::Multiplayer {
class MultiplayerScreenManager;
}
namespace Tessarine::Platform {
class GameObject;
}

namespace Tessarine::GameScreen {

class Bank;
class Board;
class Cheers;
class Chest;
class HeaderClock;
class Highlighter;
class Popup;
class Present;
class Tape;
class TutorialScreenManager;
class Wallpaper;
struct WordProps;

class GameScreenManager : public Platform::Component {
 public:
  // Finds its parts: the children "Wallpaper", "Board", "Bank", "Popup", "Tape", "Cheers", "Chest",
  // "Highlighter" and "Present".
  void Awake() override;
  // Keeps the root manager and the managers it needs; points the content sources at them.
  void Init(Core::MainManager* mainManager);
  // After start-up: takes the header's clock, prepares its parts and the puzzle state.
  void InitElements();
  // Each frame, while the puzzle is live: advances the clock and routes the first touch to the
  // board and the buttons; while it is paused, silences the clock's warning.
  void Update() override;
  // The screen is hidden: a held touch ends as when the puzzle pauses.
  void OnDisable() override;
  // Makes the prepared puzzle live: touches act from the next frame.
  void SetGameAsActive();

  // Starts a match from a record received from the other player. A malformed record is
  // rejected: false, with the reason in rejection when asked for, and nothing is set up.
  bool SetMultiplayerGame(const Platform::Json& giObj, std::string* rejection = nullptr);
  // Builds a new 11 by 11 match board as the record {"category", "words", "matrix"}, without
  // showing it. Null, with an error logged, when no word category can be had or no word of
  // its list fits the board.
  Platform::Json BuildAndReturnInitialMultiplayerGameData();
  // The common preparation of a puzzle: the clock, the bank, then the board, the controls laid
  // out below the header, and the start counted. rawLetterMap and wordPropsList are given for a
  // match only. False when the board could not be built.
  bool Set(int totalCols, int totalRows, int itemCount, bool isExtraTilesAllowed, int clockSeconds,
           int clockExtraSeconds, const LetterMap* rawLetterMap = nullptr,
           const std::vector<WordProps>* wordPropsList = nullptr);
  // A new wait, in INFINITE wins, before an INFINITE board asks the bingo card for a letter.
  void SetInfiniteModeAllowBingoCount(bool isInitial);
  // Puts the wallpaper behind the board; the board is a little see-through over a picture.
  void SetWallpaper(Platform::SpritePtr wallpaperSprite, int wallpaperIndex);

  // The match's opponent found the bank word at wordIndex; the robot sends -1 for any
  // unfound word.
  void OnOpponentFoundWord(int wordIndex, bool isRobot);
  // Whether the board would take that find of the opponent (an unfound word).
  bool CanOpponentFindWord(int wordIndex, bool isRobot) const;
  // The player found the bank word at wordIndex of a match: relayed to the match.
  void OnUserFoundWord(int wordIndex);
  // Every word is found: the puzzle ends, once, while it is active; the solve is counted and
  // recorded, and the mode's result opens once the board's pop-ups are gone.
  void OnAllItemsFound();
  // The countdown reached 0: the puzzle ends, once, and the continue dialog opens.
  void OnTimesUp();
  // A find completed a bingo line whose chests can be opened: the bingo card opens over the game.
  void OnBingoChestsReadyToOpen();
  // A trial level was given up, or continued with extra time.
  void OnTempProgUnlockModeLose();
  void OnTempProgUnlockModeExtendTime();
  // The "puzzle_completed" event of a progression or trial level.
  void LogFrbsProgPuzzleCompletedEvent(bool isReset, int currentLevel);
  // Whether touches and the clock act now: the game is active, no dialog shows, the screen
  // state is GAME, the side menu is closed and no rewarded video plays.
  bool CheckIfPuzzleIsLive() const;

  // ---- Stages, as the dialogs start and continue them (GameScreenManagerStages.cpp)

  // Shows or hides the game screen.
  void SetVisible(bool isVisible);
  // Ends the current game and clears the screen (flags, category, clock, board, bank),
  // staying on the screen.
  void Clear();
  // Builds and starts the category's stored next progression level, its clock lengthened by
  // extraSeconds; false when the board could not be built.
  bool SetProgressionGame(const Content::CategoryDef& categoryDef, int extraSeconds, bool isDoubleRewards,
                          bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen);
  // The other modes' set-ups, each from its table (see PuzzleSetup); false when the board
  // could not be built. A stored level outside the tables is reported and read at the
  // nearest end.
  bool SetInfiniteGame(Core::Constants::GameDifficulty difficulty, const Content::CategoryDef& categoryDef,
                       bool isFromBingoScreen);
  // The trial of a locked category at levelNum; its first level starts the trial's counts afresh.
  bool SetTempProgressionUnlockGame(const Content::CategoryDef& categoryDef, int levelNum,
                                    bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen);
  bool SetInfinityGame(const Content::CategoryDef& categoryDef, int extraSeconds);
  // A random word category of the player's language, no clock.
  bool SetDailyPuzzleGame();
  bool SetFreeHighlightersGame();
  // Adds the seconds to the clock and goes on with the same board.
  void ExtendTimeAndContinue(int secondsToAdd);
  // Whether the current puzzle hides a bingo letter in one of its words.
  bool CheckIfBingoWordExistsInBoard() const;
  // Whether an INFINITE start offers the free hints (every third play).
  bool CheckIfCanShowFreeHintsDialog() const;
  // Whether the player may leave the puzzle now.
  bool CheckIfCanExitGame() const;
  // Whether the puzzle is active and every word of the bank has been found.
  bool CheckIfAllItemsFound() const;
  // Refresh the present and highlighter counts on the game screen.
  void UpdatePresentCountText();
  void UpdateHighlighterCountText();
  // A rewarded video was watched during this puzzle.
  void OnWatchRewardedAd();
  // The present button's action: the present screen opens once no present is still flying.
  void OnPresentButtonClicked();
  // The highlighter button at a balance of 0: the out-of-highlights dialog.
  void OnHighlighterEmpty();
  // The board follows the dark-mode setting; the clock shows or hides the time (INFINITE).
  void OnUpdateIsDarkMode(bool isDarkMode);
  void SetIsClockTimeVisible(bool isVisible);
  // World positions for the tutorial's pointers.
  void GetRandomTutorialItemPos(Platform::Vec2& startPos, Platform::Vec2& endPos);
  Platform::Vec2 GetTapePos() const;
  Platform::Vec2 GetClockPos() const;
  Platform::Vec2 GetHighlighterPos() const;

  bool isProgressionDoubleRewards = false;
  bool isTrackPlayNowPuzzleComplete = false;
  // The stored level being played, 1 to 60.
  int progressionLevelNum = 0;
  // The clock of the current puzzle: its table seconds, the seconds added at the start, and
  // the seconds left.
  int clockSeconds = 0;
  int clockExtraSeconds = 0;
  float clockSecondsLeft = 0;

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Services::AdjustManager* adjustManager = nullptr;
  Services::AdsManager* adsManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  Core::VibrationManager* vibrationManager = nullptr;
  Screens::DailyChallengeManager* dailyChallengeManager = nullptr;
  Screens::BingoScreenManager* bingoScreenManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  Multiplayer::MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  TutorialScreenManager* tutorialScreenManager = nullptr;
  Core::CameraManager* cameraManager = nullptr;
  Services::AchievementsManager* achievementsManager = nullptr;
  Screens::ToastsScreenManager* toastsScreenManager = nullptr;
  HeaderClock* headerClock = nullptr;
  Wallpaper* wallpaper = nullptr;
  Board* board = nullptr;
  Bank* bank = nullptr;
  Popup* popup = nullptr;
  Tape* tape = nullptr;
  Cheers* cheers = nullptr;
  Chest* chest = nullptr;
  Highlighter* highlighter = nullptr;
  Present* present = nullptr;
  // Where the board and the bank read content and saved state from: the content and
  // retention managers once Init has run, unless set before.
  GameContentSources contentSources;

  Platform::SpritePtr wallpaperSprite;
  int wallpaperIndex = -1;
  bool isGameActive = false;
  bool isPuzzleCompleted = false;
  // The object under the finger when the current touch began; none between touches and
  // after a touch was cut short.
  Platform::Ref<Platform::GameObject> lastTouchTransform;
  // How often each ending was asked for, whether or not it ended the puzzle.
  int allItemsFoundCount = 0;
  int bingoChestsReadyToOpenCount = 0;
  bool isWatchedRewardedAd = false;
  // The count refreshes asked for by other screens.
  int countTextUpdates = 0;
  // Puzzles started in this run, in every mode.
  int startedPuzzlesCount = 0;
  Core::Constants::GameMode mode = Core::Constants::GameMode::INFINITE;
  Core::Constants::GameDifficulty difficulty = Core::Constants::GameDifficulty::EASY;
  const Content::CategoryDef* categoryDef = nullptr;
  bool isFromBingoScreen = false;
  int infiniteModeAllowBingoCount = 0;
  int lockedLevelNum = 1;
  // The trial's running counts, from its first level.
  float lockedTimeSpent = 0;
  int lockedPuzzlesFailed = 0;
  int lockedExtendTimeCount = 0;
  int infiniteModePlayCount = 0;

  // The camera width and the header's bottom and the safe area's end (world y) that the screen
  // is laid out in when there is no camera manager or header to measure (a bare scene).
  float layoutCamWidth = 11.25f;
  float layoutPlayHeight = 18.5f;
  // The control scale of the current layout: the buttons, tape, cheers and bank.
  float controlScale = 1;
  // The buttons' scales in the scene, which the control scale multiplies: their art is drawn
  // to fit the pop-ups that fly to them.
  Platform::Vec3 highlighterArtScale{1, 1, 1};
  Platform::Vec3 presentArtScale{1, 1, 1};


 private:
  void SetDefaultContentSources();
  void RouteTouch();
  void ReleaseHeldTouch();
  bool IsBoardBackground(const Platform::GameObject* object) const;
  float HeaderBottomYPos() const;
  float PlayHeight() const;
  void LayOut();
  Platform::Vec3 ControlScaled(Platform::Vec3 artScale) const;
  void CountStartedPuzzle();
  void OnTouchBegan(Platform::GameObject* hit, Platform::Vec3 point);
  void OnTouchEnded(Platform::Vec3 point);
  // The flows' routines run on the root manager when there is one, so that hiding the game
  // screen never stops them.
  Platform::Component& RoutineHost();
  void CountSolvedPuzzle();
  void RecordWinByMode();
  Platform::Routine WaitUntilBoardIsCalm();
  Platform::Routine ShowInfinitePuzzleWinDialogWhenReady();
  Platform::Routine ShowProgWinDialogWhenReady(int currentLevel);
  Platform::Routine ShowTempProgressionUnlockDialogWhenReady();
  Platform::Routine ShowInfinityLevelWinDialogWhenReady(int currentLevel);
  Platform::Routine ShowDailyPuzzleChestRoomWhenReady();
  Platform::Routine ShowFreeHighlightersWinDialogWhenReady();
  Platform::Routine ShowLoseDialogWhenReady();
  void OpenProgWinResult(int p, bool isOld, Core::Constants::ProgLevelRewardType r);
  void ShowHighlighterToastIfDue(int p);
  std::string CategoryKey() const;
  std::string LangCode() const;
  std::string ProgressionDifficultyName() const;
  void LogEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& params = {});
  void TrackAttribution(const std::string& eventName, const Platform::Json& params = nullptr);
  void SaveCloud();
  bool SetUntimedGame(Core::Constants::GameMode untimedMode);
  bool SetFromSetup(const PuzzleSetup& setup);
  RemoteStringLookup RemoteStrings() const;
  bool IsTutorialBoardConfigured() const;
  void ReportClampedLevel(const PuzzleSetup& setup, int storedLevelNum);
};

}  // namespace Tessarine::GameScreen

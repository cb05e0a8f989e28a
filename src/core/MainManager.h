#pragma once
// The root of the running app: one reference to every manager, their initialisation in a
// fixed order, the start-up chain and the navigation between screens.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Task.h"

namespace Tessarine::Core {
class CameraManager;
class AlertsManager;
class NotifManager;
class AudioManager;
class VibrationManager;
class DeepLinkManager;
class CanvasUIManager;
class TermsScreenManager;
class SplashScreenManager;
class ScreenTransitionManager;
class WebViewManager;
}
namespace Tessarine::Content {
class AssetsManager;
struct CategoryDef;
}
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Multiplayer {
class WebReqManager;
class FBMetaManager;
class AuthManager;
class MultiplayerScreenManager;
}
namespace Tessarine::Services {
class FirebaseManager;
class AdjustManager;
class AdsManager;
class AchievementsManager;
class GooglePlayManager;
}
namespace Tessarine::Screens {
class DailyChallengeManager;
class BingoScreenManager;
class ChestRoomScreenManager;
class LevelMapScreenManager;
class NuLobbyScreenManager;
class PresentScreenManager;
class StatsScreenManager;
class NavScreenManager;
class ToastsScreenManager;
class RewardsPopUpOverlayManager;
}
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}
namespace Tessarine::GameScreen {
class TutorialScreenManager;
class GameScreenManager;
}

namespace Tessarine::Core {

class MainManager : public Platform::Component {
 public:
  // The poll of a start-up stage, and the shortest time the splash stays up (real seconds).
  static constexpr float STAGE_POLL_SECONDS = 0.066f;
  static constexpr double SPLASH_MIN_SECONDS = 2.5;
  // How long a service stage of start-up waits before it alerts (seconds).
  static constexpr double SERVICE_LIMIT_SECONDS = 25;

  // Finds every manager, initialises them all, places the header background and starts the
  // start-up chain; once, when the scene starts.
  void Start() override;
  // Finds every manager in the scene by its object's name (the camera by its tag, the screens
  // on or below "CanvasUI").
  void FindManagers();
  // Calls Init(this) on every manager in the start-up order.
  void InitManagers();
  // The class names of the managers the scene lacks, comma-separated; empty when none.
  std::string MissingManagers() const;

  // The first start-up chain: splash and content, services, the minimum splash time, consent.
  Platform::Routine InitApp();
  // The second chain, after consent: ads, Facebook, notifications, then the lobby.
  Platform::Routine ContinueInitApp();
  // Starts the gaming-services back end; completes also when it failed to start.
  Platform::Task<void> InitGamingServices();
  // Shows the consent pages when they are needed, else goes straight on.
  void CheckConsent();
  // Whether the GDPR applies to this device (false when the consent service cannot tell).
  bool CheckIfGDPRIsApplicable();
  // Records consent as done and starts the second chain.
  void OnConsentCheckDone();
  // The end of start-up: counts the session, builds every screen and shows the lobby.
  void OnInitAppDone();
  // Loads the rewarded videos 1 s after the lobby is shown.
  Platform::Routine LoadInitialAds();
  // Loads the wallpaper of that index, makes it the player's and shows it; true when it loaded.
  Platform::Task<bool> LoadAndSetWallpaper(int wallpaperIndex);
  // The lobby-entry scheduler: decides which dialog, if any, greets the player in the lobby.
  void OnEnterLobbyScreen(bool isShowDynAudDialogIfPossible);

  // The changes between full screens. A change asked for while a slide runs waits for its end.
  void ToLobbyScreen();
  void ToLevelMapScreen(const Content::CategoryDef* categoryDef, bool isInfinityGame, bool isFromBingoScreen);
  void ToProgressionGameScreen(const Content::CategoryDef* categoryDef, bool isInfinityGame, int extraSeconds,
                               bool isProgressionDoubleRewards, bool isTrackPlayNowPuzzleComplete,
                               bool isFromBingoScreen);
  void ToInfiniteGameScreen(const Content::CategoryDef* categoryDef, Constants::GameDifficulty difficulty,
                            bool isFromBingoScreen);
  void ToTempProgressionUnlockGameScreen(const Content::CategoryDef* categoryDef, int levelNum,
                                         bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen);
  void ToDailyPuzzleGameScreen();
  void ToFreeHighlightersGameScreen();
  void ToStatsScreen();
  // The changes made at once, without a slide.
  void ToChestRoomScreen(Constants::ChestRoomSource source, const Content::CategoryDef* progSourceCategoryDef,
                         bool isProgDoubleRewards);
  void ToMultiplayerPlayFriendsScreen();
  void ToMultiplayerQuickMatchScreen(const std::string& roomID);
  // The bingo overlay over the current screen, its closing, and the clearing of a lobby left
  // beneath it.
  void ShowBingoScreen(bool isOverlayBG, bool isCollect);
  void HideBingoScreen();
  void ClearBingoPrevScreen();
  // The present overlay over the current screen, and its closing.
  void ShowPresentScreen();
  void HidePresentScreen();
  // Shows or hides the header's background.
  void SetHeaderBGVisible(bool isVisible);

  // The puzzle-win and puzzle-exit hooks: no interstitial is shown; the flow goes on at once.
  void ShowPuzzleWinInterstitialAdIfAllowed(Constants::GameMode mode, const Content::CategoryDef* categoryDef,
                                            const std::function<void()>& onDoneCallback);
  void ShowPuzzleExitInterstitialAdIfAllowed(Constants::GameMode mode, const Content::CategoryDef* categoryDef,
                                             const std::function<void()>& onDoneCallback);
  // The player chose another language: every screen with texts takes it up.
  void OnUpdateLanguage();
  // The settings' switches: the Infinity clock's time, and the board's dark colours.
  void OnUpdateIsTimerOn(bool isTimerOn);
  void OnUpdateIsDarkMode(bool isDarkMode);
  // After a successful sign-in: the player's identity, bingo card, tiles, header, challenges,
  // then the sign-in dialog goes. Nobody awaits it.
  Platform::Task<void> OnAuthSuccess();
  // After a sign-out (with the cloud progress deleted or not): the player is a guest again.
  void OnSignOut(bool isCloudProgressDeleted);

  // Sends a caught exception of an operation as a non-fatal crash report and tells the player.
  void ReportCaughtError(const std::string& operation, const std::string& message);
  // Tells the player, the first time a save fails in a run, that their progress could not be
  // saved in the folder and why (errno), in plain words; the game plays on and each later save
  // tries again.
  void TellSaveFailed(const std::filesystem::path& folder, int error);
  // Tells the player that the saved progress in the file could not be read (errno) and is left
  // untouched; it counts as the run's one alert about saving.
  void TellSavedProgressUnreadable(const std::filesystem::path& file, int error);
  // Real seconds since the app started.
  double RealtimeSinceStartup() const;
  // The application's version string.
  std::string AppVersion() const;

  CameraManager* cameraManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Multiplayer::WebReqManager* webReqManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Services::AdjustManager* adjustManager = nullptr;
  Multiplayer::FBMetaManager* fbMetaManager = nullptr;
  AlertsManager* alertsManager = nullptr;
  NotifManager* notifManager = nullptr;
  AudioManager* audioManager = nullptr;
  VibrationManager* vibrationManager = nullptr;
  DeepLinkManager* deepLinkManager = nullptr;
  Multiplayer::AuthManager* authManager = nullptr;
  Services::AdsManager* adsManager = nullptr;
  Services::AchievementsManager* achievementsManager = nullptr;
  Services::GooglePlayManager* googlePlayManager = nullptr;
  Screens::DailyChallengeManager* dailyChallengeManager = nullptr;
  CanvasUIManager* canvasUIManager = nullptr;
  Screens::BingoScreenManager* bingoScreenManager = nullptr;
  Screens::ChestRoomScreenManager* chestRoomScreenManager = nullptr;
  Screens::LevelMapScreenManager* levelMapScreenManager = nullptr;
  Screens::NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Multiplayer::MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  Screens::PresentScreenManager* presentScreenManager = nullptr;
  Screens::StatsScreenManager* statsScreenManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  Screens::ToastsScreenManager* toastsScreenManager = nullptr;
  Screens::RewardsPopUpOverlayManager* rewardsPopUpOverlayManager = nullptr;
  GameScreen::TutorialScreenManager* tutorialScreenManager = nullptr;
  TermsScreenManager* termsScreenManager = nullptr;
  SplashScreenManager* splashScreenManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;
  ScreenTransitionManager* screenTransitionManager = nullptr;
  WebViewManager* webViewManager = nullptr;

  Platform::GameObject* headerBGTransform = nullptr;
  bool isGamingServicesInitialized = false;
  bool isAppFullyInitialized = false;

  // The start-up chain's own record: when the splash was shown and the current stage began,
  // and whether the ad back end was chosen.
  double splashShowStartTime = 0;
  double stageStartTime = 0;
  // The limit of each service stage; a test against a stalled server shortens it.
  double serviceLimitSeconds = SERVICE_LIMIT_SECONDS;
  bool isAdsTypeInitialized = false;
  // Whether the player has been told this run that their progress is not being kept.
  bool isToldProgressNotKept = false;
  // When set (the development entry), it runs in place of start-up's last step: no tutorial,
  // deep link or lobby dialog.
  std::function<void()> startUpEntry;

 private:
  // What one sliding change does, step by step; Slide runs it.
  struct SlideSteps {
    Constants::ScreenTransitionDirection direction = Constants::ScreenTransitionDirection::LEFT;
    // Before the slide, given the source (which it may change): answers the D flag.
    std::function<bool(Constants::ScreenState& source)> before;
    // The sources that are hidden and cleared in the swap; others stay as they are.
    std::vector<Constants::ScreenState> swapSources;
    // The new screen's set-up and showing, and the state it puts.
    std::function<void()> setUp;
    Constants::ScreenState state = Constants::ScreenState::NONE;
    // After the slide, with the D flag.
    std::function<void(bool isDynAud)> done;
  };
  void Slide(SlideSteps steps);
  // The promotional dialog is due at the location and no dialog shows.
  bool CheckDynAud(const std::string& location);
  // Shows or hides the screen of a state; hides and clears it.
  void SetScreenVisible(Constants::ScreenState state, bool isVisible);
  void HideAndClear(Constants::ScreenState state);
  // Keeps a navigation call for the end of the running slide; false when none runs.
  bool WaitForSlide(std::function<void()> call);
  void RunWaitingNavigation();

  std::deque<std::function<void()>> waitingNavigation;

  // The run's one alert about saving, with the shared ending; later calls show nothing.
  void ShowProgressAlertOnce(const std::string& message);
  // One polled stage: tests the condition, then every poll until it holds; past the limit
  // (negative: none) one alert with the message and the version, then an unbounded wait.
  Platform::Routine WaitForStage(std::function<bool()> condition, double limitSeconds,
                                 std::function<std::string()> message, std::function<void()> afterAlert);
  // Runs an operation; an exception is caught and reported under the operation's name.
  bool Guard(const std::string& operation, const std::function<void()>& action);
};

}  // namespace Tessarine::Core

/*
 * Runs the game's start-up from one component that holds a pointer to each manager in the scene.
 * Start finds the managers, refuses to go on if one is absent, initialises them and launches
 * InitApp, which works through its stages one after another. The consent check sits between
 * InitApp and ContinueInitApp, and OnInitAppDone then opens the lobby or another entry point.
 * Stages share stageStartTime, which is set before each timed wait, and WaitForStage, which polls
 * a condition and warns the player of a slow one. Guard turns an exception from a manager call
 * into a report, so that most failures don't end start-up.
 */
#include "core/MainManager.h"

#include "content/AssetsManager.h"
#include "core/AlertsManager.h"
#include "core/AudioManager.h"
#include "core/CameraManager.h"
#include "core/CanvasUIManager.h"
#include "core/DeepLinkManager.h"
#include "core/NotifManager.h"
#include "core/ScreenTransitionManager.h"
#include "core/SplashScreenManager.h"
#include "core/TermsScreenManager.h"
#include "core/VibrationManager.h"
#include "core/WebViewManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/AuthManager.h"
#include "multiplayer/FBMetaManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/PresentScreenManager.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "screens/StatsScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdjustManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/GooglePlayManager.h"
#include "core/Constants.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/services/ConsentService.h"
#include "platform/services/GamingServices.h"
#include "platform/system/DurableFile.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Core {

using Platform::Routine;
using Platform::Task;
using Platform::WaitForSeconds;
using Platform::WaitForSecondsRealtime;
using Platform::WaitUntil;
using Constants::ScreenState;

namespace {

// WaitForStage compares the time only when its limit is zero or more, so a negative value means a
// wait that never raises an alert.
constexpr double NO_LIMIT = -1;
// The remote-configuration stage has this limit of its own; the later stages with a limit use the
// serviceLimitSeconds member.
constexpr double FIREBASE_LIMIT_SECONDS = 60;

// The tail every start-up message shares.
const char* const CHECK_INTERNET =
    " is taking unusually long. If game never loads, check your internet connection and try restarting the app. "
    "If issue persists, contact support. [v";

// Gives null when no object has that name, which is how MissingManagers later recognises an absent
// manager. The name must match the scene object's name exactly as spelled in FindManagers.
template <typename T>
T* OnObject(const Platform::Scene& scene, const char* objectName) {
  Platform::GameObject* o = scene.Find(objectName, true);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// A new manager needs a line in three places: here, in MissingManagers and in InitManagers. The
// three lists hold the same 35 managers.
void MainManager::FindManagers() {
  // This is the one manager found by tag instead of by name, and the one pointer that keeps its
  // earlier value when the object isn't found. The assignments below overwrite theirs, with null
  // if need be.
  if (auto* cam = scene().FindWithTag("MainCamera")) cameraManager = cam->GetComponent<CameraManager>();
  assetsManager = OnObject<Content::AssetsManager>(scene(), "AssetsManager");
  retentionManager = OnObject<Retention::RetentionManager>(scene(), "RetentionManager");
  webReqManager = OnObject<Multiplayer::WebReqManager>(scene(), "WebReqManager");
  firebaseManager = OnObject<Services::FirebaseManager>(scene(), "FirebaseManager");
  adjustManager = OnObject<Services::AdjustManager>(scene(), "AdjustManager");
  fbMetaManager = OnObject<Multiplayer::FBMetaManager>(scene(), "FBMetaManager");
  alertsManager = OnObject<AlertsManager>(scene(), "AlertsManager");
  notifManager = OnObject<NotifManager>(scene(), "NotifManager");
  audioManager = OnObject<AudioManager>(scene(), "AudioManager");
  vibrationManager = OnObject<VibrationManager>(scene(), "VibrationManager");
  deepLinkManager = OnObject<DeepLinkManager>(scene(), "DeepLinkManager");
  authManager = OnObject<Multiplayer::AuthManager>(scene(), "AuthManager");
  adsManager = OnObject<Services::AdsManager>(scene(), "AdsManager");
  achievementsManager = OnObject<Services::AchievementsManager>(scene(), "AchievementsManager");
  googlePlayManager = OnObject<Services::GooglePlayManager>(scene(), "GooglePlayManager");
  dailyChallengeManager = OnObject<Screens::DailyChallengeManager>(scene(), "DailyChallengeManager");
  splashScreenManager = OnObject<SplashScreenManager>(scene(), "SplashScreenManager");
  gameScreenManager = OnObject<GameScreen::GameScreenManager>(scene(), "GameScreenManager");
  screenTransitionManager = OnObject<ScreenTransitionManager>(scene(), "ScreenTransitionManager");
  webViewManager = OnObject<WebViewManager>(scene(), "WebViewManager");
  // The screen managers are searched for beneath this one object, so a scene without it leaves the
  // fourteen pointers from canvasUIManager to termsScreenManager null, and MissingManagers lists
  // them all.
  Platform::GameObject* canvas = scene().Find("CanvasUI", true);
  canvasUIManager = canvas ? canvas->GetComponent<CanvasUIManager>() : nullptr;
  bingoScreenManager = canvas ? canvas->GetComponentInChildren<Screens::BingoScreenManager>(true) : nullptr;
  chestRoomScreenManager = canvas ? canvas->GetComponentInChildren<Screens::ChestRoomScreenManager>(true) : nullptr;
  levelMapScreenManager = canvas ? canvas->GetComponentInChildren<Screens::LevelMapScreenManager>(true) : nullptr;
  nuLobbyScreenManager = canvas ? canvas->GetComponentInChildren<Screens::NuLobbyScreenManager>(true) : nullptr;
  multiplayerScreenManager = canvas ? canvas->GetComponentInChildren<Multiplayer::MultiplayerScreenManager>(true) : nullptr;
  presentScreenManager = canvas ? canvas->GetComponentInChildren<Screens::PresentScreenManager>(true) : nullptr;
  statsScreenManager = canvas ? canvas->GetComponentInChildren<Screens::StatsScreenManager>(true) : nullptr;
  navScreenManager = canvas ? canvas->GetComponentInChildren<Screens::NavScreenManager>(true) : nullptr;
  dialogsScreenManager = canvas ? canvas->GetComponentInChildren<DialogsScreen::DialogsScreenManager>(true) : nullptr;
  toastsScreenManager = canvas ? canvas->GetComponentInChildren<Screens::ToastsScreenManager>(true) : nullptr;
  rewardsPopUpOverlayManager = canvas ? canvas->GetComponentInChildren<Screens::RewardsPopUpOverlayManager>(true) : nullptr;
  tutorialScreenManager = canvas ? canvas->GetComponentInChildren<GameScreen::TutorialScreenManager>(true) : nullptr;
  termsScreenManager = canvas ? canvas->GetComponentInChildren<TermsScreenManager>(true) : nullptr;
}

// Builds a comma-separated list of the null pointers, in the order below; an empty text means the
// set is complete. With only the camera and ads managers absent it gives "CameraManager,
// AdsManager".
std::string MainManager::MissingManagers() const {
  std::string missing;
  // Taking a const void* lets one lambda test pointers of unrelated manager types. The separator
  // goes in front of every name but the first, so the list has no trailing comma.
  auto need = [&missing](const void* manager, const char* name) {
    if (!manager) missing += (missing.empty() ? "" : ", ") + std::string(name);
  };
  need(cameraManager, "CameraManager");
  need(assetsManager, "AssetsManager");
  need(retentionManager, "RetentionManager");
  need(webReqManager, "WebReqManager");
  need(firebaseManager, "FirebaseManager");
  need(adjustManager, "AdjustManager");
  need(fbMetaManager, "FBMetaManager");
  need(alertsManager, "AlertsManager");
  need(notifManager, "NotifManager");
  need(audioManager, "AudioManager");
  need(vibrationManager, "VibrationManager");
  need(deepLinkManager, "DeepLinkManager");
  need(authManager, "AuthManager");
  need(adsManager, "AdsManager");
  need(achievementsManager, "AchievementsManager");
  need(googlePlayManager, "GooglePlayManager");
  need(dailyChallengeManager, "DailyChallengeManager");
  need(canvasUIManager, "CanvasUIManager");
  need(bingoScreenManager, "BingoScreenManager");
  need(chestRoomScreenManager, "ChestRoomScreenManager");
  need(levelMapScreenManager, "LevelMapScreenManager");
  need(nuLobbyScreenManager, "NuLobbyScreenManager");
  need(multiplayerScreenManager, "MultiplayerScreenManager");
  need(presentScreenManager, "PresentScreenManager");
  need(statsScreenManager, "StatsScreenManager");
  need(navScreenManager, "NavScreenManager");
  need(dialogsScreenManager, "DialogsScreenManager");
  need(toastsScreenManager, "ToastsScreenManager");
  need(rewardsPopUpOverlayManager, "RewardsPopUpOverlayManager");
  need(tutorialScreenManager, "TutorialScreenManager");
  need(termsScreenManager, "TermsScreenManager");
  need(splashScreenManager, "SplashScreenManager");
  need(gameScreenManager, "GameScreenManager");
  need(screenTransitionManager, "ScreenTransitionManager");
  need(webViewManager, "WebViewManager");
  return missing;
}

// Each manager gets this object, through which it can reach the others, whose pointers are all set
// by now. Each call has its own Guard, so one Init that throws is reported and the ones after it
// still run. The order is fixed: the managers on objects of their own mostly come first, then the
// canvas and its screens, with the splash, game, transition and web view managers last.
void MainManager::InitManagers() {
  if (cameraManager) Guard("CameraManager.Init", [&] { cameraManager->Init(this); });
  if (assetsManager) Guard("AssetsManager.Init", [&] { assetsManager->Init(this); });
  if (retentionManager) Guard("RetentionManager.Init", [&] { retentionManager->Init(this); });
  if (webReqManager) Guard("WebReqManager.Init", [&] { webReqManager->Init(this); });
  if (firebaseManager) Guard("FirebaseManager.Init", [&] { firebaseManager->Init(this); });
  if (adjustManager) Guard("AdjustManager.Init", [&] { adjustManager->Init(this); });
  if (fbMetaManager) Guard("FBMetaManager.Init", [&] { fbMetaManager->Init(this); });
  if (alertsManager) Guard("AlertsManager.Init", [&] { alertsManager->Init(this); });
  if (notifManager) Guard("NotifManager.Init", [&] { notifManager->Init(this); });
  if (audioManager) Guard("AudioManager.Init", [&] { audioManager->Init(this); });
  if (vibrationManager) Guard("VibrationManager.Init", [&] { vibrationManager->Init(this); });
  if (deepLinkManager) Guard("DeepLinkManager.Init", [&] { deepLinkManager->Init(this); });
  if (authManager) Guard("AuthManager.Init", [&] { authManager->Init(this); });
  if (adsManager) Guard("AdsManager.Init", [&] { adsManager->Init(this); });
  if (achievementsManager) Guard("AchievementsManager.Init", [&] { achievementsManager->Init(this); });
  if (googlePlayManager) Guard("GooglePlayManager.Init", [&] { googlePlayManager->Init(this); });
  if (dailyChallengeManager) Guard("DailyChallengeManager.Init", [&] { dailyChallengeManager->Init(this); });
  if (canvasUIManager) Guard("CanvasUIManager.Init", [&] { canvasUIManager->Init(this); });
  if (bingoScreenManager) Guard("BingoScreenManager.Init", [&] { bingoScreenManager->Init(this); });
  if (chestRoomScreenManager) Guard("ChestRoomScreenManager.Init", [&] { chestRoomScreenManager->Init(this); });
  if (levelMapScreenManager) Guard("LevelMapScreenManager.Init", [&] { levelMapScreenManager->Init(this); });
  if (nuLobbyScreenManager) Guard("NuLobbyScreenManager.Init", [&] { nuLobbyScreenManager->Init(this); });
  if (multiplayerScreenManager) Guard("MultiplayerScreenManager.Init", [&] { multiplayerScreenManager->Init(this); });
  if (presentScreenManager) Guard("PresentScreenManager.Init", [&] { presentScreenManager->Init(this); });
  if (statsScreenManager) Guard("StatsScreenManager.Init", [&] { statsScreenManager->Init(this); });
  if (navScreenManager) Guard("NavScreenManager.Init", [&] { navScreenManager->Init(this); });
  if (dialogsScreenManager) Guard("DialogsScreenManager.Init", [&] { dialogsScreenManager->Init(this); });
  if (toastsScreenManager) Guard("ToastsScreenManager.Init", [&] { toastsScreenManager->Init(this); });
  if (rewardsPopUpOverlayManager) Guard("RewardsPopUpOverlayManager.Init", [&] { rewardsPopUpOverlayManager->Init(this); });
  if (tutorialScreenManager) Guard("TutorialScreenManager.Init", [&] { tutorialScreenManager->Init(this); });
  if (termsScreenManager) Guard("TermsScreenManager.Init", [&] { termsScreenManager->Init(this); });
  if (splashScreenManager) Guard("SplashScreenManager.Init", [&] { splashScreenManager->Init(this); });
  if (gameScreenManager) Guard("GameScreenManager.Init", [&] { gameScreenManager->Init(this); });
  if (screenTransitionManager) Guard("ScreenTransitionManager.Init", [&] { screenTransitionManager->Init(this); });
  if (webViewManager) Guard("WebViewManager.Init", [&] { webViewManager->Init(this); });
}

// The order matters: pointers are found and checked before any Init runs, and InitApp starts only
// after every Init has been called.
void MainManager::Start() {
  if (auto* app = scene().Service<Platform::Application>()) app->targetFrameRate = 60;
  FindManagers();
  // A scene without every manager (a test's small one) keeps its managers as they were wired.
  const std::string missing = MissingManagers();
  // InitApp and the steps after it use most managers without a null check. This early return is
  // what makes that valid: with a single one absent, no Init is called and no start-up routine
  // begins.
  if (!missing.empty()) {
    Platform::Log::Error("start-up needs every manager; the scene lacks " + missing);
    return;
  }
  InitManagers();

  // The header strip is optional; without the child object the rest of start-up is unaffected.
  headerBGTransform = gameObject().FindChild("HeaderBG");
  if (headerBGTransform && cameraManager && navScreenManager) {
    // Half the strip's height is taken off the camera's half height so that the strip's upper edge
    // meets the top of the view. With a half height of 5 and a strip 2 high, the centre lies at y
    // = 4 and the strip spans 3 to 5, given an object one unit high whose parent sits at the
    // view's centre.
    const float h = navScreenManager->headerBGHeightWorld;
    headerBGTransform->transform().localPosition = {0, cameraManager->camHalfHeight - h * 0.5f, 15};
    headerBGTransform->transform().localScale = {cameraManager->camWidth, h, 1};
  }
  isGamingServicesInitialized = false;
  // Stays false through every stage and turns true in OnInitAppDone, once the lobby has been set
  // up.
  isAppFullyInitialized = false;
  // The tween engine needs no set-up: it recycles nothing and logs only its errors.
  StartRoutine(InitApp());
}

// Gives 0 while there is no Clock service. Two such readings differ by 0, so no stage limit counts
// as passed.
double MainManager::RealtimeSinceStartup() const {
  auto* clock = scene().Service<Platform::Clock>();
  return clock ? clock->realtimeSinceStartup() : 0;
}

// Without an Application service the text is empty, and messages that end in the version show
// "[v]".
std::string MainManager::AppVersion() const {
  auto* app = scene().Service<Platform::Application>();
  return app ? app->version : std::string();
}

// Sends one failure to three places: the log, Crashlytics and an alert for the player. Guard calls
// it for exceptions thrown at once, and the stages call it for tasks that ended in a fault.
// Nothing here limits repeats, so each call shows its own alert.
void MainManager::ReportCaughtError(const std::string& operation, const std::string& message) {
  Platform::Log::Error(operation + " failed: " + message);
  if (firebaseManager) firebaseManager->CrashlyticsLogException("caught error - " + operation + " failed - " + message);
  if (alertsManager)
    alertsManager->ShowAlert("Error",
                             "An error occurred in " + operation + ": " + message +
                                 ". Try restarting the app. If issue persists, contact support. [v" + AppVersion() + "]",
                             "OK");
}

// Shares its once-only flag with TellSavedProgressUnreadable: whichever of the two problems comes
// first is told, and the other then stays silent.
void MainManager::TellSaveFailed(const std::filesystem::path& folder, int error) {
  ShowProgressAlertOnce("Your progress could not be saved in " + folder.string() + ": " + Platform::PlainFileError(error) +
                        ". You can keep playing; the game tries again at each save.");
}

void MainManager::TellSavedProgressUnreadable(const std::filesystem::path& file, int error) {
  ShowProgressAlertOnce("Your saved progress in " + file.string() + " could not be read: " +
                        Platform::PlainFileError(error) +
                        ". It is left as it is, and the game plays on without saving over it.");
}

// Saving is tried again and again during play, so a lasting fault would otherwise bring up an
// alert each time.
void MainManager::ShowProgressAlertOnce(const std::string& message) {
  // The flag is set before anything is shown and isn't cleared here, so later messages are dropped
  // from the log as well as from the screen.
  if (isToldProgressNotKept) return;
  isToldProgressNotKept = true;
  Platform::Log::Error(message);
  if (alertsManager)
    alertsManager->ShowAlert("Progress not saved",
                             message + " If issue persists, contact support. [v" + AppVersion() + "]", "OK");
}

// Runs the action and tells whether it finished without throwing. It covers only the call itself:
// when the action starts a Task, a failure that the Task records later has to be looked for with
// IsFaulted, as the stages do. Callers that ignore the result carry on after a failure; those that
// can't go on without it test it.
bool MainManager::Guard(const std::string& operation, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    ReportCaughtError(operation, e.what());
  } catch (...) {
    // Catches values not derived from std::exception, which carry no text to report.
    ReportCaughtError(operation, "unknown exception");
  }
  return false;
}

// Polls until the condition holds; if it already holds, the routine ends without waiting at all.
// The limit counts from stageStartTime, not from this call, so the caller must set that member
// first and must not run two timed stages at once. A stage begun at second 12 with a limit of 60
// raises its alert at the first poll after second 72. The message may be left empty only when the
// limit is negative.
Routine MainManager::WaitForStage(std::function<bool()> condition, double limitSeconds,
                                  std::function<std::string()> message, std::function<void()> afterAlert) {
  while (!condition()) {
    if (limitSeconds >= 0 && RealtimeSinceStartup() - stageStartTime > limitSeconds) {
      // The text is built at the moment of the alert, so it can name what is still pending then.
      // It must end in an open "[v", because the version and the closing bracket are added here.
      if (alertsManager) alertsManager->ShowAlert(std::nullopt, message() + AppVersion() + "]", "OK");
      if (afterAlert) afterAlert();
      // The limit warns but doesn't cancel: after the alert the stage waits for the same condition
      // without a limit. Start-up therefore resumes by itself if a slow service finishes, and the
      // alert appears at most once per stage.
      WaitUntil untilDone(condition);
      co_await untilDone;
      co_return;
    }
    co_await WaitForSecondsRealtime(STAGE_POLL_SECONDS);
  }
}

// Runs the stages strictly in turn. Start-up stops for good when the initial content, the
// wallpaper or the ad type fails, since each of those ends in co_return. The other services are
// reported on failure and start-up continues without a retry.
Routine MainManager::InitApp() {
  Routine stage;  // each stage's poll, made before it is awaited
  // 1. The splash and the initial content.
  stageStartTime = RealtimeSinceStartup();
  Guard("SplashScreenManager.Show", [&] { splashScreenManager->Show(); });
  // Kept apart from stageStartTime, which the next stage overwrites; stage 10 measures the
  // splash's minimum time from here.
  splashShowStartTime = RealtimeSinceStartup();
  Task<bool> assetsTask;
  // If the call throws there is no task to wait for, and Guard has already told the player, so the
  // routine ends here.
  if (!Guard("AssetsManager.LoadInitialAssets", [&] { assetsTask = assetsManager->LoadInitialAssets(); })) co_return;
  // The condition captures the local task by reference. That works because the stage is awaited in
  // this same routine, whose locals live on while it is suspended.
  stage = WaitForStage([&] { return assetsTask.IsDone(); }, NO_LIMIT, {}, {});
  co_await std::move(stage);
  // The fault is examined first; the result below is read only for a task that ended normally.
  if (assetsTask.IsFaulted()) {
    // A content file that loaded but did not parse: the task's error names it.
    if (firebaseManager) firebaseManager->CrashlyticsLogException("caught error - LoadInitialAssets failed - " + assetsTask.Error());
    if (alertsManager) alertsManager->ShowAlert("Error", "Assets failed to load: " + assetsTask.Error() + ".", "OK");
    co_return;
  }
  if (!assetsTask.Result()) co_return;  // the loader has told the player which file failed

  // 2. Remote configuration, then messaging.
  stageStartTime = RealtimeSinceStartup();
  Guard("FirebaseManager.InitFirebase", [&] { firebaseManager->InitFirebase(); });
  // One flag covers both remote configuration and messaging, so this stage ends only when the
  // manager declares the whole ready.
  stage = WaitForStage([&] { return firebaseManager->isFirebaseReady; }, FIREBASE_LIMIT_SECONDS,
                        [&] {
                          // Picks the first part still pending. With remote configuration ready
                          // and messaging not, the player reads "Process (fcm initialization) is
                          // taking unusually long" and the rest of the shared text.
                          const std::string x = !firebaseManager->isRemoteConfigReady ? "frc"
                                                : !firebaseManager->isMessagingReady  ? "fcm"
                                                                                      : "";
                          return "Process (" + x + " initialization)" + CHECK_INTERNET;
                        },
                        {});
  co_await std::move(stage);

  // 3. The player's state.
  stageStartTime = RealtimeSinceStartup();
  Task<void> localDataTask;
  // When the call itself throws, a completed task takes the place of the one never received. The
  // wait below then ends at once, and start-up goes on after Guard's report.
  if (!Guard("RetentionManager.InitLocalAndCloudDataAsync", [&] { localDataTask = retentionManager->InitLocalAndCloudDataAsync(); }))
    localDataTask = Task<void>::Completed();
  stage = WaitForStage([&] { return localDataTask.IsDone(); }, serviceLimitSeconds,
                        [] { return std::string("Process (retrieve cloud progress)") + CHECK_INTERNET; }, {});
  co_await std::move(stage);
  // A fault is reported but isn't fatal, unlike one in the initial content: the following stages
  // still run.
  if (localDataTask.IsFaulted()) ReportCaughtError("RetentionManager.InitLocalAndCloudDataAsync", localDataTask.Error());

  // 4. Attribution and the player's multiplayer details.
  stageStartTime = RealtimeSinceStartup();
  Guard("AdjustManager.InitAdjust", [&] { adjustManager->InitAdjust(); });
  Guard("AdjustManager.UpdateIDs", [&] { adjustManager->UpdateIDs(); });
  Task<void> playerDetailsTask;
  // Handled like the local data: a call that throws is replaced by a completed task, so the stage
  // has nothing to wait for.
  if (!Guard("MultiplayerScreenManager.InitPlayerDetailsAsync",
             [&] { playerDetailsTask = multiplayerScreenManager->InitPlayerDetailsAsync(); }))
    playerDetailsTask = Task<void>::Completed();
  stage = WaitForStage(
      [&] { return playerDetailsTask.IsDone(); }, serviceLimitSeconds,
      [] { return std::string("Process (multiplayer initialization)") + CHECK_INTERNET; },
      [&] {
        // Runs once, just after the slow-stage alert, and records whether the sign-in details were
        // set and for which user, to help explain the delay.
        if (firebaseManager)
          firebaseManager->CrashlyticsLogException(
              std::string("caught error - multiplayer initialization taking unusually long - auth props set? ") +
              (retentionManager->CheckIfAuthPropsSet() ? "True" : "False") + ", userID: " + retentionManager->GetUserID());
      });
  co_await std::move(stage);
  if (playerDetailsTask.IsFaulted())
    ReportCaughtError("MultiplayerScreenManager.InitPlayerDetailsAsync", playerDetailsTask.Error());

  // 5. The gaming services.
  stageStartTime = RealtimeSinceStartup();
  // Needs neither Guard nor a check for a fault afterwards, since InitGamingServices catches
  // standard exceptions and shows its own alert. Failure still completes the task and lets the
  // next stage begin.
  Task<void> gamingServicesTask = InitGamingServices();
  stage = WaitForStage([&] { return gamingServicesTask.IsDone(); }, serviceLimitSeconds,
                        [] { return std::string("Process (init gaming services)") + CHECK_INTERNET; }, {});
  co_await std::move(stage);

  // 6. Achievements.
  stageStartTime = RealtimeSinceStartup();
  Guard("AchievementsManager.InitAchievements", [&] { achievementsManager->InitAchievements(); });
  // Waits for the manager to stop being busy, not for success, so an attempt that ends in failure
  // lets start-up continue too.
  stage = WaitForStage([&] { return !achievementsManager->isBusy; }, serviceLimitSeconds,
                        [] {
                          return std::string(
                              "Process (achievements init) is taking unusually long. If the game never loads, check "
                              "your internet connection and try restarting the app. If the issue persists, contact "
                              "support. [v");
                        },
                        {});
  co_await std::move(stage);

  // 7. The chosen wallpaper. A saved index outside the packaged wallpapers (a damaged save) would
  // stop start-up for good at its failed load: it falls back to the first wallpaper instead.
  stageStartTime = RealtimeSinceStartup();
  Task<bool> wallpaperTask;
  int wallpaperIndex = 0;
  // The index starts at 0, so if reading the saved value throws, the first wallpaper is used.
  Guard("RetentionManager.GetWallpaperIndex", [&] { wallpaperIndex = retentionManager->GetWallpaperIndex(); });
  // Both ends are valid: 0 and WALLPAPER_MAX_INDEX pass. A saved -3 is logged and becomes 0; after
  // a successful load, LoadAndSetWallpaper sees that the saved value differs from 0 and writes 0
  // over it, so the next launch starts with a valid index.
  if (wallpaperIndex < 0 || wallpaperIndex > Constants::WALLPAPER_MAX_INDEX) {
    if (firebaseManager)
      firebaseManager->CrashlyticsLogException("caught error - LoadAndSetWallpaper - saved wallpaper index out of range: " +
                                               std::to_string(wallpaperIndex));
    wallpaperIndex = 0;
  }
  if (!Guard("LoadAndSetWallpaper", [&] { wallpaperTask = LoadAndSetWallpaper(wallpaperIndex); })) co_return;
  stage = WaitForStage([&] { return wallpaperTask.IsDone(); }, NO_LIMIT, {}, {});
  co_await std::move(stage);
  if (wallpaperTask.IsFaulted()) {
    ReportCaughtError("LoadAndSetWallpaper", wallpaperTask.Error());
    co_return;
  }
  // A load that ends normally but yields false also stops start-up; the faulted case above differs
  // in needing a report from here.
  if (!wallpaperTask.Result()) co_return;  // the loader has told the player

  // 8. The ad back end.
  bool isAdsType = false;
  // The flag starts false, so an InitType that throws ends in the same stop as one that returns
  // false.
  Guard("AdsManager.InitType", [&] { isAdsType = adsManager->InitType(); });
  if (!isAdsType) {
    if (alertsManager)
      alertsManager->ShowAlert(std::nullopt,
                               "AdsType not initialized. Try restarting the app. If issue persists, contact support. [v" +
                                   AppVersion() + "]",
                               "OK");
    co_return;  // start-up stops here for good
  }
  isAdsTypeInitialized = true;

  // 9. Consent, only when online.
  auto* app = scene().Service<Platform::Application>();
  // Offline, or without an Application service, the consent set-up and its wait are skipped, but
  // CheckConsent still runs at the end.
  if (app && app->isInternetReachable) {
    stageStartTime = RealtimeSinceStartup();
    Guard("AdsManager.InitConsent", [&] { adsManager->InitConsent(); });
    stage = WaitForStage([&] { return adsManager->isConsentInitialized; }, serviceLimitSeconds,
                          [] {
                            return std::string(
                                "Process (consent init) is taking unusually long. If game never loads, try restarting "
                                "the app. If issue persists, contact support. [v");
                          },
                          {});
    co_await std::move(stage);
  }

  // 10. The cohort of a first run, and the splash's minimum time.
  stageStartTime = RealtimeSinceStartup();
  // A cohort number of 0 means none has been given yet. The new one is saved straight away so that
  // later launches find it and don't assign another.
  if (retentionManager->GetCohortNum() == 0) {
    retentionManager->SetCohortNum();
    retentionManager->SaveLocalData();
  }
  // Counts from the moment the splash was shown, so time spent in earlier stages is included. If
  // they already took longer than SPLASH_MIN_SECONDS, there is no extra wait.
  stage = WaitForStage([&] { return RealtimeSinceStartup() - splashShowStartTime > SPLASH_MIN_SECONDS; }, NO_LIMIT,
                        {}, {});
  co_await std::move(stage);

  // 11.
  Guard("CheckConsent", [&] { CheckConsent(); });
}

// Completes normally whether or not the services start, leaving the outcome in
// isGamingServicesInitialized. The error text is carried out of the try block, and a non-empty one
// leads to the alert.
Task<void> MainManager::InitGamingServices() {
  std::string failure;
  try {
    auto* gamingServices = scene().Service<Platform::GamingServices>();
    // Throwing here sends an absent service through the same path as a failed start, so both show
    // the player one kind of alert.
    if (!gamingServices) throw std::runtime_error("no gaming-services back end");
    const Platform::GamingServicesOptions options{"production"};
    const Task<void> start = gamingServices->Initialize(options);
    co_await start;
    isGamingServicesInitialized = true;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    isGamingServicesInitialized = false;
    if (alertsManager) alertsManager->ShowAlert(std::nullopt, "Gaming Services failed to initalize: " + failure, std::nullopt);
  }
}

// Shows the terms only if all three conditions hold: the ads manager reports consent, GDPR
// applies, and the terms haven't been completed before. In that case start-up pauses until the
// terms screen calls back; otherwise it moves on at once.
void MainManager::CheckConsent() {
  if (adsManager->CheckIfUserConsented() && CheckIfGDPRIsApplicable() && !retentionManager->GetIsConsentDone()) {
    navScreenManager->SetScreenState(ScreenState::CONSENT);
    termsScreenManager->Show(Constants::TermsPage::LICENSE);
    return;  // the terms screen calls OnConsentCheckDone once both pages are accepted
  }
  OnConsentCheckDone();
}

// Answers false when the consent service is absent or throws a standard exception. The exception
// goes to Crashlytics without an alert, and start-up proceeds as if the rules didn't apply.
bool MainManager::CheckIfGDPRIsApplicable() {
  auto* consent = scene().Service<Platform::ConsentService>();
  if (!consent) return false;
  try {
    return consent->IsGdprApplicable();
  } catch (const std::exception& e) {
    if (firebaseManager)
      firebaseManager->CrashlyticsLogException(std::string("caught error - ConsentService.IsGdprApplicable failed - ") + e.what());
    return false;
  }
}

// Reached from the terms screen or directly from CheckConsent, and sets the done flag on both
// paths. It must be called once per launch, since every call starts another ContinueInitApp and so
// another round of OnInitAppDone. The data is saved only when the flag changes.
void MainManager::OnConsentCheckDone() {
  if (!retentionManager->GetIsConsentDone()) {
    retentionManager->SetConsentAsDone();
    retentionManager->SaveLocalData();
  }
  StartRoutine(ContinueInitApp());
}

// The second half of start-up, separate from InitApp because the player may spend any length of
// time on the terms pages. None of its stages ends the routine early: a slow one brings up an
// alert and then goes on waiting.
Routine MainManager::ContinueInitApp() {
  Routine stage;
  // 1. The ad network's SDK.
  stageStartTime = RealtimeSinceStartup();
  Guard("AdsManager.InitSDK", [&] { adsManager->InitSDK(); });
  stage = WaitForStage([&] { return adsManager->isSDKInitialized(); }, serviceLimitSeconds,
                        [] {
                          return std::string(
                              "Process (ads init) is taking unusually long. If game never loads, try restarting the "
                              "app. If issue persists, contact support. [v");
                        },
                        {});
  co_await std::move(stage);

  // 2. The Facebook SDK.
  stageStartTime = RealtimeSinceStartup();
  Guard("FBMetaManager.InitFBMeta", [&] { fbMetaManager->InitFBMeta(); });
  stage = WaitForStage([&] { return fbMetaManager->isFBMetaInitialized; }, serviceLimitSeconds,
                        [] { return std::string("Process (fbmeta init)") + CHECK_INTERNET; }, {});
  co_await std::move(stage);

  // 3. The notification permission.
  stageStartTime = RealtimeSinceStartup();
  Guard("NotifManager.InitNotificationPermission", [&] { notifManager->InitNotificationPermission(); });
  stage = WaitForStage([&] { return notifManager->isReady; }, serviceLimitSeconds,
                        [] { return std::string("Process (notif initialization)") + CHECK_INTERNET; }, {});
  co_await std::move(stage);

  // 4.
  Guard("SplashScreenManager.HideAndDestroy", [&] { splashScreenManager->HideAndDestroy(); });
  OnInitAppDone();
}

// Sets up the screens, opens the lobby and then picks exactly one way in, by priority: the
// startUpEntry callback, the tutorial, a launch link, or the plain lobby with its possible dialog.
void MainManager::OnInitAppDone() {
  // Counting comes before the test below, so the very first session reads 1 and logs "new_player";
  // the save keeps later launches from logging it again.
  retentionManager->IncrementSessionCount();
  retentionManager->SaveLocalData();
  if (retentionManager->GetSessionCount() == 1 && firebaseManager) firebaseManager->AnalyticsLogCustomEvent("new_player");

  // Every InitElements call comes before any screen is shown or the lobby state is set, and each
  // is guarded separately, so one broken screen doesn't keep the others from being set up.
  Guard("AudioManager.InitElements", [&] { audioManager->InitElements(); });
  Guard("VibrationManager.InitElements", [&] { vibrationManager->InitElements(); });
  Guard("DeepLinkManager.InitElements", [&] { deepLinkManager->InitElements(); });
  Guard("DailyChallengeManager.InitElements", [&] { dailyChallengeManager->InitElements(); });
  Guard("BingoScreenManager.InitElements", [&] { bingoScreenManager->InitElements(); });
  Guard("ChestRoomScreenManager.InitElements", [&] { chestRoomScreenManager->InitElements(); });
  Guard("LevelMapScreenManager.InitElements", [&] { levelMapScreenManager->InitElements(); });
  Guard("NuLobbyScreenManager.InitElements", [&] { nuLobbyScreenManager->InitElements(); });
  Guard("MultiplayerScreenManager.InitElements", [&] { multiplayerScreenManager->InitElements(); });
  Guard("PresentScreenManager.InitElements", [&] { presentScreenManager->InitElements(); });
  Guard("StatsScreenManager.InitElements", [&] { statsScreenManager->InitElements(); });
  Guard("NavScreenManager.InitElements", [&] { navScreenManager->InitElements(); });
  Guard("DialogsScreenManager.InitElements", [&] { dialogsScreenManager->InitElements(); });
  Guard("ToastsScreenManager.InitElements", [&] { toastsScreenManager->InitElements(); });
  Guard("GameScreenManager.InitElements", [&] { gameScreenManager->InitElements(); });
  Guard("ScreenTransitionManager.InitElements", [&] { screenTransitionManager->InitElements(); });

  Guard("NavScreenManager.SetVisible", [&] { navScreenManager->SetVisible(true); });
  // The puzzle screen waits hidden until a puzzle is chosen.
  Guard("GameScreenManager.SetVisible", [&] { gameScreenManager->SetVisible(false); });
  // The three steps share one Guard, so a throw in an earlier step skips the rest.
  // OnTransitionInAnimDone is called by hand because this path starts no transition that would end
  // in it.
  Guard("NuLobbyScreenManager.Set", [&] {
    nuLobbyScreenManager->Set();
    nuLobbyScreenManager->SetVisible(true);
    nuLobbyScreenManager->OnTransitionInAnimDone();
  });
  navScreenManager->SetScreenState(ScreenState::LOBBY);

  isAppFullyInitialized = true;
  StartRoutine(LoadInitialAds());

  // A callback set here replaces the tutorial, the launch link and the lobby entry, and the method
  // returns even if the callback throws.
  if (startUpEntry) {
    Guard("startUpEntry", [&] { startUpEntry(); });
    return;
  }
  // Until the tutorial is done it takes precedence, and a link that launched the app isn't
  // processed on this path.
  if (!retentionManager->GetIsTutorialDone()) {
    Guard("TutorialScreenManager.StartTutorial", [&] { tutorialScreenManager->StartTutorial(); });
    return;
  }
  // Starts as false so that link processing that throws falls through to the normal lobby entry.
  bool isLaunchLinkHandled = false;
  Guard("DeepLinkManager.ProcessAbsoluteURLIfNeeded",
        [&] { isLaunchLinkHandled = deepLinkManager->ProcessAbsoluteURLIfNeeded(); });
  if (isLaunchLinkHandled) return;
  // The dialog check runs first, and its answer is handed to the lobby entry as an argument.
  OnEnterLobbyScreen(dialogsScreenManager->SetAndCheckIfNeedToShowDynAudDialog("app-started"));
}

// Started before OnInitAppDone has chosen the way in. The one-second wait puts the loading of
// rewarded ads after that choice, and nothing waits for this routine to finish.
Routine MainManager::LoadInitialAds() {
  co_await WaitForSeconds(1.0f);
  Guard("AdsManager.InitAndLoadRewardedAds", [&] { adsManager->InitAndLoadRewardedAds(); });
}

// Loads first and commits afterwards: a failed load leaves both the saved index and the wallpaper
// on screen as they were and returns false. Expects an index already checked against the valid
// range, as InitApp does.
Task<bool> MainManager::LoadAndSetWallpaper(int wallpaperIndex) {
  const Task<bool> load = assetsManager->LoadWallpaperSprite(wallpaperIndex);
  const bool isLoaded = co_await load;
  if (isLoaded) {
    // At start-up the index normally comes from the save itself, so nothing is written; a save
    // happens only when the wallpaper really changes.
    if (retentionManager->GetWallpaperIndex() != wallpaperIndex) {
      retentionManager->SetWallpaperIndex(wallpaperIndex);
      retentionManager->SaveLocalData();
    }
    // The loader leaves its sprite in the assets manager, so it is read only after the load has
    // succeeded.
    gameScreenManager->SetWallpaper(assetsManager->wallpaperSprite, wallpaperIndex);
  }
  co_return isLoaded;
}

}  // namespace Tessarine::Core

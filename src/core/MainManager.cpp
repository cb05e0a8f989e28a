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
#include "platform/Scene.h"

namespace Tessarine::Core {

namespace {

template <typename T>
T* OnObject(const Platform::Scene& scene, const char* objectName) {
  Platform::GameObject* o = scene.Find(objectName, true);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void MainManager::FindManagers() {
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

void MainManager::InitManagers() {
  if (cameraManager) cameraManager->Init(this);
  if (assetsManager) assetsManager->Init(this);
  if (retentionManager) retentionManager->Init(this);
  if (webReqManager) webReqManager->Init(this);
  if (firebaseManager) firebaseManager->Init(this);
  if (adjustManager) adjustManager->Init(this);
  if (fbMetaManager) fbMetaManager->Init(this);
  if (alertsManager) alertsManager->Init(this);
  if (notifManager) notifManager->Init(this);
  if (audioManager) audioManager->Init(this);
  if (vibrationManager) vibrationManager->Init(this);
  if (deepLinkManager) deepLinkManager->Init(this);
  if (authManager) authManager->Init(this);
  if (adsManager) adsManager->Init(this);
  if (achievementsManager) achievementsManager->Init(this);
  if (googlePlayManager) googlePlayManager->Init(this);
  if (dailyChallengeManager) dailyChallengeManager->Init(this);
  if (canvasUIManager) canvasUIManager->Init(this);
  if (bingoScreenManager) bingoScreenManager->Init(this);
  if (chestRoomScreenManager) chestRoomScreenManager->Init(this);
  if (levelMapScreenManager) levelMapScreenManager->Init(this);
  if (nuLobbyScreenManager) nuLobbyScreenManager->Init(this);
  if (multiplayerScreenManager) multiplayerScreenManager->Init(this);
  if (presentScreenManager) presentScreenManager->Init(this);
  if (statsScreenManager) statsScreenManager->Init(this);
  if (navScreenManager) navScreenManager->Init(this);
  if (dialogsScreenManager) dialogsScreenManager->Init(this);
  if (toastsScreenManager) toastsScreenManager->Init(this);
  if (rewardsPopUpOverlayManager) rewardsPopUpOverlayManager->Init(this);
  if (tutorialScreenManager) tutorialScreenManager->Init(this);
  if (termsScreenManager) termsScreenManager->Init(this);
  if (splashScreenManager) splashScreenManager->Init(this);
  if (gameScreenManager) gameScreenManager->Init(this);
  if (screenTransitionManager) screenTransitionManager->Init(this);
  if (webViewManager) webViewManager->Init(this);
}

}  // namespace Tessarine::Core

#pragma once
// The root of the running app: one reference to every manager, their initialisation in a
// fixed order, the start-up chain and the navigation between screens.
#include "platform/Component.h"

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
  // Finds every manager in the scene by its object's name (the camera by its tag, the screens
  // on or below "CanvasUI").
  void FindManagers();
  // Calls Init(this) on every manager in the start-up order.
  void InitManagers();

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

  bool isGamingServicesInitialized = false;
  bool isAppFullyInitialized = false;
};

}  // namespace Tessarine::Core

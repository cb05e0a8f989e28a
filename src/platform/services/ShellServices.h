#pragma once
// The local stand-ins of the shell's outside services (the two ad networks, the consent
// service, the gaming services and Play Games, the Facebook SDK, deep links, the in-app
// review and Google sign-in), built from
// the settings and provided to a scene. Once a frame it delivers the stand-ins' answers.
#include <filesystem>

#include <memory>

#include "platform/services/AdNetwork.h"
#include "platform/services/ConsentService.h"
#include "platform/services/DeepLinks.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/GamingServices.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/LocalVideoOverlay.h"
#include "platform/services/MaxSdk.h"
#include "platform/services/MobileAdsSdk.h"
#include "platform/services/ReviewService.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

class Application;
class Preferences;
class Settings;

class ShellServices final : public SceneSystem {
 public:
  // The consent form stores the player's choice in the preference store. With showsVideos, the
  // ad stand-ins play their videos on screen (a window); otherwise each ends on the next frame
  // as its videoEnd says.
  ShellServices(const Settings& settings, const Application& application, Preferences* preferences,
                bool showsVideos = false);
  ~ShellServices() override;
  ShellServices(const ShellServices&) = delete;
  ShellServices& operator=(const ShellServices&) = delete;

  // Provides every service by its interface and ticks with the scene; the scene must outlive
  // this object, which withdraws them again when it goes.
  void ProvideTo(Scene& scene);
  void Tick() override;
  int order() const override { return -90; }  // before routines look at what was answered
  // From now on the ad stand-ins play their videos on screen in the scene provided to.
  void ShowVideosOnScreen();
  // The video on screen, once videos are shown on screen.
  LocalVideoOverlay* videoOverlay() { return videoOverlay_.get(); }

  LocalAdInventory adInventory;
  LocalMaxSdk appLovinMax;
  LocalMobileAdsSdk googleMobileAds;
  LocalConsentService consent;
  LocalGamingServices gamingServices;
  LocalPlayGamesService playGames;
  LocalFacebookSdk facebook;
  DeepLinks deepLinks;
  LocalReviewService review;
  LocalGoogleSignIn google;

 private:
  Scene* scene_ = nullptr;
  bool showsVideos_ = false;
  std::unique_ptr<LocalVideoOverlay> videoOverlay_;
};

}  // namespace Tessarine::Platform

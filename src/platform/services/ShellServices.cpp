#include "platform/services/ShellServices.h"

#include <sstream>
#include <string>

#include "platform/system/Application.h"
#include "platform/system/Settings.h"

namespace Tessarine::Platform {

namespace {

LocalConsentSettings ConsentSettings(const Settings& settings) {
  LocalConsentSettings c;
  c.gdprApplies = settings.GetBool("consent.gdprApplies", false);
  c.canRequestAds = settings.GetBool("consent.canRequestAds", true);
  c.updateError = settings.GetString("consent.updateError");
  c.formError = settings.GetString("consent.formError");
  c.purposeConsents = settings.GetString("consent.purposeConsents");
  c.privacyOptionsRequired = settings.GetBool("consent.privacyOptionsRequired", false);
  c.privacyOptionsError = settings.GetString("consent.privacyOptionsError");
  return c;
}

// The achievement list gets one entry for each slot from 1 to 25, empty texts included, so a
// slot's index is its number less one: slot 3 sits at index 2.
LocalPlayGamesSettings PlayGamesSettings(const Settings& settings, const Application& application) {
  LocalPlayGamesSettings p;
  p.signInSucceeds = settings.GetBool("playGames.signInSucceeds", false);
  p.isInternetReachable = application.isInternetReachable;
  std::stringstream refused(settings.GetString("playGames.refuseIds"));
  // Empty pieces are dropped but spaces are kept: "a,,b" gives "a" and "b", while "a, b" gives "a"
  // and " b".
  for (std::string id; std::getline(refused, id, ',');)
    if (!id.empty()) p.refused.push_back(id);
  // The game's achievement identifiers, for the stand-in's own achievements screen.
  for (int slot = 1; slot <= 25; ++slot)
    p.achievementIds.push_back(settings.GetString("achievements.ids." + std::to_string(slot)));
  p.dataFolder = application.persistentDataPath();
  return p;
}

}  // namespace

ShellServices::ShellServices(const Settings& settings, const Application& application, Preferences* preferences,
                             bool showsVideos)
    : adInventory(LocalAdSettings::Read(settings)),
      appLovinMax(adInventory),
      googleMobileAds(adInventory),
      consent(ConsentSettings(settings), preferences),
      gamingServices(settings.GetString("gamingServices.failWith")),
      playGames(PlayGamesSettings(settings, application)),
      facebook(LocalFacebookSettings::Read(settings)),
      deepLinks(settings.GetString("deepLinks.launchUrl")),
      review(settings.GetString("review.requestError"), settings.GetString("review.launchError")),
      google(LocalGoogleSignInSettings::Read(settings)),
      showsVideos_(showsVideos) {}

ShellServices::~ShellServices() {
  // Without a ProvideTo there is nothing to withdraw.
  if (!scene_) return;
  scene_->RemoveSystem(this);
  // The inventory must let go of its player before the overlay is destroyed, or it would hold a
  // dangling pointer.
  adInventory.player = nullptr;
  videoOverlay_.reset();
  // The services are members of this object, so the scene's pointers to them are cleared before
  // they are destroyed.
  scene_->Provide<MaxSdk>(nullptr);
  scene_->Provide<MobileAdsSdk>(nullptr);
  scene_->Provide<ConsentService>(nullptr);
  scene_->Provide<GamingServices>(nullptr);
  scene_->Provide<PlayGamesService>(nullptr);
  scene_->Provide<FacebookSdk>(nullptr);
  scene_->Provide<DeepLinks>(nullptr);
  scene_->Provide<ReviewService>(nullptr);
  scene_->Provide<GoogleSignIn>(nullptr);
}

void ShellServices::ProvideTo(Scene& scene) {
  scene.Provide<MaxSdk>(&appLovinMax);
  scene.Provide<MobileAdsSdk>(&googleMobileAds);
  scene.Provide<ConsentService>(&consent);
  scene.Provide<GamingServices>(&gamingServices);
  scene.Provide<PlayGamesService>(&playGames);
  scene.Provide<FacebookSdk>(&facebook);
  scene.Provide<DeepLinks>(&deepLinks);
  scene.Provide<ReviewService>(&review);
  scene.Provide<GoogleSignIn>(&google);
  review.scene = &scene;
  playGames.ShowScreensIn(&scene);
  scene.AddSystem(this);
  // Must be set before the overlay is requested, since ShowVideosOnScreen does nothing without a
  // scene.
  scene_ = &scene;
  if (showsVideos_) ShowVideosOnScreen();
}

void ShellServices::ShowVideosOnScreen() {
  // An existing overlay is kept, so repeated calls are harmless.
  if (!scene_ || videoOverlay_) return;
  videoOverlay_ = std::make_unique<LocalVideoOverlay>(*scene_);
  adInventory.player = videoOverlay_.get();
}

void ShellServices::Tick() {
  if (videoOverlay_) videoOverlay_->Tick();
  appLovinMax.answers.Deliver();
  googleMobileAds.answers.Deliver();
  consent.answers.Deliver();
  gamingServices.answers.Deliver();
  playGames.answers.Deliver();
  facebook.answers.Deliver();
  review.answers.Deliver();
  google.answers.Deliver();
}

}  // namespace Tessarine::Platform

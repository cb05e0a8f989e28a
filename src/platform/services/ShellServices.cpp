#include "platform/services/ShellServices.h"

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
  return c;
}

}  // namespace

ShellServices::ShellServices(const Settings& settings, const Application& application, Preferences* preferences)
    : appLovinMax("AppLovin MAX", settings.GetBool("ads.sdkStarts", true),
                  settings.GetBool("ads.rewardedAdAvailable", false)),
      googleMobileAds("Google Mobile Ads", settings.GetBool("ads.sdkStarts", true),
                      settings.GetBool("ads.rewardedAdAvailable", false)),
      adNetworks{&appLovinMax, &googleMobileAds},
      consent(ConsentSettings(settings), preferences),
      gamingServices(settings.GetString("gamingServices.failWith")),
      playGames(settings.GetBool("playGames.signInSucceeds", false), application.isInternetReachable),
      facebook(settings.GetBool("facebook.sdkStarts", true)),
      deepLinks(settings.GetString("deepLinks.launchUrl")),
      review(settings.GetString("review.requestError"), settings.GetString("review.launchError")) {}

ShellServices::~ShellServices() {
  if (!scene_) return;
  scene_->RemoveSystem(this);
  scene_->Provide<AdNetworks>(nullptr);
  scene_->Provide<ConsentService>(nullptr);
  scene_->Provide<GamingServices>(nullptr);
  scene_->Provide<PlayGamesService>(nullptr);
  scene_->Provide<FacebookSdk>(nullptr);
  scene_->Provide<DeepLinks>(nullptr);
  scene_->Provide<ReviewService>(nullptr);
}

void ShellServices::ProvideTo(Scene& scene) {
  scene.Provide<AdNetworks>(&adNetworks);
  scene.Provide<ConsentService>(&consent);
  scene.Provide<GamingServices>(&gamingServices);
  scene.Provide<PlayGamesService>(&playGames);
  scene.Provide<FacebookSdk>(&facebook);
  scene.Provide<DeepLinks>(&deepLinks);
  scene.Provide<ReviewService>(&review);
  review.scene = &scene;
  scene.AddSystem(this);
  scene_ = &scene;
}

void ShellServices::Tick() {
  appLovinMax.answers.Deliver();
  googleMobileAds.answers.Deliver();
  consent.answers.Deliver();
  gamingServices.answers.Deliver();
  playGames.answers.Deliver();
  facebook.answers.Deliver();
  review.answers.Deliver();
}

}  // namespace Tessarine::Platform

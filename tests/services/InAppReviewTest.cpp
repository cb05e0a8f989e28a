/*
 * Checks the in-app review dialog and its way out when the sheet cannot be shown: the manager
 * tries the market link, and if the opener refuses it, the store page from the settings. Services
 * are handed to a bare scene instead of a full game, and their answers are delivered by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/services/ReviewService.h"
#include "platform/system/Alerts.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"
#include "services/GooglePlayManager.h"

using namespace Tessarine;

namespace {

// The opened field lists the links that really opened; sheets is 1 when the review sheet appeared
// and 0 otherwise.
struct ReviewCase {
  const char* name;
  std::string requestError;
  std::string launchError;
  std::string storePage;  // "appStore.android"
  std::vector<std::string> opened;
  size_t sheets;
};

}  // namespace

TEST(InAppReview, AnErrorAtEitherStepOpensTheStorePageAndASuccessNothing) {
  // Ends in the app.identifier set below, so the two have to change together.
  const std::string market = "market://details?id=com.example.tessarine";
  const std::string page = "https://store.example/tessarine";
  const std::vector<ReviewCase> cases{
      {"sheet shown", "", "", page, {}, 1},
      {"request fails", "no Play services", "", page, {page}, 0},
      {"launch fails", "", "launch failed", page, {page}, 0},
      {"no store page set", "no Play services", "", "", {}, 0},
  };
  Platform::Log::SetQuiet(true);
  for (const ReviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::Settings settings(Platform::Json{{"app", {{"identifier", "com.example.tessarine"}}},
                                               {"appStore", {{"android", c.storePage}}}});
    Platform::Application application(settings);
    Platform::RecordingUrlOpener opener;
    Platform::RecordingAlertService alerts;
    Platform::LocalReviewService review(c.requestError, c.launchError);
    // Declared after the services, so it is destroyed first and its components never outlive what
    // they point to.
    Platform::Scene scene;
    scene.Provide<Platform::Settings>(&settings);
    scene.Provide<Platform::Application>(&application);
    scene.Provide<Platform::UrlOpener>(&opener);
    scene.Provide<Platform::AlertService>(&alerts);
    scene.Provide<Platform::ReviewService>(&review);
    review.scene = &scene;
    auto* play = scene.CreateObject("GooglePlayManager")->AddComponent<Services::GooglePlayManager>();
    play->Init(nullptr);

    play->ShowAndroidInAppReviewDialog();
    // Answers wait until they are delivered, and the launch can start only after the request has
    // answered, so several rounds let the whole chain finish.
    for (int i = 0; i < 3; ++i) review.answers.Deliver();

    // With a request failure and a page set, the market link lands in refused and the page in
    // opened; without a page, opened stays empty.
    EXPECT_EQ(opener.opened, c.opened);
    // The market link was tried first whenever the sheet could not show.
    EXPECT_EQ(opener.refused, c.sheets ? std::vector<std::string>{} : std::vector<std::string>{market});
    // The local sheet is shown through the alert service, so the alert count is the sheet count,
    // and the fallback must add no alert.
    EXPECT_EQ(alerts.shown.size(), c.sheets);
  }
}

/*
 * Follows the messaging token through a start: generated and stored in the data folder, read back
 * by a second run over the same folder, or taken from the settings without leaving a file behind.
 */
#include <gtest/gtest.h>

#include "ServicesHarness.h"

using namespace Tessarine;
using namespace Tessarine::Tests;

TEST(Messaging, TokenIsMadeOnceAndKeptAcrossStarts) {
  TempFolder folder;
  std::string firstToken;
  {
    AppRun run(MakeSettings(folder.path), Tests::T0);
    ASSERT_TRUE(run.StartFirebase());
    firstToken = run.firebase->fcmRegistrationToken;
    EXPECT_EQ(firstToken.size(), 64u);
    EXPECT_EQ(run.services->messaging.permissionRequestCount(), 1);
    const auto perms =
        std::filesystem::status(folder.path / Platform::LocalMessagingService::TOKEN_FILE_NAME).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::group_read, std::filesystem::perms::none);
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
  }
  AppRun second(MakeSettings(folder.path), Tests::T0 + 60);
  // Both runs are built with seed 1234, so a token made anew could match the first by repeating
  // the same random sequence; with another seed, equality shows that the token came from the
  // folder.
  second.random.Seed(99);
  ASSERT_TRUE(second.StartFirebase());
  EXPECT_EQ(second.firebase->fcmRegistrationToken, firstToken);
}

TEST(Messaging, ConfiguredTokenAndRefusedPermissionStillGetReady) {
  TempFolder folder;
  auto settings = MakeSettings(folder.path);
  settings.Set("firebase.messagingToken", "device-token-from-settings");
  settings.Set("platform.notificationPermissionGranted", false);
  AppRun run(settings, Tests::T0);
  ASSERT_TRUE(run.StartFirebase());
  EXPECT_TRUE(run.firebase->isMessagingReady);
  EXPECT_EQ(run.firebase->fcmRegistrationToken, "device-token-from-settings");
  EXPECT_FALSE(std::filesystem::exists(folder.path / Platform::LocalMessagingService::TOKEN_FILE_NAME));
}

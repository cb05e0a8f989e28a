/*
 * Checks the game's own assets instead of fixtures, first against the content rules and then by
 * loading them as at start-up. The first test feeds the checker with the keys the sources really
 * use, so a key added in code without its text fails here. The second wires the managers in a bare
 * scene and runs the initial load. Both are skipped while the content folder is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/AssetsManager.h"
#include "content/ContentChecker.h"
#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "platform/system/Alerts.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/Clock.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "services/FirebaseManager.h"

using namespace Tessarine;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TESSARINE_SOURCE_ASSETS;

bool ContentIsIn() { return fs::exists(kAssets / "CategoryDefs"); }

}  // namespace

TEST(RealContent, KeepsEveryContentRule) {
  if (!ContentIsIn()) GTEST_SKIP() << "assets/CategoryDefs does not exist yet: the content check runs once it is in";
  const auto keys = Content::LangKeysUsedByCode(kAssets.parent_path() / "src");
  const auto problems = Content::CheckContent(kAssets, keys, Content::WordCategoryKeysUsedByCode());
  for (const auto& p : problems) ADD_FAILURE() << p.ToString();
}

TEST(RealContent, LoadsAtStartUpInEveryLanguage) {
  if (!ContentIsIn()) GTEST_SKIP() << "assets/CategoryDefs does not exist yet: the content load runs once it is in";
  Platform::Scene scene;
  Platform::VirtualClock clock;
  Platform::RoutineScheduler routines(scene, clock);
  Platform::RecordingAlertService alerts;
  Platform::AssetStore store(kAssets, true);
  // The alert service and the store are handed to the scene before any manager is created.
  scene.Provide<Platform::AlertService>(&alerts);
  scene.Provide<Platform::AssetStore>(&store);
  auto* main = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
  scene.CreateObject("AlertsManager")->AddComponent<Core::AlertsManager>();
  scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
  auto* assets = scene.CreateObject("AssetsManager")->AddComponent<Content::AssetsManager>();
  main->FindManagers();
  main->InitManagers();
  auto task = assets->LoadInitialAssets();
  // No frame is stepped after the call, so the initial load has to finish within the call itself.
  ASSERT_TRUE(task.IsCompleted()) << task.Error();
  EXPECT_TRUE(task.Result());
  EXPECT_TRUE(alerts.shown.empty());
  for (const char* lang : {"en", "es", "fr"}) {
    EXPECT_FALSE(assets->GetCategoryKeyArray(lang).empty()) << lang;
    EXPECT_NO_THROW((void)assets->GetLangString("misc-guest", lang)) << lang;
  }
}

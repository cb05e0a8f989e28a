#include "retention/RetentionManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Tessarine::Retention {

namespace {

std::filesystem::path StateFile(const Platform::Scene& scene) {
  auto* app = scene.Service<Platform::Application>();
  return app ? app->persistentDataPath() / "sdata" / "state.json" : std::filesystem::path();
}

}  // namespace

void RetentionManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

std::optional<LocalData> RetentionManager::RetrieveLocalData() {
  const auto file = StateFile(scene());
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const Platform::Json j = Platform::Json::parse(text.str(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  LocalData d;
  d.xpCount = j.value("xpCount", d.xpCount);
  d.winCount = j.value("winCount", d.winCount);
  d.lossCount = j.value("lossCount", d.lossCount);
  d.userID = j.value("userID", d.userID);
  d.authP = j.value("authP", d.authP);
  d.fullName = j.value("fullName", d.fullName);
  d.langCode = j.value("langCode", d.langCode);
  d.wallpaperIndex = j.value("wallpaperIndex", d.wallpaperIndex);
  d.isTutorialDone = j.value("isTutorialDone", d.isTutorialDone);
  d.isConsentDone = j.value("isConsentDone", d.isConsentDone);
  d.startedPuzzlesCount = j.value("startedPuzzlesCount", d.startedPuzzlesCount);
  d.sessionCount = j.value("sessionCount", d.sessionCount);
  d.cohortNum = j.value("cohortNum", d.cohortNum);
  return d;
}

void RetentionManager::SaveLocalData() {
  const auto file = StateFile(scene());
  if (file.empty()) return;
  const LocalData& d = localData;
  const Platform::Json j = {{"xpCount", d.xpCount},
                            {"winCount", d.winCount},
                            {"lossCount", d.lossCount},
                            {"userID", d.userID},
                            {"authP", d.authP},
                            {"fullName", d.fullName},
                            {"langCode", d.langCode},
                            {"wallpaperIndex", d.wallpaperIndex},
                            {"isTutorialDone", d.isTutorialDone},
                            {"isConsentDone", d.isConsentDone},
                            {"startedPuzzlesCount", d.startedPuzzlesCount},
                            {"sessionCount", d.sessionCount},
                            {"cohortNum", d.cohortNum}};
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << j.dump();
  if (!out) Platform::Log::Error("the state file could not be written");
}

void RetentionManager::SetCohortNum() {
  auto* random = scene().Service<Platform::Random>();
  localData.cohortNum = random ? random->Range(1, 11) : 1;
}

}  // namespace Tessarine::Retention

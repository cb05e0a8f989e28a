#pragma once
// Facts about the running application, taken from the settings: version, identifier,
// platform, the persistent data folder and internet reachability.
#include <filesystem>
#include <string>

#include "platform/system/Settings.h"

namespace Tessarine::Platform {

enum class RuntimePlatform { Android, IPhonePlayer };

class Application {
 public:
  // Reads "app.version", "app.identifier", "app.platform" ("Android" or "iOS"),
  // "app.dataFolder" (empty: the SDL preference folder) and "app.internetReachable".
  explicit Application(const Settings& settings);

  std::string version;
  std::string identifier;
  RuntimePlatform platform = RuntimePlatform::Android;
  bool isInternetReachable = true;
  int targetFrameRate = 60;

  bool IsIOS() const { return platform == RuntimePlatform::IPhonePlayer; }
  bool IsAndroid() const { return platform == RuntimePlatform::Android; }
  // The folder where the program may keep files across runs (created on first use).
  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

 private:
  std::filesystem::path dataPath_;
};

}  // namespace Tessarine::Platform

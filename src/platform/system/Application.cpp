/*
 * Turns settings into the application's facts and settles on a persistent data folder, creating it
 * if needed.
 */
#include "platform/system/Application.h"

#include <SDL.h>

#include <system_error>

namespace Tessarine::Platform {

Application::Application(const Settings& settings) {
  version = settings.GetString("app.version", "1.0.0");
  identifier = settings.GetString("app.identifier");
  const std::string p = settings.GetString("app.platform", "Android");
  // Two spellings select iOS; other text counts as Android.
  platform = (p == "iOS" || p == "IPhonePlayer") ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
  isInternetReachable = settings.GetBool("app.internetReachable", true);
  std::string folder = settings.GetString("app.dataFolder");
  if (folder.empty()) {
    const std::string org = settings.GetString("app.organisation", "Tessarine");
    const std::string name = settings.GetString("app.name", "Tessarine");
    // SDL hands over a string that must be released with SDL_free, or null, which leads to the
    // temporary folder.
    if (char* pref = SDL_GetPrefPath(org.c_str(), name.c_str())) {
      folder = pref;
      SDL_free(pref);
    } else {
      folder = (std::filesystem::temp_directory_path() / "tessarine").string();
    }
  }
  dataPath_ = folder;
  std::error_code ec;
  // With an error code, a failed creation does not throw.
  std::filesystem::create_directories(dataPath_, ec);
}

}  // namespace Tessarine::Platform

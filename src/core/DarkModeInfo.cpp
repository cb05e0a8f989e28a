/*
 * Answers the dark-mode question through a plug-in that a stored factory makes on demand, turning
 * a std::exception from either step into a logged false.
 */
#include "core/DarkModeInfo.h"

#include <exception>
#include <string>

#include "platform/system/Log.h"
#include "platform/system/Settings.h"

namespace Tessarine::Core {

namespace {

class SettingPlugin final : public DarkModeInfo::Plugin {
 public:
  explicit SettingPlugin(bool isDarkMode) : isDarkMode_(isDarkMode) {}
  bool IsDarkMode() override { return isDarkMode_; }

 private:
  bool isDarkMode_;
};

void LogFailure(const std::exception& e) {
  Platform::Log::Error(std::string("DarkModeInfo encountered an error. IsDarkMode value will default to FALSE. Error details: ") +
                       e.what() + " ");
}

}  // namespace

DarkModeInfo::DarkModeInfo(const Platform::Settings& settings) {
  // Read once and captured by value, so a later change to the setting does not reach this object.
  const bool isDarkMode = settings.GetBool("platform.darkMode", false);
  makePlugin_ = [isDarkMode] { return std::make_unique<SettingPlugin>(isDarkMode); };
}

bool DarkModeInfo::IsDarkMode() {
  // A throw or a null from the factory leaves plugin_ empty for the next call; a plug-in once made
  // is kept even when its query throws.
  if (!plugin_) {
    try {
      plugin_ = makePlugin_ ? makePlugin_() : nullptr;
    } catch (const std::exception& e) {
      LogFailure(e);
      plugin_.reset();
      return false;
    }
    if (!plugin_) return false;
  }
  try {
    return plugin_->IsDarkMode();
  } catch (const std::exception& e) {
    LogFailure(e);
    return false;
  }
}

}  // namespace Tessarine::Core

#pragma once
// Whether the device is in dark mode, asked of the platform's dark-mode plug-in. The plug-in
// is made on first use; any failure is logged and reads as false, and a plug-in that could not
// be made is tried again at the next question.
#include <functional>
#include <memory>

namespace Tessarine::Platform {
class Settings;
}

namespace Tessarine::Core {

class DarkModeInfo {
 public:
  // The platform's plug-in.
  class Plugin {
   public:
    virtual ~Plugin() = default;
    virtual bool IsDarkMode() = 0;
  };
  using PluginFactory = std::function<std::unique_ptr<Plugin>()>;

  // The desktop's stand-in answers the setting "platform.darkMode".
  explicit DarkModeInfo(const Platform::Settings& settings);
  explicit DarkModeInfo(PluginFactory makePlugin) : makePlugin_(std::move(makePlugin)) {}

  bool IsDarkMode();

 private:
  PluginFactory makePlugin_;
  std::unique_ptr<Plugin> plugin_;
};

}  // namespace Tessarine::Core

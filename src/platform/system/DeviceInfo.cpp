#include "platform/system/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>

namespace Tessarine::Platform {

namespace {
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return line;
}
}  // namespace

DeviceInfo ReadDeviceInfo() {
  DeviceInfo info;
  utsname names{};
  if (uname(&names) == 0)
    info.operatingSystem = std::string(names.sysname) + " " + names.release;
  else
    info.operatingSystem = SDL_GetPlatform();
  // The desktop's model, as its firmware names it; the graphics memory is not told.
  info.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  info.systemMemoryMB = SDL_GetSystemRAM();
  return info;
}

}  // namespace Tessarine::Platform

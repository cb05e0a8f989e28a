#pragma once
// Facts about the device for a support message: the operating system, the model and the
// memory in megabytes (0 when the system does not tell).
#include <string>

namespace Tessarine::Platform {

struct DeviceInfo {
  std::string operatingSystem;
  std::string deviceModel;
  int systemMemoryMB = 0;
  int graphicsMemoryMB = 0;
};

// Reads the facts of this machine once; what cannot be read stays "" or 0.
DeviceInfo ReadDeviceInfo();

}  // namespace Tessarine::Platform

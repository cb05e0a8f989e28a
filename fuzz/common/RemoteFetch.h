#pragma once
// One start's fetch of the desktop remote configuration over a data folder holding the cache
// file and the values file given (nothing: no such file), then the activation that follows.
#include <optional>
#include <string>
#include <thread>

#include "platform/motion/Clock.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/system/Log.h"
#include "services/FirebaseManager.h"
#include "common/Scratch.h"
#include "support/TestFiles.h"

namespace Tessarine::Fuzz {

inline void FetchAndActivate(const std::optional<std::string>& cacheBytes, const std::optional<std::string>& valuesBytes) {
  Platform::Log::SetQuiet(true);
  const auto folder = Scratch().Fresh("remote");
  const auto valuesFile = folder / "remote-config-values.json";
  if (cacheBytes) Tests::WriteFile(folder / Platform::LocalRemoteConfigService::CACHE_FILE_NAME, *cacheBytes);
  if (valuesBytes) Tests::WriteFile(valuesFile, *valuesBytes);
  Platform::MainThreadQueue queue;
  const Platform::VirtualClock clock;
  Platform::LocalRemoteConfigService service(queue, clock, folder, valuesFile, true);
  bool fetched = false;
  service.FetchAsync(Services::FirebaseManager::REMOTE_CONFIG_CACHE_EXPIRATION_SECONDS, [&] { fetched = true; });
  while (!fetched) {  // the files are read on the service's own thread
    queue.Tick();
    std::this_thread::yield();
  }
  service.ActivateAsync(nullptr);
  queue.Tick();
}

}  // namespace Tessarine::Fuzz

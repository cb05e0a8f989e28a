#pragma once
// Attribution: the SDK start, events with partner parameters, ad revenue, and the device and
// advertising identifiers, answered on the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/DurableFile.h"

namespace Tessarine::Platform {

class Clock;
class MainThreadQueue;
class Random;

struct AttributionConfig {
  std::string appToken;
  std::string environment;  // "production" or "sandbox"
  std::string logLevel;     // "info", ...
  bool isPreinstallTrackingEnabled = false;
};

struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> partnerParameters;  // in the order given
};

struct AttributionAdRevenue {
  std::string source;  // "applovin_max_sdk", "admob_sdk"
  double amount = 0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
  // The SDK's own device identifier.
  virtual void GetAdid(std::function<void(const std::string&)> onAnswer) = 0;
  // The platform advertising identifiers: Google's on Android, the IDFA on iOS.
  virtual void GetGoogleAdId(std::function<void(const std::string&)> onAnswer) = 0;
  virtual void GetIdfa(std::function<void(const std::string&)> onAnswer) = 0;
};

// The desktop stand-in: records what it is sent (in memory and as JSON lines in the data folder)
// and keeps one device identifier, made at the first start, across runs. A desktop has no
// advertising identifier: those answers are empty. Like the SDK, it refuses to start with a
// malformed app token and drops what is sent before a start.
class LocalAttributionService final : public AttributionService {
 public:
  static constexpr const char* DEVICE_FILE_NAME = "attribution-device-id";
  static constexpr const char* LOG_FILE_NAME = "attribution-events.jsonl";

  // The device identifier is written through fileSystem.
  LocalAttributionService(MainThreadQueue& queue, Random& random, const Clock& clock, std::filesystem::path dataFolder,
                          FileSystem& fileSystem = FileSystem::Real());

  void Start(const AttributionConfig& config) override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
  void GetAdid(std::function<void(const std::string&)> onAnswer) override;
  void GetGoogleAdId(std::function<void(const std::string&)> onAnswer) override;
  void GetIdfa(std::function<void(const std::string&)> onAnswer) override;

  // Twelve lower-case letters and digits.
  static bool IsValidAppToken(const std::string& token);

  bool isStarted = false;
  AttributionConfig config;
  std::string deviceId;
  std::vector<AttributionEvent> events;
  std::vector<AttributionAdRevenue> adRevenues;

 private:
  void Answer(std::function<void(const std::string&)> onAnswer, std::string value);
  void WriteLine(const std::string& line);

  MainThreadQueue& queue_;
  Random& random_;
  const Clock& clock_;
  std::filesystem::path dataFolder_;
  FileSystem& fileSystem_;
};

}  // namespace Tessarine::Platform

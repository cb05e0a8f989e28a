#pragma once
// The one settings file: every address, credential, token and identifier of the program,
// and the application facts (version, identifier, platform). Read once; overridable with
// --settings on the command line.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/Json.h"

namespace Tessarine::Platform {

class Settings {
 public:
  Settings() = default;
  explicit Settings(Json values) : values_(std::move(values)) {}

  // Reads a settings file; on failure returns nothing and sets error to a message that names
  // the file.
  static std::optional<Settings> Load(const std::filesystem::path& file, std::string& error);

  // A value by key; dotted keys reach into objects ("cloudSave.baseUrl").
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
  double GetDouble(const std::string& key, double fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  // A text the program cannot run without; nothing, with error naming the setting, when it is
  // missing, not a text or empty.
  std::optional<std::string> GetRequiredString(const std::string& key, std::string& error) const;
  bool Has(const std::string& key) const { return Lookup(key) != nullptr; }
  // Changes a value in memory (tests select iOS, point a service at a loopback server...).
  void Set(const std::string& key, Json value);
  const Json& values() const { return values_; }

 private:
  const Json* Lookup(const std::string& key) const;
  Json values_ = Json::object();
};

}  // namespace Tessarine::Platform

#pragma once
// The platform's key-value preference store: strings, integers and floats by key, kept in one
// JSON file in the data folder and written at once on every change.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/DurableFile.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {

class Preferences {
 public:
  // Reads the store from file (a missing or unreadable file is an empty store); it is written
  // through fileSystem.
  explicit Preferences(std::filesystem::path file, FileSystem& fileSystem = FileSystem::Real());

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
  double GetFloat(const std::string& key, double fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int64_t value);
  void SetFloat(const std::string& key, double value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the store durably (DurableFile.h); false, logged, when it could not.
  bool Save() const;

 private:
  std::filesystem::path file_;
  FileSystem& fileSystem_;
  Json values_ = Json::object();
};

}  // namespace Tessarine::Platform

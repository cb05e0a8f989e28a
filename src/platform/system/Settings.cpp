/*
 * Holds the settings as one JSON tree and reaches its values by dotted keys. Load fills the tree
 * from a file, the getters go through Lookup and check the type of what it finds, and Set changes
 * the tree in memory without writing the file.
 */
#include "platform/system/Settings.h"

#include <fstream>
#include <sstream>

namespace Tessarine::Platform {

std::optional<Settings> Settings::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "Settings file not found: " + file.string();
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto values = ParseJson(ss.str());
  if (!values || !values->is_object()) {
    error = "Settings file is not a JSON object: " + file.string();
    return std::nullopt;
  }
  return Settings(std::move(*values));
}

// Walks one object deeper per dotted part: "cloudSave.baseUrl" finds "cloudSave" first, then
// "baseUrl" inside it. A missing part, or a value on the way that is not an object, gives null. A
// name that itself contains a dot cannot be reached, since the key is always split there. The
// pointer leads into values_, so it must not be kept across a Set.
const Json* Settings::Lookup(const std::string& key) const {
  const Json* node = &values_;
  size_t start = 0;
  while (true) {
    const size_t dot = key.find('.', start);
    const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string::npos) return node;
    start = dot + 1;
  }
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  const Json* v = Lookup(key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}
int64_t Settings::GetInt(const std::string& key, int64_t fallback) const {
  const Json* v = Lookup(key);
  return v && v->is_number_integer() ? v->get<int64_t>() : fallback;
}
double Settings::GetDouble(const std::string& key, double fallback) const {
  const Json* v = Lookup(key);
  return v && v->is_number() ? v->get<double>() : fallback;
}
bool Settings::GetBool(const std::string& key, bool fallback) const {
  const Json* v = Lookup(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Tests in order for missing, wrong type and empty, so error names the first that applies; on
// success error is left as it was.
std::optional<std::string> Settings::GetRequiredString(const std::string& key, std::string& error) const {
  const Json* v = Lookup(key);
  if (!v) error = "The setting " + key + " is missing";
  else if (!v->is_string()) error = "The setting " + key + " is not a text";
  else if (v->get_ref<const std::string&>().empty()) error = "The setting " + key + " is empty";
  else return v->get<std::string>();
  return std::nullopt;
}

// Follows the same path as Lookup but builds what is missing.
void Settings::Set(const std::string& key, Json value) {
  Json* node = &values_;
  size_t start = 0;
  while (true) {
    const size_t dot = key.find('.', start);
    const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // A value in the way is replaced: setting "a.b" while "a" is 5 drops the 5 and makes "a" an
    // object holding "b". A part just created below is null and becomes an object here as well.
    if (!node->is_object()) *node = Json::object();
    if (dot == std::string::npos) {
      (*node)[part] = std::move(value);
      return;
    }
    node = &(*node)[part];
    start = dot + 1;
  }
}

}  // namespace Tessarine::Platform

/*
 * Reads a JSON object from disk once, at construction, and answers the getters from that copy in
 * memory. Each setter and delete changes the copy and then rewrites the whole file through Save. A
 * failed write leaves the change in memory, so the next write that succeeds carries it too.
 */
#include "platform/system/Preferences.h"

#include <fstream>
#include <sstream>

#include "platform/system/Log.h"
#include "platform/system/Numbers.h"

namespace Tessarine::Platform {

Preferences::Preferences(std::filesystem::path file, FileSystem& fileSystem)
    : file_(std::move(file)), fileSystem_(fileSystem) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  Json parsed = ParseJson(ss.str()).value_or(Json());
  // Other JSON, such as an array, is turned away because the setters index values_ by a string
  // key, which needs an object.
  if (parsed.is_object()) values_ = std::move(parsed);
  else Log::Warn("preferences file unreadable, starting empty: " + file_.string());
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}
// A stored 9223372036854775808 does not fit int64 and gives the fallback instead of wrapping; a
// stored 3.0 does too, being a float.
int64_t Preferences::GetInt(const std::string& key, int64_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  return IntegerFromJson<int64_t>(*it).value_or(fallback);
}
double Preferences::GetFloat(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<double>() : fallback;
}
void Preferences::SetString(const std::string& key, const std::string& value) { values_[key] = value; Save(); }
void Preferences::SetInt(const std::string& key, int64_t value) { values_[key] = value; Save(); }
void Preferences::SetFloat(const std::string& key, double value) { values_[key] = value; Save(); }
void Preferences::DeleteKey(const std::string& key) { values_.erase(key); Save(); }
void Preferences::DeleteAll() { values_ = Json::object(); Save(); }

// Bytes that are not UTF-8 are written as U+FFFD, where dump would by default throw.
bool Preferences::Save() const {
  const auto error =
      TryReplaceFileDurably(fileSystem_, file_, values_.dump(-1, ' ', false, Json::error_handler_t::replace));
  if (error) Log::Warn("preferences not kept: " + std::string(error->what()));
  return !error;
}

}  // namespace Tessarine::Platform

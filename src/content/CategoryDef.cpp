/*
 * Turns one JSON entry into a CategoryDef, reading each field through helpers that check its type
 * and stop at the first bad one.
 */
#include "content/CategoryDef.h"

#include <stdexcept>

#include "platform/system/Numbers.h"

namespace Tessarine::Content {

namespace {

// A field set to null counts as absent, so a null "title" becomes empty text and a null "id" is
// reported as required.
const Platform::Json* Member(const Platform::Json& obj, const char* name) {
  auto it = obj.find(name);
  return (it == obj.end() || it->is_null()) ? nullptr : &*it;
}

int32_t RequiredInt(const Platform::Json& obj, const char* name) {
  const Platform::Json* v = Member(obj, name);
  if (!v) throw std::invalid_argument(std::string("\"") + name + "\" is required");
  if (!v->is_number_integer()) throw std::invalid_argument(std::string("\"") + name + "\" must be an integer");
  // Being an integer is not enough: 3000000000 passes the type test but does not fit 32 bits and
  // is refused.
  const auto value = Platform::IntegerFromJson<int32_t>(*v);
  if (!value) throw std::invalid_argument(std::string("\"") + name + "\" is out of the 32-bit range");
  return *value;
}

std::optional<std::string> OptionalString(const Platform::Json& obj, const char* name) {
  const Platform::Json* v = Member(obj, name);
  if (!v) return std::nullopt;
  if (!v->is_string()) throw std::invalid_argument(std::string("\"") + name + "\" must be a string");
  return v->get<std::string>();
}

}  // namespace

CategoryDef CategoryDef::FromJson(std::string key, const Platform::Json& value) {
  if (!value.is_object()) throw std::invalid_argument("the definition must be an object");
  CategoryDef def;
  def.key = std::move(key);
  def.title = OptionalString(value, "title").value_or("");
  def.id = RequiredInt(value, "id");
  def.wordsKey = OptionalString(value, "wordsKey");
  def.itemType = RequiredInt(value, "itemType") == 0 ? Core::Constants::CategoryItemType::WORDS
                                                      : Core::Constants::CategoryItemType::EMOJIS;
  // Presence is tested first because RequiredInt throws for an absent field. A value of 2 gives
  // false, while the text "1" throws.
  def.isSubsCategory = Member(value, "subs") != nullptr && RequiredInt(value, "subs") == 1;
  return def;
}

}  // namespace Tessarine::Content

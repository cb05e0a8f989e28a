#include "platform/system/JsonText.h"

#include <algorithm>
#include <charconv>

namespace Tessarine::Platform {

namespace {

// Text the library's printer copies as it is: printable ASCII other than the quote and the
// backslash. Anything else (escapes, UTF-8 to check) goes through the library's printer.
bool IsPlainText(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

std::string LibraryText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

constexpr size_t kMaxDigits = 20;  // of a 64-bit number, with its sign

}  // namespace

void JsonTextWriter::Grow(size_t count) {
  out_.resize(std::max({out_.capacity(), out_.size() * 2, size_ + count, size_t{256}}));
}

template <typename Int>
void JsonTextWriter::Digits(Int value) {
  char* at = Room(kMaxDigits);
  size_ += static_cast<size_t>(std::to_chars(at, at + kMaxDigits, value).ptr - at);
}

void JsonTextWriter::Number(int64_t value) { Digits(value); }

void JsonTextWriter::String(std::string_view text) {
  if (!IsPlainText(text)) {
    Raw(LibraryText(Json(text)));
    return;
  }
  char* at = Room(text.size() + 2);
  at[0] = '"';
  std::memcpy(at + 1, text.data(), text.size());
  at[text.size() + 1] = '"';
  size_ += text.size() + 2;
}

void JsonTextWriter::Value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      Raw('{');
      bool isFirst = true;
      for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
        if (!isFirst) Raw(',');
        isFirst = false;
        String(key);
        Raw(':');
        Value(member);
      }
      Raw('}');
      return;
    }
    case Json::value_t::array: {
      Raw('[');
      bool isFirst = true;
      for (const Json& item : value.get_ref<const Json::array_t&>()) {
        if (!isFirst) Raw(',');
        isFirst = false;
        Value(item);
      }
      Raw(']');
      return;
    }
    case Json::value_t::string: String(value.get_ref<const Json::string_t&>()); return;
    // The type is known here, so the value is read in place rather than converted.
    case Json::value_t::boolean: Raw(*value.get_ptr<const Json::boolean_t*>() ? "true" : "false"); return;
    case Json::value_t::null: Raw("null"); return;
    case Json::value_t::number_integer: Number(*value.get_ptr<const Json::number_integer_t*>()); return;
    case Json::value_t::number_unsigned: Digits(*value.get_ptr<const Json::number_unsigned_t*>()); return;
    default: Raw(LibraryText(value)); return;  // fractions and binary keep the library's own forms
  }
}

void AppendJsonText(std::string& out, const Json& value) {
  JsonTextWriter writer(out);
  writer.Value(value);
}

}  // namespace Tessarine::Platform

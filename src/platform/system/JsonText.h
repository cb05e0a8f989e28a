#pragma once
// Compact JSON text written straight onto the end of a string, for large documents written often
// (the save): the very bytes of value.dump() with broken UTF-8 replaced by U+FFFD, without the
// temporary strings and the per-character calls of the library's printer.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/system/Json.h"

namespace Tessarine::Platform {

// Writes onto the end of a string through a cursor into spare room it keeps there; the string
// holds just what was written once the writer is gone, and is not to be touched before.
class JsonTextWriter {
 public:
  explicit JsonTextWriter(std::string& out) : out_(out), size_(out.size()) {}
  ~JsonTextWriter() { out_.resize(size_); }
  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

  // A value's compact text: value.dump(-1, ' ', false, Json::error_handler_t::replace).
  void Value(const Json& value);
  // A text as a JSON string, quoted and escaped as Value would.
  void String(std::string_view text);
  // A whole number as JSON writes it.
  void Number(int64_t value);
  // Text that is JSON already (punctuation, a name known to need no escape), as it is.
  void Raw(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void Raw(char c) {
    *Room(1) = c;
    ++size_;
  }

 private:
  // Where the next count bytes go; the string takes up the room it has, then grows by doubling.
  char* Room(size_t count) {
    if (size_ + count > out_.size()) Grow(count);
    return out_.data() + size_;
  }
  void Grow(size_t count);
  template <typename Int>
  void Digits(Int value);

  std::string& out_;
  size_t size_;
};

// Appends value's compact text: value.dump(-1, ' ', false, Json::error_handler_t::replace).
void AppendJsonText(std::string& out, const Json& value);

}  // namespace Tessarine::Platform

/*
 * Builds the addresses of the content files and turns their text into typed tables, throwing
 * ContentFileError when a format rule is broken. Text goes first through ParseContentJson, which
 * yields a JSON tree and catches repeated member names; the tree then goes to the parser for its
 * format, which checks an entry before storing it. The address travels along only to name the file
 * in error messages. The parsers keep no state between calls, and the first error ends a parse, so
 * a caller gets a complete table or an exception. Release dates also need a clock, to turn a
 * calendar day into a moment.
 */
#include "content/ContentFiles.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <unordered_set>

#include "platform/motion/Clock.h"
#include "platform/system/Numbers.h"

namespace Tessarine::Content {

namespace {

using Platform::Json;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Digits only, so a sign, a blank or an empty part gives nullopt, while leading zeros pass: "03"
// is 3. A number too large for an int comes back from from_chars as an error and gives nullopt
// too.
std::optional<int> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns the caller's own object, not a copy, so the loops below can call items() on the result
// directly.
const Json& RequireObject(const Json& file, const std::string& address) {
  if (!file.is_object()) throw ContentFileError(address, "the file must hold one JSON object");
  return file;
}

}  // namespace

// The language code goes in as given, without a check: "es" gives
// "CategoryDefs/category-defs-es.json". The release schedule's address takes no language.
std::string CategoryDefsAddress(std::string_view langCode) {
  return "CategoryDefs/category-defs-" + std::string(langCode) + ".json";
}
std::string CategoryLegacyRefsAddress(std::string_view langCode) {
  return "CategoryLegacyRefs/category-legacy-refs-" + std::string(langCode) + ".json";
}
std::string CategoryReleaseScheduleAddress() { return "CategorySchedule/category-release-schedule.json"; }
std::string CategoryWordsAddress(std::string_view langCode) {
  return "CategoryWords/category-words-" + std::string(langCode) + ".json";
}
std::string ChallengesAddress(std::string_view langCode) {
  return "Challenges/challenges-" + std::string(langCode) + ".json";
}
std::string LanguageStringsAddress(std::string_view langCode) {
  return "LanguageStrings/language-strings-" + std::string(langCode) + ".json";
}

// The base class is initialized before the members, so the message is built from both strings
// before they are moved away.
ContentFileError::ContentFileError(std::string address, std::string problem)
    : std::runtime_error("Content file " + Quoted(address) + ": " + problem),
      address_(std::move(address)),
      problem_(std::move(problem)) {}

// Delegates to the private constructor, whose unused int only tells the two overloads apart. Key
// and language are copied, not moved, because the message argument reads them in the same call.
ContentKeyError::ContentKeyError(std::string_view what, std::string key, std::string langCode)
    : ContentKeyError("Content error: no " + std::string(what) + " " + Quoted(key) + " in language " + Quoted(langCode),
                      key, langCode, 0) {}

ContentKeyError::ContentKeyError(std::string message, std::string key, std::string langCode, int)
    : std::runtime_error(message), key_(std::move(key)), langCode_(std::move(langCode)) {}

// No single key is at fault here, so key() is empty and only langCode() says what was looked up.
ContentKeyError ContentKeyError::MissingLanguage(std::string_view what, std::string langCode) {
  return ContentKeyError("Content error: no " + std::string(what) + " for language " + Quoted(langCode), "", langCode,
                         0);
}

// The finished tree can no longer show a repeated name, so a callback watches the names go by
// during parsing. The stack of frames keeps objects apart: the same name may occur in two objects,
// but not twice in one.
Json ParseContentJson(std::string_view text, const std::string& address) {
  // One frame per open object: the names seen so far in it.
  struct Frame {
    std::unordered_set<std::string> names;
    std::string lastName;
  };
  std::vector<Frame> frames;
  std::optional<std::string> duplicate;
  Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        frames.emplace_back();
        break;
      case Json::parse_event_t::key: {
        const auto& name = parsed.get_ref<const std::string&>();
        // Only the first duplicate is kept, and parsing goes on, so a later syntax error is
        // reported in its place.
        if (!frames.back().names.insert(name).second && !duplicate) {
          duplicate = "duplicate member name " + Quoted(name);
          // The enclosing frame's lastName is the member whose value is being read. In
          // {"a":{"b":1,"b":2}} the second "b" finds two frames, the outer one holding "a", and
          // the text becomes: duplicate member name "b" inside "a". In an outermost object there
          // is no such name to add.
          if (frames.size() > 1) *duplicate += " inside " + Quoted(frames[frames.size() - 2].lastName);
        }
        frames.back().lastName = name;
        break;
      }
      case Json::parse_event_t::object_end:
        frames.pop_back();
        break;
      default:
        break;
    }
    // True keeps the value in the tree; false would make the parser drop it.
    return true;
  };
  Platform::JsonError parseError;
  auto json = Platform::ParseJson(text, &parseError, watch);
  if (!json) throw ContentFileError(address, "not valid JSON: " + parseError.message);
  if (duplicate) throw ContentFileError(address, *duplicate);
  return std::move(*json);
}

// Fills keys and defs together, one entry in each per category: the map gives fast lookup, the
// vector keeps the file order that the map loses. An invalid_argument from FromJson is rethrown
// with the file and category added.
CategoryDefsTable ParseCategoryDefs(const Json& file, const std::string& address) {
  CategoryDefsTable table;
  for (const auto& [key, value] : RequireObject(file, address).items()) {
    try {
      table.defs.emplace(key, CategoryDef::FromJson(key, value));
    } catch (const std::invalid_argument& e) {
      throw ContentFileError(address, "category " + Quoted(key) + ": " + e.what());
    }
    table.keys.push_back(key);
  }
  return table;
}

OrderedMap<std::string, std::string> ParseStringTable(const Json& file, const std::string& address) {
  OrderedMap<std::string, std::string> table;
  for (const auto& [key, value] : RequireObject(file, address).items()) {
    if (!value.is_string()) throw ContentFileError(address, Quoted(key) + " must be a string");
    table.Set(key, value.get<std::string>());
  }
  return table;
}

// An empty array is accepted and gives an empty list; the spelling of the words is not looked at
// here.
OrderedMap<std::string, std::vector<std::string>> ParseCategoryWords(const Json& file, const std::string& address) {
  OrderedMap<std::string, std::vector<std::string>> table;
  for (const auto& [key, value] : RequireObject(file, address).items()) {
    if (!value.is_array()) throw ContentFileError(address, "word list " + Quoted(key) + " must be an array");
    std::vector<std::string> words;
    words.reserve(value.size());
    for (const auto& word : value) {
      if (!word.is_string()) throw ContentFileError(address, "word list " + Quoted(key) + " holds a non-string");
      words.push_back(word.get<std::string>());
    }
    table.Set(key, std::move(words));
  }
  return table;
}

OrderedMap<std::string, ReleaseDate> ParseReleaseSchedule(const Json& file, const std::string& address,
                                                          const Platform::Clock& clock) {
  OrderedMap<std::string, ReleaseDate> table;
  for (const auto& [key, value] : RequireObject(file, address).items()) {
    // A structured binding is captured through an init-capture: clang 14 refuses it otherwise.
    const auto bad = [&, &key = key] {
      return ContentFileError(address, "the release date of " + Quoted(key) + " must be a date M-D-YYYY");
    };
    if (!value.is_string()) throw bad();
    const std::string_view text = value.get_ref<const std::string&>();
    const size_t a = text.find('-');
    // When there is no first dash the npos is passed on, since a + 1 would wrap to 0 and start the
    // search again.
    const size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    // Exactly two dashes are required. For "3-15-2024" a is 1 and b is 4, so the parts are "3",
    // "15" and, from position 5, "2024".
    if (b == std::string_view::npos || text.find('-', b + 1) != std::string_view::npos) throw bad();
    const auto month = ParseDecimal(text.substr(0, a));
    const auto day = ParseDecimal(text.substr(a + 1, b - a - 1));
    const auto year = ParseDecimal(text.substr(b + 1));
    if (!month || !day || !year) throw bad();
    const std::chrono::year_month_day ymd{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses days the calendar lacks, such as 2-30-2024. The year limit is tested on the int
    // that was read, because std::chrono::year has a narrower range and may not hold a large
    // number unchanged.
    if (!ymd.ok() || *year > 9999) throw bad();
    table.Set(key, ReleaseDate{*year, *month, *day, LocalMidnightUnixSeconds(*year, *month, *day, clock)});
  }
  return table;
}

// With ids 7, 9, 7 in the file, the last entry enters 7, then 9 follows, and the first entry
// replaces the value of 7 without moving it: the order is 7, 9. Of several bad entries, the one
// nearest the end is reported.
OrderedMap<int32_t, Json> ParseChallenges(const Json& file, const std::string& address) {
  if (!file.is_array()) throw ContentFileError(address, "the file must hold one JSON array");
  OrderedMap<int32_t, Json> table;
  // The test comes before the decrement, so the unsigned index covers size - 1 down to 0 and an
  // empty array is skipped.
  for (size_t i = file.size(); i-- > 0;) {
    const Json& entry = file[i];
    const std::string where = "challenge at index " + std::to_string(i);
    if (!entry.is_object()) throw ContentFileError(address, where + " must be an object");
    auto id = entry.find("id");
    if (id == entry.end() || !id->is_number_integer())
      throw ContentFileError(address, where + ": \"id\" is required and must be an integer");
    const auto value = Platform::IntegerFromJson<int32_t>(*id);
    if (!value) throw ContentFileError(address, where + ": \"id\" is out of the 32-bit range");
    table.Set(*value, entry);
  }
  return table;
}

int64_t LocalMidnightUnixSeconds(int year, int month, int day, const Platform::Clock& clock) {
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  const int64_t utcMidnight =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::sys_days(ymd).time_since_epoch()).count();
  // Local midnight L satisfies L + offset(L) = utcMidnight; the offset of a first guess settles it.
  int64_t local = utcMidnight - clock.LocalUtcOffsetSeconds(utcMidnight);
  // The second step matters near a clock change. If clocks go from +10 to +11 hours at 2:00 that
  // day, the offset at UTC midnight is already 39600, so the first guess falls an hour early; the
  // offset there is 36000, which gives the true midnight.
  local = utcMidnight - clock.LocalUtcOffsetSeconds(local);
  return local;
}

}  // namespace Tessarine::Content

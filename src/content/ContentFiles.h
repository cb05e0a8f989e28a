#pragma once
// The packaged content files: their kinds, addresses and formats. The game's loader and the
// content checker read them through the same functions, so what the checker accepts is what
// the game loads.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/CategoryDef.h"
#include "content/OrderedMap.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {
class Clock;
}

namespace Tessarine::Content {

// The kinds of content file, as named in the load-failure alert.
inline constexpr std::string_view CONTENT_KIND_CATEGORY_DEFS = "categorydefs";
inline constexpr std::string_view CONTENT_KIND_CATEGORY_LEGACY_REFS = "categorylegacyrefs";
inline constexpr std::string_view CONTENT_KIND_CATEGORY_RELEASE_SCHEDULE = "categoryreleaseschedule";
inline constexpr std::string_view CONTENT_KIND_CATEGORY_WORDS = "categorywords";
inline constexpr std::string_view CONTENT_KIND_CHALLENGES = "challenges";
inline constexpr std::string_view CONTENT_KIND_LANGUAGE_STRINGS = "languagestrings";

// The languages of the challenge catalogue (there is no French one).
inline constexpr std::array<std::string_view, 2> CHALLENGE_LANG_CODE_ARRAY{"en", "es"};

// Addresses of the files, relative to the packaged assets folder.
std::string CategoryDefsAddress(std::string_view langCode);
std::string CategoryLegacyRefsAddress(std::string_view langCode);
std::string CategoryReleaseScheduleAddress();
std::string CategoryWordsAddress(std::string_view langCode);
std::string ChallengesAddress(std::string_view langCode);
std::string LanguageStringsAddress(std::string_view langCode);

// A content file that loaded but cannot be used: not JSON, a duplicate member name, an entry
// without a required field or with a field of the wrong type. Names the file.
class ContentFileError : public std::runtime_error {
 public:
  ContentFileError(std::string address, std::string problem);
  const std::string& address() const { return address_; }
  // What is wrong, without the file name.
  const std::string& problem() const { return problem_; }

 private:
  std::string address_;
  std::string problem_;
};

// A lookup of a key the content does not hold; names the key and the language.
class ContentKeyError : public std::runtime_error {
 public:
  // what: "language string", "category", "challenge id"...
  ContentKeyError(std::string_view what, std::string key, std::string langCode);
  // A language the collection does not hold at all.
  static ContentKeyError MissingLanguage(std::string_view what, std::string langCode);
  const std::string& key() const { return key_; }
  const std::string& langCode() const { return langCode_; }

 private:
  ContentKeyError(std::string message, std::string key, std::string langCode, int);
  std::string key_;
  std::string langCode_;
};

// A release date, read as midnight at the start of the day in local time.
struct ReleaseDate {
  int year = 0, month = 0, day = 0;
  int64_t localMidnightUnixSeconds = 0;
};

// The category definitions of one language, in file order.
struct CategoryDefsTable {
  std::vector<std::string> keys;
  std::unordered_map<std::string, CategoryDef> defs;
};

// Parses a content file's JSON, keeping member order; refuses duplicate member names, which
// the JSON model would otherwise resolve silently. Throws ContentFileError.
Platform::Json ParseContentJson(std::string_view text, const std::string& address);

// The formats; each throws ContentFileError naming the file and the entry.
CategoryDefsTable ParseCategoryDefs(const Platform::Json& file, const std::string& address);
// Legacy references and language strings: an object of strings.
OrderedMap<std::string, std::string> ParseStringTable(const Platform::Json& file, const std::string& address);
OrderedMap<std::string, std::vector<std::string>> ParseCategoryWords(const Platform::Json& file,
                                                                      const std::string& address);
// Dates "M-D-YYYY"; local midnight under the clock's time zone.
OrderedMap<std::string, ReleaseDate> ParseReleaseSchedule(const Platform::Json& file, const std::string& address,
                                                          const Platform::Clock& clock);
// Entered from the last element to the first; of two entries with one id the earlier in the
// file wins, in the place of the later one.
OrderedMap<int32_t, Platform::Json> ParseChallenges(const Platform::Json& file, const std::string& address);

// Unix seconds of local midnight at the start of a calendar day.
int64_t LocalMidnightUnixSeconds(int year, int month, int day, const Platform::Clock& clock);

}  // namespace Tessarine::Content

#pragma once
// Shuffle bags of word indexes, one per language and word list, so that a player meets every
// word of a list before any word comes back. Kept in "wordsindexes.json" as compact JSON.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/DurableFile.h"
#include "platform/system/Json.h"
#include "platform/system/Random.h"

namespace Tessarine::Content {

class WordBags {
 public:
  // Fresh bags: an empty table for each language.
  explicit WordBags(const std::vector<std::string>& langCodes = {"en", "es", "fr"});

  // Reads the bags from file. A missing file or the JSON text null gives fresh bags without
  // an error; an unreadable or malformed file gives fresh bags and the error's message.
  // isDamaged, when given, tells whether the file was read but its content is not bags (to be
  // set aside), as against a file that could not be read at all.
  std::optional<std::string> Load(const std::filesystem::path& file, bool* isDamaged = nullptr);
  // Replaces the file durably with all bags as compact JSON; the failure, if any (the bags and
  // the old file stay as they are).
  std::optional<Platform::FileWriteError> Save(const std::filesystem::path& file,
                                               Platform::FileSystem& fileSystem = Platform::FileSystem::Real()) const;

  // Draws one index of a list of wordCount words, refilling the bag with 0..wordCount-1 when it
  // is missing or empty (rebuilt then tells so). With no words there is nothing to draw: -1.
  int Draw(const std::string& wordsKey, const std::string& langCode, int wordCount, Platform::Random& random,
           bool& rebuilt);

  // The bag as it stands (empty when none).
  std::vector<int> Bag(const std::string& wordsKey, const std::string& langCode) const;
  // Every bag as the file holds them: languages and lists in the order first met.
  Platform::Json collection() const;

 private:
  // Bags live as plain numbers in the order the file keeps, so a draw neither builds nor
  // shifts JSON values.
  struct Language {
    std::string code;
    std::vector<std::pair<std::string, std::vector<int>>> bags;
  };
  void Reset();
  std::vector<int>& BagOf(const std::string& wordsKey, const std::string& langCode);
  std::vector<std::string> langCodes_;
  std::vector<Language> languages_;
  // Where the last draw found its bag: a board draws all its words from one list.
  size_t lastLanguage_ = 0, lastBag_ = 0;
};

}  // namespace Tessarine::Content

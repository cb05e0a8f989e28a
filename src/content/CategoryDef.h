#pragma once
// One category of the content, in one language.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Constants.h"
#include "platform/system/Json.h"

namespace Tessarine::Content {

struct CategoryDef {
  // The category key, unique within a language: the key of progress, favourites and icons.
  std::string key;
  // The displayed title in this language; empty when the content gives none.
  std::string title;
  // The numeric id; the cloud copy names a category "L" followed by it.
  int32_t id = 0;
  Core::Constants::CategoryItemType itemType = Core::Constants::CategoryItemType::WORDS;
  // The content's "subs" mark; only the bingo card's draw groups these apart.
  bool isSubsCategory = false;
  // The word list it draws from; none for emoji categories.
  std::optional<std::string> wordsKey;

  // Reads one entry of a category-definitions file: "id" and "itemType" are required integers
  // ("itemType" 0 is WORDS, any other value EMOJIS); "title" and "wordsKey" optional strings;
  // "subs" an optional integer, exactly 1 marking the category. Throws std::invalid_argument
  // naming the field that is missing or of the wrong type.
  static CategoryDef FromJson(std::string key, const Platform::Json& value);
};

}  // namespace Tessarine::Content

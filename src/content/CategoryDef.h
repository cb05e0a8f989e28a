#pragma once
// One category of the content: a themed word list or set of emoji pictures.
#include <string>

#include "core/Constants.h"

namespace Tessarine::Content {

struct CategoryDef {
  std::string key;
  std::string title;
  int id = 0;
  Core::Constants::CategoryItemType itemType = Core::Constants::CategoryItemType::WORDS;
  std::string wordsKey;
};

}  // namespace Tessarine::Content

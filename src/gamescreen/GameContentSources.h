#pragma once
// What the puzzle screen reads from the content and from the player's saved state, as
// replaceable functions. GameScreenManager::Init points each at the manager that serves it;
// tests and the command-line tools point them at their own content.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::GameScreen {

struct GameContentSources {
  // The player's language code ("en", "es" or "fr").
  std::function<std::string()> getLangCode;
  // The stored progression level of a category in a language.
  std::function<int(const std::string& categoryKey, const std::string& langCode)> getProgressionLevelNum;
  // A word list; null when the content has none under that key.
  std::function<const std::vector<std::string>*(const std::string& wordsKey, const std::string& langCode)>
      getCategoryWordsArray;
  // One draw of a list's word bag: the index, and whether the draw refilled the bag.
  std::function<int(const std::string& wordsKey, const std::string& langCode, bool& rebuilt)> getCategoryWordIndex;
  // The pictures of an emoji category; empty when it has none.
  std::function<std::vector<Platform::SpritePtr>(const std::string& categoryKey)> getEmojiCategoryIconSpriteArray;
  // A random word category of a language; null when there is none.
  std::function<const Content::CategoryDef*(const std::string& langCode)> getRandomWordCategoryDef;
};

}  // namespace Tessarine::GameScreen

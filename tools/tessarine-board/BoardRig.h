/*
 * Sets up the game's managers, board and bank in a scene that is never drawn, builds puzzles in it
 * and turns the current one into JSON. The constructor does all the loading and reports through
 * `ok` and `error`, so a caller checks `ok` before anything else. After that `Build` fills the
 * board and bank, `ToJson` reads them back, and `Clear` empties them before another puzzle. The
 * random source runs on from one build to the next, so a seed alone reproduces just the first
 * puzzle of a rig.
 */
#pragma once
// A window-free game screen over the real content: the content manager loads assets/ at once,
// and the board and the bank build puzzles in a bare scene on one seeded random source. The
// emoji pictures are stand-ins numbered as in EmojiSets/emoji-sets.json, since nothing is drawn.
// Used by tessarine-board and by the board benchmark.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "content/ContentFiles.h"
#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/system/Alerts.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/motion/Task.h"
#include "platform/motion/TweenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Tools {

inline const char* DirectionName(Core::Constants::Direction direction) {
  using Core::Constants::Direction;
  switch (direction) {
    case Direction::UP: return "UP";
    case Direction::DOWN: return "DOWN";
    case Direction::LEFT: return "LEFT";
    case Direction::RIGHT: return "RIGHT";
    case Direction::UP_RIGHT: return "UP_RIGHT";
    case Direction::UP_LEFT: return "UP_LEFT";
    case Direction::DOWN_RIGHT: return "DOWN_RIGHT";
    case Direction::DOWN_LEFT: return "DOWN_LEFT";
    default: return "NONE";
  }
}

// The scene holds addresses of this object's members and the content callbacks capture `this`, so
// a rig must stay where it was constructed and not be copied or moved.
class BoardRig {
 public:
  explicit BoardRig(uint64_t seed, const std::filesystem::path& assets = TESSARINE_SOURCE_ASSETS)
      : random(seed), store(assets, true) {
    Platform::Log::SetQuiet(true);
    scene.Provide<Platform::Random>(&random);
    scene.Provide<Platform::Clock>(&clock);
    scene.Provide<Platform::AlertService>(&alerts);
    scene.Provide<Platform::AssetStore>(&store);
    mainManager = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
    scene.CreateObject("AlertsManager")->AddComponent<Core::AlertsManager>();
    scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
    assetsManager = scene.CreateObject("AssetsManager")->AddComponent<Content::AssetsManager>();
    auto* screen = scene.CreateObject("GameScreenManager");
    GameScreen::Board::Create(screen);
    GameScreen::Bank::Create(screen);
    gameScreen = screen->AddComponent<GameScreen::GameScreenManager>();
    mainManager->FindManagers();
    mainManager->InitManagers();
    // Nothing here runs the scheduler to finish a pending load, so a task that is not complete on
    // return counts as a failure. `Result()` is read from a completed task only.
    auto load = assetsManager->LoadInitialAssets();
    if (!load.IsCompleted() || !load.Result()) {
      error = "the content in " + assets.string() + " did not load" + (load.IsCompleted() ? "" : ": " + load.Error());
      return;
    }
    if (!LoadEmojiStandIns(assets)) return;
    auto& sources = gameScreen->contentSources;
    // Both callbacks read the members when called, so a language set later by `Build` is seen
    // without registering them again.
    sources.getLangCode = [this] { return langCode; };
    sources.getEmojiCategoryIconSpriteArray = [this](const std::string& key) {
      auto it = emojiSprites.find(key);
      // An unknown key gives an empty list. Otherwise the copied pointers still lead to the same
      // sprites, which `ToJson` needs to find their numbers by address.
      return it == emojiSprites.end() ? std::vector<Platform::SpritePtr>{} : it->second;
    };
    gameScreen->InitElements();
    board = gameScreen->board;
    bank = gameScreen->bank;
    // Set last, so each early return above leaves it false with `error` filled in.
    ok = true;
  }

  // Builds a puzzle of a category as an INFINITE game would (no extra tiles, no bingo letter).
  bool Build(const std::string& lang, const std::string& categoryKey, int cols, int rows, int count) {
    // Set before the screen builds anything, because the language callback reads it. It keeps the
    // new value even when the category is not found.
    langCode = lang;
    category = assetsManager->GetCategoryDef(categoryKey, lang, true);
    if (!category) {
      error = "no category \"" + categoryKey + "\" in \"" + lang + "\"";
      return false;
    }
    gameScreen->mode = Core::Constants::GameMode::INFINITE;
    gameScreen->categoryDef = category;
    if (!gameScreen->Set(cols, rows, count, false, 0, 0)) {
      error = "the board of \"" + categoryKey + "\" could not be built";
      return false;
    }
    return true;
  }

  // Removes the puzzle and its objects.
  void Clear() {
    board->Clear();
    bank->Clear();
    scene.FlushDestroyed();
  }

  // The puzzle as JSON: the grid (rows from the top), the pictures of an emoji puzzle, the bank.
  Platform::Json ToJson(uint64_t seed) const {
    using Platform::Json;
    // The kind comes from the board, while the key and title come from `category`, so call this
    // after a successful `Build`; a failed one may leave the two out of step.
    const bool isEmoji = board->categoryItemType == Core::Constants::CategoryItemType::EMOJIS;
    Json out = Json::object();
    // Only echoed: pass the seed the rig was constructed with.
    out["seed"] = seed;
    out["lang"] = langCode;
    out["category"] = category ? category->key : "";
    out["title"] = category ? category->title : "";
    out["itemType"] = isEmoji ? "EMOJIS" : "WORDS";
    out["cols"] = board->totalCols;
    out["rows"] = board->totalRows;
    Json grid = Json::array();
    for (const auto& row : board->tileMap) {
      Json cells = Json::array();
      for (const auto* tile : row) {
        if (isEmoji) {
          // An emoji tile's value is a decimal index into the puzzle's pictures, so "3" is written
          // as the number 3; text that is not a number makes `stoi` throw.
          cells.push_back(std::stoi(tile->valueString));
        } else {
          cells.push_back(tile->valueString);
        }
      }
      grid.push_back(std::move(cells));
    }
    out[isEmoji ? "indexMap" : "letterMap"] = std::move(grid);
    if (isEmoji) {
      // Index i of the map is the puzzle's i-th picture: its number in the category's set.
      Json pictures = Json::array();
      const auto& texts = emojiTexts.at(category->key);
      for (size_t i = 0; i < board->emojiSpriteArray.size(); ++i) {
        // Goes from the puzzle's index to the set's number through the sprite's address. If the
        // puzzle's picture 0 is the eighth in its set, the entry has index 0, picture 7 and the
        // emoji `texts[7]`.
        const int number = pictureNumbers.at(board->emojiSpriteArray[i].get());
        pictures.push_back(Json{{"index", i}, {"picture", number}, {"emoji", texts[static_cast<size_t>(number)]}});
      }
      out["pictures"] = std::move(pictures);
    }
    Json items = Json::array();
    for (const auto* item : bank->itemList) {
      Json entry = Json::object();
      // Items of another type have no "word" member.
      if (const auto* word = dynamic_cast<const GameScreen::BankItemWord*>(item)) entry["word"] = word->actualWord;
      entry["valueString"] = item->valueString;
      // Cells are written column first, then row.
      entry["start"] = Json::array({item->startCol, item->startRow});
      entry["end"] = Json::array({item->endCol, item->endRow});
      entry["direction"] = DirectionName(item->direction);
      items.push_back(std::move(entry));
    }
    out["bank"] = std::move(items);
    return out;
  }

  // Tells of construction only; a failed `Build` returns false and sets `error` but leaves this
  // true.
  bool ok = false;
  std::string error;
  std::string langCode = "en";
  // Not owned; null until a `Build` finds its category.
  const Content::CategoryDef* category = nullptr;

  // The order of these members matters: they are destroyed in reverse, so the scheduler and tweens
  // go before the scene they refer to, and the scene before the services it was given.
  Platform::VirtualClock clock;
  Platform::SeededRandom random;
  Platform::RecordingAlertService alerts;
  Platform::AssetStore store;
  Platform::Scene scene;
  Platform::RoutineScheduler routines{scene, clock};
  Platform::TweenManager tweens{scene, clock};
  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  GameScreen::GameScreenManager* gameScreen = nullptr;
  GameScreen::Board* board = nullptr;
  GameScreen::Bank* bank = nullptr;

 private:
  bool LoadEmojiStandIns(const std::filesystem::path& assets) {
    const std::filesystem::path file = assets / "EmojiSets" / "emoji-sets.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      error = "cannot read " + file.string();
      return false;
    }
    // A parse error, a missing "categories" member or an entry that is not a string ends up in
    // `error`, and the constructor then stops with `ok` false.
    try {
      const Platform::Json sets = Content::ParseContentJson(text.str(), file.string());
      for (const auto& [key, list] : sets.at("categories").items()) {
        auto& sprites = emojiSprites[key];
        auto& texts = emojiTexts[key];
        for (const auto& emoji : list) {
          auto sprite = std::make_shared<Platform::Sprite>();
          // The number is taken before the push, so it is the zero-based position: 0 for the first
          // emoji, 1 for the second. The same position finds its text in `texts`.
          pictureNumbers[sprite.get()] = static_cast<int>(sprites.size());
          sprites.push_back(std::move(sprite));
          texts.push_back(emoji.get<std::string>());
        }
      }
    } catch (const std::exception& e) {
      error = file.string() + ": " + e.what();
      return false;
    }
    return true;
  }

  std::map<std::string, std::vector<Platform::SpritePtr>> emojiSprites;
  std::map<std::string, std::vector<std::string>> emojiTexts;
  // The keys are plain addresses, valid because `emojiSprites` keeps each sprite alive as long as
  // the rig.
  std::map<const Platform::Sprite*, int> pictureNumbers;
};

}  // namespace Tessarine::Tools

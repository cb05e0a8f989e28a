/*
 * Builds the scene once in the rig's constructor and then lets a test set up puzzle after puzzle
 * on it. Content reaches the game screen through callbacks that read the rig's own members when
 * called, so a test fills words, langCode or progressionLevels first and then calls SetWordPuzzle
 * or SetEmojiPuzzle. The results are read back from the board through TileValues and ReadAlong.
 * Time moves only through Frame and StepSeconds. The callbacks hold the rig's address, so a rig
 * must stay where it was built.
 */
#pragma once
// A bare scene holding a game screen with its board and bank, on a virtual clock with the
// scene's tweens, a chosen random source and fixture content: word lists by key, a word bag
// per list and emoji pictures.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/CategoryDef.h"
#include "content/WordBags.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/motion/TweenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Tests {

// Keeps the reported messages in order, so a test can check which were sent or that none were.
class RecordingCrashReports final : public Platform::CrashReportService {
 public:
  void RecordNonFatal(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

inline Content::CategoryDef MakeCategory(std::string key, Core::Constants::CategoryItemType itemType,
                                         std::optional<std::string> wordsKey = std::nullopt) {
  Content::CategoryDef def;
  def.key = std::move(key);
  // Copied from def.key because the parameter has just been moved from.
  def.title = def.key;
  def.itemType = itemType;
  def.wordsKey = std::move(wordsKey);
  return def;
}

class GameScreenRig {
 public:
  explicit GameScreenRig(uint64_t seed = 1) : random(seed) {
    Platform::Log::SetQuiet(true);
    scene.Provide<Platform::Random>(&random);
    scene.Provide<Platform::CrashReportService>(&crashes);
    firebase = scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
    auto* screen = scene.CreateObject("GameScreenManager");
    GameScreen::Board::Create(screen);
    GameScreen::Bank::Create(screen);
    gameScreen = screen->AddComponent<GameScreen::GameScreenManager>();
    auto& s = gameScreen->contentSources;
    s.getLangCode = [this] { return langCode; };
    // An unknown key is inserted with level 0, so a test sets only the levels it needs.
    s.getProgressionLevelNum = [this](const std::string& key, const std::string&) { return progressionLevels[key]; };
    s.getCategoryWordsArray = [this](const std::string& key, const std::string&) -> const std::vector<std::string>* {
      auto it = words.find(key);
      // Points into the map: adding other lists keeps it valid, erasing this one does not. An
      // unknown key gives null.
      return it == words.end() ? nullptr : &it->second;
    };
    s.getCategoryWordIndex = [this](const std::string& key, const std::string& lang, bool& rebuilt) {
      auto it = words.find(key);
      // An unknown list is drawn from with size 0. The draw uses the rig's own random, even after
      // UseRandom has given the scene another source.
      return bags.Draw(key, lang, it == words.end() ? 0 : static_cast<int>(it->second.size()), random, rebuilt);
    };
    s.getEmojiCategoryIconSpriteArray = [this](const std::string&) { return emojiSprites; };
    s.getRandomWordCategoryDef = [this](const std::string& lang) -> const Content::CategoryDef* {
      // Records the language asked for; the answer is the same category whatever it is.
      requestedCategoryLangs.push_back(lang);
      return &wordCategory;
    };
    gameScreen->Init(nullptr);
    // Init was given null, so the manager is handed over here, before InitElements.
    gameScreen->firebaseManager = firebase;
    gameScreen->InitElements();
    board = gameScreen->board;
    bank = gameScreen->bank;
    // Blank pictures are enough, as they are told apart by pointer and index. The callback copies
    // the list when called, so filling it here is in time for the first puzzle.
    for (int i = 0; i < 30; ++i) emojiSprites.push_back(std::make_shared<Platform::Sprite>());
  }

  // Points the scene (and so the game screen) at another random source.
  void UseRandom(Platform::Random& other) { scene.Provide<Platform::Random>(&other); }

  void Frame() {
    // The clock goes first, so the scene updates with the new frame's time.
    clock.BeginFrame();
    scene.Update();
  }
  void StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 5.9999 gives 6 frames, not 5.
    const int frames = static_cast<int>(seconds / clock.frameStep + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }

  // A word puzzle of the category "animals" (list ANIMALS) or another list.
  bool SetWordPuzzle(int cols, int rows, int count, bool extraTiles = false, float maxWidth = 0, float maxHeight = 0) {
    gameScreen->categoryDef = &wordCategory;
    // Works backwards from the wanted limit: a maxWidth of 7.7 gives a camera width of 8, as 8 *
    // 0.9625 = 7.7. A limit of 0 leaves the last value in place, so one given earlier still holds.
    if (maxWidth > 0) gameScreen->layoutCamWidth = maxWidth / 0.9625f;
    if (maxHeight > 0) gameScreen->layoutPlayHeight = maxHeight / 0.71f;
    return gameScreen->Set(cols, rows, count, extraTiles, 0, 0);
  }
  bool SetEmojiPuzzle(int cols, int rows, int count) {
    gameScreen->categoryDef = &emojiCategory;
    return gameScreen->Set(cols, rows, count, false, 0, 0);
  }

  // The tile values of the board, row 0 first.
  std::vector<std::vector<std::string>> TileValues() const {
    std::vector<std::vector<std::string>> values;
    for (const auto& row : board->tileMap) {
      auto& out = values.emplace_back();
      // A missing tile becomes "?", which keeps the columns lined up.
      for (const auto* tile : row) out.push_back(tile ? tile->valueString : "?");
    }
    return values;
  }
  // The tile values along an item from its start to its end, joined by the board's delimiter.
  std::string ReadAlong(const GameScreen::BankItem& item) const {
    const auto [dc, dr] = GameScreen::DirectionStep(item.direction);
    std::string out;
    for (int c = item.startCol, r = item.startRow;; c += dc, r += dr) {
      // The walk ends only at the item's last tile, so a direction that misses it would run on
      // past the grid; the marker makes such an item fail its comparison.
      if (r < 0 || r >= board->totalRows || c < 0 || c >= board->totalCols) return out + "<off the grid>";
      if (!out.empty()) out += board->selectionDelimiter;
      out += board->tileMap[static_cast<size_t>(r)][static_cast<size_t>(c)]->valueString;
      if (c == item.endCol && r == item.endRow) break;
    }
    return out;
  }

  std::string langCode = "en";
  std::map<std::string, int> progressionLevels;
  std::map<std::string, std::vector<std::string>> words;
  Content::WordBags bags;
  std::vector<Platform::SpritePtr> emojiSprites;
  std::vector<std::string> requestedCategoryLangs;
  // "ANIMALS" is a key of words, which starts empty; a test puts the list there before it sets a
  // word puzzle.
  Content::CategoryDef wordCategory = MakeCategory("animals", Core::Constants::CategoryItemType::WORDS, "ANIMALS");
  Content::CategoryDef emojiCategory = MakeCategory("emoji", Core::Constants::CategoryItemType::EMOJIS);

  // The order of these members matters. They are destroyed from the last to the first, so the
  // tweens go before the scene they refer to, and the scene before the random source and crash
  // reports it was given.
  Platform::VirtualClock clock;
  Platform::SeededRandom random;
  RecordingCrashReports crashes;
  Platform::Scene scene;
  Platform::TweenManager tweens{scene, clock};
  // These point to objects the scene owns and are valid as long as it is.
  Services::FirebaseManager* firebase = nullptr;
  GameScreen::GameScreenManager* gameScreen = nullptr;
  GameScreen::Board* board = nullptr;
  GameScreen::Bank* bank = nullptr;
};

}  // namespace Tessarine::Tests

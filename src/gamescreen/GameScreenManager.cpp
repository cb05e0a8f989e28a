#include "gamescreen/GameScreenManager.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/MultiplayerGameData.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/SceneRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::CategoryItemType;
using Constants::GameMode;

namespace {
constexpr float kBoardWidthShare = 0.9625f;
constexpr float kBoardHeightShare = 0.71f;
}  // namespace

void GameScreenManager::Awake() {
  if (auto* object = gameObject().FindChild("Board")) board = object->GetComponent<Board>();
  if (auto* object = gameObject().FindChild("Bank")) bank = object->GetComponent<Bank>();
  if (auto* object = gameObject().FindChild("Popup")) popup = object->GetComponent<Popup>();
  if (auto* object = gameObject().FindChild("Highlighter")) highlighter = object->GetComponent<Highlighter>();
  if (auto* object = gameObject().FindChild("Present")) present = object->GetComponent<Present>();
}

void GameScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (mainManager) {
    assetsManager = mainManager->assetsManager;
    retentionManager = mainManager->retentionManager;
    firebaseManager = mainManager->firebaseManager;
    bingoScreenManager = mainManager->bingoScreenManager;
  }
  if (!board || !bank) Awake();
  SetDefaultContentSources();
}

void GameScreenManager::SetDefaultContentSources() {
  auto& s = contentSources;
  if (!s.getLangCode)
    s.getLangCode = [this] { return retentionManager ? retentionManager->GetLangCode() : std::string("en"); };
  if (!s.getProgressionLevelNum)
    s.getProgressionLevelNum = [this](const std::string& categoryKey, const std::string& langCode) {
      return retentionManager ? retentionManager->GetProgressionLevelNum(categoryKey, langCode) : 1;
    };
  if (!s.getCategoryWordsArray)
    s.getCategoryWordsArray = [this](const std::string& wordsKey,
                                     const std::string& langCode) -> const std::vector<std::string>* {
      return assetsManager ? assetsManager->GetCategoryWordsArray(wordsKey, langCode) : nullptr;
    };
  if (!s.getCategoryWordIndex)
    s.getCategoryWordIndex = [this](const std::string& wordsKey, const std::string& langCode, bool& rebuilt) {
      if (assetsManager) return assetsManager->GetCategoryWordIndex(wordsKey, langCode, rebuilt);
      rebuilt = true;  // nothing to draw from: counted as a refill, so a build stops asking
      return -1;
    };
  if (!s.getEmojiCategoryIconSpriteArray)
    s.getEmojiCategoryIconSpriteArray = [this](const std::string& categoryKey) {
      const auto* pictures = assetsManager ? assetsManager->GetEmojiCategoryIconSpriteArray(categoryKey) : nullptr;
      return pictures ? *pictures : std::vector<Platform::SpritePtr>{};
    };
  if (!s.getRandomWordCategoryDef)
    s.getRandomWordCategoryDef = [this](const std::string& langCode) -> const Content::CategoryDef* {
      return assetsManager ? assetsManager->GetRandomWordCategoryDef(langCode) : nullptr;
    };
}

void GameScreenManager::InitElements() {
  if (board) board->Init(this);
  if (bank) bank->Init(this);
  if (highlighter) highlighter->Init(this);
  if (present) present->Init(this);
  if (popup) popup->Init(this);
  isGameActive = false;
  isFromBingoScreen = false;
  lockedLevelNum = 1;
  SetInfiniteModeAllowBingoCount(true);
}

void GameScreenManager::SetInfiniteModeAllowBingoCount(bool isInitial) {
  infiniteModeAllowBingoCount = SceneRandom(*this).Range(1, 5) + (isInitial ? 0 : 1);
}

bool GameScreenManager::Set(int totalCols, int totalRows, int itemCount, bool isExtraTilesAllowed, int, int,
                            const LetterMap* rawLetterMap, const std::vector<WordProps>* wordPropsList) {
  if (!board || !bank) {
    Platform::Log::Error("GameScreenManager.Set: the game screen has no board or bank");
    return false;
  }
  const CategoryItemType itemType = rawLetterMap || !categoryDef ? CategoryItemType::WORDS : categoryDef->itemType;
  bank->Set(itemType, itemCount, wordPropsList);
  if (popup) popup->Set(itemType);
  if (!board->Set(layoutCamWidth * kBoardWidthShare, layoutPlayHeight * kBoardHeightShare, totalCols, totalRows,
                  isExtraTilesAllowed, itemCount, categoryDef, rawLetterMap)) {
    bank->Clear();
    board->Clear();
    return false;
  }
  return true;
}

bool GameScreenManager::SetMultiplayerGame(const Platform::Json& giObj, std::string* rejection) {
  auto parsed = ParseMultiplayerGameData(giObj);
  if (auto* reason = std::get_if<std::string>(&parsed)) {
    Platform::Log::Error("multiplayer board record rejected: " + *reason);
    if (rejection) *rejection = *reason;
    return false;
  }
  auto& record = std::get<MultiplayerBoard>(parsed);
  categoryDef = nullptr;
  mode = GameMode::MULTIPLAYER;
  difficulty = Constants::GameDifficulty::EASY;
  const int cols = static_cast<int>(record.letterMap.front().size());
  const int rows = static_cast<int>(record.letterMap.size());
  if (!Set(cols, rows, static_cast<int>(record.words.size()), false, 0, 0, &record.letterMap, &record.words)) {
    if (rejection) *rejection = "the board could not be built";
    return false;
  }
  return true;
}

Platform::Json GameScreenManager::BuildAndReturnInitialMultiplayerGameData() {
  const std::string playerLang = contentSources.getLangCode ? contentSources.getLangCode() : "en";
  // Matches are played in English or Spanish; a French-speaking player builds an English board.
  const std::string langCode = playerLang == "es" ? "es" : "en";
  const Content::CategoryDef* category =
      contentSources.getRandomWordCategoryDef ? contentSources.getRandomWordCategoryDef(langCode) : nullptr;
  const std::vector<std::string>* words =
      category && category->wordsKey && contentSources.getCategoryWordsArray
          ? contentSources.getCategoryWordsArray(*category->wordsKey, langCode)
          : nullptr;
  if (!words) {
    Platform::Log::Error("no word category with a word list in \"" + langCode + "\" for a match board");
    return nullptr;
  }
  Platform::Json record = BuildMultiplayerGameData(category->title, *words, SceneRandom(*this));
  if (record.is_null()) Platform::Log::Error("no word of \"" + category->key + "\" fits a match board");
  return record;
}

void GameScreenManager::SetWallpaper(Platform::SpritePtr wallpaperSprite_, int wallpaperIndex_) {
  wallpaperSprite = std::move(wallpaperSprite_);
  wallpaperIndex = wallpaperIndex_;
}

}  // namespace Tessarine::GameScreen

/*
 * Builds the letter or picture grid of a puzzle, lays out its tiles and takes it apart again. Set
 * checks its input, fixes the layout, has the grid built and then creates one tile for each cell.
 * While the grid is being built, placed words go straight to the bank through callbacks, so the
 * bank must be prepared beforehand. The bingo letter is chosen before the grid and confirmed
 * against the bank after it. Clear parks the tiles for the next Set and resets the puzzle's state.
 */
#include "gamescreen/Board.h"

#include <algorithm>

#include "content/CategoryDef.h"
#include "core/Helper.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BoardLayout.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/SceneRandom.h"
#include "platform/scene/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/BingoScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::CategoryItemType;
using Constants::GameMode;

namespace {

// Limits how many different pictures one puzzle can use.
constexpr size_t kMaxEmojiSprites = 30;
constexpr float kBingoMarkScale = 1.5f;
// The background's width and height while no puzzle is set.
constexpr float kEmptyBackgroundSize = 1.02f;
// The rule for late words applies below this level, so level 15 has it and level 16 does not.
constexpr int kLateAppearanceLevel = 16;
constexpr float kSeeThroughBackgroundAlpha = 0.8f;
constexpr Platform::Color kDarkModeBackgroundColor = Platform::Color::FromBytes(28, 28, 28);

// Names for the analytics event. The modes without a name never reach it, because
// ChooseBingoLetter returns early for them.
const char* GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::INFINITE: return "INFINITE";
    case GameMode::PROGRESSION: return "PROGRESSION";
    case GameMode::TEMP_PROGRESSION_UNLOCK: return "TEMP_PROGRESSION_UNLOCK";
    default: return "";
  }
}

}  // namespace

// The component is attached last, so that Awake finds the children by name whenever it runs.
// Renaming one here means renaming it there too.
Board* Board::Create(Platform::GameObject* parent) {
  auto& scene = parent->scene();
  auto* object = scene.CreateObject("Board", parent);
  auto* background = scene.CreateObject("Background", object);
  background->AddComponent<Platform::SpriteRenderer>()->drawMode = Platform::SpriteDrawMode::Sliced;
  background->AddComponent<Platform::BoxCollider2D>();
  scene.CreateObject("Tiles", object);
  scene.CreateObject("BingoMarks", object);
  scene.CreateObject("Lines", object)->AddComponent<BoardLines>();
  return object->AddComponent<Board>();
}

Platform::GameObject* Board::BuildBingoMark(Platform::GameObject* parent) {
  auto* mark = parent->scene().CreateObject("BingoMark", parent);
  mark->AddComponent<Platform::SpriteRenderer>();
  return mark;
}

void Board::Awake() {
  if (auto* background = gameObject().FindChild("Background")) {
    backgroundSR = background->GetComponent<Platform::SpriteRenderer>();
    backgroundBC = background->GetComponent<Platform::BoxCollider2D>();
  }
  tilesContainer = gameObject().FindChild("Tiles");
  bingoMarksContainer = gameObject().FindChild("BingoMarks");
  if (auto* linesObject = gameObject().FindChild("Lines")) lines = linesObject->GetComponent<BoardLines>();
}

// Pointers are copied once from the game screen. The bank has to be stored there by now, since Set
// refuses to run without it; the bank takes its board pointer in the same way, so both must exist
// before either is initialised.
void Board::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  if (gameScreenManager) {
    assetsManager = gameScreenManager->assetsManager;
    retentionManager = gameScreenManager->retentionManager;
    firebaseManager = gameScreenManager->firebaseManager;
    adjustManager = gameScreenManager->adjustManager;
    audioManager = gameScreenManager->audioManager;
    vibrationManager = gameScreenManager->vibrationManager;
    dailyChallengeManager = gameScreenManager->dailyChallengeManager;
    bingoScreenManager = gameScreenManager->bingoScreenManager;
    tutorialScreenManager = gameScreenManager->tutorialScreenManager;
    tape = gameScreenManager->tape;
    chest = gameScreenManager->chest;
    popup = gameScreenManager->popup;
    cheers = gameScreenManager->cheers;
    bank = gameScreenManager->bank;
  }
  // Covers an Init that arrives before Awake, as the lines object must be known before it can be
  // initialised.
  if (!tilesContainer || !lines) Awake();
  if (lines) lines->Init(this);
}

// Bank::Set has to run first, because it empties the lists that the grid builders fill from here.
// Clear has to run before that if a puzzle is in place, or its tiles are forgotten without being
// parked. A false result means that no grid or tiles were made.
bool Board::Set(float maxWidth, float maxHeight, int totalCols_, int totalRows_, bool isExtraTilesAllowed,
                int itemCount, const Content::CategoryDef* categoryDef, const LetterMap* rawLetterMap) {
  if (!gameScreenManager || !bank) {
    Platform::Log::Error("Board.Set before Init: the board has no game screen or bank");
    return false;
  }
  const GameContentSources& sources = gameScreenManager->contentSources;
  totalCols = totalCols_;
  totalRows = totalRows_;
  const std::string langCode = sources.getLangCode ? sources.getLangCode() : "en";

  // What the grid holds, and the pitch of one tile.
  const std::vector<std::string>* wordsArray = nullptr;
  float tileFactor = Constants::BOARD_TILE_LETTER_SIZE;
  if (rawLetterMap) {
    // Checked in full, since the tile loop indexes the map by row and column without further
    // tests. The outer size is the number of rows, the inner size the number of columns.
    const bool isWellFormed =
        static_cast<int>(rawLetterMap->size()) == totalRows &&
        std::all_of(rawLetterMap->begin(), rawLetterMap->end(),
                    [&](const auto& row) { return static_cast<int>(row.size()) == totalCols; });
    if (!isWellFormed) {
      Platform::Log::Error("Board.Set: the letter map is not " + std::to_string(totalCols) + " by " +
                           std::to_string(totalRows));
      return false;
    }
    isExtraTilesAllowed = false;  // a ready map cannot grow
    categoryItemType = CategoryItemType::WORDS;
    selectionDelimiter = "";
  } else if (!categoryDef) {
    Platform::Log::Error("Board.Set without a category or a letter map");
    return false;
  } else if (categoryDef->itemType == CategoryItemType::WORDS) {
    categoryItemType = CategoryItemType::WORDS;
    selectionDelimiter = "";
    const std::string wordsKey = categoryDef->wordsKey.value_or("");
    wordsArray = sources.getCategoryWordsArray ? sources.getCategoryWordsArray(wordsKey, langCode) : nullptr;
    if (!wordsArray) {
      // Nothing to place: the set-up is abandoned rather than run over an absent list.
      Platform::Log::Error("Board.Set: no word list \"" + wordsKey + "\" in \"" + langCode + "\" for category \"" +
                           categoryDef->key + "\"");
      return false;
    }
  } else {
    categoryItemType = CategoryItemType::EMOJIS;
    selectionDelimiter = "-";
    tileFactor = Constants::BOARD_TILE_EMOJI_SIZE;
    std::vector<Platform::SpritePtr> pictures;
    if (sources.getEmojiCategoryIconSpriteArray) pictures = sources.getEmojiCategoryIconSpriteArray(categoryDef->key);
    if (pictures.empty()) {
      Platform::Log::Error("Board.Set: no pictures for emoji category \"" + categoryDef->key + "\"");
      return false;
    }
    // Shuffled before the cut, so that chance decides which pictures are left out. From 40
    // pictures, 30 random ones remain.
    Core::Helper::ShuffleList(pictures, SceneRandom(*this));
    if (pictures.size() > kMaxEmojiSprites) pictures.resize(kMaxEmojiSprites);
    // Kept as a member because the grid and the tiles refer to pictures by their index in this
    // array.
    emojiSpriteArray = std::move(pictures);
  }

  // Size, extra tiles and the extents that follow.
  const BoardLayout layout =
      ComputeBoardLayout(maxWidth, maxHeight, totalCols, totalRows, tileFactor, isExtraTilesAllowed);
  tileScale = layout.tileScale;
  tileSize = layout.tileSize;
  tileHalfSize = layout.tileHalfSize;
  // The layout may have added columns or rows, so the counts are read back before anything is
  // built from them.
  totalCols = layout.totalCols;
  totalRows = layout.totalRows;
  // The highest valid indexes: 10 columns give a maxCol of 9.
  maxCol = totalCols - 1;
  maxRow = totalRows - 1;
  tilesWidth = layout.tilesWidth;
  tilesHeight = layout.tilesHeight;
  tilesHalfWidth = tilesWidth / 2;
  tilesHalfHeight = tilesHeight / 2;
  // Taken from the whole board, whereas the two halves above cover the tiles alone.
  halfHeight = layout.boardHeight / 2;
  SetBackgroundSize(layout.boardWidth, layout.boardHeight);

  isSelectionActive = false;
  firstSelectedTile = nullptr;
  lastSelectedTile = nullptr;
  selectedTilesList.clear();
  partiallySelectedItemColRowList.reset();
  bingoTileList.clear();
  // Empties the map but does not touch the tile objects; parking them is the job of Clear.
  tileMap.clear();

  // Only one of the two maps is filled, depending on the item type, and the tile loop makes the
  // same choice.
  IndexMap indexMap;
  LetterMap letterMap;
  if (categoryItemType == CategoryItemType::EMOJIS) {
    indexMap = BuildAndReturnRawIndexMap(itemCount, emojiSpriteArray);
  } else {
    // Comes before the grid is built, because the request carries the letter. A ready letter map
    // may come without a category, and then no letter is chosen.
    if (categoryDef) ChooseBingoLetter(*categoryDef, langCode);
    // Without a ready map, the checks above guarantee both a category and a word list, so the two
    // dereferences are valid.
    letterMap = rawLetterMap ? *rawLetterMap
                             : BuildAndReturnRawLetterMap(itemCount, *wordsArray, categoryDef->wordsKey.value_or(""));
    isBingoWordExists = false;
    if (bingoLetter) {
      // Asked only now, because building the grid is what fills the bank. A letter that occurs in
      // none of the words is dropped, and no tile is marked.
      isBingoWordExists = bank->CheckIfItemContainsString(*bingoLetter);
      if (!isBingoWordExists) bingoLetter.reset();
    }
  }

  tileMap.reserve(static_cast<size_t>(totalRows));
  for (int r = 0; r < totalRows; ++r) {
    auto& tileRow = tileMap.emplace_back();
    tileRow.reserve(static_cast<size_t>(totalCols));
    for (int c = 0; c < totalCols; ++c) {
      BoardTile* tile = nullptr;
      if (categoryItemType == CategoryItemType::EMOJIS) {
        auto* emojiTile = CreateTile(tileEmojiTemplate, parkedEmojiTiles_, c, r);
        const int index = indexMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
        // An index outside the picture array leaves the tile without a new picture instead of
        // reading past the end.
        if (emojiTile && index >= 0 && index < static_cast<int>(emojiSpriteArray.size()))
          emojiTile->Set(index, emojiSpriteArray[static_cast<size_t>(index)]);
        tile = emojiTile;
      } else {
        auto* letterTile = CreateTile(tileLetterTemplate, parkedLetterTiles_, c, r);
        if (letterTile) {
          const std::string& letter = letterMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
          letterTile->Set(letter);
          // Compares the letter alone, so a filler tile with the bingo letter is marked too, not
          // just those inside words.
          const bool isBingoTile = isBingoWordExists && bingoLetter && letter == *bingoLetter;
          // Set to false as well as true, since a reused tile may still carry the flag from the
          // puzzle before.
          letterTile->SetIsUseSelectedColorForNot(isBingoTile);
          if (isBingoTile) {
            bingoTileList.push_back(letterTile);
            // The mark is optional: without a template or container the tile still counts as a
            // bingo tile.
            if (auto* mark = bingoMarkTemplate && bingoMarksContainer ? bingoMarkTemplate(bingoMarksContainer) : nullptr) {
              mark->transform().localPosition = letterTile->transform().localPosition;
              // Follows the tile's scale: at a tileScale of 0.8 the mark is scaled by 1.2.
              const float s = kBingoMarkScale * tileScale;
              mark->transform().localScale = {s, s, s};
              bingoMarkList.push_back(mark);
            }
          }
        }
        tile = letterTile;
      }
      // A tile that could not be created is stored as null, so that tileMap[row][col] keeps
      // matching the grid. Code that walks the map has to allow for this.
      tileRow.push_back(tile);
    }
  }

  if (lines) lines->Set(categoryItemType);
  itemsFoundCount = 0;
  return true;
}

// Takes a parked tile of the right type if there is one, else copies the template. Either way the
// tile gets its cell, scale and position afresh, as a reused one still has those of its former
// puzzle.
template <typename T>
T* Board::CreateTile(const ObjectTemplate& tileTemplate, std::vector<T*>& parked, int col, int row) {
  Platform::GameObject* container = tilesContainer ? tilesContainer : &gameObject();
  T* tile = nullptr;
  // Taken back from the last one parked, so that a puzzle reuses the earlier one's tiles in their order.
  while (!tile && !parked.empty()) {
    T* candidate = parked.back();
    parked.pop_back();
    // Tiles that were destroyed or are no longer parked are dropped from the pool, and the loop
    // goes on to the next.
    if (candidate->IsDestroyed() || candidate->gameObject().IsDestroyed() || !candidate->gameObject().IsParked()) continue;
    scene().Unpark(&candidate->gameObject(), container);
    tile = candidate;
  }
  if (!tile) tile = MakeCopy<T>(tileTemplate, container);
  if (!tile) {
    Platform::Log::Error("Board: the tile template has no tile component");
    return nullptr;
  }
  tile->Init(this, col, row);
  auto& t = tile->transform();
  t.localScale = {tileScale, tileScale, 1};
  // Centres the grid on the board, with row 0 at the top. At a tileSize of 1 and a tilesHalfWidth
  // of 5, column 0 lies at x = -4.5 and column 9 at 4.5. The y value falls as the row number
  // rises.
  t.localPosition = {tileHalfSize - tilesHalfWidth + static_cast<float>(col) * tileSize,
                     tilesHalfHeight - tileHalfSize - static_cast<float>(row) * tileSize, 0};
  return tile;
}

// Hands the grid builder a request whose callbacks draw word indexes from the content and put each
// placed word into the bank. The request points to the caller's word list and to locals of this
// method, so it must not be kept beyond this call.
LetterMap Board::BuildAndReturnRawLetterMap(int numOfWordsToAdd, const std::vector<std::string>& wordsArray,
                                            const std::string& wordsKey) {
  const GameContentSources& sources = gameScreenManager->contentSources;
  const std::string langCode = sources.getLangCode ? sources.getLangCode() : "en";
  WordGridRequest request;
  request.totalCols = totalCols;
  request.totalRows = totalRows;
  request.numOfWordsToAdd = numOfWordsToAdd;
  request.wordsArray = &wordsArray;
  request.bingoLetter = bingoLetter;
  // On only for the ANIMALS list in progression mode below the level limit. Without a source for
  // the level the rule stays off.
  request.isLateAppearanceRuleOn =
      wordsKey == "ANIMALS" && gameScreenManager->mode == GameMode::PROGRESSION && sources.getProgressionLevelNum &&
      sources.getProgressionLevelNum("animals", langCode) < kLateAppearanceLevel;
  request.drawWordIndex = [&]() -> std::pair<int, bool> {
    bool rebuilt = false;
    // The source sets rebuilt through a reference, and both results go back as a pair. With no
    // source the index is -1.
    const int index = sources.getCategoryWordIndex ? sources.getCategoryWordIndex(wordsKey, langCode, rebuilt) : -1;
    return {index, rebuilt};
  };
  // Runs for each placed word. The order of these calls fixes the indexes in the bank and decides
  // which words get a slot first.
  request.onWordPlaced = [this](const std::string& word, const std::string& valueString, const Placement& p) {
    bank->AddWord(word, valueString, p.startCol, p.startRow, p.endCol, p.endRow, p.direction);
  };
  return BuildWordGrid(request, SceneRandom(*this));
}

// Works with picture indexes, not the pictures themselves. The indexes in the returned map refer
// to spriteArray, so that array must keep its order until the tiles are set.
IndexMap Board::BuildAndReturnRawIndexMap(int numOfEmojiWordsToAdd, const std::vector<Platform::SpritePtr>& spriteArray) {
  EmojiGridRequest request;
  request.totalCols = totalCols;
  request.totalRows = totalRows;
  request.numOfEmojiWordsToAdd = numOfEmojiWordsToAdd;
  request.spriteCount = static_cast<int>(spriteArray.size());
  request.onEmojiWordPlaced = [&](const std::vector<int>& indexes, const std::string& valueString, const Placement& p) {
    std::vector<Platform::SpritePtr> sprites;
    sprites.reserve(indexes.size());
    // The bank shows real pictures, so the indexes of the placed sequence are looked up here, in
    // sequence order.
    for (int index : indexes) sprites.push_back(spriteArray[static_cast<size_t>(index)]);
    bank->AddEmojiWord(sprites, valueString, p.startCol, p.startRow, p.endCol, p.endRow, p.direction);
  };
  return BuildEmojiGrid(request, SceneRandom(*this));
}

// Leaves bingoLetter as it is when bingo is off or the mode has none, and so relies on Clear
// having emptied it after the puzzle before.
void Board::ChooseBingoLetter(const Content::CategoryDef& categoryDef, const std::string& langCode) {
  if (!bingoScreenManager || !bingoScreenManager->GetIsBingoEnabled()) return;
  const GameMode mode = gameScreenManager->mode;
  switch (mode) {
    case GameMode::TEMP_PROGRESSION_UNLOCK:
      // Uses the number of the locked level being played, not the player's own progress.
      bingoLetter = bingoScreenManager->GetLetter(categoryDef.key, gameScreenManager->lockedLevelNum);
      break;
    case GameMode::PROGRESSION: {
      const auto& sources = gameScreenManager->contentSources;
      // Without a source for the level, level 1 is assumed.
      const int level = sources.getProgressionLevelNum ? sources.getProgressionLevelNum(categoryDef.key, langCode) : 1;
      bingoLetter = bingoScreenManager->GetLetter(categoryDef.key, level);
      break;
    }
    case GameMode::INFINITE:
      // A positive count holds the letter back. At 0 or below the count is set anew and a letter
      // is asked for with level 0, as this mode has no levels.
      if (gameScreenManager->infiniteModeAllowBingoCount <= 0) {
        gameScreenManager->SetInfiniteModeAllowBingoCount(false);
        bingoLetter = bingoScreenManager->GetLetter(categoryDef.key, 0);
      }
      break;
    // Other modes leave before the analytics event below.
    default: return;
  }
  if (gameScreenManager->isFromBingoScreen && firebaseManager)
    firebaseManager->AnalyticsLogCustomEvent("bingo_category_started",
                                             {{"category_name", categoryDef.key}, {"mode", std::string(GameModeName(mode))}});
}

// Picture and collider get the same size, so that the area that reacts matches the one that is
// drawn.
void Board::SetBackgroundSize(float width, float height) {
  if (backgroundSR) backgroundSR->size = {width, height};
  if (backgroundBC) backgroundBC->size = {width, height};
}

// Tiles go back to the pools, bingo marks are destroyed, and the rest of the state returns to that
// of an empty board. The tiles are parked before tileMap is emptied, since it is the list they are
// found by.
void Board::Clear() {
  if (lines) lines->Clear();
  // Parked in reverse, so that the next Set takes them back first to last.
  for (auto row = tileMap.rbegin(); row != tileMap.rend(); ++row)
    for (auto it = row->rbegin(); it != row->rend(); ++it) {
      BoardTile* tile = *it;
      // Null entries come from tiles that could not be created.
      if (!tile || tile->IsDestroyed()) continue;
      scene().Park(&tile->gameObject());
      // Each type has a pool of its own, because CreateTile takes back tiles of one exact type.
      if (auto* letter = dynamic_cast<BoardTileLetter*>(tile)) parkedLetterTiles_.push_back(letter);
      else if (auto* emoji = dynamic_cast<BoardTileEmoji*>(tile)) parkedEmojiTiles_.push_back(emoji);
    }
  for (auto* mark : bingoMarkList) scene().Destroy(mark);
  bingoMarkList.clear();
  isSelectionActive = false;
  emojiSpriteArray.clear();
  tileMap.clear();
  // Needed for the next puzzle, as ChooseBingoLetter does not reset the letter itself.
  bingoLetter.reset();
  bingoTileList.clear();
  firstSelectedTile = nullptr;
  lastSelectedTile = nullptr;
  selectedTilesList.clear();
  partiallySelectedItemColRowList.reset();
  itemsFoundCount = 0;
  totalCols = 0;
  totalRows = 0;
  isBingoWordExists = false;
  SetBackgroundSize(kEmptyBackgroundSize, kEmptyBackgroundSize);
}

// Parked tiles are outside the board's own tree, so they are destroyed here, one pool after the
// other.
void Board::OnDestroy() {
  for (auto* tile : parkedLetterTiles_)
    if (!tile->IsDestroyed()) scene().Destroy(&tile->gameObject());
  for (auto* tile : parkedEmojiTiles_)
    if (!tile->IsDestroyed()) scene().Destroy(&tile->gameObject());
  parkedLetterTiles_.clear();
  parkedEmojiTiles_.clear();
}

// ---- The look

void Board::SetBackgroundOpaque(bool isOpaque) {
  // Changes the alpha alone, so the light or dark colour stays.
  if (backgroundSR) backgroundSR->color.a = isOpaque ? 1.0f : kSeeThroughBackgroundAlpha;
}

void Board::OnUpdateIsDarkMode(bool isDarkMode) {
  // Keeps the current alpha, so that a change of theme does not undo SetBackgroundOpaque.
  if (backgroundSR)
    backgroundSR->color = (isDarkMode ? kDarkModeBackgroundColor : Platform::Color::White()).WithAlpha(backgroundSR->color.a);
  for (auto& row : tileMap)
    for (auto* tile : row)
      if (tile) tile->OnUpdateIsDarkMode(isDarkMode);
}

}  // namespace Tessarine::GameScreen

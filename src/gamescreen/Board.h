#pragma once
// The puzzle grid of the game screen: sizes itself to the space it is given, generates its
// letters or emoji pictures (handing each placed word to the bank), picks the puzzle's bingo
// letter and makes one tile object per cell.
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/BoardLines.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/ObjectTemplate.h"
#include "platform/scene/Component.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Content {
class AssetsManager;
struct CategoryDef;
}  // namespace Tessarine::Content
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Services {
class FirebaseManager;
}
namespace Tessarine::Screens {
class BingoScreenManager;
}
namespace Tessarine::Platform {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class Bank;
class GameScreenManager;

class Board : public Platform::Component {
 public:
  // The board object with its children "Background", "Tiles", "BingoMarks" and "Lines", as
  // the scene lays it out.
  static Board* Create(Platform::GameObject* parent);

  // Finds the children "Background" (sprite and collider), "Tiles", "BingoMarks" and "Lines".
  void Awake() override;
  // Keeps the game screen and takes its managers and parts; prepares the lines.
  void Init(GameScreenManager* gameScreenManager);
  // Builds a puzzle of itemCount words or emoji sequences in the space given (board units).
  // rawLetterMap is given for a match only: then categoryDef is null and no generator runs.
  // The bank must have been set for the same item type just before. False, with an error
  // logged and nothing built, when the category's word list or pictures are missing.
  bool Set(float maxWidth, float maxHeight, int totalCols, int totalRows, bool isExtraTilesAllowed, int itemCount,
           const Content::CategoryDef* categoryDef, const LetterMap* rawLetterMap = nullptr);
  // The word grid: words drawn from the list's bag, each placed word added to the bank.
  LetterMap BuildAndReturnRawLetterMap(int numOfWordsToAdd, const std::vector<std::string>& wordsArray,
                                       const std::string& wordsKey);
  // The emoji grid: invented picture sequences, each placed one added to the bank.
  IndexMap BuildAndReturnRawIndexMap(int numOfEmojiWordsToAdd, const std::vector<Platform::SpritePtr>& spriteArray);
  // Removes the puzzle.
  void Clear();
  // The background fully opaque, or a little see-through over the wallpaper; its colour kept.
  void SetBackgroundOpaque(bool isOpaque);
  // Follows the dark-mode setting: the background dark grey or white (its alpha kept), then
  // every tile.
  void OnUpdateIsDarkMode(bool isDarkMode);

  // The tile templates and the bingo mark's.
  ObjectTemplate tileLetterTemplate = &BoardTileLetter::Build;
  ObjectTemplate tileEmojiTemplate = &BoardTileEmoji::Build;
  ObjectTemplate bingoMarkTemplate = &Board::BuildBingoMark;

  GameScreenManager* gameScreenManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Screens::BingoScreenManager* bingoScreenManager = nullptr;
  Bank* bank = nullptr;

  Platform::SpriteRenderer* backgroundSR = nullptr;
  Platform::BoxCollider2D* backgroundBC = nullptr;
  Platform::GameObject* tilesContainer = nullptr;
  Platform::GameObject* bingoMarksContainer = nullptr;
  BoardLines* lines = nullptr;

  std::vector<std::vector<BoardTile*>> tileMap;  // row 0 (top) first
  int totalCols = 0, totalRows = 0;
  int maxCol = 0, maxRow = 0;
  Core::Constants::CategoryItemType categoryItemType = Core::Constants::CategoryItemType::WORDS;
  std::string selectionDelimiter;
  std::vector<Platform::SpritePtr> emojiSpriteArray;
  std::optional<std::string> bingoLetter;
  std::vector<BoardTileLetter*> bingoTileList;
  std::vector<Platform::GameObject*> bingoMarkList;
  bool isBingoWordExists = false;
  float tileScale = 1;
  float tileSize = 0, tileHalfSize = 0;
  float tilesWidth = 0, tilesHeight = 0, tilesHalfWidth = 0, tilesHalfHeight = 0;
  float halfHeight = 0;

  bool isSelectionActive = false;
  BoardTile* firstSelectedTile = nullptr;
  BoardTile* lastSelectedTile = nullptr;
  std::vector<BoardTile*> selectedTilesList;
  std::optional<ColRowList> partiallySelectedItemColRowList;
  int itemsFoundCount = 0;

 private:
  static Platform::GameObject* BuildBingoMark(Platform::GameObject* parent);
  void ChooseBingoLetter(const Content::CategoryDef& categoryDef, const std::string& langCode);
  void SetBackgroundSize(float width, float height);
  template <typename T>
  T* CreateTile(const ObjectTemplate& tileTemplate, int col, int row);
};

}  // namespace Tessarine::GameScreen

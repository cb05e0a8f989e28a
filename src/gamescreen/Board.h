#pragma once
// The puzzle grid of the game screen: sizes itself to the space it is given, generates its
// letters or emoji pictures (handing each placed word to the bank), picks the puzzle's bingo
// letter and makes one tile object per cell; then follows the player's drags across it and
// matches them against the bank.
#include <cstdint>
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
namespace Tessarine::Core {
class AudioManager;
class VibrationManager;
}  // namespace Tessarine::Core
namespace Tessarine::Services {
class AdjustManager;
class FirebaseManager;
}  // namespace Tessarine::Services
namespace Tessarine::Screens {
class BingoScreenManager;
class DailyChallengeManager;
}  // namespace Tessarine::Screens
namespace Tessarine::Platform {
class BoxCollider2D;
class Random;
class SpriteRenderer;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class Bank;
class Cheers;
class Chest;
class GameScreenManager;
class Popup;
class Tape;
class TutorialScreenManager;

// What a word found by the player reveals, at most one thing.
enum class HiddenReward { NONE, PRESENT, HIGHLIGHTER };

// What the hidden-reward roll depends on; the frequencies are percentages.
struct HiddenRewardOdds {
  Core::Constants::GameMode mode = Core::Constants::GameMode::INFINITE;
  bool isTutorialActive = false;
  int64_t startedPuzzlesCount = 0;  // stored, over the player's life
  int itemsFoundCount = 0;          // in this puzzle, the find included
  bool isFirstPuzzlePresentDone = false;
  int64_t presentFrequency = 0;
  int64_t highlighterFrequency = 0;
};

// The roll after a find: a present where the mode allows one, else a highlighter. A float is
// drawn only for a branch that is reached, so a roll takes 0, 1 or 2 draws.
HiddenReward RollHiddenReward(const HiddenRewardOdds& odds, Platform::Random& random);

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

  // A touch began at a world point: a drag starts on the tile under it (the nearest edge
  // tile for a point in the margin). Ignored while a drag is under way.
  void OnStartSelection(Platform::Vec3 worldTouchPos);
  // The touch moved: the selection runs from the first tile in the nearest of eight
  // directions, with a haptic tick while it follows a hidden word.
  void OnUpdateSelection(Platform::Vec3 worldTouchPos);
  // The touch ended (false) and the selection is matched against the bank, forwards then
  // backwards; or the drag was cut short as at time-up (true), and nothing is found.
  void OnEndSelection(bool isIgnoreFoundItem);
  // Shows the hint line over an unfound word, one hint at a time; true when one was shown.
  bool UseHighlighter();
  // The match's opponent found the bank word at wordIndex (the robot's -1: any unfound
  // word): its tiles, its blue line and its pop-up; the player's drag is left alone.
  void OnOpponentFoundWord(int wordIndex, bool isRobot);
  // The world positions of the first and last tile of a random unfound word, for the
  // tutorial's pointer; both (0, 0) when the game is not active or nothing is left.
  void FindRandomTutorialItem(Platform::Vec2& startPos, Platform::Vec2& endPos);
  // Removes the hint line.
  void ClearHighlightLine();

  // The tile templates and the bingo mark's.
  ObjectTemplate tileLetterTemplate = &BoardTileLetter::Build;
  ObjectTemplate tileEmojiTemplate = &BoardTileEmoji::Build;
  ObjectTemplate bingoMarkTemplate = &Board::BuildBingoMark;

  GameScreenManager* gameScreenManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Services::AdjustManager* adjustManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  Core::VibrationManager* vibrationManager = nullptr;
  Screens::DailyChallengeManager* dailyChallengeManager = nullptr;
  Screens::BingoScreenManager* bingoScreenManager = nullptr;
  TutorialScreenManager* tutorialScreenManager = nullptr;
  Tape* tape = nullptr;
  Chest* chest = nullptr;
  Popup* popup = nullptr;
  Cheers* cheers = nullptr;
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
  // How a run of tiles advances from its first tile.
  enum class Axis { NONE, VERTICAL, HORIZONTAL, DIAGONAL };

  static Platform::GameObject* BuildBingoMark(Platform::GameObject* parent);
  Platform::Vec3 ConvertWorldToLocalPos(Platform::Vec3 worldTouchPos) const;
  void GetColAndRow(Platform::Vec2 localTouchPos, int& col, int& row) const;
  BoardTile* TileAt(int col, int row) const;
  bool IsCellOnBoard(int col, int row) const;
  // The tiles from (col0, row0) towards (col, row) along the axis, the first excluded.
  std::vector<BoardTile*> CollectTiles(int col0, int row0, int col, int row, Axis axis) const;
  std::string GetSelectionString(bool isBackwards = false) const;
  void SetAllSelectedTilesIsSelected(bool isSelected, bool isPermanent);
  void CheckHapticTick(const BoardTile& last);
  void EndWrongSelection();
  // False when the find completed the bingo card, whose flow checks for a solved puzzle.
  bool EndCorrectSelection(const BankItem& item, const std::string& selectionString);
  void RevealHiddenReward(const BankItem& item);
  void OnBingoLetterFound();
  Platform::Vec2 GetPopupRewardPos(int col, int row) const;
  void ChooseBingoLetter(const Content::CategoryDef& categoryDef, const std::string& langCode);
  void SetBackgroundSize(float width, float height);
  template <typename T>
  T* CreateTile(const ObjectTemplate& tileTemplate, std::vector<T*>& parked, int col, int row);
  void OnDestroy() override;

  // The tiles of earlier puzzles, parked out of the scene by Clear and taken back by the next
  // Set: making and removing a few hundred objects per puzzle cost more than the rest of it.
  std::vector<BoardTileLetter*> parkedLetterTiles_;
  std::vector<BoardTileEmoji*> parkedEmojiTiles_;
};

}  // namespace Tessarine::GameScreen

#pragma once
// The bingo card: a daily five-by-five card of categories per language, whose cells a puzzle
// earns by its hidden letter; a full line is a bingo, and then every earned cell's chest opens.
// The manager owns the card in memory, builds, restores and stores it, answers the game's
// questions about letters, and runs the screen: the card, the collect view and the countdown
// to the next card.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Core {
class MainManager;
}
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
namespace Tessarine::Platform {
class Image;
class Random;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

namespace BingoScreen {
class BoardTile;
}

class BingoScreenManager : public Platform::Component {
 public:
  static constexpr const char* TILE_TEMPLATE = "Templates/BingoTile.json";
  static constexpr const char* FREE_TILE_KEY = "*free*";
  // The card made before the first letter is ever found, row-major without the centre.
  static const std::vector<std::string>& FirstCardCategoryKeys();
  // A new card's 24 categories: the fixed first card, or a random card by the remote counts.
  static std::vector<const Content::CategoryDef*> ChooseNewCardCategories(Content::AssetsManager& assets,
                                                                         Services::FirebaseManager* firebase,
                                                                         const std::string& langCode,
                                                                         bool isFirstBingoLetterFound);
  // A new card's 25 stored records: each category's target level, the free centre at 12.
  static Platform::Json DrawNewCardRecords(const std::vector<const Content::CategoryDef*>& list,
                                           const Retention::RetentionManager& retention, const std::string& langCode,
                                           Platform::Random& random);

  // Keeps the root manager, fits the safe area and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows or hides the screen; over a screen it draws above the game's world.
  void SetVisible(bool isVisible);
  // After start-up: the layout, the buttons, then the card.
  void InitElements();
  // Whether the bingo card is on: remote configuration "bingo_enable" is 1.
  bool GetIsBingoEnabled() const;
  // Prepares a showing: plain, over a screen, or the collect view of a new bingo.
  void Set(Core::Constants::ScreenState prevScreenState, bool isOverlayBG, bool isCollect);
  // Empties the showing once the screen is left.
  void Clear();
  // Builds a new card, restores the stored one, or refreshes the one in memory.
  void SetBoard();
  // The letter the card wants from a puzzle of the category at that level (0: any); none
  // after a bingo, before the tutorial is done, or when no open cell of the category is left.
  std::optional<std::string> GetLetter(const std::string& categoryKey, int progLevelNum);
  // The puzzle's letter was found: the selected cell is earned and the card tested for a bingo.
  void SetSelectedBoardTileAsEarned();
  // Whether the card has a bingo and some earned cell's chest is still closed.
  bool GetIsChestReadyToOpen() const;
  bool CheckIfUnopenedChest() const;
  // The lobby's badges: {category key: {"letter", "count"}} of the open cells.
  Platform::Json GetCategoryLetterCountObj() const;
  // The level map's letters of a category: target level → letter.
  std::map<int, std::string> GetCategoryProgLevelLettersDict(const std::string& categoryKey) const;
  void UpdateTilesIsLocked();
  // The countdown to the next card shows once every chest of a bingo is open.
  void UpdateResetElements();
  // Writes the cells as the stored records of the current language; does not save.
  void UpdateBingoTileDataArray();
  // Whether the collect view or a chest is animating (the screen may not close).
  bool CheckIfBusy() const;
  // The board's scale now, to size a reward flying from a chest.
  float GetBoardRTScale() const;

  // Taps.
  void OnCategoryButtonClicked(BingoScreen::BoardTile& tile);
  void OnChestButtonClicked(BingoScreen::BoardTile& tile);
  void OnCollectButtonClicked();
  void OnExitCollectButtonClicked();
  void OnExitBoardButtonClicked();
  // The card of the new language.
  void OnUpdateLanguage();

  // Each frame while shown: the countdown, on real seconds.
  void Update() override;

  // The countdown's text of a number of seconds: total hours, minutes, seconds.
  static std::string FormatResetTime(int seconds);

  Core::MainManager* mainManager = nullptr;
  std::vector<std::vector<BingoScreen::BoardTile*>> tileMap;
  BingoScreen::BoardTile* selectedTile = nullptr;
  Core::Constants::ScreenState prevScreenState = Core::Constants::ScreenState::NONE;
  bool isOverlayBG = false;
  bool isCollect = false;
  bool isBusy = false;
  bool isResetCountdownActive = false;
  double resetCountdownLastUpdateTime = 0;
  Platform::Tween exitCollectButtonPercImageTween;
  float scale = 1;
  int clearCount = 0;
  // The chest share keys whose malformed values were reported this run.
  std::set<std::string> malformedSharesReported;

  // Scene values: the five cell backgrounds and the reward icons by currency.
  std::vector<Platform::SpritePtr> backgroundSprites;
  Platform::SpritePtr highlighterSprite, keySprite, presentSprite;

  Platform::GameObject* background = nullptr;
  Platform::GameObject* boardElements = nullptr;
  Platform::GameObject* completeElements = nullptr;
  Platform::GameObject* exitBoardButton = nullptr;
  Platform::GameObject* tiles = nullptr;
  Platform::GameObject* reset = nullptr;
  Platform::GameObject* completeIcon = nullptr;
  Platform::GameObject* collectButton = nullptr;
  Platform::GameObject* exitCollectButton = nullptr;
  Platform::Image* exitCollectPerc = nullptr;

 private:
  std::string LangCode() const;
  void SetTexts();
  void DestroyTiles();
  std::vector<const Content::CategoryDef*> MakeNewCard(const std::string& langCode);
  void PlayCollectIn();
  void ShowCollectRing();
  bool CheckLine(int r0, int c0, int dr, int dc) const;
  void ClickAndVibrate(bool withClick);
};

}  // namespace Tessarine::Screens

#pragma once
// The game screen and the flow of each mode.
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/GameContentSources.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"
#include "platform/render/Sprite.h"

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
namespace Tessarine::Screens {
class BingoScreenManager;
}

namespace Tessarine::GameScreen {

class Bank;
class Board;
class Popup;
struct WordProps;

class GameScreenManager : public Platform::Component {
 public:
  // Finds its parts: the children "Board", "Bank" and "Popup".
  void Awake() override;
  // Keeps the root manager and the managers it needs; points the content sources at them.
  void Init(Core::MainManager* mainManager);
  // After start-up: prepares its parts and the puzzle state.
  void InitElements();

  // Starts a match from a record received from the other player. A malformed record is
  // rejected: false, with the reason in rejection when asked for, and nothing is set up.
  bool SetMultiplayerGame(const Platform::Json& giObj, std::string* rejection = nullptr);
  // Builds a new 11 by 11 match board as the record {"category", "words", "matrix"}, without
  // showing it. Null, with an error logged, when no word category can be had or no word of
  // its list fits the board.
  Platform::Json BuildAndReturnInitialMultiplayerGameData();
  // The common preparation of a puzzle: the bank, then the board. rawLetterMap and
  // wordPropsList are given for a match only. False when the board could not be built.
  bool Set(int totalCols, int totalRows, int itemCount, bool isExtraTilesAllowed, int clockSeconds,
           int clockExtraSeconds, const LetterMap* rawLetterMap = nullptr,
           const std::vector<WordProps>* wordPropsList = nullptr);
  // A new wait, in INFINITE wins, before an INFINITE board asks the bingo card for a letter.
  void SetInfiniteModeAllowBingoCount(bool isInitial);
  // Puts the wallpaper behind the board (for now it is only kept).
  void SetWallpaper(Platform::SpritePtr wallpaperSprite, int wallpaperIndex);

  // The set-up of each mode's puzzle, made while the screen is hidden or behind the slide.
  // For now each records its mode and category; the modes' flows come later.
  void SetInfiniteGame(Core::Constants::GameDifficulty difficulty, const Content::CategoryDef* categoryDef,
                       bool isFromBingoScreen);
  void SetProgressionGame(const Content::CategoryDef* categoryDef, int extraSeconds, bool isDoubleRewards,
                          bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen);
  void SetTempProgressionUnlockGame(const Content::CategoryDef* categoryDef, int levelNum,
                                    bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen);
  void SetInfinityGame(const Content::CategoryDef* categoryDef, int extraSeconds);
  void SetDailyPuzzleGame();
  void SetFreeHighlightersGame();
  // The screen is in place: the clock runs and touches act.
  void SetGameAsActive();
  // Shows or hides the game screen.
  void SetVisible(bool isVisible);
  // Ends the puzzle and empties the screen.
  void Clear();
  // Whether an INFINITE start offers the free hints (every third play).
  bool CheckIfCanShowFreeHintsDialog() const;
  // Whether the player may leave the puzzle now.
  bool CheckIfCanExitGame() const;
  // Whether every word of the bank has been found.
  bool CheckIfAllItemsFound() const;
  // The last word was found: the puzzle ends as won.
  void OnAllItemsFound();
  // Refresh the header's present and highlighter counts on the game screen.
  void UpdatePresentCountText();
  void UpdateHighlighterCountText();
  // A rewarded video was watched during this puzzle.
  void OnWatchRewardedAd() { isWatchedRewardedAd = true; }

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Screens::BingoScreenManager* bingoScreenManager = nullptr;
  Board* board = nullptr;
  Bank* bank = nullptr;
  Popup* popup = nullptr;
  // Where the board and the bank read content and saved state from: the content and
  // retention managers once Init has run, unless set before.
  GameContentSources contentSources;

  Platform::SpritePtr wallpaperSprite;
  int wallpaperIndex = -1;
  bool isGameActive = false;
  bool isPuzzleCompleted = false;
  bool isWatchedRewardedAd = false;
  bool isProgressionDoubleRewards = false;
  int infiniteModePlayCount = 0;
  int countTextUpdates = 0;
  Core::Constants::GameMode mode = Core::Constants::GameMode::INFINITE;
  Core::Constants::GameDifficulty difficulty = Core::Constants::GameDifficulty::EASY;
  const Content::CategoryDef* categoryDef = nullptr;
  bool isFromBingoScreen = false;
  int infiniteModeAllowBingoCount = 0;
  int lockedLevelNum = 1;

  // The camera width and the play height below the header, in world units, that the board is
  // fitted into. Stand-ins of a portrait screen until the camera and header report them.
  float layoutCamWidth = 11.25f;
  float layoutPlayHeight = 18.5f;

 private:
  void SetDefaultContentSources();
};

}  // namespace Tessarine::GameScreen

/*
 * Wires the parts of the puzzle screen to the game's managers, builds and lays out a puzzle, and
 * routes touches to the board and the two buttons. Init takes the managers and fills in the
 * content functions, InitElements passes this object to the parts and resets the run's state, then
 * Set builds a puzzle and SetGameAsActive opens it to play. Update then checks on each frame
 * whether the puzzle is live before it moves the clock and reads input. Three values tie the steps
 * together: controlScale, worked out in Set and used by the layout; isGameActive, which gates
 * play; and lastTouchTransform, the object the current touch began on.
 */
#include "gamescreen/GameScreenManager.h"

#include <algorithm>
#include <cmath>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/CameraManager.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/Chest.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/MultiplayerGameData.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/SceneRandom.h"
#include "gamescreen/Tape.h"
#include "gamescreen/Wallpaper.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/scene/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Physics2D.h"
#include "platform/system/Input.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/AdsManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::CategoryItemType;
using Constants::GameMode;

namespace {
// Shares of the camera width and the play height given to the board. A camera 16 wide and a play
// height of 20 give it 15.4 by 14.2.
constexpr float kBoardWidthShare = 0.9625f;
constexpr float kBoardHeightShare = 0.71f;
// The control scale: at most 1, else the camera width x 1/16 or the play height / 22.4.
constexpr float kControlScalePerCamWidth = 0.0625f;
constexpr float kControlScalePlayHeight = 22.4f;
// Offsets below the header, as shares of the play height.
constexpr float kTapeOffset = 0.05185826f;
constexpr float kHighlighterOffset = 0.06784789f;
constexpr float kPresentOffset = 0.06006914f;
constexpr float kBoardOffset = 0.1101988f;
constexpr float kCheersOffset = 0.07778738f;
constexpr float kBankOffset = 0.09939498f;
// Distances from the camera's left edge to the two parts placed there, multiplied by the control
// scale so that they shrink with the art. At scale 0.75 and half width 6 the present sits at x =
// 0.975 - 6 = -5.025.
constexpr float kPresentInset = 1.3f;
constexpr float kChestInset = 1.4f;
// Started puzzles of a run, and stored ones, that are logged.
constexpr int kSessionStartMilestones[] = {3, 6, 8, 15, 20, 30};
// Compared with the saved count after it has been raised for the current puzzle, so 5 means the
// fifth start.
constexpr int64_t kStoredStartMilestones[] = {5, 15, 27, 40, 140, 265, 535, 800};

// Gives null both when the child is missing and when it lacks the component, so a scene may leave
// parts out and users of the pointers test them first.
template <typename T>
T* FindPart(Platform::GameObject& screen, const char* name) {
  auto* object = screen.FindChild(name);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Looks the parts up by child name. The names must match the scene's, or the part stays null and
// is skipped.
void GameScreenManager::Awake() {
  wallpaper = FindPart<Wallpaper>(gameObject(), "Wallpaper");
  board = FindPart<Board>(gameObject(), "Board");
  bank = FindPart<Bank>(gameObject(), "Bank");
  popup = FindPart<Popup>(gameObject(), "Popup");
  tape = FindPart<Tape>(gameObject(), "Tape");
  cheers = FindPart<Cheers>(gameObject(), "Cheers");
  chest = FindPart<Chest>(gameObject(), "Chest");
  highlighter = FindPart<Highlighter>(gameObject(), "Highlighter");
  present = FindPart<Present>(gameObject(), "Present");
  // The art scales are kept because LayOut overwrites localScale. Each layout multiplies these
  // stored values, so repeated puzzles don't shrink the buttons further and further.
  if (highlighter) highlighterArtScale = highlighter->transform().localScale;
  if (present) presentArtScale = present->transform().localScale;
}

// Accepts null: the manager pointers then stay as they are, and the content functions fall back to
// their defaults.
void GameScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (mainManager) {
    assetsManager = mainManager->assetsManager;
    retentionManager = mainManager->retentionManager;
    firebaseManager = mainManager->firebaseManager;
    adjustManager = mainManager->adjustManager;
    adsManager = mainManager->adsManager;
    audioManager = mainManager->audioManager;
    vibrationManager = mainManager->vibrationManager;
    dailyChallengeManager = mainManager->dailyChallengeManager;
    bingoScreenManager = mainManager->bingoScreenManager;
    navScreenManager = mainManager->navScreenManager;
    dialogsScreenManager = mainManager->dialogsScreenManager;
    multiplayerScreenManager = mainManager->multiplayerScreenManager;
    tutorialScreenManager = mainManager->tutorialScreenManager;
    cameraManager = mainManager->cameraManager;
    achievementsManager = mainManager->achievementsManager;
    toastsScreenManager = mainManager->toastsScreenManager;
  }
  // Covers a call that comes before Awake, or an Awake that did not find the two parts Set cannot
  // do without.
  if (!board || !bank) Awake();
  SetDefaultContentSources();
}

// Fills only the functions that are still empty, so replacements assigned before Init survive and
// a second call changes nothing. The lambdas capture this and read the manager pointer when
// called, so they follow a later change of manager but must not outlive this object.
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
      // A missing picture list becomes an empty vector, so callers have no null to handle.
      // Otherwise the list is copied.
      const auto* pictures = assetsManager ? assetsManager->GetEmojiCategoryIconSpriteArray(categoryKey) : nullptr;
      return pictures ? *pictures : std::vector<Platform::SpritePtr>{};
    };
  if (!s.getRandomWordCategoryDef)
    s.getRandomWordCategoryDef = [this](const std::string& langCode) -> const Content::CategoryDef* {
      return assetsManager ? assetsManager->GetRandomWordCategoryDef(langCode) : nullptr;
    };
}

// Needs the managers from Init, since headerClock comes from navScreenManager. The parts get their
// owner here, before Set asks them to show a puzzle.
void GameScreenManager::InitElements() {
  headerClock = navScreenManager ? navScreenManager->headerClock : nullptr;
  if (wallpaper) wallpaper->Init(this);
  if (tape) tape->Init(this);
  if (chest) chest->Init(this);
  if (board) board->Init(this);
  if (highlighter) highlighter->Init(this);
  if (present) present->Init(this);
  if (popup) popup->Init(this);
  if (cheers) cheers->Init(this);
  if (bank) bank->Init(this);
  // The state of a run starts again here. Set does not reset these values, so startedPuzzlesCount
  // keeps rising from puzzle to puzzle until the next call.
  isGameActive = false;
  isPuzzleCompleted = false;
  isFromBingoScreen = false;
  isProgressionDoubleRewards = false;
  isTrackPlayNowPuzzleComplete = false;
  isWatchedRewardedAd = false;
  lastTouchTransform = nullptr;
  infiniteModePlayCount = 0;
  startedPuzzlesCount = 0;
  lockedTimeSpent = 0;
  lockedPuzzlesFailed = 0;
  lockedExtendTimeCount = 0;
  lockedLevelNum = 1;
  SetInfiniteModeAllowBingoCount(true);
}

// Draws the count at random. Draws after the initial one are shifted up by one.
void GameScreenManager::SetInfiniteModeAllowBingoCount(bool isInitial) {
  infiniteModeAllowBingoCount = SceneRandom(*this).Range(1, 5) + (isInitial ? 0 : 1);
}

// Builds one puzzle and returns false if it cannot. It leaves isGameActive alone, so play waits
// for SetGameAsActive. The order matters: controlScale comes before the parts that use it, and the
// board before LayOut, which reads its height.
bool GameScreenManager::Set(int totalCols, int totalRows, int itemCount, bool isExtraTilesAllowed, int clockSeconds_,
                            int clockExtraSeconds_, const LetterMap* rawLetterMap,
                            const std::vector<WordProps>* wordPropsList) {
  if (!board || !bank) {
    Platform::Log::Error("GameScreenManager.Set: the game screen has no board or bank");
    return false;
  }
  if (headerClock) headerClock->Set(clockSeconds_, clockExtraSeconds_);
  const float camWidth = cameraManager ? cameraManager->camWidth : layoutCamWidth;
  const float playHeight = PlayHeight();
  // The tightest of the three limits wins. A camera width of 12 gives 0.75 and a play height of 28
  // gives 1.25, so the scale is 0.75; on larger screens it stops at 1.
  controlScale = std::min({1.0f, camWidth * kControlScalePerCamWidth, playHeight / kControlScalePlayHeight});
  // A ready-made letter map means words, whatever the category says, and so does having no
  // category. Only a puzzle built from a category can be of another type.
  const CategoryItemType itemType = rawLetterMap || !categoryDef ? CategoryItemType::WORDS : categoryDef->itemType;
  bank->Set(itemType, itemCount, wordPropsList);
  // The board can fail to build after the bank has been filled, so both are emptied. The early
  // return also keeps a failed build from being counted or playing the start sound.
  if (!board->Set(camWidth * kBoardWidthShare, playHeight * kBoardHeightShare, totalCols, totalRows,
                  isExtraTilesAllowed, itemCount, categoryDef, rawLetterMap)) {
    bank->Clear();
    board->Clear();
    return false;
  }
  if (tape) tape->Set(itemType);
  if (highlighter) highlighter->Set(ControlScaled(highlighterArtScale));
  if (present) present->Set(ControlScaled(presentArtScale));
  if (chest) chest->Set();
  if (popup) popup->Set(itemType);
  LayOut();
  board->OnUpdateIsDarkMode(retentionManager && retentionManager->GetIsDarkMode());
  CountStartedPuzzle();
  if (audioManager) audioManager->PlayPuzzleStart();
  return true;
}

// Without a navigation manager the play area is centred on y = 0: a layoutPlayHeight of 20 puts
// the header's bottom at 10.
float GameScreenManager::HeaderBottomYPos() const {
  return navScreenManager ? navScreenManager->GetHeaderBottomYPos() : layoutPlayHeight / 2;
}

float GameScreenManager::PlayHeight() const {
  if (!navScreenManager) return layoutPlayHeight;
  // Takes the end of the safe area to lie below y = 0, so its absolute value is the part of the
  // height under the centre. A header bottom at 9 and an end at -11 give 20.
  return HeaderBottomYPos() + std::fabs(navScreenManager->safeAreaEndYPos);
}

// Places the parts downwards from the header's bottom, with offsets that grow with the play
// height. Needs a non-null board whose halfHeight is already that of the current puzzle.
void GameScreenManager::LayOut() {
  const float yh = HeaderBottomYPos();
  const float d = PlayHeight();
  const float s = controlScale;
  const float camHalfWidth = cameraManager ? cameraManager->camHalfWidth : layoutCamWidth / 2;
  // Skips missing parts. Parts placed with isScaled false keep their scale: the highlighter and
  // present get theirs from their own art scale just below, while the board and popup are left as
  // they are.
  auto place = [this](Platform::Component* part, Platform::Vec3 position, bool isScaled = true) {
    if (!part) return;
    part->transform().localPosition = position;
    if (isScaled) part->transform().localScale = ControlScaled({1, 1, 1});
  };
  place(tape, {0, yh - kTapeOffset * d, 2});
  place(highlighter, {camHalfWidth, yh - kHighlighterOffset * d, 3}, false);
  place(present, {kPresentInset * s - camHalfWidth, yh - kPresentOffset * d, 3}, false);
  if (highlighter) highlighter->transform().localScale = ControlScaled(highlighterArtScale);
  if (present) present->transform().localScale = ControlScaled(presentArtScale);
  place(chest, {kChestInset * s - camHalfWidth, yh - kPresentOffset * d, 3});
  // The offset is measured to the board's top edge, hence the half height to reach its centre.
  // With yh 10, d 20 and halfHeight 6 the centre is at 10 - 2.204 - 6 = 1.796. The bank, measured
  // from the bottom edge, then lands at 1.796 - 6 - 1.988 = -6.192.
  const float boardY = yh - kBoardOffset * d - board->halfHeight;
  place(board, {0, boardY, 2}, false);
  place(popup, {0, 0, 1}, false);
  place(cheers, {0, boardY + board->halfHeight - kCheersOffset * d, 0});
  place(bank, {0, boardY - board->halfHeight - kBankOffset * d, 0});
}

// Scales x and y and sets z to 1 whatever the art had: art of 2 by 2 at control scale 0.75 becomes
// 1.5 by 1.5.
Platform::Vec3 GameScreenManager::ControlScaled(Platform::Vec3 artScale) const {
  return {artScale.x * controlScale, artScale.y * controlScale, 1};
}

// Keeps two counts, one for the run and one saved with the player. The third puzzle of a run logs
// session_puzzlestart_3, preceded by first_session_puzzlestart_3 if this is the player's first
// session. Without a retention manager only the run's count is kept.
void GameScreenManager::CountStartedPuzzle() {
  const int n = ++startedPuzzlesCount;
  if (std::find(std::begin(kSessionStartMilestones), std::end(kSessionStartMilestones), n) !=
      std::end(kSessionStartMilestones)) {
    if (retentionManager && retentionManager->GetSessionCount() == 1)
      LogEvent("first_session_puzzlestart_" + std::to_string(n));
    LogEvent("session_puzzlestart_" + std::to_string(n));
  }
  if (!retentionManager) return;
  // Raised and saved before it is read back, so the milestone test sees a number that includes
  // this puzzle.
  retentionManager->IncrementStartedPuzzlesCount();
  retentionManager->SaveLocalData();
  const int64_t stored = retentionManager->GetStartedPuzzlesCount();
  if (std::find(std::begin(kStoredStartMilestones), std::end(kStoredStartMilestones), stored) !=
      std::end(kStoredStartMilestones))
    LogEvent("puzzle_started_" + std::to_string(stored));
}

// Builds a board from a match record. On failure it returns false and, if the caller passed a
// string, writes the reason there; on success the string is not touched.
bool GameScreenManager::SetMultiplayerGame(const Platform::Json& giObj, std::string* rejection) {
  auto parsed = ParseMultiplayerGameData(giObj);
  if (auto* reason = std::get_if<std::string>(&parsed)) {
    Platform::Log::Error("multiplayer board record rejected: " + *reason);
    if (rejection) *rejection = *reason;
    return false;
  }
  auto& record = std::get<MultiplayerBoard>(parsed);
  // Cleared before Set, so that no category from an earlier puzzle reaches the board along with
  // the record's letters.
  categoryDef = nullptr;
  mode = GameMode::MULTIPLAYER;
  difficulty = Constants::GameDifficulty::EASY;
  // The first row's length is taken as the width of the whole board, so the map needs at least one
  // row and rows of equal length.
  const int cols = static_cast<int>(record.letterMap.front().size());
  const int rows = static_cast<int>(record.letterMap.size());
  if (!Set(cols, rows, static_cast<int>(record.words.size()), false, 0, 0, &record.letterMap, &record.words)) {
    if (rejection) *rejection = "the board could not be built";
    return false;
  }
  return true;
}

// Creates the record for a new match but does not show it; SetMultiplayerGame takes such a record.
// Returns a null Json when there is no category with a word list or no word fits, so callers must
// test for null.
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

// Until this is called after InitElements, CheckIfPuzzleIsLive stays false and Update handles
// neither clock nor touch.
void GameScreenManager::SetGameAsActive() { isGameActive = true; }

void GameScreenManager::OnWatchRewardedAd() {
  // A video watched elsewhere (the lobby, say) belongs to no game.
  if (navScreenManager && navScreenManager->screenState == Constants::ScreenState::GAME) isWatchedRewardedAd = true;
}

// A missing dialogs or ads manager blocks nothing, but without a navigation manager the puzzle is
// never live, because the current screen cannot be known.
bool GameScreenManager::CheckIfPuzzleIsLive() const {
  return isGameActive && !(dialogsScreenManager && dialogsScreenManager->isShowing) && navScreenManager &&
         navScreenManager->screenState == Constants::ScreenState::GAME && !navScreenManager->CheckIfSideMenuIsShown() &&
         !(adsManager && adsManager->isShowingRewardedAd);
}

// While the puzzle is not live the countdown is stopped on every frame and a held touch is let go,
// so a dialog that opens mid-drag leaves no half-made selection behind.
void GameScreenManager::Update() {
  if (!CheckIfPuzzleIsLive()) {
    if (headerClock) headerClock->SetIsCountdownActive(false, false);
    ReleaseHeldTouch();
    return;
  }
  if (headerClock) headerClock->UpdateTime();
  // The clock may have run out in this very frame: a touch then starts nothing.
  if (!isGameActive) return;
  RouteTouch();
}

// Follows the first touch only. When a second finger lands, the drag ends and lastTouchTransform
// is cleared, so further frames with two fingers do nothing, and the finger that remains cannot
// resume the drag by moving.
void GameScreenManager::RouteTouch() {
  const auto* input = scene().Service<Platform::Input>();
  const auto* camera = Platform::Camera::main(scene());
  if (!input || !camera || input->touchCount() == 0) return;
  const Platform::Touch& touch = input->GetTouch(0);
  // A second finger ends the drag as if the first had lifted.
  const Platform::TouchPhase phase = input->touchCount() > 1 ? Platform::TouchPhase::Ended : touch.phase;
  const Platform::Vec3 point = camera->ScreenToWorldPoint(Platform::Vec3(touch.position, 0));
  switch (phase) {
    case Platform::TouchPhase::Began: {
      const auto hit = Platform::Physics2D::Raycast(scene(), point.xy());
      // A press that hits no collider records nothing to hold, so it starts neither a selection
      // nor a button press.
      if (!hit) return;
      OnTouchBegan(hit.gameObject, point);
      break;
    }
    case Platform::TouchPhase::Moved:
      // Tests where the touch began, not what is under it now: a drag may leave the board and
      // still update the selection, while one begun on a button never selects letters. A true
      // result also means board is not null.
      if (IsBoardBackground(lastTouchTransform.Get())) board->OnUpdateSelection({point.x, point.y, 0});
      break;
    case Platform::TouchPhase::Ended: OnTouchEnded(point); break;
    // The system took the finger away (the window lost focus): nothing is chosen.
    case Platform::TouchPhase::Canceled: ReleaseHeldTouch(); break;
    default: break;
  }
}

// Remembers the object hit even if it is none of the three handled here. Such a touch keeps its
// claim until it lifts, so sliding from it onto the board selects nothing.
void GameScreenManager::OnTouchBegan(Platform::GameObject* hit, Platform::Vec3 point) {
  lastTouchTransform = hit;
  if (IsBoardBackground(hit))
    board->OnStartSelection({point.x, point.y, 0});
  else if (highlighter && hit == &highlighter->gameObject())
    highlighter->OnTouchDown();
  else if (present && hit == &present->gameObject())
    present->OnTouchDown();
}

void GameScreenManager::OnTouchEnded(Platform::Vec3 point) {
  Platform::GameObject* began = lastTouchTransform.Get();
  if (!began) return;
  if (IsBoardBackground(began)) {
    // False marks a normal end of the drag; ReleaseHeldTouch passes true when the drag is cut off.
    board->OnEndSelection(false);
  } else {
    // A click is a touch that began and ended on the same button.
    const auto hit = Platform::Physics2D::Raycast(scene(), point.xy());
    const bool isSame = hit && hit.gameObject == began;
    const bool isHighlighter = highlighter && began == &highlighter->gameObject();
    const bool isPresent = present && began == &present->gameObject();
    // The click comes before the touch-up, and the touch-up is sent even when the finger has slid
    // off, so the button gets its release without a click.
    if (isSame && isHighlighter) highlighter->OnClick();
    if (isSame && isPresent) present->OnClick();
    if (isHighlighter) highlighter->OnTouchUp();
    if (isPresent) present->OnTouchUp();
  }
  lastTouchTransform = nullptr;
}

void GameScreenManager::OnDisable() {
  // A screen hidden mid-drag would leave the drag live for the next tap on its return.
  ReleaseHeldTouch();
}

void GameScreenManager::ReleaseHeldTouch() {
  // The drag ends as at time-up and a held button returns to rest without a click; the finger
  // still down is ignored until it lifts, since only a new press starts a touch.
  Platform::GameObject* held = lastTouchTransform.Get();
  // Cleared before the part is told, so a nested call finds nothing held. Update calls this on
  // each frame that is not live, and the calls after the first return at the null test.
  lastTouchTransform = nullptr;
  if (!held) return;
  if (IsBoardBackground(held)) board->OnEndSelection(true);
  else if (highlighter && held == &highlighter->gameObject()) highlighter->OnTouchUp();
  else if (present && held == &present->gameObject()) present->OnTouchUp();
}

// False for a null object, a missing board or a board without its background collider, so callers
// may use board directly after a true result.
bool GameScreenManager::IsBoardBackground(const Platform::GameObject* object) const {
  // By identity: the bank and the tape have a "Background" of their own.
  return object && board && board->backgroundBC && object == &board->backgroundBC->gameObject();
}

void GameScreenManager::OnOpponentFoundWord(int wordIndex, bool isRobot) {
  if (board) board->OnOpponentFoundWord(wordIndex, isRobot);
}

// The bank decides; without one the answer is no.
bool GameScreenManager::CanOpponentFindWord(int wordIndex, bool isRobot) const {
  return bank && bank->CanOpponentFindWord(wordIndex, isRobot);
}

void GameScreenManager::OnUserFoundWord(int wordIndex) {
  if (multiplayerScreenManager) multiplayerScreenManager->OnUserFoundWord(wordIndex);
}

// Keeps the sprite and index even when there is no wallpaper part to show them. The parameter has
// been moved from, so the member is what gets passed on.
void GameScreenManager::SetWallpaper(Platform::SpritePtr wallpaperSprite_, int wallpaperIndex_) {
  wallpaperSprite = std::move(wallpaperSprite_);
  wallpaperIndex = wallpaperIndex_;
  if (wallpaper) wallpaper->SetSprite(wallpaperSprite);
  // An index of 0 or less makes the board's background opaque; from 1 upwards it is not.
  if (board) board->SetBackgroundOpaque(wallpaperIndex <= 0);
}

}  // namespace Tessarine::GameScreen

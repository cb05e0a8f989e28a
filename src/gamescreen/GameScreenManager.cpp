#include "gamescreen/GameScreenManager.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/Chest.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/MultiplayerGameData.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/SceneRandom.h"
#include "gamescreen/Tape.h"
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
constexpr float kBoardWidthShare = 0.9625f;
constexpr float kBoardHeightShare = 0.71f;

template <typename T>
T* FindPart(Platform::GameObject& screen, const char* name) {
  auto* object = screen.FindChild(name);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void GameScreenManager::Awake() {
  board = FindPart<Board>(gameObject(), "Board");
  bank = FindPart<Bank>(gameObject(), "Bank");
  popup = FindPart<Popup>(gameObject(), "Popup");
  tape = FindPart<Tape>(gameObject(), "Tape");
  cheers = FindPart<Cheers>(gameObject(), "Cheers");
  chest = FindPart<Chest>(gameObject(), "Chest");
  highlighter = FindPart<Highlighter>(gameObject(), "Highlighter");
  present = FindPart<Present>(gameObject(), "Present");
}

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
  if (tape) tape->Init(this);
  if (chest) chest->Init(this);
  if (board) board->Init(this);
  if (highlighter) highlighter->Init(this);
  if (present) present->Init(this);
  if (popup) popup->Init(this);
  if (cheers) cheers->Init(this);
  if (bank) bank->Init(this);
  isGameActive = false;
  isPuzzleCompleted = false;
  lastTouchTransform = nullptr;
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

void GameScreenManager::SetGameAsActive() { isGameActive = true; }

bool GameScreenManager::CheckIfPuzzleIsLive() const {
  return isGameActive && !(dialogsScreenManager && dialogsScreenManager->isShowing) && navScreenManager &&
         navScreenManager->screenState == Constants::ScreenState::GAME && !navScreenManager->CheckIfSideMenuIsShown() &&
         !(adsManager && adsManager->isShowingRewardedAd);
}

void GameScreenManager::Update() {
  if (!CheckIfPuzzleIsLive()) {
    ReleaseHeldTouch();
    return;
  }
  RouteTouch();
}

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
      if (!hit) return;
      lastTouchTransform = hit.gameObject;
      if (IsBoardBackground(hit.gameObject)) board->OnStartSelection({point.x, point.y, 0});
      break;
    }
    case Platform::TouchPhase::Moved:
      if (IsBoardBackground(lastTouchTransform.Get())) board->OnUpdateSelection({point.x, point.y, 0});
      break;
    case Platform::TouchPhase::Ended:
      if (!lastTouchTransform) return;
      if (IsBoardBackground(lastTouchTransform.Get())) board->OnEndSelection(false);
      lastTouchTransform = nullptr;
      break;
    default: break;
  }
}

void GameScreenManager::ReleaseHeldTouch() {
  // The drag ends as at time-up; the finger still down is ignored until it lifts, since
  // only a new press starts a touch.
  if (IsBoardBackground(lastTouchTransform.Get())) board->OnEndSelection(true);
  lastTouchTransform = nullptr;
}

bool GameScreenManager::IsBoardBackground(const Platform::GameObject* object) const {
  // By identity: the bank and the tape have a "Background" of their own.
  return object && board && board->backgroundBC && object == &board->backgroundBC->gameObject();
}

void GameScreenManager::OnOpponentFoundWord(int wordIndex, bool isRobot) {
  if (board) board->OnOpponentFoundWord(wordIndex, isRobot);
}

void GameScreenManager::OnUserFoundWord(int wordIndex) {
  if (multiplayerScreenManager) multiplayerScreenManager->OnUserFoundWord(wordIndex);
}

void GameScreenManager::OnAllItemsFound() {
  ++allItemsFoundCount;
  StopAsCompleted();
}

void GameScreenManager::OnBingoChestsReadyToOpen() {
  ++bingoChestsReadyToOpenCount;
  StopAsCompleted();
}

void GameScreenManager::StopAsCompleted() {
  if (!isGameActive) return;  // a puzzle ends once
  isGameActive = false;
  isPuzzleCompleted = true;
}

void GameScreenManager::SetWallpaper(Platform::SpritePtr wallpaperSprite_, int wallpaperIndex_) {
  wallpaperSprite = std::move(wallpaperSprite_);
  wallpaperIndex = wallpaperIndex_;
}

void GameScreenManager::OnUpdateIsDarkMode(bool isDarkMode) {
  if (board) board->OnUpdateIsDarkMode(isDarkMode);
}

}  // namespace Tessarine::GameScreen

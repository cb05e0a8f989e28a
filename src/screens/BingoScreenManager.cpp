/*
 * Deals, restores, shows and stores a five by five bingo card for the current language, and
 * handles the view that celebrates a completed line. Init finds the scene parts, InitElements
 * sizes them and builds the board, and Set prepares each showing. SetBoard is the centre: it keeps
 * the cells in memory, rebuilds them from stored records, or deals a new card once the reset time
 * has run out. During play, GetLetter or a click on a category picks selectedTile, and
 * SetSelectedBoardTileAsEarned turns that choice into progress and looks for a bingo. Once there
 * is a bingo the chests can be opened, and after the last of them Update counts down to the next
 * card. Progress lives both in tileMap and in the retention manager's records, which
 * UpdateBingoTileDataArray rewrites from the cells.
 */
#include "screens/BingoScreenManager.h"

#include <cstdio>
#include <map>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/SceneRandom.h"
#include "platform/Engine.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/JsonRead.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/NavScreenManager.h"
#include "screens/RewardDraws.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using BingoScreen::BoardTile;
using Core::Constants::ScreenState;
using Platform::Json;

namespace {

// Indexed by column, so all the cells of a column share a letter. The free centre gets an empty
// string instead.
constexpr const char* LETTERS[] = {"B", "I", "N", "G", "O"};
// The cells' pitch on the board, in the board's units.
constexpr float TILE_PITCH = 306;
constexpr float OVERLAY_BG_ALPHA = 0.45f;
// How long the collect view waits before it closes by itself.
constexpr float COLLECT_RING_SECONDS = 5;

Platform::GameObject* Child(Platform::GameObject& root, const char* path) { return root.FindChild(path); }

template <typename T>
T* ComponentAt(Platform::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void OnClick(Platform::GameObject* object, std::function<void()> action) {
  if (auto* button = ComponentAt<Platform::Button>(object)) button->onClick.AddListener(std::move(action));
}

void SetScale(Platform::GameObject* object, float s) {
  if (object) object->transform().localScale = {s, s, 1};
}

}  // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<std::string>& BingoScreenManager::FirstCardCategoryKeys() {
  static const std::vector<std::string> keys(Core::Constants::BINGO_FIRST_CARD_CATEGORY_KEYS.begin(),
                                             Core::Constants::BINGO_FIRST_CARD_CATEGORY_KEYS.end());
  return keys;
}

// Collects the parts and hides the screen; sizing, texts and cells wait for InitElements. A part
// that isn't found stays null, and later code checks for that.
void BingoScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  Platform::GameObject& root = gameObject();
  if (auto* fitter = ComponentAt<Core::SafeAreaFitter>(Child(root, "SafeArea"))) fitter->Init();
  background = Child(root, "Background");
  boardElements = Child(root, "SafeArea/BoardElements");
  completeElements = Child(root, "SafeArea/CompleteElements");
  exitBoardButton = Child(root, "SafeArea/BoardElements/ExitBoardButton");
  tiles = Child(root, "SafeArea/BoardElements/Board/Tiles");
  reset = Child(root, "SafeArea/BoardElements/Board/Reset");
  completeIcon = Child(root, "SafeArea/CompleteElements/CompleteIcon");
  collectButton = Child(root, "SafeArea/CompleteElements/CollectButton");
  exitCollectButton = Child(root, "SafeArea/CompleteElements/ExitCollectButton");
  exitCollectPerc = ComponentAt<Platform::Image>(Child(root, "SafeArea/CompleteElements/ExitCollectButton/PercMask/Perc"));
  // Scene values kept as hidden images: the five cell backgrounds, then the reward icons.
  if (auto* sprites = Child(root, "Sprites")) {
    for (int n = 1; n <= 5; ++n)
      if (auto* image = ComponentAt<Platform::Image>(sprites->FindChild("Background" + std::to_string(n))))
        backgroundSprites.push_back(image->sprite);
    auto sprite = [&](const char* name) {
      auto* image = ComponentAt<Platform::Image>(sprites->FindChild(name));
      return image ? image->sprite : nullptr;
    };
    highlighterSprite = sprite("Highlighter");
    keySprite = sprite("Key");
    presentSprite = sprite("Present");
  }
  SetVisible(false);
}

void BingoScreenManager::SetVisible(bool isVisible) {
  gameObject().SetActive(isVisible);
  // Over a screen left in view (the game's board is drawn over the interface) it draws on top.
  if (auto* dialogs = mainManager ? mainManager->dialogsScreenManager : nullptr)
    dialogs->RaiseInterface(*this, isVisible && isOverlayBG);
}

// Needs Init first, and the managers it reads must be in place, since SetBoard at the end builds
// real cells from the stored card.
void BingoScreenManager::InitElements() {
  auto* nav = mainManager->navScreenManager;
  if (auto* safeArea = ComponentAt<Platform::RectTransform>(Child(gameObject(), "SafeArea"))) {
    // The layout is applied first because the rectangle read on the next step must already have
    // its final size.
    safeArea->ApplyLayout();
    const Platform::Rect area = safeArea->rect();
    const float header = nav ? nav->headerScaledRectHeight : 0;
    // The tighter of width and height decides, and the card is never enlarged. With an area of
    // 1200 by 2000 and a header of 150, width gives 0.75 and height 1760 / 2240, about 0.79, so
    // the scale is 0.75.
    scale = std::clamp(std::min(area.width / 1600, (area.height - header - 90) / 2240), 0.0f, 1.0f);
    // The card hangs under the header; the collect view sits in the middle of what is left.
    if (auto* rt = ComponentAt<Platform::RectTransform>(boardElements)) rt->SetAnchoredPosition({0, -header - 45});
    if (auto* rt = ComponentAt<Platform::RectTransform>(completeElements)) rt->SetAnchoredPosition({0, -header / 2});
    SetScale(boardElements, scale);
    // The collect view's root stays at 1 because PlayCollectIn grows its children to scale one by
    // one; scaling both would shrink them twice.
    SetScale(completeElements, 1);
  }
  OnClick(collectButton, [this] { OnCollectButtonClicked(); });
  OnClick(exitCollectButton, [this] { OnExitCollectButtonClicked(); });
  OnClick(exitBoardButton, [this] { OnExitBoardButtonClicked(); });
  isResetCountdownActive = false;
  resetCountdownLastUpdateTime = 0;
  isBusy = false;
  SetTexts();
  SetBoard();
}

void BingoScreenManager::SetTexts() {
  const std::string langCode = LangCode();
  auto set = [&](Platform::GameObject* root, const char* path, const char* key) {
    if (auto* text = ComponentAt<Platform::Text>(root ? root->FindChild(path) : nullptr))
      text->text = mainManager->assetsManager->GetLangString(key, langCode);
  };
  set(collectButton, "LabelText", "misc-claim");
  set(reset, "LabelText", "misc-resets-in");
}

// Bingo is on only when the remote number is exactly 1. Without a main manager or Firebase it
// counts as off, so the question can be asked before Init.
bool BingoScreenManager::GetIsBingoEnabled() const {
  const auto* firebase = mainManager ? mainManager->firebaseManager : nullptr;
  return firebase && firebase->RemoteConfigGetNumber(Core::Constants::FRBS_RMTCFG_KEY_BINGO_ENABLE) == 1;
}

std::string BingoScreenManager::LangCode() const { return mainManager->retentionManager->GetLangCode(); }

// Prepares a showing, either of the board or of the collect view. With bingo disabled it returns
// before changing anything, so the earlier state stays.
void BingoScreenManager::Set(ScreenState prevScreenState_, bool isOverlayBG_, bool isCollect_) {
  if (!GetIsBingoEnabled()) return;
  prevScreenState = prevScreenState_;
  isOverlayBG = isOverlayBG_;
  isCollect = isCollect_;
  if (boardElements) boardElements->SetActive(!isCollect);
  for (auto* o : {completeIcon, collectButton, exitCollectButton})
    if (o) o->SetActive(isCollect);
  if (completeElements) completeElements->SetActive(isCollect);
  if (exitBoardButton) exitBoardButton->SetActive(isOverlayBG);
  auto* bg = ComponentAt<Platform::Image>(background);
  const float alpha = isOverlayBG ? OVERLAY_BG_ALPHA : 1;
  // Written before PlayCollectIn, which reads this value as the alpha its fade must end at.
  if (bg) bg->color.a = alpha;
  if (isCollect) PlayCollectIn();
  // Runs for the collect view too, although the board is hidden then, so that the collect button
  // only has to switch the board on.
  SetBoard();
}

// Brings the collect view in step by step: backdrop, icon, then the two buttons. isBusy holds
// until the end, so clicks on half-grown buttons are ignored.
void BingoScreenManager::PlayCollectIn() {
  isBusy = true;
  auto* bg = ComponentAt<Platform::Image>(background);
  // Remembers the target alpha before the image is made transparent; read afterwards, it would be
  // 0 and the backdrop would never appear.
  const float alpha = bg ? bg->color.a : 1;
  if (bg) bg->color.a = 0;
  for (auto* o : {completeIcon, collectButton, exitCollectButton}) SetScale(o, 0);
  Platform::Sequence seq = Platform::NewSequence(*this);
  if (bg) seq.Append(Platform::Fade(*bg, alpha, 0.3f).SetEase(Platform::Ease::Linear));
  if (completeIcon) seq.Append(Platform::Scale(completeIcon->transform(), scale, 0.3f).SetEase(Platform::Ease::Linear));
  if (collectButton) seq.Append(Platform::Scale(collectButton->transform(), scale, 0.15f).SetEase(Platform::Ease::Linear));
  if (exitCollectButton)
    seq.Append(Platform::Scale(exitCollectButton->transform(), scale, 0.15f).SetEase(Platform::Ease::Linear));
  seq.OnComplete([this] {
    isBusy = false;
    // Started only now so that the closing countdown doesn't use up its seconds while the buttons
    // are still growing.
    ShowCollectRing();
  });
}

// Empties the ring at an even pace and then closes the screen, logging the same event as the close
// button. The tween is kept in a member so that Clear and the collect button can stop it before it
// fires.
void BingoScreenManager::ShowCollectRing() {
  if (!exitCollectPerc) return;
  exitCollectPerc->fillAmount = 1;
  exitCollectButtonPercImageTween =
      Platform::FillAmount(*exitCollectPerc, 0, COLLECT_RING_SECONDS).SetEase(Platform::Ease::Linear).OnComplete([this] {
        if (CheckIfBusy()) return;
        mainManager->firebaseManager->AnalyticsLogCustomEvent("bingo_completed_button_close");
        mainManager->HideBingoScreen();
      });
}

// Ends a showing but leaves the cells alone, so the next SetBoard can reuse them while the card is
// still running. Killing the tween keeps the ring from closing a later showing.
void BingoScreenManager::Clear() {
  ++clearCount;
  exitCollectButtonPercImageTween.Kill();
  if (exitCollectPerc) exitCollectPerc->fillAmount = 1;
  prevScreenState = ScreenState::NONE;
  isCollect = false;
}

// selectedTile points into the cells being destroyed, so it has to be dropped along with them. The
// empty tileMap is also what makes SetBoard rebuild.
void BingoScreenManager::DestroyTiles() {
  for (auto& row : tileMap)
    for (BoardTile* tile : row) scene().Destroy(&tile->gameObject());
  tileMap.clear();
  selectedTile = nullptr;
}

// Until a first letter has been found the card uses a fixed list of categories. Afterwards the
// content picks at random, following three counts from remote config.
std::vector<const Content::CategoryDef*> BingoScreenManager::ChooseNewCardCategories(Content::AssetsManager& assets,
                                                                                   Services::FirebaseManager* firebase,
                                                                                   const std::string& langCode,
                                                                                   bool isFirstBingoLetterFound) {
  std::vector<const Content::CategoryDef*> list;
  if (!isFirstBingoLetterFound) {
    for (const std::string& key : FirstCardCategoryKeys()) list.push_back(assets.GetCategoryDef(key, langCode));
    return list;
  }
  const std::string value =
      firebase ? firebase->RemoteConfigGetStringValue(Core::Constants::FRBS_RMTCFG_KEY_BINGO_BOARD_CATEGORIES_COUNT) : "";
  auto counts = RewardDraws::ParseBoardCategoriesCount(value);
  if (!counts) {
    GameScreen::ReportError(firebase,
                            "bingo screen: firebase param bingo_board_categories_count does not equal to 24, please "
                            "double check");
    // The fallback adds up to 24, which is the 25 cells less the free centre.
    counts = std::array<int, 3>{20, 4, 0};
  }
  return assets.GetRandomBingoCategoryDefs(langCode, (*counts)[0], (*counts)[1], (*counts)[2]);
}

// Builds the stored form of a new card, one record per cell in row order: "ck" is the category
// key, "pl" the target level and "e" marks an earned cell.
Json BingoScreenManager::DrawNewCardRecords(const std::vector<const Content::CategoryDef*>& list,
                                            const Retention::RetentionManager& retention, const std::string& langCode,
                                            Platform::Random& random) {
  // Target levels in list order; a key met again counts on from its previous target.
  const bool isTutorialDone = retention.GetIsTutorialDone();
  std::map<std::string, int> lastTarget;
  Json records = Json::array();
  for (const Content::CategoryDef* def : list) {
    // A category that wasn't found keeps its place with an empty key. Dropping it would shift the
    // later records away from their cells.
    const std::string key = def ? def->key : "";
    const int r = RewardDraws::DrawTargetStep(random, isTutorialDone);
    // The first time a key turns up its base comes from the player's progress; a repeat builds on
    // the target just given, so cells sharing a category follow on from each other.
    auto it = lastTarget.find(key);
    const int base = it != lastTarget.end() ? RewardDraws::BaseLevelFromPreviousTarget(it->second)
                                            : RewardDraws::BaseLevelFromProgression(retention.GetProgressionLevelNum(key, langCode));
    const int target = RewardDraws::TargetLevel(base, r);
    lastTarget[key] = target;
    Json record = Json::object();
    record["ck"] = key;
    record["pl"] = target;
    records.push_back(std::move(record));
  }
  Json free = Json::object();
  free["ck"] = FREE_TILE_KEY;
  free["e"] = 1;
  // The centre is row 2, column 2, which is index 2 * 5 + 2 = 12 in row order. The min keeps the
  // insertion inside a list shorter than that.
  records.insert(records.begin() + std::min<size_t>(12, records.size()), std::move(free));
  return records;
}

// Replaces the stored card of the language: reset time, records and bingo flag are written
// together and saved locally. The list is returned without the free cell, in the order in which
// SetBoard fills the cells.
std::vector<const Content::CategoryDef*> BingoScreenManager::MakeNewCard(const std::string& langCode) {
  auto& retention = *mainManager->retentionManager;
  const auto list = ChooseNewCardCategories(*mainManager->assetsManager, mainManager->firebaseManager, langCode,
                                            retention.GetIsFirstBingoLetterFound());
  const Json records = DrawNewCardRecords(list, retention, langCode, GameScreen::SceneRandom(*this));
  retention.SetBingoResetTime(langCode, false);
  retention.SetBingoTileDataArray(langCode, records);
  // A flag left from the previous card would block category clicks and letters on the new one.
  retention.SetIsBingo(langCode, false);
  retention.SaveLocalData();
  return list;
}

// Brings the cells in line with the stored card. An expired card is dropped and a new one dealt; a
// running card already in memory is only refreshed; otherwise the cells are built from the
// records. Calling it again on a running, fully built card is cheap, because it creates nothing.
void BingoScreenManager::SetBoard() {
  auto& retention = *mainManager->retentionManager;
  const std::string langCode = LangCode();
  if (retention.GetBingoResetRemainingSeconds(langCode) <= 0) {
    retention.SetBingoTileDataArray(langCode, nullptr);
    DestroyTiles();
    isResetCountdownActive = false;
    if (reset) reset->SetActive(false);
  } else if (!tileMap.empty()) {
    UpdateTilesIsLocked();
    UpdateResetElements();
    return;
  }

  Json records = retention.GetBingoTileDataArray(langCode);
  std::vector<const Content::CategoryDef*> list;
  if (records.is_array()) {
    for (const Json& record : records) {
      const std::string key = Platform::JsonRead(record, "ck", "");
      // The free cell has no category, so it is left out of the list; the loops below skip the
      // centre in the same way.
      if (key == FREE_TILE_KEY) continue;
      const auto* def = mainManager->assetsManager->GetCategoryDef(key, langCode, true);
      if (!def) {
        // A key the content of the language no longer has: the stored card cannot come back.
        GameScreen::ReportError(mainManager->firebaseManager,
                                "bingo screen: stored card of " + langCode + " names unknown category [" + key + "]");
        list.clear();
        // Setting the local copy to null sends control into the branch below that deals a new
        // card, so a partly readable card is never shown.
        records = nullptr;
        break;
      }
      list.push_back(def);
    }
  }
  if (!records.is_array()) {
    list = MakeNewCard(langCode);
    // Read back so that the new card goes through the same matching as a restored one.
    records = retention.GetBingoTileDataArray(langCode);
  }

  auto* engine = scene().Service<Platform::Engine>();
  // Two cursors run side by side: next counts categories and skips the centre, while record counts
  // stored records, which include it.
  size_t next = 0;
  size_t record = 0;
  int backgroundNum = 0;
  for (int row = 0; row < 5; ++row) {
    std::vector<BoardTile*> tileRow;
    for (int col = 0; col < 5; ++col) {
      const bool isFree = row == 2 && col == 2;
      const Content::CategoryDef* def = nullptr;
      if (!isFree) {
        def = next < list.size() ? list[next] : nullptr;
        ++next;
        // Cycles 1 to 5 and skips the centre. The first two rows get 1 2 3 4 5, the middle row 1
        // 2, free, 3 4, and the fourth row starts with 5, so the colours shift from there on.
        backgroundNum = backgroundNum % 5 + 1;
      }
      std::string error;
      Platform::GameObject* object = engine && tiles ? engine->sceneBuilder().Instantiate(TILE_TEMPLATE, tiles, error) : nullptr;
      auto* tile = ComponentAt<BoardTile>(object);
      // Gives up on the rest of the board when a cell can't be made. The row in progress is not
      // added, so tileMap holds complete rows only.
      if (!tile) {
        Platform::Log::Error("bingo cell: " + error);
        return;
      }
      // Places the cell around the board's centre with y pointing up: row 0, column 0 lands at
      // (-612, 612) and the free cell at (0, 0).
      if (auto* rt = object->GetComponent<Platform::RectTransform>())
        rt->SetAnchoredPosition({(col - 2) * TILE_PITCH, (2 - row) * TILE_PITCH});
      tile->Init(this);
      tile->Set(def, isFree ? "" : LETTERS[col], row, col, isFree ? 0 : backgroundNum);
      const std::string key = isFree ? FREE_TILE_KEY : (def ? def->key : "");
      const Json* data = records.is_array() && record < records.size() ? &records[record] : nullptr;
      const std::string stored = data ? Platform::JsonRead(*data, "ck", "") : std::string();
      // A record is used only if its key matches the cell, which guards against progress landing
      // on the wrong category. The cursor moves on only after a match.
      if (data && data->is_object() && stored == key) {
        ++record;
        const bool earned = Platform::JsonRead(*data, "e", 0) == 1;
        const bool opened = Platform::JsonRead(*data, "o", 0) == 1;
        const int target = Platform::JsonRead(*data, "pl", 0);
        if (earned) {
          // Must come before SetAsOpenedChest, which does nothing while the chest is inactive.
          tile->SetAsEarned();
          if (opened) tile->SetAsOpenedChest();
        }
        tile->SetProgLevelNum(target);
      } else {
        Platform::Log::Error("bingo screen: stored cell " + stored + " does not match " + key);
        GameScreen::ReportError(mainManager->firebaseManager,
                                "bingo screen: could not find corresponding tileData for boardTile [" + stored + "]");
        // Clears the stored card only; records is a local copy, so the loop carries on with it
        // undisturbed. The cell stays unearned, and CheckIfUnopenedChest turns to the cells in
        // memory.
        retention.SetBingoTileDataArray(langCode, nullptr);
      }
      tileRow.push_back(tile);
    }
    tileMap.push_back(std::move(tileRow));
  }
}

// Finds the letter a game in this category can earn and remembers its cell in selectedTile, which
// SetSelectedBoardTileAsEarned uses later. Nothing is returned once the card has a bingo or before
// the tutorial is done.
std::optional<std::string> BingoScreenManager::GetLetter(const std::string& categoryKey, int progLevelNum) {
  auto& retention = *mainManager->retentionManager;
  if (retention.GetIsBingo(LangCode()) || !retention.GetIsTutorialDone()) return std::nullopt;
  // Levels from 31 up are moved down by 30 before the comparison, so 31 looks for a target of 1
  // and 45 for 15.
  if (progLevelNum >= 31) {
    progLevelNum -= 30;
  } else if (progLevelNum <= 0 && selectedTile) {
    if (selectedTile->categoryDef && selectedTile->categoryDef->key == categoryKey) return selectedTile->letter;
    selectedTile = nullptr;
  }
  for (auto& row : tileMap)
    for (BoardTile* tile : row) {
      if (tile->isFree || tile->isEarned || !tile->categoryDef || tile->categoryDef->key != categoryKey) continue;
      // The target has to match only when both sides have one: a cell with level 0 accepts any
      // level, and a call without a level accepts any cell of the category.
      if (progLevelNum >= 1 && tile->progLevelNum != 0 && tile->progLevelNum != progLevelNum) continue;
      selectedTile = tile;
      return tile->letter;
    }
  return std::nullopt;
}

// Walks five cells from (r0, c0) in steps of (dr, dc) without checking bounds, so the start and
// step must stay on a full board. Start (0, 4) with step (1, -1) visits (0, 4), (1, 3), (2, 2),
// (3, 1) and (4, 0).
bool BingoScreenManager::CheckLine(int r0, int c0, int dr, int dc) const {
  for (int i = 0; i < 5; ++i)
    if (!tileMap[r0 + i * dr][c0 + i * dc]->isEarned) return false;
  return true;
}

// Turns the remembered cell into progress after a win. Without a selection it does nothing, and
// the selection is used up here, so a second call can't earn another cell.
void BingoScreenManager::SetSelectedBoardTileAsEarned() {
  if (!selectedTile) return;
  BoardTile* t = selectedTile;
  t->SetAsEarned();
  selectedTile = nullptr;
  auto& retention = *mainManager->retentionManager;
  // The cell is already marked earned, as the line check requires. Only its own row and column can
  // have changed, so the others are not tested; both diagonals are tested wherever the cell lies.
  // The size check protects CheckLine from a board with fewer rows.
  if (tileMap.size() == 5 &&
      (CheckLine(t->row, 0, 0, 1) || CheckLine(0, t->col, 1, 0) || CheckLine(0, 0, 1, 1) || CheckLine(0, 4, 1, -1)))
    retention.SetIsBingo(LangCode(), true);
  if (!retention.GetIsFirstBingoLetterFound()) retention.SetIsFirstBingoLetterFound();
  // The records are rebuilt before the local save, so the earned cell is part of what is written.
  UpdateBingoTileDataArray();
  retention.SaveLocalData();
}

bool BingoScreenManager::GetIsChestReadyToOpen() const {
  return mainManager->retentionManager->GetIsBingo(LangCode()) && CheckIfUnopenedChest();
}

// Answers from the stored records when there are any, so it doesn't depend on the cells being
// built.
bool BingoScreenManager::CheckIfUnopenedChest() const {
  const Json records = mainManager->retentionManager->GetBingoTileDataArray(LangCode());
  if (records.is_array()) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (Platform::JsonRead(*it, "e", 0) == 1 && !Platform::JsonMember(*it, "o")) return true;
    return false;
  }
  // No stored card (a mismatch cleared it): the cells in memory answer.
  for (const auto& row : tileMap)
    for (const BoardTile* tile : row)
      if (tile->isEarned && !tile->isChestOpened) return true;
  return false;
}

// Lists, for each category still to be earned, a letter and how many open cells it has under that
// letter. The result is empty once there is a bingo or before the tutorial is done.
Json BingoScreenManager::GetCategoryLetterCountObj() const {
  Json out = Json::object();
  auto& retention = *mainManager->retentionManager;
  if (retention.GetIsBingo(LangCode()) || !retention.GetIsTutorialDone()) return out;
  for (const auto& row : tileMap)
    for (const BoardTile* tile : row) {
      if (tile->isFree || tile->isEarned || !tile->categoryDef) continue;
      const std::string& key = tile->categoryDef->key;
      if (!out.contains(key)) {
        out[key] = Json{{"letter", tile->letter}, {"count", 1}};
      } else if (out[key]["letter"] == tile->letter) {
        out[key]["count"] = out[key]["count"].get<int>() + 1;
      }
    }
  return out;
}

// Maps target levels to letters for the open cells of one category. When two cells share a level,
// the one later in row order replaces the earlier.
std::map<int, std::string> BingoScreenManager::GetCategoryProgLevelLettersDict(const std::string& categoryKey) const {
  std::map<int, std::string> out;
  if (mainManager->retentionManager->GetIsBingo(LangCode())) return out;
  for (const auto& row : tileMap)
    for (const BoardTile* tile : row)
      if (!tile->isFree && !tile->isEarned && tile->categoryDef && tile->categoryDef->key == categoryKey)
        out[tile->progLevelNum] = tile->letter;
  return out;
}

void BingoScreenManager::UpdateTilesIsLocked() {
  for (auto& row : tileMap)
    for (BoardTile* tile : row) tile->UpdateIsLocked();
}

// The countdown appears only when the card has a bingo and no earned chest is left shut, so the
// player isn't hurried past unclaimed rewards. OpenChest calls this after the last running
// animation.
void BingoScreenManager::UpdateResetElements() {
  isResetCountdownActive = mainManager->retentionManager->GetIsBingo(LangCode()) && !CheckIfUnopenedChest();
  if (reset) reset->SetActive(isResetCountdownActive);
  if (isResetCountdownActive) {
    if (auto* text = ComponentAt<Platform::Text>(reset ? reset->FindChild("TimeText") : nullptr))
      text->text = FormatResetTime(mainManager->retentionManager->GetBingoResetRemainingSeconds(LangCode()));
  }
}

// Writes the cells out in the same row order SetBoard reads them, with the centre at index 12.
// Flags and levels that aren't set are left out, and SetBoard reads a missing one as 0. The data
// goes to the retention manager only; saving is up to the caller.
void BingoScreenManager::UpdateBingoTileDataArray() {
  Json records = Json::array();
  for (const auto& row : tileMap)
    for (const BoardTile* tile : row) {
      Json record = Json::object();
      record["ck"] = tile->isFree ? std::string(FREE_TILE_KEY) : (tile->categoryDef ? tile->categoryDef->key : "");
      if (tile->isEarned) record["e"] = 1;
      if (tile->isChestOpened) record["o"] = 1;
      if (tile->progLevelNum > 0) record["pl"] = tile->progLevelNum;
      records.push_back(std::move(record));
    }
  mainManager->retentionManager->SetBingoTileDataArray(LangCode(), records);
}

// Covers both the collect view's entrance and any chest being opened, so the close and collect
// buttons wait for either to finish.
bool BingoScreenManager::CheckIfBusy() const {
  if (isBusy) return true;
  for (const auto& row : tileMap)
    for (const BoardTile* tile : row)
      if (tile->isBusy) return true;
  return false;
}

// Reads the scale from the board itself and falls back to the computed one when the board is
// absent.
float BingoScreenManager::GetBoardRTScale() const {
  return boardElements ? boardElements->transform().localScale.x : scale;
}

void BingoScreenManager::ClickAndVibrate(bool withClick) {
  if (withClick && mainManager->audioManager) mainManager->audioManager->PlayClick();
  if (mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
}

// Starts a game for the clicked category. The click is ignored when the card already has a bingo,
// when a dialog is showing, or when the cell has no category.
void BingoScreenManager::OnCategoryButtonClicked(BoardTile& tile) {
  auto& retention = *mainManager->retentionManager;
  const std::string langCode = LangCode();
  if (retention.GetIsBingo(langCode) || mainManager->dialogsScreenManager->isShowing || !tile.categoryDef) return;
  ClickAndVibrate(false);
  // Set before the dialog opens, so that GetLetter without a level returns this cell's letter and
  // not that of the first match on the card.
  selectedTile = &tile;
  // A category at level 0 gets its defaults stored before the dialog is shown for it.
  if (retention.GetProgressionLevelNum(tile.categoryDef->key, langCode) == 0) {
    retention.SetCategoryDefaults(tile.categoryDef->key, langCode, false);
    retention.SaveLocalData();
    (void)retention.SaveCloudDataAsync();
  }
  mainManager->dialogsScreenManager->ShowPickGameModeDialog(*tile.categoryDef, tile.letter);
}

// Chests stay shut until the card has a bingo. Another chest's animation doesn't block this one;
// OpenChest itself turns away a repeated click on the same cell.
void BingoScreenManager::OnChestButtonClicked(BoardTile& tile) {
  if (!mainManager->retentionManager->GetIsBingo(LangCode())) return;
  ClickAndVibrate(false);
  tile.OpenChest();
}

void BingoScreenManager::OnCollectButtonClicked() {
  if (CheckIfBusy()) return;
  ClickAndVibrate(false);
  // Stopped first, because the ring would otherwise run out and close the screen while the player
  // is looking at the board.
  exitCollectButtonPercImageTween.Kill();
  if (boardElements) boardElements->SetActive(true);
  if (completeElements) completeElements->SetActive(false);
  mainManager->firebaseManager->AnalyticsLogCustomEvent("bingo_completed_button_collect");
}

void BingoScreenManager::OnExitCollectButtonClicked() {
  if (CheckIfBusy()) return;
  ClickAndVibrate(false);
  mainManager->HideBingoScreen();
  mainManager->firebaseManager->AnalyticsLogCustomEvent("bingo_completed_button_close");
}

void BingoScreenManager::OnExitBoardButtonClicked() {
  if (CheckIfBusy()) return;
  ClickAndVibrate(false);
  mainManager->HideBingoScreen();
}

// The cells in memory belong to the previous language's card, so they must go before SetBoard;
// with cells present and time remaining it would only refresh them.
void BingoScreenManager::OnUpdateLanguage() {
  SetTexts();
  DestroyTiles();
  SetBoard();
}

// Gives hours, minutes and seconds: 3725 becomes 01:02:05. Hours are not wrapped at a day, so
// 90000 becomes 25:00:00, and negative input shows as zero.
std::string BingoScreenManager::FormatResetTime(int seconds) {
  seconds = std::max(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Refreshes the countdown at most about once a second and acts when it runs out. Outside the
// countdown it returns at once.
void BingoScreenManager::Update() {
  if (!isResetCountdownActive) return;
  const auto* clock = scene().Service<Platform::Clock>();
  if (!clock) return;
  const double now = clock->realtimeSinceStartup();
  if (now - resetCountdownLastUpdateTime < 1) return;
  const int remaining = mainManager->retentionManager->GetBingoResetRemainingSeconds(LangCode());
  if (remaining <= 0) {
    // The collect view is closed when time runs out, while the board stays open and SetBoard deals
    // the new card in place, which also switches the countdown off.
    if (isCollect) {
      mainManager->HideBingoScreen();
    } else {
      SetBoard();
    }
  } else if (auto* text = ComponentAt<Platform::Text>(reset ? reset->FindChild("TimeText") : nullptr)) {
    text->text = FormatResetTime(remaining);
  }
  resetCountdownLastUpdateTime = now;
}

}  // namespace Tessarine::Screens

/*
 * Set starts a visit: it creates the chests, draws the best reward and the opening that will
 * reveal it, then allows taps. Each tap goes through OnChestClicked, which draws a reward, grants
 * and saves it, and shows it last. isOpenChestAllowed is the gate the steps share: it closes after
 * the third and sixth opening, and the callback of a rewarded video opens it again. InitElements
 * must run before Set, since it fills the positions the chests are placed at, and Clear must run
 * between visits, since Set adds chests without removing earlier ones. Exit then picks the next
 * screen or dialog from the source given to Set.
 */
#include "screens/ChestRoomScreenManager.h"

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
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/ChestRoomScreenChest.h"
#include "screens/NavScreenManager.h"
#include "screens/RewardDraws.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using Core::Constants::ChestRoomRewardType;
using Core::Constants::CurrencyType;
using Core::Constants::ChestRoomSource;

namespace {

// Tints of the watch button, changed together with its interactable flag. The float divisor
// matters: 126 / 255.0f is about 0.49, while an integer division would give 0.
constexpr Platform::Color INTERACTABLE_COLOR{126 / 255.0f, 190 / 255.0f, 34 / 255.0f, 1};
constexpr Platform::Color NOT_INTERACTABLE_COLOR{105 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1};

// Replaces the first occurrence only and returns the text unchanged if there is none: "Lose {0}
// Chests" with "6" becomes "Lose 6 Chests".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// A missing root, child or image gives a null sprite instead of a failure, so a reward icon may be
// null.
Platform::SpritePtr SpriteOf(Platform::GameObject* root, const char* name) {
  auto* o = root ? root->FindChild(name) : nullptr;
  auto* image = o ? o->GetComponent<Platform::Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

}  // namespace

// Looks up the parts by path once and keeps the pointers. A part that is not found stays null, so
// the other methods test these pointers before using them.
void ChestRoomScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (auto* safeArea = gameObject().FindChild("SafeArea"))
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  content = gameObject().FindChild("SafeArea/Content");
  chests = gameObject().FindChild("SafeArea/Content/Chests");
  chestsGlow = gameObject().FindChild("SafeArea/Content/ChestsGlow");
  buttonA = gameObject().FindChild("SafeArea/Content/ButtonA");
  buttonB = gameObject().FindChild("SafeArea/Content/ButtonB");
  auto* sprites = gameObject().FindChild("Sprites");
  highlighterSprite = SpriteOf(sprites, "Highlighter");
  presentSprite = SpriteOf(sprites, "Present");
  keySprite = SpriteOf(sprites, "Key");
  SetVisible(false);
}

void ChestRoomScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

// Depends on the navigation screen's header height, which is read once here; a missing navigation
// screen counts as a header of 0.
void ChestRoomScreenManager::InitElements() {
  auto* nav = mainManager->navScreenManager;
  auto* safeArea = gameObject().FindChild("SafeArea");
  auto* areaRT = safeArea ? safeArea->GetComponent<Platform::RectTransform>() : nullptr;
  if (areaRT && content) {
    // The layout is applied before rect() is read, because the scale below is worked out from the
    // resulting size.
    areaRT->ApplyLayout();
    const float header = nav ? nav->headerScaledRectHeight : 0;
    // Fits a 1600 by 2240 design into the space below the header, the tighter side deciding. An
    // area of 1200 by 2440 with a header of 200 gives min(0.75, 1.0), so the scale is 0.75.
    const float scale = std::min(areaRT->rect().width / 1600, (areaRT->rect().height - header) / 2240);
    content->transform().localScale = {scale, scale, 1};
    if (auto* rt = content->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({0, -header});
  }
  if (auto* titleBG = gameObject().FindChild("SafeArea/Content/TitleBG"))
    if (auto* rt = titleBG->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({0, -190});
  // Listed row by row, 350 apart: index 0 is the left end of the first row, 4 the centre and 8 the
  // right end of the last row.
  posArray = {{{-350, 350}, {0, 350}, {350, 350}, {-350, 0}, {0, 0}, {350, 0}, {-350, -350}, {0, -350}, {350, -350}}};
}

// The language code is read on every call, so a changed language shows the next time a text is
// set.
std::string ChestRoomScreenManager::LangString(const char* key) const {
  return mainManager->assetsManager->GetLangString(key, mainManager->retentionManager->GetLangCode());
}

// The path is relative to the content object. A missing object or text component is skipped
// silently.
void ChestRoomScreenManager::SetText(const char* path, const std::string& text) {
  if (auto* o = content ? content->FindChild(path) : nullptr)
    if (auto* t = o->GetComponent<Platform::Text>()) t->text = text;
}

void ChestRoomScreenManager::Set(ChestRoomSource source_, const Content::CategoryDef* progSourceCategoryDef_,
                                 bool isProgDoubleRewards_) {
  ++visitNum;
  source = source_;
  progSourceCategoryDef = progSourceCategoryDef_;
  isProgDoubleRewards = isProgDoubleRewards_;
  SetText("TitleText", Platform::Utf8::ToUpperInvariant(LangString("misc-chest-room")));
  // The prize on offer, not a payout: what one of the chests holds.
  SetText("BestReward/LabelText", LangString("screen-chestroom-prize"));

  auto* engine = scene().Service<Platform::Engine>();
  // Runs from the last position to the first. A failed template ends the loop, but the rest of the
  // visit is still set up: a failure at index 5 leaves the chests at 8, 7 and 6.
  for (int i = 8; i >= 0 && engine && chests; --i) {
    std::string error;
    Platform::GameObject* object = engine->sceneBuilder().Instantiate(CHEST_TEMPLATE, chests, error);
    auto* chest = object ? object->GetComponent<ChestRoomScreen::Chest>() : nullptr;
    if (!chest) {
      Platform::Log::Error("room chest: " + error);
      break;
    }
    if (auto* rt = object->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition(posArray[i]);
    chest->Init(this);
  }

  auto& retention = *mainManager->retentionManager;
  Platform::Random& random = GameScreen::SceneRandom(*this);
  // The forced key applies only to a visit from the banner. The flag is cleared as soon as it is
  // read, so it serves one visit; other sources leave it set for the next banner visit.
  const bool isForceKey = source == ChestRoomSource::CHEST_ROOM_BANNER && retention.GetIsBannerChestRoomForceBestRewardToKey();
  if (isForceKey) retention.SetIsBannerChestRoomForceBestRewardToKey(false);
  const RewardDraws::BestReward best = RewardDraws::DrawBestReward(random, isForceKey);
  bestRewardType = best.type;
  bestRewardCount = best.count;
  // Drawn after the reward, because the reward sets the lowest opening at which it may appear. The
  // index counts openings from 0, not grid positions, so it makes no difference which chest is
  // tapped.
  bestRewardAppearIndex = RewardDraws::DrawBestRewardAppearIndex(random, best.lowestOpening);
  openedChestCount = 0;
  if (auto* o = content ? content->FindChild("BestReward/Icon") : nullptr)
    if (auto* image = o->GetComponent<Platform::Image>()) image->sprite = GetRewardIconSprite(bestRewardType);
  // Only the displayed count is doubled. bestRewardCount keeps the plain value because
  // OnChestClicked doubles it at payout: a count of 3 shows and pays 6, while doubling the field
  // as well would pay 12.
  SetText("BestReward/CountText", std::to_string(bestRewardCount * (isProgDoubleRewards ? 2 : 1)));
  SetText("StatusText", STATUS_OPEN);
  ResetAndHideButtons();
  isOpenChestAllowed = true;
}

void ChestRoomScreenManager::OnChestClicked(ChestRoomScreen::Chest& chest) {
  if (!isOpenChestAllowed) return;
  if (mainManager->audioManager) mainManager->audioManager->PlayClick();
  if (mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
  // Takes the count before raising it, so the first opening is 0. With bestRewardAppearIndex at 4
  // the best reward comes at the fifth opening, in the second round.
  const int i = openedChestCount++;
  ChestRoomRewardType type;
  int amount;
  if (i == bestRewardAppearIndex) {
    type = bestRewardType;
    amount = bestRewardCount;
  } else {
    type = RewardDraws::DrawRoomOpening(GameScreen::SceneRandom(*this));
    amount = 1;
  }
  // Doubling covers both branches: an ordinary opening then pays 2 instead of 1.
  if (isProgDoubleRewards) amount *= 2;

  auto& retention = *mainManager->retentionManager;
  switch (type) {
    case ChestRoomRewardType::HIGHLIGHTER: retention.GrantCurrency(CurrencyType::HIGHLIGHTER, amount); break;
    case ChestRoomRewardType::PRESENT: retention.GrantCurrency(CurrencyType::PRESENT, amount); break;
    case ChestRoomRewardType::KEY: retention.GrantCurrency(CurrencyType::KEY, amount); break;
  }
  // Saved before the chest shows anything, so leaving during the animation does not lose the
  // reward. The result of the cloud save is deliberately ignored.
  retention.SaveLocalData();
  (void)retention.SaveCloudDataAsync();
  // Must follow the grant, so that the header shows the new totals.
  mainManager->navScreenManager->UpdateHeaderInfoButtonCountTexts();

  chest.Open(type, amount);
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  // The glow lives in its own layer and takes over the chest's anchored position. If it cannot be
  // created, the opening still stands without it.
  if (auto* glow = engine && chestsGlow ? engine->sceneBuilder().Instantiate(GLOW_TEMPLATE, chestsGlow, error) : nullptr) {
    auto* from = chest.gameObject().GetComponent<Platform::RectTransform>();
    if (auto* rt = glow->GetComponent<Platform::RectTransform>(); rt && from) rt->SetAnchoredPosition(from->anchoredPosition);
  }

  if (openedChestCount == 3 || openedChestCount == 6) {
    // The gate must close before the watch button is set up below, because
    // SetWatchAdButtonIsInteractable enables the button whenever openings are allowed, even with
    // no video ready.
    isOpenChestAllowed = false;
    SetText("StatusText", STATUS_OPEN_MORE);
    SetButton(buttonA, Platform::Utf8::ToUpperInvariant(LangString("misc-watch-video-ad")), &ChestRoomScreenManager::OnWatchAdButtonClicked);
    SetWatchAdButtonIsInteractable(mainManager->adsManager && mainManager->adsManager->CheckIfRewardedAdReady());
    // The label counts the chests still closed: 6 after the third opening, 3 after the sixth.
    SetButton(buttonB, Replace(LOSE_CHESTS, "{0}", std::to_string(9 - openedChestCount)), &ChestRoomScreenManager::OnExitButtonClicked);
  } else if (openedChestCount == 9) {
    // After the ninth opening no video is offered, and the same button A now leads out of the
    // room. The gate stays open here, which keeps that button enabled when video availability
    // changes.
    SetText("StatusText", "");
    SetButton(buttonA, LangString("misc-continue"), &ChestRoomScreenManager::OnExitButtonClicked);
  }
}

// Gives a button its label and a single action, then shows it. A missing button is skipped.
void ChestRoomScreenManager::SetButton(Platform::GameObject* button, const std::string& label,
                                       void (ChestRoomScreenManager::*action)()) {
  if (!button) return;
  if (auto* o = button->FindChild("LabelText"))
    if (auto* t = o->GetComponent<Platform::Text>()) t->text = label;
  if (auto* b = button->GetComponent<Platform::Button>()) {
    // Button A serves both for the video and for leaving, so the earlier listener has to go;
    // otherwise one press would run both actions.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this, action] { (this->*action)(); });
  }
  button->SetActive(true);
}

// Only the progression and infinity sources name the round: PROGRESSION after 6 openings gives
// "PROG_CHESTROOM_SECOND". The others share one name for both rounds.
std::string ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource source, int openedChestCount) {
  const std::string round = openedChestCount == 3 ? "FIRST" : "SECOND";
  switch (source) {
    case ChestRoomSource::PROGRESSION: return "PROG_CHESTROOM_" + round;
    case ChestRoomSource::INFINITY_: return "INFINITY_CHESTROOM_" + round;
    default: return "MORE_CHESTS";
  }
}

void ChestRoomScreenManager::OnWatchAdButtonClicked() {
  auto* ads = mainManager->adsManager;
  // Availability may have changed since the button was enabled, so it is tested again; a press
  // while a video is showing does nothing.
  if (!ads || ads->isShowingRewardedAd || !ads->CheckIfRewardedAdReady()) return;
  if (mainManager->audioManager) mainManager->audioManager->PlayClick();
  if (mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
  // Copied into the callback, which compares it with the visit running when the reward arrives.
  const int visit = visitNum;
  ads->ShowRewardedAd(WatchAdPlacement(source, openedChestCount), [this, visit] {
    // The room was left (or visited anew) before the reward came: nothing to unlock.
    if (visit != visitNum || !gameObject().activeSelf()) return;
    ResetAndHideButtons();
    SetText("StatusText", STATUS_OPEN);
    // openedChestCount is not reset, so the next round runs on to 6 or 9, where OnChestClicked
    // acts again.
    isOpenChestAllowed = true;
    if (source == ChestRoomSource::CHEST_ROOM_BANNER) mainManager->firebaseManager->AnalyticsLogCustomEvent("chest_room_banner");
  }, nullptr, nullptr);
}

void ChestRoomScreenManager::OnExitButtonClicked() { Exit(); }

// The header may call this in the middle of a round; unopened chests are simply given up, as
// rewards are granted at each opening.
void ChestRoomScreenManager::Exit() {
  auto& retention = *mainManager->retentionManager;
  switch (source) {
    case ChestRoomSource::DAILY_PUZZLE:
    case ChestRoomSource::CHEST_ROOM_BANNER: mainManager->ToLobbyScreen(); return;
    case ChestRoomSource::PROGRESSION: {
      if (!progSourceCategoryDef) {
        mainManager->ToLobbyScreen();
        return;
      }
      const int level = retention.GetProgressionLevelNum(progSourceCategoryDef->key, retention.GetLangCode());
      // Levels 31 and 61 return to the lobby. Otherwise a level above 5, such as 6 or 32, gets the
      // dialog with extended time, and levels up to 5 get the plain win dialog.
      if (level == 31 || level == 61) {
        mainManager->ToLobbyScreen();
      } else if (level > 5) {
        mainManager->dialogsScreenManager->ShowProgWinExtendTimeDialog(*progSourceCategoryDef);
      } else {
        mainManager->dialogsScreenManager->ShowProgWinDialog(*progSourceCategoryDef);
      }
      return;
    }
    case ChestRoomSource::INFINITY_: {
      // The infinity run ends at level 31: its level goes back to 0 and is saved before the lobby
      // opens.
      if (retention.GetInfinityLevelNum() == 31) {
        retention.SetInfinityLevelNum(0);
        retention.SaveLocalData();
        mainManager->ToLobbyScreen();
        return;
      }
      // A run that goes on gets a newly drawn word category. If none exists for the language, the
      // error is reported and the player still reaches the lobby.
      const auto* def = mainManager->assetsManager->GetRandomWordCategoryDef(retention.GetLangCode());
      if (!def) {
        GameScreen::ReportError(mainManager->firebaseManager, "chest room: no word category for the Infinity run - langCode: " +
                                                                   retention.GetLangCode());
        mainManager->ToLobbyScreen();
        return;
      }
      mainManager->ToLevelMapScreen(def, true, false);
      return;
    }
  }
}

void ChestRoomScreenManager::SetWatchAdButtonIsInteractable(bool isInteractable) {
  auto* button = buttonA ? buttonA->GetComponent<Platform::Button>() : nullptr;
  auto* image = buttonA ? buttonA->GetComponent<Platform::Image>() : nullptr;
  if (!button) return;
  // The gate counts as well as the video, because button A is "continue" after the ninth opening:
  // losing the video then must not disable the way out. Flag and tint change only when the state
  // differs, which keeps them in step.
  if (isInteractable || isOpenChestAllowed) {
    if (!button->interactable) {
      button->interactable = true;
      if (image) image->color = INTERACTABLE_COLOR;
    }
  } else if (button->interactable) {
    button->interactable = false;
    if (image) image->color = NOT_INTERACTABLE_COLOR;
  }
}

void ChestRoomScreenManager::OnRAAvailabilityChanged(bool isAvailable) { SetWatchAdButtonIsInteractable(isAvailable); }

void ChestRoomScreenManager::ResetAndHideButtons() {
  for (auto* button : {buttonA, buttonB}) {
    if (!button) continue;
    if (auto* b = button->GetComponent<Platform::Button>()) b->onClick.RemoveAllListeners();
    if (auto* o = button->FindChild("LabelText"))
      if (auto* t = o->GetComponent<Platform::Text>()) t->text = "";
    button->SetActive(false);
  }
  // The watch button may have been disabled for lack of a video. Flag and tint are restored
  // because "continue" reuses the button without setting either.
  auto* a = buttonA ? buttonA->GetComponent<Platform::Button>() : nullptr;
  if (a && !a->interactable) {
    a->interactable = true;
    if (auto* image = buttonA->GetComponent<Platform::Image>()) image->color = INTERACTABLE_COLOR;
  }
}

// Removes the chests and glows but leaves the drawn reward and the counters, which the next Set
// overwrites.
void ChestRoomScreenManager::Clear() {
  ++clearCount;
  for (auto* layer : {chestsGlow, chests})
    if (layer)
      for (Platform::GameObject* child : layer->children()) scene().Destroy(child);
  ResetAndHideButtons();
}

// The final null covers a value outside the enumeration.
Platform::SpritePtr ChestRoomScreenManager::GetRewardIconSprite(ChestRoomRewardType type) const {
  switch (type) {
    case ChestRoomRewardType::HIGHLIGHTER: return highlighterSprite;
    case ChestRoomRewardType::PRESENT: return presentSprite;
    case ChestRoomRewardType::KEY: return keySprite;
  }
  return nullptr;
}

}  // namespace Tessarine::Screens

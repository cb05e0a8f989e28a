/*
 * Lays the stored challenges out as rows of cards above a reset card, or reveals a new set with an
 * animation, and carries a tap to where it leads. Show and OnResetTimeUpdate both check the
 * retention manager's pending flag; when it is set, StartButtonsAnimation clears it and runs
 * Reveal. A tapped card hands its parameters to the dialog, which stores them and asks the manager
 * to hide; the next step follows in the hide's callback. The reveal lives in routines and in
 * tweens under one id, so stopping it takes both StopAllRoutines and KillTweens.
 */
#include "dialogs/DailyChallengeDialog.h"

#include <stdexcept>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/HtmlColor.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/ChallengeSteps.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/SceneRandom.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "platform/system/JsonRead.h"
#include "retention/RetentionManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace C = Core::Constants;
using C::DailyChallengeDialogOnHideAction;
using C::DialogType;
using Platform::Json;
using Platform::Vec2;

namespace {

constexpr const char* BLURRED_SPRITE_PREFIX = "dialog-daily-challenge-blurred-button-";

// Null both when the child is absent and when it has no Text, so one check at the caller covers
// both and a layout without that element simply leaves it unfilled.
Platform::Text* TextAt(Platform::GameObject& root, const std::string& path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

void Place(Platform::GameObject& card, Vec2 pos) {
  if (auto* rect = card.GetComponent<Platform::RectTransform>()) rect->SetAnchoredPosition(pos);
}

// Row 0 sits at the start position and row 2 at start + 2 * increment. Show and Reveal share this,
// so a revealed card lands at the height it has in the resting layout.
float RowY(int row) { return C::CHALLENGE_BUTTON_START_Y_POS + C::CHALLENGE_BUTTON_Y_INC * static_cast<float>(row); }

}  // namespace

// ---- the cards

DailyChallengeDialogChallengeButton::Look DailyChallengeDialogChallengeButton::LookOf(const std::string& rarity) {
  // The first value names a child under both "BG/" and "CompletedBG/" in the card's template, so
  // it has to match the layout's spelling.
  if (rarity == C::CHALLENGE_RARITY_RARE) return {"Rare", Core::HtmlColor("#ffffff"), Core::HtmlColor("#3f215c")};
  if (rarity == C::CHALLENGE_RARITY_LEGENDARY)
    return {"Legendary", Core::HtmlColor("#4b2700"), Core::HtmlColor("#853a00")};
  return {"Common", Core::HtmlColor("#212121"), Core::HtmlColor("#6e708b")};
}

void DailyChallengeDialogChallengeButton::Init(DailyChallengeDialog* dialog, const Screens::StoredChallenge& challenge,
                                               const Screens::ChallengeInfo& info) {
  dailyChallengeDialog = dialog;
  challengeObj = challenge;
  rarity = info.rarity;
  auto& m = dialog->manager();
  auto& card = gameObject();
  const Json& record = challenge.record;
  const bool isRewarded = Platform::JsonRead(record, "is_rewarded", false);
  const Look look = LookOf(rarity);
  if (auto* label = TextAt(card, "GoButton/LabelText")) label->text = PlayerLangString(m, "dialog-dailychallenge-go");
  // Only the chosen background is switched on and no other is switched off, so this counts on a
  // fresh copy whose backgrounds start inactive. A rewarded rare card activates
  // "CompletedBG/Rare", an open one "BG/Rare".
  if (auto* bg = card.FindChild(std::string(isRewarded ? "CompletedBG/" : "BG/") + look.background)) bg->SetActive(true);
  if (auto* check = card.FindChild("Check")) check->SetActive(isRewarded);
  if (auto* go = card.FindChild("GoButton"))
    if (auto* button = go->GetComponent<Platform::Button>()) {
      // Init has to run once per card: a second run on an open card would add a second listener,
      // and one tap would then report twice.
      button->interactable = !isRewarded;
      if (!isRewarded) button->onClick.AddListener([this] { OnGoButtonClicked(); });
    }
  if (auto* t = TextAt(card, "TitleText")) {
    t->text = info.title;
    t->color = look.titleColor;
  }
  if (auto* t = TextAt(card, "CountText")) {
    // A missing count reads as 0, so a record with a current count of 2 and no target shows "2/0"
    // instead of failing.
    t->text = std::to_string(Platform::JsonRead(record, "current_count", 0)) + "/" +
              std::to_string(Platform::JsonRead(record, "target_count", 0));
    t->color = look.countColor;
  }
  if (auto* t = TextAt(card, "RewardBG/RewardText")) t->text = ChallengeRewardText(m, info.rewards);
  if (auto* icon = card.FindChild("Icon"))
    if (auto* image = icon->GetComponent<Platform::Image>()) image->sprite = ChallengeIconSprite(m, info.icon);
}

void DailyChallengeDialogChallengeButton::OnGoButtonClicked() {
  const std::string action = Platform::JsonRead(challengeObj.record, "action", "");
  // The order is a contract with FollowGo: the action comes first, the category key second, and
  // the key is there only for the category action.
  std::vector<std::string> params{action};
  if (action == C::CHALLENGE_ACTION_COMPLETE_CATEGORY) params.push_back(Platform::JsonRead(challengeObj.record, "target_category", ""));
  if (dailyChallengeDialog) dailyChallengeDialog->OnChallengeGoButtonClicked(std::move(params));
}

void DailyChallengeDialogChallengeResetButton::Init(DailyChallengeDialog* dialog) {
  dailyChallengeDialog = dialog;
  auto* staticPart = gameObject().FindChild("Static");
  // Without the Static child the card stays bare: no texts and no listener, so it cannot be
  // tapped.
  if (!staticPart) return;
  auto& m = dialog->manager();
  const std::pair<const char*, const char*> texts[] = {{"Title", "dialog-dailychallenge-challenge-button-title"},
                                                       {"Subtext1", "dialog-dailychallenge-challenge-button-subtext1"},
                                                       {"Subtext2", "dialog-dailychallenge-challenge-button-subtext2"}};
  for (const auto& [element, key] : texts)
    if (auto* t = TextAt(*staticPart, element)) t->text = PlayerLangString(m, key);
  staticPart->SetActive(true);
  if (auto* button = staticPart->GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnButtonClicked(); });
}

void DailyChallengeDialogChallengeResetButton::OnButtonClicked() {
  if (dailyChallengeDialog) dailyChallengeDialog->OnChallengeResetButtonClicked();
}

void DailyChallengeDialogChallengeBlurredButton::Init(Platform::SpritePtr sprite) {
  if (auto* image = gameObject().GetComponent<Platform::Image>()) image->sprite = std::move(sprite);
}

// ---- the dialog

const DialogDescriptor& DailyChallengeDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "DailyChallengeDialog",
      .layout = "Templates/Dialogs/DailyChallengeDialog.json",
      .texts = {{"TitleText", "dialog-dailychallenge-title"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideDailyChallengeDialog,
                             DailyChallengeDialogOnHideAction::NONE)},
  };
  return d;
}

void DailyChallengeDialog::Create() {
  Dialog::Create();
  resetText = TextOf("ResetText");
  elements = Element("ElementsMask/Elements");
  // The templates are kept in the dialog and loaded only while still empty, so a repeated Create
  // looks its elements up again but does not read the files again.
  if (!challengeButtonTemplate) challengeButtonTemplate = GameScreen::TemplateFile("Templates/Dialogs/DailyChallengeDialogChallengeButton.json");
  if (!blurredButtonTemplate) blurredButtonTemplate = GameScreen::TemplateFile("Templates/Dialogs/DailyChallengeDialogChallengeBlurredButton.json");
  if (!resetButtonTemplate) resetButtonTemplate = GameScreen::TemplateFile("Templates/Dialogs/DailyChallengeDialogChallengeResetButton.json");
}

void DailyChallengeDialog::Init(DialogsScreenManager* manager_) {
  Dialog::Init(manager_);
  // Without a rect this is 0, and Reveal then starts its cards at REVEAL_START_OFFSET alone.
  halfWidth = rectTransform ? rectTransform->size().x * 0.5f : 0;
}

void DailyChallengeDialog::SetResetTime() {
  if (!resetText) return;
  const auto* retention = manager().retentionManager;
  resetText->text = LangString("dialog-dailychallenge-resets-in") + " <color=#FE3350>" +
                    (retention ? retention->GetChallengesRemainingClockTimeTillExpire() : std::string()) + "</color>";
}

DailyChallengeDialogChallengeButton* DailyChallengeDialog::AddChallengeCard(const Screens::StoredChallenge& challenge,
                                                                            Vec2 pos) {
  auto* card = GameScreen::MakeCopy<DailyChallengeDialogChallengeButton>(challengeButtonTemplate, elements);
  if (!card) {
    Platform::Log::Error("DailyChallengeDialog: the challenge card template gives no card");
    return nullptr;
  }
  auto* daily = manager().dailyChallengeManager;
  // A record without an id is looked up as -1, and without a challenge manager the card is filled
  // from a default ChallengeInfo. Either way a card is still made, so the row is not left empty.
  card->Init(this, challenge, daily ? daily->GetChallengeInfo(Platform::JsonRead(challenge.record, "id", -1)) : Screens::ChallengeInfo{});
  Place(card->gameObject(), pos);
  return card;
}

Platform::RectTransform* DailyChallengeDialog::AddResetCard() {
  auto* card = GameScreen::MakeCopy<DailyChallengeDialogChallengeResetButton>(resetButtonTemplate, elements);
  if (!card) {
    Platform::Log::Error("DailyChallengeDialog: the reset card template gives no card");
    return nullptr;
  }
  card->Init(this);
  Place(card->gameObject(), Vec2(0, C::CHALLENGE_RESET_BUTTON_Y_POS));
  // Reveal needs the rect to grow the card, while Show ignores it. Null can mean no card or a card
  // without a rect.
  return card->gameObject().GetComponent<Platform::RectTransform>();
}

void DailyChallengeDialog::Show() {
  Clear();  // cards a hide without its after-fade step left behind
  Dialog::Show();
  SetResetTime();
  auto* retention = manager().retentionManager;
  // Reveal builds the challenge cards and the reset card itself, so this branch must return before
  // the resting layout below, or both sets would be there.
  if (retention && retention->GetIsPendingChallengeSlotAnim()) {
    StartButtonsAnimation();
    return;
  }
  const std::vector<Json> records = retention ? retention->GetChallengeArray() : std::vector<Json>{};
  for (size_t i = 0; i < records.size(); ++i)
    AddChallengeCard({static_cast<int>(i), records[i]}, Vec2(0, RowY(static_cast<int>(i))));
  AddResetCard();
}

void DailyChallengeDialog::KillTweens() {
  // Each tween that Reveal starts carries this id, so one call ends them all. A tween added
  // without the id would escape both this and IsRevealing.
  if (auto* tweens = scene().Service<Platform::TweenManager>()) tweens->Kill(C::TWEEN_ID_DAILY_CHALLENGE_DIALOG);
}

bool DailyChallengeDialog::IsRevealing() const {
  const auto* tweens = scene().Service<Platform::TweenManager>();
  // The reset card's growth is the last tween to end, 0.5 s after Reveal's own final wait, so this
  // can still be true when the routine has finished.
  return tweens && tweens->IsTweening(C::TWEEN_ID_DAILY_CHALLENGE_DIALOG);
}

void DailyChallengeDialog::Hide() {
  StopAllRoutines();
  KillTweens();
  // Reveal stops the spin sound in its last step, which a stopped routine never reaches, so the
  // sound has to be ended here.
  if (audioManager) audioManager->StopChallengeSpin();
  Dialog::Hide();
}

std::vector<std::string> DailyChallengeDialog::BuildAndReturnSlotList(int multiplier) {
  // With n slot names, a multiplier of 3 gives 3n entries: each name three times, in random order.
  std::vector<std::string> slots;
  for (int i = 0; i < multiplier; ++i)
    for (std::string_view name : C::CHALLENGE_SLOT_ARRAY) slots.emplace_back(name);
  Core::Helper::ShuffleList(slots, GameScreen::SceneRandom(*this));
  return slots;
}

void DailyChallengeDialog::StartButtonsAnimation() {
  auto* retention = manager().retentionManager;
  // Without a retention manager the list is empty, and the reveal brings in only the reset card.
  std::vector<Json> records = retention ? retention->GetChallengeArray() : std::vector<Json>{};
  // Once per set: a close in the middle of the reveal leaves the next opening at rest.
  if (retention) {
    retention->SetIsPendingChallengeSlotAnim(false);
    retention->SaveLocalData();
  }
  // The records end up in Reveal's by-value parameter, which the coroutine keeps in its own frame,
  // so the list outlives this call and the waits.
  StartRoutine([this, records = std::move(records)]() mutable { return Reveal(std::move(records)); });
}

Platform::Routine DailyChallengeDialog::Reveal(std::vector<Json> challenges) {
  // On opening this holds the reveal back until the slide-in has ended. When OnResetTimeUpdate
  // starts it, the dialog is already showing and the condition holds at once.
  co_await Platform::WaitUntil([this] { return isShowing; });
  if (audioManager) audioManager->PlayChallengeSpin();
  // For a dialog 1000 wide this is 500 + 700 = 1200, so a blurred card runs from 1200 to -1200.
  const float x0 = halfWidth + REVEAL_START_OFFSET;
  auto* assets = manager().assetsManager;
  float d = 0;
  // All rows are set up in one go with no wait between them; only the tween delays spread them
  // out. Row i gets i + 1 rounds of the slot names, so each row spins longer than the one before
  // and the real cards land in row order.
  for (size_t i = 0; i < challenges.size(); ++i) {
    const float y = RowY(static_cast<int>(i));
    const std::vector<std::string> slots = BuildAndReturnSlotList(static_cast<int>(i) + 1);
    // The delay restarts for each row but is declared outside the loop: afterwards it holds the
    // value of the last row, which is the longest, and the total is computed from it.
    d = 0;
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
      auto* blurred = GameScreen::MakeCopy<DailyChallengeDialogChallengeBlurredButton>(blurredButtonTemplate, elements);
      if (blurred) {
        Platform::SpritePtr sprite;
        // A lookup that throws out_of_range costs only the picture: the card still runs, with a
        // null sprite, and the row keeps its timing.
        try {
          if (assets) sprite = assets->GetChallengeBlurredButtonSprite(BLURRED_SPRITE_PREFIX + *it);
        } catch (const std::out_of_range& e) {
          Platform::Log::Warn(e.what());
        }
        blurred->Init(std::move(sprite));
        Place(blurred->gameObject(), Vec2(x0, y));
        // The completion callback destroys the card through this raw pointer once it has crossed.
        // Nothing else may destroy the card while its tween runs, which is why KillTweens has to
        // come before Clear.
        Platform::GameObject* object = &blurred->gameObject();
        if (auto* rect = object->GetComponent<Platform::RectTransform>())
          Platform::AnchorPosX(*rect, -x0, BLURRED_CROSS_SECONDS)
              .SetEase(Platform::Ease::Linear)
              .SetDelay(d)
              .SetId(C::TWEEN_ID_DAILY_CHALLENGE_DIALOG)
              .OnComplete([object] { object->scene().Destroy(object); });
      }
      // The step is half of the 0.35 s crossing, so a card sets off when the one before it is
      // halfway. After 8 blurred cards the delay is 8 * 0.175 = 1.4 s. It advances even when a
      // copy could not be made.
      d += BLURRED_INTERVAL_SECONDS;
    }
    // The real card sets off one interval after the last blurred one, which is then at the middle
    // of its linear run, x = 0. With 8 blurred cards it moves from 1.4 s to 2.1 s.
    if (auto* card = AddChallengeCard({static_cast<int>(i), challenges[i]}, Vec2(x0, y))) {
      if (auto* rect = card->gameObject().GetComponent<Platform::RectTransform>())
        Platform::AnchorPosX(*rect, 0, CARD_LAND_SECONDS)
            .SetEase(Platform::Ease::OutBack)
            .SetDelay(d)
            .SetId(C::TWEEN_ID_DAILY_CHALLENGE_DIALOG);
      // The rarity is copied into the routine, so the sound does not depend on the card still
      // existing when the delay ends.
      StartRoutine([this, rarity = card->rarity, delay = d + RARITY_SOUND_DELAY_SECONDS]() {
        return PlayChallengeButtonSFXAfterDelay(rarity, delay);
      });
    }
  }
  // The moment the last row's card has landed: 1.4 + 0.7 = 2.1 s if that row had 8 blurred cards.
  // An empty set still waits 0.7 s before the reset card appears.
  const float total = challenges.empty() ? CARD_LAND_SECONDS : d + CARD_LAND_SECONDS;
  if (auto* rect = AddResetCard()) {
    Platform::Transform& t = rect->gameObject().transform();
    // The template's own scale is the tween's target, so it is read before x and y are zeroed. The
    // card exists from the start of the reveal but stays invisible until the total has passed.
    const Platform::Vec3 scale = t.localScale;
    t.localScale = Platform::Vec3(0, 0, scale.z);
    Platform::Scale(t, scale, RESET_CARD_GROW_SECONDS)
        .SetEase(Platform::Ease::OutBack)
        .SetDelay(total)
        .SetId(C::TWEEN_ID_DAILY_CHALLENGE_DIALOG);
  }
  // This wait starts together with the tween delays, so the spin sound ends as the last card lands
  // and the reset card begins to grow.
  co_await Platform::WaitForSeconds(total);
  if (audioManager) audioManager->StopChallengeSpin();
}

Platform::Routine DailyChallengeDialog::PlayChallengeButtonSFXAfterDelay(std::string rarity, float delay) {
  co_await Platform::WaitForSeconds(delay);
  if (!audioManager) co_return;
  // An unknown rarity plays nothing here, although LookOf draws such a card as common.
  if (rarity == C::CHALLENGE_RARITY_COMMON) audioManager->PlayChallengeButtonCommon();
  else if (rarity == C::CHALLENGE_RARITY_RARE) audioManager->PlayChallengeButtonRare();
  else if (rarity == C::CHALLENGE_RARITY_LEGENDARY) audioManager->PlayChallengeButtonLegendary();
}

void DailyChallengeDialog::OnResetTimeUpdate() {
  // A running reveal is not interrupted. If another set arrives meanwhile, its pending flag stays
  // set and a later call picks it up.
  if (!isShowing || IsRevealing()) return;
  SetResetTime();
  auto* retention = manager().retentionManager;
  if (!retention || !retention->GetIsPendingChallengeSlotAnim()) return;
  // The poll has just replaced an expired set: reveal it in place.
  StopAllRoutines();
  // The tweens go before Clear, since they hold pointers to the cards that Clear destroys.
  KillTweens();
  Clear();
  StartButtonsAnimation();
}

void DailyChallengeDialog::OnChallengeGoButtonClicked(std::vector<std::string> paramsList) {
  if (isTransitioning) return;
  if (vibrationManager) vibrationManager->Vibrate();
  // Stored before the hide, because the hide's callback reads the list. The check on
  // isTransitioning keeps a second tap during the slide from replacing it.
  clickedButtonParamsList = std::move(paramsList);
  manager().HideDailyChallengeDialog(DailyChallengeDialogOnHideAction::GO);
}

void DailyChallengeDialog::OnChallengeResetButtonClicked() {
  if (isTransitioning) return;
  if (vibrationManager) vibrationManager->Vibrate();
  manager().HideDailyChallengeDialog(DailyChallengeDialogOnHideAction::RESET);
}

void DailyChallengeDialog::Clear() {
  if (!elements) return;
  // Iterates over a copy, so the loop does not depend on what Destroy does to the parent's list of
  // children.
  const std::vector<Platform::GameObject*> cards = elements->children();
  for (Platform::GameObject* card : cards) scene().Destroy(card);
}

// ---- its show and hide

namespace {

// Where a Go button leads, by the challenge's action.
void FollowGo(DialogsScreenManager& m, const std::vector<std::string>& params, Platform::Random& random) {
  const std::string action = params.empty() ? std::string() : params.front();
  if (action == C::CHALLENGE_ACTION_COMPLETE_CATEGORY) {
    // The category as if tapped in the lobby; a key the player's language lacks leads nowhere.
    const std::string key = params.size() > 1 ? params[1] : std::string();
    const Content::CategoryDef* def =
        m.assetsManager && m.retentionManager ? m.assetsManager->GetCategoryDef(key, m.retentionManager->GetLangCode(), true)
                                              : nullptr;
    if (!def || !m.nuLobbyScreenManager) {
      Platform::Log::Warn("DailyChallengeDialog: Go on the category \"" + key + "\", which the language lacks");
      return;
    }
    const auto& bgKeys = C::NULOBBY_CATEGORY_BUTTON_NORMAL_BG_KEY_ARRAY;
    // The upper bound of Range is exclusive, so passing the size yields an index from 0 to size -
    // 1.
    const std::string bgKey(bgKeys[static_cast<size_t>(random.Range(0, static_cast<int>(bgKeys.size())))]);
    const Platform::SpritePtr bg = m.nuLobbyScreenManager->GetCategoryButtonBGSprite(bgKey);
    m.nuLobbyScreenManager->OnCategoryButtonClicked(*def, bg.get());
  } else if (action == C::CHALLENGE_ACTION_COMPLETE_MULTIPLAYER || action == C::CHALLENGE_ACTION_WIN_MULTIPLAYER) {
    if (m.mainManager) m.mainManager->ToMultiplayerQuickMatchScreen("");
  } else if (action == C::CHALLENGE_ACTION_COMPLETE_INFINITY || action == C::CHALLENGE_ACTION_UNLOCK_INFINITY) {
    if (m.nuLobbyScreenManager) m.nuLobbyScreenManager->OnFeatureButtonClicked(C::NuLobbyFeatureButtonType::INFINITY_);
  } else if (action == C::CHALLENGE_ACTION_LOGIN) {
    // A player whose auth properties are already set gets no dialog: Go then just closes this one.
    if (m.retentionManager && !m.retentionManager->CheckIfAuthPropsSet())
      m.AddToPendingDialogList(DialogType::SIGN_IN, {}, false, false);
  } else if (action == C::CHALLENGE_ACTION_STARTS_WITH || action == C::CHALLENGE_ACTION_ENDS_WITH ||
             action == C::CHALLENGE_ACTION_FIND_WORDS || action == C::CHALLENGE_ACTION_COMPLETE_EASY ||
             action == C::CHALLENGE_ACTION_COMPLETE_MEDIUM || action == C::CHALLENGE_ACTION_COMPLETE_HARD ||
             action == C::CHALLENGE_ACTION_COMPLETE_PROGRESSION) {
    m.AddToPendingDialogList(DialogType::CHALLENGE_DESCRIPTION, {action}, false, false);
  }
}

}  // namespace

void DialogsScreenManager::ShowDailyChallengeDialog() {
  ShowDialog(*dailyChallengeDialog);
}

void DialogsScreenManager::UpdateDailyChallengeDialogResetTime() {
  if (dailyChallengeDialog) dailyChallengeDialog->OnResetTimeUpdate();
}

void DialogsScreenManager::HideDailyChallengeDialog(DailyChallengeDialogOnHideAction onHideAction) {
  if (!dailyChallengeDialog) return;
  // The cards are destroyed first, whichever action follows; NONE does nothing more. Clear leaves
  // clickedButtonParamsList alone, so the tapped card's parameters are still there for GO, the
  // only case that reads them.
  HideDialog(*dailyChallengeDialog, [this, onHideAction] {
    dailyChallengeDialog->Clear();
    if (onHideAction == DailyChallengeDialogOnHideAction::RESET)
      AddToPendingDialogList(DialogType::CHALLENGE_RESET, {}, true, false);
    else if (onHideAction == DailyChallengeDialogOnHideAction::GO)
      FollowGo(*this, dailyChallengeDialog->clickedButtonParamsList, GameScreen::SceneRandom(*this));
  });
}

}  // namespace Tessarine::DialogsScreen

/*
 * Shows one category's progression and its infinite-mode records, and lets the player share an
 * invitation to the game. Init passes the managers on to three difficulty indicators, which read
 * their own figures when Set hands them the category key. A show only parks the category in
 * categoryToSet; Show slides the dialog in first and then calls Set, which zeroes the bar and
 * starts a routine that waits for isShowing before animating. Hide stops that routine and finishes
 * its tweens, found through a shared tween id, before the slide-out.
 */
#include "dialogs/CategoryStatsDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemServices.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::GameDifficulty;

namespace {

// Progression levels make one lap in 30; the bar shows the first lap, the percentage both.
constexpr float LEVELS_PER_LAP = 30;

// English stands in when there is no retention manager to name the player's language.
std::string LangOf(const Retention::RetentionManager* retention) { return retention ? retention->GetLangCode() : "en"; }

}  // namespace

// ---- one difficulty's indicator

std::string CategoryStatsDialogInfDiffStatsIndicator::BestTimeText(int seconds) {
  return GameScreen::HeaderClock::SecondsToTimeSpanString(seconds);
}

// Gives null both for a missing child and for a child without a text component, so callers test
// the result and a layout may leave a text out.
Platform::Text* CategoryStatsDialogInfDiffStatsIndicator::TextAt(const char* name) const {
  auto* object = gameObject().FindChild(name);
  return object ? object->GetComponent<Platform::Text>() : nullptr;
}

// Copies the managers from the dialog, which must therefore have its own pointers set before this
// is called.
void CategoryStatsDialogInfDiffStatsIndicator::Init(CategoryStatsDialog* dialog, GameDifficulty difficulty_) {
  categoryStatsDialog = dialog;
  assetsManager = dialog->assetsManager;
  retentionManager = dialog->retentionManager;
  difficulty = difficulty_;
  bgImage = gameObject().GetComponent<Platform::Image>();
  if (bgImage) {
    switch (difficulty) {
      case GameDifficulty::EASY: bgImage->color = Platform::Color::FromBytes(0x7e, 0xbe, 0x22); break;
      case GameDifficulty::MEDIUM: bgImage->color = Platform::Color::FromBytes(0xf1, 0x4e, 0x51); break;
      case GameDifficulty::HARD: bgImage->color = Platform::Color::FromBytes(0xac, 0x3a, 0xf2); break;
      // A value outside the three difficulties gets a white background, and in OnUpdateLanguage an
      // empty title.
      default: bgImage->color = Platform::Color::White(); break;
    }
  }
  OnUpdateLanguage();
}

void CategoryStatsDialogInfDiffStatsIndicator::OnUpdateLanguage() {
  auto lang = [this](const std::string& key) {
    // Without an assets manager the key itself is displayed.
    return assetsManager ? assetsManager->GetLangString(key, LangOf(retentionManager)) : key;
  };
  std::string titleKey;
  switch (difficulty) {
    case GameDifficulty::EASY: titleKey = "misc-difficulty-easy"; break;
    case GameDifficulty::MEDIUM: titleKey = "misc-difficulty-medium"; break;
    case GameDifficulty::HARD: titleKey = "misc-difficulty-hard"; break;
  }
  if (auto* t = TextAt("TitleText")) t->text = titleKey.empty() ? "" : lang(titleKey);
  if (auto* t = TextAt("CompletionsTitleText")) t->text = lang("dialog-categorystats-completions");
  if (auto* t = TextAt("BestTimeTitleText")) t->text = lang("misc-best-time");
}

// Completions and best time are looked up by category, difficulty and language together, so the
// same category can show other figures after a language change. Without a retention manager the
// texts keep what they had.
void CategoryStatsDialogInfDiffStatsIndicator::Set(const std::string& categoryKey) {
  if (!retentionManager) return;
  const std::string langCode = retentionManager->GetLangCode();
  if (auto* t = TextAt("CompletionsValueText"))
    t->text = std::to_string(retentionManager->GetInfiniteCompletionCount(categoryKey, difficulty, langCode));
  if (auto* t = TextAt("BestTimeValueText"))
    t->text = BestTimeText(retentionManager->GetInfiniteBestSeconds(categoryKey, difficulty, langCode));
}

// ---- the dialog

const DialogDescriptor& CategoryStatsDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "CategoryStatsDialog",
      .layout = "Templates/Dialogs/CategoryStatsDialog.json",
      .texts = {{"ProgPanel/Title", "dialog-categorystats-prog-mode"},
                {"InfPanel/Title", "dialog-categorystats-inf-mode"},
                {"ShareButton", "misc-share"}},
      .buttons = {{"ExitButton", GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().HideCategoryStatsDialog(); }},
                  {"ShareButton", GUARD_SLIDING,
                   [](Dialog& dialog) { static_cast<CategoryStatsDialog&>(dialog).OnShareButtonClicked(); }}},
  };
  return d;
}

// Looks the elements up once and keeps the pointers. Any of them may be null if the layout lacks
// the element or its component, which is why later uses test them.
void CategoryStatsDialog::Create() {
  Dialog::Create();
  titleText = TextOf("TitleText");
  if (auto* mask = Element("ProgPanel/ProgressBar/Mask")) progressBarMaskImage = mask->GetComponent<Platform::Image>();
  percText = TextOf("ProgPanel/PercText");
  auto indicator = [this](const char* name) {
    auto* object = Element(std::string("InfPanel/") + name);
    return object ? object->GetComponent<CategoryStatsDialogInfDiffStatsIndicator>() : nullptr;
  };
  infEasyIndicator = indicator("EasyIndicator");
  infMediumIndicator = indicator("MediumIndicator");
  infHardIndicator = indicator("HardIndicator");
}

void CategoryStatsDialog::Init(DialogsScreenManager* manager) {
  // Both pointers are set before the indicators' Init calls below, since each indicator copies
  // them from this dialog.
  assetsManager = manager->assetsManager;
  retentionManager = manager->retentionManager;
  Dialog::Init(manager);
  if (infEasyIndicator) infEasyIndicator->Init(this, GameDifficulty::EASY);
  if (infMediumIndicator) infMediumIndicator->Init(this, GameDifficulty::MEDIUM);
  if (infHardIndicator) infHardIndicator->Init(this, GameDifficulty::HARD);
}

void CategoryStatsDialog::OnUpdateLanguage() {
  SetTexts();
  for (auto* indicator : {infEasyIndicator, infMediumIndicator, infHardIndicator})
    if (indicator) indicator->OnUpdateLanguage();
}

// Level 1 gives 0 / 30 = 0 and level 0 gives a negative share, so both stay at an empty bar and
// "0%" with no animation. Level 16 gives 15 / 30 = 0.5 and animates to half a bar and "50%".
void CategoryStatsDialog::Set(const Content::CategoryDef& categoryDef) {
  if (titleText) titleText->text = categoryDef.title;
  const int levelNum = retentionManager ? retentionManager->GetProgressionLevelNum(categoryDef.key, LangOf(retentionManager)) : 0;
  // Reset first, because the dialog is reused and would otherwise show the previous category's
  // result until the animation starts.
  if (progressBarMaskImage) progressBarMaskImage->fillAmount = 0;
  if (percText) percText->text = "0%";
  const float progPerc = static_cast<float>(levelNum - 1) / LEVELS_PER_LAP;
  if (progPerc > 0) PlayAnimWhenReady(progPerc);
  for (auto* indicator : {infEasyIndicator, infMediumIndicator, infHardIndicator})
    if (indicator) indicator->Set(categoryDef.key);
}

// Set runs while the dialog may still be sliding in, so the animation is put in a routine that
// holds it back until isShowing turns true.
void CategoryStatsDialog::PlayAnimWhenReady(float progPerc) {
  StartRoutine([this, progPerc]() -> Platform::Routine {
    co_await Platform::WaitUntil([this] { return isShowing; });
    // Serves as both the bar's target and the duration of the two tweens, so a longer bar takes
    // longer and the speed stays the same. At level 46 the share is 45 / 30 = 1.5: d is 1, the bar
    // fills completely, and the text counts to "150%" in that same time.
    const float d = std::clamp(progPerc, 0.0f, 1.0f);
    if (progressBarMaskImage)
      Platform::FillAmount(*progressBarMaskImage, d, d)
          .SetEase(Platform::Ease::Linear)
          .SetId(Core::Constants::TWEEN_ID_CATEGORY_STATS_DIALOG);
    // Runs to the unclamped share, unlike the bar, and carries the same id so that Hide can end
    // both tweens with one Kill.
    Platform::TweenValue<float>(*this, 0.0f, progPerc, d,
                                [this](float v) {
                                  // A hair over the float's error, so that 0.5 reads 50 and not 49.
                                  if (percText) percText->text = std::to_string(static_cast<int>(std::floor(v * 100 + 1e-4f))) + "%";
                                })
        .SetEase(Platform::Ease::Linear)
        .SetId(Core::Constants::TWEEN_ID_CATEGORY_STATS_DIALOG);
  });
}

// Takes the parked category and leaves null behind, so a later Show without a new category does
// not fill the dialog again.
void CategoryStatsDialog::Show() {
  Dialog::Show();
  // Filled once active: the bar's animation is a routine, and it waits for the slide-in.
  if (const Content::CategoryDef* def = std::exchange(categoryToSet, nullptr)) Set(*def);
}

// Routines stop before the tweens are killed: one still waiting for the slide-in could otherwise
// start new tweens after the Kill. Its last argument makes the tweens jump to their end values
// instead of freezing halfway.
void CategoryStatsDialog::Hide() {
  StopAllRoutines();
  if (auto* tweens = scene().Service<Platform::TweenManager>();
      tweens && tweens->IsTweening(Core::Constants::TWEEN_ID_CATEGORY_STATS_DIALOG))
    tweens->Kill(Core::Constants::TWEEN_ID_CATEGORY_STATS_DIALOG, true);
  Dialog::Hide();
}

// The share sheet gets the invitation and address joined as the message, then each of them
// separately. Without that service the click does nothing.
void CategoryStatsDialog::OnShareButtonClicked() {
  const std::string invitation = LangString("misc-come-play-zqv");
  const std::string url = StorePageURL();
  if (auto* share = scene().Service<Platform::ShareSheet>()) share->Share(invitation + " " + url, invitation, url);
}

// ---- its show and hide

void DialogsScreenManager::ShowCategoryStatsDialog(const Content::CategoryDef& categoryDef) {
  // The category is held by address from here until Show takes it, so it must stay alive at least
  // until the dialog has been filled.
  ShowDialog(*categoryStatsDialog, [this, &categoryDef] { categoryStatsDialog->categoryToSet = &categoryDef; });
}

void DialogsScreenManager::HideCategoryStatsDialog() {
  if (categoryStatsDialog) HideDialog(*categoryStatsDialog, {});
}

}  // namespace Tessarine::DialogsScreen

/*
 * Shows how many highlighters were earned and settles an optional doubling when the dialog closes.
 * ShowEarnHighlighterDialog passes Set to ShowDialog as a callback, and Set stores the amount that
 * a later doubling credits. The buttons and the rewarded video all leave through
 * HideEarnHighlighterDialog and differ only in the action they pass. That method does the
 * crediting or the header refresh before the dialog goes, and any screen change in the callback it
 * gives to HideDialog.
 */
#include "dialogs/EarnHighlighterDialog.h"

#include "core/Constants.h"
#include "dialogs/CurrencyCredit.h"
#include "dialogs/DialogsScreenManager.h"
#include "core/MainManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::EarnHighlighterDialogOnHideAction;

namespace {
constexpr float HIGHLIGHTER_SCALE_IN_SECONDS = 1;
// Used for the descriptor's video button, its label and its visibility, so it must match the
// element in the layout. Set also spells the name out in the path to the amount's text.
constexpr const char* WATCH_AD_BUTTON = "WatchAdButton";
}  // namespace

const DialogDescriptor& EarnHighlighterDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "EarnHighlighterDialog",
      .layout = "Templates/Dialogs/EarnHighlighterDialog.json",
      .texts = {{"SubText", "dialog-earnhighlighter-subtext-double-reward"}, {"CloseButton", "misc-close"}},
      // Neither closes under a playing video: its reward would reach a closed dialog.
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideEarnHighlighterDialog,
                             EarnHighlighterDialogOnHideAction::NONE, GUARD_SLIDING | GUARD_VIDEO_PLAYING),
                  HideButton("CloseButton", &DialogsScreenManager::HideEarnHighlighterDialog,
                             EarnHighlighterDialogOnHideAction::NONE, GUARD_SLIDING | GUARD_VIDEO_PLAYING)},
      .watchVideoButtons = {{.element = WATCH_AD_BUTTON,
                             .placement = std::string(Constants::ADS_RWD_PLACEMENT_BANNER_HIGHLIGHTER_DOUBLE),
                             .enabledColor = Platform::Color::FromBytes(171, 58, 243),
                             .onReward =
                                 [](Dialog& dialog) {
                                   // Nothing is credited here: the action tells the hide to add
                                   // the amount, so reward and closing take one path.
                                   dialog.manager().HideEarnHighlighterDialog(
                                       EarnHighlighterDialogOnHideAction::DOUBLE_REWARD);
                                 }}},
      .hasSunray = true,
  };
  return d;
}

std::string EarnHighlighterDialog::TitleText(int earnCount) {
  // The plural starts at 2: 1 gives "+1 Highlighter" and 3 gives "+3 Highlighters".
  return "You Earned <color=#E84855>+" + std::to_string(earnCount) + "</color> Highlighter" +
         (earnCount < 2 ? "" : "s");
}

void EarnHighlighterDialog::Create() {
  Dialog::Create();
  // Stays null if the layout has no such element; Show then leaves out the scaling.
  if (auto* picture = Element("Highlighter")) highlighter = &picture->transform();
}

void EarnHighlighterDialog::OnUpdateLanguage() {
  SetTexts();
  // This label is not in the descriptor's texts because it needs upper-casing, so each language
  // change must set it here.
  if (auto* label = TextOf(WATCH_AD_BUTTON)) label->text = Platform::Utf8::ToUpperInvariant(LangString("misc-watch-an-ad"));
}

void EarnHighlighterDialog::Set(int earnCount_, bool isAllowDoubleReward) {
  // Kept for the hide, which credits this amount after a watched video.
  earnCount = earnCount_;
  if (auto* title = TextOf("TitleText")) title->text = TitleText(earnCount);
  if (auto* count = TextOf("HighlighterCountBG/CountText"); count && manager().retentionManager)
    count->text = std::to_string(manager().retentionManager->GetHighlighterCount());
  if (auto* amount = TextOf("WatchAdButton/HighlighterCount/CountBG/Text")) amount->text = std::to_string(earnCount);
  // The offer and the close button exclude each other: true shows the subtext and the video button
  // and hides CloseButton, false does the reverse. ExitButton is not touched.
  for (const char* offer : {"SubText", WATCH_AD_BUTTON})
    if (auto* o = Element(offer)) o->SetActive(isAllowDoubleReward);
  if (auto* close = Element("CloseButton")) close->SetActive(!isAllowDoubleReward);
}

void EarnHighlighterDialog::Show() {
  // Set before the slide begins, so the button does not change its look on the way in.
  SetWatchAdButtonByAvailability();
  Dialog::Show();
  if (highlighter) ScaleInWhenShown(*highlighter, highlighterTween, HIGHLIGHTER_SCALE_IN_SECONDS);
}

void EarnHighlighterDialog::Hide() {
  // Routines stop before the tween is killed, so none still waiting can start it again afterwards.
  StopAllRoutines();
  highlighterTween.Kill();
  Dialog::Hide();
}

// ---- its show and hide

void DialogsScreenManager::ShowEarnHighlighterDialog(int earnCount, bool isAllowDoubleReward) {
  ShowDialog(*earnHighlighterDialog,
             [this, earnCount, isAllowDoubleReward] { earnHighlighterDialog->Set(earnCount, isAllowDoubleReward); });
}

void DialogsScreenManager::HideEarnHighlighterDialog(EarnHighlighterDialogOnHideAction onHideAction) {
  // Tested before any credit, so a call refused here adds nothing and leaves the header alone.
  if (!earnHighlighterDialog || !earnHighlighterDialog->IsHideable()) return;
  // With an earnCount of 3 a watched video adds 3 more to the 3 already credited, 6 in all. Any
  // other action only refreshes the header's count.
  if (onHideAction == EarnHighlighterDialogOnHideAction::DOUBLE_REWARD)
    CreditHighlighters(*this, earnHighlighterDialog->earnCount);
  else if (navScreenManager)
    navScreenManager->UpdateHeaderInfoButtonCountText(Constants::HeaderInfoButtonType::HIGHLIGHTER);
  // Screen and mode are read when the callback runs. Only a FREE_HIGHLIGHTERS game still on the
  // game screen returns to the lobby; otherwise the player stays where they are.
  HideDialog(*earnHighlighterDialog, [this] {
    if (navScreenManager && navScreenManager->screenState == Constants::ScreenState::GAME && gameScreenManager &&
        gameScreenManager->mode == Constants::GameMode::FREE_HIGHLIGHTERS && mainManager)
      mainManager->ToLobbyScreen();
  });
}

}  // namespace Tessarine::DialogsScreen

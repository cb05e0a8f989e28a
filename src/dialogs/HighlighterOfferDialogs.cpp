/*
 * Builds the two rewarded-video offers from one descriptor template and holds the manager methods
 * that show and hide them. A watched video reaches the button's reward handler, which informs the
 * game screen and then calls the offer's own hide method with REWARD. That hide method credits the
 * highlighters before it starts closing the dialog, while the exit button passes NONE and so
 * credits nothing.
 */
#include "dialogs/HighlighterOfferDialogs.h"

#include "core/Constants.h"
#include "dialogs/CurrencyCredit.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::FreeHintsDialogOnHideAction;
using Constants::OutOfHighlightsDialogOnHideAction;

namespace {

const Platform::Color WATCH_VIDEO_YELLOW = Platform::Color::FromBytes(254, 221, 36);

// The one descriptor of both offers, filled from the row of their table.
template <typename Action>
DialogDescriptor OfferDescriptor(std::string className, std::string textPrefix, std::string_view placement,
                                 void (DialogsScreenManager::*hide)(Action)) {
  // The class name also gives the layout path, and the prefix gives the text keys:
  // "FreeHintsDialog" with "dialog-freehints" leads to "Templates/Dialogs/FreeHintsDialog.json"
  // and "dialog-freehints-title". Renaming a class string therefore means renaming its layout.
  return {
      .className = className,
      .layout = "Templates/Dialogs/" + className + ".json",
      .texts = {{"TitleText", textPrefix + "-title"},
                {"SubText", textPrefix + "-subtext"},
                {"WatchAdButton", "misc-watch-video-ad"}},
      .buttons = {HideButton("ExitButton", hide, Action::NONE, GUARD_SLIDING | GUARD_VIDEO_PLAYING)},
      .watchVideoButtons = {{.element = "WatchAdButton",
                             .placement = std::string(placement),
                             .enabledColor = WATCH_VIDEO_YELLOW,
                             .onReward =
                                 [hide](Dialog& dialog) {
                                   // The hide method is captured as a member pointer, so this one
                                   // handler closes whichever offer it was built for.
                                   auto& m = dialog.manager();
                                   if (m.gameScreenManager) m.gameScreenManager->OnWatchRewardedAd();
                                   (m.*hide)(Action::REWARD);
                                 }}},
  };
}

}  // namespace

void HighlighterOfferDialog::Show() {
  // Availability is applied before the base class shows the dialog, so the button does not carry
  // over the state of an earlier showing.
  SetWatchAdButtonByAvailability();
  Dialog::Show();
}

const DialogDescriptor& FreeHintsDialog::Descriptor() {
  static const DialogDescriptor d =
      OfferDescriptor("FreeHintsDialog", "dialog-freehints", PLACEMENT, &DialogsScreenManager::HideFreeHintsDialog);
  return d;
}

const DialogDescriptor& OutOfHighlightsDialog::Descriptor() {
  static const DialogDescriptor d = OfferDescriptor("OutOfHighlightsDialog", "dialog-outofhighlights", PLACEMENT,
                                                    &DialogsScreenManager::HideOutOfHighlightsDialog);
  return d;
}

// The balance changes first, then the local save, then the upload, so both saves are started with
// the new amount. Without a retention manager nothing is credited or redrawn.
void CreditHighlighters(DialogsScreenManager& m, int amount) {
  if (!m.retentionManager) return;
  m.retentionManager->GrantCurrency(Constants::CurrencyType::HIGHLIGHTER, amount);
  m.retentionManager->SaveLocalData();
  // Nobody waits for the upload: it reports its own fault.
  (void)m.retentionManager->SaveCloudDataAsync();
  if (!m.navScreenManager) return;
  m.navScreenManager->UpdateHeaderInfoButtonCountText(Constants::HeaderInfoButtonType::HIGHLIGHTER);
  // The game screen's own count is redrawn only while that screen is the current one; the header's
  // count is redrawn in either case.
  if (m.navScreenManager->screenState == Constants::ScreenState::GAME && m.gameScreenManager)
    m.gameScreenManager->UpdateHighlighterCountText();
}

// ---- their shows and hides

void DialogsScreenManager::ShowFreeHintsDialog() {
  ShowDialog(*freeHintsDialog);
}

void DialogsScreenManager::HideFreeHintsDialog(FreeHintsDialogOnHideAction onHideAction) {
  // This check comes before the credit, so a call made while the dialog cannot be hidden grants
  // nothing.
  if (!freeHintsDialog || !freeHintsDialog->IsHideable()) return;
  if (onHideAction == FreeHintsDialogOnHideAction::REWARD) CreditHighlighters(*this, FreeHintsDialog::GRANT);
  HideDialog(*freeHintsDialog, {});
}

void DialogsScreenManager::ShowOutOfHighlightsDialog() {
  ShowDialog(*outOfHighlightsDialog);
}

void DialogsScreenManager::HideOutOfHighlightsDialog(OutOfHighlightsDialogOnHideAction onHideAction) {
  if (!outOfHighlightsDialog || !outOfHighlightsDialog->IsHideable()) return;
  if (onHideAction == OutOfHighlightsDialogOnHideAction::REWARD) CreditHighlighters(*this, OutOfHighlightsDialog::GRANT);
  HideDialog(*outOfHighlightsDialog, {});
}

}  // namespace Tessarine::DialogsScreen

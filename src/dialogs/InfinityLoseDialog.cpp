/*
 * Handles the end of an Infinity level's time by selling more seconds or a fresh run for keys, or
 * by ending the run. Set compares the key balance with both prices, and the two paid buttons act
 * only when their flag is true. The hide method checks the balance again after the dialog closes,
 * then spends, saves and moves on. Whatever does not match a paid action there ends the run and
 * returns to the lobby.
 */
#include "dialogs/InfinityLoseDialog.h"

#include <algorithm>

#include "core/HtmlColor.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/InfinitySteps.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::InfinityLoseDialogOnHideAction;

namespace {

constexpr float LABEL_OUTLINE_WIDTH = 0.5f;

// A button that hides with its action only when the keys cover it.
DialogButton KeyedButton(std::string element, bool InfinityLoseDialog::*isEnough, InfinityLoseDialogOnHideAction action) {
  // The flag is passed as a member pointer and read at each tap, so one shared descriptor follows
  // the current balance. When the flag is false the handler does nothing and the dialog stays
  // open.
  return {std::move(element), GUARD_SLIDING, [isEnough, action](Dialog& dialog) {
            if (static_cast<InfinityLoseDialog&>(dialog).*isEnough) dialog.manager().HideInfinityLoseDialog(action);
          }};
}

}  // namespace

const DialogDescriptor& InfinityLoseDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "InfinityLoseDialog",
      .layout = "Templates/Dialogs/InfinityLoseDialog.json",
      .texts = {{"TitleText", "dialog-infinitylose-title"},
                {"SubText", "dialog-infinitylose-subtext"},
                {"KeepGoingButton", "dialog-infinitylose-keep-going"},
                {"StartOverButton", "misc-start-over"}},
      .upperCaseTexts = {"KeepGoingButton", "StartOverButton"},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideInfinityLoseDialog,
                             InfinityLoseDialogOnHideAction::EXIT),
                  KeyedButton("KeepGoingButton", &InfinityLoseDialog::isKeepGoingKeysEnough,
                              InfinityLoseDialogOnHideAction::KEEP_GOING),
                  KeyedButton("StartOverButton", &InfinityLoseDialog::isStartOverKeysEnough,
                              InfinityLoseDialogOnHideAction::START_OVER)},
  };
  return d;
}

// Clamping keeps the index inside the table: with 30 entries, level 0 is read as 1 and level 31 as
// 30, while level 7 reads entry 6. A changed level is logged and, where Firebase is present,
// reported, but the player still gets the seconds.
int InfinityLoseDialog::KeepGoingSeconds(int infinityLevelNum, DialogsScreenManager& manager) {
  const auto& table = Core::Constants::PROG_WORDS_SECONDS_ARRAY;
  const int last = static_cast<int>(table.size());
  const int level = std::clamp(infinityLevelNum, 1, last);
  if (level != infinityLevelNum) {
    const std::string message = "caught error - InfinityLoseDialog keep going at infinity level " +
                                std::to_string(infinityLevelNum) + ", read as level " + std::to_string(level);
    Platform::Log::Error(message);
    if (manager.firebaseManager) manager.firebaseManager->CrashlyticsLogException(message);
  }
  return table[static_cast<size_t>(level - 1)];
}

void InfinityLoseDialog::Init(DialogsScreenManager* manager) {
  // The base class is initialised before the labels are looked up; a label that is not found is
  // skipped.
  Dialog::Init(manager);
  const std::pair<const char*, Platform::Color> outlines[] = {{"KeepGoingButton", Core::HtmlColor("#3e5e11")},
                                                                {"StartOverButton", Core::HtmlColor("#84292b")}};
  for (const auto& [element, color] : outlines)
    if (auto* label = TextOf(element)) {
      label->outlineWidth = LABEL_OUTLINE_WIDTH;
      label->outlineColor = color;
    }
}

void InfinityLoseDialog::Set() {
  // With 0 keys neither button is covered, with 1 only starting over, with 2 or more both. A
  // missing retention manager counts as 0 keys.
  const int keys = manager().retentionManager ? manager().retentionManager->GetKeyCount() : 0;
  isKeepGoingKeysEnough = keys >= KEEP_GOING_KEYS;
  isStartOverKeysEnough = keys >= START_OVER_KEYS;
  if (auto* o = Element("KeepGoingButton/Key")) o->SetActive(isKeepGoingKeysEnough);
  if (auto* o = Element("StartOverButton/Key")) o->SetActive(isStartOverKeysEnough);
}

// ---- its show and hide

void DialogsScreenManager::ShowInfinityLoseDialog() {
  ShowDialog(*infinityLoseDialog, [this] { infinityLoseDialog->Set(); });
}

void DialogsScreenManager::HideInfinityLoseDialog(InfinityLoseDialogOnHideAction onHideAction) {
  if (!infinityLoseDialog) return;
  HideDialog(*infinityLoseDialog, [this, onHideAction] {
    if (!retentionManager) return;
    // Read afresh instead of relying on the flags, which date from the moment the dialog was set
    // up.
    const int keys = retentionManager->GetKeyCount();
    // When the keys fall short here, control passes on to the lost-run steps at the end, the same
    // as for EXIT.
    if (onHideAction == InfinityLoseDialogOnHideAction::KEEP_GOING && keys >= InfinityLoseDialog::KEEP_GOING_KEYS) {
      retentionManager->SpendCurrency(Core::Constants::CurrencyType::KEY, InfinityLoseDialog::KEEP_GOING_KEYS);
      retentionManager->SaveLocalData();
      (void)retentionManager->SaveCloudDataAsync();
      // The saved level has not changed, so the added seconds are those of the level being played,
      // and the board stays as it is.
      if (gameScreenManager)
        gameScreenManager->ExtendTimeAndContinue(
            InfinityLoseDialog::KeepGoingSeconds(retentionManager->GetInfinityLevelNum(), *this));
      if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("infinity_puzzle_keep_going");
      return;
    }
    if (onHideAction == InfinityLoseDialogOnHideAction::START_OVER && keys >= InfinityLoseDialog::START_OVER_KEYS) {
      retentionManager->SpendCurrency(Core::Constants::CurrencyType::KEY, InfinityLoseDialog::START_OVER_KEYS);
      // Starting over skips level 0, so the run counts as under way from the moment it is saved,
      // and a newly drawn category follows.
      retentionManager->SetInfinityLevelNum(1);
      retentionManager->SaveLocalData();
      (void)retentionManager->SaveCloudDataAsync();
      if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("infinity_puzzle_start_over");
      ToInfinityRunOrLobby(*this, RandomInfinityCategory(*this));
      return;
    }
    // The run is lost; only the local state keeps that.
    retentionManager->SetInfinityLevelNum(0);
    // With level 0 saved, InfinityDialog next shows itself as locked and asks for a key.
    retentionManager->SaveLocalData();
    if (mainManager) mainManager->ToLobbyScreen();
  });
}

}  // namespace Tessarine::DialogsScreen

/*
 * Congratulates the player on a completed run, offers to share the game and returns to the lobby.
 * The exit and lobby buttons take the same path through the hide method, which also resets the
 * Infinity level when the run was an Infinity one. Sharing leaves the dialog as it is.
 */
#include "dialogs/ProgCompleteDialog.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemServices.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

const DialogDescriptor& ProgCompleteDialog::Descriptor() {
  auto close = [](Dialog& dialog) { dialog.manager().HideProgCompleteDialog(); };
  static const DialogDescriptor d{
      .className = "ProgCompleteDialog",
      .layout = "Templates/Dialogs/ProgCompleteDialog.json",
      .texts = {{"CongratsText", "dialog-progcomplete-congratulations"},
                {"ShareButton", "misc-share"},
                {"ReturnToLobbyButton", "misc-return-to-lobby"}},
      .buttons = {{"ExitButton", GUARD_SLIDING, close},
                  {"ShareButton", GUARD_SLIDING,
                   [](Dialog& dialog) { static_cast<ProgCompleteDialog&>(dialog).OnShareButtonClicked(); }},
                  {"ReturnToLobbyButton", GUARD_SLIDING, close}},
  };
  return d;
}

void ProgCompleteDialog::Set(const std::string& categoryTitle) {
  if (auto* subText = TextOf("SubText"))
    subText->text = categoryTitle + " " + LangString("dialog-progcomplete-progression-complete");
}

// Without a share service the press does nothing. The title serves both as the start of the shared
// text and as the share's own title.
void ProgCompleteDialog::OnShareButtonClicked() {
  auto* sheet = scene().Service<Platform::ShareSheet>();
  if (!sheet) return;
  const std::string title = LangString("misc-come-play-zqv");
  // The store page goes both at the end of the text and as the share's link.
  const std::string url = StorePageURL();
  sheet->Share(title + " " + url, title, url);
}

// ---- its show and hide

void DialogsScreenManager::ShowProgCompleteDialog(const std::string& categoryTitle) {
  ShowDialog(*progCompleteDialog, [this, categoryTitle] { progCompleteDialog->Set(categoryTitle); });
}

void DialogsScreenManager::HideProgCompleteDialog() {
  if (!progCompleteDialog) return;
  // The mode is read before the hide begins, so nothing the hide sets off can change the answer.
  const bool isInfinityRun = gameScreenManager && gameScreenManager->mode == Core::Constants::GameMode::INFINITY_;
  // A hide that is refused ends the method here, which keeps the stored level untouched. An
  // accepted one resets and saves the level right after the call, without putting that work in the
  // callback that leads to the lobby.
  if (!HideDialog(*progCompleteDialog, [this] {
        if (mainManager) mainManager->ToLobbyScreen();
      }))
    return;
  if (isInfinityRun && retentionManager) {
    retentionManager->SetInfinityLevelNum(0);
    retentionManager->SaveLocalData();
  }
}

}  // namespace Tessarine::DialogsScreen

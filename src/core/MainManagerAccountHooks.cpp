// The root's hooks after a sign-in and a sign-out.
#include <exception>
#include <string>

#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/AuthManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Core {

// Everything after the first co_await waits until the player details are in. A std::exception from
// one step skips the later ones in the try block, is reported by its text, and still leads to the
// dialog being hidden.
Platform::Task<void> MainManager::OnAuthSuccess() {
  try {
    co_await multiplayerScreenManager->InitPlayerDetailsAsync();
    const std::string langCode = retentionManager->GetLangCode();
    if (!retentionManager->GetIsBingo(langCode)) {
      // Reached only while the current language has no bingo. Set gets NONE as the screen to go
      // back to, and neither SetVisible nor SetScreenState follows, so the player stays on the
      // present screen.
      retentionManager->SetBingoResetTime(langCode, true);
      bingoScreenManager->Set(Constants::ScreenState::NONE, false, false);
    }
    nuLobbyScreenManager->UpdateCategoryButtonsState();
    navScreenManager->UpdateHeaderPlayerCardPicAndXP();
    navScreenManager->UpdateHeaderInfoButtonCountTexts();
    navScreenManager->RebuildSideMenuButtons();
    dailyChallengeManager->OnSignIn();
  } catch (const std::exception& e) {
    ReportCaughtError("OnAuthSuccess", e.what());
  }
  // The sign-in dialog goes even when a step failed, so that the player is not left behind it.
  dialogsScreenManager->HideSignInDialog();
}

void MainManager::OnSignOut(bool isCloudProgressDeleted) {
  // Must be read before ClearAuthProps, since LogOut needs the value further down.
  const std::string authP = retentionManager->GetAuthP();
  retentionManager->ClearAuthProps();
  retentionManager->ClearUserInfo();
  retentionManager->ClearRecentOpponentsArray();
  // One save after the three clears, so that the stored data matches what is in memory.
  retentionManager->SaveLocalData();
  (void)multiplayerScreenManager->InitPlayerDetailsAsync();
  authManager->LogOut(authP);
  navScreenManager->UpdateHeaderPlayerCardPicAndXP();
  navScreenManager->RebuildSideMenuButtons();
  const std::string restart = "If you wish to sign-in again, it is recommended to restart the app first.";
  // Both texts of the conditional are plain character pointers; restart being a std::string is
  // what lets + join them.
  alertsManager->ShowAlert("Signed Out",
                           (isCloudProgressDeleted
                                ? "Your cloud progress has been deleted and you have been signed-out.\n\n"
                                : "You have been signed-out.\n\n") +
                               restart,
                           "OK");
}

}  // namespace Tessarine::Core

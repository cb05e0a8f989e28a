// The root's lobby-entry scheduler and the small hooks other parts call when the language, a
// setting or the sign-in state changes, or on their way out of a puzzle.
#include <algorithm>
#include <climits>
#include <exception>

#include "core/AlertsManager.h"
#include "platform/system/Numbers.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "multiplayer/AuthManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/StatsScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Core {

namespace {

}  // namespace

// The rules run from most to least urgent, and each one that acts returns, so a single call opens
// at most one kind of greeting. A rule that is passed over is not queued here; it gets its next
// chance when this method is called again.
void MainManager::OnEnterLobbyScreen(bool isShowDynAudDialogIfPossible) {
  // Every rule reads the state afresh; the first that applies acts alone. While a dialog shows
  // none acts, the critical update included: it would only wait behind that dialog.
  if (dialogsScreenManager->isShowing) return;
  // Only the exact number 1 forces the update dialog; any other value falls through to the rules
  // below.
  if (firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_CRITICAL_UPDATE) == 1) {
    dialogsScreenManager->ShowCriticalUpdateDialog();
    return;
  }
  if (dialogsScreenManager->CheckIfIsPendingDialogAndShow()) return;
  // One solved puzzle of either kind is enough: counts of 0 and 1 give 1 > 0. The saturating sum
  // stays at the integer limit, where a plain addition of two huge counts could overflow and fail
  // the test.
  if (Platform::SaturatingAdd(retentionManager->GetSolvedSPPuzzlesCount(), retentionManager->GetSolvedMPPuzzlesCount()) > 0 &&
      !retentionManager->GetIsFirstKeyDone()) {
    // Read once, so the number granted and the number the dialog announces cannot differ.
    const int n = firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_FIRST_FREE_KEYS_COUNT);
    retentionManager->GrantCurrency(Constants::CurrencyType::KEY, n);
    // Set before the save so that the keys and the flag are stored together; keys saved without
    // the flag could be granted again after a restart.
    retentionManager->SetFirstKeyAsDone();
    retentionManager->SaveLocalData();
    (void)retentionManager->SaveCloudDataAsync();
    dialogsScreenManager->ShowEarnKeyDialog(n, true);
    return;
  }
  const auto challenges = dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList();
  if (!challenges.empty()) {
    std::vector<Platform::Json> records;
    // The dialogs get just the records, in list order: three finished challenges make three
    // records and one call.
    for (const auto& challenge : challenges) records.push_back(challenge.record);
    dialogsScreenManager->ShowChallengeCompletedDialogs(records);
    return;
  }
  if (retentionManager->GetIsPendingChallengeSlotAnim()) {
    dialogsScreenManager->ShowDailyChallengeDialog();
    return;
  }
  if (retentionManager->CheckIfCanShowDailyReward()) {
    dialogsScreenManager->ShowDailyRewardDialog();
    return;
  }
  if (isShowDynAudDialogIfPossible) dialogsScreenManager->ShowDynAudDialog();
}

void MainManager::ShowPuzzleWinInterstitialAdIfAllowed(Constants::GameMode, const Content::CategoryDef*,
                                                       const std::function<void()>& onDoneCallback) {
  // The callback runs before this method returns, so the caller must be ready for it by then. An
  // empty one is skipped, since calling an empty std::function throws.
  if (onDoneCallback) onDoneCallback();
}

void MainManager::ShowPuzzleExitInterstitialAdIfAllowed(Constants::GameMode, const Content::CategoryDef*,
                                                        const std::function<void()>& onDoneCallback) {
  if (onDoneCallback) onDoneCallback();
}

void MainManager::OnUpdateLanguage() {
  nuLobbyScreenManager->OnUpdateLanguage();
  bingoScreenManager->OnUpdateLanguage();
  multiplayerScreenManager->OnUpdateLanguage();
  statsScreenManager->OnUpdateLanguage();
  navScreenManager->OnUpdateLanguage();
  dialogsScreenManager->OnUpdateLanguage();
}

void MainManager::OnUpdateIsTimerOn(bool isTimerOn) {
  // The mode alone does not say that the game is on screen, so the current screen is tested as
  // well.
  if (navScreenManager->screenState == Constants::ScreenState::GAME &&
      gameScreenManager->mode == Constants::GameMode::INFINITE)
    gameScreenManager->SetIsClockTimeVisible(isTimerOn);
}

void MainManager::OnUpdateIsDarkMode(bool isDarkMode) { gameScreenManager->OnUpdateIsDarkMode(isDarkMode); }

// The steps after the await run once the player details are in. An exception in one step skips the
// rest of the try block: if the category buttons fail, the header and the challenges are not
// refreshed.
Platform::Task<void> MainManager::OnAuthSuccess() {
  try {
    co_await multiplayerScreenManager->InitPlayerDetailsAsync();
    const std::string langCode = retentionManager->GetLangCode();
    // A language that already has a bingo card keeps it and its reset time.
    if (!retentionManager->GetIsBingo(langCode)) {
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
  // Taken before the properties are cleared, because the log-out below still needs it.
  const std::string authP = retentionManager->GetAuthP();
  retentionManager->ClearAuthProps();
  retentionManager->ClearUserInfo();
  retentionManager->ClearRecentOpponentsArray();
  // Saved after all three clears, so the local data holds none of them half done.
  retentionManager->SaveLocalData();
  (void)multiplayerScreenManager->InitPlayerDetailsAsync();
  authManager->LogOut(authP);
  navScreenManager->UpdateHeaderPlayerCardPicAndXP();
  navScreenManager->RebuildSideMenuButtons();
  // A std::string because the conditional below yields a plain character pointer, and + cannot
  // join two of those.
  const std::string restart = "If you wish to sign-in again, it is recommended to restart the app first.";
  alertsManager->ShowAlert("Signed Out",
                           (isCloudProgressDeleted
                                ? "Your cloud progress has been deleted and you have been signed-out.\n\n"
                                : "You have been signed-out.\n\n") +
                               restart,
                           "OK");
}

}  // namespace Tessarine::Core

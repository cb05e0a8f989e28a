#pragma once
// One modal dialog at a time over a dimmed cover, the queue of pending dialogs, and the show
// and hide operation of every dialog.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "dialogs/DialogActions.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {
class GameObject;
class Image;
class SceneBuilder;
}  // namespace Tessarine::Platform
namespace Tessarine::Core {
class MainManager;
class AlertsManager;
class AudioManager;
class VibrationManager;
}  // namespace Tessarine::Core
namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Multiplayer {
class WebReqManager;
class AuthManager;
class MultiplayerScreenManager;
}  // namespace Tessarine::Multiplayer
namespace Tessarine::Services {
class FirebaseManager;
class AdjustManager;
class AdsManager;
class GooglePlayManager;
}  // namespace Tessarine::Services
namespace Tessarine::Screens {
struct StoredChallenge;
class DailyChallengeManager;
class BingoScreenManager;
class ChestRoomScreenManager;
class NuLobbyScreenManager;
class NavScreenManager;
class RewardsPopUpOverlayManager;
}  // namespace Tessarine::Screens
namespace Tessarine::GameScreen {
class TutorialScreenManager;
class GameScreenManager;
}  // namespace Tessarine::GameScreen

namespace Tessarine::DialogsScreen {

class BingoButtonBar;
class Dialog;
class PickGameModeDialog;
class ProgContinueNoAdsDialog;
class ProgLoseDialog;
class ProgWinDialog;
class ProgWinExtendTimeDialog;
class ProgCompleteDialog;
class ProgResetDialog;
class CategoryHiddenDialog;
class CategoryStatsDialog;
class CriticalUpdateDialog;
class EarnKeyDialog;
class ExitPuzzleDialog;
class InfiniteChooseDifficultyDialog;
class ExitInfinityDialog;
class RateAppDialog;
class InfinitePuzzleWinDialog;
class InfinityDialog;
class InfinityLoseDialog;
class ChallengeCompleteDialog;
class ChallengeDescriptionDialog;
class ChallengeResetDialog;
class DailyChallengeDialog;
// Player dialogs.
class DailyRewardDialog;
class FreeHintsDialog;
class OutOfHighlightsDialog;
class EarnHighlighterDialog;
class LanguageSelectDialog;
class SettingsDialog;
class DynAudDialog;
class HelpDialog;
class ProgWinRewardDialog;
class ProgWinRewardOldDialog;
class ProgWinKeyRewardDialog;
class CategoryKeepGoingDialog;
// The account dialogs.
class SignInDialog;
class SignOutDialog;
class AddFriendDialog;
class DeleteCloudProgDialog;
// The multiplayer dialogs.
class MatchInviteDialog;
class MultiplayerDialog;
class ExitMultiplayerDialog;

// One queued dialog with its parameters, read back by position.
struct PendingDialog {
  Core::Constants::DialogType dialogType;
  std::vector<std::any> paramsArray;
};

// Registers the component type of every dialog class and of the bingo button bar.
void RegisterDialogComponents(Platform::SceneBuilder& builder);
// Builds the layout of every dialog class under the dialogs screen's "SafeArea"; false with
// the error of the first that fails.
bool BuildDialogLayouts(Platform::SceneBuilder& builder, Platform::GameObject& dialogsScreen, std::string& error);

class DialogsScreenManager : public Platform::Component {
 public:
  // The cover's alpha while a dialog is up, and the time of its fades.
  static constexpr float COVER_ALPHA = 0.45f;
  static constexpr float FADE_SECONDS = 0.3f;
  // Above every world sprite of the game below the splash (the board's letters at 500, its
  // pop-ups at 600 to 603; the splash starts at 1000).
  static constexpr int WORLD_SORTING_ORDER = 900;

  // Finds its parts, keeps the root manager and the managers the dialogs take, fits the safe
  // area, sets the dialogs' hidden height and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // The bingo button bar first, then every dialog in the alphabetical order of its class.
  void InitElements();
  // Activates or deactivates the whole dialogs screen.
  void SetVisible(bool isVisible);
  // While a dialog is up, or an overlay over the game's world holds it, the whole interface
  // draws over that world (the board, the header background), which otherwise draws over it.
  // Each holder raises and lets go for itself; the interface comes down after the last.
  void RaiseInterface(const Platform::Component& holder, bool isRaised);
  // The cover fades in over the screen beneath.
  void FadeInBackground();
  // The cover fades out; then the screen hides, the follow-up runs, held shows run and the
  // next pending dialog shows.
  void FadeOutBackground(std::function<void()> onFadeComplete);

  // The show contract, once for every dialog: fade-in, the bingo bar for the dialogs that carry
  // it, set, show. A show while a dialog is up waits for the end of that fade-out; a second
  // show of the dialog that is up is dropped.
  void ShowDialog(Dialog& dialog, std::function<void()> set = {});
  // The hide contract: the dialog slides out, the cover fades, then the follow-up runs. A hide
  // of a dialog that is not shown or already sliding out does nothing; false then.
  bool HideDialog(Dialog& dialog, std::function<void()> followUp);
  // The built dialog of a class, or null when it is not built.
  Dialog* FindDialog(const std::string& className) const;
  // Runs the step on the next frame at the earliest, after the pending check that ends a
  // fade-out.
  void RunAfterPendingCheck(std::function<void()> step);

  // Queues a dialog at the front or the end; a type already queued is ignored unless
  // duplicates are allowed.
  void AddToPendingDialogList(Core::Constants::DialogType dialogType, std::vector<std::any> paramsArray,
                              bool isAddToStartOfList, bool isAllowDuplicate);
  // Shows the first queued dialog and answers true; false when none is queued or a dialog is up.
  bool CheckIfIsPendingDialogAndShow();
  // A change of rewarded-video availability, to the active dialogs that follow it.
  void OnRAAvailabilityChanged(bool isAvailable);
  // Re-reads every dialog's texts after a language change.
  void OnUpdateLanguage();

  // Whether the bingo button bar accompanies a result dialog now.
  bool CheckIfCanShowBingoButtonBar() const;
  // How far a carrying dialog moves down under the bar (0 or less).
  float GetDialogBingoButtonYPosOffset(const Dialog& dialog) const;
  // Whether the bar is showing.
  bool CheckIfBingoButtonBarVisible() const;

  // The promotional dialog: due at this location by the production document, its location and
  // its impression limits, once the player has solved 4 single-player puzzles.
  bool SetAndCheckIfNeedToShowDynAudDialog(const std::string& location);
  void ShowDynAudDialog();

  void ShowProgWinDialog(const Content::CategoryDef& categoryDef);
  void HideProgWinDialog(Core::Constants::ProgWinDialogOnHideAction onHideAction);
  void ShowProgWinExtendTimeDialog(const Content::CategoryDef& categoryDef);
  void HideProgWinExtendTimeDialog(Core::Constants::ProgWinExtendTimeDialogOnHideAction onHideAction);
  void ShowProgContinueNoAdsDialog();
  void HideProgContinueNoAdsDialog(Core::Constants::ProgContinueNoAdsDialogOnHideAction onHideAction);
  void ShowProgLoseDialog();
  void HideProgLoseDialog(Core::Constants::ProgLoseDialogOnHideAction onHideAction);
  void ShowPickGameModeDialog(const Content::CategoryDef& categoryDef, const std::string& bingoLetter);
  void HidePickGameModeDialog(Core::Constants::PickGameModeDialogOnHideAction onHideAction);
  // Slides out; after an infinity run that run is locked again and saved; then the lobby.
  void HideProgCompleteDialog();
  // Slides out; a reset starts the category's second run, saves it and opens its level map.
  void HideProgResetDialog(Core::Constants::ProgResetDialogOnHideAction onHideAction);

  void ShowCriticalUpdateDialog();
  void ShowFreeHintsDialog();
  void ShowEarnKeyDialog(int earnCount, bool isFirstKey);
  void ShowEarnHighlighterDialog(int earnCount, bool isAllowDoubleReward);
  void ShowChallengeCompleteDialog(const Platform::Json& challengeObj);
  void ShowChallengeDescriptionDialog(const std::string& action);
  void ShowChallengeResetDialog();
  void ShowDailyChallengeDialog();
  void UpdateDailyChallengeDialogResetTime();
  void ShowDailyRewardDialog();
  void ShowDeleteCloudProgDialog();
  void ShowCategoryHiddenDialog(const Content::CategoryDef& categoryDef, float minutesRemaining);
  void ShowCategoryStatsDialog(const Content::CategoryDef& categoryDef);
  void ShowInfiniteChooseDifficultyDialog(const Content::CategoryDef& categoryDef, bool isFromBingoScreen);
  void HideInfiniteChooseDifficultyDialog(Core::Constants::InfiniteChooseDifficultyDialogOnHideAction onHideAction);
  void ShowInfinityDialog();
  void ShowMultiplayerDialog();
  void ShowSignInDialog();
  void ShowSignOutDialog();
  void ShowLanguageSelectDialog();
  void ShowHelpDialog();
  void ShowSettingsDialog();
  void HideSignInDialog();
  void ShowExitPuzzleDialog(const Content::CategoryDef& categoryDef, Core::Constants::CustomExitGameAction action);
  void HideExitPuzzleDialog(Core::Constants::ExitPuzzleDialogOnHideAction onHideAction);
  void ShowExitInfinityDialog(Core::Constants::CustomExitGameAction action);
  void HideExitInfinityDialog(Core::Constants::ExitInfinityDialogOnHideAction onHideAction);
  void ShowExitMultiplayerDialog(Core::Constants::CustomExitGameAction action);
  void ShowOutOfHighlightsDialog();
  void ShowInfinitePuzzleWinDialog(const Content::CategoryDef& categoryDef, Core::Constants::GameDifficulty difficulty,
                                   int seconds);
  void ShowProgWinKeyRewardDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  void ShowProgWinRewardDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  void ShowProgWinRewardOldDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  void ShowProgCompleteDialog(const std::string& categoryTitle);
  void ShowProgResetDialog(const Content::CategoryDef& categoryDef, bool isFree);
  void ShowRateAppDialog(const Content::CategoryDef& categoryDef);
  // The challenge-completed dialog for the first challenge of the list (records as the daily
  // challenges keep them), one queued for each further one.
  void ShowChallengeCompletedDialogs(const std::vector<Platform::Json>& challengeObjList);
  void ShowInfinityLoseDialog();
  void ShowCategoryKeepGoingDialog(const Content::CategoryDef& categoryDef);

  void HideCategoryHiddenDialog();
  void HideCategoryStatsDialog();
  void HideCriticalUpdateDialog();
  void HideEarnKeyDialog();
  // Saves that the prompt was answered, starts the in-app review for the best answer, logs the
  // answer; after the fade the next level of the category starts in place, as an ordinary one.
  void HideRateAppDialog(bool isRateApp);

  // The infinite and Infinity modes.
  void HideInfinitePuzzleWinDialog(Core::Constants::InfinitePuzzleWinDialogOnHideAction onHideAction);
  void HideInfinityDialog(Core::Constants::InfinityDialogOnHideAction onHideAction);
  void HideInfinityLoseDialog(Core::Constants::InfinityLoseDialogOnHideAction onHideAction);

  // The daily challenges. The completed ones: the first shown at once, the others queued at
  // the end, each followed by its earned-highlighters dialog.
  void ShowChallengeCompletedDialogs(const std::vector<Screens::StoredChallenge>& challengeObjList);
  void ShowChallengeCompleteDialog(const Screens::StoredChallenge& challenge);
  // Marks the record rewarded, grants its reward with both saves, refreshes the header's count
  // and queues the earned-highlighters dialog first; then slides out.
  void HideChallengeCompleteDialog();
  void HideChallengeDescriptionDialog();
  // A reset draws a new set and opens the daily-challenge dialog next.
  void HideChallengeResetDialog(Core::Constants::ChallengeResetDialogOnHideAction onHideAction);
  // The cards are destroyed; then a reset opens the reset dialog and a Go leads where the
  // challenge advances.
  void HideDailyChallengeDialog(Core::Constants::DailyChallengeDialogOnHideAction onHideAction);

  // Player dialogs.
  // Credits the amount (none before a choice), records the day's reward, saves locally and
  // slides out; on the game screen the category's next level then starts in place.
  void HideDailyRewardDialog(int rewardAmount);
  // REWARD credits 3 highlighters (free hints) or 1 (out of highlighters) and saves.
  void HideFreeHintsDialog(Core::Constants::FreeHintsDialogOnHideAction onHideAction);
  void HideOutOfHighlightsDialog(Core::Constants::OutOfHighlightsDialogOnHideAction onHideAction);
  // DOUBLE_REWARD adds the announced amount once more; a free-highlighters game then goes to the
  // lobby.
  void HideEarnHighlighterDialog(Core::Constants::EarnHighlighterDialogOnHideAction onHideAction);
  // UPDATE_LANGUAGE makes the screens re-read their texts after the pending check.
  void HideLanguageSelectDialog(Core::Constants::LanguageSelectOnHideAction onHideAction);
  void HideSettingsDialog(Core::Constants::SettingsDialogOnHideAction onHideAction);
  // GO_TO_MULTIPLAYER_QUICK_MATCH opens a quick match after the pending check.
  void HideDynAudDialog(Core::Constants::DynAudDialogOnHideAction onHideAction);
  // The test document's gate: its own limits, any location, any number of solved puzzles.
  bool SetAndCheckIfCanShowTestDynAudDialog();
  // A quick match's prize waits for the end of the next match.
  bool CheckIfDynAudDialogPendingQuickMatchCurrency() const;
  // Grants the promotion's amounts, saves, refreshes the counts and closes the dialog if open.
  void ProcessDynAudDialogRewards();
  void HideHelpDialog();

  // The level-end rewards. The reward dialog slides out and leads on by its action and level;
  // the earlier mode's chest and the key lead on to the run's next result dialog or level.
  void HideProgWinRewardDialog(Core::Constants::ProgWinRewardDialogOnHideAction onHideAction);
  void HideProgWinRewardOldDialog();
  void HideProgWinKeyRewardDialog();
  void HideCategoryKeepGoingDialog(Core::Constants::CategoryKeepGoingDialogOnHideAction onHideAction);

  // The account dialogs. The sign-out's SIGN_OUT signs out at once, during the slide-out; its
  // DELETE_CLOUD_PROGRESS opens the delete dialog after the fade-out; the delete's
  // DELETE_CLOUD_PROGRESS signs out (the cloud progress deleted) at once.
  void HideSignOutDialog(Core::Constants::SignOutDialogOnHideAction onHideAction);
  void HideDeleteCloudProgDialog(Core::Constants::DeleteCloudProgDialogOnHideAction onHideAction);

  // The multiplayer dialogs. A friend's invitation: ACCEPT joins the inviter's room after the
  // fade-out, DECLINE tells the inviter by a push.
  void ShowMatchInviteDialog(const std::string& roomID, const std::string& opponentID, const std::string& opponentName,
                             int opponentXP, const std::string& opponentPlatform);
  void HideMatchInviteDialog(Core::Constants::MatchInviteDialogOnHideAction onHideAction);
  // QUICK_MATCH searches, PLAY_FRIENDS opens the friends panel (or first the sign-in dialog),
  // both only once the player's multiplayer identity is ready.
  void HideMultiplayerDialog(Core::Constants::MultiplayerDialogOnHideAction onHideAction);
  // EXIT, while the game screen is still up: the match is lost (the header's exit) or left
  // where the side-menu entry leads.
  void HideExitMultiplayerDialog(Core::Constants::ExitMultiplayerDialogOnHideAction onHideAction);
  // The add-friend dialog, from the friends page. INVITE_OPPONENT starts the invitation of the
  // friend shown once the cover has faded out.
  void ShowAddFriendDialog();
  void HideAddFriendDialog(Core::Constants::AddFriendDialogOnHideAction onHideAction);

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Multiplayer::WebReqManager* webReqManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Services::AdjustManager* adjustManager = nullptr;
  Core::AlertsManager* alertsManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  Core::VibrationManager* vibrationManager = nullptr;
  Multiplayer::AuthManager* authManager = nullptr;
  Services::AdsManager* adsManager = nullptr;
  Services::GooglePlayManager* googlePlayManager = nullptr;
  Screens::DailyChallengeManager* dailyChallengeManager = nullptr;
  Screens::BingoScreenManager* bingoScreenManager = nullptr;
  Screens::ChestRoomScreenManager* chestRoomScreenManager = nullptr;
  Screens::NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Multiplayer::MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  Screens::RewardsPopUpOverlayManager* rewardsPopUpOverlayManager = nullptr;
  GameScreen::TutorialScreenManager* tutorialScreenManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;

  Platform::Image* backgroundCoverImage = nullptr;
  Platform::GameObject* safeArea = nullptr;
  BingoButtonBar* bingoButtonBar = nullptr;
  float dialogBaseHiddenYPos = 0;
  bool isShowing = false;
  std::deque<PendingDialog> pendingDialogList;

  PickGameModeDialog* pickGameModeDialog = nullptr;
  ProgContinueNoAdsDialog* progContinueNoAdsDialog = nullptr;
  ProgLoseDialog* progLoseDialog = nullptr;
  ProgWinDialog* progWinDialog = nullptr;
  ProgWinExtendTimeDialog* progWinExtendTimeDialog = nullptr;
  ProgCompleteDialog* progCompleteDialog = nullptr;
  ProgResetDialog* progResetDialog = nullptr;
  CategoryHiddenDialog* categoryHiddenDialog = nullptr;
  CategoryStatsDialog* categoryStatsDialog = nullptr;
  CriticalUpdateDialog* criticalUpdateDialog = nullptr;
  EarnKeyDialog* earnKeyDialog = nullptr;
  ExitPuzzleDialog* exitPuzzleDialog = nullptr;
  InfiniteChooseDifficultyDialog* infiniteChooseDifficultyDialog = nullptr;
  ExitInfinityDialog* exitInfinityDialog = nullptr;
  RateAppDialog* rateAppDialog = nullptr;
  InfinitePuzzleWinDialog* infinitePuzzleWinDialog = nullptr;
  InfinityDialog* infinityDialog = nullptr;
  InfinityLoseDialog* infinityLoseDialog = nullptr;
  ChallengeCompleteDialog* challengeCompleteDialog = nullptr;
  ChallengeDescriptionDialog* challengeDescriptionDialog = nullptr;
  ChallengeResetDialog* challengeResetDialog = nullptr;
  DailyChallengeDialog* dailyChallengeDialog = nullptr;
  // Player dialogs.
  DailyRewardDialog* dailyRewardDialog = nullptr;
  FreeHintsDialog* freeHintsDialog = nullptr;
  OutOfHighlightsDialog* outOfHighlightsDialog = nullptr;
  EarnHighlighterDialog* earnHighlighterDialog = nullptr;
  LanguageSelectDialog* languageSelectDialog = nullptr;
  SettingsDialog* settingsDialog = nullptr;
  DynAudDialog* dynAudDialog = nullptr;
  HelpDialog* helpDialog = nullptr;
  // Single-player puzzles solved before the production promotion shows.
  static constexpr int DYNAUD_MIN_SOLVED_PUZZLES = 4;
  ProgWinRewardDialog* progWinRewardDialog = nullptr;
  ProgWinRewardOldDialog* progWinRewardOldDialog = nullptr;
  ProgWinKeyRewardDialog* progWinKeyRewardDialog = nullptr;
  CategoryKeepGoingDialog* categoryKeepGoingDialog = nullptr;
  // The account dialogs.
  SignInDialog* signInDialog = nullptr;
  SignOutDialog* signOutDialog = nullptr;
  DeleteCloudProgDialog* deleteCloudProgDialog = nullptr;
  // The multiplayer dialogs.
  MatchInviteDialog* matchInviteDialog = nullptr;
  MultiplayerDialog* multiplayerDialog = nullptr;
  ExitMultiplayerDialog* exitMultiplayerDialog = nullptr;
  AddFriendDialog* addFriendDialog = nullptr;

  // The dialog on screen (from its show to the end of the fade-out), or null.
  Dialog* currentDialog = nullptr;
  // The locations the promotional dialog's gate was asked for so far, in order.
  std::vector<std::string> checkedDynAudLocations;

 private:
  void FindParts();
  // Shows one queued entry; false (with a crash report) when its parameters do not read back.
  bool ShowPending(const PendingDialog& entry);
  void ReportError(const std::string& message);

  std::map<std::string, Dialog*> dialogs_;
  std::vector<std::function<void()>> heldShows_;
  Platform::Tween coverFade_;
  std::vector<const Platform::Component*> interfaceHolders_;
  int interfaceSortingOrder_ = 0;
  bool isInterfaceRaised_ = false;
};

}  // namespace Tessarine::DialogsScreen

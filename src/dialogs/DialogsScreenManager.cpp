/*
 * Builds the dialogs and shows them one at a time over a shared cover. The order at start is
 * fixed: register the component classes, build the layouts, then Init, which finds the dialogs and
 * copies the managers, then InitElements, which hands both to each dialog. ShowDialog makes a
 * dialog current, or holds the request while another is up. HideDialog starts the slide-out and
 * the cover's fade, and the end of that fade runs the follow-up, then the held requests, then the
 * pending queue. isShowing and currentDialog stay set until that moment, and the other steps rely
 * on it.
 */
#include "dialogs/DialogsScreenManager.h"

#include <algorithm>

#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "dialogs/BingoButtonBar.h"
#include "dialogs/CategoryHiddenDialog.h"
#include "dialogs/CategoryStatsDialog.h"
#include "dialogs/ChallengeCompleteDialog.h"
#include "dialogs/ChallengeDescriptionDialog.h"
#include "dialogs/ChallengeResetDialog.h"
#include "dialogs/DailyChallengeDialog.h"
#include "dialogs/CriticalUpdateDialog.h"
#include "dialogs/EarnKeyDialog.h"
#include "dialogs/Dialog.h"
#include "dialogs/ExitInfinityDialog.h"
#include "dialogs/ExitPuzzleDialog.h"
#include "dialogs/InfiniteChooseDifficultyDialog.h"
#include "dialogs/InfinitePuzzleWinDialog.h"
#include "dialogs/InfinityDialog.h"
#include "dialogs/InfinityLoseDialog.h"
#include "dialogs/PickGameModeDialog.h"
#include "dialogs/ProgContinueNoAdsDialog.h"
#include "dialogs/ProgLoseDialog.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "dialogs/ProgCompleteDialog.h"
#include "dialogs/RateAppDialog.h"
#include "dialogs/ProgResetDialog.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgWinDialogLevelProgress.h"
// Player dialogs.
#include "dialogs/DailyRewardDialog.h"
#include "dialogs/EarnHighlighterDialog.h"
#include "dialogs/HighlighterOfferDialogs.h"
#include "dialogs/LanguageSelectDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/DynAudDialog.h"
#include "dialogs/HelpDialog.h"
#include "dialogs/ProgWinKeyRewardDialog.h"
#include "dialogs/CategoryKeepGoingDialog.h"
#include "dialogs/ProgWinRewardDialog.h"
#include "dialogs/ProgWinRewardDialogMultiplyParticles.h"
#include "dialogs/ProgWinRewardDialogReward.h"
#include "dialogs/ProgWinRewardOldDialog.h"
// The account dialogs.
#include "dialogs/DeleteCloudProgDialog.h"
#include "dialogs/SignInDialog.h"
#include "dialogs/SignOutDialog.h"
// The multiplayer dialogs.
#include "dialogs/ExitMultiplayerDialog.h"
#include "dialogs/MatchInviteDialog.h"
#include "dialogs/MultiplayerDialog.h"
#include "dialogs/AddFriendDialog.h"
#include "dialogs/AddFriendDialogInputPod.h"
#include "dialogs/AddFriendDialogOpponentDetails.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/system/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

using Content::CategoryDef;
using Core::Constants::CustomExitGameAction;
using Core::Constants::DialogType;
using Core::Constants::GameDifficulty;

namespace {

// The dialog classes built so far, each with its layout.
const std::vector<const DialogDescriptor*>& BuiltDialogs() {
  // Filled on the first call, when each Descriptor() builds its own static, so nothing depends on
  // the order in which source files are initialised. A new dialog needs an entry here, a
  // registration in RegisterDialogComponents and a lookup in FindParts.
  static const std::vector<const DialogDescriptor*> all = {
      &PickGameModeDialog::Descriptor(), &ProgContinueNoAdsDialog::Descriptor(), &ProgLoseDialog::Descriptor(),
      &ProgWinDialog::Descriptor(),      &ProgWinExtendTimeDialog::Descriptor(),
      &ProgCompleteDialog::Descriptor(), &ProgResetDialog::Descriptor(),
      &CategoryHiddenDialog::Descriptor(), &CategoryStatsDialog::Descriptor(), &CriticalUpdateDialog::Descriptor(),
      &EarnKeyDialog::Descriptor(),
      // Daily challenges, the infinite and Infinity modes, and leaving a puzzle.
      &ExitPuzzleDialog::Descriptor(), &InfiniteChooseDifficultyDialog::Descriptor(), &ExitInfinityDialog::Descriptor(),
      // The rating prompt.
      &RateAppDialog::Descriptor(),
      &InfinitePuzzleWinDialog::Descriptor(), &InfinityDialog::Descriptor(), &InfinityLoseDialog::Descriptor(),
      &ChallengeCompleteDialog::Descriptor(), &ChallengeDescriptionDialog::Descriptor(),
      &ChallengeResetDialog::Descriptor(), &DailyChallengeDialog::Descriptor(),
      // Player dialogs.
      &DailyRewardDialog::Descriptor(), &FreeHintsDialog::Descriptor(), &OutOfHighlightsDialog::Descriptor(),
      &EarnHighlighterDialog::Descriptor(), &LanguageSelectDialog::Descriptor(),
      &SettingsDialog::Descriptor(), &DynAudDialog::Descriptor(),
      &HelpDialog::Descriptor(),
      // The level-end rewards.
      &ProgWinRewardDialog::Descriptor(), &ProgWinRewardOldDialog::Descriptor(), &ProgWinKeyRewardDialog::Descriptor(),
      &CategoryKeepGoingDialog::Descriptor(),
      // The account dialogs.
      &SignInDialog::Descriptor(), &SignOutDialog::Descriptor(), &DeleteCloudProgDialog::Descriptor(),
      // The multiplayer dialogs.
      &MatchInviteDialog::Descriptor(), &MultiplayerDialog::Descriptor(), &ExitMultiplayerDialog::Descriptor(),
      // The friends dialogs.
      &AddFriendDialog::Descriptor(),
  };
  return all;
}

// The dialogs that follow the availability of rewarded videos, in the order they are told.
constexpr const char* AVAILABILITY_LISTENERS[] = {
    "CategoryKeepGoingDialog",
    "ChallengeCompleteDialog", "DailyRewardDialog",       "DynAudDialog",
    "EarnHighlighterDialog",   "FreeHintsDialog",         "OutOfHighlightsDialog",
    "ProgWinExtendTimeDialog", "ProgWinRewardDialog",     "ProgWinRewardOldDialog",
};

// The dialogs that re-read their texts after a language change, in the order they are told.
constexpr const char* LANGUAGE_LISTENERS[] = {
    "AddFriendDialog",        "CategoryKeepGoingDialog",
    "CategoryStatsDialog",    "ChallengeCompleteDialog",       "ChallengeResetDialog",
    "DailyChallengeDialog",   "DailyRewardDialog",             "EarnHighlighterDialog",   "EarnKeyDialog",
    "ExitInfinityDialog",     "ExitMultiplayerDialog",         "ExitPuzzleDialog",        "FreeHintsDialog",
    "InfiniteChooseDifficultyDialog", "InfinitePuzzleWinDialog", "InfinityDialog",        "InfinityLoseDialog",
    "LanguageSelectDialog",   "MatchInviteDialog",             "MultiplayerDialog",       "OutOfHighlightsDialog",
    "PickGameModeDialog",     "ProgCompleteDialog",            "ProgLoseDialog",          "ProgWinDialog",
    "ProgWinExtendTimeDialog", "ProgWinKeyRewardDialog",       "ProgWinRewardOldDialog",  "SettingsDialog",
    "SignInDialog",           "SignOutDialog",
};

template <typename T>
T* As(Dialog* dialog) {
  // A null dialog stays null, and a dialog of another class becomes null, so a lookup in FindParts
  // ends in the right type or in nothing.
  return dynamic_cast<T*>(dialog);
}

}  // namespace

// Has to run before BuildDialogLayouts, because the builder must know a class by its name before
// it can create it from a template. The optional second argument fills the sprite fields of a new
// component from the layout's data; classes without one are registered by name alone.
void RegisterDialogComponents(Platform::SceneBuilder& builder) {
  builder.Register<BingoButtonBar>("BingoButtonBar", [](BingoButtonBar& bar, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("barCompleteSprite", bar.barCompleteSprite);
    f.ReadSprite("barIncompleteSprite", bar.barIncompleteSprite);
    f.ReadSprite("buttonCompleteSprite", bar.buttonCompleteSprite);
    f.ReadSprite("buttonIncompleteSprite", bar.buttonIncompleteSprite);
  });
  builder.Register<ProgRewardProgressBar>("ProgRewardProgressBar");
  builder.Register<ProgWinDialogLevelProgress>("ProgWinDialogLevelProgress");
  builder.Register<PickGameModeDialog>("PickGameModeDialog", [](PickGameModeDialog& d, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("favoriteOnSprite", d.favoriteOnSprite);
    f.ReadSprite("favoriteOffSprite", d.favoriteOffSprite);
  });
  builder.Register<ProgContinueNoAdsDialog>("ProgContinueNoAdsDialog");
  builder.Register<ProgLoseDialog>("ProgLoseDialog");
  builder.Register<ProgWinDialog>("ProgWinDialog");
  builder.Register<ProgWinExtendTimeDialog>("ProgWinExtendTimeDialog");
  builder.Register<ProgCompleteDialog>("ProgCompleteDialog");
  builder.Register<ProgResetDialog>("ProgResetDialog");
  builder.Register<CategoryHiddenDialog>("CategoryHiddenDialog");
  builder.Register<CategoryStatsDialog>("CategoryStatsDialog");
  builder.Register<CategoryStatsDialogInfDiffStatsIndicator>("CategoryStatsDialogInfDiffStatsIndicator");
  builder.Register<CriticalUpdateDialog>("CriticalUpdateDialog");
  builder.Register<EarnKeyDialog>("EarnKeyDialog");
  builder.Register<ExitPuzzleDialog>("ExitPuzzleDialog");
  builder.Register<InfiniteChooseDifficultyDialog>("InfiniteChooseDifficultyDialog");
  builder.Register<ExitInfinityDialog>("ExitInfinityDialog");
  builder.Register<RateAppDialog>("RateAppDialog");
  builder.Register<InfinitePuzzleWinDialog>("InfinitePuzzleWinDialog");
  builder.Register<InfinityDialog>("InfinityDialog");
  builder.Register<InfinityLoseDialog>("InfinityLoseDialog");
  builder.Register<ChallengeCompleteDialog>("ChallengeCompleteDialog");
  builder.Register<ChallengeDescriptionDialog>("ChallengeDescriptionDialog");
  builder.Register<ChallengeResetDialog>("ChallengeResetDialog");
  builder.Register<DailyChallengeDialog>("DailyChallengeDialog");
  builder.Register<DailyChallengeDialogChallengeButton>("DailyChallengeDialogChallengeButton");
  builder.Register<DailyChallengeDialogChallengeResetButton>("DailyChallengeDialogChallengeResetButton");
  builder.Register<DailyChallengeDialogChallengeBlurredButton>("DailyChallengeDialogChallengeBlurredButton");
  // Player dialogs.
  builder.Register<DailyRewardDialog>("DailyRewardDialog");
  // The gift button is a plain component and no Dialog, so it needs its own registration here but
  // never enters the map that FindParts fills. The same call serves both kinds.
  builder.Register<DailyRewardDialogGiftButton>("DailyRewardDialogGiftButton");
  builder.Register<FreeHintsDialog>("FreeHintsDialog");
  builder.Register<OutOfHighlightsDialog>("OutOfHighlightsDialog");
  builder.Register<EarnHighlighterDialog>("EarnHighlighterDialog");
  builder.Register<LanguageSelectDialog>("LanguageSelectDialog");
  builder.Register<LanguageSelectDialogItem>("LanguageSelectDialogItem",
                                             [](LanguageSelectDialogItem& item, Platform::SceneBuilder::Fields& f) {
                                               f.ReadSprite("selectedSprite", item.selectedSprite);
                                               f.ReadSprite("unselectedSprite", item.unselectedSprite);
                                             });
  builder.Register<SettingsDialog>("SettingsDialog", [](SettingsDialog& d, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("wpIconFrameSelected", d.wpIconFrameSelected);
    f.ReadSprite("wpIconFrameUnselected", d.wpIconFrameUnselected);
  });
  builder.Register<SettingsDialogWPButton>("SettingsDialogWPButton");
  builder.Register<DynAudDialog>("DynAudDialog");
  builder.Register<HelpDialog>("HelpDialog");
  builder.Register<SettingsDialogScrollPosDot>("SettingsDialogScrollPosDot",
                                               [](SettingsDialogScrollPosDot& dot, Platform::SceneBuilder::Fields& f) {
                                                 f.ReadSprite("activeSprite", dot.activeSprite);
                                                 f.ReadSprite("inactiveSprite", dot.inactiveSprite);
                                               });
  builder.Register<SettingsDialogArrowButton>("SettingsDialogArrowButton",
                                              [](SettingsDialogArrowButton& arrow, Platform::SceneBuilder::Fields& f) {
                                                f.ReadSprite("activeSprite", arrow.activeSprite);
                                                f.ReadSprite("inactiveSprite", arrow.inactiveSprite);
                                              });
  builder.Register<SettingsDialogSwitch>("SettingsDialogSwitch", [](SettingsDialogSwitch& s, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("offSprite", s.offSprite);
    f.ReadSprite("onSprite", s.onSprite);
  });
  builder.Register<ProgWinRewardDialog>("ProgWinRewardDialog");
  builder.Register<ProgWinRewardDialogReward>(
      "ProgWinRewardDialogReward", [](ProgWinRewardDialogReward& r, Platform::SceneBuilder::Fields& f) {
        f.ReadSprite("chestRewardHighlighterSprite", r.chestRewardHighlighterSprite);
        f.ReadSprite("chestRewardKeySprite", r.chestRewardKeySprite);
        f.ReadSprite("chestRewardPresentSprite", r.chestRewardPresentSprite);
      });
  builder.Register<ProgWinRewardDialogMultiplyParticles>("ProgWinRewardDialogMultiplyParticles");
  builder.Register<ProgWinRewardOldDialog>("ProgWinRewardOldDialog");
  builder.Register<ProgWinKeyRewardDialog>("ProgWinKeyRewardDialog");
  builder.Register<CategoryKeepGoingDialog>("CategoryKeepGoingDialog");
  // The account dialogs.
  builder.Register<SignInDialog>("SignInDialog");
  builder.Register<SignOutDialog>("SignOutDialog");
  builder.Register<DeleteCloudProgDialog>("DeleteCloudProgDialog");
  // The multiplayer dialogs.
  builder.Register<MatchInviteDialog>("MatchInviteDialog", [](MatchInviteDialog& d, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("defaultPicSprite", d.defaultPicSprite);
  });
  builder.Register<MultiplayerDialog>("MultiplayerDialog");
  builder.Register<ExitMultiplayerDialog>("ExitMultiplayerDialog");
  // The friends dialogs.
  builder.Register<AddFriendDialog>("AddFriendDialog");
  builder.Register<AddFriendDialogInputPod>("AddFriendDialogInputPod");
  builder.Register<AddFriendDialogOpponentDetails>("AddFriendDialogOpponentDetails");
}

bool BuildDialogLayouts(Platform::SceneBuilder& builder, Platform::GameObject& dialogsScreen, std::string& error) {
  Platform::GameObject* safeArea = dialogsScreen.FindChild("SafeArea");
  if (!safeArea) {
    error = "the dialogs screen has no \"SafeArea\"";
    return false;
  }
  // Each layout is created under the safe area, where FindParts later looks. The first failure
  // ends the loop; the layouts created before it stay in place, and the caller gets false together
  // with the error.
  for (const DialogDescriptor* d : BuiltDialogs())
    if (!builder.Instantiate(d->layout, safeArea, error)) return false;
  return true;
}

// ---- set-up

void DialogsScreenManager::FindParts() {
  if (auto* cover = gameObject().FindChild("Background")) backgroundCoverImage = cover->GetComponent<Platform::Image>();
  safeArea = gameObject().FindChild("SafeArea");
  // Without a safe area there is nowhere to search, so the map and the typed pointers below keep
  // the values they had.
  if (!safeArea) return;
  bingoButtonBar = safeArea->GetComponentInChildren<BingoButtonBar>(true);
  // emplace does not replace an existing key. Without the clearing, a second Init would keep
  // pointers to the dialogs of the first.
  dialogs_.clear();
  for (Dialog* d : safeArea->GetComponentsInChildren<Dialog>(true)) {
    // Create runs for a dialog before it can be found by name, and well before InitElements calls
    // its Init, which needs the rectangle that Create looks up.
    d->Create();
    // The key is the descriptor's className, not the object's name in the layout. The lookups
    // below and the two listener lists must spell it the same way. If two dialogs share a class,
    // the first one found stays.
    dialogs_.emplace(d->descriptor().className, d);
  }
  // The typed pointers spare the show and hide operations a lookup and a cast. One that stays null
  // means the dialog was not found, and the operations test for that, as ShowDeleteCloudProgDialog
  // does.
  pickGameModeDialog = As<PickGameModeDialog>(FindDialog("PickGameModeDialog"));
  progContinueNoAdsDialog = As<ProgContinueNoAdsDialog>(FindDialog("ProgContinueNoAdsDialog"));
  progLoseDialog = As<ProgLoseDialog>(FindDialog("ProgLoseDialog"));
  progWinDialog = As<ProgWinDialog>(FindDialog("ProgWinDialog"));
  progWinExtendTimeDialog = As<ProgWinExtendTimeDialog>(FindDialog("ProgWinExtendTimeDialog"));
  progCompleteDialog = As<ProgCompleteDialog>(FindDialog("ProgCompleteDialog"));
  progResetDialog = As<ProgResetDialog>(FindDialog("ProgResetDialog"));
  categoryHiddenDialog = As<CategoryHiddenDialog>(FindDialog("CategoryHiddenDialog"));
  categoryStatsDialog = As<CategoryStatsDialog>(FindDialog("CategoryStatsDialog"));
  criticalUpdateDialog = As<CriticalUpdateDialog>(FindDialog("CriticalUpdateDialog"));
  earnKeyDialog = As<EarnKeyDialog>(FindDialog("EarnKeyDialog"));
  exitPuzzleDialog = As<ExitPuzzleDialog>(FindDialog("ExitPuzzleDialog"));
  infiniteChooseDifficultyDialog = As<InfiniteChooseDifficultyDialog>(FindDialog("InfiniteChooseDifficultyDialog"));
  exitInfinityDialog = As<ExitInfinityDialog>(FindDialog("ExitInfinityDialog"));
  rateAppDialog = As<RateAppDialog>(FindDialog("RateAppDialog"));
  infinitePuzzleWinDialog = As<InfinitePuzzleWinDialog>(FindDialog("InfinitePuzzleWinDialog"));
  infinityDialog = As<InfinityDialog>(FindDialog("InfinityDialog"));
  infinityLoseDialog = As<InfinityLoseDialog>(FindDialog("InfinityLoseDialog"));
  challengeCompleteDialog = As<ChallengeCompleteDialog>(FindDialog("ChallengeCompleteDialog"));
  challengeDescriptionDialog = As<ChallengeDescriptionDialog>(FindDialog("ChallengeDescriptionDialog"));
  challengeResetDialog = As<ChallengeResetDialog>(FindDialog("ChallengeResetDialog"));
  dailyChallengeDialog = As<DailyChallengeDialog>(FindDialog("DailyChallengeDialog"));
  // Player dialogs.
  dailyRewardDialog = As<DailyRewardDialog>(FindDialog("DailyRewardDialog"));
  freeHintsDialog = As<FreeHintsDialog>(FindDialog("FreeHintsDialog"));
  outOfHighlightsDialog = As<OutOfHighlightsDialog>(FindDialog("OutOfHighlightsDialog"));
  earnHighlighterDialog = As<EarnHighlighterDialog>(FindDialog("EarnHighlighterDialog"));
  languageSelectDialog = As<LanguageSelectDialog>(FindDialog("LanguageSelectDialog"));
  settingsDialog = As<SettingsDialog>(FindDialog("SettingsDialog"));
  dynAudDialog = As<DynAudDialog>(FindDialog("DynAudDialog"));
  helpDialog = As<HelpDialog>(FindDialog("HelpDialog"));
  progWinRewardDialog = As<ProgWinRewardDialog>(FindDialog("ProgWinRewardDialog"));
  progWinRewardOldDialog = As<ProgWinRewardOldDialog>(FindDialog("ProgWinRewardOldDialog"));
  progWinKeyRewardDialog = As<ProgWinKeyRewardDialog>(FindDialog("ProgWinKeyRewardDialog"));
  categoryKeepGoingDialog = As<CategoryKeepGoingDialog>(FindDialog("CategoryKeepGoingDialog"));
  // The account dialogs.
  signInDialog = As<SignInDialog>(FindDialog("SignInDialog"));
  signOutDialog = As<SignOutDialog>(FindDialog("SignOutDialog"));
  deleteCloudProgDialog = As<DeleteCloudProgDialog>(FindDialog("DeleteCloudProgDialog"));
  // The multiplayer dialogs.
  matchInviteDialog = As<MatchInviteDialog>(FindDialog("MatchInviteDialog"));
  multiplayerDialog = As<MultiplayerDialog>(FindDialog("MultiplayerDialog"));
  exitMultiplayerDialog = As<ExitMultiplayerDialog>(FindDialog("ExitMultiplayerDialog"));
  // The friends dialogs.
  addFriendDialog = As<AddFriendDialog>(FindDialog("AddFriendDialog"));
}

void DialogsScreenManager::Init(Core::MainManager* mainManager_) {
  // Comes first, since the code below already needs safeArea, and InitElements needs the filled
  // map.
  FindParts();
  mainManager = mainManager_;
  if (mainManager) {
    // The pointers are copied once, so the main manager must have its own set before this call; a
    // later change there is not followed. The dialogs take their audio and vibration managers from
    // these copies when InitElements runs.
    assetsManager = mainManager->assetsManager;
    retentionManager = mainManager->retentionManager;
    webReqManager = mainManager->webReqManager;
    firebaseManager = mainManager->firebaseManager;
    adjustManager = mainManager->adjustManager;
    alertsManager = mainManager->alertsManager;
    audioManager = mainManager->audioManager;
    vibrationManager = mainManager->vibrationManager;
    authManager = mainManager->authManager;
    adsManager = mainManager->adsManager;
    googlePlayManager = mainManager->googlePlayManager;
    dailyChallengeManager = mainManager->dailyChallengeManager;
    bingoScreenManager = mainManager->bingoScreenManager;
    chestRoomScreenManager = mainManager->chestRoomScreenManager;
    nuLobbyScreenManager = mainManager->nuLobbyScreenManager;
    multiplayerScreenManager = mainManager->multiplayerScreenManager;
    navScreenManager = mainManager->navScreenManager;
    rewardsPopUpOverlayManager = mainManager->rewardsPopUpOverlayManager;
    tutorialScreenManager = mainManager->tutorialScreenManager;
    gameScreenManager = mainManager->gameScreenManager;
  }
  Platform::RectTransform* safeRect = nullptr;
  if (safeArea) {
    // The fitter is started before the anchors are read further down, so that the inset is worked
    // out from the anchors it leaves.
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
    safeRect = safeArea->GetComponent<Platform::RectTransform>();
  }
  auto* ownRect = gameObject().GetComponent<Platform::RectTransform>();
  // The layout is applied before the size is read, because the hidden position of every dialog is
  // derived from this height.
  if (ownRect) ownRect->ApplyLayout();
  // Half the screen's height, measured from its centre: a height of 1920 gives 960. Dialog::Init
  // adds half of the dialog's own scaled height to it.
  dialogBaseHiddenYPos = ownRect ? ownRect->size().y * 0.5f : 0;
  // A top inset shifts the safe area down; the dialogs then start that much higher.
  if (safeRect) {
    // Positive when the top inset is larger than the bottom one. Anchors of 0 and 0.9 give m =
    // 0.1, and 960 becomes 1056; the extra 96 is how far the centre of the safe area lies below
    // that of a 1920 high screen. Equal insets, such as 0.05 and 0.95, cancel out, and a larger
    // bottom inset gives a negative m, which is ignored.
    const float m = 1 - (safeRect->anchorMin.y + safeRect->anchorMax.y);
    if (m > 0) dialogBaseHiddenYPos *= 1 + m;
  }
  isShowing = false;
  // A new Init starts with nothing waiting: queued dialogs and held shows from before are dropped
  // without being shown.
  pendingDialogList.clear();
  heldShows_.clear();
  currentDialog = nullptr;
  SetVisible(false);
}

void DialogsScreenManager::InitElements() {
  // The bar goes first, because a dialog that carries it asks for its vertical offset during its
  // own Init. All of this needs the manager's Init to be over, as the dialogs read
  // dialogBaseHiddenYPos.
  if (bingoButtonBar) bingoButtonBar->Init(this);
  for (auto& [className, dialog] : dialogs_) dialog->Init(this);  // the map keeps class-name order
}

void DialogsScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

Dialog* DialogsScreenManager::FindDialog(const std::string& className) const {
  auto it = dialogs_.find(className);
  // An unknown name gives null instead of adding an entry, which is why the listener loops can
  // name dialogs that may not exist.
  return it == dialogs_.end() ? nullptr : it->second;
}

void DialogsScreenManager::ReportError(const std::string& message) {
  // Errors go to the local log in any case, and also to Crashlytics when there is a Firebase
  // manager.
  Platform::Log::Error(message);
  if (firebaseManager) firebaseManager->CrashlyticsLogException(message);
}

// ---- the cover, the show and the hide

void DialogsScreenManager::RaiseInterface(const Platform::Component& holder, bool isRaised) {
  // The holders work as a set: raising twice with the same holder counts once, and releasing one
  // that holds nothing changes nothing. The canvas stays raised until the last holder has let go,
  // so one holder's release cannot lower it under another.
  const auto held = std::find(interfaceHolders_.begin(), interfaceHolders_.end(), &holder);
  if (isRaised && held == interfaceHolders_.end()) interfaceHolders_.push_back(&holder);
  if (!isRaised && held != interfaceHolders_.end()) interfaceHolders_.erase(held);
  const bool isDue = !interfaceHolders_.empty();
  // Only the first holder in and the last one out get past this line. Otherwise a second raise
  // would save the raised order as if it were the original one.
  if (isDue == isInterfaceRaised_) return;
  auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  // isInterfaceRaised_ is left unchanged here, so the next call tries again once there is a
  // canvas.
  if (!canvas) return;
  if (isDue) interfaceSortingOrder_ = canvas->sortingOrder;
  // The maximum keeps a canvas that is already higher where it is. With a WORLD_SORTING_ORDER of
  // 10, say, an order of 0 becomes 11 and an order of 20 stays 20; the last release puts the saved
  // value back.
  canvas->sortingOrder = isDue ? std::max(interfaceSortingOrder_, WORLD_SORTING_ORDER + 1) : interfaceSortingOrder_;
  isInterfaceRaised_ = isDue;
}

void DialogsScreenManager::FadeInBackground() {
  SetVisible(true);
  // Set even when there is no cover image, since this flag, and not the fade, makes later requests
  // wait.
  isShowing = true;
  RaiseInterface(*this, true);
  coverFade_.Kill();
  if (!backgroundCoverImage) return;
  // Each fade starts from fully transparent, whatever alpha the previous fade or the layout left
  // behind.
  backgroundCoverImage->color.a = 0;
  coverFade_ = Platform::Fade(*backgroundCoverImage, COVER_ALPHA, FADE_SECONDS).SetEase(Platform::Ease::OutQuad);
}

void DialogsScreenManager::FadeOutBackground(std::function<void()> onFadeComplete) {
  // A fade-in may still be running when a dialog is closed early; it is stopped so that only one
  // tween drives the cover's alpha.
  coverFade_.Kill();
  auto end = [this, onFadeComplete = std::move(onFadeComplete)] {
    // The dialog's own slide-out ends in this frame too; it finishes first, so that a follow-up
    // may show the same dialog again.
    if (currentDialog) currentDialog->FinishHide();
    // Cleared before the follow-up runs; otherwise ShowDialog would take a request for the same
    // dialog as a second show and drop it.
    currentDialog = nullptr;
    SetVisible(false);
    if (bingoButtonBar) bingoButtonBar->Hide();
    // Also has to precede the follow-up: while this is true, ShowDialog only holds a request. With
    // it false, a dialog that the follow-up asks for comes up at once, ahead of the held and the
    // queued ones.
    isShowing = false;
    RaiseInterface(*this, false);
    if (onFadeComplete) onFadeComplete();
    std::vector<std::function<void()>> held;
    // The list is emptied into a local one because the calls below may add to it again. With A and
    // B held, A comes up, and B finds isShowing true and is held once more until A has closed.
    // Looping over the member itself would change it during the loop.
    held.swap(heldShows_);
    for (auto& show : held) show();
    // The queue gets its turn only if neither the follow-up nor a held show has brought up a
    // dialog.
    if (!isShowing) CheckIfIsPendingDialogAndShow();
  };
  // Without a cover there is nothing to wait for, so everything ends within this call, including
  // the dialog's slide-out, which FinishHide completes.
  if (!backgroundCoverImage) {
    end();
    return;
  }
  coverFade_ = Platform::Fade(*backgroundCoverImage, 0, FADE_SECONDS).SetEase(Platform::Ease::InQuad).OnComplete(end);
}

// A request has three outcomes: dropped when this dialog is already current, held when another is
// up, or shown now. The set function fills in the dialog's content and runs only when the dialog
// really comes up, so a held dialog shows the state of that later moment.
void DialogsScreenManager::ShowDialog(Dialog& dialog, std::function<void()> set) {
  // This also covers the slide-out, because currentDialog is cleared only when the cover's fade
  // ends. To show a dialog again after closing it, ask from the hide's follow-up.
  if (currentDialog == &dialog) {
    Platform::Log::Warn(dialog.descriptor().className + " is already up; the second show is dropped");
    return;
  }
  if (isShowing) {
    Platform::Log::Warn(dialog.descriptor().className + " asked for while " +
                        (currentDialog ? currentDialog->descriptor().className : std::string("a dialog")) +
                        " is up; it shows when that one has closed");
    // The dialog may be destroyed while its request waits; the reference then tests false and the
    // request comes to nothing. The set function is copied along, so whatever it refers to must
    // live equally long.
    Platform::Ref<Dialog> ref(&dialog);
    heldShows_.push_back([this, ref, set] {
      if (ref) ShowDialog(*ref, set);
    });
    return;
  }
  currentDialog = &dialog;
  FadeInBackground();
  // The bar is shown before set and Show, so that a dialog choosing its position by the bar's
  // visibility finds the final answer.
  if (dialog.descriptor().carriesBingoBar && bingoButtonBar) bingoButtonBar->Show(&dialog);
  // Runs before the slide-in begins, so the content is in place when the dialog enters the screen.
  if (set) set();
  dialog.Show();
}

// Returns whether the hide was accepted. A dialog that is inactive or already sliding out refuses,
// and its followUp is then discarded; callers use the result to keep an outcome from being applied
// twice.
bool DialogsScreenManager::HideDialog(Dialog& dialog, std::function<void()> followUp) {
  if (!dialog.IsHideable()) return false;
  dialog.Hide();
  // The follow-up waits for the end of the fade, whereas code that a caller runs after HideDialog
  // returns is executed while the dialog is still sliding out.
  FadeOutBackground(std::move(followUp));
  return true;
}

void DialogsScreenManager::RunAfterPendingCheck(std::function<void()> step) {
  // The main manager is preferred as host because this object is switched off when the cover has
  // faded, which is just when such steps are due.
  Platform::Component* host = mainManager ? static_cast<Platform::Component*>(mainManager) : this;
  host->StartRoutine([step = std::move(step)]() -> Platform::Routine {
    // The end of a fade runs the follow-up first and checks the queue afterwards in the same call.
    // A step started from a follow-up therefore waits one frame and finds the next pending dialog,
    // if there was one, already up.
    co_await Platform::WaitForNextFrame{};
    step();
  });
}

// ---- the queue

void DialogsScreenManager::AddToPendingDialogList(DialogType dialogType, std::vector<std::any> paramsArray,
                                                  bool isAddToStartOfList, bool isAllowDuplicate) {
  // Only the type is compared. With an EARN_KEY for 1 key waiting, another for 2 keys counts as a
  // duplicate and is ignored unless isAllowDuplicate is set.
  const bool isQueued = std::any_of(pendingDialogList.begin(), pendingDialogList.end(),
                                    [&](const PendingDialog& d) { return d.dialogType == dialogType; });
  if (isQueued && !isAllowDuplicate) return;
  PendingDialog dialog{dialogType, std::move(paramsArray)};
  // The front is what the next check takes, so this entry overtakes everything queued so far. Two
  // entries added this way come out in reverse order.
  if (isAddToStartOfList)
    pendingDialogList.push_front(std::move(dialog));
  else
    pendingDialogList.push_back(std::move(dialog));
}

// Takes entries from the front until one is accepted. Entries that ShowPending rejects are gone
// for good, so one bad entry does not block those behind it. While a dialog is up the queue is not
// touched, and the end of that dialog's fade calls this again.
bool DialogsScreenManager::CheckIfIsPendingDialogAndShow() {
  if (isShowing) return false;
  while (!pendingDialogList.empty()) {
    // The entry is taken out before it is shown, so the show may add to the queue without
    // disturbing it, and an entry of the same type no longer counts as queued.
    const PendingDialog entry = std::move(pendingDialogList.front());
    pendingDialogList.pop_front();
    if (ShowPending(entry)) return true;
  }
  return false;
}

// Turns a queued type and its untyped parameters back into a typed call. True means that the show
// operation was called; false means that the entry was reported and dropped. Whoever queues a
// dialog must supply the parameters in the order and with the exact types read here.
bool DialogsScreenManager::ShowPending(const PendingDialog& entry) {
  const auto& p = entry.paramsArray;
  // The parameter at a position as the type needs it; throws when it is absent or another type.
  auto at = [&p]<typename T>(size_t i, T*) -> T {
    // An entry that is too short is treated like one of the wrong type: an EARN_KEY with only its
    // number fails at flag(1) and is dropped as a whole.
    if (i >= p.size()) throw std::bad_any_cast();
    // The stored type must match exactly, as any_cast converts nothing: a long is not read as an
    // int, nor a string literal as a std::string. The unnamed pointer argument only tells the
    // compiler which T is meant and is never dereferenced.
    return std::any_cast<T>(p[i]);
  };
  // A category is queued as a const CategoryDef pointer, not as a copy, so the definition must
  // live until the entry is shown. A null pointer is rejected here, before a reference is made
  // from it.
  auto category = [&](size_t i) -> const CategoryDef& {
    const CategoryDef* def = at(i, static_cast<const CategoryDef**>(nullptr));
    if (!def) throw std::bad_any_cast();
    return *def;
  };
  auto integer = [&](size_t i) { return at(i, static_cast<int*>(nullptr)); };
  auto flag = [&](size_t i) { return at(i, static_cast<bool*>(nullptr)); };
  auto text = [&](size_t i) { return at(i, static_cast<std::string*>(nullptr)); };
  try {
    switch (entry.dialogType) {
      // Accepts two kinds of parameter. An empty list takes the second branch, where at(0) throws,
      // so it is dropped like any other unreadable entry.
      case DialogType::CHALLENGE_COMPLETE:
        // Queued by slot and id; a bare record is found again by its id.
        if (!p.empty() && p[0].type() == typeid(Screens::StoredChallenge))
          ShowChallengeCompleteDialog(std::any_cast<Screens::StoredChallenge>(p[0]));
        else
          ShowChallengeCompleteDialog(at(0, static_cast<Platform::Json*>(nullptr)));
        break;
      case DialogType::CHALLENGE_DESCRIPTION: ShowChallengeDescriptionDialog(text(0)); break;
      case DialogType::CHALLENGE_RESET: ShowChallengeResetDialog(); break;
      case DialogType::DAILY_CHALLENGE: ShowDailyChallengeDialog(); break;
      case DialogType::DAILY_REWARD: ShowDailyRewardDialog(); break;
      case DialogType::DELETE_CLOUD_PROGRESS: ShowDeleteCloudProgDialog(); break;
      case DialogType::DYNAUD: ShowDynAudDialog(); break;
      case DialogType::EARN_HIGHLIGHTER: ShowEarnHighlighterDialog(integer(0), false); break;
      case DialogType::EARN_KEY: ShowEarnKeyDialog(integer(0), flag(1)); break;
      case DialogType::FREE_HINTS: ShowFreeHintsDialog(); break;
      case DialogType::INFINITE_CHOOSE_DIFFICULTY: ShowInfiniteChooseDifficultyDialog(category(0), flag(1)); break;
      case DialogType::LANGUAGE_SELECT: ShowLanguageSelectDialog(); break;
      case DialogType::PICK_GAME_MODE: ShowPickGameModeDialog(category(0), ""); break;
      case DialogType::PROG_COMPLETE: ShowProgCompleteDialog(text(0)); break;
      case DialogType::PROG_LOSE: ShowProgLoseDialog(); break;
      case DialogType::PROG_RESET: ShowProgResetDialog(category(0), flag(1)); break;
      case DialogType::PROG_WIN: ShowProgWinDialog(category(0)); break;
      case DialogType::PROG_WIN_EXTEND_TIME: ShowProgWinExtendTimeDialog(category(0)); break;
      case DialogType::SETTINGS: ShowSettingsDialog(); break;
      case DialogType::SIGN_IN: ShowSignInDialog(); break;
      case DialogType::SIGN_OUT: ShowSignOutDialog(); break;
      default:
        // Reached by a type that has no case above. The number goes into the report, and false
        // lets the queue move on to the next entry.
        ReportError("pending dialog of unknown type " + std::to_string(Core::Constants::ToInt(entry.dialogType)) +
                    " dropped");
        return false;
    }
  } catch (const std::bad_any_cast&) {
    // Catches only the failed reading of parameters; an exception of another kind leaves this
    // method and the queue loop.
    ReportError("pending dialog of type " + std::to_string(Core::Constants::ToInt(entry.dialogType)) +
                " dropped: its parameters do not read back as the type needs");
    return false;
  }
  return true;
}

// ---- the fan-outs

void DialogsScreenManager::OnRAAvailabilityChanged(bool isAvailable) {
  // Dialogs that are switched off are passed over. They can ask for the current state when they
  // are shown, through SetWatchAdButtonByAvailability.
  for (const char* name : AVAILABILITY_LISTENERS)
    if (Dialog* d = FindDialog(name); d && d->gameObject().activeSelf()) d->OnRAAvailabilityChanged(isAvailable);
}

void DialogsScreenManager::OnUpdateLanguage() {
  // Hidden dialogs are told too, unlike above: the base sets the texts at Init and on this call,
  // not at each Show, so a skipped dialog would come up in the old language.
  for (const char* name : LANGUAGE_LISTENERS)
    if (Dialog* d = FindDialog(name)) d->OnUpdateLanguage();
}

// ---- the bingo button bar

bool DialogsScreenManager::CheckIfCanShowBingoButtonBar() const {
  return bingoButtonBar && bingoButtonBar->CheckIfCanShow();
}

float DialogsScreenManager::GetDialogBingoButtonYPosOffset(const Dialog& dialog) const {
  // Without a bar the offset is 0, which makes the two shown positions of a dialog that carries it
  // the same.
  return bingoButtonBar ? bingoButtonBar->DialogYPosOffset(dialog) : 0;
}

bool DialogsScreenManager::CheckIfBingoButtonBarVisible() const {
  // Looks at whether the bar is switched on now, while CheckIfCanShowBingoButtonBar asks whether
  // it could be.
  return bingoButtonBar && bingoButtonBar->gameObject().activeSelf();
}

// ---- the challenge-completed fan-out

void DialogsScreenManager::ShowChallengeCompletedDialogs(const std::vector<Platform::Json>& challengeObjList) {
  if (challengeObjList.empty()) return;
  // The first challenge is shown directly and the others wait in the queue. Of three completed
  // challenges, the second and third follow one at a time, each when the dialog before it has
  // closed.
  ShowChallengeCompleteDialog(challengeObjList.front());
  // Duplicates are allowed because these entries all have the same type; otherwise only the first
  // of them would be queued. They are added at the end, which keeps the order of the list.
  for (size_t i = 1; i < challengeObjList.size(); ++i)
    AddToPendingDialogList(DialogType::CHALLENGE_COMPLETE, {challengeObjList[i]}, false, true);
}

}  // namespace Tessarine::DialogsScreen

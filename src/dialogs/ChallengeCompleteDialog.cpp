/*
 * Presents a finished daily challenge and pays out its reward on closing. Set turns the stored
 * record into catalogue data, keeping the record, rarity and reward count on the dialog; Show
 * reveals the matching badge once the slide-in is over. HideChallengeCompleteDialog reads the
 * record and count back, so anything that changes the reward must do so before calling it. The
 * payout happens ahead of the slide-out, not in a callback after it. Several finished challenges
 * are shown one at a time through the pending dialog list.
 */
#include "dialogs/ChallengeCompleteDialog.h"

#include "core/Constants.h"
#include "dialogs/ChallengeSteps.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/system/JsonRead.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/AdsManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::DialogType;

namespace {
constexpr const char* BADGE_CLIP = "animation";
// Maps a rarity to its badge element in the layout. Badge searches it and Set walks it to hide
// them all, so a new rarity needs just one more row here.
constexpr std::pair<std::string_view, const char*> BADGES[] = {
    {Core::Constants::CHALLENGE_RARITY_COMMON, "Badges/Common"},
    {Core::Constants::CHALLENGE_RARITY_RARE, "Badges/Rare"},
    {Core::Constants::CHALLENGE_RARITY_LEGENDARY, "Badges/Legendary"},
};
}  // namespace

const DialogDescriptor& ChallengeCompleteDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "ChallengeCompleteDialog",
      .layout = "Templates/Dialogs/ChallengeCompleteDialog.json",
      .texts = {{"TitleText", "dialog-challengecomplete-title"}, {"WatchAdButton", "misc-double-reward"}},
      .buttons = {{"ExitButton", GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().HideChallengeCompleteDialog(); }}},
      .watchVideoButtons = {{.element = "WatchAdButton",
                             .placement = std::string(Core::Constants::ADS_RWD_PLACEMENT_DOUBLE_CHALLENGE_REWARD),
                             .onReward =
                                 [](Dialog& dialog) {
                                   // Doubled before the hide, which reads rewardCount for the
                                   // grant: a reward of 5 is paid as 10.
                                   static_cast<ChallengeCompleteDialog&>(dialog).rewardCount *= 2;
                                   dialog.manager().HideChallengeCompleteDialog();
                                 }}},
  };
  return d;
}

// An unlisted rarity, or a badge missing from the layout, gives null, and Show then plays nothing.
Platform::SkeletonGraphic* ChallengeCompleteDialog::Badge(const std::string& rarity_) const {
  for (const auto& [name, path] : BADGES)
    if (name == rarity_)
      if (auto* o = Element(path)) return o->GetComponent<Platform::SkeletonGraphic>();
  return nullptr;
}

// A record without an id is looked up as -1. With no challenge manager the info is a default one,
// so the dialog works from its empty values.
void ChallengeCompleteDialog::Set(const Screens::StoredChallenge& challenge_) {
  challenge = challenge_;
  auto& m = manager();
  const Screens::ChallengeInfo info =
      m.dailyChallengeManager ? m.dailyChallengeManager->GetChallengeInfo(Platform::JsonRead(challenge.record, "id", -1))
                              : Screens::ChallengeInfo{};
  rarity = info.rarity;
  rewardCount = info.rewards;
  // The dialog is reused, so the badge of an earlier challenge could still be active; Show turns
  // on the right one later.
  for (const auto& [name, path] : BADGES)
    if (auto* o = Element(path)) o->SetActive(false);
  if (auto* o = Element("Icon"))
    if (auto* image = o->GetComponent<Platform::Image>()) image->sprite = ChallengeIconSprite(m, info.icon);
  if (auto* t = TextOf("SubText")) t->text = info.title;
  if (auto* t = TextOf("RewardBG/RewardText")) t->text = ChallengeRewardText(m, rewardCount);
}

void ChallengeCompleteDialog::Show() {
  SetWatchAdButtonIsInteractable(manager().adsManager && manager().adsManager->CheckIfRewardedAdReady());
  Dialog::Show();
  WhenShown([this] {
    if (auto* badge = Badge(rarity)) {
      // The badge was hidden by Set, so it is made active before its clip starts.
      badge->gameObject().SetActive(true);
      badge->SetAnimation(BADGE_CLIP, false);
    }
  });
}

void ChallengeCompleteDialog::Hide() {
  StopAllRoutines();
  Dialog::Hide();
}

// ---- its show and hide

void DialogsScreenManager::ShowChallengeCompleteDialog(const Screens::StoredChallenge& challenge) {
  // The record is captured by copy, so the caller's own may be gone by the time Set runs.
  ShowDialog(*challengeCompleteDialog, [this, challenge] { challengeCompleteDialog->Set(challenge); });
}

void DialogsScreenManager::ShowChallengeCompleteDialog(const Platform::Json& challengeObj) {
  // A bare record is found again among the stored ones by its id, the first finished and
  // unrewarded one; a record no longer stored still shows (and grants) as it was given.
  Screens::StoredChallenge challenge{-1, challengeObj};
  // The two fallbacks differ on purpose of the comparison: a stored record without an id reads -1
  // and the given one -2, so two records lacking ids do not match each other.
  if (dailyChallengeManager)
    for (const auto& stored : dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList())
      if (Platform::JsonRead(stored.record, "id", -1) == Platform::JsonRead(challengeObj, "id", -2)) challenge = stored;
  ShowChallengeCompleteDialog(challenge);
}

void DialogsScreenManager::ShowChallengeCompletedDialogs(const std::vector<Screens::StoredChallenge>& challengeObjList) {
  // Needed before front(), which is undefined on an empty list.
  if (challengeObjList.empty()) return;
  ShowChallengeCompleteDialog(challengeObjList.front());
  for (size_t i = 1; i < challengeObjList.size(); ++i)
    AddToPendingDialogList(DialogType::CHALLENGE_COMPLETE, {challengeObjList[i]}, false, true);
}

void DialogsScreenManager::HideChallengeCompleteDialog() {
  // Stands ahead of the marking and the grant because both take effect at once; a call let through
  // while the dialog is not hideable could pay the reward again.
  if (!challengeCompleteDialog || !challengeCompleteDialog->IsHideable()) return;
  const int rewardCount = challengeCompleteDialog->rewardCount;
  // The mark and the grant are saved together: a run killed before the close loses neither.
  if (dailyChallengeManager) dailyChallengeManager->SetChallengeObjAsRewarded(challengeCompleteDialog->challenge);
  if (retentionManager) {
    retentionManager->GrantCurrency(Core::Constants::CurrencyType::HIGHLIGHTER, rewardCount);
    retentionManager->SaveLocalData();
    (void)retentionManager->SaveCloudDataAsync();
  }
  // Refreshed after the record is marked, so the header's count is taken with this challenge
  // already rewarded.
  if (navScreenManager)
    navScreenManager->UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType::DAILY_CHALLENGE);
  // A challenge that granted nothing (its id unknown to the catalogue) has no highlighters to tell of.
  if (rewardCount > 0) AddToPendingDialogList(DialogType::EARN_HIGHLIGHTER, {rewardCount}, true, false);
  HideDialog(*challengeCompleteDialog, {});
}

}  // namespace Tessarine::DialogsScreen

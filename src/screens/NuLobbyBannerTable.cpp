/*
 * Holds the data that lets one banner class behave as many, and the functions that pay out the
 * video banners' rewards. Banner code searches the rows by type or object name and calls the
 * retention manager through the member pointers in them. The reward functions expect the cooldown
 * to have been started already, so the local save each of them makes covers that new time as well.
 */
#include "screens/NuLobbyBannerTable.h"

#include <array>

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens::NuLobby {

namespace {

using Core::Constants::NuLobbyBannerType;
using Retention::RetentionManager;
namespace C = Core::Constants;

// A currency banner's reward after its cooldown started: one more, saved, and the header's
// counts redrawn.
void GiveOne(NuLobbyScreenManager& lobby, Core::Constants::CurrencyType currency) {
  RetentionManager& retention = *lobby.retentionManager;
  retention.GrantCurrency(currency, 1);
  // The local save follows the grant so that it includes it. The cloud save is started without
  // waiting for its result, so the rest of the reward does not depend on it.
  retention.SaveLocalData();
  (void)retention.SaveCloudDataAsync();
  // Without a navigation screen only the redraw is skipped; the grant is already saved.
  if (auto* nav = lobby.mainManager->navScreenManager) nav->UpdateHeaderInfoButtonCountTexts();
}

void RewardKey(NuLobbyScreenManager& lobby) {
  GiveOne(lobby, Core::Constants::CurrencyType::KEY);
  // The 1 shown here must match the amount GiveOne grants.
  lobby.mainManager->dialogsScreenManager->ShowEarnKeyDialog(1, false);
  lobby.firebaseManager->AnalyticsLogCustomEvent("free_key_watched");
}

void RewardPresent(NuLobbyScreenManager& lobby) {
  GiveOne(lobby, Core::Constants::CurrencyType::PRESENT);
  lobby.firebaseManager->AnalyticsLogCustomEvent("free_present_watched");
}

// Grants no currency: entering the room is the reward. The save comes first, so that the started
// cooldown is stored before the screen changes.
void RewardChestRoom(NuLobbyScreenManager& lobby) {
  lobby.retentionManager->SaveLocalData();
  lobby.firebaseManager->AnalyticsLogCustomEvent("chest_room_banner");
  lobby.mainManager->ToChestRoomScreen(C::ChestRoomSource::CHEST_ROOM_BANNER, nullptr, false);
}

// Rows are filled by position, in the order of BannerSpec's fields; fields left off the end keep
// their defaults. The rotation rows pass an empty placement and a null reward only to reach the
// fields behind them. Keep the 8 equal to the number of rows: a larger size adds blank rows, whose
// null objectName TypeOfName would compare with a string, which is undefined. A row of any kind
// but PLAIN must name its remainingSeconds getter, because the refresh calls it without a test.
const std::array<BannerSpec, 8> TABLE{{
    {NuLobbyBannerType::QUICK_MATCH, "QuickMatch", BannerKind::PLAIN, "misc-quick-match",
     "screen-nulobby-banner-quickmatch-subtext", "screen-nulobby-banner-quickmatch-button-action"},
    {NuLobbyBannerType::BINGO, "Bingo", BannerKind::PLAIN, nullptr, nullptr, "misc-play-now"},
    {NuLobbyBannerType::FREE_HIGHLIGHTERS, "FreeHighlighters", BannerKind::COOLDOWN,
     "screen-nulobby-banner-freehighlighters-title", "screen-nulobby-banner-freehighlighters-subtext", "misc-play-now",
     &RetentionManager::GetBannerFreeHighlightersAvailableRemainingSeconds,
     &RetentionManager::SetBannerFreeHighlightersAvailableTime, C::FRBS_RMTCFG_KEY_BANNER_FREE_HIGHLIGHTERS_INTERVAL_TIME},
    {NuLobbyBannerType::FREE_KEY, "FreeKey", BannerKind::VIDEO, "screen-nulobby-banner-freekeys-title",
     "screen-nulobby-banner-freekeys-subtext", "misc-watch-video-ad",
     &RetentionManager::GetBannerFreeKeyAvailableRemainingSeconds, &RetentionManager::SetBannerFreeKeyAvailableTime,
     C::FRBS_RMTCFG_KEY_BANNER_FREE_KEY_INTERVAL_TIME, C::ADS_RWD_PLACEMENT_BANNER_FREE_KEY, &RewardKey},
    {NuLobbyBannerType::FREE_PRESENT, "FreePresent", BannerKind::VIDEO, "screen-nulobby-banner-freepresents-title",
     "screen-nulobby-banner-freepresents-subtext", "misc-watch-video-ad",
     &RetentionManager::GetBannerFreePresentAvailableRemainingSeconds,
     &RetentionManager::SetBannerFreePresentAvailableTime, C::FRBS_RMTCFG_KEY_BANNER_FREE_PRESENT_INTERVAL_TIME,
     C::ADS_RWD_PLACEMENT_BANNER_FREE_PRESENT, &RewardPresent},
    {NuLobbyBannerType::CHALLENGE_CATEGORY, "ChallengeCategory", BannerKind::ROTATION, nullptr, "", "misc-play-now",
     &RetentionManager::GetBannerChallengeCategoryRemainingSeconds,
     &RetentionManager::SetBannerChallengeCategoryResetTime,
     C::FRBS_RMTCFG_KEY_BANNER_CHALLENGE_CATEGORY_INTERVAL_TIME, {}, nullptr,
     &RetentionManager::GetBannerChallengeCategoryKey, &RetentionManager::SetBannerChallengeCategoryKey,
     "screen-nulobby-banner-challengecategory-subtext", true},
    {NuLobbyBannerType::DOUBLE_REWARDS, "DoubleRewards", BannerKind::ROTATION,
     "screen-nulobby-banner-doublerewards-title", nullptr, "misc-play-now",
     &RetentionManager::GetBannerDoubleRewardsRemainingSeconds, &RetentionManager::SetBannerDoubleRewardsResetTime,
     C::FRBS_RMTCFG_KEY_BANNER_DOUBLE_REWARDS_INTERVAL_TIME, {}, nullptr,
     &RetentionManager::GetBannerDoubleRewardsCategoryKey, &RetentionManager::SetBannerDoubleRewardsCategoryKey,
     "screen-nulobby-banner-doublerewards-subtext", false},
    {NuLobbyBannerType::CHEST_ROOM, "ChestRoom", BannerKind::VIDEO, "misc-chest-room",
     "screen-nulobby-banner-chestroom-subtext", "misc-watch-video-ad",
     &RetentionManager::GetBannerChestRoomAvailableRemainingSeconds, &RetentionManager::SetBannerChestRoomAvailableTime,
     C::FRBS_RMTCFG_KEY_BANNER_CHEST_ROOM_INTERVAL_TIME, C::ADS_RWD_PLACEMENT_BANNER_CHEST_ROOM, &RewardChestRoom},
}};

}  // namespace

// The span views the static table without copying it, so the row pointers SpecOf hands out stay
// valid while the program runs.
std::span<const BannerSpec> BannerTable() { return TABLE; }

}  // namespace Tessarine::Screens::NuLobby

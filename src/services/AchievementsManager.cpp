/*
 * Counts solved puzzles, multiplayer matches and finished progressions, and turns the totals into
 * achievement unlocks and leaderboard scores at the Play Games service. Init comes first, since it
 * fills the slot-to-identifier map the other steps look in; InitAchievements then signs in, and a
 * success loads the completed achievements and the player's scores. Each counting event reads the
 * stored record, advances the counters whose slots are still open, saves, and only then sends the
 * unlocks. An unlock the service refuses goes into a pending list in the same record, which a tap
 * on the side menu entry sends again.
 */
#include "services/AchievementsManager.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "platform/motion/Clock.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/GamingServices.h"
#include "platform/system/JsonRead.h"
#include "platform/system/Numbers.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Services {

using Platform::Json;

namespace {

// Slots run from 1 to this number, and each one also ends the settings key its identifier is read
// from.
constexpr int SLOT_COUNT = 25;
// Streaks are measured in elapsed seconds, not in calendar dates.
constexpr int64_t DAY_SECONDS = 86400;

// The slots of the five categories counted one by one.
const std::map<std::string, int> CATEGORY_SLOTS = {
    {"animals", 1}, {"literature", 2}, {"food", 4}, {"math", 7}, {"college", 22}};
// The slots of the completed progressions.
const std::map<std::string, int> PROGRESSION_SLOTS = {
    {"brands", 3}, {"celebrities", 23}, {"games", 15}, {"movies", 10}, {"science", 5}};

// The stored achievements record as the counters use it. It is read whole through the checked
// reader, so a member missing or of another type (a damaged or older save) starts again as at its
// first use; it is changed here and written back member by member, so no reference into the
// stored JSON is held while members are added to it.
struct AchievementsRecord {
  std::string pending;
  Json solvedByCategory = Json::object();  // category key -> puzzles solved
  int64_t uniqueCount = 0;
  std::string uniqueCategories;  // the categories solved, joined by commas
  int64_t dailyDays = 0;
  int64_t dailyTime = 0;
  int64_t completedMatches = 0;
  int64_t wonMatches = 0;
  int64_t multiplayerWins = 0;
  int64_t premiumMultiplayerWins = 0;

  static AchievementsRecord Read(const Json& data) {
    using Platform::JsonRead;
    AchievementsRecord r;
    r.pending = JsonRead(data, "pending", "");
    if (const Json* counts = Platform::JsonObjectMember(data, "solved-puzzle-category")) r.solvedByCategory = *counts;
    const Json* unique = Platform::JsonObjectMember(data, "solved-puzzle-unique-category");
    // Count and categories sit together in one nested object, so without it both start again, at 0
    // and with no categories.
    r.uniqueCount = unique ? JsonRead(*unique, "count", int64_t{0}) : 0;
    r.uniqueCategories = unique ? JsonRead(*unique, "categories", "") : "";
    const Json* daily = Platform::JsonObjectMember(data, "solved-puzzle-daily");
    r.dailyDays = daily ? JsonRead(*daily, "days", int64_t{0}) : 0;
    r.dailyTime = daily ? JsonRead(*daily, "time", int64_t{0}) : 0;
    r.completedMatches = JsonRead(data, "completed-multiplayer-matches", int64_t{0});
    r.wonMatches = JsonRead(data, "won-multiplayer-matches", int64_t{0});
    r.multiplayerWins = JsonRead(data, "lb-multiplayer-wins", int64_t{0});
    r.premiumMultiplayerWins = JsonRead(data, "lb-premium-multiplayer-wins", int64_t{0});
    return r;
  }
};

// The stored record as an object: anything else (a damaged save) starts again empty.
Json StoredRecord(const Retention::RetentionManager& retention) {
  // This is a copy: a change to it reaches the store only through SetAchievementsData, and
  // SaveLocalData follows each such call.
  Json data = retention.GetAchievementsData();
  return data.is_object() ? data : Json::object();
}

// The addition saturates, so a counter already at the largest value stays there instead of
// overflowing to a negative number and falling below its thresholds.
int64_t Incremented(int64_t count) { return Platform::SaturatingAdd(count, int64_t{1}); }

// Empty items are dropped: "a,,b" gives a and b, and an empty text gives an empty list, which is
// how an emptied pending list reads as nothing to send.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// The reverse of SplitList. Nothing is escaped, so an item must not contain a comma itself or it
// would come back as two.
std::string JoinList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// Without settings or a value the result is empty, and callers take an empty identifier as one to
// skip rather than as an error.
std::string ReadIdentifier(const Platform::Settings* settings, const std::string& key) {
  const std::string id = settings ? settings->GetString(key) : "";
  if (id.empty()) Platform::Log::Warn("the setting " + key + " is not set; what it names never counts");
  return id;
}

}  // namespace

void AchievementsManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  retentionManager = mainManager ? mainManager->retentionManager : nullptr;
  alertsManager = mainManager ? mainManager->alertsManager : nullptr;
  isSignedIn = false;
  isBusy = false;
  const auto* settings = scene().Service<Platform::Settings>();
  achIDDict.clear();
  completedAchDict.clear();
  for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
    achIDDict[slot] = ReadIdentifier(settings, "achievements.ids." + std::to_string(slot));
    // Slots without an identifier are left out here, as they would all share the one empty key.
    if (!achIDDict[slot].empty()) completedAchDict[achIDDict[slot]] = false;
  }
  multiplayerWinsLeaderboardID = ReadIdentifier(settings, "achievements.leaderboardMultiplayerWins");
  premiumMultiplayerWinsLeaderboardID = ReadIdentifier(settings, "achievements.leaderboardPremiumMultiplayerWins");
}

// A slot is open when it has an identifier that is not known to be completed. Right after Init
// every slot with an identifier is therefore open, and counters run for it until loading or an
// accepted unlock marks it completed.
bool AchievementsManager::IsOpen(int slot) const {
  const auto id = achIDDict.find(slot);
  if (id == achIDDict.end() || id->second.empty()) return false;
  const auto completed = completedAchDict.find(id->second);
  return completed == completedAchDict.end() || !completed->second;
}

void AchievementsManager::InitAchievements() {
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  if (!playGames) return;
  isBusy = true;
  // A record that is not an object is replaced and saved before sign-in starts, but only once the
  // local data exists.
  if (retentionManager && retentionManager->localData && !retentionManager->GetAchievementsData().is_object()) {
    retentionManager->SetAchievementsData(Json::object());
    retentionManager->SaveLocalData();
  }
  playGames->Activate();
  // The answer may come after this component is gone, so the callback holds a checked reference
  // and tests it before use.
  Platform::Ref<AchievementsManager> self(this);
  playGames->Authenticate([self](bool signedIn) {
    if (self) self->OnSignedIn(signedIn);
  });
}

// After a success the busy state goes on until the loading it starts has been answered; after a
// failure it ends here.
void AchievementsManager::OnSignedIn(bool signedIn) {
  isSignedIn = signedIn;
  if (signedIn)
    LoadAchievementsAndLeaderBoards();
  else
    isBusy = false;
}

// A tap does one of three things: it signs in, sends the pending unlocks again, or, with none
// pending, opens the achievements view. Signing in or resending does not open the view as well;
// that takes another tap.
void AchievementsManager::OnSideMenuAchievementsButtonClicked() {
  ++sideMenuOpenCount;
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  if (isBusy || !playGames) return;
  if (!isSignedIn) {
    // Set before the request, so that a second tap cannot start another sign-in while this one
    // waits.
    isBusy = true;
    Platform::Ref<AchievementsManager> self(this);
    playGames->AuthenticateInteractive([self](bool signedIn) {
      if (!self) return;
      if (signedIn) {
        self->OnSignedIn(true);
        return;
      }
      if (self->alertsManager) self->alertsManager->ShowAlert(std::nullopt, "Google Play Games Sign-in was unsuccessful.", "OK");
      self->isSignedIn = false;
      self->isBusy = false;
    });
    return;
  }
  if (!retentionManager) return;
  Json data = StoredRecord(*retentionManager);
  const std::vector<std::string> pending = SplitList(AchievementsRecord::Read(data).pending);
  if (pending.empty()) {
    playGames->ShowAchievementsUI();
    return;
  }
  // The list is emptied and saved before anything is sent, because a refused unlock adds itself to
  // the stored list again. Emptying it afterwards could wipe out those new entries.
  data["pending"] = "";
  retentionManager->SetAchievementsData(data);
  retentionManager->SaveLocalData();
  for (auto id = pending.rbegin(); id != pending.rend(); ++id) UnlockAchievement(*id);
}

void AchievementsManager::UnlockAchievement(const std::string& achievementID) {
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  if (!IsCounting() || !playGames || achievementID.empty()) return;
  Platform::Ref<AchievementsManager> self(this);
  // Progress of 100 completes the achievement at once. The slot closes only when the service has
  // taken the report, so until then later events can queue the same unlock again.
  playGames->ReportProgress(achievementID, 100, [self, achievementID](bool taken) {
    if (!self) return;
    if (taken) {
      self->completedAchDict[achievementID] = true;
      return;
    }
    auto* retention = self->retentionManager;
    if (!retention) return;
    // The record is read afresh here, since other events may have changed it between the request
    // and its answer.
    Json data = StoredRecord(*retention);
    std::vector<std::string> pending = SplitList(AchievementsRecord::Read(data).pending);
    // An identifier already waiting is not added twice, however often its unlock is refused.
    if (std::find(pending.begin(), pending.end(), achievementID) != pending.end()) return;
    pending.push_back(achievementID);
    data["pending"] = JoinList(pending);
    retention->SetAchievementsData(data);
    retention->SaveLocalData();
  });
}

// Sends from last to first: slots queued as 1, 16, 14 go out as 14, 16, 1. Callers queue only
// slots that passed IsOpen, so each lookup finds an identifier.
void AchievementsManager::SendUnlocks(const std::vector<int>& slots) {
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) UnlockAchievement(achIDDict[*slot]);
}

void AchievementsManager::OnCompletePuzzle(const std::string& categoryKey) {
  if (!IsCounting() || !retentionManager) return;
  Json data = StoredRecord(*retentionManager);
  AchievementsRecord record = AchievementsRecord::Read(data);
  bool isStored = false;
  std::vector<int> queued;

  if (const auto slot = CATEGORY_SLOTS.find(categoryKey); slot != CATEGORY_SLOTS.end() && IsOpen(slot->second)) {
    const int64_t count = Incremented(Platform::JsonRead(record.solvedByCategory, categoryKey, int64_t{0}));
    record.solvedByCategory[categoryKey] = count;
    data["solved-puzzle-category"] = record.solvedByCategory;
    isStored = true;
    // With 4 solves stored for animals, the next makes 5 and queues slot 1. The test is "at
    // least", so a sixth solve queues it again if the unlock has not been taken yet.
    if (count >= 5) queued.push_back(slot->second);
  }

  if (IsOpen(16) || IsOpen(17)) {
    std::vector<std::string> categories = SplitList(record.uniqueCategories);
    if (std::find(categories.begin(), categories.end(), categoryKey) == categories.end()) categories.push_back(categoryKey);
    record.uniqueCategories = JoinList(categories);
    // This count advances with every solve, including one in a category already listed; only the
    // list tells how many distinct categories there are.
    record.uniqueCount = Incremented(record.uniqueCount);
    data["solved-puzzle-unique-category"] = Json{{"count", record.uniqueCount}, {"categories", record.uniqueCategories}};
    isStored = true;
    const int64_t n = record.uniqueCount;
    const size_t distinct = categories.size();
    // Five solves over three categories reach slot 16, ten over six reach slot 17. One solve
    // queues at most one of them: at 10 and 6 with slot 16 still open, only 16 is queued, and 17
    // waits for a later solve.
    if (n >= 5 && distinct >= 3 && IsOpen(16)) queued.push_back(16);
    else if (n >= 10 && distinct >= 6 && IsOpen(17)) queued.push_back(17);
  }

  if (IsOpen(14) || IsOpen(18) || IsOpen(9)) {
    const auto* clock = scene().Service<Platform::Clock>();
    // Without a clock now is 0, which makes the gap 0 as well, so the streak is left untouched.
    const int64_t now = clock ? clock->UnixSeconds() : 0;
    // A stored time outside 0 to now (a damaged save) counts as no solve yet.
    const int64_t last = record.dailyTime >= 0 && record.dailyTime <= now ? record.dailyTime : 0;
    const int64_t gap = now - last;
    // A streak counts solves at least a day and at most two days apart.
    if (gap > DAY_SECONDS) {
      // The first solve stores 0 days. One 90000 s later makes 1, while a gap of 200000 s, over
      // the 172800 allowed, starts again at 0. A streak of 5 therefore takes six counted solves.
      record.dailyDays = gap <= 2 * DAY_SECONDS ? Incremented(record.dailyDays) : 0;
      // The time moves only with a counted solve. One that comes a day or less after the last
      // leaves it alone, so frequent play does not keep pushing the next step away.
      record.dailyTime = now;
      data["solved-puzzle-daily"] = Json{{"days", record.dailyDays}, {"time", record.dailyTime}};
      isStored = true;
      const int64_t streak = record.dailyDays;
      if (streak >= 5 && IsOpen(14)) queued.push_back(14);
      else if (streak >= 14 && IsOpen(18)) queued.push_back(18);
      else if (streak >= 30 && IsOpen(9)) queued.push_back(9);
    }
  }

  if (isStored) {
    retentionManager->SetAchievementsData(data);
    retentionManager->SaveLocalData();
  }
  // Sent only after the save: a refusal adds to the stored pending list, and saving this method's
  // older copy afterwards would overwrite that entry.
  SendUnlocks(queued);
}

void AchievementsManager::OnCompleteMultiplayerGame(bool isUserWon) {
  if (!IsCounting() || !retentionManager) return;
  Json data = StoredRecord(*retentionManager);
  AchievementsRecord record = AchievementsRecord::Read(data);
  bool isStored = false;
  std::vector<int> queued;
  // Won and lost matches both count here, as long as one of the two slots is open.
  if (IsOpen(11) || IsOpen(12)) {
    record.completedMatches = Incremented(record.completedMatches);
    data["completed-multiplayer-matches"] = record.completedMatches;
    isStored = true;
    if (record.completedMatches >= 5 && IsOpen(11)) queued.push_back(11);
    else if (record.completedMatches >= 20 && IsOpen(12)) queued.push_back(12);
  }
  if (isUserWon) {
    // The win counter only runs while one of its slots is open; the leaderboards advance on
    // every win, so that a board does not stop at 100.
    if (IsOpen(13) || IsOpen(8) || IsOpen(6)) {
      record.wonMatches = Incremented(record.wonMatches);
      data["won-multiplayer-matches"] = record.wonMatches;
      const int64_t n = record.wonMatches;
      if (n >= 10 && IsOpen(13)) queued.push_back(13);
      else if (n >= 50 && IsOpen(8)) queued.push_back(8);
      else if (n >= 100 && IsOpen(6)) queued.push_back(6);
    }
    // The leaderboard totals advance from the members, not from the record just read, because
    // loading may have raised them to a larger score held by the service. Writing them back stores
    // that larger total too.
    userMPWinsCount = Incremented(userMPWinsCount);
    data["lb-multiplayer-wins"] = userMPWinsCount;
    PostScoreToLeaderboard(userMPWinsCount, multiplayerWinsLeaderboardID);
    // A win that passes this check raises both totals and is posted to both boards.
    if (retentionManager->CheckIfAuthPropsSet()) {
      userPremiumMPWinsCount = Incremented(userPremiumMPWinsCount);
      data["lb-premium-multiplayer-wins"] = userPremiumMPWinsCount;
      PostScoreToLeaderboard(userPremiumMPWinsCount, premiumMultiplayerWinsLeaderboardID);
    }
    isStored = true;
  }
  if (isStored) {
    retentionManager->SetAchievementsData(data);
    retentionManager->SaveLocalData();
  }
  SendUnlocks(queued);
}

void AchievementsManager::PostScoreToLeaderboard(int64_t score, const std::string& leaderboardID) {
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  // A post that fails is not retried: the stored count has advanced all the same.
  if (IsCounting() && playGames && !leaderboardID.empty()) playGames->ReportScore(score, leaderboardID, {});
}

// Nothing is counted or stored for these: finishing the progression is the whole condition, so the
// unlock goes out directly.
void AchievementsManager::OnCompleteProgressionCategory(const std::string& categoryKey) {
  if (!IsCounting()) return;
  if (const auto slot = PROGRESSION_SLOTS.find(categoryKey); slot != PROGRESSION_SLOTS.end() && IsOpen(slot->second))
    UnlockAchievement(achIDDict[slot->second]);
}

void AchievementsManager::OnCompleteInfinitePuzzle(int seconds) {
  if (!IsCounting()) return;
  // With both slots open, 80 seconds unlocks only slot 24. Once 24 is completed, the same 80
  // seconds falls through to the second test and unlocks slot 21.
  if (seconds <= 90 && IsOpen(24)) UnlockAchievement(achIDDict[24]);
  else if (seconds <= 200 && IsOpen(21)) UnlockAchievement(achIDDict[21]);
}

void AchievementsManager::OnUnlockSocialCategory() {
  if (IsCounting() && IsOpen(20)) UnlockAchievement(achIDDict[20]);
}

void AchievementsManager::LoadAchievementsAndLeaderBoards() {
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  if (!playGames) {
    // No request will be sent, so no answer could end the busy state later.
    isBusy = false;
    return;
  }
  const AchievementsRecord record =
      AchievementsRecord::Read(retentionManager ? retentionManager->GetAchievementsData() : Json::object());
  // The stored totals are put in place before the scores are requested, as the answers are
  // compared with them.
  userMPWinsCount = record.multiplayerWins;
  userPremiumMPWinsCount = record.premiumMultiplayerWins;

  // Three requests at once; the last of them to answer ends the busy state.
  Platform::Ref<AchievementsManager> self(this);
  // The count is shared because each callback holds its own copy of the lambda; a plain captured
  // number would be counted down separately in each.
  auto waiting = std::make_shared<int>(3);
  const auto answered = [self, waiting] {
    if (--*waiting == 0 && self) self->isBusy = false;
  };
  playGames->LoadAchievements([self, answered](std::vector<Platform::PlayGamesAchievement> all) {
    if (self)
      for (const auto& a : all) self->completedAchDict[a.id] = a.completed;
    // Called even when the component is gone or the list is empty, as each request must be counted
    // as answered exactly once.
    answered();
  });
  const Platform::PlayGamesScoreQuery query;  // centred on the player, 3 rows, public, all time
  // Builds the callback for either total from a pointer to the member it updates. The larger value
  // wins: a stored 12 against a score of 9 stays 12, a stored 0 against 40 becomes 40. An invalid
  // answer or one without a player score changes nothing but still counts as answered.
  const auto keepLarger = [self, answered](int64_t AchievementsManager::*count) {
    return [self, answered, count](Platform::PlayGamesScores scores) {
      if (AchievementsManager* a = self.Get(); a && scores.valid && scores.playerScore)
        a->*count = std::max(a->*count, *scores.playerScore);
      answered();
    };
  };
  playGames->LoadScores(multiplayerWinsLeaderboardID, query, keepLarger(&AchievementsManager::userMPWinsCount));
  playGames->LoadScores(premiumMultiplayerWinsLeaderboardID, query,
                        keepLarger(&AchievementsManager::userPremiumMPWinsCount));
}

}  // namespace Tessarine::Services

/*
 * Keeps the player's current challenges as JSON records in the retention manager. The routine
 * started by InitElements replaces the set when it expires, drawing new records from the catalogue
 * without their display fields, which GetChallengeInfo looks up when needed. Game events pass
 * through AdvanceMatching, which raises the matching counts in a copy of the records and stores
 * that copy back. Paying out takes two steps: one method hands out finished records with their
 * slots, and SetChallengeObjAsRewarded later marks a record only if it is still the same. Init
 * must come first, as the methods do nothing useful without the managers it copies.
 */
#include "screens/DailyChallengeManager.h"

#include <utility>

#include "content/AssetsManager.h"
#include "core/MainManager.h"
#include "core/Utf8.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/SceneRandom.h"
#include "platform/motion/Routine.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

namespace Constants = Core::Constants;
using Platform::Json;

namespace {

// The definition's display fields, looked up by id whenever shown and never stored.
constexpr const char* DISPLAY_KEYS[] = {"title", "icon", "rarity", "rewards"};
// Ids the catalogue keeps for the previous version but never hands out.
constexpr int NEVER_DRAWN_IDS[] = {2, 40};
// A progression category is entirely done past its sixtieth level.
constexpr int LAST_PROGRESSION_LEVEL = 60;
// An upper limit: a set is smaller when too few definitions qualify.
constexpr size_t CHALLENGES_PER_SET = 3;

// A missing or non-text action gives an empty string, so a damaged record does not throw here.
std::string ActionOf(const Json& record) {
  const auto it = record.find("action");
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts integers only: a stored 3.0 or "3" gives the fallback, just like a missing key.
int IntOr(const Json& record, const char* key, int fallback) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Both fields must be present. Without that test a record lacking them would compare 0 with 0 and
// count as finished.
bool IsFinished(const Json& record) {
  return record.contains("current_count") && record.contains("target_count") &&
         IntOr(record, "current_count", 0) >= IntOr(record, "target_count", 0);
}

// A missing or non-boolean flag counts as not rewarded.
bool IsRewarded(const Json& record) {
  const auto it = record.find("is_rewarded");
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Copies the manager pointers, so the root manager must already hold them at this point; one set
// there later is not picked up.
void DailyChallengeManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (!mainManager) return;
  assetsManager = mainManager->assetsManager;
  retentionManager = mainManager->retentionManager;
  firebaseManager = mainManager->firebaseManager;
  dialogsScreenManager = mainManager->dialogsScreenManager;
}

void DailyChallengeManager::InitElements() {
  // Lets a repeated call pass without effect; a second routine would poll alongside the first.
  if (pollStarted_) return;
  pollStarted_ = true;
  StartRoutine(UpdateTimeEveryInterval());
}

// The first check runs before the first wait, so an expired set need not last a whole interval.
// The set is renewed before the dialog is updated, so the dialog can show the new reset time.
Platform::Routine DailyChallengeManager::UpdateTimeEveryInterval() {
  while (true) {
    if (retentionManager && retentionManager->CheckIfChallengesExpired()) SetNewChallenges(true);
    if (dialogsScreenManager) dialogsScreenManager->UpdateDailyChallengeDialogResetTime();
    co_await Platform::WaitForSecondsRealtime(POLL_INTERVAL_SECONDS);
  }
}

// The catalogue is read in Spanish or English only; any other language, or a missing retention
// manager, falls back to English.
std::string DailyChallengeManager::CatalogueLangCode() const {
  const std::string lang = retentionManager ? retentionManager->GetLangCode() : std::string();
  return lang == Constants::LANG_CODE_ES ? std::string(Constants::LANG_CODE_ES) : std::string(Constants::LANG_CODE_EN);
}

// With isNewExpireTime false the set is replaced but the running deadline stays. The single save
// at the end covers the deadline, the pending animation and the records together.
void DailyChallengeManager::SetNewChallenges(bool isNewExpireTime) {
  if (!retentionManager) return;
  if (isNewExpireTime) retentionManager->SetChallengesExpireTime();
  retentionManager->SetIsPendingChallengeSlotAnim(true);
  retentionManager->SetChallengeArray(BuildAndReturnChallengeArray());
  retentionManager->SaveLocalData();
}

// Draws at random without repeats until the set is full or the pool is empty. A catalogue that
// throws is reported and gives an empty list.
std::vector<Json> DailyChallengeManager::BuildAndReturnChallengeArray() {
  std::vector<Json> chosen;
  if (!assetsManager || !retentionManager) return chosen;
  const std::string lang = CatalogueLangCode();
  // A category's progress is kept under the player's own language (French included).
  const std::string playerLang = retentionManager->GetLangCode();
  std::vector<Json> pool;
  try {
    pool = assetsManager->GetChallengeCollectionList(lang);
  } catch (const std::exception& e) {
    Report(std::string("caught error - BuildAndReturnChallengeArray - ") + e.what());
    return chosen;
  }
  auto& random = GameScreen::SceneRandom(*this);
  // Each pass removes one definition from the pool, whether it is taken or rejected, so the loop
  // ends. A pool of 5 with 3 rejected yields 2 records.
  while (chosen.size() < CHALLENGES_PER_SET && !pool.empty()) {
    const int index = random.Range(0, static_cast<int>(pool.size()));
    // Moved out before the slot is erased, so that the definition survives the removal and cannot
    // be drawn twice.
    Json definition = std::move(pool[static_cast<size_t>(index)]);
    pool.erase(pool.begin() + index);

    const int id = IntOr(definition, "id", 0);
    const std::string action = ActionOf(definition);
    // The tests below reject challenges that this player could no longer complete, or could
    // complete at once.
    bool rejected = false;
    for (int never : NEVER_DRAWN_IDS) rejected = rejected || id == never;
    // A login challenge makes no sense once the sign-in properties are set.
    if (action == Constants::CHALLENGE_ACTION_LOGIN) rejected = rejected || retentionManager->CheckIfAuthPropsSet();
    if (action == Constants::CHALLENGE_ACTION_COMPLETE_CATEGORY) {
      const auto category = definition.find("target_category");
      // Level 60 still qualifies and 61 does not. A definition without a readable category is not
      // rejected here.
      rejected = rejected || (category != definition.end() && category->is_string() &&
                              retentionManager->GetProgressionLevelNum(category->get<std::string>(), playerLang) >
                                  LAST_PROGRESSION_LEVEL);
    }
    if (action == Constants::CHALLENGE_ACTION_UNLOCK_INFINITY)
      rejected = rejected || retentionManager->GetInfinityLevelNum() > 0;
    if (rejected) continue;

    // What stays is the id, the action, the targets and the progress. Since no text is stored, a
    // challenge can be shown in another language after a switch.
    for (const char* key : DISPLAY_KEYS) definition.erase(key);
    definition["current_count"] = 0;
    definition["is_rewarded"] = false;
    chosen.push_back(std::move(definition));
  }
  // A short set is reported but still returned and used.
  if (chosen.size() < CHALLENGES_PER_SET)
    Report("caught error - BuildAndReturnChallengeArray - only " + std::to_string(chosen.size()) +
           " challenges qualify in " + lang);
  return chosen;
}

// Looks the id up in the current catalogue language. When the lookup throws, the caller gets the
// info as filled so far, which may be blank.
ChallengeInfo DailyChallengeManager::GetChallengeInfo(int id) {
  ChallengeInfo info;
  if (!assetsManager) return info;
  const std::string lang = CatalogueLangCode();
  try {
    const Json& definition = assetsManager->GetChallengeInfoObj(id, lang);
    const auto text = [&](const char* key) {
      const auto it = definition.find(key);
      return it != definition.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    info.title = text("title");
    info.icon = text("icon");
    info.rarity = text("rarity");
    info.rewards = IntOr(definition, "rewards", 0);
  } catch (const std::exception& e) {
    // insert(...).second is true only the first time, so an id missing in one language is reported
    // once, however often it is shown.
    if (reportedOnce_.insert("info " + lang + " " + std::to_string(id)).second)
      Report(std::string("caught error - GetChallengeInfo - ") + e.what());
  }
  return info;
}

// Overwrites all four outputs even when the lookup fails, so no earlier value remains in them.
void DailyChallengeManager::GetChallengeInfo(int id, std::string& title, std::string& icon, std::string& rarity,
                                             int& rewards) {
  ChallengeInfo info = GetChallengeInfo(id);
  title = std::move(info.title);
  icon = std::move(info.icon);
  rarity = std::move(info.rarity);
  rewards = info.rewards;
}

// Returns no value instead of 0 for a missing or non-integer field, so that the caller can skip
// the record rather than treat it as unstarted.
std::optional<int> DailyChallengeManager::CountingField(const Json& record, int slot, const char* field,
                                                        const std::string& message) {
  const auto it = record.find(field);
  if (it != record.end() && it->is_number_integer()) return it->get<int>();
  ReportOnce(record, slot, field, message);
  return std::nullopt;
}

// Slot, id and field form the key, such as "1 17 target_count". GetChallengeInfo uses the same
// set, and its "info " prefix keeps the two kinds of key apart.
void DailyChallengeManager::ReportOnce(const Json& record, int slot, const char* field, const std::string& message) {
  // Once per record and run: a migrated record would otherwise report on every word.
  const std::string key = std::to_string(slot) + " " + std::to_string(IntOr(record, "id", 0)) + " " + field;
  if (reportedOnce_.insert(key).second) Report(message);
}

// Records every word in correctSelections, even if no challenge wants it. The result tells whether
// at least one challenge advanced.
bool DailyChallengeManager::OnCorrectSelection(const std::string& selectionString) {
  correctSelections.push_back(selectionString);
  const std::u32string word = Core::Utf8::ToCodePoints(selectionString);
  return AdvanceMatching("OnCorrectSelection", [&](const Json& record, int slot) {
    const std::string action = ActionOf(record);
    // This action takes any word, so no letter is needed.
    if (action == Constants::CHALLENGE_ACTION_FIND_WORDS) return true;
    const bool startsWith = action == Constants::CHALLENGE_ACTION_STARTS_WITH;
    if (!startsWith && action != Constants::CHALLENGE_ACTION_ENDS_WITH) return false;
    const auto letter = record.find("target_letter");
    if (letter == record.end() || !letter->is_string()) {
      ReportOnce(record, slot, "target_letter",
                 "caught error - OnCorrectSelection missing param - target_letter - action: " + action);
      return false;
    }
    // Compared by code point, case included: É is not E.
    const std::u32string targetLetter = Core::Utf8::ToCodePoints(letter->get<std::string>());
    // The empty test comes first because front() and back() need at least one character. A target
    // of more than one code point does not match. "ÉCOLE" fits a starting "É" and an ending "E",
    // but not a starting "E".
    return !word.empty() && targetLetter.size() == 1 &&
           (startsWith ? word.front() : word.back()) == targetLetter.front();
  });
}

// Common path of all events: accepts decides which unfinished records the event counts for, and
// each of those gains one. It works on a copy, so nothing is kept until save stores the records
// back.
template <typename Accepts>
bool DailyChallengeManager::AdvanceMatching(const char* caller, Accepts&& accepts, bool saveEach) {
  if (!retentionManager) return false;
  std::vector<Json> records = retentionManager->GetChallengeArray();
  const std::string missing = std::string("caught error - ") + caller + " missing param - ";
  // Captures the records by reference, so each call stores the counts as they stand at that
  // moment.
  const auto save = [&] {
    retentionManager->SetChallengeArray(records);
    retentionManager->SaveLocalData();
  };
  bool advanced = false;
  for (int slot = static_cast<int>(records.size()) - 1; slot >= 0; --slot) {
    Json& record = records[static_cast<size_t>(slot)];
    const auto current = CountingField(record, slot, "current_count", missing + "current_count");
    if (!current) continue;
    const auto target = CountingField(record, slot, "target_count", missing + "target_count");
    // The order matters: accepts is asked only about records with valid counts that are still
    // short of their target, so a finished one causes no letter report. The record is passed as
    // const, leaving changes to the increment below.
    if (!target || *current >= *target || !accepts(std::as_const(record), slot)) continue;
    IncrementCurrentCountOfChallengeObj(record);
    advanced = true;
    // With saveEach, two matching records mean two saves; without it a single save follows the
    // loop. If nothing advanced, nothing is written.
    if (saveEach) save();
  }
  if (advanced && !saveEach) save();
  return advanced;
}

void DailyChallengeManager::OnCompletePuzzle(const std::string& categoryKey, Constants::GameMode gameMode,
                                             Constants::GameDifficulty gameDifficulty) {
  using Constants::GameDifficulty;
  using Constants::GameMode;
  // The easy, medium and hard challenges count only infinite games; a progression puzzle of the
  // same difficulty does not advance them.
  const bool infinite = gameMode == GameMode::INFINITE;
  AdvanceMatching("OnCompletePuzzle", [&](const Json& record, int) {
    const std::string action = ActionOf(record);
    // The mode is not looked at here, so one progression puzzle can advance both a challenge for
    // its category and one for progression.
    if (action == Constants::CHALLENGE_ACTION_COMPLETE_CATEGORY) {
      const auto category = record.find("target_category");
      return category != record.end() && category->is_string() && category->get<std::string>() == categoryKey;
    }
    if (action == Constants::CHALLENGE_ACTION_COMPLETE_PROGRESSION) return gameMode == GameMode::PROGRESSION;
    if (action == Constants::CHALLENGE_ACTION_COMPLETE_EASY) return infinite && gameDifficulty == GameDifficulty::EASY;
    if (action == Constants::CHALLENGE_ACTION_COMPLETE_MEDIUM)
      return infinite && gameDifficulty == GameDifficulty::MEDIUM;
    if (action == Constants::CHALLENGE_ACTION_COMPLETE_HARD) return infinite && gameDifficulty == GameDifficulty::HARD;
    return false;
  });
}

// A win advances both the challenges for completed games and those for won games; a loss advances
// only the former.
void DailyChallengeManager::OnCompleteMultiplayerGame(bool isUserWon) {
  AdvanceMatching("OnCompleteMultiplayerGame", [&](const Json& record, int) {
    const std::string action = ActionOf(record);
    return action == Constants::CHALLENGE_ACTION_COMPLETE_MULTIPLAYER ||
           (isUserWon && action == Constants::CHALLENGE_ACTION_WIN_MULTIPLAYER);
  });
}

// Each advanced record of a single event is saved at once.
void DailyChallengeManager::AdvanceAction(const char* caller, std::string_view action) {
  // The view is used only during this call, so it need not outlive it.
  AdvanceMatching(caller, [action](const Json& record, int) { return ActionOf(record) == action; }, true);
}

void DailyChallengeManager::OnCompleteProgressionCategory() {
  AdvanceAction("OnCompleteProgressionCategory", Constants::CHALLENGE_ACTION_COMPLETE_PROGRESSION_CATEGORY);
}
void DailyChallengeManager::OnCompleteInfinityCategory() {
  AdvanceAction("OnCompleteInfinityCategory", Constants::CHALLENGE_ACTION_COMPLETE_INFINITY);
}
void DailyChallengeManager::OnUnlockInfinityCategory() {
  AdvanceAction("OnUnlockInfinityCategory", Constants::CHALLENGE_ACTION_UNLOCK_INFINITY);
}
void DailyChallengeManager::OnSignIn() { AdvanceAction("OnSignIn", Constants::CHALLENGE_ACTION_LOGIN); }

// Never raises a count past its target: 2 of 3 becomes 3, and 3 of 3 stays. A missing target is
// taken as one more than the current count, so the step still happens.
void DailyChallengeManager::IncrementCurrentCountOfChallengeObj(Json& challengeObj) {
  const int current = IntOr(challengeObj, "current_count", 0);
  const int target = IntOr(challengeObj, "target_count", current + 1);
  if (current < target) challengeObj["current_count"] = current + 1;
}

// Lists the last slot first. Each entry pairs the slot with a copy of the record, and
// SetChallengeObjAsRewarded needs both to recognise it later.
std::vector<StoredChallenge> DailyChallengeManager::GetCompleteAndUnrewardedChallengeObjList() {
  std::vector<StoredChallenge> list;
  if (!retentionManager) return list;
  const std::vector<Json> records = retentionManager->GetChallengeArray();
  for (int slot = static_cast<int>(records.size()) - 1; slot >= 0; --slot) {
    const Json& record = records[static_cast<size_t>(slot)];
    if (IsFinished(record) && !IsRewarded(record)) list.push_back({slot, record});
  }
  return list;
}

// Both outputs are zeroed first, so they are valid without a retention manager. crCount includes a
// record only if it is finished and rewarded: three records with two finished and one of those
// rewarded give 3 and 1.
void DailyChallengeManager::GetCompleteAndRewardedChallengesCount(int& totalCount, int& crCount) {
  totalCount = 0;
  crCount = 0;
  if (!retentionManager) return;
  const std::vector<Json> records = retentionManager->GetChallengeArray();
  totalCount = static_cast<int>(records.size());
  for (const Json& record : records) crCount += IsFinished(record) && IsRewarded(record) ? 1 : 0;
}

// True means that this call made the mark, so a reward can depend on it. A second call with the
// same challenge returns false, because the stored record then carries the mark and differs from
// the copy.
bool DailyChallengeManager::SetChallengeObjAsRewarded(const StoredChallenge& challenge) {
  if (!retentionManager) return false;
  std::vector<Json> records = retentionManager->GetChallengeArray();
  // The set may have shrunk since the challenge was listed, so the slot is checked before it is
  // used as an index.
  if (challenge.slot < 0 || challenge.slot >= static_cast<int>(records.size())) return false;
  Json& record = records[static_cast<size_t>(challenge.slot)];
  // Only the very record that was shown: a new set may hold the same id in the same slot,
  // unfinished, and marking it would keep it from ever paying.
  if (record != challenge.record || !IsFinished(record) || IsRewarded(record)) return false;
  record["is_rewarded"] = true;
  // Stores the whole array back but does not call SaveLocalData, unlike the methods that advance
  // or replace challenges.
  retentionManager->SetChallengeArray(records);
  return true;
}

// Reporting is optional: without the service the message is dropped and the caller goes on.
void DailyChallengeManager::Report(const std::string& message) {
  if (firebaseManager) firebaseManager->CrashlyticsLogException(message);
}

}  // namespace Tessarine::Screens

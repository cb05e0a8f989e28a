// AssetsManager: the word bags, the release schedule and the random category draws.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Content {

namespace {

using Core::Constants::CategoryItemType;

// Chooses words and categories at random while respecting release dates and the player's progress.
// Word draws come from bags of indexes that are loaded from and saved to a file in the persistent
// data folder. Category draws start from a list of pointers in file order, remove entries at
// random, and keep those that pass tests on kind, progression level and release schedule. The
// schedule tests all derive from one value, the seconds since release, which is negative before
// the release and absent for an unscheduled category. Draws that need the progression level
// require the retention manager to be set first.
constexpr std::string_view SOCIAL_CATEGORY_KEY = "social";
constexpr int BINGO_CARD_SIZE = 24;

std::vector<std::string> LangCodes() {
  return {Core::Constants::LANG_CODE_ARRAY.begin(), Core::Constants::LANG_CODE_ARRAY.end()};
}

// Draws one entry at random and takes it out of the list.
const CategoryDef* TakeRandom(std::vector<const CategoryDef*>& candidates, Platform::Random& random) {
  // The list must not be empty, and Range must exclude its upper bound: with 5 candidates, i runs
  // from 0 to 4. The erase makes repeated calls on one list draw without repeats.
  const int i = random.Range(0, static_cast<int>(candidates.size()));
  const CategoryDef* def = candidates[static_cast<size_t>(i)];
  candidates.erase(candidates.begin() + i);
  return def;
}

}  // namespace

// Without a Firebase manager the message goes to the log instead, so a report is not lost when the
// service is not set up.
void AssetsManager::CrashReport(const std::string& message) {
  if (firebaseManager) {
    firebaseManager->CrashlyticsLogException(message);
  } else {
    Platform::Log::Error(message);
  }
}

// A generator provided by the scene wins and is looked up on each call. The manager's own one is
// made on first need and then kept, so later draws continue its sequence instead of starting a new
// one.
Platform::Random& AssetsManager::random() {
  if (auto* r = scene().Service<Platform::Random>()) return *r;
  if (!ownRandom_) ownRandom_ = std::make_unique<Platform::SeededRandom>();
  return *ownRandom_;
}

// ---- Word bags

namespace {

std::optional<std::filesystem::path> WordsIndexesFile(const Platform::Scene& scene) {
  const auto* app = scene.Service<Platform::Application>();
  // A missing application service and an empty path both mean there is nowhere to store the bags;
  // callers must handle the empty result.
  if (!app || app->persistentDataPath().empty()) return std::nullopt;
  return Core::Constants::LOCAL_FILE_PATH_WORDS_INDEXES(app->persistentDataPath());
}

}  // namespace

Platform::Task<bool> AssetsManager::LoadCategoryWordsIndexes() {
  // The bags are replaced before the file is read, so a missing folder does not leave bags from an
  // earlier load in use.
  categoryWordsIndexesCollection = WordBags(LangCodes());
  if (const auto file = WordsIndexesFile(scene())) {
    bool isDamaged = false;
    if (const auto error = categoryWordsIndexesCollection.Load(*file, &isDamaged)) {
      // Damaged content is kept aside as a damaged save is, before the next draw's save replaces it.
      std::string report = "caught error - failed to deserialize categoryWordsIndexesCollection - " + *error;
      if (isDamaged) {
        // The scene's file system is preferred, with the real one as fallback; the saving method
        // below makes the same choice.
        auto* provided = scene().Service<Platform::FileSystem>();
        report += ", " + Platform::KeepUnreadableFileAside(provided ? *provided : Platform::FileSystem::Real(), *file,
                                                           clock().UnixSeconds());
      }
      CrashReport(report);
    }
  } else {
    Platform::Log::Warn("no persistent data folder: the word bags start empty");
  }
  // The work is done by the time the task is returned. The result is true even after a load error,
  // which is reported but does not stop the start-up.
  return Platform::Task<bool>::FromResult(true);
}

// Draws the next word index for a category and language. When there is no word list or it is
// empty, the result is -1 with isIndexesListRebuilt set to true, so callers must test the index
// before using it.
int AssetsManager::GetCategoryWordIndex(const std::string& wordsKey, const std::string& langCode,
                                        bool& isIndexesListRebuilt) {
  isIndexesListRebuilt = false;
  int wordCount = 0;
  if (categoryWordsIndexesCollection.Bag(wordsKey, langCode).empty()) {
    // Only a bag that must be filled needs the list (and reports a missing one).
    const std::vector<std::string>* words = GetCategoryWordsArray(wordsKey, langCode);
    if (!words || words->empty()) {
      isIndexesListRebuilt = true;
      return -1;
    }
    wordCount = static_cast<int>(words->size());
  }
  // wordCount is still 0 here if the bag had entries left; the real count is passed only when the
  // bag was empty and has to be filled.
  return categoryWordsIndexesCollection.Draw(wordsKey, langCode, wordCount, random(), isIndexesListRebuilt);
}

void AssetsManager::SaveCurrentCategoryWordsIndexesCollection() {
  const auto file = WordsIndexesFile(scene());
  // This text is reported if no file path was found; a failed save overwrites it with its own
  // message.
  std::string error = "no persistent data folder";
  if (file) {
    auto* provided = scene().Service<Platform::FileSystem>();
    const auto failure = categoryWordsIndexesCollection.Save(*file, provided ? *provided : Platform::FileSystem::Real());
    if (!failure) return;
    error = failure->what();
    // The player-facing notice gets the folder, not the file, and is skipped when there is no
    // folder at all.
    if (mainManager) mainManager->TellSaveFailed(file->parent_path(), failure->error());
  }
  Platform::Log::Error("failed to save categoryWordsIndexesCollection - " + error);
  CrashReport("caught error - failed to save categoryWordsIndexesCollection - " + error);
}

// ---- Release schedule

std::optional<int64_t> AssetsManager::SecondsSinceRelease(const std::string& categoryKey) const {
  const ReleaseDate* date = categoryReleaseScheduleDict.Find(categoryKey);
  // No release date is kept apart from a time of 0, so callers can treat an unscheduled category
  // as neither hidden nor in its free window.
  if (!date) return std::nullopt;
  return clock().UnixSeconds() - date->localMidnightUnixSeconds;
}

// Before the release, isHidden is true and the minutes are 0. After it, the minutes count down and
// are rounded up, so 61 seconds left gives 2 and a single second still gives 1. Once the window
// has passed, the negative value is clamped to 0.
void AssetsManager::GetCategoryScheduleDetails(const std::string& categoryKey, bool& isHidden,
                                               int& freeUnlockMinutesLeft) const {
  const auto since = SecondsSinceRelease(categoryKey);
  isHidden = since && *since < 0;
  freeUnlockMinutesLeft = 0;
  if (!since || isHidden) return;
  const auto minutes = static_cast<float>(CATEGORY_FREE_UNLOCK_SECONDS - *since) / 60.0f;
  freeUnlockMinutesLeft = std::max(0, static_cast<int>(std::ceil(minutes)));
}

// Chosen over the previous overload by the type of the last argument. The result is a fraction
// from 0 to 1, not a percentage: 1 at the moment of release, 0.5 halfway through the window and 0
// from its end on.
void AssetsManager::GetCategoryScheduleDetails(const std::string& categoryKey, bool& isHidden,
                                               float& freeUnlockPercLeft) const {
  const auto since = SecondsSinceRelease(categoryKey);
  isHidden = since && *since < 0;
  freeUnlockPercLeft = 0;
  if (!since || isHidden) return;
  const auto secondsLeft = static_cast<float>(CATEGORY_FREE_UNLOCK_SECONDS - *since);
  freeUnlockPercLeft = std::max(0.0f, secondsLeft / static_cast<float>(CATEGORY_FREE_UNLOCK_SECONDS));
}

// Returns 0 for a category that is released or has no date. The minutes are not rounded: 90
// seconds before release, since is -90 and the result is 1.5.
float AssetsManager::GetCategoryReleaseMinutesRemaining(const std::string& categoryKey) const {
  const auto since = SecondsSinceRelease(categoryKey);
  if (!since || *since >= 0) return 0;
  return static_cast<float>(-*since) / 60.0f;
}

bool AssetsManager::IsCategoryHiddenOrInFreeWindow(const std::string& categoryKey) const {
  bool isHidden = false;
  // Being a float, this variable selects the fraction overload. The rounded minutes would answer
  // the same question, but the fraction needs no rounding.
  float freeUnlockPercLeft = 0;
  GetCategoryScheduleDetails(categoryKey, isHidden, freeUnlockPercLeft);
  return isHidden || freeUnlockPercLeft > 0;
}

// ---- Category draws

int AssetsManager::ProgressionLevelNum(const std::string& categoryKey, const std::string& langCode) const {
  // Level 0 is what the draws below treat as locked, so guessing a level without player state
  // would change their results; the call throws instead.
  if (!retentionManager) throw std::logic_error("AssetsManager: the category draws need the player state");
  return retentionManager->GetProgressionLevelNum(categoryKey, langCode);
}

// Returns pointers into categoryDefsCollection, which stay valid only while those entries exist.
// An unknown language gives an empty list, and a key without a definition is skipped. The order
// follows the key array, so the same random sequence picks the same categories.
std::vector<const CategoryDef*> AssetsManager::CategoriesInFileOrder(const std::string& langCode) const {
  std::vector<const CategoryDef*> defs;
  auto keys = categoryKeyArrayCollection.find(langCode);
  auto table = categoryDefsCollection.find(langCode);
  if (keys == categoryKeyArrayCollection.end() || table == categoryDefsCollection.end()) return defs;
  defs.reserve(keys->second.size());
  for (const std::string& key : keys->second)
    if (auto it = table->second.find(key); it != table->second.end()) defs.push_back(&it->second);
  return defs;
}

const CategoryDef* AssetsManager::GetRandomWordCategoryDef(const std::string& langCode) {
  std::vector<const CategoryDef*> candidates = CategoriesInFileOrder(langCode);
  Platform::Random& rng = random();
  // A category of another kind is removed before the next try, so the loop ends after at most one
  // draw per category, with null if no word category exists.
  while (!candidates.empty()) {
    const int i = rng.Range(0, static_cast<int>(candidates.size()));
    const CategoryDef* def = candidates[static_cast<size_t>(i)];
    if (def->itemType == CategoryItemType::WORDS) return def;
    candidates.erase(candidates.begin() + i);
  }
  return nullptr;
}

const CategoryDef* AssetsManager::GetRandomCategoryDef(const std::string& langCode, bool isUnlockedOnly,
                                                       bool isIncludeSocial) {
  std::vector<const CategoryDef*> candidates = CategoriesInFileOrder(langCode);
  Platform::Random& rng = random();
  while (!candidates.empty()) {
    const int i = rng.Range(0, static_cast<int>(candidates.size()));
    const CategoryDef* def = candidates[static_cast<size_t>(i)];
    // The order of the tests matters: with isUnlockedOnly false, the progression level is not
    // asked for and the player state is not needed. Hidden categories and those in their free
    // window are refused in either case.
    const bool passes = (!isUnlockedOnly || ProgressionLevelNum(def->key, langCode) != 0) &&
                        (isIncludeSocial || def->key != SOCIAL_CATEGORY_KEY) &&
                        !IsCategoryHiddenOrInFreeWindow(def->key);
    if (passes) return def;
    candidates.erase(candidates.begin() + i);
  }
  return nullptr;
}

// Builds the card in stages: a draw by kind, then repeats, top-up and fallback if it is short. The
// three counts are taken by value and used as remaining quotas. A card that already has 24 or more
// entries is not trimmed.
std::vector<const CategoryDef*> AssetsManager::GetRandomBingoCategoryDefs(const std::string& langCode,
                                                                         int unlockedCount, int lockedCount,
                                                                         int subsCount) {
  const std::vector<const CategoryDef*> all = CategoriesInFileOrder(langCode);
  Platform::Random& rng = random();
  std::vector<const CategoryDef*> unlocked, locked, marked;

  // 1. Draw by kind.
  std::vector<const CategoryDef*> candidates = all;
  // Stops as soon as all three quotas are filled or the list runs out. Each drawn category leaves
  // the list even if its quota is full, so the loop cannot run forever.
  while (!candidates.empty() && (unlockedCount > 0 || lockedCount > 0 || subsCount > 0)) {
    const CategoryDef* def = TakeRandom(candidates, rng);
    if (def->itemType == CategoryItemType::EMOJIS) continue;
    // Such a category is never counted as locked or unlocked, even when subsCount is used up,
    // which keeps the three lists free of common entries.
    if (def->isSubsCategory) {
      if (subsCount > 0) {
        marked.push_back(def);
        --subsCount;
      }
      continue;
    }
    if (ProgressionLevelNum(def->key, langCode) == 0) {
      if (lockedCount > 0 && def->key != SOCIAL_CATEGORY_KEY && !IsCategoryHiddenOrInFreeWindow(def->key)) {
        locked.push_back(def);
        --lockedCount;
      }
    } else if (unlockedCount > 0 && !IsCategoryHiddenOrInFreeWindow(def->key)) {
      unlocked.push_back(def);
      --unlockedCount;
    }
  }

  // 2. Too few unlocked categories: each chosen one may stand a second time.
  if (candidates.empty() && unlockedCount > 0) {
    std::vector<const CategoryDef*> copy = unlocked;
    while (!copy.empty() && unlockedCount > 0) {
      unlocked.push_back(TakeRandom(copy, rng));
      --unlockedCount;
    }
  }

  // 3. Top up with locked word categories.
  bool isFallbackNeeded = false;
  if (unlocked.size() + locked.size() + marked.size() <= BINGO_CARD_SIZE - 1) {
    // The locked list is drawn again from the full list, so its old entries must go or they could
    // appear twice. With 10 unlocked, 2 marked and 5 locked, the total of 17 is too small, and
    // need becomes 24 - 12 = 12.
    locked.clear();
    int need = BINGO_CARD_SIZE - static_cast<int>(unlocked.size() + marked.size());
    candidates = all;
    while (need > 0) {
      if (candidates.empty()) {
        isFallbackNeeded = true;
        break;
      }
      const CategoryDef* def = TakeRandom(candidates, rng);
      // Requiring level 0 and no subs flag keeps out anything already in unlocked or marked.
      if (def->itemType == CategoryItemType::WORDS && !def->isSubsCategory &&
          ProgressionLevelNum(def->key, langCode) == 0 && !IsCategoryHiddenOrInFreeWindow(def->key)) {
        locked.push_back(def);
        --need;
      }
    }
  }

  // 4. Fallback: any released word category outside its free window, repeated as needed.
  if (isFallbackNeeded) {
    // The loop below ends only when it has found 24 entries, so at least one category must pass
    // the same test first.
    const bool isAnyPlayable = std::any_of(all.begin(), all.end(), [this](const CategoryDef* def) {
      return def->itemType == CategoryItemType::WORDS && !IsCategoryHiddenOrInFreeWindow(def->key);
    });
    if (isAnyPlayable) {
      unlocked.clear();
      locked.clear();
      marked.clear();
      int need = BINGO_CARD_SIZE;
      candidates = all;
      while (need > 0) {
        // Refilling only when the list is empty spreads the repeats: with 5 playable categories,
        // each appears 4 times in the first 20 entries and 4 of them appear once more.
        if (candidates.empty()) candidates = all;
        const CategoryDef* def = TakeRandom(candidates, rng);
        if (def->itemType == CategoryItemType::WORDS && !IsCategoryHiddenOrInFreeWindow(def->key)) {
          unlocked.push_back(def);
          --need;
        }
      }
    } else {
      // Without one the fallback could never finish; the card keeps what the draws found.
      CrashReport("caught error - GetRandomBingoCategoryDefs found no released word category - langCode: " +
                  langCode);
    }
  }

  // 5. Join and shuffle.
  std::vector<const CategoryDef*> card;
  card.reserve(unlocked.size() + locked.size() + marked.size());
  card.insert(card.end(), unlocked.begin(), unlocked.end());
  card.insert(card.end(), locked.begin(), locked.end());
  card.insert(card.end(), marked.begin(), marked.end());
  // Joined as above, the entries would stand grouped by kind, with the repeated ones at the end of
  // the unlocked group.
  Core::Helper::ShuffleList(card, rng);
  return card;
}

// allCount includes the emoji categories, so the two counts overlap. Neither looks at release
// dates or progress, and both are 0 for an unknown language.
void AssetsManager::GetCategoryFilterCount(const std::string& langCode, int& allCount, int& emojiCount) const {
  const std::vector<const CategoryDef*> defs = CategoriesInFileOrder(langCode);
  allCount = static_cast<int>(defs.size());
  emojiCount = static_cast<int>(std::count_if(
      defs.begin(), defs.end(), [](const CategoryDef* def) { return def->itemType == CategoryItemType::EMOJIS; }));
}

}  // namespace Tessarine::Content

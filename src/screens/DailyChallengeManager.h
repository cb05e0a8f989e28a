#pragma once
// The three daily challenges: the draw from the catalogue, the poll that replaces an expired
// set, and the counters the game's events advance. The records live in the player's state.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Services {
class FirebaseManager;
}
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}

namespace Tessarine::Screens {

// A stored record with the slot it was read from. The stored array is JSON by value, so a
// record is found again by its slot and its whole content (a set replaced meanwhile no longer
// matches, even with the same id).
struct StoredChallenge {
  int slot = 0;
  Platform::Json record;
};

// A definition's display fields; an id the catalogue lacks gives empty texts and reward 0.
struct ChallengeInfo {
  std::string title;
  std::string icon;
  std::string rarity;
  int rewards = 0;
};

class DailyChallengeManager : public Platform::Component {
 public:
  // Seconds between two looks at the expiry.
  static constexpr double POLL_INTERVAL_SECONDS = 30.0;

  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Starts the expiry poll once the player's state and the content are loaded.
  void InitElements();
  // Replaces the set (the expiry moves to the next UTC midnight when asked) and saves.
  void SetNewChallenges(bool isNewExpireTime);
  // Draws up to three records; fewer, with one report, when the catalogue runs out.
  std::vector<Platform::Json> BuildAndReturnChallengeArray();
  ChallengeInfo GetChallengeInfo(int id);
  void GetChallengeInfo(int id, std::string& title, std::string& icon, std::string& rarity, int& rewards);
  // The catalogue of the player's language: Spanish for "es", English otherwise.
  std::string CatalogueLangCode() const;

  // A word of a word board was found: true when a record advanced (then saved once).
  bool OnCorrectSelection(const std::string& selectionString);
  void OnCompletePuzzle(const std::string& categoryKey, Core::Constants::GameMode gameMode,
                        Core::Constants::GameDifficulty gameDifficulty);
  void OnCompleteMultiplayerGame(bool isUserWon);
  void OnCompleteProgressionCategory();
  void OnCompleteInfinityCategory();
  void OnUnlockInfinityCategory();
  void OnSignIn();

  // "current_count" + 1 on that record, never past "target_count".
  static void IncrementCurrentCountOfChallengeObj(Platform::Json& challengeObj);
  // The finished, unrewarded records, the last slot first.
  std::vector<StoredChallenge> GetCompleteAndUnrewardedChallengeObjList();
  void GetCompleteAndRewardedChallengesCount(int& totalCount, int& crCount);
  // Marks the stored record at the slot when it is still the one given, finished and not yet
  // rewarded; does not save. False when the set was replaced meanwhile.
  bool SetChallengeObjAsRewarded(const StoredChallenge& challenge);

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  std::vector<std::string> correctSelections;  // the words reported, in order

 private:
  Platform::Routine UpdateTimeEveryInterval();
  // The integer field of a record, reported once per record and run when absent.
  std::optional<int> CountingField(const Platform::Json& record, int slot, const char* field,
                                   const std::string& message);
  void ReportOnce(const Platform::Json& record, int slot, const char* field, const std::string& message);
  // Advances every unfinished, well-formed record the test accepts, saving once (or after each
  // record); true when any advanced. The caller names the reports.
  template <typename Accepts>
  bool AdvanceMatching(const char* caller, Accepts&& accepts, bool saveEach = false);
  void AdvanceAction(const char* caller, std::string_view action);
  void Report(const std::string& message);

  std::set<std::string> reportedOnce_;
  bool pollStarted_ = false;
};

}  // namespace Tessarine::Screens

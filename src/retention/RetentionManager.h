#pragma once
// The one owner of the player's saved state.
//
// For now this holds only the fields and accessors that start-up reads, kept as plain JSON in
// "sdata/state.json" so that a second start sees the first one's counters; the full record,
// the encrypted file and the start-up load replace it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Retention {

// The player's state (the part start-up uses so far).
struct LocalData {
  int xpCount = 0;
  int winCount = 0;
  int lossCount = 0;
  std::string userID;
  std::string authP;
  std::string fullName;
  std::string langCode = "en";
  int wallpaperIndex = 0;
  bool isTutorialDone = false;
  bool isConsentDone = false;
  int startedPuzzlesCount = 0;
  int sessionCount = 0;
  int cohortNum = 0;
};

class RetentionManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Reads the state file; nothing when there is none or it cannot be read.
  std::optional<LocalData> RetrieveLocalData();
  // Writes the state file.
  void SaveLocalData();

  bool CheckIfAuthPropsSet() const { return !localData.userID.empty(); }
  const std::string& GetUserID() const { return localData.userID; }
  const std::string& GetAuthP() const { return localData.authP; }
  const std::string& GetLangCode() const { return localData.langCode; }
  int GetWallpaperIndex() const { return localData.wallpaperIndex; }
  void SetWallpaperIndex(int index) { localData.wallpaperIndex = index; }
  bool GetIsTutorialDone() const { return localData.isTutorialDone; }
  void SetTutorialAsDone() { localData.isTutorialDone = true; }
  bool GetIsConsentDone() const { return localData.isConsentDone; }
  void SetConsentAsDone() { localData.isConsentDone = true; }
  int GetStartedPuzzlesCount() const { return localData.startedPuzzlesCount; }
  int GetSessionCount() const { return localData.sessionCount; }
  void IncrementSessionCount() { ++localData.sessionCount; }
  int GetCohortNum() const { return localData.cohortNum; }
  // A uniformly random cohort from 1 to 10.
  void SetCohortNum();
  int GetXPCount() const { return localData.xpCount; }
  const std::string& GetFullName() const { return localData.fullName; }

  Core::MainManager* mainManager = nullptr;
  LocalData localData;
};

}  // namespace Tessarine::Retention

#pragma once
// The gaming-services back end that start-up initialises, and Google Play Games (its sign-in,
// achievements and leaderboards), with desktop stand-ins answering from their settings.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/motion/Task.h"
#include "platform/scene/Ref.h"
#include "platform/services/AnswerGate.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {

class GameObject;
class Scene;

struct GamingServicesOptions {
  std::string environmentName;
};

class GamingServices {
 public:
  virtual ~GamingServices() = default;
  // Starts the back end; the task faults with the reason when it cannot start.
  virtual Task<void> Initialize(const GamingServicesOptions& options) = 0;
};

// Reads "gamingServices.failWith": empty starts, anything else is the start failure's message.
class LocalGamingServices final : public GamingServices {
 public:
  explicit LocalGamingServices(std::string failWith) : failWith(std::move(failWith)) {}
  Task<void> Initialize(const GamingServicesOptions& options) override;

  std::string failWith;
  AnswerGate answers;
  int initializeCount = 0;
  GamingServicesOptions lastOptions;
};

struct PlayGamesAchievement {
  std::string id;
  bool completed = false;
};

// A leaderboard's scores as asked for: centred on the player or from the top, how many rows,
// the public or the friends' collection, all time or a shorter span.
struct PlayGamesScoreQuery {
  bool centredOnPlayer = true;
  int rowCount = 3;
  bool isPublic = true;
  bool isAllTime = true;
};

// The answer to a score query: whether it is valid, and the player's own score when it holds one.
struct PlayGamesScores {
  bool valid = false;
  std::optional<int64_t> playerScore;
};

class PlayGamesService {
 public:
  virtual ~PlayGamesService() = default;
  // Makes Play Games the platform's social back end.
  virtual void Activate() = 0;
  // Signs in without asking the player; answers true when signed in.
  virtual void Authenticate(std::function<void(bool signedIn)> onDone) = 0;
  // Signs in with the platform's own sign-in screen; answers true when signed in.
  virtual void AuthenticateInteractive(std::function<void(bool signedIn)> onDone) = 0;
  // Reports an achievement's progress (100 unlocks it); answers true when the service took it.
  virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> onDone) = 0;
  // The signed-in player's achievements with their states; nothing when they cannot load.
  virtual void LoadAchievements(std::function<void(std::vector<PlayGamesAchievement>)> onDone) = 0;
  virtual void LoadScores(const std::string& leaderboardId, const PlayGamesScoreQuery& query,
                          std::function<void(PlayGamesScores)> onDone) = 0;
  // Posts a score; answers true when the service took it.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) = 0;
  // Opens the platform's own achievements screen.
  virtual void ShowAchievementsUI() = 0;
  virtual bool isSignedIn() const = 0;
};

struct LocalPlayGamesSettings {
  bool signInSucceeds = false;       // "playGames.signInSucceeds" (silent and interactive)
  bool isInternetReachable = true;   // without internet no sign-in succeeds
  std::vector<std::string> refused;  // "playGames.refuseIds": identifiers whose unlock or post it refuses
  std::vector<std::string> achievementIds;  // the game's achievements, in slot order, for its screen
  std::filesystem::path dataFolder;  // where it keeps its states and its log ("" keeps nothing)
};

// Keeps the achievements' states and the best scores in "playgames-standin.json" of the data
// folder (read again at the next start), writes each unlock and post as a JSON line to
// "playgames-log.jsonl", refuses the identifiers its settings name, and shows the achievements
// screen as a layer of their states over the game.
class LocalPlayGamesService final : public PlayGamesService {
 public:
  explicit LocalPlayGamesService(LocalPlayGamesSettings settings);
  ~LocalPlayGamesService() override;
  void Activate() override { activated = true; }
  void Authenticate(std::function<void(bool)> onDone) override;
  void AuthenticateInteractive(std::function<void(bool)> onDone) override;
  void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> onDone) override;
  void LoadAchievements(std::function<void(std::vector<PlayGamesAchievement>)> onDone) override;
  void LoadScores(const std::string& leaderboardId, const PlayGamesScoreQuery& query,
                  std::function<void(PlayGamesScores)> onDone) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override;
  void ShowAchievementsUI() override;
  bool isSignedIn() const override { return signedIn_; }

  // The scene whose screen shows the achievements layer.
  void ShowScreensIn(Scene* scene) { scene_ = scene; }
  // The achievements layer on screen, or nothing; its close button is "Backdrop/CloseButton".
  GameObject* achievementsScreen() const;

  LocalPlayGamesSettings settings;
  bool activated = false;
  AnswerGate answers;
  int interactiveSignInCount = 0;
  int achievementsScreenCount = 0;
  std::vector<std::string> reported;  // every identifier reported, in order
  std::vector<PlayGamesScoreQuery> scoreQueries;

 private:
  bool IsRefused(const std::string& id) const;
  bool IsUnlocked(const std::string& id) const;
  void Keep();
  void WriteLogLine(const Json& line);

  bool signedIn_ = false;
  Json kept_;
  Scene* scene_ = nullptr;
  Ref<GameObject> screen_;
};

}  // namespace Tessarine::Platform

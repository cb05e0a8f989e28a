/*
 * Answers gaming-service and Play Games calls on the desktop. Nearly every request is posted to an
 * answer gate and decided when the gate runs it, so sign-in state and settings count as they stand
 * at that moment, not at the call. Sign-in comes first: until an Authenticate answer sets
 * signedIn_, reports and posts are refused and loads come back empty or invalid. One JSON object
 * holds the unlocks and best scores; the constructor loads it, taken reports change it, and each
 * such change rewrites the whole file.
 */
#include "platform/services/GamingServices.h"

#include <algorithm>
#include <ctime>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalOverlayParts.h"
#include "platform/system/DurableFile.h"
#include "platform/system/JsonRead.h"
#include "platform/system/Log.h"
#include "platform/system/TextFiles.h"
#include "platform/text/Text.h"

namespace Tessarine::Platform {

Task<void> LocalGamingServices::Initialize(const GamingServicesOptions& options) {
  ++initializeCount;
  lastOptions = options;
  Promise<void> promise;
  // The answer holds its own copy of the promise, which settles the task returned below. failWith
  // is read when the answer runs, so a change made before then still decides the outcome.
  answers.Post([this, promise]() mutable {
    if (failWith.empty())
      promise.SetResult();
    else
      promise.SetError(failWith);
  });
  return promise.GetTask();
}

namespace {

constexpr const char* KEPT_FILE = "playgames-standin.json";
constexpr const char* LOG_FILE = "playgames-log.jsonl";

}  // namespace

// With an empty data folder nothing is read, and the states live only as long as this object. A
// file that is missing or unreadable leaves the empty object set here.
LocalPlayGamesService::LocalPlayGamesService(LocalPlayGamesSettings settings_) : settings(std::move(settings_)) {
  kept_ = Json::object();
  const std::filesystem::path file = settings.dataFolder / KEPT_FILE;
  if (const auto text = settings.dataFolder.empty() ? std::nullopt : TextFiles::Read(file)) {
    JsonError error;
    std::optional<Json> read = ParseJson(*text, &error);
    if (read && read->is_object()) {
      kept_ = std::move(*read);
    } else {
      // A damaged file would be replaced by the next state kept: it is moved aside first.
      const std::string why = read ? std::string("it is not an object") : error.message;
      Log::Warn("the Play Games stand-in's states are unreadable (" + why + "): " +
                KeepUnreadableFileAside(FileSystem::Real(), file, static_cast<int64_t>(std::time(nullptr))));
    }
  }
  // Indexing a missing key adds it as null, so one test covers a fresh object and a member of the
  // wrong type: a file with "scores": [] starts again with no scores. The answers below index into
  // both members as objects.
  if (!kept_["achievements"].is_object()) kept_["achievements"] = Json::object();
  if (!kept_["scores"].is_object()) kept_["scores"] = Json::object();
}

LocalPlayGamesService::~LocalPlayGamesService() {
  // The screen held is the backdrop, a child of the layer's root, so the parent is destroyed to
  // take the whole layer away.
  if (GameObject* screen = screen_.Get(); screen && scene_) scene_->Destroy(screen->parent() ? screen->parent() : screen);
}

void LocalPlayGamesService::Authenticate(std::function<void(bool)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] {
    // All three conditions must hold, so a sign-in answered before Activate fails. Each answer
    // overwrites the last, and a later failed attempt signs the player out.
    signedIn_ = activated && settings.signInSucceeds && settings.isInternetReachable;
    onDone(signedIn_);
  });
}

void LocalPlayGamesService::AuthenticateInteractive(std::function<void(bool)> onDone) {
  ++interactiveSignInCount;
  Authenticate(std::move(onDone));
}

// An empty identifier counts as refused, which covers achievements and leaderboards that have no
// identifier set.
bool LocalPlayGamesService::IsRefused(const std::string& id) const {
  return id.empty() || std::find(settings.refused.begin(), settings.refused.end(), id) != settings.refused.end();
}

void LocalPlayGamesService::Keep() {
  if (settings.dataFolder.empty()) return;
  // A failed write is only logged. The states stay in memory, and the next call writes them all
  // again.
  if (auto error = TryReplaceFileDurably(FileSystem::Real(), settings.dataFolder / KEPT_FILE, kept_.dump(1)))
    Log::Warn(std::string("the Play Games stand-in could not keep its states: ") + error->what());
}

void LocalPlayGamesService::WriteLogLine(const Json& line) {
  if (!settings.dataFolder.empty()) TextFiles::AppendLine(settings.dataFolder / LOG_FILE, line.dump());
}

void LocalPlayGamesService::ReportProgress(const std::string& id, double progress, std::function<void(bool)> onDone) {
  // Recorded at the call, before sign-in or refusal is judged, so refused identifiers appear here
  // too.
  reported.push_back(id);
  answers.Post([this, id, progress, onDone = std::move(onDone)] {
    const bool taken = signedIn_ && !IsRefused(id);
    WriteLogLine({{"unlock", id}, {"progress", progress}, {"taken", taken}});
    // Progress below 100 is taken but leaves no state: 99.5 answers true and keeps nothing, 100
    // marks the achievement unlocked. Nothing here locks it again.
    if (taken && progress >= 100) {
      kept_["achievements"][id] = true;
      Keep();
    }
    if (onDone) onDone(taken);
  });
}

void LocalPlayGamesService::LoadAchievements(std::function<void(std::vector<PlayGamesAchievement>)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] {
    std::vector<PlayGamesAchievement> all;
    if (signedIn_)
      for (const std::string& id : settings.achievementIds)
        if (!id.empty()) all.push_back({id, IsUnlocked(id)});
    onDone(std::move(all));
  });
}

void LocalPlayGamesService::LoadScores(const std::string& leaderboardId, const PlayGamesScoreQuery& query,
                                       std::function<void(PlayGamesScores)> onDone) {
  scoreQueries.push_back(query);
  answers.Post([this, leaderboardId, onDone = std::move(onDone)] {
    PlayGamesScores scores;
    // Valid does not imply a score: a signed-in player who never posted to this board gets a valid
    // answer with playerScore empty. The query is only recorded and does not shape the answer.
    scores.valid = signedIn_ && !leaderboardId.empty();
    if (const Json* best = scores.valid ? JsonMember(kept_["scores"], leaderboardId) : nullptr)
      scores.playerScore = IntegerFromJson<int64_t>(*best);
    onDone(scores);
  });
}

void LocalPlayGamesService::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) {
  answers.Post([this, score, leaderboardId, onDone = std::move(onDone)] {
    const bool taken = signedIn_ && !IsRefused(leaderboardId);
    WriteLogLine({{"post", leaderboardId}, {"score", score}, {"taken", taken}});
    if (taken) {
      Json& best = kept_["scores"][leaderboardId];
      // A first post finds null, which is no integer, so any score is stored, even a negative one.
      // After that only a higher one replaces it: with 500 kept, 400 changes nothing and 650
      // becomes the best. Both are answered as taken.
      if (!best.is_number_integer() || best.get<int64_t>() < score) best = score;
      Keep();
    }
    if (onDone) onDone(taken);
  });
}

bool LocalPlayGamesService::IsUnlocked(const std::string& id) const {
  const Json* states = JsonMember(kept_, "achievements");
  return states && JsonRead(*states, id, false);
}

GameObject* LocalPlayGamesService::achievementsScreen() const { return screen_.Get(); }

void LocalPlayGamesService::ShowAchievementsUI() {
  ++achievementsScreenCount;
  // The count above rises even when nothing opens, either for want of a scene or because a layer
  // is already up.
  if (!scene_ || screen_.Get()) return;
  GameObject* backdrop = CreateOverlayBackdrop(*scene_, "StandInAchievements");
  AddOverlayText(*scene_, backdrop, "Title", "Achievements (stand-in)", 84, 900);
  const float rowHeight = 64;
  for (size_t i = 0; i < settings.achievementIds.size(); ++i) {
    const std::string& id = settings.achievementIds[i];
    const bool done = !id.empty() && IsUnlocked(id);
    const std::string row = std::to_string(i + 1) + ". " + (id.empty() ? "(not set)" : id) + (done ? "  unlocked" : "  locked");
    // Rows step down 64 units from 760, so the third (index 2) sits at 632. Empty slots keep their
    // row and number, which keeps the list in slot order.
    Text* t = AddOverlayText(*scene_, backdrop, "Row", row, 46, 760 - rowHeight * static_cast<float>(i));
    if (!done) t->color = Color::FromBytes(150, 154, 170);
  }
  AddOverlayCloseButton(*scene_, backdrop, [this] {
    if (GameObject* screen = screen_.Get(); screen && scene_) scene_->Destroy(screen->parent());
    screen_ = nullptr;
  });
  screen_ = backdrop;
}

}  // namespace Tessarine::Platform

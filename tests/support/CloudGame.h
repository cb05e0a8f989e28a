#pragma once
// The whole game booted headless against the loopback stand-in of its web services, with a saved
// state written before the start (signed in or not) and short ways to the saved file and the
// requests the stand-in saw.
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "core/GameHarness.h"
#include "multiplayer/WebReqManager.h"
#include "platform/net/HttpClient.h"
#include "platform/system/Json.h"
#include "retention/RetentionManager.h"
#include "support/StandIn.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

// The categories a save needs so that the start's patch-up adds nothing.
inline Platform::Json PatchedUpEnglishCategories() {
  Platform::Json en = Platform::Json::object();
  for (const char* key : {"animals", "government", "littlemermaid", "romania", "wednesday", "sitcoms"})
    en[key] = Platform::Json{{"prg", {{"lvl", 1}}}, {"inf", Platform::Json::object()}};
  return en;
}

// A signed-in save of account "u1" with provider "g", last saved at the given time.
inline Platform::Json SignedInState(int64_t savedAt, int highlighters = 10) {
  return Platform::Json{{"highlighterCount", highlighters},
                        {"categoryData", {{"en", PatchedUpEnglishCategories()}, {"es", Platform::Json::object()},
                                          {"fr", Platform::Json::object()}}},
                        {"favoriteCategoryDict", {{"en", Platform::Json::array()}, {"es", Platform::Json::array()},
                                                  {"fr", Platform::Json::array()}}},
                        {"userID", "u1"},
                        {"authP", "g"},
                        {"localDataLastSaveTime", savedAt}};
}

class CloudGame {
 public:
  explicit CloudGame(std::vector<std::pair<std::string, Platform::Json>> changes = {})
      : game_(GameSettings(Merge(standIn_.Settings(), std::move(changes)))) {}

  StandIn& standIn() { return standIn_; }
  DevServer::StandInServices& server() { return standIn_.server(); }
  GameHarness& game() { return game_; }
  Retention::RetentionManager& retention() { return *game_.main().retentionManager; }

  // Starts the game over a saved state (none: a new player) and runs it to the lobby.
  testing::AssertionResult StartToLobby(const std::optional<Platform::Json>& state = std::nullopt,
                                        Where where = Where::current()) {
    if (state) game_.WriteSavedState(*state);
    Core::MainManager& main = game_.Start();
    return StepUntilReal([this] { game_.harness().Step(); }, [&] { return main.isAppFullyInitialized; }, where);
  }
  // A signed-in player past the tutorial, saved at SIGNED_IN_AT with the state's fields changed
  // as given, over a cloud copy of the same highlighters; run to the lobby.
  static constexpr int64_t SIGNED_IN_AT = 1767000000;
  bool StartSignedInToLobby(const Platform::Json& changes = Platform::Json::object()) {
    Platform::Json state = SignedInState(SIGNED_IN_AT);
    state["isTutorialDone"] = true;
    for (const auto& [key, value] : changes.items()) state[key] = value;
    server().SetCloudCopy(state.value("userID", std::string()), "g",
                          Platform::Json{{"hints", state["highlighterCount"]}, {"lastUpdatedtime", SIGNED_IN_AT}});
    if (!StartToLobby(state)) return false;
    EndTutorial(game_.main());
    return true;
  }
  template <typename T>
  testing::AssertionResult Await(const Platform::Task<T>& task, Where where = Where::current()) {
    return StepUntilReal([this] { game_.harness().Step(); }, [&] { return task.IsDone(); }, where);
  }
  // Runs frames for at least minSeconds of game time and until the game has had no request in
  // flight for a few frames: every request it made has been answered and its reply taken, so
  // what a test then finds missing did not happen.
  testing::AssertionResult Settle(double minSeconds = 0.5, Where where = Where::current()) {
    const auto* http = game_.engine().scene().Service<Platform::HttpClient>();
    const double until = game_.Now() + minSeconds;
    int quietFrames = 0;
    return StepUntilReal(
        [&] {
          game_.harness().Step();
          quietFrames = http && http->inFlight() > 0 ? 0 : quietFrames + 1;
        },
        [&] { return quietFrames >= 3 && game_.Now() >= until; }, where);
  }
  // The saved file, decrypted.
  Platform::Json SavedState() {
    const auto file = game_.harness().dataDir() / "sdata" / "state.json";
    return Platform::Json::parse(retention().DecryptAES(ReadFile(file)));
  }
  // The requests the stand-in saw to one path.
  std::vector<DevServer::RecordedRequest> RequestsTo(const std::string& path) {
    std::vector<DevServer::RecordedRequest> out;
    for (auto& r : server().requests())
      if (r.target == path) out.push_back(r);
    return out;
  }

 private:
  static std::vector<std::pair<std::string, Platform::Json>> Merge(std::vector<std::pair<std::string, Platform::Json>> a,
                                                                    std::vector<std::pair<std::string, Platform::Json>> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  StandIn standIn_;  // first in, last out: the game's requests end before the server
  GameHarness game_;
};

}  // namespace Tessarine::Tests

#pragma once
// The gaming-services back end that start-up initialises, and Google Play Games (its sign-in,
// achievements and leaderboards), with desktop stand-ins answering from their settings.
#include <functional>
#include <string>

#include "platform/services/AnswerGate.h"
#include "platform/motion/Task.h"

namespace Tessarine::Platform {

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

class PlayGamesService {
 public:
  virtual ~PlayGamesService() = default;
  // Makes Play Games the platform's social back end.
  virtual void Activate() = 0;
  // Signs in; answers true when signed in.
  virtual void Authenticate(std::function<void(bool signedIn)> onDone) = 0;
  // Loads the achievements and leaderboards of the signed-in player; answers true on success.
  virtual void LoadAchievements(std::function<void(bool loaded)> onDone) = 0;
  virtual bool isSignedIn() const = 0;
};

// Reads "playGames.signInSucceeds" (the desktop has no Play Games account by default); without
// internet the sign-in fails.
class LocalPlayGamesService final : public PlayGamesService {
 public:
  LocalPlayGamesService(bool signInSucceeds, bool isInternetReachable)
      : signInSucceeds(signInSucceeds), isInternetReachable(isInternetReachable) {}
  void Activate() override { activated = true; }
  void Authenticate(std::function<void(bool)> onDone) override;
  void LoadAchievements(std::function<void(bool)> onDone) override;
  bool isSignedIn() const override { return signedIn_; }

  bool signInSucceeds;
  bool isInternetReachable;
  bool activated = false;
  AnswerGate answers;

 private:
  bool signedIn_ = false;
};

}  // namespace Tessarine::Platform

#pragma once
// The Facebook SDK: its start, app events, the log-in with read permissions and the Graph API,
// with a desktop stand-in whose start, outcome and account are settings, since no provider is
// reachable from the desktop.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnswerGate.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {

class Settings;

class FacebookSdk {
 public:
  virtual ~FacebookSdk() = default;
  // Starts the SDK; onInitComplete runs on the main thread once it has started.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  // Activates the app-events logging.
  virtual void ActivateApp() = 0;
  // Logs an app event by name with its parameters (an object; empty for none).
  virtual void LogAppEvent(const std::string& eventName, const Json& parameters) = 0;
  // Logs in asking for the read permissions; onResult runs on the main thread, after which
  // IsLoggedIn and CurrentUserId tell the outcome.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> onResult) = 0;
  virtual bool IsLoggedIn() const = 0;
  // The user id of the current access token; "" when logged out.
  virtual std::string CurrentUserId() const = 0;
  // A Graph API GET; onResult gets the error ("" when none) and the raw reply.
  virtual void GraphGet(const std::string& query,
                        std::function<void(const std::string& error, const std::string& rawResult)> onResult) = 0;
  virtual void LogOut() = 0;
};

// What the stand-in does, from "facebook.sdkStarts" and "facebook.login": "cancelled" (the
// player backs out), "userId", "graphError" (a failed Graph request) and "graph" (the Graph
// reply's raw text, parsed by the game).
struct LocalFacebookSettings {
  bool sdkStarts = true;
  bool cancelled = false;
  std::string userId;
  std::string graphError;
  std::string graph;
  // Frames between the log-in (or the Graph request) and its answer.
  int answerDelayFrames = 12;

  static LocalFacebookSettings Read(const Settings& settings);
};

class LocalFacebookSdk final : public FacebookSdk {
 public:
  explicit LocalFacebookSdk(LocalFacebookSettings settings) : settings(std::move(settings)) {}
  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override { ++activateCount; }
  void LogAppEvent(const std::string& eventName, const Json& parameters) override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> onResult) override;
  bool IsLoggedIn() const override { return !userId_.empty(); }
  std::string CurrentUserId() const override { return userId_; }
  void GraphGet(const std::string& query,
                std::function<void(const std::string& error, const std::string& rawResult)> onResult) override;
  void LogOut() override;

  LocalFacebookSettings settings;
  AnswerGate answers;
  int activateCount = 0;
  int logOutCount = 0;
  // What the game asked for, in order.
  std::vector<std::string> permissionsAsked;
  std::vector<std::string> graphQueries;
  std::vector<std::pair<std::string, Json>> loggedEvents;
  // Set once the start has been answered; a test may take it back (an SDK not started yet).
  bool initialized = false;

 private:
  std::string userId_;
};

}  // namespace Tessarine::Platform

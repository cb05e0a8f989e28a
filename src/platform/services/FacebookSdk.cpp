/*
 * Answers the SDK's calls from a LocalFacebookSettings value. Init, the log-in and the Graph
 * request hand their answers to the answers gate, while LogAppEvent and LogOut act within the
 * call. The log-in answer writes userId_, which IsLoggedIn and CurrentUserId read, so their result
 * counts only once onResult runs.
 */
#include "platform/services/FacebookSdk.h"

#include "platform/system/Settings.h"

namespace Tessarine::Platform {

LocalFacebookSettings LocalFacebookSettings::Read(const Settings& settings) {
  LocalFacebookSettings s;
  s.sdkStarts = settings.GetBool("facebook.sdkStarts", true);
  s.cancelled = settings.GetBool("facebook.login.cancelled", false);
  s.userId = settings.GetString("facebook.login.userId");
  s.graphError = settings.GetString("facebook.login.graphError");
  s.graph = settings.GetString("facebook.login.graph");
  // The struct's own default is the fallback, so without the setting the delay stays at 12 frames.
  s.answerDelayFrames = static_cast<int>(settings.GetInt("signIn.answerDelayFrames", s.answerDelayFrames));
  return s;
}

void LocalFacebookSdk::Init(std::function<void()> onInitComplete) {
  answers.Post([this, onInitComplete = std::move(onInitComplete)] {
    // When the SDK is set not to start, onInitComplete is dropped rather than told of a failure,
    // so a caller must not wait for it without another way out.
    if (!settings.sdkStarts) return;
    initialized = true;
    if (onInitComplete) onInitComplete();
  });
}

void LocalFacebookSdk::LogAppEvent(const std::string& eventName, const Json& parameters) {
  loggedEvents.emplace_back(eventName, parameters);
}

void LocalFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                std::function<void()> onResult) {
  permissionsAsked.insert(permissionsAsked.end(), permissions.begin(), permissions.end());
  answers.PostLater(settings.answerDelayFrames, [this, onResult = std::move(onResult)] {
    // Cancelling empties the id, which also ends an earlier log-in; an empty userId setting has
    // the same outcome.
    userId_ = settings.cancelled ? std::string() : settings.userId;
    if (onResult) onResult();
  });
}

void LocalFacebookSdk::GraphGet(const std::string& query,
                                std::function<void(const std::string& error, const std::string& rawResult)> onResult) {
  graphQueries.push_back(query);
  answers.PostLater(settings.answerDelayFrames, [this, onResult = std::move(onResult)] {
    // An error withholds the reply: with graphError "x" the callback gets "x" and an empty result,
    // even if a graph text is set.
    if (onResult) onResult(settings.graphError, settings.graphError.empty() ? settings.graph : std::string());
  });
}

void LocalFacebookSdk::LogOut() {
  ++logOutCount;
  userId_.clear();
}

}  // namespace Tessarine::Platform

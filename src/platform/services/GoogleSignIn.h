#pragma once
// Google sign-in (OpenID Connect), with a desktop stand-in whose outcome and account are
// settings, since no provider is reachable from the desktop.
#include <functional>
#include <string>

#include "platform/services/AnswerGate.h"

namespace Tessarine::Platform {

class Settings;

// The user info claims a sign-in yields.
struct GoogleUserInfo {
  std::string sub;
  std::string name;
  std::string email;
  std::string picture;
};

class GoogleSignIn {
 public:
  using Callback = std::function<void(bool isSuccess, const std::string& errorMessage, const GoogleUserInfo& userInfo)>;
  virtual ~GoogleSignIn() = default;
  // Starts a sign-in (with the cached token when there is one); onDone runs on the main thread.
  virtual void SignIn(bool useTokenCache, Callback onDone) = 0;
  // Signs out; the access token is revoked only when asked.
  virtual void SignOut(bool revokeAccessToken) = 0;
};

// What the stand-in answers, from "signIn.google": "error" (a failure text; empty signs in)
// and the account's "sub", "name", "email" and "picture".
struct LocalGoogleSignInSettings {
  std::string error;
  GoogleUserInfo account;
  // Frames between the sign-in and its answer.
  int answerDelayFrames = 12;

  static LocalGoogleSignInSettings Read(const Settings& settings);
};

class LocalGoogleSignIn final : public GoogleSignIn {
 public:
  explicit LocalGoogleSignIn(LocalGoogleSignInSettings settings) : settings(std::move(settings)) {}
  void SignIn(bool useTokenCache, Callback onDone) override;
  void SignOut(bool revokeAccessToken) override;

  LocalGoogleSignInSettings settings;
  AnswerGate answers;
  int signInCount = 0;
  int signOutCount = 0;
  bool lastRevoked = false;
  bool isSignedIn = false;
};

}  // namespace Tessarine::Platform

/*
 * Answers sign-ins from the configured error and account. SignIn queues an answer that decides the
 * outcome when it runs and stores it in isSignedIn before calling back, while SignOut takes effect
 * at once.
 */
#include "platform/services/GoogleSignIn.h"

#include "platform/system/Settings.h"

namespace Tessarine::Platform {

LocalGoogleSignInSettings LocalGoogleSignInSettings::Read(const Settings& settings) {
  LocalGoogleSignInSettings s;
  s.error = settings.GetString("signIn.google.error");
  s.account.sub = settings.GetString("signIn.google.sub");
  s.account.name = settings.GetString("signIn.google.name");
  s.account.email = settings.GetString("signIn.google.email");
  s.account.picture = settings.GetString("signIn.google.picture");
  s.answerDelayFrames = static_cast<int>(settings.GetInt("signIn.answerDelayFrames", s.answerDelayFrames));
  return s;
}

// The token-cache flag is left unnamed because it has no influence here: the same account answers
// either way.
void LocalGoogleSignIn::SignIn(bool, Callback onDone) {
  ++signInCount;
  answers.PostLater(settings.answerDelayFrames, [this, onDone = std::move(onDone)] {
    // An account without a subject cannot be told from another: the provider would refuse it.
    const std::string error = !settings.error.empty() ? settings.error
                              : settings.account.sub.empty() ? std::string("no account is set (signIn.google.sub)")
                                                             : std::string();
    // A configured error takes precedence over the missing subject. Either one clears isSignedIn,
    // even after an earlier success, and the callback then gets an empty GoogleUserInfo.
    isSignedIn = error.empty();
    if (onDone) onDone(isSignedIn, error, isSignedIn ? settings.account : GoogleUserInfo{});
  });
}

void LocalGoogleSignIn::SignOut(bool revokeAccessToken) {
  ++signOutCount;
  lastRevoked = revokeAccessToken;
  isSignedIn = false;
}

}  // namespace Tessarine::Platform

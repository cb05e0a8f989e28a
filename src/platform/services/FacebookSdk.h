#pragma once
// The Facebook SDK's start and app events, with a desktop stand-in that starts as its setting
// says.
#include <functional>

#include "platform/services/AnswerGate.h"

namespace Tessarine::Platform {

class FacebookSdk {
 public:
  virtual ~FacebookSdk() = default;
  // Starts the SDK; onInitComplete runs on the main thread once it has started.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  // Activates the app-events logging.
  virtual void ActivateApp() = 0;
};

// Reads "facebook.sdkStarts".
class LocalFacebookSdk final : public FacebookSdk {
 public:
  explicit LocalFacebookSdk(bool sdkStarts) : sdkStarts(sdkStarts) {}
  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { ++activateCount; }

  bool sdkStarts;
  AnswerGate answers;
  int activateCount = 0;

 private:
  bool initialized_ = false;
};

}  // namespace Tessarine::Platform

#pragma once
// The store's in-app review: a request for a review flow, then its launch, which shows the
// review sheet. The desktop stand-in answers from its settings and shows an alert for the sheet.
#include <functional>
#include <string>

#include "platform/services/AnswerGate.h"

namespace Tessarine::Platform {

class Scene;

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // Each answers on the main thread with an error text, "" on success.
  virtual void RequestReviewFlow(std::function<void(const std::string& error)> onDone) = 0;
  virtual void LaunchReviewFlow(std::function<void(const std::string& error)> onDone) = 0;
};

// "review.requestError" and "review.launchError" ("" to succeed) give the answers, each on the
// next delivery; a launch that succeeds shows an alert standing for the sheet.
class LocalReviewService final : public ReviewService {
 public:
  LocalReviewService(std::string requestError, std::string launchError)
      : requestError_(std::move(requestError)), launchError_(std::move(launchError)) {}
  void RequestReviewFlow(std::function<void(const std::string& error)> onDone) override;
  void LaunchReviewFlow(std::function<void(const std::string& error)> onDone) override;

  Scene* scene = nullptr;  // whose alert service shows the sheet
  AnswerGate answers;

 private:
  std::string requestError_;
  std::string launchError_;
};

}  // namespace Tessarine::Platform

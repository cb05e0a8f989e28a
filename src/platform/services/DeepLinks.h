#pragma once
// Links that open the app: the one it was launched with and a notification for each later one.
#include <functional>
#include <string>
#include <vector>

namespace Tessarine::Platform {

class DeepLinks {
 public:
  // The launch link ("deepLinks.launchUrl"; empty when the app was opened normally).
  explicit DeepLinks(std::string launchUrl = "") : absoluteURL(std::move(launchUrl)) {}

  std::string absoluteURL;
  // Listens to links that arrive while the app runs.
  void Subscribe(std::function<void(const std::string& url)> onDeepLinkActivated) {
    listeners_.push_back(std::move(onDeepLinkActivated));
  }
  // A link arrives (the platform, or a test).
  void Activate(const std::string& url) {
    absoluteURL = url;
    for (auto& listener : listeners_) listener(url);
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace Tessarine::Platform

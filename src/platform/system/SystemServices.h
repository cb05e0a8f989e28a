#pragma once
// Small services of the operating system: opening an address in the browser or mail program,
// the share sheet, the notification permission and the on-screen keyboard. Each has a desktop
// implementation and records what it was asked, for tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/ScreenKeyboard.h"

namespace Tessarine::Platform {

// The scheme, lower-cased, of an absolute web address: a scheme, "://", a host that is not
// empty, and the rest as a URL parser accepts it (no spaces or control characters). Empty for
// anything else, near misses such as "https:/host" or "https:///host" too.
std::string WebAddressScheme(std::string_view url);

// Opens http(s) addresses in the browser and mailto: addresses in the mail program, never
// through a shell; anything else is refused.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed to the system.
  bool Open(const std::string& url);
  static bool IsAllowed(const std::string& url);
  std::vector<std::string> opened;  // every address handed over
  std::vector<std::string> refused;  // every address not allowed, kept for whoever asks where it went

 protected:
  virtual bool OpenWithSystem(const std::string& url);
};

// A test double that never reaches the system.
class RecordingUrlOpener final : public UrlOpener {
 protected:
  bool OpenWithSystem(const std::string&) override { return true; }
};

// The share sheet: the desktop copies the text and the URL to the clipboard and records the
// subject, text and URL of each share.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const std::string& text, const std::string& subject = "", const std::string& url = "");
  std::vector<std::string> shared;
  // Every share asked for, whole.
  struct Request {
    std::string text, subject, url;
  };
  std::vector<Request> requests;
};

enum class PermissionStatus { NotRequested, Pending, Granted, Denied };

// The notification permission: the desktop's answer comes from a setting and arrives after a
// short delay, so callers observe the pending status as on a phone.
class NotificationPermission {
 public:
  explicit NotificationPermission(bool grant, int framesPending = 3) : grant_(grant), framesPending_(framesPending) {}
  PermissionStatus status() const { return status_; }
  void Request();
  // Called once per frame by whoever drives the platform.
  void Tick();
  int requestCount() const { return requests_; }

 private:
  bool grant_;
  int framesPending_;
  int framesLeft_ = 0;
  int requests_ = 0;
  PermissionStatus status_ = PermissionStatus::NotRequested;
};

}  // namespace Tessarine::Platform

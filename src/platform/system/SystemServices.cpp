/*
 * Checks addresses before they go to the system, copies shares to the clipboard and plays out a
 * delayed permission answer. UrlOpener::Open passes an address through IsAllowed, which relies on
 * WebAddressScheme for web addresses, and only then calls OpenWithSystem. NotificationPermission
 * needs Request first and then a Tick per frame to reach its answer.
 */
#include "platform/system/SystemServices.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Tessarine::Platform {

std::string WebAddressScheme(std::string_view url) {
  // The parser forgives a missing or an extra slash ("https:/host", "https:///host"); an
  // address that reads differently to a person is not one, so the form is checked first.
  const size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos || url.substr(colon, 3) != "://") return "";
  const std::string_view authority = url.substr(colon + 3);
  if (authority.empty() || authority.front() == '/' || authority.front() == '\\') return "";
  const std::string text(url);
  // c_str() would end at a NUL, and the parser would judge only the part before it.
  if (text.find('\0') != std::string::npos) return "";
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  // The flag admits schemes libcurl itself cannot transfer; callers decide which schemes they
  // accept.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return "";
  char* host = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return "";
  const bool hasHost = host[0] != '\0';
  // Strings from curl_url_get belong to the caller and are released with curl_free, so hasHost is
  // taken first.
  curl_free(host);
  char* scheme = nullptr;
  if (!hasHost || curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "";
  std::string lowerCased(scheme);  // the parser lower-cases it
  curl_free(scheme);
  return lowerCased;
}

bool UrlOpener::IsAllowed(const std::string& url) {
  // Control characters never belong in an address handed to the system.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  const std::string scheme = WebAddressScheme(url);
  if (scheme == "https" || scheme == "http") return true;
  // A mailto: address has no "://" and so no scheme above. Its first seven characters are compared
  // in lower case, and a bare "mailto:" is refused.
  std::string lower = url.substr(0, std::min<size_t>(url.size(), 7));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "mailto:" && url.size() > lower.size();
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    refused.push_back(url);
    return false;
  }
  // An allowed address that the system does not take enters neither list.
  if (!OpenWithSystem(url)) return false;
  opened.push_back(url);
  return true;
}

bool UrlOpener::OpenWithSystem(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void ShareSheet::Share(const std::string& text, const std::string& subject, const std::string& url) {
  shared.push_back(text);
  requests.push_back({text, subject, url});
  const std::string copied = url.empty() ? text : text + "\n" + url;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(copied.c_str());
}

// A settled answer is final. A request while pending starts the countdown again.
void NotificationPermission::Request() {
  ++requests_;
  if (status_ == PermissionStatus::Granted || status_ == PermissionStatus::Denied) return;
  status_ = PermissionStatus::Pending;
  framesLeft_ = framesPending_;
}

void NotificationPermission::Tick() {
  if (status_ != PermissionStatus::Pending) return;
  // With framesPending 3 the third Tick after the request settles it; with 0 or less the first
  // does.
  if (--framesLeft_ <= 0) status_ = grant_ ? PermissionStatus::Granted : PermissionStatus::Denied;
}

}  // namespace Tessarine::Platform

#include "platform/system/SystemServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace Tessarine::Platform {

bool UrlOpener::IsAllowed(const std::string& url) {
  std::string lower = url.substr(0, std::min<size_t>(url.size(), 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t rest = 0;
  for (const char* prefix : {"https://", "http://", "mailto:"})
    if (lower.rfind(prefix, 0) == 0) rest = std::char_traits<char>::length(prefix);
  const bool scheme = rest != 0 && url.size() > rest;
  // Control characters never belong in an address handed to the system.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  return scheme && clean;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) return false;
  if (!OpenWithSystem(url)) return false;
  opened.push_back(url);
  return true;
}

bool UrlOpener::OpenWithSystem(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void ShareSheet::Share(const std::string& text, const std::string&) {
  shared.push_back(text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void NotificationPermission::Request() {
  ++requests_;
  if (status_ == PermissionStatus::Granted || status_ == PermissionStatus::Denied) return;
  status_ = PermissionStatus::Pending;
  framesLeft_ = framesPending_;
}

void NotificationPermission::Tick() {
  if (status_ != PermissionStatus::Pending) return;
  if (--framesLeft_ <= 0) status_ = grant_ ? PermissionStatus::Granted : PermissionStatus::Denied;
}

void ScreenKeyboard::Open(const std::string& text) {
  text_ = text;
  visible_ = true;
}

void ScreenKeyboard::Type(const std::string& utf8) {
  if (visible_) text_ += utf8;
}

void ScreenKeyboard::Backspace() {
  if (!visible_ || text_.empty()) return;
  // Remove the whole last code point: step back over UTF-8 continuation bytes.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
}

}  // namespace Tessarine::Platform

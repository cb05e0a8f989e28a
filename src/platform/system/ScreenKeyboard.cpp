/*
 * Edits the text of an open keyboard from each frame's input. Feed turns that input into calls of
 * Type, Backspace and Close, which do nothing once the keyboard is closed, while the text stays
 * readable. The OnOpen and OnClose hooks run only when visibility changes.
 */
#include "platform/system/ScreenKeyboard.h"

#include <SDL.h>

#include "platform/system/Input.h"
#include "platform/text/Utf8.h"

namespace Tessarine::Platform {

void ScreenKeyboard::Open(const std::string& text, const Options& options) {
  text_ = text;
  options_ = options;
  ++openCount_;
  // Opening again while visible replaces the text and options and is counted, but does not run
  // OnOpen twice.
  if (!visible_) {
    visible_ = true;
    OnOpen();
  }
}

void ScreenKeyboard::Type(const std::string& utf8) {
  if (visible_) text_ += utf8;
}

void ScreenKeyboard::Backspace() {
  if (!visible_ || text_.empty()) return;
  // Remove the whole last code point: step back over UTF-8 continuation bytes.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  // For "é", bytes C3 A9, the loop stops at C3 and both bytes go.
  text_.erase(i);
}

void ScreenKeyboard::Close() {
  if (!visible_) return;
  visible_ = false;
  OnClose();
}

void ScreenKeyboard::Feed(const Input& input) {
  if (!visible_) return;
  // Typed text by code point, without control characters or bytes that were not UTF-8.
  std::u32string typed;
  for (char32_t c : Utf8::ToCodePoints(input.inputString()))
    if (c >= 0x20 && c != 0x7F && c != 0xFFFD) typed.push_back(c);
  if (!typed.empty()) Type(Utf8::FromCodePoints(typed));
  // Deletions follow the typed text, so "ab" with one backspace in a frame adds "a"; closing comes
  // last, or Type would drop text that arrived with Enter.
  for (int i = input.KeyDownCount(SDLK_BACKSPACE); i > 0; --i) Backspace();
  bool closes = input.GetKeyDown(SDLK_RETURN) || input.GetKeyDown(SDLK_KP_ENTER) || input.GetKeyDown(SDLK_ESCAPE);
  for (const Touch& touch : input.touches()) closes = closes || touch.phase == TouchPhase::Began;
  if (closes) Close();
}

void WindowScreenKeyboard::OnOpen() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void WindowScreenKeyboard::OnClose() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

}  // namespace Tessarine::Platform

#pragma once
// The system's on-screen text keyboard: opened with a text, it takes what the player types until
// it closes. Enter, Escape or a touch anywhere closes it (on a phone a tap outside the keyboard
// does). This class is the headless keyboard tests type into (Type, Backspace, or keys and text
// through Input); the window's keyboard also switches SDL text input on and off.
#include <string>
#include <vector>

namespace Tessarine::Platform {

class Input;

// How the keyboard is asked to look; a desktop has no keyboard to draw and only records them.
struct ScreenKeyboardOptions {
  bool autocorrection = false;
  bool multiline = false;
  bool secure = false;
  bool alert = false;
  std::string placeholder;
  bool hideInput = true;  // the keyboard's own input line is hidden
};

class ScreenKeyboard {
 public:
  using Options = ScreenKeyboardOptions;

  virtual ~ScreenKeyboard() = default;
  void Open(const std::string& text, const Options& options = {});
  bool visible() const { return visible_; }
  const std::string& text() const { return text_; }
  // Typing (UTF-8), deleting the last code point, and closing.
  void Type(const std::string& utf8);
  void Backspace();
  void Close();
  void SetText(const std::string& text) { text_ = text; }
  // Takes the frame's typed text and keys, and closes on Enter, Escape or a touch that begins.
  void Feed(const Input& input);
  // The options of the last opening, and how many times it was opened.
  const Options& options() const { return options_; }
  int openCount() const { return openCount_; }

 protected:
  virtual void OnOpen() {}
  virtual void OnClose() {}

 private:
  std::string text_;
  Options options_;
  int openCount_ = 0;
  bool visible_ = false;
};

// The window's keyboard: the typed text arrives by SDL text input, switched on while it is open.
class WindowScreenKeyboard final : public ScreenKeyboard {
 protected:
  void OnOpen() override;
  void OnClose() override;
};

}  // namespace Tessarine::Platform

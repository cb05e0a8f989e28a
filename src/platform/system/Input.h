#pragma once
// Touches as the game reads them once a frame: count, per-touch finger id, phase and screen
// position (pixels from the lower-left corner). Fed by the mouse (the mouse is finger 0), by
// SDL touch events, or by tests through the same press/move/release calls. Also the text typed
// and the keys pressed during the frame, and the mouse wheel's turns (a touchpad's two-finger
// scroll among them) with where the pointer stood.
#include <string>
#include <vector>

#include "platform/scene/Math.h"

union SDL_Event;

namespace Tessarine::Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin lower-left
  Vec2 deltaPosition;  // moved since the last frame
};

// One turn of the mouse wheel: where the pointer stood (screen pixels, origin lower-left) and
// how far it turned, in notches (y up: away from the player; x right).
struct WheelTurn {
  Vec2 position;
  Vec2 notches;
};

class Input {
 public:
  // The finger id the mouse plays.
  static constexpr int kMouseFinger = 0;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // The text typed this frame (UTF-8) and the SDL key codes pressed this frame.
  const std::string& inputString() const { return typed_; }
  bool GetKeyDown(int sdlKeycode) const;
  // How many times a key went down this frame (a held backspace repeats).
  int KeyDownCount(int sdlKeycode) const;
  // The wheel's turns this frame, in order.
  const std::vector<WheelTurn>& wheelTurns() const { return wheel_; }
  // The text an input method is composing and has not committed yet (UTF-8; empty: none).
  const std::string& compositionString() const { return composition_; }

  // Injection (tests, and the SDL translation below): queued, applied at the next BeginFrame.
  void Press(int fingerId, Vec2 screen);
  void Move(int fingerId, Vec2 screen);
  void Release(int fingerId, Vec2 screen);
  void Cancel(int fingerId);
  void TypeText(const std::string& utf8);
  void PressKey(int sdlKeycode);
  void SetComposition(const std::string& utf8);
  void TurnWheel(Vec2 screen, Vec2 notches);

  // Translates an SDL event; screen height in pixels and pixels per window point place it.
  void HandleEvent(const SDL_Event& event, int screenWidth, int screenHeight, Vec2 pixelsPerPoint);
  // Cancels every touch (the window lost focus).
  void CancelAll();

  // Builds this frame's touches from the queued events. A press and its release within one
  // frame are spread over two, so that no tap is lost.
  void BeginFrame();

 private:
  enum class Kind { Press, Move, Release, Cancel };
  struct Event {
    Kind kind;
    int finger;
    Vec2 position;
  };
  Touch* Find(int finger);
  int FingerForSdl(long long sdlFinger, bool create);

  std::vector<Touch> touches_;
  std::vector<Event> queue_;
  std::string typed_, pendingTyped_;
  std::string composition_, pendingComposition_;
  std::vector<int> keys_, pendingKeys_;
  std::vector<std::pair<long long, int>> sdlFingers_;
  std::vector<WheelTurn> wheel_, pendingWheel_;
  Vec2 mousePosition_;
  bool mouseDown_ = false;
};

}  // namespace Tessarine::Platform

/*
 * Turns SDL events into touches, keys, text and wheel turns that hold still for a whole frame.
 * HandleEvent and the methods it calls only add to queues; BeginFrame then plays the queues into
 * the state the game reads, so it has to run once a frame, after that frame's events. The mouse is
 * treated as one more finger with an id of its own. Each finger goes through its phases one frame
 * at a time, and events that come too fast for that wait in the queue.
 */
#include "platform/system/Input.h"

#include <SDL.h>

#include <algorithm>

namespace Tessarine::Platform {

bool Input::GetKeyDown(int keycode) const { return std::find(keys_.begin(), keys_.end(), keycode) != keys_.end(); }
// A key can be in the list several times in one frame, as a repeating backspace may be; GetKeyDown
// tells only whether it is there.
int Input::KeyDownCount(int keycode) const { return static_cast<int>(std::count(keys_.begin(), keys_.end(), keycode)); }

void Input::Press(int finger, Vec2 p) { queue_.push_back({Kind::Press, finger, p}); }
void Input::Move(int finger, Vec2 p) { queue_.push_back({Kind::Move, finger, p}); }
void Input::Release(int finger, Vec2 p) { queue_.push_back({Kind::Release, finger, p}); }
void Input::Cancel(int finger) { queue_.push_back({Kind::Cancel, finger, {}}); }
void Input::TypeText(const std::string& utf8) { pendingTyped_ += utf8; }
void Input::PressKey(int keycode) { pendingKeys_.push_back(keycode); }
void Input::SetComposition(const std::string& utf8) { pendingComposition_ = utf8; }
void Input::TurnWheel(Vec2 screen, Vec2 notches) { pendingWheel_.push_back({screen, notches}); }

void Input::CancelAll() {
  for (const Touch& t : touches_) Cancel(t.fingerId);
  for (const Event& e : queue_)
    if (e.kind == Kind::Press) Cancel(e.finger);
  // The button may still be held down. With this cleared, its later motion and release are ignored
  // until a new press.
  mouseDown_ = false;
}

Touch* Input::Find(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

// Gives SDL's long finger ids small ones. With create false an unknown finger answers -1, and the
// callers drop its event.
int Input::FingerForSdl(long long sdlFinger, bool create) {
  for (auto& [id, finger] : sdlFingers_)
    if (id == sdlFinger) return finger;
  if (!create) return -1;
  // The lowest free id after the mouse's, as touch screens number fingers.
  int finger = kMouseFinger + 1;
  while (std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [&](auto& p) { return p.second == finger; })) ++finger;
  sdlFingers_.emplace_back(sdlFinger, finger);
  return finger;
}

void Input::HandleEvent(const SDL_Event& e, int width, int height, Vec2 ppp) {
  // SDL's y grows downwards from the top in window points; the result is in pixels growing upwards
  // from the bottom. With a height of 720 and ppp of 2, the point (50, 100) becomes (100, 520).
  auto fromPoints = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * ppp.x, static_cast<float>(height) - static_cast<float>(y) * ppp.y};
  };
  // Touches come as fractions of the window, so they need no ppp: a y of 0.25 in a height of 720
  // becomes 540.
  auto fromNormalised = [&](float x, float y) {
    return Vec2{x * static_cast<float>(width), (1 - y) * static_cast<float>(height)};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; taking those would count
      // each touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Press(kMouseFinger, fromPoints(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Kept even with no button down, since the wheel event below takes its place from here.
      mousePosition_ = fromPoints(e.motion.x, e.motion.y);
      if (!mouseDown_) break;
      Move(kMouseFinger, fromPoints(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Release(kMouseFinger, fromPoints(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A touchpad scrolls by fractions of a notch; "flipped" devices report the other way.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      TurnWheel(mousePosition_, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
      Press(FingerForSdl(e.tfinger.fingerId, true), fromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (int f = FingerForSdl(e.tfinger.fingerId, false); f >= 0) Move(f, fromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      // The id is free again at once, before BeginFrame has seen the release. A new finger may get
      // it in the same frame; its press then waits there until the old touch is gone.
      if (int f = FingerForSdl(e.tfinger.fingerId, false); f >= 0) {
        Release(f, fromNormalised(e.tfinger.x, e.tfinger.y));
        sdlFingers_.erase(std::remove_if(sdlFingers_.begin(), sdlFingers_.end(),
                                         [&](auto& p) { return p.first == e.tfinger.fingerId; }),
                          sdlFingers_.end());
      }
      break;
    case SDL_TEXTINPUT:
      TypeText(e.text.text);
      // The finished text replaces what was being composed, which would otherwise be shown beside
      // it.
      SetComposition("");  // committed
      break;
    case SDL_TEXTEDITING:
      SetComposition(e.edit.text);
      break;
    case SDL_KEYDOWN:
      // A held backspace repeats, as in any text field; other keys count once.
      if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE) PressKey(e.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
      break;
    default:
      break;
  }
}

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the others stand still unless an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<Event> later;
  std::vector<int> deferred;  // fingers whose next events wait for the next frame
  for (const Event& e : queue_) {
    // Once one event of a finger waits, its later ones wait too, so their order is kept. Other
    // fingers go on.
    if (std::find(deferred.begin(), deferred.end(), e.finger) != deferred.end()) {
      later.push_back(e);
      continue;
    }
    Touch* t = Find(e.finger);
    switch (e.kind) {
      case Kind::Press:
        if (t) {  // pressed again before its release was seen: the old touch ends first
          // A touch that began in this frame has to be seen as Began first, so it ends on the next
          // frame and the new press starts on the one after.
          if (t->phase == TouchPhase::Began) { later.push_back(e); deferred.push_back(e.finger); break; }
          t->phase = TouchPhase::Ended;
          later.push_back(e);
          deferred.push_back(e.finger);
          break;
        }
        touches_.push_back({e.finger, TouchPhase::Began, e.position, {}});
        break;
      case Kind::Move:
        // Moves of a finger with no touch are dropped.
        if (!t) break;
        // Several moves in a frame add up: from x 10 to 14 and then 13 gives a delta of 3.
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        // A touch that began in this frame stays Began even when it moves, or the game would miss
        // its start.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        break;
      case Kind::Release:
      case Kind::Cancel:
        if (!t) break;
        // A tap whose press and release come in the same frame is Began in this frame, Ended in
        // the next and gone in the third.
        if (t->phase == TouchPhase::Began) {  // began this frame: it ends on the next
          later.push_back(e);
          deferred.push_back(e.finger);
          break;
        }
        // A cancel carries no position, so the touch stays where it was instead of jumping to the
        // origin.
        if (e.kind == Kind::Release) {
          t->deltaPosition = t->deltaPosition + (e.position - t->position);
          t->position = e.position;
        }
        t->phase = e.kind == Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        deferred.push_back(e.finger);  // nothing more for this finger until the next frame
        break;
    }
  }
  // Replaced only after the loop, which is still reading queue_; the events that wait are played
  // first in the next frame.
  queue_ = std::move(later);
  typed_ = std::move(pendingTyped_);
  pendingTyped_.clear();
  // Copied, not moved: a composition lasts until SDL changes it, while typed text, keys and wheel
  // turns last one frame.
  composition_ = pendingComposition_;
  keys_ = std::move(pendingKeys_);
  pendingKeys_.clear();
  wheel_ = std::move(pendingWheel_);
  pendingWheel_.clear();
}

}  // namespace Tessarine::Platform

/*
 * Feeds an Input with scripted touches and hand-built SDL events, then checks what a frame shows
 * of them. Actions and events wait until BeginFrame turns them into that frame's touches and wheel
 * turns, so each test calls it after its input and before its checks. The scripted cases compare a
 * line of text made by Describe; the other tests read phases, positions and deltas directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/system/Input.h"

using namespace Tessarine::Platform;

namespace {

enum class Do { Press, Move, Release, Cancel, Nothing };

// Cancel takes no position, so `at` may be left out.
struct Action {
  Do what;
  Vec2 at{};
};

// Writes the touches as "id:phase" parted by spaces, such as "0:Began 3:Moved", or "none" when
// there are none. The phase's number picks its name, so the names must stand in the order of
// TouchPhase.
std::string Describe(const Input& input) {
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string out;
  for (const Touch& t : input.touches())
    out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + " ";
  return out.empty() ? "none" : out.substr(0, out.size() - 1);
}

}  // namespace

TEST(Input, InjectedTouchesGoThroughTheirPhasesOneFrameAtATime) {
  struct Case {
    const char* what;
    std::vector<std::vector<Action>> frames;  // actions queued before each frame
    std::vector<std::string> expected;        // touches seen in each frame
  };
  // A finger shows one phase per frame. A press and release queued together therefore come out as
  // Began, then Ended; moves queued ahead of a release are swallowed by it.
  const Case cases[] = {
      {"press, hold, move, release",
       {{{Do::Press, {10, 10}}}, {}, {{Do::Move, {20, 10}}}, {{Do::Release, {20, 10}}}, {}},
       {"0:Began", "0:Stationary", "0:Moved", "0:Ended", "none"}},
      {"a tap inside one frame is spread over two",
       {{{Do::Press, {5, 5}}, {Do::Release, {5, 5}}}, {}, {}},
       {"0:Began", "0:Ended", "none"}},
      {"moves before the release in the same frame",
       {{{Do::Press, {0, 0}}}, {{Do::Move, {1, 0}}, {Do::Move, {2, 0}}, {Do::Release, {3, 0}}}, {}},
       {"0:Began", "0:Ended", "none"}},
      {"cancel",
       {{{Do::Press, {0, 0}}}, {{Do::Cancel}}, {}},
       {"0:Began", "0:Canceled", "none"}},
      {"release of an unknown finger is ignored",
       {{{Do::Release, {0, 0}}}, {}},
       {"none", "none"}},
      {"press again in the frame of the release waits a frame",
       {{{Do::Press, {0, 0}}}, {{Do::Release, {0, 0}}, {Do::Press, {9, 9}}}, {}},
       {"0:Began", "0:Ended", "0:Began"}},
  };
  for (const Case& c : cases) {
    // A fresh Input per case keeps touches and queued actions from leaking into the next one.
    Input input;
    // The expected list sets how many frames run; a case may list fewer frames of actions, and the
    // rest then run without any.
    for (size_t f = 0; f < c.expected.size(); ++f) {
      if (f < c.frames.size())
        for (const Action& a : c.frames[f]) {
          if (a.what == Do::Press) input.Press(0, a.at);
          if (a.what == Do::Move) input.Move(0, a.at);
          if (a.what == Do::Release) input.Release(0, a.at);
          if (a.what == Do::Cancel) input.Cancel(0);
        }
      input.BeginFrame();
      EXPECT_EQ(Describe(input), c.expected[f]) << c.what << ", frame " << f;
    }
  }
}

TEST(Input, TouchesKeepTheirOwnIdsPositionsAndDeltas) {
  Input input;
  input.Press(0, {10, 10});
  input.Press(3, {100, 200});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  // Two moves in one frame: the last one gives the position and the delta spans both, (120, 180) -
  // (100, 200) = (20, -20).
  input.Move(3, {110, 190});
  input.Move(3, {120, 180});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  // GetTouch takes a place in the list, not a finger id: finger 3 is found at index 1.
  EXPECT_EQ(input.GetTouch(1).fingerId, 3);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).position, (Vec2{120, 180}));
  EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{20, -20}));
}

// The wheel (or a touchpad's two-finger scroll, in fractions of a notch) turns where the mouse
// pointer last stood, for one frame; a "flipped" device's turn is read the natural way round.
TEST(Input, WheelTurnsComeWithThePointersPlaceForOneFrame) {
  Input input;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // With a scale of 2 and a height of 200 pixels, the point (50, 25) becomes x = 50 * 2 = 100 and
  // y = 200 - 25 * 2 = 150.
  motion.motion.x = 50;
  motion.motion.y = 25;
  input.HandleEvent(motion, 400, 200, {2, 2});  // no button held: only the pointer's place
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -0.25f;
  input.HandleEvent(wheel, 400, 200, {2, 2});
  // Same event with the direction and axis changed: a flipped 1 on x must come out as -1.
  SDL_Event flipped = wheel;
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  flipped.wheel.preciseX = 1;
  flipped.wheel.preciseY = 0;
  input.HandleEvent(flipped, 400, 200, {2, 2});
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  ASSERT_EQ(input.wheelTurns().size(), 2u);
  EXPECT_EQ(input.wheelTurns()[0].position, (Vec2{100, 150}));
  EXPECT_EQ(input.wheelTurns()[0].notches, (Vec2{0, -0.25f}));
  EXPECT_EQ(input.wheelTurns()[1].notches, (Vec2{-1, 0}));
  input.BeginFrame();
  EXPECT_TRUE(input.wheelTurns().empty());
}

TEST(Input, MouseAndTouchEventsBecomeTouchesInScreenPixels) {
  Input input;
  // A 200 × 100 point window drawn at 400 × 200 pixels (high DPI): y is flipped to point up.
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 50;
  down.button.y = 25;
  input.HandleEvent(down, 400, 200, {2, 2});
  SDL_Event finger{};
  // SDL gives a finger's place as a fraction of the window, so the pixel size scales it, not the
  // point scale: x = 0.25 * 400 = 100, y = 200 - 0.75 * 200 = 50. SDL's id 77 comes out as 1.
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  input.HandleEvent(finger, 400, 200, {2, 2});
  SDL_Event synthetic = down;  // SDL's mouse copy of a touch is not a second finger
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  input.HandleEvent(synthetic, 400, 200, {2, 2});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseFinger);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 150}));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, (Vec2{100, 50}));
  // The left button is still down, so this motion alone would move the mouse touch; the loss of
  // focus in the same frame must win and cancel both touches.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 60;
  motion.motion.y = 25;
  input.HandleEvent(motion, 400, 200, {2, 2});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.HandleEvent(focus, 400, 200, {2, 2});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
}

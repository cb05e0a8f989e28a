// The dialog base and the dialogs screen: the slide, the guarded buttons, the cover and the
// order of the steps at the end of a fade-out, on the virtual clock with two small fixture
// dialogs driven by taps.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "core/SafeAreaFitter.h"
#include "dialogs/BingoButtonBar.h"
#include "dialogs/ProgLoseDialog.h"
#include "platform/render/Screen.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Tests {
namespace {

using DialogsScreen::Dialog;
using DialogsScreen::DialogDescriptor;

// A dialog with one button, "OkButton", that hides it with the follow-up the test gives.
class FixtureDialog : public Dialog {
 public:
  const DialogDescriptor& descriptor() const override { return own; }
  // Held by each instance, not shared, so the className read from the layout can differ and one
  // class can stand for two dialogs.
  DialogDescriptor own{.className = "FixtureDialog",
                       .buttons = {{"OkButton", DialogsScreen::GUARD_SLIDING, [](Dialog& d) {
                                      auto& self = static_cast<FixtureDialog&>(d);
                                      // The follow-up is read at the moment of the tap, so a test
                                      // can set it at any time before tapping.
                                      d.manager().HideDialog(d, self.followUp);
                                    }}}};
  // Empty unless a test sets it; the dialog then closes with nothing to run.
  std::function<void()> followUp;
};

Platform::Json FixtureLayout(const std::string& className, float width, float height) {
  return Platform::Json::parse(R"({"object": {"name": ")" + className + R"(", "rect": {"size": [)" +
                               std::to_string(width) + "," + std::to_string(height) + R"(]},
    "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "FixtureDialog", "className": ")" + className +
                               R"("}],
    "children": [{"name": "OkButton", "rect": {"size": [600, 200]},
                  "components": [{"type": "Image", "color": "#7EBE22"}, {"type": "Button"}]}]}})");
}

// The rig calls addDialogs after the game has started and before it steps to the lobby. The
// component type must be registered before the layouts are built, as they refer to it by name.
DialogsRigOptions WithFixtures() {
  DialogsRigOptions o;
  o.addDialogs = [](Platform::Engine& engine, Platform::GameObject& safeArea) {
    auto& builder = engine.sceneBuilder();
    builder.Register<FixtureDialog>("FixtureDialog", [](FixtureDialog& d, Platform::SceneBuilder::Fields& f) {
      f.Read("className", d.own.className);
    });
    // Both names use the same component type; className is what FindDialog later tells them apart
    // by.
    for (const char* name : {"FixtureDialog", "OtherFixtureDialog"}) {
      std::vector<Platform::GameObject*> built;
      std::string error;
      ASSERT_TRUE(builder.BuildDocument(FixtureLayout(name, 1200, 1000), name, &safeArea, built, error)) << error;
    }
  };
  return o;
}

// Members are initialised in the order they are declared, so rig must stay first: the two dialogs
// and the screen are all looked up through it.
class DialogFramework : public ::testing::Test {
 protected:
  DialogsRig rig{WithFixtures()};
  FixtureDialog& a = *dynamic_cast<FixtureDialog*>(rig.dialogs().FindDialog("FixtureDialog"));
  FixtureDialog& b = *dynamic_cast<FixtureDialog*>(rig.dialogs().FindDialog("OtherFixtureDialog"));
  DialogsScreen::DialogsScreenManager& screen = rig.dialogs();

  // Counts the dialogs that can come up in the two-dialog check: both fixtures and the lose
  // dialog. A new dialog used there has to be added here, or an overlap with it goes unnoticed.
  int ActiveDialogs() {
    return (a.gameObject().activeInHierarchy() ? 1 : 0) + (b.gameObject().activeInHierarchy() ? 1 : 0) +
           (screen.progLoseDialog->gameObject().activeInHierarchy() ? 1 : 0);
  }
};

TEST_F(DialogFramework, TapDuringTheSlideInDoesNothingAndActsOnceShown) {
  screen.ShowDialog(a);
  rig.harness().Step(3);
  // Makes sure three frames have not finished the slide; otherwise the tap would land on a dialog
  // that is ready and the guard would go untested.
  ASSERT_TRUE(a.isTransitioning);
  const int before = rig.Vibrations();
  // The tap itself succeeds because the button is there to be touched. The guard shows in what
  // does not follow: no hide and no vibration.
  ASSERT_TRUE(rig.Tap("FixtureDialog/OkButton"));
  EXPECT_FALSE(a.isHiding);
  EXPECT_EQ(rig.Vibrations(), before);

  ASSERT_TRUE(rig.StepUntilShown(a));
  rig.StepSeconds(0.1);  // past the shortest gap between two vibrations
  ASSERT_TRUE(rig.Tap("FixtureDialog/OkButton"));
  EXPECT_TRUE(a.isHiding);
  EXPECT_EQ(rig.Vibrations(), before + 1);
}

TEST_F(DialogFramework, IsShowingCoversFadeInToFadeOutAndIsFalseWhenTheFollowUpRunsBeforeThePendingCheck) {
  std::vector<bool> showingDuring;
  // Starts at the wrong answer, as does the queue count of 0 below, so the test fails if the
  // follow-up never runs.
  bool showingAtFollowUp = true;
  size_t queuedAtFollowUp = 0;
  a.followUp = [&] {
    showingAtFollowUp = screen.isShowing;
    queuedAtFollowUp = screen.pendingDialogList.size();
  };
  screen.AddToPendingDialogList(Core::Constants::DialogType::SIGN_IN, {}, false, false);
  screen.ShowDialog(a);
  EXPECT_TRUE(screen.isShowing);
  // Samples after each step, up to the frame where the slide-in ends, so a single frame with the
  // flag down is caught.
  while (!a.isShowing) {
    rig.harness().Step();
    showingDuring.push_back(screen.isShowing);
  }
  screen.HideDialog(a, a.followUp);
  while (a.gameObject().activeSelf()) {
    // Samples before the step here. The step that switches the dialog off also ends the showing
    // state, and reading after it would record a rightful false.
    showingDuring.push_back(screen.isShowing);
    rig.harness().Step();
  }
  EXPECT_EQ(std::count(showingDuring.begin(), showingDuring.end(), false), 0);
  EXPECT_FALSE(showingAtFollowUp);
  EXPECT_EQ(queuedAtFollowUp, 1u);  // the pending check comes after the follow-up
  EXPECT_TRUE(screen.pendingDialogList.empty());
}

// The queue starts with the language dialog. The follow-up puts the lose dialog ahead of it, and
// the pending check, which runs after the follow-up, takes the front entry and leaves the language
// dialog as the one remaining.
TEST_F(DialogFramework, FollowUpQueueingAtTheFrontIsShownFirst) {
  screen.AddToPendingDialogList(Core::Constants::DialogType::LANGUAGE_SELECT, {}, false, false);
  a.followUp = [&] { screen.AddToPendingDialogList(Core::Constants::DialogType::PROG_LOSE, {}, true, false); };
  screen.ShowDialog(a);
  ASSERT_TRUE(rig.StepUntilShown(a));
  ASSERT_TRUE(rig.Tap("FixtureDialog/OkButton"));
  ASSERT_TRUE(rig.StepUntilShown(*screen.progLoseDialog));
  ASSERT_EQ(screen.pendingDialogList.size(), 1u);
  EXPECT_EQ(screen.pendingDialogList.front().dialogType, Core::Constants::DialogType::LANGUAGE_SELECT);
}

// By the time the pending check runs, the follow-up has already opened b, so the queued entry must
// stay where it is until b closes.
TEST_F(DialogFramework, FollowUpOpeningADialogKeepsTheQueueWaiting) {
  screen.AddToPendingDialogList(Core::Constants::DialogType::SIGN_IN, {}, false, false);
  a.followUp = [&] { screen.ShowDialog(b); };
  screen.ShowDialog(a);
  ASSERT_TRUE(rig.StepUntilShown(a));
  ASSERT_TRUE(rig.Tap("FixtureDialog/OkButton"));
  ASSERT_TRUE(rig.StepUntilShown(b));
  EXPECT_EQ(screen.pendingDialogList.size(), 1u);
  EXPECT_FALSE(screen.CheckIfIsPendingDialogAndShow());  // refused while b is up
  EXPECT_EQ(screen.pendingDialogList.size(), 1u);
}

// Three things want to come next: the follow-up of a, the held show of b and the queued lose
// dialog. They must go in that order, with one dialog active at a time.
TEST_F(DialogFramework, ShowWhileADialogIsUpWaitsForItsFadeOutAndNoFrameHasTwoDialogs) {
  std::vector<std::string> order;
  a.followUp = [&] { order.push_back("follow-up"); };
  screen.AddToPendingDialogList(Core::Constants::DialogType::PROG_LOSE, {}, false, false);
  screen.ShowDialog(a);
  rig.harness().Step(2);
  screen.ShowDialog(b);  // held: a is fading in
  screen.ShowDialog(a);  // the one up: dropped
  EXPECT_FALSE(b.gameObject().activeSelf());
  ASSERT_TRUE(rig.StepUntilShown(a));
  ASSERT_TRUE(rig.Tap("FixtureDialog/OkButton"));
  int most = 0;
  // Stops when b has slid in, with 60 frames as a limit so that a show that was lost fails the
  // check below and does not hang the test.
  for (int i = 0; i < 60 && !b.isShowing; ++i) {
    rig.harness().Step();
    most = std::max(most, ActiveDialogs());
  }
  EXPECT_TRUE(b.isShowing);
  // The highest count must be exactly 1: 2 would mean an overlap, and 0 that no dialog was ever
  // active.
  EXPECT_EQ(most, 1);
  // Comparing the whole list also proves that the follow-up ran just once.
  EXPECT_EQ(order, std::vector<std::string>{"follow-up"});
  EXPECT_EQ(screen.pendingDialogList.size(), 1u);  // the queue waits behind the held show

  screen.HideDialog(b, {});
  ASSERT_TRUE(rig.StepUntilShown(*screen.progLoseDialog));
  // With b closed the queue moves on to the lose dialog. Had the second show of a been held and
  // not dropped, a would have come back.
  EXPECT_FALSE(a.gameObject().activeSelf());
}

// A refused hide returns false and throws its follow-up away. All three calls pass the same
// counter, so a final count of 1 means that the first alone was accepted.
TEST_F(DialogFramework, SecondHideIsIgnored) {
  int followUps = 0;
  a.followUp = [&] { ++followUps; };
  screen.ShowDialog(a);
  ASSERT_TRUE(rig.StepUntilShown(a));
  EXPECT_TRUE(screen.HideDialog(a, a.followUp));
  rig.harness().Step(2);
  EXPECT_FALSE(screen.HideDialog(a, a.followUp));
  EXPECT_FALSE(screen.HideDialog(b, a.followUp));  // never shown
  ASSERT_TRUE(rig.StepUntilClosed());
  // Waits half a second past the close so that a follow-up run late by a refused hide would still
  // be counted.
  rig.StepSeconds(0.5);
  EXPECT_EQ(followUps, 1);
}

TEST_F(DialogFramework, AfterTheLastCloseTheScreenIsInactiveAndTheCoverClear) {
  auto* canvas = rig.harness().scene().Find("CanvasUI")->GetComponent<Platform::Canvas>();
  // Taken before the first show, since the canvas order is raised while a dialog is up and must
  // return to this value.
  const int worldOrder = canvas->sortingOrder;
  screen.ShowDialog(a);
  ASSERT_TRUE(rig.StepUntilShown(a));
  EXPECT_NEAR(screen.backgroundCoverImage->color.a, DialogsScreen::DialogsScreenManager::COVER_ALPHA, 1e-3);
  // The cover and the dialog draw over the game's world sprites while the dialog is up.
  EXPECT_GT(canvas->sortingOrder, DialogsScreen::DialogsScreenManager::WORLD_SORTING_ORDER);
  ASSERT_TRUE(rig.Tap("FixtureDialog/OkButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(screen.backgroundCoverImage->color.a, 0);
  // The closed dialog has to be back at its hidden height, not left where it was shown.
  EXPECT_EQ(a.rectTransform->anchoredPosition.y, a.hiddenPos.y);
  EXPECT_EQ(canvas->sortingOrder, worldOrder);
}

// ---- sizes, as tables

TEST(DialogSizes, FitInParentScalesOnlyWhatExceeds95Percent) {
  struct Case {
    float width, height, scale;
  };
  // The parent is 1600 by 2560 units, so the limits are 1520 and 2432. A height of 3072 shrinks by
  // 0.95 / 1.2 to 2432, a height of 2304 already fits and keeps scale 1, and a width of 3040 is
  // halved to 1520.
  for (const Case c : {Case{1000, 1.2f * 2560, 0.95f / 1.2f}, Case{1000, 0.9f * 2560, 1}, Case{1600 * 1.9f, 500, 0.5f}}) {
    DialogsRigOptions o;
    // Captures the case by reference, which holds because the rig calls this in its constructor,
    // within the same pass of the loop.
    o.addDialogs = [&](Platform::Engine& engine, Platform::GameObject& safeArea) {
      auto& builder = engine.sceneBuilder();
      builder.Register<FixtureDialog>("FixtureDialog", [](FixtureDialog& d, Platform::SceneBuilder::Fields& f) {
        f.Read("className", d.own.className);
      });
      std::vector<Platform::GameObject*> built;
      std::string error;
      ASSERT_TRUE(builder.BuildDocument(FixtureLayout("FixtureDialog", c.width, c.height), "fixture", &safeArea, built,
                                        error));
    };
    DialogsRig rig(o);
    Dialog* d = rig.dialogs().FindDialog("FixtureDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->transform().localScale.x, c.scale, 1e-4) << c.width << " x " << c.height;
    // Both axes must get the same scale even when only one side is too large, so the dialog keeps
    // its proportions.
    EXPECT_NEAR(d->transform().localScale.y, c.scale, 1e-4) << c.width << " x " << c.height;
  }
}

TEST(DialogSizes, HiddenHeightGrowsWithATopInsetOnly) {
  struct Case {
    float bottom, top, factor;  // safe area edges as fractions of the screen height
  };
  // The base height is 1280, half of 2560. A top edge at 0.97 leaves an inset of 0.03 and gives
  // 1280 * 1.03 = 1318.4; the same inset at the bottom changes nothing.
  for (const Case c : {Case{0.0f, 0.97f, 1.03f}, Case{0.0f, 1.0f, 1.0f}, Case{0.03f, 1.0f, 1.0f}}) {
    // Builds a bare scene with just the objects the manager needs, without booting the game, so
    // the safe area can be set before Init.
    Testing::Harness h;
    auto& scene = h.scene();
    auto* camera = scene.CreateObject("MainCamera");
    camera->tag = "MainCamera";
    camera->AddComponent<Platform::Camera>();
    auto* canvasObject = scene.CreateObject("CanvasUI");
    canvasObject->AddComponent<Platform::RectTransform>();
    canvasObject->AddComponent<Platform::Canvas>()->UpdateLayout();
    auto* screenObject = scene.CreateObject("DialogsScreen", canvasObject);
    auto* rt = screenObject->AddComponent<Platform::RectTransform>();
    // Full-stretch anchors with a zero size delta make the screen as large as the canvas; the safe
    // area object is set up alike, so an inset comes from the fitter alone.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* safe = scene.CreateObject("SafeArea", screenObject);
    auto* safeRect = safe->AddComponent<Platform::RectTransform>();
    safeRect->SetAnchors({0, 0}, {1, 1});
    safeRect->SetSizeDelta({0, 0});
    safe->AddComponent<Core::SafeAreaFitter>();
    auto* manager = screenObject->AddComponent<DialogsScreen::DialogsScreenManager>();
    const float hp = static_cast<float>(h.engine().screen().height());
    // Takes pixels measured from the bottom edge, so the fractions are multiplied by the screen
    // height and the rectangle's height is top minus bottom.
    h.engine().screen().SetSafeArea(
        Platform::Rect{0, c.bottom * hp, static_cast<float>(h.engine().screen().width()), (c.top - c.bottom) * hp});
    // Init must come after SetSafeArea: the hidden height is read straight afterwards with no
    // frame stepped, so it has to be worked out from this case's insets.
    manager->Init(nullptr);
    // The tolerance of 0.5 allows for rounding to whole pixels yet is far below the 38.4 units
    // that the top inset adds.
    EXPECT_NEAR(manager->dialogBaseHiddenYPos, 1280 * c.factor, 0.5f) << c.bottom + c.top;
  }
}

}  // namespace
}  // namespace Tessarine::Tests

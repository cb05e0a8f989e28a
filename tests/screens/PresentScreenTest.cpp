// The present screen: the draw of one present, the rounding of its amount, opening one, more and
// all through the real scene, and the taps refused while a present opens.
#include <gtest/gtest.h>

#include <string>

#include "content/AssetsManager.h"
#include "platform/system/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/PresentReward.h"
#include "screens/PresentScreenManager.h"
#include "screens/PresentScreenPresent.h"
#include "screens/RewardDraws.h"
#include "screens/RewardScreensRig.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::PresentRewardType;
using Core::Constants::ScreenState;
namespace Draws = Screens::RewardDraws;

// This is the screen's object name under the canvas. The rig's TextAt and Tap put "CanvasUI/" in
// front of it, so the paths given with it start at the screen's own children.
constexpr const char* kPresents = "PresentScreen";

// Only ties tell this rounding from the usual one. 3.5 goes to 4 either way, but 4.5 must go down
// to the even 4, where rounding half up would give 5. 4.51 is past the tie and does reach 5.
TEST(Presents, AmountRoundsHalfToEven) {
  struct Case {
    float value;
    int rounded;
  };
  for (const Case& c : {Case{3.0f, 3}, Case{3.49f, 3}, Case{3.5f, 4}, Case{4.5f, 4}, Case{4.51f, 5}, Case{5.0f, 5}})
    EXPECT_EQ(Draws::RoundHalfToEven(c.value), c.rounded) << c.value;
}

// Pins the border between the kinds: 0.75 itself still gives highlighters, and 0.7501 is already a
// key. A key is always checked as a single one, while highlighters take their amount from a second
// number.
TEST(Presents, ThreeQuartersGiveHighlighters) {
  struct Case {
    float r;
    PresentRewardType type;
    int count;
  };
  for (const Case& c : {Case{0.75f, PresentRewardType::HIGHLIGHTER, 4}, Case{0.7501f, PresentRewardType::KEY, 1}}) {
    Platform::ScriptedRandom random;
    random.Float(c.r);
    // The second number is queued just for highlighters, since a key takes none. Queued for both,
    // it would be left over in the key case and fail the Remaining check below.
    if (c.type == PresentRewardType::HIGHLIGHTER) random.Float(0.5f);  // 3 + 2 × 0.5 = 4
    const auto draw = Draws::DrawPresent(random);
    EXPECT_EQ(draw.type, c.type) << c.r;
    EXPECT_EQ(draw.count, c.count) << c.r;
    // An empty script shows that the draw took as many numbers as were queued: two for
    // highlighters, one for a key. The test of ten presents lines up its script on this.
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

// Opens the screen from the header's present button.
void OpenFromHeader(RewardScreensRig& rig) {
  // The tap below goes to the header as the lobby shows it, so the lobby is entered first and
  // given half a second.
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  ASSERT_TRUE(rig.harness().Tap("CanvasUI/NavScreen/SafeArea/Header/InfoButtons/Present"));
  rig.StepSeconds(0.2);
  ASSERT_EQ(rig.main().navScreenManager->screenState, ScreenState::PRESENT);
}

TEST(Presents, OpenThenMoreThenAllThenCloseByTouches) {
  RewardScreensRigOptions o;
  // The rig writes this state before the game starts, and adds isTutorialDone itself because the
  // key is absent here.
  o.savedState = {{"presentCount", 3}};
  RewardScreensRig rig(o);
  OpenFromHeader(rig);
  auto& lang = *rig.main().assetsManager;
  const std::string l = rig.lang();
  EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/AButton/LabelText"), lang.GetLangString("screen-present-open", l) + " (1)");
  EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/BButton/LabelText"), lang.GetLangString("screen-present-open-all", l) + " (3)");
  rig.Picture("presents-closed");

  // The draw here uses the scene's own random source, so the kind is not known. The sum of both
  // counts rises whichever one comes out.
  const int rewardsBefore = rig.retention().GetHighlighterCount() + rig.retention().GetKeyCount();
  ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/AButton"));
  EXPECT_EQ(rig.retention().GetPresentCount(), 2);  // saved before the animation
  EXPECT_GT(rig.retention().GetHighlighterCount() + rig.retention().GetKeyCount(), rewardsBefore);
  auto* screen = rig.main().presentScreenManager;
  EXPECT_TRUE(screen->isBusy);
  // The handlers are called directly, so it is their own check of isBusy that must refuse,
  // whatever the buttons on screen would let through. The screen and the count of 2 both have to
  // stay.
  screen->OnExitButtonClicked();  // refused while busy
  screen->OnOpenAllButtonClicked();
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::PRESENT);
  EXPECT_EQ(rig.retention().GetPresentCount(), 2);
  rig.StepSeconds(0.7);
  EXPECT_FALSE(screen->isBusy);
  EXPECT_FALSE(screen->buttonA->activeSelf());
  // Button B changes its role with the state: open more after an opening with presents left, open
  // all with a closed present, close when none is left. The taps below hit the same path three
  // times and get a different action each time.
  EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/BButton/LabelText"), lang.GetLangString("screen-present-open-more", l));
  EXPECT_EQ(rig.game().CountEvents("present_opened"), 1);
  rig.Picture("presents-after-one");

  ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/BButton"));  // open more
  // One frame brings back the closed present, and with it the label for the two that remain.
  rig.harness().Step();
  EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/BButton/LabelText"), lang.GetLangString("screen-present-open-all", l) + " (2)");
  ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/BButton"));  // open all
  EXPECT_EQ(rig.retention().GetPresentCount(), 0);
  rig.StepSeconds(0.7);
  EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/BButton/LabelText"), lang.GetLangString("misc-close", l));
  // The event counts openings, not presents: three presents opened in two goes make two events.
  EXPECT_EQ(rig.game().CountEvents("present_opened"), 2);
  rig.Picture("presents-after-all");
  ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/BButton"));
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
  // Leaving the screen also clears the reward lines, so the next visit does not start with old
  // ones.
  EXPECT_EQ(screen->rewards->childCount(), 0);
}

TEST(Presents, OpenAllOfTenShowsOneLinePerKindAndTheirTotals) {
  RewardScreensRigOptions o;
  o.savedState = {{"presentCount", 10}};
  RewardScreensRig rig(o);
  OpenFromHeader(rig);
  Platform::ScriptedRandom random;
  // Eight highlighter draws of 3, 4 (x6) and 5, and two keys.
  const float amounts[] = {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f};
  // Each present takes its kind first and its amount next. 0.1 is below 0.75, so all eight are
  // highlighters, and 3 + 2 × a gives 3 + 6 × 4 + 5 = 32.
  for (float a : amounts) random.Float(0.1f).Float(a);
  // Both numbers are above 0.75, so each is a key and takes no amount. The script thus holds 8 × 2
  // + 2 = 18 numbers for the ten presents.
  random.Float(0.9f).Float(0.8f);
  auto& scene = rig.harness().scene();
  // The scene's own source is kept so it can be put back. The scripted one is a local declared
  // after the rig and is destroyed before it, so the scene must not still hold its address when
  // the test ends.
  Platform::Random* own = scene.Service<Platform::Random>();
  scene.Provide<Platform::Random>(&random);
  const int highlighters = rig.retention().GetHighlighterCount(), keys = rig.retention().GetKeyCount();
  // Called directly rather than tapped: a tap runs frames, and here the scripted source should
  // serve this one call. All ten draws are made and saved inside it, as the counts below are read
  // without a step.
  rig.main().presentScreenManager->OnOpenAllButtonClicked();
  scene.Provide<Platform::Random>(own);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), highlighters + 32);
  EXPECT_EQ(rig.retention().GetKeyCount(), keys + 2);
  auto* rewards = rig.main().presentScreenManager->rewards;
  ASSERT_EQ(rewards->childCount(), 2);
  // The two lines stand evenly around the middle, 360 apart, highlighters on the left.
  EXPECT_EQ(rewards->children()[0]->GetComponent<Platform::RectTransform>()->anchoredPosition.x, -180);
  EXPECT_EQ(rewards->children()[1]->GetComponent<Platform::RectTransform>()->anchoredPosition.x, 180);
  EXPECT_EQ(rewards->children()[0]->FindChild("CountText")->GetComponent<Platform::Text>()->text, "+32");
  EXPECT_EQ(rewards->children()[1]->FindChild("CountText")->GetComponent<Platform::Text>()->text, "+2");
  rig.StepSeconds(0.7);
}

// The opening as the player sees it, before, with the cover in the air and after, in each
// language: the cover flies up turning with a flash, the reward shows its icon and amount, and
// the next present starts closed again.
TEST(Presents, TheCoverFliesOffWithAFlashAndTheRewardShowsItsIcon) {
  struct Case {
    const char* code;
    int width, height;
  };
  for (const Case& c : {Case{"en", 450, 720}, Case{"es", 450, 720}, Case{"fr", 450, 720}, Case{"en", 900, 720}}) {
    // The size goes into the name for the wide window alone, giving "presents-en" and
    // "presents-en-900x720", so the two English cases do not overwrite each other's pictures.
    const std::string l = c.code, shot = "presents-" + l + (c.width == 450 ? "" : "-" + std::to_string(c.width) + "x" + std::to_string(c.height));
    SCOPED_TRACE(shot);
    RewardScreensRigOptions o;
    o.savedState = {{"presentCount", 2}};
    o.width = c.width;
    o.height = c.height;
    RewardScreensRig rig(o);
    rig.retention().SetLangCode(l);
    OpenFromHeader(rig);
    auto* screen = rig.main().presentScreenManager;
    auto* box = screen->present;
    auto* cover = box->cover->GetComponent<Platform::RectTransform>();
    // The resting height is read while the box is closed. The heights checked later are offsets
    // from it, so they hold for any layout.
    const float coverY = cover->anchoredPosition.y;
    rig.Picture(shot + "-closed");

    const int highlighters = rig.retention().GetHighlighterCount(), keys = rig.retention().GetKeyCount();
    ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/AButton"));
    rig.StepSeconds(0.44);  // past the shake, the cover on its way up
    EXPECT_GT(cover->anchoredPosition.y, coverY + 60);
    EXPECT_LT(cover->anchoredPosition.y, coverY + 360);
    EXPECT_TRUE(box->confetti->activeSelf());
    // Asserted rather than expected, because the lines below dereference the flash.
    ASSERT_NE(box->flash, nullptr);
    EXPECT_TRUE(box->flash->activeSelf());
    EXPECT_GT(box->flash->GetComponent<Platform::Image>()->color.a, 0.3f);
    rig.Picture(shot + "-opening");

    rig.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(cover->anchoredPosition.y, coverY + 360);
    EXPECT_LT(box->cover->transform().localRotationZ, -5);  // thrown off, not lifted straight
    EXPECT_LT(box->flash->GetComponent<Platform::Image>()->color.a, 0.05f);
    ASSERT_EQ(screen->rewards->childCount(), 1);
    auto* line = screen->rewards->children()[0];
    // The line shows the icon of what was added, with its amount.
    const int gotHighlighters = rig.retention().GetHighlighterCount() - highlighters;
    const int gotKeys = rig.retention().GetKeyCount() - keys;
    EXPECT_EQ(line->FindChild("Highlighter")->activeSelf(), gotHighlighters > 0);
    EXPECT_EQ(line->FindChild("Key")->activeSelf(), gotKeys > 0);
    // One present gives one kind, so one of the two differences is zero and the sum is the amount:
    // 4 highlighters and 0 keys must read "+4".
    EXPECT_EQ(line->FindChild("CountText")->GetComponent<Platform::Text>()->text, "+" + std::to_string(gotHighlighters + gotKeys));
    EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/BButton/LabelText"), rig.main().assetsManager->GetLangString("screen-present-open-more", l));
    rig.Picture(shot + "-open");

    ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/BButton"));  // open more: the next present is closed
    rig.harness().Step();
    // The same cover object serves every present, so its height, turn and scale must all be back
    // at rest, or the next opening would start from where the last one ended.
    EXPECT_FLOAT_EQ(cover->anchoredPosition.y, coverY);
    EXPECT_FLOAT_EQ(box->cover->transform().localRotationZ, 0);
    EXPECT_FLOAT_EQ(box->cover->transform().localScale.x, 1);
    EXPECT_FALSE(box->flash->activeSelf());
  }
}

TEST(Presents, BoxShakesThenLiftsItsCoverAndTheRaysTurn) {
  RewardScreensRigOptions o;
  o.savedState = {{"presentCount", 1}};
  RewardScreensRig rig(o);
  OpenFromHeader(rig);
  auto* screen = rig.main().presentScreenManager;
  auto* cover = screen->present->cover->GetComponent<Platform::RectTransform>();
  const float coverY = cover->anchoredPosition.y;
  // Read before the tap, because the rays also turn during the frames the tap itself runs.
  const float rays = screen->sunray->transform().localRotationZ;
  ASSERT_TRUE(rig.Tap(kPresents, "SafeArea/AButton"));
  rig.StepSeconds(0.3);
  EXPECT_LT(screen->present->transform().localScale.x, 1.0f);  // squeezed during the shake
  EXPECT_FALSE(screen->present->confetti->activeSelf());
  // 0.65 seconds after the tap the cover must have arrived at its full 360, not merely be near it.
  rig.StepSeconds(0.35);
  EXPECT_TRUE(screen->present->confetti->activeSelf());
  EXPECT_FLOAT_EQ(cover->anchoredPosition.y, coverY + 360);
  // The rays turn by -20 degrees a second, here 20 × 0.683 = 13.67 degrees. One frame is a third
  // of a degree, so the tolerance of 0.1 notices a single frame too many or too few.
  EXPECT_NEAR(screen->sunray->transform().localRotationZ - rays, -20 * (0.65 + 2 / 60.0), 0.1);  // the tap's two frames too
  EXPECT_EQ(rig.TextAt(kPresents, "SafeArea/BButton/LabelText"), rig.main().assetsManager->GetLangString("misc-close", rig.lang()));
  screen->OnOpenButtonClicked();  // none left: nothing
  EXPECT_EQ(rig.retention().GetPresentCount(), 0);
}

}  // namespace
}  // namespace Tessarine::Tests

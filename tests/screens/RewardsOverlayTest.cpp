// The rewards overlay: the flight's target, curve and length, the count changed only at landing,
// and the zoom into the chest room under its cover.
#include <gtest/gtest.h>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/LivePuzzle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/RewardScreensRig.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "support/Pixels.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ChestRoomSource;
using Core::Constants::CurrencyType;
using Core::Constants::HeaderInfoButtonType;
using Core::Constants::ScreenState;
using Overlay = Screens::RewardsPopUpOverlayManager;

// Wallpapers have no button in the header, so they map to NONE just as no currency does.
TEST(RewardsOverlay, EachCurrencyFliesToItsButton) {
  EXPECT_EQ(Overlay::GetHeaderButtonInfoType(CurrencyType::HIGHLIGHTER), HeaderInfoButtonType::HIGHLIGHTER);
  EXPECT_EQ(Overlay::GetHeaderButtonInfoType(CurrencyType::KEY), HeaderInfoButtonType::KEY);
  EXPECT_EQ(Overlay::GetHeaderButtonInfoType(CurrencyType::PRESENT), HeaderInfoButtonType::PRESENT);
  EXPECT_EQ(Overlay::GetHeaderButtonInfoType(CurrencyType::WALLPAPER), HeaderInfoButtonType::NONE);
  EXPECT_EQ(Overlay::GetHeaderButtonInfoType(CurrencyType::NONE), HeaderInfoButtonType::NONE);
}

// The flight goes 3 to the left and 4 up, a distance of 5. The first control point lies 0.15 of
// the height straight above the start, at (1, -3.4), and the second lies at the target's height,
// 0.15 of the width from the start's x, at (0.55, 0).
TEST(RewardsOverlay, CurveLeavesUpwardsAndArrivesSideways) {
  const auto path = Overlay::GetFlightPath({1, -4}, {-2, 0});
  EXPECT_FLOAT_EQ(path.control1.x, 1);
  EXPECT_FLOAT_EQ(path.control1.y, -4 + 0.15f * 4);
  EXPECT_FLOAT_EQ(path.control2.x, 1 - 0.15f * 3);
  EXPECT_FLOAT_EQ(path.control2.y, 0);
  // The length follows the distance at a speed of 20 a second: 5 / 20 = 0.25 s.
  EXPECT_FLOAT_EQ(path.duration, 5.0f / 20);
}

TEST(RewardsOverlay, KeyCountChangesWhenTheKeyLands) {
  RewardScreensRig rig;
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  auto& overlay = *rig.main().rewardsPopUpOverlayManager;
  auto* icon = rig.Find("NavScreen", "SafeArea/Header/InfoButtons/Highlighter/Icon");
  const std::string keys = rig.HeaderCount("Key");
  // The saved count goes up before the flight starts, while the header keeps showing the old one.
  // The text must catch up only when the copy lands.
  rig.retention().SetKeyCount(rig.retention().GetKeyCount() + 1);
  overlay.CreatePopUpAndAnimateToHeaderInfoButton(*icon, 1, CurrencyType::KEY, 0.5f);
  ASSERT_EQ(overlay.popUps->childCount(), 1);
  const auto start = icon->transform().position().xy();
  const auto target = rig.main().navScreenManager->GetHeaderInfoButtonPos(HeaderInfoButtonType::KEY);
  // The duration is worked out from the real positions with the overlay's own function, so the
  // waits below still fit if the header's layout changes.
  const float d = Overlay::GetFlightPath(start, target).duration;
  // After 0.4 s and half the flight the copy is still on its way. The second wait adds the other
  // half and 0.1 s to spare, 0.5 s + d in all, by which time it has landed and is gone.
  rig.StepSeconds(0.4 + d * 0.5);
  EXPECT_EQ(rig.HeaderCount("Key"), keys);
  rig.StepSeconds(d * 0.5 + 0.1);
  EXPECT_EQ(rig.HeaderCount("Key"), std::to_string(std::stoi(keys) + 1));
  EXPECT_EQ(overlay.popUps->childCount(), 0);
  // Nothing won: the copy goes at once and no count changes.
  overlay.CreatePopUpAndAnimateToHeaderInfoButton(*icon, 1, CurrencyType::NONE, 0.5f);
  rig.harness().Step();
  EXPECT_EQ(overlay.popUps->childCount(), 0);
}

TEST(RewardsOverlay, HighlighterLandingDuringAPuzzleAlsoRefreshesTheGamesCount) {
  RewardScreensRig rig;
  const auto* def = rig.main().assetsManager->GetCategoryDef("animals", rig.lang());
  rig.retention().SetCategoryDefaults("animals", rig.lang(), true);
  rig.main().ToProgressionGameScreen(def, false, 0, false, false, false);
  rig.StepSeconds(1);
  ASSERT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);
  auto& overlay = *rig.main().rewardsPopUpOverlayManager;
  auto* icon = rig.Find("NavScreen", "SafeArea/Header/InfoButtons/Key/Icon");
  auto* game = rig.main().gameScreenManager;
  // The key goes first as the counterexample: its landing must leave the game's count text alone,
  // while the highlighter's must refresh it exactly once. The count before is read anew on each
  // pass, so the two flights don't mix.
  for (const CurrencyType type : {CurrencyType::KEY, CurrencyType::HIGHLIGHTER}) {
    const int before = game->countTextUpdates;
    overlay.CreatePopUpAndAnimateToHeaderInfoButton(*icon, 1, type, 0.5f);
    rig.StepSeconds(2);
    EXPECT_EQ(game->countTextUpdates, before + (type == CurrencyType::HIGHLIGHTER ? 1 : 0));
  }
}

// The waits add up to 0.65, 1.25, 1.35 and 1.7 s, which puts one check on either side of the
// change of screen at 1.3 s and the last one after the cover's end at 1.6 s.
TEST(RewardsOverlay, ZoomShowsTheRoomAtOnePointThreeAndClearsItsCoverAtOnePointSix) {
  RewardScreensRig rig;
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  auto& overlay = *rig.main().rewardsPopUpOverlayManager;
  overlay.CreateChestRoomPopUpAndTransitionToChestRoom(0, 0, ChestRoomSource::DAILY_PUZZLE, nullptr, false);
  rig.StepSeconds(0.65);
  rig.Picture("zoom-halfway");
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
  rig.StepSeconds(0.6);
  // Just before the change the cover has to be almost opaque, as it hides the switch from the
  // lobby to the room.
  EXPECT_GT(overlay.cover->color.a, 0.9f);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
  rig.StepSeconds(0.1);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::CHEST_ROOM);
  rig.StepSeconds(0.35);
  EXPECT_FALSE(overlay.cover->gameObject().activeSelf());
  EXPECT_EQ(overlay.popUps->childCount(), 0);
}

TEST(RewardsOverlay, FlightsAndTheZoomOverAPuzzleDrawAboveItsBoard) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"DOG", 0, 0, Core::Constants::Direction::RIGHT}});
  puzzle.harness().StepSeconds(0.5);
  auto& overlay = *puzzle.main->rewardsPopUpOverlayManager;
  // The board's letters are world canvases of their own, drawn over the interface's unless it is lifted.
  const auto* interface = puzzle.harness().Find("CanvasUI")->GetComponent<Platform::Canvas>();
  const int letters = puzzle.Tile(10, 10)->gameObject().GetComponentInChildren<Platform::Canvas>()->sortingOrder;
  // The interface must start below the letters, or finding it above them during the flight would
  // prove nothing.
  ASSERT_LT(interface->sortingOrder, letters);
  auto* icon = puzzle.harness().Find("CanvasUI/NavScreen/SafeArea/Header/InfoButtons/Key/Icon");
  overlay.CreatePopUpAndAnimateToHeaderInfoButton(*icon, 1, CurrencyType::KEY, 0.5f);
  // One frame is enough for the lift, so the copy is not hidden behind the board at the start of
  // its flight.
  puzzle.harness().Step();
  EXPECT_GT(interface->sortingOrder, letters) << "while the key flies";
  puzzle.harness().StepSeconds(2);
  ASSERT_EQ(overlay.popUps->childCount(), 0);
  // The lift has to be undone after the landing, and the zoom below must do the same; otherwise
  // the interface would stay in front of the letters.
  EXPECT_LT(interface->sortingOrder, letters) << "once it has landed";

  // The zoom's cover dims the board until the room replaces the puzzle.
  const Platform::Vec2 corner = puzzle.harness().ToScreen(puzzle.At(10, 10));
  // The pixel is read before the zoom starts, as the uncovered colour from which the dimmed one is
  // worked out later. It lies at tile (10, 10), while the zoom starts from tile (0, 0).
  const Platform::Color bare = puzzle.harness().PixelAt(corner);
  const Platform::Vec2 top = puzzle.At(0, 0);
  overlay.CreateChestRoomPopUpAndTransitionToChestRoom(top.x, top.y, ChestRoomSource::DAILY_PUZZLE, nullptr, false);
  // 1.15 s is short of the change at 1.3 s, so the puzzle is still on screen under the cover.
  puzzle.harness().StepSeconds(1.15);
  ASSERT_EQ(puzzle.main->navScreenManager->screenState, ScreenState::GAME);
  // The expected colour is the bare pixel seen through the cover's colour at this very moment, so
  // the check needs no fixed opacity. It would fail if the board were drawn above the cover.
  EXPECT_TRUE(IsColour(puzzle.harness().PixelAt(corner), SeenThrough(bare, overlay.cover->color)));
  EXPECT_TRUE(puzzle.harness().Screenshot(PictureFile("screens/zoom-over-game.png")));
  // This makes 1.65 s in all, past the cover's end at 1.6 s: the room is open and the interface is
  // back in its usual order.
  puzzle.harness().StepSeconds(0.5);
  EXPECT_EQ(puzzle.main->navScreenManager->screenState, ScreenState::CHEST_ROOM);
  EXPECT_LT(interface->sortingOrder, letters) << "once the zoom is done";
}

}  // namespace
}  // namespace Tessarine::Tests

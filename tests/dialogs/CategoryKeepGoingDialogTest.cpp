// A trial level of a category not yet opened, won by drags: the keep-going dialog plays the next
// trial level for a video, opens the category at that level for a key, or goes back to the
// lobby; what each leaves on screen and in the saved state.
#include <gtest/gtest.h>

#include <string>

#include "DialogsRig.h"
#include "content/CategoryDef.h"
#include "dialogs/CategoryKeepGoingDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameMode;
using Core::Constants::ScreenState;

// The title must name this stage, and both ways onward, the next trial and the opened category,
// must land on the level after it, 4.
constexpr int WON_LEVEL = 3;

// A word category the player has never opened.
const Content::CategoryDef* UnopenedCategory(DialogsRig& rig) {
  // The first key that exists in the rig's language and has a saved level of 0, which is how the
  // state records a category never opened. Null if none qualifies, so the tests check the result
  // before they use it.
  for (const char* key : {"astronomy", "weather", "fruits", "jobs", "school", "math"}) {
    const auto* def = rig.main().assetsManager->GetCategoryDef(key, rig.lang(), true);
    if (def && rig.retention().GetProgressionLevelNum(key, rig.lang()) == 0) return def;
  }
  return nullptr;
}

// Starts the trial at WON_LEVEL and finds every word by a drag, as the player does.
void WinTrialLevel(DialogsRig& rig, const Content::CategoryDef& def) {
  // The function has to stay void, since the ASSERT macros return without a value. They also leave
  // only this helper, not the test that called it.
  auto& game = rig.gameScreen();
  rig.main().ToTempProgressionUnlockGameScreen(&def, WON_LEVEL, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  // The end of the slide is not yet the start of play; words are dragged only once the game is
  // active.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return game.isGameActive; }, 200));
  ASSERT_EQ(game.mode, GameMode::TEMP_PROGRESSION_UNLOCK);
  rig.DragEveryWord();
  ASSERT_TRUE(game.bank->CheckIfAllItemsFound());
  // No tap in between: finding the last word must bring up the dialog by itself.
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().categoryKeepGoingDialog));
}

// Counts every event of that name since the rig began. Each case below has its own rig, so a count
// of 1 means once in that case.
int Events(DialogsRig& rig, const std::string& name) {
  int n = 0;
  for (const auto& e : rig.game().services().analytics.recorded) n += e.name == name ? 1 : 0;
  return n;
}

// A new rig for each case keeps the keys, events and opened categories of one from reaching the
// next. The key count is set before the level is won, because the dialog's key icon is checked as
// soon as it shows.
TEST(CategoryKeepGoingDialog, EachButtonLeadsOnFromTheWonTrialLevel) {
  enum class Lead { NEXT_TRIAL_LEVEL, LEVEL_MAP_OPENED, STAYS, LOBBY };
  struct Case {
    const char* name;
    const char* button;
    int keys;
    Lead lead;
  };
  const Case cases[] = {
      {"a watched video plays the next trial level", "WatchAdButton", 0, Lead::NEXT_TRIAL_LEVEL},
      {"a key opens the category at the next level", "UnlockButton", 2, Lead::LEVEL_MAP_OPENED},
      {"without a key the unlock only buzzes", "UnlockButton", 0, Lead::STAYS},
      {"the cross goes back to the lobby", "ExitButton", 1, Lead::LOBBY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogsRigOptions o;
    o.settings.push_back({"ads.rewardedAdAvailable", true});
    DialogsRig rig(o);
    const auto* def = UnopenedCategory(rig);
    ASSERT_NE(def, nullptr);
    rig.retention().SetKeyCount(c.keys);
    WinTrialLevel(rig, *def);
    auto& dialog = *rig.dialogs().categoryKeepGoingDialog;
    EXPECT_EQ(dialog.TextOf("TitleText")->text, "Stage 3\nComplete!");
    EXPECT_EQ(dialog.Element("UnlockButton/Key")->activeSelf(), c.keys > 0);
    // A video becomes ready only some steps after the start, and the watch button is of use only
    // then. The other cases wait as well, so that all tap from the same state.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
    if (c.lead == Lead::STAYS) rig.Picture("category-keep-going-en");

    // Taken just before the tap, so that buzzes from the drags that won the level do not count.
    const int vibrations = rig.Vibrations();
    ASSERT_TRUE(rig.Tap(std::string("CategoryKeepGoingDialog/") + c.button));
    const std::string lang = rig.lang();
    if (c.lead == Lead::STAYS) {
      // Time for a close to happen if the tap had started one. The case ends here, as there is no
      // new screen to look at.
      rig.StepSeconds(1);
      EXPECT_TRUE(dialog.isShowing);
      EXPECT_GT(rig.Vibrations(), vibrations);
      EXPECT_EQ(rig.retention().GetProgressionLevelNum(def->key, lang), 0);
      continue;
    }
    ASSERT_TRUE(rig.StepUntilClosed());
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !rig.main().screenTransitionManager->IsTransitioning(); }, 200));
    // The screen is read only when the dialog's close, the screen transition and any slide are all
    // over; the half second leaves time for a slide to begin.
    rig.StepSeconds(0.5);
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    const ScreenState screen = rig.main().navScreenManager->screenState;
    switch (c.lead) {
      case Lead::NEXT_TRIAL_LEVEL:
        EXPECT_EQ(screen, ScreenState::GAME);
        EXPECT_EQ(rig.gameScreen().mode, GameMode::TEMP_PROGRESSION_UNLOCK);
        // The trial moves on to level 4 while the saved level stays at 0, so playing for a video
        // does not open the category.
        EXPECT_EQ(rig.gameScreen().lockedLevelNum, WON_LEVEL + 1);
        EXPECT_EQ(rig.retention().GetProgressionLevelNum(def->key, lang), 0) << "still a trial";
        break;
      case Lead::LEVEL_MAP_OPENED: {
        EXPECT_EQ(screen, ScreenState::LEVEL_MAP);
        EXPECT_EQ(rig.main().levelMapScreenManager->currentLevelNum, WON_LEVEL + 1);
        // Two keys less the one spent. The saved state is read below too, so that the spending is
        // known to be stored and not just held in memory.
        EXPECT_EQ(rig.retention().GetKeyCount(), 1);
        EXPECT_EQ(Events(rig, "category_unlocked"), 1);
        const auto saved = rig.SavedState();
        EXPECT_EQ(saved["keyCount"], 1);
        EXPECT_EQ(rig.retention().GetProgressionLevelNum(def->key, lang), WON_LEVEL + 1);
        EXPECT_GT(rig.retention().GetProgressionTimeSpent(def->key, lang), 0) << "the trial's time carries over";
        break;
      }
      // Only the cross comes here, since the case that stays has left the loop body above. It
      // costs nothing: the one key is still there and the category still unopened.
      default:
        EXPECT_EQ(screen, ScreenState::LOBBY);
        EXPECT_EQ(rig.retention().GetKeyCount(), 1);
        EXPECT_EQ(rig.retention().GetProgressionLevelNum(def->key, lang), 0);
    }
  }
}

TEST(CategoryKeepGoingDialog, TextsFitInEveryLanguage) {
  DialogsRig rig;
  const auto* def = UnopenedCategory(rig);
  ASSERT_NE(def, nullptr);
  auto& dialog = *rig.dialogs().categoryKeepGoingDialog;
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    ChangeLanguage(rig.main(), lang);
    // Shown anew after each change of language, straight from the manager and without a won level,
    // as only the texts matter here.
    rig.dialogs().ShowCategoryKeepGoingDialog(*def);
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    for (const char* element : {"TitleText", "SubText", "WatchAdButton", "UnlockButton"}) {
      auto* text = dialog.TextOf(element);
      ASSERT_NE(text, nullptr) << element;
      auto* rt = text->gameObject().GetComponent<Platform::RectTransform>();
      // The layout has to be applied before measuring, so that the rectangle has its size for this
      // language's text.
      rt->ApplyLayout();
      EXPECT_FALSE(text->text.empty()) << element;
      // The text wraps inside its box, so too long a translation shows up as a preferred height
      // greater than the box.
      EXPECT_LE(text->PreferredHeight(), rt->rect().height) << element << ": " << text->text;
    }
    // The English picture is taken by the test above.
    if (std::string(lang) != "en") rig.Picture(std::string("category-keep-going-") + lang);
    rig.dialogs().HideCategoryKeepGoingDialog(Core::Constants::CategoryKeepGoingDialogOnHideAction::EXIT);
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

}  // namespace
}  // namespace Tessarine::Tests

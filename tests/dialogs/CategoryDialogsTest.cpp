// The dialogs that show one category: the unreleased-category dialog opened by a deep link, and
// the statistics dialog with its bar animation and difficulty indicators.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DialogsRig.h"
#include "content/ContentFiles.h"
#include "dialogs/CategoryHiddenDialog.h"
#include "dialogs/CategoryStatsDialog.h"
#include "dialogs/PickGameModeDialog.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/services/ShellServices.h"
#include "platform/system/Random.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;
using DialogsScreen::CategoryHiddenDialog;
using DialogsScreen::CategoryStatsDialog;
using DialogsScreen::CategoryStatsDialogInfDiffStatsIndicator;

// The unit changes only above a whole one: 1441 minutes is over a day and 1441 / 1440 rounds up to
// 2 days, while exactly 1440 still reads as 24 hours and exactly 60 as 60 minutes. The half minute
// rounds up to 1. The singular MINUTE goes with 1 and with 0, the value of a category due this
// very moment.
TEST(CategoryHiddenDialog, UnlockTextRoundsUpToWholeDaysHoursOrMinutes) {
  struct Case {
    float minutes;
    const char* text;
  };
  const Case cases[] = {
      {1441, "UNLOCKS IN 2 DAYS"},   {1440, "UNLOCKS IN 24 HOURS"}, {61, "UNLOCKS IN 2 HOURS"},
      {60, "UNLOCKS IN 60 MINUTES"}, {0.5f, "UNLOCKS IN 1 MINUTE"}, {0, "UNLOCKS IN 0 MINUTE"},
  };
  for (const auto& c : cases) EXPECT_EQ(CategoryHiddenDialog::UnlockText(c.minutes), c.text) << c.minutes;
}

// The link takes the same route as one to a released category. The release date set for the
// category is what turns it to the hidden dialog, so the game mode dialog must stay without a
// category both while this one shows and after it closes.
TEST(CategoryHiddenDialog, IOSLinkToALaterCategoryShowsItsUnlockTimeAndClosesToNothing) {
  DialogsRig rig({.settings = {{"app.platform", "iOS"}}});
  // A player past the tutorial and a first puzzle, idle in the lobby: links open categories.
  rig.retention().SetTutorialAsDone();
  EndTutorial(rig.main());
  rig.retention().localData->startedPuzzlesCount = 1;
  // The lobby's category banners hold a category and are not due, so that they draw no
  // scripted values.
  rig.retention().SetBannerChallengeCategoryKey("countries");
  rig.retention().SetBannerDoubleRewardsCategoryKey("countries");
  rig.retention().SetBannerChallengeCategoryResetTime(60);
  rig.retention().SetBannerDoubleRewardsResetTime(60);
  Platform::ScriptedRandom random;
  // The only scripted value. The check below that the icon stands on normal3 depends on it, and a
  // banner drawing first would use it up.
  random.Int(2);
  rig.harness().scene().Provide<Platform::Random>(&random);
  // The category comes out two days and a minute from now.
  const int64_t release = rig.harness().clock().UnixSeconds() + 2 * 86400 + 60;
  // Two days and a minute are 2881 minutes, just over 2880, so the text rounds up to 3 days. The
  // spare minute also covers the time that passes until the dialog is shown; at exactly two days
  // the text would read 2 DAYS.
  rig.main().assetsManager->categoryReleaseScheduleDict.Set("animals", Content::ReleaseDate{.localMidnightUnixSeconds = release});

  rig.game().shell().deepLinks.Activate("https://tessarine.example/zqv/category/animals");
  auto* dialog = rig.dialogs().categoryHiddenDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  EXPECT_EQ(dialog->unlockText->text, "UNLOCKS IN 3 DAYS");
  auto& lobby = *rig.main().nuLobbyScreenManager;
  EXPECT_EQ(dialog->iconBGImage->sprite, lobby.GetCategoryButtonBGSprite("normal3"));
  EXPECT_EQ(dialog->iconImage->sprite, rig.main().assetsManager->GetCategoryIconSprite("animals"));
  EXPECT_EQ(rig.dialogs().pickGameModeDialog->categoryDef, nullptr) << "a hidden category is not opened";
  rig.Picture("category-hidden-shown");

  ASSERT_TRUE(rig.Tap("CategoryHiddenDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // Half a second more gives a dialog that wrongly follows the exit time to appear before the
  // checks for none.
  rig.StepSeconds(0.5);
  EXPECT_EQ(rig.dialogs().pickGameModeDialog->categoryDef, nullptr);
  EXPECT_EQ(rig.dialogs().currentDialog, nullptr) << "nothing follows the exit";
  EXPECT_FALSE(dialog->gameObject().activeSelf());
  rig.Picture("category-hidden-closed");
}

// A key without a sprite throws at the lookup instead of giving back null, so a misspelt key
// cannot pass as an empty tile.
TEST(CategoryHiddenDialog, AnUnknownTileBackgroundKeyFails) {
  DialogsRig rig;
  EXPECT_THROW(rig.main().nuLobbyScreenManager->GetCategoryButtonBGSprite("normal9"), std::out_of_range);
}

// A lap is 30 levels counted from level 1, so the percentage is (level - 1) / 30: level 16 gives
// 15 / 30 = 50% and level 46 gives 45 / 30 = 150%. The bar shows the first lap only and stays at 1
// from level 31 on. Level 0, a category not yet opened, reads 0% like level 1 and not less.
TEST(CategoryStatsDialog, BarFillsTheFirstLapAndThePercentageCountsBoth) {
  struct Case {
    int level;
    float fill;
    const char* perc;
  };
  const Case cases[] = {
      {0, 0, "0%"}, {1, 0, "0%"}, {16, 0.5f, "50%"}, {31, 1, "100%"}, {46, 1, "150%"}, {61, 1, "200%"},
  };
  DialogsRig rig;
  auto* dialog = rig.dialogs().categoryStatsDialog;
  ASSERT_NE(dialog, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const auto& def = rig.Category(c.level, c.level == 0 ? "sports" : "animals");
    rig.dialogs().ShowCategoryStatsDialog(def);
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    EXPECT_EQ(dialog->titleText->text, def.title);
    EXPECT_EQ(dialog->progressBarMaskImage->fillAmount, 0) << "the bar waits for the slide-in";
    EXPECT_EQ(dialog->percText->text, "0%");
    // The bar fills at one whole bar a second, so its animation lasts as many seconds as its end
    // value. For level 16 that is half a second, and a quarter of a second in, the fill should be
    // near 0.25.
    rig.StepSeconds(c.fill / 2);
    if (c.fill > 0) {
      EXPECT_NEAR(dialog->progressBarMaskImage->fillAmount, c.fill / 2, 0.05f) << "linear over its own length";
    }
    // The rest of the animation and a tenth of a second over, so that the end values are reached
    // whatever the length of a step.
    rig.StepSeconds(c.fill / 2 + 0.1);
    EXPECT_NEAR(dialog->progressBarMaskImage->fillAmount, c.fill, 1e-4f);
    EXPECT_EQ(dialog->percText->text, c.perc);
    if (c.level == 46) rig.Picture("category-stats-second-lap");
    ASSERT_TRUE(rig.Tap("CategoryStatsDialog/ExitButton"));
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

// Two closes at different moments. One during the bar's animation must jump to the end values, and
// one during the slide-in must also drop the animation that was waiting for the slide to end.
TEST(CategoryStatsDialog, ClosingMidwayShowsTheEndValuesAndClosingBeforeTheSlideInShowsNoAnimation) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().categoryStatsDialog;
  const auto& def = rig.Category(61);

  rig.dialogs().ShowCategoryStatsDialog(def);
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  // Level 61 fills the whole bar, which takes a second, so 0.4 seconds leaves the animation well
  // short of its end.
  rig.StepSeconds(0.4);
  rig.Picture("category-stats-animating");
  ASSERT_TRUE(rig.Tap("CategoryStatsDialog/ExitButton"));
  // Read straight after the tap, before the slide-out is over: the close itself sets the end
  // values and does not leave the bar to run on.
  EXPECT_EQ(dialog->progressBarMaskImage->fillAmount, 1);
  EXPECT_EQ(dialog->percText->text, "200%");
  rig.StepSeconds(0.15);
  EXPECT_EQ(dialog->percText->text, "200%") << "the values hold while it slides out";
  ASSERT_TRUE(rig.StepUntilClosed());

  rig.dialogs().ShowCategoryStatsDialog(def);
  // A tenth of a second falls inside the slide-in, which the next line makes sure of; without that
  // the close would test the same case as above.
  rig.StepSeconds(0.1);
  ASSERT_TRUE(dialog->isTransitioning);
  rig.dialogs().HideCategoryStatsDialog();
  ASSERT_TRUE(rig.StepUntilClosed());
  // Longer than the one second a full bar takes, so an animation that started in spite of the
  // close would have left its values here.
  rig.StepSeconds(2);
  EXPECT_EQ(dialog->progressBarMaskImage->fillAmount, 0);
  EXPECT_EQ(dialog->percText->text, "0%");
}

TEST(CategoryStatsDialog, IndicatorsShowEachDifficultysRecordsInItsColour) {
  DialogsRig rig;
  const auto& def = rig.Category(1);
  // 75 seconds and 4 completions show as 1:15 and 4. Medium is left without a record on purpose,
  // to show 0 and 0:00.
  rig.retention().SetInfiniteCompletion(def.key, GameDifficulty::EASY, 75, rig.lang(), 4);
  // 3675 seconds are an hour and 75 seconds; the indicator shows the 1:15 that remains.
  rig.retention().SetInfiniteCompletion(def.key, GameDifficulty::HARD, 3675, rig.lang(), 1);
  auto* dialog = rig.dialogs().categoryStatsDialog;
  rig.dialogs().ShowCategoryStatsDialog(def);
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  rig.Picture("category-stats-records");

  struct Case {
    CategoryStatsDialogInfDiffStatsIndicator* indicator;
    Platform::Color color;
    const char* title;
    const char* completions;
    const char* best;
  };
  const Case cases[] = {
      {dialog->infEasyIndicator, Platform::Color::FromBytes(0x7e, 0xbe, 0x22), "misc-difficulty-easy", "4", "1:15"},
      {dialog->infMediumIndicator, Platform::Color::FromBytes(0xf1, 0x4e, 0x51), "misc-difficulty-medium", "0", "0:00"},
      // An hour or more drops the hours.
      {dialog->infHardIndicator, Platform::Color::FromBytes(0xac, 0x3a, 0xf2), "misc-difficulty-hard", "1", "1:15"},
  };
  // The three indicators use the same child names, so one lookup by name serves them all.
  auto text = [](CategoryStatsDialogInfDiffStatsIndicator* i, const char* name) {
    return i->gameObject().FindChild(name)->GetComponent<Platform::Text>()->text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_NE(c.indicator, nullptr);
    EXPECT_EQ(c.indicator->bgImage->color, c.color);
    EXPECT_EQ(text(c.indicator, "TitleText"), rig.main().assetsManager->GetLangString(c.title, rig.lang()));
    EXPECT_EQ(text(c.indicator, "CompletionsValueText"), c.completions);
    EXPECT_EQ(text(c.indicator, "BestTimeValueText"), c.best);
  }
  // The dialog and indicator texts follow a change of language.
  for (const char* langCode : {"es", "fr"}) {
    // The dialog is not shown again between languages: the texts must change while it is open.
    ChangeLanguage(rig.main(), langCode);
    EXPECT_EQ(text(dialog->infMediumIndicator, "TitleText"),
              rig.main().assetsManager->GetLangString("misc-difficulty-medium", langCode));
    EXPECT_EQ(dialog->TextOf("ShareButton")->text, rig.main().assetsManager->GetLangString("misc-share", langCode));
    rig.harness().Step();
    rig.Picture(std::string("category-stats-records-") + langCode);
  }
}

// The address comes from the settings and the invitation from the language strings. The sheet must
// get them joined by a space as its text, and the address once more by itself as the link.
TEST(CategoryStatsDialog, ShareSendsTheInvitationWithTheStoreAddressAndStaysOpen) {
  DialogsRig rig({.settings = {{"appStore.android", "https://store.example/tessarine"}}});
  auto* dialog = rig.dialogs().categoryStatsDialog;
  rig.dialogs().ShowCategoryStatsDialog(rig.Category(1));
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  ASSERT_TRUE(rig.Tap("CategoryStatsDialog/ShareButton"));
  const std::string invitation = rig.main().assetsManager->GetLangString("misc-come-play-zqv", rig.lang());
  EXPECT_EQ(rig.harness().engine().shareSheet().shared,
            std::vector<std::string>{invitation + " https://store.example/tessarine"});
  ASSERT_EQ(rig.harness().engine().shareSheet().requests.size(), 1u);
  EXPECT_EQ(rig.harness().engine().shareSheet().requests[0].url, "https://store.example/tessarine")
      << "the share carries the link";
  // A second is enough for a close to run its course, so a dialog still showing was not closed by
  // the share.
  rig.StepSeconds(1);
  EXPECT_TRUE(dialog->isShowing);
}

}  // namespace
}  // namespace Tessarine::Tests

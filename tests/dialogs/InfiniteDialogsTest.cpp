// The infinite-mode choose-difficulty dialog: each button starts an infinite puzzle of the
// category at its difficulty, the cross leaves the player where they were. Driven by taps.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/InfiniteChooseDifficultyDialog.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;

TEST(InfiniteChooseDifficultyDialog, EachButtonStartsTheCategoryAtItsDifficultyAndTheCrossStays) {
  struct Case {
    const char* button;
    bool isFromBingoScreen;
    bool starts;
    GameDifficulty difficulty;
  };
  const std::vector<Case> cases = {
      {"EasyButton", false, true, GameDifficulty::EASY},
      {"MediumButton", true, true, GameDifficulty::MEDIUM},
      {"HardButton", false, true, GameDifficulty::HARD},
      {"ExitButton", false, false, GameDifficulty::EASY},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& game = rig.gameScreen();
  for (const auto& c : cases) {
    const auto& def = rig.Category(1, "animals");
    rig.main().ToLobbyScreen();
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.button;
    if (auto* offer = m.currentDialog) m.HideDialog(*offer, {});  // the last puzzle's free hints, declined
    ASSERT_TRUE(rig.StepUntilClosed()) << c.button;
    game.categoryDef = nullptr;
    // The way the pick-game-mode dialog opens it: through the queue.
    m.AddToPendingDialogList(Core::Constants::DialogType::INFINITE_CHOOSE_DIFFICULTY, {&def, c.isFromBingoScreen}, true,
                             false);
    ASSERT_TRUE(m.CheckIfIsPendingDialogAndShow()) << c.button;
    ASSERT_TRUE(rig.StepUntilShown(*m.infiniteChooseDifficultyDialog)) << c.button;
    ASSERT_TRUE(rig.Tap(std::string("InfiniteChooseDifficultyDialog/") + c.button)) << c.button;
    ASSERT_TRUE(rig.StepUntilClosed()) << c.button;
    rig.StepSeconds(0.1);
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.button;
    if (!c.starts) {
      EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << c.button;
      EXPECT_EQ(game.categoryDef, nullptr) << c.button;
      continue;
    }
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME) << c.button;
    EXPECT_EQ(game.mode, GameMode::INFINITE) << c.button;
    EXPECT_EQ(game.difficulty, c.difficulty) << c.button;
    EXPECT_EQ(game.categoryDef, &def) << c.button;
    EXPECT_EQ(game.isFromBingoScreen, c.isFromBingoScreen) << c.button;
    EXPECT_TRUE(game.isGameActive) << c.button;
  }
}

TEST(InfiniteChooseDifficultyDialog, ShowsTheCategoryTitleAndIconInEachLanguage) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto& def = rig.Category(1, "animals");
  m.ShowInfiniteChooseDifficultyDialog(def, false);
  ASSERT_TRUE(rig.StepUntilShown(*m.infiniteChooseDifficultyDialog));
  auto& dialog = *m.infiniteChooseDifficultyDialog;
  EXPECT_EQ(dialog.titleText->text, def.title);
  ASSERT_NE(dialog.iconImage, nullptr);
  EXPECT_EQ(dialog.iconImage->sprite, rig.main().assetsManager->GetCategoryIconSprite(def.key));
  rig.Picture("infinite-choose-difficulty");
  for (const char* lang : {"es", "fr"}) {
    rig.retention().SetLangCode(lang);
    dialog.OnUpdateLanguage();
    rig.StepSeconds(0.05);
    rig.Picture(std::string("infinite-choose-difficulty-") + lang);
  }
}

}  // namespace
}  // namespace Tessarine::Tests

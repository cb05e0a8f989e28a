// Every scene and template under assets/, laid out in English, Spanish and French with its texts
// in that language: no text's lines leave its rectangle or the screen, and no two texts of one
// layout are drawn over each other. The dialogs are the game's own, set up by the game from
// their language keys and slid to where they show; every other template is built on its own
// and its texts that the code writes get the language's text of their key, or the widest value
// the code writes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/DevEntry.h"
#include "core/GameHarness.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "screens/ChestRoomScreenChest.h"
#include "screens/ChestRoomScreenManager.h"
#include "support/TestFiles.h"
#include "support/TextExtents.h"

namespace Tessarine::Tests {
namespace {

namespace fs = std::filesystem;

// What the code writes into a template's text: a value in which each {key} is the language's
// text of that key; numbers are the widest the code writes there.
struct CodeText {
  const char* file;
  const char* object;  // path under the template's root
  const char* value;
};
const CodeText kCodeTexts[] = {
    {"Templates/Dialogs/DailyChallengeDialogChallengeButton.json", "GoButton/LabelText", "{dialog-dailychallenge-go}"},
    {"Templates/Dialogs/DailyChallengeDialogChallengeButton.json", "TitleText", "Encuentra 15 palabras que empiecen por P"  /* the widest title of any language */},
    {"Templates/Dialogs/DailyChallengeDialogChallengeButton.json", "CountText", "9999/9999"},
    {"Templates/Dialogs/DailyChallengeDialogChallengeButton.json", "RewardBG/RewardText", "{misc-rewards} <color=#FE3350>99</color> {misc-highlighters}"},
    {"Templates/Dialogs/ChallengeCompleteDialog.json", "RewardBG/RewardText", "{misc-rewards} <color=#FE3350>99</color> {misc-highlighters}"},
    {"Templates/Dialogs/DailyChallengeDialogChallengeResetButton.json", "Static/Title",
     "{dialog-dailychallenge-challenge-button-title}"},
    {"Templates/Dialogs/DailyChallengeDialogChallengeResetButton.json", "Static/Subtext1",
     "{dialog-dailychallenge-challenge-button-subtext1}"},
    {"Templates/Dialogs/DailyChallengeDialogChallengeResetButton.json", "Static/Subtext2",
     "{dialog-dailychallenge-challenge-button-subtext2}"},
};

// Texts the layouts let overflow on purpose, and pairs drawn over each other on purpose.
struct Exception {
  const char* file;
  const char* object;  // a path under the layout's root, or "A|B" for two texts' names that may overlap
  const char* reason;
};
const Exception kExceptions[] = {
    {"*", "TitleShadow|TitleText", "a title's drop shadow lies under the title, a few units off"},
    {"*", "SubTextShadow|SubText", "a line's drop shadow lies under the line, a few units off"},
    // A dialog laid out before its Set shows both of two buttons that share a place; its Set
    // shows one of them.
    {"Templates/Dialogs/EarnHighlighterDialog.json", "LabelText|LabelText", "the video button or the close button"},
    {"Templates/Dialogs/ProgResetDialog.json", "LabelText|LabelText", "the reset button or the video button"},
    {"Templates/Dialogs/InfinityDialog.json", "UnlockText|PlayText", "the play button reads unlock or play"},
    {"Scenes/Game.json", "Board/Tiles/BoardTileLetter/Letter",
     "a tile's letter is centred on its tile: its line, ascent and descent, is taller than the tile, its letter is not"},
    {"Scenes/Game.json", "Text|ExtraTimeText", "time won flies in over the clock's time and fades"},
    {"Templates/PlayerBadges.json", "XPBadge/LevelText",
     "the badges of a player card, laid out in the card's rectangle, which the check does not build"},
};

std::vector<std::string> AllowedPairs(const std::string& file) {
  std::vector<std::string> out;
  for (const Exception& e : kExceptions)
    if ((e.file == std::string("*") || e.file == file) && std::string(e.object).find('|') != std::string::npos)
      out.push_back(e.object);
  return out;
}

std::vector<std::string> Ignored(const std::string& file) {
  std::vector<std::string> out;
  for (const Exception& e : kExceptions)
    if ((e.file == std::string("*") || e.file == file) && std::string(e.object).find('|') == std::string::npos)
      out.push_back(e.object);
  return out;
}

// The layouts under assets/, as addresses ("Templates/Dialogs/HelpDialog.json").
std::vector<std::string> Layouts() {
  std::vector<std::string> out;
  const fs::path assets(TESSARINE_SOURCE_ASSETS);
  for (const char* folder : {"Scenes", "Templates"})
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        out.push_back(fs::relative(entry.path(), assets).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

class LayoutCheck : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Platform::Log::SetQuiet(true);
    game.WriteSavedState({{"isTutorialDone", true}});
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    main->retentionManager->SetLangCode(GetParam());
    main->OnUpdateLanguage();
    game.StepSeconds(1);
    const auto file = fs::path(TESSARINE_SOURCE_ASSETS) / "LanguageStrings" /
                      (std::string("language-strings-") + GetParam() + ".json");
    const auto json = Platform::ParseJson(ReadFile(file));
    ASSERT_TRUE(json && json->is_object());
    strings = *json;
  }

  Platform::Vec2 Screen() {
    return {static_cast<float>(game.engine().screen().width()), static_cast<float>(game.engine().screen().height())};
  }
  std::string Value(std::string value) const {
    for (size_t open; (open = value.find('{')) != std::string::npos;) {
      const size_t close = value.find('}', open);
      if (close == std::string::npos) break;
      const std::string key = value.substr(open + 1, close - open - 1);
      EXPECT_TRUE(strings.contains(key)) << key;
      value.replace(open, close - open + 1, strings.value(key, key));
    }
    return value;
  }
  void Check(const std::string& file, Platform::GameObject& root) {
    game.harness().Step();
    for (const std::string& fault : Testing::TextLayoutFaults(root, Screen(), Ignored(file), AllowedPairs(file)))
      ADD_FAILURE() << file << " in " << GetParam() << ": " << fault;
  }

  // Writes into a layout the texts its code writes there.
  void WriteCodeTexts(const std::string& file, Platform::GameObject& root) {
    for (const CodeText& c : kCodeTexts)
      if (file == c.file) {
        auto* o = root.FindChild(c.object);
        auto* t = o ? o->GetComponent<Platform::Text>() : nullptr;
        ASSERT_TRUE(t) << c.object;
        t->text = Value(c.value);
      }
  }

  DialogsScreen::Dialog* DialogOf(const std::string& file) const {
    auto* safeArea = main->dialogsScreenManager->safeArea;
    if (!safeArea) return nullptr;
    for (auto* d : safeArea->GetComponentsInChildren<DialogsScreen::Dialog>(true))
      if (d->descriptor().layout == file) return d;
    return nullptr;
  }

  GameHarness game;
  Core::MainManager* main = nullptr;
  Platform::Json strings;
};

TEST_P(LayoutCheck, EveryTextOfEverySceneAndTemplateStaysInItsPlace) {
  auto& scene = game.engine().scene();
  auto& builder = game.engine().sceneBuilder();
  Platform::GameObject* canvas = scene.Find("CanvasUI");
  ASSERT_TRUE(canvas);
  const std::vector<std::string> layouts = Layouts();
  size_t dialogTexts = 0;
  ASSERT_GT(layouts.size(), 80u);
  for (const std::string& file : layouts) {
    SCOPED_TRACE(file);
    if (file == "Scenes/Game.json") {
      // The game's own scene, at the lobby where it starts.
      Check(file, *canvas);
      continue;
    }
    if (auto* dialog = DialogOf(file)) {
      main->dialogsScreenManager->SetVisible(true);
      dialog->SetVisible(true);
      dialog->rectTransform->SetAnchoredPosition(dialog->shownPos);
      WriteCodeTexts(file, dialog->gameObject());
      game.harness().Step();
      dialogTexts += Testing::ShownTextExtents(dialog->gameObject()).size();
      Check(file, dialog->gameObject());
      dialog->rectTransform->SetAnchoredPosition(dialog->hiddenPos);
      dialog->SetVisible(false);
      main->dialogsScreenManager->SetVisible(false);
      continue;
    }
    // A template on its own, in a screen-sized rectangle (or at the world's centre).
    auto* holder = scene.CreateObject("LayoutCheck", canvas);
    auto* rect = holder->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    std::string error;
    Platform::GameObject* built = file.starts_with("Scenes/") ? (builder.Build(file, error, holder) ? holder : nullptr)
                                                                 : builder.Instantiate(file, holder, error);
    ASSERT_TRUE(built) << error;
    WriteCodeTexts(file, *built);
    Check(file, *built);
    scene.Destroy(holder);
  }
  EXPECT_GT(dialogTexts, 150u) << "the dialogs showed few texts: the check measured little";
}

// The game's scene once more with a progression puzzle live: the header, the counters on the
// board's buttons and the bank's words together.
TEST_P(LayoutCheck, TheGameScreenWithALivePuzzleKeepsEveryTextInItsPlace) {
  ASSERT_TRUE(Core::StartDevPuzzle(*main, {.mode = "progression", .categoryKey = "animals"}));
  ASSERT_TRUE(game.harness().StepUntil([&] { return main->gameScreenManager->CheckIfPuzzleIsLive(); }, 600));
  main->retentionManager->SetHighlighterCount(9999);
  main->gameScreenManager->UpdateHighlighterCountText();
  game.StepSeconds(1);
  for (const char* root : {"CanvasUI", "GameScreenManager"}) {
    SCOPED_TRACE(root);
    auto* o = game.engine().scene().Find(root);
    ASSERT_TRUE(o);
    EXPECT_FALSE(Testing::ShownTextExtents(*o).empty());
    Check("Scenes/Game.json", *o);
  }
}

// The chest room, which the lobby does not show: its prize line with the widest amount, the
// opened chests and the offer after three openings.
TEST_P(LayoutCheck, TheChestRoomWithItsPrizeAndOfferKeepsEveryTextInItsPlace) {
  const auto* def = main->assetsManager->GetCategoryDef("animals", GetParam());
  ASSERT_TRUE(def);
  main->ToChestRoomScreen(Core::Constants::ChestRoomSource::PROGRESSION, def, true);
  auto& room = *main->chestRoomScreenManager;
  std::vector<Screens::ChestRoomScreen::Chest*> chests;
  for (auto* child : room.chests->children())
    if (auto* chest = child->GetComponent<Screens::ChestRoomScreen::Chest>()) chests.push_back(chest);
  ASSERT_EQ(chests.size(), 9u);
  for (int i = 0; i < 3; ++i) room.OnChestClicked(*chests[i]);
  // The widest amount the prize line shows: six highlighters, doubled.
  auto* count = room.content->FindChild("BestReward/CountText");
  ASSERT_TRUE(count);
  count->GetComponent<Platform::Text>()->text = "12";
  game.StepSeconds(1.5);
  ASSERT_TRUE(room.buttonB->activeSelf());
  EXPECT_GE(Testing::ShownTextExtents(room.gameObject()).size(), 9u);
  Check("Scenes/Game.json", room.gameObject());
}

// Outside text longer than any box (a remote message, a friend's name, a promotional title) is
// fitted or cut with an ellipsis: no dialog's text is drawn outside its rectangle.
TEST_P(LayoutCheck, AnOverlongTextInAnyDialogStaysInsideItsRectangle) {
  std::string overlong;
  while (overlong.size() < 400) overlong += "Überlängster Name 😀 ";
  size_t checked = 0;
  auto* safeArea = main->dialogsScreenManager->safeArea;
  ASSERT_TRUE(safeArea);
  main->dialogsScreenManager->SetVisible(true);
  for (auto* dialog : safeArea->GetComponentsInChildren<DialogsScreen::Dialog>(true)) {
    SCOPED_TRACE(dialog->descriptor().layout);
    dialog->SetVisible(true);
    dialog->rectTransform->SetAnchoredPosition(dialog->shownPos);
    game.harness().Step();
    for (const auto& e : Testing::ShownTextExtents(dialog->gameObject())) e.text->text = overlong;
    game.harness().Step();
    for (const auto& e : Testing::ShownTextExtents(dialog->gameObject())) {
      ++checked;
      EXPECT_TRUE(Testing::Inside(e.drawn, e.box)) << e.path << " draws outside its rectangle";
    }
    dialog->rectTransform->SetAnchoredPosition(dialog->hiddenPos);
    dialog->SetVisible(false);
  }
  main->dialogsScreenManager->SetVisible(false);
  EXPECT_GT(checked, 150u);
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheck, ::testing::Values("en", "es", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Tessarine::Tests

// The lobby: the category grid and its tiles, the filter row, the search field and the
// show-completed toggle, and the taps on a tile, driven through the running game on the
// virtual clock by taps, drags and typed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "content/ContentFiles.h"
#include "core/GameHarness.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/PickGameModeDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyCategoryButton.h"
#include "screens/NuLobbyFilterButton.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/NuLobbySearchField.h"
#include "screens/NuLobbyShowCompletedButton.h"
#include "support/TestFiles.h"
#include "support/TextExtents.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::CategoryFilterType;
using Core::Constants::CategoryItemType;
using Screens::NuLobbyScreenManager;
using Screens::NuLobbyScreen::CategoryButton;

// Each test gets its own fixture and so its own freshly started game. Time moves only when a test
// steps it: a tap, a filter or a screen change shows its result only after the steps that follow
// it. State that a test writes straight into the retention data reaches the tiles through
// UpdateCategoryButtonsState or Rebuild.
class Lobby : public ::testing::Test {
 protected:
  // The fatal asserts matter here: when one fails, gtest skips the test body, which would
  // otherwise use a null lobby. The lobby pointer is taken only once the lobby has been reached
  // and the tutorial ended, so that taps act as they do for an ordinary player.
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    lobby = main->nuLobbyScreenManager;
    game.StepSeconds(1);
    ASSERT_TRUE(lobby->isCategoryButtonListBuilt);
  }

  Testing::Harness& h() { return game.harness(); }
  Retention::RetentionManager& retention() { return *main->retentionManager; }
  // Read anew on each call, so after SetLangCode the helpers and the progress lookups address the
  // new language's records.
  std::string lang() { return retention().GetLangCode(); }
  // The grid built anew, as after a language change, and settled.
  void Rebuild() {
    // Tile pointers from before this call belong to the old grid, so look tiles up again
    // afterwards.
    lobby->OnUpdateLanguage();
    game.StepSeconds(1);
  }
  // Keys come in grid order, so comparing with a plain vector checks the order as well as the set.
  // Only the tile's own active flag counts: a tile scrolled out of view is still shown.
  std::vector<std::string> ShownKeys() {
    std::vector<std::string> keys;
    for (CategoryButton* b : lobby->categoryButtonList)
      if (b->gameObject().activeSelf()) keys.push_back(b->key);
    return keys;
  }
  std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (CategoryButton* b : lobby->categoryButtonList) keys.push_back(b->key);
    return keys;
  }
  CategoryButton* Tile(const std::string& key) {
    for (CategoryButton* b : lobby->categoryButtonList)
      if (b->key == key) return b;
    return nullptr;
  }
  // Gives nullptr for a type that has no button. The tests dereference the result at once, so pass
  // only types the lobby has.
  Screens::FilterButton* Filter(CategoryFilterType type) {
    for (auto* b : lobby->filterButtonList)
      if (b->type == type) return b;
    return nullptr;
  }
  // The tap lands on the object's centre on the screen, so the object has to be in view. The 0.1
  // seconds stepped here are shorter than the filtering interval; follow with Settle before
  // reading which tiles are shown.
  void TapObject(const Platform::GameObject& o) {
    h().Tap(h().CentreOf(o));
    game.StepSeconds(0.1);
  }
  // Past the half second that filtering waits for.
  void Settle() { game.StepSeconds(0.6); }
  // Steps to the frame in which the grid is filtered next.
  bool StepUntilFiltered() {
    // Watches for a change in the stored time, so it stops in the filtering frame itself, where
    // Settle would run on past it. Callers assert the result, since the wait has a limit.
    const double last = lobby->lastCategoryButtonsFilterUpdateTime;
    return h().StepUntil([&] { return lobby->lastCategoryButtonsFilterUpdateTime != last; }, 120);
  }
  int Events(const std::string& name) { return game.CountEvents(name); }
  // The category as never opened: no progress record.
  void Forget(const std::string& key) {
    // The checks come first so that nothing is indexed when the language has no records. Only the
    // data changes: a test that looks at the tile's state refreshes the buttons afterwards.
    Platform::Json& byLang = retention().localData->categoryData;
    if (byLang.is_object() && byLang.contains(lang())) byLang[lang()].erase(key);
  }

  GameHarness game;
  // Borrowed from the running game, like lobby below. After a Stop and a new Start both must be
  // fetched again before use.
  Core::MainManager* main = nullptr;
  NuLobbyScreenManager* lobby = nullptr;
};

TEST_F(Lobby, GridSkipsUnreleasedKeysAndASubTileStillTakesABackgroundSlot) {
  auto& assets = *main->assetsManager;
  std::vector<std::string> keys = assets.GetCategoryKeyArray("en");
  ASSERT_GE(keys.size(), 12u);
  // Twelve keys less the unreleased one make eleven tiles, enough to run past the eight normal
  // backgrounds and show the wrap.
  keys.resize(12);
  assets.categoryKeyArrayCollection["en"] = keys;
  // Key 2 is released in the future; key 4 is a "sub" category.
  assets.categoryReleaseScheduleDict.Set(keys[2], Content::ReleaseDate{2100, 1, 1, 4102444800});
  assets.categoryDefsCollection["en"][keys[4]].isSubsCategory = true;
  Rebuild();

  std::vector<std::string> expectedKeys = keys;
  // With index 2 gone, keys[4] becomes the fourth tile, which is where the table below has "sub".
  // The tile after it is "normal5", not "normal4", because the sub tile used up a slot.
  expectedKeys.erase(expectedKeys.begin() + 2);
  EXPECT_EQ(AllKeys(), expectedKeys);
  // k counts the tiles built: the unreleased key takes none, the sub tile takes one, and the
  // ninth normal tile wraps to "normal1".
  const char* expectedBG[] = {"normal1", "normal2", "normal3", "sub",     "normal5", "normal6",
                              "normal7", "normal8", "normal1", "normal2", "normal3"};
  // Fatal, because the loop below indexes the tile list by the table's size.
  ASSERT_EQ(lobby->categoryButtonList.size(), std::size(expectedBG));
  for (size_t i = 0; i < std::size(expectedBG); ++i) {
    SCOPED_TRACE(expectedKeys[i]);
    CategoryButton* tile = lobby->categoryButtonList[i];
    EXPECT_EQ(tile->bgSprite, lobby->GetCategoryButtonBGSprite(expectedBG[i]));
    EXPECT_EQ(tile->gameObject().FindChild("Elements/SubCorners")->activeSelf(), std::string(expectedBG[i]) == "sub");
  }
  // The ALL count still holds the unreleased category.
  EXPECT_EQ(Filter(CategoryFilterType::ALL)->gameObject().FindChild("Count/Text")->GetComponent<Platform::Text>()->text,
            "12");
}

TEST_F(Lobby, TileShowsProgressCompletionAndTheResetBackground) {
  struct Case {
    int level;
    bool isReset;
    bool isCompleted;
    float fill;  // < 0: the fill is hidden
    bool isResetBG;
  };
  // A round is 30 levels and the fill shows the levels finished in it: level 15 gives 14 / 30.
  // Level 31 completes the category unless it was reset, in which case a second round starts at 0.
  // Level 45 after a reset is 44 levels finished, less the first 30, so 14 / 30 again, and 61
  // completes the second round.
  const Case cases[] = {
      {0, false, false, 0, false},          {1, false, false, 0, false},
      {15, false, false, 14 / 30.0f, false}, {30, false, false, 29 / 30.0f, false},
      {31, false, true, -1, false},         {31, true, false, 0, true},
      {45, true, false, 14 / 30.0f, true},  {61, true, true, -1, true},
  };
  CategoryButton* tile = lobby->categoryButtonList.front();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.isReset ? " reset" : ""));
    // Level 0 stands for a category with no record at all, which must look the same as one opened
    // at level 1.
    if (c.level == 0) {
      Forget(tile->key);
    } else {
      // The cases share one tile, so each writes the whole state it needs. The defaults go in
      // first, so that the level and the reset flag are set over them.
      retention().SetCategoryDefaults(tile->key, lang(), true);
      retention().SetProgressionLevelNum(tile->key, c.level, lang(), true);
      retention().SetProgressionIsReset(tile->key, c.isReset, lang());
    }
    lobby->UpdateCategoryButtonsState();
    auto* fill = tile->gameObject().FindChild("Elements/ProgressBar/Mask");
    EXPECT_EQ(tile->isCompleted, c.isCompleted);
    EXPECT_TRUE(tile->gameObject().FindChild("Elements/ProgressBar")->activeSelf());
    EXPECT_EQ(tile->gameObject().FindChild("Elements/ProgressBar/Completed")->activeSelf(), c.isCompleted);
    // An empty bar still has its mask active, with a fill amount of 0. Only a completed tile hides
    // the mask, and then there is no amount to compare.
    EXPECT_EQ(fill->activeSelf(), c.fill >= 0);
    if (c.fill >= 0) {
      EXPECT_FLOAT_EQ(fill->GetComponent<Platform::Image>()->fillAmount, c.fill);
    }
    const auto* bg = tile->gameObject().GetComponent<Platform::Image>();
    // The reset picture goes on the Image alone, while bgSprite keeps the tile's usual background.
    EXPECT_EQ(bg->sprite, c.isResetBG ? lobby->GetCategoryButtonBGSprite("reset") : tile->bgSprite);
  }
}

TEST_F(Lobby, TitlesFitOnOneLineOrSplitOverTwo) {
  struct Case {
    std::string title;
    bool isOneLine;
    std::string line1, line2;
  };
  // The one-line titles are single words, and the long one has no space to break at, so it has to
  // be scaled down to fit. Split titles are upper-cased, and the double space in the "Éléments"
  // title comes out as one. "ÉÉÉÉ AB" is 7 code points but 11 bytes in UTF-8, which is what tells
  // the two ways of counting apart.
  const Case cases[] = {
      {"Animals", true, "", ""},
      {"Supercalifragilisticexpialidocious", true, "", ""},
      {"Famous Historical Figures", false, "FAMOUS HISTORICAL", "FIGURES"},
      {"Ancient Wonders", false, "ANCIENT", "WONDERS"},
      {"Things You Find At The Beach", false, "THINGS YOU FIND", "AT THE BEACH"},
      {"Éléments  Chimiques Également", false, "ÉLÉMENTS CHIMIQUES", "ÉGALEMENT"},
      // By code point "ÉÉÉÉ" leaves room for a second word on line 1; by byte it would not.
      {"Éééé Ab Cdefghijk", false, "ÉÉÉÉ AB", "CDEFGHIJK"},
  };
  auto& assets = *main->assetsManager;
  std::vector<std::string> keys = assets.GetCategoryKeyArray("en");
  // One key for each case, so tile i carries the title of case i. The size check after the rebuild
  // guards that pairing.
  keys.resize(std::size(cases));
  assets.categoryKeyArrayCollection["en"] = keys;
  for (size_t i = 0; i < std::size(cases); ++i) assets.categoryDefsCollection["en"][keys[i]].title = cases[i].title;
  Rebuild();
  ASSERT_EQ(lobby->categoryButtonList.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title);
    CategoryButton* tile = lobby->categoryButtonList[i];
    ASSERT_NE(tile->titleContainer, nullptr);
    EXPECT_EQ(tile->titleContainer->name, c.isOneLine ? "OneLineTitle" : "TwoLineTitle");
    // The other container is gone.
    EXPECT_EQ(tile->gameObject().FindChild(c.isOneLine ? "Elements/TwoLineTitle" : "Elements/OneLineTitle"), nullptr);
    // Both the text and its container may be scaled down to make a title fit, so the preferred
    // width is multiplied by both scales before it is held against TITLE_MAX_WIDTH.
    auto shownWidth = [&](const char* part) {
      auto* o = tile->titleContainer->FindChild(part);
      auto* text = o->GetComponent<Platform::Text>();
      return text->PreferredWidth() * o->transform().localScale.x * tile->titleContainer->transform().localScale.x;
    };
    if (c.isOneLine) {
      EXPECT_LE(shownWidth("Text"), CategoryButton::TITLE_MAX_WIDTH + 0.01f);
    } else {
      EXPECT_EQ(tile->titleContainer->FindChild("Line1")->GetComponent<Platform::Text>()->text, c.line1);
      EXPECT_EQ(tile->titleContainer->FindChild("Line2")->GetComponent<Platform::Text>()->text, c.line2);
      EXPECT_LE(std::max(shownWidth("Line1"), shownWidth("Line2")), CategoryButton::TITLE_MAX_WIDTH + 0.01f);
    }
  }
  h().Screenshot(PictureFile("lobby-titles.png"));
}

TEST_F(Lobby, FiltersCombineAndTheLastDeselectedBringsBackAll) {
  const std::vector<std::string> all = AllKeys();
  const int n = static_cast<int>(all.size());
  ASSERT_GT(n, 10);
  std::vector<std::string> emojis, lastFive(all.end() - 5, all.end());
  for (CategoryButton* b : lobby->categoryButtonList)
    if (b->itemType == CategoryItemType::EMOJIS) emojis.push_back(b->key);
  ASSERT_FALSE(emojis.empty());
  retention().SetCategoryIsFavorite(all[0], true, lang());
  retention().SetCategoryIsFavorite(all[3], true, lang());
  // A completed category, hidden while the toggle is off.
  retention().SetProgressionLevelNum(all[1], 61, lang(), true);
  lobby->UpdateCategoryButtonsState();
  // Merges two key lists without duplicates and puts the result in grid order, as ShownKeys
  // reports it. For example {k0, k3} with {k3, k2} gives k0, k2, k3.
  auto unionOf = [&](std::vector<std::string> a, const std::vector<std::string>& b) {
    for (const auto& k : b)
      if (std::find(a.begin(), a.end(), k) == a.end()) a.push_back(k);
    std::vector<std::string> ordered;
    for (const auto& k : all)
      if (std::find(a.begin(), a.end(), k) != a.end()) ordered.push_back(k);
    return ordered;
  };
  auto* toggle = lobby->showCompletedButton;
  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> shown;
    bool isAllSelected;
  };
  std::vector<std::string> allButCompleted = all;
  allButCompleted.erase(allButCompleted.begin() + 1);
  // The steps run in sequence on one lobby, each starting from the selection the last one left.
  // Moving or removing one changes what the later ones should show.
  const Step steps[] = {
      {"Favourites", [&] { TapObject(Filter(CategoryFilterType::FAVORITES)->gameObject()); }, {all[0], all[3]}, false},
      {"AndEmojis", [&] { TapObject(Filter(CategoryFilterType::EMOJIS)->gameObject()); }, unionOf({all[0], all[3]}, emojis),
       false},
      {"EmojisOnly", [&] { TapObject(Filter(CategoryFilterType::FAVORITES)->gameObject()); }, emojis, false},
      {"LastDeselected", [&] { TapObject(Filter(CategoryFilterType::EMOJIS)->gameObject()); }, all, true},
      {"NewReleases", [&] { TapObject(Filter(CategoryFilterType::NEW_RELEASES)->gameObject()); }, lastFive, false},
      {"AllAgain", [&] { TapObject(Filter(CategoryFilterType::ALL)->gameObject()); }, all, true},
      {"AllTwiceChangesNothing", [&] { TapObject(Filter(CategoryFilterType::ALL)->gameObject()); }, all, true},
      {"CompletedHidden", [&] { TapObject(toggle->gameObject()); }, allButCompleted, true},
      {"CompletedShown", [&] { TapObject(toggle->gameObject()); }, all, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    // The tap's 0.1 seconds and these 0.6 exceed the filtering interval, so each step is filtered
    // before it is checked and before the next tap.
    Settle();
    EXPECT_EQ(ShownKeys(), s.shown);
    // The two flags differ on purpose: ALL stays selected while completed categories are hidden,
    // but isAllCategoryButtonsActive is then false because a tile is missing.
    EXPECT_EQ(Filter(CategoryFilterType::ALL)->isSelected, s.isAllSelected);
    EXPECT_EQ(lobby->isAllCategoryButtonsActive, s.shown.size() == all.size());
    if (s.shown == emojis) h().Screenshot(PictureFile("lobby-filter-emojis.png"));
  }
  EXPECT_FALSE(toggle->isSelected == false);
  // Nine steps less the two on the toggle. The tap on ALL when it is already selected changes
  // nothing in the grid but still counts as a click.
  EXPECT_EQ(Events("filter_button_clicked"), 7);
}

// Filters, a search and the hidden completed categories are the player's for one visit: the
// lobby left for the statistics screen and entered again shows every tile with nothing set.
TEST_F(Lobby, LeavingTheLobbyClearsTheFiltersAndTheSearch) {
  const std::vector<std::string> all = AllKeys();
  retention().SetCategoryIsFavorite(all[0], true, lang());
  retention().SetProgressionLevelNum(all[1], 61, lang(), true);
  lobby->UpdateCategoryButtonsState();
  TapObject(Filter(CategoryFilterType::FAVORITES)->gameObject());
  TapObject(lobby->showCompletedButton->gameObject());
  // The tap gives the field the focus, which the typed text needs in order to land in it.
  TapObject(lobby->searchField->inputField->gameObject());
  h().input().TypeText("zz");
  Settle();
  // Proves that the filters and the toggle took effect; without this the checks after the return
  // would pass on a lobby that was never changed.
  ASSERT_NE(ShownKeys(), all);
  ASSERT_FALSE(lobby->showCompletedButton->isSelected);

  main->ToStatsScreen();
  game.StepSeconds(3);
  main->ToLobbyScreen();
  game.StepSeconds(3);
  // The full list includes the completed all[1], so this also depends on the toggle being back on.
  EXPECT_EQ(ShownKeys(), all);
  EXPECT_EQ(lobby->searchField->GetInputText(), "");
  EXPECT_FALSE(lobby->searchField->clearButtonGO->activeSelf());
  EXPECT_TRUE(Filter(CategoryFilterType::ALL)->isSelected);
  EXPECT_FALSE(Filter(CategoryFilterType::FAVORITES)->isSelected);
  EXPECT_TRUE(lobby->showCompletedButton->isSelected);
}

TEST_F(Lobby, TypedSearchFiltersByTitleAndTheClearButtonBringsEveryTileBack) {
  auto* input = lobby->searchField->inputField;
  TapObject(input->gameObject());
  ASSERT_TRUE(input->isFocused());
  h().input().TypeText("MOV");
  // Too short to count on the filtering: the clear button has to follow the text itself.
  game.StepSeconds(0.05);
  EXPECT_TRUE(lobby->searchField->clearButtonGO->activeSelf());
  Settle();
  // The expected keys are worked out from the titles in the grid, so the test does not depend on
  // particular categories. Lowering byte by byte is enough here because "mov" is plain ASCII; the
  // unsigned char matters because tolower is undefined for negative values.
  std::vector<std::string> expected;
  for (CategoryButton* b : lobby->categoryButtonList) {
    std::string lower = b->title;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("mov") != std::string::npos) expected.push_back(b->key);
  }
  // With no matching title, an empty grid would pass the comparison below.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ShownKeys(), expected);
  h().Screenshot(PictureFile("lobby-search-en.png"));

  TapObject(*lobby->searchField->clearButtonGO);
  Settle();
  EXPECT_EQ(ShownKeys(), AllKeys());
  EXPECT_FALSE(lobby->searchField->clearButtonGO->activeSelf());
}

TEST_F(Lobby, AnAccentedSearchMatchesInAnyCase) {
  retention().SetLangCode("fr");
  Rebuild();
  // The loop has no break, so this ends up as the last tile with an é in its title; any such tile
  // would do.
  CategoryButton* accented = nullptr;
  for (CategoryButton* b : lobby->categoryButtonList)
    if (b->title.find("\xC3\xA9") != std::string::npos) accented = b;  // é
  ASSERT_NE(accented, nullptr);
  // Upper-casing turns é (C3 A9) into É (C3 89), so a search that folds only ASCII letters would
  // miss the tile. SetText fills the field without a tap or typing.
  lobby->searchField->inputField->SetText(Platform::Utf8::ToUpperInvariant(accented->title));
  Settle();
  const auto shown = ShownKeys();
  // Other titles may contain the same text, so the tile only has to be among those shown.
  EXPECT_NE(std::find(shown.begin(), shown.end(), accented->key), shown.end());
}

TEST_F(Lobby, ASearchMatchingNothingHidesEveryTileAndKeepsTheScroll) {
  auto* scroll = lobby->categoriesScrollRect;
  auto* content = lobby->categoriesContentRT;
  // A fast swipe up the grid: the grid glides on after the release.
  const Platform::Vec2 from = h().CentreOf(lobby->categoriesRT->gameObject());
  h().Drag(from, from + Platform::Vec2{0, 3}, 3);
  const float released = content->anchoredPosition.y;
  game.StepSeconds(0.3);
  EXPECT_GT(content->anchoredPosition.y, released) << "the content glides on";
  game.StepSeconds(2);
  const float scrolled = content->anchoredPosition.y;
  // The grid must be well away from its top, or keeping the scroll could not be told from
  // returning to the top.
  ASSERT_GT(scrolled, 100);
  lobby->searchField->inputField->SetText("zzzz");
  // Stopping in the filtering frame leaves the glide little time to move the content further,
  // which keeps the tolerance below small.
  ASSERT_TRUE(StepUntilFiltered());
  EXPECT_TRUE(ShownKeys().empty());
  EXPECT_FALSE(lobby->isAllCategoryButtonsActive);
  EXPECT_NEAR(content->anchoredPosition.y, scrolled, 2) << "only the last of the glide";
  // A search that matches returns the grid to its top.
  lobby->searchField->inputField->SetText("a");
  Settle();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(Lobby, FilteringWaitsHalfASecondAfterTheLast) {
  const size_t all = AllKeys().size();
  lobby->searchField->inputField->SetText("zzzz");
  ASSERT_TRUE(StepUntilFiltered());
  ASSERT_TRUE(ShownKeys().empty());
  const double filteredAt = lobby->lastCategoryButtonsFilterUpdateTime;
  lobby->searchField->inputField->SetText("");
  // The first check comes 0.2 seconds after the last filtering, inside the half second, and the
  // next at 0.6, just past it. A longer first step would let the filtering run too early for the
  // check.
  game.StepSeconds(0.2);
  EXPECT_TRUE(ShownKeys().empty()) << "too soon after the last filtering";
  game.StepSeconds(0.4);
  EXPECT_EQ(ShownKeys().size(), all);
  EXPECT_GT(lobby->lastCategoryButtonsFilterUpdateTime - filteredAt, NuLobbyScreenManager::FILTER_INTERVAL);
  // Nothing changed: no filtering, and the time of the last one stays.
  const double last = lobby->lastCategoryButtonsFilterUpdateTime;
  game.StepSeconds(2);
  EXPECT_EQ(lobby->lastCategoryButtonsFilterUpdateTime, last);
}

TEST_F(Lobby, CountsReadNinetyNinePlusAndNewReleasesCountsOnlyInEnglish) {
  auto* all = Filter(CategoryFilterType::ALL);
  auto count = [](Screens::FilterButton* b) {
    return b->gameObject().FindChild("Count/Text")->GetComponent<Platform::Text>()->text;
  };
  // 99 is the last count written out in full; from 100 on the text stays "99+".
  for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{0, "0"}, {99, "99"}, {100, "99+"}, {250, "99+"}}) {
    all->SetCountText(value);
    EXPECT_EQ(count(all), text);
  }
  EXPECT_EQ(count(Filter(CategoryFilterType::NEW_RELEASES)), "5");
  retention().SetLangCode("es");
  Rebuild();
  // The count and the filter are separate: in Spanish the button reads 0, yet tapping it still
  // shows the last five tiles, as checked below.
  EXPECT_EQ(count(Filter(CategoryFilterType::NEW_RELEASES)), "0");
  const std::vector<std::string> keys = AllKeys();
  TapObject(Filter(CategoryFilterType::NEW_RELEASES)->gameObject());
  Settle();
  EXPECT_EQ(ShownKeys(), std::vector<std::string>(keys.end() - 5, keys.end()));
  EXPECT_EQ(Filter(CategoryFilterType::NEW_RELEASES)->gameObject().FindChild("Label")->GetComponent<Platform::Text>()->text,
            "NOVEDADES");
}

TEST_F(Lobby, FirstTapOpensTheCategoryAndASecondOnlyShowsTheDialog) {
  CategoryButton* tile = lobby->categoryButtonList.front();
  Forget(tile->key);
  lobby->UpdateCategoryButtonsState();
  auto* dialog = main->dialogsScreenManager->pickGameModeDialog;
  // Both passes expect the same numbers: the second tap must neither raise the level nor log
  // another unlock, only show the dialog again.
  for (int tap = 1; tap <= 2; ++tap) {
    SCOPED_TRACE(tap);
    TapObject(tile->gameObject());
    EXPECT_EQ(retention().GetProgressionLevelNum(tile->key, lang()), 1);
    EXPECT_EQ(Events("category_unlocked"), 1);
    ASSERT_TRUE(main->dialogsScreenManager->isShowing);
    EXPECT_EQ(dialog->categoryDef, tile->categoryDef);
    game.StepSeconds(1);
    if (tap == 1) h().Screenshot(PictureFile("lobby-pick-game-mode.png"));
    main->dialogsScreenManager->HideDialog(*dialog, {});
    // The dialog has to be gone before the next pass, or its isShowing check could be met by the
    // dialog from the first tap.
    ASSERT_TRUE(h().StepUntil([&] { return !main->dialogsScreenManager->isShowing; }));
    game.StepSeconds(0.5);
  }
  // The opening was saved.
  const std::string key = tile->key;
  game.Stop();
  main = &game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  EXPECT_EQ(main->retentionManager->GetProgressionLevelNum(key, main->retentionManager->GetLangCode()), 1);
}

TEST_F(Lobby, TheTutorialsTapOpensAnUnopenedCategoryAndStartsItsFirstLevel) {
  CategoryButton* tile = lobby->categoryButtonList[1];
  Forget(tile->key);
  // Set directly, without playing the tutorial up to this point. The step number is therefore
  // compared with the one read here, not with a fixed value.
  main->tutorialScreenManager->isTutorialActive = true;
  const int step = main->tutorialScreenManager->stepNum;
  TapObject(tile->gameObject());
  EXPECT_EQ(retention().GetProgressionLevelNum(tile->key, lang()), 1);
  EXPECT_TRUE(retention().GetProgressionIsTutorial(tile->key, lang()));
  EXPECT_EQ(Events("category_unlocked"), 1);
  EXPECT_EQ(main->tutorialScreenManager->stepNum, step + 1);
  // An ordinary first tap opens the game mode dialog; during the tutorial the tap goes straight to
  // the level.
  EXPECT_FALSE(main->dialogsScreenManager->isShowing);
  game.StepSeconds(3);
  EXPECT_EQ(main->gameScreenManager->categoryDef, tile->categoryDef);
  EXPECT_EQ(main->gameScreenManager->mode, Core::Constants::GameMode::PROGRESSION);
}

TEST_F(Lobby, TheTutorialHookStopsTheScrollUntilTheNextReset) {
  float top = 0, bottom = 0;
  lobby->OnTutorialStart(top, bottom);
  EXPECT_FALSE(lobby->categoriesScrollRect->enabled);
  EXPECT_GT(top, 0);
  EXPECT_GT(bottom, 0);
  // The first row of tiles lies between the two heights.
  const float h = lobby->gameObject().GetComponent<Platform::RectTransform>()->rect().height;
  // top and bottom are measured inwards from the lobby's two edges, so what remains of the height
  // is the open strip. It equals one scaled cell plus the grid's top padding and one row spacing,
  // both of which go in unscaled.
  EXPECT_NEAR(h - top - bottom, NuLobbyScreenManager::CELL_HEIGHT * lobby->scale +
                                    lobby->categoriesContentButtonsGridLayoutGroup->padding.top +
                                    lobby->categoriesContentButtonsGridLayoutGroup->spacing.y,
              0.01);
  // Leaving for another screen is the reset that gives the scroll back.
  main->ToStatsScreen();
  game.StepSeconds(3);
  EXPECT_TRUE(lobby->categoriesScrollRect->enabled);
}

TEST_F(Lobby, HeaderBandShowsOverTheLobbyInTheBandsColour) {
  const auto* band = main->headerBGTransform->GetComponent<Platform::SpriteRenderer>();
  const Platform::Vec2 screen = h().ToScreen(h().CentreOf(*lobby->gameObject().FindChild("HeaderBand")));
  // Only the height comes from the band; the pixel is read close to the left edge. The colour is
  // taken from the finished picture, so the band must really be drawn over the lobby there. The
  // 0.02 allows about 5 of 255 steps for rounding.
  const Platform::Color c = h().PixelAt({4, screen.y});
  EXPECT_NEAR(c.r, band->color.r, 0.02);
  EXPECT_NEAR(c.g, band->color.g, 0.02);
  EXPECT_NEAR(c.b, band->color.b, 0.02);
}

// The desktop's wheel scrolls the grid under the pointer, a notch at a time, and never past its
// top; over the header band, which scrolls nothing, it does nothing.
TEST_F(Lobby, TheWheelOverTheGridScrollsItAndStopsAtItsTop) {
  auto* content = lobby->categoriesContentRT;
  const Platform::Vec2 grid = h().CentreOf(lobby->categoriesRT->gameObject());
  const float top = content->anchoredPosition.y;
  h().Wheel(grid, {0, -1});  // towards the player: further down the grid
  const float down = content->anchoredPosition.y;
  EXPECT_GT(down, top + 50);
  h().Wheel(grid, {0, -2});
  // One notch moved the content by down - top, so two more must add twice that: if a notch were 60
  // units, the content would go from 60 to 180 below the start.
  EXPECT_NEAR(content->anchoredPosition.y - down, 2 * (down - top), 1) << "two notches, twice as far";
  // Ten notches back against three forward, so the grid would overshoot if the top did not stop
  // it.
  h().Wheel(grid, {0, 10});
  EXPECT_NEAR(content->anchoredPosition.y, top, 1e-3) << "back to the top, not past it";
  // The grid is at its top, so the wheel is turned the way that could still move it; the other way
  // would prove nothing.
  h().Wheel(h().CentreOf(*h().Find("HeaderBand")), {0, -3});
  EXPECT_NEAR(content->anchoredPosition.y, top, 1e-3);
}

TEST_F(Lobby, EveryLanguageFitsItsLabels) {
  for (const char* code : {"en", "es", "fr"}) {
    SCOPED_TRACE(code);
    retention().SetLangCode(code);
    // Updates the whole game's language, where Rebuild calls only the lobby's own update.
    main->OnUpdateLanguage();
    game.StepSeconds(1);
    std::vector<Platform::Text*> labels;
    for (auto* b : lobby->filterButtonList) labels.push_back(b->gameObject().FindChild("Label")->GetComponent<Platform::Text>());
    labels.push_back(lobby->showCompletedButton->gameObject().FindChild("Label")->GetComponent<Platform::Text>());
    const auto* camera = Platform::Camera::main(h().scene());
    for (Platform::Text* t : labels) {
      // An empty label would pass the fitting checks without showing anything.
      EXPECT_FALSE(t->text.empty());
      // Whole, inside its rectangle, and lines at least 10 pixels tall in the game's window.
      EXPECT_FALSE(t->CurrentLayout().cut) << t->text;
      // The drawn text and its rectangle go through the same camera, so they are compared in the
      // same screen units.
      const Platform::Rect drawn = Testing::ScreenBox(*camera, t->transform(), t->DrawnRect());
      EXPECT_TRUE(Testing::Inside(drawn, Testing::ScreenBox(*camera, t->transform(), t->rectTransform().rect()))) << t->text;
      EXPECT_GE(drawn.height, 10) << t->text;
    }
    EXPECT_EQ(lobby->searchField->inputField->placeholder.Get()->enabled, true);
    h().Screenshot(PictureFile(std::string("lobby-") + code + ".png"));
    TapObject(lobby->showCompletedButton->gameObject());
    Settle();
    h().Screenshot(PictureFile(std::string("lobby-hide-completed-") + code + ".png"));
    // Turns completed categories back on, so that each language starts with the toggle in the same
    // state.
    TapObject(lobby->showCompletedButton->gameObject());
  }
}

}  // namespace
}  // namespace Tessarine::Tests

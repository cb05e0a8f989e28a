// The language choice, opened from the side menu: each item in its own language, the choice
// stored at once and the screens' texts changed only once the dialog has gone.
#include <gtest/gtest.h>

#include <string>

#include "DialogsRig.h"
#include "dialogs/LanguageSelectDialog.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "gamescreen/TutorialScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/SideMenuButton.h"
#include "screens/SideMenuManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::SideMenuButtonType;
using DialogsScreen::LanguageSelectDialog;

std::string SideMenuLabel(DialogsRig& rig, SideMenuButtonType type) {
  for (auto* b : rig.main().navScreenManager->sideMenuManager->sideMenuButtonList)
    if (b->buttonType == type) return b->label->text;
  return "";
}

// Opens the dialog as the player does: the header's menu, then its language entry.
void OpenFromSideMenu(DialogsRig& rig) {
  rig.TapSideMenuEntry(SideMenuButtonType::LANGUAGE);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.dialogs().currentDialog == rig.dialogs().languageSelectDialog; }, 120));
}

TEST(LanguageSelectDialog, ChoosingSpanishSavesAtOnceAndTheTextsChangeAfterTheFade) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().languageSelectDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->itemList.size(), 3u);
  OpenFromSideMenu(rig);
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  // Each label in its own language, the current one marked, the items down from y = 30.
  const char* labels[] = {"English", "Español", "Français"};
  for (size_t i = 0; i < 3; ++i) {
    auto* item = dialog->itemList[i];
    EXPECT_EQ(item->labelText->text, labels[i]);
    EXPECT_EQ(item->toggleImage->sprite, i == 0 ? item->selectedSprite : item->unselectedSprite);
  }
  rig.Picture("language-select-en");

  // The stored language does nothing at all.
  const int vibrations = rig.Vibrations();
  rig.harness().Tap(rig.harness().CentreOf(dialog->itemList[0]->gameObject()));
  EXPECT_EQ(rig.Vibrations(), vibrations);
  EXPECT_TRUE(dialog->isShowing);

  rig.harness().Tap(rig.harness().CentreOf(dialog->itemList[1]->gameObject()));
  EXPECT_EQ(rig.lang(), "es");
  EXPECT_EQ(rig.SavedState().value("langCode", ""), "es");
  EXPECT_EQ(rig.Vibrations(), vibrations + 1);
  EXPECT_EQ(dialog->itemList[1]->toggleImage->sprite, dialog->itemList[1]->selectedSprite);
  EXPECT_EQ(SideMenuLabel(rig, SideMenuButtonType::LANGUAGE), "Language") << "not before the dialog has gone";
  rig.harness().Step();
  rig.Picture("language-select-closing");
  // A second choice during the slide-out is not a second close.
  rig.harness().Tap(rig.harness().CentreOf(dialog->itemList[2]->gameObject()));
  EXPECT_EQ(rig.lang(), "es");
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(SideMenuLabel(rig, SideMenuButtonType::LANGUAGE), "Language") << "after the pending check";
  rig.harness().Step(2);
  EXPECT_EQ(SideMenuLabel(rig, SideMenuButtonType::LANGUAGE), "Idioma");
  EXPECT_EQ(dialog->TextOf("TitleText")->text, "Idioma");
  EXPECT_EQ(dialog->itemList[0]->labelText->text, "English") << "labels stay in their own language";
  EXPECT_FALSE(rig.dialogs().isShowing);

  rig.dialogs().ShowLanguageSelectDialog();
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  rig.Picture("language-select-es");
  rig.retention().SetLangCode("fr");
  rig.main().OnUpdateLanguage();
  rig.harness().Step();
  rig.Picture("language-select-fr");
}

TEST(LanguageSelectDialog, AChoiceDuringTheSlideInActs) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().languageSelectDialog;
  rig.dialogs().ShowLanguageSelectDialog();
  rig.harness().Step(3);
  ASSERT_TRUE(dialog->isTransitioning);
  dialog->itemList[2]->OnButtonClick();
  EXPECT_EQ(rig.lang(), "fr");
  ASSERT_TRUE(rig.StepUntilClosed());
}

}  // namespace
}  // namespace Tessarine::Tests

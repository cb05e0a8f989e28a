// The player dialogs' texts in every language fit their boxes, and the settings dialog's look in
// each language.
#include <gtest/gtest.h>

#include <string>

#include "DialogsRig.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Tests {
namespace {

// Puts six dialogs through three languages and measures each text against the rectangle that holds
// it, then takes pictures of two of them in Spanish and French. A language is stored first and
// then broadcast, which refreshes dialogs that are not open, so the measuring loop never shows
// one. The second loop opens and closes its dialogs one after the other, since a picture needs a
// finished slide-in.
TEST(PlayerDialogTexts, EveryLanguageFitsItsBox) {
  DialogsRig rig;
  const char* dialogs[] = {"DailyRewardDialog", "FreeHintsDialog",      "OutOfHighlightsDialog",
                           "EarnHighlighterDialog", "LanguageSelectDialog", "SettingsDialog"};
  for (const char* lang : {"en", "es", "fr"}) {
    rig.retention().SetLangCode(lang);
    rig.dialogs().OnUpdateLanguage();
    for (const char* name : dialogs) {
      auto* dialog = rig.dialogs().FindDialog(name);
      ASSERT_NE(dialog, nullptr) << name;
      for (const auto& [element, key] : dialog->descriptor().texts) {
        auto* text = dialog->TextOf(element);
        ASSERT_NE(text, nullptr) << name << "/" << element;
        auto* rt = text->gameObject().GetComponent<Platform::RectTransform>();
        // The layout is applied by hand because the dialogs are not being shown here; rect() is
        // read only afterwards.
        rt->ApplyLayout();
        EXPECT_FALSE(text->text.empty()) << lang << " " << key;
        EXPECT_LE(text->PreferredHeight(), rt->rect().height) << lang << " " << name << "/" << element << ": " << text->text;
        // Width may exceed the box by up to half a unit, height by nothing: in a box 200 wide,
        // 200.5 passes and 200.6 fails.
        EXPECT_LE(text->CurrentLayout().width, rt->rect().width + 0.5f)
            << lang << " " << name << "/" << element << ": " << text->text;
      }
    }
  }
  for (const char* lang : {"es", "fr"}) {
    rig.retention().SetLangCode(lang);
    rig.dialogs().OnUpdateLanguage();
    rig.dialogs().ShowSettingsDialog();
    ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().FindDialog("SettingsDialog")));
    rig.Picture(std::string("settings-") + lang);
    rig.dialogs().HideSettingsDialog(Core::Constants::SettingsDialogOnHideAction::NONE);
    ASSERT_TRUE(rig.StepUntilClosed());
    rig.dialogs().ShowDailyRewardDialog();
    ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().FindDialog("DailyRewardDialog")));
    rig.Picture(std::string("daily-reward-") + lang);
    rig.dialogs().HideDailyRewardDialog(0);
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

}  // namespace
}  // namespace Tessarine::Tests

/*
 * Fills and shows a notice with a category's icon and the wait until it unlocks. Create finds the
 * parts and Init takes the asset and lobby managers, both of which Set needs to fill the dialog.
 * The dialogs manager runs Set from the callback it gives to ShowDialog, and hides with an empty
 * callback.
 */
#include "dialogs/CategoryHiddenDialog.h"

#include <cmath>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/SceneRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace {
// Floats, so that the divisions keep the fraction that UnlockText rounds up.
constexpr float MINUTES_PER_DAY = 1440;
constexpr float MINUTES_PER_HOUR = 60;
}  // namespace

const DialogDescriptor& CategoryHiddenDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "CategoryHiddenDialog",
      .layout = "Templates/Dialogs/CategoryHiddenDialog.json",
      .buttons = {{"ExitButton", GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().HideCategoryHiddenDialog(); }}},
  };
  return d;
}

// The comparisons are strict, so a unit starts only past its full length: 1440 minutes read "24
// HOURS", while 1441 give just over one day and read "2 DAYS". In the same way 60 stays "60
// MINUTES" and 90 becomes "2 HOURS". The singular is thus left to minutes, as in "1 MINUTE".
std::string CategoryHiddenDialog::UnlockText(float minutesRemaining) {
  float value = minutesRemaining;
  const char* unit = "MINUTE";
  if (minutesRemaining > MINUTES_PER_DAY) {
    value = minutesRemaining / MINUTES_PER_DAY;
    unit = "DAY";
  } else if (minutesRemaining > MINUTES_PER_HOUR) {
    value = minutesRemaining / MINUTES_PER_HOUR;
    unit = "HOUR";
  }
  const auto n = static_cast<long long>(std::ceil(value));
  return "UNLOCKS IN " + std::to_string(n) + " " + unit + (n > 1 ? "S" : "");
}

void CategoryHiddenDialog::Create() {
  Dialog::Create();
  if (auto* bg = Element("IconBG")) iconBGImage = bg->GetComponent<Platform::Image>();
  if (auto* icon = Element("IconBG/Icon")) iconImage = icon->GetComponent<Platform::Image>();
  unlockText = TextOf("UnlockBG/LabelText");
}

void CategoryHiddenDialog::Init(DialogsScreenManager* manager) {
  Dialog::Init(manager);
  assetsManager = manager->assetsManager;
  nuLobbyScreenManager = manager->nuLobbyScreenManager;
}

// Each part is checked by itself, so a missing image or manager leaves the rest filled.
void CategoryHiddenDialog::Set(const Content::CategoryDef& categoryDef, float minutesRemaining) {
  const auto& keys = Core::Constants::NULOBBY_NORMAL_BG_KEY_ARRAY;
  if (iconBGImage && nuLobbyScreenManager) {
    // Drawn anew on each call, so the background can differ between showings.
    const int pick = GameScreen::SceneRandom(*this).Range(0, static_cast<int>(keys.size()));
    iconBGImage->sprite = nuLobbyScreenManager->GetCategoryButtonBGSprite(std::string(keys[static_cast<size_t>(pick)]));
  }
  if (iconImage && assetsManager) iconImage->sprite = assetsManager->GetCategoryIconSprite(categoryDef.key);
  if (unlockText) unlockText->text = UnlockText(minutesRemaining);
}

// ---- its show and hide

void DialogsScreenManager::ShowCategoryHiddenDialog(const Content::CategoryDef& categoryDef, float minutesRemaining) {
  ShowDialog(*categoryHiddenDialog, [this, &categoryDef, minutesRemaining] {
    categoryHiddenDialog->Set(categoryDef, minutesRemaining);
  });
}

void DialogsScreenManager::HideCategoryHiddenDialog() {
  if (categoryHiddenDialog) HideDialog(*categoryHiddenDialog, {});
}

}  // namespace Tessarine::DialogsScreen

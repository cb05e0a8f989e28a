/*
 * Runs the settings dialog: a paged wallpaper picker with dots and arrows, and four on/off
 * switches. Init builds the pages and dots from templates and works out the scroll position of
 * each page. From then on SnapScrollContentToPos is the one place that changes the current page,
 * and drags, arrows and Show all go through it, which keeps dots, arrows and scroll position in
 * step. The small widgets hold little state and pass their clicks to the dialog, which changes the
 * setting through the managers and then updates the widgets.
 */
#include "dialogs/SettingsDialog.h"

#include <cmath>
#include <string>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::SettingsDialogOnHideAction;
using Constants::SettingsDialogSwitchType;

namespace {

// The switches by element, with the setting each shows.
struct SwitchEntry {
  // Path of the switch in the layout; Init skips an entry whose element or widget is not found.
  const char* element;
  SettingsDialogSwitchType type;
};
constexpr SwitchEntry SWITCHES[] = {{"SoundSwitch", SettingsDialogSwitchType::SOUND},
                                    {"VibrationSwitch", SettingsDialogSwitchType::VIBRATION},
                                    {"TimersSwitch", SettingsDialogSwitchType::TIMERS},
                                    {"DarkModeSwitch", SettingsDialogSwitchType::DARK_MODE}};

// Adds a listener on each call, so a widget's Init should run once: a switch with two listeners
// would flip its setting twice per click. Without a Button on the same object the action is
// dropped.
void OnClickOf(Platform::Component& widget, std::function<void()> action) {
  if (auto* button = widget.gameObject().GetComponent<Platform::Button>()) button->onClick.AddListener(std::move(action));
}

// A null child means the image on the widget's own object.
Platform::Image* ImageOf(Platform::Component& widget, const char* child) {
  auto* o = child ? widget.gameObject().FindChild(child) : &widget.gameObject();
  return o ? o->GetComponent<Platform::Image>() : nullptr;
}

}  // namespace

// ---- the widgets

void SettingsDialogWPButton::Init(SettingsDialog* dialog, int index) {
  // The dialog is used without a null test below, so it must be given and already have its
  // manager.
  settingsDialog = dialog;
  wallpaperIndex = index;
  frameImage = ImageOf(*this, "Frame");
  if (auto* icon = ImageOf(*this, "Icon"); icon && dialog->manager().assetsManager)
    icon->sprite = dialog->manager().assetsManager->GetWallpaperIconSprite(index);
  OnClickOf(*this, [this] { OnButtonClicked(); });
}

void SettingsDialogWPButton::SetIsSelected(bool selected) {
  isSelected = selected;
  // The two frame sprites belong to the dialog and are shared by its wallpaper buttons.
  if (frameImage && settingsDialog)
    frameImage->sprite = selected ? settingsDialog->wpIconFrameSelected : settingsDialog->wpIconFrameUnselected;
}

void SettingsDialogWPButton::OnButtonClicked() {
  // The selected wallpaper is not loaded again, and while one load runs clicks on the other
  // buttons are ignored.
  if (isSelected || !settingsDialog || settingsDialog->isBusy) return;
  (void)settingsDialog->OnWPIconButtonClicked(wallpaperIndex);
}

void SettingsDialogScrollPosDot::Init(SettingsDialog* dialog) {
  settingsDialog = dialog;
  image = ImageOf(*this, nullptr);
}

void SettingsDialogScrollPosDot::SetIsActive(bool isActive) {
  if (image) image->sprite = isActive ? activeSprite : inactiveSprite;
}

void SettingsDialogArrowButton::Init(SettingsDialog* dialog, bool left) {
  settingsDialog = dialog;
  isLeft = left;
  icon = ImageOf(*this, "Icon");
  // The left arrow is the right one turned half round.
  if (icon && isLeft) icon->transform().localRotationZ = 180;
  OnClickOf(*this, [this] { OnClick(); });
}

void SettingsDialogArrowButton::SetIsActive(bool active) {
  // The flag also gates OnClick, so an arrow at the end of the pages does nothing when clicked.
  isActive = active;
  if (icon) icon->sprite = active ? activeSprite : inactiveSprite;
}

void SettingsDialogArrowButton::OnClick() {
  if (isActive && settingsDialog) settingsDialog->OnArrowButtonClicked(isLeft);
}

void SettingsDialogSwitch::Init(SettingsDialog* dialog, SettingsDialogSwitchType switchType, bool isOn) {
  settingsDialog = dialog;
  type = switchType;
  image = ImageOf(*this, nullptr);
  UpdateImage(isOn);
  OnClickOf(*this, [this] { OnClick(); });
}

// Only changes the picture; the setting itself is kept by the managers.
void SettingsDialogSwitch::UpdateImage(bool isOn) {
  if (image) image->sprite = isOn ? onSprite : offSprite;
}

void SettingsDialogSwitch::OnClick() {
  if (settingsDialog) settingsDialog->OnSwitchClicked(type);
}

// ---- the dialog

const DialogDescriptor& SettingsDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "SettingsDialog",
      .layout = "Templates/Dialogs/SettingsDialog.json",
      .texts = {{"TitleText", "dialog-settings-title"},
                {"SubText", "dialog-settings-subtext"},
                {"SettingsText", "dialog-settings-settings"},
                {"SoundText", "dialog-settings-sound"},
                {"VibrationText", "dialog-settings-vibration"},
                {"TimersText", "dialog-settings-timers"},
                {"DarkModeText", "dialog-settings-dark-mode"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideSettingsDialog, SettingsDialogOnHideAction::NONE)},
  };
  return d;
}

// The lookups are done here because Init already needs the scroll parts and arrows. A part that is
// not found is tested for wherever it is used.
void SettingsDialog::Create() {
  Dialog::Create();
  if (auto* o = Element("ScrollMask")) {
    scrollRect = o->GetComponent<Platform::ScrollRect>();
    scrollMask = o->GetComponent<Platform::RectTransform>();
  }
  if (auto* o = Element("ArrowButtons/LeftArrowButton")) leftArrowButton = o->GetComponent<SettingsDialogArrowButton>();
  if (auto* o = Element("ArrowButtons/RightArrowButton")) rightArrowButton = o->GetComponent<SettingsDialogArrowButton>();
}

// Returns null on failure, which callers must test. Without an engine or a parent nothing is built
// and the logged error text after the address is empty.
Platform::GameObject* SettingsDialog::Build(const char* address, Platform::GameObject* parent) {
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  Platform::GameObject* o = engine && parent ? engine->sceneBuilder().Instantiate(address, parent, error) : nullptr;
  if (!o) Platform::Log::Error(std::string("settings picker: ") + address + ": " + error);
  return o;
}

void SettingsDialog::Init(DialogsScreenManager* m) {
  // The base comes first, since the widgets set up below ask the dialog for its manager.
  Dialog::Init(m);
  auto* content = scrollRect ? scrollRect->content.Get() : nullptr;
  const float pageWidth = scrollMask ? scrollMask->size().x : 0;
  const int stored = m->retentionManager ? m->retentionManager->GetWallpaperIndex() : 0;

  // The pages, 15 backgrounds each, side by side in the scroll content.
  Platform::GameObject* page = nullptr;
  int pageCount = 0;
  wpButtonList.clear();
  for (int i = 0; i < WALLPAPER_COUNT; ++i) {
    // A new page starts at each multiple of the page size: with 15 per page, wallpaper 14 is the
    // last on page 0 and wallpaper 15 opens page 1.
    if (i % WALLPAPERS_PER_PAGE == 0) {
      page = Build(PAGE_TEMPLATE, content ? &content->gameObject() : nullptr);
      if (auto* rt = page ? page->GetComponent<Platform::RectTransform>() : nullptr) {
        // Anchored and pivoted at the left edge, middle height, so a page's x is simply its number
        // times the page width.
        rt->anchorMin = rt->anchorMax = Platform::Vec2(0, 0.5f);
        rt->pivot = Platform::Vec2(0, 0.5f);
        rt->SetAnchoredPosition(Platform::Vec2(pageCount * pageWidth, 0));
      }
      // Counted even if the page could not be built, so later pages keep their places.
      ++pageCount;
    }
    auto* o = Build(WP_BUTTON_TEMPLATE, page);
    auto* button = o ? o->GetComponent<SettingsDialogWPButton>() : nullptr;
    if (!button) continue;
    button->Init(this, i);
    button->SetIsSelected(i == stored);
    wpButtonList.push_back(button);
  }
  // The width sets the scroll range: with three pages the content can move by two page widths,
  // which is why the positions below divide by one less than the page count.
  if (content) content->sizeDelta.x = pageCount * pageWidth;

  // The page positions, 0 to 1 in equal steps.
  scrollContentXPosList.clear();
  // Three pages give a step of 0.5, positions 0, 0.5 and 1, and a threshold of 0.25, half the way
  // to the next page.
  const float step = pageCount > 1 ? 1.0f / static_cast<float>(pageCount - 1) : 1.0f;
  scrollXPosDiffThreshold = step * 0.5f;
  // Adding a fraction such as 1/3 repeatedly may end slightly above 1, so the loop allows a
  // hundredth of a step more and the value is cut to 1. The size test keeps a single page from
  // getting a second position at 1.
  for (float x = 0; x <= 1.0f + step * 0.01f && static_cast<int>(scrollContentXPosList.size()) < pageCount; x += step)
    scrollContentXPosList.push_back(std::fmin(x, 1.0f));

  // The dots under the picker, centred; the arrows on it.
  const Platform::Vec2 maskPos = scrollMask ? scrollMask->anchoredPosition : Platform::Vec2();
  scrollPosDotList.clear();
  for (int i = 0; i < pageCount; ++i) {
    auto* o = Build(DOT_TEMPLATE, &gameObject());
    auto* dot = o ? o->GetComponent<SettingsDialogScrollPosDot>() : nullptr;
    if (!dot) continue;
    dot->Init(this);
    // The row is centred on x = 0: three dots stand at minus one DOT_STEP, 0 and plus one
    // DOT_STEP.
    if (auto* rt = o->GetComponent<Platform::RectTransform>())
      rt->SetAnchoredPosition(Platform::Vec2(-(pageCount - 1) * DOT_STEP * 0.5f + i * DOT_STEP, maskPos.y - DOT_ROW_Y_BELOW));
    scrollPosDotList.push_back(dot);
  }
  if (auto* arrows = Element("ArrowButtons"))
    if (auto* rt = arrows->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition(maskPos);
  if (leftArrowButton) leftArrowButton->Init(this, true);
  if (rightArrowButton) rightArrowButton->Init(this, false);
  if (scrollRect) {
    scrollRect->onBeginDrag.AddListener([this] { OnScrollBeginDrag(); });
    scrollRect->onEndDrag.AddListener([this] { OnScrollEndDrag(); });
  }
  // Gives dots and arrows their first state, so it has to follow the position list, the dots and
  // the arrows' Init. Show moves to the stored page later.
  SnapScrollContentToPos(0, false);

  switches.clear();
  for (const SwitchEntry& entry : SWITCHES) {
    auto* o = Element(entry.element);
    auto* widget = o ? o->GetComponent<SettingsDialogSwitch>() : nullptr;
    if (!widget) continue;
    // Shown as off when there is no retention manager to ask.
    bool isOn = false;
    if (auto* r = m->retentionManager) {
      switch (entry.type) {
        case SettingsDialogSwitchType::SOUND: isOn = r->GetIsSFXOn(); break;
        case SettingsDialogSwitchType::VIBRATION: isOn = r->GetIsVibrationOn(); break;
        case SettingsDialogSwitchType::TIMERS: isOn = r->GetIsTimerOn(); break;
        case SettingsDialogSwitchType::DARK_MODE: isOn = r->GetIsDarkMode(); break;
      }
    }
    widget->Init(this, entry.type, isOn);
    switches.push_back(widget);
  }
}

void SettingsDialog::Show() {
  Dialog::Show();
  // The stored wallpaper may have changed since Init, so the frames are set again on each showing.
  UpdateWPButtons();
  const int stored = manager().retentionManager ? manager().retentionManager->GetWallpaperIndex() : 0;
  // Integer division finds the page: with 15 per page, a stored 17 opens page 1.
  SnapScrollContentToPos(stored / WALLPAPERS_PER_PAGE, false);
}

void SettingsDialog::Hide() {
  // Ends any scrolling still under way before the base hides the dialog.
  if (scrollRect) scrollRect->StopMovement();
  Dialog::Hide();
}

void SettingsDialog::SnapScrollContentToPos(int index, bool isAnimToPos) {
  const int last = static_cast<int>(scrollContentXPosList.size()) - 1;
  // Also covers an empty position list, where last is -1 and no index passes.
  if (index < 0 || index > last) return;
  // Index, dots and arrows change at once, even when the scroll itself is animated, so another
  // arrow click during the tween counts from the target page.
  currentScrollContentXPosIndex = index;
  for (size_t i = 0; i < scrollPosDotList.size(); ++i) scrollPosDotList[i]->SetIsActive(static_cast<int>(i) == index);
  if (leftArrowButton) leftArrowButton->SetIsActive(index != 0);
  if (rightArrowButton) rightArrowButton->SetIsActive(index != last);
  if (!scrollRect) return;
  const float x = scrollContentXPosList[static_cast<size_t>(index)];
  if (!isAnimToPos) {
    scrollRect->SetHorizontalNormalizedPosition(x);
    return;
  }
  // A tween still running is stopped first, or two would move the content at the same time.
  scrollTween.Kill();
  scrollTween = Platform::HorizontalNormalizedPos(*scrollRect, x, SNAP_SECONDS).SetEase(Platform::Ease::OutQuad);
}

// The drag takes over from a snap in progress, which would otherwise pull against the finger.
void SettingsDialog::OnScrollBeginDrag() { scrollTween.Kill(); }

void SettingsDialog::OnScrollEndDrag() {
  if (!scrollRect) return;
  // Read before StopMovement, which ends the movement that this speed describes.
  const float vx = scrollRect->velocity.x;
  scrollRect->StopMovement();
  const float pos = scrollRect->horizontalNormalizedPosition();
  const int count = static_cast<int>(scrollContentXPosList.size());
  // Already exactly on a page: no animation is needed, only the index, dots and arrows are brought
  // up to date. This is tested before the speed.
  for (int i = 0; i < count; ++i)
    if (scrollContentXPosList[static_cast<size_t>(i)] == pos) return SnapScrollContentToPos(i, false);
  // A slow release goes to the first page within half a step. With positions 0, 0.5 and 1, a
  // release at 0.3 is 0.3 from page 0, over the 0.25 limit, and 0.2 from page 1, so page 1 is
  // chosen.
  if (std::fabs(vx) <= FLING_SPEED) {
    // Past an end no page lies within half a step: the content springs back by itself.
    for (int i = 0; i < count; ++i)
      if (std::fabs(scrollContentXPosList[static_cast<size_t>(i)] - pos) <= scrollXPosDiffThreshold)
        return SnapScrollContentToPos(i, true);
    return;
  }
  // A fling moves one page from the current index, however far the drag went. Content moving left,
  // with negative speed, brings the next page.
  if (vx < 0 && currentScrollContentXPosIndex < count - 1) SnapScrollContentToPos(currentScrollContentXPosIndex + 1, true);
  if (vx > 0 && currentScrollContentXPosIndex > 0) SnapScrollContentToPos(currentScrollContentXPosIndex - 1, true);
}

// The range is tested here as well as by the arrow's own flag, so the index stays within the list.
void SettingsDialog::OnArrowButtonClicked(bool isLeft) {
  const int last = static_cast<int>(scrollContentXPosList.size()) - 1;
  if (isLeft && currentScrollContentXPosIndex > 0) SnapScrollContentToPos(currentScrollContentXPosIndex - 1, true);
  if (!isLeft && currentScrollContentXPosIndex < last) SnapScrollContentToPos(currentScrollContentXPosIndex + 1, true);
}

Platform::Task<void> SettingsDialog::OnWPIconButtonClicked(int wallpaperIndex) {
  // Stays set until the load has ended and the frames are settled; the buttons test it before they
  // call here.
  isBusy = true;
  if (vibrationManager) vibrationManager->Vibrate();
  // The frame moves to the clicked wallpaper at once, before the load has finished.
  for (auto* button : wpButtonList) button->SetIsSelected(button->wallpaperIndex == wallpaperIndex);
  bool isLoaded = false;
  if (auto* main = manager().mainManager) {
    try {
      // A TaskError is caught here and leaves isLoaded false, because the button that starts this
      // task drops its result.
      isLoaded = co_await main->LoadAndSetWallpaper(wallpaperIndex);
    } catch (const Platform::TaskError& e) {
      Platform::Log::Warn(std::string("settings: background not applied: ") + e.what());
    }
  }
  // After a failed load (its alert shows) the frame goes back to the stored background.
  if (!isLoaded) UpdateWPButtons();
  isBusy = false;
}

// Takes the stored index as the truth, and wallpaper 0 when there is no retention manager.
void SettingsDialog::UpdateWPButtons() {
  const int stored = manager().retentionManager ? manager().retentionManager->GetWallpaperIndex() : 0;
  for (auto* button : wpButtonList) button->SetIsSelected(button->wallpaperIndex == stored);
}

// Sound and vibration are flipped by their own managers, which return the new state. Timers and
// dark mode are flipped and saved here, then passed to the main manager. If the manager holding
// the setting is missing, the click returns early and the switch keeps its picture.
void SettingsDialog::OnSwitchClicked(SettingsDialogSwitchType type) {
  auto& m = manager();
  bool isOn = false;
  switch (type) {
    case SettingsDialogSwitchType::SOUND:
      if (!audioManager) return;
      isOn = audioManager->ToggleIsSFXOn();
      break;
    case SettingsDialogSwitchType::VIBRATION:
      if (!vibrationManager) return;
      isOn = vibrationManager->ToggleIsVibrationOn();
      break;
    case SettingsDialogSwitchType::TIMERS:
      if (!m.retentionManager) return;
      isOn = !m.retentionManager->GetIsTimerOn();
      m.retentionManager->SetIsTimerOn(isOn);
      // Saved before the main manager is told, so the new value is already stored when the game
      // reacts.
      m.retentionManager->SaveLocalData();
      if (m.mainManager) m.mainManager->OnUpdateIsTimerOn(isOn);
      break;
    case SettingsDialogSwitchType::DARK_MODE:
      if (!m.retentionManager) return;
      isOn = !m.retentionManager->GetIsDarkMode();
      m.retentionManager->SetIsDarkMode(isOn);
      m.retentionManager->SaveLocalData();
      if (m.mainManager) m.mainManager->OnUpdateIsDarkMode(isOn);
      break;
  }
  for (auto* widget : switches)
    if (widget->type == type) widget->UpdateImage(isOn);
  // Called after the toggle, so for the vibration switch the setting has already changed.
  if (vibrationManager) vibrationManager->Vibrate();
}

// ---- its show and hide

void DialogsScreenManager::ShowSettingsDialog() {
  // Needs no setup callback, since Show reads the stored wallpaper itself.
  ShowDialog(*settingsDialog);
}

void DialogsScreenManager::HideSettingsDialog(SettingsDialogOnHideAction) {
  // The follow-up is empty, so nothing more is started here once the dialog has gone.
  if (settingsDialog) HideDialog(*settingsDialog, {});
}

}  // namespace Tessarine::DialogsScreen

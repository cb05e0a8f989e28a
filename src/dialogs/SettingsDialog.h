#pragma once
// The player's settings: four switches (sound, vibration, timers, dark mode) that act and save
// at once, and a picker of the 80 backgrounds on pages of 15 that the player swipes or steps
// through. A background tap loads and applies it at once.
#include <vector>

#include "core/Constants.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogActions.h"
#include "platform/motion/Task.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {
class ScrollRect;
}

namespace Tessarine::DialogsScreen {

class SettingsDialog;

// One background's thumbnail in its frame.
class SettingsDialogWPButton : public Platform::Component {
 public:
  void Init(SettingsDialog* dialog, int wallpaperIndex);
  void SetIsSelected(bool isSelected);
  // Ignored when it is the chosen one or another is loading.
  void OnButtonClicked();

  SettingsDialog* settingsDialog = nullptr;
  Platform::Image* frameImage = nullptr;
  int wallpaperIndex = 0;
  bool isSelected = false;
};

// The dot of one page.
class SettingsDialogScrollPosDot : public Platform::Component {
 public:
  void Init(SettingsDialog* dialog);
  void SetIsActive(bool isActive);

  Platform::SpritePtr activeSprite;
  Platform::SpritePtr inactiveSprite;
  SettingsDialog* settingsDialog = nullptr;
  Platform::Image* image = nullptr;
};

// A step to the page before or after; inactive at its end.
class SettingsDialogArrowButton : public Platform::Component {
 public:
  void Init(SettingsDialog* dialog, bool isLeft);
  void SetIsActive(bool isActive);
  void OnClick();

  Platform::SpritePtr activeSprite;
  Platform::SpritePtr inactiveSprite;
  SettingsDialog* settingsDialog = nullptr;
  Platform::Image* icon = nullptr;
  bool isActive = false;
  bool isLeft = false;
};

// One on-off setting.
class SettingsDialogSwitch : public Platform::Component {
 public:
  void Init(SettingsDialog* dialog, Core::Constants::SettingsDialogSwitchType type, bool isOn);
  void UpdateImage(bool isOn);
  void OnClick();

  Platform::SpritePtr offSprite;
  Platform::SpritePtr onSprite;
  SettingsDialog* settingsDialog = nullptr;
  Platform::Image* image = nullptr;
  Core::Constants::SettingsDialogSwitchType type = Core::Constants::SettingsDialogSwitchType::SOUND;
};

class SettingsDialog : public Dialog {
 public:
  static constexpr int WALLPAPERS_PER_PAGE = 15;
  static constexpr int WALLPAPER_COUNT = Core::Constants::WALLPAPER_MAX_INDEX + 1;
  // A release slower than this snaps to the nearest page; a faster one turns a page.
  static constexpr float FLING_SPEED = 1000;
  static constexpr float SNAP_SECONDS = 0.3f;
  // The dot row below the picker, and the step between dots.
  static constexpr float DOT_ROW_Y_BELOW = 520;
  static constexpr float DOT_STEP = 60;
  static constexpr const char* PAGE_TEMPLATE = "Templates/Dialogs/SettingsDialogPage.json";
  static constexpr const char* WP_BUTTON_TEMPLATE = "Templates/Dialogs/SettingsDialogWPButton.json";
  static constexpr const char* DOT_TEMPLATE = "Templates/Dialogs/SettingsDialogScrollPosDot.json";

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // Builds the pages, the dots, the arrows and the switches, once per run.
  void Init(DialogsScreenManager* manager) override;
  // Opens on the page of the chosen background, its frame on it.
  void Show() override;
  // Stops the picker's glide, then slides out.
  void Hide() override;

  // Shows a page: its dot, the arrows' states, the scroll position (at once or in 0.3 s).
  void SnapScrollContentToPos(int scrollContentXPosIndex, bool isAnimToPos);
  void OnScrollBeginDrag();
  // A slow release snaps to the page within half a step, a fling turns one page.
  void OnScrollEndDrag();
  void OnArrowButtonClicked(bool isLeft);
  // Loads and applies a background; the frames follow the stored choice when it fails.
  Platform::Task<void> OnWPIconButtonClicked(int wallpaperIndex);
  // Each frame on exactly the stored choice.
  void UpdateWPButtons();
  void OnSwitchClicked(Core::Constants::SettingsDialogSwitchType type);

  Platform::SpritePtr wpIconFrameSelected;
  Platform::SpritePtr wpIconFrameUnselected;
  Platform::ScrollRect* scrollRect = nullptr;
  Platform::RectTransform* scrollMask = nullptr;
  std::vector<SettingsDialogWPButton*> wpButtonList;
  float scrollXPosDiffThreshold = 0;
  std::vector<float> scrollContentXPosList;
  int currentScrollContentXPosIndex = 0;
  Platform::Tween scrollTween;
  SettingsDialogArrowButton* leftArrowButton = nullptr;
  SettingsDialogArrowButton* rightArrowButton = nullptr;
  std::vector<SettingsDialogScrollPosDot*> scrollPosDotList;
  std::vector<SettingsDialogSwitch*> switches;
  bool isBusy = false;

 private:
  Platform::GameObject* Build(const char* address, Platform::GameObject* parent);
};

}  // namespace Tessarine::DialogsScreen

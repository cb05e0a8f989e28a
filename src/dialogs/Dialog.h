#pragma once
// The base of every dialog: the slide in from above the screen and back, the guarded buttons
// and the texts, all driven by the dialog's descriptor. The layout (a template under
// assets/Templates/Dialogs/) and the descriptor are data; a dialog's own class holds only its
// Set and its outcomes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Tessarine::Platform
namespace Tessarine::Core {
class AudioManager;
class VibrationManager;
}  // namespace Tessarine::Core

namespace Tessarine::DialogsScreen {

class Dialog;
class DialogsScreenManager;

// When a button ignores a press.
enum DialogGuard : uint8_t {
  GUARD_SLIDING = 1,         // the dialog slides in or out
  GUARD_VIDEO_PLAYING = 2,   // a rewarded video plays
  GUARD_NO_VIDEO_READY = 4,  // no rewarded video is ready
  GUARD_BUSY = 8,            // the dialog is busy (its reward animation)
};

// A button: its element, its guards and what an accepted press does (most often the hide
// operation with the button's action).
struct DialogButton {
  std::string element;
  uint8_t guards = GUARD_SLIDING;
  std::function<void(Dialog&)> onPress;
  // Most buttons buzz before they act.
  bool vibrates = true;
};

// A watch-video button: its element, the placement it asks for, its colour while a video is
// ready, whether it follows the availability of videos, and what the received reward does.
struct DialogWatchVideoButton {
  std::string element;
  std::string placement;
  Platform::Color enabledColor = Platform::Color::FromBytes(126, 190, 34);
  bool isGreyedByAvailability = true;
  std::function<void(Dialog&)> onReward;
  // Optional: the placement when it depends on the showing, a step before the video, and what
  // a video that fails to show does.
  std::function<std::string(const Dialog&)> placementOf;
  std::function<void(Dialog&)> onPress;
  std::function<void(Dialog&)> onFailure;
};

// What a dialog class is, as data.
struct DialogDescriptor {
  std::string className;
  // The template the dialog is built from.
  std::string layout;
  // Text element → language key, set at Init and on a language change.
  std::vector<std::pair<std::string, std::string>> texts;
  // The elements of texts shown in upper case (by code point, in no particular language).
  std::vector<std::string> upperCaseTexts;
  std::vector<DialogButton> buttons;
  std::vector<DialogWatchVideoButton> watchVideoButtons;
  // Turns "SunrayMask/Sunray" by −50° per second while the dialog is shown.
  bool hasSunray = false;
  // Can be accompanied by the bingo button bar, and sits lower while it shows.
  bool carriesBingoBar = false;
};

class Dialog : public Platform::Component {
 public:
  // The greyed look of a watch-video button without a video.
  static inline const Platform::Color WATCH_VIDEO_GREY = Platform::Color::FromBytes(105, 105, 105);
  // Slide time in and out, in seconds.
  static constexpr float SLIDE_SECONDS = 0.3f;
  // The sun rays' turn, degrees per second.
  static constexpr float SUNRAY_DEGREES_PER_SECOND = -50.0f;

  // The creation step, once the layout is built: takes the rectangle and finds the elements.
  virtual void Create();
  // Keeps the manager, fits and places the dialog hidden, sets the texts and binds the buttons.
  virtual void Init(DialogsScreenManager* manager);
  // Scales the dialog down to 95% of its parent in the tighter dimension, if it is larger.
  virtual void FitInParent();
  // Slides the dialog in to shownPos.
  virtual void Show();
  // Slides the dialog out to hiddenPos.
  virtual void Hide();
  // Whether the bingo button bar above this dialog may open the card now.
  virtual bool CheckIfBingoButtonBarClickAllowed() const;
  // Activates or deactivates the dialog object.
  void SetVisible(bool isVisible);

  // The class's descriptor.
  virtual const DialogDescriptor& descriptor() const = 0;
  // Re-reads the language texts.
  virtual void OnUpdateLanguage() { SetTexts(); }
  // Enables or greys the watch-video buttons that follow the availability of videos.
  virtual void OnRAAvailabilityChanged(bool isAvailable);
  void SetWatchAdButtonIsInteractable(bool isInteractable);
  // The same, by whether a rewarded video is ready now (at a show).
  void SetWatchAdButtonByAvailability();
  // Busy with its own animation (the reward dialogs); a guarded button ignores presses.
  virtual bool IsBusy() const { return false; }
  // Whether a rewarded video plays now.
  bool IsVideoPlaying() const;
  // Finishes a running slide-out at once (the fade of the cover ends with it).
  void FinishHide();
  // Shown or sliding in: a hide would act.
  bool IsHideable() const;
  // An element of the layout by path, or null.
  Platform::GameObject* Element(const std::string& path) const;
  // The button of an element, or null (logged).
  Platform::Button* ButtonOf(const std::string& element) const;
  // The text of an element's Text (or of its "LabelText" child), or null.
  Platform::Text* TextOf(const std::string& path) const;

  DialogsScreenManager& manager() const { return *dialogsScreenManager; }

  DialogsScreenManager* dialogsScreenManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  Core::VibrationManager* vibrationManager = nullptr;
  Platform::RectTransform* rectTransform = nullptr;
  Platform::Vec2 hiddenPos;
  Platform::Vec2 shownPos;
  // The two shown positions of a dialog that carries the bingo button bar.
  Platform::Vec2 origShownPos;
  Platform::Vec2 offsetShownPos;
  bool isTransitioning = false;
  bool isShowing = false;
  // From Hide to the end of the slide-out.
  bool isHiding = false;

 protected:
  void Update() override;
  // Sets every descriptor text in the player's language.
  void SetTexts();
  // Wires the descriptor's buttons to the elements found now (a dialog that rebuilds its
  // elements wires the new ones again).
  void BindButtons();
  // The text of a language key in the player's language.
  std::string LangString(const std::string& key) const;
  // The game's store page, the link that the shares carry ("" without a store).
  std::string StorePageURL() const;
  // Runs then once the slide-in has ended (the same frame isShowing becomes true).
  void WhenShown(std::function<void()> then);
  // Picks the shown position by whether the bingo button bar became visible.
  void PickBingoBarShownPos();
  // Sets the picture's scale to 0 and, once the slide-in has ended, scales it to 1 with out-back
  // easing; the tween is kept in into.
  void ScaleInWhenShown(Platform::Transform& picture, Platform::Tween& into, float seconds);

 private:
  void OnButton(const DialogButton& entry);
  void OnWatchVideoButton(const DialogWatchVideoButton& entry);
  bool IsRefused(uint8_t guards) const;

  Platform::Transform* sunray_ = nullptr;
  Platform::Tween slide_;
};

// A button whose accepted press calls one of the manager's hide operations with its action.
template <typename Action>
DialogButton HideButton(std::string element, void (DialogsScreenManager::*hide)(Action), Action action,
                            uint8_t guards = GUARD_SLIDING) {
  return {std::move(element), guards, [hide, action](Dialog& dialog) { (dialog.manager().*hide)(action); }};
}

}  // namespace Tessarine::DialogsScreen

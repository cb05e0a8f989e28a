/*
 * Carries a dialog through its life: Create finds the parts, Init computes the two resting
 * positions and binds the buttons, then Show and Hide slide between those positions. The flags
 * isTransitioning, isShowing and isHiding record the phase, and the button guards, the sun rays
 * and the WhenShown steps read them. Presses pass through IsRefused before a descriptor callback
 * runs. Listeners hold references into the descriptor, so it has to outlive the dialog.
 */
#include "dialogs/Dialog.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "services/AdsManager.h"

namespace Tessarine::DialogsScreen {

using Platform::Vec2;

void Dialog::Create() {
  rectTransform = gameObject().GetComponent<Platform::RectTransform>();
  if (descriptor().hasSunray)
    if (auto* rays = Element("SunrayMask/Sunray")) sunray_ = &rays->transform();
}

void Dialog::Init(DialogsScreenManager* manager) {
  dialogsScreenManager = manager;
  audioManager = manager->audioManager;
  vibrationManager = manager->vibrationManager;
  // Comes before hiddenPos is computed, because that uses the scale set here.
  FitInParent();
  const float height = rectTransform ? rectTransform->size().y : 0;
  // Adds half the scaled height to the base: base 1000, scale 0.8 and height 600 give 1000 + 240 =
  // 1240.
  hiddenPos = Vec2(0, manager->dialogBaseHiddenYPos + transform().localScale.x * height * 0.5f);
  shownPos = Vec2(0, 0);
  if (rectTransform) rectTransform->SetAnchoredPosition(hiddenPos);
  SetVisible(false);
  isTransitioning = false;
  isShowing = false;
  isHiding = false;

  const DialogDescriptor& d = descriptor();
  if (d.carriesBingoBar) {
    // Both positions are kept so that each showing can choose again; shownPos stays the plain one
    // until PickBingoBarShownPos runs.
    origShownPos = shownPos;
    offsetShownPos = Vec2(shownPos.x, shownPos.y + manager->GetDialogBingoButtonYPosOffset(*this));
  }
  OnUpdateLanguage();
  BindButtons();
}

void Dialog::BindButtons() {
  const DialogDescriptor& d = descriptor();
  // The entry is captured by reference, not copied. Nothing here removes earlier listeners, so
  // binding is meant for elements that have none yet.
  for (const DialogButton& entry : d.buttons)
    if (auto* button = ButtonOf(entry.element)) button->onClick.AddListener([this, &entry] { OnButton(entry); });
  for (const DialogWatchVideoButton& entry : d.watchVideoButtons)
    if (auto* button = ButtonOf(entry.element)) button->onClick.AddListener([this, &entry] { OnWatchVideoButton(entry); });
}

Platform::Button* Dialog::ButtonOf(const std::string& element) const {
  auto* object = Element(element);
  auto* button = object ? object->GetComponent<Platform::Button>() : nullptr;
  if (!button) Platform::Log::Error(descriptor().className + " has no button \"" + element + "\"");
  return button;
}

void Dialog::FitInParent() {
  auto* parent = rectTransform ? rectTransform->parentRectTransform() : nullptr;
  if (!parent) return;
  const Vec2 own = rectTransform->size();
  const Vec2 room = parent->size();
  // A parent without a size would make the ratios below divide by zero.
  if (room.x <= 0 || room.y <= 0) return;
  const float r = std::max(own.x / room.x, own.y / room.y);
  // The larger ratio decides, so both dimensions fit. A 900 by 1200 dialog in a 1000 by 1000
  // parent has r = 1.2 and a scale of about 0.79, which makes it 950 high; at r = 0.9 the scale is
  // left alone.
  if (r > 0.95f) transform().localScale = Platform::Vec3(0.95f / r, 0.95f / r, 1);
}

void Dialog::Show() {
  isTransitioning = true;
  isHiding = false;
  SetVisible(true);
  // Stops a slide-out still under way, whose finish step would deactivate the dialog that is being
  // shown.
  slide_.Kill();
  if (rectTransform)
    slide_ = Platform::AnchorPos(*rectTransform, shownPos, SLIDE_SECONDS)
                 .SetEase(Platform::Ease::OutQuad)
                 .OnComplete([this] {
                   isTransitioning = false;
                   isShowing = true;
                 });
  if (audioManager) audioManager->PlayDialogShow();
}

// Clears isShowing at once, not at the end, so the sun rays stop as the slide-out begins.
void Dialog::Hide() {
  isTransitioning = true;
  isShowing = false;
  isHiding = true;
  // A slide-in left running would set isShowing again when it completed.
  slide_.Kill();
  // Shared by both paths below: without a rectangle there is nothing to slide, and the dialog is
  // hidden immediately.
  auto finish = [this] {
    SetVisible(false);
    isTransitioning = false;
    isHiding = false;
  };
  if (rectTransform)
    slide_ = Platform::AnchorPos(*rectTransform, hiddenPos, SLIDE_SECONDS)
                 .SetEase(Platform::Ease::InQuad)
                 .OnComplete(finish);
  else
    finish();
  if (audioManager) audioManager->PlayDialogHide();
}

void Dialog::FinishHide() {
  // The check keeps a running slide-in from being jumped to its end; completing the slide-out runs
  // its finish step.
  if (isHiding) slide_.Complete();
}

// Tests isHiding instead of isTransitioning, so a dialog still sliding in can be hidden.
bool Dialog::IsHideable() const { return gameObject().activeSelf() && !isHiding; }

bool Dialog::CheckIfBingoButtonBarClickAllowed() const { return !isTransitioning; }

void Dialog::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void Dialog::Update() {
  if (!sunray_ || !isShowing) return;
  // Scaled by the frame time to keep the speed independent of the frame rate: a frame of 0.02 s
  // turns the rays by -1 degree.
  if (const auto* clock = scene().Service<Platform::Clock>())
    sunray_->localRotationZ += SUNRAY_DEGREES_PER_SECOND * clock->deltaTime();
}

Platform::GameObject* Dialog::Element(const std::string& path) const { return gameObject().FindChild(path); }

Platform::Text* Dialog::TextOf(const std::string& path) const {
  auto* object = Element(path);
  if (!object) return nullptr;
  // The element's own Text wins; the child is the fallback, which lets a descriptor name a button
  // to set its caption.
  if (auto* text = object->GetComponent<Platform::Text>()) return text;
  auto* label = object->FindChild("LabelText");
  return label ? label->GetComponent<Platform::Text>() : nullptr;
}

std::string Dialog::LangString(const std::string& key) const {
  auto& m = manager();
  // Without these managers the key itself becomes the visible text.
  if (!m.assetsManager || !m.retentionManager) return key;
  return m.assetsManager->GetLangString(key, m.retentionManager->GetLangCode());
}

std::string Dialog::StorePageURL() const {
  const auto* app = scene().Service<Platform::Application>();
  const auto* settings = scene().Service<Platform::Settings>();
  return app && settings ? Core::Helper::GetAppStoreURL(*app, *settings) : "";
}

void Dialog::SetTexts() {
  const DialogDescriptor& d = descriptor();
  for (const auto& [element, key] : d.texts) {
    auto* text = TextOf(element);
    if (!text) continue;
    // upperCaseTexts is matched by element name, not by language key.
    const bool isUpper = std::find(d.upperCaseTexts.begin(), d.upperCaseTexts.end(), element) != d.upperCaseTexts.end();
    text->text = isUpper ? Platform::Utf8::ToUpperInvariant(LangString(key)) : LangString(key);
  }
}

void Dialog::WhenShown(std::function<void()> then) {
  StartRoutine([this, then = std::move(then)]() -> Platform::Routine {
    // isShowing turns true only when a slide-in completes, so a Hide during the slide-in leaves
    // the step waiting.
    co_await Platform::WaitUntil([this] { return isShowing; });
    then();
  });
}

// The picture and the tween are held by reference until the slide-in ends, so both must live at
// least that long.
void Dialog::ScaleInWhenShown(Platform::Transform& picture, Platform::Tween& into, float seconds) {
  picture.localScale = Platform::Vec3(0, 0, 1);
  WhenShown([&picture, &into, seconds] { into = Platform::Scale(picture, 1.0f, seconds).SetEase(Platform::Ease::OutBack); });
}

void Dialog::PickBingoBarShownPos() {
  // Call it before Show, which reads shownPos when it builds the slide. The two sources are filled
  // in Init only for a descriptor with carriesBingoBar.
  shownPos = manager().CheckIfBingoButtonBarVisible() ? offsetShownPos : origShownPos;
}

bool Dialog::IsVideoPlaying() const {
  const auto* ads = dialogsScreenManager ? dialogsScreenManager->adsManager : nullptr;
  return ads && ads->isShowingRewardedAd;
}

// Each guard is one bit and any match refuses the press: GUARD_SLIDING | GUARD_BUSY is 9 and tests
// only those two. A missing ads manager counts as no video ready.
bool Dialog::IsRefused(uint8_t guards) const {
  const auto* ads = dialogsScreenManager ? dialogsScreenManager->adsManager : nullptr;
  if ((guards & GUARD_SLIDING) && isTransitioning) return true;
  if ((guards & GUARD_VIDEO_PLAYING) && IsVideoPlaying()) return true;
  if ((guards & GUARD_NO_VIDEO_READY) && !(ads && ads->CheckIfRewardedAdReady())) return true;
  if ((guards & GUARD_BUSY) && IsBusy()) return true;
  return false;
}

void Dialog::OnButton(const DialogButton& entry) {
  // Checked first, so a refused press does not vibrate either.
  if (IsRefused(entry.guards)) return;
  if (entry.vibrates && vibrationManager) vibrationManager->Vibrate();
  if (entry.onPress) entry.onPress(*this);
}

void Dialog::OnWatchVideoButton(const DialogWatchVideoButton& entry) {
  // These guards are fixed for every watch-video button. The no-video guard also ensures that
  // adsManager is set when it is dereferenced below.
  if (IsRefused(GUARD_SLIDING | GUARD_VIDEO_PLAYING | GUARD_NO_VIDEO_READY | GUARD_BUSY)) return;
  if (vibrationManager) vibrationManager->Vibrate();
  if (entry.onPress) entry.onPress(*this);
  // The video outlasts this call and the dialog may be gone when it ends, so the callbacks test
  // this reference before using it.
  Platform::Ref<Dialog> self(this);
  // Stays empty when the entry has no failure step.
  std::function<void()> onFailure;
  if (entry.onFailure)
    onFailure = [self, &entry] {
      if (self) entry.onFailure(*self);
    };
  manager().adsManager->ShowRewardedAd(
      entry.placementOf ? entry.placementOf(*this) : entry.placement,
      [self, &entry] {
        if (self && entry.onReward) entry.onReward(*self);
      },
      onFailure, {});
}

void Dialog::OnRAAvailabilityChanged(bool isAvailable) { SetWatchAdButtonIsInteractable(isAvailable); }

void Dialog::SetWatchAdButtonByAvailability() {
  const auto* ads = dialogsScreenManager ? dialogsScreenManager->adsManager : nullptr;
  SetWatchAdButtonIsInteractable(ads && ads->CheckIfRewardedAdReady());
}

void Dialog::SetWatchAdButtonIsInteractable(bool isInteractable) {
  for (const DialogWatchVideoButton& entry : descriptor().watchVideoButtons) {
    if (!entry.isGreyedByAvailability) continue;
    auto* button = ButtonOf(entry.element);
    // The colour is written only when the state changes, so a button already in the requested
    // state keeps its present colour.
    if (!button || button->interactable == isInteractable) continue;
    button->interactable = isInteractable;
    if (auto* image = button->gameObject().GetComponent<Platform::Image>())
      image->color = isInteractable ? entry.enabledColor : WATCH_VIDEO_GREY;
  }
}

}  // namespace Tessarine::DialogsScreen

/*
 * Runs the puzzle clock on one float, currentSeconds, from which the text, bars and pie are
 * derived. Init finds the parts and InitElements measures the bars; both must come before Set,
 * which loads the starting time. UpdateTime then moves the time by one frame, and in a countdown a
 * change of the shown second triggers the warning and the time-up. The mode is not stored here but
 * read from the game screen, which must have chosen it before Set is called. Clear stops the
 * animations and empties the state for the next puzzle.
 */
#include "gamescreen/HeaderClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/motion/Clock.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::GameMode;

namespace {
// The added time stays for 1.8 seconds and then goes in 0.35, so a flash lasts 2.15 seconds.
constexpr float kFlashHoldSeconds = 1.8f;
constexpr float kFlashFadeSeconds = 0.35f;
// The fixed partial pie of a clock that counts up.
constexpr float kInfiniteLeftFillDegrees = 122.4f;

// Null means either that the child is missing or that it lacks the component. The users of the
// parts check for it.
template <typename T>
T* PartOf(Platform::GameObject& root, const char* path) {
  auto* object = root.FindChild(path);
  return object ? object->GetComponent<T>() : nullptr;
}

// Changes the width and keeps the height; a null object or one without a rectangle is ignored.
void SetWidth(Platform::GameObject* object, float width) {
  if (auto* rect = object ? object->GetComponent<Platform::RectTransform>() : nullptr)
    rect->SetSizeDelta({width, rect->sizeDelta.y});
}

float WidthOf(Platform::GameObject* object) {
  auto* rect = object ? object->GetComponent<Platform::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta.x : 0;
}

void SetColor(Platform::Graphic* graphic, Platform::Color color) {
  if (graphic) graphic->color = color;
}

void SetFillColor(Platform::GameObject* fill, Platform::Color color) {
  if (auto* image = fill ? fill->GetComponent<Platform::Image>() : nullptr) image->color = color;
}

void SetRotation(Platform::GameObject* object, float degrees) {
  if (object) object->transform().localRotationZ = degrees;
}

}  // namespace

void HeaderClock::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  Platform::GameObject& root = gameObject();
  centreBackground = PartOf<Platform::Image>(root, "Background");
  iconFrame = PartOf<Platform::Image>(root, "Icon");
  iconFillRight = root.FindChild("Icon/RightHalf/Fill");
  iconFillLeft = root.FindChild("Icon/LeftHalf/Fill");
  timeText = PartOf<Platform::Text>(root, "Text");
  infinityIcon = root.FindChild("Infinity");
  extraTimeBackground = PartOf<Platform::Image>(root, "ExtraTimeBackground");
  extraTimeText = PartOf<Platform::Text>(root, "ExtraTimeText");
  barRight = root.FindChild("BarRight");
  barLeft = root.FindChild("BarLeft");
  if (extraTimeBackground) extraTimeBackground->gameObject().SetActive(false);
  if (infinityIcon) infinityIcon->SetActive(false);
  if (extraTimeText) extraTimeText->gameObject().SetActive(false);
  isCountdownActive = false;
  isTutorial = false;
  SetVisible(false);
}

void HeaderClock::InitElements() {
  const float safeAreaWidth =
      mainManager && mainManager->navScreenManager ? mainManager->navScreenManager->SafeAreaWidth() : 0;
  // The extra width is split between the two bars: a safe area 200 wider than the reference adds
  // 100 to each, making a background of 730. A narrower one leaves the base widths.
  const float widening = std::max(0.0f, safeAreaWidth - Screens::NavScreenManager::REFERENCE_WIDTH) / 2;
  for (auto* bar : {barRight, barLeft}) {
    if (!bar) continue;
    SetWidth(bar->FindChild("Background"), BAR_BACKGROUND_WIDTH + widening);
    SetWidth(bar->FindChild("Outline"), BAR_OUTLINE_WIDTH + widening);
    bar->SetActive(false);
  }
  // Measured after the widening, because DrawBarsAndIcon sizes the fills as fractions of these
  // widths. A missing bar measures 0.
  progBarRightMaxWidth = WidthOf(barRight ? barRight->FindChild("Background") : nullptr);
  progBarLeftMaxWidth = WidthOf(barLeft ? barLeft->FindChild("Background") : nullptr);
  ForceCountdownOff();
}

void HeaderClock::Set(int seconds, int extraSeconds_) {
  extraSeconds = extraSeconds_;
  isTutorial = seconds == -2;
  // The special values -1 and -2 with no extra time come out as 0. The sum is 64-bit so that large
  // values cannot overflow.
  const int64_t total = std::max<int64_t>(0, int64_t{seconds} + extraSeconds_);
  initialSeconds = static_cast<float>(total);
  currentSeconds = initialSeconds;
  displayedSeconds = static_cast<int>(std::ceil(currentSeconds));
  // Written directly, since RefreshDisplay would skip the text now that displayedSeconds already
  // holds the value.
  if (timeText) timeText->text = SecondsToTimeString(displayedSeconds);
  // The fallback mode counts neither up nor down, so a clock without a game screen stands still.
  const GameMode mode = mainManager && mainManager->gameScreenManager ? mainManager->gameScreenManager->mode
                                                                       : GameMode::DAILY_PUZZLE;
  if (mode == GameMode::INFINITE) {
    // Set once per puzzle, as counting up does not redraw the pie.
    SetRotation(iconFillLeft, kInfiniteLeftFillDegrees);
    SetRotation(iconFillRight, 0);
    SetIsTimeVisible(seconds != -1);
  } else if (IsCountdownMode()) {
    if (barRight) barRight->SetActive(true);
    if (barLeft) barLeft->SetActive(true);
    DrawBarsAndIcon();
    SetIsTimeVisible(!isTutorial);
  }
}

void HeaderClock::UpdateTime() {
  const auto* clock = scene().Service<Platform::Clock>();
  const float dt = clock ? clock->deltaTime() : 0;
  // Counted before the tutorial check, so elapsed time grows in the tutorial and in untimed modes
  // too.
  elapsedSeconds += dt;
  if (isTutorial) return;
  // The extra time is already part of currentSeconds. This plays its flash, and the reset keeps it
  // from replaying on the next frame.
  if (extraSeconds > 0) {
    PlayExtraTimeAnim(extraSeconds);
    extraSeconds = 0;
  }
  const GameMode mode = mainManager && mainManager->gameScreenManager ? mainManager->gameScreenManager->mode
                                                                       : GameMode::DAILY_PUZZLE;
  if (mode == GameMode::INFINITE) {
    currentSeconds += dt;
    RefreshDisplay();
    // Counting up ends here, so it meets neither the warning nor the time-up.
    return;
  }
  if (!IsCountdownMode()) return;
  currentSeconds = std::max(0.0f, currentSeconds - dt);
  DrawBarsAndIcon();
  const int before = displayedSeconds;
  RefreshDisplay();
  // What follows runs once per change of the shown second. At 0 the time and the display both stay
  // put, so the time-up is not reported again unless time is added. A puzzle that starts at 10
  // seconds gets its warning when the display turns to 9.
  if (displayedSeconds == before) return;
  const bool isWarning = displayedSeconds <= COUNTDOWN_WARNING_SECONDS;
  if (isWarning != isCountdownActive) SetIsCountdownActive(isWarning, true);
  if (displayedSeconds <= 0 && mainManager && mainManager->gameScreenManager) mainManager->gameScreenManager->OnTimesUp();
}

void HeaderClock::DrawBarsAndIcon() {
  // The right bar holds the upper half of the time and the left bar the lower, so the right one
  // drains first. At 0.75 right is 0.5 and left is 1; at 0.25 right is 0 and left is 0.5.
  const float f = currentSeconds / initialSeconds;
  float left = 0, right = 0;
  // With no starting time the division is 0 / 0, which gives NaN; both bars are then drawn empty.
  if (!std::isnan(f) && f >= 0) {
    const float g = std::min(f, 1.0f);
    left = g > 0.5f ? 1 : 2 * g;
    right = g > 0.5f ? (g - 0.5f) * 2 : 0;
  }
  SetWidth(barRight ? barRight->FindChild("Fill") : nullptr, right * progBarRightMaxWidth);
  SetWidth(barLeft ? barLeft->FindChild("Fill") : nullptr, left * progBarLeftMaxWidth);
  // The sides are crossed: the left half of the pie follows the right bar, and the right half the
  // left bar. A full bar gives 0 degrees and an empty one 180, so at 0.75 the left fill stands at
  // 90 and the right at 0.
  SetRotation(iconFillLeft, (1 - right) * 180);
  SetRotation(iconFillRight, (1 - left) * 180);
}

void HeaderClock::RefreshDisplay() {
  // Rounding up keeps 0.2 seconds on display as 1, so 0 appears when the time has really run out.
  const int d = static_cast<int>(std::ceil(currentSeconds));
  if (d == displayedSeconds) return;
  displayedSeconds = d;
  if (timeText) timeText->text = SecondsToTimeString(d);
}

void HeaderClock::ExtendTime(int secondsToAdd) {
  // After a time-up the old full mark is dropped, so 30 added seconds fill the bars. With 20 of 60
  // left, adding 30 gives 50 of 60; with 50 left it gives 80, which becomes the new full mark.
  if (currentSeconds == 0) initialSeconds = 0;
  // Queued for the next UpdateTime, which plays the flash and also brings the text up to date.
  extraSeconds = secondsToAdd;
  // In doubles: a countdown near the float limit gains no wrapped time.
  currentSeconds = static_cast<float>(static_cast<double>(currentSeconds) + secondsToAdd);
  if (initialSeconds < currentSeconds) initialSeconds = currentSeconds;
  // If the new time is still within the warning range, UpdateTime switches the warning on again at
  // the next change of second.
  ForceCountdownOff();
}

void HeaderClock::SetIsCountdownActive(bool isActive, bool isChangeTextColor) {
  // Repeated calls with the same state stop here, so the countdown sound is not started twice.
  if (isCountdownActive == isActive) return;
  auto* audio = mainManager ? mainManager->audioManager : nullptr;
  if (isActive) {
    if (isChangeTextColor) {
      const Platform::Color red = Constants::HEADER_CLOCK_COLOR_COUNTDOWN;
      SetColor(iconFrame, red);
      SetColor(timeText, red);
      SetFillColor(iconFillRight, red);
      SetFillColor(iconFillLeft, red);
      SetBarColor(red);
    }
    if (audio) audio->PlayClockCountdown();
  } else {
    if (isChangeTextColor) {
      const Platform::Color normal = Constants::HEADER_CLOCK_COLOR_NORMAL;
      SetColor(iconFrame, normal);
      SetColor(timeText, normal);
      SetFillColor(iconFillRight, normal);
      SetFillColor(iconFillLeft, normal);
      SetBarColor(Constants::HEADER_CLOCK_BAR_COLOR_NORMAL);
    }
    if (audio) audio->StopClockCountdown();
  }
  // Recorded even when the colours were left alone, so UpdateTime can see that the warning is off
  // and restart it.
  isCountdownActive = isActive;
}

void HeaderClock::SetBarColor(Platform::Color color) {
  for (auto* bar : {barRight, barLeft}) SetFillColor(bar ? bar->FindChild("Fill") : nullptr, color);
}

void HeaderClock::ForceCountdownOff() {
  // Pretending the warning is on gets the call past its early return, so colours and sound are
  // reset whatever the state was.
  isCountdownActive = true;
  SetIsCountdownActive(false, true);
}

void HeaderClock::SetIsTimeVisible(bool isVisible) {
  if (iconFrame) iconFrame->gameObject().SetActive(isVisible);
  if (timeText) timeText->gameObject().SetActive(isVisible);
  if (infinityIcon) infinityIcon->SetActive(!isVisible);
}

void HeaderClock::Clear() {
  // The tweens go first, so that none keeps changing the parts that are reset below.
  KillAnims();
  ForceCountdownOff();
  extraSeconds = 0;
  initialSeconds = 0;
  currentSeconds = 0;
  displayedSeconds = 0;
  elapsedSeconds = 0;
  if (extraTimeText) {
    // The flash shrinks the text to scale 0, so the size must be restored.
    extraTimeText->transform().localScale = {1, 1, 1};
    extraTimeText->text.clear();
    extraTimeText->gameObject().SetActive(false);
  }
  if (timeText) timeText->text.clear();
  if (extraTimeBackground) extraTimeBackground->gameObject().SetActive(false);
  if (barRight) barRight->SetActive(false);
  if (barLeft) barLeft->SetActive(false);
  SetIsTimeVisible(true);
}

void HeaderClock::PlayExtraTimeAnim(int seconds) {
  // An earlier flash still running would otherwise hide the new one when it completes.
  KillAnims();
  if (extraTimeBackground) {
    // The previous fade left the background transparent; white brings back full opacity.
    extraTimeBackground->color = Platform::Color::White();
    extraTimeBackground->gameObject().SetActive(true);
    Platform::GameObject& flash = extraTimeBackground->gameObject();
    // The callback holds a reference to the object, so the object must stay alive until the tween
    // ends or is killed.
    Platform::Fade(*extraTimeBackground, 0, kFlashFadeSeconds)
        .SetEase(Platform::Ease::Linear)
        .SetDelay(kFlashHoldSeconds)
        .SetId(Constants::TWEEN_ID_HEADER_CLOCK)
        .OnComplete([&flash] { flash.SetActive(false); });
  }
  if (extraTimeText) {
    extraTimeText->transform().localScale = {1, 1, 1};
    // 30 seconds read as "+30" and 90 as "+1:30".
    extraTimeText->text = "+" + SecondsToTimeString(seconds);
    Platform::GameObject& text = extraTimeText->gameObject();
    text.SetActive(true);
    // InBack swells the text slightly before it shrinks away.
    Platform::Scale(text.transform(), 0, kFlashFadeSeconds)
        .SetEase(Platform::Ease::InBack)
        .SetDelay(kFlashHoldSeconds)
        .SetId(Constants::TWEEN_ID_HEADER_CLOCK)
        .OnComplete([&text] { text.SetActive(false); });
  }
}

void HeaderClock::KillAnims() {
  if (auto* tweens = scene().Service<Platform::TweenManager>()) tweens->Kill(Constants::TWEEN_ID_HEADER_CLOCK);
}

bool HeaderClock::IsCountdownMode() const {
  if (!mainManager || !mainManager->gameScreenManager) return false;
  const GameMode mode = mainManager->gameScreenManager->mode;
  return mode == GameMode::PROGRESSION || mode == GameMode::INFINITY_ || mode == GameMode::TEMP_PROGRESSION_UNLOCK;
}

bool HeaderClock::CheckIfGameModeNeedsClock() const {
  if (!mainManager || !mainManager->gameScreenManager) return false;
  if (mainManager->tutorialScreenManager && mainManager->tutorialScreenManager->isTutorialActive) return false;
  return mainManager->gameScreenManager->mode == GameMode::INFINITE || IsCountdownMode();
}

// Part of a second counts as a whole one: 12.1 gives 13.
int HeaderClock::GetElapsedSeconds() const { return static_cast<int>(std::ceil(elapsedSeconds)); }

Platform::Vec2 HeaderClock::GetPos() const {
  const Platform::GameObject* centre = gameObject().FindChild("Background");
  return Core::Helper::GetWorldCentre(centre ? centre : &gameObject());
}

float HeaderClock::GetBottomYPos() const { return Core::Helper::GetWorldCentre(gameObject().FindChild("Bottom")).y; }

void HeaderClock::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

std::string HeaderClock::SecondsToTimeSpanString(int seconds) {
  const int s = std::max(seconds, 0);
  char text[16];
  // Whole hours drop out of the minutes: 3725 seconds are 62 minutes and 5 seconds, shown as
  // "2:05".
  std::snprintf(text, sizeof text, "%d:%02d", s / 60 % 60, s % 60);
  return text;
}

std::string HeaderClock::SecondsToTimeString(int seconds) {
  // 60 gives "1:00" and 7 gives "07"; negative values read "00".
  if (seconds >= 60) return SecondsToTimeSpanString(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d", std::max(seconds, 0));
  return text;
}

}  // namespace Tessarine::GameScreen

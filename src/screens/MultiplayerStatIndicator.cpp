/*
 * Shows one multiplayer figure as a coloured ring with a number that counts up. Init finds the
 * parts and applies the look of its type, Set puts the ring and number back to empty, and PlayAnim
 * runs both to the end. Set has to come before each PlayAnim, which starts from the empty position
 * and leaves the display untouched for a value of 0 or less.
 */
#include "screens/MultiplayerStatIndicator.h"

#include <cmath>

#include "content/AssetsManager.h"
#include "core/HtmlColor.h"
#include "core/MainManager.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"
#include "screens/StatsScreenManager.h"

namespace Tessarine::Screens {

using Core::Constants::MultiplayerStatsIndicatorType;

MultiplayerStatIndicator::Style MultiplayerStatIndicator::StyleOf(MultiplayerStatsIndicatorType type) {
  switch (type) {
    case MultiplayerStatsIndicatorType::WINS: return {"#7ebe22", "", "screen-stats-wins"};
    case MultiplayerStatsIndicatorType::LOSSES: return {"#f14e51", "", "screen-stats-losses"};
    case MultiplayerStatsIndicatorType::WIN_RATIO: return {"#ac3af2", "%", "screen-stats-win-ratio"};
  }
  // Reached for a value outside the enum's three cases, which then gets white and no label key.
  return {"#ffffff", "", ""};
}

int MultiplayerStatIndicator::WinRatio(int wins, int losses) {
  // Widened before adding, so two large counts cannot overflow an int. With 2 wins and 1 loss the
  // result is 200 / 3 = 66.
  const long long games = static_cast<long long>(wins) + losses;
  // In integers: single precision shows 52 % for 53 wins and 47 losses.
  return games <= 0 ? 0 : static_cast<int>(100LL * wins / games);
}

void MultiplayerStatIndicator::Init(StatsScreenManager* statsScreenManager_, MultiplayerStatsIndicatorType type_) {
  statsScreenManager = statsScreenManager_;
  type = type_;
  ringRight = gameObject().FindChild("Ring/RightHalf/Ring");
  ringLeft = gameObject().FindChild("Ring/LeftHalf/Ring");
  if (auto* o = gameObject().FindChild("Ring/Value")) valueText = o->GetComponent<Platform::Text>();
  if (auto* o = gameObject().FindChild("Label")) labelText = o->GetComponent<Platform::Text>();
  const Style style = StyleOf(type);
  valueSuffix = style.suffix;
  // A colour that cannot be parsed falls back to white.
  const Platform::Color color = Core::ParseHtmlColor(style.color).value_or(Platform::Color::White());
  for (auto* ring : {ringRight, ringLeft})
    if (ring)
      if (auto* image = ring->GetComponent<Platform::Image>()) image->color = color;
  if (valueText) valueText->color = color;
}

void MultiplayerStatIndicator::Set() {
  // Half a turn is the empty position of each half; PlayAnim turns them back to 0.
  if (ringRight) ringRight->transform().localRotationZ = 180;
  if (ringLeft) ringLeft->transform().localRotationZ = 180;
  if (valueText) valueText->text = "0" + valueSuffix;
  auto* main = statsScreenManager ? statsScreenManager->mainManager : nullptr;
  if (labelText && main)
    labelText->text = main->assetsManager->GetLangString(StyleOf(type).labelKey, main->retentionManager->GetLangCode());
}

void MultiplayerStatIndicator::PlayAnim(int endValue) {
  if (endValue <= 0) return;
  const int id = Core::Constants::TWEEN_ID_STATS_SCREEN;
  if (ringRight && ringLeft) {
    Platform::Sequence ring = Platform::NewSequence(*this);
    Platform::Transform& right = ringRight->transform();
    Platform::Transform& left = ringLeft->transform();
    // The right half takes the first second and the left half the next, so the ring closes as the
    // 2 s counter ends. It always fills completely, whatever the value: a ratio of 40 closes it
    // too.
    ring.Append(Platform::TweenValue<float>(*this, 180, 0, 1, [&right](float z) { right.localRotationZ = z; })
                    .SetEase(Platform::Ease::Linear))
        .Append(Platform::TweenValue<float>(*this, 180, 0, 1, [&left](float z) { left.localRotationZ = z; })
                    .SetEase(Platform::Ease::Linear))
        .SetId(id);
  }
  Platform::TweenValue<float>(*this, 0, static_cast<float>(endValue), 2,
                              [this](float value) {
                                // Rounding up leaves 0 as soon as the count starts: for an end
                                // value of 3, halfway is 1.5 and shows 2.
                                if (valueText)
                                  valueText->text = std::to_string(static_cast<int>(std::ceil(value))) + valueSuffix;
                              })
      .SetEase(Platform::Ease::Linear)
      .SetId(id);
}

}  // namespace Tessarine::Screens

/*
 * Fills a container with pulsing dots and empties it again. The tween id links the two calls:
 * StopBusyDots must get the id that StartBusyDots was given, or the pulses are not stopped before
 * their dots are destroyed.
 */
#include "dialogs/BusyDots.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::DialogsScreen {

namespace {

constexpr float DOT_STEP[] = {-1, 0, 1};
// Each dot starts half a pulse leg after the one before, 0.3 of 0.6 seconds, which makes the wave.
constexpr float DOT_DELAY_SECONDS[] = {0, 0.3f, 0.6f};
constexpr float PULSE_SCALE = 0.2f;
constexpr float PULSE_SECONDS = 0.6f;

}  // namespace

void StartBusyDots(Platform::GameObject& container, const std::string& dotTemplate, int tweenId, float spacing) {
  auto* engine = container.scene().Service<Platform::Engine>();
  if (!engine) return;
  for (int i = 0; i < 3; ++i) {
    std::string error;
    Platform::GameObject* dot = engine->sceneBuilder().Instantiate(dotTemplate, &container, error);
    if (!dot) {
      Platform::Log::Error("busy dot: " + error);
      return;
    }
    // With the default spacing of 70 the dots sit at x -70, 0 and 70.
    if (auto* rt = dot->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition(Platform::Vec2(DOT_STEP[i] * spacing, 0));
    Platform::Scale(dot->transform(), PULSE_SCALE, PULSE_SECONDS)
        .SetEase(Platform::Ease::InOutQuad)
        .SetLoops(-1, Platform::LoopType::Yoyo)
        .SetDelay(DOT_DELAY_SECONDS[i])
        .SetId(tweenId);
  }
}

void StopBusyDots(Platform::GameObject& container, int tweenId) {
  Platform::Scene& scene = container.scene();
  // The tweens go first, so that none is left driving the transform of a destroyed dot.
  if (auto* tweens = scene.Service<Platform::TweenManager>()) tweens->Kill(tweenId);
  // A copy: the list may change as its children go.
  const std::vector<Platform::GameObject*> dots = container.children();
  for (Platform::GameObject* dot : dots) scene.Destroy(dot);
}

}  // namespace Tessarine::DialogsScreen

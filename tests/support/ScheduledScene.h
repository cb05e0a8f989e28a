#pragma once
// A bare scene with a routine scheduler on a virtual clock, and one object carrying the
// component under test: the fixture of the routine and task tests.
#include <gtest/gtest.h>

#include "platform/motion/Clock.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Tests {

template <typename HostComponent>
class ScheduledScene : public ::testing::Test {
 protected:
  // Runs frames: each samples the clock, then updates the scene (routines resume there).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.BeginFrame();
      scene.Update();
    }
  }

  Platform::Scene scene;
  Platform::VirtualClock clock;
  Platform::RoutineScheduler routines{scene, clock};
  Platform::GameObject* object = scene.CreateObject("Host");
  HostComponent* host = object->AddComponent<HostComponent>();
};

}  // namespace Tessarine::Tests

/*
 * Runs a headless engine through Harness to check that components reach its services from the
 * scene, that haptics and opened links are recorded, that the notification permission answers from
 * the settings, and that the scene ends before the services. Probe and Looper act in Start, so a
 * test must step after adding them and before reading what they left in their fields or in the
 * harness.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/Audio.h"
#include "platform/system/Haptics.h"
#include "platform/system/Preferences.h"
#include "platform/system/SystemServices.h"
#include "platform/motion/Tween.h"
#include "support/Harness.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

namespace {

// Reaches every service from the scene, as game components do.
class Probe : public Component {
 public:
  void Start() override {
    auto& s = scene();
    // One missing service makes the whole chain false, so found tells that something is absent but
    // not which.
    found = s.Service<RoutineScheduler>() && s.Service<TweenManager>() && s.Service<UIEventSystem>() &&
            s.Service<AudioBackend>() && s.Service<Haptics>() && s.Service<Preferences>() && s.Service<UrlOpener>() &&
            s.Service<ShareSheet>() && s.Service<NotificationPermission>() && s.Service<ScreenKeyboard>() &&
            s.Service<AlertService>() && s.Service<SceneBuilder>() && s.Service<SnapshotRenderer>();
    s.Service<Haptics>()->Play(HapticPattern::Selection);
    s.Service<UrlOpener>()->Open("https://example.org/privacy");
  }
  bool found = false;
};

// Still sounding when the engine goes: its OnDestroy stops it through the audio back end.
class Looper : public Component {
 public:
  // Leaves a looping sound, a tween and a 100-second routine running, so that all three are
  // unfinished when the engine goes after three steps.
  void Start() override {
    source = gameObject().AddComponent<AudioSource>();
    source->clip = scene().Service<AudioBackend>()->LoadClip(*scene().Service<AssetStore>(), "Sounds/clockCountdown.wav");
    source->loop = true;
    source->Play();
    Scale(transform(), 2.0f, 10.0f);
    StartRoutine([]() -> Routine { co_await WaitForSeconds(100); });
  }
  // The null check covers a Looper destroyed before its Start ran.
  void OnDestroy() override { stillSounding = source && source->isPlaying(); }
  AudioSource* source = nullptr;
  // Static because the component is gone by the time the test reads it.
  static inline bool stillSounding = false;
};

}  // namespace

TEST(EngineServices, EveryServiceIsProvidedAndTheHeadlessOnesRecord) {
  Harness h;
  auto* probe = h.scene().CreateObject("Probe")->AddComponent<Probe>();
  h.Step();
  EXPECT_TRUE(probe->found);
  EXPECT_EQ(h.haptics().played, std::vector<HapticPattern>{HapticPattern::Selection});
  EXPECT_EQ(h.urls().opened, std::vector<std::string>{"https://example.org/privacy"});
  h.engine().preferences().SetInt("launches", 3);
  // Nothing steps or saves in between, so SetInt itself must have put the file on disk.
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "preferences.json"));
}

TEST(EngineServices, NotificationPermissionAnswersWithTheSetting) {
  for (bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    HarnessOptions options;
    Settings settings;
    settings.Set("platform", Json{{"notificationPermissionGranted", granted}});
    options.settings = settings;
    Harness h(options);
    NotificationPermission& permission = h.engine().notificationPermission();
    permission.Request();
    // The answer is already in the settings, yet callers must see Pending first and get the result
    // only as frames pass.
    EXPECT_EQ(permission.status(), PermissionStatus::Pending);
    EXPECT_TRUE(h.StepUntil([&] { return permission.status() != PermissionStatus::Pending; }, 30));
    EXPECT_EQ(permission.status(), granted ? PermissionStatus::Granted : PermissionStatus::Denied);
  }
}

TEST(EngineServices, TheSceneGoesBeforeTheServicesItsComponentsUse) {
  // The flag outlives the test, so a repeated run in one process would otherwise start from the
  // last result.
  Looper::stillSounding = false;
  {
    Harness h;
    h.scene().CreateObject("Clock")->AddComponent<Looper>();
    h.Step(3);
    // These three checks prove that sound, tween and routine are live before the scope closes;
    // otherwise the teardown would have nothing to show.
    EXPECT_EQ(h.audio().PlayedClips(), std::vector<std::string>{"Sounds/clockCountdown.wav"});
    EXPECT_EQ(h.engine().tweens().activeCount(), 1);
    EXPECT_EQ(h.engine().routines().waitingCount(), 1);
  }  // the sound, the tween and the routine reach nothing freed as the engine goes (the sanitizer checks)
  EXPECT_TRUE(Looper::stillSounding);  // the back end was still there when the scene ended
}

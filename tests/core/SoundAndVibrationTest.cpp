/*
 * Checks which sounds and haptic ticks the audio and vibration managers produce, using a small
 * hand-built scene instead of the whole game. The fixture supplies a virtual clock and backends
 * that record what they are asked to do, and creates the managers without initialising them. A
 * test may first change the assets or a saved setting, then calls Start, triggers sounds or ticks
 * and reads the recorded events. Time moves only when the fixture skips the clock, so the
 * throttling limits can be approached from both sides. Settings pass through the retention manager
 * into a folder made for the one test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "platform/system/Application.h"
#include "platform/system/AssetStore.h"
#include "platform/system/Audio.h"
#include "platform/motion/Clock.h"
#include "platform/system/Haptics.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "retention/LocalData.h"
#include "retention/RetentionManager.h"

using namespace Tessarine;
using Core::AudioManager;
using Core::VibrationManager;
using Kind = Platform::SilentAudioBackend::Event::Kind;

namespace {

class SoundAndVibration : public ::testing::Test {
 protected:
  // The order matters: the services must be in the scene before the managers are created, and the
  // retention manager must be reachable from main before Start runs.
  SoundAndVibration() {
    Platform::Log::SetQuiet(true);
    // The process id and the test's name keep tests that run side by side out of each other's
    // files.
    dataDir = std::filesystem::temp_directory_path() /
              ("tessarine-sound-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so whatever an earlier run left under the same name is
    // cleared first.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    application = std::make_unique<Platform::Application>(Platform::Settings(
        Platform::Json{{"app", {{"dataFolder", dataDir.string()}, {"identifier", "test.sound"}}}}));
    // The scene is handed plain addresses; the fixture goes on owning the services and has to
    // outlive their use.
    scene.Provide<Platform::Clock>(&clock);
    scene.Provide<Platform::Random>(&random);
    scene.Provide<Platform::Application>(application.get());
    scene.Provide<Platform::AudioBackend>(&backend);
    scene.Provide<Platform::Haptics>(&haptics);
    UseAssets(TESSARINE_SOURCE_ASSETS);
    main = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
    retention = scene.CreateObject("RetentionManager")->AddComponent<Retention::RetentionManager>();
    retention->Init(main);
    // Starts each test from the default player data, whatever Init found or made.
    retention->localData = Retention::LocalData{};
    main->retentionManager = retention;
    audio = scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    vibration = scene.CreateObject("VibrationManager")->AddComponent<VibrationManager>();
    clock.Skip(10);  // well after start, as a player's first drag is
    clock.BeginFrame();
  }
  ~SoundAndVibration() override { std::filesystem::remove_all(dataDir); }

  // Assigning the new store destroys the old one, so the scene must be given the new address at
  // once. Call it before Start, so that the managers find their clips in the folder meant for
  // them.
  void UseAssets(const std::filesystem::path& root) {
    store = std::make_unique<Platform::AssetStore>(root, true);
    scene.Provide<Platform::AssetStore>(store.get());
  }

  // Kept out of the constructor because the managers read their saved settings here; a test that
  // wants another starting value has to store it first.
  void Start() {
    audio->Init(main);
    vibration->Init(main);
    audio->InitElements();
    vibration->InitElements();
  }

  // Real seconds pass.
  void Wait(double seconds) {
    clock.Skip(seconds);
    clock.BeginFrame();
  }

  // Keeps the clips in playing order and leaves out the stop and volume events, so a loop that
  // gives way to another does not disturb the comparison.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& e : backend.events)
      if (e.kind == Kind::Play) names.push_back(e.clip);
    return names;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<Platform::Application> application;
  std::unique_ptr<Platform::AssetStore> store;
  Platform::VirtualClock clock{1767225600.0, 0.0};
  Platform::SeededRandom random{1};
  Platform::SilentAudioBackend backend;
  Platform::RecordingHaptics haptics;
  Platform::Scene scene;  // after the services: its players stop their voices as it goes
  // The scene owns these components; the pointers are borrowed and must not be deleted.
  Core::MainManager* main = nullptr;
  Retention::RetentionManager* retention = nullptr;
  AudioManager* audio = nullptr;
  VibrationManager* vibration = nullptr;
};

// One manager serves the whole table, so looping sounds from earlier rows may still be running
// when a later row plays. The events are cleared per row, and only the play events are compared.
TEST_F(SoundAndVibration, EveryNamedSoundPlaysItsPackagedClip) {
  Start();
  struct Case {
    // Holds a pointer to a member function, called with the manager as its argument.
    std::function<void(AudioManager&)> play;
    const char* clip;
    bool loop;
  };
  const Case cases[] = {
      {&AudioManager::PlayClick, "click", false},
      {&AudioManager::PlayDialogShow, "dialogShow", false},
      {&AudioManager::PlayDialogHide, "dialogHide", false},
      {&AudioManager::PlayPuzzleStart, "puzzleStart", false},
      {&AudioManager::PlayPuzzleComplete, "puzzleComplete", false},
      {&AudioManager::PlayPuzzleCancel, "puzzleCancel", false},
      {&AudioManager::PlaySelectionStart, "selectionStart", false},
      {&AudioManager::PlaySelectionUpdate, "selectionUpdate", false},
      {&AudioManager::PlaySelectionCorrect, "selectionCorrect1", false},
      {&AudioManager::PlaySelectionWrong, "selectionWrong", false},
      {&AudioManager::PlaySelectionCorrectOpponent, "selectionCorrectOpponent", false},
      {&AudioManager::PlayHighlighter, "highlighter", false},
      {&AudioManager::PlayCheer, "cheer", false},
      {&AudioManager::PlayKeySparkle, "keySparkle", false},
      {&AudioManager::PlayChestShine, "chestShine", false},
      {&AudioManager::PlayToastShow, "toastShow", false},
      {&AudioManager::PlaySideMenuShow, "sideMenuShow", false},
      {&AudioManager::PlaySideMenuHide, "sideMenuHide", false},
      {&AudioManager::PlayClockCountdown, "clockCountdown", true},
      {&AudioManager::PlayChallengeButtonCommon, "challengeButtonCommon", false},
      {&AudioManager::PlayChallengeButtonRare, "challengeButtonRare", false},
      {&AudioManager::PlayChallengeButtonLegendary, "challengeButtonLegendary", false},
      {&AudioManager::PlayChallengeSpin, "challengeSpin", true},
      {&AudioManager::PlayFindingOpponent, "findingOpponent", true},
      {&AudioManager::PlayOpponentFound, "opponentFound", false},
      {&AudioManager::PlayMatchWin, "matchWin", false},
      {&AudioManager::PlayMatchLose, "matchLose", false},
      {&AudioManager::PlayPlayerCardBubble, "playerCardBubble", false},
      {&AudioManager::PlayXPLevelUp, "xpLevelUp", false},
      {&AudioManager::PlayXPCounter, "xpCounter", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    backend.events.clear();
    c.play(*audio);
    // Must be an ASSERT: it guarantees a play event, and the search below is dereferenced without
    // a check.
    ASSERT_EQ(Played(), std::vector<std::string>{std::string("Sounds/") + c.clip + ".wav"});
    const auto play = std::find_if(backend.events.begin(), backend.events.end(),
                                   [](const auto& e) { return e.kind == Kind::Play; });
    EXPECT_EQ(play->loop, c.loop);
    EXPECT_EQ(play->volume, 1.0f);
  }
  // The index counts from 0, so six clips end at 5.
  EXPECT_EQ(audio->selectionCorrectMaxIndex, 5) << "six packaged clips in the series";
}

// Numbers are held to 1 through 5: 0 and -3 both play emoji1, and 9 plays emoji5, so an odd number
// never asks for a clip outside the packaged set.
TEST_F(SoundAndVibration, EmojiSoundsClampTheirNumber) {
  Start();
  const std::pair<int, const char*> cases[] = {{0, "emoji1"}, {-3, "emoji1"}, {1, "emoji1"}, {3, "emoji3"},
                                               {5, "emoji5"}, {9, "emoji5"}};
  for (const auto& [number, clip] : cases) {
    SCOPED_TRACE(number);
    backend.events.clear();
    audio->PlayEmoji(number);
    EXPECT_EQ(Played(), std::vector<std::string>{std::string("Sounds/") + clip + ".wav"});
  }
}

TEST_F(SoundAndVibration, CorrectSelectionsClimbTheSeriesAndStartAgain) {
  // A sound folder with a series of three.
  const auto root = dataDir / "packaged";
  // Lies inside the test's own folder, so the destructor removes it together with the rest.
  std::filesystem::create_directories(root / "Sounds");
  // One letter is enough for content, since the silent backend reports names. The folder has none
  // of the other sounds, and Start must get by without them.
  for (int i = 1; i <= 3; ++i) std::ofstream(root / "Sounds" / ("selectionCorrect" + std::to_string(i) + ".wav")) << "x";
  UseAssets(root);
  Start();
  // One call more than there are clips: the calls play 1, 2, 3 and then 1 again. The length of the
  // series is taken from the folder, not fixed at the six of the packaged set.
  for (int i = 0; i < 4; ++i) audio->PlaySelectionCorrect();
  EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/selectionCorrect1.wav", "Sounds/selectionCorrect2.wav",
                                                "Sounds/selectionCorrect3.wav", "Sounds/selectionCorrect1.wav"}));
}

TEST_F(SoundAndVibration, EveryStopEndsWhicheverLoopPlays) {
  Start();
  using Op = std::function<void(AudioManager&)>;
  // Each loop is deliberately paired with the stop of a different one. The stops act on the shared
  // loop player, so calling one ends whatever is running there, not just the sound it is named
  // after.
  const std::pair<Op, Op> cases[] = {{&AudioManager::PlayFindingOpponent, &AudioManager::StopClockCountdown},
                                     {&AudioManager::PlayClockCountdown, &AudioManager::StopXPCounter},
                                     {&AudioManager::PlayXPCounter, &AudioManager::StopChallengeSpin},
                                     {&AudioManager::PlayChallengeSpin, &AudioManager::StopFindingOpponent}};
  for (const auto& [play, stop] : cases) {
    play(*audio);
    ASSERT_TRUE(audio->sfxLoopAudioSource->isPlaying());
    stop(*audio);
    EXPECT_FALSE(audio->sfxLoopAudioSource->isPlaying());
    // Stopping also lets go of the clip, so the player is left empty rather than paused on the old
    // sound.
    EXPECT_EQ(audio->sfxLoopAudioSource->clip, nullptr);
  }
  // A second loop takes the one loop player's place.
  audio->PlayFindingOpponent();
  audio->PlayClockCountdown();
  ASSERT_EQ(backend.events.back().clip, "Sounds/clockCountdown.wav");
  // The event just before the new play must be the stop of the old loop; the two are never heard
  // together.
  EXPECT_EQ(backend.events[backend.events.size() - 2].kind, Kind::Stop);
}

TEST_F(SoundAndVibration, SelectionTickIsThrottledOnRealTime) {
  Start();
  audio->PlaySelectionUpdate();
  Wait(0.04);
  audio->PlaySelectionUpdate();  // too soon
  Wait(0.02);
  // Only 0.02 s after the dropped call. That it plays shows that a dropped call does not restart
  // the interval; otherwise a steady fast drag would stay silent.
  audio->PlaySelectionUpdate();  // 0.06 s after the first
  Wait(0.06);
  clock.timeScale = 0;  // a paused game clock does not hold the tick back
  audio->PlaySelectionUpdate();
  // Four calls were made and one was dropped, which leaves the ticks at 0, 0.06 and 0.12 s.
  EXPECT_EQ(Played().size(), 3u);
  for (const auto& clip : Played()) EXPECT_EQ(clip, "Sounds/selectionUpdate.wav");
}

TEST_F(SoundAndVibration, SoundSettingTogglesTheThreePlayersAndIsSaved) {
  // Stored before Start, so the players must come up muted without a toggle.
  retention->SetIsSFXOn(false);
  Start();
  for (auto* player : {audio->sfxAudioSource, audio->sfxLoopAudioSource, audio->selectionUpdateAudioSource})
    EXPECT_EQ(player->volume(), 0.0f) << "read from the saved setting";
  // Started while muted so that a voice is running during the toggles; a muted sound still plays,
  // at volume 0.
  audio->PlayClockCountdown();
  struct Step {
    bool on;
    float volume;
  };
  // The saved setting is off, so the first toggle turns the sound on, and the expected values
  // alternate from there.
  for (const Step& step : {Step{true, 1.0f}, Step{false, 0.0f}, Step{true, 1.0f}}) {
    SCOPED_TRACE(step.on);
    backend.events.clear();
    EXPECT_EQ(audio->ToggleIsSFXOn(), step.on);
    for (auto* player : {audio->sfxAudioSource, audio->sfxLoopAudioSource, audio->selectionUpdateAudioSource})
      EXPECT_EQ(player->volume(), step.volume);
    // The running loop goes on at the new volume.
    ASSERT_EQ(backend.events.size(), 1u);
    // Three players change their volume but only the loop player has a running voice, hence the
    // single event. A stop or a new play here would mean that the loop was restarted.
    EXPECT_EQ(backend.events[0].kind, Kind::Volume);
    EXPECT_EQ(backend.events[0].volume, step.volume);
    EXPECT_TRUE(audio->sfxLoopAudioSource->isPlaying());
    // Read back from the saved state, so the toggle has to save by itself, without waiting for a
    // later save.
    const auto saved = retention->RetrieveLocalData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->isSFXOn, step.on);
  }
}

// A gap of 0.06 s still loses the second tick and 0.08 s lets it through, which places the limit
// between the two.
TEST_F(SoundAndVibration, HapticTickAtMostOnceInSeventyMilliseconds) {
  struct Case {
    double gap;
    size_t ticks;
  };
  const Case cases[] = {{0.05, 1}, {0.06, 1}, {0.08, 2}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    haptics.played.clear();
    // Puts the last tick of the previous case well out of reach; otherwise the first call here
    // could be the one that is dropped.
    Wait(1);
    vibration->Vibrate();
    Wait(c.gap);
    vibration->Vibrate();
    EXPECT_EQ(haptics.played.size(), c.ticks);
    for (auto pattern : haptics.played) EXPECT_EQ(pattern, Platform::HapticPattern::Selection);
  }
}

TEST_F(SoundAndVibration, VibrationSettingSilencesTicksAndIsSaved) {
  Start();
  // The toggle returns the new state, and the default is on, so the first call gives false.
  EXPECT_FALSE(vibration->ToggleIsVibrationOn());
  // The clock is already ten seconds in and nothing has ticked yet, so only the setting can keep
  // this call silent.
  vibration->Vibrate();
  EXPECT_TRUE(haptics.played.empty());
  ASSERT_TRUE(retention->RetrieveLocalData().has_value());
  EXPECT_FALSE(retention->RetrieveLocalData()->isVibrationOn);
  EXPECT_FALSE(retention->GetIsVibrationOn());

  // The next run reads the setting back.
  vibration->InitElements();
  EXPECT_FALSE(vibration->isVibrationOn);
  EXPECT_TRUE(vibration->ToggleIsVibrationOn());
  // Rules out the throttle, so that a missing tick could only come from the setting.
  Wait(1);
  vibration->Vibrate();
  EXPECT_EQ(haptics.played.size(), 1u);
  EXPECT_TRUE(retention->RetrieveLocalData()->isVibrationOn);
}

}  // namespace

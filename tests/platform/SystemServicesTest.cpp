#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

#include "platform/system/AssetStore.h"
#include "platform/system/Audio.h"
#include "platform/system/Preferences.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemServices.h"
#include "platform/system/Input.h"
#include <SDL.h>
#include "support/TestFiles.h"

using namespace Tessarine::Platform;

using Tessarine::Tests::TempFolder;

// The scheme is matched without regard to case, something must follow it, and a line break inside
// the address gets it refused.
TEST(UrlOpener, AcceptsOnlyWebAndMailAddresses) {
  struct Case { const char* url; bool allowed; };
  const Case cases[] = {
      {"https://example.org/privacy", true}, {"HTTP://example.org", true}, {"mailto:help@example.org", true},
      {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://", false},
      {"https://example.org/\nrm -rf", false}, {"", false}, {"example.org", false},
  };
  for (const auto& c : cases) {
    RecordingUrlOpener opener;
    EXPECT_EQ(opener.Open(c.url), c.allowed) << c.url;
    // The opener is new for each case, so the list holds one entry for an accepted address and
    // none for a refused one.
    EXPECT_EQ(opener.opened.size(), c.allowed ? 1u : 0u) << c.url;
  }
}

// "É" takes two bytes in UTF-8. Removing a single byte would leave half a letter behind and "JOS"
// would not come back.
TEST(ScreenKeyboard, BackspaceRemovesWholeAccentedLetter) {
  ScreenKeyboard keyboard;
  keyboard.Type("ignored while closed");
  keyboard.Open("JOS");
  keyboard.Type("É");
  EXPECT_EQ(keyboard.text(), "JOSÉ");
  keyboard.Backspace();
  EXPECT_EQ(keyboard.text(), "JOS");
  keyboard.Close();
  EXPECT_FALSE(keyboard.visible());
}

TEST(ScreenKeyboard, EnterEscapeOrATouchClosesItAndControlCharactersAreDropped) {
  struct Case {
    const char* name;
    // Puts one action into the input before the frame begins.
    std::function<void(Input&)> act;
    bool staysOpen;
  };
  const Case cases[] = {
      {"typing", [](Input& in) { in.TypeText("a\tb"); }, true},
      {"Enter", [](Input& in) { in.PressKey(SDLK_RETURN); }, false},
      {"keypad Enter", [](Input& in) { in.PressKey(SDLK_KP_ENTER); }, false},
      {"Escape", [](Input& in) { in.PressKey(SDLK_ESCAPE); }, false},
      {"a touch anywhere", [](Input& in) { in.Press(0, {10, 10}); }, false},
  };
  for (const auto& c : cases) {
    ScreenKeyboard keyboard;
    Input input;
    keyboard.Open("x");
    c.act(input);
    // The order matters: the action is queued first, BeginFrame makes it part of the current
    // frame, and Feed then reads that frame.
    input.BeginFrame();
    keyboard.Feed(input);
    EXPECT_EQ(keyboard.visible(), c.staysOpen) << c.name;
    // Typing "a\tb" after "x" gives "xab", as the tab is dropped. Closing keeps the text, so it
    // can still be read afterwards.
    EXPECT_EQ(keyboard.text(), c.staysOpen ? "xab" : "x") << c.name;
  }
}

TEST(NotificationPermission, StaysPendingThenTakesTheSettingsAnswer) {
  // The first argument is the answer to come, here a refusal, and the second is how many ticks it
  // takes: still pending after one, denied after two.
  NotificationPermission permission(false, 2);
  EXPECT_EQ(permission.status(), PermissionStatus::NotRequested);
  permission.Request();
  EXPECT_EQ(permission.status(), PermissionStatus::Pending);
  permission.Tick();
  EXPECT_EQ(permission.status(), PermissionStatus::Pending);
  permission.Tick();
  EXPECT_EQ(permission.status(), PermissionStatus::Denied);
}

TEST(Preferences, SurviveReloadAndIgnoreGarbledFile) {
  TempFolder folder;
  const auto& dir = folder.path;
  {
    Preferences prefs(dir / "prefs.json");
    prefs.SetString("name", "Señor");
    prefs.SetInt("count", 7);
  }
  // The first object is gone by the end of the block above, so this one has to get its values from
  // the file.
  Preferences again(dir / "prefs.json");
  EXPECT_EQ(again.GetString("name"), "Señor");
  EXPECT_EQ(again.GetInt("count"), 7);
  EXPECT_EQ(again.GetInt("name", -1), -1);  // wrong type gives the fallback
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Preferences opens it.
  std::ofstream(dir / "bad.json") << "{not json";
  Preferences bad(dir / "bad.json");
  EXPECT_FALSE(bad.HasKey("name"));
}

TEST(Preferences, StoredIntegerOutsideSixtyFourBitsReadsAsTheFallback) {
  TempFolder folder;
  std::ofstream(folder.path / "prefs.json")
      << R"({"max": 9223372036854775807, "past max": 18446744073709551615, "whole float": 3.0})";
  Preferences prefs(folder.path / "prefs.json");
  // The largest signed 64-bit value still fits. The fallback is -7 because the next number, 2^64 -
  // 1, would wrap to -1, and a fallback of -1 would hide that.
  EXPECT_EQ(prefs.GetInt("max", -7), 9223372036854775807LL);
  EXPECT_EQ(prefs.GetInt("past max", -7), -7);  // not -1, as a wrapping cast would read it
  // The stored type decides, not the value: 3.0 is a floating-point number even though it is
  // whole.
  EXPECT_EQ(prefs.GetInt("whole float", -7), -7);
}

TEST(AudioSource, LoopRestartsAndMutedLoopKeepsRunning) {
  TempFolder folder;
  const auto& dir = folder.path;
  // The content is no real sound; the silent backend makes a clip of it all the same, while a
  // missing file gives null.
  std::ofstream(dir / "tick.wav") << "x";
  AssetStore assets(dir, true);
  SilentAudioBackend backend;
  Scene scene;
  scene.Provide<AudioBackend>(&backend);
  auto* source = scene.CreateObject("AudioManager")->AddComponent<AudioSource>();
  source->clip = backend.LoadClip(assets, "tick.wav");
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(backend.LoadClip(assets, "missing.wav"), nullptr);
  source->loop = true;
  source->Play();
  source->Play();  // restart: the first voice stops
  EXPECT_TRUE(source->isPlaying());
  // Muting must only change the volume. A stop or a new start here would add events and upset the
  // count below.
  source->SetVolume(0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The five are play, stop and play from the two Play calls, then volume, then the final stop.
  // ASSERT ends the test on a short list before the indexing below can run past its end.
  ASSERT_EQ(backend.events.size(), 5u);
  EXPECT_EQ(backend.events[1].kind, SilentAudioBackend::Event::Kind::Stop);
  EXPECT_EQ(backend.events[3].kind, SilentAudioBackend::Event::Kind::Volume);
  EXPECT_EQ(backend.events[3].volume, 0.0f);
}

TEST(AssetStore, FinishedWorkersAreJoinedAndAddressesStayInside) {
  TempFolder folder;
  std::ofstream(folder.path / "a.json") << "{}";
  AssetStore store(folder.path);
  // Each load is waited for before the next one starts, so a store that did not join finished
  // workers would be holding fifty by the end.
  for (int i = 0; i < 50; ++i) {
    auto load = store.LoadAsync("a.json");
    while (!load->IsDone()) std::this_thread::yield();
    EXPECT_TRUE(load->Succeeded());
  }
  // A load is done a moment before its thread ends, so the last few threads may still be ending:
  // each new load joins those that have, and the count comes down to the one just started.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  // The deadline turns a count that does not come down into a failed expectation instead of an
  // endless loop.
  while (store.workerCount() > 1 && std::chrono::steady_clock::now() < deadline) {
    auto load = store.LoadAsync("a.json");
    while (!load->IsDone()) std::this_thread::yield();
  }
  EXPECT_LE(store.workerCount(), 1u);
  // One address climbs out directly, one is absolute, and the last enters x but then goes up two
  // levels, ending one above the folder.
  for (const char* address : {"../a.json", "/etc/hostname", "x/../../a.json"}) {
    auto load = store.LoadNow(address);
    EXPECT_FALSE(load->Succeeded()) << address;
  }
}

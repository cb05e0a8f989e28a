/*
 * Wires one program start for the service tests. MakeSettings ties the settings to a folder,
 * AppRun provides the services to a scene and then creates, links and initialises the managers,
 * and StartFirebase runs frames until Firebase is ready. Time moves only through Frame, which
 * advances the virtual clock and then updates the scene. Two runs share nothing but the folder
 * they are given.
 */
#pragma once
// A small scene with the service managers, the local service stand-ins, a virtual clock and a
// data folder of its own; a "start" builds it, and a second start on the same folder is a
// second run of the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "platform/system/Alerts.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/services/LocalServices.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

// A file that cannot be opened gives an empty list, the same as an empty file; a newline at the
// end adds no empty line.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline Platform::Settings MakeSettings(const std::filesystem::path& dataFolder) {
  Platform::Json values = Platform::Json::parse(R"({
    "app": {"version": "1.0.0", "platform": "Android", "internetReachable": true},
    "firebase": {"remoteConfigValuesFile": "remote-config-values.json", "messagingToken": ""},
    "platform": {"notificationPermissionGranted": true},
    "adjust": {"appToken": "abcdef123456", "eventTokens": {"ADJUST_EVENT_HIGHLIGHTER_USED": "hl7k2q"}}
  })");
  // Set after parsing and not pasted into the text, so a path with quotes or backslashes needs no
  // escaping.
  values["app"]["dataFolder"] = dataFolder.string();
  return Platform::Settings(values);
}

// One run of the program over a data folder.
class AppRun {
 public:
  // Members are initialised in declaration order, so application is built from the settings
  // member, already filled, and not from the parameter it was moved out of. The fixed seed makes
  // runs repeatable and gives two runs the same random sequence.
  AppRun(Platform::Settings settingsIn, double unixNow)
      : settings(std::move(settingsIn)), application(settings), clock(unixNow), random(1234) {
    Platform::Log::SetQuiet(true);
    // Everything is provided before the first component is created, so a manager can look services
    // up from its very beginning.
    scene.Provide<Platform::Settings>(&settings);
    scene.Provide<Platform::Application>(&application);
    scene.Provide<Platform::Clock>(&clock);
    scene.Provide<Platform::Random>(&random);
    scene.Provide<Platform::AlertService>(&alerts);
    services = std::make_unique<Platform::LocalServices>(settings, application, clock, random);
    services->ProvideTo(scene);
    mainManager = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
    alertsManager = scene.CreateObject("AlertsManager")->AddComponent<Core::AlertsManager>();
    firebase = scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
    adjust = scene.CreateObject("AdjustManager")->AddComponent<Services::AdjustManager>();
    // The links are set before any Init, so each manager is handed a main manager that already
    // knows the others.
    mainManager->alertsManager = alertsManager;
    mainManager->firebaseManager = firebase;
    mainManager->adjustManager = adjust;
    alertsManager->Init(mainManager);
    firebase->Init(mainManager);
    adjust->Init(mainManager);
  }
  ~AppRun() { services.reset(); }  // before the scene, which it withdraws from

  // The clock goes first, so that the scene's update sees the new frame's time.
  void Frame() {
    clock.BeginFrame();
    scene.Update();
  }
  // Frames until the condition holds; the stand-ins' file reads run on real threads.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
      // The first eleven rounds run at full speed; after that each waits a millisecond of real
      // time for the file threads. The default 3000 frames therefore allow at least 2989 ms.
      if (i > 10) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
  // False if readiness does not come within the frame limit.
  bool StartFirebase() {
    firebase->InitFirebase();
    return FramesUntil([this] { return firebase->isFirebaseReady; });
  }

  // The order matters: members are destroyed in reverse, so the scene goes while the settings,
  // clock, random source and alerts it was given still exist.
  Platform::Settings settings;
  Platform::Application application;
  Platform::VirtualClock clock;
  Platform::SeededRandom random;
  Platform::RecordingAlertService alerts;
  Platform::Scene scene;
  Platform::RoutineScheduler routines{scene, clock};
  std::unique_ptr<Platform::LocalServices> services;
  // Components of the scene's objects, not owned here and usable only as long as the scene lives.
  Core::MainManager* mainManager = nullptr;
  Core::AlertsManager* alertsManager = nullptr;
  Services::FirebaseManager* firebase = nullptr;
  Services::AdjustManager* adjust = nullptr;
};

inline constexpr double T0 = 1767225600.0;  // 2026-01-01T00:00:00Z

}  // namespace Tessarine::Tests

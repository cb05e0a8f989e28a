// One save of a full player state: serialise, encrypt and write durably (temporary file,
// fsync, rename, folder fsync). The second benchmark leaves out the file to show what the
// disk costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/MainManager.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "retention/RetentionManager.h"

using namespace Tessarine;
using Platform::Json;

namespace {

// A player far into the game: a hundred categories per language with progress and records,
// three challenges, ten opponents, a full bingo card.
Retention::LocalData FullRecord() {
  Retention::LocalData d;
  d.categoryData = Json::object();
  // The dictionary is optional and has to exist before the loop below dereferences it.
  d.favoriteCategoryDict.emplace();
  for (const char* lang : {"en", "es", "fr"}) {
    Json& language = d.categoryData[lang];
    language = Json::object();
    for (int i = 0; i < 100; ++i) {
      // The remainders make neighbouring entries differ: "lvl" runs from 1 to 61, so i = 60 gives
      // 61 and i = 61 starts again at 1.
      language["category" + std::to_string(i)] = Json{
          {"prg", Json{{"lvl", 1 + i % 61}, {"rst", i % 2}, {"rm", 1 + i % 5}, {"ts", 1000 + i}, {"pf", i % 7}, {"et", i % 3}}},
          {"inf", Json{{"ec", i}, {"ebs", 60 + i}, {"mc", i / 2}, {"mbs", 90 + i}, {"hc", i / 3}, {"hbs", 120 + i}}}};
      // Every tenth category, from 0 to 90, which makes ten favourites per language.
      if (i % 10 == 0) (*d.favoriteCategoryDict)[lang].push_back("category" + std::to_string(i));
    }
    Json tiles = Json::array();
    for (int t = 0; t < 25; ++t) tiles.push_back(Json{{"k", "category" + std::to_string(t)}, {"s", t % 3}, {"c", t % 2 == 0}});
    d.bingoData[lang] = Json{{"rt", 1767312000}, {"td", tiles}, {"ib", false}};
  }
  // The counts are 0, 1 and 2, all below the target of 5, so no challenge here is complete.
  for (int c = 0; c < 3; ++c)
    d.challengeArray.push_back(Json{{"id", "c" + std::to_string(c)}, {"action", "complete_easy"}, {"target_count", 5},
                                    {"current_count", c}, {"is_rewarded", false}});
  for (int o = 0; o < 10; ++o)
    d.recentOpponentsArray.push_back(Json{{"id", "player" + std::to_string(o)}, {"name", "Jugador Ñ" + std::to_string(o)}, {"isPic", o % 2 == 0}});
  d.achievementsData = Json{{"words_found", 12000}, {"puzzles", 700}, {"streak", 12}};
  d.userID = "1234567890";
  d.authP = "g";
  // The accented letters take two bytes each in UTF-8, so the text handled is longer in bytes than
  // in characters.
  d.fullName = "José Ñúñez";
  d.email = "jose@example.com";
  d.fcmToken = std::string(160, 't');
  return d;
}

// Holds what a save needs, in an order that matters. The folder is initialised first because the
// settings are built from its path, and the application from the settings. The scene is declared
// after the services whose addresses it is given, so it is destroyed before them.
struct SaveScene {
  SaveScene()
      : folder(std::filesystem::temp_directory_path() / ("tessarine-bench-save-" + std::to_string(::getpid()))),
        settings(Json{{"app", Json{{"identifier", "com.example.benchmark"}, {"dataFolder", folder.string()}}}}),
        application(settings) {
    Platform::Log::SetQuiet(true);
    // The services are provided before the managers are created and initialised, so they can
    // already be looked up in the scene by then.
    scene.Provide<Platform::Settings>(&settings);
    scene.Provide<Platform::Application>(&application);
    scene.Provide<Platform::Clock>(&clock);
    scene.Provide<Platform::Random>(&random);
    auto* main = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
    retention = scene.CreateObject("RetentionManager")->AddComponent<Retention::RetentionManager>();
    retention->Init(main);
    retention->RetrieveLocalData();  // creates the save folder
    // Set after the load, whose own result is dropped. The serialising benchmark dereferences this
    // optional, so it must hold a record.
    retention->localData = FullRecord();
  }
  ~SaveScene() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Named with the process id, so two processes running at once do not share a folder. The
  // benchmarks of one process reuse the name, and each scene removes the folder when it ends.
  std::filesystem::path folder;
  Platform::Settings settings;
  Platform::Application application;
  Platform::VirtualClock clock;
  Platform::SeededRandom random{1};
  Platform::Scene scene;
  Retention::RetentionManager* retention = nullptr;
};

void BM_SaveFullRecord(benchmark::State& state) {
  SaveScene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.retention->SaveLocalData());
  // Read while the scene is still alive, because its destructor deletes the file. This is the size
  // on disk, not that of the plain text.
  state.counters["bytes"] = static_cast<double>(
      std::filesystem::file_size(std::filesystem::path(s.folder) / "sdata" / "state.json"));
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_SerialiseAndEncryptFullRecord(benchmark::State& state) {
  SaveScene s;
  for (auto _ : state) {
    // Serialised anew in each iteration, so the time covers both steps.
    const std::string text = Retention::LocalDataToText(*s.retention->localData);
    benchmark::DoNotOptimize(s.retention->EncryptAES(text));
  }
}
BENCHMARK(BM_SerialiseAndEncryptFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

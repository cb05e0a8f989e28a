// Building puzzle boards from the real content on one core: the whole Board set-up (grid,
// bank items and one tile object per cell, then their removal), and the grid generators alone.
#include <benchmark/benchmark.h>

#include "../tools/tessarine-board/BoardRig.h"
#include "gamescreen/BoardGenerator.h"

namespace {

using namespace Tessarine;

// Keeps the rig outside the timed loop, so loading the content is not measured, while each
// iteration times a build and its removal together. One iteration counts as one item, so the
// reported rate is boards per second.
void BuildBoard(benchmark::State& state, const char* category, int cols, int rows, int count) {
  Tools::BoardRig rig(1);
  if (!rig.ok) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  for (auto _ : state) {
    // SkipWithError does not leave a range-for loop by itself, so the return is needed to stop
    // after a failed build.
    if (!rig.Build("en", category, cols, rows, count)) {
      state.SkipWithError(rig.error.c_str());
      return;
    }
    // Marks the tile storage as used, so that the optimiser cannot drop work whose result nobody
    // reads.
    benchmark::DoNotOptimize(rig.board->tileMap.data());
    rig.Clear();
  }
  state.SetItemsProcessed(state.iterations());
}

void WordBoard11x11With10Words(benchmark::State& state) { BuildBoard(state, "animals", 11, 11, 10); }
void WordBoard15x15With20Words(benchmark::State& state) { BuildBoard(state, "animals", 15, 15, 20); }
void EmojiBoard5x5With12Sequences(benchmark::State& state) { BuildBoard(state, "emoji", 5, 5, 12); }

// The word generator alone, over the same list and a plain shuffle bag.
void WordGrid(benchmark::State& state, int size, int count) {
  Tools::BoardRig rig(1);
  const auto* words = rig.assetsManager->GetCategoryWordsArray("ANIMALS", "en");
  if (!rig.ok || !words) {
    state.SkipWithError("no ANIMALS list");
    return;
  }
  // Seeded with a fixed number, so each run starts from the same sequence. The bag draws and the
  // grid builder share this generator, and it and the bags carry on from one iteration to the
  // next.
  Platform::SeededRandom random(1);
  Content::WordBags bags;
  GameScreen::WordGridRequest request;
  request.totalCols = size;
  request.totalRows = size;
  request.numOfWordsToAdd = count;
  request.wordsArray = words;
  // Holds the bags, the generator and the word list by reference, so all of them must outlive the
  // request.
  request.drawWordIndex = [&] {
    bool rebuilt = false;
    const int index = bags.Draw("ANIMALS", "en", static_cast<int>(words->size()), random, rebuilt);
    return std::pair<int, bool>{index, rebuilt};
  };
  for (auto _ : state) benchmark::DoNotOptimize(GameScreen::BuildWordGrid(request, random));
  state.SetItemsProcessed(state.iterations());
}

void WordGrid11x11With10Words(benchmark::State& state) { WordGrid(state, 11, 10); }
void WordGrid15x15With20Words(benchmark::State& state) { WordGrid(state, 15, 20); }

}  // namespace

BENCHMARK(WordBoard11x11With10Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordBoard15x15With20Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmojiBoard5x5With12Sequences)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordGrid11x11With10Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordGrid15x15With20Words)->Unit(benchmark::kMicrosecond);

// Runs the game's reward draws over its real content, without a window, and prints JSON.
//   tessarine-rewards card [--seed N] [--lang en|es|fr] [--state FILE]
//     a new bingo card for a player whose saved state is FILE (default: a new player)
//   tessarine-rewards tally [--seed N] [--count N] [--remote FILE]
//     N openings each of bingo chests (both kinds, past their script), chest-room best rewards
//     and openings, and presents, as percentages; FILE holds remote-configuration values
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tessarine-board/BoardRig.h"
#include "retention/LocalData.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/RewardDraws.h"

namespace {

using Tessarine::Platform::Json;
namespace Draws = Tessarine::Screens::RewardDraws;
using Tessarine::Core::Constants::ChestRoomRewardType;
using Tessarine::Core::Constants::CurrencyType;
using Tessarine::Core::Constants::PresentRewardType;

// Turns a command line into one JSON object on standard output: either a new bingo card or
// percentage tables of repeated reward draws. Parse fills an Options value, and main returns 2 if
// it carries an error, or 1 if an input file or the rig fails. The tally path needs only a seeded
// generator and the optional remote values. The card path builds a BoardRig, attaches a
// RetentionManager holding the loaded state, lets BingoScreenManager choose the categories and
// then draws the records from them.
constexpr const char* kUsage =
    "usage: tessarine-rewards card [--seed N] [--lang en|es|fr] [--state FILE]\n"
    "       tessarine-rewards tally [--seed N] [--count N] [--remote FILE]\n";

// The defaults stand for options left out. Once error is non-empty the other fields may be half
// filled, so main checks it before reading them.
struct Options {
  std::string command;
  uint64_t seed = 1;
  std::string lang = "en";
  std::string stateFile, remoteFile;
  long count = 100000;
  std::string error;
};

Options Parse(const std::vector<std::string>& args) {
  Options o;
  if (args.empty() || (args[0] != "card" && args[0] != "tally")) {
    o.error = "name a command: card or tally";
    return o;
  }
  o.command = args[0];
  // Options come as name and value pairs, hence the step of two; a name at the very end has no
  // partner and is refused. Both commands accept the same names, so card parses --count but makes
  // no use of it.
  for (size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      o.error = args[i] + " needs a value";
      return o;
    }
    const std::string& v = args[i + 1];
    try {
      // stoull and stol throw when no number can be read or it is out of range; the catch below
      // turns both into the same message.
      if (args[i] == "--seed") o.seed = std::stoull(v);
      else if (args[i] == "--count") o.count = std::stol(v);
      else if (args[i] == "--lang") o.lang = v;
      else if (args[i] == "--state") o.stateFile = v;
      else if (args[i] == "--remote") o.remoteFile = v;
      else o.error = "unknown option " + args[i];
    } catch (const std::exception&) {
      o.error = args[i] + " needs a number, not \"" + v + "\"";
    }
    if (!o.error.empty()) return o;
  }
  if (o.lang != "en" && o.lang != "es" && o.lang != "fr") o.error = "--lang is en, es or fr";
  if (o.count <= 0) o.error = "--count must be positive";
  return o;
}

// Returns nullopt and fills error for a file that cannot be opened, text that does not parse, or
// JSON that is not an object. Callers look values up by key, so an array must not get through.
std::optional<Json> ReadJson(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto json = Tessarine::Platform::ParseJson(text.str());
  if (!in || !json || !json->is_object()) {
    error = "cannot read a JSON object from " + file;
    return std::nullopt;
  }
  return json;
}

// Share of each outcome, in percent with two decimals.
Json Percentages(const std::map<std::string, long>& tally, long total) {
  Json out = Json::object();
  // Scaling by 10000 before rounding keeps two decimals: 1 of 3 gives 3333.33, then 3333, then
  // 33.33. Three such shares add up to 99.99, and an outcome that was never drawn has no entry at
  // all.
  for (const auto& [name, n] : tally) out[name] = std::round(10000.0 * static_cast<double>(n) / static_cast<double>(total)) / 100;
  return out;
}

const char* CurrencyName(CurrencyType type) {
  switch (type) {
    case CurrencyType::HIGHLIGHTER: return "HIGHLIGHTER";
    case CurrencyType::KEY: return "KEY";
    case CurrencyType::PRESENT: return "PRESENT";
    default: return "NONE";
  }
}

const char* RoomName(ChestRoomRewardType type) {
  switch (type) {
    case ChestRoomRewardType::HIGHLIGHTER: return "HIGHLIGHTER";
    case ChestRoomRewardType::PRESENT: return "PRESENT";
    default: return "KEY";
  }
}

Json Tally(const Options& o, const Json& remote) {
  // One generator serves every section in turn, so adding, removing or moving a draw changes all
  // later figures for the same seed.
  Tessarine::Platform::SeededRandom random(o.seed);
  Json out = Json::object();
  out["seed"] = o.seed;
  out["count"] = o.count;
  Json chests = Json::object();
  for (const bool isFree : {true, false}) {
    const char* key = isFree ? "bingo_chest_free_rewards" : "bingo_chest_category_rewards";
    // The remote value is a string that is itself parsed for shares. A missing key, a value of
    // another type or a failed parse leaves shares empty, and the draws below fall back to the
    // defaults for that kind of chest.
    auto shares = remote.contains(key) && remote[key].is_string() ? Draws::ParseChestShares(remote[key].get<std::string>())
                                                                  : std::nullopt;
    std::map<std::string, long> tally;
    for (long i = 0; i < o.count; ++i) ++tally[CurrencyName(Draws::DrawChestReward(random, shares.value_or(Draws::DefaultChestShares(isFree)), isFree).type)];
    chests[isFree ? "free" : "category"] = Percentages(tally, o.count);
  }
  out["bingoChests"] = chests;
  std::map<std::string, long> best, openings;
  for (long i = 0; i < o.count; ++i) {
    // The two kinds of draw alternate on the shared generator, so splitting this loop in two would
    // change the results for a seed. Best rewards are counted by type and count together, openings
    // by type alone.
    const auto reward = Draws::DrawBestReward(random, false);
    ++best[std::string(RoomName(reward.type)) + " " + std::to_string(reward.count)];
    ++openings[RoomName(Draws::DrawRoomOpening(random))];
  }
  out["chestRoom"] = {{"bestReward", Percentages(best, o.count)}, {"otherOpenings", Percentages(openings, o.count)}};
  std::map<std::string, long> presents;
  for (long i = 0; i < o.count; ++i) {
    const auto draw = Draws::DrawPresent(random);
    // The conditional covers the whole concatenation: a key is counted without its number, while
    // any other type is labelled HIGHLIGHTER plus its count.
    ++presents[draw.type == PresentRewardType::KEY ? "KEY" : "HIGHLIGHTER " + std::to_string(draw.count)];
  }
  out["presents"] = Percentages(presents, o.count);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!o.error.empty()) {
    std::cerr << "tessarine-rewards: " << o.error << "\n" << kUsage;
    return 2;
  }
  std::string error;
  if (o.command == "tally") {
    // Without --remote the object stays empty, so both kinds of chest use their default shares.
    Json remote = Json::object();
    if (!o.remoteFile.empty()) {
      auto read = ReadJson(o.remoteFile, error);
      if (!read) {
        std::cerr << "tessarine-rewards: " << error << "\n";
        return 1;
      }
      remote = *read;
    }
    std::cout << Tally(o, remote).dump(2) << "\n";
    return 0;
  }

  Json state = Json::object();
  if (!o.stateFile.empty()) {
    auto read = ReadJson(o.stateFile, error);
    if (!read) {
      std::cerr << "tessarine-rewards: " << error << "\n";
      return 1;
    }
    state = *read;
  }
  Tessarine::Tools::BoardRig rig(o.seed);
  if (!rig.ok) {
    std::cerr << "tessarine-rewards: " << rig.error << "\n";
    return 1;
  }
  // The player's state in memory only: nothing is saved.
  auto* retention = rig.scene.CreateObject("RetentionManager")->AddComponent<Tessarine::Retention::RetentionManager>();
  // A file can be a valid JSON object and still not convert to player data; that exception ends
  // the run with the file's name in the message.
  try {
    retention->localData = Tessarine::Retention::LocalDataFromJson(state);
  } catch (const std::exception& e) {
    std::cerr << "tessarine-rewards: " << o.stateFile << ": " << e.what() << "\n";
    return 1;
  }
  // The link must be in place before the assets manager is handed to ChooseNewCardCategories
  // below.
  rig.assetsManager->retentionManager = retention;
  using Tessarine::Screens::BingoScreenManager;
  const auto list = BingoScreenManager::ChooseNewCardCategories(*rig.assetsManager, rig.mainManager->firebaseManager, o.lang,
                                                                retention->GetIsFirstBingoLetterFound());
  Json out = Json::object();
  out["seed"] = o.seed;
  out["lang"] = o.lang;
  out["isFirstCard"] = !retention->GetIsFirstBingoLetterFound();
  out["td"] = BingoScreenManager::DrawNewCardRecords(list, *retention, o.lang, rig.random);
  std::cout << out.dump(2) << "\n";
  return 0;
}

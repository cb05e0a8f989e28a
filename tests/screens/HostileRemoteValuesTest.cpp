// Hostile remote values through the flows that grant from them: the first keys at the lobby and
// the highlighter toast's video. A value of another type or out of range gives the built-in
// amount; no balance is ever lowered, negative or wrapped, over starts of the program.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "core/GameHarness.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/EarnKeyDialog.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ShellServices.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/HighlighterToast.h"
#include "screens/NavScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

struct Balances {
  int highlighters, keys, presents;
};

Balances Read(Core::MainManager& main) {
  auto& r = *main.retentionManager;
  return {r.GetHighlighterCount(), r.GetKeyCount(), r.GetPresentCount()};
}

// A game whose remote values file holds the given members, and whose first start is due the
// first keys with 5 keys, 10 highlighters and 2 presents held.
class RemoteGame {
 public:
  explicit RemoteGame(const Platform::Json& remote) : game(GameSettings({{"ads.rewardedAdAvailable", true}})) {
    WriteFile(game.harness().dataDir() / "remote-config-values.json", remote.dump());
    game.WriteSavedState({{"keyCount", 5},
                          {"highlighterCount", 10},
                          {"presentCount", 2},
                          {"isFirstKeyDone", false},
                          {"solvedSPPuzzlesCount", 1}});
  }
  Core::MainManager& Start() {
    Core::MainManager& main = game.Start();
    EXPECT_TRUE(game.StepUntilLobby());
    return main;
  }
  // Shows the toast and watches its video to the reward, by taps.
  void WatchToastVideo(Core::MainManager& main) {
    auto& dialogs = *main.dialogsScreenManager;
    if (dialogs.earnKeyDialog && dialogs.earnKeyDialog->isShowing) {
      game.StepSeconds(0.5);  // the slide in
      ASSERT_TRUE(game.harness().Tap("CanvasUI/DialogsScreen/SafeArea/EarnKeyDialog/ThanksButton"));
      game.StepSeconds(1);
    }
    EndTutorial(main);
    game.StepSeconds(1.5);  // the videos load a second after the lobby shows
    main.toastsScreenManager->ShowHighlighterToast();
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.harness().Tap("CanvasUI/ToastsScreen/SafeArea/HighlighterToast/WatchAdButton"));
    game.StepSeconds(0.4);
    ASSERT_FALSE(main.toastsScreenManager->gameObject().activeSelf()) << "the video's reward closes the toast";
  }
  int Reports(const std::string& part) {
    int n = 0;
    for (const auto& r : game.services().crashReports.recorded) n += r.message.find(part) != std::string::npos;
    return n;
  }

  GameHarness game;
};

// The issue's own case: a negative toast reward and a first-keys count at the int maximum, with
// 5 keys held, over three starts and a watched toast video.
TEST(HostileRemoteValues, BalancesNeverDropOrWrapOverThreeStartsAndTheToastVideo) {
  RemoteGame remote(Platform::Json{{"message_reward", -5}, {"free_keys_given", 2147483647}});
  Balances last{10, 5, 2};
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    Core::MainManager& main = remote.Start();
    const Balances now = Read(main);
    // The first keys come once, at the first start: 5 + 2147483647 held at the int maximum.
    EXPECT_EQ(now.keys, INT_MAX);
    EXPECT_GE(now.highlighters, last.highlighters);
    EXPECT_GE(now.presents, last.presents);
    last = now;
    if (start == 3) {
      remote.WatchToastVideo(main);
      const Balances after = Read(main);
      EXPECT_EQ(after.highlighters, now.highlighters + 3) << "the built-in reward, not -5";
      EXPECT_EQ(after.keys, INT_MAX);
      EXPECT_EQ(after.presents, now.presents);
      auto* counter = main.navScreenManager->gameObject().FindChild("SafeArea/Header/InfoButtons/Key/Text");
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(counter->GetComponent<Platform::Text>()->text.find('-'), std::string::npos);
      EXPECT_EQ(remote.Reports("caught error - remote config message_reward value out of range: -5"), 1);
    }
    remote.game.Stop();
  }
}

// Each hostile value as both the toast's reward and the first keys' count: the amount granted
// is the value when it is a count within 32 bits, else the built-in one (3 highlighters, 1 key).
TEST(HostileRemoteValues, TheToastVideoAndTheFirstKeysGrantTheValueOrTheBuiltInAmount) {
  struct Case {
    const char* json;
    std::optional<int> amount;  // the count it names when one is taken
  };
  const Case cases[] = {
      {"-5", std::nullopt},   {"0", 0},
      {"7", 7},               {"2147483648", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"3.5", std::nullopt},  {"\"x\"", std::nullopt},
      {"null", std::nullopt}, {"[]", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Platform::Json value = Platform::Json::parse(c.json);
    RemoteGame remote(Platform::Json{{"message_reward", value}, {"free_keys_given", value}});
    Core::MainManager& main = remote.Start();
    EXPECT_EQ(main.retentionManager->GetKeyCount(), 5 + c.amount.value_or(1));
    const int highlighters = main.retentionManager->GetHighlighterCount();
    remote.WatchToastVideo(main);
    EXPECT_EQ(main.retentionManager->GetHighlighterCount(), highlighters + c.amount.value_or(3));
  }
}

}  // namespace
}  // namespace Tessarine::Tests

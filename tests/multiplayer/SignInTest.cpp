// The sign-in against the loopback cloud service: what the account's cloud copy does to the
// device's state, which profile values are kept, how each provider failure ends, and the
// provider log-out by code.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/DialogsScreenManager.h"
#include "dialogs/SignInDialog.h"
#include "multiplayer/AuthManager.h"
#include "platform/scene/GameObject.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;
using Settings = std::vector<std::pair<std::string, Json>>;

constexpr int64_t LOCAL_AT = 1767000000;
constexpr const char* SAFE_AREA = "CanvasUI/DialogsScreen/SafeArea";
constexpr const char* CLOUD_ALERT = "Sorry, an error occurred while retrieving data from the cloud. Please try again.";
constexpr const char* EMAIL = "ada@tessarine.example";

// Drops the two identity keys from the signed-in state. The default of 10 highlighters differs
// from the 50 that the usable cloud copies hold, so the count tells whose value ended up on the
// device.
Json SignedOutState(int highlighters = 10) {
  Json state = SignedInState(LOCAL_AT, highlighters);
  state.erase("userID");
  state.erase("authP");
  return state;
}

Settings With(Settings base, const Settings& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// The sub has to match the user ID under which the tests store a cloud copy ("g-7") and later
// expect the player; the e-mail is what a finished sign-in must have kept.
const Settings GOOGLE_ACCOUNT{{"signIn.google.error", ""},
                              {"signIn.google.sub", "g-7"},
                              {"signIn.google.name", "Ada Lovelace"},
                              {"signIn.google.email", EMAIL},
                              {"signIn.google.picture", "https://pics.tessarine.example/ada.png"}};

// A signed-out player in the lobby who signs in from the sign-in dialog.
class SignInGame {
 public:
  explicit SignInGame(const Settings& settings) : cloud(With(GOOGLE_ACCOUNT, settings)) {}

  testing::AssertionResult Start(const Json& state = SignedOutState(), Where where = Where::current()) {
    return cloud.StartToLobby(state, where);
  }
  DialogsScreen::DialogsScreenManager& dialogs() { return *cloud.game().main().dialogsScreenManager; }
  // Opens the dialog and presses a provider, as the player does; true once it has started.
  bool PressProvider(const std::string& button) {
    dialogs().ShowSignInDialog();
    if (!Until([&] { return dialogs().signInDialog->isShowing; })) return false;
    // isBusy is read as soon as Tap returns, so a sign-in that has already ended by then gives
    // false here. The Facebook failure test, whose first row has no started SDK, taps its button
    // directly and does not ask for isBusy.
    return cloud.game().harness().Tap(std::string(SAFE_AREA) + "/SignInDialog/" + button) &&
           dialogs().signInDialog->isBusy;
  }
  // Steps until the sign-in has ended with the dialog gone.
  testing::AssertionResult StepUntilEnded(Where where = Where::current()) {
    // Waits on the manager's flag, which is also down before a dialog opens. Call it after the
    // dialog has been seen showing, as PressProvider makes sure, or it returns at once.
    return Until([&] { return !dialogs().isShowing; }, where);
  }
  testing::AssertionResult Until(const std::function<bool()>& condition, Where where = Where::current()) {
    return StepUntilReal([&] { cloud.game().harness().Step(); }, condition, where);
  }
  const std::vector<Platform::AlertRequest>& alerts() { return cloud.game().alerts(); }
  // The saved file: as written before the start while nothing has saved it since, else decrypted.
  Json SavedFile() {
    const auto file = cloud.game().harness().dataDir() / "sdata" / "state.json";
    if (auto plain = Platform::ParseJson(ReadFile(file))) return *plain;
    return cloud.SavedState();
  }

  CloudGame cloud;
};

void ExpectOneAlert(SignInGame& g, const std::string& message) {
  // Guards the index below. ASSERT returns from this helper alone: the calling test goes on with
  // its later checks.
  ASSERT_EQ(g.alerts().size(), 1u);
  EXPECT_EQ(g.alerts()[0].title, std::nullopt);
  EXPECT_EQ(g.alerts()[0].message, message);
  EXPECT_EQ(g.alerts()[0].buttonTitle, std::optional<std::string>("OK"));
}

// An empty optional leaves that part alone: without a cloudCopy none is stored on the server, and
// without a knob the endpoint replies as usual.
struct CompletionRow {
  const char* name;
  Settings settings;
  std::optional<Json> cloudCopy;
  std::optional<DevServer::Knob> fetchKnob;
  std::optional<DevServer::Knob> uploadKnob;
  // Expected:
  bool signedIn;
  int highlighters;
};

// The reply to /getData decides: an object with keys replaces the device's values, an empty object
// leaves them, and a reply that fails, is no JSON object or holds a refused value ends the
// sign-in. The upload comes after that decision, so its failure does not undo it.
TEST(SignInCompletion, CloudReplyDecidesTheDevicesStateAndTheSignIn) {
  // In the first row the copy's time is 1767000000 - 9999 = 1766990001, older than the device's,
  // and its 50 still replaces the 10: being newer does not keep the device's value at a sign-in.
  const std::vector<CompletionRow> rows{
      {.name = "a copy with keys wins over a newer device",
       .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT - 9999}},
       .signedIn = true,
       .highlighters = 50},
      {.name = "an empty copy keeps the device's values", .cloudCopy = Json::object(), .signedIn = true, .highlighters = 10},
      {.name = "a failed upload still signs in",
       .uploadKnob = DevServer::Knob{.status = 500},
       .signedIn = true,
       .highlighters = 10},
      {.name = "offline", .settings = {{"app.internetReachable", false}}, .signedIn = false, .highlighters = 10},
      {.name = "status 500", .fetchKnob = DevServer::Knob{.status = 500}, .signedIn = false, .highlighters = 10},
      {.name = "not JSON", .fetchKnob = DevServer::Knob{.body = "<html>busy</html>"}, .signedIn = false, .highlighters = 10},
      {.name = "JSON but not an object", .fetchKnob = DevServer::Knob{.body = "[1,2]"}, .signedIn = false,
       .highlighters = 10},
      {.name = "a copy the device refuses", .cloudCopy = Json{{"hints", "fifty"}}, .signedIn = false,
       .highlighters = 10},
  };
  for (const CompletionRow& row : rows) {
    SCOPED_TRACE(row.name);
    SignInGame g(row.settings);
    if (row.cloudCopy) g.cloud.server().SetCloudCopy("g-7", "g", *row.cloudCopy);
    ASSERT_TRUE(g.Start());
    // The knobs go in after Start, so they bend the sign-in's requests and not those made on the
    // way to the lobby.
    if (row.fetchKnob) g.cloud.server().SetKnob("/getData", *row.fetchKnob);
    if (row.uploadKnob) g.cloud.server().SetKnob("/saveData", *row.uploadKnob);
    g.cloud.server().ClearRequests();

    ASSERT_TRUE(g.PressProvider("GoogleButton"));
    ASSERT_TRUE(g.StepUntilEnded());

    auto& r = g.cloud.retention();
    EXPECT_EQ(r.CheckIfAuthPropsSet(), row.signedIn);
    EXPECT_EQ(r.GetHighlighterCount(), row.highlighters);
    EXPECT_EQ(g.SavedFile().value("highlighterCount", -1), row.highlighters);
    if (row.signedIn) {
      EXPECT_EQ(r.GetUserID(), "g-7");
      EXPECT_EQ(r.GetAuthP(), "g");
      EXPECT_EQ(r.GetEmail(), EMAIL);
      EXPECT_TRUE(g.alerts().empty()) << g.alerts().front().message;
      // Also 1 in the row whose upload is answered with 500: no second try has been made by the
      // time the dialog is gone.
      EXPECT_EQ(g.cloud.RequestsTo("/saveData").size(), 1u);
      if (!row.uploadKnob) {
        // For the empty copy this reads 10: the device's own highlighterCount has gone up as the
        // cloud's hints.
        EXPECT_EQ(g.cloud.server().CloudCopy("g-7", "g").value("hints", -1), row.highlighters);
      }
    } else {
      // The account has a name and an e-mail, yet both read empty: a sign-in that ends here leaves
      // no part of the profile behind.
      EXPECT_EQ(r.GetEmail(), "");
      EXPECT_EQ(r.GetFullName(false), "");
      EXPECT_TRUE(g.cloud.RequestsTo("/saveData").empty());
      ExpectOneAlert(g, CLOUD_ALERT);
    }
  }
}

// A cloud copy of 49,999 members in nearly 4 MiB, the most the game reads (its parse once held a
// frame for 46 ms): the account's highlighters, a newer time, and members the game ignores.
std::string WideCloudCopy(int highlighters) {
  std::string copy = "{\"hints\":" + std::to_string(highlighters) + ",\"lastUpdatedtime\":" + std::to_string(LOCAL_AT + 60);
  for (int i = 2; i < 49999; ++i) {
    std::string key = std::to_string(i);
    // Padding gives keys such as k000002 and the same 83 bytes for each member. The loop adds
    // 49,997 of them, 4,149,751 bytes, which with the two members above stays just under 4 MiB
    // (4,194,304). An index has at most five digits, so 6 - key.size() does not wrap below zero.
    copy += ",\"k" + std::string(6 - key.size(), '0') + key + "\":\"" + std::string(70, 'x') + "\"";
  }
  return copy + "}";
}

TEST(SignInCompletion, ACopyAtTheParsersLimitsIsParsedOffTheMainThreadAndApplied) {
  SignInGame g({});
  ASSERT_TRUE(g.Start());
  const std::string copy = WideCloudCopy(50);
  ASSERT_GT(copy.size(), 4000000u);
  ASSERT_LE(copy.size(), 4u << 20);
  g.cloud.server().SetKnob("/getData", DevServer::Knob{.body = copy});
  // The threads that parsed a body of the copy's length.
  struct Parses {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
  };
  // Shared with the callback, which runs on the thread that parses, so the list and its lock last
  // as long as either side holds them.
  auto parses = std::make_shared<Parses>();
  auto* http = g.cloud.game().engine().scene().Service<Platform::HttpClient>();
  ASSERT_NE(http, nullptr);
  http->OnBodyParsed([parses, length = copy.size()](size_t bytes) {
    std::lock_guard lock(parses->mutex);
    // Other replies may be parsed while the callback is set; the exact length picks out the wide
    // copy.
    if (bytes == length) parses->threads.push_back(std::this_thread::get_id());
  });

  ASSERT_TRUE(g.PressProvider("GoogleButton"));
  ASSERT_TRUE(g.StepUntilEnded());
  http->OnBodyParsed(nullptr);

  EXPECT_TRUE(g.alerts().empty());
  EXPECT_TRUE(g.cloud.retention().CheckIfAuthPropsSet());
  EXPECT_EQ(g.cloud.retention().GetHighlighterCount(), 50);
  std::lock_guard lock(parses->mutex);
  // One parse and no more: the body is not parsed a second time to be applied. It also guards the
  // index below.
  ASSERT_EQ(parses->threads.size(), 1u);
  EXPECT_NE(parses->threads[0], std::this_thread::get_id());
}

// OnAuthSuccess is called directly, without dialog or provider, so the profile values can take any
// shape. A name or e-mail that is empty or just white space, and a picture address that is not
// https, must leave the stored value as it was.
TEST(SignInCompletion, OnlyUsableProfileValuesReplaceTheStoredOnes) {
  struct Row {
    const char* name;
    const char* fullName;
    const char* email;
    const char* picURL;
    // Expected:
    const char* storedName;
    const char* storedEmail;
    const char* storedPic;
  };
  const std::vector<Row> rows{
      {"blank values and an http picture", "   ", "", "http://pics.tessarine.example/a.png", "Old Name", "old@x.example",
       "https://old.example/p.png"},
      {"a picture that is not an address", "\t", " ", "pics/a.png", "Old Name", "old@x.example",
       "https://old.example/p.png"},
      {"every value usable", "Ada Lovelace", EMAIL, "https://pics.tessarine.example/a.png", "Ada Lovelace", EMAIL,
       "https://pics.tessarine.example/a.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A game each: the player details a sign-in fetches afterwards write the name back, and a
    // later row must not read the earlier row's.
    SignInGame g({});
    ASSERT_TRUE(g.Start());
    auto& r = g.cloud.retention();
    r.SetFullName("Old Name");
    r.SetEmail("old@x.example");
    r.SetPicURL("https://old.example/p.png");
    const auto task = g.cloud.game().main().authManager->OnAuthSuccess("g-7", "g", row.fullName, row.email, row.picURL);
    ASSERT_TRUE(g.cloud.Await(task));
    EXPECT_TRUE(r.CheckIfAuthPropsSet());
    EXPECT_EQ(r.GetFullName(false), row.storedName);
    EXPECT_EQ(r.GetEmail(), row.storedEmail);
    EXPECT_EQ(r.GetPicURL(), row.storedPic);
  }
}

// The rows stop the sign-in at different points: before the log-in, at the log-in, or at the Graph
// reply. In all of them the cloud must not have been asked, since the provider gave no usable
// account.
TEST(FacebookSignIn, EachFailureHidesTheDialogWithItsAlertAndStoresNothing) {
  struct Row {
    const char* name;
    Settings settings;
    bool sdkStarted;
    const char* alert;
  };
  const std::vector<Row> rows{
      {"SDK not started", {}, false, "Facebook sign-in unsuccessful. SDK not initialized."},
      {"log-in cancelled", {{"facebook.login.cancelled", true}}, true, "Facebook sign-in unsuccessful. Login was cancelled."},
      {"Graph error", {{"facebook.login.graphError", "(#4) too many calls"}}, true,
       "Facebook sign-in unsuccessful. GraphAPI request failed."},
      {"Graph reply cut short", {{"facebook.login.graph", std::string("{\"name\":\"Ada\",\"email\":\"") + EMAIL}}, true,
       "Facebook sign-in unsuccessful. GraphAPI request failed."},
      {"Graph reply of another shape", {{"facebook.login.graph", "[\"Ada\"]"}}, true,
       "Facebook sign-in unsuccessful. GraphAPI request failed."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SignInGame g(row.settings);
    ASSERT_TRUE(g.Start());
    g.cloud.game().shell().facebook.initialized = row.sdkStarted;
    ::testing::internal::CaptureStderr();
    g.dialogs().ShowSignInDialog();
    ASSERT_TRUE(g.Until([&] { return g.dialogs().signInDialog->isShowing; }));
    ASSERT_TRUE(g.cloud.game().harness().Tap(std::string(SAFE_AREA) + "/SignInDialog/FacebookButton"));
    ASSERT_TRUE(g.StepUntilEnded());
    // The capture runs from opening the dialog to its end. The cut-short Graph reply contains the
    // e-mail, so a log line quoting the raw reply would be found below.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ExpectOneAlert(g, row.alert);
    EXPECT_FALSE(g.cloud.retention().CheckIfAuthPropsSet());
    EXPECT_TRUE(g.cloud.RequestsTo("/getData").empty());
    EXPECT_EQ(log.find(EMAIL), std::string::npos) << "the log holds the e-mail";
    g.cloud.game().harness().Step();
    EXPECT_EQ(g.dialogs().signInDialog->Element("BusyDots")->childCount(), 0) << "the busy dots are gone";
  }
}

TEST(FacebookSignIn, AProfileWithoutEMailSignsInWithTheGraphPicture) {
  SignInGame g({{"facebook.login.userId", "1000000042"},
                {"facebook.login.graph", "{\"name\":\"Ada Lovelace\",\"id\":\"1000000042\"}"}});
  ASSERT_TRUE(g.Start());
  ASSERT_TRUE(g.PressProvider("FacebookButton"));
  ASSERT_TRUE(g.StepUntilEnded());
  auto& r = g.cloud.retention();
  EXPECT_TRUE(g.alerts().empty()) << g.alerts().front().message;
  EXPECT_EQ(r.GetUserID(), "1000000042");
  EXPECT_EQ(r.GetAuthP(), "fb");
  EXPECT_EQ(r.GetFullName(false), "Ada Lovelace");
  // The Google account in the settings has an e-mail, so an empty one shows that nothing was taken
  // from there.
  EXPECT_EQ(r.GetEmail(), "");
  EXPECT_EQ(r.GetPicURL(), "https://graph.facebook.com/1000000042/picture?width=150&height=150");
  const auto& fb = g.cloud.game().shell().facebook;
  EXPECT_EQ(fb.permissionsAsked, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(fb.graphQueries, (std::vector<std::string>{"/me?fields=name,email"}));
}

// LogOut goes by provider code: "g" signs out without asking whether anyone is signed in, "fb"
// acts when somebody is logged in, and the other codes tried do nothing.
TEST(SignInProviders, LogOutActsOnlyForGoogleAndALoggedInFacebook) {
  GameHarness game;
  game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  auto& auth = *game.main().authManager;
  auto& google = game.shell().google;
  auto& facebook = game.shell().facebook;

  auth.LogOut("a");
  auth.LogOut("");
  auth.LogOut("fb");  // nobody is logged in to Facebook
  EXPECT_EQ(google.signOutCount, 0);
  EXPECT_EQ(facebook.logOutCount, 0);

  auth.LogOut("g");
  EXPECT_EQ(google.signOutCount, 1);
  EXPECT_FALSE(google.lastRevoked) << "the access token is kept";

  bool answered = false;
  facebook.LogInWithReadPermissions({"public_profile"}, [&] { answered = true; });
  ASSERT_TRUE(game.harness().StepUntil([&] { return answered; }));
  // Without a logged-in user the LogOut below would be the no-op already tried above.
  ASSERT_TRUE(facebook.IsLoggedIn());
  auth.LogOut("fb");
  EXPECT_EQ(facebook.logOutCount, 1);
  EXPECT_FALSE(facebook.IsLoggedIn());
}

}  // namespace
}  // namespace Tessarine::Tests

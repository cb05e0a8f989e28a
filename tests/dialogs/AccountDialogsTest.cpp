// The sign-in, sign-out and delete-cloud-progress dialogs played by touches through the real
// scene, against the loopback stand-in of the web services: the side menu's entries, the
// provider buttons of each platform, the busy state, the sign-out during the slide-out and the
// two deletes. Pictures of each state in every language.
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "DialogsRig.h"
#include "dialogs/DeleteCloudProgDialog.h"
#include "dialogs/SignInDialog.h"
#include "dialogs/SignOutDialog.h"
#include "platform/system/SystemServices.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "screens/HeaderPlayerCard.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;
using Core::Constants::SideMenuButtonType;
using Settings = std::vector<std::pair<std::string, Json>>;

constexpr int64_t LOCAL_AT = 1767000000;
// Compared whole with the alert's message, line breaks included, so a change of the dialog's
// wording has to be made here too.
constexpr const char* SIGNED_OUT_TEXT =
    "You have been signed-out.\n\nIf you wish to sign-in again, it is recommended to restart the app first.";
constexpr const char* DELETED_TEXT =
    "Your cloud progress has been deleted and you have been signed-out.\n\nIf you wish to sign-in again, it is "
    "recommended to restart the app first.";

// The signed-in state less its two account fields, so that a test starting signed out differs from
// the others in nothing else.
Json SignedOutState() {
  Json state = SignedInState(LOCAL_AT);
  state.erase("userID");
  state.erase("authP");
  return state;
}

// Each test calls Boot first: the accessors below all go through cloud, which is null until then.
// Tests act by touches or by the dialog manager, then step the game with Until and look at the
// dialogs, the alerts, the saved state and the requests the server received.
class AccountDialogs : public ::testing::Test {
 protected:
  // Starts a game in the given state and steps it to the lobby, with the test's settings placed
  // after the Google defaults. A second call in one test replaces the game, so references taken
  // from the earlier one, such as a dialog or the alerts, must not be used afterwards.
  void Boot(const Json& state, const Settings& settings = {}) {
    Settings all{{"signIn.google.error", ""}, {"signIn.google.sub", "g-7"}, {"signIn.google.name", "Ada Lovelace"}};
    all.insert(all.end(), settings.begin(), settings.end());
    cloud = std::make_unique<CloudGame>(all);
    ASSERT_TRUE(cloud->StartToLobby(state));
  }
  GameHarness& game() { return cloud->game(); }
  Core::MainManager& main() { return game().main(); }
  DialogsScreen::DialogsScreenManager& dialogs() { return *main().dialogsScreenManager; }
  Retention::RetentionManager& retention() { return cloud->retention(); }
  // Steps the game until the condition holds. The default argument is evaluated at the call, so a
  // failure points to the waiting line of the test and not to this helper.
  testing::AssertionResult Until(const std::function<bool()>& condition, Where where = Where::current()) {
    return StepUntilReal([&] { game().harness().Step(); }, condition, where);
  }
  bool Tap(const std::string& path) { return game().harness().Tap(std::string(kSafeArea) + "/" + path); }
  // An element that is on screen (active), or null.
  Platform::GameObject* Find(const std::string& path) {
    // FindPath can return an object that is inactive; it counts as not found here, so
    // EXPECT_FALSE(Find(...)) holds for a hidden button as well as for a missing one.
    auto* o = game().harness().scene().FindPath(std::string(kSafeArea) + "/" + path);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  // Read afresh from the menu's list at each call, since signing in or out changes the entries.
  std::vector<SideMenuButtonType> MenuTypes() {
    std::vector<SideMenuButtonType> out;
    for (auto* b : main().navScreenManager->sideMenuManager->sideMenuButtonList) out.push_back(b->buttonType);
    return out;
  }
  bool MenuHas(SideMenuButtonType type) {
    const auto types = MenuTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
  }
  const std::vector<Platform::AlertRequest>& alerts() { return game().alerts(); }
  void Picture(const std::string& name) {
    const auto file = PictureFile("dialogs/" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(game().harness().Screenshot(file));
  }
  // The side menu's sign-out entry, then the sign-out dialog's delete button, then the delete
  // dialog on screen.
  void OpenDeleteDialog() {
    // Goes the way a player does, since the delete dialog is reached from the sign-out dialog.
    // Each wait is needed before the next tap, as the button is only there to press once its
    // dialog is showing.
    TapSideMenuEntry(game(), SideMenuButtonType::SIGN_OUT);
    ASSERT_TRUE(Until([&] { return dialogs().signOutDialog->isShowing; }));
    ASSERT_TRUE(Tap("SignOutDialog/DeleteCloudProgButton"));
    ASSERT_TRUE(Until([&] { return dialogs().deleteCloudProgDialog->isShowing; }));
  }

  std::unique_ptr<CloudGame> cloud;
};

TEST_F(AccountDialogs, SideMenuGoogleSignInIgnoresExitAndEndsSignedInWithHeaderAndMenu) {
  Boot(SignedOutState());
  TapSideMenuEntry(game(), SideMenuButtonType::SIGN_IN);
  auto& dialog = *dialogs().signInDialog;
  ASSERT_TRUE(Until([&] { return dialog.isShowing; }));
  EXPECT_FALSE(Find("SignInDialog/AppleButton")) << "no Apple on Android";
  Picture("sign-in");

  // The provider's answer is held back so that the busy state lasts as long as the test needs to
  // look at it; without this the sign-in could end before the checks below.
  game().shell().google.answers.Hold();
  ASSERT_TRUE(Tap("SignInDialog/GoogleButton"));
  // No frame is stepped between the tap and these checks: the dialog has to be busy, its buttons
  // hidden and its three dots made, within the tap itself.
  EXPECT_TRUE(dialog.isBusy);
  EXPECT_FALSE(Find("SignInDialog/GoogleButton"));
  EXPECT_FALSE(Find("SignInDialog/FacebookButton"));
  EXPECT_EQ(Find("SignInDialog/BusyDots")->childCount(), 3);
  game().StepSeconds(0.45);
  Picture("sign-in-busy");

  // The exit is ignored while the sign-in runs.
  const auto exit = game().harness().CentreOf(*dialog.Element("ExitButton"));
  game().harness().Tap(exit);
  // Half a second of frames gives a hide started by the exit time to show up in the two flags.
  game().StepSeconds(0.5);
  EXPECT_TRUE(dialog.isShowing);
  EXPECT_FALSE(dialog.isHiding);

  game().shell().google.answers.Release();
  ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
  // The message after << is evaluated only when the expectation fails, which is when the list has
  // an entry, so front() is never called on an empty list.
  EXPECT_TRUE(alerts().empty()) << alerts().front().message;
  // The ID and name are those Boot put in the signIn.google settings, so they show that the
  // provider's answer reached the player's profile.
  EXPECT_EQ(retention().GetUserID(), "g-7");
  EXPECT_EQ(retention().GetFullName(false), "Ada Lovelace");
  EXPECT_EQ(main().navScreenManager->headerPlayerCard->playerID, "g-7");
  EXPECT_TRUE(MenuHas(SideMenuButtonType::SIGN_OUT));
  EXPECT_FALSE(MenuHas(SideMenuButtonType::SIGN_IN));

  // The next showing starts idle, with both providers.
  dialogs().ShowSignInDialog();
  ASSERT_TRUE(Until([&] { return dialog.isShowing; }));
  EXPECT_FALSE(dialog.isBusy);
  EXPECT_TRUE(Find("SignInDialog/GoogleButton"));
  EXPECT_EQ(Find("SignInDialog/BusyDots")->childCount(), 0);
}

TEST_F(AccountDialogs, ProvidersFollowThePlatformAndAppleLeavesTheDialogIdle) {
  // Each round boots a new game, because the platform is a setting given at the start.
  for (const char* platform : {"Android", "iOS"}) {
    SCOPED_TRACE(platform);
    Boot(SignedOutState(), {{"app.platform", platform}});
    const bool isIPhone = std::string(platform) == "iOS";
    dialogs().ShowSignInDialog();
    ASSERT_TRUE(Until([&] { return dialogs().signInDialog->isShowing; }));
    auto y = [&](const char* element) {
      return dialogs().signInDialog->Element(element)->GetComponent<Platform::RectTransform>()->anchoredPosition.y;
    };
    // The two shared buttons sit elsewhere when Apple's is there: on iOS Facebook is at 170 and
    // Google at -60, on Android at 110 and -160.
    EXPECT_EQ(y("FacebookButton"), isIPhone ? 170 : 110);
    EXPECT_EQ(y("GoogleButton"), isIPhone ? -60 : -160);
    EXPECT_EQ(Find("SignInDialog/AppleButton") != nullptr, isIPhone);
    // Only iOS has the Apple button to press, so the Android round ends here.
    if (!isIPhone) continue;
    Picture("sign-in-iphone");
    ASSERT_TRUE(Tap("SignInDialog/AppleButton"));
    game().StepSeconds(0.5);
    EXPECT_FALSE(dialogs().signInDialog->isBusy);
    EXPECT_TRUE(Find("SignInDialog/GoogleButton"));
    EXPECT_EQ(Find("SignInDialog/BusyDots")->childCount(), 0);
    // The Apple button must not fall through to the Google provider either.
    EXPECT_EQ(game().shell().google.signInCount, 0);
  }
}

TEST_F(AccountDialogs, PrivacyAndLicenceOpenTheirSettingsAddressesInTheBrowser) {
  Boot(SignedOutState(), {{"support.privacyPage", "https://pages.tessarine.example/p"},
                          {"support.licensePage", "https://pages.tessarine.example/l"}});
  dialogs().ShowSignInDialog();
  ASSERT_TRUE(Until([&] { return dialogs().signInDialog->isShowing; }));
  ASSERT_TRUE(Tap("SignInDialog/PrivacyButton"));
  ASSERT_TRUE(Tap("SignInDialog/LicenseButton"));
  const auto& opened = game().harness().urls().opened;
  // The comparison covers the order too: privacy was tapped first, so its address comes first, and
  // neither tap may open a page twice.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://pages.tessarine.example/p", "https://pages.tessarine.example/l"}));
  EXPECT_TRUE(dialogs().signInDialog->isShowing) << "the dialog stays";
}

TEST_F(AccountDialogs, SignOutSaysSignedOutWhileTheDialogSlidesOut) {
  Boot(SignedInState(LOCAL_AT));
  ASSERT_TRUE(MenuHas(SideMenuButtonType::SIGN_OUT));
  TapSideMenuEntry(game(), SideMenuButtonType::SIGN_OUT);
  auto& dialog = *dialogs().signOutDialog;
  ASSERT_TRUE(Until([&] { return dialog.isShowing; }));
  Picture("sign-out");
  ASSERT_TRUE(Tap("SignOutDialog/SignOutButton"));
  // Checked before any frame is stepped: the tap itself both starts the slide-out and raises the
  // alert.
  EXPECT_TRUE(dialog.isHiding);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, std::optional<std::string>("Signed Out"));
  EXPECT_EQ(alerts()[0].message, SIGNED_OUT_TEXT);
  // Three frames are few enough for the slide to be still under way, so the picture shows the
  // alert over a moving dialog.
  game().harness().Step(3);
  EXPECT_TRUE(dialog.isHiding);
  Picture("sign-out-signed-out-alert-over-the-slide");
  EXPECT_FALSE(retention().CheckIfAuthPropsSet());
  EXPECT_EQ(cloud->SavedState().value("userID", ""), "") << "saved signed out";
  EXPECT_EQ(game().shell().google.signOutCount, 1);
  ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
  EXPECT_TRUE(MenuHas(SideMenuButtonType::SIGN_IN));
  EXPECT_FALSE(dialogs().deleteCloudProgDialog->isShowing);
}

TEST_F(AccountDialogs, DeleteSendsBothRequestsInOrderThenSignsOut) {
  Boot(SignedInState(LOCAL_AT));
  // The record is there before the delete, so that its absence at the end is the work of
  // /deleteUserDetails.
  cloud->server().SetPlayerRecord("u1", Json{{"id", "u1"}, {"name", "Ada"}});
  OpenDeleteDialog();
  EXPECT_EQ(dialogs().deleteCloudProgDialog->TextOf("SubText")->text,
            "This will delete all of your cloud saved progress associated with your Google account. Your local "
            "progress will not be deleted.");
  Picture("delete-cloud-progress");
  // Cleared after the dialog is open, so that requests made while starting and signing in do not
  // count among the two expected below.
  cloud->server().ClearRequests();
  ASSERT_TRUE(Tap("DeleteCloudProgDialog/ProceedButton"));
  // Busy: a second press and the cancel are ignored.
  ASSERT_TRUE(Tap("DeleteCloudProgDialog/CancelButton"));
  // The alert marks the end of the work: the requests are counted only after it, when both have
  // been sent.
  ASSERT_TRUE(Until([&] { return !alerts().empty(); }));
  std::vector<std::string> targets;
  for (const auto& r : cloud->server().requests()) targets.push_back(r.target);
  // Equality rules out a repeated request as well as a wrong order; the cancel tapped above must
  // not have stopped the second one.
  EXPECT_EQ(targets, (std::vector<std::string>{"/deleteData", "/deleteUserDetails"}));
  EXPECT_EQ(alerts()[0].title, std::optional<std::string>("Signed Out"));
  EXPECT_EQ(alerts()[0].message, DELETED_TEXT);
  EXPECT_FALSE(retention().CheckIfAuthPropsSet());
  EXPECT_EQ(cloud->server().CloudCopy("u1", "g"), Json::object()) << "the cloud copy is gone";
  EXPECT_EQ(cloud->server().PlayerRecord("u1").value("id", ""), "") << "and the player details";
  ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
}

TEST_F(AccountDialogs, OfflineDeleteSaysFalseTwiceAndKeepsThePlayerSignedIn) {
  Boot(SignedInState(LOCAL_AT), {{"app.internetReachable", false}});
  OpenDeleteDialog();
  cloud->server().ClearRequests();
  ASSERT_TRUE(Tap("DeleteCloudProgDialog/ProceedButton"));
  ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
  // One alert reports both deletes, even when both fail.
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, std::optional<std::string>("Failed to Delete Cloud Progress"));
  EXPECT_EQ(alerts()[0].message,
            "An error occured while trying to delete your cloud progress. [cd status: False, mpd status: False]");
  // Offline, the two False values come without a request being sent, and the player stays signed
  // in to try again.
  EXPECT_TRUE(cloud->server().requests().empty());
  EXPECT_TRUE(retention().CheckIfAuthPropsSet());
  EXPECT_EQ(retention().GetUserID(), "u1");
}

TEST_F(AccountDialogs, ADeleteOfOnlyThePlayerDetailsSaysSoAndKeepsThePlayerSignedIn) {
  Boot(SignedInState(LOCAL_AT));
  OpenDeleteDialog();
  // Only the first request fails. In the message cd stands at False for /deleteData and mpd at
  // True for /deleteUserDetails, which shows that the second is sent even after the first has
  // failed. One failure is enough to keep the player signed in.
  cloud->server().SetKnob("/deleteData", DevServer::Knob{.status = 500});
  ASSERT_TRUE(Tap("DeleteCloudProgDialog/ProceedButton"));
  ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message,
            "An error occured while trying to delete your cloud progress. [cd status: False, mpd status: True]");
  EXPECT_TRUE(retention().CheckIfAuthPropsSet());
}

TEST_F(AccountDialogs, PicturesInEveryLanguage) {
  Boot(SignedInState(LOCAL_AT));
  // One game serves all the languages: the text is changed in place, and the same three dialogs
  // are shown again for each.
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    ChangeLanguage(game().main(), lang);
    for (DialogsScreen::Dialog* d : std::vector<DialogsScreen::Dialog*>{
             dialogs().signInDialog, dialogs().signOutDialog, dialogs().deleteCloudProgDialog}) {
      // The manager has a separate method to show each dialog, so the class name picks the call; a
      // dialog added to the list needs a line here, or the wait below never ends well.
      const std::string name = d->descriptor().className;
      if (name == "SignInDialog") dialogs().ShowSignInDialog();
      if (name == "SignOutDialog") dialogs().ShowSignOutDialog();
      if (name == "DeleteCloudProgDialog") dialogs().ShowDeleteCloudProgDialog();
      ASSERT_TRUE(Until([&] { return d->isShowing; }));
      // Every label fits its element on one line or within its height.
      for (auto* text : d->gameObject().GetComponentsInChildren<Platform::Text>()) {
        auto* rt = text->gameObject().GetComponent<Platform::RectTransform>();
        // The layout is applied first, so that the height compared below is the current one and
        // not that of an earlier language.
        rt->ApplyLayout();
        EXPECT_LE(text->PreferredHeight(), rt->rect().height) << name << "/" << text->gameObject().name << ": " << text->text;
      }
      Picture(name + "-" + lang);
      // Each dialog is hidden and the wait lasts until the manager shows none, so that the next
      // picture holds one dialog only.
      dialogs().HideDialog(*d, {});
      ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
    }
  }
}

}  // namespace
}  // namespace Tessarine::Tests

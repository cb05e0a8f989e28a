// The add-friend dialog opened from the friends page and played by touches and typed keys: the
// boxes that follow the keyboard, the lookup and its failures, the card's picture, the invite
// after the fade-out, hiding with the keyboard open, and the share of the own id.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "dialogs/AddFriendDialogInputPod.h"
#include "dialogs/AddFriendDialogOpponentDetails.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/render/Sprite.h"
#include "platform/system/Input.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "multiplayer/FriendsGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;
using Action = Core::Constants::AddFriendDialogOnHideAction;

class AddFriendGame : public FriendsGame {
 public:
  explicit AddFriendGame(const std::string& lang = "en") : FriendsGame({}, lang) {
    OpenFriendsPanel();
    EXPECT_TRUE(harness().Tap(std::string(FRIENDS_PANEL) + "/Layout/Invite/Elements/AddFriendButton"));
    EXPECT_TRUE(Until([&] { return addFriend().isShowing; }));
  }
  // Hides the dialog from code and shows it again from the page's button.
  void Reopen() {
    // The button lies on the page behind the dialog, so the hide has to finish before the tap
    // below.
    dialogs().HideAddFriendDialog(Action::NONE);
    EXPECT_TRUE(Until([&] { return !dialogs().isShowing; }));
    EXPECT_TRUE(harness().Tap(std::string(FRIENDS_PANEL) + "/Layout/Invite/Elements/AddFriendButton"));
    EXPECT_TRUE(Until([&] { return addFriend().isShowing; }));
  }
  // Boxes are numbered from 1 in the scene path, while Target() gives the zero-based index: after
  // TapPod(2), Target() is 1.
  bool TapPod(int number) { return harness().Tap(std::string(ADD_FRIEND_DIALOG) + "/InputPod" + std::to_string(number)); }
  // Types one code point a frame, as keys are pressed.
  void Type(const std::string& utf8) { TypeKeys(harness(), utf8); }
  // Types a whole id into the first box on, which closes the keyboard and starts the lookup.
  void TypeID(const std::string& id) {
    EXPECT_TRUE(TapPod(1));
    Type(id);
    harness().Step(2);
  }
  std::vector<std::string> Pods() {
    std::vector<std::string> out;
    for (auto* pod : addFriend().inputPodList) out.push_back(pod->GetText());
    return out;
  }
  // Zero-based index of the box that takes the next key, or -1 when none is selected.
  int Target() { return addFriend().targetInputPod ? addFriend().targetInputPod->index : -1; }
  Platform::GameObject& Results() { return *addFriend().Element("OpponentElements"); }
  DialogsScreen::AddFriendDialogOpponentDetails* Card() { return ShownFriendCard(addFriend()); }
  // Skips a note already marked for destruction, which can still be listed among the children;
  // counting it would report the previous lookup's result as the current one.
  bool HasNote() {
    for (auto* o : Results().children())
      if (o->name == "AddFriendDialogNotFound" && !o->IsDestroyPending()) return true;
    return false;
  }
  // The lookups by invite id the service received.
  int Lookups() {
    int n = 0;
    // Only bodies holding the quoted key "UID" count, so other requests to the same path don't
    // disturb the figure. The count covers all recorded requests, which is why tests compare it
    // with an earlier value.
    for (const auto& r : RequestsTo("/getUserDetails")) n += r.body.find("\"UID\"") != std::string::npos ? 1 : 0;
    return n;
  }
  void AddFriendRecord(const std::string& id, const std::string& uid, Json more = Json::object()) {
    Json record{{"id", id}, {"UID", uid}, {"fullName", "Bo"}};
    // Fields in more override the three defaults: {"fullName": "<b>Bo</b>"} replaces "Bo", while
    // id and UID stay.
    for (const auto& [k, v] : more.items()) record[k] = v;
    server().SetPlayerRecord(id, record);
  }
};

struct KeyboardRow {
  const char* name;
  // Steps: "#n" taps box n, "=text" puts the text in the keyboard (a change of case by the
  // keyboard itself), anything else is typed one code point a frame.
  std::vector<std::string> steps;
  std::vector<std::string> pods;
  // Zero-based, unlike the box numbers in steps; -1 means no box is selected.
  int target;
  bool isKeyboardOpen;
};

TEST(AddFriendDialog, TheBoxesFollowTheKeyboardByCodePoint) {
  // A full box that is tapped again starts over with the next key: "abc" fills box 1 and moves the
  // target to index 1, "#1" brings it back to 0, and "d" leaves "D" there. Length is counted in
  // code points, not bytes: "éàç" is six bytes of UTF-8 but three characters, so it fills one box
  // exactly and "ñ" lands in the second.
  const std::vector<KeyboardRow> rows = {
      {"abc fills the first box and moves on", {"#1", "abc"}, {"ABC", "", ""}, 1, true},
      {"a fourth character restarts the box", {"#1", "abc", "#1", "d"}, {"D", "", ""}, 0, true},
      {"a change of case only changes nothing", {"#1", "ab", "=aB"}, {"AB", "", ""}, 0, true},
      {"the ninth character closes", {"#1", "abcdefghi"}, {"ABC", "DEF", "GHI"}, -1, false},
      {"two-byte letters count once and upper-case", {"#1", "éàç", "ñ"}, {"ÉÀÇ", "Ñ", ""}, 1, true},
      {"a two-byte letter restarts a full box whole", {"#2", "xyz", "#2", "é"}, {"", "É", ""}, 1, true},
  };
  AddFriendGame g;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    g.Reopen();
    for (const std::string& step : row.steps) {
      if (step[0] == '#') {
        // Turns the digit character into its number, so a step can name only a one-digit box.
        ASSERT_TRUE(g.TapPod(step[1] - '0'));
      } else if (step[0] == '=') {
        // Replaces the keyboard's whole text instead of adding a key. With "aB" against a box
        // reading "AB", the two differ only in case, so neither the box nor the target may change.
        g.keyboard().SetText(step.substr(1));
        g.harness().Step(2);
      } else {
        g.Type(step);
      }
    }
    EXPECT_EQ(g.Pods(), row.pods);
    EXPECT_EQ(g.Target(), row.target);
    EXPECT_EQ(g.keyboard().visible(), row.isKeyboardOpen);
  }
  // The keyboard was asked for one plain line with its own input hidden.
  EXPECT_FALSE(g.keyboard().options().autocorrection);
  EXPECT_FALSE(g.keyboard().options().multiline);
  EXPECT_FALSE(g.keyboard().options().secure);
  EXPECT_TRUE(g.keyboard().options().hideInput);
}

TEST(AddFriendDialog, TheSelectedBoxIsOpaqueAndTheOthersHalfSeen) {
  AddFriendGame g;
  // Reads the colours afresh at each call, so the same lambda serves before, during and after a
  // selection.
  auto alphas = [&] {
    std::vector<float> out;
    for (auto* pod : g.addFriend().inputPodList) out.push_back(pod->gameObject().GetComponent<Platform::Image>()->color.a);
    return out;
  };
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
  ASSERT_TRUE(g.TapPod(2));
  EXPECT_EQ(alphas(), (std::vector<float>{0.5f, 1, 0.5f}));
  // Escape closes the keyboard with no id typed; with no box selected, all three must return to
  // full opacity.
  g.harness().input().PressKey(SDLK_ESCAPE);
  g.harness().Step(2);
  EXPECT_FALSE(g.keyboard().visible());
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
}

struct LookupRow {
  const char* name;
  // Without a value, the service answers from its player records.
  std::optional<DevServer::Knob> knob;
  bool found;
};

TEST(AddFriendDialog, LookupShowsTheCardOrTheNote) {
  const std::vector<LookupRow> rows = {
      {"a record with an id", std::nullopt, true},
      {"nobody has the id", DevServer::Knob{.body = "{}"}, false},
      {"no reply", DevServer::Knob{.drop = true}, false},
      {"status 500", DevServer::Knob{.status = 500}, false},
      {"a record without id", DevServer::Knob{.body = Json{{"fullName", "Bo"}}.dump()}, false},
      {"a reply that is not JSON", DevServer::Knob{.body = "<html>busy</html>"}, false},
  };
  AddFriendGame g;
  // The record exists for every row, so a row that finds nothing does so because of its altered
  // reply. The markup in the name checks that a player's name is shown literally and not rendered
  // as bold.
  g.AddFriendRecord("f1", "FRI123456", {{"fullName", "<b>Bo</b>"}, {"authP", "a"}});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A card or note left from the previous row would satisfy the wait below at once, before this
    // row's reply arrived.
    g.Reopen();
    g.server().ClearKnobs();
    if (row.knob) g.server().SetKnob("/getUserDetails", *row.knob);
    const int before = g.Lookups();
    g.TypeID("fri123456");
    ASSERT_TRUE(g.Until([&] { return g.Card() || g.HasNote(); }));
    // One lookup a close of the keyboard (the client may send a dropped request once more).
    EXPECT_GE(g.Lookups(), before + 1);
    EXPECT_EQ(g.Card() != nullptr, row.found);
    // The remaining checks read the card, which is null in the rows that find nothing.
    if (!row.found) continue;
    EXPECT_EQ(g.Card()->oppID, "f1");
    auto* name = g.Card()->gameObject().FindChild("Name")->GetComponent<Platform::Text>();
    EXPECT_EQ(name->text, "<b>Bo</b>");
    EXPECT_FALSE(name->richText);
    EXPECT_EQ(FriendsGame::TextOf(&g.Card()->gameObject(), "UID"), "FRI-123-456");
  }
  g.server().ClearKnobs();
}

TEST(AddFriendDialog, NoLookupUnderNineCharactersOrForTheOwnID) {
  AddFriendGame g;
  g.AddFriendRecord("f1", "FRI123456");
  g.TypeID("fri123456");
  ASSERT_TRUE(g.Until([&] { return g.Card() != nullptr; }));
  const int before = g.Lookups();
  // Five characters and Enter: the previous card goes and nothing is asked.
  ASSERT_TRUE(g.TapPod(2));
  g.Type("x");
  g.harness().input().PressKey(SDLK_RETURN);
  g.harness().Step(2);
  EXPECT_FALSE(g.keyboard().visible());
  // Box 2 held "123", so "x" restarted it: seven characters remain of the nine an id needs.
  EXPECT_EQ(g.Pods(), (std::vector<std::string>{"FRI", "X", "456"}));
  // Absence can't be waited for as a condition, so time is given for a wrongly sent lookup to be
  // answered and to show something.
  g.Settle();
  EXPECT_EQ(g.Card(), nullptr);
  EXPECT_FALSE(g.HasNote());
  EXPECT_TRUE(g.Results().children().empty());
  g.Reopen();
  // Nine characters, so the keyboard closes as for any full id, but they spell the player's own
  // OWNID0001 and no request may follow.
  g.TypeID("ownid0001");
  EXPECT_FALSE(g.keyboard().visible());
  g.Settle();
  EXPECT_TRUE(g.Results().children().empty());
  EXPECT_EQ(g.Lookups(), before);
}

TEST(AddFriendDialog, AReplyAfterTheHideIsDropped) {
  AddFriendGame g;
  g.AddFriendRecord("f1", "FRI123456");
  g.server().SetKnob("/getUserDetails", {.hold = true});
  g.TypeID("fri123456");
  ASSERT_TRUE(g.Until([&] { return g.server().heldCount() == 1; }));
  EXPECT_EQ(g.Results().children().size(), 3u);  // the busy dots
  g.Picture("dialogs/add-friend-busy-en");
  ASSERT_TRUE(g.harness().Tap(std::string(ADD_FRIEND_DIALOG) + "/ExitButton"));
  // Released straight after the exit tap, before waiting for the dialog to go, so the reply can
  // arrive while it is still hiding.
  g.server().Release();
  ASSERT_TRUE(g.Until([&] { return !g.dialogs().isShowing; }));
  g.Settle();
  g.server().ClearKnobs();
  EXPECT_TRUE(g.Results().children().empty());
  ASSERT_TRUE(g.harness().Tap(std::string(FRIENDS_PANEL) + "/Layout/Invite/Elements/AddFriendButton"));
  ASSERT_TRUE(g.Until([&] { return g.addFriend().isShowing; }));
  g.Settle();
  // The late reply must not surface in the next showing either.
  EXPECT_TRUE(g.Results().children().empty());
  EXPECT_EQ(g.Pods(), (std::vector<std::string>{"", "", ""}));
}

// Here the dialog stays open, so being shown isn't enough to accept a reply: the id it was asked
// for must still match the boxes.
TEST(AddFriendDialog, AReplyForAnIdTheBoxesNoLongerReadIsDropped) {
  AddFriendGame g;
  g.AddFriendRecord("f1", "FRI123456");
  g.server().SetKnob("/getUserDetails", {.hold = true});
  g.TypeID("fri123456");
  ASSERT_TRUE(g.Until([&] { return g.server().heldCount() == 1; }));
  // A box changed and the keyboard closed while the lookup is out.
  ASSERT_TRUE(g.TapPod(2));
  g.Type("x");
  g.harness().input().PressKey(SDLK_RETURN);
  g.harness().Step(2);
  ASSERT_EQ(g.Pods(), (std::vector<std::string>{"FRI", "X", "456"}));
  g.server().Release();
  g.Settle();
  g.server().ClearKnobs();
  EXPECT_EQ(g.Card(), nullptr) << "no card for an id the boxes do not read";
  // A stale reply counts as neither found nor failed, so the note stays away too.
  EXPECT_FALSE(g.HasNote());
}

TEST(AddFriendDialog, HiddenWithTheKeyboardOpenClosesItAndShowsBlankAgain) {
  AddFriendGame g;
  ASSERT_TRUE(g.TapPod(1));
  g.Type("ab");
  ASSERT_TRUE(g.keyboard().visible());
  g.dialogs().HideAddFriendDialog(Action::NONE);
  // Checked without stepping a frame: the hide call itself must close the keyboard and clear the
  // target, not the end of the fade.
  EXPECT_FALSE(g.keyboard().visible());
  EXPECT_EQ(g.addFriend().keyboard, nullptr);
  EXPECT_EQ(g.addFriend().targetInputPod, nullptr);
  // Keys typed now reach no box.
  g.Type("z");
  ASSERT_TRUE(g.Until([&] { return !g.dialogs().isShowing; }));
  ASSERT_TRUE(g.harness().Tap(std::string(FRIENDS_PANEL) + "/Layout/Invite/Elements/AddFriendButton"));
  ASSERT_TRUE(g.Until([&] { return g.addFriend().isShowing; }));
  EXPECT_EQ(g.Pods(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(g.Lookups(), 0);
}

struct PictureRow {
  const char* name;
  std::string authP;
  std::string picPath;  // served at the stand-in and given as "picURL"; "" gives none
  bool isCached;
  std::string expectedRequest;  // "" for none
};

TEST(AddFriendDialog, TheCardsPictureRules) {
  const std::vector<PictureRow> rows = {
      {"an Apple account has none", "a", "/pics/f.png", false, ""},
      {"a Google account without an address has none", "g", "", false, ""},
      {"no provider and no address: the Facebook picture", "", "", false, "/graph/f0/picture"},
      {"a Facebook account without an address: the same", "fb", "", false, "/graph/f0/picture"},
      {"an address is fetched", "g", "/pics/f.png", false, "/pics/f.png"},
      {"a cached picture is used at once", "g", "/pics/f.png", true, ""},
  };
  AddFriendGame g;
  g.server().SetPicture("/pics/f.png", PictureBytes());
  g.server().SetPicture("/graph/f0/picture", PictureBytes());
  const Platform::TexturePtr cached = g.Texture(30, 200, 90);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    g.Reopen();
    // All rows share player f0, so the cache is set or emptied each time; a picture kept from an
    // earlier row could otherwise replace the expected request.
    g.assets().SetPlayerPicTexture("f0", row.isCached ? cached : nullptr);
    Json more{{"authP", row.authP}};
    if (!row.picPath.empty()) more["picURL"] = g.server().origin() + row.picPath;
    g.AddFriendRecord("f0", "PIC000001", more);
    // Leaves only this row's requests for the comparison of pictures below.
    g.server().ClearRequests();
    g.TypeID("pic000001");
    ASSERT_TRUE(g.Until([&] { return g.Card() != nullptr; }));
    if (!row.expectedRequest.empty()) {
      ASSERT_TRUE(g.Until([&] { return !g.PicturesAsked().empty(); }));
    }
    // Lets the fetched picture reach the card, and gives any unexpected second request time to
    // show up in the list.
    g.Settle();
    EXPECT_EQ(g.PicturesAsked(), row.expectedRequest.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{row.expectedRequest});
    const auto* badges = g.Card()->badges;
    ASSERT_NE(badges, nullptr);
    auto* image = badges->picImage;
    const bool isTemplatePicture = image->sprite == badges->defaultPicSprite;
    // The template's own picture stays only when nothing was fetched and nothing was cached. The
    // cached row expects no request either, yet must not show the template.
    EXPECT_EQ(isTemplatePicture, row.expectedRequest.empty() && !row.isCached);
    if (row.isCached) {
      EXPECT_EQ(image->sprite->texture, cached);
    }
  }
}

TEST(AddFriendDialog, InviteStartsLookingForTheFriendOnceTheCoverHasFaded) {
  AddFriendGame g;
  g.AddFriendRecord("f1", "FRI123456", {{"fullName", "Bo"}});
  g.TypeID("fri123456");
  ASSERT_TRUE(g.Until([&] { return g.Card() != nullptr; }));
  g.harness().Tap(g.harness().CentreOf(*g.Card()->gameObject().FindChild("InviteButton")));
  // The tap only begins the hide: the page is still visible and no opponent is set until the
  // dialog has gone.
  EXPECT_TRUE(g.addFriend().isHiding);
  EXPECT_TRUE(g.panel().GetVisible());
  EXPECT_TRUE(g.mp().opponentID.empty());
  ASSERT_TRUE(g.Until([&] { return !g.dialogs().isShowing; }));
  g.harness().Step(2);
  EXPECT_FALSE(g.panel().GetVisible());
  EXPECT_EQ(g.mp().opponentID, "f1");
  EXPECT_EQ(g.mp().opponentName, "Bo");
}

TEST(AddFriendDialog, ShareSendsTheOwnIDInEnglishWithTheLanguagesSubject) {
  AddFriendGame g("es");
  // Taken before the tap because opening the page and dialog may already have vibrated; only the
  // increase of one matters.
  const size_t vibrations = g.harness().haptics().played.size();
  ASSERT_TRUE(g.harness().Tap(std::string(ADD_FRIEND_DIALOG) + "/SendIDButton"));
  ASSERT_EQ(g.harness().shares().requests.size(), 1u);
  const auto& share = g.harness().shares().requests[0];
  EXPECT_EQ(share.text, "My Tessarine multiplayer ID is OWN-ID0-001. Challenge me to a match!");
  EXPECT_EQ(share.subject, "¡Ven a jugar a Tessarine conmigo!");
  EXPECT_EQ(share.url, "");
  EXPECT_EQ(g.harness().haptics().played.size(), vibrations + 1);
  EXPECT_TRUE(g.addFriend().isShowing);
}

TEST(AddFriendDialog, PicturesInEachLanguage) {
  for (const char* lang : {"en", "es", "fr"}) {
    // The language is part of the saved state the game starts from, so each one needs a new game.
    AddFriendGame g(lang);
    g.AddFriendRecord("f1", "FRI123456", {{"fullName", "Bo Lindqvist"}, {"authP", "g"}});
    g.Picture(std::string("dialogs/add-friend-blank-") + lang);
    ASSERT_TRUE(g.TapPod(1));
    // Five characters leave the second box at "12", so the picture shows a part-filled box; the
    // four typed later complete the nine and start the lookup.
    g.Type("fri12");
    g.Picture(std::string("dialogs/add-friend-typing-") + lang);
    g.Type("3456");
    ASSERT_TRUE(g.Until([&] { return g.Card() != nullptr; }));
    g.Picture(std::string("dialogs/add-friend-found-") + lang);
    g.Reopen();
    // No record carries this id, so the service's ordinary answer leads to the note without an
    // altered reply.
    g.TypeID("zzz999zzz");
    ASSERT_TRUE(g.Until([&] { return g.HasNote(); }));
    g.Picture(std::string("dialogs/add-friend-not-found-") + lang);
  }
}

}  // namespace
}  // namespace Tessarine::Tests

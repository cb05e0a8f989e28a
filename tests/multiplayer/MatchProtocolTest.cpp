// The multiplayer screen against the match server: the frames it writes, what each frame it
// receives may change, and how connections end.
#include <gtest/gtest.h>

#include "MatchGame.h"
#include "core/Helper.h"
#include "core/Utf8.h"
#include "multiplayer/MatchPanelPlayerCard.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardLines.h"
#include "gamescreen/BoardTile.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using Platform::Json;

// The expected frame is one exact string, so the order of its fields counts as much as their
// values. The French case shows that two fields pick their language apart: ulang falls back to
// "en" while the guest name is still "Invité". The platform name reaches the server in capitals,
// so "iOS" becomes "IOS".
TEST(MatchProtocol, AuthCarriesTheKeyLanguageAndDevice) {
  struct Case {
    const char* lang;
    const char* platform;
    const char* ulang;
    const char* device;
    const char* guestName;
  };
  for (const Case& c : {Case{"en", "Android", "en", "ANDROID", "Guest"}, Case{"es", "iOS", "es", "IOS", "Invitado"},
                        Case{"fr", "Android", "en", "ANDROID", "Invité"}}) {
    SCOPED_TRACE(c.lang);
    // A new server and game for each case make index 0 of the frames this case's own auth frame.
    MatchServerRig rig;
    MatchGame game(rig, {{"app.platform", c.platform}});
    game.main().retentionManager->SetLangCode(c.lang);
    game.main().ToMultiplayerQuickMatchScreen("");
    // Once the room request is out, the auth frame that goes before it is certain to be in the
    // list, so reading index 0 below can't run past its end.
    ASSERT_TRUE(game.StepUntil([&] { return game.Sent("create_room"); }));
    // The key is the MD5 of the player id followed directly by the login salt, worked out here on
    // its own so that a change of order or salt in the game shows up.
    const std::string key = Core::Helper::ConvertToMD5(std::string("m-player") + TEST_LOGIN_SALT);
    EXPECT_EQ(game.FramesSent()[0], R"({"command":"auth","data":{"key":")" + key +
                                        R"(","player_id":"m-player","player_name":")" + c.guestName +
                                        R"(","player_pic":"guest",)"
                                        R"("player_device":")" + c.device + R"(","ulang":")" + c.ulang + R"("}})");
  }
}

// A search opens with auth and follows with one room request, so the three searches bring the
// count to 2, 4 and 6, and the room requests sit at the odd indexes 1, 3 and 5. A second request
// in a search would shift the later indexes and fail the comparisons.
TEST(MatchProtocol, EachSearchSendsItsOneRoomRequest) {
  MatchServerRig rig;
  MatchGame game(rig);
  // Set before the first search, because the room requests carry the experience: the same 12 is
  // expected in the three of them.
  game.mp().userXP = 12;
  game.main().ToMultiplayerQuickMatchScreen("");
  ASSERT_TRUE(game.StepUntil([&] { return game.FramesSent().size() == 2; }));
  // The friend's id goes into the request as opponent_id; the name "Bob" appears nowhere in the
  // expected frame.
  game.mp().OnUserInitiateMatchInvite("friend-1", "Bob");
  ASSERT_TRUE(game.StepUntil([&] { return game.FramesSent().size() == 4; }));
  game.mp().StartFindingOpponent("", "", "room-9");
  ASSERT_TRUE(game.StepUntil([&] { return game.FramesSent().size() == 6; }));
  const auto frames = game.FramesSent();
  EXPECT_EQ(frames[1], R"({"command":"create_room","data":{"xp":12}})");
  EXPECT_EQ(frames[3], R"({"command":"create_room_friend","data":{"opponent_id":"friend-1","xp":12}})");
  EXPECT_EQ(frames[5], R"({"command":"join_room","data":{"room_id":"room-9","xp":12}})");
}

// "m-player" sorts before "z-opp", so this game is the one that builds and sends the board.
// Spanish is chosen because its boards can hold a letter outside ASCII.
TEST(MatchProtocol, TheBuilderSendsItsBoardAndFoundWordsAsText) {
  MatchServerRig rig;
  MatchGame game(rig);
  game.main().retentionManager->SetLangCode("es");
  auto peer = game.PlayWith("z-opp");
  // The first thing relayed to the peer must be the board, and it must equal the data the screen
  // kept for itself, or the two players would play on different boards.
  const Json gi = peer->Relays().at(0).at("GI");
  EXPECT_EQ(gi, game.mp().userGeneratedInitialGameData);
  // The board travels as UTF-8 text: an Ñ of the matrix is one code point of two bytes.
  bool sawRawUtf8 = false;
  // A JSON writer that escapes to ASCII would turn Ñ into a backslash, a u and four hex digits.
  // The flag is set by a frame that holds GI and has no such escape.
  for (const auto& f : game.FramesSent()) sawRawUtf8 = sawRawUtf8 || (f.find("GI") != std::string::npos &&
                                                                     f.find("\\u") == std::string::npos);
  EXPECT_TRUE(sawRawUtf8);
  // Length counts code points and not bytes, so the result is 121 however many two-byte letters
  // the board has drawn.
  EXPECT_EQ(Core::Utf8::Length(gi["matrix"].get<std::string>()), 121u);

  game.mp().OnUserFoundWord(3);
  // The relayed message is JSON text inside a JSON string, so its quotes are escaped in the frame.
  // The search text has the backslashes for that reason.
  ASSERT_TRUE(game.StepUntil([&] { return game.Sent(R"(\"GD\")"); }));
  // The word's index 3 travels as the text "3", not as a number, inside a message that is itself
  // text.
  EXPECT_EQ(game.FramesSent().back(), R"({"command":"send_message","data":{"message":"{\"GD\":\"3\"}"}})");
}

// The screen's state as a server frame may change it.
struct Snapshot {
  // The members are filled by position in Take, so a new one needs its value at the same place
  // there. A member left out of this struct is one that a frame could change without the table
  // test noticing.
  MatchState state;
  int userFound, opponentFound, userWins, opponentWins, opponentXP, crashReports, emojiOnOpponentCard;
  std::string opponentID;
  bool connected;
  // Defaulting this operator also gives a memberwise equality, which is what EXPECT_EQ uses to
  // compare two snapshots.
  auto operator<=>(const Snapshot&) const = default;
};
Snapshot Take(MatchGame& game) {
  auto& m = game.mp();
  const auto& cards = game.panel().playerCardList;
  // Card 1 is the opponent's. The size is tested first because the list can hold fewer than two
  // cards, as it may while searching; the emoji then counts as 0.
  return {m.matchState, m.countOfUserFoundWords, m.countOfOpponentFoundWords, m.countOfUserWins, m.countOfOpponentWins,
          m.opponentXP, static_cast<int>(game.crashReports().size()), cards.size() == 2 ? cards[1].emojiNum : 0,
          m.opponentID, m.CheckIfWebsocketActive()};
}

// Builds the server's got_message frame around what a peer relays. The relay is dumped to text
// first and the whole frame second, so a GD of 1 arrives as an object written inside the message
// string, just as a real client sends it.
std::string Relayed(const Json& relay) {
  return Json{{"status", "success"}, {"command", "got_message"}, {"data", {{"message", relay.dump()}}}}.dump();
}

// Each case takes a snapshot, applies its change to that copy, sends the frame and compares the
// whole state. A side effect in a field the case doesn't mention therefore fails it too, and a
// null change demands that the frame be ignored.
TEST(MatchProtocol, ServerFramesChangeOnlyWhatTheyMay) {
  // The moment at which the frame arrives: after the room request, during play, or after the last
  // word when the results show. The same frame can be valid at one and ignored at another, as GD
  // "1" is in a game but not on the results.
  enum class At { SEARCHING, IN_GAME, RESULTS };
  struct Case {
    const char* name;
    At at;
    std::string frame;
    std::function<void(Snapshot&)> change;  // what the frame changes; nothing when null
  };
  const auto room = [](Json data) {
    return Json{{"status", "success"}, {"command", "room_connected"}, {"data", std::move(data)}}.dump();
  };
  // Has no player_xp on purpose: withXP adds one to a copy, and the "absent" case uses the entry
  // as it is.
  const Json entry{{"player_id", "a-opp"}, {"player_name", "Opp"}, {"player_pic", "guest"}, {"player_device", "IOS"}};
  // Takes the experience as Json so that a number and a text can both be tried. The player's own
  // entry stands first in the list, so the game has to pick the opponent by id and not by
  // position.
  const auto withXP = [&](Json xp) {
    Json e = entry;
    e["player_xp"] = std::move(xp);
    return room(Json{{"creator_id", "m-player"}, {"players", Json::array({Json{{"player_id", "m-player"}}, e})}});
  };
  // What an accepted room changes. An experience that is absent, not a number or below zero ends
  // as -1, the mark for unknown, yet the opponent is still accepted. "a-opp" sorts before
  // "m-player", so this game isn't the builder and sends no board of its own.
  const auto found = [](Snapshot& s, int xp) {
    s.state = MatchState::EXCHANGING;
    s.opponentID = "a-opp";
    s.opponentXP = xp;
  };
  // An opponent's word moves two counters together: with 2 words and 9 experience before, it
  // leaves 3 and 10.
  const auto opponentWord = [](Snapshot& s) {
    ++s.opponentFound;
    ++s.opponentXP;
  };
  // The rows separate three outcomes for a word index: 1 scores, -1 and 99 are numbers outside the
  // word list and leave a crash report, and "x" is no number and leaves no trace. When GD comes
  // with GR, one word is scored and nothing else. An emoji passes as the number 2, while 7 and the
  // text "2" are dropped.
  const std::vector<Case> cases{
      {"not JSON", At::IN_GAME, "{not json", nullptr},
      {"no status", At::IN_GAME, R"({"command":"opp_leaved_room","data":{}})", nullptr},
      {"status error", At::IN_GAME, R"({"status":"error","command":"opp_leaved_room","data":{}})", nullptr},
      {"unknown command", At::IN_GAME, R"({"status":"success","command":"surprise","data":{}})", nullptr},
      {"join_room reply", At::SEARCHING, R"({"status":"success","command":"join_room","data":{}})", nullptr},
      {"create_room reply", At::SEARCHING, R"({"status":"success","command":"create_room","data":{}})", nullptr},
      {"send_message reply", At::IN_GAME, R"({"status":"success","command":"send_message","data":{}})", nullptr},
      {"room_connected without data", At::SEARCHING, R"({"status":"success","command":"room_connected"})", nullptr},
      {"room_connected without players", At::SEARCHING, room(Json{{"creator_id", "x"}}), nullptr},
      {"room_connected without the entry", At::SEARCHING,
       room(Json{{"creator_id", "m-player"}, {"players", Json::array({Json{{"player_id", "m-player"}}})}}), nullptr},
      {"room_connected with a partial entry", At::SEARCHING,
       room(Json{{"creator_id", "m-player"}, {"players", Json::array({Json::object(), Json{{"player_id", "a"}}})}}),
       nullptr},
      {"room_connected during a game", At::IN_GAME, withXP(9), nullptr},
      {"player_xp a number", At::SEARCHING, withXP(9), [&](Snapshot& s) { found(s, 9); }},
      {"player_xp text", At::SEARCHING, withXP("11"), [&](Snapshot& s) { found(s, 11); }},
      {"player_xp abc", At::SEARCHING, withXP("abc"), [&](Snapshot& s) { found(s, -1); }},
      {"player_xp below zero", At::SEARCHING, withXP(-7), [&](Snapshot& s) { found(s, -1); }},
      {"player_xp text below zero", At::SEARCHING, withXP("-7"), [&](Snapshot& s) { found(s, -1); }},
      {"player_xp at the int maximum", At::SEARCHING, withXP("2147483647"), [&](Snapshot& s) { found(s, 2147483647); }},
      {"player_xp absent", At::SEARCHING, room(Json{{"creator_id", "m-player"}, {"players", Json::array({Json{{"player_id", "m-player"}}, entry})}}),
       [&](Snapshot& s) { found(s, -1); }},
      {"GD number", At::IN_GAME, Relayed(Json{{"GD", 1}}), opponentWord},
      {"GD text", At::IN_GAME, Relayed(Json{{"GD", "1"}}), opponentWord},
      {"GD -1", At::IN_GAME, Relayed(Json{{"GD", "-1"}}), [](Snapshot& s) { ++s.crashReports; }},
      {"GD 99", At::IN_GAME, Relayed(Json{{"GD", 99}}), [](Snapshot& s) { ++s.crashReports; }},
      {"GD x", At::IN_GAME, Relayed(Json{{"GD", "x"}}), nullptr},
      {"GD with GR", At::IN_GAME, Relayed(Json{{"GD", "2"}, {"GR", "1"}}), opponentWord},
      {"GD between games", At::RESULTS, Relayed(Json{{"GD", "1"}}), nullptr},
      {"ER 7", At::RESULTS, Relayed(Json{{"ER", {{"set", 0}, {"item", 7}}}}), nullptr},
      {"ER text", At::RESULTS, Relayed(Json{{"ER", {{"set", 0}, {"item", "2"}}}}), nullptr},
      {"ER 2", At::RESULTS, Relayed(Json{{"ER", {{"set", 0}, {"item", 2}}}}), [](Snapshot& s) { s.emojiOnOpponentCard = 2; }},
      {"an unsolicited GB", At::IN_GAME, Relayed(Json{{"GB", "1"}}), nullptr},
      {"a GI to the builder", At::IN_GAME, Relayed(Json{{"GI", {{"category", "animals"}}}}), nullptr},
      {"a message that is not an object", At::IN_GAME,
       Json{{"status", "success"}, {"command", "got_message"}, {"data", {{"message", "[1]"}}}}.dump(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Server and game are rebuilt for each row, so a state reached by one frame can't carry over
    // into the next comparison.
    MatchServerRig rig;
    MatchGame game(rig);
    std::unique_ptr<Peer> peer;
    if (c.at == At::SEARCHING) {
      game.main().ToMultiplayerQuickMatchScreen("");
      ASSERT_TRUE(game.StepUntil([&] { return game.Sent("create_room"); }));
    } else {
      // Against "z-opp" this game is the builder, which the row about a GI sent to the builder
      // depends on.
      peer = game.PlayWith("z-opp");
      if (c.at == At::RESULTS) {
        // Ends the game as if the last word had been found, and the steps after it give the screen
        // time to reach the results. The state is asserted so that a row can't pass in the wrong
        // phase.
        game.mp().OnAllWordsFound();
        game.StepSeconds(1.5);
        ASSERT_EQ(game.mp().matchState, MatchState::RESULTS);
      }
    }
    // Taken after the setup and before the frame, so the points and reports that the setup left
    // are part of the baseline.
    Snapshot expected = Take(game);
    if (c.change) c.change(expected);
    const size_t crashesBefore = game.crashReports().size();
    // Must be read before the frame is sent. Read afterwards, the counter could already include
    // the frame, and the wait for a higher number would run out.
    const size_t received = game.mp().websocket->messagesReceived();
    rig.server().SendRaw("m-player", c.frame);
    // The frame is in the game's hands before the frames that would act on it.
    ASSERT_TRUE(StepUntilReal([] {}, [&] { return game.mp().websocket->messagesReceived() > received; }));
    // Arrival isn't handling: the game needs steps to act on the frame, and a row that expects no
    // change needs them even more, since it would otherwise pass before anything had happened.
    game.StepSeconds(0.5);
    EXPECT_EQ(Take(game), expected);
    // Applies to the rows that add a report, GD -1 and GD 99. The word "caught" shows that the
    // error was handled by the multiplayer code's own reporting.
    if (expected.crashReports > static_cast<int>(crashesBefore)) {
      EXPECT_NE(game.crashReports().back().find("caught"), std::string::npos);
    }
  }
}

// A board with no words and three letters must be refused as a whole. The game reports it, closes
// the connection and shows the text for an opponent who left, and it sends no GB, so the sender is
// never told that play has begun.
TEST(MatchProtocol, AMalformedBoardStartsNothingAndEndsTheSeries) {
  MatchServerRig rig;
  MatchGame game(rig);
  // "a-opp" comes before "m-player": the opponent builds.
  auto peer = game.PairWith("a-opp");
  peer->Relay(Json{{"GI", {{"category", "animals"}, {"words", Json::array()}, {"matrix", "ABC"}}}});
  ASSERT_TRUE(game.StepUntil([&] { return game.mp().matchState == MatchState::ENDED; }));
  EXPECT_FALSE(game.mp().CheckIfWebsocketActive());
  EXPECT_FALSE(game.gameScreen().isGameActive);
  ASSERT_FALSE(game.crashReports().empty());
  // A search from position 0 that must return 0 is a test for the beginning of the text. What
  // follows the last dash isn't compared.
  EXPECT_EQ(game.crashReports().back().rfind("caught multiplayer error - invalid initial game data - ", 0), 0u);
  EXPECT_EQ(game.panel().infoText, game.main().assetsManager->GetLangString("screen-multiplayer-opponent-left", "en"));
  EXPECT_FALSE(game.Sent("GB"));
}

// The receiver's side of the handshake: GI comes in, GB "1" goes back, and the game is then in
// play on the words of that board.
TEST(MatchProtocol, TheReceiverStartsOnTheBoardItGetsAndAcknowledges) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PairWith("a-opp");
  // The game's own builder makes the data that the peer then sends, so the board is valid without
  // a second copy of the format in the test.
  const Json gi = game.gameScreen().BuildAndReturnInitialMultiplayerGameData();
  peer->Relay(Json{{"GI", gi}});
  ASSERT_TRUE(peer->PumpUntil([&] { return !peer->Relays().empty(); }));
  EXPECT_EQ(peer->Relays()[0], (Json{{"GB", "1"}}));
  EXPECT_EQ(game.mp().matchState, MatchState::IN_GAME);
  EXPECT_EQ(game.main().navScreenManager->screenState, ScreenState::GAME);
  EXPECT_EQ(game.gameScreen().bank->GetItemCount(), static_cast<int>(gi["words"].size()));
  // A word the player found first (dragged over on the board) is no point for the opponent;
  // the next one is.
  auto& gs = game.gameScreen();
  const GameScreen::BankItem& first = *gs.bank->itemList[0];
  // Takes column then row, but the tile map is indexed by row first. The at calls turn a wrong
  // index into an exception instead of a stray read.
  const auto at = [&](int col, int row) {
    return gs.board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
  };
  auto& h = game.game().harness();
  // A real drag from the first to the last tile of the word, so it is found through the input path
  // and both isFound and the player's count are set by the game.
  h.Press(at(first.startCol, first.startRow));
  h.MoveTo(at(first.endCol, first.endRow));
  h.Release(at(first.endCol, first.endRow));
  h.Step();
  ASSERT_TRUE(first.isFound);
  ASSERT_EQ(game.mp().countOfUserFoundWords, 1);
  // The order matters: index 0 is the word already found, index 1 a new one. When the second has
  // scored, the first has been dealt with, so a total of 1 shows that it gave nothing.
  peer->Relay(Json{{"GD", "0"}});
  peer->Relay(Json{{"GD", "1"}});
  ASSERT_TRUE(game.StepUntil([&] { return game.mp().countOfOpponentFoundWords >= 1; }));
  EXPECT_EQ(game.mp().countOfOpponentFoundWords, 1);
}

// A found word counts once, from a text frame, under a plain decimal index: a repeat, the odd
// index forms, a binary frame and a message over 64 KiB change nothing (no point, no line, no
// sound) and the connection stays.
TEST(MatchProtocol, AFoundWordCountsOnceAndOnlyFromAPlainIndexInText) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  auto& bank = *game.gameScreen().bank;
  // The frames below name indexes up to 4, so at least five words are needed for an ignored index
  // to be ignored for its form and not for being out of range.
  ASSERT_GE(bank.GetItemCount(), 5);
  const int xp = game.mp().opponentXP;
  // Counts the clips played so far whose name holds the opponent's sound. The list keeps growing,
  // so the test compares two counts instead of expecting a fixed number.
  const auto opponentSounds = [&] {
    int n = 0;
    for (const auto& clip : game.game().harness().audio().PlayedClips())
      n += clip.find("selectionCorrectOpponent") != std::string::npos;
    return n;
  };
  const int soundsBefore = opponentSounds();
  // The same word three times may score once: the first frame marks it found and the other two
  // meet a found word.
  for (int i = 0; i < 3; ++i) rig.server().SendRaw("m-player", Relayed(Json{{"GD", "1"}}));
  // A lenient number parser would read these forms as 0 or 3. Those two words are never named in
  // an acceptable frame here, so either one being found below points to a form that slipped
  // through.
  for (const char* odd : {"-0", "00", "+3", " 3", "3 ", "0x3", "03"})
    rig.server().SendRaw("m-player", Relayed(Json{{"GD", odd}}));
  // Index 4 is used by this frame alone, so if that word were found, the binary frame would be the
  // cause.
  rig.server().SendRaw("m-player", Relayed(Json{{"GD", "4"}}), true);  // binary
  // The padding alone is 64 * 1024 = 65536 bytes, so with the JSON around it the message is over
  // the limit, although its index is in good form.
  rig.server().SendRaw("m-player", Relayed(Json{{"GD", "3"}, {"pad", std::string(64 * 1024, 'p')}}));
  // A good frame sent last serves as the end mark: once it scores, the ones before it have gone
  // through. The total is then 2, one point for word 1 and one for word 2.
  rig.server().SendRaw("m-player", Relayed(Json{{"GD", "2"}}));
  ASSERT_TRUE(game.StepUntil([&] { return game.mp().countOfOpponentFoundWords >= 2; }));
  game.StepSeconds(0.5);
  EXPECT_EQ(game.mp().countOfOpponentFoundWords, 2);
  EXPECT_EQ(game.mp().opponentXP, xp + 2);
  EXPECT_EQ(game.gameScreen().board->lines->selectionLineList.size(), 2u);
  EXPECT_EQ(opponentSounds(), soundsBefore + 2);
  for (int i : {0, 3, 4}) EXPECT_FALSE(bank.itemList[static_cast<size_t>(i)]->isFound) << i;
  EXPECT_TRUE(bank.itemList[1]->isFound);
  EXPECT_TRUE(bank.itemList[2]->isFound);
  EXPECT_TRUE(game.mp().CheckIfWebsocketActive());
  EXPECT_EQ(game.mp().matchState, MatchState::IN_GAME);
  EXPECT_TRUE(game.game().alerts().empty());
  EXPECT_EQ(game.mp().countOfOpponentWins, 0);
}

// Losing the connection counts against the player who lost it: the opponent gets the win, the
// stored losses go up to 1, and the panel says that you left, not that the opponent did.
TEST(MatchProtocol, AConnectionLostInAGameIsALossWithTheAlert) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  rig.server().DropConnection("m-player");
  ASSERT_TRUE(game.StepUntil([&] { return game.mp().matchState == MatchState::ENDED; }));
  ASSERT_FALSE(game.game().alerts().empty());
  EXPECT_EQ(game.game().alerts().back().message, "Sorry, an error occured. Websocket unexpectedly closed.");
  EXPECT_EQ(game.mp().countOfOpponentWins, 1);
  EXPECT_EQ(game.main().retentionManager->GetLossCount(), 1);
  EXPECT_EQ(game.panel().infoText, game.main().assetsManager->GetLangString("screen-multiplayer-you-left", "en"));
}

// Code 1000 is the WebSocket code for a normal closure. Unlike a dropped connection it brings no
// alert, no win and no loss, and the match state stays as it was.
TEST(MatchProtocol, ANormalCloseInAGameChangesNothing) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  const Snapshot before = Take(game);
  rig.server().CloseConnection("m-player", 1000);
  game.StepSeconds(0.5);
  Snapshot after = Take(game);
  after.connected = before.connected;  // the connection itself is gone
  EXPECT_EQ(after, before);
  EXPECT_TRUE(game.game().alerts().empty());
}

// No step is taken between sending the frame and closing, so the frame may be on its way or
// already queued at the close. Either way it must not score.
TEST(MatchProtocol, NothingRunsAfterTheConnectionIsClosed) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  rig.server().SendRaw("m-player", Relayed(Json{{"GD", "1"}}));
  game.mp().CloseWebSocket();
  game.StepSeconds(0.5);
  EXPECT_EQ(game.mp().countOfOpponentFoundWords, 0);
  // The other direction: a word found after the close must cause neither a failure nor a frame.
  game.mp().OnUserFoundWord(2);
  game.StepSeconds(0.3);
  EXPECT_FALSE(game.Sent("GD"));
}

TEST(MatchProtocol, AnOpponentLeavingDuringAGameIsAWinWithTheLeftText) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  const int xp = game.mp().userXP;
  // The peer's own connection closes while this game's stays up, so the game learns of it from the
  // server. The player gets the win and one point of experience, and goes back to the multiplayer
  // screen.
  peer->client->Close();
  ASSERT_TRUE(game.StepUntil([&] { return game.mp().matchState == MatchState::ENDED; }));
  EXPECT_EQ(game.mp().countOfUserWins, 1);
  EXPECT_EQ(game.mp().userXP, xp + 1);
  EXPECT_EQ(game.main().retentionManager->GetWinCount(), 1);
  EXPECT_EQ(game.main().navScreenManager->screenState, ScreenState::MULTIPLAYER);
  EXPECT_EQ(game.panel().infoText, game.main().assetsManager->GetLangString("screen-multiplayer-opponent-left", "en"));
}

// The reply to a request started for one match arrives after the player has left that match. It
// must not bring back the opponent, the experience or the cards.
TEST(MatchProtocol, AStatsReplyAfterClearChangesNothing) {
  MatchServerRig rig;
  StandIn standIn;
  MatchGame game(rig, standIn.Settings());
  DevServer::Knob hold;
  hold.hold = true;
  standIn.server().SetKnob("/getUserStats", hold);
  game.main().ToMultiplayerQuickMatchScreen("");
  ASSERT_TRUE(game.StepUntil([&] { return game.Sent("create_room"); }));
  // Without player_xp in the entry the game asks the statistics service, and that is the request
  // being held.
  const Json entry{{"player_id", "a-opp"}, {"player_name", "Opp"}, {"player_pic", "guest"}, {"player_device", "IOS"}};
  rig.server().SendRaw("m-player", Json{{"status", "success"},
                                        {"command", "room_connected"},
                                        {"data", {{"creator_id", "a-opp"}, {"players", Json::array({entry})}}}}
                                       .dump());
  ASSERT_TRUE(game.StepUntil([&] { return standIn.server().heldCount() == 1; }));
  // Leaves only after the server is known to hold the request, so the match is cleared with the
  // reply still outstanding.
  game.main().ToLobbyScreen();
  game.StepSeconds(1);
  // The held reply goes out now, and the steps after it give a late handler time to do its damage
  // before the idle values are checked.
  standIn.server().ClearKnobs();
  standIn.server().Release();
  game.StepSeconds(1);
  EXPECT_EQ(game.mp().matchState, MatchState::IDLE);
  EXPECT_EQ(game.mp().opponentID, "");
  EXPECT_EQ(game.mp().opponentXP, -1);
  EXPECT_TRUE(game.panel().playerCardList.empty());
}

// The three bodies have a list as data, a status given as text, and an experience of -7. The first
// two contain 77, so using a refused reply anyway would show up as an opponent experience other
// than -1.
TEST(MatchProtocol, ADamagedStatsReplyLeavesNoExperienceAndTheMatchGoesOn) {
  // Replies the services client refuses as malformed once ended the room's handling: the match
  // stayed at "opponent found" and no board was ever sent. An experience below zero is no
  // experience either.
  for (const char* body : {R"({"status":1,"data":[77]})", R"({"status":"1","data":{"xp":77}})",
                           R"({"status":1,"data":{"xp":-7}})"}) {
    SCOPED_TRACE(body);
    MatchServerRig rig;
    StandIn standIn;
    MatchGame game(rig, standIn.Settings());
    DevServer::Knob damaged;
    damaged.body = body;
    standIn.server().SetKnob("/getUserStats", damaged);
    game.main().ToMultiplayerQuickMatchScreen("");
    ASSERT_TRUE(game.StepUntil([&] { return game.Sent("create_room"); }));
    // The opponent's entry gives no experience: the game asks the service for it.
    const Json entry{{"player_id", "z-opp"}, {"player_name", "Opp"}, {"player_pic", "guest"}, {"player_device", "IOS"}};
    rig.server().SendRaw("m-player", Json{{"status", "success"},
                                          {"command", "room_connected"},
                                          {"data", {{"creator_id", "z-opp"}, {"players", Json::array({entry})}}}}
                                         .dump());
    // This game builds ("m-player" sorts first): its board goes out after the exchange's wait.
    ASSERT_TRUE(game.StepUntil([&] { return game.Sent("GI"); }));
    // The board is out and no peer answers with GB, so waiting for the start is the furthest the
    // match can get here.
    EXPECT_EQ(game.mp().matchState, MatchState::WAITING_FOR_START);
    EXPECT_EQ(game.mp().opponentXP, -1);
    EXPECT_EQ(game.panel().playerCards.size(), 2u);
  }
}

// The name is chosen by the other player and contains colour markup. It has to be stored unchanged
// and drawn as plain characters.
TEST(MatchProtocol, APeerNameShowsLiterally) {
  MatchServerRig rig;
  MatchGame game(rig);
  const std::string name = "<color=#ff0000>Eve</color>";
  auto peer = game.PairWith(name);
  EXPECT_EQ(game.mp().opponentName, name);
  game.game().harness().Step(2);
  // The opponent's drawn card names the peer as typed.
  ASSERT_EQ(game.panel().playerCards.size(), 2u);
  const auto* label = game.panel().playerCards[1]->nameText;
  ASSERT_NE(label, nullptr);
  // Comparing the text isn't enough: with rich text on, the label would hold the same string but
  // draw a coloured "Eve".
  EXPECT_FALSE(label->richText);
  EXPECT_EQ(label->text, name);
}

}  // namespace
}  // namespace Tessarine::Tests

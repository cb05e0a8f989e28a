/*
 * Runs a multiplayer series from the player's identity through the search, the board exchange, the
 * game and its results to a rematch. Update hands socket events to OnSocketText, which passes
 * server commands to OnSocketMessage and, from there, peer messages to OnRelayMessage. matchState
 * decides which messages count: SEARCHING, EXCHANGING, WAITING_FOR_START on the side that sent the
 * board, IN_GAME, RESULTS, then EXCHANGING again or ENDED. When a search without a named opponent
 * runs out, a robot takes the opponent's place and goes through the same methods without a socket.
 * Delays are routines that StopTimedSteps ends together, and run numbers tell a waiting task that
 * a newer one has replaced it.
 */
#include "multiplayer/MultiplayerScreenManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "content/AssetsManager.h"
#include "core/AlertsManager.h"
#include "core/AudioManager.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/Utf8.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/GameScreenManager.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/HeaderPanel.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/PlayerBadge.h"
#include "multiplayer/RobotPlayer.h"
#include "multiplayer/WebReqManager.h"
#include "platform/motion/Routine.h"
#include "platform/net/WebSocketClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/MessagingRelay.h"
#include "platform/system/Application.h"
#include "platform/system/JsonRead.h"
#include "platform/system/Log.h"
#include "platform/system/Numbers.h"
#include "platform/system/Random.h"
#include "platform/system/Settings.h"
#include "retention/RetentionManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Multiplayer {

using Core::Constants::ScreenState;
using Platform::Json;
namespace Helper = Core::Helper;

namespace {

// The waits for an opponent and for an answer to a rematch request.
constexpr float NEVER_RESPOND_SECONDS = 45;

// The match server's login key of a player: MD5 of the id and the shared salt.
std::string LoginKey(const Platform::Settings* settings, const std::string& playerID) {
  // The socket's "auth" command and the push relay's sign-in both take their key from here, so
  // they agree for the same id.
  return Helper::ConvertToMD5(playerID + (settings ? settings->GetString("matchServer.loginSalt") : ""));
}

// A random GUID as 32 lower-case hexadecimal digits.
std::string NewGuestID(Platform::Random& random) {
  // There are 16 digits at indexes 0 to 15, so the draw relies on Range leaving out its upper
  // bound.
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id(32, '0');
  for (char& c : id) c = HEX[random.Range(0, 16)];
  return id;
}

bool IsBlank(const std::string& text) {
  // Empty text counts as blank, because all_of holds for an empty range. The character is taken as
  // unsigned because isspace does not accept negative values.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  // A missing key gives "", a string comes without quotes and another value as its JSON text: 42
  // gives "42" and null gives "null". Numbers and numeric text can thus be parsed the same way
  // afterwards.
  if (it == object.end()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// A whole decimal number written as text, or nothing.
std::optional<int> ParseDecimal(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit, so the end is compared too: "12"
  // gives 12 and "-5" gives -5, while "12a", "+5", " 5", "" and a number too large for int give
  // nothing.
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// One more on a count or an experience that may have come from a peer or a save at its maximum.
void AddOne(int& n) { n = Platform::Granted(n, 1); }

// A whole number given as a JSON integer or as decimal text, or nothing.
std::optional<int> IntegerOf(const Json& value) {
  // Read as 64 bits and then checked, so 3000000000 gives nothing instead of a wrapped int. A JSON
  // 2.0 is not an integer and gives nothing either.
  if (value.is_number_integer()) {
    const auto wide = value.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    return static_cast<int>(wide);
  }
  if (value.is_string()) return ParseDecimal(value.get<std::string>());
  return std::nullopt;
}

// A found word's index as a peer sends it: a JSON integer, or the text of a plain decimal
// number ("0", "17"): no sign, no blank, no leading zero ("-0", "00", "+3" and " 3" are not
// indexes). Negative numbers come back for the range check to report.
std::optional<int> WordIndexOf(const Json& value) {
  if (!value.is_string()) return IntegerOf(value);
  const std::string& text = value.get_ref<const std::string&>();
  // The sign is set aside so that the digits can be checked alone: "-3" passes and returns -3,
  // "-0" and "007" fail the leading zero test, and "0" passes.
  const bool isNegative = !text.empty() && text.front() == '-';
  const std::string_view digits = std::string_view(text).substr(isNegative ? 1 : 0);
  if (digits.empty() || (digits.front() == '0' && (digits.size() > 1 || isNegative))) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return ParseDecimal(text);
}

}  // namespace

void MultiplayerScreenManager::Awake() { FindPanels(); }

void MultiplayerScreenManager::FindPanels() {
  // Both Awake and Init call this, in either order; a safeArea already found means the work is
  // done. If it was not there yet, the field stays null and the next call looks again.
  if (safeArea) return;
  safeArea = gameObject().FindChild("SafeArea");
  if (!safeArea) return;
  headerPanel = safeArea->GetComponentInChildren<HeaderPanel>(true);
  matchPanel = safeArea->GetComponentInChildren<MatchPanel>(true);
  friendsPanel = safeArea->GetComponentInChildren<FriendsPanel>(true);
}

void MultiplayerScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  // The scene may add this component before its children.
  FindPanels();
  if (safeArea)
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  SetVisible(false);
}

void MultiplayerScreenManager::InitElements() {
  // Each panel gets this screen as its way back for taps and shared fields, so FindPanels must
  // have found them by now.
  if (headerPanel) headerPanel->Init(this);
  if (matchPanel) matchPanel->Init(this);
  if (friendsPanel) friendsPanel->Init(this);
}

void MultiplayerScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

// ---------------------------------------------------------------------------------------------
// Identity

void MultiplayerScreenManager::MakeGuestIdentity() {
  Retention::RetentionManager* retention = mainManager ? mainManager->retentionManager : nullptr;
  auto* random = scene().Service<Platform::Random>();
  // Used when the scene offers no Random service, so a guest gets an id either way.
  Platform::SeededRandom fallback;
  userID = NewGuestID(random ? *random : fallback);
  // A guest has no invite id; one left from a signed-in account would be shown as the guest's own.
  userInviteID.clear();
  userName = mainManager && mainManager->assetsManager && retention
                 ? mainManager->assetsManager->GetLangString("misc-guest", retention->GetLangCode())
                 : std::string(Core::Constants::GUEST_LANG_TRANSLATIONS_ARRAY[0]);
  if (retention) userXP = retention->GetXPCount();
}

Platform::Task<void> MultiplayerScreenManager::InitPlayerDetailsAsync() {
  // Every later run raises the number. After each co_await this run compares its own copy and
  // leaves without touching the identity when a newer one has started.
  const uint64_t run = ++detailsRunNumber_;
  // Ready is set again at two places below: for an online guest, and for a signed-in player once
  // the record needs no change or has taken the changes. Every other way out leaves the
  // multiplayer entries closed.
  isPlayerDetailsReady = false;
  Retention::RetentionManager* retention = mainManager ? mainManager->retentionManager : nullptr;
  // Before any way out: a game played without the identity (a robot game offline, a daily
  // challenge's quick match) counts on from the stored experience, not from 0.
  if (retention) userXP = retention->GetXPCount();
  auto* app = scene().Service<Platform::Application>();
  if (!retention) co_return;
  // Without an Application service the device counts as offline.
  const bool isOnline = app && app->isInternetReachable;
  const bool isGuest = !retention->CheckIfAuthPropsSet();
  // A player signed out offline still becomes a guest at once (not ready until online):
  // the old account's id, name and picture must not stay behind.
  if (!isOnline && !isGuest) co_return;
  // Defaults for guests and signed-in players alike; a signed-in player's picture may replace
  // "guest" further down.
  userPlatform = "ANDROID";
  userPic = "guest";
  if (!isOnline) {
    MakeGuestIdentity();
    co_return;
  }
  Services::FirebaseManager* firebase = mainManager->firebaseManager;
  Core::AlertsManager* alerts = mainManager->alertsManager;
  WebReqManager* web = mainManager->webReqManager;
  // The new token is stored first because the comparison with the player's record, further down,
  // reads it back from retention.
  if (firebase && !IsBlank(firebase->fcmRegistrationToken) && firebase->fcmRegistrationToken != retention->GetFCMToken()) {
    retention->SetFCMToken(firebase->fcmRegistrationToken);
    retention->SaveLocalData();
  }
  // Captures by reference, which holds because it is called only within this coroutine, whose
  // frame keeps the locals alive. It reports and leaves the player not ready.
  const auto fail = [&](const std::string& message, const std::string& report) {
    if (alerts) alerts->ShowAlert("Multiplayer Error", message, "OK");
    ReportCrash(report);
  };

  // An online guest needs no record on the server and is ready at once.
  if (isGuest) {
    MakeGuestIdentity();
    isPlayerDetailsReady = true;
    co_return;
  }

  const std::string id = retention->GetUserID();
  userID = id;
  if (!web) co_return;
  const std::optional<Json> record = co_await web->GetPlayerDetailsAsync(id);
  // A later run (a sign-out's guest identity, say) owns the identity now.
  if (run != detailsRunNumber_) co_return;
  if (!record || !record->is_object()) {
    fail("Unable to get player details. Check your internet connection and try restarting the app.",
         "caught multiplayer error - unable to get player details - userID: " + id);
    co_return;
  }
  // Collects just the fields the record lacks or holds differently, so an object still empty at
  // the end means that nothing has to be sent.
  Json writeBack = Json::object();
  // Added when the record has none; a value already there is left as it is.
  if (!record->contains("authP") && !IsBlank(retention->GetAuthP())) writeBack["authP"] = retention->GetAuthP();

  const std::string storedUID = Text(*record, "UID");
  std::string inviteID;
  // An invite id counts when it has exactly 9 characters, measured as UTF-8 text and not in bytes.
  // Otherwise a new one is requested and written back.
  if (record->contains("UID") && Core::Utf8::Length(storedUID) == 9) {
    inviteID = storedUID;
  } else {
    const std::optional<std::string> generated = co_await web->GenerateUIDAsync();
    if (run != detailsRunNumber_) co_return;
    if (!generated) {
      fail("Unable to generate UID. Check your internet connection and try restarting the app.",
           "caught multiplayer error - unable to generate uid");
      co_return;
    }
    inviteID = *generated;
    writeBack["UID"] = inviteID;
  }
  userInviteID = inviteID;

  std::string local = retention->GetFullName(true);
  // A record without a name takes the local one, or one made from the invite id: "AB12CD34E" gives
  // "player-ab12cd34e". When both exist and differ, the local name wins unless it is blank.
  if (!record->contains("fullName")) {
    if (IsBlank(local)) {
      std::string lower = inviteID;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      local = "player-" + lower;
      retention->SetFullName(local);
    }
    writeBack["fullName"] = local;
  } else if (Text(*record, "fullName") != local) {
    if (IsBlank(local)) retention->SetFullName(Text(*record, "fullName"));
    else writeBack["fullName"] = local;
  } else {
    retention->SetFullName(Text(*record, "fullName"));
  }
  // Read back from retention after the merge, so the screen uses the name that was settled on and
  // not one of its sources.
  userName = retention->GetFullName(true);

  const std::string url = retention->GetPicURL();
  // With no stored address, an account whose authP is "fb" gets one built from its id and others
  // keep "guest"; the record's picURL is not touched. A stored address is used and also written to
  // a record that differs.
  if (IsBlank(url)) {
    const auto* settings = scene().Service<Platform::Settings>();
    if (retention->GetAuthP() == "fb" && settings) userPic = Helper::BuildFBProfilePicURL(*settings, id);
  } else {
    if (Text(*record, "picURL") != url || !record->contains("picURL")) writeBack["picURL"] = url;
    userPic = url;
  }

  const std::string token = retention->GetFCMToken();
  // A device without a token leaves the record's token alone, so a blank one does not overwrite
  // it.
  if (!IsBlank(token) && (!record->contains("new_FCMtoken") || Text(*record, "new_FCMtoken") != token))
    writeBack["new_FCMtoken"] = token;

  if (record->contains("xp_count")) {
    // The record's experience replaces the local one. Text that is no whole number, such as "12a",
    // throws and ends the task before the player becomes ready, so a damaged record is not
    // overwritten with a made-up count.
    const std::optional<int> xp = ParseDecimal(Text(*record, "xp_count"));
    if (!xp) throw std::runtime_error("the player record's xp_count is not a whole number");
    retention->SetXPCount(*xp);
  } else {
    retention->SetXPCount(0);
    writeBack["xp_count"] = "0";
  }
  // Read again, because the value taken at the start of this run was the local one from before the
  // record arrived.
  userXP = retention->GetXPCount();
  // The record keeps wins as the text of an object, which the helper adds up to one count; that is
  // why a missing field is written as "{}" and not as "0". Losses work the same way.
  if (record->contains("win_count")) retention->SetWinCount(Helper::GetTotalWinOrLossCountFromObj(Text(*record, "win_count")));
  else {
    retention->SetWinCount(0);
    writeBack["win_count"] = "{}";
  }
  if (record->contains("loss_count")) retention->SetLossCount(Helper::GetTotalWinOrLossCountFromObj(Text(*record, "loss_count")));
  else {
    retention->SetLossCount(0);
    writeBack["loss_count"] = "{}";
  }

  // The record holds the device's push token now: the push relay may take the pushes to it.
  const auto ready = [&] {
    // The merged values are saved before the player counts as ready. The id is captured by
    // reference from this frame, so ready must not be kept beyond the task.
    retention->SaveLocalData();
    isPlayerDetailsReady = true;
    if (auto* relay = scene().Service<Platform::MessagingRelay>()) {
      relay->SignInAs(id, LoginKey(scene().Service<Platform::Settings>(), id));
    }
  };
  if (writeBack.empty()) {
    ready();
    co_return;
  }
  const bool written = co_await web->SetPlayerDetailsAsync(id, writeBack);
  // The write takes time too; a run replaced meanwhile must not declare its own identity ready.
  if (run != detailsRunNumber_) co_return;
  if (written) {
    ready();
    co_return;
  }
  // The push token is the device's own: it stays out of the report.
  Json reported = writeBack;
  reported.erase("new_FCMtoken");
  fail("Unable to set player details. Check your internet connection and try restarting the app.",
       "caught multiplayer error - unable to set player details - userID: " + id +
           ", paramsObj: " + Helper::ToCompactJson(reported));
}

bool MultiplayerScreenManager::ShowAlertIfPlayerDetailsNotReady() {
  // The result reads as "stop": true means that the alert was shown and the caller should not go
  // on, false that multiplayer may start.
  if (isPlayerDetailsReady) return false;
  if (mainManager && mainManager->alertsManager)
    mainManager->alertsManager->ShowAlert(
        "Multiplayer Error",
        "Multiplayer is not initialized. Check your internet connection and try restarting the app. If issue persists, "
        "contact support.",
        "OK");
  if (mainManager && mainManager->retentionManager) {
    auto* retention = mainManager->retentionManager;
    ReportCrash("caught multiplayer error - multiplayer not initialized - userID: " + retention->GetUserID() +
                ", auth props set? " + (retention->CheckIfAuthPropsSet() ? "True" : "False"));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Entries and the search

void MultiplayerScreenManager::SetQuickMatch(const std::string& roomID_) { StartFindingOpponent("", "", roomID_); }

void MultiplayerScreenManager::SetPlayFriends() {
  if (!friendsPanel) return;
  // The page is shown before it is filled, so Set works on an active panel.
  friendsPanel->SetVisible(true);
  friendsPanel->Set();
}

bool MultiplayerScreenManager::CheckIfOnFriendsPanel() const { return friendsPanel && friendsPanel->GetVisible(); }

// The arguments choose the kind of search: a room id joins that room, an opponent id invites that
// player, and two empty ones look for anybody. A series still running is taken down before the new
// fields are written.
void MultiplayerScreenManager::StartFindingOpponent(const std::string& opponentID_, const std::string& opponentName_,
                                                    const std::string& roomID_) {
  // An OnRoomConnectedAsync of the previous search may still be waiting for statistics; the new
  // number makes it give up.
  ++searchNumber_;
  CloseWebSocket();
  // A robot's rematch step of the previous series must not fire into this one.
  StopTimedSteps();
  if (matchPanel) matchPanel->Clear();
  DestroyRobot();
  Retention::RetentionManager* retention = mainManager ? mainManager->retentionManager : nullptr;
  // A guest's name is a translated word, so it is fetched again in case the language changed since
  // the identity was made.
  if (retention && !retention->CheckIfAuthPropsSet() && mainManager->assetsManager)
    userName = mainManager->assetsManager->GetLangString("misc-guest", retention->GetLangCode());
  opponentID = opponentID_;
  opponentName = opponentName_;
  roomID = roomID_;
  sentInviteRoomID.clear();
  // Wins are counted over a whole series, rematches included, and so start at 0 here and not in
  // StartGame.
  countOfUserWins = 0;
  countOfOpponentWins = 0;
  // Set before connecting, because room_connected is ignored in any other state.
  matchState = MatchState::SEARCHING;
  if (matchPanel) {
    matchPanel->SetVisible(true);
    matchPanel->OnFindingOpponent(opponentName);
  }
  ConnectToWebSocket(opponentID, roomID);
  if (mainManager && mainManager->audioManager) mainManager->audioManager->PlayFindingOpponent();
  // Starts the wait of 45 seconds that ends in a robot or in an unanswered invitation.
  // OnRoomConnectedAsync stops it when somebody comes.
  WaitForOpponentToNeverRespond();
}

void MultiplayerScreenManager::OnUserInitiateMatchInvite(const std::string& opponentID_, const std::string& opponentName_) {
  // The friends page makes way first, since the search draws on the match panel.
  if (friendsPanel) {
    friendsPanel->SetVisible(false);
    friendsPanel->Clear();
  }
  StartFindingOpponent(opponentID_, opponentName_, "");
}

void MultiplayerScreenManager::ConnectToWebSocket(const std::string& opponentID_, const std::string& roomID_) {
  const auto* settings = scene().Service<Platform::Settings>();
  Platform::WebSocketOptions options;
  options.host = settings ? settings->GetString("matchServer.host") : "";
  options.port = static_cast<uint16_t>(settings ? settings->GetInt("matchServer.port", 443) : 443);
  options.extraCaFile = settings ? settings->GetString("matchServer.caFile") : "";
  // The same limit as the server's: a longer message is dropped, and the match goes on.
  if (settings)
    options.maxMessageBytes = static_cast<size_t>(std::clamp<int64_t>(
        settings->GetInt("matchServer.maxMessageBytes", static_cast<int64_t>(options.maxMessageBytes)), 1, INT32_MAX));
  auto client = std::make_shared<Platform::WebSocketClient>(options);
  // The callbacks compare this plain pointer with websocket, so events of a replaced client are
  // dropped. Capturing the shared pointer instead would make the client own itself through its
  // callbacks and never be freed.
  Platform::WebSocketClient* self = client.get();
  client->onOpen = [this, self] {
    if (websocket.get() != self) return;
    const auto* app = scene().Service<Platform::Application>();
    const auto* retention = mainManager ? mainManager->retentionManager : nullptr;
    // Authentication goes first; the room command follows in OnSocketText when the server confirms
    // it. Languages other than "es" are sent as "en".
    SendToWebSocket(Json{{"command", "auth"},
                         {"data",
                          {{"key", LoginKey(scene().Service<Platform::Settings>(), userID)},
                           {"player_id", userID},
                           {"player_name", userName},
                           {"player_pic", userPic},
                           {"player_device", app && app->IsIOS() ? "IOS" : "ANDROID"},
                           {"ulang", retention && retention->GetLangCode() == "es" ? "es" : "en"}}}});
  };
  // The two ids are copied, so the reply to "auth" acts on what this connection was opened for and
  // not on whatever the members hold by then.
  client->onMessage = [this, self, opponentID_, roomID_](const std::string& text) {
    if (websocket.get() == self) OnSocketText(text, opponentID_, roomID_);
  };
  client->onError = [](const std::string& error) { Platform::Log::Info("socket on error " + error); };
  client->onClose = [this, self](int code) {
    if (websocket.get() == self) OnSocketClose(code);
  };
  // Stored before Connect, because the callbacks ignore a client that is not the current one.
  websocket = client;
  client->Connect();
}

void MultiplayerScreenManager::Update() {
  if (!websocket) return;
  // The client stays alive through a handler that closes it.
  const std::shared_ptr<Platform::WebSocketClient> current = websocket;
  // Callbacks run inside this call, on the scene's update, so a handler that changes fields here
  // does not interrupt another method halfway.
  current->DispatchEvents();
}

void MultiplayerScreenManager::OnSocketText(const std::string& text, const std::string& invitedOpponentID,
                                            const std::string& joinRoomID) {
  const std::optional<Json> frame = Platform::ParseJson(text);
  // Text that does not parse, is no object or lacks the status "success" is dropped without ending
  // the match.
  if (!frame || !frame->is_object()) return;
  if (Text(*frame, "status") != "success") return;
  if (Text(*frame, "command") == "auth") {
    // The confirmed login is answered with one room command. A room id goes before an opponent id,
    // and with neither a new open room is created.
    if (!joinRoomID.empty())
      SendToWebSocket(Json{{"command", "join_room"}, {"data", {{"room_id", joinRoomID}, {"xp", userXP}}}});
    else if (!invitedOpponentID.empty())
      SendToWebSocket(Json{{"command", "create_room_friend"}, {"data", {{"opponent_id", invitedOpponentID}, {"xp", userXP}}}});
    else
      SendToWebSocket(Json{{"command", "create_room"}, {"data", {{"xp", userXP}}}});
    return;
  }
  OnSocketMessage(*frame);
}

void MultiplayerScreenManager::OnSocketMessage(const Json& frame) {
  const std::string command = Text(frame, "command");
  const Json* data = Platform::JsonObjectMember(frame, "data");
  if (command == "create_room_friend") {
    // Remembers the invitation's room so that OnOpponentDeclineMatchInvite can tell its refusal
    // from that of an older one. The present value serves as the fallback if the reply has no room
    // id.
    if (data) sentInviteRoomID = Platform::JsonRead(*data, "room_id", sentInviteRoomID);
    return;
  }
  if (command == "room_connected") {
    // OnRoomConnectedAsync changes the state before its first wait, so a repeated message finds
    // another state and is ignored.
    if (matchState != MatchState::SEARCHING || !data) return;
    const Json* players = Platform::JsonArrayMember(*data, "players");
    if (!players) return;
    // The creator stands first in the list. If that is the local player the opponent is entry 1,
    // otherwise entry 0; a list too short for that index is dropped.
    const size_t index = Text(*data, "creator_id") == userID ? 1 : 0;
    if (players->size() <= index) return;
    const Json& entry = (*players)[index];
    // The whole entry is checked before anything changes.
    if (!entry.is_object()) return;
    for (const char* key : {"player_id", "player_name", "player_pic", "player_device"})
      if (const Json* field = Platform::JsonMember(entry, key); !field || !field->is_string()) return;
    (void)OnRoomConnectedAsync(entry);
    return;
  }
  if (command == "got_message") {
    if (!data) return;
    const Json* message = Platform::JsonMember(*data, "message");
    if (!message || !message->is_string()) return;
    // The peer's message is JSON text within the JSON frame, as SendRelay wraps it, so it is
    // parsed a second time.
    const std::optional<Json> relay = Platform::ParseJson(message->get_ref<const std::string&>());
    if (!relay || !relay->is_object()) return;
    OnRelayMessage(*relay);
    return;
  }
  if (command == "opp_leaved_room") OnOpponentLeaveRoom();
}

// A message is handled by the first key it matches, and out of its state it is dropped. The
// opening exchange is "GI" with the board from the builder, then "GB" from the other side once it
// has started that board, and then the builder starts the same one.
void MultiplayerScreenManager::OnRelayMessage(const Json& relay) {
  GameScreen::GameScreenManager* gameScreen = mainManager ? mainManager->gameScreenManager : nullptr;
  if (relay.contains("GI")) {
    // Only the client that does not build takes a board, and only between games.
    if (IsBuilder() || matchState != MatchState::EXCHANGING) return;
    // The board is confirmed after it has been accepted and started; a refused one gets no "GB".
    if (!StartGame(relay["GI"])) return;
    SendRelay("GB", "1");
    return;
  }
  if (relay.contains("GB")) {
    // The builder plays from the data it kept when sending, and a second "GB" finds it IN_GAME and
    // does not restart the board.
    if (matchState != MatchState::WAITING_FOR_START) return;
    StartGame(userGeneratedInitialGameData);
    return;
  }
  if (relay.contains("GD")) {
    if (matchState != MatchState::IN_GAME || !gameScreen || !gameScreen->isGameActive) return;
    const std::optional<int> index = WordIndexOf(relay["GD"]);
    if (!index) return;
    // Without a bank the count is 0 and no index passes. With 20 words, 0 to 19 are accepted,
    // while 20 or -1 is reported and gives no point.
    const int count = gameScreen->bank ? gameScreen->bank->GetItemCount() : 0;
    if (*index < 0 || *index >= count) {
      ReportCrash("caught multiplayer error - invalid found word index - GD: " + relay["GD"].dump() +
                  ", itemList count: " + std::to_string(count));
      return;
    }
    OnOpponentFoundWord(*index);
    return;
  }
  if (relay.contains("GR")) {
    // Rematch messages count while the results stand; after a refusal or a departure the state is
    // ENDED and they are dropped.
    if (matchState == MatchState::RESULTS) OnOpponentRequestRematch();
    return;
  }
  if (relay.contains("RA")) {
    if (matchState == MatchState::RESULTS) OnOpponentAcceptRematch();
    return;
  }
  if (relay.contains("RD")) {
    if (matchState == MatchState::RESULTS) OnOpponentDeclineRematch();
    return;
  }
  if (relay.contains("ER")) {
    const Json& value = relay["ER"];
    if (!value.is_object() || !value.contains("item")) return;
    // Here the item must be a JSON integer from 1 to 5, the range the cards show; 0, 6 and the
    // text "3" are ignored.
    const std::optional<int> item = value["item"].is_number_integer() ? IntegerOf(value["item"]) : std::nullopt;
    if (!item || *item < 1 || *item > 5) return;
    OnUserReceiveEmoji(value);
  }
}

void MultiplayerScreenManager::OnSocketClose(int code) {
  const auto* nav = mainManager ? mainManager->navScreenManager : nullptr;
  // Only an abnormal close during a game is handled, and it costs the local player the game as if
  // they had left. Outside a game the routines' time limits remain in force.
  if (code != Platform::WebSocketClient::CLOSE_ABNORMAL || !nav || nav->screenState != ScreenState::GAME) return;
  if (mainManager->alertsManager)
    mainManager->alertsManager->ShowAlert("Oops", "Sorry, an error occured. Websocket unexpectedly closed.", "OK");
  OnUserLeaveGame();
}

void MultiplayerScreenManager::SendToWebSocket(const Json& obj) {
  // Does nothing without a socket, as in a game against the robot.
  if (websocket) websocket->Send(Helper::ToCompactJson(obj));
}

void MultiplayerScreenManager::SendRelay(const std::string& key, Json value) {
  // The inner object is turned into text first: key "GD" with "17" is sent as a message whose text
  // is {"GD":"17"}.
  SendToWebSocket(Json{{"command", "send_message"}, {"data", {{"message", Helper::ToCompactJson(Json{{key, std::move(value)}})}}}});
}

void MultiplayerScreenManager::CloseWebSocket() {
  if (!websocket) return;
  // After the reset, callbacks of the closed client no longer match websocket, so closing on
  // purpose does not run OnSocketClose's loss.
  websocket->Close();
  websocket.reset();
}

// ---------------------------------------------------------------------------------------------
// Timed steps

void MultiplayerScreenManager::StopTimedSteps() { StopAllRoutines(); }

void MultiplayerScreenManager::WaitForOpponentToNeverRespond() {
  StartRoutine([this]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(NEVER_RESPOND_SECONDS);
    if (mainManager && mainManager->audioManager) mainManager->audioManager->StopFindingOpponent();
    // No opponent id means that nobody in particular was asked, including a join by room id, so a
    // robot steps in. A named friend who did not answer ends the search instead.
    if (opponentID.empty()) {
      // Closed before the robot is made, so a late room_connected cannot bring in a second
      // opponent.
      CloseWebSocket();
      Platform::GameObject* robotObject = scene().CreateObject("RobotPlayer", &gameObject());
      robotOpponent = robotObject->AddComponent<RobotPlayer>();
      robotOpponent->Init(this);
      // Uses the keys of a server's player entry, so the robot passes through the same method as a
      // real opponent. Its player_xp, when 0 or more, spares the statistics request.
      const Json robot{{"player_id", robotOpponent->playerID},
                       {"player_name", robotOpponent->playerName},
                       {"player_pic", robotOpponent->playerPic},
                       {"player_xp", robotOpponent->playerXP},
                       {"player_device", robotOpponent->playerPlatform}};
      // Its own task: it stops this routine, and a stopped routine must not own it.
      (void)OnRoomConnectedAsync(robot);
    } else if (!opponentName.empty()) {
      CloseWebSocket();
      matchState = MatchState::ENDED;
      if (matchPanel) matchPanel->OnOpponentNeverRespondToMatchInvite();
    }
  });
}

void MultiplayerScreenManager::WaitForOpponentToNeverRespondToRematch() {
  StartRoutine([this]() -> Platform::Routine {
    // The opponent's request, acceptance, refusal or departure stops this routine. Left running,
    // it would close the socket during the next game.
    co_await Platform::WaitForSeconds(NEVER_RESPOND_SECONDS);
    CloseWebSocket();
    matchState = MatchState::ENDED;
    if (matchPanel) matchPanel->OnOpponentNeverRespondToRematch();
  });
}

void MultiplayerScreenManager::RobotOpponentRequestRematchAfterDelay(float delaySeconds) {
  StartRoutine([this, delaySeconds]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(delaySeconds);
    // Calls the handler that a peer's "GR" reaches, so the panel behaves the same for the robot.
    OnOpponentRequestRematch();
  });
}

void MultiplayerScreenManager::RobotOpponentAcceptRematchAfterDelay(float delaySeconds) {
  StartRoutine([this, delaySeconds]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(delaySeconds);
    OnOpponentAcceptRematch();
  });
}

// ---------------------------------------------------------------------------------------------
// Room, board exchange, game

Platform::Task<void> MultiplayerScreenManager::OnRoomConnectedAsync(Json opponentObj) {
  // Remembered because the statistics are awaited below, and Clear or a new search may happen in
  // the meantime.
  const uint64_t search = searchNumber_;
  StopTimedSteps();
  if (mainManager && mainManager->audioManager) {
    mainManager->audioManager->StopFindingOpponent();
    mainManager->audioManager->PlayOpponentFound();
  }
  opponentID = Text(opponentObj, "player_id");
  opponentName = Text(opponentObj, "player_name");
  opponentPic = Text(opponentObj, "player_pic");
  // "player_xp" that does not read as a whole number of 0 or more counts as missing.
  const auto xp = opponentObj.find("player_xp");
  const std::optional<int> parsed = xp == opponentObj.end() ? std::nullopt : ParseDecimal(Text(opponentObj, "player_xp"));
  // -1 stands for unknown experience: "250" gives 250, while "-5", "abc" and a missing field give
  // -1 and lead to the request below.
  opponentXP = parsed && *parsed >= 0 ? *parsed : -1;
  opponentPlatform = Text(opponentObj, "player_device");
  // Set before the wait, so that a repeated room_connected is ignored while the statistics are on
  // their way.
  matchState = MatchState::EXCHANGING;
  if (opponentXP == -1 && mainManager && mainManager->webReqManager) {
    std::optional<Json> stats;
    try {
      stats = co_await mainManager->webReqManager->GetPlayerStatsAsync(opponentID);
    } catch (const Platform::TaskError& e) {
      // A damaged reply is no statistics: the card shows no experience and the match goes on.
      Platform::Log::Warn(std::string("the opponent's statistics were not read: ") + e.what());
    }
    // Applies only to the search it was asked for.
    if (search != searchNumber_) co_return;
    // A missing, negative or unreadable number leaves -1 in place, and the match goes on without
    // it.
    if (const Json* statsXP = stats ? Platform::JsonMember(*stats, "xp") : nullptr)
      if (const std::optional<int> xpValue = IntegerOf(*statsXP); xpValue && *xpValue >= 0) opponentXP = *xpValue;
  }
  if (matchPanel) matchPanel->OnRoomConnected();
  // Leaves the opponent's card on view for three seconds before the builder makes the board.
  SendInitialGameDataAfterDelay(3);
}

// Both sides compare the same two ids as text, so with "a1" and "b2" the player "a1" builds and
// "b2" waits. Against a robot the local player builds whatever the ids are.
bool MultiplayerScreenManager::IsBuilder() const { return robotOpponent != nullptr || userID < opponentID; }

void MultiplayerScreenManager::SendInitialGameDataAfterDelay(float delaySeconds) {
  // Set on both sides, because the one that does not build accepts "GI" in this state alone. It
  // then returns and waits for the board.
  matchState = MatchState::EXCHANGING;
  if (!IsBuilder()) return;
  StartRoutine([this, delaySeconds]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(delaySeconds);
    GameScreen::GameScreenManager* gameScreen = mainManager ? mainManager->gameScreenManager : nullptr;
    if (!gameScreen) co_return;
    // Kept in a member because the builder needs the same data again when "GB" arrives.
    userGeneratedInitialGameData = gameScreen->BuildAndReturnInitialMultiplayerGameData();
    if (robotOpponent) {
      // There is nobody to confirm the board, so the game starts at once, and the robot begins
      // looking for words only if the start succeeded.
      if (StartGame(userGeneratedInitialGameData)) robotOpponent->FindWordAfterDelay();
      co_return;
    }
    SendRelay("GI", userGeneratedInitialGameData);
    matchState = MatchState::WAITING_FOR_START;
  });
}

bool MultiplayerScreenManager::StartGame(const Json& giObj) {
  GameScreen::GameScreenManager* gameScreen = mainManager ? mainManager->gameScreenManager : nullptr;
  if (!gameScreen) return false;
  std::string rejection;
  // The shape is checked before the game screen sees the data, and the reason for a refusal goes
  // into the report. A refused board ends the match: the socket closes and the panel shows the
  // opponent as gone.
  if (!giObj.is_object() || !gameScreen->SetMultiplayerGame(giObj, &rejection)) {
    ReportCrash("caught multiplayer error - invalid initial game data - " +
                (giObj.is_object() ? rejection : std::string("not a JSON object")));
    CloseWebSocket();
    matchState = MatchState::ENDED;
    if (matchPanel) matchPanel->OnOpponentLeaveRoom();
    return false;
  }
  if (matchPanel) {
    matchPanel->SetVisible(false);
    matchPanel->Clear();
  }
  // Found words are counted per game; the wins of the series are left standing for rematches.
  countOfUserFoundWords = 0;
  countOfOpponentFoundWords = 0;
  userFoundWordIndexes.clear();
  // userXP grows with each word, so the value before the game is kept apart for comparison at the
  // end.
  userXPOnGameStart = userXP;
  if (headerPanel) headerPanel->SetPlayerCards();
  gameScreen->SetVisible(true);
  gameScreen->SetGameAsActive();
  matchState = MatchState::IN_GAME;
  if (mainManager->navScreenManager) mainManager->navScreenManager->SetScreenState(ScreenState::GAME);
  return true;
}

void MultiplayerScreenManager::OnUserFoundWord(int wordIndex) {
  // A found word is worth one point and one experience. The peer learns its index as text, the
  // plain decimal form that WordIndexOf reads.
  AddOne(countOfUserFoundWords);
  AddOne(userXP);
  userFoundWordIndexes.push_back(wordIndex);
  if (!robotOpponent) SendRelay("GD", std::to_string(wordIndex));
}

void MultiplayerScreenManager::OnOpponentFoundWord(int wordIndex) {
  GameScreen::GameScreenManager* gameScreen = mainManager ? mainManager->gameScreenManager : nullptr;
  // -1 marks a robot's find and counts as one only while a robot plays; from a peer,
  // OnRelayMessage has already turned it away.
  const bool isRobot = robotOpponent != nullptr && wordIndex == -1;
  // A word the board cannot give (found already, or no such index) is no point. The count comes
  // before the board's marking, whose last word ends the game and reads it.
  if (gameScreen && !gameScreen->CanOpponentFindWord(wordIndex, isRobot)) return;
  AddOne(countOfOpponentFoundWords);
  AddOne(opponentXP);
  if (gameScreen) gameScreen->OnOpponentFoundWord(wordIndex, isRobot);
  // Marking the word may have ended the game, so the robot's next search is planned only if play
  // still goes on.
  if (robotOpponent && gameScreen && gameScreen->isGameActive && matchState == MatchState::IN_GAME)
    robotOpponent->FindWordAfterDelay();
}

void MultiplayerScreenManager::OnAllWordsFound() {
  // Leaving IN_GAME below makes a second call do nothing, so a game is counted once.
  if (matchState != MatchState::IN_GAME) return;
  if (robotOpponent) robotOpponent->OnAllWordsFound();
  // The user needs strictly more words: 8 to 7 is a win, and 7 to 7 goes to the opponent.
  const bool isUserWon = countOfUserFoundWords > countOfOpponentFoundWords;
  AddOne(isUserWon ? countOfUserWins : countOfOpponentWins);
  // Both players gain one more for finishing the board, so a user who found 8 words leaves with 9
  // more experience.
  AddOne(userXP);
  AddOne(opponentXP);
  matchState = MatchState::RESULTS;
  ShowGameResultsAfterDelay(1.3f, isUserWon, false, false);
}

void MultiplayerScreenManager::ShowGameResultsAfterDelay(float delaySeconds, bool isUserWon, bool isOpponentLeftRoom,
                                                         bool isUserLeftRoom) {
  // A delay of 0 applies the results within this call. The two leaving paths use that after
  // stopping the timed steps, so no routine is left to apply them later.
  if (delaySeconds <= 0) return ApplyGameResults(isUserWon, isOpponentLeftRoom, isUserLeftRoom);
  StartRoutine([=, this]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(delaySeconds);
    ApplyGameResults(isUserWon, isOpponentLeftRoom, isUserLeftRoom);
  });
}

void MultiplayerScreenManager::ApplyGameResults(bool isUserWon, bool isOpponentLeftRoom, bool isUserLeftRoom) {
  Core::MainManager& m = *mainManager;
  // The board is hidden and emptied before the match panel takes its place.
  if (m.gameScreenManager) {
    m.gameScreenManager->SetVisible(false);
    m.gameScreenManager->Clear();
  }
  if (headerPanel) headerPanel->Clear();
  if (matchPanel) {
    matchPanel->SetVisible(true);
    matchPanel->OnShowMatchResults(isUserWon, isOpponentLeftRoom, isUserLeftRoom);
  }
  if (m.navScreenManager) m.navScreenManager->SetScreenState(ScreenState::MULTIPLAYER);

  Retention::RetentionManager* retention = m.retentionManager;
  const bool isSignedIn = retention && retention->CheckIfAuthPropsSet();
  // Guests and blank names are kept out of the recent opponents, and the match result carries "x"
  // in place of their id.
  const bool isNamedOpponent = !IsBlank(opponentName) && !IsGuestName(opponentName);
  if (retention) {
    if (isNamedOpponent && isSignedIn)
      retention->AddRecentOpponent(opponentID, opponentName,
                                   opponentPic != "guest" && Helper::CheckIfValidHttpsURL(opponentPic));
    // Experience and the win or loss go into retention before the save below, so they are part of
    // it.
    retention->SetXPCount(userXP);
    if (isUserWon) retention->AddWin();
    else retention->AddLoss();
  }
  if (m.audioManager) {
    if (isUserWon) m.audioManager->PlayMatchWin();
    else m.audioManager->PlayMatchLose();
  }
  // With a dialog's reward pending, its processing takes the place of the plain save; otherwise
  // the local data is saved here.
  if (m.dialogsScreenManager && m.dialogsScreenManager->CheckIfDynAudDialogPendingQuickMatchCurrency())
    m.dialogsScreenManager->ProcessDynAudDialogRewards();
  else if (retention)
    retention->SaveLocalData();
  if (m.dailyChallengeManager) m.dailyChallengeManager->OnCompleteMultiplayerGame(isUserWon);
  if (m.achievementsManager) m.achievementsManager->OnCompleteMultiplayerGame(isUserWon);
  // This game changed the opponent's record, so the cached one is dropped and the friends page
  // will ask for it afresh.
  if (m.assetsManager) m.assetsManager->RemovePlayerStats(opponentID);
  if (isSignedIn && m.webReqManager)
    (void)m.webReqManager->SetMatchResultStatsAsync(userID, isNamedOpponent ? opponentID : "x", isUserWon, userXP);
  if (m.firebaseManager) m.firebaseManager->AnalyticsLogCustomEvent("multiplayer_match_completed");

  // The robot adapts to the series: harder after the user's win, easier after a loss. A user who
  // left gets neither the change nor a request.
  if (robotOpponent && !isUserLeftRoom) {
    robotOpponent->SetMode(isUserWon ? MultiplayerRobotMode::HARD : MultiplayerRobotMode::EASY);
    auto* random = scene().Service<Platform::Random>();
    Platform::SeededRandom fallback;
    Platform::Random& draw = random ? *random : fallback;
    // A draw above 0.5 makes the robot ask for a rematch itself, 1 to 3.5 seconds later; otherwise
    // the first move is left to the user.
    if (draw.Value() > 0.5f) RobotOpponentRequestRematchAfterDelay(draw.Range(1.0f, 3.5f));
  }
}

// ---------------------------------------------------------------------------------------------
// Rematch, emojis, leaving, invitations

void MultiplayerScreenManager::OnUserRequestRematch() {
  if (robotOpponent) {
    auto* random = scene().Service<Platform::Random>();
    Platform::SeededRandom fallback;
    // The robot agrees to every request, after 1 to 3 seconds. It needs no message and no time
    // limit.
    RobotOpponentAcceptRematchAfterDelay((random ? *random : fallback).Range(1.0f, 3.0f));
    return;
  }
  SendRelay("GR", "1");
  WaitForOpponentToNeverRespondToRematch();
}

void MultiplayerScreenManager::OnOpponentRequestRematch() {
  // If the user had asked as well, this also ends the wait for an answer to that request.
  StopTimedSteps();
  if (matchPanel) matchPanel->OnOpponentRequestRematch();
}

void MultiplayerScreenManager::OnUserAcceptRematch() {
  if (!robotOpponent) SendRelay("RA", "1");
  // The peer does the same on receiving "RA", so both return to the board exchange. The ids have
  // not changed, so the same side builds again.
  SendInitialGameDataAfterDelay(1);
}

void MultiplayerScreenManager::OnOpponentAcceptRematch() {
  // Must come before the next exchange is planned: it would stop that new routine as well as the
  // wait for the answer.
  StopTimedSteps();
  if (matchPanel) matchPanel->OnOpponentAcceptRematch();
  SendInitialGameDataAfterDelay(1);
}

void MultiplayerScreenManager::OnUserDeclineRematch() {
  if (!robotOpponent) SendRelay("RD", "1");
  // With the state at ENDED, later rematch messages from the peer are ignored.
  matchState = MatchState::ENDED;
}

void MultiplayerScreenManager::OnOpponentDeclineRematch() {
  StopTimedSteps();
  matchState = MatchState::ENDED;
  if (matchPanel) matchPanel->OnOpponentDeclineRematch();
}

void MultiplayerScreenManager::OnUserSendEmoji(int emojiNum) {
  // The receiving side reads "item" and nothing else. The robot gets no message, but sound and
  // vibration follow in both cases.
  if (!robotOpponent) SendRelay("ER", Json{{"set", 0}, {"item", emojiNum}});
  if (mainManager && mainManager->audioManager) mainManager->audioManager->PlayEmoji(emojiNum);
  if (mainManager && mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
}

void MultiplayerScreenManager::OnUserReceiveEmoji(const Json& rObj) {
  // Checks the type but not the range; for a peer's message OnRelayMessage has already limited the
  // item to 1 to 5.
  const std::optional<int> emojiNum = rObj.contains("item") ? IntegerOf(rObj["item"]) : std::nullopt;
  if (!emojiNum) return;
  if (matchPanel) matchPanel->OnUserReceiveEmoji(*emojiNum);
  if (mainManager && mainManager->audioManager) mainManager->audioManager->PlayEmoji(*emojiNum);
  if (mainManager && mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
}

// Leaving counts as a loss: the opponent gets the win and one experience, and the results apply at
// once. An unexpected close of the socket during a game comes here too.
void MultiplayerScreenManager::OnUserLeaveGame() {
  StopTimedSteps();
  if (robotOpponent) robotOpponent->OnAllWordsFound();
  CloseWebSocket();
  AddOne(countOfOpponentWins);
  AddOne(opponentXP);
  matchState = MatchState::ENDED;
  ShowGameResultsAfterDelay(0, false, false, true);
}

void MultiplayerScreenManager::OnOpponentLeaveRoom() {
  StopTimedSteps();
  if (robotOpponent) robotOpponent->OnAllWordsFound();
  CloseWebSocket();
  AddOne(countOfUserWins);
  AddOne(userXP);
  // Read before the results are applied, because they move the screen state on from GAME.
  const bool isInGame = mainManager && mainManager->navScreenManager &&
                        mainManager->navScreenManager->screenState == ScreenState::GAME;
  matchState = MatchState::ENDED;
  // During a game the user wins at once. Between games the result has been recorded already, so
  // the panel just shows that the opponent has gone.
  if (isInGame) ShowGameResultsAfterDelay(0, true, true, false);
  else if (matchPanel) matchPanel->OnOpponentLeaveRoom();
}

void MultiplayerScreenManager::OnOpponentDeclineMatchInvite(const std::string& declinedRoomID) {
  // A refusal counts only for the room of the invitation still open. One with an empty id, or one
  // that belongs to an earlier invitation, must not end the present search.
  if (!websocket || declinedRoomID.empty() || declinedRoomID != sentInviteRoomID) return;
  CloseWebSocket();
  StopTimedSteps();
  matchState = MatchState::ENDED;
  if (matchPanel && matchPanel->GetVisible()) matchPanel->OnOpponentDeclineMatchInvite();
}

// ---------------------------------------------------------------------------------------------
// Leaving the screen

void MultiplayerScreenManager::DestroyRobot() {
  if (!robotOpponent) return;
  robotOpponent->OnAllWordsFound();
  scene().Destroy(&robotOpponent->gameObject());
  // A null pointer is how the rest of the class knows that the opponent is a real player, so it
  // must not outlive the robot.
  robotOpponent = nullptr;
}

void MultiplayerScreenManager::Clear() {
  ++clearCount;
  // Tasks still waiting for an opponent's statistics see the new number and stop, so they cannot
  // bring the panel back after this.
  ++searchNumber_;
  StopTimedSteps();
  CloseWebSocket();
  Core::MainManager* m = mainManager;
  // The game screen is taken down only if it is the one showing; during the search or the results
  // it is not touched.
  if (m && m->gameScreenManager && m->navScreenManager && m->navScreenManager->screenState == ScreenState::GAME) {
    m->gameScreenManager->SetVisible(false);
    m->gameScreenManager->Clear();
  }
  if (headerPanel) headerPanel->Clear();
  if (matchPanel) {
    matchPanel->SetVisible(false);
    matchPanel->Clear();
  }
  if (friendsPanel) {
    friendsPanel->SetVisible(false);
    friendsPanel->Clear();
  }
  // The routines and sequences that would have ended these sounds may be gone by now, so they are
  // stopped here.
  if (m && m->audioManager) {
    m->audioManager->StopFindingOpponent();
    m->audioManager->StopXPCounter();
  }
  userGeneratedInitialGameData = nullptr;
  DestroyRobot();
  // Back to unknown and not to 0, which would be a real amount. The player's own identity is kept
  // for the next match.
  opponentXP = -1;
  countOfUserFoundWords = countOfOpponentFoundWords = countOfUserWins = countOfOpponentWins = 0;
  opponentID.clear();
  opponentName.clear();
  opponentPic.clear();
  opponentPlatform.clear();
  roomID.clear();
  sentInviteRoomID.clear();
  matchState = MatchState::IDLE;
}

void MultiplayerScreenManager::OnUpdateLanguage() {
  if (friendsPanel) friendsPanel->OnUpdateLanguage();
}

void MultiplayerScreenManager::ReportCrash(const std::string& message) {
  if (mainManager && mainManager->firebaseManager) mainManager->firebaseManager->CrashlyticsLogException(message);
}

}  // namespace Tessarine::Multiplayer

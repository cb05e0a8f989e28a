/*
 * Runs a local TLS websocket server that signs players in, pairs them in rooms of two and relays
 * messages between them. The listener hands each socket to one strand, where a session reads
 * frames and OnFrame answers them by command; a player must sign in before the other commands
 * work. Rooms, sessions and push owners are touched on that strand alone, while the knobs, log and
 * records sit behind a mutex because callers on other threads read and wait on them. Public
 * methods that act on a connection post to the strand and return before the work is done.
 */
#include "devserver/MatchServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <mutex>

#include "devserver/Listener.h"
#include "platform/system/Crypto.h"
#include "platform/system/Json.h"

namespace Tessarine::DevServer {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using Platform::Json;

namespace {

// How much of a message is read at a time, so that one over the limit is never held whole.
constexpr size_t READ_CHUNK_BYTES = 16 * 1024;
constexpr const char* OVER_SIZE_LIMIT = "the message is over the size limit";

// Gives two lower-case hex digits for each byte, high half first, so the byte 0xA7 becomes "a7".
// The sign-in check compares strings exactly, so a key in upper case does not match.
std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(HEX[digest[i] >> 4]);
    out.push_back(HEX[digest[i] & 15]);
  }
  return out;
}

// Gives "" alike for a key that is absent, a value that is not a string and a value that is not an
// object, so callers need only test for empty.
std::string Text(const Json& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json Reply(const std::string& status, const std::string& command, Json data = Json::object()) {
  return Json{{"status", status}, {"command", command}, {"data", std::move(data)}};
}

// 128 bits from the secure generator, as hex: a room id nobody guesses.
std::string NewRoomID() {
  // Two digits a byte turn the 16 bytes into an id of 32 characters.
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id;
  for (uint8_t b : Platform::Crypto::RandomBytes(16)) {
    id.push_back(HEX[b >> 4]);
    id.push_back(HEX[b & 15]);
  }
  return id;
}

}  // namespace

struct Session;

// State shared by the public object and the sessions. Each session and each posted handler holds
// it by shared pointer, so it outlives the MatchServer until the last of them ends.
struct MatchServer::Impl : std::enable_shared_from_this<MatchServer::Impl> {
  MatchServerOptions options;
  ssl::context tls{ssl::context::tls_server};
  // Every handler of the server and its sessions runs here, one at a time.
  asio::strand<asio::io_context::executor_type> strand;
  std::shared_ptr<Listener> listener;

  explicit Impl(asio::io_context& io) : strand(asio::make_strand(io)) {}

  // On the strand only.
  bool stopping = false;
  // Weak, because a session is kept alive by its own pending handlers: when the last one finishes,
  // the session goes and its connection slot with it.
  std::vector<std::weak_ptr<Session>> sessions;
  struct Room {
    std::weak_ptr<Session> creator, joiner;
    std::string opponentID;  // a friend room's invited player; "" for a quick match
  };
  // A room stays here until either member leaves, which removes it for both. Each id in the
  // waiting queue is also a key here.
  std::map<std::string, Room> rooms;
  std::deque<std::string> waiting;  // quick-match rooms not yet paired, oldest first
  std::map<std::string, std::weak_ptr<Session>> pushOwners;  // token: the connection that registered it last

  // Guards the members from here down. It is not recursive, so code holding it must not call Log,
  // Record or the public accessors.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  MatchServerKnobs knobs;
  std::vector<std::string> serverNames;
  std::deque<Frame> received;
  std::vector<std::string> signedIn;
  std::vector<std::string> pushTokens;
  std::ofstream log;
  size_t logLines = 0;

  // The frame as the log keeps it: "key" and "token" masked, and cut when not signed in.
  void Log(const std::string& direction, const std::string& playerID, const std::string& text, bool signedIn) {
    // Text that does not parse to an object is kept raw under "text", and the masking does not
    // apply to it.
    std::lock_guard lock(mutex);
    if (!log.is_open()) return;
    Json line{{"dir", direction}, {"player", playerID}};
    if (auto frame = Platform::ParseJson(text); frame && frame->is_object()) {
      auto data = frame->find("data");
      if (data != frame->end() && data->is_object() && data->contains("key")) (*data)["key"] = "***";
      if (data != frame->end() && data->is_object() && data->contains("token")) (*data)["token"] = "***";
      line["frame"] = *frame;
    } else {
      line["text"] = text;
    }
    std::string written = line.dump();
    // The cut is made on the finished line, so a shortened line is no longer complete JSON.
    if (!signedIn && written.size() > UNSIGNED_FRAME_RECORD_BYTES) written.resize(UNSIGNED_FRAME_RECORD_BYTES);
    WriteLogLine(written);
  }
  void LogNotice(const std::string& playerID, const std::string& notice) {
    {
      std::lock_guard lock(mutex);
      if (log.is_open()) WriteLogLine(Json{{"dir", "refused"}, {"player", playerID}, {"notice", notice}}.dump());
    }
    // Runs after the lock's block has ended, so the hook may call the server's accessors without
    // blocking on the mutex.
    if (options.onNotice && !stopping) options.onNotice(notice + (playerID.empty() ? "" : " (from " + playerID + ")"));
  }
  // Under the lock. The older frames move to logFile.1 when the file holds its share.
  void WriteLogLine(const std::string& line) {
    if (logLines >= options.limits.recordLength) {
      log.close();
      std::error_code ignored;
      std::filesystem::rename(options.logFile, std::filesystem::path(options.logFile.string() + ".1"), ignored);
      log.open(options.logFile, std::ios::trunc);
      logLines = 0;
    }
    log << line << '\n' << std::flush;
    ++logLines;
  }
  void Record(const std::string& playerID, std::string text) {
    // An empty player id means the sender has not signed in, so only the head of its frame is
    // held.
    if (playerID.empty() && text.size() > UNSIGNED_FRAME_RECORD_BYTES) text.resize(UNSIGNED_FRAME_RECORD_BYTES);
    {
      std::lock_guard lock(mutex);
      received.push_back({playerID, std::move(text)});
      while (received.size() > options.limits.recordLength) received.pop_front();
    }
    changed.notify_all();
  }

  void Start(tcp::socket socket, Listener::Slot slot);
  std::shared_ptr<Session> Find(const std::string& playerID);
  void OnFrame(const std::shared_ptr<Session>& session, const std::string& text);
  void OnOversized(const std::shared_ptr<Session>& session, const std::string& head);
  // The session is done: its room is left and, with a close code, it is closed with it after
  // what is queued; without one, dropped at once.
  void End(const std::shared_ptr<Session>& session, std::optional<websocket::close_code> code = std::nullopt);
  void Leave(const std::shared_ptr<Session>& session);
  void Announce(const std::string& roomID);
  void Push(const std::string& token, const Json& data);
  void Stop();
};

// One connection, from TLS handshake through websocket upgrade to the read loop. Its handlers run
// on the server's strand and capture a shared pointer to it, so its fields need no lock. Once
// ended is set it accepts no new frames to send and starts no new read, though frames already
// queued are still written when a close code is given.
struct Session : std::enable_shared_from_this<Session> {
  std::shared_ptr<MatchServer::Impl> server;
  // Refers into the server's options, which the shared pointer above keeps alive; that member has
  // to stay declared first.
  const ServerLimits& limits;
  websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;
  // Held for the session's whole life, so the place under the connection limit is freed only when
  // the session is destroyed.
  Listener::Slot slot;
  asio::steady_timer signInTimer, dropTimer;
  beast::flat_buffer buffer;
  std::string incoming;  // the message being read; only its head once it is over the limit
  bool oversized = false;
  std::deque<std::pair<std::string, bool>> outbox;  // a frame and whether it is binary
  // The sum of the text sizes in outbox, including the frame being written, which is subtracted
  // only when its write completes.
  size_t queuedBytes = 0;
  bool writing = false;
  bool ended = false;
  // Set by End and taken by Close, so the closing handshake starts once.
  std::optional<websocket::close_code> closeCode;
  bool authed = false;
  std::string playerID, playerName, playerPic, playerDevice, roomID;
  std::string pushToken;  // the relay's: this connection receives the pushes to it
  // Kept as the client sent it, number or string, and passed on in that form when a room is
  // announced.
  Json xp = 0;

  Session(std::shared_ptr<MatchServer::Impl> s, tcp::socket socket, Listener::Slot taken)
      : server(std::move(s)),
        limits(server->options.limits),
        ws(std::move(socket), server->tls),
        slot(std::move(taken)),
        signInTimer(ws.get_executor()),
        dropTimer(ws.get_executor()) {}

  void Start() {
    // This deadline on the TCP stream covers the TLS handshake alone; it is lifted afterwards
    // because the websocket's own time-outs must not run alongside it.
    beast::get_lowest_layer(ws).expires_after(Seconds(limits.tlsHandshakeSeconds));
    ws.next_layer().async_handshake(ssl::stream_base::server, [self = shared_from_this()](const beast::error_code& e) {
      if (e) return self->server->End(self);
      // The websocket keeps its own time-outs from here on.
      beast::get_lowest_layer(self->ws).expires_never();
      websocket::stream_base::timeout timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
      timeout.handshake_timeout = Seconds(self->limits.upgradeSeconds);
      timeout.idle_timeout = Seconds(self->limits.idleSeconds);
      // With pings on, a quiet client that still answers them is not cut off by the idle time-out.
      timeout.keep_alive_pings = true;
      self->ws.set_option(timeout);
      self->ws.async_accept([self](const beast::error_code& e2) {
        if (e2) return self->server->End(self);
        self->signInTimer.expires_after(Seconds(self->limits.signInSeconds));
        self->signInTimer.async_wait([self](const beast::error_code& waited) {
          // Cancelling gives an error here, but a timer that has already expired may have its
          // handler queued when the sign-in arrives, hence the second test of authed.
          if (!waited && !self->authed) self->server->End(self, websocket::close_code::policy_error);
        });
        self->Read();
      });
    });
  }

  void Read() {
    // One read is pending at a time, and the captured pointer keeps the buffer alive until it
    // completes.
    ws.async_read_some(buffer.prepare(READ_CHUNK_BYTES), [self = shared_from_this()](const beast::error_code& e, size_t n) {
      if (e) return self->server->End(self);
      self->buffer.commit(n);
      self->TakeRead();
      if (self->ws.is_message_done()) {
        std::string text;
        // The message and its flag are taken and reset before the handlers run, so the next
        // message starts empty whatever they do.
        text.swap(self->incoming);
        const bool over = std::exchange(self->oversized, false);
        // The session may have ended while this read was pending; its last message is then
        // dropped.
        if (self->ended) return;
        if (over) self->server->OnOversized(self, text);
        else self->server->OnFrame(self, text);
      }
      if (!self->ended) self->Read();
    });
  }

  // Keeps what was read, or, past the limit, only the head for the record.
  void TakeRead() {
    const std::string_view part(static_cast<const char*>(buffer.data().data()), buffer.size());
    // A message of exactly the limit passes. Were the limit 20 bytes and the head 18, 15 bytes
    // held and a part of 10 would make 25: the 15 stay, 3 bytes of the part fill the head and the
    // rest is discarded.
    if (!oversized && incoming.size() + part.size() > limits.maxMessageBytes) {
      oversized = true;
      // The minimum matters: resizing a shorter text up to the head's length would pad it with
      // zero bytes.
      incoming.resize(std::min(incoming.size(), UNSIGNED_FRAME_RECORD_BYTES));
    }
    if (!oversized) incoming.append(part);
    else if (incoming.size() < UNSIGNED_FRAME_RECORD_BYTES)
      incoming.append(part.substr(0, UNSIGNED_FRAME_RECORD_BYTES - incoming.size()));
    // Emptied after each part, so the buffer does not grow with the message.
    buffer.consume(buffer.size());
  }

  // Queues a frame and starts writing if no write is running. A frame that would overfill the
  // queue is not queued or logged and ends the session instead; those already queued still go out
  // before the close.
  void Send(const std::string& text, bool isBinary = false) {
    if (ended) return;
    if (queuedBytes + text.size() > limits.queueBytes) {
      server->LogNotice(playerID, "the outgoing queue is full");
      return server->End(shared_from_this(), websocket::close_code::policy_error);
    }
    server->Log("out", playerID, text, authed);
    outbox.emplace_back(text, isBinary);
    queuedBytes += text.size();
    Write();
  }
  void Send(const Json& frame) { Send(frame.dump()); }

  void Write() {
    // The websocket stream allows one write at a time; the running write's handler calls Write
    // again for the next frame.
    if (writing) return;
    if (outbox.empty()) {
      // An ended session closes only when its queue is empty, which lets a final error reply reach
      // the client before the close frame.
      if (ended && closeCode) Close();
      return;
    }
    writing = true;
    ws.binary(outbox.front().second);
    // The write reads straight from the front element. Appending to a deque does not move its
    // elements, and the front is popped only in the handler, so the text stays put meanwhile.
    ws.async_write(asio::buffer(outbox.front().first), [self = shared_from_this()](const beast::error_code& e, size_t) {
      self->writing = false;
      // Dropping makes the pending read fail too, and that read's handler calls End, which leaves
      // the room.
      if (e) return self->Drop();
      self->queuedBytes -= self->outbox.front().first.size();
      self->outbox.pop_front();
      self->Write();
    });
  }

  void Close() {
    const websocket::close_code code = *closeCode;
    closeCode.reset();
    ws.async_close(code, [self = shared_from_this()](const beast::error_code&) { self->Drop(); });
  }

  // Closes the socket: every operation on it ends.
  void Drop() {
    // Cancelled timers run their handlers with an error and so release their hold on the session.
    // Drop may run more than once: the socket errors are ignored.
    signInTimer.cancel();
    dropTimer.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws).socket().close(ignored);
  }
};

void MatchServer::Impl::Start(tcp::socket socket, Listener::Slot slot) {
  // A socket accepted just before Stop can arrive after it; returning destroys it and gives its
  // slot back.
  if (stopping) return;
  auto session = std::make_shared<Session>(shared_from_this(), std::move(socket), std::move(slot));
  std::erase_if(sessions, [](const std::weak_ptr<Session>& s) { return s.expired(); });
  sessions.push_back(session);
  session->Start();
}

std::shared_ptr<Session> MatchServer::Impl::Find(const std::string& playerID) {
  // Searches the newest connection first, so after a reconnect the latest one is found.
  // Connections that registered for pushes are passed over, since they receive pushes and not
  // match frames.
  for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
    if (auto s = it->lock(); s && s->authed && !s->ended && s->pushToken.empty() && s->playerID == playerID) return s;
  return nullptr;
}

void MatchServer::Impl::Announce(const std::string& roomID) {
  auto room = rooms.find(roomID);
  // An announcement may come after a delay, so the room and both members are looked up afresh; if
  // either has gone, nothing is sent.
  if (room == rooms.end()) return;
  auto creator = room->second.creator.lock();
  auto joiner = room->second.joiner.lock();
  if (!creator || !joiner) return;
  auto entry = [](const Session& s) {
    return Json{{"player_id", s.playerID},
                {"player_name", s.playerName},
                {"player_pic", s.playerPic},
                {"player_xp", s.xp},
                {"player_device", s.playerDevice}};
  };
  const Json frame = Reply("success", "room_connected",
                           Json{{"room_id", roomID},
                                {"creator_id", creator->playerID},
                                {"players", Json::array({entry(*creator), entry(*joiner)})}});
  creator->Send(frame);
  joiner->Send(frame);
}

// Closes the session's room for both members and tells the other one. A session in no room has an
// empty id, which matches no room.
void MatchServer::Impl::Leave(const std::shared_ptr<Session>& session) {
  auto room = rooms.find(session->roomID);
  session->roomID.clear();
  if (room == rooms.end()) return;
  // Copied, and the room erased, before anything is sent: a Send that overfills the other member's
  // queue ends that member and enters Leave again, which must then find no room.
  const Room left = room->second;
  std::erase(waiting, room->first);
  rooms.erase(room);
  for (const auto& member : {left.creator.lock(), left.joiner.lock()}) {
    if (!member || member == session) continue;
    member->roomID.clear();
    member->Send(Reply("success", "opp_leaved_room"));
  }
}

// Refuses the message but keeps the connection. The command in the reply is empty because the text
// was never parsed.
void MatchServer::Impl::OnOversized(const std::shared_ptr<Session>& session, const std::string& head) {
  Record(session->playerID, head);
  LogNotice(session->playerID, OVER_SIZE_LIMIT);
  session->Send(Reply("error", "", Json{{"error", OVER_SIZE_LIMIT}}));
}

void MatchServer::Impl::OnFrame(const std::shared_ptr<Session>& session, const std::string& text) {
  Log("in", session->playerID, text, session->authed);
  Record(session->playerID, text);
  MatchServerKnobs k;
  {
    // The knobs are copied so that the lock is free again before any reply, since sending takes
    // the same mutex to log.
    std::lock_guard lock(mutex);
    k = knobs;
  }
  const std::optional<Json> frame = Platform::ParseJson(text);
  if (!frame || !frame->is_object()) return session->Send(Reply("error", "", Json{{"error", "not a JSON object"}}));
  const std::string command = Text(*frame, "command");
  // Absent or mistyped data becomes an empty object, so the commands below can look up keys
  // without checking it again.
  const Json data = frame->contains("data") && (*frame)["data"].is_object() ? (*frame)["data"] : Json::object();

  if (command == "auth") {
    const std::string id = Text(data, "player_id");
    // The key must be the MD5 hex of the id followed directly by the salt: for player "42" and
    // salt "s", that of "42s".
    if (id.empty() || Text(data, "key") != Md5Hex(id + options.loginSalt)) {
      session->Send(Reply("error", "auth", Json{{"error", "the login key does not match"}}));
      // The reply is queued first, because Send does nothing once End has marked the session.
      return End(session, websocket::close_code::policy_error);
    }
    session->authed = true;
    session->signInTimer.cancel();
    session->playerID = id;
    session->playerName = Text(data, "player_name");
    session->playerPic = Text(data, "player_pic");
    session->playerDevice = Text(data, "player_device");
    {
      std::lock_guard lock(mutex);
      signedIn.push_back(id);
    }
    changed.notify_all();
    if (!k.noAuthReply) session->Send(Reply("success", "auth"));
    return;
  }
  if (!session->authed) return session->Send(Reply("error", command, Json{{"error", "not signed in"}}));
  if (data.contains("xp")) session->xp = data["xp"];

  if (command == "register_push") {
    const std::string token = Text(data, "token");
    if (token.empty()) return session->Send(Reply("error", command, Json{{"error", "no token"}}));
    // Without the hook, every registration is refused.
    if (!options.claimPushToken || !options.claimPushToken(session->playerID, token))
      return session->Send(Reply("error", command, Json{{"error", "not this player's push token"}}));
    session->pushToken = token;
    // A later registration of the same token takes it over from the earlier connection.
    pushOwners[token] = session;
    {
      std::lock_guard lock(mutex);
      pushTokens.push_back(token);
    }
    changed.notify_all();
    return session->Send(Reply("success", command));
  }

  // Announces at once when the delay is zero or less. Otherwise the timer's handler holds the
  // timer itself and the server, so both last until it fires.
  auto announceLater = [this, k](const std::string& roomID) {
    if (k.roomConnectedDelaySeconds <= 0) return Announce(roomID);
    auto timer = std::make_shared<asio::steady_timer>(strand, Seconds(k.roomConnectedDelaySeconds));
    timer->async_wait([self = shared_from_this(), timer, roomID](const beast::error_code& e) {
      if (!e && !self->stopping) self->Announce(roomID);
    });
  };

  // A connection is in one room at most: a new request leaves the one it is in.
  if (command == "create_room") {
    // Leaving first also takes the player's own waiting room out of the queue, so the search below
    // cannot meet it.
    Leave(session);
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
      Room& room = rooms.at(*it);
      auto other = room.creator.lock();
      // Skips creators that are gone or ended, and a second connection of the same player, so
      // nobody is paired with themselves.
      if (!other || other->ended || other->playerID == session->playerID) continue;
      // Copied before the erase destroys the queue's string.
      const std::string id = *it;
      waiting.erase(it);
      room.joiner = session;
      session->roomID = id;
      return announceLater(id);
    }
    const std::string id = NewRoomID();
    rooms[id] = Room{session, {}, ""};
    // No reply goes out yet: the creator hears of the room only through "room_connected", once
    // another player is paired with it.
    waiting.push_back(id);
    session->roomID = id;
    return;
  }
  if (command == "create_room_friend") {
    Leave(session);
    const std::string id = NewRoomID();
    const std::string opponentID = Text(data, "opponent_id");
    // The invited id tells friend rooms apart. With an empty one the room still exists, but
    // join_room refuses everybody.
    rooms[id] = Room{session, {}, opponentID};
    session->roomID = id;
    // The hook runs before the reply, so whoever hears of the room finds it recorded.
    if (options.onFriendRoomCreated) options.onFriendRoomCreated(id, session->playerID, opponentID);
    session->Send(Reply("success", command, Json{{"room_id", id}}));
    // An opponent without a token gets no push. The push carries xp as a string: a number 12 is
    // dumped to "12", while a string is taken as it is, since dumping it would add quotes.
    if (options.pushTokenOf)
      if (const std::string token = options.pushTokenOf(opponentID); !token.empty())
        Push(token, Json{{"roomid", id},
                         {"fbid", session->playerID},
                         {"name", session->playerName},
                         {"xp", session->xp.is_string() ? session->xp.get<std::string>() : session->xp.dump()},
                         {"device", session->playerDevice}});
    return;
  }
  if (command == "join_room") {
    const std::string id = Text(data, "room_id");
    auto room = rooms.find(id);
    auto creator = room == rooms.end() ? nullptr : room->second.creator.lock();
    // Only the invited player joins; to anyone else the room is not there.
    if (!creator || creator == session || room->second.joiner.lock() || room->second.opponentID.empty() ||
        room->second.opponentID != session->playerID)
      return session->Send(Reply("error", command, Json{{"error", "no such room to join"}}));
    // Leaving erases only the session's other room, and a std::map keeps iterators to its
    // remaining entries valid, so room can still be used.
    if (session->roomID != id) Leave(session);
    room->second.joiner = session;
    session->roomID = id;
    return announceLater(id);
  }
  if (command == "send_message") {
    auto room = rooms.find(session->roomID);
    std::shared_ptr<Session> other;
    // The creator's partner is the joiner and the reverse; in a room still waiting for its joiner
    // this gives null and the sender gets an error.
    if (room != rooms.end()) other = room->second.creator.lock() == session ? room->second.joiner.lock() : room->second.creator.lock();
    if (!other || !data.contains("message")) return session->Send(Reply("error", command, Json{{"error", "no other player"}}));
    // What the other player would receive must fit the game's limit too.
    const std::string relayed = Reply("success", "got_message", Json{{"message", data["message"]}}).dump();
    if (relayed.size() > options.limits.maxMessageBytes) {
      LogNotice(session->playerID, OVER_SIZE_LIMIT);
      return session->Send(Reply("error", command, Json{{"error", OVER_SIZE_LIMIT}}));
    }
    other->Send(relayed);
    return;
  }
  session->Send(Reply("error", command, Json{{"error", "unknown command"}}));
}

// Delivers to the connection holding the token; with none, the push is dropped and not kept for
// later.
void MatchServer::Impl::Push(const std::string& token, const Json& data) {
  auto owner = pushOwners.find(token);
  if (owner == pushOwners.end()) return;
  if (auto s = owner->second.lock(); s && !s->ended) s->Send(Reply("success", "push", data));
}

void MatchServer::Impl::End(const std::shared_ptr<Session>& session, std::optional<websocket::close_code> code) {
  // Several failing handlers may each call End; only the first has an effect. The mark is set
  // before Leave so that nothing more is queued for this session.
  if (session->ended) return;
  session->ended = true;
  session->signInTimer.cancel();
  Leave(session);
  // Erased only if this session still owns the token, so a newer connection that took it over
  // keeps its pushes.
  if (auto owner = pushOwners.find(session->pushToken); owner != pushOwners.end() && owner->second.lock() == session)
    pushOwners.erase(owner);
  if (!code) return session->Drop();
  // A peer that reads nothing never takes the close frame: it has as long as for an upgrade.
  session->closeCode = code;
  session->dropTimer.expires_after(Seconds(options.limits.upgradeSeconds));
  session->dropTimer.async_wait([session](const beast::error_code& e) {
    if (!e) session->Drop();
  });
  // Starts the close at once if the queue is empty; otherwise the last write's handler does.
  session->Write();
}

// Marks the sessions ended directly instead of calling End, so no "opp_leaved_room" frames go out;
// the handlers that then fail reach End and find nothing to do.
void MatchServer::Impl::Stop() {
  stopping = true;
  listener->Stop();
  for (const auto& weak : sessions)
    if (auto s = weak.lock()) {
      s->ended = true;
      s->Drop();
    }
  sessions.clear();
  rooms.clear();
  waiting.clear();
  pushOwners.clear();
}

MatchServer::MatchServer(MatchServerOptions options)
    : pool_(options.pool ? options.pool : std::make_shared<IoPool>()),
      impl_(std::make_shared<Impl>(pool_->context())) {
  Impl& s = *impl_;
  s.options = std::move(options);
  // Handlers waiting in the pool's context hold the Impl; if it held the pool in return, the two
  // could keep each other alive.
  s.options.pool.reset();
  // Both loads throw on failure, so a server without usable certificate files is not constructed.
  s.tls.use_certificate_chain_file(s.options.certificates.certFile.string());
  s.tls.use_private_key_file(s.options.certificates.keyFile.string(), ssl::context::pem);
  // Records the name each client asks for.
  SSL_CTX_set_tlsext_servername_arg(s.tls.native_handle(), &s);
  // Called during the handshake, when the session holds the Impl, so the raw pointer is valid. A
  // client that gives no name is recorded as "", and the handshake goes on.
  SSL_CTX_set_tlsext_servername_callback(s.tls.native_handle(), +[](SSL* ssl, int*, void* arg) -> int {
    auto* impl = static_cast<Impl*>(arg);
    const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
    std::lock_guard lock(impl->mutex);
    impl->serverNames.push_back(name ? name : "");
    return SSL_TLSEXT_ERR_OK;
  });
  if (!s.options.logFile.empty()) s.log.open(s.options.logFile, std::ios::app);
  s.listener = std::make_shared<Listener>(
      pool_->context(), s.options.port, s.options.limits.maxConnections,
      [weak = std::weak_ptr<Impl>(impl_)](tcp::socket socket, Listener::Slot slot) {
        // Weak, because the Impl owns the listener and a strong pointer in its callback would form
        // a cycle.
        auto impl = weak.lock();
        if (!impl) return;
        asio::post(impl->strand, [impl, socket = std::move(socket), slot = std::move(slot)]() mutable {
          impl->Start(std::move(socket), std::move(slot));
        });
      },
      asio::any_io_executor(s.strand));
  port_ = s.listener->port();
  // Accepting begins last, when the certificates and the log are in place.
  s.listener->Start();
}

// No hook runs once this returns; the sessions still closing keep what they use.
MatchServer::~MatchServer() {
  // Waits until Stop has run on the strand, which is why the promise can be captured by reference.
  // Destroying the server from one of its own hooks would wait for ever, as the hook occupies the
  // strand.
  std::promise<void> stopped;
  asio::post(impl_->strand, [impl = impl_, &stopped] {
    impl->Stop();
    stopped.set_value();
  });
  stopped.get_future().wait();
  impl_.reset();
  pool_.reset();
}

void MatchServer::SetKnobs(MatchServerKnobs knobs) {
  std::lock_guard lock(impl_->mutex);
  // Each frame copies the knobs when it is handled, so a change applies from the next frame; a
  // delay already running keeps its length.
  impl_->knobs = knobs;
}

// Sends the text unchecked, so malformed frames can be sent on purpose. Nothing happens when the
// player has no signed-in match connection.
void MatchServer::SendRaw(const std::string& playerID, const std::string& text, bool isBinary) {
  asio::post(impl_->strand, [impl = impl_, playerID, text, isBinary] {
    if (auto s = impl->Find(playerID)) s->Send(text, isBinary);
  });
}

// Cuts the connection without a close frame. The read that then fails ends the session, and the
// other player is told.
void MatchServer::DropConnection(const std::string& playerID) {
  asio::post(impl_->strand, [impl = impl_, playerID] {
    if (auto s = impl->Find(playerID)) s->Drop();
  });
}

void MatchServer::CloseConnection(const std::string& playerID, int code) {
  asio::post(impl_->strand, [impl = impl_, playerID, code] {
    if (auto s = impl->Find(playerID))
      s->ws.async_close(static_cast<websocket::close_code>(code), [](const beast::error_code&) {});
  });
}

// The values travel as JSON strings, numbers included.
void MatchServer::SendPush(const std::string& token, const std::map<std::string, std::string>& data) {
  Json map = Json::object();
  for (const auto& [key, value] : data) map[key] = value;
  asio::post(impl_->strand, [impl = impl_, token, map] { impl->Push(token, map); });
}

std::vector<std::string> MatchServer::pushTokensRegistered() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pushTokens;
}

// A history rather than a list of who is online: each successful sign-in adds an entry, repeats
// included, and a disconnect removes none.
std::vector<std::string> MatchServer::signedInPlayers() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->signedIn;
}

std::vector<std::string> MatchServer::serverNamesSeen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->serverNames;
}

// Oldest first, and no more than the last recordLength frames.
std::vector<MatchServer::Frame> MatchServer::framesReceived() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->received.begin(), impl_->received.end()};
}

// Tests the condition at once and again after each notification, and returns its result at the
// time-out. The condition runs under the mutex on a copy of the frames, so it must not call the
// server's accessors, which would block on the same lock.
bool MatchServer::WaitForFrames(const std::function<bool(const std::vector<Frame>&)>& condition,
                                double realSeconds) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, std::chrono::duration<double>(realSeconds), [&] {
    return condition(std::vector<Frame>(impl_->received.begin(), impl_->received.end()));
  });
}

}  // namespace Tessarine::DevServer

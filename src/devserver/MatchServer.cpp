#include "devserver/MatchServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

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

std::string Text(const Json& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json Reply(const std::string& status, const std::string& command, Json data = Json::object()) {
  return Json{{"status", status}, {"command", command}, {"data", std::move(data)}};
}

}  // namespace

struct Session;

struct MatchServer::Impl {
  MatchServerOptions options;
  asio::io_context io;
  ssl::context tls{ssl::context::tls_server};
  tcp::acceptor acceptor{io};
  std::thread thread;

  // I/O thread only.
  std::vector<std::weak_ptr<Session>> sessions;
  std::deque<std::weak_ptr<Session>> waiting;  // quick matches not yet paired, oldest first
  struct Room {
    std::weak_ptr<Session> creator, joiner;
  };
  std::map<std::string, Room> rooms;
  uint64_t roomCounter = 0;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  MatchServerKnobs knobs;
  std::vector<std::string> serverNames;
  std::vector<Frame> received;
  std::vector<std::string> signedIn;
  std::vector<std::string> pushTokens;
  std::ofstream log;

  void Log(const std::string& direction, const std::string& playerID, const std::string& text) {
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
    log << line.dump() << std::endl;
  }

  std::shared_ptr<Session> Find(const std::string& playerID);
  void Accept();
  void OnFrame(const std::shared_ptr<Session>& session, const std::string& text);
  void OnEnded(const std::shared_ptr<Session>& session);
  void Announce(const std::string& roomID);
  void Push(const std::string& token, const Json& data);
};

struct Session : std::enable_shared_from_this<Session> {
  MatchServer::Impl& server;
  websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;
  beast::flat_buffer buffer;
  std::deque<std::pair<std::string, bool>> outbox;  // a frame and whether it is binary
  bool writing = false;
  bool ended = false;
  bool authed = false;
  std::string playerID, playerName, playerPic, playerDevice, roomID;
  std::string pushToken;  // the relay's: this connection receives the pushes to it
  Json xp = 0;

  Session(MatchServer::Impl& s, tcp::socket socket) : server(s), ws(std::move(socket), s.tls) {}

  void Start() {
    ws.read_message_max(1u << 20);
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws.next_layer().async_handshake(ssl::stream_base::server, [self = shared_from_this()](const beast::error_code& e) {
      if (e) return self->server.OnEnded(self);
      self->ws.async_accept([self](const beast::error_code& e2) {
        if (e2) return self->server.OnEnded(self);
        self->Read();
      });
    });
  }

  void Read() {
    ws.async_read(buffer, [self = shared_from_this()](const beast::error_code& e, size_t) {
      if (e) return self->server.OnEnded(self);
      const std::string text = beast::buffers_to_string(self->buffer.data());
      self->buffer.consume(self->buffer.size());
      self->server.OnFrame(self, text);
      self->Read();
    });
  }

  void Send(const std::string& text, bool isBinary = false) {
    if (ended) return;
    server.Log("out", playerID, text);
    outbox.emplace_back(text, isBinary);
    Write();
  }
  void Send(const Json& frame) { Send(frame.dump()); }

  void Write() {
    if (writing || outbox.empty() || ended) return;
    writing = true;
    ws.binary(outbox.front().second);
    ws.async_write(asio::buffer(outbox.front().first), [self = shared_from_this()](const beast::error_code& e, size_t) {
      self->writing = false;
      if (e) return self->server.OnEnded(self);
      self->outbox.pop_front();
      self->Write();
    });
  }

  void Drop() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws).socket().close(ignored);
  }
};

std::shared_ptr<Session> MatchServer::Impl::Find(const std::string& playerID) {
  for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
    if (auto s = it->lock(); s && s->authed && !s->ended && s->playerID == playerID) return s;
  return nullptr;
}

void MatchServer::Impl::Accept() {
  acceptor.async_accept([this](const beast::error_code& e, tcp::socket socket) {
    if (e == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (!e) {
      auto session = std::make_shared<Session>(*this, std::move(socket));
      sessions.push_back(session);
      session->Start();
    }
    Accept();
  });
}

void MatchServer::Impl::Announce(const std::string& roomID) {
  auto room = rooms.find(roomID);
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

void MatchServer::Impl::OnFrame(const std::shared_ptr<Session>& session, const std::string& text) {
  Log("in", session->playerID, text);
  MatchServerKnobs k;
  {
    std::lock_guard lock(mutex);
    received.push_back({session->playerID, text});
    k = knobs;
  }
  changed.notify_all();
  const std::optional<Json> frame = Platform::ParseJson(text);
  if (!frame || !frame->is_object()) return session->Send(Reply("error", "", Json{{"error", "not a JSON object"}}));
  const std::string command = Text(*frame, "command");
  const Json data = frame->contains("data") && (*frame)["data"].is_object() ? (*frame)["data"] : Json::object();

  if (command == "register_push") {
    session->pushToken = Text(data, "token");
    if (session->pushToken.empty()) return session->Send(Reply("error", command, Json{{"error", "no token"}}));
    {
      std::lock_guard lock(mutex);
      pushTokens.push_back(session->pushToken);
    }
    changed.notify_all();
    return session->Send(Reply("success", command));
  }
  if (command == "auth") {
    const std::string id = Text(data, "player_id");
    if (id.empty() || Text(data, "key") != Md5Hex(id + options.loginSalt)) {
      session->Send(Reply("error", "auth", Json{{"error", "the login key does not match"}}));
      session->ws.async_close(websocket::close_code::policy_error, [](const beast::error_code&) {});
      return;
    }
    session->authed = true;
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

  auto announceLater = [this, k](const std::string& roomID) {
    if (k.roomConnectedDelaySeconds <= 0) return Announce(roomID);
    auto timer = std::make_shared<asio::steady_timer>(io, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(k.roomConnectedDelaySeconds)));
    timer->async_wait([this, timer, roomID](const beast::error_code& e) {
      if (!e) Announce(roomID);
    });
  };
  auto newRoom = [this] {
    const Platform::Crypto::Bytes bytes = Platform::Crypto::RandomBytes(4);
    std::string id = std::to_string(++roomCounter) + "-";
    for (uint8_t b : bytes) id += "0123456789abcdef"[b % 16];
    return id;
  };

  if (command == "create_room") {
    if (!session->roomID.empty()) return session->Send(Reply("error", command, Json{{"error", "already in a room"}}));
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
      auto other = it->lock();
      if (!other || other->ended || other == session || other->playerID == session->playerID) continue;
      waiting.erase(it);
      const std::string id = newRoom();
      rooms[id] = Room{other, session};
      other->roomID = id;
      session->roomID = id;
      return announceLater(id);
    }
    waiting.push_back(session);
    return;
  }
  if (command == "create_room_friend") {
    if (!session->roomID.empty()) return session->Send(Reply("error", command, Json{{"error", "already in a room"}}));
    const std::string id = newRoom();
    rooms[id] = Room{session, {}};
    session->roomID = id;
    // The hook runs before the reply, so whoever hears of the room finds it recorded.
    if (options.onFriendRoomCreated) options.onFriendRoomCreated(id, session->playerID, Text(data, "opponent_id"));
    session->Send(Reply("success", command, Json{{"room_id", id}}));
    if (options.pushTokenOf)
      if (const std::string token = options.pushTokenOf(Text(data, "opponent_id")); !token.empty())
        Push(token, Json{{"roomid", id},
                         {"fbid", session->playerID},
                         {"name", session->playerName},
                         {"xp", session->xp.is_string() ? session->xp.get<std::string>() : session->xp.dump()},
                         {"device", session->playerDevice}});
    return;
  }
  if (command == "join_room") {
    auto room = rooms.find(Text(data, "room_id"));
    auto creator = room == rooms.end() ? nullptr : room->second.creator.lock();
    if (!creator || room->second.joiner.lock() || creator->playerID == session->playerID || !session->roomID.empty())
      return session->Send(Reply("error", command, Json{{"error", "no such room to join"}}));
    room->second.joiner = session;
    session->roomID = room->first;
    return announceLater(room->first);
  }
  if (command == "send_message") {
    auto room = rooms.find(session->roomID);
    std::shared_ptr<Session> other;
    if (room != rooms.end()) other = room->second.creator.lock() == session ? room->second.joiner.lock() : room->second.creator.lock();
    if (!other || !data.contains("message")) return session->Send(Reply("error", command, Json{{"error", "no other player"}}));
    other->Send(Reply("success", "got_message", Json{{"message", data["message"]}}));
    return;
  }
  session->Send(Reply("error", command, Json{{"error", "unknown command"}}));
}

void MatchServer::Impl::Push(const std::string& token, const Json& data) {
  for (const auto& weak : sessions)
    if (auto s = weak.lock(); s && !s->ended && s->pushToken == token) s->Send(Reply("success", "push", data));
}

void MatchServer::Impl::OnEnded(const std::shared_ptr<Session>& session) {
  if (session->ended) return;
  session->ended = true;
  session->Drop();
  auto room = rooms.find(session->roomID);
  if (room != rooms.end()) {
    auto other = room->second.creator.lock() == session ? room->second.joiner.lock() : room->second.creator.lock();
    rooms.erase(room);
    if (other) {
      other->roomID.clear();
      other->Send(Reply("success", "opp_leaved_room"));
    }
  }
  std::erase_if(sessions, [](const std::weak_ptr<Session>& s) { return s.expired(); });
}

MatchServer::MatchServer(MatchServerOptions options) : impl_(std::make_shared<Impl>()) {
  Impl& s = *impl_;
  s.options = std::move(options);
  s.tls.use_certificate_chain_file(s.options.certificates.certFile.string());
  s.tls.use_private_key_file(s.options.certificates.keyFile.string(), ssl::context::pem);
  // Records the name each client asks for.
  SSL_CTX_set_tlsext_servername_arg(s.tls.native_handle(), &s);
  SSL_CTX_set_tlsext_servername_callback(s.tls.native_handle(), +[](SSL* ssl, int*, void* arg) -> int {
    auto* impl = static_cast<Impl*>(arg);
    const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
    std::lock_guard lock(impl->mutex);
    impl->serverNames.push_back(name ? name : "");
    return SSL_TLSEXT_ERR_OK;
  });
  if (!s.options.logFile.empty()) s.log.open(s.options.logFile, std::ios::app);
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), s.options.port);
  s.acceptor.open(endpoint.protocol());
  s.acceptor.set_option(tcp::acceptor::reuse_address(true));
  s.acceptor.bind(endpoint);
  s.acceptor.listen();
  port_ = s.acceptor.local_endpoint().port();
  s.Accept();
  s.thread = std::thread([&s] { s.io.run(); });
}

MatchServer::~MatchServer() {
  impl_->io.stop();
  impl_->thread.join();
}

void MatchServer::SetKnobs(MatchServerKnobs knobs) {
  std::lock_guard lock(impl_->mutex);
  impl_->knobs = knobs;
}

void MatchServer::SendRaw(const std::string& playerID, const std::string& text, bool isBinary) {
  asio::post(impl_->io, [impl = impl_.get(), playerID, text, isBinary] {
    if (auto s = impl->Find(playerID)) s->Send(text, isBinary);
  });
}

void MatchServer::DropConnection(const std::string& playerID) {
  asio::post(impl_->io, [impl = impl_.get(), playerID] {
    if (auto s = impl->Find(playerID)) s->Drop();
  });
}

void MatchServer::CloseConnection(const std::string& playerID, int code) {
  asio::post(impl_->io, [impl = impl_.get(), playerID, code] {
    if (auto s = impl->Find(playerID))
      s->ws.async_close(static_cast<websocket::close_code>(code), [](const beast::error_code&) {});
  });
}

void MatchServer::SendPush(const std::string& token, const std::map<std::string, std::string>& data) {
  Json map = Json::object();
  for (const auto& [key, value] : data) map[key] = value;
  asio::post(impl_->io, [impl = impl_.get(), token, map] { impl->Push(token, map); });
}

std::vector<std::string> MatchServer::pushTokensRegistered() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pushTokens;
}

std::vector<std::string> MatchServer::signedInPlayers() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->signedIn;
}

std::vector<std::string> MatchServer::serverNamesSeen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->serverNames;
}

std::vector<MatchServer::Frame> MatchServer::framesReceived() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

bool MatchServer::WaitForFrames(const std::function<bool(const std::vector<Frame>&)>& condition,
                                double realSeconds) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, std::chrono::duration<double>(realSeconds),
                                 [&] { return condition(impl_->received); });
}

}  // namespace Tessarine::DevServer

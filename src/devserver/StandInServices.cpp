/*
 * Answers web service requests over HTTPS from JSON held in memory, with knobs that replace,
 * delay, hold or drop an answer. A connection reads a request, records it and picks its knob in
 * Take, waits out hold and delay, lets Build make the reply, and reads again while keep-alive
 * lasts. The hooks lock is held shared while a request is taken or built and whole to begin
 * stopping; mutex guards the stores, records and knobs. Where both are needed, hooks comes first.
 * Of the stores, only the cloud copies are written to disk.
 */
#include "devserver/StandInServices.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <deque>
#include <fstream>
#include <set>
#include <shared_mutex>
#include <sstream>

#include "devserver/Listener.h"
#include "platform/system/Crypto.h"
#include "platform/system/DurableFile.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::DevServer {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Platform::Json;

namespace {

// User "a" with password "b" gives "Basic YTpi"; Build compares the whole header value with this.
std::string BasicHeader(const std::string& user, const std::string& password) {
  return "Basic " + Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(user + ":" + password));
}

std::string ToLower(std::string text) {
  // The cast matters: tolower is undefined for a negative char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A missing key and a value of another type both give "", so a numeric id counts as no id.
std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The set a path is in decides which pair of credentials Build asks for; a path in neither needs
// none.
const std::set<std::string> CLOUD_PATHS{"/getData", "/saveData", "/deleteData"};
const std::set<std::string> DETAILS_PATHS{"/getUserDetails", "/setUserDetails", "/deleteUserDetails", "/generateUID",
                                          "/set_stats",      "/getUserStats",   "/getUserOppsDetails", "/sendPush"};

}  // namespace

struct Connection;

struct StandInServices::Impl : std::enable_shared_from_this<StandInServices::Impl> {
  StandInOptions options;
  ssl::context tls{ssl::context::tls_server};
  std::shared_ptr<Listener> listener;

  // The hooks run under a shared hold of this; stopping takes it whole, so no hook runs after.
  std::shared_mutex hooks;
  // Written under the whole hold of hooks and read under a shared one.
  bool stopping = false;

  // Guards the lists, knobs, records and stores below. The options need no lock, being set before
  // the listener starts and left alone afterwards.
  mutable std::mutex mutex;
  std::vector<std::weak_ptr<Connection>> connections;
  // Replies held until Release, each the rest of its connection's work.
  std::vector<std::pair<std::weak_ptr<Connection>, std::function<void()>>> held;
  // Keyed by path without the query; the key "" serves paths that have no knob of their own.
  std::map<std::string, Knob> knobs;
  std::deque<RecordedRequest> recorded;
  std::map<std::string, std::pair<std::string, std::string>> pictures;
  Json cloudStore = Json::object();  // {usrID + "|" + authP: copy}
  Json players = Json::object();     // {id: record}
  Json stats = Json::object();       // {id: {"xp", "wins", "losses"}}
  uint64_t uidCounter = 0;

  // Writes the whole store, not just the changed copy. The caller holds mutex, so no half-merged
  // copy is written.
  void SaveStore() {
    if (options.storeFile.empty()) return;
    Platform::ReplaceFileDurably(Platform::FileSystem::Real(), options.storeFile, cloudStore.dump(2));
  }

  // A path's own knob replaces the "" one whole; the two are not merged. The result is a copy, so
  // a later SetKnob does not touch a request already taken.
  Knob KnobFor(const std::string& path) const {
    auto it = knobs.find(path);
    if (it != knobs.end()) return it->second;
    it = knobs.find("");
    return it != knobs.end() ? it->second : Knob{};
  }

  std::string NewUid() {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    while (true) {
      const Platform::Crypto::Bytes bytes = Platform::Crypto::RandomBytes(9);
      std::string id;
      // The remainder picks the character: byte 38 gives 38 % 36 = 2, which is 'C'.
      for (uint8_t b : bytes) id.push_back(ALPHABET[b % 36]);
      bool taken = false;
      // Compares with stored records only, so an id handed out counts as taken once it is stored
      // as some player's "UID".
      for (const auto& [key, record] : players.items()) taken = taken || Text(record, "UID") == id;
      if (!taken) return id;
    }
  }

  // The normal answer of a service path: status and body. Under the lock.
  std::pair<int, std::string> Answer(const std::string& path, const std::string& body) {
    std::optional<Json> parsed = Platform::ParseJson(body);
    // A body that is no JSON object is treated as {}, so its fields read as ""; only /saveData
    // tells it apart, with 400.
    const Json in = parsed && parsed->is_object() ? *parsed : Json::object();
    if (path == "/getData") {
      auto it = cloudStore.find(Text(in, "usrID") + "|" + Text(in, "authP"));
      return {200, it == cloudStore.end() ? "{}" : it->dump()};
    }
    if (path == "/saveData") {
      if (!parsed || !parsed->is_object()) return {400, "{}"};
      // A new key starts as null and is made an object before the merge. The merge is by top-level
      // key: {"a":1,"b":2} saved over with {"b":3} becomes {"a":1,"b":3}, and a nested object is
      // replaced whole.
      Json& copy = cloudStore[Text(in, "usrID") + "|" + Text(in, "authP")];
      if (!copy.is_object()) copy = Json::object();
      for (const auto& [key, value] : in.items()) copy[key] = value;
      SaveStore();
      return {200, "{}"};
    }
    if (path == "/deleteData") {
      cloudStore.erase(Text(in, "usrID") + "|" + Text(in, "authP"));
      SaveStore();
      return {200, "{}"};
    }
    if (path == "/getUserDetails") {
      // The presence of "UID" chooses this search over "id". It walks the records because they are
      // keyed by id.
      if (in.contains("UID")) {
        for (const auto& [key, record] : players.items())
          if (Text(record, "UID") == Text(in, "UID")) return {200, record.dump()};
        return {200, "{}"};
      }
      auto it = players.find(Text(in, "id"));
      return {200, it == players.end() ? "{}" : it->dump()};
    }
    if (path == "/setUserDetails") {
      // Merges like /saveData. This is one way "UID" and "new_FCMtoken" get into the records that
      // NewUid and /sendPush read.
      Json& record = players[Text(in, "id")];
      if (!record.is_object()) record = Json::object();
      for (const auto& [key, value] : in.items()) record[key] = value;
      return {200, "{}"};
    }
    if (path == "/deleteUserDetails") {
      players.erase(Text(in, "id"));
      return {200, "{}"};
    }
    if (path == "/generateUID") return {200, Json{{"UID", NewUid()}}.dump()};
    if (path == "/set_stats") {
      Json& mine = stats[Text(in, "player_id")];
      if (!mine.is_object()) mine = Json{{"xp", 0}, {"wins", 0}, {"losses", 0}};
      // "n" means the opponent did not win, so the player's wins go up by one; any other value, or
      // none, adds a loss.
      mine[Text(in, "opp_win") == "n" ? "wins" : "losses"] = mine.value(Text(in, "opp_win") == "n" ? "wins" : "losses", 0) + 1;
      // Replaces the total instead of adding to it. The field is read as a string: "120" stores
      // 120, and text without a leading number stores 0.
      mine["xp"] = std::atoi(Text(in, "xp").c_str());
      return {200, Json{{"status", "success"}}.dump()};
    }
    if (path == "/getUserStats") {
      auto it = stats.find(Text(in, "fbid"));
      // An unknown player is answered with zeros, and no entry is made for it.
      return {200, Json{{"status", 1}, {"data", it == stats.end() ? Json{{"xp", 0}, {"wins", 0}, {"losses", 0}} : *it}}.dump()};
    }
    if (path == "/getUserOppsDetails") {
      Json out = Json::object();
      std::stringstream ids(Text(in, "oppIDs"));
      // "7,,9" gives entries for 7 and 9. Unknown ids still get an entry, with zeros and an empty
      // picture, and a repeated id yields one.
      for (std::string id; std::getline(ids, id, ',');) {
        if (id.empty()) continue;
        auto s = stats.find(id);
        auto p = players.find(id);
        out[id] = Json{{"wins", s != stats.end() ? Platform::JsonRead(*s, "wins", 0) : 0},
                       {"losses", s != stats.end() ? Platform::JsonRead(*s, "losses", 0) : 0},
                       {"xp", s != stats.end() ? Platform::JsonRead(*s, "xp", 0) : 0},
                       {"picURL", p != players.end() ? Text(*p, "picURL") : ""}};
      }
      return {200, out.dump()};
    }
    if (path == "/sendPush") {
      auto player = players.find(Text(in, "id"));
      const std::string token = player == players.end() ? "" : Text(*player, "new_FCMtoken");
      auto data = in.find("data");
      // A player without a token, or data that is no object, pushes nothing, yet the answer is
      // still success.
      if (options.onPush && !token.empty() && data != in.end() && data->is_object()) {
        std::map<std::string, std::string> map;
        // The push carries strings only: {"n":5,"s":"x"} becomes n = "5" and s = "x", without
        // quotes.
        for (const auto& [key, value] : data->items()) map[key] = value.is_string() ? value.get<std::string>() : value.dump();
        // Called with mutex held, so the hook must not call back into methods of this server that
        // lock it, such as PlayerRecord; that would deadlock.
        options.onPush(token, map);
      }
      return {200, Json{{"status", "success"}}.dump()};
    }
    return {404, "{}"};
  }

  // Records the request and tells of it; the knob that decides its answer. Under a hold of hooks.
  Knob Take(const http::request<http::string_body>& request, RecordedRequest& record) {
    const std::string target(request.target());
    record = RecordedRequest{std::string(request.method_string()), target, {}, request.body()};
    // Lower-cased names let Build find "authorization" however the client wrote it; of a repeated
    // header the last value stays.
    for (const auto& field : request) record.headers[ToLower(std::string(field.name_string()))] = std::string(field.value());
    // Runs before mutex is taken, so this hook may call requests() or SetKnob; the request is not
    // in the record yet, and a knob set here already applies to it.
    if (options.onRequest) options.onRequest(record);
    std::lock_guard lock(mutex);
    recorded.push_back(record);
    while (recorded.size() > options.limits.recordLength) recorded.pop_front();
    // "/getData?x=1" looks up "/getData"; without a '?' substr takes the whole target.
    return KnobFor(target.substr(0, target.find('?')));
  }

  // Builds the reply to one request. Under a hold of hooks.
  void Build(const http::request<http::string_body>& request, const RecordedRequest& record, const Knob& knob,
             http::response<http::string_body>& response) {
    const std::string& target = record.target;
    const std::string path = target.substr(0, target.find('?'));
    // These defaults stand when the path is neither a service, the redirect nor a picture.
    int status = 404;
    std::string body = "{}";
    std::string contentType = "application/json";
    auto authorization = record.headers.find("authorization");
    const std::string given = authorization == record.headers.end() ? "" : authorization->second;
    if (CLOUD_PATHS.count(path) || DETAILS_PATHS.count(path)) {
      const bool cloud = CLOUD_PATHS.count(path) > 0;
      const std::string expected = cloud ? BasicHeader(options.cloudUser, options.cloudPassword)
                                         : BasicHeader(options.detailsUser, options.detailsPassword);
      // The method is judged before the credentials, so a GET without them gets 405, not 401.
      // Neither refusal reaches Answer, so the stores stay as they were.
      if (request.method() != http::verb::post) {
        status = 405;
      } else if (given != expected) {
        status = 401;
        response.set(http::field::www_authenticate, "Basic realm=\"stand-in\"");
      } else {
        std::lock_guard lock(mutex);
        std::tie(status, body) = Answer(path, request.body());
      }
    } else if (path == "/redirect") {
      const std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
      status = 302;
      // "/redirect?to=/a.png" sends the client to "/a.png", taken as written without decoding; any
      // other query leads to "/".
      response.set(http::field::location, query.rfind("to=", 0) == 0 ? query.substr(3) : "/");
      body.clear();
    } else {
      std::lock_guard lock(mutex);
      auto it = pictures.find(path);
      if (it != pictures.end()) {
        status = 200;
        body = it->second.first;
        contentType = it->second.second;
      }
    }
    // The knob overrides the reply only after Answer has run, so a /saveData told to fail with 500
    // has still stored its copy.
    if (knob.status) status = *knob.status;
    if (knob.body) body = *knob.body;
    response.result(static_cast<unsigned>(status));
    response.version(request.version());
    response.set(http::field::content_type, contentType);
    // Set after the version, because whether a Connection header is needed depends on it.
    response.keep_alive(request.keep_alive());
    // These statuses carry no body.
    if (status == 204 || status == 304 || status < 200) body.clear();
    response.body() = std::move(body);
    // Derives Content-Length from the body, so the body must be final by now.
    response.prepare_payload();
  }
};

// One HTTPS connection: the TLS handshake, then requests read and answered in turn, each step
// with its time-out, the hold and the delay of a knob waited for without a thread.
struct Connection : std::enable_shared_from_this<Connection> {
  // Owning the server's state keeps the TLS context, and the options that limits refers to, alive
  // until this connection is gone. It is declared first because limits is initialised from it.
  std::shared_ptr<StandInServices::Impl> server;
  const ServerLimits& limits;
  beast::ssl_stream<beast::tcp_stream> stream;
  // Never read; holding it is what counts this connection as open.
  Listener::Slot slot;
  // Shares the stream's executor, the connection's strand, so its handler never overlaps the reads
  // and writes.
  asio::steady_timer delay;
  // Kept between requests, since a read may take in the start of the next one.
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  // A member because async_write needs the message to live until its handler runs.
  http::response<http::string_body> response;
  RecordedRequest record;
  Knob knob;

  Connection(std::shared_ptr<StandInServices::Impl> s, tcp::socket socket, Listener::Slot taken)
      : server(std::move(s)),
        limits(server->options.limits),
        stream(std::move(socket), server->tls),
        slot(std::move(taken)),
        delay(stream.get_executor()) {}

  void Start() {
    beast::get_lowest_layer(stream).expires_after(Seconds(limits.tlsHandshakeSeconds));
    stream.async_handshake(ssl::stream_base::server, [self = shared_from_this()](const beast::error_code& e) {
      if (e) return self->Drop();
      self->Read();
    });
  }

  void Read() {
    // async_read expects a message without earlier contents.
    request = {};
    // Also bounds how long a kept-alive connection may sit between two requests.
    beast::get_lowest_layer(stream).expires_after(Seconds(limits.requestReadSeconds));
    http::async_read(stream, buffer, request, [self = shared_from_this()](const beast::error_code& e, size_t) {
      if (e) return self->Drop();
      // A hold or a delay may outlast the read time, so the deadline is lifted meanwhile.
      beast::get_lowest_layer(self->stream).expires_never();
      {
        // Let go before any hold begins; otherwise a held request would keep the destructor
        // waiting.
        std::shared_lock hooks(self->server->hooks);
        if (self->server->stopping) return self->Drop();
        self->knob = self->server->Take(self->request, self->record);
      }
      if (!self->knob.hold) return self->AfterHold();
      std::lock_guard lock(self->server->mutex);
      // The closure owns the connection, which owns the server's state, which owns this list.
      // Release or the destructor breaks that circle by emptying the list.
      self->server->held.emplace_back(self, [self] { self->AfterHold(); });
    });
  }

  void AfterHold() {
    // The delay counts from the release when a knob sets both.
    if (knob.delaySeconds <= 0) return Answer();
    delay.expires_after(Seconds(knob.delaySeconds));
    delay.async_wait([self = shared_from_this()](const beast::error_code& e) {
      // Drop cancels the timer, which brings the wait here with an error.
      if (e) return self->Drop();
      self->Answer();
    });
  }

  void Answer() {
    // Comes before Build, so a dropped request is recorded but changes no store.
    if (knob.drop) return Drop();
    response = {};
    {
      std::shared_lock hooks(server->hooks);
      // Asked again because stopping may have begun while the request was held or delayed.
      if (server->stopping) return Drop();
      server->Build(request, record, knob, response);
    }
    // A client that does not read its answer gets as long as one to send a request.
    beast::get_lowest_layer(stream).expires_after(Seconds(limits.requestReadSeconds));
    http::async_write(stream, response, [self = shared_from_this()](const beast::error_code& e, size_t) {
      if (e) return self->Drop();
      if (self->request.keep_alive()) return self->Read();
      // The TLS shutdown waits for the client's own closing message, and a silent client would
      // keep the connection open without this limit.
      beast::get_lowest_layer(self->stream).expires_after(Seconds(self->limits.requestReadSeconds));
      self->stream.async_shutdown([self](const beast::error_code&) { self->Drop(); });
    });
  }

  // Must run on the connection's strand, so outside callers post it. Closing cancels pending
  // operations, and their handlers then let go of the connection.
  void Drop() {
    delay.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream).close();
  }
};

StandInServices::StandInServices(StandInOptions options)
    : pool_(options.pool ? options.pool : std::make_shared<IoPool>()), impl_(std::make_shared<Impl>()) {
  Impl& s = *impl_;
  s.options = std::move(options);
  // The state must not own the pool: handlers waiting in the pool own the state, so the pool could
  // be kept alive by its own work or end on one of its own threads.
  s.options.pool.reset();
  s.tls.use_certificate_chain_file(s.options.certificates.certFile.string());
  s.tls.use_private_key_file(s.options.certificates.keyFile.string(), ssl::context::pem);
  if (!s.options.storeFile.empty() && std::filesystem::exists(s.options.storeFile)) {
    std::ifstream in(s.options.storeFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Content that is no JSON object leaves the store empty, and the next save replaces the file.
    if (auto json = Platform::ParseJson(text.str()); json && json->is_object()) s.cloudStore = *json;
  }
  s.listener = std::make_shared<Listener>(pool_->context(), s.options.port, s.options.limits.maxConnections,
                                          [weak = std::weak_ptr<Impl>(impl_)](tcp::socket socket, Listener::Slot slot) {
                                            // Weak because the state owns the listener; a strong
                                            // reference would keep both alive.
                                            auto impl = weak.lock();
                                            if (!impl) return;
                                            auto connection = std::make_shared<Connection>(impl, std::move(socket), std::move(slot));
                                            {
                                              std::lock_guard lock(impl->mutex);
                                              // Pruning at each accept keeps the list from growing
                                              // with connections long gone.
                                              std::erase_if(impl->connections, [](const auto& c) { return c.expired(); });
                                              impl->connections.push_back(connection);
                                            }
                                            // This callback runs on the listener's strand, so the
                                            // start moves to the connection's own.
                                            asio::post(connection->stream.get_executor(), [connection] { connection->Start(); });
                                          });
  port_ = s.listener->port();
  s.listener->Start();
}

// No hook runs once this returns; the connections still closing keep what they use.
StandInServices::~StandInServices() {
  Impl& s = *impl_;
  {
    // Waits for hooks that are running, so a hook must not destroy this server.
    std::unique_lock hooks(s.hooks);
    s.stopping = true;
  }
  s.listener->Stop();
  std::vector<std::weak_ptr<Connection>> connections;
  {
    std::lock_guard lock(s.mutex);
    connections.swap(s.connections);
    // A held connection lives only through its closure, so clearing the list ends it.
    s.held.clear();
  }
  for (const auto& weak : connections)
    if (auto c = weak.lock()) asio::post(c->stream.get_executor(), [c] { c->Drop(); });
  // Let go before the pool; closing connections hold the state themselves, and the pool's end
  // destroys handlers that never ran.
  impl_.reset();
  pool_.reset();
}

std::string StandInServices::origin() const { return "https://localhost:" + std::to_string(port_); }

void StandInServices::SetKnob(const std::string& path, Knob knob) {
  std::lock_guard lock(impl_->mutex);
  impl_->knobs[path] = knob;
}

void StandInServices::ClearKnobs() {
  std::lock_guard lock(impl_->mutex);
  impl_->knobs.clear();
}

// Takes the list in one swap, so requests arriving meanwhile wait for the next call. The rest of
// each is posted to its connection's strand, as the caller may be on another thread.
void StandInServices::Release() {
  std::vector<std::pair<std::weak_ptr<Connection>, std::function<void()>>> held;
  {
    std::lock_guard lock(impl_->mutex);
    held.swap(impl_->held);
  }
  for (auto& [weak, rest] : held)
    if (auto c = weak.lock()) asio::post(c->stream.get_executor(), std::move(rest));
}

int StandInServices::heldCount() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<int>(impl_->held.size());
}

// The path is matched without its query, and the picture is served for any method.
void StandInServices::SetPicture(const std::string& path, std::string bytes, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  impl_->pictures[path] = {std::move(bytes), std::move(contentType)};
}

std::vector<RecordedRequest> StandInServices::requests() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->recorded.begin(), impl_->recorded.end()};
}

void StandInServices::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->recorded.clear();
}

Json StandInServices::CloudCopy(const std::string& usrID, const std::string& authP) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->cloudStore.find(usrID + "|" + authP);
  return it == impl_->cloudStore.end() ? Json::object() : *it;
}

// Changes memory only; the copy reaches the store file with the next /saveData or /deleteData.
void StandInServices::SetCloudCopy(const std::string& usrID, const std::string& authP, Json copy) {
  std::lock_guard lock(impl_->mutex);
  impl_->cloudStore[usrID + "|" + authP] = std::move(copy);
}

Json StandInServices::PlayerRecord(const std::string& id) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->players.find(id);
  return it == impl_->players.end() ? Json::object() : *it;
}

// Replaces the record whole, where /setUserDetails merges.
void StandInServices::SetPlayerRecord(const std::string& id, Json record) {
  std::lock_guard lock(impl_->mutex);
  impl_->players[id] = std::move(record);
}

// The check and the store happen under one hold of mutex, so two players claiming one token at
// once cannot both get it. A player without a record is refused.
bool StandInServices::ClaimPushToken(const std::string& id, const std::string& token) {
  std::lock_guard lock(impl_->mutex);
  auto record = impl_->players.find(id);
  if (record == impl_->players.end() || !record->is_object()) return false;
  const std::string own = Text(*record, "new_FCMtoken");
  // A player who has a token can claim that one again but no other.
  if (!own.empty()) return own == token;
  for (const auto& [other, details] : impl_->players.items())
    if (other != id && Text(details, "new_FCMtoken") == token) return false;
  (*record)["new_FCMtoken"] = token;
  return true;
}

}  // namespace Tessarine::DevServer

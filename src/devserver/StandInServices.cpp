#include "devserver/StandInServices.h"

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/system/Crypto.h"
#include "platform/system/DurableFile.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::DevServer {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Platform::Json;

namespace {

std::string BasicHeader(const std::string& user, const std::string& password) {
  return "Basic " + Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(user + ":" + password));
}

std::string ToLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const std::set<std::string> CLOUD_PATHS{"/getData", "/saveData", "/deleteData"};
const std::set<std::string> DETAILS_PATHS{"/getUserDetails", "/setUserDetails", "/deleteUserDetails", "/generateUID",
                                          "/set_stats",      "/getUserStats",   "/getUserOppsDetails", "/sendPush"};

}  // namespace

struct StandInServices::Impl {
  StandInOptions options;
  asio::io_context io;
  ssl::context tls{ssl::context::tls_server};
  tcp::acceptor acceptor{io};
  std::thread acceptThread;
  std::vector<std::thread> connections;
  std::set<int> openSockets;
  bool stopping = false;

  mutable std::mutex mutex;
  std::condition_variable released;
  uint64_t releaseCount = 0;
  int held = 0;
  std::map<std::string, Knob> knobs;
  std::vector<RecordedRequest> recorded;
  std::map<std::string, std::pair<std::string, std::string>> pictures;
  Json cloudStore = Json::object();  // {usrID + "|" + authP: copy}
  Json players = Json::object();     // {id: record}
  Json stats = Json::object();       // {id: {"xp", "wins", "losses"}}
  uint64_t uidCounter = 0;

  void SaveStore() {
    if (options.storeFile.empty()) return;
    Platform::ReplaceFileDurably(Platform::FileSystem::Real(), options.storeFile, cloudStore.dump(2));
  }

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
      for (uint8_t b : bytes) id.push_back(ALPHABET[b % 36]);
      bool taken = false;
      for (const auto& [key, record] : players.items()) taken = taken || Text(record, "UID") == id;
      if (!taken) return id;
    }
  }

  // The normal answer of a service path: status and body. Under the lock.
  std::pair<int, std::string> Answer(const std::string& path, const std::string& body) {
    std::optional<Json> parsed = Platform::ParseJson(body);
    const Json in = parsed && parsed->is_object() ? *parsed : Json::object();
    if (path == "/getData") {
      auto it = cloudStore.find(Text(in, "usrID") + "|" + Text(in, "authP"));
      return {200, it == cloudStore.end() ? "{}" : it->dump()};
    }
    if (path == "/saveData") {
      if (!parsed || !parsed->is_object()) return {400, "{}"};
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
      if (in.contains("UID")) {
        for (const auto& [key, record] : players.items())
          if (Text(record, "UID") == Text(in, "UID")) return {200, record.dump()};
        return {200, "{}"};
      }
      auto it = players.find(Text(in, "id"));
      return {200, it == players.end() ? "{}" : it->dump()};
    }
    if (path == "/setUserDetails") {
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
      mine[Text(in, "opp_win") == "n" ? "wins" : "losses"] = mine.value(Text(in, "opp_win") == "n" ? "wins" : "losses", 0) + 1;
      mine["xp"] = std::atoi(Text(in, "xp").c_str());
      return {200, Json{{"status", "success"}}.dump()};
    }
    if (path == "/getUserStats") {
      auto it = stats.find(Text(in, "fbid"));
      return {200, Json{{"status", 1}, {"data", it == stats.end() ? Json{{"xp", 0}, {"wins", 0}, {"losses", 0}} : *it}}.dump()};
    }
    if (path == "/getUserOppsDetails") {
      Json out = Json::object();
      std::stringstream ids(Text(in, "oppIDs"));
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
      if (options.onPush && !token.empty() && data != in.end() && data->is_object()) {
        std::map<std::string, std::string> map;
        for (const auto& [key, value] : data->items()) map[key] = value.is_string() ? value.get<std::string>() : value.dump();
        options.onPush(token, map);
      }
      return {200, Json{{"status", "success"}}.dump()};
    }
    return {404, "{}"};
  }

  // Builds the reply to one request; false when the connection is to be dropped.
  bool Respond(const http::request<http::string_body>& request, http::response<http::string_body>& response) {
    const std::string target(request.target());
    const std::string path = target.substr(0, target.find('?'));
    RecordedRequest record{std::string(request.method_string()), target, {}, request.body()};
    for (const auto& field : request) record.headers[ToLower(std::string(field.name_string()))] = std::string(field.value());
    if (options.onRequest) options.onRequest(record);
    Knob knob;
    {
      std::unique_lock lock(mutex);
      recorded.push_back(record);
      knob = KnobFor(path);
      if (knob.hold) {
        const uint64_t seen = releaseCount;
        ++held;
        released.wait(lock, [&] { return releaseCount != seen || stopping; });
        --held;
      }
    }
    if (knob.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(knob.delaySeconds));
    if (knob.drop) return false;

    int status = 404;
    std::string body = "{}";
    std::string contentType = "application/json";
    auto authorization = record.headers.find("authorization");
    const std::string given = authorization == record.headers.end() ? "" : authorization->second;
    if (CLOUD_PATHS.count(path) || DETAILS_PATHS.count(path)) {
      const bool cloud = CLOUD_PATHS.count(path) > 0;
      const std::string expected = cloud ? BasicHeader(options.cloudUser, options.cloudPassword)
                                         : BasicHeader(options.detailsUser, options.detailsPassword);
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
    if (knob.status) status = *knob.status;
    if (knob.body) body = *knob.body;
    response.result(static_cast<unsigned>(status));
    response.version(request.version());
    response.set(http::field::content_type, contentType);
    response.keep_alive(request.keep_alive());
    // These statuses carry no body.
    if (status == 204 || status == 304 || status < 200) body.clear();
    response.body() = std::move(body);
    response.prepare_payload();
    return true;
  }

  void Serve(tcp::socket socket) {
    const int fd = socket.native_handle();
    boost::beast::ssl_stream<tcp::socket&> stream(socket, tls);
    boost::system::error_code ec;
    stream.handshake(ssl::stream_base::server, ec);
    if (!ec) {
      boost::beast::flat_buffer buffer;
      while (true) {
        http::request<http::string_body> request;
        http::read(stream, buffer, request, ec);
        if (ec) break;
        http::response<http::string_body> response;
        if (!Respond(request, response)) break;
        http::write(stream, response, ec);
        if (ec || !request.keep_alive()) break;
      }
      if (!ec) stream.shutdown(ec);
    }
    std::lock_guard lock(mutex);
    openSockets.erase(fd);
    socket.close(ec);
  }

  void Accept() {
    while (true) {
      tcp::socket socket(io);
      boost::system::error_code ec;
      acceptor.accept(socket, ec);
      std::lock_guard lock(mutex);
      if (stopping) return;
      if (ec) continue;
      openSockets.insert(socket.native_handle());
      connections.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
    }
  }
};

StandInServices::StandInServices(StandInOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = std::move(options);
  s.tls.use_certificate_chain_file(s.options.certificates.certFile.string());
  s.tls.use_private_key_file(s.options.certificates.keyFile.string(), ssl::context::pem);
  if (!s.options.storeFile.empty() && std::filesystem::exists(s.options.storeFile)) {
    std::ifstream in(s.options.storeFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (auto json = Platform::ParseJson(text.str()); json && json->is_object()) s.cloudStore = *json;
  }
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), s.options.port);
  s.acceptor.open(endpoint.protocol());
  s.acceptor.set_option(tcp::acceptor::reuse_address(true));
  s.acceptor.bind(endpoint);
  s.acceptor.listen();
  port_ = s.acceptor.local_endpoint().port();
  s.acceptThread = std::thread([&s] { s.Accept(); });
}

StandInServices::~StandInServices() {
  Impl& s = *impl_;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
    for (int fd : s.openSockets) ::shutdown(fd, SHUT_RDWR);
  }
  s.released.notify_all();
  {
    // Wakes the blocking accept.
    boost::system::error_code ec;
    tcp::socket poke(s.io);
    poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
  }
  s.acceptThread.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(s.mutex);
    connections.swap(s.connections);
  }
  for (auto& t : connections) t.join();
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

void StandInServices::Release() {
  {
    std::lock_guard lock(impl_->mutex);
    ++impl_->releaseCount;
  }
  impl_->released.notify_all();
}

int StandInServices::heldCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->held;
}

void StandInServices::SetPicture(const std::string& path, std::string bytes, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  impl_->pictures[path] = {std::move(bytes), std::move(contentType)};
}

std::vector<RecordedRequest> StandInServices::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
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

void StandInServices::SetCloudCopy(const std::string& usrID, const std::string& authP, Json copy) {
  std::lock_guard lock(impl_->mutex);
  impl_->cloudStore[usrID + "|" + authP] = std::move(copy);
}

Json StandInServices::PlayerRecord(const std::string& id) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->players.find(id);
  return it == impl_->players.end() ? Json::object() : *it;
}

void StandInServices::SetPlayerRecord(const std::string& id, Json record) {
  std::lock_guard lock(impl_->mutex);
  impl_->players[id] = std::move(record);
}

}  // namespace Tessarine::DevServer

/*
 * Starts a PlayServer with its certificates and log file in a temporary folder, and gives tests
 * blocking clients that reach it over TLS. The constructor hands the same certificates and limits
 * to both halves of the server. A test signs players in singly or as a pair, then checks what the
 * sockets read or what match() and services() hold. The sockets keep a reference to io_, so they
 * must be destroyed before the rig.
 */
#pragma once
// The development server (match server, services and push relay on one pool) for a test of its
// own behaviour, with the limits the test sets.
#include <memory>
#include <string>

#include "devserver/PlayServer.h"
#include "platform/system/Crypto.h"
#include "support/MatchServerRig.h"
#include "support/StandIn.h"
#include "support/TestFiles.h"
#include "RawClients.h"

namespace Tessarine::Tests {

class DevServerRig {
 public:
  explicit DevServerRig(DevServer::ServerLimits limits = {})
      : folder_("devserver-limits"), certificates_(DevServer::MakeCertificates(folder_.path / "certs", "localhost")) {
    DevServer::MatchServerOptions match;
    match.certificates = certificates_;
    match.loginSalt = TEST_LOGIN_SALT;
    match.limits = limits;
    match.logFile = logFile();
    DevServer::StandInOptions services = TestStandInOptions(certificates_);
    services.limits = limits;
    server_ = std::make_unique<DevServer::PlayServer>(match, services);
  }

  DevServer::MatchServer& match() { return server_->match(); }
  DevServer::StandInServices& services() { return server_->services(); }
  uint16_t matchPort() { return match().port(); }
  uint16_t servicesPort() { return services().port(); }
  const DevServer::Certificates& certificates() const { return certificates_; }
  std::filesystem::path logFile() const { return folder_.path / "frames.jsonl"; }
  boost::asio::io_context& io() { return io_; }

  // A websocket signed in as id, its "auth" answer read.
  std::unique_ptr<Raw::Socket> SignedIn(const std::string& id, int receiveBuffer = 0) {
    auto socket = std::make_unique<Raw::Socket>(io_, certificates_, matchPort(), receiveBuffer);
    socket->SignIn(id, TEST_LOGIN_SALT);
    const Platform::Json reply = socket->ReadUntil("auth");
    // ReadUntil gives null when the connection ends first, and value() throws on null, so the
    // check turns a lost connection into a failed expectation naming the player.
    EXPECT_EQ(reply.is_object() ? reply.value("status", "") : "", "success") << id;
    return socket;
  }
  // Two players in one quick-match room, both told of it.
  std::pair<std::unique_ptr<Raw::Socket>, std::unique_ptr<Raw::Socket>> Pair(const std::string& a, const std::string& b,
                                                                              int receiveBufferOfB = 0) {
    // A connection the server closes at once throws during the handshakes; Eventually then tries
    // again with a new socket.
    auto first = Raw::Eventually([&] { return SignedIn(a); });
    auto second = Raw::Eventually([&] { return SignedIn(b, receiveBufferOfB); });
    first->Send(R"({"command":"create_room","data":{"xp":1}})");
    second->Send(R"({"command":"create_room","data":{"xp":2}})");
    EXPECT_TRUE(first->ReadUntil("room_connected").is_object());
    EXPECT_TRUE(second->ReadUntil("room_connected").is_object());
    return {std::move(first), std::move(second)};
  }
  // "/getData" of an account, answered by the services.
  std::pair<int, std::string> GetData(const std::string& usrID) {
    const std::string basic =
        "Basic " + Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(std::string(CLOUD_USER) + ":" + CLOUD_PASSWORD));
    return Raw::Post(io_, certificates_, servicesPort(), "/getData", basic,
                     Platform::Json{{"usrID", usrID}, {"authP", "g"}}.dump());
  }
 private:
  // The order of these members matters: certificates_ is made from folder_.path, and server_,
  // declared last, is destroyed first, while its folder still exists.
  TempFolder folder_;
  DevServer::Certificates certificates_;
  boost::asio::io_context io_;
  std::unique_ptr<DevServer::PlayServer> server_;
};

}  // namespace Tessarine::Tests

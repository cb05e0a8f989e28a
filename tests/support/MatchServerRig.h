#pragma once
// The match server for a test: fresh certificates in the test's own folder, the server on a free
// port, and the settings that point the game at it.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "devserver/MatchServer.h"
#include "platform/system/Json.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

// 19 characters, as the game's own salt.
inline constexpr const char* TEST_LOGIN_SALT = "test-salt-012345678";

class MatchServerRig {
 public:
  // certHost: the name the server's certificate is made for.
  explicit MatchServerRig(const std::string& certHost = "localhost", std::filesystem::path logFile = {})
      : folder_("matchserver"), certificates_(DevServer::MakeCertificates(folder_.path / "certs", certHost)) {
    DevServer::MatchServerOptions o;
    o.certificates = certificates_;
    o.loginSalt = TEST_LOGIN_SALT;
    o.logFile = std::move(logFile);
    o.onFriendRoomCreated = [this](const std::string& roomID, const std::string&, const std::string& opponentID) {
      const std::lock_guard lock(friendRoomsMutex_);
      friendRooms_.push_back({roomID, opponentID});
    };
    server_ = std::make_unique<DevServer::MatchServer>(o);
  }

  DevServer::MatchServer& server() { return *server_; }
  const DevServer::Certificates& certificates() const { return certificates_; }
  std::string salt() const { return TEST_LOGIN_SALT; }
  // The friend rooms made so far: (room id, invited player id), recorded on the server's thread
  // before the room's creator hears of it.
  std::vector<std::pair<std::string, std::string>> friendRooms() const {
    const std::lock_guard lock(friendRoomsMutex_);
    return friendRooms_;
  }

  // The settings changes that point the game at this server and trust its CA.
  std::vector<std::pair<std::string, Platform::Json>> Settings(const std::string& caFile = "") const {
    return {{"matchServer.host", "localhost"},
            {"matchServer.port", server_->port()},
            {"matchServer.caFile", caFile.empty() ? certificates_.caFile.string() : caFile},
            {"matchServer.loginSalt", salt()}};
  }

 private:
  TempFolder folder_;
  DevServer::Certificates certificates_;
  mutable std::mutex friendRoomsMutex_;
  std::vector<std::pair<std::string, std::string>> friendRooms_;
  std::unique_ptr<DevServer::MatchServer> server_;
};

}  // namespace Tessarine::Tests

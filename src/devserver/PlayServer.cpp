#include "devserver/PlayServer.h"

namespace Tessarine::DevServer {

PlayServer::PlayServer(MatchServerOptions matchOptions, StandInOptions servicesOptions)
    : pool_(std::make_shared<IoPool>()) {
  matchOptions.pool = pool_;
  servicesOptions.pool = pool_;
  // The services start first; a push that comes before the match server is up reaches nobody.
  servicesOptions.onPush = [this](const std::string& token, const std::map<std::string, std::string>& data) {
    std::lock_guard lock(matchMutex_);
    if (match_) match_->SendPush(token, data);
  };
  services_ = std::make_unique<StandInServices>(std::move(servicesOptions));
  matchOptions.pushTokenOf = [this](const std::string& playerID) {
    const Platform::Json record = services_->PlayerRecord(playerID);
    auto token = record.find("new_FCMtoken");
    return token != record.end() && token->is_string() ? token->get<std::string>() : std::string();
  };
  matchOptions.claimPushToken = [this](const std::string& playerID, const std::string& token) {
    return services_->ClaimPushToken(playerID, token);
  };
  auto match = std::make_unique<MatchServer>(std::move(matchOptions));
  std::lock_guard lock(matchMutex_);
  match_ = std::move(match);
}

// The match server stops first, while the store its hooks read is still there; a push the
// services take after that reaches nobody. The threads stop last.
PlayServer::~PlayServer() {
  std::unique_ptr<MatchServer> match;
  {
    std::lock_guard lock(matchMutex_);
    match = std::move(match_);
  }
  match.reset();
}

}  // namespace Tessarine::DevServer

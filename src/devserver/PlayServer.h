#pragma once
// The one development server for play by hand and for tests of two instances: the match server,
// the stand-in of the web services and the push relay over one store of players and one pool of
// threads. A signed-in connection takes the pushes to its player's own token only. A friend room
// made on the match server pushes the invitation to the invited player's push token, and the
// services' "/sendPush" reaches the addressed player's token, both through the relay of the
// match server's connections.
#include <memory>
#include <mutex>

#include "devserver/MatchServer.h"
#include "devserver/StandInServices.h"

namespace Tessarine::DevServer {

class PlayServer {
 public:
  // The pushes of both options are wired here; their own hooks stay as given.
  PlayServer(MatchServerOptions matchOptions, StandInOptions servicesOptions);
  ~PlayServer();
  PlayServer(const PlayServer&) = delete;
  PlayServer& operator=(const PlayServer&) = delete;

  MatchServer& match() { return *match_; }
  StandInServices& services() { return *services_; }

 private:
  std::shared_ptr<IoPool> pool_;
  std::unique_ptr<StandInServices> services_;
  // Guards match_ against the services' threads while the server stops.
  std::mutex matchMutex_;
  std::unique_ptr<MatchServer> match_;
};

}  // namespace Tessarine::DevServer

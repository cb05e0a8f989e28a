// The development server for playing on the desktop: the match server and the push relay
// (secure websockets) and the stand-in of the cloud-save and player-details services (HTTPS),
// over one store of players, all on 127.0.0.1 with one CA and localhost certificate made at the
// first start in the certificate folder.
//   tessarine-matchserver [--port N] [--services-port M] [--cert-dir DIR] [--folder DIR]
//                         [--settings FILE] [--log FILE]
// The login salt, the services' credentials and the servers' limits are read from the settings
// file. A friend room
// made on the match server pushes the invitation to the invited player, and the services'
// "/sendPush" reaches the addressed player, through the relay. Stops on Ctrl-C.
#include <filesystem>
#include <iostream>
#include <string>

#include "devserver/PlayServer.h"
#include "devserver/ServerTool.h"
#include "platform/system/Settings.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace Tessarine;
  std::string problem;
  const auto options = DevServer::Tool::ParseOptions(
      argc, argv, {"--port", "--services-port", "--cert-dir", "--folder", "--settings", "--log"}, problem);
  if (!options) {
    std::cerr << problem
              << "\nusage: tessarine-matchserver [--port N] [--services-port M] [--cert-dir DIR] [--folder DIR]"
                 " [--settings FILE] [--log FILE]\n";
    return 2;
  }
  auto option = [&](const std::string& name, const fs::path& byDefault) {
    return options->contains(name) ? fs::path(options->at(name)) : byDefault;
  };
  const fs::path certDir = option("--cert-dir", "matchserver-certs");
  const fs::path folder = option("--folder", "standin-data");
  std::string error;
  const auto settings = Platform::Settings::Load(option("--settings", fs::path(TESSARINE_SOURCE_ASSETS) / "settings.json"), error);
  if (!settings) {
    std::cerr << error << "\n";
    return 1;
  }
  try {
    const DevServer::Certificates certificates = DevServer::Tool::CertificatesIn(certDir);
    DevServer::MatchServerOptions match;
    match.certificates = certificates;
    match.loginSalt = settings->GetString("matchServer.loginSalt");
    if (match.loginSalt.empty()) {
      std::cerr << "the settings file has no matchServer.loginSalt\n";
      return 2;
    }
    match.port = DevServer::Tool::PortOption(*options, "--port", 8443);
    match.limits = DevServer::Tool::LimitsFrom(*settings);
    match.onNotice = [](const std::string& notice) { std::cout << "refused: " << notice << std::endl; };
    match.logFile = option("--log", {});
    match.onFriendRoomCreated = [](const std::string& roomID, const std::string&, const std::string&) {
      std::cout << "friend room " << roomID << " made" << std::endl;
    };
    DevServer::StandInOptions services;
    services.certificates = certificates;
    services.cloudUser = settings->GetString("cloudSave.user");
    services.cloudPassword = settings->GetString("cloudSave.password");
    services.detailsUser = settings->GetString("playerDetails.user");
    services.detailsPassword = settings->GetString("playerDetails.password");
    const auto nextPort = static_cast<uint16_t>(match.port < 65535 ? match.port + 1 : match.port - 1);
    services.port = DevServer::Tool::PortOption(*options, "--services-port", nextPort);
    services.limits = match.limits;
    services.storeFile = folder / "cloud-store.json";
    // The method and path only: headers and bodies carry credentials and the player's data.
    services.onRequest = [](const DevServer::RecordedRequest& r) { std::cout << r.method << " " << r.target << std::endl; };

    DevServer::Tool::HoldStopSignals();
    DevServer::PlayServer server(match, services);
    const std::string ca = fs::absolute(certificates.caFile).string();
    std::cout << "tessarine-matchserver: matches and pushes at wss://localhost:" << server.match().port()
              << "/, the services at " << server.services().origin() << "\n"
              << "  settings: matchServer.host = localhost, matchServer.port = " << server.match().port()
              << ", messaging.relayUrl = wss://localhost:" << server.match().port()
              << ", cloudSave.baseUrl = playerDetails.baseUrl = " << server.services().origin() << "\n"
              << "  trust its CA with matchServer.caFile = messaging.relayCaFile = net.extraCaFile = " << ca << "\n"
              << "  limits (settings):\n"
              << DevServer::Tool::DescribeLimits(match.limits) << std::flush;
    DevServer::Tool::WaitForStop();
    std::cout << "tessarine-matchserver: stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "tessarine-matchserver: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

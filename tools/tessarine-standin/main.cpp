// The loopback stand-in of the cloud-save and player-details services, for playing signed in on
// the desktop. HTTPS on 127.0.0.1 with a CA and a localhost certificate made at the first start
// in the folder; each service's credential and the server's limits are read from the settings
// file the game uses.
//   tessarine-standin [--folder DIR] [--port N] [--settings FILE]
// The cloud store is kept in DIR/cloud-store.json. Point the game at it with net.extraCaFile =
// DIR/certs/ca.pem and both base addresses https://localhost:N. Stops on Ctrl-C.
#include <filesystem>
#include <iostream>
#include <string>

#include "devserver/ServerTool.h"
#include "devserver/StandInServices.h"
#include "platform/system/Settings.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace Tessarine;
  std::string problem;
  const auto options = DevServer::Tool::ParseOptions(argc, argv, {"--folder", "--port", "--settings"}, problem);
  if (!options) {
    std::cerr << problem << "\nusage: tessarine-standin [--folder DIR] [--port N] [--settings FILE]\n";
    return 2;
  }
  const fs::path folder = options->contains("--folder") ? options->at("--folder") : "standin-data";
  const fs::path settingsFile = options->contains("--settings") ? fs::path(options->at("--settings"))
                                                                 : fs::path(TESSARINE_SOURCE_ASSETS) / "settings.json";
  std::string error;
  const auto settings = Platform::Settings::Load(settingsFile, error);
  if (!settings) {
    std::cerr << error << "\n";
    return 1;
  }
  try {
    DevServer::StandInOptions o;
    o.certificates = DevServer::Tool::CertificatesIn(folder / "certs");
    o.cloudUser = settings->GetString("cloudSave.user");
    o.cloudPassword = settings->GetString("cloudSave.password");
    o.detailsUser = settings->GetString("playerDetails.user");
    o.detailsPassword = settings->GetString("playerDetails.password");
    o.port = DevServer::Tool::PortOption(*options, "--port", 8443);
    o.limits = DevServer::Tool::LimitsFrom(*settings);
    o.storeFile = folder / "cloud-store.json";
    // The method and path only: headers and bodies carry credentials and the player's data.
    o.onRequest = [](const DevServer::RecordedRequest& r) { std::cout << r.method << " " << r.target << std::endl; };

    DevServer::Tool::HoldStopSignals();
    DevServer::StandInServices server(o);
    std::cout << "tessarine-standin: both services at " << server.origin() << "\n"
              << "  trust its CA with the setting net.extraCaFile = " << fs::absolute(o.certificates.caFile).string() << "\n"
              << "  cloud store: " << fs::absolute(o.storeFile).string() << "\n"
              << "  limits (settings):\n"
              << DevServer::Tool::DescribeLimits(o.limits) << std::flush;
    DevServer::Tool::WaitForStop();
    std::cout << "tessarine-standin: stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "tessarine-standin: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

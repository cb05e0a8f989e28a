// The loopback stand-in of the cloud-save and player-details services, for playing signed in on
// the desktop. HTTPS on 127.0.0.1 with a CA and a localhost certificate made at the first start
// in the folder; each service's credential is read from the settings file the game uses.
//   tessarine-standin [--folder DIR] [--port N] [--settings FILE]
// The cloud store is kept in DIR/cloud-store.json. Point the game at it with net.extraCaFile =
// DIR/certs/ca.pem and both base addresses https://localhost:N. Stops on Ctrl-C.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "devserver/StandInServices.h"
#include "platform/system/Settings.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << problem << "\nusage: tessarine-standin [--folder DIR] [--port N] [--settings FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace Tessarine;
  fs::path folder = "standin-data";
  fs::path settingsFile = fs::path(TESSARINE_SOURCE_ASSETS) / "settings.json";
  long port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage("the option " + arg + " needs a value, or is unknown");
    const std::string value = argv[++i];
    if (arg == "--folder") folder = value;
    else if (arg == "--settings") settingsFile = value;
    else if (arg == "--port") {
      char* end = nullptr;
      port = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || port < 1 || port > 65535) return Usage("the port is not a number from 1 to 65535");
    } else {
      return Usage("unknown option " + arg);
    }
  }

  std::string error;
  const auto settings = Platform::Settings::Load(settingsFile, error);
  if (!settings) {
    std::cerr << error << "\n";
    return 1;
  }
  try {
    DevServer::StandInOptions o;
    const fs::path certs = folder / "certs";
    if (fs::exists(certs / "ca.pem") && fs::exists(certs / "server.pem") && fs::exists(certs / "server.key"))
      o.certificates = {certs / "ca.pem", certs / "server.pem", certs / "server.key"};
    else
      o.certificates = DevServer::MakeCertificates(certs, "localhost");
    o.cloudUser = settings->GetString("cloudSave.user");
    o.cloudPassword = settings->GetString("cloudSave.password");
    o.detailsUser = settings->GetString("playerDetails.user");
    o.detailsPassword = settings->GetString("playerDetails.password");
    o.port = static_cast<uint16_t>(port);
    o.storeFile = folder / "cloud-store.json";
    // The method and path only: headers and bodies carry credentials and the player's data.
    o.onRequest = [](const DevServer::RecordedRequest& r) { std::cout << r.method << " " << r.target << std::endl; };

    // Ctrl-C and termination are taken here, by this thread, rather than ending the process.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    DevServer::StandInServices server(o);
    std::cout << "tessarine-standin: both services at " << server.origin() << "\n"
              << "  trust its CA with the setting net.extraCaFile = " << fs::absolute(o.certificates.caFile).string() << "\n"
              << "  cloud store: " << fs::absolute(o.storeFile).string() << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    std::cout << "tessarine-standin: stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "tessarine-standin: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

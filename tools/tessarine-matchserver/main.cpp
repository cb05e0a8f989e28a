// The match server for playing matches on the desktop: secure websockets on 127.0.0.1 with a CA
// and a localhost certificate made at the first start in the certificate folder.
//   tessarine-matchserver [--port N] [--cert-dir DIR] [--settings FILE] [--log FILE]
// The login salt is the game's setting matchServer.loginSalt, read from the settings file. Point
// the game at it with matchServer.host = localhost, matchServer.port = N and matchServer.caFile =
// DIR/ca.pem (printed at start). Stops on Ctrl-C.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "devserver/MatchServer.h"
#include "platform/system/Settings.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << problem
            << "\nusage: tessarine-matchserver [--port N] [--cert-dir DIR] [--settings FILE] [--log FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace Tessarine;
  fs::path certDir = "matchserver-certs";
  fs::path settingsFile = fs::path(TESSARINE_SOURCE_ASSETS) / "settings.json";
  fs::path logFile;
  long port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage("the option " + arg + " needs a value, or is unknown");
    const std::string value = argv[++i];
    if (arg == "--cert-dir") certDir = value;
    else if (arg == "--settings") settingsFile = value;
    else if (arg == "--log") logFile = value;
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
    DevServer::MatchServerOptions o;
    if (fs::exists(certDir / "ca.pem") && fs::exists(certDir / "server.pem") && fs::exists(certDir / "server.key"))
      o.certificates = {certDir / "ca.pem", certDir / "server.pem", certDir / "server.key"};
    else
      o.certificates = DevServer::MakeCertificates(certDir, "localhost");
    o.loginSalt = settings->GetString("matchServer.loginSalt");
    if (o.loginSalt.empty()) return Usage("the settings file has no matchServer.loginSalt");
    o.port = static_cast<uint16_t>(port);
    o.logFile = logFile;
    o.onFriendRoomCreated = [](const std::string& roomID, const std::string&, const std::string&) {
      std::cout << "friend room " << roomID << " made" << std::endl;
    };

    // Ctrl-C and termination are taken here, by this thread, rather than ending the process.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    DevServer::MatchServer server(o);
    std::cout << "tessarine-matchserver: wss://localhost:" << server.port() << "/\n"
              << "  trust its CA with the setting matchServer.caFile = "
              << fs::absolute(o.certificates.caFile).string() << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    std::cout << "tessarine-matchserver: stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "tessarine-matchserver: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

#pragma once
// The loopback stand-in of the web services for a test: fresh certificates in the test's own
// folder, the server on a free port, and the settings that point the game at it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devserver/StandInServices.h"
#include "platform/system/Json.h"
#include "support/Pump.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

inline constexpr const char* CLOUD_USER = "cloud-user";
inline constexpr const char* CLOUD_PASSWORD = "cloud-Secret-9f3";
inline constexpr const char* DETAILS_USER = "details-user";
inline constexpr const char* DETAILS_PASSWORD = "details-Secret-2k7";

// A stand-in's options with these credentials and the certificates.
inline DevServer::StandInOptions TestStandInOptions(const DevServer::Certificates& certificates) {
  DevServer::StandInOptions o;
  o.certificates = certificates;
  o.cloudUser = CLOUD_USER;
  o.cloudPassword = CLOUD_PASSWORD;
  o.detailsUser = DETAILS_USER;
  o.detailsPassword = DETAILS_PASSWORD;
  return o;
}

class StandIn {
 public:
  explicit StandIn(const std::string& hostName = "localhost")
      : folder_("standin" + std::to_string(NextNumber())), certificates_(DevServer::MakeCertificates(folder_.path / "certs", hostName)) {
    server_ = std::make_unique<DevServer::StandInServices>(TestStandInOptions(certificates_));
  }

  DevServer::StandInServices& server() { return *server_; }
  const DevServer::Certificates& certificates() const { return certificates_; }
  const std::filesystem::path& folder() const { return folder_.path; }

  // The settings changes that point both services at this server and trust its CA.
  std::vector<std::pair<std::string, Platform::Json>> Settings(const std::string& caFile = "") const {
    const std::string origin = server_->origin();
    return {{"cloudSave.baseUrl", origin},
            {"cloudSave.user", CLOUD_USER},
            {"cloudSave.password", CLOUD_PASSWORD},
            {"playerDetails.baseUrl", origin},
            {"playerDetails.user", DETAILS_USER},
            {"playerDetails.password", DETAILS_PASSWORD},
            {"net.extraCaFile", caFile.empty() ? certificates_.caFile.string() : caFile}};
  }

 private:
  // Two stand-ins of one test keep their certificates apart.
  static int NextNumber() {
    static int n = 0;
    return ++n;
  }
  TempFolder folder_;
  DevServer::Certificates certificates_;
  std::unique_ptr<DevServer::StandInServices> server_;
};

}  // namespace Tessarine::Tests

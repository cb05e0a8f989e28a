#pragma once
// A loopback stand-in of the cloud-save and player-details services, for the tests and for
// playing signed in on the desktop: HTTPS on 127.0.0.1 within the limits, each service's Basic
// credential checked, the latest requests recorded, and knobs that make it answer badly (a status,
// a delay, an empty or non-JSON body, a reply held until released, a dropped connection).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Serving.h"
#include "platform/system/Json.h"

namespace Tessarine::DevServer {

// A CA and a certificate signed by it for one host name, as PEM files.
struct Certificates {
  std::filesystem::path caFile;
  std::filesystem::path certFile;
  std::filesystem::path keyFile;
};
// Makes a fresh CA and a server certificate for hostName (DNS name, and IP address when it is
// one) in folder; throws std::runtime_error when OpenSSL fails.
Certificates MakeCertificates(const std::filesystem::path& folder, const std::string& hostName = "localhost");

// One request as it arrived.
struct RecordedRequest {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct StandInOptions {
  Certificates certificates;
  std::string cloudUser, cloudPassword;      // the cloud-save service's credential
  std::string detailsUser, detailsPassword;  // the player-details service's credential
  uint16_t port = 0;                         // 0: any free port
  ServerLimits limits;
  // The threads it runs on, shared with another server; none: a pool of its own.
  std::shared_ptr<IoPool> pool;
  // When set, the cloud store is read from it at start and written after every change.
  std::filesystem::path storeFile;
  // Told of each request as it arrives (on a server thread).
  std::function<void(const RecordedRequest&)> onRequest;
  // Told of each "/sendPush" to a player with a push token ("new_FCMtoken" of the player's
  // record): the token and the push's data map (on a server thread).
  std::function<void(const std::string& token, const std::map<std::string, std::string>& data)> onPush;
};

// How the server answers requests to a path ("" for every path).
struct Knob {
  std::optional<int> status;        // answer this status with the normal body
  std::optional<std::string> body;  // answer this body instead of the normal one
  double delaySeconds = 0;
  bool hold = false;                // wait until Release() (or the server stops)
  bool drop = false;                // close the connection without an answer
};

class StandInServices {
 public:
  explicit StandInServices(StandInOptions options);
  ~StandInServices();
  StandInServices(const StandInServices&) = delete;
  StandInServices& operator=(const StandInServices&) = delete;

  uint16_t port() const { return port_; }
  // "https://localhost:port".
  std::string origin() const;

  void SetKnob(const std::string& path, Knob knob);
  void ClearKnobs();
  // Lets every held reply go.
  void Release();
  // Replies being held now.
  int heldCount() const;

  // A picture (any bytes) served by GET at path with its content type.
  void SetPicture(const std::string& path, std::string bytes, std::string contentType = "image/png");

  // The latest requests (limits.recordLength), in order.
  std::vector<RecordedRequest> requests() const;
  void ClearRequests();
  // The stored cloud copy of an account; an empty object when none.
  Platform::Json CloudCopy(const std::string& usrID, const std::string& authP) const;
  void SetCloudCopy(const std::string& usrID, const std::string& authP, Platform::Json copy);
  Platform::Json PlayerRecord(const std::string& id) const;
  void SetPlayerRecord(const std::string& id, Platform::Json record);
  // Whether the push token is the player's own: the "new_FCMtoken" of their record, or, when the
  // record has none and no other record holds it, written there. No record: false.
  bool ClaimPushToken(const std::string& id, const std::string& token);

  struct Impl;

 private:
  std::shared_ptr<IoPool> pool_;
  std::shared_ptr<Impl> impl_;
  uint16_t port_ = 0;
};

}  // namespace Tessarine::DevServer

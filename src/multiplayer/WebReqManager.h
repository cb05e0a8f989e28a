#pragma once
// HTTP client of the cloud-save and player-details services, and the download of player
// pictures. Every operation ends with a plain result (a text, a flag, a record, a picture or
// nothing) and, offline or with its service unconfigured, ends at once without a request.
#include <optional>
#include <string>
#include <vector>

#include "platform/motion/Task.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Multiplayer {

class WebReqManager : public Platform::Component {
 public:
  // The two services; each has its own base address and credential in the settings.
  enum class Service { CloudSave, PlayerDetails };

  // Keeps the root manager and reads the services' settings ("cloudSave.baseUrl", ".user",
  // ".password" and the same under "playerDetails"); an address that is missing or not https
  // leaves its service unconfigured, logged by the setting's name. No network here.
  void Init(Core::MainManager* mainManager);
  // The account's cloud copy as the service sent it, its body parsed off the main thread (json is
  // null when the body is not JSON); nothing on any failure or an empty body.
  Platform::Task<std::optional<Platform::HttpReply>> GetCloudDataAsync(std::string userID, std::string authP);
  // Uploads a cloud-save body; true on success.
  Platform::Task<bool> SaveCloudDataAsync(std::string jsonData);
  Platform::Task<bool> DeleteCloudDataAsync(std::string userID, std::string authP);
  // A player's details record; nothing when blank or on failure; faults on a reply that is not
  // a JSON object.
  Platform::Task<std::optional<Platform::Json>> GetPlayerDetailsAsync(std::string playerID);
  Platform::Task<std::optional<Platform::Json>> GetPlayerDetailsFromUIDAsync(std::string uid);
  // Stores a player's details; the caller's object gains "id" (last when it had none).
  Platform::Task<bool> SetPlayerDetailsAsync(std::string playerID, Platform::Json& detailsObj);
  Platform::Task<bool> DeletePlayerDetailsAsync(std::string playerID);
  // A fresh invite id; nothing on failure.
  Platform::Task<std::optional<std::string>> GenerateUIDAsync();
  // Records a match result; true when the service says "success".
  Platform::Task<bool> SetMatchResultStatsAsync(std::string userID, std::string opponentID, bool isUserWon,
                                                int userXP);
  // The player's statistics object; nothing when absent; faults on a malformed one.
  Platform::Task<std::optional<Platform::Json>> GetPlayerStatsAsync(std::string playerID);
  // Wins, losses, experience and picture per opponent id.
  Platform::Task<std::optional<Platform::Json>> GetPlayerOppsDetailsAsync(std::string playerID,
                                                                         std::vector<std::string> oppIDs);
  // Tells the inviter that the match was declined.
  Platform::Task<bool> SendDeclineMatchPushNotifAsync(std::string roomID, std::string userID, std::string userName,
                                                      std::string opponentID);
  // Downloads an https picture, caches it under the player id and returns it; none otherwise.
  Platform::Task<Platform::TexturePtr> DownloadPlayerPicAsync(std::string playerID, std::string picURL);

  // Whether a service has a usable address.
  bool IsConfigured(Service service) const;

  // How the player-details replies are read, from a reply whose body has been parsed (the
  // requests above have theirs parsed on the network thread; for a body's text, fill a reply's
  // body and call its ParseJsonBody). A details record: nothing when blank; faults when it is no
  // JSON object.
  static std::optional<Platform::Json> ReadRecordReply(const Platform::HttpReply& reply);
  // A fresh invite id; nothing when missing or not JSON.
  static std::optional<std::string> ReadUIDReply(const Platform::HttpReply& reply);
  // Whether a match result was recorded: the service says "success".
  static bool ReadMatchResultReply(const Platform::HttpReply& reply);
  // The statistics object; nothing when absent; faults on a malformed one.
  static std::optional<Platform::Json> ReadStatsReply(const Platform::HttpReply& reply);

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  // Time-outs of a service request and of a picture download (seconds).
  double requestTimeoutSeconds = 30;
  double picTimeoutSeconds = 10;

 private:
  struct Endpoint {
    std::string origin;         // empty: unconfigured
    std::string authorization;  // "Basic ..."
  };
  // The one place a service request is made: nothing when offline, unconfigured, or on any
  // status but 200; the reply otherwise, its body parsed on the network thread when parseJson.
  Platform::Task<std::optional<Platform::HttpReply>> PostAsync(Service service, std::string path,
                                                              std::optional<std::string> body, bool parseJson);
  Platform::Task<bool> PostForStatusAsync(Service service, std::string path, std::string body);
  Platform::Task<std::optional<Platform::Json>> PostForObjectAsync(std::string path, std::string body);
  Platform::Task<bool> SetPlayerDetailsBodyAsync(std::string body);
  bool IsOnline() const;
  const Endpoint& EndpointOf(Service service) const;

  Endpoint cloudSave_;
  Endpoint playerDetails_;
  Platform::HttpClient* http_ = nullptr;
};

}  // namespace Tessarine::Multiplayer

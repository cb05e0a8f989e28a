/*
 * Sends JSON POST requests to two configured services and turns their replies into plain values,
 * and also fetches player pictures. Init must run first: it fills the endpoints and the HTTP
 * client, without which requests end with nothing. The public operations build a body and pass it
 * to PostAsync, directly or through PostForStatusAsync or PostForObjectAsync; the static Read
 * functions then interpret the replies. Pictures take their own path, with a plain GET, a size
 * check, decoding off the main thread and storage in the assets manager's cache.
 */
#include "multiplayer/WebReqManager.h"

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/net/HttpClient.h"
#include "platform/render/PictureHeader.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Crypto.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"

namespace Tessarine::Multiplayer {

using Platform::Json;

namespace {

constexpr const char* APP_ID = "lexigrid";

std::string Body(const Json& object) { return Core::Helper::ToCompactJson(object); }

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// The largest picture of another player the game decodes, by side and by decoded bytes: a small
// file can declare a picture of gigabytes, and its decoding would also hold a frame for seconds.
constexpr uint32_t PLAYER_PICTURE_MAX_SIDE = 2048;
// 16 MiB is exactly 2048 x 2048 pixels at 4 bytes each, and the test below refuses only what is
// larger, so a full-size square picture still passes. Raising the side limit alone would leave
// this one in force.
constexpr uint64_t PLAYER_PICTURE_MAX_BYTES = 16u << 20;

// Whether the picture's header declares a size the game decodes; a refusal is logged once here.
bool IsDecodableSize(const std::string& bytes) {
  // Only the header is read here, so the size is known before any memory is spent on pixels.
  const std::optional<Platform::PictureSize> size = Platform::ReadPictureSize(bytes);
  if (!size) {
    Platform::Log::Warn("player picture refused: not a PNG, JPEG, WebP or GIF picture");
    return false;
  }
  // Widened to 64 bits before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and look
  // small. The sides are tested as well, so a 4000 x 10 picture is refused although it needs only
  // 160,000 bytes.
  const uint64_t decoded = uint64_t{size->width} * size->height * 4;
  if (size->width == 0 || size->height == 0 || size->width > PLAYER_PICTURE_MAX_SIDE ||
      size->height > PLAYER_PICTURE_MAX_SIDE || decoded > PLAYER_PICTURE_MAX_BYTES) {
    Platform::Log::Warn("player picture refused: it declares " + std::to_string(size->width) + "x" +
                        std::to_string(size->height) + " pixels");
    return false;
  }
  return true;
}

}  // namespace

void WebReqManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  assetsManager = mainManager ? mainManager->assetsManager : nullptr;
  http_ = scene().Service<Platform::HttpClient>();
  const auto* settings = scene().Service<Platform::Settings>();
  // Each endpoint is cleared first, so running Init again with a setting that has gone or turned
  // invalid switches that service off and doesn't keep the old address.
  const auto read = [&](const std::string& prefix, Endpoint& endpoint) {
    endpoint = {};
    if (!settings) return;
    std::string origin = settings->GetString(prefix + ".baseUrl");
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    if (!Core::Helper::CheckIfValidHttpsURL(origin)) {
      // The name only: an address may carry what is not for a log.
      Platform::Log::Warn("the setting " + prefix + ".baseUrl is missing or not an https address; the service is off");
      return;
    }
    endpoint.origin = origin;
    // HTTP Basic authentication: user and password joined by a colon, then Base64. User "u" with
    // password "p" gives "Basic dTpw".
    const std::string pair = settings->GetString(prefix + ".user") + ":" + settings->GetString(prefix + ".password");
    endpoint.authorization = "Basic " + Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(pair));
  };
  read("cloudSave", cloudSave_);
  read("playerDetails", playerDetails_);
}

// An empty origin is the one mark of an unconfigured service; PostAsync tests the same thing.
bool WebReqManager::IsConfigured(Service service) const { return !EndpointOf(service).origin.empty(); }

// Whatever is not CloudSave gets the player-details endpoint, so a new Service value needs its own
// case here.
const WebReqManager::Endpoint& WebReqManager::EndpointOf(Service service) const {
  return service == Service::CloudSave ? cloudSave_ : playerDetails_;
}

// Without an Application service the game counts as offline.
bool WebReqManager::IsOnline() const {
  const auto* app = scene().Service<Platform::Application>();
  return app && app->isInternetReachable;
}

// The strings are taken by value because the coroutine may outlive the caller's arguments while it
// waits. Being offline, an unconfigured service and a status other than 200 all give the same
// empty result, so callers can't tell them apart.
Platform::Task<std::optional<Platform::HttpReply>> WebReqManager::PostAsync(Service service, std::string path,
                                                                           std::optional<std::string> body,
                                                                           bool parseJson) {
  const Endpoint& endpoint = EndpointOf(service);
  if (!IsOnline() || endpoint.origin.empty() || !http_) co_return std::nullopt;
  Platform::HttpRequest request;
  request.method = Platform::HttpRequest::Method::Post;
  request.url = endpoint.origin + path;
  request.headers = {{"Content-Type", "application/json"}, {"Authorization", endpoint.authorization}};
  request.body = body.value_or("");
  request.timeoutSeconds = requestTimeoutSeconds;
  request.parseJson = parseJson;
  Platform::HttpReply reply = co_await http_->Send(std::move(request));
  if (reply.status != 200) co_return std::nullopt;
  co_return std::move(reply);
}

// Success here means status 200 and nothing more: the body is neither parsed nor looked at.
Platform::Task<bool> WebReqManager::PostForStatusAsync(Service service, std::string path, std::string body) {
  const std::optional<Platform::HttpReply> reply = co_await PostAsync(service, std::move(path), std::move(body), false);
  co_return reply.has_value();
}

// An exception from ReadRecordReply leaves through the task and reaches whoever awaits it, whereas
// a failed request only gives nothing.
Platform::Task<std::optional<Json>> WebReqManager::PostForObjectAsync(std::string path, std::string body) {
  const std::optional<Platform::HttpReply> reply =
      co_await PostAsync(Service::PlayerDetails, std::move(path), std::move(body), true);
  if (!reply) co_return std::nullopt;
  co_return ReadRecordReply(*reply);
}

// Blankness is tested before the JSON, since a blank body has no object in it and would otherwise
// throw. So "" or a lone newline gives nothing, while "[]" throws.
std::optional<Json> WebReqManager::ReadRecordReply(const Platform::HttpReply& reply) {
  if (IsBlank(reply.body)) return std::nullopt;
  if (!reply.json || !reply.json->is_object()) throw std::runtime_error("the reply is not a JSON object");
  return *reply.json;
}

// A UID that is not a string is written out as JSON text, so {"UID": 123} gives "123". A string is
// taken as it is, because dump would put quotes around it.
std::optional<std::string> WebReqManager::ReadUIDReply(const Platform::HttpReply& reply) {
  const Json* json = reply.json.get();
  if (!json || !json->is_object()) return std::nullopt;
  auto uid = json->find("UID");
  if (uid == json->end() || uid->is_null()) return std::nullopt;
  return uid->is_string() ? uid->get<std::string>() : uid->dump();
}

// The status must be the string "success"; a number, even 1, counts as not recorded.
// ReadStatsReply expects a number under the same key.
bool WebReqManager::ReadMatchResultReply(const Platform::HttpReply& reply) {
  const Json* json = reply.json.get();
  if (!json || !json->is_object()) return false;
  auto status = json->find("status");
  return status != json->end() && status->is_string() && status->get<std::string>() == "success";
}

// Types are checked before values, so a status of "1" or a data of null throws even if the other
// field is missing. With sound types, a status other than 1 or an absent field gives nothing:
// {"status": 0} is nothing, {"status": 1, "data": {}} is an empty object.
std::optional<Json> WebReqManager::ReadStatsReply(const Platform::HttpReply& reply) {
  const Json* json = reply.json.get();
  if (!json || !json->is_object()) return std::nullopt;
  auto status = json->find("status");
  auto data = json->find("data");
  if (status != json->end() && !status->is_number()) throw std::runtime_error("the reply's status is not a number");
  if (data != json->end() && !data->is_object()) throw std::runtime_error("the reply's data is not an object");
  if (status == json->end() || *status != 1 || data == json->end()) return std::nullopt;
  return *data;
}

Platform::Task<std::optional<Platform::HttpReply>> WebReqManager::GetCloudDataAsync(std::string userID,
                                                                                   std::string authP) {
  std::string body = Body(Json{{"usrID", userID}, {"authP", authP}, {"appID", APP_ID}});
  std::optional<Platform::HttpReply> reply =
      co_await PostAsync(Service::CloudSave, std::string("/getData"), std::move(body), true);
  // Only a body of no bytes is dropped here. One that isn't JSON is still passed on, and the
  // caller has to check json.
  if (!reply || reply->body.empty()) co_return std::nullopt;
  co_return std::move(reply);
}

Platform::Task<bool> WebReqManager::SaveCloudDataAsync(std::string jsonData) {
  return PostForStatusAsync(Service::CloudSave, "/saveData", std::move(jsonData));
}

Platform::Task<bool> WebReqManager::DeleteCloudDataAsync(std::string userID, std::string authP) {
  return PostForStatusAsync(Service::CloudSave, "/deleteData",
                            Body(Json{{"usrID", userID}, {"authP", authP}, {"appID", APP_ID}}));
}

Platform::Task<std::optional<Json>> WebReqManager::GetPlayerDetailsAsync(std::string playerID) {
  return PostForObjectAsync("/getUserDetails", Body(Json{{"id", playerID}}));
}

Platform::Task<std::optional<Json>> WebReqManager::GetPlayerDetailsFromUIDAsync(std::string uid) {
  return PostForObjectAsync("/getUserDetails", Body(Json{{"UID", uid}}));
}

// Not a coroutine itself: detailsObj is changed and turned into text before the task is returned,
// so the caller's object need not live until the request ends. Anything other than an object, such
// as null, is replaced by an empty one first.
Platform::Task<bool> WebReqManager::SetPlayerDetailsAsync(std::string playerID, Json& detailsObj) {
  if (!detailsObj.is_object()) detailsObj = Json::object();
  detailsObj["id"] = playerID;  // kept in place when present, appended when new
  return PostForStatusAsync(Service::PlayerDetails, "/setUserDetails", Body(detailsObj));
}

Platform::Task<bool> WebReqManager::DeletePlayerDetailsAsync(std::string playerID) {
  return PostForStatusAsync(Service::PlayerDetails, "/deleteUserDetails", Body(Json{{"id", playerID}}));
}

// This request has nothing to say, so PostAsync sends an empty body.
Platform::Task<std::optional<std::string>> WebReqManager::GenerateUIDAsync() {
  const std::optional<Platform::HttpReply> reply =
      co_await PostAsync(Service::PlayerDetails, std::string("/generateUID"), std::optional<std::string>(), true);
  if (!reply) co_return std::nullopt;
  co_return ReadUIDReply(*reply);
}

Platform::Task<bool> WebReqManager::SetMatchResultStatsAsync(std::string userID, std::string opponentID,
                                                             bool isUserWon, int userXP) {
  // The result is told from the opponent's side: a win for the user is sent as "n" in opp_win. The
  // experience travels as text, so 250 becomes "250".
  std::string body = Body(Json{{"player_id", userID}, {"opp_id", opponentID},
                               {"opp_win", std::string(isUserWon ? "n" : "y")}, {"xp", std::to_string(userXP)}});
  const std::optional<Platform::HttpReply> reply =
      co_await PostAsync(Service::PlayerDetails, std::string("/set_stats"), std::move(body), true);
  co_return reply && ReadMatchResultReply(*reply);
}

Platform::Task<std::optional<Json>> WebReqManager::GetPlayerStatsAsync(std::string playerID) {
  std::string body = Body(Json{{"fbid", playerID}});
  const std::optional<Platform::HttpReply> reply =
      co_await PostAsync(Service::PlayerDetails, std::string("/getUserStats"), std::move(body), true);
  if (!reply) co_return std::nullopt;
  co_return ReadStatsReply(*reply);
}

Platform::Task<std::optional<Json>> WebReqManager::GetPlayerOppsDetailsAsync(std::string playerID,
                                                                            std::vector<std::string> oppIDs) {
  // The ids go as one comma-separated string, not a JSON array: "a" and "b" become "a,b", and an
  // empty list becomes "".
  std::string joined;
  for (size_t i = 0; i < oppIDs.size(); ++i) joined += (i ? "," : "") + oppIDs[i];
  return PostForObjectAsync("/getUserOppsDetails", Body(Json{{"id", playerID}, {"oppIDs", joined}}));
}

Platform::Task<bool> WebReqManager::SendDeclineMatchPushNotifAsync(std::string roomID, std::string userID,
                                                                   std::string userName, std::string opponentID) {
  // The id at the end names who receives the push, while fbid in the data names the player who
  // declined. The player's name appears only in the data's alert, as the visible notification says
  // "Your friend".
  const Json body{{"notification",
                   {{"title", "Multiplayer Challenge"},
                    {"body", "Your friend declined the match request."},
                    {"invite", "invite"},
                    {"color", "#258fd9"}}},
                  {"data",
                   {{"action", "Decline"},
                    {"roomid", roomID},
                    {"fbid", userID},
                    {"alert", userName + " declined the match request."}}},
                  {"priority", "high"},
                  {"id", opponentID}};
  return PostForStatusAsync(Service::PlayerDetails, "/sendPush", Body(body));
}

Platform::Task<Platform::TexturePtr> WebReqManager::DownloadPlayerPicAsync(std::string playerID, std::string picURL) {
  if (!IsOnline() || !Core::Helper::CheckIfValidHttpsURL(picURL) || !http_) co_return nullptr;
  Platform::HttpRequest request;
  request.method = Platform::HttpRequest::Method::Get;
  request.url = picURL;
  request.timeoutSeconds = picTimeoutSeconds;
  request.followHttpsRedirects = true;
  Platform::HttpReply reply = co_await http_->Send(std::move(request));
  if (reply.status != 200) co_return nullptr;
  auto* textures = scene().Service<Platform::TextureCache>();
  // The size check has to come before DecodeAsync, which is handed the body by move and leaves
  // nothing here to inspect.
  if (!textures || !IsDecodableSize(reply.body)) co_return nullptr;
  // Decoded and rounded (cards show pictures round; the engine clips only to rectangles) off
  // the main thread; the card keeps its default picture until the upload.
  const std::shared_ptr<Platform::TextureLoad> load = textures->DecodeAsync(std::move(reply.body), RoundPicture);
  // The lambda refers to load by reference, which holds because load lives in this coroutine's
  // frame until the wait is over.
  Platform::WaitUntil decoded([&load] { return load->IsDone(); });
  co_await decoded;
  Platform::TexturePtr texture = load->texture();
  if (!texture) Platform::Log::Warn("player picture refused: " + load->error());
  // Stored under the player's id even if the card that asked has moved on, so a later SetPic for
  // this player can find it without a new download. A failed decode stores nothing.
  if (texture && assetsManager) assetsManager->SetPlayerPicTexture(playerID, texture);
  co_return texture;
}

}  // namespace Tessarine::Multiplayer

// The services client against the loopback stand-in: what each operation sends, what it makes
// of the replies, and what it refuses to send.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <optional>
#include <source_location>
#include <string>

#include "content/AssetsManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/system/Crypto.h"
#include "support/Harness.h"
#include "support/StandIn.h"

namespace Tessarine::Tests {
namespace {

using Multiplayer::WebReqManager;
using Platform::Json;

// The value of an HTTP Basic authorization header: the Base64 of user, colon and password. User
// "u" with password "p" gives "Basic dTpw".
std::string Basic(const std::string& user, const std::string& password) {
  return "Basic " + Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(user + ":" + password));
}

// The surface saved as a PNG file's bytes; the surface is freed.
std::string SavedPng(SDL_Surface* s) {
  // SDL_image writes to a path here, so the bytes take a detour through a file. The process ID in
  // its name keeps test processes that run side by side from overwriting each other's picture.
  const auto file = std::filesystem::temp_directory_path() / ("pic-" + std::to_string(::getpid()) + ".png");
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::string bytes = ReadFile(file);
  std::filesystem::remove(file);
  return bytes;
}

// A PNG of w by h pixels.
std::string PngBytes(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
  return SavedPng(s);
}

// The PNG with its header changed to declare w by h pixels (its checksum made right again).
std::string PngDeclaring(std::string png, uint32_t w, uint32_t h) {
  // Writes a 32-bit value with its high byte first, as PNG stores numbers: 10000 is 0x2710 and
  // becomes 00 00 27 10. After the 8-byte signature and the 4-byte chunk length come the type IHDR
  // at 12, the width at 16, the height at 20, five more header bytes, and the checksum at 29. The
  // input must therefore hold at least 33 bytes.
  const auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
  };
  put(16, w);
  put(20, h);
  uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data: bytes 12 to 28
  for (size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<uint8_t>(png[i]);
    // One bit of the CRC-32 per turn. 0u - (crc & 1u) is all ones when the low bit is set and zero
    // otherwise, so the polynomial is mixed in for a set bit alone, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  // The stored checksum is the complement of the running value. Left stale, it would give a reader
  // a reason to reject the picture that has nothing to do with its size.
  put(29, ~crc);
  return png;
}

// A PNG of 10000 x 10000 pixels of one colour, about 100 KB: it decodes to 100 MB, to 400 MB
// as RGBA.
std::string PictureBomb() { return SavedPng(SDL_CreateRGBSurfaceWithFormat(0, 10000, 10000, 8, SDL_PIXELFORMAT_INDEX8)); }

// The process's resident memory now and at its peak since the last ResetPeakMemory, in KiB
// (Linux's own count).
size_t MemoryKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  // Looks for a line such as "VmRSS:   1234 kB". The colon belongs to the match, so a longer field
  // name with the same start does not count; stoul skips the blanks and stops before the unit. A
  // field that is not there gives 0, which the memory test checks for.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
  return 0;
}
// Writing 5 to clear_refs sets the peak (VmHWM) back to the present resident size. The flush
// forces the write out while the stream can still report that it failed, which then comes back as
// false.
bool ResetPeakMemory() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

// A scene with just the HTTP client, the assets manager and the services client, so operations can
// be run without a game. The StandIn is held by reference and must outlive the rig: declare it
// first.
class ClientRig {
 public:
  explicit ClientRig(StandIn& standIn, std::vector<std::pair<std::string, Json>> changes = {},
                     bool online = true)
      : standIn_(standIn), harness_(Options(standIn, std::move(changes), online)) {
    http_ = std::make_unique<Platform::HttpClient>(queue_, harness_.engine().settings().GetString("net.extraCaFile"));
    // The client was built on this queue. As a system of the scene, the queue is run by the
    // harness's steps, so a task is awaited by stepping and not by blocking.
    harness_.scene().AddSystem(&queue_);
    harness_.scene().Provide<Platform::HttpClient>(http_.get());
    assets = harness_.scene().CreateObject("AssetsManager")->AddComponent<Content::AssetsManager>();
    web = harness_.scene().CreateObject("WebReqManager")->AddComponent<WebReqManager>();
    web->Init(nullptr);
    web->assetsManager = assets;
  }
  // The order matters. The scene loses the client first, then held replies are let go, and the
  // client is destroyed while the queue it was built on still exists. The queue leaves the scene
  // last, before either of them is destroyed as a member.
  ~ClientRig() {
    harness_.scene().Provide<Platform::HttpClient>(nullptr);
    standIn_.server().Release();
    http_.reset();
    harness_.scene().RemoveSystem(&queue_);
  }

  template <typename T>
  testing::AssertionResult Await(const Platform::Task<T>& task, Where where = Where::current()) {
    return StepUntilReal([this] { harness_.Step(); }, [&] { return task.IsDone(); }, where);
  }
  Testing::Harness& harness() { return harness_; }
  Platform::HttpClient& http() { return *http_; }

  WebReqManager* web = nullptr;
  Content::AssetsManager* assets = nullptr;

 private:
  static Testing::HarnessOptions Options(StandIn& standIn, std::vector<std::pair<std::string, Json>> changes,
                                         bool online) {
    Platform::Settings s(Json{{"app", {{"identifier", "com.tessarine.test"}, {"internetReachable", online}}}});
    for (const auto& [k, v] : standIn.Settings()) s.Set(k, v);
    for (const auto& [k, v] : changes) s.Set(k, v);
    Testing::HarnessOptions o;
    o.settings = s;
    return o;
  }
  StandIn& standIn_;
  // Declared before harness_ and http_, so it is destroyed after both of them.
  Platform::MainThreadQueue queue_;
  Testing::Harness harness_;
  std::unique_ptr<Platform::HttpClient> http_;
};

// These overloads turn each kind of result into text, so that one table can hold the expected
// outcome of operations with different return types.
std::string Show(const std::optional<Json>& j) { return j ? j->dump() : "nothing"; }
std::string Show(const std::optional<std::string>& s) { return s ? *s : "nothing"; }
std::string Show(bool b) { return b ? "true" : "false"; }
// Keeps three outcomes apart: no reply at all, a reply whose body was not JSON, and a reply with
// JSON, shown as its text.
std::string Show(const std::optional<Platform::HttpReply>& r) {
  return !r ? "nothing" : r->json ? r->json->dump() : "not JSON";
}

// One operation started on the client; a function that reads its result once it is done.
using Started = std::function<std::string()>;
template <typename T>
Started Keep(ClientRig& rig, Platform::Task<T> task) {
  // The task is waited for here, before the reader is returned, so calling the reader steps no
  // frames. A fault is read ahead of the result and shown as "fault: " with its message, which
  // lets a table tell it from an empty result.
  EXPECT_TRUE(rig.Await(task));
  return [task] {
    if (task.IsFaulted()) return "fault: " + task.Error();
    return Show(task.Result());
  };
}

struct Operation {
  const char* name;
  bool cloud;  // which credential it carries
  const char* path;
  const char* body;  // exact bytes; nullptr: no body
  std::function<Started(ClientRig&)> start;
  const char* typicalResult;  // for the stand-in's own reply
};

// The order counts: SetMatchResultStats posts a lost match with 17 xp, and GetPlayerStats after it
// expects xp 17 and one loss. The typical results thus hold for one run against a new StandIn; a
// second successful run would count the match again. Bodies and results are compared as text, so
// the order of keys counts too.
std::vector<Operation> Operations() {
  return {
      {"GetCloudData", true, "/getData", R"({"usrID":"u1","authP":"g","appID":"lexigrid"})",
       [](ClientRig& r) { return Keep(r, r.web->GetCloudDataAsync("u1", "g")); }, "{}"},
      {"SaveCloudData", true, "/saveData", R"({"hints":4,"usrID":"u1","authP":"g","appID":"lexigrid"})",
       [](ClientRig& r) {
         return Keep(r, r.web->SaveCloudDataAsync(R"({"hints":4,"usrID":"u1","authP":"g","appID":"lexigrid"})"));
       },
       "true"},
      {"DeleteCloudData", true, "/deleteData", R"({"usrID":"u1","authP":"fb","appID":"lexigrid"})",
       [](ClientRig& r) { return Keep(r, r.web->DeleteCloudDataAsync("u1", "fb")); }, "true"},
      {"GetPlayerDetails", false, "/getUserDetails", R"({"id":"p1"})",
       [](ClientRig& r) { return Keep(r, r.web->GetPlayerDetailsAsync("p1")); }, "{}"},
      {"GetPlayerDetailsFromUID", false, "/getUserDetails", R"({"UID":"ABC123XYZ"})",
       [](ClientRig& r) { return Keep(r, r.web->GetPlayerDetailsFromUIDAsync("ABC123XYZ")); }, "{}"},
      {"SetPlayerDetails", false, "/setUserDetails", "{\"fullName\":\"Ana \xC3\xA9\xEF\xBF\xBD\",\"xp_count\":3,\"id\":\"p1\"}",
       [](ClientRig& r) {
         // The call writes the id into the caller's own object, as the check below shows. Being
         // static, the object outlives this lambda, and the assignment gives it fresh contents on
         // each run, so an id from an earlier run does not stay in it.
         static Json details;
         // The lone \xFF is not valid UTF-8. It must go out as the replacement character, the
         // bytes EF BF BD in the expected body, while the well-formed C3 A9 before it is
         // untouched. A default dump would throw on it, hence the replace handler in the check.
         details = Json{{"fullName", std::string("Ana \xC3\xA9\xFF")}, {"xp_count", 3}};
         auto started = Keep(r, r.web->SetPlayerDetailsAsync("p1", details));
         EXPECT_EQ(details.dump(-1, ' ', false, Json::error_handler_t::replace),
                   R"({"fullName":"Ana é�","xp_count":3,"id":"p1"})");
         return started;
       },
       "true"},
      {"DeletePlayerDetails", false, "/deleteUserDetails", R"({"id":"p1"})",
       [](ClientRig& r) { return Keep(r, r.web->DeletePlayerDetailsAsync("p1")); }, "true"},
      {"GenerateUID", false, "/generateUID", "",
       [](ClientRig& r) {
         auto task = r.web->GenerateUIDAsync();
         EXPECT_TRUE(r.Await(task));
         return Started([task] {
           const auto uid = task.Result();
           // The ID differs from call to call, so its shape is compared and not its text. A
           // missing ID reads "bad: nothing", the form the failure table uses.
           const bool shaped = uid && uid->size() == 9 && uid->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
           return std::string(shaped ? "nine of A-Z0-9" : "bad: " + Show(uid));
         });
       },
       "nine of A-Z0-9"},
      {"SetMatchResultStats", false, "/set_stats", R"({"player_id":"p1","opp_id":"p2","opp_win":"y","xp":"17"})",
       [](ClientRig& r) { return Keep(r, r.web->SetMatchResultStatsAsync("p1", "p2", false, 17)); }, "true"},
      {"GetPlayerStats", false, "/getUserStats", R"({"fbid":"p1"})",
       // the stand-in counted the result set just before
       [](ClientRig& r) { return Keep(r, r.web->GetPlayerStatsAsync("p1")); }, R"({"xp":17,"wins":0,"losses":1})"},
      {"GetPlayerOppsDetails", false, "/getUserOppsDetails", R"({"id":"p1","oppIDs":"p2,p3"})",
       [](ClientRig& r) { return Keep(r, r.web->GetPlayerOppsDetailsAsync("p1", {"p2", "p3"})); },
       R"({"p2":{"wins":0,"losses":0,"xp":0,"picURL":""},"p3":{"wins":0,"losses":0,"xp":0,"picURL":""}})"},
      {"SendDeclineMatchPush", false, "/sendPush",
       R"({"notification":{"title":"Multiplayer Challenge","body":"Your friend declined the match request.","invite":"invite","color":"#258fd9"},"data":{"action":"Decline","roomid":"r9","fbid":"p1","alert":"Ana declined the match request."},"priority":"high","id":"p2"})",
       [](ClientRig& r) { return Keep(r, r.web->SendDeclineMatchPushNotifAsync("r9", "p1", "Ana", "p2")); }, "true"},
  };
}

// The failure result of each operation, as the table above shows results.
const std::map<std::string, std::string> FAILURE{{"GetCloudData", "nothing"},           {"SaveCloudData", "false"},
                                                 {"DeleteCloudData", "false"},   {"GetPlayerDetails", "nothing"},
                                                 {"GetPlayerDetailsFromUID", "nothing"}, {"SetPlayerDetails", "false"},
                                                 {"DeletePlayerDetails", "false"}, {"GenerateUID", "bad: nothing"},
                                                 {"SetMatchResultStats", "false"}, {"GetPlayerStats", "nothing"},
                                                 {"GetPlayerOppsDetails", "nothing"}, {"SendDeclineMatchPush", "false"}};

TEST(WebServicesClient, EachOperationSendsItsPathBodyAndServiceCredential) {
  StandIn standIn;
  ClientRig rig(standIn);
  // The operations whose reply is read as JSON: parsed once each, off the main thread.
  const std::set<std::string> readsJson{"GetCloudData", "GetPlayerDetails", "GetPlayerDetailsFromUID", "GenerateUID",
                                        "SetMatchResultStats", "GetPlayerStats", "GetPlayerOppsDetails"};
  auto parsedOn = std::make_shared<std::vector<std::thread::id>>();  // written by the worker, read once a reply is in
  auto parsedLock = std::make_shared<std::mutex>();
  // The callback stays set until the rig is destroyed, which is after these two locals. Its own
  // copies of the pointers keep the list and the lock alive until then.
  rig.http().OnBodyParsed([parsedOn, parsedLock](size_t) {
    std::lock_guard lock(*parsedLock);
    parsedOn->push_back(std::this_thread::get_id());
  });
  for (const Operation& op : Operations()) {
    SCOPED_TRACE(op.name);
    standIn.server().ClearRequests();
    const std::string result = op.start(rig)();
    EXPECT_EQ(result, op.typicalResult);
    {
      std::lock_guard lock(*parsedLock);
      // count gives 1 or 0: one parse for an operation that reads JSON, and none for those that go
      // by the status alone, such as SaveCloudData. Clearing the list below makes the number hold
      // per operation.
      EXPECT_EQ(parsedOn->size(), readsJson.count(op.name));
      for (const auto& thread : *parsedOn) EXPECT_NE(thread, std::this_thread::get_id());
      parsedOn->clear();
    }
    const auto requests = standIn.server().requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, op.path);
    EXPECT_EQ(r.body, op.body);
    EXPECT_EQ(r.headers.at("content-type"), "application/json");
    EXPECT_EQ(r.headers.at("authorization"),
              op.cloud ? Basic(CLOUD_USER, CLOUD_PASSWORD) : Basic(DETAILS_USER, DETAILS_PASSWORD));
  }
}

TEST(WebServicesClient, OnlyStatus200Succeeds) {
  StandIn standIn;
  ClientRig rig(standIn);
  for (int status : {200, 201, 204, 301, 500}) {
    standIn.server().SetKnob("", DevServer::Knob{.status = status});
    for (const Operation& op : Operations()) {
      SCOPED_TRACE(std::string(op.name) + " status " + std::to_string(status));
      const std::string result = op.start(rig)();
      EXPECT_EQ(result, status == 200 ? op.typicalResult : FAILURE.at(op.name));
    }
  }
}

TEST(WebServicesClient, OfflineOrUnconfiguredSendsNothing) {
  StandIn standIn;
  {
    ClientRig offline(standIn, {}, false);
    for (const Operation& op : Operations()) EXPECT_EQ(op.start(offline)(), FAILURE.at(op.name)) << op.name;
    auto pic = offline.web->DownloadPlayerPicAsync("p1", standIn.server().origin() + "/p.png");
    ASSERT_TRUE(offline.Await(pic));
    EXPECT_EQ(pic.Result(), nullptr);
  }
  {
    // Cloud operations meet a plain http address and player details an empty one; both must end in
    // the operation's ordinary failure result, not in a fault.
    ClientRig unconfigured(standIn, {{"cloudSave.baseUrl", "http://localhost:1"}, {"playerDetails.baseUrl", ""}});
    for (const Operation& op : Operations()) EXPECT_EQ(op.start(unconfigured)(), FAILURE.at(op.name)) << op.name;
  }
  EXPECT_TRUE(standIn.server().requests().empty());
}

TEST(WebServicesClient, HeldReplyPastTheTimeOutFails) {
  StandIn standIn;
  ClientRig rig(standIn);
  // The wait passes in real time, so the limit is cut to half a second. The server holds its reply
  // until Release, which leaves the time-out as what ends the task.
  rig.web->requestTimeoutSeconds = 0.5;
  standIn.server().SetKnob("/getData", DevServer::Knob{.hold = true});
  auto task = rig.web->GetCloudDataAsync("u1", "g");
  ASSERT_TRUE(rig.Await(task));
  EXPECT_EQ(Show(task.Result()), "nothing");
  standIn.server().Release();
}

// Two ways for the TLS handshake to fail: a certificate from a CA the client was not given, and
// one from a known CA but issued for otherhost.example. Neither server may have seen a request, so
// no credential has left the client.
TEST(WebServicesClient, UntrustedOrMisnamedCertificateIsRefusedBeforeAnyRequest) {
  StandIn misnamed("otherhost.example");
  StandIn trusted;
  // The first is trusted through the other server's CA only: its own CA is unknown.
  {
    ClientRig rig(trusted, {{"net.extraCaFile", misnamed.certificates().caFile.string()}});
    auto task = rig.web->GetCloudDataAsync("u1", "g");
    ASSERT_TRUE(rig.Await(task));
    EXPECT_EQ(Show(task.Result()), "nothing");
  }
  {
    ClientRig rig(misnamed);
    auto task = rig.web->GetCloudDataAsync("u1", "g");
    ASSERT_TRUE(rig.Await(task));
    EXPECT_EQ(Show(task.Result()), "nothing");
  }
  EXPECT_TRUE(trusted.server().requests().empty());
  EXPECT_TRUE(misnamed.server().requests().empty());
}

TEST(WebServicesClient, WrongCredentialIsRefusedByTheService) {
  StandIn standIn;
  ClientRig rig(standIn, {{"cloudSave.password", "wrong"}});
  auto task = rig.web->SaveCloudDataAsync("{}");
  ASSERT_TRUE(rig.Await(task));
  EXPECT_FALSE(task.Result());
}

struct ReplyCase {
  const char* name;
  const char* path;
  std::optional<std::string> body;
  std::function<Started(ClientRig&)> start;
  const char* expected;
};

TEST(WebServicesClient, ReplyShapes) {
  StandIn standIn;
  ClientRig rig(standIn);
  const auto stats = [](ClientRig& r) { return Keep(r, r.web->GetPlayerStatsAsync("p1")); };
  const auto setStats = [](ClientRig& r) { return Keep(r, r.web->SetMatchResultStatsAsync("p1", "p2", true, 1)); };
  const auto uid = [](ClientRig& r) { return Keep(r, r.web->GenerateUIDAsync()); };
  const auto details = [](ClientRig& r) { return Keep(r, r.web->GetPlayerDetailsAsync("p1")); };
  const auto cloud = [](ClientRig& r) { return Keep(r, r.web->GetCloudDataAsync("u", "g")); };
  // Well-formed JSON of 10,000 bytes, nested 5,000 deep. It must end in the same fault as plain
  // text and not exhaust the stack.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // The same kind of bad body ends differently by operation. One that is not JSON gives nothing
  // for statistics and UIDs, a fault for player details, and for cloud data a reply marked as not
  // JSON. The body over the cap is not JSON either, but it gives "nothing": it is dropped as a
  // failed request before its contents matter.
  const std::vector<ReplyCase> cases{
      {"stats ok", "/getUserStats", R"({"status":1,"data":{"xp":5}})", stats, R"({"xp":5})"},
      {"stats status 2", "/getUserStats", R"({"status":2,"data":{"xp":5}})", stats, "nothing"},
      {"stats no data", "/getUserStats", R"({"status":1})", stats, "nothing"},
      {"stats status text", "/getUserStats", R"({"status":"1","data":{}})", stats,
       "fault: the reply's status is not a number"},
      {"stats data not object", "/getUserStats", R"({"status":1,"data":[1]})", stats,
       "fault: the reply's data is not an object"},
      {"stats not JSON", "/getUserStats", "<html>", stats, "nothing"},
      {"set_stats success", "/set_stats", R"({"status":"success"})", setStats, "true"},
      {"set_stats other", "/set_stats", R"({"status":"failed"})", setStats, "false"},
      {"set_stats blank", "/set_stats", "", setStats, "false"},
      {"set_stats not JSON", "/set_stats", "oops", setStats, "false"},
      {"uid blank", "/generateUID", "  ", uid, "nothing"},
      {"uid not JSON", "/generateUID", "{UID", uid, "nothing"},
      {"uid missing", "/generateUID", R"({"id":"x"})", uid, "nothing"},
      {"details blank", "/getUserDetails", " \n", details, "nothing"},
      {"details not JSON", "/getUserDetails", "<html>", details, "fault: the reply is not a JSON object"},
      {"details deep nesting", "/getUserDetails", deep, details, "fault: the reply is not a JSON object"},
      {"details truncated", "/getUserDetails", R"({"id":"p1","fullN)", details,
       "fault: the reply is not a JSON object"},
      {"cloud not JSON", "/getData", "not json \xFF", cloud, "not JSON"},
      {"cloud empty", "/getData", "", cloud, "nothing"},
      {"reply over the cap", "/getData", std::string(Platform::HttpClient::MAX_REPLY_BYTES + 10, 'x'), cloud, "nothing"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Knobs last until cleared, so an earlier row's reply for another path would otherwise remain
    // set.
    standIn.server().ClearKnobs();
    standIn.server().SetKnob(c.path, DevServer::Knob{.body = c.body});
    EXPECT_EQ(c.start(rig)(), c.expected);
  }
}

TEST(WebServicesClient, DroppedConnectionFails) {
  StandIn standIn;
  ClientRig rig(standIn);
  standIn.server().SetKnob("", DevServer::Knob{.drop = true});
  auto task = rig.web->SaveCloudDataAsync("{}");
  ASSERT_TRUE(rig.Await(task));
  EXPECT_FALSE(task.Result());
}

TEST(PlayerPictures, DownloadsHttpsFollowsRedirectAndReplacesTheCachedPicture) {
  StandIn standIn;
  ClientRig rig(standIn);
  const std::string origin = standIn.server().origin();
  standIn.server().SetPicture("/a.png", PngBytes(4, 3));
  standIn.server().SetPicture("/b.png", PngBytes(6, 2));
  standIn.server().SetPicture("/text.png", "not a picture", "text/plain");

  auto refused = rig.web->DownloadPlayerPicAsync("p1", "http://localhost:" + std::to_string(standIn.server().port()) + "/a.png");
  ASSERT_TRUE(rig.Await(refused));
  EXPECT_EQ(refused.Result(), nullptr);
  EXPECT_TRUE(standIn.server().requests().empty());

  auto first = rig.web->DownloadPlayerPicAsync("p1", origin + "/redirect?to=" + origin + "/a.png");
  ASSERT_TRUE(rig.Await(first));
  ASSERT_NE(first.Result(), nullptr);
  EXPECT_EQ(first.Result()->width(), 4);
  // The result is the very texture that the assets manager now keeps for the player, not a second
  // copy.
  EXPECT_EQ(rig.assets->GetPlayerPicTexture("p1"), first.Result());

  auto second = rig.web->DownloadPlayerPicAsync("p1", origin + "/b.png");
  ASSERT_TRUE(rig.Await(second));
  ASSERT_NE(second.Result(), nullptr);
  EXPECT_EQ(rig.assets->GetPlayerPicTexture("p1")->width(), 6);

  auto notImage = rig.web->DownloadPlayerPicAsync("p2", origin + "/text.png");
  ASSERT_TRUE(rig.Await(notImage));
  EXPECT_EQ(notImage.Result(), nullptr);
  EXPECT_EQ(rig.assets->GetPlayerPicTexture("p2"), nullptr);

  // A redirect to plain http is not followed.
  auto downgraded = rig.web->DownloadPlayerPicAsync(
      "p3", origin + "/redirect?to=http://localhost:" + std::to_string(standIn.server().port()) + "/a.png");
  ASSERT_TRUE(rig.Await(downgraded));
  EXPECT_EQ(downgraded.Result(), nullptr);
}

// The limit holds for each side and includes 2048 itself: 2048 x 2048 at four bytes a pixel is
// 16,777,216 bytes, or 16 MiB, and is still shown.
TEST(PlayerPictures, APictureDeclaringMoreThan2048PixelsASideIsRefusedBeforeItIsDecoded) {
  // A 97 KB PNG declaring 10000x10000 pixels once took the game from 65 MB to 1.2 GB.
  StandIn standIn;
  ClientRig rig(standIn);
  const std::string origin = standIn.server().origin();
  struct Case {
    const char* name;
    std::string bytes;
    bool shown;
  };
  // The first picture holds data for 4 x 3 pixels, so its refusal can come from the declared size
  // alone. The last one ends after 20 bytes, which is past the width and before the height, so
  // there is no full size to read.
  const Case cases[] = {
      {"a small PNG declaring 10000x10000", PngDeclaring(PngBytes(4, 3), 10000, 10000), false},
      {"2049 pixels wide", PngBytes(2049, 1), false},
      {"2049 pixels high", PngBytes(1, 2049), false},
      {"2048 pixels wide", PngBytes(2048, 1), true},
      {"2048x2048, 16 MiB decoded", PngBytes(2048, 2048), true},
      {"a header cut short", PngBytes(4, 3).substr(0, 20), false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A player and a path of its own for each case, so that a picture kept from an earlier case
    // cannot pass for this one's.
    const std::string player = "p" + std::to_string(++n);
    const std::string path = "/" + player + ".png";
    standIn.server().SetPicture(path, c.bytes);
    auto pic = rig.web->DownloadPlayerPicAsync(player, origin + path);
    ASSERT_TRUE(rig.Await(pic)) << c.name;
    EXPECT_EQ(pic.Result() != nullptr, c.shown) << c.name;
    // A refused picture leaves the card's default: no picture of the player is kept.
    EXPECT_EQ(rig.assets->GetPlayerPicTexture(player) != nullptr, c.shown) << c.name;
  }
}

TEST(PlayerPictures, APictureBombThroughTheServerLeavesMemoryFlat) {
  StandIn standIn;
  ClientRig rig(standIn);
  const std::string bomb = PictureBomb();
  // The download itself must be small: the refusal then has to come from the declared size and not
  // from the cap on a reply's bytes.
  ASSERT_LT(bomb.size(), 200u * 1024);
  standIn.server().SetPicture("/bomb.png", bomb);
  // Reset after the picture is built, because its surface of 10000 x 10000 one-byte pixels took
  // 100 MB in this same process and would otherwise remain the peak.
  ASSERT_TRUE(ResetPeakMemory());
  const size_t before = MemoryKiB("VmRSS");
  auto pic = rig.web->DownloadPlayerPicAsync("p1", standIn.server().origin() + "/bomb.png");
  ASSERT_TRUE(rig.Await(pic));
  const size_t peak = MemoryKiB("VmHWM");
  EXPECT_EQ(pic.Result(), nullptr);
  EXPECT_EQ(rig.assets->GetPlayerPicTexture("p1"), nullptr);
  ASSERT_GT(before, 0u);
  // Both numbers are in KiB, so the allowance is 64 MiB. Decoding the picture even at one byte a
  // pixel would need about 95 MiB and go past it.
  EXPECT_LT(peak, before + 64 * 1024) << "the peak rose by " << (peak - before) / 1024 << " MiB";
}

TEST(WebServicesClient, ShutdownWithRequestsInFlightCancelsThem) {
  StandIn standIn;
  // Declared outside the rig's block so that it can still be asked after the client is gone.
  Platform::Task<std::optional<Platform::HttpReply>> task;
  {
    ClientRig rig(standIn);
    standIn.server().SetKnob("", DevServer::Knob{.hold = true});
    task = rig.web->GetCloudDataAsync("u1", "g");
    // Waits until the server holds the request, so the rig is taken down with a request truly
    // under way and not one still to be sent.
    ASSERT_TRUE(StepUntilReal([&] { rig.harness().Step(); }, [&] { return standIn.server().heldCount() == 1; }));
  }
  // Nothing is stepped after the block, so the rig's destruction has to finish the task by itself;
  // otherwise a caller waiting on it would wait for good.
  EXPECT_TRUE(task.IsDone());
}

}  // namespace
}  // namespace Tessarine::Tests

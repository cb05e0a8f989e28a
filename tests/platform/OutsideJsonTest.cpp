// JSON from outside is bounded in size and width before it is parsed, is read by one reader that
// takes a wrong type as a missing member, and an object of many members keeps its order while it
// finds each member by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/GamingServices.h"
#include "platform/services/MessagingRelay.h"
#include "platform/system/Json.h"
#include "platform/system/JsonRead.h"
#include "support/DeepJson.h"
#include "support/TestFiles.h"

using namespace Tessarine::Platform;
using namespace Tessarine::Tests;

namespace {

// An object of so many short members: {"0":0,"1":0,...}.
std::string WideObject(size_t members) {
  // The comma goes before each member but the first, so the text has no trailing comma, and zero
  // members give "{}". The names are the indices in order, which lets a test work out the name
  // expected at any position.
  std::string text = "{";
  for (size_t i = 0; i < members; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  return text + "}";
}

}  // namespace

TEST(OutsideJson, WideAndHugeDocumentsAreRefusedBeforeTheyAreParsed) {
  // `reads` tells whether ParseJson must accept the text.
  struct Case {
    const char* name;
    std::string text;
    bool reads;
  };
  // "a few MB" and "tens of thousands of members" mark a damaged or hostile document.
  const Case cases[] = {
      {"300,000 members, as the cloud reply that froze a start", WideObject(300000), false},
      {"the same members one level down", "{\"records\":" + WideObject(300000) + "}", false},
      {"20,000 members", WideObject(20000), true},
      {"a 50 MB string", "\"" + std::string(50u << 20, 'a') + "\"", false},
      {"a 1 MB string", "\"" + std::string(1u << 20, 'a') + "\"", true},
      {"commas inside a string count for nothing", "{\"a\":\"" + std::string(300000, ',') + "\"}", true},
  };
  // The cases pin the limits only from both sides: 20,000 members and a 1 MB string pass, 300,000
  // members and a 50 MB string don't. The count also has to reach nested objects and skip commas
  // inside strings.
  for (const Case& c : cases) {
    JsonError error;
    const std::optional<Json> parsed = ParseJson(c.text, &error);
    EXPECT_EQ(parsed.has_value(), c.reads) << c.name << ": " << error.message;
    // A refusal must also say why, so that the caller has something to report.
    if (!c.reads) {
      EXPECT_FALSE(error.message.empty()) << c.name;
    }
  }
  // Numbers of an array are what an array of 300,000 holds; its commas never count.
  std::string numbers = "[0";
  // The text starts with one number and the loop adds 299,999 more.
  for (int i = 1; i < 300000; ++i) numbers += ",0";
  EXPECT_TRUE(ParseJson(numbers + "]").has_value());
}

TEST(OutsideJson, AnObjectOfManyMembersKeepsItsOrderAndFindsEachByName) {
  const std::optional<Json> parsed = ParseJson(WideObject(5000));
  ASSERT_TRUE(parsed.has_value());
  // A copy that can be changed, since the parsed value is const.
  Json object = *parsed;
  ASSERT_EQ(object.size(), 5000u);
  size_t position = 0;
  // Members must come in the order of the text: 0, 1, 2 and so on. Sorting by name would put "10"
  // right after "1" and fail here.
  for (const auto& [key, value] : object.items()) ASSERT_EQ(key, std::to_string(position++));
  // Looks up every seventh name, which reaches all parts of the object; "5000" is the first name
  // past the end.
  for (int i = 0; i < 5000; i += 7) ASSERT_TRUE(object.contains(std::to_string(i))) << i;
  EXPECT_FALSE(object.contains("5000"));
  // Members taken out and added keep the index right, in the copy as in the original.
  for (int i = 0; i < 5000; i += 2) object.erase(std::to_string(i));
  // Erasing the even names leaves 2500 of the 5000 members, and this one makes 2501. It is added
  // at the end, behind "4999".
  object["new"] = 1;
  // Copied after the changes, so the copy has to find members in the altered object.
  const Json copy = object;
  // The cast gives both pointers the same type, which the braced list needs.
  for (const Json* o : {static_cast<const Json*>(&object), &copy}) {
    EXPECT_EQ(o->size(), 2501u);
    EXPECT_FALSE(o->contains("10"));
    EXPECT_EQ(o->at("11"), 0);
    EXPECT_EQ(o->at("new"), 1);
    // "0" was erased, so "1" now comes first.
    EXPECT_EQ(o->begin().key(), "1");
    EXPECT_EQ((--o->end()).key(), "new");
  }
  // Writing the object out and parsing it again must give an equal object.
  EXPECT_EQ(ParseJson(object.dump()), object);
}

TEST(OutsideJson, AWrongTypeReadsAsAMissingMember) {
  // Every kind of value, under each type the reader gives: only a value of that type is taken.
  const Json record = Json::parse(R"({"null": null, "true": true, "int": 7, "negative": -3, "float": 3.5,
      "whole float": 4.0, "big": 3000000000, "huge": 18446744073709551615, "text": "7", "array": [1],
      "object": {"a": 1}})");
  // The value expected from each typed read of the member `key`. Where the type doesn't match, it
  // is the fallback passed to JsonRead: false, -1 or "-". No member holds -1 or "-", so for
  // numbers and text a fallback can't be mistaken for a value that was read.
  struct Case {
    const char* key;
    bool asBool;
    int asInt;
    int64_t asInt64;
    double asDouble;
    const char* asText;
  };
  // A number is also refused when the type can't hold it: 3000000000 is above the int maximum of
  // 2147483647 but fits in int64_t, and 18446744073709551615 fits in neither, so only the double
  // read takes it. 4.0 is whole and reads as an integer; 3.5 doesn't.
  const Case cases[] = {
      {"missing", false, -1, -1, -1, "-"},
      {"null", false, -1, -1, -1, "-"},
      {"true", true, -1, -1, -1, "-"},
      {"int", false, 7, 7, 7, "-"},
      {"negative", false, -3, -3, -3, "-"},
      {"float", false, -1, -1, 3.5, "-"},
      {"whole float", false, 4, 4, 4, "-"},
      {"big", false, -1, 3000000000, 3000000000.0, "-"},
      {"huge", false, -1, -1, 18446744073709551615.0, "-"},
      {"text", false, -1, -1, -1, "7"},
      {"array", false, -1, -1, -1, "-"},
      {"object", false, -1, -1, -1, "-"},
  };
  for (const Case& c : cases) {
    // The type of the fallback chooses the type that is read, so -1, int64_t{-1} and -1.0 ask for
    // three different reads.
    EXPECT_EQ(JsonRead(record, c.key, false), c.asBool) << c.key;
    EXPECT_EQ(JsonRead(record, c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(JsonRead(record, c.key, int64_t{-1}), c.asInt64) << c.key;
    EXPECT_EQ(JsonRead(record, c.key, -1.0), c.asDouble) << c.key;
    EXPECT_EQ(JsonRead(record, c.key, "-"), c.asText) << c.key;
  }
  // A record that is no object has no members at all.
  for (const Json& notAnObject : {Json(), Json(5), Json("x"), Json::array({1, 2})}) {
    // Neither a null, a number, a text nor an array may throw here; the fallback comes back.
    EXPECT_EQ(JsonRead(notAnObject, "a", 9), 9) << notAnObject.dump();
    EXPECT_EQ(JsonMember(notAnObject, "a"), nullptr) << notAnObject.dump();
  }
  // These two also check the member's kind: a member that exists but is of the other kind gives
  // nullptr, just like a missing one.
  EXPECT_EQ(JsonObjectMember(record, "array"), nullptr);
  EXPECT_NE(JsonObjectMember(record, "object"), nullptr);
  EXPECT_EQ(JsonArrayMember(record, "object"), nullptr);
  EXPECT_NE(JsonArrayMember(record, "array"), nullptr);
}

TEST(OutsideJson, ARelayMessageOfAnyShapeIsReadOrDroppedNeverThrown) {
  struct Case {
    const char* text;
    bool authed;
    bool registered;
    bool push;
  };
  // A message counts only when all its parts fit: auth and register_push need the status "success"
  // as text, and push needs an object as its data. Anything else, even text that isn't JSON,
  // leaves all three results unset.
  const Case cases[] = {
      {R"({"command":"auth","status":"success"})", true, false, false},
      {R"({"command":"auth","status":"error"})", false, false, false},
      {R"({"command":"auth","status":5})", false, false, false},
      {R"({"command":"register_push","status":"success"})", false, true, false},
      {R"({"command":"register_push","status":"error"})", false, false, false},
      {R"({"command":"register_push"})", false, false, false},
      {R"({"command":"push","data":{"action":"Accept","xp":5}})", false, false, true},
      {R"({"command":5})", false, false, false},
      {R"({"command":null})", false, false, false},
      {R"({"command":["push"],"data":{}})", false, false, false},
      {R"({"command":"push","data":5})", false, false, false},
      {R"({"command":"push"})", false, false, false},
      {R"({"command":"other","data":{}})", false, false, false},
      {R"(["push"])", false, false, false},
      {"not json", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    // Declared outside the macro so that the checks below can still read it.
    RelayMessage message;
    ASSERT_NO_THROW(message = MessagingRelay::Read(c.text)) << c.text;
    EXPECT_EQ(message.authed, c.authed) << c.text;
    EXPECT_EQ(message.registered, c.registered) << c.text;
    EXPECT_EQ(message.push.has_value(), c.push) << c.text;
  }
  const RelayMessage push = MessagingRelay::Read(R"({"command":"push","data":{"action":"Accept","xp":5}})");
  // Stops the test before an empty push is dereferenced.
  ASSERT_TRUE(push.push);
  EXPECT_EQ(push.push->data.at("action"), "Accept");
  // The number 5 arrives as the text "5": the values of a push are handed on as strings.
  EXPECT_EQ(push.push->data.at("xp"), "5");
}

TEST(OutsideJson, ADamagedPlayGamesFileIsSetAsideAndTheServiceStartsEmpty) {
  // Four kinds of damage: nesting too deep, too many members, a root that is an array and not an
  // object, and a text cut off in the middle.
  const std::string damaged[] = {NestedArrays(90000), WideObject(300000), "[1]", "{\"achievements\":"};
  for (const std::string& text : damaged) {
    // A new folder per text, so that the count of files set aside below belongs to this text
    // alone.
    TempFolder folder;
    const std::filesystem::path file = folder.path / "playgames-standin.json";
    // The file must be in place before the service is built, because the checks expect the
    // constructor to have dealt with it already.
    WriteFile(file, text);
    LocalPlayGamesSettings settings;
    settings.dataFolder = folder.path;
    settings.signInSucceeds = true;
    LocalPlayGamesService service(settings);
    // The message shows only the first 20 characters, since some of these texts are very long.
    EXPECT_FALSE(std::filesystem::exists(file)) << text.substr(0, 20);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
      if (entry.path().filename().string().rfind("playgames-standin.json.unreadable-", 0) == 0) aside.push_back(entry.path());
    // Exactly one file must carry the prefix; what follows the prefix in its name is left open.
    ASSERT_EQ(aside.size(), 1u) << text.substr(0, 20);
    // Setting aside keeps the damaged content unchanged, so nothing of the player's file is lost.
    EXPECT_EQ(ReadFile(aside.front()), text);
  }
}

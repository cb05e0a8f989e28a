// JSON from outside nested too deep is refused as the text that is not JSON it is, by the parse
// and by the engine's readers of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/system/AssetStore.h"
#include "platform/system/Json.h"
#include "platform/system/Preferences.h"
#include "support/DeepJson.h"
#include "support/Harness.h"
#include "support/TestFiles.h"

using namespace Tessarine::Platform;
using namespace Tessarine::Tests;

// The failing byte is counted from 1 and is the bracket that opens one level too many. Array
// levels take one byte each, so it is JSON_MAX_DEPTH + 1; object levels take five, so it follows 5
// × JSON_MAX_DEPTH bytes. In the last case the prefix is six bytes with one array already open, so
// the nested arrays' last opening bracket, at 6 + JSON_MAX_DEPTH, is the one too deep.
TEST(OutsideJson, NestingPastTheLimitFailsAtTheByteThatGoesTooDeep) {
  const std::string escapedBackslash = R"(["\\",)";  // the string ends: the arrays after it count
  struct Case {
    const char* name;
    std::string text;
    size_t failsAtByte;  // 0: reads
  };
  const Case cases[] = {
      {"arrays at the limit", NestedArrays(JSON_MAX_DEPTH), 0},
      {"objects at the limit", NestedObjects(JSON_MAX_DEPTH), 0},
      {"arrays past the limit", NestedArrays(JSON_MAX_DEPTH + 1), JSON_MAX_DEPTH + 1},
      {"objects past the limit", NestedObjects(JSON_MAX_DEPTH + 1), 5 * JSON_MAX_DEPTH + 1},
      {"brackets inside a string", "\"" + std::string(1000, '[') + "\"", 0},
      {"brackets after an escaped quote", R"(["\")" + std::string(1000, '{') + "\"]", 0},
      {"arrays after an escaped backslash", escapedBackslash + NestedArrays(JSON_MAX_DEPTH) + "]",
       escapedBackslash.size() + JSON_MAX_DEPTH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonError error;
    const auto parsed = ParseJson(c.text, &error);
    EXPECT_EQ(parsed.has_value(), c.failsAtByte == 0) << error.message;
    EXPECT_EQ(error.byte, c.failsAtByte);
  }
}

TEST(OutsideJson, TooDeepSettingsFileStopsStartUpNamingIt) {
  TempFolder folder;
  const auto file = folder.path / "deep-settings.json";
  // The argument matches the containers already open around the value: one here, for the outer
  // object.
  for (const auto& deep : TooDeepValues(1)) {
    SCOPED_TRACE(deep.name);
    WriteFile(file, R"({"app": {"name": "Deep"}, "deep": )" + deep.text + "}");
    EngineOptions options;
    options.headless = true;
    options.settingsFile = file;
    options.dataDir = folder.path / "data";
    std::string error;
    EXPECT_EQ(Engine::Create(options, error), nullptr);
    EXPECT_EQ(error, "Settings file is not a JSON object: " + file.string());
  }
  // The game's own settings with a member as deep as may be still start.
  const std::string own = ReadFile(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "settings.json");
  // The splice below swaps the file's first character for a new opening with the deep member in
  // front, so `{"app": 1}` would become `{"deep": ..., "app": 1}`. That only works if the first
  // character is the brace.
  ASSERT_EQ(own.front(), '{');
  WriteFile(file, R"({"deep": )" + DeepestReadableValue(1) + "," + own.substr(1));
  EngineOptions options;
  options.headless = true;
  options.settingsFile = file;
  options.dataDir = folder.path / "data";
  std::string error;
  EXPECT_NE(Engine::Create(options, error), nullptr) << error;
}

TEST(OutsideJson, TooDeepPreferenceStoreStartsEmptyAndIsWrittenAfresh) {
  TempFolder folder;
  const auto file = folder.path / "preferences.json";
  for (const auto& deep : TooDeepValues(1)) {
    SCOPED_TRACE(deep.name);
    WriteFile(file, R"({"deep": )" + deep.text + R"(, "name": "Señor"})");
    {
      // This store's life ends with the block, so the 7 read afterwards by a second store has to
      // come from the file.
      Preferences prefs(file);
      EXPECT_FALSE(prefs.HasKey("name"));
      prefs.SetInt("count", 7);
    }
    EXPECT_EQ(Preferences(file).GetInt("count"), 7);
  }
  // "name" stands after the deep value, so it is found only if the parse got through that value.
  WriteFile(file, R"({"deep": )" + DeepestReadableValue(1) + R"(, "name": "Señor"})");
  EXPECT_EQ(Preferences(file).GetString("name"), "Señor");
}

TEST(OutsideJson, TooDeepSceneFileBuildsNothingAndNamesTheFile) {
  TempFolder folder;
  // Declared before the harness, so it outlives the scene that is given its address.
  AssetStore assets(folder.path);
  Tessarine::Testing::Harness h;
  h.scene().Provide<AssetStore>(&assets);
  int n = 0;
  for (const auto& deep : TooDeepValues(3)) {
    SCOPED_TRACE(deep.name);
    // A builder reads a file once; each case has a file of its own.
    const std::string address = "Scenes/Deep" + std::to_string(++n) + ".json";
    // Three containers are open around the value: the outer object, the array and the root object.
    // Hence the 3 passed to TooDeepValues.
    WriteFile(folder.path / address, R"({"objects": [{"name": "Root", "tag": )" + deep.text + "}]}");
    std::string error;
    EXPECT_FALSE(h.engine().sceneBuilder().Build(address, error));
    // rfind from position 0 tests for a prefix; the parser's own words after it are left free.
    EXPECT_EQ(error.rfind(address + ": not valid JSON: ", 0), 0u) << error;
    EXPECT_EQ(h.scene().Find("Root", true), nullptr);
  }
  h.scene().Provide<AssetStore>(&h.engine().assets());
}

/*
 * Holds the player's state in memory, changes it through small accessors, and keeps it in one
 * encrypted file. Init comes first, since it sets the folder and the key; RetrieveLocalData then
 * returns a record, and the accessors reach the loaded one through Data(), which throws while
 * there is none. Setters change memory only, and SaveLocalData puts the whole record on disk. Some
 * setters also leave an entry in cloudData. Per-language data such as categories and bingo lives
 * in JSON trees whose lookups answer null for a gap, which readers turn into 0, false or an empty
 * result.
 */
#include "retention/RetentionManager.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "core/Helper.h"
#include "core/MainManager.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Crypto.h"
#include "platform/system/DurableFile.h"
#include "platform/system/Log.h"
#include "platform/system/Numbers.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/text/Utf8.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Retention {

namespace Constants = Core::Constants;
using Platform::Json;

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr const char* SAVE_OPERATION = "SaveLocalData";
constexpr const char* RETRIEVE_OPERATION = "RetrieveLocalData";

// The pairs of numbers the challenge-category banner's sub-text may show.
constexpr std::array<std::array<int32_t, 2>, 7> BANNER_SUBTEXT_PAIRS{{{1, 3}, {2, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 5}, {1, 6}}};

// Reward map ids handed out once the first pool has run dry.
constexpr std::array<int32_t, 5> REWARD_MAP_IDS{1, 2, 3, 4, 5};

// C++ division rounds toward zero, which would put the last second before 1970 in the same day as
// the first one after it. FloorDiv(-1, 86400) gives q = 0 with remainder -1, the signs differ, and
// the result becomes -1; FloorDiv(-86400, 86400) divides evenly and stays -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::string Key(std::string_view view) { return std::string(view); }

// A whole-number member of a progress record; 0 when absent or not a whole number that fits.
template <typename Int>
Int ReadWhole(const Json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  return it == object.end() ? 0 : Platform::WholeNumberFromJson<Int>(*it).value_or(0);
}

// The width decides what fits: 3000000000 reads as 0 through ReadInt and as itself through
// ReadLong, so Unix times go through ReadLong.
int ReadInt(const Json& object, const char* key) { return ReadWhole<int>(object, key); }
int64_t ReadLong(const Json& object, const char* key) { return ReadWhole<int64_t>(object, key); }

// One more on a stored counter, which stays at its maximum rather than wrapping.
template <typename Int>
void CountOne(Int& counter) {
  counter = Platform::SaturatingAdd(counter, 1);
}

// The completions and best-time keys of a difficulty; null for a value outside the three.
std::pair<const char*, const char*> InfiniteKeys(Constants::GameDifficulty difficulty) {
  switch (difficulty) {
    case Constants::GameDifficulty::EASY: return {"ec", "ebs"};
    case Constants::GameDifficulty::MEDIUM: return {"mc", "mbs"};
    case Constants::GameDifficulty::HARD: return {"hc", "hbs"};
  }
  return {nullptr, nullptr};
}

// The system facts a crash report carries.
std::pair<std::string, std::string> SystemAndModel() {
  struct utsname u{};
  if (::uname(&u) != 0) return {"unknown", "unknown"};
  return {std::string(u.sysname) + " " + u.release, u.machine};
}

// The innermost cause of a nested exception, or "none".
std::string InnerMessage(const std::exception& e) {
  try {
    // Throws the cause stored by std::throw_with_nested, one level down, and simply returns when e
    // carries none. SaveLocalData wraps a FileWriteError this way, so its text ends up as the
    // inner exception of the report.
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    return inner.what();
  } catch (...) {
    return "unknown";
  }
  return "none";
}

bool IsWhiteSpaceSequence(std::string_view sequence) {
  const std::u32string cps = Platform::Utf8::ToCodePoints(sequence);
  return cps.size() == 1 && Platform::Utf8::IsWhiteSpace(cps[0]);
}

// The text without Unicode white space (no-break and wide spaces too) at either end, as the
// plain-JSON test of an earlier version's save trims it; the bytes between are kept as they are.
std::string TrimmedView(std::string_view text) {
  // Length of a UTF-8 sequence by its first byte: 0x7B gives 1, 0xC2 gives 2, 0xE3 gives 3. A
  // stray continuation byte, such as 0xA0, counts as 1 and is then tested alone.
  const auto sequenceLength = [](unsigned char lead) -> size_t {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
  };
  size_t a = 0, b = text.size();
  while (a < b) {
    const size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[a])), b - a);
    if (!IsWhiteSpaceSequence(text.substr(a, n))) break;
    a += n;
  }
  while (b > a) {
    // Going backwards, the start of the last character is found by stepping over at most three
    // continuation bytes (10xxxxxx). For } followed by a no-break space the bytes are 7D C2 A0:
    // start moves from A0 to C2, the pair is white space, and b drops to 1.
    size_t start = b - 1;
    while (start > a && b - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    if (!IsWhiteSpaceSequence(text.substr(start, b - start))) break;
    b = start;
  }
  return std::string(text.substr(a, b - a));
}

// The text of a plain-JSON save of an earlier version, parsed; nothing when the trimmed text is not
// JSON wrapped in {} or []. Parsing quietly: a parser message may quote the save.
std::optional<Json> ParsePlainJson(std::string_view text) {
  const std::string trimmed = TrimmedView(text);
  if (trimmed.empty()) return std::nullopt;
  // The encrypted form is Base64, whose alphabet has no braces or brackets, so the outer
  // characters alone tell the two kinds of file apart. A bracketed array gets through here and is
  // refused later by LocalDataFromJson.
  const bool braced = trimmed.front() == '{' && trimmed.back() == '}';
  const bool bracketed = trimmed.front() == '[' && trimmed.back() == ']';
  if (!braced && !bracketed) return std::nullopt;
  return Platform::ParseJson(trimmed);
}

// A state file that is there but cannot be opened or read (permissions, a folder in its place,
// a failing disk): its content may well be whole, so unlike bad content it is not moved aside.
class StateFileIoError : public std::runtime_error {
 public:
  StateFileIoError(const std::string& what, int error_)
      : std::runtime_error(what + ": " + std::strerror(error_)), error(error_) {}
  int error;
};

// The file's bytes; nothing when there is no file. Throws StateFileIoError.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // errno is copied at once, because building the message string may change it.
    const int error = errno;
    // Only a missing file counts as no save. Any other failure is thrown, so that an existing
    // state is not mistaken for a first start.
    if (error == ENOENT) return std::nullopt;
    throw StateFileIoError("could not open " + name + " for reading", error);
  }
  std::string bytes;
  char buffer[1 << 14];
  while (true) {
    // Reads in pieces of up to 16384 bytes until read returns 0, the end of the file. A folder in
    // the file's place can be opened for reading and fails here with EISDIR instead.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw StateFileIoError("could not read " + name, error);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start

void RetentionManager::Init(Core::MainManager* mainManager_) {
  // The service pointers are copied once, so MainManager must have filled its own before this
  // runs. A null main manager is accepted: the pointers become null, ReportError writes to the log
  // instead, and the save and load methods skip their notices.
  mainManager = mainManager_;
  assetsManager = mainManager ? mainManager->assetsManager : nullptr;
  webReqManager = mainManager ? mainManager->webReqManager : nullptr;
  firebaseManager = mainManager ? mainManager->firebaseManager : nullptr;
  const auto* app = scene().Service<Platform::Application>();
  if (!app) throw std::logic_error("RetentionManager needs the application service");
  if (app->identifier.empty()) throw std::runtime_error("the setting app.identifier is empty: no key for the local save");
  // The folder and the key are needed by SaveLocalData and RetrieveLocalData, so Init has to
  // finish before either is called.
  dataFolder_ = app->persistentDataPath();
  seKey = BuildSeKey(app->identifier);
}

// Derives the AES key from the application identifier: reverse the text, hash it with SHA-256 to
// 32 bytes, write those as 64 hex digits and keep the first 32. The 32 characters themselves are
// the key bytes, which makes it an AES-256 key. Changing the identifier or any step gives another
// key, and state files already written no longer decrypt.
std::string RetentionManager::BuildSeKey(std::string_view applicationIdentifier) {
  const std::string reversed = Core::Helper::ReverseString(applicationIdentifier);
  const std::string hex = Platform::Crypto::HexEncode(Platform::Crypto::Sha256(Platform::Crypto::AsBytes(reversed)), true);
  return hex.substr(0, 32);
}

Platform::Clock& RetentionManager::clock() const {
  auto* c = scene().Service<Platform::Clock>();
  if (!c) throw std::logic_error("RetentionManager needs the clock service");
  return *c;
}

Platform::Random& RetentionManager::random() const {
  auto* r = scene().Service<Platform::Random>();
  if (!r) throw std::logic_error("RetentionManager needs the random service");
  return *r;
}

// Unlike the clock and the random source, this one is optional: without a service in the scene the
// real file system is used.
Platform::FileSystem& RetentionManager::fileSystem() const {
  auto* fs = scene().Service<Platform::FileSystem>();
  return fs ? *fs : Platform::FileSystem::Real();
}

// The gate to the state for the accessors below. It throws instead of making a default record,
// because changes to such a record could then be saved over the player's real file. The reference
// lasts until localData is replaced or cleared.
LocalData& RetentionManager::Data() {
  if (!localData) throw std::logic_error("the player state has not been loaded");
  return *localData;
}

const LocalData& RetentionManager::Data() const {
  if (!localData) throw std::logic_error("the player state has not been loaded");
  return *localData;
}

// ---------------------------------------------------------------------------------------------
// The local file

std::string RetentionManager::EncryptAES(std::string_view dataString) const {
  namespace C = Platform::Crypto;
  // A fresh random IV for each call makes two saves of the same state differ in their bytes.
  // DecryptAES expects the IV as the first 16 bytes of the decoded text, ahead of the cipher
  // blocks.
  const C::Bytes iv = C::RandomBytes(C::AES_BLOCK_SIZE);
  return C::AesCbcEncryptToBase64(C::AsBytes(seKey), iv, C::AsBytes(dataString));
}

std::string RetentionManager::DecryptAES(std::string_view dataString) const {
  namespace C = Platform::Crypto;
  const C::Bytes bytes = C::Base64Decode(dataString);
  // Taking the first AES_BLOCK_SIZE bytes of a shorter span is undefined behaviour, so the length
  // is tested before the split. A file that decodes to 10 bytes, say, ends here as a CryptoError,
  // which RetrieveLocalData wraps.
  if (bytes.size() < C::AES_BLOCK_SIZE)
    throw C::CryptoError("encrypted state of " + std::to_string(bytes.size()) + " bytes is shorter than its IV");
  const std::span<const uint8_t> all(bytes);
  return C::AsText(C::AesCbcDecrypt(C::AsBytes(seKey), all.first(C::AES_BLOCK_SIZE), all.subspan(C::AES_BLOCK_SIZE)));
}

// Serialises, encrypts and replaces the state file; a failure along the way is reported and
// returned as false rather than thrown. Call it after changes that must survive a restart, since
// the setters do not write.
bool RetentionManager::SaveLocalData() {
  // Set by RetrieveLocalData when the file exists but could not be read. Writing now would replace
  // a state that may be whole with one that began from nothing.
  if (isStateFileKeptOff_) {
    Platform::Log::Warn("not saved: the state file could not be read at start and is kept as it is");
    return false;
  }
  try {
    LocalData& data = Data();
    // The time is stamped before the text is made so that the file holds it; it stays changed in
    // memory even when the write fails.
    data.localDataLastSaveTime = clock().UnixSeconds();
    // Broken UTF-8 in a stored text (a provider's name, say) becomes U+FFFD rather than
    // failing the save.
    const std::string text = LocalDataToText(data);
    const std::string encrypted = EncryptAES(text);
    const std::filesystem::path file = Constants::LOCAL_FILE_PATH_STATE(dataFolder_);
    try {
      Platform::ReplaceFileDurably(fileSystem(), file, encrypted);
    } catch (const Platform::FileWriteError& e) {
      // Only a failed write is told to the main manager, with the folder and the error; failures
      // before it, such as a state not yet loaded, are just reported.
      if (mainManager) mainManager->TellSaveFailed(file.parent_path(), e.error());
      // Wraps the FileWriteError instead of replacing it: the outer text says what failed and
      // InnerMessage finds why.
      std::throw_with_nested(std::runtime_error("writing the state file failed"));
    }
    return true;
  } catch (const std::exception& e) {
    // Data() may be what threw, so localData is looked at directly here; calling Data() again
    // would throw out of the handler.
    const LocalData* data = localData ? &*localData : nullptr;
    ReportError(SAVE_OPERATION, e.what(), InnerMessage(e), data ? data->userID : "", data ? data->authP : "");
    return false;
  }
}

// Returns the loaded record and leaves storing it to the caller. Nothing comes back in three cases
// that differ in their effect: no save yet, which is no error; a file that cannot be read, which
// blocks later saves; and a file with bad content, which is moved aside so that saving can go on.
std::optional<LocalData> RetentionManager::RetrieveLocalData() {
  const std::filesystem::path folder = Constants::LOCAL_DIR_PATH_SAVE(dataFolder_);
  const std::filesystem::path file = Constants::LOCAL_FILE_PATH_STATE(dataFolder_);
  std::error_code ec;
  // The error_code overloads keep a file-system failure from throwing here. With no folder there
  // can be no state file, so the folder is made for the first save and the read is skipped.
  if (!std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) Platform::Log::Warn("could not create the save folder: " + ec.message());
    return std::nullopt;
  }

  std::optional<std::string> read;
  try {
    read = ReadWholeFile(file);
  } catch (const StateFileIoError& e) {
    isStateFileKeptOff_ = true;
    ReportError(RETRIEVE_OPERATION, e.what(), "none", "", "", "the file is left where it is and not saved over");
    if (mainManager) mainManager->TellSavedProgressUnreadable(file, e.error);
    return std::nullopt;
  }
  if (!read) return std::nullopt;

  try {
    const std::string& text = *read;
    std::optional<Json> json = ParsePlainJson(text);  // a plain file of an earlier version
    if (!json) {
      std::string decrypted;
      try {
        decrypted = DecryptAES(text);
      } catch (const Platform::Crypto::CryptoError&) {
        std::throw_with_nested(std::runtime_error("decrypting the state file failed"));
      }
      Platform::JsonError parseError;
      json = Platform::ParseJson(decrypted, &parseError);
      // The parser's own message quotes the text; only the position is reported.
      if (!json)
        throw LocalDataError("the decrypted state is not JSON (error at byte " + std::to_string(parseError.byte) + ")");
    }
    return LocalDataFromJson(*json);
  } catch (const std::exception& e) {
    // Keeping the file under its name would let the next save write over it, so it is put aside
    // first; the text returned about that goes into the report as its note. No user id is
    // reported, as no record was loaded.
    const std::string kept = KeepUnreadableFileAside(file);
    ReportError(RETRIEVE_OPERATION, e.what(), InnerMessage(e), "", "", kept);
    return std::nullopt;
  }
}

std::string RetentionManager::KeepUnreadableFileAside(const std::filesystem::path& file) {
  return Platform::KeepUnreadableFileAside(fileSystem(), file, clock().UnixSeconds());
}

// Builds one line and sends it to Crashlytics, or to the log when there is no Firebase manager.
// Messages and notes go in word for word, so callers must not put saved values in them; the parse
// error above gives only a byte position for that reason. An empty note adds nothing, not even its
// comma.
void RetentionManager::ReportError(std::string_view operation, std::string_view message, std::string_view inner,
                                   std::string_view userID, std::string_view authP, std::string_view note) const {
  const auto [os, model] = SystemAndModel();
  std::string report = "caught " + std::string(operation) + " error - message: " + std::string(message) +
                       ", stacktrace: none, inner exception: " + std::string(inner) + ", os: " + os +
                       ", device model: " + model + ", user id: " + std::string(userID) +
                       ", provider: " + std::string(authP);
  if (!note.empty()) report += ", " + std::string(note);
  if (firebaseManager) firebaseManager->CrashlyticsLogException(report);
  else Platform::Log::Warn("crash report: " + report);
}

// ---------------------------------------------------------------------------------------------
// Category progress

Json* RetentionManager::CategoryEntry(const std::string& categoryKey, const std::string& langCode) {
  // Walks language, then category, and gives null at the first level that is missing or not an
  // object. It uses find, because operator[] would insert the missing keys as null. The pointer
  // leads into categoryData and is meant for use at once, before the tree changes.
  Json& all = Data().categoryData;
  if (!all.is_object()) return nullptr;
  auto lang = all.find(langCode);
  if (lang == all.end() || !lang->is_object()) return nullptr;
  auto entry = lang->find(categoryKey);
  if (entry == lang->end() || !entry->is_object()) return nullptr;
  return &*entry;
}

const Json* RetentionManager::CategoryEntry(const std::string& categoryKey, const std::string& langCode) const {
  const Json& all = Data().categoryData;
  if (!all.is_object()) return nullptr;
  auto lang = all.find(langCode);
  if (lang == all.end() || !lang->is_object()) return nullptr;
  auto entry = lang->find(categoryKey);
  if (entry == lang->end() || !entry->is_object()) return nullptr;
  return &*entry;
}

Json* RetentionManager::Progression(const std::string& categoryKey, const std::string& langCode) {
  Json* entry = CategoryEntry(categoryKey, langCode);
  if (!entry) {
    // Every caller unlocks first; writing here would unlock the category by accident.
    Platform::Log::Warn("progress of a locked category not stored: " + categoryKey + " (" + langCode + ")");
    return nullptr;
  }
  // Inserts a null "prg" when there is none, and the next line turns that, or any other
  // non-object, into an empty object. The caller can then index a non-null result without looking
  // further.
  Json& prg = (*entry)["prg"];
  if (!prg.is_object()) prg = Json::object();
  return &prg;
}

// The reader behind the progress getters. A locked category, a missing "prg", a missing key and a
// value that is not a fitting whole number all read as 0, so a getter cannot tell them apart.
int RetentionManager::ReadProgression(const std::string& categoryKey, const std::string& langCode,
                                      const char* key) const {
  const Json* entry = CategoryEntry(categoryKey, langCode);
  if (!entry) return 0;
  auto prg = entry->find("prg");
  return prg == entry->end() ? 0 : ReadInt(*prg, key);
}

void RetentionManager::WriteProgression(const std::string& categoryKey, const std::string& langCode, const char* key,
                                        int value) {
  if (Json* prg = Progression(categoryKey, langCode)) (*prg)[key] = value;
}

// A key not stored yet reads as 0: adding 30 to a missing "ts" stores 30, and adding 30 again
// stores 60.
void RetentionManager::AddToProgression(const std::string& categoryKey, const std::string& langCode, const char* key,
                                        int amount) {
  // A counter at its maximum stays there rather than wrapping.
  WriteProgression(categoryKey, langCode, key,
                   Platform::SaturatingAdd(ReadProgression(categoryKey, langCode, key), amount));
}

// Unlocks a category by giving it an entry, which CategoryEntry and the setters require. The entry
// is replaced whole, so a second call puts an already unlocked category back to level 1 and drops
// its infinite records. categoryData starts as null and becomes an object at the first unlock.
void RetentionManager::SetCategoryDefaults(const std::string& categoryKey, const std::string& langCode,
                                           bool isSkipCloudData) {
  Json& all = Data().categoryData;
  if (!all.is_object()) all = Json::object();
  Json& lang = all[langCode];
  if (!lang.is_object()) lang = Json::object();
  lang[categoryKey] = Json{{"prg", Json{{"lvl", 1}}}, {"inf", Json::object()}};
  // cloudData gets null under the categories key, not the progress itself, while the balance
  // setters below store their number. With isSkipCloudData no entry is made.
  if (!isSkipCloudData) cloudData[Key(Constants::DB_KEY_CATEGORIES)] = nullptr;
}

// An unlocked category starts at 1, so 0 means it is locked or holds no usable level.
int RetentionManager::GetProgressionLevelNum(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "lvl");
}

void RetentionManager::SetProgressionLevelNum(const std::string& categoryKey, int levelNum, const std::string& langCode,
                                              bool isSkipCloudData) {
  Json* prg = Progression(categoryKey, langCode);
  // Leaving before cloudData is touched keeps a level that was not stored from getting a cloud
  // entry.
  if (!prg) return;
  (*prg)["lvl"] = levelNum;
  if (!isSkipCloudData) cloudData[Key(Constants::DB_KEY_CATEGORIES)] = nullptr;
}

// Flags in "prg" are kept as 1 and 0, so they share the whole-number reader with the counters.
bool RetentionManager::GetProgressionIsReset(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "rst") == 1;
}

void RetentionManager::SetProgressionIsReset(const std::string& categoryKey, bool isReset, const std::string& langCode) {
  WriteProgression(categoryKey, langCode, "rst", isReset ? 1 : 0);
}

bool RetentionManager::GetProgressionIsTutorial(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "tut") == 1;
}

void RetentionManager::SetProgressionIsTutorial(const std::string& categoryKey, const std::string& langCode) {
  WriteProgression(categoryKey, langCode, "tut", 1);
}

int RetentionManager::GetProgressionRewardMapID(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "rm");
}

// Assigns a map id to the category. A tutorial category, or the first category ever to get one,
// takes 1. The others take from progRewardMapIDsArray: 2, 3, 4, 5 in order with the default pool,
// then at random from 1 to 5, each id once before the pool fills again.
void RetentionManager::SetProgressionRewardMapID(const std::string& categoryKey, const std::string& langCode) {
  Json* prg = Progression(categoryKey, langCode);
  // Checked before the pool is used, so a locked category takes no id out of it.
  if (!prg) return;
  LocalData& data = Data();
  int id = 1;
  if (ReadInt(*prg, "tut") == 1 || !data.isFirstProgRewardMapSet) {
    data.isFirstProgRewardMapSet = true;
  } else {
    std::vector<int32_t>& pool = data.progRewardMapIDsArray;
    if (pool.empty()) {
      pool.assign(REWARD_MAP_IDS.begin(), REWARD_MAP_IDS.end());
      data.isRandomProgRewardMapID = true;
    }
    // Range excludes its upper bound, so with five ids the index runs from 0 to 4. Before the
    // first refill, index 0 keeps the pool's own order.
    const int index = data.isRandomProgRewardMapID ? random().Range(0, static_cast<int>(pool.size())) : 0;
    id = pool[static_cast<size_t>(index)];
    pool.erase(pool.begin() + index);
  }
  (*prg)["rm"] = id;
}

int RetentionManager::GetProgressionTimeSpent(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "ts");
}

void RetentionManager::SetProgressionTimeSpent(const std::string& categoryKey, int seconds, const std::string& langCode) {
  WriteProgression(categoryKey, langCode, "ts", seconds);
}

void RetentionManager::AddToProgressionTimeSpent(const std::string& categoryKey, int seconds,
                                                 const std::string& langCode) {
  AddToProgression(categoryKey, langCode, "ts", seconds);
}

int RetentionManager::GetProgressionPuzzlesFailed(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "pf");
}

void RetentionManager::SetProgressionPuzzlesFailed(const std::string& categoryKey, int count,
                                                   const std::string& langCode) {
  WriteProgression(categoryKey, langCode, "pf", count);
}

void RetentionManager::IncrementProgressionPuzzlesFailed(const std::string& categoryKey, const std::string& langCode) {
  AddToProgression(categoryKey, langCode, "pf", 1);
}

int RetentionManager::GetProgressionExtendTimeCount(const std::string& categoryKey, const std::string& langCode) const {
  return ReadProgression(categoryKey, langCode, "et");
}

void RetentionManager::SetProgressionExtendTimeCount(const std::string& categoryKey, int count,
                                                     const std::string& langCode) {
  WriteProgression(categoryKey, langCode, "et", count);
}

void RetentionManager::IncrementProgressionExtendTimeCount(const std::string& categoryKey,
                                                           const std::string& langCode) {
  AddToProgression(categoryKey, langCode, "et", 1);
}

int RetentionManager::GetInfiniteCompletionCount(const std::string& categoryKey,
                                                 Constants::GameDifficulty difficulty,
                                                 const std::string& langCode) const {
  const auto [countKey, bestKey] = InfiniteKeys(difficulty);
  const Json* entry = CategoryEntry(categoryKey, langCode);
  if (!entry || !countKey) return 0;
  auto inf = entry->find("inf");
  return inf == entry->end() ? 0 : ReadInt(*inf, countKey);
}

int RetentionManager::GetInfiniteBestSeconds(const std::string& categoryKey, Constants::GameDifficulty difficulty,
                                             const std::string& langCode) const {
  const auto [countKey, bestKey] = InfiniteKeys(difficulty);
  const Json* entry = CategoryEntry(categoryKey, langCode);
  if (!entry || !bestKey) return 0;
  auto inf = entry->find("inf");
  return inf == entry->end() ? 0 : ReadInt(*inf, bestKey);
}

// Adds to the completion count and keeps the lowest time. The two are independent: a slower run
// still counts, and a completionCountToAdd of 0 can still set a better time.
void RetentionManager::SetInfiniteCompletion(const std::string& categoryKey, Constants::GameDifficulty difficulty,
                                             int seconds, const std::string& langCode, int completionCountToAdd) {
  const auto [countKey, bestKey] = InfiniteKeys(difficulty);
  Json* entry = CategoryEntry(categoryKey, langCode);
  if (!entry || !countKey) {
    Platform::Log::Warn("infinite record of a locked category not stored: " + categoryKey + " (" + langCode + ")");
    return;
  }
  Json& inf = (*entry)["inf"];
  if (!inf.is_object()) inf = Json::object();
  inf[countKey] = Platform::SaturatingAdd(ReadInt(inf, countKey), completionCountToAdd);
  // contains comes first because a missing best reads as 0, which no time could beat. With 95
  // stored, 80 replaces it and 120 does not.
  if (!inf.contains(bestKey) || seconds < ReadInt(inf, bestKey)) inf[bestKey] = seconds;
}

void RetentionManager::SetCategoryIsFavorite(const std::string& categoryKey, bool isFavorite,
                                             const std::string& langCode) {
  auto& dict = Data().favoriteCategoryDict;
  if (!isFavorite) {
    // Removing what is not there changes nothing, not even an empty list for the language.
    if (!dict) return;
    auto lang = dict->find(langCode);
    if (lang == dict->end()) return;
    std::vector<std::string>& list = lang->second;
    auto it = std::find(list.begin(), list.end(), categoryKey);
    if (it != list.end()) list.erase(it);
    return;
  }
  // The dictionary is null until the first favourite of any language; operator[] then makes the
  // list for a new language.
  if (!dict) dict.emplace();
  std::vector<std::string>& list = (*dict)[langCode];
  if (std::find(list.begin(), list.end(), categoryKey) == list.end()) list.push_back(categoryKey);
}

bool RetentionManager::GetCategoryIsFavorite(const std::string& categoryKey, const std::string& langCode) const {
  const auto list = GetFavoriteCategoryList(langCode);
  return std::find(list.begin(), list.end(), categoryKey) != list.end();
}

int RetentionManager::GetFavoriteCategoryCount(const std::string& langCode) const {
  return static_cast<int>(GetFavoriteCategoryList(langCode).size());
}

// A null dictionary and an unknown language both give an empty list. The result is a copy, so
// changes to it do not reach the state.
std::vector<std::string> RetentionManager::GetFavoriteCategoryList(const std::string& langCode) const {
  const auto& dict = Data().favoriteCategoryDict;
  if (!dict) return {};
  auto it = dict->find(langCode);
  return it == dict->end() ? std::vector<std::string>{} : it->second;
}

// ---------------------------------------------------------------------------------------------
// Account identity

void RetentionManager::SetAuthProps(const std::string& userID, const std::string& authP) {
  Data().userID = userID;
  Data().authP = authP;
}

// Name, email and picture stay; ClearUserInfo removes those.
void RetentionManager::ClearAuthProps() { SetAuthProps("", ""); }
// Only the user id is tested; an authP on its own does not count as signed in.
bool RetentionManager::CheckIfAuthPropsSet() const { return !Data().userID.empty(); }
std::string RetentionManager::GetUserID() const { return Data().userID; }
std::string RetentionManager::GetAuthP() const { return Data().authP; }

// ---------------------------------------------------------------------------------------------
// Balances, record, profile and settings

int RetentionManager::GetHighlighterCount() const { return Data().highlighterCount; }
// The three balances also put their new number into cloudData, under one key each, so a later call
// replaces the earlier entry. No range is checked here, so callers keep counts at 0 or more; only
// the load raises negative ones.
void RetentionManager::SetHighlighterCount(int count) {
  Data().highlighterCount = count;
  cloudData[Key(Constants::DB_KEY_HIGHLIGHTERS)] = count;
}
int RetentionManager::GetKeyCount() const { return Data().keyCount; }
void RetentionManager::SetKeyCount(int count) {
  Data().keyCount = count;
  cloudData[Key(Constants::DB_KEY_KEYS)] = count;
}
int RetentionManager::GetPresentCount() const { return Data().presentCount; }
void RetentionManager::SetPresentCount(int count) {
  Data().presentCount = count;
  cloudData[Key(Constants::DB_KEY_PRESENTS)] = count;
}

int RetentionManager::GetXPCount() const { return Data().xpCount; }
// XP, wins and losses change the record alone and make no cloudData entry.
void RetentionManager::SetXPCount(int xpCount) { Data().xpCount = xpCount; }
int RetentionManager::GetWinCount() const { return Data().winCount; }
void RetentionManager::SetWinCount(int winCount) { Data().winCount = winCount; }
int RetentionManager::GetLossCount() const { return Data().lossCount; }
void RetentionManager::SetLossCount(int lossCount) { Data().lossCount = lossCount; }

// With isFirstOnly the name is cut at the first blank: "First Middle Last" gives "First". A name
// without a blank comes back whole.
std::string RetentionManager::GetFullName(bool isFirstOnly) const {
  const std::string& name = Data().fullName;
  const size_t blank = name.find(' ');
  if (isFirstOnly && blank != std::string::npos) return name.substr(0, blank);
  return name;
}
void RetentionManager::SetFullName(const std::string& value) { Data().fullName = value; }
std::string RetentionManager::GetEmail() const { return Data().email; }
void RetentionManager::SetEmail(const std::string& email) { Data().email = email; }
std::string RetentionManager::GetPicURL() const { return Data().picURL; }
void RetentionManager::SetPicURL(const std::string& value) { Data().picURL = value; }
void RetentionManager::ClearUserInfo() {
  Data().fullName.clear();
  Data().email.clear();
  Data().picURL.clear();
}

std::string RetentionManager::GetLangCode() const { return Data().langCode; }
// Callers pass a code from LANG_CODE_ARRAY; LocalDataFromJson sets others back to the default at
// the next load.
void RetentionManager::SetLangCode(const std::string& langCode) { Data().langCode = langCode; }
bool RetentionManager::GetIsSFXOn() const { return Data().isSFXOn; }
void RetentionManager::SetIsSFXOn(bool isOn) { Data().isSFXOn = isOn; }
bool RetentionManager::GetIsVibrationOn() const { return Data().isVibrationOn; }
void RetentionManager::SetIsVibrationOn(bool isOn) { Data().isVibrationOn = isOn; }
bool RetentionManager::GetIsTimerOn() const { return Data().isTimerOn; }
void RetentionManager::SetIsTimerOn(bool isTimerOn) { Data().isTimerOn = isTimerOn; }
bool RetentionManager::GetIsDarkMode() const { return Data().isDarkMode; }
void RetentionManager::SetIsDarkMode(bool isDarkMode) { Data().isDarkMode = isDarkMode; }
std::string RetentionManager::GetFCMToken() const { return Data().fcmToken; }
void RetentionManager::SetFCMToken(const std::string& fcmToken) { Data().fcmToken = fcmToken; }

// ---------------------------------------------------------------------------------------------
// Flags and counters

bool RetentionManager::GetIsFirstPresentDone() const { return Data().isFirstPresentDone; }
// The marks in this group go one way: their setters take no value, so none of them can put a mark
// back.
void RetentionManager::SetFirstPresentAsDone() { Data().isFirstPresentDone = true; }
bool RetentionManager::GetIsFirstPuzzlePresentDone() const { return Data().isFirstPuzzlePresentDone; }
void RetentionManager::SetFirstPuzzlePresentAsDone() { Data().isFirstPuzzlePresentDone = true; }
bool RetentionManager::GetIsWallpaperUnlockedDialogDone() const { return Data().isWallpaperUnlockedDialogDone; }
void RetentionManager::SetWallpaperUnlockedDialogAsDone() { Data().isWallpaperUnlockedDialogDone = true; }
bool RetentionManager::GetIsFirstDailyRewardDone() const { return Data().isFirstDailyRewardDone; }
void RetentionManager::SetFirstDailyRewardAsDone() { Data().isFirstDailyRewardDone = true; }
bool RetentionManager::GetIsTutorialDone() const { return Data().isTutorialDone; }
void RetentionManager::SetTutorialAsDone() { Data().isTutorialDone = true; }
bool RetentionManager::GetIsFirstKeyDone() const { return Data().isFirstKeyDone; }
void RetentionManager::SetFirstKeyAsDone() { Data().isFirstKeyDone = true; }
bool RetentionManager::GetIsConsentDone() const { return Data().isConsentDone; }
void RetentionManager::SetConsentAsDone() { Data().isConsentDone = true; }
bool RetentionManager::GetIsFirstBingoLetterFound() const { return Data().isFirstBingoLetterFound; }
void RetentionManager::SetIsFirstBingoLetterFound() { Data().isFirstBingoLetterFound = true; }
bool RetentionManager::GetIsPendingAppReview() const { return Data().isPendingAppReview; }
// This one runs the other way round: it starts true, and done makes it false.
void RetentionManager::SetIsPendingAppReviewAsDone() { Data().isPendingAppReview = false; }

bool RetentionManager::GetIsFirstNormalChestRewardDone() const { return Data().isFirstNormalChestRewardDone; }
void RetentionManager::SetIsFirstNormalChestRewardDone(bool value) { Data().isFirstNormalChestRewardDone = value; }
bool RetentionManager::GetIsFirstFancyChestRewardDone() const { return Data().isFirstFancyChestRewardDone; }
void RetentionManager::SetIsFirstFancyChestRewardDone(bool value) { Data().isFirstFancyChestRewardDone = value; }
bool RetentionManager::GetIsFirstInfinityChestRewardDone() const { return Data().isFirstInfinityChestRewardDone; }
void RetentionManager::SetIsFirstInfinityChestRewardDone(bool value) { Data().isFirstInfinityChestRewardDone = value; }
bool RetentionManager::GetIsPendingChallengeSlotAnim() const { return Data().isPendingChallengeSlotAnim; }
void RetentionManager::SetIsPendingChallengeSlotAnim(bool value) { Data().isPendingChallengeSlotAnim = value; }
bool RetentionManager::GetIsBannerChestRoomForceBestRewardToKey() const {
  return Data().isBannerChestRoomForceBestRewardToKey;
}
void RetentionManager::SetIsBannerChestRoomForceBestRewardToKey(bool value) {
  Data().isBannerChestRoomForceBestRewardToKey = value;
}

int64_t RetentionManager::GetStartedPuzzlesCount() const { return Data().startedPuzzlesCount; }
// These counters go up by one and stop at the top of their type. The load raises negative stored
// values to 0.
void RetentionManager::IncrementStartedPuzzlesCount() { CountOne(Data().startedPuzzlesCount); }
int64_t RetentionManager::GetSolvedSPPuzzlesCount() const { return Data().solvedSPPuzzlesCount; }
void RetentionManager::IncrementSolvedSPPuzzlesCount() { CountOne(Data().solvedSPPuzzlesCount); }
int64_t RetentionManager::GetSolvedMPPuzzlesCount() const { return Data().solvedMPPuzzlesCount; }
void RetentionManager::IncrementSolvedMPPuzzlesCount() { CountOne(Data().solvedMPPuzzlesCount); }
int64_t RetentionManager::GetLobbyScreenViewCount() const { return Data().lobbyScreenViewCount; }
void RetentionManager::IncrementLobbyScreenViewCount() { CountOne(Data().lobbyScreenViewCount); }
int64_t RetentionManager::GetWatchedRewardedAdCount() const { return Data().watchedRewardedAdCount; }
void RetentionManager::IncrementWatchedRewardedAdCount() { CountOne(Data().watchedRewardedAdCount); }
int64_t RetentionManager::GetWatchedInterstitialAdCount() const { return Data().watchedInterstitialAdCount; }
void RetentionManager::IncrementWatchedInterstitialAdCount() { CountOne(Data().watchedInterstitialAdCount); }
int64_t RetentionManager::GetSessionCount() const { return Data().sessionCount; }
void RetentionManager::IncrementSessionCount() { CountOne(Data().sessionCount); }
int RetentionManager::GetExclusiveBGDialogShowCount() const { return Data().exclusiveBGDialogShowCount; }
void RetentionManager::IncrementExclusiveBGDialogShowCount() { CountOne(Data().exclusiveBGDialogShowCount); }

int64_t RetentionManager::GetPrevAdjustEventPuzzleCompletedNum() const {
  return Data().prevAdjustEventPuzzleCompletedNum;
}
void RetentionManager::SetPrevAdjustEventPuzzleCompletedNum(int64_t value) {
  Data().prevAdjustEventPuzzleCompletedNum = value;
}
int RetentionManager::GetInfinityLevelNum() const { return Data().infinityLevelNum; }
// Stored as given; the range 0 to 31 is applied at load, not here, so callers keep within it.
void RetentionManager::SetInfinityLevelNum(int levelNum) { Data().infinityLevelNum = levelNum; }
int RetentionManager::GetBingoChestCategoryDefaultRewardCount() const {
  return Data().bingoChestCategoryDefaultRewardCount;
}
void RetentionManager::SetBingoChestCategoryDefaultRewardCount(int value) {
  Data().bingoChestCategoryDefaultRewardCount = value;
}
int RetentionManager::GetBingoChestFreeDefaultRewardCount() const { return Data().bingoChestFreeDefaultRewardCount; }
void RetentionManager::SetBingoChestFreeDefaultRewardCount(int value) { Data().bingoChestFreeDefaultRewardCount = value; }
int64_t RetentionManager::GetDynAudDialogLimitShowLastSetTime() const { return Data().dynAudDialogLimitShowLastSetTime; }
void RetentionManager::SetDynAudDialogLimitShowLastSetTime(int64_t timeNow) {
  Data().dynAudDialogLimitShowLastSetTime = timeNow;
}
int RetentionManager::GetDynAudDialogRemainingShowSessionsCount() const {
  return Data().dynAudDialogRemainingShowSessionsCount;
}
void RetentionManager::SetDynAudDialogRemainingShowSessionsCount(int value) {
  Data().dynAudDialogRemainingShowSessionsCount = value;
}
int64_t RetentionManager::GetTestDynAudDialogLimitShowLastSetTime() const {
  return Data().testDynAudDialogLimitShowLastSetTime;
}
void RetentionManager::SetTestDynAudDialogLimitShowLastSetTime(int64_t timeNow) {
  Data().testDynAudDialogLimitShowLastSetTime = timeNow;
}
int RetentionManager::GetTestDynAudDialogRemainingShowSessionsCount() const {
  return Data().testDynAudDialogRemainingShowSessionsCount;
}
void RetentionManager::SetTestDynAudDialogRemainingShowSessionsCount(int value) {
  Data().testDynAudDialogRemainingShowSessionsCount = value;
}
Json RetentionManager::GetAchievementsData() const { return Data().achievementsData; }
void RetentionManager::SetAchievementsData(const Json& data) { Data().achievementsData = data; }
int RetentionManager::GetCohortNum() const { return Data().cohortNum; }
// The upper bound is excluded, so this draws 1 to 10. Each call draws anew and can move a player
// who already has a cohort, so callers check for 0 first.
void RetentionManager::SetCohortNum() { Data().cohortNum = random().Range(1, 11); }

// ---------------------------------------------------------------------------------------------
// Times and daily tests

bool RetentionManager::IsLaterLocalDay(int64_t storedTime) const {
  const Platform::Clock& c = clock();
  const int64_t now = c.UnixSeconds();
  // A clock set back to before the stored time gives false, so turning it back opens nothing new.
  if (now <= storedTime) return false;
  // Days are counted in local time, each moment with its own UTC offset. At an offset of 3600,
  // 82799 falls on day 0 (86399 local) and 82800 on day 1 (86400 local), so one second is enough
  // for a new day.
  const int64_t nowDay = FloorDiv(now + c.LocalUtcOffsetSeconds(now), SECONDS_PER_DAY);
  // A stored time may be anything a file held, down to INT64_MIN: its local time must not wrap.
  const int64_t storedDay =
      FloorDiv(Platform::SaturatingAdd(storedTime, c.LocalUtcOffsetSeconds(storedTime)), SECONDS_PER_DAY);
  return nowDay != storedDay;
}

int RetentionManager::RemainingSecondsUntil(int64_t unixSeconds) const {
  // The subtraction is done in double and only the difference goes to float. A float holds
  // present-day Unix times in steps of 128 seconds, far too coarse for a countdown.
  const float left = static_cast<float>(static_cast<double>(unixSeconds) - clock().UnixTime());
  // Rounding up keeps 0 for a time that has come: 0.2 seconds left gives 1.
  const float up = std::ceil(left);
  if (!(up > 0.0f)) return 0;
  // The limit as a float is 2147483648, one above the largest int; converting that or more to int
  // is undefined, so it is capped first.
  if (up >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(up);
}

int64_t RetentionManager::MinutesFromNow(int minutes) const {
  // Widened before the multiplication: 40000000 minutes are 2400000000 seconds, more than an int
  // holds.
  return clock().UnixSeconds() + static_cast<int64_t>(minutes) * 60;
}

void RetentionManager::SetDailyPuzzleCompletedTime() { Data().dailyPuzzleCompletedTime = clock().UnixSeconds(); }
// The default 0 counts as an earlier day, so a new player may play at once.
bool RetentionManager::CheckIfCanPlayDailyPuzzle() const { return IsLaterLocalDay(Data().dailyPuzzleCompletedTime); }
void RetentionManager::SetDailyRewardReceivedTime() { Data().dailyRewardReceivedTime = clock().UnixSeconds(); }
bool RetentionManager::CheckIfCanShowDailyReward() const { return IsLaterLocalDay(Data().dailyRewardReceivedTime); }
void RetentionManager::SetHighlighterToastLastShowTime() { Data().highlighterToastLastShowTime = clock().UnixSeconds(); }
int64_t RetentionManager::GetHighlighterToastLastShowTime() const { return Data().highlighterToastLastShowTime; }

std::vector<Json> RetentionManager::GetChallengeArray() const { return Data().challengeArray; }
void RetentionManager::SetChallengeArray(const std::vector<Json>& challengeArray) {
  Data().challengeArray = challengeArray;
}

void RetentionManager::SetChallengesExpireTime() {
  // The next UTC midnight, unlike the daily puzzle, which goes by the local day. 100000 lies in
  // day 1, so the result is 2 * 86400 = 172800; exactly at a midnight a whole day is given.
  Data().challengesExpireTime = (FloorDiv(clock().UnixSeconds(), SECONDS_PER_DAY) + 1) * SECONDS_PER_DAY;
}

bool RetentionManager::CheckIfChallengesExpired() const {
  // The last second counts as expired already: 0.5 seconds left gives true, 1.0 gives false. An
  // expiry never set is 0 and gives true as well.
  return static_cast<double>(Data().challengesExpireTime) - clock().UnixTime() < 1.0;
}

std::string RetentionManager::GetChallengesRemainingClockTimeTillExpire() const {
  const double left = static_cast<double>(Data().challengesExpireTime) - clock().UnixTime();
  if (!(left >= 60.0)) return "< 00:01";
  // The cap keeps the conversion from double within int64_t for any stored time. 3725.9 seconds
  // become 3725, then hour 1 and minute 62 % 60 = 2, shown as 01:02.
  const int64_t whole = static_cast<int64_t>(std::min(left, 9.0e15));
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(whole / 3600 % 24), static_cast<int>(whole / 60 % 60));
  return text;
}

// The banner times are stored as absolute seconds, so they run on while the app is closed. Set to
// 30 minutes at 1000, this stores 2800; at 1600.5 the getter finds 1199.5 left and returns 1200.
// At 0 the wait is over.
void RetentionManager::SetBannerFreeHighlightersAvailableTime(int minutesFromNow) {
  Data().bannerFreeHighlightersAvailableTime = MinutesFromNow(minutesFromNow);
}
int RetentionManager::GetBannerFreeHighlightersAvailableRemainingSeconds() const {
  return RemainingSecondsUntil(Data().bannerFreeHighlightersAvailableTime);
}
void RetentionManager::SetBannerFreeKeyAvailableTime(int minutesFromNow) {
  Data().bannerFreeKeyAvailableTime = MinutesFromNow(minutesFromNow);
}
int RetentionManager::GetBannerFreeKeyAvailableRemainingSeconds() const {
  return RemainingSecondsUntil(Data().bannerFreeKeyAvailableTime);
}
void RetentionManager::SetBannerFreePresentAvailableTime(int minutesFromNow) {
  Data().bannerFreePresentAvailableTime = MinutesFromNow(minutesFromNow);
}
int RetentionManager::GetBannerFreePresentAvailableRemainingSeconds() const {
  return RemainingSecondsUntil(Data().bannerFreePresentAvailableTime);
}
void RetentionManager::SetBannerChallengeCategoryResetTime(int minutesFromNow) {
  Data().bannerChallengeCategoryResetTime = MinutesFromNow(minutesFromNow);
}
int RetentionManager::GetBannerChallengeCategoryRemainingSeconds() const {
  return RemainingSecondsUntil(Data().bannerChallengeCategoryResetTime);
}
void RetentionManager::SetBannerDoubleRewardsResetTime(int minutesFromNow) {
  Data().bannerDoubleRewardsResetTime = MinutesFromNow(minutesFromNow);
}
int RetentionManager::GetBannerDoubleRewardsRemainingSeconds() const {
  return RemainingSecondsUntil(Data().bannerDoubleRewardsResetTime);
}
void RetentionManager::SetBannerChestRoomAvailableTime(int minutesFromNow) {
  Data().bannerChestRoomAvailableTime = MinutesFromNow(minutesFromNow);
}
int RetentionManager::GetBannerChestRoomAvailableRemainingSeconds() const {
  return RemainingSecondsUntil(Data().bannerChestRoomAvailableTime);
}
std::string RetentionManager::GetBannerChallengeCategoryKey() const { return Data().bannerChallengeCategoryKey; }
void RetentionManager::SetBannerChallengeCategoryKey(const std::string& categoryKey) {
  Data().bannerChallengeCategoryKey = categoryKey;
}
std::string RetentionManager::GetBannerDoubleRewardsCategoryKey() const { return Data().bannerDoubleRewardsCategoryKey; }
void RetentionManager::SetBannerDoubleRewardsCategoryKey(const std::string& categoryKey) {
  Data().bannerDoubleRewardsCategoryKey = categoryKey;
}
std::vector<int32_t> RetentionManager::GetBannerChallengeCategorySubTextNumsArray() const {
  return Data().bannerChallengeCategorySubTextNumsArray;
}
void RetentionManager::SetBannerChallengeCategorySubTextNumsArray() {
  // One index picks both numbers, so only the listed pairs occur: {2, 5} can, {2, 4} cannot.
  const auto& pair = BANNER_SUBTEXT_PAIRS[static_cast<size_t>(random().Range(0, static_cast<int>(BANNER_SUBTEXT_PAIRS.size())))];
  Data().bannerChallengeCategorySubTextNumsArray = {pair[0], pair[1]};
}

// ---------------------------------------------------------------------------------------------
// Bingo

Json* RetentionManager::BingoLanguage(const std::string& langCode, bool create) {
  // Finds the bingo object of a language. With create true it adds or replaces whatever is not an
  // object and does not return null, which is why the setters below use the result unchecked; with
  // create false it changes nothing.
  Json& bingo = Data().bingoData;
  if (!bingo.is_object()) {
    if (!create) return nullptr;
    bingo = Json::object();
  }
  auto it = bingo.find(langCode);
  if (it != bingo.end() && it->is_object()) return &*it;
  if (!create) return nullptr;
  Json& lang = bingo[langCode];
  lang = Json::object();
  return &lang;
}

const Json* RetentionManager::BingoLanguage(const std::string& langCode) const {
  const Json& bingo = Data().bingoData;
  if (!bingo.is_object()) return nullptr;
  auto it = bingo.find(langCode);
  return it != bingo.end() && it->is_object() ? &*it : nullptr;
}

void RetentionManager::SetBingoResetTime(const std::string& langCode, bool isImmediate) {
  // An immediate reset is stored as 0, a time long past, so GetBingoResetRemainingSeconds gives 0
  // at once.
  int64_t resetTime = 0;
  if (!isImmediate) {
    const Platform::Clock& c = clock();
    const int64_t now = c.UnixSeconds();
    const int64_t offsetNow = c.LocalUtcOffsetSeconds(now);
    const int64_t nextLocalMidnight = (FloorDiv(now + offsetNow, SECONDS_PER_DAY) + 1) * SECONDS_PER_DAY;
    // The offset of the midnight itself, which differs from now's across a daylight-saving change.
    const int64_t guess = nextLocalMidnight - offsetNow;
    // With now = 1000 and an offset of 3600, the next local midnight is 86400 and the guess 82800.
    // If the offset there is still 3600, that is the result; if the clocks go forward to 7200
    // before then, it becomes 79200.
    resetTime = nextLocalMidnight - c.LocalUtcOffsetSeconds(guess);
  }
  (*BingoLanguage(langCode, true))["rt"] = resetTime;
}

int RetentionManager::GetBingoResetRemainingSeconds(const std::string& langCode) const {
  const Json* lang = BingoLanguage(langCode);
  if (!lang || !lang->contains("rt")) return 0;
  return RemainingSecondsUntil(ReadLong(*lang, "rt"));
}

// A JSON null stands for no tiles stored, which callers must test before indexing; an empty array
// means a list was stored and holds none.
Json RetentionManager::GetBingoTileDataArray(const std::string& langCode) const {
  const Json* lang = BingoLanguage(langCode);
  if (!lang) return nullptr;
  auto it = lang->find("td");
  if (it == lang->end() || !it->is_array()) return nullptr;
  return *it;
}

void RetentionManager::SetBingoTileDataArray(const std::string& langCode, const Json& value) {
  (*BingoLanguage(langCode, true))["td"] = value;
}

bool RetentionManager::GetIsBingo(const std::string& langCode) const {
  const Json* lang = BingoLanguage(langCode);
  if (!lang) return false;
  auto it = lang->find("ib");
  // Only a JSON true counts; a 1 or a text reads as false.
  return it != lang->end() && it->is_boolean() && it->get<bool>();
}

void RetentionManager::SetIsBingo(const std::string& langCode, bool value) {
  (*BingoLanguage(langCode, true))["ib"] = value;
}

// ---------------------------------------------------------------------------------------------
// Backgrounds

int RetentionManager::GetWallpaperUnlockedIndex() const { return Data().wallpaperUnlockedIndex; }
void RetentionManager::SetWallpaperUnlockedIndex(int index) {
  Data().wallpaperUnlockedIndex = index;
  // cloudData gets the number one higher than the index: 4 in the record goes out as 5.
  cloudData[Key(Constants::DB_KEY_BACKGROUNDS)] = index + 1;
}
int RetentionManager::GetWallpaperIndex() const { return Data().wallpaperIndex; }
void RetentionManager::SetWallpaperIndex(int index) { Data().wallpaperIndex = index; }
std::vector<int32_t> RetentionManager::GetWallpaperSpecialUnlockedIndexes() const {
  return Data().wallpaperSpecialUnlockedIndexes;
}
void RetentionManager::AddToWallpaperSpecialUnlockedIndexes(int index) {
  Data().wallpaperSpecialUnlockedIndexes.push_back(index);
}
bool RetentionManager::CheckIfWallpaperSpecialIndexIsUnlocked(int index) const {
  const auto& list = Data().wallpaperSpecialUnlockedIndexes;
  return std::find(list.begin(), list.end(), index) != list.end();
}

// ---------------------------------------------------------------------------------------------
// Recent opponents

void RetentionManager::AddRecentOpponent(const std::string& id, const std::string& name, bool isPic) {
  std::vector<Json>& list = Data().recentOpponentsArray;
  // The old entry of the same id goes first, so the opponent moves to the front with the new name
  // and picture flag: A, B, C and then B again gives B, A, C. Entries without a text id are left
  // alone.
  std::erase_if(list, [&](const Json& entry) {
    auto it = entry.find("id");
    return it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == id;
  });
  Json opponent = Json::object();
  opponent["id"] = id;
  opponent["name"] = name;
  opponent["isPic"] = isPic;
  list.insert(list.begin(), std::move(opponent));
  // The newest sits at the front, so cutting the tail drops the oldest. The test keeps resize from
  // padding a short list with nulls.
  if (list.size() > static_cast<size_t>(RECENT_OPPONENTS_MAX)) list.resize(RECENT_OPPONENTS_MAX);
}

std::vector<Json> RetentionManager::GetRecentOpponentsArray() const { return Data().recentOpponentsArray; }
void RetentionManager::ClearRecentOpponentsArray() { Data().recentOpponentsArray.clear(); }

}  // namespace Tessarine::Retention

/*
 * Brings up Firebase in a fixed order and then serves configuration values, analytics events,
 * crash reports and pushed match invitations. InitFirebase checks the dependencies, then a routine
 * waits for remote configuration and next for messaging, each signalling through its own ready
 * flag, before isFirebaseReady is set. Configuration reads go through RemoteConfigGetStringValue,
 * which falls back to a built-in table, so they work before and without the service. Number and
 * level-reward readers validate that text and report bad values through CrashlyticsLogException.
 * Init should run before InitFirebase, because it clears the ready flags and collects the managers
 * used for alerts and invitations.
 */
#include "services/FirebaseManager.h"

#include <charconv>
#include <ctime>
#include <string_view>
#include <variant>

#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "platform/system/Alerts.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/scene/Ref.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Scene.h"
#include "services/RemoteNumber.h"

namespace Tessarine::Services {

namespace {

using Platform::RemoteConfigDefault;

// Returns a pointer into the static table, so it stays valid after the call; null means the key
// has no built-in value. The first match wins.
const RemoteConfigDefault* DefaultOf(std::string_view key) {
  for (const auto& [name, value] : FirebaseManager::RemoteConfigDefaults())
    if (name == key) return &value;
  return nullptr;
}

// The table a malformed level-reward text is replaced by: a key on level 30, nothing before.
FirebaseManager::LevelRewards FallbackLevelRewards() {
  // The empty braces zero all entries, so only the last one, index 29 for level 30, needs setting.
  FirebaseManager::LevelRewards rewards{};
  rewards.back() = 2;  // ProgLevelRewardType KEY
  return rewards;
}

// Null marks a key that is not numeric, which RemoteConfigGetNumber turns into 0.
const Core::Constants::RemoteNumberKey* NumberKeyOf(std::string_view key) {
  for (const auto& number : Core::Constants::FRBS_RMTCFG_NUMBER_KEYS)
    if (number.key == key) return &number;
  return nullptr;
}

}  // namespace

const Platform::RemoteConfigDefaults& FirebaseManager::RemoteConfigDefaults() {
  // Built once, on the first call, and kept for the rest of the run. DefaultOf hands out pointers
  // into this table, so it must not be changed or rebuilt afterwards.
  static const Platform::RemoteConfigDefaults defaults = [] {
    namespace C = Core::Constants;
    auto K = [](std::string_view key) { return std::string(key); };
    Platform::RemoteConfigDefaults d = {
        {K(C::FRBS_RMTCFG_KEY_BINGO_BOARD_CATEGORIES_COUNT), std::string("20,4,0")},
        {K(C::FRBS_RMTCFG_KEY_BINGO_CHEST_CATEGORY_REWARDS), std::string("58,38,0.1,3.9")},
        {K(C::FRBS_RMTCFG_KEY_BINGO_CHEST_FREE_REWARDS), std::string("25,25,25,25")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_NORMAL_REWARDS), std::string("49,50,1,0")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_NORMAL_HIGHLIGHTER_COUNT), std::string("2,5")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_NORMAL_PRESENT_COUNT), std::string("3,5")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_FANCY_REWARDS), std::string("45,45,5,5")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_FANCY_HIGHLIGHTER_COUNT), std::string("5,10")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_FANCY_PRESENT_COUNT), std::string("5,10")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_INFINITY_REWARDS), std::string("45,45,5,5")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_INFINITY_HIGHLIGHTER_COUNT), std::string("5,10")},
        {K(C::FRBS_RMTCFG_KEY_CHEST_INFINITY_PRESENT_COUNT), std::string("5,10")},
        {K(C::FRBS_RMTCFG_KEY_PROG_REWARD_HIGHLIGHTER_AMOUNT), std::string("1,5")},
        {K(C::FRBS_RMTCFG_KEY_PROG_REWARD_PRESENT_AMOUNT), std::string("1,5")},
        {K(C::FRBS_RMTCFG_KEY_PROG_REWARD_MULTIPLIER), std::string("3,45,45,5,2")},
        {K(C::FRBS_RMTCFG_KEY_DYNAMIC_AUDIENCE_DIALOG), std::string("{}")},
        {K(C::FRBS_RMTCFG_KEY_DYNAMIC_AUDIENCE_DIALOG_TEST), std::string("{}")},
        {K(C::FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_TEXT), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_PROG_WIN_EXTEND_TIME_DIALOG_SUBTEXT),
         std::string("Watch a short video to start with 30 extra seconds on the next level.")},
        {K(C::FRBS_RMTCFG_KEY_PROG_WORDS_ITEM_COUNT), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_PROG_WORDS_SECONDS), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_PROG_WORDS_RESET_ITEM_COUNT), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_PROG_WORDS_RESET_SECONDS), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_PROG_WORDS_TUTORIAL_ITEM_COUNT), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_PROG_EMOJI_SECONDS), std::string("")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_INFINITY), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_2), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_3), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_4), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_5), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_2), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_3), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_4), std::string("0")},
        {K(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_5), std::string("0")},
    };
    // The numbers come first, from their one table with the ranges.
    Platform::RemoteConfigDefaults numbers;
    // These defaults come from the same rows that RemoteConfigGetNumber uses for its ranges and
    // fallback, so the value registered with the service and the one used after a bad value cannot
    // drift apart. Add a new numeric key there, not in the list above.
    for (const auto& number : C::FRBS_RMTCFG_NUMBER_KEYS) numbers.emplace_back(K(number.key), number.builtIn);
    d.insert(d.begin(), numbers.begin(), numbers.end());
    return d;
  }();
  return defaults;
}

void FirebaseManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  // The managers are copied from the root's fields as they are now, so the root must have filled
  // them before this call. With a null root they keep their previous values.
  if (mainManager) {
    retentionManager = mainManager->retentionManager;
    alertsManager = mainManager->alertsManager;
    multiplayerScreenManager = mainManager->multiplayerScreenManager;
    navScreenManager = mainManager->navScreenManager;
    dialogsScreenManager = mainManager->dialogsScreenManager;
  }
  // Only the ready flags and the token are cleared. The two started flags are left alone, so
  // calling Init again does not let the start sequence run a second time.
  isRemoteConfigReady = false;
  isMessagingReady = false;
  isFirebaseReady = false;
  fcmRegistrationToken = "";
}

// ---- Start sequence ----

void FirebaseManager::InitFirebase() {
  // One attempt per component: the flag is set before the check begins and stays set after a
  // failure, so a later call neither retries nor starts a second routine.
  if (isFirebaseStarted_) return;
  isFirebaseStarted_ = true;
  auto* app = scene().Service<Platform::FirebaseAppService>();
  if (!app) {
    // A missing service takes the same path as a failed check, so the player gets the same alert.
    OnDependenciesChecked(Platform::DependencyStatus::UnavailableOther);
    return;
  }
  // The check answers later, perhaps after this component is gone. The callbacks in this class
  // therefore hold a Ref and test it before touching any member.
  Platform::Ref<FirebaseManager> self(this);
  app->CheckAndFixDependenciesAsync([self, app](Platform::DependencyStatus status) {
    if (!self) return;
    // Stored before OnDependenciesChecked starts the next steps, and only on success, so
    // firebaseApp is not set by a failed check.
    if (status == Platform::DependencyStatus::Available) self->firebaseApp = app;
    self->OnDependenciesChecked(status);
  });
}

void FirebaseManager::OnDependenciesChecked(Platform::DependencyStatus status) {
  dependencyStatus = status;
  if (status != Platform::DependencyStatus::Available) {
    const std::string name = Platform::DependencyStatusName(status);
    Platform::Log::Error("Could not resolve all Firebase dependencies: " + name);
    const std::string message = "Firebase failed to initialize. Could not resolve all dependencies - " + name +
                                ". If issue persists, contact support.";
    // The game's own alert is preferred and the platform's is the substitute; with neither, the
    // log line above is the only trace.
    if (alertsManager)
      alertsManager->ShowAlert("Error", message, "OK");
    else if (auto* alerts = scene().Service<Platform::AlertService>())
      alerts->Show({"Error", message, "OK"});
    return;  // isFirebaseReady stays false
  }
  if (auto* analytics = scene().Service<Platform::AnalyticsService>()) analytics->SetAnalyticsCollectionEnabled(true);
  // The waits have no time limit, so every path through InitRemoteConfig and InitMessaging has to
  // end by setting its ready flag. A new early return that forgets this would hold isFirebaseReady
  // at false for the whole run.
  StartRoutine([this]() -> Platform::Routine {
    InitRemoteConfig();
    co_await Platform::WaitUntil([this] { return isRemoteConfigReady; });
    InitMessaging();
    co_await Platform::WaitUntil([this] { return isMessagingReady; });
    isFirebaseReady = true;
  });
}

// ---- Remote configuration ----

void FirebaseManager::InitRemoteConfig() {
  if (isRemoteConfigStarted_) return;
  isRemoteConfigStarted_ = true;
  auto* remoteConfig = scene().Service<Platform::RemoteConfigService>();
  if (!remoteConfig) {
    Platform::Log::Warn("FirebaseRemoteConfig no service: the built-in defaults stay");
    isRemoteConfigReady = true;
    return;
  }
  Platform::Ref<FirebaseManager> self(this);
  // The fetch starts only once the defaults are registered, so a failed fetch still leaves the
  // service with an answer for the keys in the table.
  remoteConfig->SetDefaultsAsync(RemoteConfigDefaults(), [self] {
    if (self) self->RemoteConfigFetchDataAsync();
  });
}

void FirebaseManager::RemoteConfigFetchDataAsync() {
  auto* remoteConfig = scene().Service<Platform::RemoteConfigService>();
  if (!remoteConfig) {
    isRemoteConfigReady = true;
    return;
  }
  Platform::Ref<FirebaseManager> self(this);
  // The first argument is the age in seconds up to which previously fetched values are reused
  // instead of being requested again.
  remoteConfig->FetchAsync(REMOTE_CONFIG_CACHE_EXPIRATION_SECONDS, [self] {
    if (self) self->RemoteConfigFetchComplete();
  });
}

void FirebaseManager::RemoteConfigFetchComplete() {
  auto* remoteConfig = scene().Service<Platform::RemoteConfigService>();
  if (!remoteConfig) {
    isRemoteConfigReady = true;
    return;
  }
  const Platform::RemoteConfigFetchInfo info = remoteConfig->Info();
  // Success is the one case that returns early, because its ready flag waits for the activation.
  // Failure and Pending drop out of the switch and set the flag at the end, so the start goes on
  // with the values already at hand.
  switch (info.lastFetchStatus) {
    case Platform::RemoteConfigFetchStatus::Success: {
      Platform::Ref<FirebaseManager> self(this);
      // Fetched values are not served until they are activated, so the flag set in this callback
      // keeps readers from starting on the old ones. The bool result is not examined: the start
      // continues either way. The fetch time is copied because info ends with this function.
      remoteConfig->ActivateAsync([self, fetchTime = info.fetchTimeUnix](bool) {
        if (!self) return;
        Platform::Log::Info("FirebaseRemoteConfig Remote data loaded and ready - last fetch time " +
                            self->LocalTimeText(fetchTime));
        self->isRemoteConfigReady = true;
      });
      return;
    }
    case Platform::RemoteConfigFetchStatus::Failure:
      if (info.failureReason == Platform::RemoteConfigFailureReason::Throttled)
        Platform::Log::Warn("FirebaseRemoteConfig Remote Data Fetch throttled until " +
                            LocalTimeText(info.throttledEndTimeUnix));
      else if (info.failureReason == Platform::RemoteConfigFailureReason::Error)
        Platform::Log::Warn("FirebaseRemoteConfig Remote Data Fetch failed for unknown reason");
      break;
    case Platform::RemoteConfigFetchStatus::Pending:
      Platform::Log::Warn("FirebaseRemoteConfig Remote Data Latest Fetch call still pending.");
      break;
  }
  isRemoteConfigReady = true;
}

std::string FirebaseManager::LocalTimeText(int64_t unixSeconds) const {
  const auto* clock = scene().Service<Platform::Clock>();
  // The local offset is added first and the sum is then formatted as if it were UTC, which avoids
  // the process time zone. For example, 0 seconds with an offset of 3600 gives "1970-01-01
  // 01:00:00". Without a clock the text is plain UTC.
  const std::time_t local =
      static_cast<std::time_t>(unixSeconds + (clock ? clock->LocalUtcOffsetSeconds(unixSeconds) : 0));
  std::tm parts{};
  // gmtime_r fills the local struct instead of a buffer shared with other callers.
  gmtime_r(&local, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

std::string FirebaseManager::RemoteConfigGetStringValue(std::string_view key) const {
  // Whatever the service returns wins, even an empty text; only a missing value moves on to the
  // built-in table.
  if (const auto* remoteConfig = scene().Service<Platform::RemoteConfigService>())
    if (auto value = remoteConfig->GetValue(std::string(key))) return *value;
  // Before the defaults are registered (or without the service) the built-in table answers.
  if (const auto* value = DefaultOf(key)) {
    // Numbers become text here so that remote and built-in values pass through the same parsing in
    // RemoteConfigGetNumber.
    if (const auto* number = std::get_if<int32_t>(value)) return std::to_string(*number);
    return std::get<std::string>(*value);
  }
  return "";
}

int32_t FirebaseManager::RemoteConfigGetNumber(std::string_view key) const {
  const Core::Constants::RemoteNumberKey* number = NumberKeyOf(key);
  // A key outside the number table gives 0 with no report, so a new numeric setting needs its row
  // there before it is read.
  if (!number) return 0;
  const std::string text = RemoteConfigGetStringValue(key);
  // Parsing in 64 bits lets the range test see the full number before it is narrowed. 4294967297
  // cut to 32 bits would be 1 and could pass; here it is compared whole. With a range of 1 to 5,
  // "3" is returned as 3, while "9" gives the built-in value.
  const std::optional<int64_t> value = ParseInteger<int64_t>(text);
  if (value && *value >= number->min && *value <= number->max) return static_cast<int32_t>(*value);
  // Another type, a fraction or a number outside the key's range: the built-in value, reported
  // once a run for each key so that a bad configuration is seen without flooding the reports.
  if (reportedRemoteKeys_.insert(std::string(key)).second)
    CrashlyticsLogException("caught error - remote config " + std::string(key) + " value out of range: " + text);
  return number->builtIn;
}

// Only the type is wider: the value has the same range check and fallback, and a text key gives 0.
int64_t FirebaseManager::RemoteConfigGetLongValue(std::string_view key) const { return RemoteConfigGetNumber(key); }

bool FirebaseManager::RemoteConfigGetIsOldLevelRewardsMode() const {
  // An invalid remote value is replaced by the built-in one before this comparison, so it cannot
  // switch the mode by itself.
  return RemoteConfigGetLongValue(Core::Constants::FRBS_RMTCFG_KEY_ENABLE_NEW_LEVEL_REWARDS) == 0;
}

// Splits the text at its commas and accepts exactly one integer per level, 30 in all, hence 29
// commas. A text of "0" yields one piece and is refused. Entries are not checked against the known
// reward types.
std::optional<FirebaseManager::LevelRewards> FirebaseManager::ParseLevelRewards(const std::string& text) {
  LevelRewards rewards{};
  size_t count = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Tested before the write below, which would otherwise run past the array. It also refuses a
    // comma after the 30th number, since that opens a 31st, empty piece.
    if (count == rewards.size()) return std::nullopt;  // more than 30
    auto value = ParseInteger<int32_t>(piece);
    if (!value) return std::nullopt;
    rewards[count++] = *value;
    // No comma was found, so the piece just stored was the last one.
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Too few entries are refused as a whole, so no caller sees a half-filled table.
  if (count != rewards.size()) return std::nullopt;
  return rewards;
}

// Always gives a full table: the parsed one, or the fallback. For a key whose built-in text is
// "0", a remote "0" falls back silently, while "5" falls back with a report. Unlike the number
// reader, this one reports on each call, so callers that read often should keep the result.
FirebaseManager::LevelRewards FirebaseManager::RemoteConfigGetLevelRewards(std::string_view key) {
  const std::string text = RemoteConfigGetStringValue(key);
  if (auto rewards = ParseLevelRewards(text)) return *rewards;
  // The built-in "0" stands for no table configured: the fallback is meant, not a fault.
  if (const auto* builtIn = DefaultOf(key); builtIn && std::holds_alternative<std::string>(*builtIn) &&
                                            std::get<std::string>(*builtIn) == text)
    return FallbackLevelRewards();
  CrashlyticsLogException("caught error - remote config " + std::string(key) + " array length is not 30");
  return FallbackLevelRewards();
}

std::string FirebaseManager::RemoteConfigGetDynAudDialogJSONString(bool isUseProduction) const {
  // Both keys have "{}" built in, so without remote data the caller receives an empty JSON object,
  // not an empty text.
  return RemoteConfigGetStringValue(isUseProduction ? Core::Constants::FRBS_RMTCFG_KEY_DYNAMIC_AUDIENCE_DIALOG
                                                    : Core::Constants::FRBS_RMTCFG_KEY_DYNAMIC_AUDIENCE_DIALOG_TEST);
}

// ---- Analytics and crash reports ----

void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName) { AnalyticsLogCustomEvent(eventName, {}); }

// The other overloads end here, so the missing-service and error handling lives in one place. An
// event without a service is dropped, not queued.
void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName,
                                              const std::vector<AnalyticsParam>& eventParams) {
  auto* analytics = scene().Service<Platform::AnalyticsService>();
  if (!analytics) return;
  // A rejected event must not interrupt the game action that logged it, so a standard exception
  // ends in a log line.
  try {
    analytics->LogEvent(eventName, eventParams);
  } catch (const std::exception& e) {
    Platform::Log::Warn("analytics event " + eventName + " not logged: " + e.what());
  }
}

void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName,
                                              const std::string& value) {
  AnalyticsLogCustomEvent(eventName, {{paramName, value}});
}

void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName,
                                              int64_t value) {
  AnalyticsLogCustomEvent(eventName, {{paramName, value}});
}

// Uses the same event and parameter names as the overload below, so both networks' impressions can
// be evaluated together. This one takes no currency from its caller and labels the revenue as USD;
// the value is sent as a number, not as text.
void FirebaseManager::AnalyticsLogAdImpression(const Platform::MaxAdInfo& adInfo) {
  AnalyticsLogCustomEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                            {"ad_source", adInfo.networkName},
                                            {"ad_unit_name", adInfo.adUnitIdentifier},
                                            {"ad_format", adInfo.adFormat},
                                            {"value", adInfo.revenue},
                                            {"currency", std::string("USD")}});
}

void FirebaseManager::AnalyticsLogAdImpression(double revenue, const std::string& currency,
                                               const std::string& adSourceName, const std::string& adUnitID,
                                               const std::string& adFormat) {
  AnalyticsLogCustomEvent("ad_impression", {{"ad_platform", std::string("AdMob")},
                                            {"ad_source", adSourceName},
                                            {"ad_unit_name", adUnitID},
                                            {"ad_format", adFormat},
                                            {"value", revenue},
                                            {"currency", currency}});
}

void FirebaseManager::CrashlyticsLogException(const std::exception& exception) const {
  // Only the what() text is passed on; the exception's type is lost unless the text names it.
  CrashlyticsLogException(std::string(exception.what()));
}

void FirebaseManager::CrashlyticsLogException(const std::string& message) const {
  // Logged first, so the message is kept even when there is no report service or recording fails.
  Platform::Log::Warn("crash report: " + message);
  auto* crashReports = scene().Service<Platform::CrashReportService>();
  if (!crashReports) return;
  try {
    crashReports->RecordNonFatal(message);
  } catch (const std::exception& e) {
    // This goes to the log only; calling CrashlyticsLogException from here could repeat the same
    // failure endlessly.
    Platform::Log::Warn(std::string("crash report not recorded: ") + e.what());
  }
}

// ---- Messaging ----

void FirebaseManager::InitMessaging() {
  auto* messaging = scene().Service<Platform::MessagingService>();
  if (!messaging) {
    isMessagingReady = true;
    return;
  }
  Platform::Ref<FirebaseManager> self(this);
  // Both handlers are set before permission is requested, so a token or message that arrives while
  // the player is deciding is not missed.
  messaging->SetTokenReceivedHandler([self](const std::string& token) {
    if (self) self->MessagingOnTokenReceived(token);
  });
  messaging->SetMessageReceivedHandler([self](const Platform::MessagingMessage& message) {
    if (self) self->MessagingOnMessageReceived(message);
  });
  // Refused or failed, the request still lets the start go on.
  messaging->RequestPermissionAsync([self](bool) {
    // Readiness follows the permission answer, not the token, so fcmRegistrationToken can still be
    // empty when isFirebaseReady becomes true.
    if (self) self->isMessagingReady = true;
  });
}

// A later token replaces the earlier one, so read the field when it is needed instead of keeping a
// copy.
void FirebaseManager::MessagingOnTokenReceived(const std::string& token) { fcmRegistrationToken = token; }

namespace {

// A whole decimal integer, or nothing.
std::optional<int> ParseXP(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "12a".
  // A leading plus or space and a number too large for int are refused too; "-5" is accepted.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// Changes only A to Z, independent of the locale; other bytes, including those of UTF-8 letters,
// stay as they are.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

// Handles two kinds of message about a room: without an "action" it is an invitation, with
// "decline" it is the answer to one. Anything that does not fit the current state is dropped, not
// kept for later.
void FirebaseManager::MessagingOnMessageReceived(const Platform::MessagingMessage& message) {
  const auto& data = message.data;
  // Returns null for a missing field, which keeps it apart from an empty one. The pointer leads
  // into the message and must not be kept after this call.
  const auto value = [&data](const char* key) -> const std::string* {
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
  };
  const std::string* roomID = value("roomid");
  if (!roomID || !navScreenManager || !dialogsScreenManager || !multiplayerScreenManager || !retentionManager) return;
  const auto screen = navScreenManager->screenState;
  using Core::Constants::ScreenState;
  const std::string* action = value("action");
  if (!action) {
    // An invitation without the inviter's whole card is dropped: nothing is shown with made-up values.
    const std::string *fbid = value("fbid"), *name = value("name"), *xpText = value("xp"), *device = value("device");
    const std::optional<int> xp = xpText ? ParseXP(*xpText) : std::nullopt;
    // Only xp has its content checked; the other three must be present but may be empty.
    if (!fbid || !name || !xp || !device) {
      Platform::Log::Warn("match invitation dropped: its sender's id, name, whole-number xp or device is missing");
      return;
    }
    // An invitation may appear only in the lobby or on the multiplayer screen, with no dialog
    // open, no active match connection and the player's auth properties set. All of these are
    // tested before the dialog opens, so it cannot cover another one or break into a running
    // match.
    if (screen != ScreenState::LOBBY && screen != ScreenState::MULTIPLAYER) return;
    if (dialogsScreenManager->isShowing) return;
    if (multiplayerScreenManager->CheckIfWebsocketActive()) return;
    if (!retentionManager->CheckIfAuthPropsSet()) return;
    dialogsScreenManager->ShowMatchInviteDialog(*roomID, *fbid, *name, *xp, *device);
    return;
  }
  // The action is compared without regard to case, so "Decline" counts as well. Other actions are
  // ignored, and so is a decline that arrives after the player has left the multiplayer screen.
  if (LowerAscii(*action) != "decline" || screen != ScreenState::MULTIPLAYER) return;
  // Only the friend this player invited can decline the room.
  const std::string* fbid = value("fbid");
  if (!fbid || *fbid != multiplayerScreenManager->opponentID) return;
  multiplayerScreenManager->OnOpponentDeclineMatchInvite(*roomID);
}

}  // namespace Tessarine::Services

/*
 * Turns a server program's command line and settings into checked values, and puts its calling
 * thread to sleep until a stop signal. One table pairs setting keys with ServerLimits members, and
 * both the reading and the printing of the limits walk it, so the two cannot drift apart. Port
 * values are checked while the options are parsed and converted only when asked for. The blocking
 * and the waiting use the same signal set, so a signal added there reaches both.
 */
#include "devserver/ServerTool.h"

#include <signal.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <limits>
#include <type_traits>
#include <variant>

#include "platform/system/Settings.h"

namespace Tessarine::DevServer::Tool {

namespace {

// The size test keeps the start position of compare from wrapping below zero on a short name; a
// bare "-port" does not count.
bool IsPortName(const std::string& name) {
  return name == "--port" || (name.size() > 5 && name.compare(name.size() - 5, 5, "-port") == 0);
}

std::optional<uint16_t> ReadPort(const std::string& text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "80a";
  // "70000" parses but fails the range.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

sigset_t StopSignals() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  return stop;
}

// Each limit with its setting.
struct LimitSetting {
  const char* key;
  // A limit of a new type needs its own alternative here; the visitors below are generic.
  std::variant<size_t ServerLimits::*, int ServerLimits::*, double ServerLimits::*> member;
};
const LimitSetting LIMIT_SETTINGS[] = {
    {"matchServer.maxMessageBytes", &ServerLimits::maxMessageBytes},
    {"devServer.maxConnections", &ServerLimits::maxConnections},
    {"devServer.queueBytes", &ServerLimits::queueBytes},
    {"devServer.recordLength", &ServerLimits::recordLength},
    {"devServer.tlsHandshakeSeconds", &ServerLimits::tlsHandshakeSeconds},
    {"devServer.requestReadSeconds", &ServerLimits::requestReadSeconds},
    {"devServer.upgradeSeconds", &ServerLimits::upgradeSeconds},
    {"devServer.signInSeconds", &ServerLimits::signInSeconds},
    {"devServer.idleSeconds", &ServerLimits::idleSeconds},
};

}  // namespace

ServerLimits LimitsFrom(const Platform::Settings& settings) {
  ServerLimits limits;
  for (const LimitSetting& setting : LIMIT_SETTINGS) {
    std::visit(
        [&](auto member) {
          auto& value = limits.*member;
          using Value = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_floating_point_v<Value>) {
            // The fallback 0 doubles as "not set", so the default already in limits stays.
            if (const double read = settings.GetDouble(setting.key, 0); read > 0) value = read;
          } else {
            const int64_t read = settings.GetInt(setting.key, 0);
            // Compared before narrowing: 3000000000 for the int maxConnections is over 2147483647,
            // so the default stays instead of a wrapped number.
            if (read > 0 && static_cast<uint64_t>(read) <= static_cast<uint64_t>(std::numeric_limits<Value>::max()))
              value = static_cast<Value>(read);
          }
        },
        setting.member);
  }
  return limits;
}

std::string DescribeLimits(const ServerLimits& limits) {
  std::ostringstream out;
  for (const LimitSetting& setting : LIMIT_SETTINGS)
    std::visit([&](auto member) { out << "  " << setting.key << " = " << limits.*member << "\n"; }, setting.member);
  return out.str();
}

std::optional<std::map<std::string, std::string>> ParseOptions(int argc, char** argv,
                                                               const std::vector<std::string>& names,
                                                               std::string& problem) {
  std::map<std::string, std::string> values;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (std::find(names.begin(), names.end(), arg) == names.end()) {
      problem = "unknown option " + arg;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      problem = "the option " + arg + " needs a value";
      return std::nullopt;
    }
    // Steps over the value, which is therefore never looked up as an option name, even if it
    // begins with "--".
    const std::string value = argv[++i];
    if (IsPortName(arg) && !ReadPort(value)) {
      problem = "the value of " + arg + " is not a number from 1 to 65535";
      return std::nullopt;
    }
    // An option given twice keeps its last value.
    values[arg] = value;
  }
  return values;
}

uint16_t PortOption(const std::map<std::string, std::string>& options, const std::string& name, uint16_t byDefault) {
  auto it = options.find(name);
  return it == options.end() ? byDefault : ReadPort(it->second).value_or(byDefault);
}

Certificates CertificatesIn(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // One missing file of the three is enough to call MakeCertificates.
  if (fs::exists(folder / "ca.pem") && fs::exists(folder / "server.pem") && fs::exists(folder / "server.key"))
    return {folder / "ca.pem", folder / "server.pem", folder / "server.key"};
  return MakeCertificates(folder, "localhost");
}

void HoldStopSignals() {
  const sigset_t stop = StopSignals();
  // A blocked signal stays pending instead of ending the process, which is the state sigwait
  // needs.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
}

void WaitForStop() {
  const sigset_t stop = StopSignals();
  int signal = 0;
  sigwait(&stop, &signal);
}

}  // namespace Tessarine::DevServer::Tool

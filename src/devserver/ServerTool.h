#pragma once
// What the development servers' programs share: their "--name value" options, the certificates kept in a folder, and running until Ctrl-C or termination.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/StandInServices.h"

namespace Tessarine::Platform {
class Settings;
}

namespace Tessarine::DevServer::Tool {

// The values of the known options, each "--name value"; "--port" and names ending in "-port"
// must be numbers from 1 to 65535. Nothing, with the problem, for anything else.
std::optional<std::map<std::string, std::string>> ParseOptions(int argc, char** argv,
                                                               const std::vector<std::string>& names,
                                                               std::string& problem);
// A port option read by ParseOptions, or the default.
uint16_t PortOption(const std::map<std::string, std::string>& options, const std::string& name, uint16_t byDefault);
// The CA and localhost certificate kept in folder, made there at the first start.
Certificates CertificatesIn(const std::filesystem::path& folder);
// The servers' limits from the settings ("matchServer.maxMessageBytes", shared with the game, and
// "devServer.*"), each missing or non-positive one at its default.
ServerLimits LimitsFrom(const Platform::Settings& settings);
// The limits as "name = value" lines, for the programs to print at their start.
std::string DescribeLimits(const ServerLimits& limits);
// Ctrl-C and termination are taken by WaitForStop rather than ending the process; call before
// any server thread starts, so that every thread inherits it.
void HoldStopSignals();
// Blocks until Ctrl-C or termination.
void WaitForStop();

}  // namespace Tessarine::DevServer::Tool

// The push relay's address setting: only a wss address names a server to connect to.
#include <gtest/gtest.h>

#include "platform/services/MessagingRelay.h"

namespace Tessarine::Tests {
namespace {

using Platform::MessagingRelay;

// A missing port means 443, but a colon with nothing after it is refused, as is a port outside 1
// to 65535 or one with a stray letter. A path after the port does not change the result.
TEST(MessagingRelay, OnlyAWssAddressNamesARelay) {
  struct Case {
    const char* url;
    const char* host;  // nullptr: refused
    uint16_t port;
  };
  const std::vector<Case> cases = {
      {"wss://localhost:8443", "localhost", 8443},
      {"wss://localhost:8443/relay", "localhost", 8443},
      {"wss://dev.example", "dev.example", 443},
      {"ws://localhost:8443", nullptr, 0},
      {"https://localhost:8443", nullptr, 0},
      {"wss://:8443", nullptr, 0},
      {"wss://localhost:0", nullptr, 0},
      {"wss://localhost:65536", nullptr, 0},
      {"wss://localhost:84x3", nullptr, 0},
      {"wss://localhost:", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto options = MessagingRelay::ParseUrl(c.url);
    ASSERT_EQ(options.has_value(), c.host != nullptr) << c.url;
    // A refused address has a null host in the table, which must not reach the comparison below.
    if (!options) continue;
    EXPECT_EQ(options->host, c.host) << c.url;
    EXPECT_EQ(options->port, c.port) << c.url;
  }
}

}  // namespace
}  // namespace Tessarine::Tests

#pragma once
// What the AppLovin MAX network reports of one shown ad, as its revenue event carries it.
#include <string>

namespace Tessarine::Platform {

struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // as the network names it ("REWARDED")
  std::string networkName;  // the network that served the ad
  std::string placement;
  double revenue = 0;  // in USD; -1 when unknown
};

}  // namespace Tessarine::Platform

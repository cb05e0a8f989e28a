/*
 * Counts held marks across the process; each mark's own flag is exchanged first, so repeated Begin
 * or End calls count once.
 */
#include "platform/net/NetworkActivity.h"

namespace Tessarine::Platform {

namespace {
std::atomic<int> inFlight{0};
}  // namespace

bool NetworkActivity::Busy() { return inFlight.load() > 0; }

NetworkActivity::Mark::Mark(bool begin) {
  if (begin) Begin();
}

void NetworkActivity::Mark::Begin() {
  if (!held_.exchange(true)) ++inFlight;
}

void NetworkActivity::Mark::End() {
  if (held_.exchange(false)) --inFlight;
}

}  // namespace Tessarine::Platform

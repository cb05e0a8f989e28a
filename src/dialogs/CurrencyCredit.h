#pragma once
// Crediting a balance from a dialog: the sum stops at the int maximum instead of wrapping.
#include <limits>

namespace Tessarine::DialogsScreen {

class DialogsScreenManager;

// balance + amount, held at the int maximum (and at 0 below).
constexpr int AddSaturated(int balance, int amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return sum < 0 ? 0 : static_cast<int>(sum);
}

// Adds highlighters, saves locally and to the cloud, and refreshes the header's count and, on
// the game screen, the highlighter button's.
void CreditHighlighters(DialogsScreenManager& manager, int amount);

}  // namespace Tessarine::DialogsScreen

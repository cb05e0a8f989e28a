#pragma once
// Crediting highlighters from a dialog.

namespace Tessarine::DialogsScreen {

class DialogsScreenManager;

// Adds highlighters, saves locally and to the cloud, and refreshes the header's count and, on
// the game screen, the highlighter button's.
void CreditHighlighters(DialogsScreenManager& manager, int amount);

}  // namespace Tessarine::DialogsScreen

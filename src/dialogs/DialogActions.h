#pragma once
// The outcome codes of the dialogs' buttons, one enum per dialog, named after it. They belong
// to the shared Constants.
#include <cstdint>

namespace Tessarine::Core::Constants {

enum class ProgWinDialogOnHideAction : int32_t { EXIT = 0, NEXT_LEVEL = 1 };

enum class ProgWinExtendTimeDialogOnHideAction : int32_t { NONE = 0, EXTEND_TIME = 1 };

enum class ProgContinueNoAdsDialogOnHideAction : int32_t { NONE = 0, CONTINUE = 1, TRY_AGAIN = 2 };

enum class ProgLoseDialogOnHideAction : int32_t { EXIT = 0, START_OVER = 1 };

enum class PickGameModeDialogOnHideAction : int32_t { NONE = 0, INFINITE = 1, PROGRESSION = 2 };

enum class ProgResetDialogOnHideAction : int32_t { NONE = 0, RESET = 1 };

}  // namespace Tessarine::Core::Constants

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

// Daily challenges, the infinite and Infinity modes, and leaving a puzzle.
enum class InfiniteChooseDifficultyDialogOnHideAction : int32_t { NONE = 0, EASY = 1, MEDIUM = 2, HARD = 3 };

enum class InfinitePuzzleWinDialogOnHideAction : int32_t { PLAY_AGAIN = 0, RETURN_TO_LOBBY = 1 };

enum class InfinityDialogOnHideAction : int32_t { NONE = 0, UNLOCK = 1, PLAY = 2 };

enum class InfinityLoseDialogOnHideAction : int32_t { EXIT = 0, KEEP_GOING = 1, START_OVER = 2 };

enum class ExitInfinityDialogOnHideAction : int32_t { NONE = 0, EXIT = 1 };

// NONE is the close cross: the player keeps playing.
enum class ExitPuzzleDialogOnHideAction : int32_t { NONE = 0, EXIT = 1 };

enum class DailyChallengeDialogOnHideAction : int32_t { NONE = 0, GO = 1, RESET = 2 };

enum class ChallengeResetDialogOnHideAction : int32_t { NONE = 0, RESET = 1 };

enum class ProgResetDialogOnHideAction : int32_t { NONE = 0, RESET = 1 };

// Player dialogs: highlighters, the promotion, settings and language.
enum class FreeHintsDialogOnHideAction : int32_t { NONE = 0, REWARD = 1 };

enum class OutOfHighlightsDialogOnHideAction : int32_t { NONE = 0, REWARD = 1 };

enum class EarnHighlighterDialogOnHideAction : int32_t { NONE = 0, DOUBLE_REWARD = 1 };

enum class DynAudDialogOnHideAction : int32_t { NONE = 0, GO_TO_MULTIPLAYER_QUICK_MATCH = 1 };

enum class SettingsDialogOnHideAction : int32_t { NONE = 0 };

enum class SettingsDialogSwitchType : int32_t { SOUND = 0, VIBRATION = 1, TIMERS = 2, DARK_MODE = 3 };

enum class LanguageSelectOnHideAction : int32_t { NONE = 0, UPDATE_LANGUAGE = 1 };
// The level-end reward dialogs. NONE leads on by the level: the next level, or what follows
// level 30 or an Infinity level.
enum class ProgWinRewardDialogOnHideAction : int32_t { NONE = 0, CHEST_ROOM = 1, EXIT_GAME = 2, EXTEND_TIME = 3 };

// A won trial level of a category not yet opened: EXIT goes back to the lobby.
enum class CategoryKeepGoingDialogOnHideAction : int32_t { EXIT = 0, KEEP_GOING = 1, UNLOCK = 2 };

// The account dialogs.
enum class SignOutDialogOnHideAction : int32_t { NONE = 0, DELETE_CLOUD_PROGRESS = 1, SIGN_OUT = 2 };

enum class DeleteCloudProgDialogOnHideAction : int32_t { NONE = 0, DELETE_CLOUD_PROGRESS = 1 };

// The multiplayer dialogs.
enum class MatchInviteDialogOnHideAction : int32_t { ACCEPT = 0, DECLINE = 1 };

enum class MultiplayerDialogOnHideAction : int32_t { NONE = 0, QUICK_MATCH = 1, PLAY_FRIENDS = 2 };

enum class ExitMultiplayerDialogOnHideAction : int32_t { NONE = 0, EXIT = 1 };

// The add-friend dialog.
enum class AddFriendDialogOnHideAction : int32_t { NONE = 0, INVITE_OPPONENT = 1 };

}  // namespace Tessarine::Core::Constants

/*
 * Fixes at compile time the values and lookup tables that game code compares against, stores or
 * indexes. Apart from three path functions, which take the data folder as an argument because it
 * is known only at run time, everything here is an enum, an inline constexpr value or a small
 * constexpr type, so there is no mutable state and no start-up order. Text keys feed the tables
 * further down: remote key names become rows of FRBS_RMTCFG_NUMBER_KEYS, and background keys
 * become the button arrays. The reward arrays in RewardTables are the storage that the
 * LevelCountDict objects look into, so arrays and dictionaries must be edited together.
 */
#pragma once
// The shared vocabulary of the whole game: enums, key strings, language codes, placement
// names, animation ids, layout numbers and the read-only tables the rules are built from.
// Constants is a namespace so that each subsystem can add the enums it owns (the dialogs'
// hide actions and the like) from its own header.
//
// Enum members keep their stored numbers. Members named INFINITY are spelled INFINITY_ because
// the C library reserves INFINITY as a macro.
#include <array>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <span>
#include <string_view>

#include "core/HtmlColor.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core::Constants {

// ---------------------------------------------------------------------------------------------
// Enums

enum class GameMode : int32_t {
  // INFINITE (0) and INFINITY_ (2) are separate modes despite their similar names. There is no
  // NONE member, so a zero-initialised GameMode already means INFINITE and cannot stand for "not
  // chosen yet".
  INFINITE = 0,
  PROGRESSION = 1,
  INFINITY_ = 2,
  DAILY_PUZZLE = 3,
  MULTIPLAYER = 4,
  TEMP_PROGRESSION_UNLOCK = 5,
  FREE_HIGHLIGHTERS = 6,
};

// The numbers run from 0 to 8 and then jump to 10. Code that loops over the values or sizes an
// array by the number of members would miss STATS; an array indexed by the number needs 11 slots
// for these 10 members.
enum class ScreenState : int32_t {
  NONE = 0,
  BINGO = 1,
  CHEST_ROOM = 2,
  CONSENT = 3,
  GAME = 4,
  LEVEL_MAP = 5,
  LOBBY = 6,
  MULTIPLAYER = 7,
  PRESENT = 8,
  STATS = 10,
};

enum class ScreenTransitionDirection : int32_t { LEFT = 0, RIGHT = 1 };

enum class TermsPage : int32_t { LICENSE = 0, PRIVACY = 1 };

// Stored in the content field "itemType".
enum class CategoryItemType : int32_t { WORDS = 0, EMOJIS = 1 };

// A zero-initialised filter is ALL, which makes the unfiltered list the natural default. EMOJIS is
// 1 both here and in CategoryItemType, but the other numbers mean different things, so the two
// enums cannot be cast into each other.
enum class CategoryFilterType : int32_t { ALL = 0, EMOJIS = 1, FAVORITES = 2, NEW_RELEASES = 3 };

// The number 9 is not used, so IMMERSIVE_AD is 10 and not the member count minus one. Picking a
// banner by a random or running number has to step over the gap and over NONE.
enum class NuLobbyBannerType : int32_t {
  NONE = 0,
  QUICK_MATCH = 1,
  BINGO = 2,
  FREE_HIGHLIGHTERS = 3,
  FREE_KEY = 4,
  FREE_PRESENT = 5,
  CHALLENGE_CATEGORY = 6,
  DOUBLE_REWARDS = 7,
  CHEST_ROOM = 8,
  IMMERSIVE_AD = 10,
};

// BINGO is 1 here but 2 in NuLobbyBannerType and 1 in ScreenState. These lists are numbered
// independently, so translate between them by member and not by number.
enum class NuLobbyFeatureButtonType : int32_t {
  NONE = 0,
  BINGO = 1,
  DAILY_PUZZLE = 2,
  INFINITY_ = 3,
  MULTIPLAYER = 4,
  PLAY_NOW = 5,
};

// Zero is COMPLETED, so a button state that is left zero-initialised reads as a finished level and
// not as a locked one. Set the state explicitly before it is used.
enum class LevelMapLevelButtonState : int32_t { COMPLETED = 0, CURRENT = 1, LOCKED = 2 };

enum class BoardLineType : int32_t { FILLED = 0, HOLLOW = 1, HIGHLIGHT = 2 };

// Opposites do not follow a single formula. Straight ones are neighbours (UP 1 and DOWN 2, LEFT 3
// and RIGHT 4), while diagonal ones add up to 13 (UP_RIGHT 5 and DOWN_LEFT 8, UP_LEFT 6 and
// DOWN_RIGHT 7). Reversing a direction therefore needs a mapping by member.
enum class Direction : int32_t {
  NONE = 0,
  UP = 1,
  DOWN = 2,
  LEFT = 3,
  RIGHT = 4,
  UP_RIGHT = 5,
  UP_LEFT = 6,
  DOWN_RIGHT = 7,
  DOWN_LEFT = 8,
};

// The numbers rise with difficulty, so comparing two values by size is meaningful. A member added
// between two others would shift the stored numbers that follow it.
enum class GameDifficulty : int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };

// Stored in the remote per-level reward arrays.
enum class ProgLevelRewardType : int32_t {
  // Remote arrays carry these bare numbers, so renumbering a member would change what already
  // configured levels give: a 2 means KEY only as long as KEY stays 2. New kinds of reward belong
  // at the end, from 8 on.
  NONE = 0,
  HIGHLIGHTER = 1,
  KEY = 2,
  PRESENT = 3,
  CHEST_ROOM = 4,
  CHEST_NORMAL = 5,
  CHEST_FANCY = 6,
  CHEST_INFINITY = 7,
};

// These numbers differ from those of CurrencyType, where HIGHLIGHTER is 1, KEY is 2 and WALLPAPER
// is 4. Casting PresentRewardType::KEY (1) to CurrencyType would yield HIGHLIGHTER, so convert
// member by member.
enum class PresentRewardType : int32_t { HIGHLIGHTER = 0, KEY = 1, WALLPAPER = 2 };

enum class ChestRoomSource : int32_t { DAILY_PUZZLE = 0, CHEST_ROOM_BANNER = 1, PROGRESSION = 2, INFINITY_ = 3 };

// PRESENT and KEY stand at 1 and 2 here, whereas PresentRewardType has KEY at 1 and WALLPAPER at
// 2. The same stored number thus means different rewards for a chest and for a present.
enum class ChestRoomRewardType : int32_t { HIGHLIGHTER = 0, PRESENT = 1, KEY = 2 };

// Unlike the two reward enums above, this one has NONE at 0, so "no currency" can be expressed and
// is what zero-initialisation gives.
enum class CurrencyType : int32_t { NONE = 0, HIGHLIGHTER = 1, KEY = 2, PRESENT = 3, WALLPAPER = 4 };

// DAILY_CHALLENGE takes 1, which pushes the three currencies one above their CurrencyType numbers:
// HIGHLIGHTER is 2 here and 1 there, KEY 3 and 2, PRESENT 4 and 3.
enum class HeaderInfoButtonType : int32_t { NONE = 0, DAILY_CHALLENGE = 1, HIGHLIGHTER = 2, KEY = 3, PRESENT = 4 };

// The numbers 1 to 3 are unused, and the order of the numbers is not necessarily the order on
// screen. HOME is 0, so an unset value is a real button.
enum class SideMenuButtonType : int32_t {
  HOME = 0,
  ACHIEVEMENTS = 4,
  INVITE_FRIENDS = 5,
  SIGN_IN = 6,
  SIGN_OUT = 7,
  STATS = 8,
  SUPPORT = 9,
  LANGUAGE = 10,
  SETTINGS = 11,
};

// The numbers 3 and 4 are unused. NONE at 0 lets a zero-initialised value mean that no special
// action follows leaving the game.
enum class CustomExitGameAction : int32_t {
  NONE = 0,
  SHOW_LANGUAGE_SELECT_DIALOG = 1,
  SHOW_LOBBY_SCREEN = 2,
  SHOW_SIGN_IN_DIALOG = 5,
  SHOW_SIGN_OUT_DIALOG = 6,
  SHOW_STATS_SCREEN = 7,
};

// The numbers 9, 12 and 20 are unused, so 21 members are spread over 0 to 23. Zero is a real
// dialog, CHALLENGE_COMPLETE; "no dialog" therefore has to be kept some other way than as a zero
// value.
enum class DialogType : int32_t {
  CHALLENGE_COMPLETE = 0,
  CHALLENGE_DESCRIPTION = 1,
  CHALLENGE_RESET = 2,
  DAILY_CHALLENGE = 3,
  DAILY_REWARD = 4,
  DELETE_CLOUD_PROGRESS = 5,
  DYNAUD = 6,
  EARN_HIGHLIGHTER = 7,
  EARN_KEY = 8,
  FREE_HINTS = 10,
  INFINITE_CHOOSE_DIFFICULTY = 11,
  LANGUAGE_SELECT = 13,
  PICK_GAME_MODE = 14,
  PROG_COMPLETE = 15,
  PROG_LOSE = 16,
  PROG_RESET = 17,
  PROG_WIN = 18,
  PROG_WIN_EXTEND_TIME = 19,
  SETTINGS = 21,
  SIGN_IN = 22,
  SIGN_OUT = 23,
};

enum class MultiplayerStatsIndicatorType : int32_t { WINS = 0, LOSSES = 1, WIN_RATIO = 2 };

enum class ImmersiveAdType : int32_t { LOBBY_BANNER = 0, LOBBY_CATEGORY = 1, DIALOG_EXIT_PUZZLE = 2 };

// The rewarded-video back end that "ads_type" chooses (1 and 2 there).
enum class AdManagerType : int32_t { APP_LOVIN_MAX = 0, GOOGLE_MOBILE_ADS = 1 };

// The stored number of an enum member.
template <typename E>
constexpr int32_t ToInt(E value) {
  // A scoped enum has no implicit conversion to an integer, so storing or sending a member needs
  // this cast. For the enums above it loses nothing, because their underlying type is int32_t; an
  // enum with a wider underlying type would be narrowed. For example, ToInt(ScreenState::STATS) is
  // 10.
  return static_cast<int32_t>(value);
}

// ---------------------------------------------------------------------------------------------
// Local files. They live in the platform's persistent data folder, known only at run time.

// The folder of the local save files.
std::filesystem::path LOCAL_DIR_PATH_SAVE(const std::filesystem::path& persistentDataPath);
// The encrypted player state.
std::filesystem::path LOCAL_FILE_PATH_STATE(const std::filesystem::path& persistentDataPath);
// The word bags.
std::filesystem::path LOCAL_FILE_PATH_WORDS_INDEXES(const std::filesystem::path& persistentDataPath);

// ---------------------------------------------------------------------------------------------
// Languages

inline constexpr std::string_view LANG_CODE_EN = "en";
inline constexpr std::string_view LANG_CODE_ES = "es";
inline constexpr std::string_view LANG_CODE_FR = "fr";
// The position of a code here is also the position of that language's text in
// GUEST_LANG_TRANSLATIONS_ARRAY: index 1 is "es" and "Invitado". Add or reorder languages in both
// arrays together, or players get a name in another language.
inline constexpr std::array<std::string_view, 3> LANG_CODE_ARRAY{LANG_CODE_EN, LANG_CODE_ES, LANG_CODE_FR};

// ---------------------------------------------------------------------------------------------
// Cloud-save keys

inline constexpr std::string_view DB_KEY_USER_ID = "usrID";
inline constexpr std::string_view DB_KEY_APP_ID = "appID";
inline constexpr std::string_view DB_KEY_AUTH_P = "authP";
// The text is compared character by character, including case: the "t" of "time" is small here,
// while "ID" in "appID" is in capitals. Copy the constant and do not retype the key.
inline constexpr std::string_view DB_KEY_LAST_UPDATE_TIME = "lastUpdatedtime";
// The spelling of this text is the name under which the value is saved. Changing a letter would
// address a different field, and the count stored under this key would no longer be found.
inline constexpr std::string_view DB_KEY_BACKGROUNDS = "countOfUnlokedBg";
inline constexpr std::string_view DB_KEY_CATEGORIES = "cate";
inline constexpr std::string_view DB_KEY_HIGHLIGHTERS = "hints";
inline constexpr std::string_view DB_KEY_KEYS = "keyCount";
// The key texts cannot be worked out from the constant names: highlighters are saved under
// "hints", presents under "remainingPresent" and categories under "cate".
inline constexpr std::string_view DB_KEY_PRESENTS = "remainingPresent";
// This is not a key but the value that goes with a key, as its DB_VALUE prefix shows; it belongs
// to DB_KEY_APP_ID.
inline constexpr std::string_view DB_VALUE_APP_ID = "lexigrid";

// Sign-in provider codes
inline constexpr std::string_view AUTH_P_FACEBOOK = "fb";
inline constexpr std::string_view AUTH_P_GOOGLE = "g";
inline constexpr std::string_view AUTH_P_APPLE = "a";

// Category and content names
inline constexpr std::string_view CATEGORY_KEY_SOCIAL = "social";  // unlocks by signing in
// This is the highest index and not a count, so a loop over the wallpapers must include 79 itself,
// and a random pick with an exclusive upper bound has to use 80.
inline constexpr int32_t WALLPAPER_MAX_INDEX = 79;

// Player platform names, as exchanged with the player-details service
inline constexpr std::string_view MULTIPLAYER_PLATFORM_AMAZON = "AMAZON";
// The platform names are in capitals, unlike the short sign-in codes above. FACEBOOK here and
// AUTH_P_FACEBOOK ("fb") are different texts for different fields and are not interchangeable.
inline constexpr std::string_view MULTIPLAYER_PLATFORM_ANDROID = "ANDROID";
inline constexpr std::string_view MULTIPLAYER_PLATFORM_IOS = "IOS";
inline constexpr std::string_view MULTIPLAYER_PLATFORM_FACEBOOK = "FACEBOOK";

// ---------------------------------------------------------------------------------------------
// Daily-challenge vocabulary: the "action" and "rarity" fields of the challenge catalogue

inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_CATEGORY = "complete_category";
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_EASY = "complete_easy";
// The two Infinity actions break the pattern of their neighbours: the texts are "inf_complete_cat"
// and "unlock_inf_cat", so an action text must not be built from the constant's name.
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_INFINITY = "inf_complete_cat";
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_MEDIUM = "complete_medium";
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_MULTIPLAYER = "complete_multiplayer";
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_HARD = "complete_hard";
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_PROGRESSION = "complete_progression";
// This text begins with the whole of "complete_progression", which is an action of its own.
// Compare complete strings; a prefix test for the shorter action would also match this one.
inline constexpr std::string_view CHALLENGE_ACTION_COMPLETE_PROGRESSION_CATEGORY = "complete_progression_category";
inline constexpr std::string_view CHALLENGE_ACTION_UNLOCK_INFINITY = "unlock_inf_cat";
inline constexpr std::string_view CHALLENGE_ACTION_FIND_WORDS = "find_words";
inline constexpr std::string_view CHALLENGE_ACTION_LOGIN = "login";
inline constexpr std::string_view CHALLENGE_ACTION_WIN_MULTIPLAYER = "win_multiplayer";
inline constexpr std::string_view CHALLENGE_ACTION_STARTS_WITH = "starts_with";
inline constexpr std::string_view CHALLENGE_ACTION_ENDS_WITH = "ends_with";
// The rarity texts return as the first part of the slot names in CHALLENGE_SLOT_ARRAY, followed by
// a hyphen and a number. That array has ten slots: seven common, two rare and one legendary.
// Renaming a rarity means renaming its slots too.
inline constexpr std::string_view CHALLENGE_RARITY_COMMON = "common";
inline constexpr std::string_view CHALLENGE_RARITY_RARE = "rare";
inline constexpr std::string_view CHALLENGE_RARITY_LEGENDARY = "legendary";

// ---------------------------------------------------------------------------------------------
// Lobby button background keys (names of background sprites)

inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_BLUE = "blue";
inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_GREEN = "green";
inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_ORANGE = "orange";
inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_PURPLE = "purple";
inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_RED = "red";
inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_FB_BLUE = "fbblue";
// The same text, "reset", is used again by NULOBBY_CATEGORY_BUTTON_BG_KEY_RESET, so from the
// string alone one cannot tell which of the two button families a key came from.
inline constexpr std::string_view LOBBY_CATEGORY_BUTTON_BG_KEY_RESET = "reset";
// The numbers in these texts start at 1, while NULOBBY_NORMAL_BG_KEY_ARRAY, which lists them,
// starts at index 0: "normal1" is element 0 and "normal8" is element 7.
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_1 = "normal1";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_2 = "normal2";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_3 = "normal3";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_4 = "normal4";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_5 = "normal5";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_6 = "normal6";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_7 = "normal7";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_8 = "normal8";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_SUB = "sub";
inline constexpr std::string_view NULOBBY_CATEGORY_BUTTON_BG_KEY_RESET = "reset";
inline constexpr std::string_view LOBBY_FEATURE_BUTTON_TYPE_INFINITY = "infinity";

// ---------------------------------------------------------------------------------------------
// Animation ids: every tween a screen starts carries its screen's id, stopped when it is cleared

inline constexpr int32_t TWEEN_ID_HEADER_CLOCK = 1;
// The ids 1 to 11 are all different, and they have to stay so. If two owners shared a number,
// clearing one of them would also stop the animations of the other. A new owner takes the next
// free number, 12.
inline constexpr int32_t TWEEN_ID_LOBBY_SCREEN = 2;
inline constexpr int32_t TWEEN_ID_LEVEL_MAP_SCREEN = 3;
inline constexpr int32_t TWEEN_ID_MULT_MATCH_PANEL_BUSY_DOTS = 4;
inline constexpr int32_t TWEEN_ID_MULT_MATCH_PANEL_EMOJI_BUTTONS = 5;
inline constexpr int32_t TWEEN_ID_ADD_FRIEND_DIALOG_BUSY_DOTS = 6;
inline constexpr int32_t TWEEN_ID_CATEGORY_STATS_DIALOG = 7;
inline constexpr int32_t TWEEN_ID_DAILY_CHALLENGE_DIALOG = 8;
inline constexpr int32_t TWEEN_ID_STATS_SCREEN = 9;
inline constexpr int32_t TWEEN_ID_SIGN_IN_DIALOG_BUSY_DOTS = 10;
inline constexpr int32_t TWEEN_ID_TUTORIAL = 11;

// ---------------------------------------------------------------------------------------------
// Layout and timing (reference canvas 1600 by 2560 units; durations in seconds)

inline constexpr int32_t APP_WIDTH = 1600;
// The reference canvas has a ratio of 5 to 8 (1600 / 2560 = 0.625). The positions and sizes below
// are in its units and not in device pixels, so they need the canvas scale factor before they are
// compared with screen coordinates.
inline constexpr int32_t APP_HEIGHT = 2560;
inline constexpr int32_t NAV_SCREEN_HEADER_HEIGHT = 320;
// The banner leaves 1600 - 1434 = 166 units of the canvas width, which is exactly twice the 83 of
// NULOBBY_BANNER_CONTENT_GAP. If one of the three numbers changes, check the other two.
inline constexpr float NULOBBY_BANNER_WIDTH = 1434.0f;
inline constexpr float NULOBBY_BANNER_CONTENT_GAP = 83.0f;
inline constexpr int32_t NULOBBY_NEW_RELEASES_FILTER_COUNT = 5;
inline constexpr float BOARD_TILE_LETTER_SIZE = 1.9f;
inline constexpr float BOARD_LINE_BASE_WIDTH = 1.9f;
inline constexpr float BOARD_TILE_EMOJI_SIZE = 0.9f;
inline constexpr float BOARD_LINE_START_END_PADDING = 0.25f;
// The plus sign is not in ALPHABET_ARRAY, so a cell that is still empty cannot be mistaken for one
// that already holds a filler letter.
inline constexpr std::string_view BOARD_TILE_LETTER_EMPTY_VALUE = "+";  // a grid cell before filling
// Emoji cells hold numbers and not text, so they need an empty mark of their own. A negative
// number cannot be an array index, while 0 could, so test for -1 and not for zero.
inline constexpr int32_t BOARD_TILE_EMOJI_EMPTY_VALUE = -1;
inline constexpr float PRESENT_SHAKE_ANIM_DURATION = 0.4f;
inline constexpr float PRESENT_COVER_OPEN_ANIM_DURATION = 0.2f;
inline constexpr float DIALOG_ANIM_DURATION = 0.3f;
inline constexpr float TOAST_ANIM_DURATION = 0.2f;
inline constexpr int32_t SETTINGS_DIALOG_SCROLL_WP_ICONS_PER_PAGE = 15;
inline constexpr float CHALLENGE_BUTTON_START_Y_POS = 298.0f;
// The step is negative, so buttons go down the screen when y grows upwards. Counting from the
// start position 298, the places are 298, -47 and -392. A fourth step would give -737, one unit
// away from CHALLENGE_RESET_BUTTON_Y_POS, so another button in the column would land on the reset
// button.
inline constexpr float CHALLENGE_BUTTON_Y_INC = -345.0f;
inline constexpr float CHALLENGE_RESET_BUTTON_Y_POS = -736.0f;
inline constexpr float MULTIPLAYER_PLAYER_CARD_HALF_WIDTH = 206.0f;
// A card centred at 410 with a half width of 206 reaches from 204 to 616. With a second card
// mirrored at -410 there are 408 units between them, and 184 units remain to the canvas edge at
// 800.
inline constexpr float MULTIPLAYER_PLAYER_CARD_POS_X = 410.0f;

// ---------------------------------------------------------------------------------------------
// Remote-configuration keys (defaults and types belong to the remote-configuration service)

inline constexpr std::string_view FRBS_RMTCFG_KEY_CRITICAL_UPDATE = "critical_update";
// The text "free_keys_given" shares little with the constant's name. The texts are what the remote
// service knows, so a constant may be renamed freely but its text may not.
inline constexpr std::string_view FRBS_RMTCFG_KEY_FIRST_FREE_KEYS_COUNT = "free_keys_given";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BANNER_CHALLENGE_CATEGORY_INTERVAL_TIME = "banner_challengecategory_timer";
// Unlike the other banner timers, this key text has no "banner_" prefix, so the family cannot be
// found or built by that prefix.
inline constexpr std::string_view FRBS_RMTCFG_KEY_BANNER_CHEST_ROOM_INTERVAL_TIME = "chest_room_timer";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BANNER_DOUBLE_REWARDS_INTERVAL_TIME = "banner_doublereward_timer";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BANNER_FREE_HIGHLIGHTERS_INTERVAL_TIME = "banner_highlighter_timer";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BANNER_FREE_KEY_INTERVAL_TIME = "banner_key_timer";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BANNER_FREE_PRESENT_INTERVAL_TIME = "banner_present_timer";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BINGO_ENABLE = "bingo_enable";
// Although it names a count, this key has no row in FRBS_RMTCFG_NUMBER_KEYS, so that table gives
// neither a built-in value nor a range for it. The same holds for the progression reward amounts
// and the chest amounts further down.
inline constexpr std::string_view FRBS_RMTCFG_KEY_BINGO_BOARD_CATEGORIES_COUNT = "bingo_board_categories_count";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BINGO_CHEST_CATEGORY_REWARDS = "bingo_chest_category_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BINGO_CHEST_FREE_REWARDS = "bingo_chest_free_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_BOARD_SIZE = "board_size";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_WORDS_ITEM_COUNT = "progression_word_count";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_WORDS_SECONDS = "progression_time_change";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_WORDS_RESET_ITEM_COUNT = "reset_mode_word_count";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_WORDS_RESET_SECONDS = "reset_mode_time";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_WORDS_TUTORIAL_ITEM_COUNT = "tutorial_word_count";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_EMOJI_SECONDS = "emoji_time_change";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PRESENT_FREQUENCY = "present_frequency";
inline constexpr std::string_view FRBS_RMTCFG_KEY_HIDDEN_HIGHLIGHTER_FREQUENCY = "hidden_highlighter_frequency";
// The name says frequency, but the table entry is not a percentage: its built-in value is 360 and
// its range has no cap at 100, unlike the present and hidden highlighter frequencies.
inline constexpr std::string_view FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_FREQ = "show_highlighter_message";
inline constexpr std::string_view FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_REWARD = "message_reward";
inline constexpr std::string_view FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_TEXT = "message_text";
inline constexpr std::string_view FRBS_RMTCFG_KEY_RATE_THE_APP = "rate_the_app";
inline constexpr std::string_view FRBS_RMTCFG_KEY_TUTFLOW_TYPE = "tutorial_type";
inline constexpr std::string_view FRBS_RMTCFG_KEY_ENABLE_NEW_LEVEL_REWARDS = "enable_new_level_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_INFINITY = "infinity_level_rewards";
// The first key of this series has no number, and the next ones end in _2 to _5. Code that builds
// the key from an index has to treat the first one separately, because "prog_level_rewards_1" is
// not among the keys.
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG = "prog_level_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_2 = "prog_level_rewards_2";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_3 = "prog_level_rewards_3";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_4 = "prog_level_rewards_4";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_5 = "prog_level_rewards_5";
// The second-lap series follows the same numbering, again with a bare first key. The word "reset"
// sits in the middle of the text, so appending it to a first-lap key does not give the matching
// key.
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET = "prog_reset_level_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_2 = "prog_reset_level_rewards_2";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_3 = "prog_reset_level_rewards_3";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_4 = "prog_reset_level_rewards_4";
inline constexpr std::string_view FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET_5 = "prog_reset_level_rewards_5";
// The remote numbers 1 and 2 are one above the AdManagerType members 0 and 1. Casting the remote
// value directly would turn the built-in 1 into GOOGLE_MOBILE_ADS and a 2 into no member at all,
// so map the values explicitly.
inline constexpr std::string_view FRBS_RMTCFG_KEY_ADS_TYPE = "ads_type";
inline constexpr std::string_view FRBS_RMTCFG_KEY_DYNAMIC_AUDIENCE_DIALOG = "dynamic_audience_dialog";
inline constexpr std::string_view FRBS_RMTCFG_KEY_DYNAMIC_AUDIENCE_DIALOG_TEST = "dynamic_json_testing";
inline constexpr std::string_view FRBS_RMTCFG_KEY_KEEP_GOING_DIALOG = "keep_going_dialog_change";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_WIN_EXTEND_TIME_DIALOG_SUBTEXT = "ad_stage_complete_text";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_REWARD_HIGHLIGHTER_AMOUNT = "prog_reward_highlighter_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_REWARD_PRESENT_AMOUNT = "prog_reward_present_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_PROG_REWARD_MULTIPLIER = "prog_reward_multiplier";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_NORMAL_REWARDS = "chest_normal_rewards";
// The constants for chest contents end in COUNT but their texts end in "amount"; the normal, fancy
// and infinity chests follow the same pattern.
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_NORMAL_HIGHLIGHTER_COUNT = "chest_normal_highlighter_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_NORMAL_PRESENT_COUNT = "chest_normal_present_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_FANCY_REWARDS = "chest_fancy_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_FANCY_HIGHLIGHTER_COUNT = "chest_fancy_highlighter_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_FANCY_PRESENT_COUNT = "chest_fancy_present_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_INFINITY_REWARDS = "chest_infinity_rewards";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_INFINITY_HIGHLIGHTER_COUNT = "chest_infinity_highlighter_amount";
inline constexpr std::string_view FRBS_RMTCFG_KEY_CHEST_INFINITY_PRESENT_COUNT = "chest_infinity_present_amount";

// A numeric remote-configuration key: its built-in value and the values it may take. A remote
// value of another type or outside [min, max] reads as the built-in value.
struct RemoteNumberKey {
  // A view that does not own its characters. The table's rows point to string literals, which live
  // as long as the program; a row built from a temporary string would be left pointing at freed
  // memory.
  std::string_view key;
  // This is what readers get when the remote value is unusable, so it has to lie within min and
  // max itself, as it does in the rows below.
  int32_t builtIn;
  int32_t min;
  // Both bounds belong to the range. For a frequency with range 0 to 100 and built-in 5, the
  // values 0 and 100 are accepted, but 101 reads as 5 and is not cut down to 100.
  int32_t max;
};
inline constexpr int32_t REMOTE_NUMBER_MAX = 2147483647;
// Written as a subtraction because 2147483648 does not fit a 32-bit int, so the smallest value
// cannot be formed by negating it there; -2147483647 - 1 reaches -2147483648 without overflow. The
// table that follows states its size, 18: an extra row without a larger size fails to compile,
// while a size that is too large adds zero-filled rows with an empty key.
inline constexpr int32_t REMOTE_NUMBER_MIN = -REMOTE_NUMBER_MAX - 1;
// Amounts, counts, minutes and seconds are at least 0; frequencies are percents. Switches and
// types take any 32-bit value: a value other than the ones their readers name means "other".
inline constexpr std::array<RemoteNumberKey, 18> FRBS_RMTCFG_NUMBER_KEYS{{
    {FRBS_RMTCFG_KEY_ADS_TYPE, 1, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BANNER_CHALLENGE_CATEGORY_INTERVAL_TIME, 4320, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BANNER_DOUBLE_REWARDS_INTERVAL_TIME, 4320, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BANNER_FREE_HIGHLIGHTERS_INTERVAL_TIME, 1440, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BANNER_FREE_KEY_INTERVAL_TIME, 1440, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BANNER_FREE_PRESENT_INTERVAL_TIME, 1440, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BANNER_CHEST_ROOM_INTERVAL_TIME, 1440, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BINGO_ENABLE, 1, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_BOARD_SIZE, 0, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_CRITICAL_UPDATE, 0, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_ENABLE_NEW_LEVEL_REWARDS, 1, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_FIRST_FREE_KEYS_COUNT, 1, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_HIDDEN_HIGHLIGHTER_FREQUENCY, 5, 0, 100},
    {FRBS_RMTCFG_KEY_PRESENT_FREQUENCY, 5, 0, 100},
    {FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_FREQ, 360, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_REWARD, 3, 0, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_RATE_THE_APP, 1, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
    {FRBS_RMTCFG_KEY_TUTFLOW_TYPE, 1, REMOTE_NUMBER_MIN, REMOTE_NUMBER_MAX},
}};

// ---------------------------------------------------------------------------------------------
// Rewarded-video placement names, passed with every rewarded-video request

inline constexpr std::string_view ADS_RWD_PLACEMENT_BANNER_CHEST_ROOM = "BANNER_CHEST_ROOM";
// In this group the text repeats the constant's name after ADS_RWD_PLACEMENT_. Keep that when
// adding one, so that a placement name can be searched for in the code directly.
inline constexpr std::string_view ADS_RWD_PLACEMENT_BANNER_FREE_KEY = "BANNER_FREE_KEY";
inline constexpr std::string_view ADS_RWD_PLACEMENT_BANNER_FREE_PRESENT = "BANNER_FREE_PRESENT";
inline constexpr std::string_view ADS_RWD_PLACEMENT_BANNER_HIGHLIGHTER_DOUBLE = "BANNER_HIGHLIGHTER_DOUBLE";
inline constexpr std::string_view ADS_RWD_PLACEMENT_CATEGORY_RESET = "CATEGORY_RESET";
inline constexpr std::string_view ADS_RWD_PLACEMENT_CHALLENGE_RESET = "CHALLENGE_RESET";
inline constexpr std::string_view ADS_RWD_PLACEMENT_DAILY_REWARD = "DAILY_REWARD";
inline constexpr std::string_view ADS_RWD_PLACEMENT_DEEPLINK_HIGHLIGHTER_X = "DEEPLINK_HIGHLIGHTER_X";
inline constexpr std::string_view ADS_RWD_PLACEMENT_DOUBLE_CHALLENGE_REWARD = "DOUBLE_CHALLENGE_REWARD";
inline constexpr std::string_view ADS_RWD_PLACEMENT_FREE_HIGHLIGHTER = "FREE_HIGHLIGHTER";
// Only the final S separates this placement from FREE_HIGHLIGHTER. They are two different names,
// so mixing them up compiles without complaint but reports the request under the other placement.
inline constexpr std::string_view ADS_RWD_PLACEMENT_FREE_HIGHLIGHTERS = "FREE_HIGHLIGHTERS";
inline constexpr std::string_view ADS_RWD_PLACEMENT_KEEP_PLAYING = "KEEP_PLAYING";
// This text starts with the whole of "KEEP_PLAYING", so placements must be compared as complete
// strings and not by their beginnings.
inline constexpr std::string_view ADS_RWD_PLACEMENT_KEEP_PLAYING_OLD = "KEEP_PLAYING_OLD";
inline constexpr std::string_view ADS_RWD_PLACEMENT_MORE_CHESTS = "MORE_CHESTS";
inline constexpr std::string_view ADS_RWD_PLACEMENT_MORE_TIME_AFTER = "MORE_TIME_AFTER";
inline constexpr std::string_view ADS_RWD_PLACEMENT_MORE_TIME_BEFORE = "MORE_TIME_BEFORE";
inline constexpr std::string_view ADS_RWD_PLACEMENT_PUZZLE_COMPLETE_CHEST = "PUZZLE_COMPLETE_CHEST";
inline constexpr std::string_view ADS_RWD_PLACEMENT_START_PLAYING = "START_PLAYING";

// ---------------------------------------------------------------------------------------------
// Promotional-dialog vocabulary (the remotely configured dialog)

inline constexpr std::string_view DYNAUD_DIALOG_TYPE_CURRENCY_COMBO = "currency-combo";
inline constexpr std::string_view DYNAUD_DIALOG_TYPE_HIGHLIGHTERS = "highlighters";
inline constexpr std::string_view DYNAUD_DIALOG_TYPE_KEYS = "keys";
inline constexpr std::string_view DYNAUD_DIALOG_TYPE_PRESENTS = "presents";
inline constexpr std::string_view DYNAUD_DIALOG_TYPE_QUICK_MATCH = "quick-match";
// This type contains "quick-match" as its beginning, so the two must be told apart by comparing
// the full text. The vocabulary of this dialog uses hyphens, while the remote keys and challenge
// actions use underscores.
inline constexpr std::string_view DYNAUD_DIALOG_TYPE_QUICK_MATCH_CURRENCY = "quick-match-currency";
inline constexpr std::string_view DYNAUD_DIALOG_CTA_BUTTON_TYPE_FREE = "free";
inline constexpr std::string_view DYNAUD_DIALOG_CTA_BUTTON_TYPE_WATCH_AD = "watch-ad";
inline constexpr std::string_view DYNAUD_DIALOG_CTA_BUTTON_TYPE_CUSTOM_ACTION = "custom-action";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_APP_STARTED = "app-started";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_DAILY_PUZZLE_COMPLETED = "daily-puzzle-completed";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_DAILY_PUZZLE_STARTED = "daily-puzzle-started";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_INFINITE_PUZZLE_COMPLETED = "infinite-puzzle-completed";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_INFINITE_PUZZLE_STARTED = "infinite-puzzle-started";
// "infinity-puzzle-..." and "infinite-puzzle-..." are different places, matching the two game
// modes INFINITY_ and INFINITE. They differ only in their last letters, so check which mode is
// meant when adding a call.
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_INFINITY_PUZZLE_COMPLETED = "infinity-puzzle-completed";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_INFINITY_PUZZLE_STARTED = "infinity-puzzle-started";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_LOBBY_RETURN = "lobby-return";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_PROG_PUZZLE_COMPLETED = "prog-puzzle-completed";
// The progression puzzle is the only one here with a place for failure; the daily, infinite and
// infinity puzzles have just a started and a completed one.
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_PROG_PUZZLE_FAILED = "prog-puzzle-failed";
inline constexpr std::string_view DYNAUD_DIALOG_LOCATION_PROG_PUZZLE_STARTED = "prog-puzzle-started";

// ---------------------------------------------------------------------------------------------
// Achievement numbers of the achievements service

inline constexpr int32_t ACHIEVEMENT_ID_ANIMAL_LOVER = 1;
// The ids run from 1 to 25 without a gap and follow the names alphabetically, but the numbers are
// agreed with the achievements service. A new achievement therefore takes a new number at the end
// and must not be slotted in by name, which would shift the ones after it.
inline constexpr int32_t ACHIEVEMENT_ID_BOOK_WORM = 2;
inline constexpr int32_t ACHIEVEMENT_ID_BRAND_AMBASSADOR = 3;
inline constexpr int32_t ACHIEVEMENT_ID_FOODIE_FRENZY = 4;
inline constexpr int32_t ACHIEVEMENT_ID_MAD_SCIENTIST = 5;
inline constexpr int32_t ACHIEVEMENT_ID_MATCHLESS_MULTIPLAYER = 6;
inline constexpr int32_t ACHIEVEMENT_ID_MATHEMATICIAN = 7;
inline constexpr int32_t ACHIEVEMENT_ID_MODEL_MULTIPLAYER = 8;
inline constexpr int32_t ACHIEVEMENT_ID_MONTHLY_MOTIVATION = 9;
inline constexpr int32_t ACHIEVEMENT_ID_MOVIE_BUFF = 10;
inline constexpr int32_t ACHIEVEMENT_ID_MULTIPLAYER_MADNESS = 11;
inline constexpr int32_t ACHIEVEMENT_ID_MULTIPLAYER_MASTER = 12;
inline constexpr int32_t ACHIEVEMENT_ID_MULTIPLAYER_MEDALIST = 13;
inline constexpr int32_t ACHIEVEMENT_ID_ON_THE_CLOCK = 14;
inline constexpr int32_t ACHIEVEMENT_ID_PLAYER_ONE = 15;
inline constexpr int32_t ACHIEVEMENT_ID_PRIZED_PUZZLER = 16;
inline constexpr int32_t ACHIEVEMENT_ID_PUZZLE_PROFESSOR = 17;
inline constexpr int32_t ACHIEVEMENT_ID_RIGHT_ON_SCHEDULE = 18;
inline constexpr int32_t ACHIEVEMENT_ID_SET_YOUR_STATUS = 19;
inline constexpr int32_t ACHIEVEMENT_ID_SOCIAL_BUTTERFLY = 20;
inline constexpr int32_t ACHIEVEMENT_ID_SPEEDY_SOLVER = 21;
inline constexpr int32_t ACHIEVEMENT_ID_STAR_STUDENT = 22;
inline constexpr int32_t ACHIEVEMENT_ID_STARSTRUCK = 23;
inline constexpr int32_t ACHIEVEMENT_ID_TIMER_TAMER = 24;
inline constexpr int32_t ACHIEVEMENT_ID_TWEET_TWEET = 25;

// ---------------------------------------------------------------------------------------------
// Per-level tables: entry L-1 belongs to level L (1 to 30) of a lap; the second lap (stored
// levels 31 to 60) reads the same entries with L = stored level - 30.

using LevelTable = std::array<int32_t, 30>;

// Words to find, word categories, first lap.
inline constexpr LevelTable PROG_WORDS_ITEM_COUNT_ARRAY{
    9,  9,  10, 10, 11, 11, 12, 12, 13, 13,  //
    14, 14, 15, 15, 16, 16, 17, 17, 18, 18,  //
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19};

// Clock seconds, word categories, first lap.
inline constexpr LevelTable PROG_WORDS_SECONDS_ARRAY{
    230, 225, 220, 215, 210, 205, 200, 195, 190, 185,  //
    180, 175, 170, 165, 160, 155, 150, 145, 140, 135,  //
    130, 125, 120, 115, 110, 105, 100, 95,  90,  85};

// Words to find, second lap.
inline constexpr LevelTable PROG_WORDS_RESET_ITEM_COUNT_ARRAY{
    12, 12, 13, 13, 14, 14, 15, 15, 16, 16,  //
    17, 17, 18, 18, 19, 19, 19, 19, 19, 19,  //
    19, 19, 20, 20, 20, 20, 20, 20, 21, 22};

// Clock seconds, second lap.
inline constexpr LevelTable PROG_WORDS_RESET_SECONDS_ARRAY{
    180, 175, 170, 165, 160, 155, 150, 145, 140, 135,  //
    130, 125, 120, 115, 110, 110, 105, 100, 95,  95,   //
    90,  90,  90,  85,  80,  75,  70,  70,  70,  70};

// Words to find on the small tutorial board.
inline constexpr LevelTable PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY{
    4,  4,  4,  4,  6,  6,  6,  6,  6,  6,  //
    9,  9,  9,  9,  9,  9,  9,  9,  12, 12,  //
    12, 12, 12, 12, 12, 15, 15, 15, 15, 15};

// Clock seconds on the small tutorial board.
inline constexpr LevelTable PROG_WORDS_TUTORIAL_SECONDS_ARRAY{
    80,  80,  80,  80,  110, 110, 110, 110, 110, 110,  //
    150, 150, 150, 150, 150, 150, 150, 150, 150, 170,  //
    170, 170, 170, 170, 170, 170, 170, 170, 170, 170};

// Clock seconds, emoji categories.
inline constexpr LevelTable PROG_EMOJI_SECONDS_ARRAY{
    90, 90, 90, 90, 90, 90, 90, 90, 90, 90,  //
    75, 75, 75, 75, 75, 75, 75, 75, 75, 75,  //
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60};

// ---------------------------------------------------------------------------------------------
// Built-in reward layout: maps from a level number (1 to 30) to a reward count. A level that is
// a key of the chest map carries a chest; otherwise a key of the key map carries a key.

struct LevelCount {
  // Levels count from 1, so this is a level number and not an index. The per-level arrays above
  // use entry L-1 for the same level: level 30 is element 29 there but is written as 30 here.
  int32_t level;
  // The entries below have counts of at least 1. That is what lets a result of 0 from CountOf mean
  // that the level has no entry; an entry with count 0 would blur the two cases.
  int32_t count;
};

// A read-only lookup from level to count over an array stored elsewhere. It searches from the
// front, so the entries need no sorting, and if a level appeared twice the first entry would win.
// With 13 entries at most in the tables below, a linear search is enough, and it also works at
// compile time.
class LevelCountDict {
 public:
  // Only a pointer and a length are kept, so the array must outlive the object; passing a
  // temporary array would leave the view dangling. The arrays in RewardTables have static storage,
  // which is also what allows the dictionaries to be constexpr.
  constexpr explicit LevelCountDict(std::span<const LevelCount> entries) : entries_(entries) {}
  // Ask this before or instead of CountOf when only the presence of a reward matters. A chest
  // lookup should come before the key lookup, since a chest takes precedence on a level found in
  // both maps.
  constexpr bool ContainsKey(int32_t level) const {
    for (const auto& e : entries_)
      if (e.level == level) return true;
    // Reached when no entry matches, which includes an empty table and a level outside 1 to 30. A
    // stored second-lap level such as 34 also ends here unless 30 has been subtracted first.
    return false;
  }
  // The count of a level that is a key; 0 for any other level.
  constexpr int32_t CountOf(int32_t level) const {
    // On the first-lap chest table, CountOf(14) passes the entry for level 7, matches the second
    // one and returns 2; CountOf(15) runs through the four entries and falls out of the loop.
    for (const auto& e : entries_)
      if (e.level == level) return e.count;
    // An absent level is an ordinary answer and not an error, so callers can use the result as an
    // amount without checking for the key first.
    return 0;
  }
  // Returns a new view of the same array, not a copy of the entries, in the order in which the
  // table lists them. It stays valid as long as the array does, even after this object is gone.
  constexpr std::span<const LevelCount> entries() const { return entries_; }
  // The number of levels that have an entry and not the sum of their counts: the first-lap chest
  // table has size 4, while its counts 1, 2, 3 and 3 add up to 9.
  constexpr size_t size() const { return entries_.size(); }

 private:
  std::span<const LevelCount> entries_;
};

namespace RewardTables {
// The last two levels, 21 and 25, both have count 3, so the count is not simply the position in
// the table. No level is in both this table and PROG_KEY, and the same is true of the other two
// pairs.
inline constexpr std::array<LevelCount, 4> PROG_CHEST{{{7, 1}, {14, 2}, {21, 3}, {25, 3}}};
inline constexpr std::array<LevelCount, 1> PROG_KEY{{{30, 1}}};
// A chest comes at every fourth level up to 24, and its count is the level divided by 4: level 12
// has 3 and level 24 has 6. Level 28 has no entry, so the pattern cannot replace the table.
inline constexpr std::array<LevelCount, 6> PROG_RESET_CHEST{{{4, 1}, {8, 2}, {12, 3}, {16, 4}, {20, 5}, {24, 6}}};
inline constexpr std::array<LevelCount, 2> PROG_RESET_KEY{{{29, 1}, {30, 1}}};
// Here the count is the running number of the entry, 1 to 13. The chests come closer together as
// the run goes on: three levels apart from 7 to 16, then at 18, and from there on every level up
// to 26.
inline constexpr std::array<LevelCount, 13> INFINITY_CHEST{{{7, 1}, {10, 2}, {13, 3}, {16, 4}, {18, 5}, {19, 6},
                                                            {20, 7}, {21, 8}, {22, 9}, {23, 10}, {24, 11},
                                                            {25, 12}, {26, 13}}};
// The keys take over right after the last chest at 26, so from level 18 to level 30 no level goes
// without an entry in one of the two Infinity tables.
inline constexpr std::array<LevelCount, 4> INFINITY_KEY{{{27, 1}, {28, 1}, {29, 1}, {30, 1}}};
}  // namespace RewardTables

// First lap of a category.
inline constexpr LevelCountDict PROG_REWARD_CHEST_DICT{RewardTables::PROG_CHEST};
inline constexpr LevelCountDict PROG_REWARD_KEY_DICT{RewardTables::PROG_KEY};
// Second lap.
inline constexpr LevelCountDict PROG_RESET_REWARD_CHEST_DICT{RewardTables::PROG_RESET_CHEST};
// Look up the level within the lap and not the stored one. Stored level 46 is 46 - 30 = 16, which
// has a chest with count 4; stored level 59 becomes 29, which has a key.
inline constexpr LevelCountDict PROG_RESET_REWARD_KEY_DICT{RewardTables::PROG_RESET_KEY};
// The Infinity run.
inline constexpr LevelCountDict INFINITY_REWARD_CHEST_DICT{RewardTables::INFINITY_CHEST};
inline constexpr LevelCountDict INFINITY_REWARD_KEY_DICT{RewardTables::INFINITY_KEY};

// ---------------------------------------------------------------------------------------------
// Word tables

// The letters of the cells that no word covers.
inline constexpr std::array<std::string_view, 26> ALPHABET_ARRAY{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Words the generator keeps off the animal category's early progression levels.
inline constexpr std::array<std::string_view, 99> ANIMALS_LATE_APPEARANCE_WORDS_ARRAY{
    "PACK",      "POD",      "HERD",     "FOAL",     "COLT",     "FILLY",    "BULL",      "BRED",     "KINE",
    "TOM",       "SOW",      "KIT",      "GAZE",     "JILL",     "JACK",     "FRY",       "SHOAL",    "HOB",
    "SMACK",     "CATTLE",   "AVES",     "BOVINAE",  "CANIDAE",  "CETACEA",  "EQUIDAE",   "QUEEN",    "PORCINE",
    "COLONY",    "NEST",     "BAND",     "LEPORINE", "HEMBRA",   "MACHO",    "CRIA",      "CAMELID",  "BUCK",
    "DOE",       "COFFLE",   "DROVE",    "PACE",     "TROOP",    "FLANGE",   "CETE",      "SCHOOL",   "SLEUTH",
    "CAST",      "CLUSTER",  "DRIFT",    "ERST",     "GRIST",    "HIVE",     "SWARM",     "DRONE",    "LARVA",
    "PUPA",      "FLUTTER",  "RABBLE",   "CATERPILLAR", "MOLLY", "KING",     "CLUTTER",   "KINDLE",   "LITTER",
    "FELINE",    "RATITE",   "PILLOW",   "YOKE",     "TEAM",     "OXEN",     "FLOCK",     "TRIBE",    "GULP",
    "FLIGHT",    "CANINE",   "CANCRINE", "ZOEA",     "JENNY",    "JIMMY",    "SEGE",      "BASK",     "HATCHLING",
    "CUCKOO",    "CURLEW",   "CROCODILE", "COD",     "CORMORANT", "CHAMOIS", "BINTURONG", "DUCKLING", "ELAND",
    "CHARM",     "MAGGOT",   "ARMY",     "TADPOLE",  "POLLIWOG", "FROGLET",  "GNAT",      "GANDER",   "INFANT"};

// The name of a player who is not signed in, per language of LANG_CODE_ARRAY; each equals the
// language's "misc-guest" text.
inline constexpr std::array<std::string_view, 3> GUEST_LANG_TRANSLATIONS_ARRAY{"Guest", "Invitado", "Invité"};

// ---------------------------------------------------------------------------------------------
// Colours

inline constexpr Platform::Color COLOR_BLUE = HtmlColor("#178cc3");
// The five named colours also make up BOARD_SELECTION_LINE_COLOR_ARRAY, so changing one of them
// changes the lines drawn over found words as well. That array begins with green and has its own
// order.
inline constexpr Platform::Color COLOR_GREEN = HtmlColor("#7ebe22");
inline constexpr Platform::Color COLOR_ORANGE = HtmlColor("#ffa800");
inline constexpr Platform::Color COLOR_PURPLE = HtmlColor("#ab3af3");
inline constexpr Platform::Color COLOR_RED = HtmlColor("#f04e51");
// The line a highlighter hint draws.
inline constexpr Platform::Color BOARD_HIGHLIGHT_LINE_COLOR = HtmlColor("#ffe324");
// The colours found-word lines take in turn.
inline constexpr std::array<Platform::Color, 5> BOARD_SELECTION_LINE_COLOR_ARRAY{COLOR_GREEN, COLOR_BLUE, COLOR_ORANGE,
                                                                                 COLOR_RED, COLOR_PURPLE};
// Letters turn white when selected and are otherwise black, or light grey in dark mode, so that
// they stay readable against the line or the board behind them.
inline constexpr Platform::Color BOARD_TILE_COLOR_SELECTED = Platform::Color::FromBytes(255, 255, 255, 255);
inline constexpr Platform::Color BOARD_TILE_COLOR_NOT_SELECTED = Platform::Color::FromBytes(0, 0, 0, 255);
// The grey 191 is about three quarters of full white (191 / 255 is roughly 0.75), which keeps an
// unselected letter distinct from a selected one, which is pure white.
inline constexpr Platform::Color BOARD_TILE_COLOR_NOT_SELECTED_DARK_MODE = Platform::Color::FromBytes(191, 191, 191, 255);
inline constexpr Platform::Color HEADER_CLOCK_COLOR_NORMAL = HtmlColor("#101010");
inline constexpr Platform::Color HEADER_CLOCK_BAR_COLOR_NORMAL = HtmlColor("#aded24");
// This one uses the constructor directly, with channels from 0 to 1, so 1 is full red and full
// opacity. FromBytes above takes 0 to 255; mixing up the two scales would give a wrong colour
// without a compile error.
inline constexpr Platform::Color HEADER_CLOCK_COLOR_COUNTDOWN = Platform::Color(1, 0, 0, 1);

// ---------------------------------------------------------------------------------------------
// Key arrays

// Category cell backgrounds of the statistics screen.
inline constexpr std::array<std::string_view, 5> LOBBY_NORMAL_BG_KEY_ARRAY{
    LOBBY_CATEGORY_BUTTON_BG_KEY_RED, LOBBY_CATEGORY_BUTTON_BG_KEY_PURPLE, LOBBY_CATEGORY_BUTTON_BG_KEY_ORANGE,
    LOBBY_CATEGORY_BUTTON_BG_KEY_BLUE, LOBBY_CATEGORY_BUTTON_BG_KEY_GREEN};

// Category button backgrounds of the lobby and of the category dialogs.
inline constexpr std::array<std::string_view, 8> NULOBBY_NORMAL_BG_KEY_ARRAY{
    NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_1, NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_2,
    NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_3, NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_4,
    NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_5, NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_6,
    NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_7, NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_8};
// A second name holding a copy of the array above, so the two have the same contents by
// construction. Edit the list above and this one follows; both must keep eight entries.
inline constexpr std::array<std::string_view, 8> NULOBBY_CATEGORY_BUTTON_NORMAL_BG_KEY_ARRAY = NULOBBY_NORMAL_BG_KEY_ARRAY;

// The card slots of the daily-challenge dialog.
inline constexpr std::array<std::string_view, 10> CHALLENGE_SLOT_ARRAY{
    "common-1", "common-2", "common-3", "common-1", "common-2", "common-3", "common-1", "rare-1", "rare-2", "legendary-1"};

// Countdown dial rotations of the continue dialog, about the screen's normal axis, in radians.
inline constexpr float TIMES_UP_CONTINUE_COUNTDOWN_RIGHT_START_ROTATION = -std::numbers::pi_v<float>;
// The left half starts half a turn in the positive direction and the right half half a turn in the
// negative one. As both are a half turn, they look the same at the start, but the sign decides the
// way each travels to its end value.
inline constexpr float TIMES_UP_CONTINUE_COUNTDOWN_LEFT_START_ROTATION = std::numbers::pi_v<float>;
// Minus two pi looks the same as zero, but it must not be shortened to zero. Going from -pi to -2
// pi turns by -pi, the same direction as the left half going from pi to 0; an end value of 0 would
// make the right half turn the opposite way.
inline constexpr float TIMES_UP_CONTINUE_COUNTDOWN_RIGHT_END_ROTATION = -2 * std::numbers::pi_v<float>;
inline constexpr float TIMES_UP_CONTINUE_COUNTDOWN_LEFT_END_ROTATION = 0.0f;

// The bingo card made before the first letter is ever found: row-major, the free centre left
// out. Keys repeat; each must be a word category in every language.
inline constexpr std::array<std::string_view, 24> BINGO_FIRST_CARD_CATEGORY_KEYS{
    "animals", "countries", "characters", "sports",  "movies",    "songs",  "brands", "science",
    "celebrities", "countries", "80s", "90s",       "art",       "characters", "animals", "astronomy",
    "school",  "america",   "astronomy", "science", "games",     "songs",  "movies", "underwater"};

}  // namespace Tessarine::Core::Constants

#pragma once
// The promotional dialog's document from remote configuration, read and checked: what it
// offers, where, its texts, its action button and its impression limits. The checks run in a
// fixed order and the first failure names the fault in the crash report's words.
#include <string>
#include <string_view>
#include <vector>

namespace Tessarine::DialogsScreen {

struct DynAudDocument {
  std::string dialogType;
  std::string location;
  // The amounts the rewards grant (0: none of that currency).
  int highlighterCount = 0;
  int keyCount = 0;
  int presentCount = 0;
  // A currency combo's number of items, 1 to 3 (0 for the other types).
  int comboItemCount = 0;
  // The prize currency of a quick match with a prize ("highlighters", "keys" or "presents").
  std::string quickMatchCurrencyType;
  // The title and subtext, coloured.
  std::string headerText;
  std::string subText;
  std::string callToActionButtonType;
  std::string callToActionButtonLabel;
  bool showExitButton = true;
  // "maxImpressions": shows per run, runs, and the hours of the window.
  int maxShowsPerRun = 1;
  int maxRuns = 3;
  int windowHours = 48;
};

// "" for a valid document, filling out; else the fault ("invalid json", "invalid header" and so
// on). A value of the wrong JSON type fails the check it belongs to.
std::string ParseDynAudDocument(std::string_view text, DynAudDocument& out);

// Wraps every occurrence of each entry, from the last entry to the first, in the red colour
// markup; empty entries are skipped.
std::string ColorCustomStrings(std::string text, const std::vector<std::string>& customStrings);

}  // namespace Tessarine::DialogsScreen

/*
 * Turns the remote JSON text into a DynAudDocument, or into a message naming the first fault.
 * ParseDynAudDocument reads the type and location, then the amounts that type needs, then the
 * texts, the button and the impression limits. The helpers write straight into the document as
 * they go, so after a fault it may be partly filled and only an empty message means it can be
 * used. Dialog code relies on the ranges enforced here, such as 1 to 3 items in a combo.
 */
#include "dialogs/DynAudDocument.h"

#include <charconv>
#include <limits>
#include <optional>

#include "core/Constants.h"
#include "core/Helper.h"
#include "platform/system/Json.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Platform::Json;

namespace {

constexpr std::string_view CUSTOM_COLOR_RED = "red";
constexpr std::string_view CUSTOM_COLOR_MARKUP = "#E84855";
constexpr std::string_view DEFAULT_MAX_IMPRESSIONS = "1,3,48";

const Json* Member(const Json& object, std::string_view key) { return Platform::JsonMember(object, key); }

// A missing member and one that is not a usable integer both give nullopt, so callers need a
// single test for the two.
std::optional<int> IntegerOf(const Json* value) {
  return value ? Platform::IntegerFromJson<int>(*value) : std::nullopt;
}

// The pointer leads into the JSON tree and is valid only while that tree lives, so values that are
// kept get copied into the document.
const std::string* StringOf(const Json* value) { return value && value->is_string() ? value->get_ptr<const std::string*>() : nullptr; }

// Also serves as the test for whether a name is a currency: null means it is not.
// ParseDynAudDocument uses this to recognise the single-currency types.
int* CountOf(DynAudDocument& d, std::string_view currency) {
  if (currency == Constants::DYNAUD_DIALOG_TYPE_HIGHLIGHTERS) return &d.highlighterCount;
  if (currency == Constants::DYNAUD_DIALOG_TYPE_KEYS) return &d.keyCount;
  if (currency == Constants::DYNAUD_DIALOG_TYPE_PRESENTS) return &d.presentCount;
  return nullptr;
}

// A title or subtext: {"text", and optionally "customColor" with "customStrings"}.
enum class TextFault { NONE, TEXT, COLOR };
// The plain text is stored before the colour is looked at, so a colour fault still leaves it in
// out.
TextFault ReadStyledText(const Json* block, std::string& out) {
  const std::string* text = block ? StringOf(Member(*block, "text")) : nullptr;
  if (!text) return TextFault::TEXT;
  out = *text;
  const Json* color = Member(*block, "customColor");
  const Json* strings = Member(*block, "customStrings");
  // Colouring needs both members; with just one of them the text stays plain and no fault is
  // reported.
  if (!color || !strings) return TextFault::NONE;
  if (!strings->is_array()) return TextFault::TEXT;
  std::vector<std::string> entries;
  for (const Json& entry : *strings) {
    if (!entry.is_string()) return TextFault::TEXT;
    entries.push_back(entry.get<std::string>());
  }
  const std::string* name = StringOf(color);
  // Red is the only colour name accepted; another one is a fault rather than a fallback to plain
  // text.
  if (!name || *name != CUSTOM_COLOR_RED) return TextFault::COLOR;
  out = ColorCustomStrings(out, entries);
  return TextFault::NONE;
}

bool ReadCurrencyCombo(const Json& doc, DynAudDocument& d) {
  const Json* currencies = Member(doc, "currencies");
  if (!currencies || !currencies->is_object()) return false;
  int items = 0;
  for (const auto& [name, value] : currencies->items()) {
    const std::optional<int> n = IntegerOf(&value);
    if (!n) return false;
    // Amounts of zero or less are passed over before the name is checked, so an unknown name fails
    // only with a positive amount. Amounts of 5, 0 and 2 make a combo of two items.
    if (*n <= 0) continue;
    int* count = CountOf(d, name);
    if (!count) return false;
    *count = *n;
    ++items;
  }
  // ShowGraphics uses this count to index its three layouts, so an empty combo or one with only
  // zeros has to fail here.
  if (items < 1 || items > 3) return false;
  d.comboItemCount = items;
  return true;
}

bool ReadQuickMatch(const Json& doc, DynAudDocument& d) {
  // A plain quick match gives no currency, so its counts stay at zero and nothing more is read.
  if (d.dialogType == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH) return true;
  const Json* currency = Member(doc, "currency");
  const std::string* type = currency ? StringOf(Member(*currency, "type")) : nullptr;
  const std::optional<int> count = currency ? IntegerOf(Member(*currency, "count")) : std::nullopt;
  if (!type || !count || *count <= 0) return false;
  int* slot = CountOf(d, *type);
  if (!slot) return false;
  *slot = *count;
  d.quickMatchCurrencyType = *type;
  return true;
}

std::optional<int> ParsePart(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  // std::from_chars does not accept a leading plus sign, so it is removed by hand: " +3 " gives 3.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The end check rejects trailing characters: "3x" stops after the 3 and fails. A number too
  // large for int fails through ec.
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

bool ReadMaxImpressions(const Json& doc, DynAudDocument& d) {
  // The view points either at the constant or at a string inside the JSON tree, and both outlive
  // this function. The default means 1 show per run, 3 runs and 48 hours.
  std::string_view text = DEFAULT_MAX_IMPRESSIONS;
  if (const Json* value = Member(doc, "maxImpressions")) {
    const std::string* s = StringOf(value);
    if (!s) return false;
    text = *s;
  }
  std::vector<int> parts;
  size_t start = 0;
  // For "1,3,48" the commas at 1 and 3 give "1" and "3", and the search from 4 finds none, so "48"
  // is the last part. A trailing comma leaves an empty part, which fails.
  while (true) {
    const size_t comma = text.find(',', start);
    const auto part = ParsePart(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (!part) return false;
    parts.push_back(*part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) return false;
  d.maxShowsPerRun = parts[0];
  d.maxRuns = parts[1];
  d.windowHours = parts[2];
  return true;
}

}  // namespace

std::string ColorCustomStrings(std::string text, const std::vector<std::string>& customStrings) {
  const std::string open = "<color=" + std::string(CUSTOM_COLOR_MARKUP) + ">";
  const std::string close = "</color>";
  // Entries are applied last to first, and the order matters. In "Win 2 keys", the list "2 keys",
  // "keys" wraps "keys" first, after which "2 keys" no longer occurs. In the opposite order both
  // are wrapped, one inside the other.
  for (auto it = customStrings.rbegin(); it != customStrings.rend(); ++it) {
    const std::string& s = *it;
    if (s.empty()) continue;  // an empty entry occurs everywhere: it would never end
    // The search resumes behind the inserted markup; otherwise it would find the same word inside
    // its own tags without end. For "keys" at 6 it goes on at 6 + 15 + 4 + 8 = 33.
    for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + open.size() + s.size() + close.size()))
      text.replace(at, s.size(), open + s + close);
  }
  return text;
}

std::string ParseDynAudDocument(std::string_view text, DynAudDocument& d) {
  // Cleared first so that nothing from an earlier parse survives, even when this one fails.
  d = DynAudDocument{};
  if (!Core::Helper::CheckIfValidJSON(text)) return "invalid json";
  const std::optional<Json> parsed = Platform::ParseJson(text);
  if (!parsed) return "invalid json";
  const Json& doc = *parsed;

  const std::string* dialogType = StringOf(Member(doc, "dialogType"));
  const std::string* location = StringOf(Member(doc, "location"));
  if (!dialogType || !location) return "missing dialogType or location";
  d.dialogType = *dialogType;
  d.location = *location;

  const std::string& type = d.dialogType;
  // A single-currency type needs a positive currencyCount. The other types take their amounts from
  // members of their own.
  if (int* count = CountOf(d, type)) {
    const std::optional<int> n = IntegerOf(Member(doc, "currencyCount"));
    if (!n || *n <= 0) return "unable to set " + type + " dialogType";
    *count = *n;
  } else if (type == Constants::DYNAUD_DIALOG_TYPE_CURRENCY_COMBO) {
    if (!ReadCurrencyCombo(doc, d)) return "unable to set currency-combo dialogType";
  } else if (type == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH || type == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH_CURRENCY) {
    if (!ReadQuickMatch(doc, d)) return "unable to set quick-match or quick-match-currency dialogType";
  } else {
    return "invalid dialogType";
  }

  // Checks run in a fixed order and stop at the first fault, so a bad header hides a bad subText
  // until it is corrected.
  switch (ReadStyledText(Member(doc, "header"), d.headerText)) {
    case TextFault::TEXT: return "invalid header";
    case TextFault::COLOR: return "invalid header customColor";
    case TextFault::NONE: break;
  }
  switch (ReadStyledText(Member(doc, "subText"), d.subText)) {
    case TextFault::TEXT: return "invalid subtext";
    case TextFault::COLOR: return "invalid subText customColor";
    case TextFault::NONE: break;
  }

  const Json* button = Member(doc, "callToActionButton");
  const std::string* buttonType = button ? StringOf(Member(*button, "type")) : nullptr;
  const std::string* label = button ? StringOf(Member(*button, "label")) : nullptr;
  // Set shows the button whose type matches, so an unknown type would leave the dialog without
  // one.
  if (!buttonType || !label ||
      (*buttonType != Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_CUSTOM_ACTION &&
       *buttonType != Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_WATCH_AD &&
       *buttonType != Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_FREE))
    return "invalid callToActionButton";
  d.callToActionButtonType = *buttonType;
  d.callToActionButtonLabel = *label;

  // An absent member keeps the document's default. Only false or an integer 0 hides the button: an
  // empty optional never equals 0, so a value that isn't an integer leaves it visible.
  if (const Json* exit = Member(doc, "showExitButton"))
    d.showExitButton = !((exit->is_boolean() && !exit->get<bool>()) || IntegerOf(exit) == 0);

  if (!ReadMaxImpressions(doc, d)) return "invalid maxImpressions";
  return "";
}

}  // namespace Tessarine::DialogsScreen

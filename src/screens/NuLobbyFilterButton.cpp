/*
 * Shows one filter of the lobby's filter row and reports taps on it. The button holds only its
 * look and its isSelected flag; which filters may be selected together is decided by the lobby
 * manager, which calls SetIsSelected in answer to OnClick. Init must come first, because the label
 * text is looked up through the manager it stores.
 */
#include "screens/NuLobbyFilterButton.h"

#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens {

using Core::Constants::CategoryFilterType;

namespace {

constexpr Platform::Color SELECTED_BG = Platform::Color::FromBytes(41, 104, 250);
constexpr Platform::Color UNSELECTED_BG = Platform::Color::FromBytes(38, 48, 56);
constexpr Platform::Color SELECTED_LABEL = Platform::Color::White();
constexpr Platform::Color UNSELECTED_LABEL = Platform::Color::FromBytes(88, 96, 102);

// The switch has no default, so a compiler can warn when a new filter type lacks a label; the
// return after it covers values outside the enum.
const char* LabelKey(CategoryFilterType type) {
  switch (type) {
    case CategoryFilterType::ALL: return "screen-nulobby-filter-button-all";
    case CategoryFilterType::EMOJIS: return "screen-nulobby-filter-button-emojis";
    case CategoryFilterType::FAVORITES: return "screen-nulobby-filter-button-favorites";
    case CategoryFilterType::NEW_RELEASES: return "screen-nulobby-filter-button-new-releases";
  }
  return "screen-nulobby-filter-button-all";
}

Platform::Text* TextAt(Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace

void FilterButton::Init(NuLobbyScreenManager* manager, CategoryFilterType filterType) {
  nuLobbyScreenManager = manager;
  type = filterType;
  if (auto* o = gameObject().FindChild("Icon"))
    if (auto* icon = o->GetComponent<Platform::Image>())
      icon->sprite = type == CategoryFilterType::EMOJIS      ? emojisIconSprite
                     : type == CategoryFilterType::FAVORITES ? favoritesIconSprite
                     : type == CategoryFilterType::NEW_RELEASES ? newReleasesIconSprite
                                                                : allIconSprite;
  isSelected = true;  // so that the first SetIsSelected paints the unselected look
  SetIsSelected(false);
  SetLabelText();
  if (auto* button = gameObject().GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void FilterButton::SetLabelText() {
  if (auto* label = TextAt(gameObject(), "Label"))
    label->text = Platform::Utf8::ToUpperInvariant(nuLobbyScreenManager->LangString(LabelKey(type)));
}

void FilterButton::SetCountText(int count) {
  // Three characters are the widest text for counts from 0 up: 99 stays "99", while 100 and 2500
  // both become "99+".
  if (auto* text = TextAt(gameObject(), "Count/Text")) text->text = count >= 100 ? "99+" : std::to_string(count);
}

void FilterButton::SetIsSelected(bool isSelected_) {
  // Init relies on this early return being passed once, which is why it flips the flag before its
  // first call here.
  if (isSelected == isSelected_) return;
  isSelected = isSelected_;
  if (auto* bg = gameObject().GetComponent<Platform::Image>()) bg->color = isSelected ? SELECTED_BG : UNSELECTED_BG;
  if (auto* label = TextAt(gameObject(), "Label")) label->color = isSelected ? SELECTED_LABEL : UNSELECTED_LABEL;
}

void FilterButton::OnUpdateLanguage() { SetLabelText(); }

// The true asks the manager to log the tap; the manager passes false when it resets the filters
// itself.
void FilterButton::OnClick() { nuLobbyScreenManager->OnFilterButtonClicked(this, true); }

}  // namespace Tessarine::Screens

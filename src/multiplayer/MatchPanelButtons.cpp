/*
 * Fill in two kinds of tappable element when the panel hands each its role. Both Init methods
 * store the panel and the role first, because the click listeners read those fields at tap time
 * and pass them back to the panel.
 */
#include "multiplayer/MatchPanelButtons.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"

namespace Tessarine::Multiplayer {

void MatchPanelActionButton::Init(MatchPanel* matchPanel_, MultiplayerMatchPanelActionButtonType buttonType_) {
  matchPanel = matchPanel_;
  buttonType = buttonType_;
  const ActionButtonLook look = ActionButtonLookFor(buttonType);
  if (auto* label = gameObject().GetComponentInChildren<Platform::Text>()) label->text = matchPanel->Lang(look.labelKey);
  if (auto* image = gameObject().GetComponent<Platform::Image>()) image->color = look.color;
  // The listener captures this and not the parameters, so a tap reports whatever buttonType holds
  // at that moment.
  if (auto* button = gameObject().GetComponent<Platform::Button>())
    button->onClick.AddListener([this] { matchPanel->OnActionButtonClicked(buttonType); });
}

void MatchPanelEmojiButton::Init(MatchPanel* matchPanel_, int emojiNum_) {
  matchPanel = matchPanel_;
  emojiNum = emojiNum_;
  if (auto* holder = gameObject().FindChild("Emoji")) {
    for (Platform::GameObject* child : holder->children()) {
      // Children are matched by name: emojiNum 3 activates the child called "3" and deactivates
      // the rest.
      const bool isIt = child->name == std::to_string(emojiNum);
      child->SetActive(isIt);
      if (auto* clip = child->GetComponent<Platform::SkeletonGraphic>(); clip && isIt) clip->SetAnimation("animation", true);
    }
  }
  if (auto* button = gameObject().GetComponent<Platform::Button>())
    button->onClick.AddListener([this] { matchPanel->OnUserSendEmoji(emojiNum); });
}

}  // namespace Tessarine::Multiplayer

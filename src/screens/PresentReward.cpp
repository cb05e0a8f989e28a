/*
 * Fills in one reward line: picks the icon for the reward type, writes the amount and sets the
 * position the caller chose.
 */
#include "screens/PresentReward.h"

#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Screens {

using Core::Constants::PresentRewardType;

void PresentReward::Init(PresentScreenManager* presentScreenManager_, PresentRewardType type, int count,
                         float anchoredPos_x, float anchoredPos_y) {
  presentScreenManager = presentScreenManager_;
  const bool isHighlighter = type == PresentRewardType::HIGHLIGHTER;
  // Both icons are set either way, so the template's own active states don't matter.
  if (auto* o = gameObject().FindChild("Highlighter")) o->SetActive(isHighlighter);
  if (auto* o = gameObject().FindChild("Key")) o->SetActive(type == PresentRewardType::KEY);
  if (auto* o = gameObject().FindChild("CountText")) {
    if (auto* t = o->GetComponent<Platform::Text>()) t->text = "+" + std::to_string(count);
    // The count sits 5 units further right beside the highlighter icon than beside the key; a
    // count of 4 reads "+4".
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({isHighlighter ? 73.0f : 68.0f, -122});
  }
  if (auto* rt = gameObject().GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({anchoredPos_x, anchoredPos_y});
}

}  // namespace Tessarine::Screens

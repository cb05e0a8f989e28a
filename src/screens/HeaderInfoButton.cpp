/*
 * Fills one header counter and forwards its taps. Init must come first: it looks up the label,
 * stores the type that later decides which count is read, and draws the text once. UpdateText then
 * reads the count afresh from the managers at each call, so it has to be called again after a
 * count changes.
 */
#include "screens/HeaderInfoButton.h"

#include <string>

#include "core/MainManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "retention/RetentionManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Screens {

using Core::Constants::HeaderInfoButtonType;

// The comparison is exact and case-sensitive; a name outside these four gives NONE, whose label
// UpdateText leaves untouched.
HeaderInfoButtonType HeaderInfoButton::TypeOfName(std::string_view name) {
  if (name == "DailyChallenge") return HeaderInfoButtonType::DAILY_CHALLENGE;
  if (name == "Highlighter") return HeaderInfoButtonType::HIGHLIGHTER;
  if (name == "Key") return HeaderInfoButtonType::KEY;
  if (name == "Present") return HeaderInfoButtonType::PRESENT;
  return HeaderInfoButtonType::NONE;
}

void HeaderInfoButton::Init(NavScreenManager* navScreenManager_, HeaderInfoButtonType type_) {
  navScreenManager = navScreenManager_;
  type = type_;
  if (auto* label = gameObject().FindChild("Text")) text = label->GetComponent<Platform::Text>();
  posTransform = gameObject().FindChild("Pos");
  UpdateText();
  auto* button = gameObject().GetComponent<Platform::Button>();
  // The flag keeps a repeated Init from adding a second listener. The listener reads the type at
  // the tap, so a type given by a later Init still takes effect.
  if (button && !isWired) {
    isWired = true;
    button->onClick.AddListener([this] { navScreenManager->OnHeaderButtonClicked(type); });
  }
}

void HeaderInfoButton::UpdateText() {
  if (!text || !navScreenManager || !navScreenManager->mainManager) return;
  Core::MainManager& main = *navScreenManager->mainManager;
  const Retention::RetentionManager& retention = *main.retentionManager;
  switch (type) {
    case HeaderInfoButtonType::DAILY_CHALLENGE: {
      int totalCount = 0;
      int crCount = 0;
      main.dailyChallengeManager->GetCompleteAndRewardedChallengesCount(totalCount, crCount);
      // With 1 of 3 challenges counted the label reads "1 / 3", only the slash being coloured.
      text->text = std::to_string(crCount) + " <color=#496B82>/</color> " + std::to_string(totalCount);
      break;
    }
    case HeaderInfoButtonType::HIGHLIGHTER: text->text = std::to_string(retention.GetHighlighterCount()); break;
    case HeaderInfoButtonType::KEY: text->text = std::to_string(retention.GetKeyCount()); break;
    case HeaderInfoButtonType::PRESENT: text->text = std::to_string(retention.GetPresentCount()); break;
    case HeaderInfoButtonType::NONE: break;
  }
}

}  // namespace Tessarine::Screens

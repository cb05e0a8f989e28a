#pragma once
// The present screen, shown over the current screen: the player opens the presents held one at
// a time or all at once, each giving highlighters or a key.
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

namespace PresentScreen {
class Present;
}

class PresentScreenManager : public Platform::Component {
 public:
  static constexpr float SUNRAY_DEGREES_PER_SECOND = -20;

  // Keeps the root manager, fits the safe area, readies the box and hides the screen; called
  // once at start.
  void Init(Core::MainManager* mainManager);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // After start-up: the exit button.
  void InitElements();
  // Prepares a showing over the screen it opens on (NONE: the same one as before).
  void Set(Core::Constants::ScreenState prevScreenState);
  // Empties the screen once it is left.
  void Clear();
  // Opens one present, or every present held.
  void OnOpenButtonClicked();
  void OnOpenAllButtonClicked();
  // Ready for the next present.
  void OnOpenMoreButtonClicked();
  void OnExitButtonClicked();
  // Each frame while shown: the sun rays turn.
  void Update() override;

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ScreenState prevScreenState = Core::Constants::ScreenState::NONE;
  bool isBusy = false;
  int clearCount = 0;
  PresentScreen::Present* present = nullptr;
  Platform::GameObject* sunray = nullptr;
  Platform::GameObject* rewards = nullptr;
  Platform::GameObject* buttonA = nullptr;
  Platform::GameObject* buttonB = nullptr;
  Platform::GameObject* exitButton = nullptr;

 private:
  std::string LangString(const char* key) const;
  void SetButton(Platform::GameObject* button, const std::string& label, void (PresentScreenManager::*action)());
  bool BeginOpening();
  void AddRewardLine(Core::Constants::PresentRewardType type, int count, float x);
  void ShowOpening(void (PresentScreenManager::*then)());
  void OfferNext();
  void OfferClose();
};

}  // namespace Tessarine::Screens

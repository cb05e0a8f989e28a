#pragma once
// The three daily challenges.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class DailyChallengeManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // A word of a word board was found: counts it on the challenges it serves and answers
  // whether one advanced. For now no challenge is stored, so none advances.
  bool OnCorrectSelection(const std::string& selectionString);

  Core::MainManager* mainManager = nullptr;
  std::vector<std::string> correctSelections;  // the words reported, in order
};

}  // namespace Tessarine::Screens

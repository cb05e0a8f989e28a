#pragma once
// One player's card on the match panel: the shared badges, the name, the emoji a player sent,
// and the entrance and end-of-game sequences (the local player's XP ring counting up).
#include <string>

#include "multiplayer/PlayerCardBadges.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class AudioManager;
}

namespace Tessarine::Multiplayer {

class MatchPanel;

class MatchPanelPlayerCard : public PlayerCardBadges {
 public:
  // Finds its parts and keeps its scale as created.
  void Init(MatchPanel* matchPanel);
  // Shows the player, then slides to x and pops the name and the badges in.
  void SetAsGameStart(const std::string& id, const std::string& name, const std::string& pic, int xp,
                      const std::string& platform, float animTargetXPos);
  // The local player at the results: the ring counts up from startXP to endXP, a level-up pulses.
  void SetAsUserGameEnd(const std::string& id, const std::string& name, const std::string& pic, int startXP,
                        int endXP, const std::string& platform);
  // The opponent at the results: the card grows in after a moment.
  void SetAsOpponentGameEnd(const std::string& id, const std::string& name, const std::string& pic, int xp,
                            const std::string& platform);
  // Shows emoji 1 to 5 looping, until the next one.
  void SetEmoji(int emojiNum);
  void OnDestroy() override;

  MatchPanel* matchPanel = nullptr;
  Core::AudioManager* audioManager = nullptr;
  Platform::Vec3 origLocalScale{1, 1, 1};
  Platform::GameObject* background = nullptr;
  Platform::GameObject* xpProg = nullptr;
  Platform::Image* xpProgBG = nullptr;
  Platform::Image* xpProgRight = nullptr;
  Platform::Image* xpProgLeft = nullptr;
  Platform::Text* xpProgLevelText = nullptr;
  Platform::GameObject* emoji = nullptr;
  Platform::Text* nameText = nullptr;
  int emojiNum = 0;  // 0: none shown
  Platform::Sequence animSeq;

 private:
  // The badges and name at scale 0, and the picture started.
  void SetElements(const std::string& id, const std::string& name, const std::string& pic, int xp,
                   const std::string& platform);
};

}  // namespace Tessarine::Multiplayer

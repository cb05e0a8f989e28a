#pragma once
// One finished daily challenge: its badge, icon, title and highlighter reward, doubled once for
// a rewarded video. Closing marks the record rewarded and grants the reward in one save.
#include <string>

#include "dialogs/Dialog.h"
#include "screens/DailyChallengeManager.h"

namespace Tessarine::Platform {
class SkeletonGraphic;
}

namespace Tessarine::DialogsScreen {

class ChallengeCompleteDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // The record's catalogue texts and reward; its badge stays hidden until the slide-in ends.
  void Set(const Screens::StoredChallenge& challenge);
  // Follows whether a video is ready, slides in, then plays the rarity's badge once.
  void Show() override;
  void Hide() override;
  // The badge of a rarity ("common", "rare", "legendary"), or null for any other.
  Platform::SkeletonGraphic* Badge(const std::string& rarity) const;

  Screens::StoredChallenge challenge;
  std::string rarity;
  int rewardCount = 0;
};

}  // namespace Tessarine::DialogsScreen

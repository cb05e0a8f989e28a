#pragma once
// The reward panel of the level-reward dialog: it decides at once what the won level gives
// (through ProgWinRewardDecision), shows the icon and amount or the closed chest, opens a chest
// once, multiplies the amount once, and answers the dialog's questions about its icon and its
// analytics texts. It grants nothing itself: the dialog's claim does.
#include <functional>
#include <string>
#include <utility>

#include "core/Constants.h"
#include "dialogs/ProgWinRewardDecision.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/system/Random.h"

namespace Tessarine::Platform {
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
class UIParticleSystem;
}  // namespace Tessarine::Platform

namespace Tessarine::DialogsScreen {

class ProgWinRewardDialog;

class ProgWinRewardDialogReward : public Platform::Component {
 public:
  // The opening of a normal, fancy or infinity chest: a pause, then the found reward and its
  // count box grow in one after the other.
  static constexpr float CHEST_REWARD_DELAY_SECONDS = 0.6f;
  static constexpr float CHEST_REWARD_GROW_SECONDS = 0.5f;

  // Keeps the dialog and its managers, finds the elements, and sends a tap on any chest to the
  // dialog's open-chest handler.
  void Init(ProgWinRewardDialog* dialog);
  // Stops the opening, closes the chests and hides everything.
  void Clear();
  // Decides the level's reward (the first chest of a kind sets its flag at once) and shows it,
  // closed.
  void Set(Core::Constants::ProgLevelRewardType rewardType);
  // One draw of the factor from the remote chances.
  int GetCurrencyMultiplier();
  // Writes the count into the chest's count box for a chest, else into the panel's.
  void UpdateCountText();
  // Applies the factor to the count, once.
  void MultiplyReward();
  // Opens the chest once and runs the callback once the opening is done (the chest-room chest
  // when its clip completes; the others when the found reward has grown in).
  void OpenChest(std::function<void()> onCompleteCallback);
  // "room", "normal", "fancy", "infinity", or "none".
  std::string GetChestTypeString() const;
  // "highlighter", "key", "present", or "".
  std::string GetCurrencyTypeString() const;
  // "yes" once multiplied, else "no".
  std::string GetIsMultipliedString() const;
  // The element whose copy flies to the header and the copy's scale; no element for NONE.
  std::pair<Platform::Transform*, float> GetCurrencyIconTransformAndScale() const;
  // Hides the found reward and the three icons.
  void HideCurrencyIcon();

  ProgWinRewardDialog* progWinRewardDialog = nullptr;
  Core::Constants::ProgLevelRewardType rewardType = Core::Constants::ProgLevelRewardType::NONE;
  Core::Constants::CurrencyType currencyType = Core::Constants::CurrencyType::NONE;
  int currencyCount = 0;
  int currencyMultiplier = 1;
  bool isChestOpened = false;
  bool isRewardMultiplied = false;
  std::function<void()> onOpenChestCompleteCallback;
  Platform::Sequence animSeq;

  Platform::RectTransform* chestRT = nullptr;
  Platform::SkeletonGraphic* chestFancy = nullptr;
  Platform::SkeletonGraphic* chestInfinity = nullptr;
  Platform::SkeletonGraphic* chestNormal = nullptr;
  Platform::SkeletonGraphic* chestRoom = nullptr;
  Platform::UIParticleSystem* chestParticles = nullptr;
  Platform::Image* chestRewardImage = nullptr;
  Platform::RectTransform* chestCountBoxRT = nullptr;
  Platform::Text* chestCountBoxText = nullptr;
  Platform::RectTransform* highlighterRT = nullptr;
  Platform::RectTransform* keyRT = nullptr;
  Platform::RectTransform* presentRT = nullptr;
  Platform::RectTransform* countBoxRT = nullptr;
  Platform::Text* countBoxText = nullptr;
  Platform::SpritePtr chestRewardHighlighterSprite;
  Platform::SpritePtr chestRewardKeySprite;
  Platform::SpritePtr chestRewardPresentSprite;

 private:
  // The chest of the current type, or null.
  Platform::SkeletonGraphic* Chest() const;
  Platform::Random& Rng();
  // Reports each malformed remote value once in the run.
  ProgWinRewardDecision decision_;
  RewardDecisionConfig config_;
  Platform::SeededRandom ownRandom_;
};

}  // namespace Tessarine::DialogsScreen

#pragma once
// One cell of the bingo card: a category to play with its column's letter, or the free centre;
// once earned, a chest that opens once the card has a bingo.
#include <string>

#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Platform {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class BingoScreenManager;

namespace BingoScreen {

class BoardTile : public Platform::Component {
 public:
  // Finds its parts and wires its buttons to the manager.
  void Init(BingoScreenManager* bingoScreenManager);
  // A fresh cell: a category (null: the free centre), its letter, place and background (1 to 5).
  void Set(const Content::CategoryDef* categoryDef, const std::string& letter, int row, int col, int backgroundNum);
  // The cell is earned: the chest shows in place of the category.
  void SetAsEarned();
  // The lock icon is never shown: every category on the card can be opened from it.
  void UpdateIsLocked();
  // A chest restored open: its animation's last frame and the particles, no reward.
  void SetAsOpenedChest();
  void SetProgLevelNum(int value) { progLevelNum = value; }
  // Opens the chest: draws, grants and saves the reward, then shows it and flies it away.
  void OpenChest();

  BingoScreenManager* bingoScreenManager = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  std::string letter;
  bool isFree = false;
  int row = 0;
  int col = 0;
  bool isEarned = false;
  bool isChestOpened = false;
  int progLevelNum = 0;
  Core::Constants::CurrencyType currencyType = Core::Constants::CurrencyType::NONE;
  int currencyCount = 0;
  bool isBusy = false;

  Platform::GameObject* play = nullptr;
  Platform::GameObject* lock = nullptr;
  Platform::GameObject* chest = nullptr;
  Platform::GameObject* chestCategory = nullptr;
  Platform::GameObject* chestFree = nullptr;
  Platform::GameObject* particles = nullptr;
  Platform::GameObject* reward = nullptr;
  Platform::GameObject* rewardIcon = nullptr;
  Platform::GameObject* rewardCount = nullptr;
  Platform::Text* title = nullptr;

 private:
  Platform::SkeletonGraphic* ChestGraphic() const;
  Core::Constants::CurrencyType DrawReward();
};

}  // namespace BingoScreen
}  // namespace Tessarine::Screens

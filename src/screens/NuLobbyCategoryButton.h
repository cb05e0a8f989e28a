#pragma once
// One tile of the lobby's category grid: background, icon, a title fitted on one or two lines,
// the progress bar or the completed mark, the favourite mark and the bingo badge. A tap
// opens the category.
#include <optional>
#include <string>

#include "content/CategoryDef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class NuLobbyScreenManager;

namespace NuLobbyScreen {

class CategoryButton : public Platform::Component {
 public:
  // The widest a title may be drawn, in the tile's units.
  static constexpr float TITLE_MAX_WIDTH = 270;

  // Shows the category on the background of that key, its parts at the lobby's scale.
  void Init(NuLobbyScreenManager* nuLobbyScreenManager, const Content::CategoryDef* categoryDef, const std::string& bgKey,
            float elementsScale);
  // Fits the upper-case title on one line, or splits it over two.
  void SetTitle();
  // Progress, completed mark, background and favourite mark from the player's state.
  void UpdateState();
  // The bar's fill for the level about to be played.
  void SetProgressPerc(int levelNum);
  // Shows the bingo letter and count while bingo is on and the count is above 0.
  void UpdateBingoBadge(const std::optional<std::string>& letter, int count);
  // Grows in from nothing.
  void PlayOnEnterAnim(float delay);
  void SetIsActive(bool isActive);
  float GetAnchoredPosY() const;
  void OnClick();

  NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  std::string key;
  std::string title;
  bool isSubsCategory = false;
  Core::Constants::CategoryItemType itemType = Core::Constants::CategoryItemType::WORDS;
  bool isCompleted = false;
  Platform::SpritePtr bgSprite;

  // The title container in use after SetTitle: "OneLineTitle" or "TwoLineTitle".
  Platform::GameObject* titleContainer = nullptr;

 private:
  Platform::GameObject* Part(const char* path) const;
  static void SetShown(Platform::GameObject* object, bool isShown);
};

}  // namespace NuLobbyScreen
}  // namespace Tessarine::Screens

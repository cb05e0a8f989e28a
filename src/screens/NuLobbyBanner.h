#pragma once
// One page of the lobby's banner strip. Every type is the same class: a table row per type
// names its texts, its countdown, the stored cooldown or rotation it reads and sets, the
// remote minutes and the video placement, and the action the lobby runs on a tap.
#include <cstdint>
#include <string>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class NuLobbyScreenManager;

namespace NuLobby {

struct BannerSpec;

class Banner : public Platform::Component {
 public:
  // The type named by the banner's object name ("FreeKey", "ChestRoom", ...); NONE otherwise.
  static Core::Constants::NuLobbyBannerType TypeOfName(const std::string& name);
  // The row of the type's table; nullptr for NONE and IMMERSIVE_AD.
  static const BannerSpec* SpecOf(Core::Constants::NuLobbyBannerType type);

  void Init(NuLobbyScreenManager* nuLobbyScreenManager, Core::Constants::NuLobbyBannerType type);
  void SetTexts();
  // The once-a-second refresh: the countdown, and for the category banners a new draw when
  // their period ran out.
  void UpdateElements();
  void SetActionButtonIsInteractable(bool isInteractable);
  void OnRAAvailabilityChanged(bool isAvailable);
  // "hh:mm:ss" up to a whole day (86,400 s reads "24:00:00"), then whole days rounded up.
  std::string SecondsToTimeString(int64_t seconds) const;
  void SetVisible(bool isVisible);
  void OnUpdateLanguage() { SetTexts(); }
  void OnActionButtonClicked();
  void OnBackgroundButtonClicked();

  Core::Constants::NuLobbyBannerType type = Core::Constants::NuLobbyBannerType::NONE;
  const BannerSpec* spec = nullptr;
  bool isEnabled = false;
  bool isAdAvailable = false;
  // The category the challenge and double-rewards banners show; nullptr while none is drawn.
  const Content::CategoryDef* categoryDef = nullptr;

  NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Platform::Text* titleShadowText = nullptr;
  Platform::Text* titleText = nullptr;
  Platform::Text* subTextShadowText = nullptr;
  Platform::Text* subText = nullptr;
  Platform::Button* actionButton = nullptr;
  Platform::Text* actionButtonLabel = nullptr;
  Platform::Button* bgButton = nullptr;
  Platform::Image* icon = nullptr;
  Platform::GameObject* availableTimeGO = nullptr;
  Platform::Text* availableTimeText = nullptr;
  Platform::GameObject* adContainerGO = nullptr;
  Platform::GameObject* hitBlockerGO = nullptr;

 private:
  void UpdateCooldown();
  void UpdateRotation();
  void ShowCategory();
};

}  // namespace NuLobby

namespace NuLobbyScreen {

// One page dot under the strip.
class BannerPageNode : public Platform::Component {
 public:
  void Init(NuLobbyScreenManager* nuLobbyScreenManager);
  void SetIsCurrent(bool isCurrent);

  Platform::SpritePtr currentSprite;
  Platform::SpritePtr hiddenSprite;
  bool isCurrent = false;

 private:
  NuLobbyScreenManager* nuLobbyScreenManager_ = nullptr;
  Platform::Image* image_ = nullptr;
};

}  // namespace NuLobbyScreen
}  // namespace Tessarine::Screens

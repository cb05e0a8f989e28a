/*
 * Dresses one grid cell with its category's icon and title and a background from the manager's
 * sprites, and scales it in on request. Init comes first: the tap handler reads the two pointers
 * it keeps. The cell does not own them, so both must outlive it.
 */
#include "screens/StatsScreenCategoryButton.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/StatsScreenManager.h"

namespace Tessarine::Screens::StatsScreen {

void CategoryButton::Init(StatsScreenManager* statsScreenManager_, const Content::CategoryDef* categoryDef_,
                          const std::string& bgKey_, float childrenScale) {
  statsScreenManager = statsScreenManager_;
  categoryDef = categoryDef_;
  bgKey = bgKey_;
  if (auto* bg = gameObject().GetComponent<Platform::Image>())
    if (auto it = statsScreenManager->categoryButtonBGSpriteDict.find(bgKey);
        it != statsScreenManager->categoryButtonBGSpriteDict.end())
      bg->sprite = it->second;
  if (auto* o = gameObject().FindChild("Icon"))
    if (auto* icon = o->GetComponent<Platform::Image>())
      icon->sprite = statsScreenManager->mainManager->assetsManager->GetCategoryIconSprite(categoryDef->key);
  if (auto* o = gameObject().FindChild("Title"))
    if (auto* title = o->GetComponent<Platform::Text>()) title->text = Platform::Utf8::ToUpperInvariant(categoryDef->title);
  // Only the children are scaled here. The cell's own scale belongs to PlayOnEnterAnim, which
  // takes it from 0 to 1.
  for (Platform::GameObject* child : gameObject().children()) child->transform().localScale = {childrenScale, childrenScale, 1};
  if (auto* button = gameObject().GetComponent<Platform::Button>())
    button->onClick.AddListener([this] { statsScreenManager->OnCategoryButtonClicked(*categoryDef); });
}

void CategoryButton::PlayOnEnterAnim(float delay) {
  auto* random = scene().Service<Platform::Random>();
  // Random lengths let cells that start together finish at different moments; without the service
  // each takes 0.4 s, the middle of the range.
  const float duration = random ? random->Range(0.3f, 0.5f) : 0.4f;
  gameObject().transform().localScale = {0, 0, 1};
  // The shared id lets the manager's StopAnims reach this tween without keeping a handle to it.
  Platform::Scale(gameObject().transform(), 1, duration)
      .SetEase(Platform::Ease::OutQuad)
      .SetDelay(delay)
      .SetId(Core::Constants::TWEEN_ID_STATS_SCREEN);
}

}  // namespace Tessarine::Screens::StatsScreen

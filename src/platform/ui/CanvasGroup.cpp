/*
 * Decides whether an object may react or catch touches by climbing from it through its parents and
 * asking each enabled group on the way; the first refusal settles it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Platform {

namespace {

template <typename F>
bool AllGroupsAgree(const GameObject& object, F&& allows) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled) continue;
      if (!allows(*g)) return false;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so every enabled group on the same object is asked, whatever
    // their order.
    if (stop) break;
  }
  return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return AllGroupsAgree(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return AllGroupsAgree(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace Tessarine::Platform

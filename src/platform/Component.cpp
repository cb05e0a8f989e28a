/*
 * Forwards queries to the owning object; transform and scene need owner_ set, while
 * isActiveAndEnabled answers false without one.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace Tessarine::Platform {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
bool Component::isActiveAndEnabled() const {
  return enabled && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

}  // namespace Tessarine::Platform

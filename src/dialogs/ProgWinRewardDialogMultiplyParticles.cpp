/*
 * Switches a pair of particle effects as one, from child lookup to the final wipe. Init has to run
 * first: until it finds a child and its component, that pointer is null by default and both loops
 * pass over it.
 */
#include "dialogs/ProgWinRewardDialogMultiplyParticles.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIParticleSystem.h"

namespace Tessarine::DialogsScreen {

void ProgWinRewardDialogMultiplyParticles::Init() {
  if (auto* o = gameObject().FindChild("Particles1")) particles1 = o->GetComponent<Platform::UIParticleSystem>();
  if (auto* o = gameObject().FindChild("Particles2")) particles2 = o->GetComponent<Platform::UIParticleSystem>();
  Clear();
}

void ProgWinRewardDialogMultiplyParticles::SetIsEmit(bool isEmit) {
  for (auto* p : {particles1, particles2}) {
    if (!p) continue;
    if (isEmit)
      p->Play();
    else
      p->Stop();
  }
}

void ProgWinRewardDialogMultiplyParticles::Clear() {
  for (auto* p : {particles1, particles2})
    if (p) p->Stop(true);
}

}  // namespace Tessarine::DialogsScreen

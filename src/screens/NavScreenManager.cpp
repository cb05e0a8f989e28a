#include "screens/NavScreenManager.h"

#include <algorithm>

#include "core/SafeAreaFitter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Screens {

void NavScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  screenState = Core::Constants::ScreenState::NONE;
  if (auto* safeArea = gameObject().FindChild("SafeArea"))
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  isSideMenuShown = false;
  SetVisible(false);
}

void NavScreenManager::InitElements() {}

namespace {
Platform::RectTransform* SafeAreaRect(const Platform::GameObject& nav) {
  auto* safeArea = nav.FindChild("SafeArea");
  return safeArea ? safeArea->GetComponent<Platform::RectTransform>() : nullptr;
}
}  // namespace

float NavScreenManager::SafeAreaWidth() const {
  auto* rt = SafeAreaRect(gameObject());
  if (!rt) return 1600;
  rt->ApplyLayout();
  return rt->size().x;
}

Platform::Vec3 NavScreenManager::GetHeaderRTScale() const {
  const float s = std::min(1.0f, SafeAreaWidth() / 1600.0f);
  return Platform::Vec3(s, s, 1);
}

Platform::Vec3 NavScreenManager::GetHeaderClockPos() const {
  auto* rt = SafeAreaRect(gameObject());
  if (!rt) return transform().position();
  rt->ApplyLayout();
  const Platform::Rect r = rt->rect();
  const float s = GetHeaderRTScale().y;
  const Platform::Vec2 local(r.Center().x, r.y + r.height - headerClockDepth * s);
  return Platform::Vec3(rt->transform().LocalToWorld().Apply(local), transform().position().z);
}

void NavScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void NavScreenManager::SetScreenState(Core::Constants::ScreenState state) { screenState = state; }

void NavScreenManager::UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType type) {
  headerCountUpdates.push_back(type);
}

}  // namespace Tessarine::Screens

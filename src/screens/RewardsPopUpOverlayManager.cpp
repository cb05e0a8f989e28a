/*
 * Plays the effects that cross screen borders: a won reward flying to its header or menu button,
 * and a chest zooming in to cover the change to the chest room. Both put temporary objects under
 * popUps and destroy them when their sequence completes. Both also count themselves in
 * animationCount, which keeps the interface raised while at least one is running. Header counts
 * are refreshed when a reward lands, not when it sets off.
 */
#include "screens/RewardsPopUpOverlayManager.h"

#include <cmath>

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Screens {

using Core::Constants::CurrencyType;
using Core::Constants::HeaderInfoButtonType;

namespace {

// A picture-only copy of a UI element: its rectangle's size and its image.
Platform::GameObject* CopyImage(Platform::GameObject& source, Platform::GameObject* parent) {
  auto* copy = parent->scene().CreateObject(source.name, parent);
  auto* rt = copy->AddComponent<Platform::RectTransform>();
  // The size is copied from the source's actual rectangle, because the copy has a different
  // parent.
  if (auto* from = source.GetComponent<Platform::RectTransform>()) rt->SetSizeDelta(from->size());
  auto* image = copy->AddComponent<Platform::Image>();
  // The copy is only a picture and must not catch touches meant for the interface below.
  image->raycastTarget = false;
  if (auto* from = source.GetComponent<Platform::Image>()) {
    image->sprite = from->sprite;
    image->color = from->color;
    image->preserveAspect = from->preserveAspect;
  }
  return copy;
}

}  // namespace

// The curve sets off vertically and arrives horizontally. From (0, 0) to (6, 8) the control points
// are (0, 1.2) and (0.9, 8), and the distance of 10 divided by 20 gives 0.5 s, so flights have the
// same average straight-line speed.
RewardsPopUpOverlayManager::FlightPath RewardsPopUpOverlayManager::GetFlightPath(Platform::Vec2 start, Platform::Vec2 target) {
  FlightPath path;
  path.control1 = {start.x, start.y + 0.15f * (target.y - start.y)};
  path.control2 = {start.x + 0.15f * (target.x - start.x), target.y};
  path.duration = std::sqrt((start.x - target.x) * (start.x - target.x) + (start.y - target.y) * (start.y - target.y)) / 20;
  return path;
}

void RewardsPopUpOverlayManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  popUps = gameObject().FindChild("PopUps");
  if (auto* o = gameObject().FindChild("Cover")) {
    cover = o->GetComponent<Platform::Image>();
    o->SetActive(false);
  }
}

HeaderInfoButtonType RewardsPopUpOverlayManager::GetHeaderButtonInfoType(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::HIGHLIGHTER: return HeaderInfoButtonType::HIGHLIGHTER;
    case CurrencyType::KEY: return HeaderInfoButtonType::KEY;
    case CurrencyType::PRESENT: return HeaderInfoButtonType::PRESENT;
    // Wallpapers end up here too: they have no header count and fly to the menu button instead.
    default: return HeaderInfoButtonType::NONE;
  }
}

void RewardsPopUpOverlayManager::CreatePopUpAndAnimateToHeaderInfoButton(Platform::GameObject& rewardToClone, float scale,
                                                                         CurrencyType currencyType, float endAnimScale) {
  // Without the parent there is nowhere to draw the flight, so it is skipped, along with its
  // header update.
  if (!popUps) return;
  Platform::GameObject* copy = CopyImage(rewardToClone, popUps);
  const Platform::Vec3 start = rewardToClone.transform().position();
  // Placed by world position, so the copy starts exactly over the original although their parents
  // differ.
  copy->transform().SetPosition(start);
  copy->transform().localScale = {scale, scale, 1};
  copy->SetActive(true);
  if (currencyType == CurrencyType::NONE) {
    // Nothing was won: nothing flies and no count changes.
    scene().Destroy(copy);
    return;
  }
  flownCurrencies.push_back(currencyType);
  // Paired with the -1 in the completion callback; without that the interface would stay raised.
  ChangeAnimationCount(1);
  auto* nav = mainManager->navScreenManager;
  // The target is read once here, so a button that moves during the flight isn't followed.
  const Platform::Vec2 target = currencyType == CurrencyType::WALLPAPER ? nav->GetMenuButtonPos()
                                                                        : nav->GetHeaderInfoButtonPos(GetHeaderButtonInfoType(currencyType));
  const FlightPath path = GetFlightPath(start.xy(), target);
  Platform::Transform& t = copy->transform();
  // The sequence belongs to the copy and not to this manager, so each flight runs on its own.
  Platform::Sequence seq = Platform::NewSequence(*copy);
  seq.Append(Platform::Scale(t, 0.8f * scale, 0.2f).SetEase(Platform::Ease::OutQuad));
  seq.Append(Platform::Scale(t, scale, 0.2f).SetEase(Platform::Ease::InQuad));
  seq.Append(Platform::MoveBezier(t, {path.control1.x, path.control1.y, start.z}, {path.control2.x, path.control2.y, start.z},
                                  {target.x, target.y, start.z}, path.duration)
                 .SetEase(Platform::Ease::Linear));
  // The delay and the scaling add up to the flight time, so the final size is reached on landing:
  // a 0.5 s flight waits 0.15 s and scales for 0.35 s.
  seq.Join(Platform::Scale(t, endAnimScale, 0.7f * path.duration).SetDelay(0.3f * path.duration).SetEase(Platform::Ease::Linear));
  seq.OnComplete([this, copy, currencyType] {
    scene().Destroy(copy);
    ChangeAnimationCount(-1);
    OnLanded(currencyType);
  });
}

// Wallpapers and NONE have no count to refresh. In the game, highlighters are also shown on the
// game screen itself, so that text is updated as well.
void RewardsPopUpOverlayManager::OnLanded(CurrencyType currencyType) {
  if (currencyType == CurrencyType::WALLPAPER || currencyType == CurrencyType::NONE) return;
  mainManager->navScreenManager->UpdateHeaderInfoButtonCountText(GetHeaderButtonInfoType(currencyType));
  if (mainManager->navScreenManager->screenState == Core::Constants::ScreenState::GAME &&
      currencyType == CurrencyType::HIGHLIGHTER && mainManager->gameScreenManager)
    mainManager->gameScreenManager->UpdateHighlighterCountText();
}

// Hides the screen change behind the cover. The chest shrinks until 0.3 s and grows until 1.3 s,
// the cover fades in from 1.0 to 1.3 s, the screens change under it, and it fades out by 1.6 s.
void RewardsPopUpOverlayManager::CreateChestRoomPopUpAndTransitionToChestRoom(float pos_x, float pos_y,
                                                                              Core::Constants::ChestRoomSource source,
                                                                              const Content::CategoryDef* categoryDef,
                                                                              bool isProgDoubleRewards) {
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  Platform::GameObject* chest = engine && popUps ? engine->sceneBuilder().Instantiate(ZOOM_CHEST_TEMPLATE, popUps, error) : nullptr;
  if (!chest) {
    Platform::Log::Error("zoom chest: " + error);
    // The zoom is only decoration, so when it can't be built the player still gets to the chest
    // room. The animation count hasn't been raised yet and needs no undoing.
    mainManager->ToChestRoomScreen(source, categoryDef, isProgDoubleRewards);
    return;
  }
  chest->transform().SetPosition({pos_x, pos_y, popUps->transform().position().z});
  ChangeAnimationCount(1);
  if (cover) {
    // Made transparent before it is switched on, so the cover doesn't flash up before its fade.
    cover->color.a = 0;
    cover->gameObject().SetActive(true);
  }
  // Owned by this manager and not by the chest, since it must go on after the chest is hidden.
  Platform::Sequence seq = Platform::NewSequence(*this);
  seq.Append(Platform::Scale(chest->transform(), 0.8f, 0.3f).SetEase(Platform::Ease::OutQuad));
  seq.Append(Platform::Scale(chest->transform(), 3.5f, 1.0f).SetEase(Platform::Ease::InQuad));
  if (cover) seq.Insert(1.0f, Platform::Fade(*cover, 1, 0.3f).SetEase(Platform::Ease::OutQuad));
  // The chest goes from view here; it is destroyed at the end, since destroying the target of
  // a tween in the sequence would end the sequence before the cover fades out.
  seq.AppendCallback([this, chest, source, categoryDef, isProgDoubleRewards] {
    chest->SetActive(false);
    mainManager->ToChestRoomScreen(source, categoryDef, isProgDoubleRewards);
  });
  // Without a cover nothing is appended here, and the sequence completes right after the screen
  // change.
  if (cover) seq.Append(Platform::Fade(*cover, 0, 0.3f).SetEase(Platform::Ease::OutQuad));
  seq.OnComplete([this, chest] {
    scene().Destroy(chest);
    if (cover) cover->gameObject().SetActive(false);
    ChangeAnimationCount(-1);
  });
}

void RewardsPopUpOverlayManager::ChangeAnimationCount(int change) {
  // Overlapping effects share the count: two flights take it 1, 2, 1, 0, and the interface is
  // lowered only at 0.
  animationCount += change;
  // The game's board, still in view beneath a reward or the zoom, is drawn over the interface.
  if (auto* dialogs = mainManager->dialogsScreenManager) dialogs->RaiseInterface(*this, animationCount > 0);
}

}  // namespace Tessarine::Screens

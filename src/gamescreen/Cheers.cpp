/*
 * Spawns short-lived praise objects as children of this component's object and tells when none is
 * left. A find clones a template, and the clone plays a sequence whose completion destroys it. The
 * child list is thus the record of what is showing: Clear destroys what is in it and CheckIfEmpty
 * scans it.
 */
#include "gamescreen/Cheers.h"

#include "core/AudioManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/SceneRandom.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::GameScreen {

namespace {
constexpr float kCheerChance = 0.1f;
}  // namespace

void CheerBase::Play() {
  spriteRenderer = gameObject().GetComponent<Platform::SpriteRenderer>();
  // The scale-in grows from here, so x and y must be 0 before the sequence starts.
  transform().localScale = {0, 0, 1};
  Platform::GameObject& self = gameObject();
  fadeSeq = Platform::NewSequence(*this);
  fadeSeq.Append(Platform::Scale(transform(), Platform::Vec3{1, 1, 1}, SCALE_IN_SECONDS).SetEase(Platform::Ease::Linear))
      .AppendInterval(HOLD_SECONDS);
  // Without a renderer the object goes after 0.3 + 0.7 = 1.0 s, with one after 1.3 s.
  if (spriteRenderer) fadeSeq.Append(Platform::Fade(*spriteRenderer, 0, FADE_SECONDS).SetEase(Platform::Ease::Linear));
  fadeSeq.OnComplete([&self] { self.scene().Destroy(&self); });
}

void Cheers::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  audioManager = gameScreenManager ? gameScreenManager->audioManager : nullptr;
}

void Cheers::Clear() {
  for (auto* child : gameObject().children()) scene().Destroy(child);
}

void Cheers::OnCorrectSelection() {
  ++correctSelectionCount;
  // A draw of 0.05 goes on to a praise; 0.5 stops here, without sound, though the find is already
  // counted.
  if (SceneRandom(*this).Value() > kCheerChance) return;
  ++cheerCount;
  if (auto* cheer = MakeCopy<Cheer>(cheerTemplate, &gameObject())) {
    if (!cheer->cheerSpritesArray.empty()) {
      const int pick = SceneRandom(*this).Range(0, static_cast<int>(cheer->cheerSpritesArray.size()));
      if (auto* sprite = cheer->gameObject().GetComponent<Platform::SpriteRenderer>())
        sprite->sprite = cheer->cheerSpritesArray[static_cast<size_t>(pick)];
    }
    cheer->Play();
  }
  // The sound does not depend on the copy: it plays even when the template gave none.
  if (audioManager) audioManager->PlayCheer();
}

void Cheers::OnBingoSelection() {
  ++bingoSelectionCount;
  ++cheerBingoCount;
  if (auto* cheer = MakeCopy<CheerBingo>(cheerBingoTemplate, &gameObject())) cheer->Play();
  if (audioManager) audioManager->PlayCheer();
}

bool Cheers::CheckIfEmpty() const {
  // A praise destroyed this frame goes at the frame's end; it no longer counts.
  for (const auto* child : gameObject().children())
    if (!child->IsDestroyPending()) return false;
  return true;
}

}  // namespace Tessarine::GameScreen

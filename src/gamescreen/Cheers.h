#pragma once
// The praise that pops up over the board after some finds: a drawn praise picture now and then,
// the bingo praise on a find with the bingo letter. Each praise scales in, waits, fades and goes.
#include <vector>

#include "gamescreen/ObjectTemplate.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class AudioManager;
}
namespace Tessarine::Platform {
class SpriteRenderer;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

// One praise: scales in, holds, fades, and removes itself.
class CheerBase : public Platform::Component {
 public:
  static constexpr float SCALE_IN_SECONDS = 0.3f;
  static constexpr float HOLD_SECONDS = 0.7f;
  static constexpr float FADE_SECONDS = 0.3f;

  // Starts the animation on the object's sprite.
  void Play();

  Platform::SpriteRenderer* spriteRenderer = nullptr;
  Platform::Sequence fadeSeq;
};

// A common praise, its picture drawn from the scene's praise pictures.
class Cheer : public CheerBase {
 public:
  std::vector<Platform::SpritePtr> cheerSpritesArray;
};

// The bingo praise: one fixed picture.
class CheerBingo : public CheerBase {};

class Cheers : public Platform::Component {
 public:
  // Keeps the game screen and its sound manager.
  void Init(GameScreenManager* gameScreenManager);
  // Nothing to prepare for a new puzzle.
  void Set() {}
  // Removes every praise.
  void Clear();
  // A word found without the bingo letter: about one find in ten is praised.
  void OnCorrectSelection();
  // A word found with the bingo letter, the card's chests not ready yet: always praised.
  void OnBingoSelection();
  // No praise is showing.
  bool CheckIfEmpty() const;

  GameScreenManager* gameScreenManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  ObjectTemplate cheerTemplate;
  ObjectTemplate cheerBingoTemplate;
  // The calls received and the praises they gave.
  int correctSelectionCount = 0;
  int bingoSelectionCount = 0;
  int cheerCount = 0;
  int cheerBingoCount = 0;
};

}  // namespace Tessarine::GameScreen

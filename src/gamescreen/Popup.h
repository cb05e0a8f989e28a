#pragma once
// The game screen's layer of short-lived pop-ups over the board (its child "Popup"): the found
// word rising, a present or a highlighter flying to its button, the daily-challenge badge.
#include <functional>
#include <string>

#include "core/Constants.h"
#include "gamescreen/ObjectTemplate.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class SpriteRenderer;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class Board;
class GameScreenManager;
class Highlighter;
class Popup;
class Present;

// What every pop-up keeps: its layer and its running sequence, which ends by destroying it.
class PopupItem : public Platform::Component {
 public:
  // Stops the sequence where it is, with nothing credited.
  void Stop() { currentAnim.Kill(); }

  Popup* popup = nullptr;
  Platform::Sequence currentAnim;

 protected:
  // Runs the sequence; at its end onEnd (if any), then the pop-up goes.
  void Play(Platform::Sequence sequence, std::function<void()> onEnd = {});
};

// The found word rising out of the board and fading.
class PopupWord : public PopupItem {
 public:
  void Init(Popup* popup, const std::string& text, Platform::Vec3 startPos, Platform::Vec3 startScale,
            float endAnimYPos, Platform::Color color);
  Platform::Text* text = nullptr;
};

// A present popping out of the found word and flying to the present button.
class PopupPresent : public PopupItem {
 public:
  // scale is its size once popped; it arrives at endAnimScale.
  void Init(Popup* popup, Platform::Vec3 startPos, Platform::Vec3 scale, Platform::Vec3 endAnimPos,
            Platform::Vec3 endAnimScale);
};

// A highlighter popping out of the found word and flying into the highlighter button.
class PopupHighlighter : public PopupItem {
 public:
  void Init(Popup* popup, Platform::Vec3 startPos, Platform::Vec3 endAnimPos, Platform::Vec3 scale);
};

// The daily-challenge badge rising from the found word and fading.
class PopupQuest : public PopupItem {
 public:
  void Init(Popup* popup, Platform::Vec3 startPos, Platform::Vec3 scale, float endAnimYPos);
  Platform::SpriteRenderer* sprite = nullptr;
};

class Popup : public Platform::Component {
 public:
  // Keeps the game screen and its board and buttons; finds the four containers.
  void Init(GameScreenManager* gameScreenManager);
  // The item type of the puzzle about to start.
  void Set(Core::Constants::CategoryItemType itemType);
  // The found word rising out of the board, in the line's colour (word boards only).
  void OnCorrectSelection(const std::string& selectionString, Platform::Color color);
  // A present flying from the found word (world point) to the present button.
  void CreatePresent(Platform::Vec2 startWorldPos);
  // A highlighter flying from the found word to the highlighter button.
  void CreateHighlighter(Platform::Vec2 startWorldPos);
  // The daily-challenge badge rising from the found word.
  void CreateQuest(Platform::Vec2 startWorldPos);
  // True when no pop-up of any kind is alive.
  bool CheckIfEmpty() const;
  bool CheckIfPresentsEmpty() const;
  bool CheckIfHighlightersEmpty() const;
  // A flying present or highlighter arrived: the button credits it.
  void OnPresentAnimDone();
  void OnHighlighterAnimDone();
  // Destroys every pop-up; a flight cut short credits nothing.
  void Clear();

  // The pop-ups to copy.
  ObjectTemplate wordTemplate, presentTemplate, highlighterTemplate, questTemplate;

  GameScreenManager* gameScreenManager = nullptr;
  Board* board = nullptr;
  Highlighter* highlighter = nullptr;
  Present* present = nullptr;
  Core::Constants::CategoryItemType itemType = Core::Constants::CategoryItemType::WORDS;
  Platform::GameObject* wordsContainer = nullptr;
  Platform::GameObject* presentsContainer = nullptr;
  Platform::GameObject* highlightersContainer = nullptr;
  Platform::GameObject* questsContainer = nullptr;

 private:
  template <typename T>
  T* Create(const ObjectTemplate& itemTemplate, Platform::GameObject* container);
};

}  // namespace Tessarine::GameScreen

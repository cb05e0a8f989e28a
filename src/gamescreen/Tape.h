#pragma once
// The strip under the header that shows the current selection while the player drags: the
// letters, or a row of the emoji pictures; a pulse on a find and a shake on a miss.
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class GameScreenManager;

class Tape : public Platform::Component {
 public:
  // The tape's height, its width beyond the text or the pictures, and its width when empty.
  static constexpr float HEIGHT = 1.5f;
  static constexpr float MARGIN_WIDTH = 1.5f;
  static constexpr float EMPTY_WIDTH = 2;
  static constexpr float EMOJI_SCALE = 1.5f;

  // One selection call as the tape received it.
  struct Call {
    enum class Kind { START, UPDATE, CORRECT, WRONG } kind;
    std::string text;  // the selection or value string; empty for WRONG
    bool operator==(const Call&) const = default;
  };

  // Keeps the game screen; finds "Elements" with its "Background", "Text" and "Emojis", and
  // records where the elements rest.
  void Init(GameScreenManager* gameScreenManager);
  // For a new puzzle: the background and the text or picture row of the item type, hidden.
  void Set(Core::Constants::CategoryItemType itemType);
  // Shows or hides what the tape shows.
  void SetElementsContainerActive(bool isActive);
  // A drag began: the tape shows its first tile, a word tape tinted with the selection line's colour.
  void OnStartSelection(const std::string& selectionString, Platform::Color selectionLineColor);
  // The end of the drag moved: the tape shows the new selection.
  void OnUpdateSelection(const std::string& selectionString);
  // A word was found: the tape shows it as the bank has it and pulses, until the next drag.
  void OnCorrectSelection(const std::string& valueString);
  // The drag found nothing: the tape shakes and hides.
  void OnWrongSelection();
  // Empty, white, at rest and hidden.
  void Clear();

  GameScreenManager* gameScreenManager = nullptr;
  Core::Constants::CategoryItemType categoryItemType = Core::Constants::CategoryItemType::WORDS;
  Platform::GameObject* elementsContainer = nullptr;
  Platform::SpriteRenderer* background = nullptr;
  Platform::Text* text = nullptr;
  Platform::GameObject* emojiContainer = nullptr;
  Platform::Vec3 origElementsContainerPos;
  std::vector<Platform::SpritePtr> emojiSpriteArray;
  std::vector<Platform::GameObject*> emojiList;
  Platform::Tween currentTween;
  Platform::SpritePtr backgroundSpriteWords;
  Platform::SpritePtr backgroundSpriteEmojis;

  // What it shows, and the calls it received.
  std::string shownText;
  Platform::Color backgroundColor = Platform::Color::White();
  bool isShowing = false;
  std::vector<Call> calls;

 private:
  void StopTween();
  void DestroyEmojis();
};

}  // namespace Tessarine::GameScreen

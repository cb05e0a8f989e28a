#pragma once
// The strip under the header that shows the current selection while the player drags.
//
// For now it keeps what it would show and the selection calls it received; its text, emoji
// row, pulse and shake come later.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::GameScreen {

class GameScreenManager;

class Tape : public Platform::Component {
 public:
  // One selection call as the tape received it.
  struct Call {
    enum class Kind { START, UPDATE, CORRECT, WRONG } kind;
    std::string text;  // the selection or value string; empty for WRONG
    bool operator==(const Call&) const = default;
  };

  // Keeps the game screen.
  void Init(GameScreenManager* gameScreenManager);
  // A drag began: the tape shows its first tile, tinted with the selection line's colour.
  void OnStartSelection(const std::string& selectionString, Platform::Color selectionLineColor);
  // The end of the drag moved: the tape shows the new selection.
  void OnUpdateSelection(const std::string& selectionString);
  // A word was found: the tape shows it as the bank has it, until the next drag.
  void OnCorrectSelection(const std::string& valueString);
  // The drag found nothing: the tape shakes and hides.
  void OnWrongSelection();

  GameScreenManager* gameScreenManager = nullptr;
  std::string shownText;
  Platform::Color backgroundColor = Platform::Color::White();
  bool isShowing = false;
  std::vector<Call> calls;
};

}  // namespace Tessarine::GameScreen

#pragma once
// The game screen's layer of short-lived pop-ups over the board (its child "Popup"): the found
// word rising, a present or a highlighter flying to its button, the daily-challenge badge.
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::GameScreen {

class GameScreenManager;

class Popup : public Platform::Component {
 public:
  // Keeps the game screen and its board and buttons.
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
  // Destroys every pop-up; a flight cut short credits nothing.
  void Clear();

  GameScreenManager* gameScreenManager = nullptr;
  Core::Constants::CategoryItemType itemType = Core::Constants::CategoryItemType::WORDS;
};

}  // namespace Tessarine::GameScreen

#include "gamescreen/Tape.h"

namespace Tessarine::GameScreen {

void Tape::Init(GameScreenManager* gameScreenManager_) { gameScreenManager = gameScreenManager_; }

void Tape::OnStartSelection(const std::string& selectionString, Platform::Color selectionLineColor) {
  calls.push_back({Call::Kind::START, selectionString});
  backgroundColor = selectionLineColor;
  shownText = selectionString;
  isShowing = true;
}

void Tape::OnUpdateSelection(const std::string& selectionString) {
  calls.push_back({Call::Kind::UPDATE, selectionString});
  shownText = selectionString;
}

void Tape::OnCorrectSelection(const std::string& valueString) {
  calls.push_back({Call::Kind::CORRECT, valueString});
  shownText = valueString;
}

void Tape::OnWrongSelection() {
  calls.push_back({Call::Kind::WRONG, ""});
  isShowing = false;
}

}  // namespace Tessarine::GameScreen

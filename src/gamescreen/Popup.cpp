#include "gamescreen/Popup.h"

namespace Tessarine::GameScreen {

void Popup::Init(GameScreenManager* gameScreenManager_) { gameScreenManager = gameScreenManager_; }
void Popup::Set(Core::Constants::CategoryItemType itemType_) { itemType = itemType_; }

// The pop-ups are not drawn yet: the board calls these already, and nothing is ever in flight.
void Popup::OnCorrectSelection(const std::string&, Platform::Color) {}
void Popup::CreatePresent(Platform::Vec2) {}
void Popup::CreateHighlighter(Platform::Vec2) {}
void Popup::CreateQuest(Platform::Vec2) {}
bool Popup::CheckIfEmpty() const { return true; }
bool Popup::CheckIfPresentsEmpty() const { return true; }
bool Popup::CheckIfHighlightersEmpty() const { return true; }
void Popup::Clear() {}

}  // namespace Tessarine::GameScreen

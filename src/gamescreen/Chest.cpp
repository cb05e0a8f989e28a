#include "gamescreen/Chest.h"

namespace Tessarine::GameScreen {

void Chest::Init(GameScreenManager* gameScreenManager_) { gameScreenManager = gameScreenManager_; }

void Chest::UpdatePerc(float perc) { percList.push_back(perc); }

}  // namespace Tessarine::GameScreen

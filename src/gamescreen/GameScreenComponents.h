#pragma once
// The scene file's names for the board, its tiles and lines, the pop-up layer with its
// pop-ups, and the two reward buttons, with the fields the scene and templates set.
namespace Tessarine::Platform {
class SceneBuilder;
}

namespace Tessarine::GameScreen {

void RegisterBoardComponents(Platform::SceneBuilder& builder);

}  // namespace Tessarine::GameScreen

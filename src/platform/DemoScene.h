#pragma once
// The small scene the program shows until the game's own scene exists: sprites, texts with
// accented letters and emoji, an image fill, a mask and a button that reacts to a tap.
namespace Tessarine::Platform {

class Engine;

// Builds the demo scene into the engine's scene.
void BuildDemoScene(Engine& engine);

}  // namespace Tessarine::Platform

#pragma once
// The small scene the program shows until the game's own scene exists: sprites, texts with
// accented letters and emoji, an image fill, a mask, a button that reacts to a tap, a scroll
// view built from a scene file and template rows, a looping tween sequence, and a routine that
// shows an alert and recolours a text.
namespace Tessarine::Platform {

class Engine;

// Builds the demo scene into the engine's scene.
void BuildDemoScene(Engine& engine);

}  // namespace Tessarine::Platform

#pragma once
// The pieces the stand-ins' full-screen layers are made of: a canvas over every layer the game
// uses (under the alerts) with a dark backdrop that keeps every touch from the game beneath,
// light texts and a labelled button.
#include <functional>
#include <string>

namespace Tessarine::Platform {

class GameObject;
class Scene;
class Text;

// The backdrop of a new layer named rootName; the layer goes when its root is destroyed.
GameObject* CreateOverlayBackdrop(Scene& scene, const char* rootName);
Text* AddOverlayText(Scene& scene, GameObject* parent, const char* name, const std::string& text, float size, float y);
// A button anchored at the top right of the backdrop.
GameObject* AddOverlayCloseButton(Scene& scene, GameObject* backdrop, std::function<void()> onClick);

}  // namespace Tessarine::Platform

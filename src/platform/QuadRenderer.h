#pragma once
// A square of one world unit around its object's position showing a whole texture (a snapshot
// of the screen); the object's scale gives its size.
#include "platform/Math.h"
#include "platform/Renderable.h"
#include "platform/Texture.h"

namespace Tessarine::Platform {

class QuadRenderer : public Renderable {
 public:
  TexturePtr texture;
  Color color = Color::White();

  void Render(RenderContext& context) override;
};

}  // namespace Tessarine::Platform

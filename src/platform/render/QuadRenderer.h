#pragma once
// A square of one world unit around its object's position showing a whole texture (a snapshot
// of the screen); the object's scale gives its size.
#include "platform/scene/Math.h"
#include "platform/render/Renderable.h"
#include "platform/render/Texture.h"

namespace Tessarine::Platform {

class QuadRenderer : public Renderable {
 public:
  TexturePtr texture;
  Color color = Color::White();

  void Render(RenderContext& context) override;
};

}  // namespace Tessarine::Platform

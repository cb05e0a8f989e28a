#pragma once
// A line through two or more points, drawn by the camera among the sprites: its width and
// colour run from the start value to the end value along its length, a texture (the line's
// material) may stretch along it, and the sorting layer and order place it in the drawing.
#include <vector>

#include "platform/scene/Math.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderable.h"
#include "platform/render/Texture.h"

namespace Tessarine::Platform {

class LineRenderer : public Renderable {
 public:
  // The points; in world space, or in the object's space when useWorldSpace is false.
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // The material's picture, stretched from start to end (nullptr: the plain colours).
  TexturePtr texture;

  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColors(Color start, Color end) { startColor = start; endColor = end; }
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

  void Render(RenderContext& context) override;
};

// The triangles of a line through the points, in their own space: its width and colour run
// from the start value to the end value along it, and u runs from 0 to 1 along it (v across).
std::vector<RenderContext::ColoredVertex> LineStripTriangles(const std::vector<Vec3>& positions, float startWidth,
                                                             float endWidth, Color startColor, Color endColor);

}  // namespace Tessarine::Platform

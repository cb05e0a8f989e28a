#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

namespace {

Vec2 Normalised(Vec2 v) {
  const float l = v.Length();
  return l > 1e-6f ? v / l : Vec2{};
}

Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

}  // namespace

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

std::vector<RenderContext::ColoredVertex> LineStripTriangles(const std::vector<Vec3>& positions, float startWidth,
                                                             float endWidth, Color startColor, Color endColor) {
  // Points that repeat add nothing and have no direction.
  std::vector<Vec2> pts;
  for (const Vec3& p : positions)
    if (pts.empty() || (p.xy() - pts.back()).Length() > 1e-6f) pts.push_back(p.xy());
  if (pts.size() < 2) return {};
  std::vector<float> along(pts.size(), 0);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).Length();
  const float total = along.back();
  std::vector<Vec2> left, right;
  std::vector<Color> colors;
  std::vector<float> us;
  for (size_t i = 0; i < pts.size(); ++i) {
    const float t = total > 0 ? along[i] / total : 0;
    const float half = Lerp(startWidth, endWidth, t) / 2;
    const Vec2 in = i > 0 ? Normalised(pts[i] - pts[i - 1]) : Vec2{};
    const Vec2 out = i + 1 < pts.size() ? Normalised(pts[i + 1] - pts[i]) : Vec2{};
    Vec2 normal = Perpendicular(Normalised(in + out));
    if (normal == Vec2{}) normal = Perpendicular(i > 0 ? in : out);  // a line that turns right back
    // A joint keeps the width of both segments (a mitre), within twice the width at sharp turns.
    const Vec2 segmentNormal = Perpendicular(i > 0 ? in : out);
    const float cosine = normal.x * segmentNormal.x + normal.y * segmentNormal.y;
    const float reach = std::min(half / std::max(std::fabs(cosine), 1e-3f), half * 2);
    left.push_back(pts[i] + normal * reach);
    right.push_back(pts[i] - normal * reach);
    colors.push_back(Lerp(startColor, endColor, t));
    us.push_back(t);
  }
  // Four triangles round the middle of each piece: the software renderer takes two triangles
  // that make an upright rectangle for a copy of the picture's rectangle, which loses which
  // way the material runs across the line.
  std::vector<RenderContext::ColoredVertex> tris;
  tris.reserve((pts.size() - 1) * 12);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const RenderContext::ColoredVertex l0{left[i], {us[i], 0}, colors[i]}, r0{right[i], {us[i], 1}, colors[i]};
    const RenderContext::ColoredVertex l1{left[i + 1], {us[i + 1], 0}, colors[i + 1]},
        r1{right[i + 1], {us[i + 1], 1}, colors[i + 1]};
    const RenderContext::ColoredVertex mid{(pts[i] + pts[i + 1]) * 0.5f, {(us[i] + us[i + 1]) / 2, 0.5f},
                                           Lerp(colors[i], colors[i + 1], 0.5f)};
    tris.insert(tris.end(), {l0, r0, mid, r0, r1, mid, r1, l1, mid, l1, l0, mid});
  }
  return tris;
}

void LineRenderer::Render(RenderContext& context) {
  const auto tris = LineStripTriangles(positions, startWidth, endWidth, startColor, endColor);
  if (tris.empty()) return;
  const Mat3 m = useWorldSpace ? Mat3::Identity() : transform().LocalToWorld();
  context.DrawColoredTriangles(texture.get(), tris, m);
}

}  // namespace Tessarine::Platform

/*
 * Arranges child rectangles in a row or a column. LayOutLine measures the children, lets
 * FitTextWidths rewrite the text widths of a row on request, resizes the group's own rectangle if
 * asked, and then walks a cursor along the line, handing each child to Place. Distances run right
 * and down from the upper-left corner until Place turns them into anchored positions. Sizes travel
 * in a vector parallel to the children, so both must keep the same order and length.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Platform {

RectTransform& LayoutGroup::OwnRect() const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : gameObject().children())
    if (child->activeSelf() && !child->IsDestroyed())
      if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
  // Both anchors go to the parent's upper-left corner, so sizeDelta is the size itself. At x 10, y
  // 20, a 100 by 40 child with a centred pivot gets (60, -40). SetAnchoredPosition comes last
  // because it re-places the child with the fields set before it.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.SetAnchoredPosition({x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)});
}

void LayoutGroup::FitTextWidths(const std::vector<RectTransform*>& children, std::vector<Vec2>& sizes, float room,
                                float spacing) {
  std::vector<size_t> texts;
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->gameObject().GetComponent<Text>()) texts.push_back(i);
    else room -= sizes[i].x;
  }
  if (texts.empty()) return;
  // At least one text exists here, so size() - 1 cannot wrap around.
  room = std::max(0.0f, room - spacing * static_cast<float>(children.size() - 1));
  // The shortest lines first: each takes its width or an even share of what is still free, so a
  // short text keeps its size and the long ones share the rest.
  std::vector<float> lines(children.size());
  for (size_t i : texts) lines[i] = std::ceil(children[i]->gameObject().GetComponent<Text>()->PreferredWidth());
  std::stable_sort(texts.begin(), texts.end(), [&](size_t a, size_t b) { return lines[a] < lines[b]; });
  for (size_t n = 0; n < texts.size(); ++n) {
    const size_t i = texts[n];
    // With 300 free and lines of 50, 200 and 200, the first takes 50 and the others 125 each.
    sizes[i].x = std::min(lines[i], room / static_cast<float>(texts.size() - n));
    Text& text = *children[i]->gameObject().GetComponent<Text>();
    if (sizes[i].x < lines[i] && text.bestFit) {
      // A line fitted to a smaller size is narrower than its share: it takes what it draws.
      children[i]->SetSize(sizes[i]);
      sizes[i].x = std::min(sizes[i].x, std::ceil(text.CurrentLayout().width));
    }
    room -= sizes[i].x;
  }
}

void LayoutGroup::LayOutLine(int axis, float spacing) {
  RectTransform& own = OwnRect();
  const auto children = LaidOutChildren();
  std::vector<Vec2> sizes;
  for (RectTransform* c : children) sizes.push_back(c->size());
  if (fitTextWidths && axis == 0) FitTextWidths(children, sizes, own.size().x - padding.left - padding.right, spacing);
  float along = 0, across = 0;
  for (const Vec2 s : sizes) {
    along += axis == 0 ? s.x : s.y;
    across = std::max(across, axis == 0 ? s.y : s.x);
  }
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  // This must precede reading the box below: the free room along the axis then becomes zero and
  // the alignment acts across it only.
  if (fitContentSize) {
    Vec2 size = own.size();
    if (axis == 0) size.x = along + padding.left + padding.right;
    else size.y = along + padding.top + padding.bottom;
    own.SetSize(size);
  }
  const Vec2 box = own.size();
  const float innerW = box.x - padding.left - padding.right, innerH = box.y - padding.top - padding.bottom;
  // The free room is negative when the children overflow, so a centred line then sticks out
  // equally at both ends.
  float cursor = axis == 0 ? padding.left + (innerW - along) * AlignX() : padding.top + (innerH - along) * AlignY();
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    if (axis == 0) {
      Place(*children[i], cursor, padding.top + (innerH - s.y) * AlignY(), s);
      cursor += s.x + spacing;
    } else {
      Place(*children[i], padding.left + (innerW - s.x) * AlignX(), cursor, s);
      cursor += s.y + spacing;
    }
  }
}

}  // namespace Tessarine::Platform

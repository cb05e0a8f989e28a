#pragma once
// Base of the layout groups: each frame (LateUpdate) they place the active children of their
// object that have a RectTransform; hidden children take no room. A group can also size its
// own rectangle to what it holds along the direction it grows (the content of a scroll view).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/text/Text.h"

namespace Tessarine::Platform {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  // Where the children sit when they do not fill the rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Sizes this object's rectangle to the children along the direction the layout grows.
  bool fitContentSize = false;
  // In a row, a text child takes the width of its line instead of its own, within the room the
  // other children leave (texts share it, the shortest first), so that a label and its icon
  // stay side by side and centred whatever the language.
  bool fitTextWidths = false;

  // Places the children now (the group does it every frame by itself).
  virtual void LayOut() = 0;
  void LateUpdate() override { LayOut(); }

 protected:
  // The active children with a RectTransform, in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;
  // Places a child so that its rectangle's upper-left corner is at (x, -y) from the upper-left
  // corner of this rectangle, with the given size.
  static void Place(RectTransform& child, float x, float y, Vec2 size);
  // 0, 0.5 or 1: how far along the free room the children go, across (columns) and down.
  float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) / 2; }
  float AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) / 2; }
  RectTransform& OwnRect() const;
  // Lays the children one after another along x (axis 0) or down y (axis 1).
  void LayOutLine(int axis, float spacing);

 private:
  // The row's texts narrowed to their lines, within room across the row's inside.
  static void FitTextWidths(const std::vector<RectTransform*>& children, std::vector<Vec2>& sizes, float room,
                            float spacing);
};

}  // namespace Tessarine::Platform

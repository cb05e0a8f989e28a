#pragma once
// Controls a UI subtree as one: its alpha multiplies every graphic below it, interactable
// switches its buttons and inputs off, and blocksRaycasts lets touches pass through it.
// Nested groups multiply (alpha) and combine (the flags), unless a group ignores its parents.
#include "platform/scene/Component.h"

namespace Tessarine::Platform {

class GameObject;

class CanvasGroup : public Component {
 public:
  // In [0, 1], multiplied into every graphic of the subtree.
  float alpha = 1;
  // Whether the buttons and inputs of the subtree react.
  bool interactable = true;
  // Whether the graphics of the subtree catch touches.
  bool blocksRaycasts = true;
  // Stops the groups above from applying to this subtree.
  bool ignoreParentGroups = false;

  // Whether the groups over an object (itself included) let its widgets react.
  static bool AllowsInteraction(const GameObject& object);
  // Whether the groups over an object (itself included) let its graphics catch touches.
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace Tessarine::Platform

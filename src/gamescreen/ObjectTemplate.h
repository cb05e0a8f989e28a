#pragma once
// A template of scene objects: a maker that builds one copy under a parent. The scene hands
// the real ones (with their art); each owner starts with a plain default of the same shape.
#include <functional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"

namespace Tessarine::GameScreen {

using ObjectTemplate = std::function<Platform::GameObject*(Platform::GameObject* parent)>;

// The template file at an address ("Templates/BoardLine.json"), built by the scene's builder;
// a copy that cannot be built is logged with the file's error and gives nothing.
ObjectTemplate TemplateFile(std::string address);
// A copy of the template under parent, and its component T: none when there is no template or
// its copy lacks T (the copy is then removed again; the caller tells what was missing).
template <typename T>
T* MakeCopy(const ObjectTemplate& objectTemplate, Platform::GameObject* parent) {
  Platform::GameObject* object = objectTemplate && parent ? objectTemplate(parent) : nullptr;
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component && object) object->scene().Destroy(object);
  return component;
}

// Reads a scene field naming a template file into out (left as it is when the field is absent).
void ReadTemplate(Platform::SceneBuilder::Fields& fields, const std::string& key, ObjectTemplate& out);

}  // namespace Tessarine::GameScreen

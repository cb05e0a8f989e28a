/*
 * Turns a template's address into a maker that looks up the scene's builder through the parent on
 * each call, and reads such an address from a scene field.
 */
#include "gamescreen/ObjectTemplate.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"

namespace Tessarine::GameScreen {

ObjectTemplate TemplateFile(std::string address) {
  // The maker owns its address, as it outlives this call. A null parent has no scene to ask, so it
  // ends in the same logged failure as a scene without a builder.
  return [address = std::move(address)](Platform::GameObject* parent) -> Platform::GameObject* {
    auto* builder = parent ? parent->scene().Service<Platform::SceneBuilder>() : nullptr;
    if (!builder) {
      Platform::Log::Error("no scene builder to make a copy of " + address);
      return nullptr;
    }
    std::string error;
    Platform::GameObject* object = builder->Instantiate(address, parent, error);
    if (!object) Platform::Log::Error(error);
    return object;
  };
}

void ReadTemplate(Platform::SceneBuilder::Fields& fields, const std::string& key, ObjectTemplate& out) {
  std::string address;
  fields.Read(key, address);
  if (!address.empty()) out = TemplateFile(std::move(address));
}

}  // namespace Tessarine::GameScreen

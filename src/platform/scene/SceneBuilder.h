#pragma once
// Builds trees of scene objects from JSON files under assets/: a scene file
// ({"objects": [...]}) puts its objects at the root of the scene, a template file
// ({"object": {...}}) one object under a parent, as often as asked. Each object has a name and
// may have a tag, an active flag, a transform, a UI rectangle, components and children:
//
//   {"name": "Play", "rect": {"size": [600, 180], "position": [0, -400]},
//    "components": [{"type": "Image", "sprite": "Art/Ui/button-green.png", "imageType": "Sliced"},
//                   {"type": "Button"}],
//    "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]}
//
// A component's type names a factory in the builder's registry; the engine's own components
// are registered at start and game code registers its own by name (Register<T>). A field that
// names another object holds a path from the component's object ("Viewport/Content", ".." for
// the parent). A malformed file builds nothing and its error names the file, the object, the
// component and the field at fault.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/system/Json.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Tessarine::Platform {

class GameObject;
class Scene;
struct AudioClip;

class SceneBuilder {
 public:
  class Fields;
  // Adds one component described by the fields to the object.
  using Factory = std::function<void(GameObject& object, Fields& fields)>;

  explicit SceneBuilder(Scene& scene);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Adds or replaces the factory of a component type.
  void Register(const std::string& type, Factory factory);
  // A component type with no fields (a manager the game finds by its object's name).
  template <typename T>
  void Register(const std::string& type);
  // A component type whose fields read is given.
  template <typename T, typename Read>
  void Register(const std::string& type, Read read);
  bool IsRegistered(const std::string& type) const { return factories_.count(type) != 0; }

  // Builds a scene file's objects under parent (nullptr: as roots); false with error.
  bool Build(const std::string& address, std::string& error, GameObject* parent = nullptr);
  // Builds a template file's object under parent; nullptr with error.
  GameObject* Instantiate(const std::string& address, GameObject* parent, std::string& error);
  // The same from a parsed document; source names it in errors.
  bool BuildDocument(const Json& document, const std::string& source, GameObject* parent,
                     std::vector<GameObject*>& built, std::string& error);

  // Reads the fields of one component entry. Each read field is marked; a field that no read
  // asked for is an error (a misspelt name), and so is a value of the wrong kind.
  class Fields {
   public:
    bool Has(const std::string& key) const;
    void Read(const std::string& key, float& out);
    void Read(const std::string& key, int& out);
    void Read(const std::string& key, bool& out);
    void Read(const std::string& key, std::string& out);
    void Read(const std::string& key, Vec2& out);
    void Read(const std::string& key, Vec3& out);
    void Read(const std::string& key, Color& out);
    void Read(const std::string& key, std::vector<Color>& out);
    // One of the names given.
    template <typename E>
    void ReadEnum(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> names);
    // A picture by address ("Art/Ui/panel.png"), or {"address", "border": [l, b, r, t],
    // "pixelsPerUnit", "pivot"}, or {"emoji": "🦊"}.
    void ReadSprite(const std::string& key, SpritePtr& out);
    // A sprite of a whole picture by address, reported under key when it cannot be loaded.
    void ReadSpriteAddress(const std::string& key, const std::string& address, SpritePtr& out);
    void ReadTexture(const std::string& key, TexturePtr& out);
    void ReadClip(const std::string& key, std::shared_ptr<AudioClip>& out);
    // A component of another object, by path from this one; set once the whole file is built.
    // kind names the component wanted, for the error when the object has none.
    template <typename T>
    void ReadReference(const std::string& key, Ref<T>& out, const char* kind);
    // The raw value of a field (marked read), for a factory's own shapes; nullptr when absent.
    const Json* Raw(const std::string& key);
    // Reports a problem with a field.
    void Error(const std::string& key, const std::string& message);
    GameObject& object() const { return object_; }

   private:
    friend class SceneBuilder;
    struct Context;
    Fields(SceneBuilder& builder, Context& context, GameObject& object, const Json& entry, std::string type);
    void AddReference(const std::string& key, std::function<bool(GameObject&)> bind, const char* wanted);
    SceneBuilder& builder_;
    Context& context_;
    GameObject& object_;
    const Json& entry_;
    std::string type_;
    std::vector<std::string> read_;
  };

 private:
  bool LoadDocument(const std::string& address, const Json*& document, std::string& error);
  GameObject* BuildObject(const Json& node, GameObject* parent, Fields::Context& context, const std::string& parentPath);
  void RegisterBuiltIns();

  Scene& scene_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, Json> documents_;
};

// ---- templates ----

template <typename T>
void SceneBuilder::Register(const std::string& type) {
  Register(type, [](GameObject& object, Fields&) { object.AddComponent<T>(); });
}

template <typename T, typename Read>
void SceneBuilder::Register(const std::string& type, Read read) {
  Register(type, [read](GameObject& object, Fields& fields) { read(*object.AddComponent<T>(), fields); });
}

template <typename E>
void SceneBuilder::Fields::ReadEnum(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  std::string name;
  if (!Has(key)) return;
  Read(key, name);
  for (const auto& [n, value] : names)
    if (name == n) {
      out = value;
      return;
    }
  std::string choices;
  for (const auto& [n, value] : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
  Error(key, "\"" + name + "\" is not one of " + choices);
}

template <typename T>
void SceneBuilder::Fields::ReadReference(const std::string& key, Ref<T>& out, const char* kind) {
  AddReference(
      key,
      [&out](GameObject& target) {
        T* component = target.GetComponent<T>();
        if (!component) return false;
        out = component;
        return true;
      },
      kind);
}

}  // namespace Tessarine::Platform

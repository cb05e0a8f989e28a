#pragma once
// The scene: owns every object, finds them by name or tag, runs the per-frame updates and
// performs destruction at the end of the frame.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace Tessarine::Platform {

// A per-frame engine system (routines, tweens...) that the scene ticks after the components'
// Update and before their LateUpdate, in ascending order.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void Tick() = 0;
  virtual int order() const { return 0; }
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Tells every live component it is going (OnDestroy) and ends every object, as the
  // destructor does; the owner calls it while the services the components use are still up.
  void DestroyAll();

  // Creates an object under parent (nullptr: a root object), as its last child.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

  // The first object with this name, depth first over the roots in order. Like the engine
  // the game was designed on, inactive objects are skipped unless asked for.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  // A path from a root ("CanvasUI/LobbyScreen").
  GameObject* FindPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  template <typename T>
  T* FindComponent(bool includeInactive = true) const {
    for (auto* root : roots_)
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

  // Marks for destruction at the end of the frame: the object (and its subtree) stops
  // updating at once and disappears from look-ups.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys at once; only outside of an update.
  void DestroyImmediate(GameObject* object);
  // Takes an object (and its subtree) out of the tree without destroying it, for objects made
  // again and again: it is disabled as when hidden, and no look-up, update or drawing reaches
  // it until Unpark puts it back as the last child of parent (nullptr: the last root). A parked
  // object the owner never takes back goes with the scene, or with Destroy.
  void Park(GameObject* object);
  void Unpark(GameObject* object, GameObject* parent);

  // One frame of behaviour: Start for new components, Update, LateUpdate, then the
  // deferred destructions.
  void Update();
  void FlushDestroyed();

  // Visits every object depth first in sibling order (draw order of the UI).
  void ForEach(const std::function<void(GameObject&)>& visit, bool includeInactive = false) const;

  uint64_t frameCount() const { return frameCount_; }

  // Engine services by type (clock, random, input, routines, tweens, sound...), provided by
  // whoever runs the scene; components reach them through scene().Service<T>().
  template <typename T>
  void Provide(T* service) { services_[std::type_index(typeid(T))] = service; }
  template <typename T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Systems are ticked every frame; the scene does not own them.
  void AddSystem(SceneSystem* system);
  void RemoveSystem(SceneSystem* system);

 private:
  friend class GameObject;
  void MarkDestroyed(GameObject* object);
  void RemoveRoot(GameObject* object);
  void AddRoot(GameObject* object, int index = -1);

  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  uint64_t frameCount_ = 0;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<SceneSystem*> systems_;
};

}  // namespace Tessarine::Platform

#pragma once
// A named node of the scene tree: name, tag, active flag, parent and ordered children, a
// transform and any number of components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

class Scene;

class GameObject : public Lifetime {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Re-parents the object (nullptr: a root of the scene). With worldPositionStays the world
  // position, rotation and scale are kept.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A direct child by name, or a descendant by a path of names ("Gears/GearBig"); inactive
  // children are found too.
  GameObject* FindChild(std::string_view pathOrName) const;
  // The component of type T on the descendant at the path (as FindChild finds it), or null.
  template <typename T>
  T* GetComponentAt(std::string_view pathOrName) const {
    GameObject* o = FindChild(pathOrName);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool IsDescendantOf(const GameObject* ancestor) const;
  bool IsDestroyed() const { return !IsAlive(); }
  // Marked for destruction at the end of the frame: already gone from look-ups.
  bool IsDestroyPending() const { return destroyPending_; }
  // Taken out of the tree by Scene::Park: kept, inactive, and out of every look-up.
  bool IsParked() const { return parked_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // The first component of type T on this object, in the order they were added. The answer
  // is kept per type, since the frame asks the same objects the same questions many times: a
  // new component clears what is kept, and a kept component that has gone is looked up again.
  template <typename T>
  T* GetComponent() const {
    const void* type = &kLookupKey<T>;
    for (auto& l : lookups_)
      if (l.type == type) {
        if (!l.owner || !l.owner->IsDestroyed()) return static_cast<T*>(l.found);
        l = Find<T>();
        return static_cast<T*>(l.found);
      }
    lookups_.push_back(Find<T>());
    return static_cast<T*>(lookups_.back().found);
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // The first T in this object or its descendants, depth first, in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  // One kept answer of GetComponent: the type asked (the address of its key), the component
  // found as that type, and the component itself (nullptr: none).
  struct Lookup {
    const void* type;
    void* found;
    const Component* owner;
  };
  template <typename T>
  static constexpr char kLookupKey = 0;
  template <typename T>
  Lookup Find() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return {&kLookupKey<T>, t, c.get()};
    return {&kLookupKey<T>, nullptr, nullptr};
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void NotifyActiveChanged(bool wasActive);
  void DetachFromParent();

  Scene& scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool parked_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};

}  // namespace Tessarine::Platform

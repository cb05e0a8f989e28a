/*
 * Keeps the links between an object, its parent and its children, and tells components when the
 * object's effective activity flips. SetActive and SetParent follow one pattern: read
 * activeInHierarchy, make the change, then hand the old value to NotifyActiveChanged, which calls
 * back only if the answer differs. An object in the tree is listed in its parent's children or in
 * the scene's roots, and a parked one in neither.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

// One inactive or parked ancestor is enough for false. destroyPending_ is read on this object
// alone, since MarkDestroyed hands it down to the children.
bool GameObject::activeInHierarchy() const {
  if (destroyPending_) return false;
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->parked_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so no
  // callback runs.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  NotifyActiveChanged(was);
}

void GameObject::NotifyActiveChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Every descendant whose own flag is set flips with us.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A child switched off by itself was inactive before and stays so. Its subtree is skipped with
    // it, as children are pushed only further down.
    if (o != this && !o->activeSelf_) continue;
    // By index and up to the count at the start: a callback may add components, which
    // Attach has already told of the new activity.
    const size_t count = o->components_.size();
    for (size_t i = 0; i < count && i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->IsDestroyed()) continue;
      if (c->enabled) {
        if (now) c->OnEnable(); else c->OnDisable();
      }
      // Routines end with their object's activity, even on a disabled component.
      if (!now) c->StopAllRoutines();
    }
    for (auto* ch : o->children_) stack.push_back(ch);
  }
}

// Leaves the object in no list and with a null parent_, so the caller must list it again, park it
// or be about to free it.
void GameObject::DetachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else {
    scene_.RemoveRoot(this);
  }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsDescendantOf(this))) return;  // no cycles
  // World values are read while the old parent still applies.
  const Vec3 worldPos = transform_.position();
  const float worldRot = transform_.rotationZ();
  const Vec2 worldScale = transform_.lossyScale();
  const bool was = activeInHierarchy();
  DetachFromParent();
  parked_ = false;
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  else scene_.AddRoot(this);
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotationZ(worldRot);
    // The kept world scale is divided by the new parent's: 6 under a parent of 2 gives a local 3.
    // An axis where the parent's scale is 0 has no quotient and gets 0.
    const Vec2 ps = newParent ? newParent->transform_.lossyScale() : Vec2{1, 1};
    transform_.localScale.x = ps.x != 0 ? worldScale.x / ps.x : 0;
    transform_.localScale.y = ps.y != 0 ? worldScale.y / ps.y : 0;
  }
  NotifyActiveChanged(was);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int GameObject::GetSiblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  // A parked object is in neither list and gives -1.
  return it == sib.end() ? -1 : static_cast<int>(it - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (parked_) return;
  auto& sib = parent_ ? parent_->children_ : scene_.roots_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The list is now one shorter, so among four siblings the highest index is 3, which puts the
  // object last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
  auto& sib = parent_ ? parent_->children_ : scene_.roots_;
  SetSiblingIndex(static_cast<int>(sib.size()));
}

// Follows the first live child of each name and does not go back: if the first "A" has no "B",
// "A/B" gives null even when a second "A" has one. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* ch : current->children_)
      if (!ch->destroyPending_ && ch->name == part) { next = ch; break; }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // A kept answer of "none" would otherwise hide the new component from GetComponent.
  lookups_.clear();
  raw->Awake();
  // Awake may have destroyed or disabled the component or switched the object off, so everything
  // is read after it.
  if (!raw->IsDestroyed() && raw->enabled && activeInHierarchy()) raw->OnEnable();
}

}  // namespace Tessarine::Platform

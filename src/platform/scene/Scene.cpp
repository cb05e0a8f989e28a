/*
 * Owns the objects it creates through owned_, while roots and children are plain pointers, so
 * links have to be cut before an object is freed. Destruction has two steps: MarkDestroyed
 * silences a subtree and takes it out of look-ups at once, and FlushDestroyed later runs
 * OnDestroy, ends the life tokens and frees the memory. Each frame runs Start, Update, the
 * systems, LateUpdate and then that flush.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Tessarine::Platform {

namespace {

// An object is tested before its children, and its subtree before the next sibling. The own active
// flag is enough, since an inactive ancestor has already cut off its subtree.
GameObject* FindDepthFirst(const std::vector<GameObject*>& nodes, std::string_view name, bool includeInactive) {
  for (auto* o : nodes) {
    if (o->IsDestroyed() || o->IsDestroyPending()) continue;
    if (!includeInactive && !o->activeSelf()) continue;
    if (o->name == name) return o;
    if (auto* found = FindDepthFirst(o->children(), name, includeInactive)) return found;
  }
  return nullptr;
}

void CollectTagged(const std::vector<GameObject*>& nodes, std::string_view tag, std::vector<GameObject*>& out) {
  for (auto* o : nodes) {
    if (o->IsDestroyed() || o->IsDestroyPending() || !o->activeSelf()) continue;
    if (o->tag == tag) out.push_back(o);
    CollectTagged(o->children(), tag, out);
  }
}

}  // namespace

Scene::Scene() = default;

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
  // Tell every live component it is going, children before parents' memory is released.
  // By index: an OnDestroy may still create objects or components.
  for (size_t i = 0; i < owned_.size(); ++i)
    for (size_t j = 0; j < owned_[i]->components_.size(); ++j) {
      Component* c = owned_[i]->components_[j].get();
      if (!c->IsDestroyed()) { c->OnDestroy(); c->StopScheduledWork(); c->EndLife(); }
    }
  // Objects end only after the components have been told, so a Ref to an object still answers
  // inside OnDestroy.
  for (auto& o : owned_) o->EndLife();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = owned.get();
  // The raw pointer stays valid when owned_ grows, because only the unique_ptrs move.
  owned_.push_back(std::move(owned));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  return FindDepthFirst(roots_, name, includeInactive);
}

// Roots that share a name are tried in turn: with two roots "A", "A/B" is found under the second
// if the first has no "B".
GameObject* Scene::FindPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto* root : roots_) {
    if (root->IsDestroyed() || root->IsDestroyPending() || root->name != head) continue;
    if (slash == std::string_view::npos) return root;
    if (auto* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  CollectTagged(roots_, tag, out);
  return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  CollectTagged(roots_, tag, out);
  return out;
}

void Scene::MarkDestroyed(GameObject* object) {
  // Keeps an object that was marked before its parent from being queued, and later freed, twice.
  if (object->destroyPending_) return;
  // By index throughout: a callback may add components or children.
  const bool wasActive = object->activeInHierarchy();
  if (wasActive)
    for (size_t i = 0, count = object->components_.size(); i < count && i < object->components_.size(); ++i)
      if (Component* c = object->components_[i].get(); !c->IsDestroyed() && c->enabled) c->OnDisable();
  for (size_t i = 0; i < object->components_.size(); ++i)
    if (Component* c = object->components_[i].get(); !c->IsDestroyed()) c->StopAllRoutines();
  // Set after OnDisable, so that callbacks still see the object as active. The children below
  // still read as active too, because activeInHierarchy ignores an ancestor's mark, and so they
  // get their own OnDisable.
  object->destroyPending_ = true;
  for (size_t i = 0; i < object->children_.size(); ++i) MarkDestroyed(object->children_[i]);
  // Queued after its children, so their OnDestroy runs before the parent's.
  pendingObjects_.push_back(object);
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  MarkDestroyed(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->IsDestroyed() || component->destroyPending_) return;
  component->destroyPending_ = true;
  // NotifyActiveChanged looks at enabled but not at destroyPending_, so this also keeps a later
  // activation from calling OnEnable.
  component->enabled = false;
  component->StopAllRoutines();
  // On an object that is going already, it goes with that object: queued on its own it would
  // be reached after the object's memory is freed.
  if (!component->owner_->destroyPending_) pendingComponents_.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  MarkDestroyed(object);
  // Empties the whole queue, so whatever else was marked earlier in the frame goes now too.
  FlushDestroyed();
}

void Scene::Park(GameObject* object) {
  if (!object || object->IsDestroyed() || object->destroyPending_ || object->parked_) return;
  const bool wasActive = object->activeInHierarchy();
  object->DetachFromParent();
  // Only the top object is flagged; its descendants stay linked and become inactive through the
  // walk up in activeInHierarchy.
  object->parked_ = true;
  object->NotifyActiveChanged(wasActive);
}

void Scene::Unpark(GameObject* object, GameObject* parent) {
  if (!object || !object->parked_ || object->IsDestroyed() || object->destroyPending_) return;
  if (parent && (parent->IsDestroyed() || parent->destroyPending_)) return;
  object->parked_ = false;
  object->parent_ = parent;
  if (parent) parent->children_.push_back(object);
  else AddRoot(object);
  // The old activity is false because a parked object always reads as inactive.
  object->NotifyActiveChanged(false);
}

void Scene::RemoveRoot(GameObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// An index outside the current list appends.
void Scene::AddRoot(GameObject* object, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(object);
  else roots_.insert(roots_.begin() + index, object);
}

void Scene::Update() {
  // Snapshot of the active objects in tree order: objects created during the frame wait for
  // the next one, objects destroyed during it are skipped.
  std::vector<Ref<GameObject>> order;
  ForEach([&](GameObject& o) { order.emplace_back(&o); });
  auto runPhase = [&](auto&& call) {
    for (auto& ref : order) {
      GameObject* o = ref.Get();
      // Asked again in each phase, so an object switched off during Update gets no LateUpdate.
      if (!o || !o->activeInHierarchy()) continue;
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->enabled || c->IsDestroyed() || c->destroyPending_) continue;
        call(*c);
        // The callback may have freed the object through DestroyImmediate, so the Ref is asked
        // before o is touched.
        if (!ref.Get() || !o->activeInHierarchy()) break;
      }
    }
  };
  runPhase([](Component& c) {
    // The flag is set before the call so that Start cannot run twice. A disabled component is not
    // reached here and gets its Start in the first frame that finds it enabled.
    if (!c.started_) { c.started_ = true; c.Start(); }
  });
  runPhase([](Component& c) { c.Update(); });
  // Systems tick between the two phases, so LateUpdate sees what they did in this frame.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick();
  runPhase([](Component& c) { c.LateUpdate(); });
  FlushDestroyed();
  ++frameCount_;
}

void Scene::AddSystem(SceneSystem* system) {
  systems_.push_back(system);
  // Systems of equal order keep the order in which they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
}

void Scene::RemoveSystem(SceneSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Scene::FlushDestroyed() {
  // An OnDestroy may queue more work, so this goes round until both queues are empty.
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (Component* c : comps) {
      GameObject* o = c->owner_;
      if (c->IsDestroyed()) continue;
      c->OnDestroy();
      c->StopScheduledWork();
      c->EndLife();
      auto& list = o->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
      // Kept answers hold raw pointers, and GetComponent would read the freed component to see
      // whether it is destroyed.
      o->lookups_.clear();
    }
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    // Objects before this index have had their OnDestroy. If two objects are marked and one makes
    // a child in OnDestroy, the first pass tells two, the second adds and tells the child, and the
    // third finds 3 == 3 and stops.
    size_t told = 0;
    for (;;) {
      // A child put under a doomed object after it was marked (made there, moved there, even
      // from an OnDestroy) goes with it, so that nothing is left pointing at a freed parent.
      for (GameObject* o : objs)
        for (size_t i = 0; i < o->children_.size(); ++i)
          if (!o->children_[i]->destroyPending_) MarkDestroyed(o->children_[i]);
      objs.insert(objs.end(), pendingObjects_.begin(), pendingObjects_.end());
      pendingObjects_.clear();
      if (told == objs.size()) break;
      // By index: an OnDestroy may add components, which go with their object too.
      for (; told < objs.size(); ++told) {
        GameObject* o = objs[told];
        for (size_t i = 0; i < o->components_.size(); ++i)
          if (Component* c = o->components_[i].get(); !c->IsDestroyed()) {
            c->OnDestroy();
            c->StopScheduledWork();
            c->EndLife();
          }
      }
    }
    // Links are cut for the whole batch before anything is freed, because the test below reads the
    // parent, which may be in the same batch.
    for (GameObject* o : objs) {
      o->EndLife();
      // Under a doomed parent no unlinking is needed, as the parent's list goes with it. Only the
      // top of a doomed subtree has to leave a surviving parent.
      if (o->parent_ && !o->parent_->destroyPending_) o->DetachFromParent();
      else if (!o->parent_) RemoveRoot(o);
    }
    for (GameObject* o : objs) {
      auto it = std::find_if(owned_.begin(), owned_.end(), [o](auto& p) { return p.get() == o; });
      if (it != owned_.end()) {
        // Swapping with the last entry avoids shifting the rest, so owned_ keeps no order; tree
        // order comes from roots_ and children_.
        std::swap(*it, owned_.back());
        owned_.pop_back();
      }
    }
  }
}

// The stack holds raw pointers, so visit must not free objects.
void Scene::ForEach(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || o->destroyPending_) continue;
    if (!includeInactive && !o->activeSelf()) continue;
    visit(*o);
    // Pushed in reverse so that the first child comes off first: for A and B, A's whole subtree is
    // visited before B. Children that visit has just added to this object are included.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace Tessarine::Platform

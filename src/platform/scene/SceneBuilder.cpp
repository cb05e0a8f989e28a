/*
 * Walks a parsed scene or template document depth first, creating a scene object for each valid
 * node and filling its transform, rectangle and components through Fields. A problem does not stop
 * the walk: it is noted in the build's Context, so one failed build can report many faults
 * together. Paths to other objects are only queued during the walk and are bound once the whole
 * tree exists. If any error was noted, the top objects are destroyed again and the messages are
 * joined into one string. Parsed files stay in documents_, so building the same address again
 * neither reads nor parses it.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>

#include "platform/system/AssetStore.h"
#include "platform/system/Audio.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/render/TextureCache.h"

namespace Tessarine::Platform {

namespace {

// Words the value that was found, for the "expected ..., found ..." messages; 3.5 becomes "the
// number 3.5" and a string is quoted whole.
std::string Describe(const Json& v) {
  if (v.is_string()) return "the text \"" + v.get<std::string>() + "\"";
  if (v.is_number()) return "the number " + v.dump();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// Accepts a list of minCount to maxCount numbers. Callers index out without further checks, up to
// minCount entries, so they may do so only after a true result: when a later entry is not a
// number, out is left holding the ones before it.
bool Numbers(const Json& v, size_t minCount, size_t maxCount, std::vector<float>& out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  out.clear();
  for (const auto& e : v) {
    if (!e.is_number()) return false;
    out.push_back(e.get<float>());
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour is either a list of 3 or 4 numbers, taken as they stand with alpha 1 when left out, or
// a hex text. The target is written only on success, so a bad value leaves the old colour.
bool ParseColor(const Json& v, Color& out) {
  std::vector<float> n;
  if (Numbers(v, 3, 4, n)) {
    out = Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f);
    return true;
  }
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  // Only '#' plus three or four digit pairs passes. The odd length also keeps s[i + 2] in range
  // below: with 7 characters the last i is 4, which reads s[5] and s[6].
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Each step turns one pair into one byte: in "#FF8000", i = 0 gives 255, i = 2 gives 128 and i =
  // 4 gives 0, while the alpha byte keeps its preset 255.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// Walks a path one part at a time, relative to from. Empty parts and "." stay in place, so an
// empty path gives from itself and a leading slash does not mean the root. From 'A/B', "../C" goes
// up to A and then down to its child C. The walk stops with null as soon as a step finds nothing.
GameObject* FollowPath(GameObject* from, const std::string& path) {
  GameObject* at = from;
  size_t start = 0;
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") at = at->parent();
    else if (!part.empty() && part != ".") at = at->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace

// What one build collects: its source, its errors and the references bound at its end.
struct SceneBuilder::Fields::Context {
  // One Context lives for one BuildDocument call and is shared by every Fields made during it.
  std::string source;
  std::vector<std::string> errors;
  struct Reference {
    // A Ref and not a plain pointer, so an object destroyed before the binding reads as null
    // instead of leaving a dangling address.
    Ref<GameObject> from;
    std::string where;  // "object 'A/B': Button.targetGraphic"
    std::string path;
    // Stores the target's component in the waiting field; false means that the target has no
    // component of the wanted type.
    std::function<bool(GameObject&)> bind;
    std::string kind;
  };
  std::vector<Reference> references;
  // Only records the message and returns, so the caller itself must skip or leave the faulty part.
  void Fail(const std::string& where, const std::string& message) { errors.push_back(source + ": " + where + ": " + message); }
};

// Holds references to the builder, context, object and JSON entry, so a Fields must not be kept
// beyond the factory call it was made for.
SceneBuilder::Fields::Fields(SceneBuilder& builder, Context& context, GameObject& object, const Json& entry, std::string type)
    : builder_(builder), context_(context), object_(object), entry_(entry), type_(std::move(type)) {}

namespace {
// Climbs from the object to its root and puts each parent's name in front, which gives a path such
// as "CanvasUI/LobbyScreen".
std::string ObjectPath(const GameObject& o) {
  std::string path = o.name;
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}
}  // namespace

// With an empty key the message concerns the component as a whole. Otherwise it reads like "object
// 'A/B': Button.interactable: expected true or false, found the number 1", behind the source name
// that Fail adds.
void SceneBuilder::Fields::Error(const std::string& key, const std::string& message) {
  context_.Fail("object '" + ObjectPath(object_) + "'", type_ + (key.empty() ? "" : "." + key) + ": " + message);
}

bool SceneBuilder::Fields::Has(const std::string& key) const { return entry_.contains(key); }

// Marks the key as read before its value is checked, so a value of the wrong kind gives one error
// and is not reported again as an unknown field. The pointer leads into the document itself. Has,
// in contrast, marks nothing.
const Json* SceneBuilder::Fields::Raw(const std::string& key) {
  auto it = entry_.find(key);
  if (it == entry_.end()) return nullptr;
  read_.push_back(key);
  return &*it;
}

// An absent field or a value of the wrong kind leaves out untouched, so whatever the caller put
// there beforehand serves as the default. The other simple overloads work the same way.
void SceneBuilder::Fields::Read(const std::string& key, float& out) {
  if (const Json* v = Raw(key)) {
    if (v->is_number()) out = v->get<float>();
    else Error(key, "expected a number, found " + Describe(*v));
  }
}

// The JSON type decides, not the value: 3 is accepted, while 3.0 is parsed as a floating-point
// number and reported.
void SceneBuilder::Fields::Read(const std::string& key, int& out) {
  if (const Json* v = Raw(key)) {
    if (v->is_number_integer()) out = v->get<int>();
    else Error(key, "expected a whole number, found " + Describe(*v));
  }
}

void SceneBuilder::Fields::Read(const std::string& key, bool& out) {
  if (const Json* v = Raw(key)) {
    if (v->is_boolean()) out = v->get<bool>();
    else Error(key, "expected true or false, found " + Describe(*v));
  }
}

void SceneBuilder::Fields::Read(const std::string& key, std::string& out) {
  if (const Json* v = Raw(key)) {
    if (v->is_string()) out = v->get<std::string>();
    else Error(key, "expected a text, found " + Describe(*v));
  }
}

void SceneBuilder::Fields::Read(const std::string& key, Vec2& out) {
  if (const Json* v = Raw(key)) {
    std::vector<float> n;
    if (Numbers(*v, 2, 2, n)) out = {n[0], n[1]};
    else Error(key, "expected two numbers [x, y], found " + Describe(*v));
  }
}

// A list of two sets z to 0 and does not keep the old z: [10, 20] over (1, 2, 3) gives (10, 20,
// 0).
void SceneBuilder::Fields::Read(const std::string& key, Vec3& out) {
  if (const Json* v = Raw(key)) {
    std::vector<float> n;
    if (Numbers(*v, 2, 3, n)) out = {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
    else Error(key, "expected [x, y] or [x, y, z], found " + Describe(*v));
  }
}

void SceneBuilder::Fields::Read(const std::string& key, Color& out) {
  if (const Json* v = Raw(key))
    if (!ParseColor(*v, out)) Error(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " + Describe(*v));
}

// All or nothing: the colours gather in a local list that replaces out only when every entry could
// be parsed. An empty list is valid and clears out.
void SceneBuilder::Fields::Read(const std::string& key, std::vector<Color>& out) {
  const Json* v = Raw(key);
  if (!v) return;
  std::vector<Color> colors;
  Color c;
  for (const Json& item : v->is_array() ? *v : Json::array()) {
    if (!ParseColor(item, c)) break;
    colors.push_back(c);
  }
  // The loop stops at the first bad entry, so a shorter result than the input shows the failure:
  // with three entries and a bad second one, 1 is compared with 3.
  if (!v->is_array() || colors.size() != v->size()) {
    Error(key, "expected a list of colours, found " + Describe(*v));
    return;
  }
  out = std::move(colors);
}

void SceneBuilder::Fields::ReadTexture(const std::string& key, TexturePtr& out) {
  std::string address;
  Read(key, address);
  // The address is empty when the field is absent, of the wrong kind or an empty text. Read has
  // already reported the wrong kind, so nothing more is said here.
  if (address.empty()) return;
  auto* textures = builder_.scene_.Service<TextureCache>();
  if (!textures) {
    Error(key, "no pictures can be loaded in this scene");
    return;
  }
  std::string error;
  out = textures->LoadNow(address, error);
  if (!out) Error(key, error.empty() ? "the picture \"" + address + "\" could not be loaded" : error);
}

// Takes three shapes: a text is a picture address with the default pivot, scale and no border set;
// an object with "emoji" is drawn by the text engine; any other object gives the address together
// with its own pivot, scale or border.
void SceneBuilder::Fields::ReadSprite(const std::string& key, SpritePtr& out) {
  const Json* v = Raw(key);
  if (!v) return;
  std::string address;
  Vec2 pivot{0.5f, 0.5f};
  float ppu = 100;
  SpriteBorder border;
  if (v->is_string()) {
    address = v->get<std::string>();
  } else if (v->is_object() && v->contains("emoji")) {
    auto* text = builder_.scene_.Service<TextEngine>();
    const Json& e = (*v)["emoji"];
    if (!e.is_string() || !text) {
      Error(key, "expected {\"emoji\": \"...\"} with a text");
      return;
    }
    out = text->RenderEmoji(e.get<std::string>());
    if (!out) Error(key, "the emoji could not be drawn");
    return;
  } else if (v->is_object()) {
    std::vector<float> n;
    // Key and value kind are tested together, so a misspelt key and a bad value both end in the
    // last branch, reported as for instance "sprite.border". The builder's check for unread fields
    // sees only the top keys of a component, so this object must check its own.
    for (const auto& [k, value] : v->items()) {
      if (k == "address" && value.is_string()) address = value.get<std::string>();
      else if (k == "pixelsPerUnit" && value.is_number() && value.get<float>() > 0) ppu = value.get<float>();
      else if (k == "pivot" && Numbers(value, 2, 2, n)) pivot = {n[0], n[1]};
      else if (k == "border" && Numbers(value, 4, 4, n)) border = {n[0], n[1], n[2], n[3]};
      else {
        Error(key + "." + k, "unexpected " + Describe(value));
        return;
      }
    }
  } else {
    Error(key, "expected a picture address or an object, found " + Describe(*v));
    return;
  }
  if (address.empty()) {
    Error(key, "no picture address");
    return;
  }
  // Loads the picture as a plain sprite first, then makes a second one over the same texture and
  // rectangle with the pivot, scale and border asked for. A failed load was already reported by
  // the helper and leaves out as it was.
  SpritePtr whole;
  ReadSpriteAddress(key, address, whole);
  if (whole) out = Sprite::Create(whole->texture, whole->rect, pivot, ppu, border);
}

// Uses key only to word errors and does not look it up, so callers can pass a made-up one for
// values nested deeper. The sprite covers the whole texture, so a 256 by 128 picture gets the
// rectangle {0, 0, 256, 128}, with its pivot in the centre.
void SceneBuilder::Fields::ReadSpriteAddress(const std::string& key, const std::string& address, SpritePtr& out) {
  auto* textures = builder_.scene_.Service<TextureCache>();
  std::string error;
  TexturePtr texture = textures ? textures->LoadNow(address, error) : nullptr;
  if (!texture) {
    Error(key, error.empty() ? "the picture \"" + address + "\" could not be loaded" : error);
    return;
  }
  out = Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                       {0.5f, 0.5f}, 100);
}

void SceneBuilder::Fields::ReadClip(const std::string& key, std::shared_ptr<AudioClip>& out) {
  std::string address;
  Read(key, address);
  if (address.empty()) return;
  auto* audio = builder_.scene_.Service<AudioBackend>();
  auto* assets = builder_.scene_.Service<AssetStore>();
  // Both services are needed, as the audio backend reads the sound through the asset store.
  if (audio && assets) out = audio->LoadClip(*assets, address);
  if (!out) Error(key, "the sound \"" + address + "\" could not be loaded");
}

// Only queues the path, because the target may come later in the file than this object. The bind
// function made by ReadReference holds the address of the component's field, so the component must
// stay where it is until BuildDocument has bound the references.
void SceneBuilder::Fields::AddReference(const std::string& key, std::function<bool(GameObject&)> bind, const char* kind) {
  std::string path;
  if (!Has(key)) return;
  Read(key, path);
  context_.references.push_back({&object_, "object '" + ObjectPath(object_) + "': " + type_ + "." + key, path,
                                 std::move(bind), kind});
}

// ---- the builder ----

SceneBuilder::SceneBuilder(Scene& scene) : scene_(scene) { RegisterBuiltIns(); }

SceneBuilder::~SceneBuilder() = default;

// The last registration of a name wins. The constructor registers the built-in types first, so a
// later call can replace one of them.
void SceneBuilder::Register(const std::string& type, Factory factory) { factories_[type] = std::move(factory); }

// Hands out a pointer into documents_. It stays valid when more files are loaded, since a std::map
// does not move its entries. Failures are not stored, so the next call for that address tries
// again.
bool SceneBuilder::LoadDocument(const std::string& address, const Json*& document, std::string& error) {
  if (auto it = documents_.find(address); it != documents_.end()) {
    document = &it->second;
    return true;
  }
  auto* assets = scene_.Service<AssetStore>();
  if (!assets) {
    error = address + ": no assets can be loaded in this scene";
    return false;
  }
  auto load = assets->LoadNow(address);
  if (!load->Succeeded()) {
    error = address + ": " + (load->error().empty() ? "could not be read" : load->error());
    return false;
  }
  JsonError parseError;
  auto parsed = ParseJson(load->Bytes(), &parseError);
  if (!parsed) {
    error = address + ": not valid JSON: " + parseError.message;
    return false;
  }
  document = &documents_.emplace(address, std::move(*parsed)).first->second;
  return true;
}

bool SceneBuilder::Build(const std::string& address, std::string& error, GameObject* parent) {
  const Json* document = nullptr;
  if (!LoadDocument(address, document, error)) return false;
  if (!document->is_object() || !document->contains("objects")) {
    error = address + ": a scene file holds {\"objects\": [...]}";
    return false;
  }
  // The list of top objects is dropped here; callers that need them use BuildDocument directly.
  std::vector<GameObject*> built;
  return BuildDocument(*document, address, parent, built, error);
}

GameObject* SceneBuilder::Instantiate(const std::string& address, GameObject* parent, std::string& error) {
  const Json* document = nullptr;
  if (!LoadDocument(address, document, error)) return nullptr;
  if (!document->is_object() || !document->contains("object")) {
    error = address + ": a template file holds {\"object\": {...}}";
    return nullptr;
  }
  std::vector<GameObject*> built;
  if (!BuildDocument(*document, address, parent, built, error) || built.size() != 1) return nullptr;
  return built.front();
}

// Works in two passes: first every object is made, then the queued references are bound. On
// success error is left untouched, and on failure built comes back empty.
bool SceneBuilder::BuildDocument(const Json& document, const std::string& source, GameObject* parent,
                                 std::vector<GameObject*>& built, std::string& error) {
  Fields::Context context;
  context.source = source;
  // Points into the document without copying, so the document must stay alive and unchanged until
  // the build returns.
  std::vector<const Json*> nodes;
  if (document.is_object() && document.contains("objects") && document["objects"].is_array()) {
    for (const auto& n : document["objects"]) nodes.push_back(&n);
  } else if (document.is_object() && document.contains("object")) {
    nodes.push_back(&document["object"]);
  } else {
    error = source + ": expected {\"objects\": [...]} or {\"object\": {...}}";
    return false;
  }
  // Only the top objects go into built, since their children are reached through them. A null
  // result means that the node was invalid and its error is already in the context.
  for (const Json* n : nodes)
    if (GameObject* o = BuildObject(*n, parent, context, parent ? ObjectPath(*parent) : "")) built.push_back(o);
  // Each path starts at the object that owns the field. An object that is gone by now and a path
  // that leads nowhere give the same message.
  for (auto& r : context.references) {
    GameObject* from = r.from.Get();
    GameObject* target = from ? FollowPath(from, r.path) : nullptr;
    if (!target) context.Fail(r.where, "no object at \"" + r.path + "\"");
    else if (!r.bind(*target)) context.Fail(r.where, "'" + ObjectPath(*target) + "' has no " + r.kind);
  }
  if (context.errors.empty()) return true;
  // Nothing half-built stays: what was made goes at the end of the frame, and is gone from
  // look-ups at once.
  for (GameObject* o : built) scene_.Destroy(o);
  // The objects still exist until the end of the frame, but the caller must not hold on to them.
  built.clear();
  error.clear();
  for (const auto& e : context.errors) error += (error.empty() ? "" : "\n") + e;
  return false;
}

// Makes one object and, through recursion, its subtree. Without a usable name it makes nothing and
// returns null; any later problem is only recorded and the object is still returned, so that the
// caller can destroy it if the build fails.
GameObject* SceneBuilder::BuildObject(const Json& node, GameObject* parent, Fields::Context& context,
                                      const std::string& parentPath) {
  const std::string under = parentPath.empty() ? "the root" : "'" + parentPath + "'";
  if (!node.is_object()) {
    context.Fail("an object under " + under, "expected an object, found " + Describe(node));
    return nullptr;
  }
  auto nameIt = node.find("name");
  if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
    context.Fail("an object under " + under, "has no name");
    return nullptr;
  }
  GameObject* o = scene_.CreateObject(nameIt->get<std::string>(), parent);
  const std::string where = "object '" + ObjectPath(*o) + "'";
  auto fail = [&](const std::string& key, const std::string& message) { context.Fail(where, key + ": " + message); };

  // Sets the simple fields and also catches misspelt ones. The keys skipped first are handled by
  // the other steps. An "active" of false takes effect before any component is added.
  for (const auto& [key, value] : node.items()) {
    if (key == "name" || key == "components" || key == "children" || key == "transform" || key == "rect") continue;
    if (key == "tag") {
      if (value.is_string()) o->tag = value.get<std::string>();
      else fail(key, "expected a text, found " + Describe(value));
    } else if (key == "active") {
      if (value.is_boolean()) o->SetActive(value.get<bool>());
      else fail(key, "expected true or false, found " + Describe(value));
    } else {
      fail(key, "unknown field");
    }
  }
  // The transform and the rectangle read like a component's fields.
  if (auto it = node.find("transform"); it != node.end()) {
    if (!it->is_object()) {
      fail("transform", "expected an object, found " + Describe(*it));
    } else {
      Fields f(*this, context, *o, *it, "transform");
      Transform& t = o->transform();
      f.Read("position", t.localPosition);
      f.Read("rotation", t.localRotationZ);
      // One number scales x and y alike and leaves z at 1, so 2 gives (2, 2, 1). Lists are read
      // here and not through Read for Vec3, because a missing z must become 1, not 0.
      if (const Json* s = f.Raw("scale")) {
        std::vector<float> n;
        if (s->is_number()) t.localScale = {s->get<float>(), s->get<float>(), 1};
        else if (Numbers(*s, 2, 3, n)) t.localScale = {n[0], n[1], n.size() == 3 ? n[2] : 1.0f};
        else f.Error("scale", "expected a number or [x, y], found " + Describe(*s));
      }
      // Whatever key was not asked for by now is unknown, so every Read or Raw for this entry has
      // to come before this loop. The rectangle and the components end with the same check.
      for (const auto& [k, v] : it->items())
        if (std::find(f.read_.begin(), f.read_.end(), k) == f.read_.end()) f.Error(k, "unknown field");
    }
  }
  if (auto it = node.find("rect"); it != node.end()) {
    if (!it->is_object()) {
      fail("rect", "expected an object, found " + Describe(*it));
    } else {
      // Uses a RectTransform the object already has, so that it does not get a second one.
      auto* rt = o->GetComponent<RectTransform>();
      if (!rt) rt = o->AddComponent<RectTransform>();
      Fields f(*this, context, *o, *it, "rect");
      f.Read("anchorMin", rt->anchorMin);
      f.Read("anchorMax", rt->anchorMax);
      f.Read("pivot", rt->pivot);
      f.Read("size", rt->sizeDelta);
      // A rectangle the file places nowhere (neither here nor by its transform) sits at its
      // anchors. Otherwise it would keep the place worked out when its rectangle was added,
      // which under a parent whose pivot is off-centre lies away from the anchors.
      const auto transformIt = node.find("transform");
      if (transformIt == node.end() || !transformIt->is_object() || !transformIt->contains("position"))
        rt->anchoredPosition = {};
      f.Read("position", rt->anchoredPosition);
      for (const auto& [k, v] : it->items())
        if (std::find(f.read_.begin(), f.read_.end(), k) == f.read_.end()) f.Error(k, "unknown field");
    }
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) fail("components", "expected a list, found " + Describe(*it));
    else
      for (const auto& entry : *it) {
        auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
          fail("components", "each component is an object with a \"type\"");
          continue;
        }
        const std::string type = typeIt->get<std::string>();
        auto factory = factories_.find(type);
        if (factory == factories_.end()) {
          fail("components", "unknown component type \"" + type + "\"");
          continue;
        }
        Fields f(*this, context, *o, entry, type);
        // The builder uses "type" itself and factories do not read it, so it is marked here to
        // pass the check for unknown fields.
        f.read_.push_back("type");
        // An exception from a factory becomes an error of this one component, and the remaining
        // components and children are still read and checked.
        try {
          factory->second(*o, f);
        } catch (const std::exception& e) {
          f.Error("", std::string("could not be made: ") + e.what());
        }
        for (const auto& [k, v] : entry.items())
          if (std::find(f.read_.begin(), f.read_.end(), k) == f.read_.end()) f.Error(k, "unknown field");
      }
  }
  // Children come after the components, so a parent is fully equipped before its first child is
  // made. CreateObject appends, which makes the order in the file the sibling order. The result
  // can be ignored because failures are in the context.
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) fail("children", "expected a list, found " + Describe(*it));
    else
      for (const auto& child : *it) BuildObject(child, o, context, ObjectPath(*o));
  }
  return o;
}

}  // namespace Tessarine::Platform

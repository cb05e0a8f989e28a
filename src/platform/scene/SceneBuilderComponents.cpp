// The engine's own component types as the scene files name them, with their fields.
#include <algorithm>

#include "platform/system/Audio.h"
#include "platform/scene/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILine.h"
#include "platform/ui/InputField.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Mask.h"
#include "platform/render/QuadRenderer.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/ui/UIParticleSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::Platform {

namespace {

using Fields = SceneBuilder::Fields;

// Shared by the component types that are sorted for drawing, so that their files use the same two
// field names.
void ReadSorting(Renderable& r, Fields& f) {
  f.Read("sortingLayer", r.sortingLayer);
  f.Read("sortingOrder", r.sortingOrder);
}

// The fields common to the UI graphics; each graphic type calls it before reading its own.
void ReadGraphic(Graphic& g, Fields& f) {
  f.Read("color", g.color);
  f.Read("raycastTarget", g.raycastTarget);
}

// Takes all four sides or none. The order is left, right, top, bottom, which differs from the
// left, bottom, right, top of a sprite's border.
void ReadPadding(RectOffset& p, Fields& f) {
  if (const Json* v = f.Raw("padding")) {
    if (v->is_array() && v->size() == 4 && std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); }))
      p = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
    else f.Error("padding", "expected [left, right, top, bottom]");
  }
}

// The key is a parameter because layouts call this field "childAlignment" and texts call it
// "alignment". Names must match exactly, including capitals.
void ReadAlignment(TextAnchor& a, Fields& f, const std::string& key) {
  f.ReadEnum<TextAnchor>(key, a,
                         {{"UpperLeft", TextAnchor::UpperLeft},
                          {"UpperCenter", TextAnchor::UpperCenter},
                          {"UpperRight", TextAnchor::UpperRight},
                          {"MiddleLeft", TextAnchor::MiddleLeft},
                          {"MiddleCenter", TextAnchor::MiddleCenter},
                          {"MiddleRight", TextAnchor::MiddleRight},
                          {"LowerLeft", TextAnchor::LowerLeft},
                          {"LowerCenter", TextAnchor::LowerCenter},
                          {"LowerRight", TextAnchor::LowerRight}});
}

// A list of points [x, y] or [x, y, z] (z 0 when left out).
void ReadPoints(std::vector<Vec3>& points, Fields& f, const std::string& key) {
  // Points are added behind those already in the list, which is not cleared first. Points read
  // before a bad one stay in it, but the reported error makes the whole build fail.
  const Json* v = f.Raw(key);
  if (!v) return;
  bool ok = v->is_array();
  // A value that is no list is replaced by an empty one, so the loop is skipped and the single
  // message at the end covers both this case and a bad point.
  for (const auto& p : ok ? *v : Json::array()) {
    if (!p.is_array() || p.size() < 2 || p.size() > 3 || !std::all_of(p.begin(), p.end(), [](const Json& e) { return e.is_number(); })) {
      ok = false;
      break;
    }
    points.push_back({p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
  }
  if (!ok) f.Error(key, "expected a list of points [x, y] or [x, y, z]");
}

// The part shared by the horizontal, vertical and grid layouts; each reads its own spacing
// afterwards.
void ReadLayout(LayoutGroup& g, Fields& f) {
  ReadPadding(g.padding, f);
  ReadAlignment(g.childAlignment, f, "childAlignment");
  f.Read("fitContentSize", g.fitContentSize);
  f.Read("fitTextWidths", g.fitTextWidths);
}

}  // namespace

// Called from the builder's constructor. The functions given here are stored and run later, once
// for each matching component entry, on a component that was just added. A field missing from the
// file therefore keeps the value the component was created with. To support a new field, read it
// here; otherwise a file that uses it fails with "unknown field".
void SceneBuilder::RegisterBuiltIns() {
  Register<Camera>("Camera", [](Camera& c, Fields& f) {
    f.Read("orthographicSize", c.orthographicSize);
    f.Read("backgroundColor", c.backgroundColor);
  });
  Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, Fields& f) {
    f.ReadSprite("sprite", r.sprite);
    f.Read("color", r.color);
    f.Read("flipX", r.flipX);
    f.Read("flipY", r.flipY);
    f.ReadEnum<SpriteDrawMode>("drawMode", r.drawMode, {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
    f.Read("size", r.size);
    ReadSorting(r, f);
  });
  Register<Image>("Image", [](Image& i, Fields& f) {
    ReadGraphic(i, f);
    f.ReadSprite("sprite", i.sprite);
    // The field is called "imageType" because "type" in the same entry already names the
    // component.
    f.ReadEnum<ImageType>("imageType", i.type,
                          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    f.ReadEnum<FillMethod>("fillMethod", i.fillMethod,
                           {{"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}});
    f.Read("fillAmount", i.fillAmount);
    f.Read("fillOrigin", i.fillOrigin);
    f.Read("fillClockwise", i.fillClockwise);
    f.Read("preserveAspect", i.preserveAspect);
    f.Read("pixelsPerUnitMultiplier", i.pixelsPerUnitMultiplier);
  });
  Register<Text>("Text", [](Text& t, Fields& f) {
    ReadGraphic(t, f);
    f.Read("text", t.text);
    f.Read("font", t.font);
    f.Read("fontSize", t.fontSize);
    ReadAlignment(t.alignment, f, "alignment");
    f.Read("wrap", t.wrap);
    f.Read("lineSpacing", t.lineSpacing);
    f.Read("richText", t.richText);
    f.Read("outlineWidth", t.outlineWidth);
    f.Read("outlineColor", t.outlineColor);
    // "bestFit": {"min": 40}: fitted to its rectangle from that size up to fontSize.
    if (const Json* fit = f.Raw("bestFit")) {
      // For a value that is no object, end() only fills the variable; the test below checks
      // is_object before it uses the iterator. The size must be exactly 1 because the general
      // check for unknown fields does not look inside this object. So {"min": 40} turns fitting on
      // with 40 as the smallest size, while {"min": 0} or a second key is an error.
      const auto min = fit->is_object() ? fit->find("min") : fit->end();
      if (!fit->is_object() || fit->size() != 1 || min == fit->end() || !min->is_number() || min->get<float>() <= 0)
        f.Error("bestFit", "expected {\"min\": a size above 0}");
      else {
        t.bestFit = true;
        t.bestFitMin = min->get<float>();
      }
    }
  });
  Register<Mask>("Mask", [](Mask& m, Fields& f) { f.Read("showMaskGraphic", m.showMaskGraphic); });
  Register<Canvas>("Canvas", [](Canvas& c, Fields& f) {
    f.ReadEnum<CanvasRenderMode>("renderMode", c.renderMode,
                                 {{"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                  {"WorldSpace", CanvasRenderMode::WorldSpace}});
    f.Read("referenceResolution", c.referenceResolution);
    f.Read("matchWidthOrHeight", c.matchWidthOrHeight);
    f.Read("planeDistance", c.planeDistance);
    ReadSorting(c, f);
  });
  Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, Fields& f) {
    f.Read("alpha", g.alpha);
    f.Read("interactable", g.interactable);
    f.Read("blocksRaycasts", g.blocksRaycasts);
    f.Read("ignoreParentGroups", g.ignoreParentGroups);
  });
  Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, Fields& f) {
    f.Read("size", c.size);
    f.Read("offset", c.offset);
  });
  Register<Button>("Button", [](Button& b, Fields& f) {
    f.Read("interactable", b.interactable);
    // The path starts at the button's own object: "Icon" means its child of that name. The field
    // is set only after the whole file is built, so nothing in this function may rely on it. The
    // last argument only words the error when the target has no such component.
    f.ReadReference("targetGraphic", b.targetGraphic, "graphic");
    f.Read("normalColor", b.normalColor);
    f.Read("pressedColor", b.pressedColor);
    f.Read("disabledColor", b.disabledColor);
  });
  Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, Fields& f) {
    ReadLayout(g, f);
    f.Read("spacing", g.spacing);
  });
  Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, Fields& f) {
    ReadLayout(g, f);
    f.Read("spacing", g.spacing);
  });
  Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, Fields& f) {
    ReadLayout(g, f);
    f.Read("cellSize", g.cellSize);
    f.Read("spacing", g.spacing);
    f.ReadEnum<GridLayoutGroup::Constraint>("constraint", g.constraint,
                                            {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                             {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                             {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    f.Read("constraintCount", g.constraintCount);
  });
  Register<ScrollRect>("ScrollRect", [](ScrollRect& s, Fields& f) {
    // Both paths start at the object with the ScrollRect, so content lying inside the viewport is
    // written as "Viewport/Content" and not relative to the viewport.
    f.ReadReference("content", s.content, "RectTransform");
    f.ReadReference("viewport", s.viewport, "RectTransform");
    f.Read("horizontal", s.horizontal);
    f.Read("vertical", s.vertical);
    f.ReadEnum<ScrollRect::MovementType>("movementType", s.movementType,
                                         {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                          {"Elastic", ScrollRect::MovementType::Elastic},
                                          {"Clamped", ScrollRect::MovementType::Clamped}});
    f.Read("elasticity", s.elasticity);
    f.Read("inertia", s.inertia);
    f.Read("decelerationRate", s.decelerationRate);
    f.Read("scrollSensitivity", s.scrollSensitivity);
  });
  Register<InputField>("InputField", [](InputField& i, Fields& f) {
    f.ReadReference("textComponent", i.textComponent, "Text");
    f.ReadReference("placeholder", i.placeholder, "graphic");
    f.Read("characterLimit", i.characterLimit);
    f.Read("interactable", i.interactable);
    // The text goes through the setter, not straight into a member, and is empty when the file
    // gives none. The character limit has been read by then, but the two references above are not
    // bound until the end of the build.
    std::string text;
    f.Read("text", text);
    i.SetTextWithoutNotify(text);
  });
  Register<LineRenderer>("LineRenderer", [](LineRenderer& l, Fields& f) {
    ReadPoints(l.positions, f, "positions");
    f.Read("useWorldSpace", l.useWorldSpace);
    // "width" is a shorthand that is applied before the separate ends are read, so those take
    // precedence: with "width" 4 and "endWidth" 1 the end is 1. The starting value -1 means that
    // the field was absent, as 0 is a width a file may ask for.
    float width = -1;
    f.Read("width", width);
    if (width >= 0) l.SetWidth(width);
    f.Read("startWidth", l.startWidth);
    f.Read("endWidth", l.endWidth);
    // Works like the width: a negative alpha means that no "color" was given. A hex colour always
    // passes the test, since its alpha is 1 or comes from a byte. "startColor" and "endColor" are
    // read afterwards and override it.
    Color both{-1, -1, -1, -1};
    f.Read("color", both);
    if (both.a >= 0) l.SetColors(both, both);
    f.Read("startColor", l.startColor);
    f.Read("endColor", l.endColor);
    f.ReadTexture("texture", l.texture);
    ReadSorting(l, f);
  });
  Register<UILine>("UILine", [](UILine& l, Fields& f) {
    ReadGraphic(l, f);
    f.ReadSprite("sprite", l.sprite);
    f.Read("width", l.width);
    // Read into a local list because ReadPoints delivers points with a z, which is dropped here:
    // [10, 20, 5] becomes (10, 20).
    std::vector<Vec3> points;
    ReadPoints(points, f, "points");
    for (const Vec3& p : points) l.points.push_back(p.xy());
  });
  Register<UIParticleSystem>("UIParticleSystem", [](UIParticleSystem& p, Fields& f) {
    ReadGraphic(p, f);
    f.ReadSprite("sprite", p.sprite);
    f.Read("duration", p.duration);
    f.Read("loop", p.loop);
    f.Read("playOnAwake", p.playOnAwake);
    f.Read("rateOverTime", p.rateOverTime);
    // Each burst needs a whole "count", while "time" may be left out and is then 0, so {"count":
    // 20} emits at time 0. The first bad entry ends the loop and is reported once for the list.
    if (const Json* v = f.Raw("bursts")) {
      bool ok = v->is_array();
      for (const auto& b : ok ? *v : Json::array()) {
        // The contains tests have to come first: these are const JSON values, and indexing one
        // with a missing key is not allowed.
        if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer() ||
            (b.contains("time") && !b["time"].is_number())) {
          ok = false;
          break;
        }
        p.bursts.push_back({JsonRead(b, "time", 0.0f), JsonRead(b, "count", 0)});
      }
      if (!ok) f.Error("bursts", "expected a list of {\"time\": seconds, \"count\": particles}");
    }
    f.Read("maxParticles", p.maxParticles);
    f.Read("startLifetime", p.startLifetime);
    // The file gives the range as one pair, [min, max], which the component keeps in two members.
    // The pair starts with the current values, so writing it back changes nothing when the field
    // is absent; [2, 5] sets the minimum to 2 and the maximum to 5.
    Vec2 speed{p.startSpeedMin, p.startSpeedMax};
    f.Read("startSpeed", speed);
    p.startSpeedMin = speed.x;
    p.startSpeedMax = speed.y;
    f.Read("startSize", p.startSize);
    f.Read("endSize", p.endSize);
    f.Read("endColor", p.endColor);
    f.Read("startColors", p.startColors);
    // Handled like the speed: seeded with the current range, so an absent field leaves it as it
    // was.
    Vec2 spin{p.spinMin, p.spinMax};
    f.Read("spin", spin);
    p.spinMin = spin.x;
    p.spinMax = spin.y;
    f.Read("direction", p.direction);
    f.Read("spread", p.spread);
    f.Read("gravity", p.gravity);
  });
  Register<SkeletonGraphic>("SkeletonGraphic", [](SkeletonGraphic& s, Fields& f) {
    ReadGraphic(s, f);
    f.ReadSprite("sprite", s.sprite);
    f.Read("timeScale", s.timeScale);
    f.Read("preserveAspect", s.preserveAspect);
    // Unlike the bursts, a bad clip or frame is reported and skipped while the rest are still
    // read, so one build can list several faults.
    if (const Json* v = f.Raw("clips")) {
      if (!v->is_array()) f.Error("clips", "expected a list of {\"name\", \"duration\", \"frames\"}");
      for (const auto& c : v->is_array() ? *v : Json::array()) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
          f.Error("clips", "each clip has a \"name\"");
          continue;
        }
        // Without a "duration" the clip keeps the value SkeletonClip starts with. The clip's name
        // is part of the later error keys, such as "clips.run.duration", which is why it is set
        // first.
        SkeletonClip clip;
        clip.name = c["name"].get<std::string>();
        if (c.contains("duration")) {
          if (c["duration"].is_number()) clip.duration = c["duration"].get<float>();
          else f.Error("clips." + clip.name + ".duration", "expected a number");
        }
        // Each frame is a picture address, read like any sprite field.
        if (c.contains("frames")) {
          if (!c["frames"].is_array()) {
            f.Error("clips." + clip.name + ".frames", "expected a list of picture addresses");
          } else {
            for (const auto& frame : c["frames"]) {
              if (!frame.is_string()) {
                f.Error("clips." + clip.name + ".frames", "expected picture addresses");
                continue;
              }
              SpritePtr sprite;
              // Uses the address helper and not ReadSprite, because the value lies inside a clip
              // and is no field of the component. A picture that fails to load is reported there
              // and leaves the sprite null, so it is not added; the others keep their order.
              f.ReadSpriteAddress("clips." + clip.name + ".frames", frame.get<std::string>(), sprite);
              if (sprite) clip.frames.push_back(sprite);
            }
          }
        }
        s.clips.push_back(std::move(clip));
      }
    }
  });
  Register<AudioSource>("AudioSource", [](AudioSource& a, Fields& f) {
    f.ReadClip("clip", a.clip);
    f.Read("loop", a.loop);
    // The volume is reached only through a getter and a setter, so it is read by way of a local
    // variable. Starting from the current volume means that an absent field sets the same value
    // again.
    float volume = a.volume();
    f.Read("volume", volume);
    a.SetVolume(volume);
  });
  Register<QuadRenderer>("QuadRenderer", [](QuadRenderer& q, Fields& f) {
    f.Read("color", q.color);
    ReadSorting(q, f);
  });
}

}  // namespace Tessarine::Platform

/*
 * Builds a scene in code that exercises sprites, UI, text, tweens and routines together.
 * BuildDemoScene creates the camera, the world sprites and then the canvas with its children,
 * drawing two of the textures pixel by pixel. Small components carry the motion: Spinner and
 * RadialPulse work per frame, DemoButton and the rows react to taps, and DemoDirector runs its
 * sequence and routine from Start. Components get their references right after they are added, so
 * their code checks for null before using them.
 */
#include "demo/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/system/Log.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::Platform {

namespace {

// A rounded panel with a border, for nine-slicing: 48 px, corners of 16 px.
TexturePtr MakePanelTexture(TextureCache& textures) {
  constexpr int n = 48, r = 16;
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The nearest point of the inner square, 16 to 31 on both axes. The distance to it is 0 in
      // the middle, grows straight towards the edges and turns round at the corners, which gives
      // the rounding without a separate corner case.
      const float cx = static_cast<float>(std::clamp(x, r, n - 1 - r)), cy = static_cast<float>(std::clamp(y, r, n - 1 - r));
      const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
      // Fades out over the last pixel for a smooth edge. In the middle row, x = 0 has d = 16 and
      // alpha 0, while x = 1 has d = 15 and alpha 1.
      const float alpha = std::clamp(static_cast<float>(r) - d, 0.0f, 1.0f);
      // The border is the zone beyond d = 12: in the middle row x = 3 (d = 13) is grey and x = 4
      // (d = 12) is white.
      const bool border = d > r - 4;
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = border ? 200 : 255;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return textures.FromRgba(px.data(), n, n);
}

// A ring with teeth, for the turning gear.
TexturePtr MakeGearTexture(TextureCache& textures) {
  constexpr int n = 128;
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The half pixel puts the origin between the two middle pixels, 63 and 64, which get -0.5
      // and 0.5, so the gear turns without wobbling.
      const float dx = static_cast<float>(x) - n / 2.0f + 0.5f, dy = static_cast<float>(y) - n / 2.0f + 0.5f;
      const float d = std::hypot(dx, dy), a = std::atan2(dy, dx);
      // The sine is positive ten times in a full turn, which makes ten teeth. They reach radius
      // 62, inside the texture's half width of 64, and the gaps between them reach 50.
      const float outer = 50 + (std::sin(a * 10) > 0 ? 12.0f : 0.0f);
      const bool on = d < outer && d > 22;
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      // Transparent pixels get the colour too, so smoothing between neighbours at the edge brings
      // in no other colour.
      p[0] = 250;
      p[1] = 190;
      p[2] = 60;
      p[3] = on ? 255 : 0;
    }
  return textures.FromRgba(px.data(), n, n);
}

class Spinner : public Component {
 public:
  float degreesPerSecond = 70;
  void Update() override {
    // Scaled by the frame's time, so the speed doesn't depend on the frame rate.
    if (auto* clock = scene().Service<Clock>()) transform().localRotationZ += degreesPerSecond * clock->deltaTime();
  }
};

class RadialPulse : public Component {
 public:
  void Update() override {
    auto* image = gameObject().GetComponent<Image>();
    auto* clock = scene().Service<Clock>();
    // A full turn takes 4 s and then starts again from empty: at 5 s, 5 * 0.25 = 1.25 leaves a
    // fill of 0.25.
    if (image && clock) image->fillAmount = static_cast<float>(std::fmod(clock->time() * 0.25, 1.0));
  }
};

// Turns colour and counts its taps.
class DemoButton : public Component {
 public:
  Text* label = nullptr;
  int taps = 0;
  void Awake() override {
    // The listener reads label at the tap, not here, so the label can be set after the component
    // is added.
    gameObject().AddComponent<Button>()->onClick.AddListener([this] { OnClicked(); });
  }
  void OnClicked() {
    auto* image = gameObject().GetComponent<Image>();
    if (!image || !label) return;
    ++taps;
    // Odd taps give green, even taps the blue that BuildDemoScene starts the button with.
    image->color = taps % 2 ? Color::FromBytes(80, 200, 120) : Color::FromBytes(70, 130, 230);
    label->text = "Tapped " + std::to_string(taps) + (taps == 1 ? " time 🎉" : " times 🎉");
  }
};

// The title breathes with a looping tween sequence; a routine greets the player with an alert
// and then changes the colour of the accents line every two seconds.
class DemoDirector : public Component {
 public:
  Text* title = nullptr;
  Text* accents = nullptr;
  int ticks = 0;
  void Start() override {
    if (title) {
      // One round lasts 0.4 + 0.4 + 1.2 = 2 s and ends at scale 1, so the next round starts
      // without a jump.
      Sequence breathe = NewSequence(*title);
      breathe.Append(Scale(title->transform(), 1.08f, 0.4f).SetEase(Ease::InOutQuad))
          .Append(Scale(title->transform(), 1.0f, 0.4f).SetEase(Ease::InOutQuad))
          .AppendInterval(1.2f)
          .SetLoops(-1);
    }
    // The captured pointer lives in the lambda object, not in the coroutine's frame, so the lambda
    // has to stay alive for as long as the routine runs.
    StartRoutine([this]() -> Routine {
      co_await WaitForSeconds(1.5f);
      if (auto* alerts = scene().Service<AlertService>())
        alerts->Show({"Tessarine", "Welcome! Drag the list and tap its rows.", "OK"});
      static const Color colours[] = {Color::FromBytes(255, 240, 200), Color::FromBytes(160, 220, 255),
                                      Color::FromBytes(200, 255, 180)};
      for (;;) {
        co_await WaitForSeconds(2.0f);
        // Counted before use, so the first change takes colour 1. Colour 0 is the one
        // BuildDemoScene gives the line, and starting with it would show no change. The first
        // change comes 1.5 + 2 = 3.5 s after the start.
        ++ticks;
        if (accents) TweenColor(*accents, colours[ticks % 3], 0.5f);
      }
    });
  }
};

// A list row: a tap makes it pulse and counts in its label.
void WireRow(GameObject& row, const std::string& word) {
  auto* label = row.FindChild("Label") ? row.FindChild("Label")->GetComponent<Text>() : nullptr;
  if (label) label->text = word;
  auto* button = row.GetComponent<Button>();
  if (!button) return;
  Transform* t = &row.transform();
  // The count lives in the listener itself, one for each row, which is why the lambda is mutable.
  // The captured pointers belong to the row and its label, so both must exist as long as the
  // button can be tapped.
  button->onClick.AddListener([t, label, word, taps = 0]() mutable {
    ++taps;
    // Built from the original word, so the counts don't pile up: the second tap gives "niño ×2",
    // not "niño ×1 ×2".
    if (label) label->text = word + " ×" + std::to_string(taps);
    Sequence pulse = NewSequence(*t);
    pulse.Append(Scale(*t, 1.1f, 0.1f)).Append(Scale(*t, 1.0f, 0.15f));
  });
}

// Returns the component, so that a caller can change what isn't a parameter here, such as wrap,
// raycastTarget or the colour.
Text* AddText(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, float size,
              Vec2 anchoredPosition, Vec2 boxSize, TextAnchor alignment) {
  auto* o = scene.CreateObject(name, parent);
  auto* t = o->AddComponent<Text>(text);
  t->fontSize = size;
  t->alignment = alignment;
  t->rectTransform().sizeDelta = boxSize;
  t->rectTransform().anchoredPosition = anchoredPosition;
  return t;
}

}  // namespace

void BuildDemoScene(Engine& engine) {
  Scene& scene = engine.scene();
  TextureCache& textures = engine.textures();

  auto* camObject = scene.CreateObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform().localPosition = {0, 0, -10};
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 12.8f;  // with the 2560-unit canvas, 100 UI units per world unit
  cam->backgroundColor = Color::FromBytes(24, 32, 56);

  // World sprites behind the UI.
  auto white = Sprite::Create(textures.White(), 4);
  for (int i = 0; i < 5; ++i) {
    auto* o = scene.CreateObject("Tile" + std::to_string(i));
    auto* sr = o->AddComponent<SpriteRenderer>(white);
    // The factors keep the channels within a byte: at i = 4 red is 60 + 160 = 220 and blue 200 -
    // 120 = 80.
    sr->color = Color::FromBytes(static_cast<uint8_t>(60 + 40 * i), 90, static_cast<uint8_t>(200 - 30 * i), 220);
    o->transform().localPosition = {-4.0f + 2.0f * static_cast<float>(i), -3.5f, 0};
    o->transform().localRotationZ = 12.0f * static_cast<float>(i);
    o->transform().localScale = {1.6f, 1.6f, 1};
  }
  auto* gear = scene.CreateObject("GearBig");
  gear->AddComponent<SpriteRenderer>(Sprite::Create(MakeGearTexture(textures), 32));
  gear->AddComponent<Spinner>()->degreesPerSecond = -70;
  gear->transform().localPosition = {0, 1.5f, 0};

  // The UI.
  auto* canvasObject = scene.CreateObject("CanvasUI");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->sortingOrder = 10;
  // The rectangle and the 16-pixel borders must match n and r in MakePanelTexture; with smaller
  // borders, stretching the panel would distort its round corners.
  auto panelSprite = Sprite::Create(MakePanelTexture(textures), Rect{0, 0, 48, 48}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});

  auto* title = AddText(scene, canvasObject, "Title", "Tessarine", 150, {0, 1050}, {1400, 200}, TextAnchor::MiddleCenter);
  auto* accents = AddText(scene, canvasObject, "Accents", "Ñandú Éclair Ça 😀 🇫🇷 👍🏽 👨‍👩‍👧", 90, {0, 820},
                          {1500, 160}, TextAnchor::MiddleCenter);
  accents->color = Color::FromBytes(255, 240, 200);
  AddText(scene, canvasObject, "Colours",
          "Find <color=#FFCC00>every</color> word: <color=#55DDFF>árbol</color>, <color=#FF6688>niño</color>, "
          "<color=#88FF88>forêt</color> and more, wrapped inside its box.",
          70, {0, 560}, {1300, 300}, TextAnchor::UpperCenter);

  // A button: a sliced panel with a label; a tap changes its colour and text.
  auto* buttonObject = scene.CreateObject("Button", canvasObject);
  auto* buttonImage = buttonObject->AddComponent<Image>(panelSprite);
  buttonImage->type = ImageType::Sliced;
  buttonImage->color = Color::FromBytes(70, 130, 230);
  buttonImage->rectTransform().sizeDelta = {900, 220};
  buttonImage->rectTransform().anchoredPosition = {0, -700};
  auto* label = AddText(scene, buttonObject, "Label", "Tap me", 90, {}, {900, 220}, TextAnchor::MiddleCenter);
  // The label covers the whole button, so it must let taps through to the image below it.
  label->raycastTarget = false;
  buttonObject->AddComponent<DemoButton>()->label = label;

  // A scroll view from a scene file, filled with rows from a template.
  SceneBuilder& builder = engine.sceneBuilder();
  // Shared by the build and the row templates, and logged once after both. A failure here leaves
  // the rest of the scene to be built as usual.
  std::string error;
  if (builder.Build("Scenes/DemoScroll.json", error, canvasObject)) {
    GameObject* content = scene.FindPath("CanvasUI/WordList/Content");
    // Without the content object no template is instantiated, and a row that fails to build is
    // skipped while the loop goes on.
    for (const char* word : {"árbol", "niño", "forêt", "Ñandú", "Éclair", "mañana", "garçon", "über", "café", "jalapeño"})
      if (GameObject* row = content ? builder.Instantiate("Templates/DemoRow.json", content, error) : nullptr)
        WireRow(*row, word);
  }
  if (!error.empty()) Log::Error(error);

  // A radial fill and an emoji picture.
  auto* fill = scene.CreateObject("RadialFill", canvasObject);
  auto* fillImage = fill->AddComponent<Image>(engine.text().RenderEmoji("⏰"));
  // RadialPulse changes fillAmount, which matters for a filled image.
  fillImage->type = ImageType::Filled;
  fillImage->fillMethod = FillMethod::Radial360;
  fillImage->preserveAspect = true;
  fillImage->rectTransform().sizeDelta = {260, 260};
  fillImage->rectTransform().anchoredPosition = {-450, -1050};
  fill->AddComponent<RadialPulse>();
  auto* emoji = scene.CreateObject("Fox", canvasObject);
  auto* emojiImage = emoji->AddComponent<Image>(engine.text().RenderEmoji("🦊"));
  emojiImage->preserveAspect = true;
  emojiImage->rectTransform().sizeDelta = {260, 260};
  emojiImage->rectTransform().anchoredPosition = {450, -1050};

  // A mask: the long strip inside is cut to the frame.
  auto* frame = scene.CreateObject("MaskFrame", canvasObject);
  auto* frameImage = frame->AddComponent<Image>(panelSprite);
  frameImage->type = ImageType::Sliced;
  frameImage->color = Color(1, 1, 1, 0.25f);
  frameImage->rectTransform().sizeDelta = {260, 260};
  frameImage->rectTransform().anchoredPosition = {0, -1050};
  frame->AddComponent<Mask>();
  // Kept on one line: the strip is meant to be wider than the 260-unit frame, so that the mask has
  // something to cut.
  AddText(scene, frame, "Strip", "ÀÉÎÕÜ ÀÉÎÕÜ ÀÉÎÕÜ", 120, {}, {900, 160}, TextAnchor::MiddleCenter)->wrap = false;

  // Both texts have to be set before Start runs, because Start begins the breathing just once and
  // skips it when title is still null.
  auto* director = scene.CreateObject("DemoDirector")->AddComponent<DemoDirector>();
  director->title = title;
  director->accents = accents;
}

}  // namespace Tessarine::Platform

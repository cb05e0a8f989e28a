#include "core/GameScene.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/AssetsManager.h"
#include "core/AlertsManager.h"
#include "core/AudioManager.h"
#include "core/CameraManager.h"
#include "core/CanvasUIManager.h"
#include "core/DeepLinkManager.h"
#include "core/MainManager.h"
#include "core/NotifManager.h"
#include "core/SafeAreaFitter.h"
#include "core/ScreenTransitionManager.h"
#include "core/SplashScreenManager.h"
#include "core/TermsScreenManager.h"
#include "core/VibrationManager.h"
#include "core/WebViewManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/AuthManager.h"
#include "multiplayer/FBMetaManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/LocalServices.h"
#include "platform/RectTransform.h"
#include "platform/RoutineScheduler.h"
#include "platform/ShellServices.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/PresentScreenManager.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "screens/StatsScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdjustManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/GooglePlayManager.h"

namespace Tessarine::Core {

using Platform::Color;
using Platform::GameObject;

namespace {

// Half the camera's view height: the wallpaper (12.8 by 20.48 world units) covers it.
constexpr float CAMERA_ORTHOGRAPHIC_SIZE = 10.24f;
// The splash is drawn over everything else.
constexpr int SPLASH_SORTING_ORDER = 1000;

const Color SPLASH_BLUE = Color::FromBytes(38, 84, 156);
const Color HEADER_BLUE = Color::FromBytes(28, 60, 120);
const Color GEAR_GOLD = Color::FromBytes(250, 190, 60);
const Color LOBBY_BACKGROUND = Color::FromBytes(236, 240, 247);

// A ring with teeth, white so that the row's colour tints it.
Platform::TexturePtr MakeGearTexture(Platform::TextureCache& textures) {
  constexpr int n = 128;
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) - n / 2.0f + 0.5f, dy = static_cast<float>(y) - n / 2.0f + 0.5f;
      const float d = std::hypot(dx, dy);
      const float outer = 48 + (std::sin(std::atan2(dy, dx) * 9) > 0 ? 12.0f : 0.0f);
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = d < outer && d > 20 ? 255 : 0;
    }
  return textures.FromRgba(px.data(), n, n);
}

// What the builder needs beyond the scene: the engine's textures for the drawn components.
struct BuildContext {
  Platform::TextureCache* textures = nullptr;
  Platform::SpritePtr unitSquare;
  Platform::SpritePtr gear;
};

using ComponentAdder = std::function<void(GameObject&, const SceneObjectSpec&, BuildContext&)>;

template <typename T>
ComponentAdder Add() {
  return [](GameObject& o, const SceneObjectSpec&, BuildContext&) { o.AddComponent<T>(); };
}

const std::map<std::string, ComponentAdder, std::less<>>& ComponentAdders() {
  static const std::map<std::string, ComponentAdder, std::less<>> adders = {
      {"Camera",
       [](GameObject& o, const SceneObjectSpec& spec, BuildContext&) {
         auto* cam = o.AddComponent<Platform::Camera>();
         cam->orthographicSize = CAMERA_ORTHOGRAPHIC_SIZE;
         cam->backgroundColor = spec.color;
       }},
      {"Canvas", Add<Platform::Canvas>()},
      {"RectTransform",
       [](GameObject& o, const SceneObjectSpec&, BuildContext&) {
         auto* rt = o.AddComponent<Platform::RectTransform>();
         rt->anchorMin = {0, 0};
         rt->anchorMax = {1, 1};
         rt->sizeDelta = {0, 0};
       }},
      {"Image",
       [](GameObject& o, const SceneObjectSpec& spec, BuildContext&) {
         auto* image = o.AddComponent<Platform::Image>();
         image->color = spec.color;
         image->raycastTarget = false;
       }},
      {"SpriteRenderer",
       [](GameObject& o, const SceneObjectSpec& spec, BuildContext& ctx) {
         auto* sr = o.AddComponent<Platform::SpriteRenderer>(ctx.unitSquare);
         sr->color = spec.color;
         sr->sortingOrder = spec.sortingOrder;
       }},
      {"GearSprite",
       [](GameObject& o, const SceneObjectSpec& spec, BuildContext& ctx) {
         auto* sr = o.AddComponent<Platform::SpriteRenderer>(ctx.gear);
         sr->color = spec.color;
         sr->sortingOrder = spec.sortingOrder;
       }},
      {"SafeAreaFitter", Add<SafeAreaFitter>()},
      {"MainManager", Add<MainManager>()},
      {"CameraManager", Add<CameraManager>()},
      {"AssetsManager", Add<Content::AssetsManager>()},
      {"RetentionManager", Add<Retention::RetentionManager>()},
      {"WebReqManager", Add<Multiplayer::WebReqManager>()},
      {"FirebaseManager", Add<Services::FirebaseManager>()},
      {"AdjustManager", Add<Services::AdjustManager>()},
      {"FBMetaManager", Add<Multiplayer::FBMetaManager>()},
      {"AlertsManager", Add<AlertsManager>()},
      {"NotifManager", Add<NotifManager>()},
      {"AudioManager", Add<AudioManager>()},
      {"VibrationManager", Add<VibrationManager>()},
      {"DeepLinkManager", Add<DeepLinkManager>()},
      {"AuthManager", Add<Multiplayer::AuthManager>()},
      {"AdsManager", Add<Services::AdsManager>()},
      {"AchievementsManager", Add<Services::AchievementsManager>()},
      {"GooglePlayManager", Add<Services::GooglePlayManager>()},
      {"DailyChallengeManager", Add<Screens::DailyChallengeManager>()},
      {"CanvasUIManager", Add<CanvasUIManager>()},
      {"BingoScreenManager", Add<Screens::BingoScreenManager>()},
      {"ChestRoomScreenManager", Add<Screens::ChestRoomScreenManager>()},
      {"LevelMapScreenManager", Add<Screens::LevelMapScreenManager>()},
      {"NuLobbyScreenManager", Add<Screens::NuLobbyScreenManager>()},
      {"MultiplayerScreenManager", Add<Multiplayer::MultiplayerScreenManager>()},
      {"PresentScreenManager", Add<Screens::PresentScreenManager>()},
      {"StatsScreenManager", Add<Screens::StatsScreenManager>()},
      {"NavScreenManager", Add<Screens::NavScreenManager>()},
      {"DialogsScreenManager", Add<DialogsScreen::DialogsScreenManager>()},
      {"ToastsScreenManager", Add<Screens::ToastsScreenManager>()},
      {"RewardsPopUpOverlayManager", Add<Screens::RewardsPopUpOverlayManager>()},
      {"TutorialScreenManager", Add<GameScreen::TutorialScreenManager>()},
      {"TermsScreenManager", Add<TermsScreenManager>()},
      {"SplashScreenManager", Add<SplashScreenManager>()},
      {"BoardAndBank",
       [](GameObject& o, const SceneObjectSpec&, BuildContext&) {
         GameScreen::Board::Create(&o);
         GameScreen::Bank::Create(&o);
       }},
      {"GameScreenManager", Add<GameScreen::GameScreenManager>()},
      {"ScreenTransitionManager", Add<ScreenTransitionManager>()},
      {"WebViewManager", Add<WebViewManager>()},
  };
  return adders;
}

SceneObjectSpec Service(const std::string& name) { return {name, "", {name}}; }

SceneObjectSpec Screen(const std::string& name, const std::string& manager) {
  return {name, "CanvasUI", {"RectTransform", manager}};
}

GameObject* FindByPath(Platform::Scene& scene, const std::string& path) {
  return path.find('/') == std::string::npos ? scene.Find(path, true) : scene.FindPath(path);
}

}  // namespace

const std::vector<SceneObjectSpec>& GameSceneTable() {
  static const std::vector<SceneObjectSpec> table = [] {
    std::vector<SceneObjectSpec> t;
    SceneObjectSpec camera{"MainCamera", "", {"Camera", "CameraManager"}, "MainCamera", Color::FromBytes(20, 24, 32)};
    camera.position = {0, 0, -10};
    t.push_back(camera);
    // The root manager goes after the objects it looks up only in the scene's order of roots;
    // it finds them when the scene starts.
    t.push_back({"MainManager", "", {"MainManager"}});
    t.push_back({"HeaderBG", "MainManager", {"SpriteRenderer"}, "", HEADER_BLUE});
    for (const char* name :
         {"AssetsManager", "RetentionManager", "WebReqManager", "FirebaseManager", "AdjustManager", "FBMetaManager",
          "AlertsManager", "NotifManager", "AudioManager", "VibrationManager", "DeepLinkManager", "AuthManager",
          "AdsManager", "AchievementsManager", "GooglePlayManager", "DailyChallengeManager",
          "ScreenTransitionManager", "WebViewManager"})
      t.push_back(Service(name));
    t.push_back({"GameScreenManager", "", {"BoardAndBank", "GameScreenManager"}});

    t.push_back({"CanvasUI", "", {"RectTransform", "Canvas", "CanvasUIManager"}});
    t.push_back(Screen("NuLobbyScreen", "NuLobbyScreenManager"));
    t.push_back({"Background", "CanvasUI/NuLobbyScreen", {"RectTransform", "Image"}, "", LOBBY_BACKGROUND});
    t.push_back(Screen("BingoScreen", "BingoScreenManager"));
    t.push_back(Screen("ChestRoomScreen", "ChestRoomScreenManager"));
    t.push_back(Screen("LevelMapScreen", "LevelMapScreenManager"));
    t.push_back(Screen("MultiplayerScreen", "MultiplayerScreenManager"));
    t.push_back(Screen("PresentScreen", "PresentScreenManager"));
    t.push_back(Screen("StatsScreen", "StatsScreenManager"));
    t.push_back(Screen("NavScreen", "NavScreenManager"));
    t.push_back({"SafeArea", "CanvasUI/NavScreen", {"RectTransform", "SafeAreaFitter"}});
    t.push_back(Screen("DialogsScreen", "DialogsScreenManager"));
    t.push_back(Screen("ToastsScreen", "ToastsScreenManager"));
    t.push_back(Screen("RewardsPopUpOverlay", "RewardsPopUpOverlayManager"));
    t.push_back(Screen("TutorialScreen", "TutorialScreenManager"));
    t.push_back(Screen("TermsScreen", "TermsScreenManager"));
    t.push_back({"SafeArea", "CanvasUI/TermsScreen", {"RectTransform", "SafeAreaFitter"}});
    t.push_back({"Terms", "CanvasUI/TermsScreen/SafeArea", {"RectTransform", "Image"}, "", Color::White()});
    t.push_back({"Privacy", "CanvasUI/TermsScreen/SafeArea", {"RectTransform", "Image"}, "", Color::White()});

    t.push_back({"SplashScreenManager", "", {"SplashScreenManager"}});
    SceneObjectSpec background{"Background", "SplashScreenManager", {"SpriteRenderer"}, "", SPLASH_BLUE};
    background.sortingOrder = SPLASH_SORTING_ORDER;
    t.push_back(background);
    SceneObjectSpec logo{"SplashLogo", "SplashScreenManager", {}};
    logo.position = {0, 1, 0};
    t.push_back(logo);
    t.push_back({"Gears", "SplashScreenManager/SplashLogo", {}});
    SceneObjectSpec gearBig{"GearBig", "SplashScreenManager/SplashLogo/Gears", {"GearSprite"}, "", GEAR_GOLD};
    gearBig.position = {-0.9f, 0, 0};
    gearBig.scale = {2.2f, 2.2f, 1};
    gearBig.sortingOrder = SPLASH_SORTING_ORDER + 1;
    t.push_back(gearBig);
    SceneObjectSpec gearSmall{"GearSmall", "SplashScreenManager/SplashLogo/Gears", {"GearSprite"}, "", Color::White()};
    gearSmall.position = {1.25f, 0.9f, 0};
    gearSmall.scale = {1.3f, 1.3f, 1};
    gearSmall.sortingOrder = SPLASH_SORTING_ORDER + 1;
    t.push_back(gearSmall);
    return t;
  }();
  return table;
}

bool BuildGameScene(Platform::Scene& scene, const std::vector<SceneObjectSpec>& table, std::string& error) {
  const auto& adders = ComponentAdders();
  std::set<std::string> paths;  // of the rows so far
  for (const auto& spec : table) {
    if (!spec.parent.empty() && !paths.contains(spec.parent) && !FindByPath(scene, spec.parent)) {
      error = "scene object \"" + spec.name + "\": no parent \"" + spec.parent + "\"";
      return false;
    }
    paths.insert(spec.parent.empty() ? spec.name : spec.parent + "/" + spec.name);
    for (const auto& component : spec.components)
      if (!adders.contains(component)) {
        error = "scene object \"" + spec.name + "\": unknown component \"" + component + "\"";
        return false;
      }
  }
  BuildContext ctx;
  if (auto* engine = scene.Service<Platform::Engine>()) {
    ctx.textures = &engine->textures();
    ctx.unitSquare = Platform::Sprite::Create(ctx.textures->White(), static_cast<float>(ctx.textures->White()->width()));
    ctx.gear = Platform::Sprite::Create(MakeGearTexture(*ctx.textures), 128);
  }
  // Objects first, components after: a component's Awake may look at its object's others.
  std::vector<GameObject*> made;
  for (const auto& spec : table) {
    GameObject* parent = spec.parent.empty() ? nullptr : FindByPath(scene, spec.parent);
    GameObject* o = scene.CreateObject(spec.name, parent);
    o->tag = spec.tag;
    o->transform().localPosition = spec.position;
    o->transform().localScale = spec.scale;
    made.push_back(o);
  }
  for (size_t i = 0; i < table.size(); ++i)
    for (const auto& component : table[i].components) adders.find(component)->second(*made[i], table[i], ctx);
  for (size_t i = 0; i < table.size(); ++i)
    if (!table[i].active) made[i]->SetActive(false);
  return true;
}

GameRuntime::GameRuntime(Platform::Engine& engine) : engine_(engine) {
  Platform::Scene& scene = engine.scene();
  if (!scene.Service<Platform::RoutineScheduler>())
    routines_ = std::make_unique<Platform::RoutineScheduler>(scene, engine.clock());
  if (!scene.Service<Platform::TweenManager>())
    tweens_ = std::make_unique<Platform::TweenManager>(scene, engine.clock());
  services_ = std::make_unique<Platform::LocalServices>(engine.settings(), engine.application(), engine.clock(),
                                                        engine.random());
  services_->ProvideTo(scene);
  shell_ = std::make_unique<Platform::ShellServices>(engine.settings(), engine.application(), &engine.preferences());
  shell_->ProvideTo(scene);

  const std::vector<GameObject*> before = scene.roots();
  if (!BuildGameScene(scene, GameSceneTable(), error_)) return;
  for (auto* root : scene.roots())
    if (std::find(before.begin(), before.end(), root) == before.end()) roots_.emplace_back(root);
  if (auto* o = scene.Find("MainManager", true)) mainManager_ = o->GetComponent<MainManager>();
}

GameRuntime::~GameRuntime() {
  for (auto& root : roots_)
    if (GameObject* o = root.Get()) engine_.scene().DestroyImmediate(o);
  shell_.reset();
  services_.reset();
  tweens_.reset();
  routines_.reset();
}

}  // namespace Tessarine::Core

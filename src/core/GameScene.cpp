/*
 * Tells the scene builder which component types the game's layouts can name, then builds the game
 * from them and owns what it runs on. GameRuntime's constructor checks the app identifier,
 * provides the services to the scene, registers the components, and only then builds the scene and
 * its dialogs. A missing identifier or a failed build ends the constructor early instead of
 * throwing, with error_ as the place for the reason. The destructor removes the built objects
 * first and the services after them, so it also has to cope with a half-built runtime.
 */
#include "core/GameScene.h"

#include <algorithm>
#include <cmath>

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
#include "gamescreen/BoardLines.h"
#include "gamescreen/GameScreenComponents.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Popup.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/AuthManager.h"
#include "multiplayer/FBMetaManager.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/FriendsPanelOpponentTab.h"
#include "multiplayer/HeaderPanel.h"
#include "multiplayer/HeaderPanelPlayerCard.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/MatchPanelButtons.h"
#include "multiplayer/MatchPanelPlayerCard.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerCardBadges.h"
#include "multiplayer/WebReqManager.h"
#include "platform/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/net/HttpClient.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/ShellServices.h"
#include "platform/system/WebView.h"
#include "platform/system/DesktopWebView.h"
#include "platform/render/WindowRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/motion/TweenManager.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenChest.h"
#include "screens/PresentReward.h"
#include "screens/PresentScreenPresent.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/HeaderInfoButton.h"
#include "screens/HeaderPlayerCard.h"
#include "screens/HighlighterToast.h"
#include "screens/MultiplayerStatIndicator.h"
#include "screens/SideMenuButton.h"
#include "screens/StatsScreenCategoryButton.h"
#include "screens/SideMenuManager.h"
#include "screens/LevelButton.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyCategoryButton.h"
#include "screens/NuLobbyFilterButton.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/NuLobbySearchField.h"
#include "screens/NuLobbyShowCompletedButton.h"
#include "screens/NuLobbyBanner.h"
#include "screens/NuLobbyFeatureButton.h"
#include "screens/PresentScreenManager.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "screens/StatsScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdjustManager.h"
#include "services/AdsManager.h"
#include "services/AppLovinMaxManager.h"
#include "services/GoogleMobileAdsManager.h"
#include "services/FirebaseManager.h"
#include "services/GooglePlayManager.h"

namespace Tessarine::Core {

using Platform::GameObject;

namespace {

// A ring with teeth, white so that the object's colour tints it.
Platform::TexturePtr MakeGearTexture(Platform::TextureCache& textures) {
  constexpr int n = 128;
  // Starts fully transparent; the loop then writes every pixel.
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Offsets run from the texture's centre to the pixel's centre: with n = 128, x = 0 gives
      // -63.5 and x = 127 gives 63.5, so the gear sits symmetrically.
      const float dx = static_cast<float>(x) - n / 2.0f + 0.5f, dy = static_cast<float>(y) - n / 2.0f + 0.5f;
      const float d = std::hypot(dx, dy);
      // sin(9 * angle) is positive in nine separate arcs of the circle, which makes nine teeth.
      // They reach radius 60 and the gaps between them 48, so the teeth stay inside the half width
      // of 64.
      const float outer = 48 + (std::sin(std::atan2(dy, dx) * 9) > 0 ? 12.0f : 0.0f);
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      // The hole has radius 20. At distance 55 a pixel is opaque inside a tooth and transparent in
      // a gap. Alpha is either 0 or 255, so the edges are not smoothed.
      p[3] = d < outer && d > 20 ? 255 : 0;
    }
  return textures.FromRgba(px.data(), n, n);
}

// A sprite drawn in code (none in a scene without pictures), with the colour and drawing order
// of its entry.
void RegisterCodeSprite(Platform::SceneBuilder& builder, const std::string& type,
                        Platform::SpritePtr (*make)(Platform::TextureCache&)) {
  // make is a plain function pointer, so the lambdas passed to this helper cannot capture
  // anything. It is copied into the callback, which may run long after this function has returned.
  // The texture cache is looked up inside the callback, from the scene of the object being built,
  // so it need not exist at registration.
  builder.Register<Platform::SpriteRenderer>(type, [make](Platform::SpriteRenderer& r, Platform::SceneBuilder::Fields& f) {
    if (auto* textures = f.object().scene().Service<Platform::TextureCache>()) r.sprite = make(*textures);
    f.Read("color", r.color);
    f.Read("sortingLayer", r.sortingLayer);
    f.Read("sortingOrder", r.sortingOrder);
  });
}

}  // namespace

// The strings are the names that layouts use for the types, so renaming one here means renaming it
// in the layouts too. They need not equal the class name. This has to run before the builder
// builds a scene that uses them. The optional callback copies fields from a layout entry into the
// new component; types without one get no fields read here. Board and dialog parts are registered
// by their own functions.
void RegisterGameComponents(Platform::SceneBuilder& builder) {
  builder.Register<MainManager>("MainManager");
  builder.Register<CameraManager>("CameraManager");
  builder.Register<Content::AssetsManager>("AssetsManager");
  builder.Register<Retention::RetentionManager>("RetentionManager");
  builder.Register<Multiplayer::WebReqManager>("WebReqManager");
  builder.Register<Services::FirebaseManager>("FirebaseManager");
  builder.Register<Services::AdjustManager>("AdjustManager");
  builder.Register<Multiplayer::FBMetaManager>("FBMetaManager");
  builder.Register<AlertsManager>("AlertsManager");
  builder.Register<NotifManager>("NotifManager");
  builder.Register<AudioManager>("AudioManager");
  builder.Register<VibrationManager>("VibrationManager");
  builder.Register<DeepLinkManager>("DeepLinkManager");
  builder.Register<Multiplayer::AuthManager>("AuthManager");
  builder.Register<Services::AdsManager>("AdsManager");
  builder.Register<Services::AppLovinMaxManager>("AppLovinMaxManager");
  builder.Register<Services::GoogleMobileAdsManager>("GoogleMobileAdsManager");
  builder.Register<Services::AchievementsManager>("AchievementsManager");
  builder.Register<Services::GooglePlayManager>("GooglePlayManager");
  builder.Register<Screens::DailyChallengeManager>("DailyChallengeManager");
  builder.Register<ScreenTransitionManager>("ScreenTransitionManager");
  builder.Register<WebViewManager>("WebViewManager");
  builder.Register<GameScreen::GameScreenManager>("GameScreenManager");
  GameScreen::RegisterBoardComponents(builder);
  builder.Register<GameScreen::Bank>("Bank");
  builder.Register<CanvasUIManager>("CanvasUIManager");
  builder.Register<Screens::NuLobbyScreenManager>("NuLobbyScreenManager");
  builder.Register<Screens::BingoScreenManager>("BingoScreenManager");
  builder.Register<Screens::ChestRoomScreenManager>("ChestRoomScreenManager");
  builder.Register<Screens::LevelMapScreenManager>("LevelMapScreenManager");
  builder.Register<Multiplayer::MultiplayerScreenManager>("MultiplayerScreenManager");
  builder.Register<Multiplayer::HeaderPanel>("HeaderPanel");
  builder.Register<Multiplayer::MatchPanel>("MatchPanel");
  builder.Register<Multiplayer::FriendsPanel>("FriendsPanel");
  builder.Register<Multiplayer::FriendsPanelOpponentTab>("FriendsPanelOpponentTab");
  builder.Register<Screens::PresentScreenManager>("PresentScreenManager");
  builder.Register<Screens::StatsScreenManager>("StatsScreenManager");
  builder.Register<Screens::NavScreenManager>("NavScreenManager");
  builder.Register<Screens::HeaderPlayerCard>("HeaderPlayerCard", [](Screens::HeaderPlayerCard& c, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("defaultPicSprite", c.defaultPicSprite);
  });
  builder.Register<Screens::HeaderInfoButton>("HeaderInfoButton");
  // Each icon field is paired with the button type whose slot receives its sprite, so "iconStats"
  // fills the slot for STATS. A further button type with an icon needs its own row in this table.
  builder.Register<Screens::SideMenuManager>("SideMenuManager", [](Screens::SideMenuManager& m, Platform::SceneBuilder::Fields& f) {
    using Type = Core::Constants::SideMenuButtonType;
    const std::pair<const char*, Type> icons[] = {
        {"iconHome", Type::HOME},       {"iconAchievements", Type::ACHIEVEMENTS}, {"iconSignIn", Type::SIGN_IN},
        {"iconSignOut", Type::SIGN_OUT}, {"iconStats", Type::STATS},               {"iconSupport", Type::SUPPORT},
        {"iconLanguage", Type::LANGUAGE}, {"iconSettings", Type::SETTINGS}};
    for (const auto& [field, type] : icons) f.ReadSprite(field, m.iconSprites[type]);
  });
  builder.Register<Screens::SideMenuButton>("SideMenuButton");
  builder.Register<Screens::MultiplayerStatIndicator>("MultiplayerStatIndicator");
  builder.Register<Screens::HighlighterToast>("HighlighterToast");
  // This CategoryButton and the lobby's are different classes with the same short name, so the
  // registered names carry the screen to keep them apart.
  builder.Register<Screens::StatsScreen::CategoryButton>("StatsCategoryButton");
  builder.Register<Screens::NuLobbyScreen::CategoryButton>("NuLobbyCategoryButton");
  builder.Register<Screens::FilterButton>("NuLobbyFilterButton", [](Screens::FilterButton& b, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("allIconSprite", b.allIconSprite);
    f.ReadSprite("emojisIconSprite", b.emojisIconSprite);
    f.ReadSprite("favoritesIconSprite", b.favoritesIconSprite);
    f.ReadSprite("newReleasesIconSprite", b.newReleasesIconSprite);
  });
  builder.Register<Screens::SearchField>("NuLobbySearchField");
  builder.Register<Screens::ShowCompletedButton>("NuLobbyShowCompletedButton", [](Screens::ShowCompletedButton& b, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("offSprite", b.offSprite);
    f.ReadSprite("onSprite", b.onSprite);
  });
  // The lobby's banner strip, its page dots and the feature row.
  builder.Register<Screens::NuLobby::Banner>("NuLobbyBanner");
  builder.Register<Screens::NuLobbyScreen::BannerPageNode>("NuLobbyBannerPageNode", [](Screens::NuLobbyScreen::BannerPageNode& n, Platform::SceneBuilder::Fields& f) {
    f.ReadSprite("currentSprite", n.currentSprite);
    f.ReadSprite("hiddenSprite", n.hiddenSprite);
  });
  builder.Register<Screens::NuLobby::FeatureButton>("NuLobbyFeatureButton");
  builder.Register<GameScreen::HeaderClock>("HeaderClock");
  builder.Register<DialogsScreen::DialogsScreenManager>("DialogsScreenManager");
  builder.Register<Screens::ToastsScreenManager>("ToastsScreenManager");
  builder.Register<Screens::RewardsPopUpOverlayManager>("RewardsPopUpOverlayManager");
  builder.Register<GameScreen::TutorialScreenManager>("TutorialScreenManager");
  builder.Register<TermsScreenManager>("TermsScreenManager");
  builder.Register<SplashScreenManager>("SplashScreenManager");
  builder.Register<SafeAreaFitter>("SafeAreaFitter");
  DialogsScreen::RegisterDialogComponents(builder);
  // The reward screens' parts: bingo cells, room chests, the present box and its reward lines.
  builder.Register<Screens::BingoScreen::BoardTile>("BingoTile");
  builder.Register<Screens::ChestRoomScreen::Chest>("RoomChest");
  builder.Register<Screens::PresentScreen::Present>("PresentBox");
  builder.Register<Screens::PresentReward>("PresentReward");
  // The level map's buttons.
  builder.Register<Screens::LevelButton>("LevelButton");
  // The player cards of the multiplayer panels and their shared badges.
  builder.Register<Multiplayer::PlayerCardBadges>("PlayerCardBadges");
  builder.Register<Multiplayer::HeaderPanelPlayerCard>("HeaderPanelPlayerCard");
  builder.Register<Multiplayer::MatchPanelPlayerCard>("MatchPanelPlayerCard");
  builder.Register<Multiplayer::MatchPanelActionButton>("MatchPanelActionButton");
  builder.Register<Multiplayer::MatchPanelEmojiButton>("MatchPanelEmojiButton");
  // The scale passed is the texture's own width, so the proportion stays the same whatever size
  // the white texture has.
  RegisterCodeSprite(builder, "SquareSprite", [](Platform::TextureCache& textures) {
    return Platform::Sprite::Create(textures.White(), static_cast<float>(textures.White()->width()));
  });
  RegisterCodeSprite(builder, "GearSprite", [](Platform::TextureCache& textures) {
    // 128 is the side of the texture MakeGearTexture draws, so the gear gets the same
    // width-to-scale ratio as the square. The two numbers have to change together.
    return Platform::Sprite::Create(MakeGearTexture(textures), 128);
  });
}

GameRuntime::GameRuntime(Platform::Engine& engine) : engine_(engine) {
  // The identifier keys the player's save: without it nothing could be kept, so nothing starts.
  if (!engine.settings().GetRequiredString("app.identifier", error_)) {
    // Extends the reason GetRequiredString left in error_. Returning here leaves the owned
    // pointers null, which the destructor allows for.
    error_ += ": the game keys the player's saved progress with it";
    return;
  }
  Platform::Scene& scene = engine.scene();
  // A scheduler or tween manager is made only when the scene has none yet. Otherwise the member
  // stays null, and the destructor leaves the existing one alone.
  if (!scene.Service<Platform::RoutineScheduler>())
    routines_ = std::make_unique<Platform::RoutineScheduler>(scene, engine.clock());
  if (!scene.Service<Platform::TweenManager>())
    tweens_ = std::make_unique<Platform::TweenManager>(scene, engine.clock());
  services_ = std::make_unique<Platform::LocalServices>(engine.settings(), engine.application(), engine.clock(),
                                                        engine.random(), engine.headless());
  services_->ProvideTo(scene);
  // A window plays the ad stand-ins' videos on screen; headless runs end each on the next frame.
  shell_ = std::make_unique<Platform::ShellServices>(engine.settings(), engine.application(), &engine.preferences(),
                                                     !engine.headless());
  shell_->ProvideTo(scene);
  // Comes after services_ because the client takes their queue, and for the same reason has to be
  // destroyed before them.
  http_ = std::make_unique<Platform::HttpClient>(services_->queue, engine.settings().GetString("net.extraCaFile"));
  // The scene gets a bare pointer while http_ keeps ownership, so the destructor has to withdraw
  // it before the client is freed.
  scene.Provide<Platform::HttpClient>(http_.get());
  if (engine.headless())
    webView_ = std::make_unique<Platform::RecordingWebView>();
  else if (auto* window = dynamic_cast<Platform::WindowRenderer*>(&engine.renderer()))
    webView_ = Platform::CreateDesktopWebView(window->window(), engine.urlOpener());
  else
    webView_ = Platform::CreateDesktopWebView(nullptr, engine.urlOpener());
  // A headless run gets the recording view, a window renderer lends its window, and other
  // renderers get a desktop view with no window. As with the other services, this is provided
  // before the build, so that components can find it once they exist.
  scene.Provide<Platform::WebView>(webView_.get());

  // A copy of the roots present before the build, used to tell the game's own objects from those
  // already there. With 2 roots before and 5 after, the 3 new ones belong to this runtime.
  const std::vector<GameObject*> before = scene.roots();
  Platform::SceneBuilder& builder = engine.sceneBuilder();
  RegisterGameComponents(builder);
  // The components must be registered by now, since the build looks types up by their names.
  if (!builder.Build(GAME_SCENE_FILE, error_)) return;
  // The dialogs are built from their own layouts under the dialogs screen.
  if (auto* dialogs = scene.Find("DialogsScreen", true); dialogs && !DialogsScreen::BuildDialogLayouts(builder, *dialogs, error_)) {
    // Works on a copy because destroying a root changes the scene's own list during the loop. Only
    // the roots that this build added are removed, so objects that were there before survive a
    // failed start. roots_ is still empty at this point, which leaves the destructor nothing to
    // destroy twice.
    const std::vector<GameObject*> built = scene.roots();
    for (auto* root : built)
      if (std::find(before.begin(), before.end(), root) == before.end()) scene.DestroyImmediate(root);
    return;
  }
  // Records the new roots for the destructor. A scene without a "DialogsScreen" object also gets
  // here, just without dialogs and with no error.
  for (auto* root : scene.roots())
    if (std::find(before.begin(), before.end(), root) == before.end()) roots_.emplace_back(root);
  // If the object is missing, error_ is not set, so an empty error_ alone does not prove that
  // there is a main manager.
  if (auto* o = scene.Find("MainManager", true)) mainManager_ = o->GetComponent<MainManager>();
}

// Objects go while the services still stand, because their components may use a service as they
// are destroyed.
GameRuntime::~GameRuntime() {
  // A root may have been destroyed during play; its reference then gives null and it is skipped.
  for (auto& root : roots_)
    if (GameObject* o = root.Get()) engine_.scene().DestroyImmediate(o);
  // The scene belongs to the engine and outlives this object, so it must stop handing out these
  // pointers before their targets are freed. Both tests fail when the constructor stopped at the
  // identifier, and the scene is then left untouched.
  if (http_) engine_.scene().Provide<Platform::HttpClient>(nullptr);
  if (webView_) engine_.scene().Provide<Platform::WebView>(nullptr);
  http_.reset();  // cancels what is in flight before the queue that would carry its replies goes
  // The rest goes in the reverse of the order it was made. Resetting a pointer that was never
  // filled does nothing, which covers an early return and a scene that had its own scheduler or
  // tween manager. webView_ is not reset here; it goes with the members, after the scene has let
  // go of it.
  shell_.reset();
  services_.reset();
  tweens_.reset();
  routines_.reset();
}

}  // namespace Tessarine::Core

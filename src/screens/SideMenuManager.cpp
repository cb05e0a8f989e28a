/*
 * Builds the side menu's entries from a template, slides the panel between a shown and a hidden
 * position, and turns a tap into an action that runs once the dimming has faded out. Init comes
 * first because it finds the parts; InitElements then measures the panel, so the header's scale
 * and centre height must be settled by that time. The isTransitioning flag is shared by showing,
 * hiding and the tap handlers, and turns away calls made while the menu is closing. What an entry
 * does is chosen from the header's current screen state at the moment of the tap.
 */
#include "screens/SideMenuManager.h"

#include <string>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/SideMenuButton.h"
#include "services/AchievementsManager.h"

namespace Tessarine::Screens {

using Core::Constants::CustomExitGameAction;
using Core::Constants::DialogType;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;
using Core::Constants::SideMenuButtonType;

namespace {

// An empty key stands for a type that has no entry; Label then writes an empty text and does no
// lookup.
const char* LabelKey(SideMenuButtonType type) {
  switch (type) {
    case SideMenuButtonType::HOME: return "sidemenu-home";
    case SideMenuButtonType::ACHIEVEMENTS: return "sidemenu-achievements";
    case SideMenuButtonType::SIGN_IN: return "misc-sign-in";
    case SideMenuButtonType::SIGN_OUT: return "misc-sign-out";
    case SideMenuButtonType::STATS: return "sidemenu-stats";
    case SideMenuButtonType::SUPPORT: return "sidemenu-support";
    case SideMenuButtonType::LANGUAGE: return "sidemenu-language-select";
    case SideMenuButtonType::SETTINGS: return "sidemenu-settings";
    case SideMenuButtonType::INVITE_FRIENDS: break;  // never in the menu
  }
  return "";
}

}  // namespace

void SideMenuManager::Init(NavScreenManager* navScreenManager_) {
  navScreenManager = navScreenManager_;
  isTransitioning = false;
  isShown = false;
  // A part the scene lacks leaves its pointer null, which is why the later methods test each one
  // before use.
  if (auto* o = gameObject().FindChild("Background")) backgroundImage = o->GetComponent<Platform::Image>();
  if (auto* o = gameObject().FindChild("Content")) contentRT = o->GetComponent<Platform::RectTransform>();
  if (auto* o = gameObject().FindChild("Content/MenuButton")) menuButtonRT = o->GetComponent<Platform::RectTransform>();
  if (auto* o = gameObject().FindChild("Content/ExitButton")) exitButtonRT = o->GetComponent<Platform::RectTransform>();
  gameObject().SetActive(false);
}

void SideMenuManager::InitElements() {
  // Listeners add up, so the flag keeps a repeated call from wiring the same buttons twice and
  // closing twice on one tap.
  if (!isWired) {
    isWired = true;
    for (const char* path : {"Background", "Content/MenuButton", "Content/ExitButton"})
      if (auto* o = gameObject().FindChild(path))
        if (auto* button = o->GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnCloseButtonClicked(); });
  }
  if (!contentRT) return;
  // The panel's own header buttons lie over the header's, so that they seem to stay in place.
  const bool wasActive = gameObject().activeSelf();
  // The panel is measured with its object active; the state it had before is put back once the
  // positions are known.
  gameObject().SetActive(true);
  // The panel has to stand at its shown position while PlaceOver compares world positions.
  // Measured at the hidden one, the copies would line up with the header only while off screen.
  menuShownPos = {0, 0};
  contentRT->SetAnchoredPosition(menuShownPos);
  PlaceOver(menuButtonRT, navScreenManager->menuButton);
  PlaceOver(exitButtonRT, navScreenManager->exitButton);
  contentRT->ApplyLayout();
  // Hidden means one panel width to the right, so a panel 900 wide rests at (900, 0). The width is
  // read after ApplyLayout so that it is current.
  menuHiddenPos = {contentRT->rect().width, 0};
  contentRT->SetAnchoredPosition(menuHiddenPos);
  gameObject().SetActive(wasActive);
  InitButtons();
}

// Measures in world coordinates, because the copy is a child of the panel and not of the header,
// then converts the distance back to the copy's own units. The scale is set before the corners are
// taken, as they depend on it. The copy keeps its position when either button is missing or the
// copy has no width.
void SideMenuManager::PlaceOver(Platform::RectTransform* copy, const Platform::GameObject* original) {
  if (!copy || !original) return;
  const Platform::Vec3 s = navScreenManager->scaleVector;
  copy->gameObject().transform().localScale = s;
  // The header's menu button as it sits beside the exit button, at the header's centre height.
  auto* originalRT = original->GetComponent<Platform::RectTransform>();
  if (!originalRT) return;
  Platform::Vec3 corners[4];
  copy->GetWorldCorners(corners);
  // World length of one unit of the copy's parent. The corners already include the copy's scale,
  // so it is divided out: a copy 100 wide at scale 0.5 that spans 25 world units gives 25 / (100 *
  // 0.5) = 0.5.
  const float worldPerUnit = copy->rect().width > 0 ? (corners[2].x - corners[0].x) / (copy->rect().width * s.x) : 0;
  if (worldPerUnit <= 0) return;
  const Platform::Vec2 from = Core::Helper::GetWorldCentre(&copy->gameObject());
  const float headerRight = [&] {
    Platform::Vec3 c[4];
    navScreenManager->header->GetComponent<Platform::RectTransform>()->GetWorldCorners(c);
    return c[2].x;
  }();
  // The right edge of the header, less the button's own offset, scaled like the header.
  const float targetX = headerRight + (originalRT->anchoredPosition.x - originalRT->rect().width * 0.5f) * s.x * worldPerUnit;
  // Both ends of this difference are centres, since half the width was taken off in targetX and
  // from is a centre too. At 0.5 world units per unit, a delta of 10 moves the anchored position
  // by 20.
  const Platform::Vec2 delta{targetX - from.x, navScreenManager->headerCenterYPos - from.y};
  copy->SetAnchoredPosition(copy->anchoredPosition + Platform::Vec2{delta.x / worldPerUnit, delta.y / worldPerUnit});
}

void SideMenuManager::InitButtons() {
  auto* engine = scene().Service<Platform::Engine>();
  Platform::GameObject* parent = contentRT ? &contentRT->gameObject() : &gameObject();
  if (auto* o = gameObject().FindChild("Content/Buttons")) parent = o;
  auto* main = navScreenManager ? navScreenManager->mainManager : nullptr;
  // Signing in or out is chosen when the list is built, so a change of account shows only once the
  // entries are built again.
  const bool isSignedIn = main && main->retentionManager->CheckIfAuthPropsSet();
  // ShowMenu uses an entry's index in the list as its row, so this order is the order on screen.
  const SideMenuButtonType types[] = {SideMenuButtonType::HOME,
                                      SideMenuButtonType::ACHIEVEMENTS,
                                      isSignedIn ? SideMenuButtonType::SIGN_OUT : SideMenuButtonType::SIGN_IN,
                                      SideMenuButtonType::STATS,
                                      SideMenuButtonType::SUPPORT,
                                      SideMenuButtonType::LANGUAGE,
                                      SideMenuButtonType::SETTINGS};
  for (SideMenuButtonType type : types) {
    std::string error;
    Platform::GameObject* entry = engine ? engine->sceneBuilder().Instantiate(BUTTON_TEMPLATE, parent, error) : nullptr;
    auto* button = entry ? entry->GetComponent<SideMenuButton>() : nullptr;
    // A failed entry is logged and skipped. Rows follow the list's index, so the entries after it
    // move up and leave no gap.
    if (!button) {
      Platform::Log::Error("side menu entry: " + error);
      continue;
    }
    // The menu can still be hidden here, and Awake waits for the object to become active; without
    // this call the icon and label would be null in the lines below.
    button->FindParts();
    button->buttonType = type;
    if (button->icon)
      if (auto it = iconSprites.find(type); it != iconSprites.end()) button->icon->sprite = it->second;
    Label(*button);
    if (auto* tap = entry->GetComponent<Platform::Button>()) tap->onClick.AddListener([this, type] { OnButtonClicked(type); });
    sideMenuButtonList.push_back(button);
  }
}

void SideMenuManager::Label(SideMenuButton& button) {
  auto* main = navScreenManager ? navScreenManager->mainManager : nullptr;
  if (!button.label || !main) return;
  const std::string key = LabelKey(button.buttonType);
  button.label->text = key.empty() ? "" : main->assetsManager->GetLangString(key, main->retentionManager->GetLangCode());
}

void SideMenuManager::RebuildButtons() {
  // The list holds plain pointers to these entries, so it is emptied along with them before
  // InitButtons appends the new ones.
  for (auto it = sideMenuButtonList.rbegin(); it != sideMenuButtonList.rend(); ++it) scene().Destroy(&(*it)->gameObject());
  sideMenuButtonList.clear();
  InitButtons();
}

void SideMenuManager::OnUpdateLanguage() {
  for (auto it = sideMenuButtonList.rbegin(); it != sideMenuButtonList.rend(); ++it) Label(**it);
}

void SideMenuManager::ShowMenu() {
  if (isTransitioning) return;
  isTransitioning = true;
  isShown = true;
  // The dimming is cleared before the object becomes active, so that the menu does not appear
  // already dark.
  if (backgroundImage) backgroundImage->color.a = 0;
  gameObject().SetActive(true);
  using Platform::Ease;
  if (backgroundImage) showBackgroundTween = Platform::Fade(*backgroundImage, BACKGROUND_ALPHA, 0.3f).SetEase(Ease::OutQuad);
  if (contentRT) showPanelTween = Platform::AnchorPos(*contentRT, menuShownPos, 0.2f).SetEase(Ease::OutQuad);
  const Platform::Vec2 menuPos = menuButtonRT ? menuButtonRT->anchoredPosition : Platform::Vec2{};
  // The hidden position's x is the panel's width, so each entry starts one panel width to the
  // right of the menu button's x.
  const float width = menuHiddenPos.x;
  for (size_t i = 0; i < sideMenuButtonList.size(); ++i) {
    auto* rt = sideMenuButtonList[i]->gameObject().GetComponent<Platform::RectTransform>();
    if (!rt) continue;
    // Rows are 170 apart and begin 230 below the menu button: row 0 at -230, row 2 at -230 - 340 =
    // -570. The delays stagger them from the top, 0.18 s for row 0 and 0.36 s for row 6, each
    // slide taking 0.1 s.
    rt->SetAnchoredPosition({width + menuPos.x, menuPos.y - 230 - 170 * static_cast<float>(i)});
    Platform::AnchorPosX(*rt, 30, 0.1f).SetDelay(0.15f + 0.03f * static_cast<float>(i + 1)).SetEase(Ease::OutQuad);
  }
  // The entries answer taps while they slide in.
  isTransitioning = false;
  navScreenManager->mainManager->audioManager->PlaySideMenuShow();
}

// A call made during a transition returns at once and its onComplete is dropped, so two quick taps
// cannot run two actions. The flag is held until finish has run.
void SideMenuManager::HideMenu(std::function<void()> onComplete) {
  if (isTransitioning) return;
  isTransitioning = true;
  // A quick close stops the show first, so neither the panel nor the dimming stays halfway.
  showPanelTween.Kill();
  showBackgroundTween.Kill();
  using Platform::Ease;
  if (contentRT) Platform::AnchorPos(*contentRT, menuHiddenPos, 0.2f).SetEase(Ease::InQuad);
  // The action runs after the menu is inactive but before the flags are cleared, so a ShowMenu or
  // HideMenu called directly from it returns without effect.
  auto finish = [this, onComplete = std::move(onComplete)] {
    gameObject().SetActive(false);
    if (onComplete) onComplete();
    isTransitioning = false;
    isShown = false;
  };
  // The fade and the panel's slide both take 0.2 s, so the end of the fade serves as the end of
  // both. With no background there is no tween to wait for, and finish runs at once.
  if (backgroundImage)
    Platform::Fade(*backgroundImage, 0, 0.2f).SetEase(Ease::InQuad).OnComplete(std::move(finish));
  else
    finish();
  navScreenManager->mainManager->audioManager->PlaySideMenuHide();
}

void SideMenuManager::OnCloseButtonClicked() {
  // Tested before the vibration, so that a tap which is going to be ignored gives no feedback.
  if (isTransitioning) return;
  navScreenManager->mainManager->vibrationManager->Vibrate();
  HideMenu();
}

void SideMenuManager::OnButtonClicked(SideMenuButtonType buttonType) {
  if (isTransitioning) return;
  navScreenManager->mainManager->audioManager->PlayClick();
  navScreenManager->mainManager->vibrationManager->Vibrate();
  // The action is picked before the slide starts, so it fits the screen on which the entry was
  // tapped.
  HideMenu(ActionOf(buttonType));
}

// Returns the action instead of running it, because HideMenu calls it later. The lambdas copy the
// manager pointers and so do not depend on this call's locals. An empty function means the menu
// just closes, which HideMenu allows for.
std::function<void()> SideMenuManager::ActionOf(SideMenuButtonType buttonType) {
  Core::MainManager* main = navScreenManager->mainManager;
  auto* dialogs = main->dialogsScreenManager;
  const ScreenState state = navScreenManager->screenState;
  const bool isLobby = state == ScreenState::LOBBY;
  const bool isPuzzle = state == ScreenState::GAME;
  // The leave dialog of the game, with what to do once the player confirms.
  auto leave = [main, nav = navScreenManager](CustomExitGameAction action) -> std::function<void()> {
    return [main, nav, action] {
      // Asked when the action runs, not at the tap, since the game goes on while the menu slides
      // away. If the answer is no, nothing more happens.
      if (main->gameScreenManager->CheckIfCanExitGame()) nav->ShowLeaveGameDialog(action);
    };
  };
  // Queues the dialog for the lobby, then goes there.
  auto queueThenLobby = [main, dialogs](DialogType dialog) -> std::function<void()> {
    return [main, dialogs, dialog] {
      dialogs->AddToPendingDialogList(dialog, {}, false, false);
      main->ToLobbyScreen();
    };
  };
  switch (buttonType) {
    case SideMenuButtonType::HOME:
      if (isLobby) return {};
      if (isPuzzle) return leave(CustomExitGameAction::SHOW_LOBBY_SCREEN);
      return [main] { main->ToLobbyScreen(); };
    case SideMenuButtonType::ACHIEVEMENTS:
      return [main] { main->achievementsManager->OnSideMenuAchievementsButtonClicked(); };
    case SideMenuButtonType::SIGN_IN:
      // Sign-in, sign-out and language share one pattern: in the lobby the dialog opens directly,
      // in a puzzle the leave dialog comes first, and from any other screen the dialog is queued
      // and the lobby opened.
      if (isLobby) return [dialogs] { dialogs->ShowSignInDialog(); };
      if (isPuzzle) return leave(CustomExitGameAction::SHOW_SIGN_IN_DIALOG);
      return queueThenLobby(DialogType::SIGN_IN);
    case SideMenuButtonType::SIGN_OUT:
      if (isLobby) return [dialogs] { dialogs->ShowSignOutDialog(); };
      if (isPuzzle) return leave(CustomExitGameAction::SHOW_SIGN_OUT_DIALOG);
      return queueThenLobby(DialogType::SIGN_OUT);
    case SideMenuButtonType::STATS:
      if (isPuzzle) return leave(CustomExitGameAction::SHOW_STATS_SCREEN);
      return [main] { main->ToStatsScreen(); };
    // Support and settings open on whatever screen is current, so a puzzle is not left for them.
    case SideMenuButtonType::SUPPORT: return [dialogs] { dialogs->ShowHelpDialog(); };
    case SideMenuButtonType::LANGUAGE:
      if (isLobby) return [dialogs] { dialogs->ShowLanguageSelectDialog(); };
      if (isPuzzle) return leave(CustomExitGameAction::SHOW_LANGUAGE_SELECT_DIALOG);
      return queueThenLobby(DialogType::LANGUAGE_SELECT);
    case SideMenuButtonType::SETTINGS: return [dialogs] { dialogs->ShowSettingsDialog(); };
    case SideMenuButtonType::INVITE_FRIENDS: break;
  }
  return {};
}

}  // namespace Tessarine::Screens

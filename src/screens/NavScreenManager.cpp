/*
 * Runs the header that the screens share: it measures it, chooses what it shows in each screen
 * state and sends its taps on to the other managers. Init finds the parts and measures the layout,
 * and InitElements then fills the counters, the player card and the side menu. After that
 * SetScreenState is the one place that picks the visible parts, and the tap handlers branch on the
 * state it stored. Other screens read the measured heights and positions, so those must be up to
 * date before they lay themselves out.
 */
#include "screens/NavScreenManager.h"

#include <algorithm>
#include <string>

#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/HeaderInfoButton.h"
#include "screens/HeaderPlayerCard.h"
#include "screens/SideMenuManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using Core::Constants::GameMode;
using Core::Constants::HeaderInfoButtonType;
using Core::Constants::ScreenState;

namespace {

// The default access code of the ads' debugging tools, when the settings name none.
constexpr const char* DEFAULT_ADS_DEBUG_CODE = "kvlqmt";

// These three helpers accept a null object, so a part absent from the scene is skipped without a
// check at each call.
void SetActive(Platform::GameObject* object, bool isActive) {
  if (object) object->SetActive(isActive);
}

void Place(Platform::GameObject* object, Platform::Vec2 position) {
  if (!object) return;
  if (auto* rt = object->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition(position);
}

void OnTap(Platform::GameObject* object, std::function<void()> action) {
  if (!object) return;
  if (auto* button = object->GetComponent<Platform::Button>()) button->onClick.AddListener(std::move(action));
}

// What the header shows in one screen state.
struct HeaderRow {
  // SetScreenState fills these by position, so moving or inserting a field changes the meaning of
  // its rows. Fields left out are false.
  bool isLogo, isPlayerCard, isExit, isMenu, isDailyChallenge, isOtherCounters, isClock, isHeaderBG,
      isDoubleRewards;
};

}  // namespace

void NavScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  screenState = ScreenState::NONE;
  Platform::GameObject* safeArea = gameObject().FindChild("SafeArea");
  if (safeArea)
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  header = gameObject().FindChild("SafeArea/Header");
  logo = gameObject().FindChild("SafeArea/Header/Logo");
  exitButton = gameObject().FindChild("SafeArea/Header/ExitButton");
  menuButton = gameObject().FindChild("SafeArea/Header/MenuButton");
  if (auto* o = gameObject().FindChild("SafeArea/Header/PlayerCard")) headerPlayerCard = o->GetComponent<HeaderPlayerCard>();
  if (auto* o = gameObject().FindChild("SafeArea/Header/Clock")) headerClock = o->GetComponent<GameScreen::HeaderClock>();
  if (auto* o = gameObject().FindChild("SideMenu")) sideMenuManager = o->GetComponent<SideMenuManager>();
  // Must follow the lookups above, because it works on the header object found there.
  MeasureLayout();
  if (headerClock) headerClock->Init(mainManager);
  if (sideMenuManager) sideMenuManager->Init(this);
  // Init resets the state below and may run again, but the listeners are added just once;
  // otherwise one tap would run its handler twice.
  if (!isWired_) {
    isWired_ = true;
    OnTap(menuButton, [this] { OnMenuButtonClicked(); });
    OnTap(exitButton, [this] { OnExitButtonClicked(); });
    OnTap(gameObject().FindChild("SafeArea/Header/PlayerCard/Background"), [this] { OnHiddenButtonClicked(); });
  }
  hbClickCount = 0;
  lastClickedHBTime = 0;
  isKeyboardOpen = false;
  isHBPasswordDone = false;
  SetVisible(false);
}

// Reads the header's geometry after applying its scale. If a needed part is missing, the earlier
// values stay as they are.
void NavScreenManager::MeasureLayout() {
  Platform::GameObject* safeArea = gameObject().FindChild("SafeArea");
  auto* safeRect = safeArea ? safeArea->GetComponent<Platform::RectTransform>() : nullptr;
  auto* headerRect = header ? header->GetComponent<Platform::RectTransform>() : nullptr;
  auto* overlayRect = gameObject().GetComponent<Platform::RectTransform>();
  if (!safeRect || !headerRect || !overlayRect) return;
  // The overlay is laid out before the safe area inside it, since the width read next depends on
  // both.
  overlayRect->ApplyLayout();
  safeRect->ApplyLayout();
  safeAreaWidth = safeRect->rect().width;
  // The header shrinks on a safe area narrower than the reference width but is not enlarged on a
  // wider one. At three quarters of that width the scale is 0.75.
  scale = std::clamp(safeAreaWidth / REFERENCE_WIDTH, 0.0f, 1.0f);
  scaleVector = {scale, scale, 1};
  header->transform().localScale = scaleVector;
  headerRect->ApplyLayout();
  headerAnchoredYPos = headerRect->anchoredPosition.y;
  headerRectHeight = headerRect->rect().height;
  headerScaledRectHeight = headerRectHeight * scale;
  // World positions include the scale, so they are read after it has been set and the header laid
  // out.
  headerCenterYPos = Core::Helper::GetWorldCentre(gameObject().FindChild("SafeArea/Header/Center")).y;
  headerBottomYPos = Core::Helper::GetWorldCentre(gameObject().FindChild("SafeArea/Header/Bottom")).y;
  Platform::Vec3 corners[4];
  safeRect->GetWorldCorners(corners);
  // Corner 0 is at the bottom and corner 1, used below, at the top, with y growing upwards.
  safeAreaEndYPos = corners[0].y;
  // Adds the strip above the safe area to the scaled header: a header of 200 under an overlay 2000
  // high with an upper anchor of 0.95 gives 200 + 100 = 300.
  headerBGHeightScreen = headerScaledRectHeight + overlayRect->rect().height * (1 - safeRect->anchorMax.y);
  // The background reaches from the top of the view down to the header's lower edge.
  Platform::Vec3 headerCorners[4];
  Platform::Vec3 overlayCorners[4];
  headerRect->GetWorldCorners(headerCorners);
  overlayRect->GetWorldCorners(overlayCorners);
  headerBGHeightWorld = overlayCorners[1].y - headerCorners[0].y;
}

void NavScreenManager::InitElements() {
  if (headerPlayerCard) headerPlayerCard->Init(this);
  // Emptied first, so a repeated call does not keep pointers to buttons from an earlier pass.
  headerInfoButtonDict.clear();
  if (auto* row = gameObject().FindChild("SafeArea/Header/InfoButtons")) {
    for (Platform::GameObject* child : row->children()) {
      auto* button = child->GetComponent<HeaderInfoButton>();
      if (!button) continue;
      // The type comes from the child's name in the scene, so renaming a child changes which
      // counter it is. Of two children with the same type, the later one takes the entry.
      const HeaderInfoButtonType type = HeaderInfoButton::TypeOfName(child->name);
      button->Init(this, type);
      headerInfoButtonDict[type] = button;
    }
  }
  // The counters can be refreshed only once the dictionary is filled.
  UpdateHeaderPlayerCardPicAndXP();
  UpdateHeaderInfoButtonCountTexts();
  if (headerClock) headerClock->InitElements();
  if (sideMenuManager) sideMenuManager->InitElements();
}

namespace {
Platform::RectTransform* SafeAreaRect(const Platform::GameObject& nav) {
  auto* safeArea = nav.FindChild("SafeArea");
  return safeArea ? safeArea->GetComponent<Platform::RectTransform>() : nullptr;
}
}  // namespace

// Lays out the safe area again and measures it now, unlike safeAreaWidth, which keeps the value
// from the last MeasureLayout. Without a safe area it answers with the reference width, which
// corresponds to a scale of 1.
float NavScreenManager::SafeAreaWidth() const {
  auto* rt = SafeAreaRect(gameObject());
  if (!rt) return REFERENCE_WIDTH;
  rt->ApplyLayout();
  return rt->size().x;
}

void NavScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

// Picks one row of flags for the state and then applies it to the parts. The flags are read at the
// moment of the call, so the game mode, the tutorial flag and the double rewards must be set
// before the state changes.
void NavScreenManager::SetScreenState(ScreenState state) {
  screenState = state;
  // These two states are stored but leave the header's parts as they were.
  if (state == ScreenState::NONE || state == ScreenState::CONSENT) return;
  const auto* game = mainManager ? mainManager->gameScreenManager : nullptr;
  const bool isClockDue = headerClock && headerClock->CheckIfGameModeNeedsClock();
  HeaderRow row{};
  switch (state) {
    case ScreenState::BINGO: {
      // Bingo opened over a game keeps the clock and the header background; opened elsewhere it
      // shows neither.
      const bool isOverGame = mainManager->bingoScreenManager->isOverlayBG;
      row = {false, true, true, true, false, true, isOverGame, isOverGame, false};
      break;
    }
    case ScreenState::CHEST_ROOM:
      row = {false, true, true, true, false, true, false, true, mainManager->chestRoomScreenManager->isProgDoubleRewards};
      break;
    case ScreenState::GAME: {
      const bool isTutorial = mainManager->tutorialScreenManager->isTutorialActive;
      // A tutorial game shows the logo and no buttons or counters, so the player has nothing in
      // the header to leave by. Multiplayer keeps the exit and menu buttons but drops the card and
      // the counters.
      if (game->mode == GameMode::PROGRESSION && isTutorial)
        row = {true, false, false, false, false, false, isClockDue, true, false};
      else if (game->mode == GameMode::MULTIPLAYER)
        row = {false, false, true, true, false, false, isClockDue, true, false};
      else
        row = {false, true, true, true, false, true, isClockDue, true,
               game->mode == GameMode::PROGRESSION && game->isProgressionDoubleRewards};
      break;
    }
    case ScreenState::LEVEL_MAP: row = {false, true, true, true, false, true, false, true, false}; break;
    case ScreenState::LOBBY: row = {false, true, false, true, true, true, false, false, false}; break;
    case ScreenState::MULTIPLAYER: row = {true, false, true, true, false, false, false, true, false}; break;
    // An empty row hides everything the header has.
    case ScreenState::PRESENT: row = {}; break;
    case ScreenState::STATS: row = {true, false, true, false, false, false, false, true, false}; break;
    case ScreenState::NONE:
    case ScreenState::CONSENT: break;
  }
  SetActive(logo, row.isLogo);
  if (headerPlayerCard) headerPlayerCard->gameObject().SetActive(row.isPlayerCard);
  SetNavButtonsVisible(row.isExit, row.isMenu);
  SetHeaderInfoButtonsVisible(row.isDailyChallenge, row.isOtherCounters);
  if (headerClock) headerClock->SetVisible(row.isClock);
  mainManager->SetHeaderBGVisible(row.isHeaderBG);
  UpdateHeaderInfoButtonCountTexts();
  if (headerPlayerCard) headerPlayerCard->SetDoubleRewardsBadgeIsActive(row.isDoubleRewards);
}

// The exit button has the outer place at -30. The menu button sits beside it at -230, or takes the
// outer place when there is no exit button.
void NavScreenManager::SetNavButtonsVisible(bool isExit, bool isMenu) {
  Place(exitButton, {-30, 0});
  if (isMenu) Place(menuButton, isExit ? Platform::Vec2{-230, 0} : Platform::Vec2{-30, 0});
  SetActive(exitButton, isExit);
  SetActive(menuButton, isMenu);
}

void NavScreenManager::SetHeaderInfoButtonsVisible(bool isDailyChallenge, bool isOthers) {
  auto find = [&](HeaderInfoButtonType type) -> Platform::GameObject* {
    auto it = headerInfoButtonDict.find(type);
    return it == headerInfoButtonDict.end() ? nullptr : &it->second->gameObject();
  };
  Place(find(HeaderInfoButtonType::DAILY_CHALLENGE), {377, 0});
  // The row closes up when the daily challenge is hidden: the other counters stand at 581, 780 and
  // 979 with it, and at 377, 576 and 775 without it.
  float x = isDailyChallenge ? 581.0f : 377.0f;
  for (HeaderInfoButtonType type : {HeaderInfoButtonType::HIGHLIGHTER, HeaderInfoButtonType::KEY,
                                    HeaderInfoButtonType::PRESENT}) {
    Place(find(type), {x, 37});
    x += 199;
  }
  SetActive(find(HeaderInfoButtonType::DAILY_CHALLENGE), isDailyChallenge);
  for (HeaderInfoButtonType type : {HeaderInfoButtonType::HIGHLIGHTER, HeaderInfoButtonType::KEY,
                                    HeaderInfoButtonType::PRESENT})
    SetActive(find(type), isOthers);
}

void NavScreenManager::UpdateHeaderPlayerCardPicAndXP() {
  if (!headerPlayerCard || !mainManager || !mainManager->multiplayerScreenManager) return;
  const auto& mp = *mainManager->multiplayerScreenManager;
  headerPlayerCard->SetPicAndXPBadge(mp.userID, mp.userName, mp.userPic, mp.userXP);
}

void NavScreenManager::UpdateHeaderInfoButtonCountTexts() {
  for (auto& [type, button] : headerInfoButtonDict) button->UpdateText();
}

void NavScreenManager::UpdateHeaderInfoButtonCountText(HeaderInfoButtonType type) {
  if (auto it = headerInfoButtonDict.find(type); it != headerInfoButtonDict.end()) it->second->UpdateText();
}

// Gives a default position when the type has no button, so a caller cannot tell that case from a
// real position.
Platform::Vec2 NavScreenManager::GetHeaderInfoButtonPos(HeaderInfoButtonType type) const {
  auto it = headerInfoButtonDict.find(type);
  return it == headerInfoButtonDict.end() ? Platform::Vec2{} : Core::Helper::GetWorldCentre(it->second->posTransform);
}

Platform::Vec2 NavScreenManager::GetMenuButtonPos() const { return Core::Helper::GetWorldCentre(menuButton); }

// When the game mode needs the clock, the header's lower limit is the clock's edge and not the
// header's own.
float NavScreenManager::GetHeaderBottomYPos() const {
  if (headerClock && headerClock->CheckIfGameModeNeedsClock()) return headerClock->GetBottomYPos();
  return headerBottomYPos;
}

Platform::Vec3 NavScreenManager::GetHeaderRTScale() const {
  return header ? header->transform().localScale : Platform::Vec3{1, 1, 1};
}

Platform::Vec2 NavScreenManager::GetHeaderClockPos() const { return headerClock ? headerClock->GetPos() : Platform::Vec2{}; }

bool NavScreenManager::CheckIfSideMenuIsShown() const { return sideMenuManager && sideMenuManager->isShown; }

void NavScreenManager::RebuildSideMenuButtons() {
  if (sideMenuManager) sideMenuManager->RebuildButtons();
}

void NavScreenManager::OnUpdateLanguage() {
  if (sideMenuManager) sideMenuManager->OnUpdateLanguage();
}

// Tests neither manager, so both must be set before any header tap is handled.
void NavScreenManager::PlayClickAndVibrate() {
  mainManager->audioManager->PlayClick();
  mainManager->vibrationManager->Vibrate();
}

void NavScreenManager::OnHeaderButtonClicked(HeaderInfoButtonType type) {
  // The whole row is dead during the tutorial, without a click sound. The checks further down come
  // after the sound, so those taps are heard even when they open nothing.
  if (mainManager->tutorialScreenManager->isTutorialActive) return;
  PlayClickAndVibrate();
  const bool isPlayScreen = screenState == ScreenState::BINGO || screenState == ScreenState::CHEST_ROOM ||
                            screenState == ScreenState::GAME || screenState == ScreenState::LEVEL_MAP ||
                            screenState == ScreenState::LOBBY;
  auto log = [&](const char* name) {
    if (mainManager->firebaseManager) mainManager->firebaseManager->AnalyticsLogCustomEvent(name);
  };
  switch (type) {
    case HeaderInfoButtonType::DAILY_CHALLENGE:
      if (screenState != ScreenState::LOBBY) return;
      log("top_menu_dailychallenge_clicked");
      // One dialog at a time: the counter opens nothing over another dialog.
      if (!mainManager->dialogsScreenManager->isShowing) mainManager->dialogsScreenManager->ShowDailyChallengeDialog();
      break;
    // The highlighter and key counters only report the tap; nothing opens.
    case HeaderInfoButtonType::HIGHLIGHTER:
      if (isPlayScreen) log("top_menu_highlighter_clicked");
      break;
    case HeaderInfoButtonType::KEY:
      if (isPlayScreen) log("top_menu_key_clicked");
      break;
    case HeaderInfoButtonType::PRESENT:
      if (!isPlayScreen) return;
      log("top_menu_present_clicked");
      // With no presents left the tap is still logged, but the present screen stays closed.
      if (mainManager->retentionManager->GetPresentCount() > 0) mainManager->ShowPresentScreen();
      break;
    case HeaderInfoButtonType::NONE: break;
  }
}

// Shared by the exit and menu buttons: a tap is dropped while the side menu is open, a rewarded ad
// is showing or the tutorial runs.
bool NavScreenManager::CheckIfNavButtonsHeld() const {
  return CheckIfSideMenuIsShown() || (mainManager->adsManager && mainManager->adsManager->isShowingRewardedAd) ||
         mainManager->tutorialScreenManager->isTutorialActive;
}

// What leaving means depends on the stored state. A game asks first through a dialog, bingo
// refuses while it is busy, the chest room handles its own exit, and the level map, statistics and
// multiplayer go to the lobby.
void NavScreenManager::OnExitButtonClicked() {
  if (CheckIfNavButtonsHeld()) return;
  PlayClickAndVibrate();
  auto* game = mainManager->gameScreenManager;
  using Core::Constants::CustomExitGameAction;
  switch (screenState) {
    case ScreenState::BINGO:
      if (!mainManager->bingoScreenManager->CheckIfBusy()) mainManager->HideBingoScreen();
      break;
    case ScreenState::CHEST_ROOM: mainManager->chestRoomScreenManager->Exit(); break;
    case ScreenState::GAME:
      if (game->CheckIfCanExitGame()) ShowLeaveGameDialog(CustomExitGameAction::NONE);
      break;
    case ScreenState::MULTIPLAYER:
      // Leaving from the friends panel is not logged as leaving multiplayer, though it goes to the
      // lobby as well.
      if (!mainManager->multiplayerScreenManager->CheckIfOnFriendsPanel() && mainManager->firebaseManager)
        mainManager->firebaseManager->AnalyticsLogCustomEvent("exit_multiplayer");
      mainManager->ToLobbyScreen();
      break;
    case ScreenState::LEVEL_MAP:
    case ScreenState::STATS: mainManager->ToLobbyScreen(); break;
    default: break;
  }
}

// The mode picks the dialog, and the action is handed on to it unchanged. In the remaining modes a
// game without a category shows no dialog.
void NavScreenManager::ShowLeaveGameDialog(Core::Constants::CustomExitGameAction action) {
  auto* game = mainManager->gameScreenManager;
  auto* dialogs = mainManager->dialogsScreenManager;
  if (game->mode == GameMode::MULTIPLAYER)
    dialogs->ShowExitMultiplayerDialog(action);
  else if (game->mode == GameMode::INFINITY_)
    dialogs->ShowExitInfinityDialog(action);
  else if (game->categoryDef)
    dialogs->ShowExitPuzzleDialog(*game->categoryDef, action);
}

void NavScreenManager::OnMenuButtonClicked() {
  if (CheckIfNavButtonsHeld()) return;
  PlayClickAndVibrate();
  // During a game that is not active the button clicks but the menu stays shut.
  if (screenState == ScreenState::GAME && !mainManager->gameScreenManager->isGameActive) return;
  if (sideMenuManager) sideMenuManager->ShowMenu();
}

// Counts quick taps on the player card's background in the lobby and opens the keyboard for the
// ads' debugging tools. Once the code has been accepted, a single tap opens them until Init runs
// again.
void NavScreenManager::OnHiddenButtonClicked() {
  if (screenState != ScreenState::LOBBY) return;
  if (isHBPasswordDone) {
    mainManager->adsManager->DebugAds();
    return;
  }
  const double now = mainManager->RealtimeSinceStartup();
  const double gap = now - lastClickedHBTime;
  // Stored before the test, so the limit applies to the gap between neighbouring taps and not to
  // the whole run.
  lastClickedHBTime = now;
  Platform::Log::Info("ads test - timeDiff: " + std::to_string(gap));
  if (gap > HIDDEN_TAP_SECONDS) {
    // A late tap is not lost: it counts as the first of a new run.
    hbClickCount = 1;
    return;
  }
  if (++hbClickCount < HIDDEN_TAP_COUNT) return;
  // Starts the count afresh, so opening the keyboard again takes a full run of taps.
  hbClickCount = 0;
  Platform::Log::Info("ads test - showing keyboard...");
  if (auto* keyboard = scene().Service<Platform::ScreenKeyboard>()) {
    keyboard->Open("");
    isKeyboardOpen = true;
  }
}

// Polls for the keyboard to close, as its text is read only after that. The first test ends the
// call at once while no entry is pending.
void NavScreenManager::Update() {
  if (isHBPasswordDone || !isKeyboardOpen) return;
  auto* keyboard = scene().Service<Platform::ScreenKeyboard>();
  if (!keyboard || keyboard->visible()) return;
  // The typed text is compared, never logged.
  const std::string typed = keyboard->text();
  // Cleared before the comparison, so each entry is compared once and a wrong one has to begin
  // again with the taps.
  isKeyboardOpen = false;
  auto* settings = scene().Service<Platform::Settings>();
  // A code in the settings replaces the built-in default, which also serves when there is no
  // settings service.
  const std::string code = settings ? settings->GetString("ads.debugAccessCode", DEFAULT_ADS_DEBUG_CODE)
                                    : std::string(DEFAULT_ADS_DEBUG_CODE);
  if (typed != code) return;
  isHBPasswordDone = true;
  mainManager->adsManager->DebugAds();
}

}  // namespace Tessarine::Screens

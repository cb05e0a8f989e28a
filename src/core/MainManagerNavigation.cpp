// MainManager's changes between screens: the slides, the instant changes and the overlays.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/PresentScreenManager.h"
#include "screens/StatsScreenManager.h"

namespace Tessarine::Core {

using Constants::GameMode;
using Constants::ScreenState;
using Constants::ScreenTransitionDirection;

// Returns true when the call has been queued, and the caller must then return without touching a
// screen. Callers pass a lambda that runs the same method again with the same arguments, so the
// source screen is read when the call finally runs. With no transition manager nothing counts as
// sliding.
bool MainManager::WaitForSlide(std::function<void()> call) {
  if (!screenTransitionManager || !screenTransitionManager->IsTransitioning()) return false;
  waitingNavigation.push_back(std::move(call));
  return true;
}

// Runs the queued calls in order until one of them starts a slide. With ShowPresentScreen,
// ToLobbyScreen and ToStatsScreen waiting, the first is instant and the loop goes on, the second
// slides, and the third stays queued until that slide's last callback comes back here.
void MainManager::RunWaitingNavigation() {
  while (!waitingNavigation.empty() && !screenTransitionManager->IsTransitioning()) {
    // Moved out and popped before it runs, because the call may itself add to the queue.
    auto call = std::move(waitingNavigation.front());
    waitingNavigation.pop_front();
    call();
  }
}

// The location is reported even while a dialog is showing; only the answer is then turned to
// false. Callers that skip this call therefore skip the report as well.
bool MainManager::CheckDynAud(const std::string& location) {
  const bool isDue = dialogsScreenManager->SetAndCheckIfNeedToShowDynAudDialog(location);
  return isDue && !dialogsScreenManager->isShowing;
}

// The switch has no default, so a compiler can warn when a new ScreenState is not handled. NONE
// and CONSENT have no screen to show here.
void MainManager::SetScreenVisible(ScreenState state, bool isVisible) {
  switch (state) {
    case ScreenState::BINGO: bingoScreenManager->SetVisible(isVisible); break;
    case ScreenState::CHEST_ROOM: chestRoomScreenManager->SetVisible(isVisible); break;
    case ScreenState::GAME: gameScreenManager->SetVisible(isVisible); break;
    case ScreenState::LEVEL_MAP: levelMapScreenManager->SetVisible(isVisible); break;
    case ScreenState::LOBBY: nuLobbyScreenManager->SetVisible(isVisible); break;
    case ScreenState::MULTIPLAYER: multiplayerScreenManager->SetVisible(isVisible); break;
    case ScreenState::PRESENT: presentScreenManager->SetVisible(isVisible); break;
    case ScreenState::STATS: statsScreenManager->SetVisible(isVisible); break;
    case ScreenState::NONE:
    case ScreenState::CONSENT: break;
  }
}

// For BINGO the lobby beneath has to be cleared first, because ClearBingoPrevScreen reads
// prevScreenState, which must still be there before the bingo's own Clear.
void MainManager::HideAndClear(ScreenState state) {
  // A lobby left beneath the bingo overlay goes with it.
  if (state == ScreenState::BINGO) ClearBingoPrevScreen();
  // Hidden before it is cleared, so that the emptied screen is not seen.
  SetScreenVisible(state, false);
  switch (state) {
    case ScreenState::BINGO: bingoScreenManager->Clear(); break;
    case ScreenState::CHEST_ROOM: chestRoomScreenManager->Clear(); break;
    case ScreenState::GAME: gameScreenManager->Clear(); break;
    case ScreenState::LEVEL_MAP: levelMapScreenManager->Clear(); break;
    case ScreenState::LOBBY: nuLobbyScreenManager->Clear(); break;
    case ScreenState::MULTIPLAYER: multiplayerScreenManager->Clear(); break;
    case ScreenState::PRESENT: presentScreenManager->Clear(); break;
    case ScreenState::STATS: statsScreenManager->Clear(); break;
    case ScreenState::NONE:
    case ScreenState::CONSENT: break;
  }
}

// Shared course of the sliding changes. The before step runs at once; the transition manager then
// gets three callbacks, which swap the screens, hide the target with the header, and show both
// again at the end. Only before is optional: setUp and done are called untested, so every caller
// has to supply them.
void MainManager::Slide(SlideSteps steps) {
  // A local copy that the before step takes by reference and may change, which decides what gets
  // cleared without altering the navigation state.
  ScreenState source = navScreenManager->screenState;
  // Tests the real source, ahead of any change made by the before step.
  if (source == ScreenState::LOBBY) nuLobbyScreenManager->PrepareForTransitionInAnim();
  // Runs ahead of the swap, while the old screen still holds its mode and result; after
  // HideAndClear these could no longer be relied on.
  const bool isDynAud = steps.before ? steps.before(source) : false;
  // A source that the caller did not list is neither hidden nor cleared by the swap.
  const bool isSourceCleared =
      std::find(steps.swapSources.begin(), steps.swapSources.end(), source) != steps.swapSources.end();
  // Captured by value, like source and isDynAud, because the callbacks can outlive this call and
  // its steps.
  const ScreenState state = steps.state;
  screenTransitionManager->StartTransition(
      steps.direction,
      [this, source, isSourceCleared, state, setUp = std::move(steps.setUp)] {
        // Has to come before setUp. Going from bingo to the lobby, HideAndClear also clears the
        // lobby beneath the card, and would wipe it again if setUp had already filled it.
        if (isSourceCleared) HideAndClear(source);
        setUp();
        // Until this line the state still names the old screen.
        navScreenManager->SetScreenState(state);
      },
      [this, state] {
        // The target and the header are taken out of view here and come back together in the last
        // callback.
        SetScreenVisible(state, false);
        navScreenManager->SetVisible(false);
      },
      [this, state, isDynAud, done = std::move(steps.done)] {
        SetScreenVisible(state, true);
        navScreenManager->SetVisible(true);
        // Runs with the target visible, so it may open dialogs or start the game.
        done(isDynAud);
        // Last, so that a waiting call starts from the finished screen. It relies on
        // IsTransitioning being false by now; otherwise the queue stays as it is.
        RunWaitingNavigation();
      });
}

// ---------------------------------------------------------------------------------------------
// The slides

void MainManager::ToLobbyScreen() {
  // The answer of the before step travels through Slide to done, and from there to
  // OnEnterLobbyScreen, which shows the dynAud dialog only if no other rule acts.
  if (WaitForSlide([this] { ToLobbyScreen(); })) return;
  Slide({.direction = ScreenTransitionDirection::RIGHT,
         .before =
             [this](ScreenState& source) {
               // Reported on each return to the lobby. The more specific locations below are asked
               // only when this one gave false.
               bool d = CheckDynAud("lobby-return");
               // A multiplayer game belongs to the multiplayer screen: with GAME and MULTIPLAYER
               // here, the source becomes MULTIPLAYER, so the switch plays the cancel sound and
               // the swap clears multiplayerScreenManager, not gameScreenManager.
               if (source == ScreenState::GAME && gameScreenManager->mode == GameMode::MULTIPLAYER)
                 source = ScreenState::MULTIPLAYER;
               switch (source) {
                 case ScreenState::CHEST_ROOM:
                   if (!d && chestRoomScreenManager->source == Constants::ChestRoomSource::DAILY_PUZZLE)
                     d = CheckDynAud("daily-puzzle-completed");
                   break;
                 case ScreenState::GAME:
                   // An unfinished puzzle plays the cancel sound and asks nothing more. A finished
                   // INFINITE one asks for its own location, provided lobby-return was not due.
                   if (!gameScreenManager->isPuzzleCompleted) {
                     audioManager->PlayPuzzleCancel();
                   } else if (!d && gameScreenManager->mode == GameMode::INFINITE) {
                     d = CheckDynAud("infinite-puzzle-completed");
                   } else if (!d && gameScreenManager->mode == GameMode::TEMP_PROGRESSION_UNLOCK) {
                     d = CheckDynAud("prog-puzzle-completed");
                   }
                   break;
                 case ScreenState::MULTIPLAYER: audioManager->PlayPuzzleCancel(); break;
                 // Slide prepares only the lobby on leaving, so the stats screen is prepared here.
                 case ScreenState::STATS: statsScreenManager->PrepareForTransitionInAnim(); break;
                 default: break;
               }
               return d;
             },
         .swapSources = {ScreenState::BINGO, ScreenState::CHEST_ROOM, ScreenState::GAME, ScreenState::LEVEL_MAP,
                         ScreenState::MULTIPLAYER, ScreenState::STATS},
         .setUp =
             [this] {
               nuLobbyScreenManager->Set();
               nuLobbyScreenManager->SetVisible(true);
             },
         .state = ScreenState::LOBBY,
         .done =
             [this](bool isDynAud) {
               // The lobby finishes its own entry first, so that a dialog opens over a settled
               // screen.
               nuLobbyScreenManager->OnTransitionInAnimDone();
               OnEnterLobbyScreen(isDynAud);
             }});
}

// The category pointer is kept through the wait and the slide, so what it points to must live
// until the slide has ended.
void MainManager::ToLevelMapScreen(const Content::CategoryDef* categoryDef, bool isInfinityGame,
                                   bool isFromBingoScreen) {
  if (WaitForSlide([=, this] { ToLevelMapScreen(categoryDef, isInfinityGame, isFromBingoScreen); })) return;
  // Decides the direction only: from the lobby or bingo the map comes in as a step forward, from
  // elsewhere, such as a game or the chest room, as a step back. Slide reads the source again for
  // itself.
  const ScreenState source = navScreenManager->screenState;
  const bool isFromFront = source == ScreenState::BINGO || source == ScreenState::LOBBY;
  Slide({.direction = isFromFront ? ScreenTransitionDirection::LEFT : ScreenTransitionDirection::RIGHT,
         .before =
             [this](ScreenState& from) {
               if (from != ScreenState::GAME) return false;
               const GameMode mode = gameScreenManager->mode;
               if (!gameScreenManager->isPuzzleCompleted) {
                 audioManager->PlayPuzzleCancel();
                 // A progression puzzle left while still active is a plain exit: the && stops
                 // before CheckDynAud and no failure is reported. One that ended unsolved has
                 // isGameActive false and asks for prog-puzzle-failed.
                 return !gameScreenManager->isGameActive && mode == GameMode::PROGRESSION &&
                        CheckDynAud("prog-puzzle-failed");
               }
               if (mode == GameMode::PROGRESSION) return CheckDynAud("prog-puzzle-completed");
               // INFINITY_ is a mode of its own, separate from INFINITE, whose completion
               // ToLobbyScreen handles.
               if (mode == GameMode::INFINITY_) return CheckDynAud("infinity-puzzle-completed");
               return false;
             },
         .swapSources = {ScreenState::BINGO, ScreenState::CHEST_ROOM, ScreenState::GAME, ScreenState::LOBBY},
         .setUp =
             [=, this] {
               levelMapScreenManager->Set(categoryDef, isInfinityGame, isFromBingoScreen);
               levelMapScreenManager->SetVisible(true);
             },
         .state = ScreenState::LEVEL_MAP,
         .done =
             [this](bool isDynAud) {
               levelMapScreenManager->OnTransitionInAnimDone();
               // A dialog opened from the queue during the slide keeps the screen to itself.
               if (isDynAud && !tutorialScreenManager->isTutorialActive && !dialogsScreenManager->isShowing)
                 dialogsScreenManager->ShowDynAudDialog();
             }});
}

// Serves both the progression and the infinity game. For an infinity game only the category and
// the extra seconds reach the game screen; the other flags are not used.
void MainManager::ToProgressionGameScreen(const Content::CategoryDef* categoryDef, bool isInfinityGame,
                                          int extraSeconds, bool isProgressionDoubleRewards,
                                          bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen) {
  if (WaitForSlide([=, this] {
        ToProgressionGameScreen(categoryDef, isInfinityGame, extraSeconds, isProgressionDoubleRewards,
                                isTrackPlayNowPuzzleComplete, isFromBingoScreen);
      }))
    return;
  // No before step, so done ignores its flag; the started location is asked for once the game is
  // on screen.
  Slide({.direction = ScreenTransitionDirection::LEFT,
         .swapSources = {ScreenState::LOBBY, ScreenState::LEVEL_MAP, ScreenState::CHEST_ROOM},
         .setUp =
             [=, this] {
               if (categoryDef && isInfinityGame)
                 gameScreenManager->SetInfinityGame(*categoryDef, extraSeconds);
               else if (categoryDef)
                 gameScreenManager->SetProgressionGame(*categoryDef, extraSeconds, isProgressionDoubleRewards,
                                                       isTrackPlayNowPuzzleComplete, isFromBingoScreen);
               gameScreenManager->SetVisible(true);
             },
         .state = ScreenState::GAME,
         .done =
             [this, isInfinityGame](bool) {
               gameScreenManager->SetGameAsActive();
               // During the tutorial its next step takes the place of the dialog, and the started
               // location is not reported at all.
               if (tutorialScreenManager->isTutorialActive)
                 tutorialScreenManager->NextStep();
               else if (CheckDynAud(isInfinityGame ? "infinity-puzzle-started" : "prog-puzzle-started"))
                 dialogsScreenManager->ShowDynAudDialog();
             }});
}

// Open to the lobby and bingo as swapped sources; from bingo, HideAndClear also clears a lobby
// left beneath the card.
void MainManager::ToInfiniteGameScreen(const Content::CategoryDef* categoryDef, Constants::GameDifficulty difficulty,
                                       bool isFromBingoScreen) {
  if (WaitForSlide([=, this] { ToInfiniteGameScreen(categoryDef, difficulty, isFromBingoScreen); })) return;
  Slide({.direction = ScreenTransitionDirection::LEFT,
         .swapSources = {ScreenState::LOBBY, ScreenState::BINGO},
         .setUp =
             [=, this] {
               if (categoryDef) gameScreenManager->SetInfiniteGame(difficulty, *categoryDef, isFromBingoScreen);
               gameScreenManager->SetVisible(true);
             },
         .state = ScreenState::GAME,
         .done =
             [this](bool) {
               gameScreenManager->SetGameAsActive();
               // One dialog at most: the free hints are considered only when the dynAud check
               // gives false.
               if (CheckDynAud("infinite-puzzle-started"))
                 dialogsScreenManager->ShowDynAudDialog();
               else if (gameScreenManager->CheckIfCanShowFreeHintsDialog())
                 dialogsScreenManager->ShowFreeHintsDialog();
             }});
}

// This mode asks for no location at its start; its completion is asked for in ToLobbyScreen when
// the player goes back.
void MainManager::ToTempProgressionUnlockGameScreen(const Content::CategoryDef* categoryDef, int levelNum,
                                                    bool isTrackPlayNowPuzzleComplete, bool isFromBingoScreen) {
  if (WaitForSlide([=, this] {
        ToTempProgressionUnlockGameScreen(categoryDef, levelNum, isTrackPlayNowPuzzleComplete, isFromBingoScreen);
      }))
    return;
  Slide({.direction = ScreenTransitionDirection::LEFT,
         .swapSources = {ScreenState::LOBBY, ScreenState::BINGO},
         .setUp =
             [=, this] {
               if (categoryDef)
                 gameScreenManager->SetTempProgressionUnlockGame(*categoryDef, levelNum, isTrackPlayNowPuzzleComplete,
                                                                 isFromBingoScreen);
               gameScreenManager->SetVisible(true);
             },
         .state = ScreenState::GAME,
         .done = [this](bool) { gameScreenManager->SetGameAsActive(); }});
}

// Takes no category, and swaps out the lobby alone. The chest room reached after such a puzzle
// makes ToLobbyScreen ask for daily-puzzle-completed.
void MainManager::ToDailyPuzzleGameScreen() {
  if (WaitForSlide([this] { ToDailyPuzzleGameScreen(); })) return;
  Slide({.direction = ScreenTransitionDirection::LEFT,
         .swapSources = {ScreenState::LOBBY},
         .setUp =
             [this] {
               gameScreenManager->SetDailyPuzzleGame();
               gameScreenManager->SetVisible(true);
             },
         .state = ScreenState::GAME,
         .done =
             [this](bool) {
               gameScreenManager->SetGameAsActive();
               if (CheckDynAud("daily-puzzle-started")) dialogsScreenManager->ShowDynAudDialog();
             }});
}

// Like the daily puzzle it starts from the lobby, but done only activates the game and opens no
// dialog.
void MainManager::ToFreeHighlightersGameScreen() {
  if (WaitForSlide([this] { ToFreeHighlightersGameScreen(); })) return;
  Slide({.direction = ScreenTransitionDirection::LEFT,
         .swapSources = {ScreenState::LOBBY},
         .setUp =
             [this] {
               gameScreenManager->SetFreeHighlightersGame();
               gameScreenManager->SetVisible(true);
             },
         .state = ScreenState::GAME,
         .done = [this](bool) { gameScreenManager->SetGameAsActive(); }});
}

void MainManager::ToStatsScreen() {
  if (WaitForSlide([this] { ToStatsScreen(); })) return;
  Slide({.direction = ScreenTransitionDirection::LEFT,
         .before =
             [this](ScreenState& source) {
               // Same change of source as in ToLobbyScreen, so that leaving a multiplayer game
               // clears the multiplayer screen.
               if (source == ScreenState::GAME && gameScreenManager->mode == GameMode::MULTIPLAYER)
                 source = ScreenState::MULTIPLAYER;
               // No dialog is asked for on the way to the stats, so the flag is false.
               return false;
             },
         .swapSources = {ScreenState::BINGO, ScreenState::CHEST_ROOM, ScreenState::GAME, ScreenState::LEVEL_MAP,
                         ScreenState::LOBBY, ScreenState::MULTIPLAYER},
         .setUp =
             [this] {
               statsScreenManager->SetVisible(true);
               statsScreenManager->Set();
             },
         .state = ScreenState::STATS,
         .done = [this](bool) { statsScreenManager->OnTransitionInAnimDone(); }});
}

// ---------------------------------------------------------------------------------------------
// The instant changes

void MainManager::ToChestRoomScreen(Constants::ChestRoomSource source, const Content::CategoryDef* progSourceCategoryDef,
                                    bool isProgDoubleRewards) {
  // An instant change has to wait too: the last callback of a running slide would otherwise show
  // that slide's target over this screen.
  if (WaitForSlide([=, this] { ToChestRoomScreen(source, progSourceCategoryDef, isProgDoubleRewards); })) return;
  const ScreenState from = navScreenManager->screenState;
  // Only a game or the lobby is torn down here; from another screen nothing is hidden or cleared.
  if (from == ScreenState::GAME) HideAndClear(ScreenState::GAME);
  if (from == ScreenState::LOBBY) {
    // Slide does this for the lobby on the sliding changes; the instant ones have to do it
    // themselves.
    nuLobbyScreenManager->PrepareForTransitionInAnim();
    HideAndClear(ScreenState::LOBBY);
  }
  chestRoomScreenManager->Set(source, progSourceCategoryDef, isProgDoubleRewards);
  chestRoomScreenManager->SetVisible(true);
  navScreenManager->SetScreenState(ScreenState::CHEST_ROOM);
}

// Only the lobby is cleared on the way in. There is no slide, hence no done step, and the state
// changes before the method returns.
void MainManager::ToMultiplayerPlayFriendsScreen() {
  if (WaitForSlide([this] { ToMultiplayerPlayFriendsScreen(); })) return;
  if (navScreenManager->screenState == ScreenState::LOBBY) {
    nuLobbyScreenManager->PrepareForTransitionInAnim();
    HideAndClear(ScreenState::LOBBY);
  }
  multiplayerScreenManager->SetVisible(true);
  multiplayerScreenManager->SetPlayFriends();
  navScreenManager->SetScreenState(ScreenState::MULTIPLAYER);
}

void MainManager::ToMultiplayerQuickMatchScreen(const std::string& roomID) {
  // The capture copies the string itself, not the reference, so a queued call does not depend on
  // the caller's roomID staying alive.
  if (WaitForSlide([=, this] { ToMultiplayerQuickMatchScreen(roomID); })) return;
  switch (const ScreenState from = navScreenManager->screenState) {
    // Accepted as a source with nothing to clear, so a match can open before another screen has
    // been shown.
    case ScreenState::NONE: break;
    case ScreenState::CHEST_ROOM:
    case ScreenState::GAME:
    case ScreenState::LEVEL_MAP: HideAndClear(from); break;
    case ScreenState::LOBBY:
      nuLobbyScreenManager->PrepareForTransitionInAnim();
      HideAndClear(from);
      break;
    // Cleared but not hidden, since the same screen is shown again just below with the new match.
    case ScreenState::MULTIPLAYER: multiplayerScreenManager->Clear(); break;
    // BINGO, CONSENT, PRESENT and STATS end here. Nothing has been changed by then, so the current
    // screen stays.
    default: Platform::Log::Warn("not proceeding - invalid source screen state"); return;
  }
  multiplayerScreenManager->SetVisible(true);
  multiplayerScreenManager->SetQuickMatch(roomID);
  navScreenManager->SetScreenState(ScreenState::MULTIPLAYER);
}

// ---------------------------------------------------------------------------------------------
// The overlays

void MainManager::ShowBingoScreen(bool isOverlayBG, bool isCollect) {
  if (WaitForSlide([=, this] { ShowBingoScreen(isOverlayBG, isCollect); })) return;
  // Opened again while it is up, the card keeps the screen it came from, so that back leads there.
  const ScreenState current = navScreenManager->screenState;
  const ScreenState source = current == ScreenState::BINGO ? bingoScreenManager->prevScreenState : current;
  // With isOverlayBG the lobby or game stays in view behind the card; otherwise it is hidden. It
  // is not cleared either way, which lets HideBingoScreen bring it back as it was.
  if (source == ScreenState::LOBBY || source == ScreenState::GAME) SetScreenVisible(source, isOverlayBG);

  // Over the dialogs when the screen beneath stays in view, else under the header.
  Platform::GameObject& bingo = bingoScreenManager->gameObject();
  if (isOverlayBG) {
    const int dialogsIndex = dialogsScreenManager->gameObject().GetSiblingIndex();
    // With bingo at 3 and the dialogs at 7, taking index 7 shifts the dialogs to 6, and the card
    // lies over them. A card already at 9 must not move: taking 7 would push the dialogs to 8,
    // above it.
    if (bingo.GetSiblingIndex() < dialogsIndex) bingo.SetSiblingIndex(dialogsIndex);
  } else {
    const int headerIndex = navScreenManager->gameObject().GetSiblingIndex();
    // The mirror case: with bingo at 9 and the header at 5, taking 5 moves the header to 6, above
    // the card. A card already below the header is left alone, since moving it up would put it on
    // top.
    if (headerIndex < bingo.GetSiblingIndex()) bingo.SetSiblingIndex(headerIndex);
  }

  // Gets the resolved source and not the current state; on reopening, the current state is BINGO
  // and would lead back to the card itself.
  bingoScreenManager->Set(source, isOverlayBG, isCollect);
  bingoScreenManager->SetVisible(true);
  navScreenManager->SetScreenState(ScreenState::BINGO);
}

void MainManager::HideBingoScreen() {
  if (WaitForSlide([this] { HideBingoScreen(); })) return;
  // Read before Clear, so that the way back does not depend on what Clear leaves.
  const ScreenState prev = bingoScreenManager->prevScreenState;
  bingoScreenManager->SetVisible(false);
  bingoScreenManager->Clear();
  // Only the lobby and the game can have been hidden by ShowBingoScreen, so only these two are
  // shown again.
  if (prev == ScreenState::LOBBY) nuLobbyScreenManager->SetVisible(true);
  if (prev == ScreenState::GAME) {
    // The counters are refreshed only for a game still running, and before it comes back into
    // view.
    if (gameScreenManager->isGameActive) {
      gameScreenManager->UpdatePresentCountText();
      gameScreenManager->UpdateHighlighterCountText();
    }
    gameScreenManager->SetVisible(true);
    // A bingo opened from a finished puzzle completes it now.
    if (gameScreenManager->CheckIfAllItemsFound()) gameScreenManager->OnAllItemsFound();
  }
  // Comes last, so screenState is still BINGO when OnAllItemsFound is called above.
  navScreenManager->SetScreenState(prev);
}

// Called from HideAndClear when the card is left for another screen instead of being closed. Only
// a lobby beneath is cleared, and it is prepared here because Slide saw BINGO, not LOBBY, as the
// source.
void MainManager::ClearBingoPrevScreen() {
  if (bingoScreenManager->prevScreenState != ScreenState::LOBBY) return;
  nuLobbyScreenManager->PrepareForTransitionInAnim();
  nuLobbyScreenManager->Clear();
}

void MainManager::ShowPresentScreen() {
  if (WaitForSlide([this] { ShowPresentScreen(); })) return;
  // The screen beneath is hidden but not cleared, so HidePresentScreen can show it again with its
  // content.
  switch (const ScreenState source = navScreenManager->screenState) {
    case ScreenState::BINGO:
    case ScreenState::CHEST_ROOM:
    case ScreenState::LEVEL_MAP:
    case ScreenState::LOBBY: SetScreenVisible(source, false); break;
    case ScreenState::GAME:
      // A game that is not active refuses the present screen; this return comes before a change is
      // made.
      if (!gameScreenManager->isGameActive) return;
      gameScreenManager->SetVisible(false);
      break;
    default: break;
  }
  // Must precede SetScreenState, or the present screen would be told to go back to PRESENT.
  // Overlays can nest: from lobby to bingo to present, this passes BINGO while the card keeps
  // LOBBY, so closing both leads back step by step.
  presentScreenManager->Set(navScreenManager->screenState);
  presentScreenManager->SetVisible(true);
  navScreenManager->SetScreenState(ScreenState::PRESENT);
}

void MainManager::HidePresentScreen() {
  if (WaitForSlide([this] { HidePresentScreen(); })) return;
  // Taken before Clear, as in HideBingoScreen.
  const ScreenState prev = presentScreenManager->prevScreenState;
  presentScreenManager->SetVisible(false);
  presentScreenManager->Clear();
  switch (prev) {
    case ScreenState::GAME:
      gameScreenManager->UpdatePresentCountText();
      gameScreenManager->UpdateHighlighterCountText();
      // The game only adds its counter refresh and then shares the step that shows the hidden
      // screen again.
      [[fallthrough]];
    case ScreenState::BINGO:
    case ScreenState::CHEST_ROOM:
    case ScreenState::LEVEL_MAP:
    case ScreenState::LOBBY: SetScreenVisible(prev, true); break;
    // Other screens were not hidden by ShowPresentScreen, so there is nothing to show; the state
    // still goes back to them.
    default: break;
  }
  navScreenManager->SetScreenState(prev);
}

void MainManager::SetHeaderBGVisible(bool isVisible) {
  // Without a header background the call does nothing.
  if (headerBGTransform) headerBGTransform->SetActive(isVisible);
}

}  // namespace Tessarine::Core

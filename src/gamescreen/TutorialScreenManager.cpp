/*
 * Walks a new player through a numbered series of hints drawn over the lobby and the puzzle.
 * StartTutorial either marks the tutorial done at once or resets the step number and calls
 * NextStep, which clears the previous hint and lets TypeOneNextStep show the new one. Init must
 * have run first, as it looks up the blockers, bubbles and hand that the steps use. Hand movements
 * share one tween id, through which HideAll stops them. Hints over the board also raise the root
 * canvas, and HideAll lowers it again. Step 7 saves completion and hides its bubble after a delay.
 */
#include "gamescreen/TutorialScreenManager.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

namespace {

using Platform::Vec2;
using Platform::Vec3;

constexpr float kHandFadeSeconds = 0.9f;
// World units the hand covers in a second on a swipe.
constexpr float kHandSwipeSpeed = 6;
constexpr float kHandNudgeSeconds = 0.6f;
constexpr float kHandHighlighterDegrees = -80;
// The room between the clock's bottom and the tip of the bubble that points at it, in world units.
constexpr float kBubbleClockGap = 0.05f;
// Distance of the choose-category bubble above the open row's lower edge, in overlay units.
constexpr float kChooseCategoryBubbleGap = 450;

// Gives null when the object or its RectTransform is missing; the helpers and steps check for
// that, so an incomplete scene loses a hint instead of crashing.
Platform::RectTransform* RectAt(Platform::GameObject& root, std::string_view path) {
  Platform::GameObject* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::RectTransform>() : nullptr;
}

void Show(Platform::RectTransform* rt, bool isShown) {
  if (rt) rt->gameObject().SetActive(isShown);
}

// Places a UI object's pivot on a world point, keeping its depth on the canvas.
void PlaceAtWorld(Platform::RectTransform* rt, Vec2 world) {
  if (!rt) return;
  // Only x and y come from the caller; the old z is written back so the object stays on its canvas
  // plane.
  const Vec3 at = rt->transform().position();
  rt->transform().SetPosition({world.x, world.y, at.z});
}

void SetText(Platform::RectTransform* bubble, const std::string& text) {
  Platform::GameObject* o = bubble ? bubble->gameObject().FindChild("Text") : nullptr;
  if (auto* label = o ? o->GetComponent<Platform::Text>() : nullptr) label->text = text;
}

}  // namespace

void TutorialScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (mainManager) {
    retentionManager = mainManager->retentionManager;
    firebaseManager = mainManager->firebaseManager;
    nuLobbyScreenManager = mainManager->nuLobbyScreenManager;
    gameScreenManager = mainManager->gameScreenManager;
  }
  Platform::GameObject& root = gameObject();
  stepOneBlockerRT = RectAt(root, "StepOneBlocker");
  topBlockerRT = RectAt(root, "StepOneBlocker/TopBlocker");
  bottomBlockerRT = RectAt(root, "StepOneBlocker/BottomBlocker");
  bubbleChooseCategoryRT = RectAt(root, "BubbleChooseCategory");
  bubbleFindSwipeRT = RectAt(root, "BubbleFindSwipe");
  bubbleFinishBeforeTimeRT = RectAt(root, "BubbleFinishBeforeTime");
  bubbleStuckHighlighterRT = RectAt(root, "BubbleStuckHighlighter");
  handRT = RectAt(root, "Hand");
  handImage = handRT ? handRT->gameObject().GetComponent<Platform::Image>() : nullptr;

  if (auto* own = root.GetComponent<Platform::RectTransform>()) {
    // The layout is applied before the width is read, since the scale below depends on the
    // laid-out size.
    own->ApplyLayout();
    widthScale = own->rect().width / REFERENCE_WIDTH;
  }
  // Narrower screens shrink the bubbles and the hand in proportion, so half the reference width
  // gives 0.5. Wider ones leave the sizes as they are.
  if (widthScale < 1) {
    for (Platform::RectTransform* rt :
         {bubbleChooseCategoryRT, bubbleFindSwipeRT, bubbleFinishBeforeTimeRT, bubbleStuckHighlighterRT, handRT})
      if (rt) rt->transform().localScale = {widthScale, widthScale, 1};
  }
  isTutorialActive = false;
  // Needs the lookups above, because it hides the objects they found.
  HideAll();
  SetVisible(false);
}

void TutorialScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void TutorialScreenManager::StartTutorial() {
  const int64_t configured =
      firebaseManager ? firebaseManager->RemoteConfigGetNumber(Core::Constants::FRBS_RMTCFG_KEY_TUTFLOW_TYPE) : 1;
  // Flow 1 is the only one there is: any other value would leave a tutorial that never ends,
  // with the header's buttons deaf and the level map starting levels by itself.
  flowType = configured == 0 ? 0 : 1;
  // NextStep increments before it acts, so starting from 0 makes step 1 the first one shown.
  stepNum = 0;
  isTutorialActive = true;
  if (flowType != 0) {
    if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("tutorial_begin");
    SetBubbleTexts();
    SetVisible(true);
    NextStep();
    return;
  }
  // Flow 0 skips the tutorial: it is saved as done without a step being shown, and the active flag
  // set above is taken back.
  if (retentionManager) {
    retentionManager->SetTutorialAsDone();
    retentionManager->SaveLocalData();
  }
  isTutorialActive = false;
}

// Clearing comes before showing, so a step states only what it adds. A number without a case of
// its own, such as 6, simply leaves the screen free of hints.
void TutorialScreenManager::NextStep() {
  ++stepNum;
  HideAll();
  if (flowType == 1) TypeOneNextStep();
}

void TutorialScreenManager::HideAll() {
  if (auto* tweens = scene().Service<Platform::TweenManager>()) tweens->Kill(Core::Constants::TWEEN_ID_TUTORIAL);
  for (Platform::RectTransform* rt : {stepOneBlockerRT, bubbleChooseCategoryRT, bubbleFindSwipeRT,
                                      bubbleFinishBeforeTimeRT, bubbleStuckHighlighterRT, handRT})
    Show(rt, false);
  // A fade killed halfway leaves the hand partly transparent; white restores full opacity for the
  // next step that shows it.
  if (handImage) handImage->color = Platform::Color::White();
  RaiseOverBoard(false);
}

void TutorialScreenManager::HideAllAfterDelay(float secondsDelay) {
  // Stopping the earlier wait keeps at most one hide pending, and a new call restarts the
  // countdown.
  StopRoutine(hideRoutine);
  hideRoutine = StartRoutine(HideAllAfterDelayRoutine(secondsDelay));
}

Platform::Routine TutorialScreenManager::HideAllAfterDelayRoutine(float secondsDelay) {
  co_await Platform::WaitForSeconds(secondsDelay);
  HideAll();
}

// Expects the hand to stand at startPos already, as the first swipe moves it from wherever it is.
// Each round fades in, swipes, fades out and jumps back while invisible. After HideAll the hand is
// opaque, so the first fade-in acts as a pause of 0.9 seconds. After the last round the hand stays
// active but transparent.
void TutorialScreenManager::AnimateHand(Vec2 startPos, Vec2 endPos) {
  if (!handRT || !handImage) return;
  Platform::Transform& hand = handRT->transform();
  const float z = hand.position().z;
  // Speed is constant, not duration: a word 3 units long takes 0.5 seconds, one of 6 units a full
  // second.
  const float swipeSeconds = (endPos - startPos).Length() / kHandSwipeSpeed;
  Platform::Sequence sequence = Platform::NewSequence(*this);
  for (int round = 0; round < HAND_ROUNDS; ++round) {
    sequence.Append(Platform::Fade(*handImage, 1, kHandFadeSeconds).SetEase(Platform::Ease::Linear))
        .Append(Platform::Move(hand, {endPos.x, endPos.y, z}, swipeSeconds).SetEase(Platform::Ease::Linear))
        .Append(Platform::Fade(*handImage, 0, kHandFadeSeconds).SetEase(Platform::Ease::Linear))
        .AppendCallback([&hand, startPos, z] { hand.SetPosition({startPos.x, startPos.y, z}); });
  }
  // Without this id HideAll could not stop the swipe when the step changes.
  sequence.SetId(Core::Constants::TWEEN_ID_TUTORIAL);
}

void TutorialScreenManager::TypeOneNextStep() {
  switch (stepNum) {
    case 1: {
      float topHeight = 0, bottomHeight = 0;
      // The lobby fills in both heights, which size the blockers above and below the area left
      // open; without a lobby they stay 0.
      if (nuLobbyScreenManager) nuLobbyScreenManager->OnTutorialStart(topHeight, bottomHeight);
      if (topBlockerRT) topBlockerRT->SetSizeDelta({topBlockerRT->sizeDelta.x, topHeight});
      if (bottomBlockerRT) bottomBlockerRT->SetSizeDelta({bottomBlockerRT->sizeDelta.x, bottomHeight});
      Show(stepOneBlockerRT, true);
      if (bubbleChooseCategoryRT) {
        const float halfHeight =
            bubbleChooseCategoryRT->rect().height * bubbleChooseCategoryRT->transform().localScale.y * 0.5f;
        // The half height is scaled because the bubble may have been shrunk in Init. With a bottom
        // height of 300, a bubble 200 high and scale 1, y becomes 300 + 450 + 100 = 850.
        bubbleChooseCategoryRT->SetAnchoredPosition({0, bottomHeight + kChooseCategoryBubbleGap + halfHeight});
        Show(bubbleChooseCategoryRT, true);
      }
      break;
    }
    // Shows nothing; NextStep has already removed the blockers and the bubble of step 1.
    case 2:
      if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("tutorial_category_selected");
      break;
    case 3:
      // Needed in each step that draws over the board, since the HideAll in NextStep has just
      // lowered the interface.
      RaiseOverBoard(true);
      if (gameScreenManager) PlaceAtWorld(bubbleFindSwipeRT, gameScreenManager->GetTapePos());
      Show(bubbleFindSwipeRT, true);
      ShowHandOnRandomWord();
      break;
    case 4:
      RaiseOverBoard(true);
      ShowHandOnRandomWord();
      break;
    case 5: {
      if (!gameScreenManager) break;
      RaiseOverBoard(true);
      const Vec2 tape = gameScreenManager->GetTapePos();
      if (bubbleStuckHighlighterRT) {
        // The shift left follows the bubble's scale: one world unit at scale 1, 0.8 at scale 0.8.
        PlaceAtWorld(bubbleStuckHighlighterRT, {tape.x - bubbleStuckHighlighterRT->transform().localScale.x, tape.y});
        Show(bubbleStuckHighlighterRT, true);
      }
      if (!handRT) break;
      Platform::Transform& hand = handRT->transform();
      const Vec2 scale{hand.localScale.x, hand.localScale.y};
      const Vec2 highlighter = gameScreenManager->GetHighlighterPos();
      // The offsets scale with the hand. At scale 1 and a highlighter at (4, -6), the hand starts
      // at (2.2, -6.5) and nudges to (2.7, -6).
      const Vec2 from{highlighter.x - 1.8f * scale.x, highlighter.y - 0.5f * scale.y};
      const Vec2 to = from + scale * 0.5f;
      PlaceAtWorld(handRT, from);
      hand.localRotationZ = kHandHighlighterDegrees;
      Show(handRT, true);
      // Loops back and forth without end, so only a kill through the id, as in HideAll, stops it.
      Platform::Move(hand, {to.x, to.y, hand.position().z}, kHandNudgeSeconds)
          .SetEase(Platform::Ease::Linear)
          .SetLoops(-1, Platform::LoopType::Yoyo)
          .SetId(Core::Constants::TWEEN_ID_TUTORIAL);
      break;
    }
    case 7: {
      if (gameScreenManager && bubbleFinishBeforeTimeRT) {
        RaiseOverBoard(true);
        const Vec2 clock = gameScreenManager->GetClockPos();
        // Below the clock, clear of it, its pointer up at it: the bubble is taller than the
        // distance a fixed offset would give, and would sit on the clock.
        Vec3 corners[4];
        // Measured before the bubble is moved, which is fine because only differences between
        // corners are used.
        bubbleFinishBeforeTimeRT->GetWorldCorners(corners);
        const float halfHeight = (corners[1].y - corners[0].y) / 2;
        float pointer = 0;  // how far the pointer reaches above the bubble
        if (auto* p = bubbleFinishBeforeTimeRT->gameObject().FindChild("Pointer"))
          if (auto* prt = p->GetComponent<Platform::RectTransform>()) {
            Vec3 tip[4];
            prt->GetWorldCorners(tip);
            // Stays 0 when no corner of the pointer rises above the bubble's top edge.
            for (const Vec3& c : tip) pointer = std::max(pointer, c.y - corners[1].y);
          }
        const float clockBottom =
            gameScreenManager->headerClock ? gameScreenManager->headerClock->GetBottomYPos() : clock.y;
        // Works downwards from the lower of the clock's two heights. With 7.5 there, a pointer of
        // 0.5 and a half height of 1, the centre lands at 5.95 and the pointer's tip at 7.45.
        PlaceAtWorld(bubbleFinishBeforeTimeRT, {clock.x, std::min(clock.y, clockBottom) - kBubbleClockGap - pointer - halfHeight});
        Show(bubbleFinishBeforeTimeRT, true);
      }
      if (retentionManager) {
        // Completion is saved while the last bubble is still up, so it doesn't depend on the
        // delayed hide.
        retentionManager->SetTutorialAsDone();
        retentionManager->SaveLocalData();
      }
      if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("tutorial_complete");
      isTutorialActive = false;
      // The delayed HideAll also returns the interface to its normal drawing order.
      HideAllAfterDelay(LAST_BUBBLE_SECONDS);
      break;
    }
    default: break;
  }
}

void TutorialScreenManager::RaiseOverBoard(bool isRaised) {
  // The board is drawn in the world over the interface; the bubbles and the hand over it lift
  // the whole interface above the world while they are up, as a dialog does.
  auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  // Repeated calls with the same value do nothing. Otherwise a second raise would store the raised
  // order as the one to restore.
  if (!canvas || isRaised == isInterfaceRaised) return;
  if (isRaised) {
    interfaceSortingOrder = canvas->sortingOrder;
    // An interface already above the world keeps its order. If the world order were 100, an
    // interface at 0 would go to 101 and one at 200 would stay.
    canvas->sortingOrder =
        std::max(interfaceSortingOrder, DialogsScreen::DialogsScreenManager::WORLD_SORTING_ORDER + 1);
  } else {
    canvas->sortingOrder = interfaceSortingOrder;
  }
  isInterfaceRaised = isRaised;
}

// Runs once per shown tutorial, before the first bubble, so the language is the one set at that
// moment. Without assets or player state the labels keep their present text.
void TutorialScreenManager::SetBubbleTexts() {
  auto* assets = mainManager ? mainManager->assetsManager : nullptr;
  if (!assets || !retentionManager) return;
  const std::string langCode = retentionManager->GetLangCode();
  SetText(bubbleChooseCategoryRT, assets->GetLangString("tutorial-bubble-choose-category", langCode));
  SetText(bubbleFindSwipeRT, assets->GetLangString("tutorial-bubble-find-swipe", langCode));
  SetText(bubbleStuckHighlighterRT, assets->GetLangString("tutorial-bubble-stuck-highlighter", langCode));
  SetText(bubbleFinishBeforeTimeRT, assets->GetLangString("tutorial-bubble-finish-before-time", langCode));
}

// Shared by steps 3 and 4. When there is no word to show, the hand stays hidden while the rest of
// the step still appears.
void TutorialScreenManager::ShowHandOnRandomWord() {
  if (!handRT || !gameScreenManager) return;
  // Only a running puzzle with a word left has a word to point at.
  const Bank* bank = gameScreenManager->bank;
  if (!gameScreenManager->isGameActive || !bank || bank->CheckIfAllItemsFound()) return;
  Vec2 startPos, endPos;
  gameScreenManager->GetRandomTutorialItemPos(startPos, endPos);
  // Undoes the tilt that the highlighter step gives the hand, as HideAll leaves rotation alone.
  handRT->transform().localRotationZ = 0;
  // Must precede AnimateHand, whose first swipe starts from the hand's current position.
  PlaceAtWorld(handRT, startPos);
  Show(handRT, true);
  AnimateHand(startPos, endPos);
}

}  // namespace Tessarine::GameScreen

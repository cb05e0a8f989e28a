/*
 * Opens the presents the player holds and shows what they gave. Set labels the two buttons and
 * binds their actions; a click then locks the screen through BeginOpening, draws and saves the
 * rewards, adds their lines and plays ShowOpening, which offers the next step and unlocks. The
 * isBusy flag spans that whole time, and each click handler refuses to act while it is set. Clear
 * returns the buttons, the box and the reward lines to their starting state, so Set has to follow
 * it before the next opening. Init comes first, as it finds the scene objects the rest works on.
 */
#include "screens/PresentScreenManager.h"

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "gamescreen/SceneRandom.h"
#include "platform/Engine.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "retention/RetentionManager.h"
#include "screens/PresentReward.h"
#include "screens/PresentScreenPresent.h"
#include "screens/RewardDraws.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using Core::Constants::CurrencyType;
using Core::Constants::PresentRewardType;

void PresentScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (auto* safeArea = gameObject().FindChild("SafeArea"))
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  sunray = gameObject().FindChild("Sunray");
  exitButton = gameObject().FindChild("SafeArea/ExitButton");
  rewards = gameObject().FindChild("SafeArea/PresentRewards");
  buttonA = gameObject().FindChild("SafeArea/AButton");
  buttonB = gameObject().FindChild("SafeArea/BButton");
  if (auto* o = gameObject().FindChild("SafeArea/Present")) present = o->GetComponent<PresentScreen::Present>();
  if (present) present->Init(this);
  isBusy = false;
  SetVisible(false);
}

void PresentScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void PresentScreenManager::InitElements() {
  // This listener is not bound through SetButton, so neither Clear nor BeginOpening removes it.
  // During an opening, the isBusy test in OnExitButtonClicked is what holds it back.
  if (auto* b = exitButton ? exitButton->GetComponent<Platform::Button>() : nullptr)
    b->onClick.AddListener([this] { OnExitButtonClicked(); });
}

std::string PresentScreenManager::LangString(const char* key) const {
  return mainManager->assetsManager->GetLangString(key, mainManager->retentionManager->GetLangCode());
}

void PresentScreenManager::SetButton(Platform::GameObject* button, const std::string& label,
                                     void (PresentScreenManager::*action)()) {
  if (!button) return;
  if (auto* o = button->FindChild("LabelText"))
    if (auto* t = o->GetComponent<Platform::Text>()) t->text = label;
  if (auto* b = button->GetComponent<Platform::Button>()) {
    // The old action goes first; otherwise each Set would add another, and one click would run
    // them all. A null action leaves the button with its label and nothing to do.
    b->onClick.RemoveAllListeners();
    if (action) b->onClick.AddListener([this, action] { (this->*action)(); });
  }
}

void PresentScreenManager::Set(Core::Constants::ScreenState prevScreenState_) {
  // NONE keeps the stored screen. OnOpenMoreButtonClicked relies on this when it prepares the next
  // present within the same showing.
  if (prevScreenState_ != Core::Constants::ScreenState::NONE) prevScreenState = prevScreenState_;
  SetButton(buttonA, LangString("screen-present-open") + " (1)", &PresentScreenManager::OnOpenButtonClicked);
  SetButton(buttonB,
            LangString("screen-present-open-all") + " (" + std::to_string(mainManager->retentionManager->GetPresentCount()) + ")",
            &PresentScreenManager::OnOpenAllButtonClicked);
}

void PresentScreenManager::Clear() {
  ++clearCount;
  // BeginOpening shrinks the rewards to nothing, and this undoes it.
  if (rewards) rewards->transform().localScale = {1, 1, 1};
  if (present) present->Clear();
  for (auto* button : {buttonA, buttonB}) {
    // The buttons carry a dash and no action until Set fills them again.
    SetButton(button, "-", nullptr);
    if (button) button->SetActive(true);
  }
  if (rewards)
    for (Platform::GameObject* child : rewards->children()) scene().Destroy(child);
}

// Takes the lock and removes both buttons' actions, so a second click cannot open another present
// during the animation. ShowOpening gives the lock back.
bool PresentScreenManager::BeginOpening() {
  if (isBusy) return false;
  isBusy = true;
  if (mainManager->audioManager) mainManager->audioManager->PlayClick();
  if (mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
  for (auto* button : {buttonA, buttonB}) {
    if (!button) continue;
    button->SetActive(false);
    if (auto* b = button->GetComponent<Platform::Button>()) b->onClick.RemoveAllListeners();
  }
  // Lines are added while their parent has no size, so they stay unseen until ShowOpening scales
  // it up.
  if (rewards) rewards->transform().localScale = {0, 0, 1};
  return true;
}

void PresentScreenManager::AddRewardLine(PresentRewardType type, int count, float x) {
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  Platform::GameObject* line = engine && rewards ? engine->sceneBuilder().Instantiate(PresentReward::TEMPLATE, rewards, error) : nullptr;
  auto* reward = line ? line->GetComponent<PresentReward>() : nullptr;
  if (!reward) {
    // The reward is already granted and saved by now, so a failed line costs the display and
    // nothing else.
    Platform::Log::Error("present reward line: " + error);
    return;
  }
  reward->Init(this, type, count, x, 0);
}

// The box opens, the lines grow in, and after 0.6 s the next step is offered.
void PresentScreenManager::ShowOpening(void (PresentScreenManager::*then)()) {
  if (present) present->Open();
  // The growth waits 0.4 s and takes 0.2 s, so it ends at 0.6 s, just as the callback below runs.
  if (rewards) Platform::Scale(rewards->transform(), 1.0f, 0.2f).SetDelay(0.4f).SetEase(Platform::Ease::OutBack);
  Platform::NewSequence(*this).AppendInterval(0.6f).AppendCallback([this, then] {
    for (auto* button : {buttonA, buttonB})
      if (button) button->SetActive(true);
    // Both buttons were hidden for the opening, and the second alone stays visible to carry the
    // next step.
    if (buttonA) buttonA->SetActive(false);
    (this->*then)();
    mainManager->firebaseManager->AnalyticsLogCustomEvent("present_opened");
    // The lock opens last, once the next action is bound.
    isBusy = false;
  });
}

// The present just opened is already spent, so the count is what remains: from 3 held, 2 are left
// and more is offered; from 1, none is left and the button closes the screen.
void PresentScreenManager::OfferNext() {
  if (mainManager->retentionManager->GetPresentCount() <= 0) {
    OfferClose();
  } else {
    SetButton(buttonB, LangString("screen-present-open-more"), &PresentScreenManager::OnOpenMoreButtonClicked);
  }
}

void PresentScreenManager::OfferClose() { SetButton(buttonB, LangString("misc-close"), &PresentScreenManager::OnExitButtonClicked); }

void PresentScreenManager::OnOpenButtonClicked() {
  auto& retention = *mainManager->retentionManager;
  // With no present held there is nothing to open.
  if (isBusy || retention.GetPresentCount() <= 0) return;
  BeginOpening();
  const RewardDraws::PresentDraw draw = RewardDraws::DrawPresent(GameScreen::SceneRandom(*this));
  // Any drawn type other than a highlighter is paid out as keys.
  retention.GrantCurrency(draw.type == PresentRewardType::HIGHLIGHTER ? CurrencyType::HIGHLIGHTER : CurrencyType::KEY,
                          draw.count);
  retention.SpendCurrency(CurrencyType::PRESENT, 1);
  // The reward and the spent present are stored before the animation starts, so closing the game
  // midway loses neither.
  retention.SaveLocalData();
  (void)retention.SaveCloudDataAsync();
  AddRewardLine(draw.type, draw.count, 0);
  ShowOpening(&PresentScreenManager::OfferNext);
}

void PresentScreenManager::OnOpenAllButtonClicked() {
  auto& retention = *mainManager->retentionManager;
  if (isBusy || retention.GetPresentCount() <= 0) return;
  BeginOpening();
  int highlighters = 0, keys = 0;
  Platform::Random& random = GameScreen::SceneRandom(*this);
  // The number is read once at the start. Each present gets its own draw and grant, while the sums
  // serve the lines shown: draws of 2 highlighters, 1 key and 3 highlighters show 5 and 1.
  for (int n = retention.GetPresentCount(); n > 0; --n) {
    const RewardDraws::PresentDraw draw = RewardDraws::DrawPresent(random);
    if (draw.type == PresentRewardType::HIGHLIGHTER) {
      highlighters += draw.count;
      retention.GrantCurrency(CurrencyType::HIGHLIGHTER, draw.count);
    } else {
      keys += draw.count;
      retention.GrantCurrency(CurrencyType::KEY, draw.count);
    }
  }
  retention.SetPresentCount(0);
  retention.SaveLocalData();
  (void)retention.SaveCloudDataAsync();
  // Two kinds stand 180 to either side of the middle; a single kind stands in the middle.
  const bool both = highlighters > 0 && keys > 0;
  if (highlighters > 0) AddRewardLine(PresentRewardType::HIGHLIGHTER, highlighters, both ? -180.0f : 0.0f);
  if (keys > 0) AddRewardLine(PresentRewardType::KEY, keys, both ? 180.0f : 0.0f);
  // No present is left after this, so closing is offered directly.
  ShowOpening(&PresentScreenManager::OfferClose);
}

void PresentScreenManager::OnOpenMoreButtonClicked() {
  if (isBusy) return;
  // Clear has to come before Set, or it would wipe the new labels and actions.
  Clear();
  Set(Core::Constants::ScreenState::NONE);
}

void PresentScreenManager::OnExitButtonClicked() {
  if (isBusy) return;
  if (mainManager->audioManager) mainManager->audioManager->PlayClick();
  if (mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
  mainManager->HidePresentScreen();
}

void PresentScreenManager::Update() {
  if (!sunray) return;
  // Scaling by the frame's time keeps the turn even at any frame rate: a frame of 0.05 s turns the
  // rays by -1 degree.
  if (const auto* clock = scene().Service<Platform::Clock>())
    sunray->transform().localRotationZ += SUNRAY_DEGREES_PER_SECOND * clock->deltaTime();
}

}  // namespace Tessarine::Screens

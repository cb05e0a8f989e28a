/*
 * Drives one button of the lobby's feature row: it finds its parts, shows its marks and forwards
 * its taps. Init has to run before the other instance methods, since it stores the manager they
 * use without a check. The parts may be missing from the scene object, so each is tested before
 * use. A tap goes back to the lobby manager together with the button's type.
 */
#include "screens/NuLobbyFeatureButton.h"

#include <string>

#include "content/AssetsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens::NuLobby {

using Core::Constants::NuLobbyFeatureButtonType;

// The match is exact and case-sensitive: "Bingo" gives BINGO, while "bingo" gives NONE. A NONE
// button gets an empty title and UpdateState leaves it alone.
NuLobbyFeatureButtonType FeatureButton::TypeOfName(const std::string& name) {
  if (name == "Bingo") return NuLobbyFeatureButtonType::BINGO;
  if (name == "DailyPuzzle") return NuLobbyFeatureButtonType::DAILY_PUZZLE;
  if (name == "Infinity") return NuLobbyFeatureButtonType::INFINITY_;
  if (name == "Multiplayer") return NuLobbyFeatureButtonType::MULTIPLAYER;
  if (name == "PlayNow") return NuLobbyFeatureButtonType::PLAY_NOW;
  return NuLobbyFeatureButtonType::NONE;
}

// Adds a click listener without removing an earlier one, so call it once per button; a second call
// would make each tap report twice.
void FeatureButton::Init(NuLobbyScreenManager* manager, NuLobbyFeatureButtonType buttonType) {
  nuLobbyScreenManager = manager;
  type = buttonType;
  Platform::GameObject& root = gameObject();
  if (auto* o = root.FindChild("Label")) label = o->GetComponent<Platform::Text>();
  lockGO = root.FindChild("Lock");
  exclamationGO = root.FindChild("Exclamation");
  checkmarkGO = root.FindChild("Checkmark");
  if (auto* o = root.FindChild("SheenMask/Sheen")) sheenRT = o->GetComponent<Platform::RectTransform>();
  if (auto* button = root.GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnClick(); });
  SetTitleText();
}

void FeatureButton::UpdateState() {
  Retention::RetentionManager& retention = *nuLobbyScreenManager->retentionManager;
  switch (type) {
    case NuLobbyFeatureButtonType::INFINITY_: {
      const int level = retention.GetInfinityLevelNum();
      if (lockGO) lockGO->SetActive(level == 0 || level == 31);
      break;
    }
    case NuLobbyFeatureButtonType::DAILY_PUZZLE: {
      const bool canPlay = retention.CheckIfCanPlayDailyPuzzle();
      if (exclamationGO) exclamationGO->SetActive(canPlay);
      if (checkmarkGO) checkmarkGO->SetActive(!canPlay);
      break;
    }
    case NuLobbyFeatureButtonType::BINGO: {
      auto* bingo = nuLobbyScreenManager->bingoScreenManager;
      const bool isReady = bingo && bingo->GetIsChestReadyToOpen();
      if (exclamationGO) exclamationGO->SetActive(isReady);
      if (!sheenRT) break;
      // One sweep at a time: the one before is killed first.
      if (sheenSequence.IsActive()) sheenSequence.Kill();
      auto* own = gameObject().GetComponent<Platform::RectTransform>();
      // Half the sum of both widths puts the sheen just outside. With a button 300 wide and a
      // centred sheen 100 wide, x is 200: at -200 its right edge touches the button's left edge,
      // and at 200 it has just left on the other side.
      const float x = ((own ? own->rect().width : 0) + sheenRT->rect().width) / 2;
      sheenRT->SetAnchoredPosition({-x, sheenRT->anchoredPosition.y});
      sheenSequence = Platform::NewSequence(*this);
      // A loop takes 4 seconds, 3 of waiting and 1 of crossing. The count of -1 repeats it without
      // end while a chest is ready; otherwise the sheen crosses once per UpdateState call.
      sheenSequence.AppendInterval(SHEEN_WAIT)
          .Append(Platform::LocalMoveX(sheenRT->gameObject().transform(), x, SHEEN_CROSS).SetEase(Platform::Ease::Linear))
          .SetLoops(isReady ? -1 : 1)
          .SetId(Core::Constants::TWEEN_ID_LOBBY_SCREEN);
      break;
    }
    default: break;
  }
}

void FeatureButton::SetTitleText() {
  if (!label) return;
  auto lang = [this](const char* key) { return nuLobbyScreenManager->LangString(key); };
  std::string text;
  switch (type) {
    case NuLobbyFeatureButtonType::BINGO: text = "BINGO"; break;
    case NuLobbyFeatureButtonType::DAILY_PUZZLE: text = lang("screen-lobby-daily-puzzle"); break;
    case NuLobbyFeatureButtonType::INFINITY_: text = lang("misc-infinity"); break;
    case NuLobbyFeatureButtonType::MULTIPLAYER: text = lang("misc-multiplayer"); break;
    case NuLobbyFeatureButtonType::PLAY_NOW: text = lang("misc-play-now"); break;
    case NuLobbyFeatureButtonType::NONE: break;
  }
  label->text = Platform::Utf8::ToUpperInvariant(text);
}

void FeatureButton::OnClick() { nuLobbyScreenManager->OnFeatureButtonClicked(type); }

}  // namespace Tessarine::Screens::NuLobby

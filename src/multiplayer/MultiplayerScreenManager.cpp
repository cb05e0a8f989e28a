#include "multiplayer/MultiplayerScreenManager.h"

#include <algorithm>

#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/system/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Multiplayer {

namespace {

// A random GUID as 32 lower-case hexadecimal digits.
std::string NewGuestID(Platform::Random& random) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id(32, '0');
  for (char& c : id) c = HEX[random.Range(0, 16)];
  return id;
}

std::string GuestName(const std::string& langCode) {
  const auto& codes = Core::Constants::LANG_CODE_ARRAY;
  const auto it = std::find(codes.begin(), codes.end(), langCode);
  const size_t index = it == codes.end() ? 0 : static_cast<size_t>(it - codes.begin());
  return std::string(Core::Constants::GUEST_LANG_TRANSLATIONS_ARRAY[index]);
}

}  // namespace

void MultiplayerScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void MultiplayerScreenManager::InitElements() {}

void MultiplayerScreenManager::OnUpdateLanguage() {}

void MultiplayerScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void MultiplayerScreenManager::Clear() {
  ++clearCount;
  panel.clear();
  auto* gameScreen = mainManager ? mainManager->gameScreenManager : nullptr;
  if (gameScreen && gameScreen->mode == Core::Constants::GameMode::MULTIPLAYER) {
    gameScreen->SetVisible(false);
    gameScreen->Clear();
  }
}

void MultiplayerScreenManager::SetPlayFriends() { panel = "play-friends"; }

void MultiplayerScreenManager::SetQuickMatch(const std::string& roomID) { panel = "quick-match:" + roomID; }

Platform::Task<void> MultiplayerScreenManager::InitPlayerDetailsAsync() {
  isPlayerDetailsReady = false;
  auto* app = scene().Service<Platform::Application>();
  if (!app || !app->isInternetReachable) co_return;
  userPlatform = "ANDROID";
  userPic = "guest";
  Retention::RetentionManager* retention = mainManager ? mainManager->retentionManager : nullptr;
  if (!retention) co_return;
  if (!retention->CheckIfAuthPropsSet()) {
    auto* random = scene().Service<Platform::Random>();
    Platform::SeededRandom fallback;
    userID = NewGuestID(random ? *random : fallback);
    userInviteID.clear();
    userName = GuestName(retention->GetLangCode());
    userXP = retention->GetXPCount();
    isPlayerDetailsReady = true;
    co_return;
  }
  // A signed-in player's details come from the player-details service, which is not reached
  // yet: the identity stays not ready.
  userID = retention->GetUserID();
  Platform::Log::Warn("player details of a signed-in player are not available yet");
}

bool MultiplayerScreenManager::ShowAlertIfPlayerDetailsNotReady() {
  if (isPlayerDetailsReady) return false;
  if (mainManager && mainManager->alertsManager)
    mainManager->alertsManager->ShowAlert(
        "Multiplayer Error",
        "Multiplayer is not initialized. Check your internet connection and try restarting the app. If issue persists, "
        "contact support.",
        "OK");
  if (mainManager && mainManager->firebaseManager && mainManager->retentionManager) {
    auto* retention = mainManager->retentionManager;
    mainManager->firebaseManager->CrashlyticsLogException(
        "caught multiplayer error - multiplayer not initialized - userID: " + retention->GetUserID() +
        ", auth props set? " + (retention->CheckIfAuthPropsSet() ? "True" : "False"));
  }
  return true;
}

void MultiplayerScreenManager::OnUserFoundWord(int wordIndex) {
  ++userFoundWordsCount;
  ++userXP;
  userFoundWordIndexes.push_back(wordIndex);
}

}  // namespace Tessarine::Multiplayer

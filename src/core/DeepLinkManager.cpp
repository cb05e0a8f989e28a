/*
 * Turns a category link into an action in the lobby. The launch link and the links delivered by
 * the subscription both end in OnDeepLinkActivated, which tests the state of the game, extracts
 * the category key and then shows the hidden-category dialog or acts as a click on the category's
 * button. Init has to come first, because the handler drops a link while a manager it needs is
 * null.
 */
#include "core/DeepLinkManager.h"

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/system/Application.h"
#include "platform/services/DeepLinks.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Core {

namespace {

void RemoveAll(std::string& text, const std::string& part) {
  // An empty part would match at every position and erase nothing, so the loop would not end.
  if (part.empty()) return;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

void DeepLinkManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (!mainManager) return;
  assetsManager = mainManager->assetsManager;
  retentionManager = mainManager->retentionManager;
  firebaseManager = mainManager->firebaseManager;
  nuLobbyScreenManager = mainManager->nuLobbyScreenManager;
  navScreenManager = mainManager->navScreenManager;
  dialogsScreenManager = mainManager->dialogsScreenManager;
  tutorialScreenManager = mainManager->tutorialScreenManager;
}

bool DeepLinkManager::IsIOS() const {
  auto* app = scene().Service<Platform::Application>();
  return app && app->IsIOS();
}

void DeepLinkManager::InitElements() {
  if (!IsIOS()) return;
  auto* links = scene().Service<Platform::DeepLinks>();
  if (!links) return;
  // The callback holds a Ref and tests it, so a link that arrives after this component is gone is
  // ignored.
  Platform::Ref<DeepLinkManager> self(this);
  links->Subscribe([self](const std::string& url) {
    if (self) self->OnDeepLinkActivated(url);
  });
}

bool DeepLinkManager::ProcessAbsoluteURLIfNeeded() {
  auto* links = scene().Service<Platform::DeepLinks>();
  // The stored link is not cleared, so a second call hands the same one on again.
  if (!links || links->absoluteURL.empty() || !IsIOS()) return false;
  OnDeepLinkActivated(links->absoluteURL);
  return true;
}

// With origin "ORIGIN/", the link "ORIGIN/zqv/category/animals" gives "animals". Whatever follows
// the key, such as a query, stays part of it, and a link that stops at the path gives an empty key
// rather than nullopt.
std::optional<std::string> DeepLinkManager::CategoryKeyOfLink(const std::string& url, const std::string& webOrigin) {
  if (webOrigin.empty() || url.find(webOrigin) == std::string::npos) return std::nullopt;
  std::string rest = url;
  RemoveAll(rest, webOrigin);
  if (rest.find(CATEGORY_PATH) == std::string::npos) return std::nullopt;
  RemoveAll(rest, CATEGORY_PATH);
  return rest;
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
  if (!IsIOS() || !navScreenManager || !retentionManager || !tutorialScreenManager || !dialogsScreenManager ||
      !assetsManager || !nuLobbyScreenManager)
    return;
  if (navScreenManager->screenState != Constants::ScreenState::LOBBY) return;
  if (navScreenManager->CheckIfSideMenuIsShown()) return;
  if (!retentionManager->GetIsTutorialDone() || tutorialScreenManager->isTutorialActive) return;
  if (retentionManager->GetStartedPuzzlesCount() <= 0) return;
  if (dialogsScreenManager->isShowing) return;
  auto* settings = scene().Service<Platform::Settings>();
  // Without a settings service the origin is empty, which yields no key, so the link is dropped.
  const std::optional<std::string> key = CategoryKeyOfLink(url, settings ? settings->GetString("web.origin") : "");
  if (!key) return;
  const Content::CategoryDef* categoryDef = assetsManager->GetCategoryDef(*key, retentionManager->GetLangCode(), true);
  if (!categoryDef) return;
  bool isHidden = false;
  int freeUnlockMinutesLeft = 0;
  assetsManager->GetCategoryScheduleDetails(*key, isHidden, freeUnlockMinutesLeft);
  if (isHidden) {
    dialogsScreenManager->ShowCategoryHiddenDialog(*categoryDef, assetsManager->GetCategoryReleaseMinutesRemaining(*key));
  } else {
    nuLobbyScreenManager->OnCategoryButtonClicked(*categoryDef, nullptr);
  }
}

}  // namespace Tessarine::Core

#include "screens/NuLobbyScreenManager.h"

#include <stdexcept>

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

void NuLobbyScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void NuLobbyScreenManager::InitElements() {}

void NuLobbyScreenManager::Set() { ++setCount; }

void NuLobbyScreenManager::SetVisible(bool isVisible_) {
  isVisible = isVisible_;
  gameObject().SetActive(isVisible);
}

void NuLobbyScreenManager::Clear() { ++clearCount; }

void NuLobbyScreenManager::PrepareForTransitionInAnim() { ++prepareCount; }

void NuLobbyScreenManager::OnTransitionInAnimDone() { ++inAnimDoneCount; }

void NuLobbyScreenManager::OnCategoryButtonClicked(const Content::CategoryDef& categoryDef, const Platform::Sprite*) {
  clickedCategoryKeys.push_back(categoryDef.key);
  if (!mainManager) return;
  if (auto* retention = mainManager->retentionManager) {
    const std::string langCode = retention->GetLangCode();
    if (retention->GetProgressionLevelNum(categoryDef.key, langCode) == 0) {
      retention->SetCategoryDefaults(categoryDef.key, langCode, false);
      retention->SaveLocalData();
      if (auto* firebase = mainManager->firebaseManager)
        firebase->AnalyticsLogCustomEvent("category_unlocked", "category_name", categoryDef.key);
    }
  }
  if (auto* dialogs = mainManager->dialogsScreenManager) dialogs->ShowPickGameModeDialog(categoryDef, "");
}

void NuLobbyScreenManager::UpdateCategoryButtonsState() { ++categoryButtonsUpdateCount; }

void NuLobbyScreenManager::UpdateFilterButtonsCountText() { ++filterCountsUpdateCount; }

Platform::SpritePtr NuLobbyScreenManager::GetCategoryButtonBGSprite(const std::string& bgKey) {
  if (auto it = categoryButtonBGSpriteDict_.find(bgKey); it != categoryButtonBGSpriteDict_.end()) return it->second;
  const std::string address = "Art/Ui/category-button-" + bgKey + ".png";
  auto* textures = scene().Service<Platform::TextureCache>();
  std::string error;
  Platform::TexturePtr texture = textures ? textures->LoadNow(address, error) : nullptr;
  if (!texture) throw std::out_of_range("no category button background \"" + bgKey + "\"");
  return categoryButtonBGSpriteDict_[bgKey] = Platform::Sprite::Create(std::move(texture));
}

void NuLobbyScreenManager::OnFeatureButtonClicked(Core::Constants::NuLobbyFeatureButtonType type) {
  auto* dialogs = mainManager ? mainManager->dialogsScreenManager : nullptr;
  if (!dialogs) return;
  if (type == Core::Constants::NuLobbyFeatureButtonType::INFINITY_) dialogs->ShowInfinityDialog();
  else if (type == Core::Constants::NuLobbyFeatureButtonType::MULTIPLAYER) dialogs->ShowMultiplayerDialog();
}

}  // namespace Tessarine::Screens

#include "content/AssetsManager.h"

namespace Tessarine::Content {

void AssetsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

Platform::Task<bool> AssetsManager::LoadInitialAssets() { return Platform::Task<bool>::FromResult(true); }

Platform::Task<bool> AssetsManager::LoadWallpaperSprite(int) { return Platform::Task<bool>::FromResult(true); }

const CategoryDef* AssetsManager::GetCategoryDef(const std::string& key, const std::string&, bool) const {
  for (const auto& def : categoryDefs)
    if (def.key == key) return &def;
  return nullptr;
}

CategoryScheduleDetails AssetsManager::GetCategoryScheduleDetails(const std::string&) const { return {}; }

float AssetsManager::GetCategoryReleaseMinutesRemaining(const std::string&) const { return 0; }

}  // namespace Tessarine::Content

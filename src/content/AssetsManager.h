#pragma once
// Content files, language strings, word bags, pictures and wallpapers.
//
// For now this holds only what start-up and deep links call: the initial load and the wallpaper
// load both succeed at once, and the categories are whatever was put into categoryDefs.
#include <string>
#include <vector>

#include "content/CategoryDef.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Task.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Content {

// Where a category stands in the release schedule.
struct CategoryScheduleDetails {
  bool isHidden = false;
};

class AssetsManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Loads the content files of start-up; true when every file loaded.
  Platform::Task<bool> LoadInitialAssets();
  // Loads the wallpaper of that index into wallpaperSprite; true when it loaded.
  Platform::Task<bool> LoadWallpaperSprite(int wallpaperIndex);

  // The category of that key in a language; with isSafe, nothing for an unknown key.
  const CategoryDef* GetCategoryDef(const std::string& key, const std::string& langCode, bool isSafe) const;
  // Whether the category is still hidden before its release.
  CategoryScheduleDetails GetCategoryScheduleDetails(const std::string& key) const;
  // Minutes until the category's release.
  float GetCategoryReleaseMinutesRemaining(const std::string& key) const;

  Core::MainManager* mainManager = nullptr;
  Platform::SpritePtr wallpaperSprite;
  std::vector<CategoryDef> categoryDefs;
};

}  // namespace Tessarine::Content

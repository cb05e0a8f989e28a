#pragma once
// The lobby: under the header the banner strip and the feature row, a row of filter buttons,
// the search field with the show-completed toggle, and a scrolling grid with one tile per
// released category of the player's language. A tile opens the category's game modes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
class AudioManager;
class VibrationManager;
}  // namespace Tessarine::Core
namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Multiplayer {
class WebReqManager;
class MultiplayerScreenManager;
}  // namespace Tessarine::Multiplayer
namespace Tessarine::Services {
class FirebaseManager;
class AchievementsManager;
class AdsManager;
}  // namespace Tessarine::Services
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}
namespace Tessarine::GameScreen {
class TutorialScreenManager;
}
namespace Tessarine::Platform {
class GameObject;
class RectTransform;
class ScrollRect;
class GridLayoutGroup;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class DailyChallengeManager;
class BingoScreenManager;
class NavScreenManager;
class FilterButton;
class SearchField;
class ShowCompletedButton;
namespace NuLobbyScreen {
class CategoryButton;
class BannerPageNode;
}  // namespace NuLobbyScreen
namespace NuLobby {
class Banner;
class FeatureButton;
}  // namespace NuLobby

class NuLobbyScreenManager : public Platform::Component {
 public:
  static constexpr const char* CATEGORY_BUTTON_TEMPLATE = "Templates/NuLobbyCategoryButton.json";
  static constexpr const char* FILTER_BUTTON_TEMPLATE = "Templates/NuLobbyFilterButton.json";
  // The grid's cell and spacing before the lobby's scale.
  static constexpr float CELL_WIDTH = 328;
  static constexpr float CELL_HEIGHT = 398;
  static constexpr float CELL_SPACING = 38;
  // The grid is filtered at most this often, in seconds.
  static constexpr double FILTER_INTERVAL = 0.5;

  // Keeps the managers, fits the safe area, takes the tile backgrounds and hides the lobby;
  // called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows or hides the lobby.
  void SetVisible(bool isVisible);
  // After start-up: the layout, the filter row, the search field and the toggle.
  void InitElements();
  // On every entry into the lobby: counts the visit and refreshes the tiles.
  void Set();
  // The lobby has slid into place: the grid (built at the first call) and its enter animation.
  void OnTransitionInAnimDone();
  // Before the lobby is taken away: animations ended, scroll reset, every tile shown again.
  void PrepareForTransitionInAnim();
  // After the lobby was left.
  void Clear();
  // Texts and the grid again in the new language.
  void OnUpdateLanguage();
  // Refreshes every tile's progress, background and favourite mark.
  void UpdateCategoryButtonsState();
  // Refreshes the filter counts, favourites included.
  void UpdateFilterButtonsCountText();
  // A category was chosen (a tile, a deep link, a dialog): one never opened is opened, then
  // the pick-game-mode dialog shows; during the tutorial its first level starts instead.
  void OnCategoryButtonClicked(const Content::CategoryDef& categoryDef, const Platform::Sprite* iconBGSprite);
  // The tile background of a key such as "normal3"; an unknown key throws std::out_of_range.
  // Dialogs that show a category use the same backgrounds.
  Platform::SpritePtr GetCategoryButtonBGSprite(const std::string& bgKey);
  // The same, with "normal1" for a key the scene has no background for.
  Platform::SpritePtr GetCategoryButtonBGSpriteOrDefault(const std::string& bgKey);
  // The taps on the filter row and on the toggle.
  void OnFilterButtonClicked(FilterButton* filterButton, bool isLogEvent);
  void OnShowCompletedButtonClicked();
  // For the tutorial: stops the grid's scrolling and answers the heights above and below the
  // grid's first row.
  void OnTutorialStart(float& topHeight, float& bottomHeight);
  // Follows the availability of a rewarded video: the video banners' buttons.
  void OnRAAvailabilityChanged(bool isAvailable);

  // A language string in the player's language.
  const std::string& LangString(const std::string& key) const;
  // Filters the grid now when the search text or a filter changed since the last filtering.
  void UpdateCategoryButtonsVisibleBasedOnFilters();
  // Empties the search and turns the toggle on when asked, then selects ALL alone.
  void ClearFilterButtons(bool isClearSearch, bool isClearShowCompleted);

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Multiplayer::WebReqManager* webReqManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Services::AdsManager* adsManager = nullptr;
  DailyChallengeManager* dailyChallengeManager = nullptr;
  BingoScreenManager* bingoScreenManager = nullptr;

  Platform::RectTransform* safeArea = nullptr;
  Platform::RectTransform* bannersRT = nullptr;
  Platform::RectTransform* featuresRT = nullptr;
  Platform::RectTransform* filtersRT = nullptr;
  Platform::RectTransform* filtersContentRT = nullptr;
  Platform::RectTransform* vizFiltersRT = nullptr;
  SearchField* searchField = nullptr;
  ShowCompletedButton* showCompletedButton = nullptr;
  Platform::RectTransform* categoriesRT = nullptr;
  Platform::RectTransform* categoriesMaskRT = nullptr;
  Platform::ScrollRect* categoriesScrollRect = nullptr;
  Platform::RectTransform* categoriesContentRT = nullptr;
  Platform::RectTransform* categoriesContentButtonsRT = nullptr;
  Platform::GridLayoutGroup* categoriesContentButtonsGridLayoutGroup = nullptr;

  std::vector<FilterButton*> filterButtonList;
  FilterButton* allFilterButton = nullptr;
  bool isPendingFilterChange = false;
  std::string lastSearchInput;
  double lastCategoryButtonsFilterUpdateTime = 0;

  // In grid order; empty and not built until the first OnTransitionInAnimDone.
  std::vector<NuLobbyScreen::CategoryButton*> categoryButtonList;
  bool isCategoryButtonListBuilt = false;
  float categoriesPanelHeight = 0;
  float scale = 1;
  bool isAllCategoryButtonsActive = true;
  bool isVisible = false;

  // How often the navigation cleared, prepared and showed the lobby, and how often the tiles
  // and the filter counts were refreshed.
  int clearCount = 0;
  int prepareCount = 0;
  int inAnimDoneCount = 0;
  int categoryButtonsUpdateCount = 0;
  int filterCountsUpdateCount = 0;

  // A feature button: INFINITY opens the Infinity dialog, MULTIPLAYER the multiplayer dialog.
  void OnFeatureButtonClicked(Core::Constants::NuLobbyFeatureButtonType type);
  void Update() override;

  // The banner strip and the feature row.
  static constexpr const char* BANNER_PAGE_NODE_TEMPLATE = "Templates/NuLobbyBannerPageNode.json";
  static constexpr float BANNER_PITCH = Core::Constants::NULOBBY_BANNER_WIDTH + Core::Constants::NULOBBY_BANNER_CONTENT_GAP;
  // A drag released at least this fast, in content units per second, turns one page.
  static constexpr float BANNER_SNAP_VELOCITY = 1000;
  static constexpr float BANNER_SNAP_DURATION = 0.15f;
  static constexpr double BANNER_REFRESH_INTERVAL = 1;
  static constexpr double BANNER_AUTO_SCROLL_INTERVAL = 10;
  // The native-ad slots' scales: the strip's page and the grid's tile.
  static constexpr float IMMERSIVE_AD_BANNER_SCALE = 1.68f;
  static constexpr float IMMERSIVE_AD_CATEGORY_SCALE = 2.25f;

  void OnBannerActionButtonClicked(NuLobby::Banner* banner);
  void OnBannersScrollBeginDrag();
  void OnBannersScrollEndDrag(bool isAutoScroll);
  int CalculateBannerCurrentIndex() const;
  void UpdateBannerPageNodes(bool isRebuild);
  void UpdateFeatureButtonsState();
  void SetBannersLastAutoScrollTimeToNow();
  float GetBannersContentRTTargetXPos() const;
  // A category with progress starts its second lap again, and a reset flag that does not match
  // its lap is mended.
  void PrepareCategoryReplay(const std::string& categoryKey);
  // Whole minutes of a remote timer: below 0 counts as 0.
  int RemoteMinutes(std::string_view key) const;

  std::vector<NuLobby::Banner*> bannerArray;
  int bannersCurrentIndex = 0;
  int bannersMaxIndex = 0;
  Platform::Tween bannersScrollAnim;
  std::vector<NuLobbyScreen::BannerPageNode*> bannerPageNodesList;
  double bannersLastUpdateTime = 0;
  bool isDraggingBanner = false;
  double bannersLastAutoScrollTime = 0;
  std::vector<NuLobby::FeatureButton*> featureButtonArray;
  NuLobby::Banner* bannerImmersiveAd = nullptr;
  Platform::GameObject* categoryImmersiveAd = nullptr;
  std::string lastShownImmersiveAdID;
  std::vector<std::string> immersiveAdIdsArray;
  Platform::ScrollRect* bannersScrollRect = nullptr;
  Platform::RectTransform* bannersContentRT = nullptr;
  Platform::RectTransform* bannerPageNodesRT = nullptr;

 private:
  void InitBannersAndFeatureButtons();
  void UpdateBanners();
  void ShowBannerPages();
  void ClearBanners();
  void OnUpdateLanguageBanners();
  void OfferImmersiveAds();
  // A banner's video rewarded: its cooldown starts, then its reward.
  void OnBannerVideoRewarded(Core::Constants::NuLobbyBannerType type);

  void CreateCategoryButtons();
  void DestroyCategoryButtons();
  void UpdateCategoryButtonsBingoBadge();
  void PlayCategoryButtonsOnEnterAnims();
  void StopAndResetCategoriesScroll();
  void KillAllTweens();
  void RestartContentHeightRoutine();
  Platform::Routine UpdateCategoriesContentRTHeightWhenReady();
  double Now() const;

  std::map<std::string, Platform::SpritePtr> categoryButtonBGSpriteDict_;
  Platform::RoutineHandle contentHeightRoutine_;
  Platform::GameObject* featuresOldGO_ = nullptr;
};

}  // namespace Tessarine::Screens

/*
 * Runs the lobby screen: it stacks and scales the rows, builds the category tiles and decides
 * which of them are shown. Init finds the scene parts and must precede InitElements, which lays
 * them out and creates the filter buttons. The tiles are built when the first transition in ends
 * and are then kept until the language changes. Taps on filters only change button states and
 * raise isPendingFilterChange; Update later applies them together with the search text, at a
 * limited rate, and starts a routine that fits the scroll content to the grid's new size.
 */
#include "screens/NuLobbyScreenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/Clock.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Utf8.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyCategoryButton.h"
#include "screens/NuLobbyFilterButton.h"
#include "screens/NuLobbySearchField.h"
#include "screens/NuLobbyShowCompletedButton.h"
#include "services/AchievementsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using Core::Constants::CategoryFilterType;
using NuLobbyScreen::CategoryButton;

namespace {

constexpr float LAYOUT_WIDTH = 1600;
// A tile whose centre lies this far outside the visible grid does not play its enter animation.
constexpr float ENTER_ANIM_MARGIN = 230;
// The grid's last tiles are the new releases, in every language.
constexpr int NEW_RELEASES_TILE_COUNT = 5;

// A missing object and a missing component both give null, so the members filled from here and
// from ComponentAt are tested before they are used.
Platform::RectTransform* RectAt(Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::RectTransform>() : nullptr;
}

template <typename T>
T* ComponentAt(Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<T>() : nullptr;
}

// These names go into the analytics event of a filter tap, so changing one splits that filter's
// figures in two.
const char* FilterName(CategoryFilterType type) {
  switch (type) {
    case CategoryFilterType::ALL: return "ALL";
    case CategoryFilterType::EMOJIS: return "EMOJIS";
    case CategoryFilterType::FAVORITES: return "FAVORITES";
    case CategoryFilterType::NEW_RELEASES: return "NEW_RELEASES";
  }
  return "ALL";
}

// Scales a row of the lobby and hangs its top edge at y; answers the y just below it. The
// rows are centred on their pivot, so that they grow in from their middle.
float PlaceRow(Platform::RectTransform* row, float y, float scale) {
  // A missing row takes no room, so the next one moves up into its place. For a row 200 tall at
  // scale 0.5 with y at -100, the height is 100, the centre goes to -150 and the answer is -200.
  if (!row) return y;
  const float height = row->rect().height * scale;
  row->gameObject().transform().localScale = {scale, scale, 1};
  row->SetAnchoredPosition({row->anchoredPosition.x, y - height / 2});
  return y - height;
}

}  // namespace

// The manager pointers are copied once, so MainManager must have filled its own before this runs;
// a later change there would not reach the lobby. It ends with the lobby hidden.
void NuLobbyScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  assetsManager = mainManager->assetsManager;
  retentionManager = mainManager->retentionManager;
  webReqManager = mainManager->webReqManager;
  firebaseManager = mainManager->firebaseManager;
  adsManager = mainManager->adsManager;
  dailyChallengeManager = mainManager->dailyChallengeManager;
  bingoScreenManager = mainManager->bingoScreenManager;
  Platform::GameObject& root = gameObject();
  safeArea = RectAt(root, "SafeArea");
  if (auto* fitter = ComponentAt<Core::SafeAreaFitter>(root, "SafeArea")) fitter->Init();
  bannersRT = RectAt(root, "SafeArea/Banners");
  featuresRT = RectAt(root, "SafeArea/Features");
  featuresOldGO_ = root.FindChild("SafeArea/FeaturesOLD");
  filtersRT = RectAt(root, "SafeArea/Filters");
  filtersContentRT = RectAt(root, "SafeArea/Filters/Mask/Scroll/Content");
  vizFiltersRT = RectAt(root, "SafeArea/VizFilters");
  searchField = ComponentAt<SearchField>(root, "SafeArea/VizFilters/Search");
  showCompletedButton = ComponentAt<ShowCompletedButton>(root, "SafeArea/VizFilters/ShowCompleted");
  categoriesRT = RectAt(root, "SafeArea/Categories");
  categoriesMaskRT = RectAt(root, "SafeArea/Categories/Mask");
  categoriesScrollRect = ComponentAt<Platform::ScrollRect>(root, "SafeArea/Categories/Mask/Scroll");
  categoriesContentRT = RectAt(root, "SafeArea/Categories/Mask/Scroll/Content");
  categoriesContentButtonsRT = RectAt(root, "SafeArea/Categories/Mask/Scroll/Content/CategoryButtons");
  categoriesContentButtonsGridLayoutGroup =
      ComponentAt<Platform::GridLayoutGroup>(root, "SafeArea/Categories/Mask/Scroll/Content/CategoryButtons");
  // Each background's key is the part of its name after the last '-'.
  if (auto* o = root.FindChild("CategoryButtonBGs"))
    for (Platform::GameObject* child : o->children())
      if (auto* image = child->GetComponent<Platform::Image>())
        categoryButtonBGSpriteDict_[child->name.substr(child->name.rfind('-') + 1)] = image->sprite;
  SetVisible(false);
}

void NuLobbyScreenManager::SetVisible(bool isVisible_) {
  isVisible = isVisible_;
  gameObject().SetActive(isVisible);
}

// Call it once, after Init and after the navigation screen knows its header sizes, which are read
// here. It adds filter buttons without removing earlier ones. The order inside matters too: the
// scale comes first, then the rows from top to bottom, each starting at the y the previous one
// left, and last the category panel, which takes the height that remains.
void NuLobbyScreenManager::InitElements() {
  NavScreenManager& nav = *mainManager->navScreenManager;
  // The lobby's background leaves the header band to the band drawn behind the canvas, and
  // the lobby draws that band in the band's own colour while it is up.
  if (auto* band = RectAt(gameObject(), "HeaderBand")) {
    // A width delta of 0 keeps the band exactly as wide as its anchors span.
    band->SetSizeDelta({0, nav.headerBGHeightScreen});
    if (mainManager->headerBGTransform)
      if (auto* sprite = mainManager->headerBGTransform->GetComponent<Platform::SpriteRenderer>())
        if (auto* image = band->gameObject().GetComponent<Platform::Image>()) image->color = sprite->color;
  }
  // The layout is applied before the rect is read, because the scale and all heights below derive
  // from its width and height.
  if (safeArea) safeArea->ApplyLayout();
  const float safeWidth = safeArea ? safeArea->rect().width : LAYOUT_WIDTH;
  const float safeHeight = safeArea ? safeArea->rect().height : 0;
  // The lobby shrinks on narrow screens but is never enlarged: a safe width of 1200 gives 0.75,
  // and 2000 gives 1.
  scale = std::clamp(safeWidth / LAYOUT_WIDTH, 0.0f, 1.0f);

  // y is negative and falls from row to row, starting at the lower edge of the header.
  float y = PlaceRow(bannersRT, nav.headerAnchoredYPos - nav.headerScaledRectHeight, scale);
  const bool isBingoEnabled = bingoScreenManager && bingoScreenManager->GetIsBingoEnabled();
  // Just one of the two feature rows survives. With bingo on the old row is destroyed; with bingo
  // off the old row is shown and featuresRT is pointed at it, so the code below can place and
  // measure featuresRT without knowing which row it is.
  if (isBingoEnabled) {
    if (featuresOldGO_) scene().Destroy(featuresOldGO_);
    featuresOldGO_ = nullptr;
  } else if (featuresOldGO_) {
    if (featuresRT) scene().Destroy(&featuresRT->gameObject());
    featuresOldGO_->SetActive(true);
    featuresRT = featuresOldGO_->GetComponent<Platform::RectTransform>();
  }
  y = PlaceRow(featuresRT, y, scale);
  // Follows the choice of the feature row, so that featuresRT no longer points at the row being
  // removed.
  InitBannersAndFeatureButtons();
  y = PlaceRow(filtersRT, y, scale);
  y = PlaceRow(vizFiltersRT, y, scale);

  // The filter row: ALL first, selected.
  auto* engine = scene().Service<Platform::Engine>();
  const CategoryFilterType order[] = {CategoryFilterType::ALL, CategoryFilterType::FAVORITES,
                                      CategoryFilterType::NEW_RELEASES, CategoryFilterType::EMOJIS};
  for (CategoryFilterType type : order) {
    // Without the engine or the row's content no filter button is made. The rest of the class
    // copes with that: an empty list counts as ALL, and allFilterButton stays null.
    if (!engine || !filtersContentRT) break;
    std::string error;
    Platform::GameObject* o =
        engine->sceneBuilder().Instantiate(FILTER_BUTTON_TEMPLATE, &filtersContentRT->gameObject(), error);
    auto* button = o ? o->GetComponent<FilterButton>() : nullptr;
    if (!button) {
      Platform::Log::Error("lobby filter button: " + error);
      break;
    }
    // Init leaves the button unselected, so selecting ALL below starts the row with exactly one
    // selected filter.
    button->Init(this, type);
    filterButtonList.push_back(button);
    if (type == CategoryFilterType::ALL) {
      allFilterButton = button;
      button->SetIsSelected(true);
    }
  }
  UpdateFilterButtonsCountText();
  if (searchField) searchField->Init(this);
  if (showCompletedButton) showCompletedButton->Init(this);
  lastCategoryButtonsFilterUpdateTime = 0;
  lastSearchInput.clear();

  // The sum is in unscaled units. The header's height is already scaled, so it is divided by the
  // scale here and the multiplication below restores it. At scale 0.5, a header of 100 counts as
  // 200; with rows of 800 the sum is 1000, which takes 500 from the safe height. The test for 0
  // avoids a division by zero.
  const float rowsHeight = nav.headerScaledRectHeight / (scale > 0 ? scale : 1) +
                           (bannersRT ? bannersRT->rect().height : 0) + (featuresRT ? featuresRT->rect().height : 0) +
                           (filtersRT ? filtersRT->rect().height : 0) + (vizFiltersRT ? vizFiltersRT->rect().height : 0);
  if (categoriesRT) {
    const float height = safeHeight - rowsHeight * scale;
    categoriesRT->SetSizeDelta({categoriesRT->sizeDelta.x, height});
    // y is the lower edge of the last row and the panel is placed by its centre, hence the half
    // height.
    categoriesRT->SetAnchoredPosition({categoriesRT->anchoredPosition.x, y - height / 2});
    // Applied now, so that the mask's height read further down reflects the new panel size.
    categoriesRT->ApplyLayout();
  }
  if (auto* grid = categoriesContentButtonsGridLayoutGroup) {
    // The grid's cells are scaled through their sizes, not through a transform, and each tile gets
    // the same scale in its own Init; the two must stay equal for tiles to fill their cells.
    grid->cellSize = Platform::Vec2{CELL_WIDTH, CELL_HEIGHT} * scale;
    grid->spacing = Platform::Vec2{CELL_SPACING, CELL_SPACING} * scale;
  }
  // Kept for PlayCategoryButtonsOnEnterAnims, which uses it to tell the tiles in view from those
  // below the panel.
  categoriesPanelHeight = categoriesMaskRT ? categoriesMaskRT->rect().height : 0;
  // The filters have just been set to their starting state and nothing is hidden, so there is no
  // change for Update to apply.
  isPendingFilterChange = false;
  isAllCategoryButtonsActive = true;
}

// Brings the lobby up to date with the player's state when it is entered. On the first visit the
// tile list is still empty, so the tiles get their state in CreateCategoryButtons instead.
void NuLobbyScreenManager::Set() {
  retentionManager->IncrementLobbyScreenViewCount();
  retentionManager->SaveLocalData();
  UpdateCategoryButtonsState();
  SetBannersLastAutoScrollTimeToNow();
  UpdateFeatureButtonsState();
}

// Undoes what PrepareForTransitionInAnim and Clear switched off: the tile content and the banners
// become active again. The content is activated before the tiles are built or animated.
void NuLobbyScreenManager::OnTransitionInAnimDone() {
  ++inAnimDoneCount;
  if (categoriesContentRT) categoriesContentRT->gameObject().SetActive(true);
  // Only tiles kept from an earlier visit play their enter animation here; on the first visit they
  // are built instead. Both paths refresh the bingo badges, whose counts may have changed since.
  if (isCategoryButtonListBuilt) {
    UpdateCategoryButtonsBingoBadge();
    PlayCategoryButtonsOnEnterAnims();
  } else {
    CreateCategoryButtons();
    UpdateCategoryButtonsBingoBadge();
  }
  if (bannersRT) {
    bannersRT->gameObject().SetActive(true);
    Platform::Transform& t = bannersRT->gameObject().transform();
    // The banner row is flattened to a height scale of 0 and unfolds to the lobby's scale in 0.38
    // seconds; its width scale is right from the start.
    t.localScale = {scale, 0, 1};
    Platform::ScaleY(t, scale, 0.38f).SetEase(Platform::Ease::OutQuad).SetId(Core::Constants::TWEEN_ID_LOBBY_SCREEN);
  }
  ShowBannerPages();
  RestartContentHeightRoutine();
}

// Resets the lobby before it slides in: old routines and tweens stop, the tiles are hidden until
// OnTransitionInAnimDone, and the search and filters return to their defaults.
void NuLobbyScreenManager::PrepareForTransitionInAnim() {
  ++prepareCount;
  StopAllRoutines();
  // StopAllRoutines has already ended this routine, so the handle is dropped; otherwise
  // RestartContentHeightRoutine would try to stop it again.
  contentHeightRoutine_ = {};
  KillAllTweens();
  StopAndResetCategoriesScroll();
  if (categoriesContentRT) categoriesContentRT->gameObject().SetActive(false);
  ClearFilterButtons(true, true);
  // Called directly, without waiting for the rate limit in Update, so the tiles already match the
  // cleared filters when their content is switched on.
  UpdateCategoryButtonsVisibleBasedOnFilters();
}

// Keeps the tiles and the filter buttons for the next visit and removes only the banners.
void NuLobbyScreenManager::Clear() {
  ++clearCount;
  KillAllTweens();
  StopAndResetCategoriesScroll();
  if (bannersRT) bannersRT->gameObject().SetActive(false);
  ClearBanners();
}

// The tiles are rebuilt rather than relabelled, because the list of categories itself depends on
// the language. The counts are refreshed for the same reason. If clearing the filters changed
// something, the pending flag is up and a later Update filters the new tiles.
void NuLobbyScreenManager::OnUpdateLanguage() {
  KillAllTweens();
  StopAndResetCategoriesScroll();
  CreateCategoryButtons();
  RestartContentHeightRoutine();
  ClearFilterButtons(true, true);
  if (showCompletedButton) showCompletedButton->OnUpdateLanguage();
  if (searchField) searchField->OnUpdateLanguage();
  UpdateFilterButtonsCountText();
  for (FilterButton* button : filterButtonList) button->OnUpdateLanguage();
  if (mainManager->navScreenManager) mainManager->navScreenManager->UpdateHeaderInfoButtonCountTexts();
  OnUpdateLanguageBanners();
}

void NuLobbyScreenManager::UpdateCategoryButtonsState() {
  ++categoryButtonsUpdateCount;
  for (auto it = categoryButtonList.rbegin(); it != categoryButtonList.rend(); ++it) (*it)->UpdateState();
}

// Does nothing until InitElements has made the buttons. The total and the emoji count come from
// one query, while favourites are counted per language from the player's data.
void NuLobbyScreenManager::UpdateFilterButtonsCountText() {
  ++filterCountsUpdateCount;
  if (filterButtonList.empty()) return;
  const std::string langCode = retentionManager->GetLangCode();
  int allCount = 0, emojiCount = 0;
  assetsManager->GetCategoryFilterCount(langCode, allCount, emojiCount);
  for (FilterButton* button : filterButtonList) {
    switch (button->type) {
      case CategoryFilterType::ALL: button->SetCountText(allCount); break;
      case CategoryFilterType::EMOJIS: button->SetCountText(emojiCount); break;
      case CategoryFilterType::FAVORITES: button->SetCountText(retentionManager->GetFavoriteCategoryCount(langCode)); break;
      case CategoryFilterType::NEW_RELEASES:
        button->SetCountText(langCode == "en" ? Core::Constants::NULOBBY_NEW_RELEASES_FILTER_COUNT : 0);
        break;
    }
  }
}

// A level number of 0 means the category has no record yet, and the first tap creates one. After
// that the tutorial goes straight into the game, while an ordinary tap opens the dialog for
// picking a mode.
void NuLobbyScreenManager::OnCategoryButtonClicked(const Content::CategoryDef& categoryDef, const Platform::Sprite*) {
  mainManager->audioManager->PlayClick();
  mainManager->vibrationManager->Vibrate();
  const std::string langCode = retentionManager->GetLangCode();
  if (mainManager->tutorialScreenManager && mainManager->tutorialScreenManager->isTutorialActive) {
    // A category without a record is opened first, so that the tutorial's puzzle has progress to
    // mark.
    if (retentionManager->GetProgressionLevelNum(categoryDef.key, langCode) == 0) {
      retentionManager->SetCategoryDefaults(categoryDef.key, langCode, false);
      (void)retentionManager->SaveCloudDataAsync();
      firebaseManager->AnalyticsLogCustomEvent("category_unlocked", "category_name", categoryDef.key);
    }
    // Needs the record made above. The mark is set before the local save, so that the save
    // contains it, and before the game screen opens.
    retentionManager->SetProgressionIsTutorial(categoryDef.key, langCode);
    retentionManager->SaveLocalData();
    mainManager->tutorialScreenManager->NextStep();
    mainManager->ToProgressionGameScreen(&categoryDef, false, 0, false, false, false);
    return;
  }
  // Runs only on the first tap, so the unlock event and the social achievement are reported once
  // per record; later taps go directly to the dialog.
  if (retentionManager->GetProgressionLevelNum(categoryDef.key, langCode) == 0) {
    retentionManager->SetCategoryDefaults(categoryDef.key, langCode, false);
    retentionManager->SaveLocalData();
    (void)retentionManager->SaveCloudDataAsync();
    if (categoryDef.key == "social" && mainManager->achievementsManager)
      mainManager->achievementsManager->OnUnlockSocialCategory();
    firebaseManager->AnalyticsLogCustomEvent("category_unlocked", "category_name", categoryDef.key);
  }
  mainManager->dialogsScreenManager->ShowPickGameModeDialog(categoryDef, "");
}

// Throws when the key has no background, so use it for keys known to exist;
// GetCategoryButtonBGSpriteOrDefault is the variant that does not throw.
Platform::SpritePtr NuLobbyScreenManager::GetCategoryButtonBGSprite(const std::string& bgKey) {
  if (auto it = categoryButtonBGSpriteDict_.find(bgKey); it != categoryButtonBGSpriteDict_.end()) return it->second;
  throw std::out_of_range("no category button background \"" + bgKey + "\"");
}

Platform::SpritePtr NuLobbyScreenManager::GetCategoryButtonBGSpriteOrDefault(const std::string& bgKey) {
  if (auto it = categoryButtonBGSpriteDict_.find(bgKey); it != categoryButtonBGSpriteDict_.end()) return it->second;
  // The second lookup can fail as well, when the scene has no such background; the caller then
  // gets null.
  auto it = categoryButtonBGSpriteDict_.find(std::string(Core::Constants::NULOBBY_CATEGORY_BUTTON_BG_KEY_NORMAL_1));
  return it != categoryButtonBGSpriteDict_.end() ? it->second : nullptr;
}

// Keeps two rules: ALL is never selected together with another filter, and at least one filter
// stays selected. From ALL, a tap on FAVORITES turns ALL off; a tap on EMOJIS then selects both;
// tapping each again empties the selection and ALL comes back. Tapping ALL while it is selected
// changes no button and raises no pending flag. The null test covers ClearFilterButtons, which
// passes allFilterButton even when it was never created.
void NuLobbyScreenManager::OnFilterButtonClicked(FilterButton* filterButton, bool isLogEvent) {
  if (!filterButton) return;
  mainManager->vibrationManager->Vibrate();
  if (filterButton != allFilterButton) {
    filterButton->SetIsSelected(!filterButton->isSelected);
    if (filterButton->isSelected) {
      if (allFilterButton) allFilterButton->SetIsSelected(false);
    } else if (std::none_of(filterButtonList.begin(), filterButtonList.end(),
                            [](const FilterButton* b) { return b->isSelected; })) {
      if (allFilterButton) allFilterButton->SetIsSelected(true);
    }
    isPendingFilterChange = true;
  } else if (!filterButton->isSelected) {
    // Turns ALL on and the others off in one pass; buttons already in the right state ignore the
    // call.
    for (FilterButton* button : filterButtonList) button->SetIsSelected(button == filterButton);
    isPendingFilterChange = true;
  }
  if (isLogEvent) firebaseManager->AnalyticsLogCustomEvent("filter_button_clicked", "filter_name", FilterName(filterButton->type));
}

void NuLobbyScreenManager::OnShowCompletedButtonClicked() {
  if (!showCompletedButton) return;
  mainManager->vibrationManager->Vibrate();
  showCompletedButton->SetIsSelected(!showCompletedButton->isSelected);
  isPendingFilterChange = true;
}

// The defaults are an empty search, completed categories shown and ALL selected. The pending flag
// is raised only where something really changes, so clearing an untouched lobby does not cause
// another filter pass.
void NuLobbyScreenManager::ClearFilterButtons(bool isClearSearch, bool isClearShowCompleted) {
  if (isClearSearch && searchField && !searchField->GetInputText().empty()) {
    searchField->ClearInputText();
    isPendingFilterChange = true;
  }
  if (isClearShowCompleted && showCompletedButton && !showCompletedButton->isSelected) {
    showCompletedButton->SetIsSelected(true);
    isPendingFilterChange = true;
  }
  OnFilterButtonClicked(allFilterButton, false);
}

// Reports how much of the screen lies above and below the first row of tiles. Scrolling is
// disabled so that this row stays where it was measured; StopAndResetCategoriesScroll enables it
// again.
void NuLobbyScreenManager::OnTutorialStart(float& topHeight, float& bottomHeight) {
  if (categoriesScrollRect) categoriesScrollRect->enabled = false;
  auto* own = gameObject().GetComponent<Platform::RectTransform>();
  const float h = own ? own->rect().height : 0;
  const float topAnchor = safeArea ? safeArea->anchorMax.y : 1;
  const float vizHeight = vizFiltersRT ? vizFiltersRT->rect().height * scale : 0;
  // The row's top edge: its position is that of its centre.
  const float vizY = vizFiltersRT ? std::fabs(vizFiltersRT->anchoredPosition.y) - vizHeight / 2 : 0;
  // Adds the strip above the safe area to the distance down to the lower edge of the search row.
  // With a height of 2000, a top anchor of 0.95, a row 100 tall and its centre at -650, this is
  // 100 + (100 + 600) = 800.
  topHeight = h * (1 - topAnchor) + (vizHeight + vizY);
  auto* grid = categoriesContentButtonsGridLayoutGroup;
  // The grid's values are already scaled, so they are used as they are. A cell of 250 with padding
  // 10 and spacing 20 gives 280, which in the example above leaves 920 for the bottom.
  const float firstRow = grid ? grid->cellSize.y + static_cast<float>(grid->padding.top) + grid->spacing.y : 0;
  bottomHeight = h - topHeight - firstRow;
}

const std::string& NuLobbyScreenManager::LangString(const std::string& key) const {
  return assetsManager->GetLangString(key, retentionManager->GetLangCode());
}

// A tile is shown when its title contains the search text, it passes at least one selected filter,
// and it is not a completed one while those are hidden. Several selected filters widen the result,
// whereas the search and the completed switch narrow it.
void NuLobbyScreenManager::UpdateCategoryButtonsVisibleBasedOnFilters() {
  const std::string text = searchField ? searchField->GetInputText() : std::string();
  // Returning here leaves lastCategoryButtonsFilterUpdateTime untouched, which is how Update
  // learns that nothing was filtered.
  if (text == lastSearchInput && !isPendingFilterChange) return;
  // Both sides are lowered, so "ani" finds a title stored as "ANIMALS".
  const std::string query = Platform::Utf8::ToLowerInvariant(text);
  const std::string langCode = retentionManager->GetLangCode();
  const std::vector<std::string> favourites = retentionManager->GetFavoriteCategoryList(langCode);
  const bool isShowCompleted = !showCompletedButton || showCompletedButton->isSelected;
  bool isAll = false, isEmojis = false, isFavourites = false, isNewReleases = false;
  for (const FilterButton* button : filterButtonList) {
    if (!button->isSelected) continue;
    isAll |= button->type == CategoryFilterType::ALL;
    isEmojis |= button->type == CategoryFilterType::EMOJIS;
    isFavourites |= button->type == CategoryFilterType::FAVORITES;
    isNewReleases |= button->type == CategoryFilterType::NEW_RELEASES;
  }
  if (filterButtonList.empty()) isAll = true;
  const int n = static_cast<int>(categoryButtonList.size());
  bool isAnyShown = false, isAnyHidden = false;
  for (int i = n - 1; i >= 0; --i) {
    CategoryButton* button = categoryButtonList[static_cast<size_t>(i)];
    bool isMatch = query.empty() || Platform::Utf8::ToLowerInvariant(button->title).find(query) != std::string::npos;
    if (isMatch && !isAll) {
      const bool isFavourite = std::find(favourites.begin(), favourites.end(), button->key) != favourites.end();
      // i is the tile's place in the full list, not among those shown. With 40 tiles the new
      // releases are 35 to 39; with fewer than five the bound is negative or zero and all tiles
      // count. Tiles must therefore keep their creation order.
      isMatch = (isFavourites && isFavourite) || (isNewReleases && i >= n - NEW_RELEASES_TILE_COUNT) ||
                (isEmojis && button->itemType == Core::Constants::CategoryItemType::EMOJIS);
    }
    const bool isShown = isMatch && (isShowCompleted || !button->isCompleted);
    button->SetIsActive(isShown);
    (isShown ? isAnyShown : isAnyHidden) = true;
  }
  // With no tile left there is nothing to bring into view, so the scroll stays as it is.
  if (isAnyShown) StopAndResetCategoriesScroll();
  isAllCategoryButtonsActive = !isAnyHidden;
  // The raw text is remembered, not the lowered one, because the test at the top compares raw
  // input.
  lastSearchInput = text;
  isPendingFilterChange = false;
  lastCategoryButtonsFilterUpdateTime = Now();
}

void NuLobbyScreenManager::Update() {
  UpdateBanners();
  if (!isCategoryButtonListBuilt) return;
  // The time is stamped only by a real filter pass. After a quiet spell a change is thus applied
  // on the next frame, while quick typing is filtered at most once per interval.
  if (Now() - lastCategoryButtonsFilterUpdateTime <= FILTER_INTERVAL) return;
  const double before = lastCategoryButtonsFilterUpdateTime;
  UpdateCategoryButtonsVisibleBasedOnFilters();
  // The grid's height changes only when it was filtered.
  if (lastCategoryButtonsFilterUpdateTime != before) RestartContentHeightRoutine();
}

// Replaces the whole tile list with one tile per visible category of the current language. Scale
// and scene parts must be ready, so it may run only after InitElements.
void NuLobbyScreenManager::CreateCategoryButtons() {
  DestroyCategoryButtons();
  auto* engine = scene().Service<Platform::Engine>();
  if (!engine || !categoriesContentButtonsRT) return;
  const std::string langCode = retentionManager->GetLangCode();
  const auto& normalKeys = Core::Constants::NULOBBY_CATEGORY_BUTTON_NORMAL_BG_KEY_ARRAY;
  size_t k = 0;
  for (const std::string& key : assetsManager->GetCategoryKeyArray(langCode)) {
    bool isHidden = false;
    int freeUnlockMinutesLeft = 0;
    assetsManager->GetCategoryScheduleDetails(key, isHidden, freeUnlockMinutesLeft);
    // Skipped categories leave no gap in the background cycle, since k moves on only after a tile
    // has been built.
    if (isHidden) continue;
    const Content::CategoryDef* def = assetsManager->GetCategoryDef(key, langCode, true);
    if (!def) continue;
    // Subscription categories share one background but still use up a step of the cycle. With keys
    // A, B and C, the tiles normal, subscription, normal get A, the subscription background and C.
    const std::string bgKey = def->isSubsCategory ? std::string(Core::Constants::NULOBBY_CATEGORY_BUTTON_BG_KEY_SUB)
                                                  : std::string(normalKeys[k]);
    std::string error;
    Platform::GameObject* o =
        engine->sceneBuilder().Instantiate(CATEGORY_BUTTON_TEMPLATE, &categoriesContentButtonsRT->gameObject(), error);
    auto* button = o ? o->GetComponent<CategoryButton>() : nullptr;
    if (!button) {
      Platform::Log::Error("lobby category button: " + error);
      // Ends the loop but keeps the tiles made so far; the list still counts as built.
      break;
    }
    button->Init(this, def, bgKey, scale);
    // Needs the category and manager that Init has just handed over.
    button->UpdateState();
    categoryButtonList.push_back(button);
    k = (k + 1) % normalKeys.size();
  }
  isCategoryButtonListBuilt = true;
  if (categoriesContentButtonsGridLayoutGroup) categoriesContentButtonsGridLayoutGroup->LayOut();
}

// The list is emptied right after its objects are destroyed, so that no later loop meets a dead
// tile. isCategoryButtonListBuilt is left to the caller.
void NuLobbyScreenManager::DestroyCategoryButtons() {
  for (auto it = categoryButtonList.rbegin(); it != categoryButtonList.rend(); ++it) scene().Destroy(&(*it)->gameObject());
  categoryButtonList.clear();
}

void NuLobbyScreenManager::UpdateCategoryButtonsBingoBadge() {
  if (!isCategoryButtonListBuilt || !bingoScreenManager) return;
  // Expects an object by category key, such as {"animals": {"letter": "B", "count": 2}}. An absent
  // category or a value of the wrong type leaves no letter and a count of 0, which hides a badge
  // from an earlier report.
  const Platform::Json report = bingoScreenManager->GetCategoryLetterCountObj();
  for (CategoryButton* button : categoryButtonList) {
    std::optional<std::string> letter;
    int count = 0;
    if (report.is_object())
      if (auto it = report.find(button->key); it != report.end() && it->is_object()) {
        if (auto l = it->find("letter"); l != it->end() && l->is_string()) letter = l->get<std::string>();
        if (auto c = it->find("count"); c != it->end() && c->is_number_integer()) count = c->get<int>();
      }
    button->UpdateBingoBadge(letter, count);
  }
}

void NuLobbyScreenManager::PlayCategoryButtonsOnEnterAnims() {
  const float y0 = categoriesContentRT ? categoriesContentRT->anchoredPosition.y : 0;
  for (CategoryButton* button : categoryButtonList) {
    if (!button->gameObject().activeSelf()) continue;
    // Tiles lie below the grid's top at negative y, so the absolute value is their distance down
    // from it, comparable with the scroll offset y0.
    const float b = std::fabs(button->GetAnchoredPosY());
    if (b + ENTER_ANIM_MARGIN < y0 || b - ENTER_ANIM_MARGIN > y0 + categoriesPanelHeight) break;
    button->PlayOnEnterAnim(0);
  }
}

void NuLobbyScreenManager::StopAndResetCategoriesScroll() {
  if (!categoriesScrollRect) return;
  // A disabled scroll means the tutorial has switched it off. This call then only enables it and
  // leaves the position alone; the next call resets it.
  if (!categoriesScrollRect->enabled) {
    categoriesScrollRect->enabled = true;
    return;
  }
  categoriesScrollRect->StopMovement();
  categoriesScrollRect->SetVerticalNormalizedPosition(1);
}

// Reaches tweens by their id, among them the banner row's unfolding and the bingo sheen. A new
// lobby tween needs the same id, or it will keep running after the lobby is left.
void NuLobbyScreenManager::KillAllTweens() {
  if (auto* tweens = scene().Service<Platform::TweenManager>()) tweens->Kill(Core::Constants::TWEEN_ID_LOBBY_SCREEN, true);
}

// Keeps at most one such routine alive. While the lobby is inactive none is started;
// OnTransitionInAnimDone calls this again once the content is back.
void NuLobbyScreenManager::RestartContentHeightRoutine() {
  if (contentHeightRoutine_) StopRoutine(contentHeightRoutine_);
  contentHeightRoutine_ = {};
  if (gameObject().activeInHierarchy()) contentHeightRoutine_ = StartRoutine(UpdateCategoriesContentRTHeightWhenReady());
}

Platform::Routine NuLobbyScreenManager::UpdateCategoriesContentRTHeightWhenReady() {
  co_await Platform::WaitForNextFrame();
  while (categoriesContentRT && categoriesContentButtonsRT) {
    const Platform::Vec2 want = categoriesContentButtonsRT->size();
    const Platform::Vec2 have = categoriesContentRT->size();
    const Platform::Vec2 d = want - have;
    // Compares squared lengths, so the sizes count as equal when they differ by less than 0.00001
    // units.
    if (d.x * d.x + d.y * d.y < 1e-10f) break;
    categoriesContentRT->SetSize(want);
    co_await Platform::WaitForSeconds(0.3f);
  }
  // Marks the routine as finished, so that the next restart does not stop a handle that has
  // already run out.
  contentHeightRoutine_ = {};
}

// Real time since startup, used only for differences between filter passes; without a clock it
// stays at 0.
double NuLobbyScreenManager::Now() const {
  auto* clock = scene().Service<Platform::Clock>();
  return clock ? clock->realtimeSinceStartup() : 0;
}

}  // namespace Tessarine::Screens

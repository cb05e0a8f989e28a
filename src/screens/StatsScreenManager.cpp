/*
 * Fills the statistics screen, with multiplayer indicators above a scrolling grid of categories.
 * Init finds the parts, then InitElements sizes them from the header's measures and works out the
 * scale that is handed to each cell built later. The cells are created when a transition in has
 * ended and are kept for later visits, until a language change destroys them.
 * PrepareForTransitionInAnim and OnTransitionInAnimDone work as a pair: the first stops the
 * tweens, scrolls to the top and hides the grid, the second shows it again and plays the
 * indicators.
 */
#include "screens/StatsScreenManager.h"

#include <algorithm>
#include <cmath>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "retention/RetentionManager.h"
#include "screens/MultiplayerStatIndicator.h"
#include "screens/NavScreenManager.h"
#include "screens/StatsScreenCategoryButton.h"

namespace Tessarine::Screens {

using Core::Constants::MultiplayerStatsIndicatorType;

namespace {

constexpr const char* SOCIAL_KEY = "social";
constexpr const char* SOCIAL_BG_KEY = "fbblue";

// A path that is not found, or that has no text on it, is passed over.
void SetText(Platform::GameObject* root, const char* path, const std::string& text) {
  if (auto* o = root->FindChild(path))
    if (auto* t = o->GetComponent<Platform::Text>()) t->text = text;
}

}  // namespace

// The largest square cell that fits a row, up to MAX_CELL_SIZE; beyond that a wider grid leaves
// spare room. A row has one gap fewer than it has columns: with three columns, a width of 1000,
// margins of 50 and a spacing of 30, the fit is (1000 - 100 - 60) / 3 = 280.
float StatsScreenManager::CellSize(float gridWidth, float leftMargin, float rightMargin, float spacing) {
  const float fit = (gridWidth - leftMargin - rightMargin - (COLUMN_COUNT - 1) * spacing) / COLUMN_COUNT;
  return std::min(MAX_CELL_SIZE, fit);
}

// Rounds to a whole number. In the default rounding mode a half goes to the even neighbour: 25 *
// 0.5 = 12.5 gives 12, while 27 * 0.5 = 13.5 gives 14.
float StatsScreenManager::ScaledMargin(float margin, float childrenScale) {
  return static_cast<float>(std::nearbyint(margin * childrenScale));
}

void StatsScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (auto* safeArea = gameObject().FindChild("SafeArea"))
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  const std::pair<const char*, MultiplayerStatsIndicatorType> indicators[] = {
      {"SafeArea/MultiplayerPanel/Indicators/Wins", MultiplayerStatsIndicatorType::WINS},
      {"SafeArea/MultiplayerPanel/Indicators/Losses", MultiplayerStatsIndicatorType::LOSSES},
      {"SafeArea/MultiplayerPanel/Indicators/WinRatio", MultiplayerStatsIndicatorType::WIN_RATIO}};
  for (const auto& [path, type] : indicators) {
    auto* o = gameObject().FindChild(path);
    auto* indicator = o ? o->GetComponent<MultiplayerStatIndicator>() : nullptr;
    // An indicator that is not found leaves its member null, so the later loops and calls test for
    // it.
    if (!indicator) continue;
    indicator->Init(this, type);
    (type == MultiplayerStatsIndicatorType::WINS     ? winsIndicator
     : type == MultiplayerStatsIndicatorType::LOSSES ? lossesIndicator
                                                     : winRatioIndicator) = indicator;
  }
  if (auto* o = gameObject().FindChild("SafeArea/CategoriesPanel/Scroll/Content")) {
    gridContent = o->GetComponent<Platform::RectTransform>();
    grid = o->GetComponent<Platform::GridLayoutGroup>();
  }
  if (auto* o = gameObject().FindChild("SafeArea/CategoriesPanel/Scroll"))
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) {
      rt->ApplyLayout();
      // A first value only; InitElements changes the panel's height and measures this again.
      categoriesPanelHeight = rt->rect().height;
    }
  // Each background's key is the last part of its name after a hyphen.
  if (auto* o = gameObject().FindChild("CellBackgrounds"))
    for (Platform::GameObject* child : o->children())
      if (auto* image = child->GetComponent<Platform::Image>()) {
        const std::string& name = child->name;
        // A name ending in "-fbblue" gives the key "fbblue". With no hyphen, rfind returns npos,
        // adding 1 wraps it to 0, and the whole name becomes the key.
        categoryButtonBGSpriteDict[name.substr(name.rfind('-') + 1)] = image->sprite;
      }
  SetVisible(false);
}

void StatsScreenManager::InitElements() {
  SetTexts();
  auto* nav = mainManager->navScreenManager;
  const float scale = nav->scale;
  // The multiplayer panel hangs under the header at its scale; the grid fills the rest.
  if (auto* o = gameObject().FindChild("SafeArea/MultiplayerPanel"))
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) {
      // 710 is the panel's height at scale 1, so at scale 0.5 it is 355. The categories panel
      // below subtracts the same product, so the two figures must change together.
      rt->SetSizeDelta({rt->sizeDelta.x, 710 * scale});
      rt->SetAnchoredPosition({0, -nav->headerScaledRectHeight});
      for (Platform::GameObject* child : o->children()) child->transform().localScale = nav->scaleVector;
    }
  if (auto* o = gameObject().FindChild("SafeArea/CategoriesPanel"))
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) {
      // For a panel stretched to its parent's height with a central pivot, a negative size makes
      // it that much shorter, and moving it down by half keeps its bottom edge in place. With a
      // header of 200 and scale 1 it is 910 shorter and 455 lower, so the top edge drops by 910.
      rt->SetSizeDelta({rt->sizeDelta.x, -(nav->headerScaledRectHeight + 710 * scale)});
      rt->SetAnchoredPosition({0, -(nav->headerScaledRectHeight + 710 * scale) / 2});
      if (auto* title = o->FindChild("Title")) title->transform().localScale = nav->scaleVector;
    }
  if (grid && gridContent) {
    gridContent->ApplyLayout();
    const float width = gridContent->rect().width;
    // Copied before the padding is overwritten: the fit below uses the unscaled margins, and so
    // does the scaling of all four sides.
    const Platform::RectOffset margins = grid->padding;
    const float cell = CellSize(width, margins.left, margins.right, grid->spacing.x);
    // At most 1, because CellSize is capped at MAX_CELL_SIZE. A cell at three quarters of the
    // maximum gives 0.75, which turns a spacing of 40 into 30 and a margin of 50 into 37.5,
    // rounded to 38.
    cellButtonChildrenScale = cell / MAX_CELL_SIZE;
    grid->cellSize = {cell, cell};
    grid->spacing = grid->spacing * cellButtonChildrenScale;
    grid->padding = {ScaledMargin(margins.left, cellButtonChildrenScale), ScaledMargin(margins.right, cellButtonChildrenScale),
                     ScaledMargin(margins.top, cellButtonChildrenScale), ScaledMargin(margins.bottom, cellButtonChildrenScale)};
  }
  if (auto* o = gameObject().FindChild("SafeArea/CategoriesPanel/Scroll"))
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) {
      // Measured again now that the panel around it has its final height; PlayCategoryEnterAnims
      // uses the result to decide which cells are in view.
      rt->ApplyLayout();
      categoriesPanelHeight = rt->rect().height;
    }
  if (auto* o = gameObject().FindChild("SafeArea/MultiplayerPanel/ShareButton"))
    if (auto* button = o->GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnShareButtonClicked(); });
}

void StatsScreenManager::SetTexts() {
  const std::string lang = mainManager->retentionManager->GetLangCode();
  auto text = [&](const char* key) { return mainManager->assetsManager->GetLangString(key, lang); };
  SetText(&gameObject(), "SafeArea/MultiplayerPanel/Title", text("screen-stats-multiplayer-stats"));
  SetText(&gameObject(), "SafeArea/CategoriesPanel/Title", text("screen-stats-single-player-stats"));
  SetText(&gameObject(), "SafeArea/MultiplayerPanel/ShareButton/Label", text("misc-share"));
  // Included here so that a language change, which comes through this method, reaches the
  // indicators too.
  for (auto* indicator : {winsIndicator, lossesIndicator, winRatioIndicator})
    if (indicator) indicator->Set();
}

void StatsScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void StatsScreenManager::Set() {
  for (auto* indicator : {winsIndicator, lossesIndicator, winRatioIndicator})
    if (indicator) indicator->Set();
}

void StatsScreenManager::OnTransitionInAnimDone() {
  // The visit that builds the cells shows them at full size, as building plays no enter animation.
  // Later visits reuse them, switch the grid on and let them grow in.
  if (isCategoryButtonListBuilt) {
    if (gridContent) gridContent->gameObject().SetActive(true);
    PlayCategoryEnterAnims();
  } else {
    BuildCategoryButtons();
  }
  // The counts are read once the screen has arrived, so the animations run to the figures of that
  // moment.
  const int wins = mainManager->retentionManager->GetWinCount();
  const int losses = mainManager->retentionManager->GetLossCount();
  if (winsIndicator) winsIndicator->PlayAnim(wins);
  if (lossesIndicator) lossesIndicator->PlayAnim(losses);
  if (winRatioIndicator) winRatioIndicator->PlayAnim(MultiplayerStatIndicator::WinRatio(wins, losses));
}

void StatsScreenManager::BuildCategoryButtons() {
  if (!gridContent) return;
  auto* engine = scene().Service<Platform::Engine>();
  Content::AssetsManager& assets = *mainManager->assetsManager;
  const std::string lang = mainManager->retentionManager->GetLangCode();
  const auto& colours = Core::Constants::LOBBY_NORMAL_BG_KEY_ARRAY;
  size_t colourIndex = 0;
  for (const std::string& key : assets.GetCategoryKeyArray(lang)) {
    bool isHidden = false;
    int freeUnlockMinutesLeft = 0;
    assets.GetCategoryScheduleDetails(key, isHidden, freeUnlockMinutesLeft);
    // Hidden and unknown categories are skipped before colourIndex moves, so they leave no gap in
    // the colour cycle.
    if (isHidden) continue;
    const Content::CategoryDef* categoryDef = assets.GetCategoryDef(key, lang, true);
    if (!categoryDef) continue;
    // "social" keeps its own colour but still moves the cycle on.
    const std::string bgKey = key == SOCIAL_KEY ? SOCIAL_BG_KEY : std::string(colours[colourIndex % colours.size()]);
    // The modulo starts the colours over: with four of them, the fifth cell has index 4, and 4 % 4
    // = 0 picks the first again.
    ++colourIndex;
    std::string error;
    Platform::GameObject* cell = engine ? engine->sceneBuilder().Instantiate(CELL_TEMPLATE, &gridContent->gameObject(), error) : nullptr;
    auto* button = cell ? cell->GetComponent<StatsScreen::CategoryButton>() : nullptr;
    if (!button) {
      Platform::Log::Error("statistics cell: " + error);
      return;
    }
    // The scale comes from InitElements, which must therefore have run before any cell is built.
    button->Init(this, categoryDef, bgKey, cellButtonChildrenScale);
    categoryButtonList.push_back(button);
  }
  isCategoryButtonListBuilt = true;
  gridContent->gameObject().SetActive(true);
  // Laid out once, after the last cell is added, instead of once per cell.
  if (grid) grid->LayOut();
}

// Animates the cells in view, with 200 units of slack at either end. It counts on the grid being
// scrolled to the top, as PrepareForTransitionInAnim leaves it, and on cells listed from the top
// down, so the first one below the view ends the loop. With y0 at 0 and a panel 1000 high, a cell
// at 1100 still plays (900 is not over 1000) and one at 1250 stops it.
void StatsScreenManager::PlayCategoryEnterAnims() {
  const float y0 = gridContent ? gridContent->anchoredPosition.y : 0;
  for (auto* button : categoryButtonList) {
    auto* rt = button->gameObject().GetComponent<Platform::RectTransform>();
    const float y = rt ? std::fabs(rt->anchoredPosition.y) : 0;
    if (y0 - (y + 200) > 0 || y - 200 > y0 + categoriesPanelHeight) break;
    button->PlayOnEnterAnim(0);
  }
}

void StatsScreenManager::StopAnims() {
  if (auto* tweens = scene().Service<Platform::TweenManager>()) tweens->Kill(Core::Constants::TWEEN_ID_STATS_SCREEN, true);
}

void StatsScreenManager::PrepareForTransitionInAnim() {
  StopAnims();
  if (auto* o = gameObject().FindChild("SafeArea/CategoriesPanel/Scroll"))
    if (auto* scroll = o->GetComponent<Platform::ScrollRect>()) {
      // Movement is stopped before the jump, so that speed left over from a swipe does not carry
      // the list away from the top.
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(1);
    }
  // The grid stays hidden during the transition; OnTransitionInAnimDone switches it on again.
  if (gridContent) gridContent->gameObject().SetActive(false);
}

void StatsScreenManager::Clear() { PrepareForTransitionInAnim(); }

void StatsScreenManager::DestroyCategoryButtons() {
  for (auto it = categoryButtonList.rbegin(); it != categoryButtonList.rend(); ++it) scene().Destroy(&(*it)->gameObject());
  categoryButtonList.clear();
  // Clearing the flag is what makes the next OnTransitionInAnimDone build the cells anew, with the
  // language current at that time.
  isCategoryButtonListBuilt = false;
}

// Texts change at once, but the cells are only destroyed here; their titles come back in the new
// language with the next transition in.
void StatsScreenManager::OnUpdateLanguage() {
  SetTexts();
  DestroyCategoryButtons();
}

void StatsScreenManager::OnCategoryButtonClicked(const Content::CategoryDef& categoryDef) {
  mainManager->audioManager->PlayClick();
  mainManager->vibrationManager->Vibrate();
  mainManager->dialogsScreenManager->ShowCategoryStatsDialog(categoryDef);
}

void StatsScreenManager::OnShareButtonClicked() {
  const std::string lang = mainManager->retentionManager->GetLangCode();
  const std::string invitation = mainManager->assetsManager->GetLangString("misc-come-play-zqv", lang);
  auto* app = scene().Service<Platform::Application>();
  auto* settings = scene().Service<Platform::Settings>();
  const std::string address = app && settings ? Core::Helper::GetAppStoreURL(*app, *settings) : std::string();
  const std::string& inviteID = mainManager->multiplayerScreenManager->userInviteID;
  // An ID made only of white space counts as none. The parameter is an unsigned char because
  // isspace is undefined for the negative values a plain char can hold.
  const bool hasInviteID = std::any_of(inviteID.begin(), inviteID.end(), [](unsigned char c) { return !std::isspace(c); });
  const std::string message = hasInviteID ? "My Tessarine multiplayer ID is " + Core::Helper::PrettifyUID(inviteID) +
                                                ". Challenge me to a match!"
                                          : invitation + " " + address;
  // The address is also passed on its own, since the message with the ID does not contain it.
  if (auto* share = scene().Service<Platform::ShareSheet>()) share->Share(message, invitation, address);
}

}  // namespace Tessarine::Screens

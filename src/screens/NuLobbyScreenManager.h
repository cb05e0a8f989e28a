#pragma once
// The lobby: category grid, filters, search, banners and feature buttons.
//
// For now an empty lobby screen that can be prepared, shown and told a category was chosen.
#include <map>
#include <string>
#include <vector>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class NuLobbyScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the lobby; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds the lobby's elements after start-up.
  void InitElements();
  // Prepares the lobby for a showing.
  void Set();
  // Shows or hides the lobby.
  void SetVisible(bool isVisible);
  // Empties what the lobby showed once it is left.
  void Clear();
  // Stops the lobby's animations and scroll so that a snapshot shows it at rest.
  void PrepareForTransitionInAnim();
  // The lobby has slid into place.
  void OnTransitionInAnimDone();
  // A category was chosen (a tile, a deep link, a dialog): a locked one is unlocked, then the
  // pick-game-mode dialog opens.
  void OnCategoryButtonClicked(const Content::CategoryDef& categoryDef, const Platform::Sprite* iconBGSprite);
  // Refreshes every category button (lock, progress, favourite mark).
  void UpdateCategoryButtonsState();
  // Refreshes the filter counts, favourites included.
  void UpdateFilterButtonsCountText();
  // Follows the availability of a rewarded video; this screen has no watch-video button yet.
  void OnRAAvailabilityChanged(bool) {}

  Core::MainManager* mainManager = nullptr;
  bool isVisible = false;
  int setCount = 0;
  int clearCount = 0;
  int prepareCount = 0;
  int inAnimDoneCount = 0;
  // The keys of the categories chosen so far.
  std::vector<std::string> clickedCategoryKeys;
  // How often the buttons and the filter counts were refreshed.
  int categoryButtonsUpdateCount = 0;
  int filterCountsUpdateCount = 0;

  // The category-tile background of a key such as "normal3", loaded once; an unknown key throws
  // std::out_of_range. Dialogs that show a category use the same backgrounds.
  Platform::SpritePtr GetCategoryButtonBGSprite(const std::string& bgKey);
  // A feature button: INFINITY opens the Infinity dialog, MULTIPLAYER the multiplayer dialog.
  void OnFeatureButtonClicked(Core::Constants::NuLobbyFeatureButtonType type);

 private:
  std::map<std::string, Platform::SpritePtr> categoryButtonBGSpriteDict_;
};

}  // namespace Tessarine::Screens

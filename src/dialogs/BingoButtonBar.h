#pragma once
// The bar with one button, at the height of the header clock, that opens the daily bingo card
// over a result dialog; its complete look and the collect-now badge while a bingo chest waits.
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Image;
class RectTransform;
}  // namespace Tessarine::Platform

namespace Tessarine::DialogsScreen {

class Dialog;
class DialogsScreenManager;

class BingoButtonBar : public Platform::Component {
 public:
  // Finds its parts, places itself at the header clock with the header's scale, widens the bar
  // past 1600 units of safe area and hides; first in the dialogs screen's InitElements.
  void Init(DialogsScreenManager* manager);
  void SetVisible(bool isVisible);
  // Shows the bar over the dialog when bingo applies, in the look of a waiting chest or not.
  void Show(Dialog* currentDialog);
  // Hides the bar if it shows.
  void Hide();
  // The button: opens the bingo card over the dialog.
  void OnClick();
  // The bar's bottom edge, as an anchored y.
  float GetAnchoredPosBottomOffestYPos() const;
  // Whether bingo is on and either a chest waits or the puzzle just played hid a bingo letter.
  bool CheckIfCanShow() const;
  // How far a carrying dialog moves down so that its top edge clears the bar (0 or less).
  float DialogYPosOffset(const Dialog& dialog) const;

  Platform::SpritePtr barCompleteSprite, barIncompleteSprite, buttonCompleteSprite, buttonIncompleteSprite;
  DialogsScreenManager* dialogsScreenManager = nullptr;
  Platform::RectTransform* rt = nullptr;
  Platform::RectTransform* barRT = nullptr;
  Platform::Image* barImage = nullptr;
  Platform::Image* buttonImage = nullptr;
  Platform::GameObject* collectNow = nullptr;
  Dialog* currentDialog = nullptr;
  bool isChestReadyToOpen = false;
  // The bar's width as authored.
  float authoredBarWidth = 0;
};

}  // namespace Tessarine::DialogsScreen

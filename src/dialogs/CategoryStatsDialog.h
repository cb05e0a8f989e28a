#pragma once
// One category's numbers from the statistics screen: the progression as an animated bar and a
// percentage, and each infinite-mode difficulty's completions and best time. Unlike the other
// dialogs it is shown before it is filled, and its hide ends its own animation.
#include <string>

#include "core/Constants.h"
#include "dialogs/Dialog.h"
#include "platform/scene/Component.h"

namespace Tessarine::Content {
class AssetsManager;
struct CategoryDef;
}  // namespace Tessarine::Content
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::DialogsScreen {

class CategoryStatsDialog;

// One difficulty's panel: completions and best time, on a background of the difficulty's colour.
class CategoryStatsDialogInfDiffStatsIndicator : public Platform::Component {
 public:
  // The seconds as minutes of the hour and two-digit seconds: 75 and 3675 both read "1:15".
  static std::string BestTimeText(int seconds);

  void Init(CategoryStatsDialog* dialog, Core::Constants::GameDifficulty difficulty);
  void OnUpdateLanguage();
  void Set(const std::string& categoryKey);

  CategoryStatsDialog* categoryStatsDialog = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Core::Constants::GameDifficulty difficulty{};
  Platform::Image* bgImage = nullptr;

 private:
  Platform::Text* TextAt(const char* name) const;
};

class CategoryStatsDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  void Init(DialogsScreenManager* manager) override;
  // The title, the bar at 0 and its animation once shown, and the three indicators.
  void Set(const Content::CategoryDef& categoryDef);
  // Slides in, then fills the dialog with the category its show was given.
  void Show() override;
  // Ends the bar's animation where it was going (one still waiting never starts), then slides out.
  void Hide() override;
  void OnUpdateLanguage() override;
  // The invitation with the game's store address; the dialog stays open.
  void OnShareButtonClicked();

  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Platform::Text* titleText = nullptr;
  Platform::Image* progressBarMaskImage = nullptr;
  Platform::Text* percText = nullptr;
  CategoryStatsDialogInfDiffStatsIndicator* infEasyIndicator = nullptr;
  CategoryStatsDialogInfDiffStatsIndicator* infMediumIndicator = nullptr;
  CategoryStatsDialogInfDiffStatsIndicator* infHardIndicator = nullptr;
  // The category of the show under way, set just before the slide-in.
  const Content::CategoryDef* categoryToSet = nullptr;

 private:
  void PlayAnimWhenReady(float progPerc);
};

}  // namespace Tessarine::DialogsScreen

#pragma once
// A solved infinite puzzle: the time against the category's best time at that difficulty, then
// the next puzzle on the same screen or the lobby. The bingo button bar may stand under it.
#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class InfinitePuzzleWinDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // Whole seconds as "m:ss"; the hours are not shown (3,601 s reads 0:01).
  static std::string TimeText(int seconds);

  void Create() override;
  // The category, the difficulty, this time and the best time (read after the game screen has
  // recorded this puzzle), at the position the bingo bar leaves.
  void Set(const Content::CategoryDef& categoryDef, Core::Constants::GameDifficulty difficulty, int seconds);

  Platform::Image* iconImage = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  Core::Constants::GameDifficulty difficulty = Core::Constants::GameDifficulty::EASY;
};

}  // namespace Tessarine::DialogsScreen

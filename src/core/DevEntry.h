#pragma once
// A lobby-free way into a puzzle, for development: --start-puzzle takes the place of start-up's
// last step (the tutorial, a deep link or the lobby's dialogs) and goes straight to a puzzle
// through the mode's navigation entry; --autoplay then finds each word by a drag.
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {

class MainManager;

struct DevStart {
  // "progression", "infinite", "infinity", "daily" or "free-highlighters".
  std::string mode;
  std::string categoryKey;
  Constants::GameDifficulty difficulty = Constants::GameDifficulty::EASY;
  bool isAutoplay = false;
};

// Takes the development options out of args: none when --start-puzzle is absent; error set when
// one cannot be read (--autoplay without a puzzle to play included).
std::optional<DevStart> TakeDevStartOptions(std::vector<std::string>& args, std::string& error);
// The lines of --help that name them.
std::string DevStartUsage();
// Gives a never-opened category its progress record, as the lobby's first tap does, and calls the
// mode's navigation entry; false, logged, when the category is not in the player's language.
bool StartDevPuzzle(MainManager& mainManager, const DevStart& start);

// Drags across each unfound word of a live puzzle, one every half second, alternate ones
// backwards, through the engine's input as a finger would.
class DevAutoplay : public Platform::Component {
 public:
  static constexpr float SECONDS_BETWEEN_WORDS = 0.5f;

  // Starts the drags on the game screen of mainManager.
  void Play(MainManager* mainManager);

  MainManager* mainManager = nullptr;
  int dragCount = 0;

 private:
  Platform::Routine DragEachWord();
};

}  // namespace Tessarine::Core

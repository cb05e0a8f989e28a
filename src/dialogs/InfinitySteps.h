#pragma once
// Steps the Infinity dialogs share: the random word category of a run and the way to its map.
namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class DialogsScreenManager;

// A random word category of the player's language for the run's map; null, with a report,
// when the content has none.
const Content::CategoryDef* RandomInfinityCategory(DialogsScreenManager& manager);
// The Infinity level map of that category, or the lobby without one.
void ToInfinityRunOrLobby(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef);

}  // namespace Tessarine::DialogsScreen

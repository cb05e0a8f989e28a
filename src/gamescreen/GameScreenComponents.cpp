/*
 * Binds the component names used in scene data to the classes that implement them. Each
 * registration may carry a reader, which copies named fields into the component it is given; the
 * classes without one are registered by name alone. The names and field strings are the contract
 * with the scene data, so a change on one side needs the same change on the other.
 */
#include "gamescreen/GameScreenComponents.h"

#include <string>

#include "gamescreen/Board.h"
#include "gamescreen/BoardLines.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/Chest.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/ObjectTemplate.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/Tape.h"
#include "gamescreen/Wallpaper.h"
#include "platform/scene/SceneBuilder.h"

namespace Tessarine::GameScreen {

namespace {

using Fields = Platform::SceneBuilder::Fields;

// "<kind>Material", "<kind>CapStart" and "<kind>CapEnd".
void ReadLook(Fields& f, const std::string& kind, BoardLine::Look& look) {
  f.ReadTexture(kind + "Material", look.material);
  f.ReadSprite(kind + "CapStart", look.capStart);
  f.ReadSprite(kind + "CapEnd", look.capEnd);
}

}  // namespace

void RegisterBoardComponents(Platform::SceneBuilder& builder) {
  builder.Register<Board>("Board", [](Board& b, Fields& f) {
    ReadTemplate(f, "tileLetterTemplate", b.tileLetterTemplate);
    ReadTemplate(f, "tileEmojiTemplate", b.tileEmojiTemplate);
    ReadTemplate(f, "bingoMarkTemplate", b.bingoMarkTemplate);
  });
  builder.Register<BoardTileLetter>("BoardTileLetter", [](BoardTileLetter& t, Fields& f) {
    f.ReadSprite("plateSprite", t.plateSprite);
    f.ReadSprite("plateSpriteDark", t.plateSpriteDark);
  });
  builder.Register<BoardTileEmoji>("BoardTileEmoji");
  builder.Register<BoardLines>("BoardLines", [](BoardLines& l, Fields& f) { ReadTemplate(f, "lineTemplate", l.lineTemplate); });
  builder.Register<BoardLine>("BoardLine", [](BoardLine& l, Fields& f) {
    // One reader serves the three looks, told apart by the prefix: "hollow" reads
    // "hollowMaterial", "hollowCapStart" and "hollowCapEnd".
    ReadLook(f, "filled", l.filled);
    ReadLook(f, "hollow", l.hollow);
    ReadLook(f, "soft", l.soft);
  });
  builder.Register<Popup>("Popup", [](Popup& p, Fields& f) {
    ReadTemplate(f, "wordTemplate", p.wordTemplate);
    ReadTemplate(f, "presentTemplate", p.presentTemplate);
    ReadTemplate(f, "highlighterTemplate", p.highlighterTemplate);
    ReadTemplate(f, "questTemplate", p.questTemplate);
  });
  builder.Register<PopupWord>("PopupWord");
  builder.Register<PopupPresent>("PopupPresent");
  builder.Register<PopupHighlighter>("PopupHighlighter");
  builder.Register<PopupQuest>("PopupQuest");
  builder.Register<Present>("Present");
  builder.Register<Highlighter>("Highlighter");
  builder.Register<Tape>("Tape", [](Tape& t, Fields& f) {
    f.ReadSprite("backgroundSpriteWords", t.backgroundSpriteWords);
    f.ReadSprite("backgroundSpriteEmojis", t.backgroundSpriteEmojis);
  });
  builder.Register<Chest>("Chest");
  builder.Register<Cheers>("Cheers", [](Cheers& c, Fields& f) {
    ReadTemplate(f, "cheerTemplate", c.cheerTemplate);
    ReadTemplate(f, "cheerBingoTemplate", c.cheerBingoTemplate);
  });
  // The praise pictures: "sprite1", "sprite2"... up to the first one missing.
  builder.Register<Cheer>("Cheer", [](Cheer& c, Fields& f) {
    for (int i = 1;; ++i) {
      // Declared inside the loop so that each round starts from null; a sprite kept from the round
      // before would hide a missing field and the loop would not end.
      Platform::SpritePtr sprite;
      f.ReadSprite("sprite" + std::to_string(i), sprite);
      // A gap ends the list: with "sprite1", "sprite2" and "sprite4" present, two pictures are
      // kept.
      if (!sprite) break;
      // Numbering starts at 1 but the vector at 0, so "sprite1" lands at index 0.
      c.cheerSpritesArray.push_back(std::move(sprite));
    }
  });
  builder.Register<CheerBingo>("CheerBingo");
  builder.Register<Wallpaper>("Wallpaper");
}

}  // namespace Tessarine::GameScreen

/*
 * Pushes made-up SDL events into the queue and checks what the input field and the screen keyboard
 * make of them. Events take effect only when the harness steps, so each test pushes, steps, and
 * then asserts. The InputField tests set up their widgets through BuildField, which also records
 * both callbacks, so that the stored text, the displayed text and the announced text can be
 * compared separately.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/text/Text.h"
#include "UiFixture.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::AddPanel;
using Tessarine::Testing::Harness;
using Tessarine::Testing::UiScreen;

namespace {

// What SDL delivers when the player types or an input method composes.
void PushText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed and the copy stops one byte short of the array, so the text stays
  // terminated. Anything longer than the array is cut, possibly inside a character, so keep test
  // strings short.
  std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

void PushComposition(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  std::strncpy(e.edit.text, utf8.c_str(), sizeof(e.edit.text) - 1);
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

// BuildField's listeners hold a reference to this object, so it must stay at one address while the
// harness runs; do not copy or move it after building.
struct Field {
  InputField* input = nullptr;
  Text* shown = nullptr;
  Text* placeholder = nullptr;
  // Every text announced by onValueChanged, newest last.
  std::vector<std::string> changes;
  // One entry for each onEndEdit call, which lets a test check that an edit ended exactly once.
  std::vector<std::string> ends;
};

void BuildField(Harness& h, Field& f) {
  auto* box = AddPanel(h, h.Find("CanvasUI"), "SearchField", Color(1, 1, 1), {1200, 200});
  f.input = box->gameObject().AddComponent<InputField>();
  f.placeholder = h.scene().CreateObject("Placeholder", &box->gameObject())->AddComponent<Text>("Search…");
  f.shown = h.scene().CreateObject("Text", &box->gameObject())->AddComponent<Text>();
  f.input->textComponent = f.shown;
  f.input->placeholder = f.placeholder;
  f.input->onValueChanged.AddListener([&f](const std::string& t) { f.changes.push_back(t); });
  f.input->onEndEdit.AddListener([&f](const std::string& t) { f.ends.push_back(t); });
  // Runs one frame with the finished field before a test taps it or types.
  h.Step();
}

}  // namespace

TEST(InputField, TakesTypedAccentsAndDeletesWholeLettersByCodePoint) {
  Harness h(UiScreen());
  Field f;
  BuildField(h, f);
  PushText("x");
  h.Step();
  EXPECT_EQ(f.input->text(), "");  // not focused yet: typing goes nowhere
  ASSERT_TRUE(h.Tap("SearchField"));
  ASSERT_TRUE(f.input->isFocused());
  EXPECT_TRUE(f.placeholder->enabled);

  // Two events in one step are both taken, in the order they were pushed.
  PushText("Ñandú");
  PushText(" É");
  h.Step();
  EXPECT_EQ(f.input->text(), "Ñandú É");
  EXPECT_EQ(f.shown->text, "Ñandú É");
  EXPECT_FALSE(f.placeholder->enabled);
  EXPECT_EQ(f.changes.back(), "Ñandú É");

  // Backspace takes the whole É (two bytes), then the space; a held key repeats.
  PushKey(SDLK_BACKSPACE);
  h.Step();
  EXPECT_EQ(f.input->text(), "Ñandú ");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_BACKSPACE, true);
  h.Step();
  // The first press removes the space and the repeat removes the two-byte ú, both within one step.
  EXPECT_EQ(f.input->text(), "Ñand");

  // An input method's composition shows but is not the text until committed.
  PushComposition("ç");
  h.Step();
  EXPECT_EQ(f.input->text(), "Ñand");
  // The composition is only added to the display: "Ñand" plus "ç" is shown while the stored text
  // stays as it was.
  EXPECT_EQ(f.shown->text, "Ñandç");
  PushText("ü");
  h.Step();
  // The committed ü takes the place of the ç, which leaves no trace in the text or on screen.
  EXPECT_EQ(f.input->text(), "Ñandü");
  EXPECT_EQ(f.shown->text, "Ñandü");

  // Cleared from code: the placeholder is back and the change is announced.
  f.input->SetText("");
  EXPECT_EQ(f.changes.back(), "");
  EXPECT_TRUE(f.placeholder->enabled);

  // Return ends the edit.
  PushText("niño");
  // Return is queued behind the text, so "niño" is already in the field when the edit ends in the
  // same step.
  PushKey(SDLK_RETURN);
  h.Step();
  EXPECT_FALSE(f.input->isFocused());
  // Stops the test here if no edit ended, since back() on an empty vector is undefined.
  ASSERT_FALSE(f.ends.empty());
  EXPECT_EQ(f.ends.back(), "niño");
}

TEST(InputField, KeepsOnlyTextWithinItsLimitAndShowsMarkupAsWritten) {
  struct Case {
    const char* name;
    // Counted in code points; 0 means no limit.
    int limit;
    // Each string is sent as an event of its own, all before the same step.
    std::vector<std::string> typed;
    std::string expected;
  };
  // "ÉÉÉÉ" is eight bytes, and a limit of 3 keeps three letters in six bytes. The emoji takes four
  // bytes but counts once, so a limit of 2 drops only the b. "a\xC3" ends in the first half of a
  // two-byte letter, which is discarded and not joined to the next event.
  const std::vector<Case> cases{
      {"limit counts letters, not bytes", 3, {"ÉÉÉÉ"}, "ÉÉÉ"},
      {"emoji is one code point", 2, {"a😀b"}, "a😀"},
      {"stray bytes and control characters are dropped", 0, {"a\xC3", "\x01", "b\tc"}, "abc"},
      {"markup is text", 0, {"<color=#FF0000>x"}, "<color=#FF0000>x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(UiScreen());
    Field f;
    BuildField(h, f);
    f.input->characterLimit = c.limit;
    // Gives the field focus without a tap; unfocused, it would ignore the typed text.
    f.input->ActivateInputField();
    for (const auto& t : c.typed) PushText(t);
    h.Step();
    EXPECT_EQ(f.input->text(), c.expected);
    // With rich text off, the colour tag is displayed as characters and not applied.
    EXPECT_FALSE(f.shown->richText);
  }
}

TEST(InputField, TappingElsewhereEndsTheEdit) {
  Harness h(UiScreen());
  Field f;
  BuildField(h, f);
  // Placed 800 units away from the field, so the tap on it cannot land on the field.
  AddPanel(h, h.Find("CanvasUI"), "Elsewhere", Color(0, 1, 0), {400, 400}, {0, -800});
  h.Step();
  ASSERT_TRUE(h.Tap("SearchField"));
  PushText("árbol");
  h.Step();
  ASSERT_TRUE(h.Tap("Elsewhere"));
  EXPECT_FALSE(f.input->isFocused());
  // Comparing the whole list also proves that the edit ended only once.
  EXPECT_EQ(f.ends, std::vector<std::string>{"árbol"});
  PushText("x");
  h.Step();
  EXPECT_EQ(f.input->text(), "árbol");
}

TEST(ScreenKeyboard, TakesTheTypedTextWhileVisible) {
  Harness h;
  h.keyboard().Open("Ñu");
  PushText("é");
  h.Step();
  EXPECT_EQ(h.keyboard().text(), "Ñué");
  PushKey(SDLK_BACKSPACE);
  h.Step();
  EXPECT_EQ(h.keyboard().text(), "Ñu");
  PushKey(SDLK_RETURN);
  h.Step();
  EXPECT_FALSE(h.keyboard().visible());
  PushText("z");
  h.Step();
  // The closed keyboard ignores "z" but still gives out its last text.
  EXPECT_EQ(h.keyboard().text(), "Ñu");
}

#pragma once
// Language keys the code asks for without passing them to GetLangString as a literal (keys
// built from parts at run time, keys kept in tables). The content checker requires each of
// them in every language, together with every literal key it finds in a GetLangString call in
// the sources. Add a key here when you build or store it instead of writing it in the call.
#include <string_view>

namespace Tessarine::Content {

inline constexpr std::string_view LANG_KEYS_USED_INDIRECTLY[] = {
    "misc-guest",  // Constants::GUEST_LANG_TRANSLATIONS_ARRAY holds its texts
};

}  // namespace Tessarine::Content

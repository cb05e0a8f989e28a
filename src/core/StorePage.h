#pragma once
// The game's own page in the app store, for the critical update and the rating prompt.
#include "platform/scene/Component.h"

namespace Tessarine::Core {

// On Android asks for the Play Store's page of this app ("market://details?id=" and the
// identifier); where no store app takes that link (the desktop), the https page of the setting
// "appStore.android" opens instead. On iPhone the page of "appStore.iPhone". Nothing elsewhere,
// and nothing (a warning) when the address needed is not set. True when a page was opened.
bool OpenAppStorePage(const Platform::Component& from);

}  // namespace Tessarine::Core

#pragma once
// The game reaches the engine's code-point functions under its own namespace.
#include "platform/text/Utf8.h"

namespace Tessarine::Core {
namespace Utf8 = Platform::Utf8;
}  // namespace Tessarine::Core

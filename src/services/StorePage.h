#pragma once
// The game's page in the Android store, opened where the store's own sheets cannot help.
namespace Tessarine::Platform {
class Scene;
}

namespace Tessarine::Services {

// Hands "market://details?id=" and the application's identifier, read now, to the URL opener.
// Where that link is refused (a desktop), the https page of "appStore.android" opens instead,
// or nothing, with a log line, when that setting is empty.
void OpenAndroidStorePage(Platform::Scene& scene);

}  // namespace Tessarine::Services

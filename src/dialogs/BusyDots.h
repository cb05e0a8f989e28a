#pragma once
// Three dots that pulse in a container while a dialog waits for an answer from outside (the
// sign-in, a friend lookup): each scales to 0.2 and back for ever, one after the other.
#include <string>

namespace Tessarine::Platform {
class GameObject;
}

namespace Tessarine::DialogsScreen {

// Builds the dots from the template in the container, spacing apart, and starts their pulses
// under the id.
void StartBusyDots(Platform::GameObject& container, const std::string& dotTemplate, int tweenId, float spacing = 70);
// Stops the pulses of the id and destroys whatever is in the container.
void StopBusyDots(Platform::GameObject& container, int tweenId);

}  // namespace Tessarine::DialogsScreen

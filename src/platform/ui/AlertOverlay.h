#pragma once
// Native alerts drawn by the engine: each alert is a panel with its optional title, its message
// and at most one button, on its own canvas above everything else, over a dimmed backdrop that
// keeps touches from the game beneath (as a system alert does). It never blocks the frame loop:
// routines, tweens and updates run on while it shows. Alerts shown while one is up wait in
// order and appear one after another; the button closes its alert. An alert without a button
// stays until code closes it. Every alert is also recorded (shown), as the recording service does.
#include <deque>

#include "platform/system/Alerts.h"
#include "platform/scene/Ref.h"

namespace Tessarine::Platform {

class GameObject;
class Scene;

class AlertOverlay final : public RecordingAlertService {
 public:
  // The name of the overlay's root object and of each alert's panel object.
  static constexpr const char* kRootName = "AlertOverlay";
  static constexpr const char* kPanelName = "Alert";

  explicit AlertOverlay(Scene& scene);

  void Show(const AlertRequest& alert) override;
  bool isShowing() const { return current_.Get() != nullptr; }
  // The alert on screen, if any.
  const AlertRequest* current() const { return isShowing() ? &currentRequest_ : nullptr; }
  // Alerts waiting behind the one on screen.
  int waitingCount() const { return static_cast<int>(waiting_.size()); }
  // The panel object of the alert on screen (its button is the child "AlertButton").
  GameObject* currentPanel() const { return current_.Get(); }
  // Closes the alert on screen (what its button does) and shows the next one.
  void CloseCurrent();

 private:
  void Present(const AlertRequest& alert);
  GameObject* Root();

  Scene& scene_;
  Ref<GameObject> root_;
  Ref<GameObject> current_;
  AlertRequest currentRequest_;
  std::deque<AlertRequest> waiting_;
};

}  // namespace Tessarine::Platform

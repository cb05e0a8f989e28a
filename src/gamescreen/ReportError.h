#pragma once
// A caught fault of the puzzle sent as a non-fatal crash report, or logged where the scene has
// no Firebase manager (a bare test scene).
#include <string>

#include "platform/system/Log.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

inline void ReportError(Services::FirebaseManager* firebaseManager, const std::string& message) {
  if (firebaseManager) {
    firebaseManager->CrashlyticsLogException(message);
  } else {
    Platform::Log::Error(message);
  }
}

}  // namespace Tessarine::GameScreen

#pragma once
// One start of the program whose state file holds the bytes made from the input: the start-up
// load, and, when it gives a record, the save that follows it.
#include <functional>
#include <string>

#include "retention/RetentionHarness.h"
#include "common/Scratch.h"

namespace Tessarine::Fuzz {

inline void StartWithStateFile(const std::function<std::string(const Retention::RetentionManager&)>& fileBytes) {
  Tests::RetentionRun run(Scratch().Fresh("save"));
  Tests::WriteFile(run.StateFile(), fileBytes(*run.retention));
  run.retention->localData = run.retention->RetrieveLocalData();
  if (run.retention->localData) run.retention->SaveLocalData();
}

}  // namespace Tessarine::Fuzz

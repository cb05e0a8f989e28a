#pragma once
// The promotional dialog whose whole content comes from a remote document: a gift of
// currencies, a mix of them or a quick match, at one location of the game, within limits of
// shows per run, runs and hours kept across runs. A test document with counters of its own is
// shown on demand from the help dialog.
#include <string>

#include "dialogs/Dialog.h"
#include "dialogs/DynAudDocument.h"

namespace Tessarine::DialogsScreen {

class DynAudDialog : public Dialog {
 public:
  // The content's layout, built anew for every parse.
  static constexpr const char* ELEMENTS_TEMPLATE = "Templates/Dialogs/DynAudDialogElements.json";
  static constexpr const char* ELEMENTS = "Elements";

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // The placement of the watch-video button for a dialog type.
  static std::string PlacementOf(const std::string& dialogType);

  // Builds a first content so that the buttons exist.
  void Create() override;
  // Parses the production document.
  void Init(DialogsScreenManager* manager) override;
  // Parses the production (true) or the test document, unless it was the one parsed last; an
  // invalid one is reported and leaves the dialog unset.
  void Set(bool isUseProductionJSON);
  // Counts the impression (a run's first show uses up one of the stored runs) and slides in.
  void Show() override;
  // Shows left in this run for the document parsed last.
  bool CheckIfAllowedToShow() const;
  void SetIsQuickMatchCurrencyPending(bool isPending) { isQuickMatchCurrencyPending = isPending; }
  // The custom action: a quick match for the two quick-match types, nothing else otherwise.
  void OnCustomActionButtonClicked();
  // A crash report "dynaud dialog error - " + message.
  void LogError(const std::string& message);

  bool isUseProductionJSON = false;
  bool isSet = false;
  DynAudDocument document;
  bool isQuickMatchCurrencyPending = false;
  bool isFirstSetForSession = true;
  int remainingShowCount = 0;
  bool isRemainingShowSessionsCountUpdated = false;
  bool isFirstTestSetForSession = true;
  int remainingTestShowCount = 0;
  bool isRemainingTestShowSessionsCountUpdated = false;

 protected:
  void Update() override;

 private:
  // Replaces the content by a fresh copy of its layout.
  void RebuildElements();
  // Shows the graphic group of the document's type, with its amounts.
  void ShowGraphics();
  // The impression window and this run's shows, for the document just parsed.
  void UpdateImpressionLimits();

  Platform::Transform* sunray_ = nullptr;
};

}  // namespace Tessarine::DialogsScreen

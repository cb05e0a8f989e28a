/*
 * Runs the promotional dialog: loads its document, fills freshly built content from it, limits how
 * often it appears and pays out its currencies. Set does the loading and ends by refreshing the
 * impression limits. The manager's gate methods call Set and then read the shows left, and Show is
 * what uses one up. Free and watch-ad clicks lead to ProcessDynAudDialogRewards, while the custom
 * action hides the dialog and goes on to a quick match. Production and test documents share one
 * dialog and one document field, so isUseProductionJSON decides which set of counters applies.
 */
#include "dialogs/DynAudDialog.h"

#include <cstdint>
#include <string>

#include "core/Constants.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Numbers.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::DynAudDialogOnHideAction;

namespace {

constexpr const char* EXIT_BUTTON = "Elements/ExitButton";
constexpr const char* FREE_BUTTON = "Elements/Buttons/FreeButton";
constexpr const char* WATCH_AD_BUTTON = "Elements/Buttons/WatchAdButton";
constexpr const char* CUSTOM_ACTION_BUTTON = "Elements/Buttons/CustomActionButton";
constexpr const char* GRAPHICS = "Elements/Graphics/";
constexpr int64_t SECONDS_PER_HOUR = 3600;

// The cast is unchecked, so handlers that use it may only be bound to a DynAudDialog.
DynAudDialog& Self(Dialog& dialog) { return static_cast<DynAudDialog&>(dialog); }

bool IsQuickMatch(const std::string& type) {
  return type == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH || type == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH_CURRENCY;
}

// The three currency items of a graphic group, with their amounts.
struct CurrencyItem {
  const char* name;
  int DynAudDocument::*count;
};
// Each child object name is paired with the document field holding its amount, so fillItems can
// treat the three currencies alike. The names must match the children in the layout; an item that
// isn't found is skipped.
constexpr CurrencyItem ITEMS[] = {{"Highlighter", &DynAudDocument::highlighterCount},
                                  {"Key", &DynAudDocument::keyCount},
                                  {"Present", &DynAudDocument::presentCount}};

}  // namespace

// Built once on the first call and shared from then on. The handlers therefore capture nothing and
// work on the dialog passed to them.
const DialogDescriptor& DynAudDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "DynAudDialog",
      .layout = "Templates/Dialogs/DynAudDialog.json",
      .buttons = {HideButton(EXIT_BUTTON, &DialogsScreenManager::HideDynAudDialog, DynAudDialogOnHideAction::NONE,
                             GUARD_SLIDING | GUARD_VIDEO_PLAYING),
                  {FREE_BUTTON, GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().ProcessDynAudDialogRewards(); }},
                  {CUSTOM_ACTION_BUTTON, GUARD_SLIDING, [](Dialog& dialog) { Self(dialog).OnCustomActionButtonClicked(); }}},
      .watchVideoButtons = {{.element = WATCH_AD_BUTTON,
                             .enabledColor = Platform::Color::FromBytes(171, 58, 243),
                             .onReward = [](Dialog& dialog) { dialog.manager().ProcessDynAudDialogRewards(); },
                             .placementOf =
                                 [](const Dialog& dialog) {
                                   // Worked out from the current document on each call, because
                                   // the dialog type can change with every parse while the
                                   // descriptor stays the same.
                                   return PlacementOf(static_cast<const DynAudDialog&>(dialog).document.dialogType);
                                 }}},
  };
  return d;
}

// The parser rejects unknown types, so after a good parse the last return serves the two
// quick-match types. It also covers the empty type of a document that has not been filled.
std::string DynAudDialog::PlacementOf(const std::string& dialogType) {
  if (dialogType == Constants::DYNAUD_DIALOG_TYPE_CURRENCY_COMBO) return "ITEM_BUNDLE_DIALOG";
  if (dialogType == Constants::DYNAUD_DIALOG_TYPE_HIGHLIGHTERS) return "HIGHLIGHTER_DIALOG";
  if (dialogType == Constants::DYNAUD_DIALOG_TYPE_KEYS) return "KEYCHAIN_DIALOG";
  if (dialogType == Constants::DYNAUD_DIALOG_TYPE_PRESENTS) return "PRESENTS_DIALOG";
  return "DYNAUD_DIALOG";
}

void DynAudDialog::Create() {
  Dialog::Create();
  RebuildElements();
}

// Dialog::Init comes first because Set works through manager(). The flag is put to false so that
// Set(true) sees a change; otherwise it would return at once and parse nothing.
void DynAudDialog::Init(DialogsScreenManager* m) {
  Dialog::Init(m);
  isFirstSetForSession = true;
  isFirstTestSetForSession = true;
  isUseProductionJSON = false;
  Set(true);
}

void DynAudDialog::RebuildElements() {
  if (auto* old = Element(ELEMENTS)) {
    // Gone only at the end of the frame: out of the way of the lookups now.
    old->name.clear();
    old->SetActive(false);
    scene().Destroy(old);
  }
  // The pointer led into the content just given up for destruction, and Update would go on turning
  // it. ShowGraphics sets it again for a currency combo only.
  sunray_ = nullptr;
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  // A failed build is only logged. Later lookups then find nothing, which is why callers test each
  // element for null.
  if (!engine || !engine->sceneBuilder().Instantiate(ELEMENTS_TEMPLATE, &gameObject(), error))
    Platform::Log::Error("promotional dialog content: " + error);
}

void DynAudDialog::Set(bool isUseProduction) {
  if (isUseProductionJSON == isUseProduction) return;
  // Recorded before parsing, so a document that fails is not parsed again by the same call. Only a
  // Set for the other document, followed by one for this, reads it anew.
  isUseProductionJSON = isUseProduction;
  RebuildElements();
  isSet = false;
  // A reward still pending is dropped here, since the document that names its amounts is replaced
  // on the next line.
  isQuickMatchCurrencyPending = false;
  document = DynAudDocument{};
  auto& m = manager();
  // With no Firebase manager the text is an empty object, which has no dialogType, so Set ends in
  // the error branch below.
  const std::string text = m.firebaseManager ? m.firebaseManager->RemoteConfigGetDynAudDialogJSONString(isUseProduction) : "{}";
  if (const std::string error = ParseDynAudDocument(text, document); !error.empty()) {
    LogError(error);
    return;
  }
  ShowGraphics();
  if (auto* title = TextOf("Elements/TitleText")) title->text = document.headerText;
  if (auto* sub = TextOf("Elements/SubText")) sub->text = document.subText;
  const std::pair<const char*, std::string_view> actions[] = {
      {FREE_BUTTON, Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_FREE},
      {WATCH_AD_BUTTON, Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_WATCH_AD},
      {CUSTOM_ACTION_BUTTON, Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_CUSTOM_ACTION}};
  // Every button is switched, not just the chosen one, so exactly the one whose type matches the
  // document stays visible. The label is written to that one alone.
  for (const auto& [element, type] : actions) {
    const bool isChosen = document.callToActionButtonType == type;
    if (auto* button = Element(element)) button->SetActive(isChosen);
    if (auto* label = TextOf(element); label && isChosen) label->text = document.callToActionButtonLabel;
  }
  if (auto* exit = Element(EXIT_BUTTON)) exit->SetActive(document.showExitButton);
  UpdateImpressionLimits();
  // The rebuild made new button objects, so they have to be bound again after each good parse.
  BindButtons();
  // Set last: the gate methods take it as proof that the document is complete and the content
  // filled.
  isSet = true;
}

// Groups are only switched on here, never off. A previous document's group disappears because Set
// rebuilds the content first.
void DynAudDialog::ShowGraphics() {
  const std::string& type = document.dialogType;
  auto show = [this](const std::string& path) -> Platform::GameObject* {
    auto* o = Element(GRAPHICS + path);
    if (o) o->SetActive(true);
    return o;
  };
  // Each currency item of a group shows its amount, and only when it has one.
  auto fillItems = [this](Platform::GameObject* group) {
    // A null group, from a path that isn't in the layout, passes through harmlessly: every item is
    // then skipped.
    for (const CurrencyItem& item : ITEMS) {
      auto* o = group ? group->FindChild(item.name) : nullptr;
      if (!o) continue;
      const int amount = document.*item.count;
      o->SetActive(amount > 0);
      if (auto* count = o->FindChild("CountText"))
        if (auto* t = count->GetComponent<Platform::Text>()) t->text = std::to_string(amount);
    }
  };
  if (type == Constants::DYNAUD_DIALOG_TYPE_HIGHLIGHTERS) show("Highlighters");
  if (type == Constants::DYNAUD_DIALOG_TYPE_KEYS) show("Keys");
  if (type == Constants::DYNAUD_DIALOG_TYPE_PRESENTS) show("Presents");
  if (type == Constants::DYNAUD_DIALOG_TYPE_CURRENCY_COMBO) {
    show("CurrencyCombo");
    if (auto* rays = Element(std::string(GRAPHICS) + "CurrencyCombo/SunrayMask/Sunray")) sunray_ = &rays->transform();
    const char* variants[] = {"OneItem", "TwoItems", "ThreeItems"};
    // The index stays within the array because the parser accepts a combo only with 1 to 3 items.
    // A count of 2, for instance, picks variants[1], "TwoItems".
    auto* variant = show("CurrencyCombo/" + std::string(variants[document.comboItemCount - 1]));
    if (!variant) return;
    fillItems(variant);
    // Two items with presents: the visible two take the variant's first two places.
    auto* h = variant->FindChild("Highlighter");
    auto* k = variant->FindChild("Key");
    auto* p = variant->FindChild("Present");
    auto* hr = h ? h->GetComponent<Platform::RectTransform>() : nullptr;
    auto* kr = k ? k->GetComponent<Platform::RectTransform>() : nullptr;
    auto* pr = p ? p->GetComponent<Platform::RectTransform>() : nullptr;
    if (document.comboItemCount == 2 && document.presentCount > 0 && hr && kr && pr) {
      // Both places are read before anything moves, because the key may leave its place before the
      // present takes it. With the highlighter at x = -80 and the key at 80, a key and present
      // pair ends up with the key at -80 and the present at 80. With a highlighter and a present,
      // only the present moves, to 80.
      const float hx = hr->anchoredPosition.x, kx = kr->anchoredPosition.x;
      if (document.highlighterCount > 0) {
        pr->SetAnchoredPosition(Platform::Vec2(kx, pr->anchoredPosition.y));
      } else {
        kr->SetAnchoredPosition(Platform::Vec2(hx, kr->anchoredPosition.y));
        pr->SetAnchoredPosition(Platform::Vec2(kx, pr->anchoredPosition.y));
      }
      p->transform().localPosition.z = 0;
    }
  }
  if (IsQuickMatch(type)) {
    show("QuickMatch");
    if (type == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH_CURRENCY) fillItems(show("QuickMatch/Currency"));
  }
}

// Without a retention manager or clock nothing changes and the first-set flag stays up, so a later
// parse can still load this run's shows.
void DynAudDialog::UpdateImpressionLimits() {
  auto* r = manager().retentionManager;
  const auto* clock = scene().Service<Platform::Clock>();
  if (!r || !clock) return;
  const bool isProduction = isUseProductionJSON;
  const int64_t now = Core::Helper::GetUnixTimeSeconds(*clock);
  // The window is renewed before the runs are read below, so an expired one gives its new runs at
  // once. With 48 hours, 172,800 seconds after the start is still inside the window and 172,801
  // renews it.
  const int64_t windowStart = isProduction ? r->GetDynAudDialogLimitShowLastSetTime() : r->GetTestDynAudDialogLimitShowLastSetTime();
  // In 64 bits: a window past 596,523 hours would wrap a 32-bit product of seconds.
  if (now - windowStart > static_cast<int64_t>(document.windowHours) * SECONDS_PER_HOUR) {
    if (isProduction) {
      r->SetDynAudDialogRemainingShowSessionsCount(document.maxRuns);
      r->SetDynAudDialogLimitShowLastSetTime(now);
    } else {
      r->SetTestDynAudDialogRemainingShowSessionsCount(document.maxRuns);
      r->SetTestDynAudDialogLimitShowLastSetTime(now);
    }
    r->SaveLocalData();
  }
  // This run's shows are loaded once per document kind. Switching to the other document and back
  // therefore does not hand out used shows again.
  bool& isFirst = isProduction ? isFirstSetForSession : isFirstTestSetForSession;
  if (!isFirst) return;
  // With the limits 1,3,48 and at least one stored run left, this run gets 1 show; with no run
  // left it gets 0. The stored number is not lowered until Show.
  const int runsLeft =
      isProduction ? r->GetDynAudDialogRemainingShowSessionsCount() : r->GetTestDynAudDialogRemainingShowSessionsCount();
  (isProduction ? remainingShowCount : remainingTestShowCount) = runsLeft >= 1 ? document.maxShowsPerRun : 0;
  (isProduction ? isRemainingShowSessionsCountUpdated : isRemainingTestShowSessionsCountUpdated) = false;
  isFirst = false;
}

void DynAudDialog::Show() {
  auto& m = manager();
  // Only asked for watch-ad documents, as Set has hidden that button for the others.
  if (document.callToActionButtonType == Constants::DYNAUD_DIALOG_CTA_BUTTON_TYPE_WATCH_AD)
    SetWatchAdButtonByAvailability();
  if (auto* r = m.retentionManager) {
    if (isUseProductionJSON) {
      // With 2 shows per run and 3 stored runs, the first show leaves 1 show and 2 runs. The
      // second leaves 0 shows and still 2 runs, because the updated flag is already up.
      remainingShowCount = Platform::SaturatingSub(remainingShowCount, 1);
      if (!isRemainingShowSessionsCountUpdated) {
        isRemainingShowSessionsCountUpdated = true;
        r->SetDynAudDialogRemainingShowSessionsCount(Platform::SaturatingSub(r->GetDynAudDialogRemainingShowSessionsCount(), 1));
        r->SaveLocalData();
      }
      if (m.firebaseManager)
        m.firebaseManager->AnalyticsLogCustomEvent(
            "customDialogShown", {{"location", document.location}, {"dialogType", document.dialogType}});
    } else {
      // The same counting on the test counters, but without the analytics event.
      remainingTestShowCount = Platform::SaturatingSub(remainingTestShowCount, 1);
      if (!isRemainingTestShowSessionsCountUpdated) {
        isRemainingTestShowSessionsCountUpdated = true;
        r->SetTestDynAudDialogRemainingShowSessionsCount(
            Platform::SaturatingSub(r->GetTestDynAudDialogRemainingShowSessionsCount(), 1));
        r->SaveLocalData();
      }
    }
  }
  Dialog::Show();
}

// Both counters start at 0, so the answer is no until a parse has loaded them.
bool DynAudDialog::CheckIfAllowedToShow() const {
  return (isUseProductionJSON ? remainingShowCount : remainingTestShowCount) > 0;
}

void DynAudDialog::OnCustomActionButtonClicked() {
  if (!IsQuickMatch(document.dialogType)) return;
  // The currency is not granted here. The flag marks it as owed until ProcessDynAudDialogRewards
  // pays it and clears the flag.
  if (document.dialogType == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH_CURRENCY) isQuickMatchCurrencyPending = true;
  manager().HideDynAudDialog(DynAudDialogOnHideAction::GO_TO_MULTIPLAYER_QUICK_MATCH);
}

void DynAudDialog::LogError(const std::string& message) {
  const std::string report = "dynaud dialog error - " + message;
  Platform::Log::Warn(report);
  if (auto* firebase = manager().firebaseManager) firebase->CrashlyticsLogException(report);
}

void DynAudDialog::Update() {
  Dialog::Update();
  if (!sunray_ || !isShowing) return;
  // Scaling by the frame time keeps the turning speed the same at any frame rate.
  if (const auto* clock = scene().Service<Platform::Clock>())
    sunray_->localRotationZ += SUNRAY_DEGREES_PER_SECOND * clock->deltaTime();
}

// ---- its gates, rewards, show and hide

bool DialogsScreenManager::SetAndCheckIfNeedToShowDynAudDialog(const std::string& location) {
  // Recorded before any gate, so the list also holds locations where the dialog was refused.
  checkedDynAudLocations.push_back(location);
  if (!dynAudDialog) return false;
  dynAudDialog->Set(true);
  // isSet is tested first because a failed parse can leave a location in the document. Set(true)
  // parses again only if the test document was the last one loaded.
  if (!dynAudDialog->isSet || location != dynAudDialog->document.location) return false;
  if (!retentionManager || retentionManager->GetSolvedSPPuzzlesCount() < DYNAUD_MIN_SOLVED_PUZZLES) return false;
  return dynAudDialog->CheckIfAllowedToShow();
}

// Neither the location nor the number of solved puzzles counts here. The production document stays
// replaced until the next Set(true).
bool DialogsScreenManager::SetAndCheckIfCanShowTestDynAudDialog() {
  if (!dynAudDialog) return false;
  dynAudDialog->Set(false);
  return dynAudDialog->isSet && dynAudDialog->CheckIfAllowedToShow();
}

bool DialogsScreenManager::CheckIfDynAudDialogPendingQuickMatchCurrency() const {
  return dynAudDialog && dynAudDialog->isQuickMatchCurrencyPending;
}

// Pays whatever amounts the current document holds, so it must run before a Set for the other
// document replaces them.
void DialogsScreenManager::ProcessDynAudDialogRewards() {
  if (!dynAudDialog || !retentionManager) return;
  const DynAudDocument& d = dynAudDialog->document;
  auto& r = *retentionManager;
  r.GrantCurrency(Constants::CurrencyType::HIGHLIGHTER, d.highlighterCount);
  r.GrantCurrency(Constants::CurrencyType::KEY, d.keyCount);
  r.GrantCurrency(Constants::CurrencyType::PRESENT, d.presentCount);
  if (d.dialogType == Constants::DYNAUD_DIALOG_TYPE_QUICK_MATCH_CURRENCY) dynAudDialog->SetIsQuickMatchCurrencyPending(false);
  // A plain quick match carries no amounts, so it skips both saves.
  if (d.highlighterCount > 0 || d.keyCount > 0 || d.presentCount > 0) {
    r.SaveLocalData();
    // Nobody waits for the upload: it reports its own fault.
    (void)r.SaveCloudDataAsync();
  }
  if (navScreenManager) {
    navScreenManager->UpdateHeaderInfoButtonCountTexts();
    if (navScreenManager->screenState == Constants::ScreenState::GAME && gameScreenManager) {
      gameScreenManager->UpdateHighlighterCountText();
      gameScreenManager->UpdatePresentCountText();
    }
  }
  // The payout can also happen while the dialog is not in a state to be hidden, so this is asked
  // first.
  if (dynAudDialog->IsHideable()) HideDynAudDialog(DynAudDialogOnHideAction::NONE);
}

void DialogsScreenManager::ShowDynAudDialog() {
  ShowDialog(*dynAudDialog);
}

// The action is copied into the callback, so it remains valid after this call returns. mainManager
// is tested only when the screen change is due.
void DialogsScreenManager::HideDynAudDialog(DynAudDialogOnHideAction onHideAction) {
  if (!dynAudDialog) return;
  HideDialog(*dynAudDialog, [this, onHideAction] {
    if (onHideAction != DynAudDialogOnHideAction::GO_TO_MULTIPLAYER_QUICK_MATCH) return;
    // After the pending check of this fade-out, as the short wait before it did.
    RunAfterPendingCheck([this] {
      if (mainManager) mainManager->ToMultiplayerQuickMatchScreen("");
    });
  });
}

}  // namespace Tessarine::DialogsScreen

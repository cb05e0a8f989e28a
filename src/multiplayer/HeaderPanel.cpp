/*
 * Draws the two players' cards and the "VS" label between them. Init measures the header and
 * derives the scale and vertical middle that card placement uses, so it has to run before
 * SetPlayerCards. SetPlayerCards rebuilds from nothing: it clears, copies the identity fields from
 * the screen into playerCardList, then draws one card per entry. The list keeps the values and
 * playerCards the drawn objects.
 */
#include "multiplayer/HeaderPanel.h"

#include "core/MainManager.h"
#include "multiplayer/HeaderPanelPlayerCard.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Multiplayer {

namespace {

constexpr float CARD_X = 160;
constexpr float CARD_SCALE = 0.35f;

}  // namespace

void HeaderPanel::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  vsText = gameObject().FindChild("VSText");
  Core::MainManager* main = screen ? screen->mainManager : nullptr;
  scale = main && main->navScreenManager ? main->navScreenManager->scale : 1;
  scaleVector = {scale, scale, 1};
  playerCardScaleVector = {CARD_SCALE * scale, CARD_SCALE * scale, 1};
  const auto* rt = gameObject().GetComponent<Platform::RectTransform>();
  // Half the scaled height, downwards: a height of 200 at scale 0.8 gives -80. Without a
  // RectTransform it is 0.
  midYPos = -0.5f * scale * (rt ? rt->size().y : 0);
  transform().localScale = scaleVector;
  if (vsText) {
    vsText->transform().localScale = scaleVector;
    if (auto* label = vsText->GetComponent<Platform::RectTransform>()) label->SetAnchoredPosition({0, midYPos});
  }
  Clear();
}

// The screen is dereferenced unchecked, so Init must have been given one. Its mainManager may be
// null, and then the language falls back to "en".
void HeaderPanel::SetPlayerCards() {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  Core::MainManager* main = m.mainManager;
  const std::string lang = main && main->retentionManager ? main->retentionManager->GetLangCode() : "en";
  const Content::AssetsManager* assets = main ? main->assetsManager : nullptr;
  Clear();
  playerCardList.push_back({m.userID, CardName(m.userName, true, assets, lang), m.userPic, m.userXP, m.userPlatform});
  playerCardList.push_back(
      {m.opponentID, CardName(m.opponentName, false, assets, lang), m.opponentPic, m.opponentXP, m.opponentPlatform});
  // The cards sit mirrored about the middle: at scale 0.5 their x is -80 and 80.
  CreatePlayerCard(playerCardList[0], -CARD_X * scale);
  CreatePlayerCard(playerCardList[1], CARD_X * scale);
  if (vsText) vsText->SetActive(true);
  isVSTextShown = true;
}

void HeaderPanel::Clear() {
  for (auto it = playerCards.rbegin(); it != playerCards.rend(); ++it) scene().Destroy(&(*it)->gameObject());
  playerCards.clear();
  playerCardList.clear();
  if (vsText) vsText->SetActive(false);
  isVSTextShown = false;
}

void HeaderPanel::CreatePlayerCard(const HeaderPanelCard& card, float x) {
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  Platform::GameObject* o = engine ? engine->sceneBuilder().Instantiate(CARD_TEMPLATE, &gameObject(), error) : nullptr;
  auto* drawn = o ? o->GetComponent<HeaderPanelPlayerCard>() : nullptr;
  if (!drawn) {
    Platform::Log::Error("header panel card: " + error);
    return;
  }
  // Init comes first because it finds the name label and sets up the badges that Set writes to.
  drawn->Init(this);
  drawn->Set(card.id, card.name, card.pic, card.xp, card.platform);
  if (auto* rt = o->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({x, midYPos});
  o->transform().localScale = playerCardScaleVector;
  playerCards.push_back(drawn);
}

}  // namespace Tessarine::Multiplayer

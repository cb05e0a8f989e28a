/*
 * Draws one player's card and plays its entrance and its results animation. Init comes first: it
 * finds the parts by name, keeps the card's own scale and hides the ring and the emoji.
 * SetAsGameStart, SetAsOpponentGameEnd and SetAsUserGameEnd then fill the card through
 * SetElements, which leaves the name and badges at scale 0, and build a new animSeq that pops them
 * in one after another. Drawn parts the card lacks are skipped, so a simpler template still works.
 * The sequence's callbacks use the card itself, which is why the sequence ends with it.
 */
#include "multiplayer/MatchPanelPlayerCard.h"

#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/motion/Ease.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::Multiplayer {

namespace {

using Platform::Ease;

constexpr Platform::Color RING_BACKGROUND{0.0902f, 0.549f, 0.7647f, 1};
constexpr Platform::Color RING_HALF{0, 0, 0, 0.298f};
constexpr Platform::Color RING_FLASH{1, 1, 1, 0.298f};
// Each part takes this long to pop in, so the name and two badges in a row take 0.6 seconds.
constexpr float POP_SECONDS = 0.2f;

// Z stays at 1, so shrinking a part to 0 flattens it in the plane of the screen only.
void SetScale(Platform::GameObject* o, float s) {
  if (o) o->transform().localScale = {s, s, 1};
}

// A part growing to full size, or nothing when the card lacks it.
void AppendPop(Platform::Sequence& seq, Platform::GameObject* o) {
  if (o) seq.Append(Platform::Scale(o->transform(), 1.0f, POP_SECONDS).SetEase(Ease::OutQuad));
}

}  // namespace

void MatchPanelPlayerCard::Init(MatchPanel* matchPanel_) {
  // The managers are reached through the panel's screen; a gap anywhere in that chain gives null,
  // which the sound calls below check for.
  matchPanel = matchPanel_;
  Core::MainManager* main = matchPanel && matchPanel->multiplayerScreenManager
                                ? matchPanel->multiplayerScreenManager->mainManager
                                : nullptr;
  audioManager = main ? main->audioManager : nullptr;
  InitBadges(main ? main->assetsManager : nullptr, main ? main->webReqManager : nullptr);
  // The results methods set the card's scale to 0 and grow it back to this value rather than to 1,
  // so it has to be read before either of them runs.
  origLocalScale = transform().localScale;
  background = gameObject().FindChild("Background");
  xpProg = gameObject().FindChild("XPProg");
  xpProgBG = gameObject().GetComponentAt<Platform::Image>("XPProg/Background");
  xpProgRight = gameObject().GetComponentAt<Platform::Image>("XPProg/RightMask/RightRing");
  xpProgLeft = gameObject().GetComponentAt<Platform::Image>("XPProg/LeftMask/LeftRing");
  xpProgLevelText = gameObject().GetComponentAt<Platform::Text>("XPProg/LevelText");
  if (xpProgRight) xpProgRight->color = RING_HALF;
  if (xpProgLeft) xpProgLeft->color = RING_HALF;
  // The ring belongs to the local player's results alone and stays hidden until SetAsUserGameEnd
  // turns it on.
  if (xpProg) xpProg->SetActive(false);
  emoji = gameObject().FindChild("Emoji");
  if (emoji) emoji->SetActive(false);
  nameText = gameObject().GetComponentAt<Platform::Text>("NameText");
}

void MatchPanelPlayerCard::SetElements(const std::string& id, const std::string& name, const std::string& pic, int xp,
                                       const std::string& platform) {
  // The badges are set before xpBadge and platformBadge are shrunk, so the scale of 0 lands on
  // what the two setters leave in those fields. Whoever calls this must append the pops
  // afterwards, or the name and badges stay invisible.
  SetXPBadge(xp);
  SetPlatformBadge(platform);
  if (nameText) nameText->text = name;
  SetScale(xpBadge, 0);
  SetScale(platformBadge, 0);
  SetScale(nameText ? &nameText->gameObject() : nullptr, 0);
  SetPic(id, pic);
}

void MatchPanelPlayerCard::SetAsGameStart(const std::string& id, const std::string& name, const std::string& pic,
                                          int xp, const std::string& platform, float animTargetXPos) {
  SetElements(id, name, pic, xp, platform);
  // An earlier sequence must stop before a new one starts, or both would drive the same scales and
  // positions.
  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  // Appended steps run in order: 0.3 seconds of sliding, then three pops of 0.2 seconds, which
  // makes 0.9 seconds for a card with every part.
  if (auto* rt = gameObject().GetComponent<Platform::RectTransform>())
    animSeq.Append(Platform::AnchorPosX(*rt, animTargetXPos, 0.3f).SetEase(Ease::OutQuad));
  AppendPop(animSeq, nameText ? &nameText->gameObject() : nullptr);
  AppendPop(animSeq, xpBadge);
  AppendPop(animSeq, platformBadge);
}

void MatchPanelPlayerCard::SetAsOpponentGameEnd(const std::string& id, const std::string& name, const std::string& pic,
                                                int xp, const std::string& platform) {
  // The card is hidden at once; without this it would show at full size during the wait that opens
  // the sequence.
  transform().localScale = {0, 0, 1};
  SetElements(id, name, pic, xp, platform);
  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  // The wait and the growth take 0.3 seconds each, and the three pops bring the whole sequence to
  // 1.2 seconds.
  animSeq.AppendInterval(0.3f);
  animSeq.Append(Platform::Scale(transform(), origLocalScale, 0.3f).SetEase(Ease::OutQuad));
  AppendPop(animSeq, nameText ? &nameText->gameObject() : nullptr);
  AppendPop(animSeq, xpBadge);
  AppendPop(animSeq, platformBadge);
}

void MatchPanelPlayerCard::SetAsUserGameEnd(const std::string& id, const std::string& name, const std::string& pic,
                                            int startXP, int endXP, const std::string& platform) {
  // The ring's start angles, targets and levels are worked out in one place from the two XP
  // values; the code below just draws them.
  const XPRingCountUp ring = XPRingCountUpFor(startXP, endXP);
  transform().localScale = {0, 0, 1};
  if (xpProgBG) xpProgBG->color = RING_BACKGROUND;
  if (xpProgRight) xpProgRight->transform().localRotationZ = ring.startRightZ;
  if (xpProgLeft) xpProgLeft->transform().localRotationZ = ring.startLeftZ;
  if (xpProgLevelText) xpProgLevelText->text = std::to_string(ring.startLevel);
  if (xpProg) xpProg->SetActive(true);
  // The picture gives way to the ring. It is both switched off and shrunk, so the end of the
  // sequence has to undo both.
  if (picImage) {
    picImage->gameObject().SetActive(false);
    SetScale(&picImage->gameObject(), 0);
  }
  SetElements(id, name, pic, endXP, platform);
  // The counting sound starts here and is stopped by the callback after the ring's turns. If the
  // card goes before that, the screen's Clear stops the sound.
  if (audioManager) audioManager->PlayXPCounter();

  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  animSeq.Append(Platform::Scale(transform(), origLocalScale, 0.3f).SetEase(Ease::OutQuad));
  AppendPop(animSeq, nameText ? &nameText->gameObject() : nullptr);
  // A half's target is the share of it to be filled: 0.25 turns it to 180 - 45 = 135 degrees, and
  // 1 turns it to 0. The right half turns first and the left one follows, one second each; a half
  // that does not move costs no time.
  if (ring.movesRight && xpProgRight)
    animSeq.Append(Platform::LocalRotate(xpProgRight->transform(), 180 - 180 * ring.rightTarget, 1).SetEase(Ease::Linear));
  if (ring.movesLeft && xpProgLeft)
    animSeq.Append(Platform::LocalRotate(xpProgLeft->transform(), 180 - 180 * ring.leftTarget, 1).SetEase(Ease::Linear));
  // Copied out because the callback runs long after ring has gone out of scope.
  const int endLevel = ring.endLevel;
  animSeq.AppendCallback([this, endLevel] {
    if (xpProgLevelText) xpProgLevelText->text = std::to_string(endLevel);
    if (audioManager) audioManager->StopXPCounter();
  });
  // Both halves flash together; a tween needs its target, so the flash is timed on the right one.
  if (xpProgRight) {
    // Two Yoyo loops go to the flash colour and back, so the half ends in the colour it had
    // before.
    animSeq.Append(Platform::TweenColor(*xpProgRight, RING_FLASH, 0.2f).SetEase(Ease::Linear).SetLoops(2, Platform::LoopType::Yoyo));
    if (xpProgLeft)
      animSeq.Join(Platform::TweenColor(*xpProgLeft, RING_FLASH, 0.2f).SetEase(Ease::Linear).SetLoops(2, Platform::LoopType::Yoyo));
  }
  // Six Yoyo loops of 0.3 seconds are three pulses in 1.8 seconds; an even number brings the
  // background back to its own size.
  if (ring.isLevelUp()) {
    animSeq.AppendCallback([this] {
      if (audioManager) audioManager->PlayXPLevelUp();
    });
    if (background)
      animSeq.Append(Platform::Scale(background->transform(), 1.1f, 0.3f).SetEase(Ease::Linear).SetLoops(6, Platform::LoopType::Yoyo));
  }
  animSeq.AppendInterval(1.5f);
  // The picture is switched on while still at scale 0, so the next step shows it growing over the
  // ring instead of appearing at full size.
  animSeq.AppendCallback([this] {
    if (picImage) picImage->gameObject().SetActive(true);
    if (audioManager) audioManager->PlayPlayerCardBubble();
  });
  if (picImage) animSeq.Append(Platform::Scale(picImage->transform(), 1.0f, POP_SECONDS).SetEase(Ease::OutQuad));
  // The ring goes away after the picture has grown, so the middle of the card is not left empty
  // between the two.
  animSeq.AppendCallback([this] {
    if (xpProg) xpProg->SetActive(false);
  });
  AppendPop(animSeq, xpBadge);
  AppendPop(animSeq, platformBadge);
}

// The emoji's children are named by number: 3 shows the child "3" and hides its siblings. A number
// without a child hides them all.
void MatchPanelPlayerCard::SetEmoji(int emojiNum_) {
  if (!emoji) return;
  emojiNum = emojiNum_;
  emoji->SetActive(true);
  for (Platform::GameObject* child : emoji->children()) {
    const bool isIt = child->name == std::to_string(emojiNum);
    child->SetActive(isIt);
    if (!isIt) continue;
    if (auto* clip = child->GetComponent<Platform::SkeletonGraphic>()) clip->SetAnimation("animation", true);
  }
}

// The callbacks hold a plain pointer to this card, so none may run after it is destroyed.
void MatchPanelPlayerCard::OnDestroy() { animSeq.Kill(); }

}  // namespace Tessarine::Multiplayer

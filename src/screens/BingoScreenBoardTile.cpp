/*
 * Runs one cell of the bingo card, from its category face through the earned chest to the reward
 * that flies out of it. The manager calls Init once to find the parts and wire the buttons, then
 * Set to fill the cell, then SetAsEarned and possibly SetAsOpenedChest to replay stored progress.
 * Clicks go back to the manager, which decides whether a game starts or OpenChest runs. Opening
 * grants and stores the reward before the animation begins, so the animation only shows what is
 * already settled. The flags isEarned, isChestOpened and isBusy are read by the manager for lines,
 * storage and the reset countdown.
 */
#include "screens/BingoScreenBoardTile.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/SceneRandom.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/RewardDraws.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens::BingoScreen {

using Core::Constants::CurrencyType;

namespace {

constexpr const char* CHEST_ANIMATION = "animation";

// A null object gives a null component, so a part absent from the scene is skipped by the callers'
// checks.
template <typename T>
T* ComponentAt(Platform::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Must run before Set, which reaches the sprites and assets through bingoScreenManager. Each call
// adds listeners to the buttons, and these capture this cell.
void BoardTile::Init(BingoScreenManager* bingoScreenManager_) {
  bingoScreenManager = bingoScreenManager_;
  Platform::GameObject& root = gameObject();
  play = root.FindChild("Play");
  lock = root.FindChild("Play/Lock");
  chest = root.FindChild("Chest");
  chestCategory = root.FindChild("Chest/ChestCategory");
  chestFree = root.FindChild("Chest/ChestFree");
  particles = root.FindChild("Chest/Particles");
  reward = root.FindChild("Chest/Reward");
  rewardIcon = root.FindChild("Chest/Reward/Icon");
  rewardCount = root.FindChild("Chest/Reward/Count");
  title = ComponentAt<Platform::Text>(root.FindChild("Title"));
  if (auto* button = ComponentAt<Platform::Button>(play))
    button->onClick.AddListener([this] { bingoScreenManager->OnCategoryButtonClicked(*this); });
  for (auto* o : {chestCategory, chestFree})
    if (auto* button = ComponentAt<Platform::Button>(o))
      button->onClick.AddListener([this] { bingoScreenManager->OnChestButtonClicked(*this); });
}

// Whether the cell is free depends on the empty letter, not on a null category. A cell with a
// letter but no category keeps the icon, background and title it had.
void BoardTile::Set(const Content::CategoryDef* categoryDef_, const std::string& letter_, int row_, int col_,
                    int backgroundNum) {
  categoryDef = categoryDef_;
  letter = letter_;
  isFree = letter.empty();
  row = row_;
  col = col_;
  // Cleared before SetAsEarned runs below, because that method returns at once when the flag is
  // already set.
  isEarned = false;
  isChestOpened = false;
  progLevelNum = 0;
  currencyType = CurrencyType::NONE;
  currencyCount = 0;
  if (play) play->SetActive(true);
  if (chest) chest->SetActive(false);
  if (particles) particles->SetActive(false);
  if (reward) reward->SetActive(false);
  if (chestFree) chestFree->SetActive(isFree);
  if (chestCategory) chestCategory->SetActive(!isFree);
  if (isFree) {
    if (title) title->text = "";
    // The free cell starts out earned, so a line through the centre needs only four other cells.
    SetAsEarned();
  } else if (categoryDef) {
    auto* main = bingoScreenManager->mainManager;
    if (auto* icon = ComponentAt<Platform::Image>(play ? play->FindChild("Icon") : nullptr))
      icon->sprite = main->assetsManager->GetCategoryIconSprite(categoryDef->key);
    // Background numbers start at 1 and the vector at 0, so number 3 takes backgrounds[2]; a
    // number out of range leaves the image as it is.
    const auto& backgrounds = bingoScreenManager->backgroundSprites;
    if (auto* bg = ComponentAt<Platform::Image>(play ? play->FindChild("Background") : nullptr))
      if (backgroundNum >= 1 && backgroundNum <= static_cast<int>(backgrounds.size())) bg->sprite = backgrounds[backgroundNum - 1];
    if (title) title->text = Platform::Utf8::ToUpperInvariant(categoryDef->title);
  }
  UpdateIsLocked();
}

void BoardTile::SetAsEarned() {
  if (isEarned) return;
  isEarned = true;
  if (play) play->SetActive(false);
  if (chest) chest->SetActive(true);
}

void BoardTile::UpdateIsLocked() {
  if (lock) lock->SetActive(false);
}

Platform::SkeletonGraphic* BoardTile::ChestGraphic() const {
  return ComponentAt<Platform::SkeletonGraphic>(isFree ? chestFree : chestCategory);
}

// Needs SetAsEarned first: the chest object must be active, otherwise nothing happens and the cell
// stays unopened.
void BoardTile::SetAsOpenedChest() {
  if (!chest || !chest->activeSelf() || isChestOpened) return;
  isChestOpened = true;
  if (auto* graphic = ChestGraphic()) {
    graphic->SetAnimation(CHEST_ANIMATION);
    graphic->JumpToEnd();
  }
  if (particles) particles->SetActive(true);
}

// Returns the type but leaves the amount in currencyCount, so both halves of the reward are set by
// one call.
CurrencyType BoardTile::DrawReward() {
  auto* main = bingoScreenManager->mainManager;
  const auto key = isFree ? Core::Constants::FRBS_RMTCFG_KEY_BINGO_CHEST_FREE_REWARDS
                          : Core::Constants::FRBS_RMTCFG_KEY_BINGO_CHEST_CATEGORY_REWARDS;
  const std::string value = main->firebaseManager->RemoteConfigGetStringValue(key);
  auto shares = RewardDraws::ParseChestShares(value);
  if (!shares) {
    // The insert succeeds only the first time a key is seen, so a bad remote value is reported
    // once per key for this manager, however many chests draw from it.
    if (bingoScreenManager->malformedSharesReported.insert(std::string(key)).second)
      GameScreen::ReportError(main->firebaseManager,
                              "bingo chest: remote value " + std::string(key) + " is not four shares: \"" + value + "\"");
    shares = RewardDraws::DefaultChestShares(isFree);
  }
  const auto drawn = RewardDraws::DrawChestReward(GameScreen::SceneRandom(*this), *shares, isFree);
  currencyCount = drawn.count;
  return drawn.type;
}

// The two flags set at the top make a second click harmless: isChestOpened stops it from granting
// again, while isBusy tells the manager that an animation is under way.
void BoardTile::OpenChest() {
  if (!chest || !chest->activeSelf() || isChestOpened) return;
  isChestOpened = true;
  isBusy = true;
  auto* main = bingoScreenManager->mainManager;
  auto& retention = *main->retentionManager;

  // While the counter is at least 1 the reward is scripted, and the counter drops by one per
  // chest. With 2 stored, this chest uses script step 2 and the next uses step 1; the one after
  // finds 0 and draws at random. Free and category chests count separately.
  const int counter = isFree ? retention.GetBingoChestFreeDefaultRewardCount() : retention.GetBingoChestCategoryDefaultRewardCount();
  if (counter >= 1) {
    const auto scripted = RewardDraws::ScriptedChestReward(counter, isFree);
    currencyType = scripted.type;
    currencyCount = scripted.count;
    if (isFree) retention.SetBingoChestFreeDefaultRewardCount(counter - 1);
    else retention.SetBingoChestCategoryDefaultRewardCount(counter - 1);
  }
  if (auto* graphic = ChestGraphic()) graphic->SetAnimation(CHEST_ANIMATION);
  if (counter < 1) currencyType = DrawReward();

  // Only these three currencies are granted. Another type gets a count of 0, so the label doesn't
  // promise something that was not given.
  switch (currencyType) {
    case CurrencyType::HIGHLIGHTER:
    case CurrencyType::KEY:
    case CurrencyType::PRESENT: retention.GrantCurrency(currencyType, currencyCount); break;
    default: currencyCount = 0; break;
  }
  if (auto* icon = ComponentAt<Platform::Image>(rewardIcon)) {
    icon->sprite = currencyType == CurrencyType::HIGHLIGHTER ? bingoScreenManager->highlighterSprite
                   : currencyType == CurrencyType::KEY       ? bingoScreenManager->keySprite
                                                             : bingoScreenManager->presentSprite;
  }
  if (auto* count = ComponentAt<Platform::Text>(rewardCount)) count->text = std::to_string(currencyCount);

  // Stored after isChestOpened is set, so the record carries the opened mark, and saved together
  // with the grant. Leaving during the animation therefore neither loses the reward nor lets the
  // chest open twice.
  bingoScreenManager->UpdateBingoTileDataArray();
  retention.SaveLocalData();
  (void)retention.SaveCloudDataAsync();

  if (particles) particles->SetActive(true);
  if (reward) {
    reward->transform().localScale = {0, 0, 1};
    reward->SetActive(true);
  }
  // With all parts present the icon leaves at 1.7 seconds (0.6 + 0.5 + 0.6), and the sequence ends
  // at 2.5 after a 0.5 wait and a 0.3 shrink of the count.
  Platform::Sequence seq = Platform::NewSequence(*this);
  seq.AppendInterval(0.6f);
  if (reward) seq.Append(Platform::Scale(reward->transform(), 1.0f, 0.5f).SetEase(Platform::Ease::OutBack));
  seq.AppendInterval(0.6f);
  seq.AppendCallback([this] {
    if (!rewardIcon) return;
    // Multiplies the scales down from the board to the icon, so the flying copy can match the size
    // on screen. The reward object between them has grown to 1 by now and changes nothing.
    const float iconScale = bingoScreenManager->GetBoardRTScale() * chest->transform().localScale.x *
                            rewardIcon->transform().localScale.x;
    if (currencyType != CurrencyType::NONE)
      if (auto* overlay = bingoScreenManager->mainManager->rewardsPopUpOverlayManager)
        overlay->CreatePopUpAndAnimateToHeaderInfoButton(*rewardIcon, iconScale, currencyType, 0.5f);
    scene().Destroy(rewardIcon);
    // Cleared because the object is destroyed and the member would otherwise dangle.
    rewardIcon = nullptr;
  });
  seq.AppendInterval(0.5f);
  if (rewardCount) seq.Append(Platform::Scale(rewardCount->transform(), 0.0f, 0.3f));
  seq.OnComplete([this] {
    // Cleared before CheckIfBusy, which looks at this cell too. Several chests may be opening
    // together, so only the last to finish refreshes the reset countdown.
    isBusy = false;
    if (!bingoScreenManager->CheckIfBusy()) bingoScreenManager->UpdateResetElements();
  });
}

}  // namespace Tessarine::Screens::BingoScreen

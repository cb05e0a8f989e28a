// The badges every player card shares, on a card built in the running game: the parts come
// from the one template, and a picture's download never outlives its card.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "core/MainManager.h"
#include "multiplayer/PlayerBadge.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/motion/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Multiplayer::PlayerCardBadges;

// The fixture puts a bare card into the real scene and replaces the picture download with promises
// held by the test. A test can then finish a download whenever it likes, including after the card
// is gone.
class CardBadges : public ::testing::Test {
 protected:
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    card = NewCard();
  }

  PlayerCardBadges* NewCard() {
    auto* safeArea = main->navScreenManager->gameObject().FindChild("SafeArea");
    Platform::GameObject* o = game.engine().scene().CreateObject("Card", safeArea);
    o->AddComponent<Platform::RectTransform>()->SetSizeDelta({176, 176});
    auto* badges = o->AddComponent<PlayerCardBadges>();
    // This is set before InitBadges() so that no real download can start. Each call adds one
    // promise, and all cards of a test share the list, so downloads[n] is the n-th request in the
    // test, whichever card made it.
    badges->downloadPic = [this](const std::string&, const std::string&) {
      downloads.emplace_back();
      return downloads.back().GetTask();
    };
    badges->InitBadges(main->assetsManager, nullptr);
    return badges;
  }
  Platform::TexturePtr Texture() {
    // Four by four pixels of four bytes each, all with the value 200. The tests compare only which
    // texture is shown, never its content.
    const std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    return Platform::Texture::FromRgba(game.engine().renderer().sdl(), pixels.data(), 4, 4);
  }

  GameHarness game;
  Core::MainManager* main = nullptr;
  PlayerCardBadges* card = nullptr;
  std::vector<Platform::Promise<Platform::TexturePtr>> downloads;
};

TEST_F(CardBadges, TheTemplateGivesEveryPartAndTheXPBadgeFollowsTheMaths) {
  ASSERT_TRUE(card->xpBadge && card->xpBadgeBG && card->ringRight && card->ringLeft && card->levelText);
  ASSERT_TRUE(card->platformBadge && card->platformImage && card->picMask && card->picImage);
  EXPECT_EQ(card->picImage->sprite, card->defaultPicSprite);
  EXPECT_NE(card->defaultPicSprite, nullptr);

  card->SetXPBadge(7);
  // The colour and the angles are compared with XPBadgeFor(), so the card is held to the shared
  // maths. The level is written out: 7 XP lies in level 2, which starts at 6.
  const auto look = Multiplayer::XPBadgeFor(7);
  EXPECT_TRUE(card->xpBadge->activeSelf());
  EXPECT_EQ(card->levelText->text, "2");
  EXPECT_EQ(card->xpBadgeBG->color, look.color);
  EXPECT_NEAR(card->ringRight->transform().localRotationZ, look.rightRingZ, 1e-3);
  EXPECT_NEAR(card->ringLeft->transform().localRotationZ, look.leftRingZ, 1e-3);
  // Missing XP hides the badge and leaves what it showed.
  card->SetXPBadge(-1);
  EXPECT_FALSE(card->xpBadge->activeSelf());
  EXPECT_EQ(card->levelText->text, "2");
}

TEST_F(CardBadges, OnlyTheFourPlatformsShowAnIcon) {
  struct Case {
    const char* platform;
    bool shown;
  };
  // The match is exact, including case: "IOS" has an icon and "ios" has none. The unknown names
  // come last, so the sprite left by an earlier platform must be cleared as well as hidden.
  const Case cases[] = {{"AMAZON", true}, {"ANDROID", true}, {"FACEBOOK", true}, {"IOS", true},
                        {"", false},      {"ios", false},    {"WINDOWS", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    card->SetPlatformBadge(c.platform);
    EXPECT_EQ(card->platformBadge->activeSelf(), c.shown);
    EXPECT_EQ(card->platformImage->sprite, c.shown ? main->assetsManager->GetPlatformIcon(c.platform) : nullptr);
  }
}

TEST_F(CardBadges, ACachedPictureShowsAtOnceAndADownloadNeverOutlivesItsCard) {
  auto cached = Texture();
  main->assetsManager->SetPlayerPicTexture("p1", cached);
  card->SetPic("p1", "https://pics/p1");
  EXPECT_EQ(card->picImage->sprite->texture, cached);
  // A cached picture must not ask for a download at all, which also means that p2 below is request
  // 0.
  EXPECT_TRUE(downloads.empty());

  // A download that ends after its card is gone changes nothing (and touches nothing freed).
  card->SetPic("p2", "https://pics/p2");
  ASSERT_EQ(downloads.size(), 1u);
  game.engine().scene().Destroy(&card->gameObject());
  // Two frames let the destruction finish before the download ends; otherwise the card might still
  // exist when the result arrives.
  game.harness().Step(2);
  downloads[0].SetResult(Texture());
  game.harness().Step(2);

  // The default picture drops a download under way.
  auto* other = NewCard();
  other->SetPic("p3", "https://pics/p3");
  other->ShowDefaultPic();
  // Index 1 is the request for p3, the second in the shared list. Here the card is still alive, so
  // what must stop the late picture is the switch to the default one.
  downloads[1].SetResult(Texture());
  game.harness().Step(2);
  EXPECT_EQ(other->picImage->sprite, other->defaultPicSprite);
}

TEST(RoundPictures, WhatLiesOutsideTheInscribedCircleBecomesClear) {
  struct Case {
    int width, height, x, y;
    uint8_t alpha;
  };
  // The edge value fits radius minus distance plus a half, limited to 0 to 1. In the 8 by 8
  // picture the centre of pixel (0, 3) lies about 3.54 from the middle, so 4 - 3.54 + 0.5 = 0.96,
  // and times 255 that gives 246. In the 6 by 3 picture the radius is 1.5, so pixel (0, 1), at a
  // distance of 2.5, is fully clear.
  const Case cases[] = {
      {8, 8, 0, 0, 0},      // a corner
      {8, 8, 7, 7, 0},
      {8, 8, 3, 4, 255},    // the middle
      {8, 8, 0, 3, 246},    // the edge: a soft pixel
      {6, 3, 0, 1, 0},      // wide: the circle of the shorter side
      {6, 3, 2, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width * c.height * 4), 255);
    Multiplayer::RoundPicture(rgba.data(), c.width, c.height);
    // Rows follow one another with four bytes to a pixel, alpha last. In the 8 by 8 picture, pixel
    // (3, 4) starts at (4 * 8 + 3) * 4 = 140 and its alpha is byte 143.
    const size_t at = static_cast<size_t>((c.y * c.width + c.x) * 4);
    EXPECT_EQ(rgba[at + 3], c.alpha);
    EXPECT_EQ(rgba[at], 255) << "colour stays";
  }
}

}  // namespace
}  // namespace Tessarine::Tests

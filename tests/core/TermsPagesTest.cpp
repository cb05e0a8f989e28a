// The licence and privacy pages of a first run under the GDPR: the frames, the web view's
// margins and addresses, the dark look, the page's links and messages, and the dark-mode
// query, driven by taps through the running game with the recording web view.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/DarkModeInfo.h"
#include "core/GameHarness.h"
#include "core/TermsScreenManager.h"
#include "core/WebViewManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemServices.h"
#include "platform/system/WebView.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::TermsMargins;
using Platform::RecordingWebView;

// Drives the consent pages of a running game and compares what the recording web view was told
// with what the frame shows. ConsentRun starts a game where the GDPR applies, writing any saved
// language before the start, and steps 3.5 seconds so that tests can use the licence page at once.
// Taps on the frame's buttons then lead from the licence to the privacy page and on to the lobby,
// with a short step after a tap before the new page is read. PageBox and LettersAlongTheTop turn a
// view's margins into pixels to check. The last two tests need no game and cover margin rounding
// and the dark-mode query alone.
struct ConsentRun {
  // A language code starts a returning player of that language who has not consented yet.
  explicit ConsentRun(bool isDarkMode, const std::string& pagesOrigin = "", const std::string& langCode = "")
      : game(GameSettings({{"consent.gdprApplies", true},
                           {"platform.darkMode", isDarkMode},
                           {"web.pagesOrigin", pagesOrigin}})) {
    if (!langCode.empty()) game.WriteSavedState({{"langCode", langCode}});
    main = &game.Start();
    game.StepSeconds(3.5);
  }
  RecordingWebView& web() { return *dynamic_cast<RecordingWebView*>(game.engine().scene().Service<Platform::WebView>()); }
  // The page shown now, if any.
  RecordingWebView::Page* page() { return web().pages.empty() ? nullptr : web().pages.back(); }
  Core::TermsScreenManager& terms() { return *main->termsScreenManager; }
  GameHarness game;
  Core::MainManager* main = nullptr;
};

TEST(TermsPages, AcceptThenContinueLeadThroughBothPagesToTheLobbyOnce) {
  for (bool isDark : {false, true}) {
    SCOPED_TRACE(isDark ? "dark" : "light");
    ConsentRun run(isDark);
    ASSERT_TRUE(run.terms().isShowing);
    auto* licence = run.page();
    ASSERT_NE(licence, nullptr);
    // In light mode the suffix is empty, so the searches below check just the path; in dark mode
    // they also require the query.
    const std::string suffix = isDark ? "?dark" : "";
    ASSERT_EQ(licence->loads.size(), 1u);
    // With no pages origin set, the page comes from the packaged files.
    EXPECT_EQ(licence->loads[0].substr(0, 7), "file://");
    EXPECT_NE(licence->loads[0].find("/Pages/license.html" + suffix), std::string::npos) << licence->loads[0];
    EXPECT_TRUE(licence->isVisible);
    EXPECT_EQ(licence->margins.left, Core::TermsScreenManager::SIDE_MARGIN);
    EXPECT_GT(licence->margins.top, 0);
    EXPECT_GT(licence->margins.bottom, 0);
    // The background behind the page takes the page's colour.
    auto* background = run.main->webViewManager->background;
    EXPECT_TRUE(background->activeSelf());
    EXPECT_EQ(background->GetComponent<Platform::SpriteRenderer>()->color,
              isDark ? Platform::Color::FromBytes(0x18, 0x19, 0x1A) : Platform::Color::White());
    // The frame and the page's background draw above the splash, which stays up behind them.
    const Platform::Color expected = isDark ? Platform::Color::FromBytes(0x18, 0x19, 0x1A) : Platform::Color::White();
    // One point near the lower-left corner and one on the left edge at half height, both outside
    // the page because of its side margin.
    for (Platform::Vec2 pixel : {Platform::Vec2{4, 4}, Platform::Vec2{2, 360}}) {
      const Platform::Color c = run.game.harness().PixelAt(pixel);
      EXPECT_NEAR(c.r, expected.r, 0.02) << pixel.x << "," << pixel.y;
      EXPECT_NEAR(c.b, expected.b, 0.02) << pixel.x << "," << pixel.y;
    }
    licence->DeliverLoaded();
    // The script goes in only once the page reports that it has loaded, and it must mention the
    // scheme by which the page sends messages back.
    ASSERT_EQ(licence->scripts.size(), 1u);
    EXPECT_NE(licence->scripts[0].find(Platform::WebView::MESSAGE_SCHEME), std::string::npos);
    run.game.harness().Screenshot(PictureFile(std::string("terms-license-") + (isDark ? "dark" : "light") + ".png"));

    ASSERT_TRUE(run.game.harness().Tap("AcceptButton"));
    run.game.StepSeconds(0.1);
    EXPECT_EQ(run.terms().currentTermsPage, Core::Constants::TermsPage::PRIVACY);
    auto* privacy = run.page();
    ASSERT_NE(privacy, nullptr);
    ASSERT_EQ(privacy->loads.size(), 1u);
    EXPECT_NE(privacy->loads[0].find("/Pages/privacy.html" + suffix), std::string::npos);
    // Counts views created over the whole run, so a reused view would give 1 and a needless extra
    // one 3.
    EXPECT_EQ(run.web().createdCount, 2) << "one view per page";
    run.game.harness().Screenshot(PictureFile(std::string("terms-privacy-") + (isDark ? "dark" : "light") + ".png"));

    ASSERT_TRUE(run.game.harness().Tap("ContinueButton"));
    ASSERT_TRUE(run.game.StepUntilLobby(10));
    EXPECT_FALSE(run.terms().isShowing);
    EXPECT_FALSE(background->activeSelf());
    // One more short step before checking that the view is gone from the list.
    run.game.StepSeconds(0.1);
    EXPECT_TRUE(run.web().pages.empty());
    EXPECT_TRUE(run.main->retentionManager->GetIsConsentDone());
  }
}

// The page's rectangle on the frame, in screen points (from the lower-left corner).
struct PageBox {
  // The edges are inclusive pixel indices, hence the -1: on a 720 high frame a top margin of 62
  // gives top = 657, the highest row still in the page.
  explicit PageBox(const Platform::WebViewMargins& m, int width = 450, int height = 720)
      : left(m.left), right(width - m.right - 1), bottom(m.bottom), top(height - m.top - 1) {}
  int left, right, bottom, top;
  // Dividing by 2.0f keeps the half that integer division would drop.
  Platform::Vec2 Middle() const { return {(left + right) / 2.0f, (bottom + top) / 2.0f}; }
};

// Allows a difference of 5 steps out of 255 per channel (0.0196) but not 6 (0.0235). Alpha is not
// compared.
bool Near(Platform::Color a, Platform::Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// The pixels of the page's top band that are not the page's colour: its address's letters.
int LettersAlongTheTop(Testing::Harness& h, const PageBox& box) {
  // Draws first, so that the pixels read back show the current state of the page.
  h.engine().DrawFrame();
  SDL_Surface* s = h.engine().renderer().ReadPixels();
  // Without a surface the count is 0, which fails the caller's check for more than 30.
  if (!s) return 0;
  int count = 0;
  const int inset = RecordingWebView::BORDER_PIXELS;
  // Surface rows run from the top while the box counts from the bottom, so y is flipped: with
  // height 720 and top 657 the band starts at row 62 plus the inset and ends before row 102. The
  // inset keeps the page's border from counting as letters.
  for (int y = s->h - 1 - box.top + inset; y < s->h - 1 - box.top + 40; ++y)
    for (int x = box.left + inset; x <= box.right - inset; ++x) {
      // Rows are pitch bytes apart, which can be more than width times 4.
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;  // RGBA bytes
      if (!Near(Platform::Color::FromBytes(p[0], p[1], p[2]), RecordingWebView::PAGE_COLOR)) ++count;
    }
  // The surface belongs to this function once read, so it is freed here.
  SDL_FreeSurface(s);
  return count;
}

TEST(TermsPages, EachPageDrawsWhereItsViewIsWithItsAddressAndGoesWhenHidden) {
  for (bool isDark : {false, true}) {
    for (const char* code : {"en", "es", "fr"}) {
      const std::string lang = code;
      SCOPED_TRACE(std::string(isDark ? "dark " : "light ") + lang);
      // A fresh game for each look and language, six in all, each going through both pages.
      ConsentRun run(isDark, "", lang);
      ASSERT_TRUE(run.terms().isShowing);
      EXPECT_EQ(run.main->retentionManager->GetLangCode(), lang);
      const Platform::Color frame = isDark ? Platform::Color::FromBytes(0x18, 0x19, 0x1A) : Platform::Color::White();
      for (const char* name : {"license", "privacy"}) {
        SCOPED_TRACE(name);
        auto* page = run.page();
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->address().find(std::string("/Pages/") + name + ".html"), std::string::npos);
        const PageBox box(page->margins);
        auto& h = run.game.harness();
        // The middle and the two lower corners, 3 pixels in. The upper corners are left out
        // because the address is written along the top.
        const Platform::Vec2 inside[] = {box.Middle(), {box.left + 3.0f, box.bottom + 3.0f}, {box.right - 3.0f, box.bottom + 3.0f}};
        for (Platform::Vec2 p : inside) EXPECT_TRUE(Near(h.PixelAt(p), RecordingWebView::PAGE_COLOR)) << p.x << "," << p.y;
        // Beside the page is the frame: its sides, its header above and its footer below.
        const Platform::Vec2 outside[] = {{box.left - 3.0f, box.Middle().y}, {box.right + 3.0f, box.Middle().y},
                                          {box.left + 3.0f, box.top + 3.0f}, {box.left + 3.0f, box.bottom - 3.0f}};
        for (Platform::Vec2 p : outside) EXPECT_TRUE(Near(h.PixelAt(p), frame)) << p.x << "," << p.y;
        EXPECT_GT(LettersAlongTheTop(h, box), 30) << "the address is written";
        h.Screenshot(PictureFile("screens/terms-" + std::string(name) + (isDark ? "-dark-" : "-") + lang + ".png"));

        // With the view hidden, the same points must show the frame's colour, which proves that
        // the page colour came from the view and not from the frame.
        page->SetVisible(false);
        h.Step();
        for (Platform::Vec2 p : inside) EXPECT_TRUE(Near(h.PixelAt(p), frame)) << "hidden: " << p.x << "," << p.y;
        // Shown again before the tap, so the walk goes on from the normal state.
        page->SetVisible(true);
        ASSERT_TRUE(h.Tap(std::string(name) == "license" ? "AcceptButton" : "ContinueButton"));
        run.game.StepSeconds(0.1);
      }
      // Continue on the privacy page was the last tap, so no view may remain.
      EXPECT_EQ(run.page(), nullptr);
    }
  }
}

TEST(TermsPages, ThePagesOriginSettingReplacesThePackagedPages) {
  ConsentRun run(false, "https://pages.tessarine.example/");
  ASSERT_NE(run.page(), nullptr);
  // The file name follows the origin directly, without the packaged "/Pages/" folder and without
  // doubling the origin's final slash.
  EXPECT_EQ(run.page()->loads.at(0), "https://pages.tessarine.example/license.html");
}

// The "httpfoo:x" case shows that starting with "http" is not enough to be opened. Unknown text
// does nothing, and "exit" closes the page without opening anything.
TEST(TermsPages, PageMessagesLeaveOnlyThroughTheUrlOpener) {
  struct Case {
    std::string message;
    bool isOpened;
    bool isClosed;
  };
  const Case cases[] = {
      {"https://tessarine.example/help", true, false},
      {"http://tessarine.example/", true, false},
      {"httpfoo:x", false, false},
      {"foo", false, false},
      {"exit", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each message gets its own game, because "exit" removes the page that the next case would
    // need.
    ConsentRun run(false);
    auto& urls = run.game.harness().urls();
    // Taken before the message, so the check measures only what the message itself opened.
    const size_t opened = urls.opened.size();
    run.page()->DeliverMessage(c.message);
    run.game.StepSeconds(0.1);
    EXPECT_EQ(urls.opened.size(), opened + (c.isOpened ? 1 : 0));
    if (c.isOpened) {
      EXPECT_EQ(urls.opened.back(), c.message);
    }
    // The holder must be gone for "exit" and still there for the other messages.
    EXPECT_EQ(run.main->webViewManager->webPageHolder == nullptr, c.isClosed);
    // The frame's button works whatever the page did.
    ASSERT_TRUE(run.game.harness().Tap("AcceptButton"));
    // Holds after "exit" too: the tap moves on to the privacy page even though the licence page is
    // already closed.
    EXPECT_EQ(run.terms().currentTermsPage, Core::Constants::TermsPage::PRIVACY);
  }
}

TEST(TermsPages, BlanksInAnAddressAreSentEncoded) {
  ConsentRun run(false, "https://pages.tessarine.example/our pages/");
  // Only the blank changes; the colon and slashes of the address stay as they are.
  EXPECT_EQ(run.page()->loads.at(0), "https://pages.tessarine.example/our%20pages/license.html");
}

// The expected margin is the anchor's distance from the screen edge plus the bar's height, both in
// canvas units, times f. In the third case the top is (2000 * 0.05 + 200) * 0.5 = 150. Rounding
// once at the end matters: truncation would turn 61.875 into 61, and rounding halves up would turn
// 110.5 into 111.
TEST(TermsMargins, PixelsFromCanvasUnitsHalvesToEven) {
  struct Case {
    float height, topAnchor, bottomAnchor, header, footer, f;
    int top, bottom;
  };
  const Case cases[] = {
      {2560, 1, 0, 220, 360, 1, 220, 360},
      {2560, 1, 0, 220, 360, 0.28125f, 62, 101},           // 61.875 and 101.25
      {2000, 0.95f, 0.05f, 200, 300, 0.5f, 150, 200},      // 100 + 200, 100 + 300: halved
      {2560, 1, 0, 221, 363, 0.5f, 110, 182},              // 110.5 to even, 181.5 to even
  };
  for (const Case& c : cases) {
    const TermsMargins m = TermsMargins::Compute(c.height, c.topAnchor, c.bottomAnchor, c.header, c.footer, c.f);
    EXPECT_EQ(m.top, c.top) << c.header << " at " << c.f;
    EXPECT_EQ(m.bottom, c.bottom) << c.footer << " at " << c.f;
  }
}

TEST(DarkModeInfo, AThrowingQueryReadsAsLightAndIsTriedAgain) {
  struct Plugin final : Core::DarkModeInfo::Plugin {
    bool IsDarkMode() override {
      if (fails) throw std::runtime_error("no activity");
      return true;
    }
    // Switched from outside, so the same object can fail and then recover.
    bool fails = false;
  };
  int made = 0;
  bool makeFails = true;
  // A plain pointer to the plug-in that info owns. It is usable only while info keeps that object,
  // which the final count of 2 confirms.
  Plugin* plugin = nullptr;
  // The return type is spelled out because the lambda returns a pointer to the local Plugin, which
  // must convert to one to its base.
  Core::DarkModeInfo info([&]() -> std::unique_ptr<Core::DarkModeInfo::Plugin> {
    ++made;
    if (makeFails) throw std::runtime_error("no plug-in class");
    auto p = std::make_unique<Plugin>();
    plugin = p.get();
    return p;
  });
  // The factory throws here, so no plug-in exists yet; the query must answer light instead of
  // letting the exception out.
  EXPECT_FALSE(info.IsDarkMode());
  makeFails = false;
  EXPECT_TRUE(info.IsDarkMode()) << "made again after a failed making";
  // One failed making and one successful one.
  EXPECT_EQ(made, 2);
  plugin->fails = true;
  EXPECT_FALSE(info.IsDarkMode());
  plugin->fails = false;
  EXPECT_TRUE(info.IsDarkMode()) << "the plug-in is kept after a failed question";
  // Still 2: a question that throws does not make info discard the plug-in and build another.
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace Tessarine::Tests

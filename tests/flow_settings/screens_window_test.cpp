// Help, credits and the web links on a headless game window: the page chosen stays, the credits
// scroll 10 pixels a second and stop at the end, and start again from the top when reopened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/window_fixture.h"
#include "app/game_window.h"
#include "flow/credits_text.h"
#include "flow/links_launcher.h"
#include "ui/application.h"
#include "ui/memo.h"
#include "world/game_state.h"

namespace {

// Each test starts on the menu. The intro is skipped and the app runs to 100 ms before the test
// acts.
class ScreensTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        skipClick(gc());  // the menu in front, as after the intro
        app_->RunUntil(100);
    }
    void TearDown() override {
        // Restores the default opener, so an injected lambda that captures a test's local vector
        // by reference is not called after that vector is gone.
        SetWebPageOpener({});
        GameWindowTest::TearDown();
    }
    void Wait(std::uint32_t ms) { app_->RunUntil(app_->GetClock().NowMs() + ms); }
    // The largest scroll position: the full vertical range minus the visible height of the box.
    int CreditsEnd() { return gc().creditssb->vert.range - gc().creditssb->ClientHeight(); }
};

// Image28 shows English, Image27 shows Czech, and Image26 closes help back to the menu panel. The
// chosen page survives closing and reopening.
TEST_F(ScreensTest, HelpOpensOnCzechAndKeepsTheChosenPage) {
    helpbClick(gc());
    EXPECT_TRUE(gc().help->Visible());
    EXPECT_TRUE(gc().czech->Visible());
    EXPECT_FALSE(gc().english->Visible());

    Image28Click(gc());
    EXPECT_FALSE(gc().czech->Visible());
    EXPECT_TRUE(gc().english->Visible());
    Image26Click(gc());
    EXPECT_FALSE(gc().help->Visible());
    EXPECT_TRUE(gc().Panel1->Visible());

    helpbClick(gc());
    EXPECT_TRUE(gc().english->Visible()) << "English stays chosen when help reopens";
    EXPECT_FALSE(gc().czech->Visible());
    Image27Click(gc());
    EXPECT_TRUE(gc().czech->Visible());
    EXPECT_FALSE(gc().english->Visible());
}

TEST_F(ScreensTest, CreditsScrollTenPixelsASecondAndStopAtTheEnd) {
    // The end must lie well past the 10 pixels expected after one second, so that first reading is
    // not cut short by the end of the text.
    ASSERT_GT(CreditsEnd(), 100) << "the credits text is taller than its box";
    creditsbClick(gc());
    EXPECT_TRUE(gc().credity->Visible());
    EXPECT_TRUE(gc().scrolling->Enabled());
    Wait(1000);
    EXPECT_EQ(gc().creditssb->VertPosition(), 10);
    // At 10 pixels a second, each pixel takes 100 ms. An end of 300 needs 30,000 ms, and the extra
    // 5,000 ms shows the scroll stops there instead of running past.
    Wait(static_cast<std::uint32_t>(CreditsEnd()) * 100 + 5000);
    EXPECT_EQ(gc().creditssb->VertPosition(), CreditsEnd());
}

// Closing disables the scrolling timer and sets the position back to 0. Reopening then scrolls
// from the top again, reaching 10 after one second.
TEST_F(ScreensTest, ClosingCreditsResetsThemToTheTop) {
    creditsbClick(gc());
    Wait(5000);
    ASSERT_GT(gc().creditssb->VertPosition(), 0);
    Image22Click(gc());
    EXPECT_FALSE(gc().credity->Visible());
    EXPECT_FALSE(gc().scrolling->Enabled());
    EXPECT_EQ(gc().creditssb->VertPosition(), 0);
    EXPECT_TRUE(gc().Panel1->Visible());
    Wait(2000);
    EXPECT_EQ(gc().creditssb->VertPosition(), 0) << "closed credits do not scroll";

    creditsbClick(gc());
    Wait(1000);
    EXPECT_EQ(gc().creditssb->VertPosition(), 10);
}

TEST_F(ScreensTest, CreditsBoxHoldsTheCreditsText) {
    std::vector<std::string> expected(CreditsLines().begin(), CreditsLines().end());
    EXPECT_EQ(gc().Memo1->lines, expected);
    // The whole text fits the memo, so its last line comes into view at the end of the scroll.
    EXPECT_LE(static_cast<int>(gc().Memo1->lines.size()) * gc().Memo1->LineStep(),
              gc().Memo1->Height());
    // The two link labels show the maker name and the partner domain from the same constants the
    // credits text uses.
    EXPECT_EQ(gc().Label2->caption, kMakerName);
    EXPECT_EQ(gc().Label3->caption, kPartnerDomain);
}

TEST_F(ScreensTest, LinksOpenTheirPagesThroughTheOpener) {
    std::vector<std::string> opened;
    SetWebPageOpener([&](const std::string& url) { opened.push_back(url); });
    Label2Click(gc());
    Label3Click(gc());
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(kMakerUrl), std::string(kPartnerUrl)}));
}

// With the default opener in this headless window, a link click is only recorded. The first call
// clears anything recorded earlier.
TEST_F(ScreensTest, HeadlessLinksStartNoBrowser) {
    TakeRecordedWebPages();
    Label3Click(gc());
    EXPECT_EQ(TakeRecordedWebPages(), std::vector<std::string>{std::string(kPartnerUrl)});
}

}  // namespace

// Help, credits and the web links on a headless game window: the page chosen stays, the credits
// scroll 10 pixels a second and stop at the end, and start again from the top when reopened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/window_fixture.h"
#include "app/game_window.h"
#include "app/memo.h"
#include "flow/credits_text.h"
#include "flow/links_launcher.h"
#include "ui/application.h"
#include "world/game_state.h"

namespace {

class ScreensTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        w_->skipClick();  // the menu in front, as after the intro
        app_->RunUntil(100);
    }
    void TearDown() override {
        SetWebPageOpener({});
        GameWindowTest::TearDown();
    }
    void Wait(std::uint32_t ms) { app_->RunUntil(app_->GetClock().NowMs() + ms); }
    int CreditsEnd() const { return w_->creditssb->vert.range - w_->creditssb->ClientHeight(); }
};

TEST_F(ScreensTest, HelpOpensOnCzechAndKeepsTheChosenPage) {
    w_->helpbClick();
    EXPECT_TRUE(w_->help->Visible());
    EXPECT_TRUE(w_->czech->Visible());
    EXPECT_FALSE(w_->english->Visible());

    w_->Image28Click();
    EXPECT_FALSE(w_->czech->Visible());
    EXPECT_TRUE(w_->english->Visible());
    w_->Image26Click();
    EXPECT_FALSE(w_->help->Visible());
    EXPECT_TRUE(w_->Panel1->Visible());

    w_->helpbClick();
    EXPECT_TRUE(w_->english->Visible()) << "English stays chosen when help reopens";
    EXPECT_FALSE(w_->czech->Visible());
    w_->Image27Click();
    EXPECT_TRUE(w_->czech->Visible());
    EXPECT_FALSE(w_->english->Visible());
}

TEST_F(ScreensTest, CreditsScrollTenPixelsASecondAndStopAtTheEnd) {
    ASSERT_GT(CreditsEnd(), 100) << "the credits text is taller than its box";
    w_->creditsbClick();
    EXPECT_TRUE(w_->credity->Visible());
    EXPECT_TRUE(w_->scrolling->Enabled());
    Wait(1000);
    EXPECT_EQ(w_->creditssb->VertPosition(), 10);
    Wait(static_cast<std::uint32_t>(CreditsEnd()) * 100 + 5000);
    EXPECT_EQ(w_->creditssb->VertPosition(), CreditsEnd());
}

TEST_F(ScreensTest, ClosingCreditsResetsThemToTheTop) {
    w_->creditsbClick();
    Wait(5000);
    ASSERT_GT(w_->creditssb->VertPosition(), 0);
    w_->Image22Click();
    EXPECT_FALSE(w_->credity->Visible());
    EXPECT_FALSE(w_->scrolling->Enabled());
    EXPECT_EQ(w_->creditssb->VertPosition(), 0);
    EXPECT_TRUE(w_->Panel1->Visible());
    Wait(2000);
    EXPECT_EQ(w_->creditssb->VertPosition(), 0) << "closed credits do not scroll";

    w_->creditsbClick();
    Wait(1000);
    EXPECT_EQ(w_->creditssb->VertPosition(), 10);
}

TEST_F(ScreensTest, CreditsBoxHoldsTheCreditsText) {
    std::vector<std::string> expected(CreditsLines().begin(), CreditsLines().end());
    EXPECT_EQ(w_->Memo1->lines, expected);
    // The whole text fits the memo, so its last line comes into view at the end of the scroll.
    EXPECT_LE(static_cast<int>(w_->Memo1->lines.size()) * w_->Memo1->LineStep(),
              w_->Memo1->Height());
    EXPECT_EQ(w_->Label2->caption, kMakerName);
    EXPECT_EQ(w_->Label3->caption, kPartnerDomain);
}

TEST_F(ScreensTest, LinksOpenTheirPagesThroughTheOpener) {
    std::vector<std::string> opened;
    SetWebPageOpener([&](const std::string& url) { opened.push_back(url); });
    w_->Label2Click();
    w_->Label3Click();
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(kMakerUrl), std::string(kPartnerUrl)}));
}

TEST_F(ScreensTest, HeadlessLinksStartNoBrowser) {
    TakeRecordedWebPages();
    w_->Label3Click();
    EXPECT_EQ(TakeRecordedWebPages(), std::vector<std::string>{std::string(kPartnerUrl)});
}

}  // namespace

// The game window in a headless run: what the start-up leaves, the intro's end, the menu's
// hover rules driven by real pointer movements, the timers, and the dump.
#include "app/game_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/game_variables.h"
#include "app/menu_hover.h"
#include "app/start_options.h"
#include "app/start_up.h"
#include "audio/intro_video.h"
#include "audio/media_player.h"
#include "flow/game_start.h"
#include "flow/hiscore_table.h"
#include "flow/level_clock.h"
#include "flow/play_surface.h"
#include "flow/score_mail.h"
#include "flow/screens.h"
#include "flow/settings.h"
#include "gfx/draw_surface.h"
#include "gfx/frame_timer.h"
#include "ui/application.h"
#include "ui/memo.h"
#include "world/frame_tick.h"
#include "world/game_state.h"

namespace {

class WindowTest : public ::testing::Test {
  protected:
    ui::Application app{ui::WindowOptions{.headless = true}};
    GameWindow w{app};
    GameControls& c = w.Controls();

    // Moves the pointer to the centre of a control, as a player's mouse would.
    void MoveOnto(const ui::Control* c) {
        const ui::Rect r = c->ScreenRect();
        app.InjectMouseMove(r.x + r.w / 2, r.y + r.h / 2);
    }
    void ClickOn(const ui::Control* c) {
        const ui::Rect r = c->ScreenRect();
        app.InjectMouseButton(r.x + r.w / 2, r.y + r.h / 2, true);
        app.InjectMouseButton(r.x + r.w / 2, r.y + r.h / 2, false);
    }
};

TEST_F(WindowTest, EveryNamedFieldPointsToItsControl) {
    const ui::Control* controls[] = {
        c.ScrollBox1, c.DXDraw1Control, c.Panel2,  c.Panel1, c.nextlevel, c.credity,   c.Panel15,
        c.help,       c.intro,          c.uroven,  c.score,  c.cihlicka,  c.cas,       c.Panel16,
        c.Edit1,      c.mail,           c.smtp,    c.save,   c.ListBox1,  c.TrackBar1, c.Memo1,
        c.skip,       c.video,          c.startsb, c.quitb,  c.english,   c.creditssb, c.Label2};
    for (const ui::Control* c : controls) ASSERT_NE(c, nullptr);
    EXPECT_EQ(c.score->Name(), "score");
    EXPECT_EQ(c.DXDraw1Control->Name(), "DXDraw1");
    EXPECT_EQ(c.DXDraw1Control->Parent(), c.ScrollBox1);
    EXPECT_EQ(c.Panel16->Parent(), c.nextlevel);
    EXPECT_EQ(c.hiscore->Parent(), c.Panel1);
    for (const void* component :
         {static_cast<const void*>(c.DXTimer1), static_cast<const void*>(c.DXDraw1),
          static_cast<const void*>(c.DXImageList1), static_cast<const void*>(c.DXInput1),
          static_cast<const void*>(c.starts), static_cast<const void*>(c.intro1),
          static_cast<const void*>(c.Audio)})
        EXPECT_NE(component, nullptr);
}

TEST_F(WindowTest, StartUpLeavesTheIntroPlayingOverTheMenu) {
    EXPECT_TRUE(c.intro->Visible());
    EXPECT_TRUE(c.Panel1->Visible());
    EXPECT_TRUE(c.introt->Enabled());
    EXPECT_TRUE(c.intro1->Playing());
    EXPECT_EQ(c.DXTimer1->Interval(), 0);
    EXPECT_EQ(c.uroven->font.name, "nonnix");
    EXPECT_EQ(c.Label22->font.name, "nonnix");
    EXPECT_NE(c.gamesp->font.name, "nonnix");
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(nextLevelCountdown, 5);
    EXPECT_EQ(turnStep, 2);
    EXPECT_TRUE(mailFieldsDefault);
    EXPECT_EQ(c.TrackBar1->Position(), 1);
    EXPECT_FALSE(c.save->enabled);
    EXPECT_EQ(c.Edit1->maxLength, 14);
    EXPECT_EQ(c.ScrollBox1->horz.range, 3050);
    EXPECT_EQ(c.ScrollBox1->vert.range, 900);
    EXPECT_EQ(c.Memo1->lines.size(), 66u);
}

// The timers of the window with their intervals and state at start, in creation order.
TEST_F(WindowTest, TimersStartAsTheWindowStoresThem) {
    struct Expected {
        const char* name;
        int interval;
        bool enabled;
    };
    const Expected expected[] = {
        {"Timer1", 500, true},         {"bombatimer", 2000, true}, {"mizi", 2, true},
        {"randomy", 1, false},         {"timercas", 1000, false},  {"explosion", 50, false},
        {"scrolling", 100, false},     {"scroll2", 20, false},     {"baba2", 30, false},
        {"oblast2timer", 1000, false}, {"introt", 13000, true},
    };
    const std::vector<ui::Timer*> timers = app.Timers();
    ASSERT_EQ(timers.size(), std::size(expected));
    for (std::size_t i = 0; i < timers.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(timers[i]->Name(), expected[i].name);
        EXPECT_EQ(timers[i]->Interval(), expected[i].interval);
        EXPECT_EQ(timers[i]->Enabled(), expected[i].enabled);
    }
}

TEST_F(WindowTest, SkippingTheIntroStopsItAtOnce) {
    app.RunUntil(2000);
    ClickOn(c.skip);
    EXPECT_FALSE(c.intro->Visible());
    EXPECT_FALSE(c.introt->Enabled());
    EXPECT_FALSE(c.intro1->Playing());
    // The timer was disabled, so nothing happens at 13 s.
    c.intro->SetVisible(true);
    app.RunUntil(14000);
    EXPECT_TRUE(c.intro->Visible());
}

TEST_F(WindowTest, TheIntroEndsByItselfAfterThirteenSeconds) {
    app.RunUntil(12990);
    EXPECT_TRUE(c.intro->Visible());
    app.RunUntil(13000);
    EXPECT_FALSE(c.intro->Visible());
    EXPECT_FALSE(c.introt->Enabled());
}

TEST_F(WindowTest, FrameTicksFollowTheVirtualClock) {
    app.RunUntil(1000);
    EXPECT_EQ(app.FrameTicks(), 60u);
}

// The hover rules, driven by pointer movements over the menu: after each movement exactly the
// listed hover picture is shown (or none).
TEST_F(WindowTest, MenuHoverShowsAtMostOnePicture) {
    skipClick(c);
    ui::Picture* hovers[] = {c.startsb, c.scoresb, c.helpb, c.creditsb, c.quitb};
    struct Step {
        const char* onto;
        ui::Picture* shown;
    };
    const Step steps[] = {
        {"Image1", c.startsb},   // resting start picture: its hover picture covers it
        {"startsb", c.startsb},  // over the hover picture itself: it stays
        {"Image2", c.scoresb},   // straight onto the next button
        {"Panel4", nullptr},     // the free area of its panel hides it
        {"Image5", c.quitb},
        {"Panel3", c.quitb},  // another panel's free area hides only that panel's picture
        {"Image3", c.helpb},
        {"Image4", c.creditsb},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.onto);
        ui::Control* c = app.Find(s.onto);
        ASSERT_NE(c, nullptr);
        if (std::string(s.onto).rfind("Panel", 0) == 0) {
            const ui::Rect r = c->ScreenRect();  // a corner of the panel, outside its pictures
            app.InjectMouseMove(r.x + 2, r.y + 2);
        } else {
            MoveOnto(c);
        }
        for (ui::Picture* h : hovers) EXPECT_EQ(h->Visible(), h == s.shown) << h->Name();
    }
}

// The pointer rests where the start picture will be while the intro covers it; once the intro
// has gone, a click without a movement finds the resting picture, which has no click handler.
TEST_F(WindowTest, AClickOnARestingPictureDoesNothing) {
    gameRunning = false;
    const ui::Rect r = c.Image1->ScreenRect();
    app.InjectMouseMove(r.x + 5, r.y + 5);
    skipClick(c);
    app.InjectMouseButton(r.x + 5, r.y + 5, true);
    app.InjectMouseButton(r.x + 5, r.y + 5, false);
    EXPECT_FALSE(gameRunning);
    EXPECT_TRUE(c.Panel1->Visible());
    // The first movement over it makes it clickable.
    app.InjectMouseMove(r.x + 6, r.y + 5);
    EXPECT_TRUE(c.startsb->Visible());
}

TEST_F(WindowTest, StartingAGameFromTheMenuWithTheMouse) {
    skipClick(c);
    MoveOnto(c.Image1);
    ClickOn(c.startsb);
    EXPECT_TRUE(gameRunning);
    EXPECT_FALSE(c.Panel1->Visible());
    EXPECT_TRUE(c.timercas->Enabled());
}

// The send button hands the form to the mail layer and puts back what it says: the sample
// texts are emptied and nothing is sent; a real address and server start a send while the
// layer stays shown, and a send that fails leaves the layer and the player's texts as they were.
TEST_F(WindowTest, SendButtonJudgesTheFormAndKeepsThePlayersTexts) {
    soundOn = false;
    mailFieldsDefault = true;
    skipClick(c);
    c.hiscore->SetVisible(true);
    ClickOn(c.Image19);
    EXPECT_EQ(c.mail->text, "");
    EXPECT_EQ(c.smtp->text, "");
    EXPECT_TRUE(c.hiscore->Visible());

    c.mail->text = "player@example.net";
    c.smtp->text = "127.0.0.1:1";  // nobody listens there: the dialogue fails at once
    Image19Click(c);
    EXPECT_FALSE(mailFieldsDefault);
    EXPECT_TRUE(c.hiscore->Visible());
    WaitForScoreSend(c);
    EXPECT_TRUE(c.hiscore->Visible());
    EXPECT_EQ(c.mail->text, "player@example.net");
    EXPECT_EQ(c.smtp->text, "127.0.0.1:1");
    EXPECT_TRUE(app.TakeMessages().empty());
    soundOn = true;
}

// When the game-over box opens, the name box has the keyboard: typed text goes into it, at
// most 14 characters.
TEST_F(WindowTest, NameBoxTakesTheKeyboardWhenTheGameOverBoxOpens) {
    skipClick(c);
    app.RunUntil(100);
    EXPECT_EQ(app.FocusControl(), nullptr);
    c.nextlevel->SetVisible(true);
    c.Panel16->SetVisible(true);
    app.RunUntil(200);
    EXPECT_EQ(app.FocusControl(), c.Edit1);
    app.InjectText("KESTREL  STUDIO!");
    EXPECT_EQ(c.Edit1->text, "KESTREL  STUDI");
}

// Without the focus the frame tick stops (the world stands still) while the interval timers go
// on; with the focus back the frames resume.
TEST_F(WindowTest, WithoutTheFocusOnlyTheTimersRun) {
    app.RunUntil(1000);
    const std::uint64_t before = app.FrameTicks();
    app.InjectFocus(false);
    app.RunUntil(14000);
    EXPECT_EQ(app.FrameTicks(), before);
    EXPECT_FALSE(c.intro->Visible()) << "introt fired all the same";
    app.InjectFocus(true);
    app.RunUntil(15000);
    EXPECT_GE(app.FrameTicks(), before + 59);
}

// While the old lady walks below the view, the window's picture shows her marker on the view's
// bottom edge under her middle; the drawing surface has none of it: everywhere else the view
// shows the surface exactly.
TEST_F(WindowTest, MarkerOfTheOldLadyBelowTheViewIsOnlyInTheWindowsPicture) {
    skipClick(c);
    MoveOnto(c.Image1);
    ClickOn(c.startsb);
    app.RunUntil(1100);  // she has been placed at a random column
    // Put her below the view, clear of the car, and let her stand there while frames go by (her
    // walk down there depends on the random column and the car in her way).
    pedestrianX = 40;
    pedestrianY = 700;
    pedestrianWaiting = true;
    app.RunUntil(1300);
    ASSERT_TRUE(gameRunning);
    ASSERT_FALSE(lifeLostPause);
    const ui::ScrollBox& view = *c.ScrollBox1;
    const gfx::DrawSurface& d = *c.DXDraw1;
    // Window x = surface x + shiftX (the surface fills the control at (Left, Top)).
    const ui::Rect box = view.ScreenRect();
    const int shiftX = box.x + d.Left - view.HorzPosition();
    const int shiftY = box.y + d.Top - view.VertPosition();
    const int viewBottom = box.y + view.ClientHeight();
    const int viewRight = std::min(box.x + view.ClientWidth(),
                                   c.Panel2->ScreenRect().x);  // the panel covers the rest
    ASSERT_GE(pedestrianY + shiftY, viewBottom) << "she is still in the view";

    const ui::Bitmap& window = app.RenderWindow();
    const gfx::Surface& surface = c.DXDraw1->Surface();
    const int herMiddle = pedestrianX + 30 + shiftX;
    long differing = 0;
    for (int y = box.y; y < viewBottom; ++y) {
        for (int x = box.x; x < viewRight; ++x) {
            const std::uint32_t shown = window.Row(y)[x] & 0xFFFFFF;
            if (shown == (surface.At(x - shiftX, y - shiftY) & 0xFFFFFF)) continue;
            ++differing;
            EXPECT_GE(y, viewBottom - 44) << x << "," << y;
            EXPECT_LT(std::abs(x - herMiddle), 17) << x << "," << y;
        }
    }
    EXPECT_GT(differing, 500) << "no marker";
}

// Every variable of world/game_state.h is in the dump's list, found by reading the header.
TEST(GameVariables, ListEveryVariableOfTheHeader) {
    std::ifstream in(std::string(KW_SOURCE_DIR) + "/src/world/game_state.h");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    std::set<std::string> declared;
    const std::regex decl(R"(^inline (?!constexpr)[\w:]+ ([^;]*);)", std::regex::multiline);
    for (auto it = std::sregex_iterator(header.begin(), header.end(), decl);
         it != std::sregex_iterator(); ++it) {
        std::stringstream names((*it)[1].str());
        std::string part;
        while (std::getline(names, part, ',')) {
            part = part.substr(0, part.find('='));
            part.erase(0, part.find_first_not_of(" \n"));
            part.erase(part.find_last_not_of(" \n") + 1);
            declared.insert(part);
        }
    }
    std::set<std::string> listed;
    for (const kw::GameVariable& v : kw::GameVariables()) listed.insert(v.name);
    EXPECT_GE(declared.size(), 50u);
    EXPECT_EQ(listed, declared);
}

TEST_F(WindowTest, DumpHoldsTheFieldsOfAScriptedRun) {
    app.RunUntil(500);
    c.click->Play();
    app.ShowMessage("boom");
    const std::string d = w.DumpState();
    for (const char* field :
         {"\"t\":500", "\"frame\":30", "\"level\":1", "\"carX\":200", "\"viewX\":0",
          "\"surface\":[700,900]", "\"captions\":{", "\"cas\":\"60\"", "\"edits\":{",
          "\"Edit1\":\"\"", "\"visible\":{", "\"intro\":true", "\"enabled\":{\"save\":false}",
          "\"timers\":{\"DXTimer1\":{\"enabled\":true,\"interval\":0}",
          "\"introt\":{\"enabled\":true,\"interval\":13000}", "\"trackbar\":1",
          "\"messages\":[\"boom\"]", "\"sounds\":[\"click\"]", "\"music\":\"playing\""})
        EXPECT_NE(d.find(field), std::string::npos) << field << " not in " << d;
    // Messages and sounds are those since the last dump.
    const std::string again = w.DumpState();
    EXPECT_NE(again.find("\"messages\":[]"), std::string::npos);
    EXPECT_NE(again.find("\"sounds\":[]"), std::string::npos);
}

}  // namespace

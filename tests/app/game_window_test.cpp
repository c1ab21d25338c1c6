// The game window in a headless run: what the start-up leaves, the intro's end, the menu's
// hover rules driven by real pointer movements, the timers, and the dump.
#include "app/game_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/game_variables.h"
#include "app/memo.h"
#include "app/start_options.h"
#include "audio/intro_video.h"
#include "audio/media_player.h"
#include "gfx/frame_timer.h"
#include "ui/application.h"
#include "world/game_state.h"

namespace {

class WindowTest : public ::testing::Test {
  protected:
    static ui::WindowOptions Headless() {
        ui::WindowOptions o;
        o.headless = true;
        return o;
    }
    ui::Application app{Headless()};
    GameWindow w{app};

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
        w.ScrollBox1, w.DXDraw1Control, w.Panel2,  w.Panel1, w.nextlevel, w.credity,   w.Panel15,
        w.help,       w.intro,          w.uroven,  w.score,  w.cihlicka,  w.cas,       w.Panel16,
        w.Edit1,      w.mail,           w.smtp,    w.save,   w.ListBox1,  w.TrackBar1, w.Memo1,
        w.skip,       w.video,          w.startsb, w.quitb,  w.english,   w.creditssb, w.Label2};
    for (const ui::Control* c : controls) ASSERT_NE(c, nullptr);
    EXPECT_EQ(w.score->Name(), "score");
    EXPECT_EQ(w.DXDraw1Control->Name(), "DXDraw1");
    EXPECT_EQ(w.DXDraw1Control->Parent(), w.ScrollBox1);
    EXPECT_EQ(w.Panel16->Parent(), w.nextlevel);
    EXPECT_EQ(w.hiscore->Parent(), w.Panel1);
    for (const void* component :
         {static_cast<const void*>(w.DXTimer1), static_cast<const void*>(w.DXDraw1),
          static_cast<const void*>(w.DXImageList1), static_cast<const void*>(w.DXInput1),
          static_cast<const void*>(w.starts), static_cast<const void*>(w.intro1),
          static_cast<const void*>(w.Audio)})
        EXPECT_NE(component, nullptr);
}

TEST_F(WindowTest, StartUpLeavesTheIntroPlayingOverTheMenu) {
    EXPECT_TRUE(w.intro->Visible());
    EXPECT_TRUE(w.Panel1->Visible());
    EXPECT_TRUE(w.introt->Enabled());
    EXPECT_TRUE(w.intro1->Playing());
    EXPECT_EQ(w.DXTimer1->Interval(), 0);
    EXPECT_EQ(w.uroven->font.name, "nonnix");
    EXPECT_EQ(w.Label22->font.name, "nonnix");
    EXPECT_NE(w.gamesp->font.name, "nonnix");
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(nextLevelCountdown, 5);
    EXPECT_EQ(turnStep, 2);
    EXPECT_TRUE(mailFieldsDefault);
    EXPECT_EQ(w.TrackBar1->Position(), 1);
    EXPECT_FALSE(w.save->enabled);
    EXPECT_EQ(w.Edit1->maxLength, 14);
    EXPECT_EQ(w.ScrollBox1->horz.range, 3050);
    EXPECT_EQ(w.ScrollBox1->vert.range, 900);
    EXPECT_EQ(w.Memo1->lines.size(), 66u);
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
    ClickOn(w.skip);
    EXPECT_FALSE(w.intro->Visible());
    EXPECT_FALSE(w.introt->Enabled());
    EXPECT_FALSE(w.intro1->Playing());
    // The timer was disabled, so nothing happens at 13 s.
    w.intro->SetVisible(true);
    app.RunUntil(14000);
    EXPECT_TRUE(w.intro->Visible());
}

TEST_F(WindowTest, TheIntroEndsByItselfAfterThirteenSeconds) {
    app.RunUntil(12990);
    EXPECT_TRUE(w.intro->Visible());
    app.RunUntil(13000);
    EXPECT_FALSE(w.intro->Visible());
    EXPECT_FALSE(w.introt->Enabled());
}

TEST_F(WindowTest, FrameTicksFollowTheVirtualClock) {
    app.RunUntil(1000);
    EXPECT_EQ(app.FrameTicks(), 60u);
}

// The hover rules, driven by pointer movements over the menu: after each movement exactly the
// listed hover picture is shown (or none).
TEST_F(WindowTest, MenuHoverShowsAtMostOnePicture) {
    w.skipClick();
    ui::Picture* hovers[] = {w.startsb, w.scoresb, w.helpb, w.creditsb, w.quitb};
    struct Step {
        const char* onto;
        ui::Picture* shown;
    };
    const Step steps[] = {
        {"Image1", w.startsb},   // resting start picture: its hover picture covers it
        {"startsb", w.startsb},  // over the hover picture itself: it stays
        {"Image2", w.scoresb},   // straight onto the next button
        {"Panel4", nullptr},     // the free area of its panel hides it
        {"Image5", w.quitb},
        {"Panel3", w.quitb},  // another panel's free area hides only that panel's picture
        {"Image3", w.helpb},
        {"Image4", w.creditsb},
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
    const ui::Rect r = w.Image1->ScreenRect();
    app.InjectMouseMove(r.x + 5, r.y + 5);
    w.skipClick();
    app.InjectMouseButton(r.x + 5, r.y + 5, true);
    app.InjectMouseButton(r.x + 5, r.y + 5, false);
    EXPECT_FALSE(gameRunning);
    EXPECT_TRUE(w.Panel1->Visible());
    // The first movement over it makes it clickable.
    app.InjectMouseMove(r.x + 6, r.y + 5);
    EXPECT_TRUE(w.startsb->Visible());
}

TEST_F(WindowTest, StartingAGameFromTheMenuWithTheMouse) {
    w.skipClick();
    MoveOnto(w.Image1);
    ClickOn(w.startsb);
    EXPECT_TRUE(gameRunning);
    EXPECT_FALSE(w.Panel1->Visible());
    EXPECT_TRUE(w.timercas->Enabled());
}

// The send button hands the form to the mail layer and puts back what it says: the sample
// texts are emptied and nothing is sent; a real address and server hide the layer and keep the
// texts, whether or not the server answers.
TEST_F(WindowTest, SendButtonJudgesTheFormAndKeepsThePlayersTexts) {
    soundOn = false;
    mailFieldsDefault = true;
    w.skipClick();
    w.hiscore->SetVisible(true);
    ClickOn(w.Image19);
    EXPECT_EQ(w.mail->text, "");
    EXPECT_EQ(w.smtp->text, "");
    EXPECT_TRUE(w.hiscore->Visible());

    w.mail->text = "player@example.net";
    w.smtp->text = "127.0.0.1:1";  // nobody listens there: the dialogue fails at once
    w.Image19Click();
    EXPECT_FALSE(mailFieldsDefault);
    EXPECT_FALSE(w.hiscore->Visible());
    EXPECT_EQ(w.mail->text, "player@example.net");
    EXPECT_EQ(w.smtp->text, "127.0.0.1:1");
    EXPECT_TRUE(app.TakeMessages().empty());
    soundOn = true;
}

// When the game-over box opens, the name box has the keyboard: typed text goes into it, at
// most 14 characters.
TEST_F(WindowTest, NameBoxTakesTheKeyboardWhenTheGameOverBoxOpens) {
    w.skipClick();
    app.RunUntil(100);
    EXPECT_EQ(app.FocusControl(), nullptr);
    w.nextlevel->SetVisible(true);
    w.Panel16->SetVisible(true);
    app.RunUntil(200);
    EXPECT_EQ(app.FocusControl(), w.Edit1);
    app.InjectText("KESTREL  STUDIO!");
    EXPECT_EQ(w.Edit1->text, "KESTREL  STUDI");
}

// Without the focus the frame tick stops (the world stands still) while the interval timers go
// on; with the focus back the frames resume.
TEST_F(WindowTest, WithoutTheFocusOnlyTheTimersRun) {
    app.RunUntil(1000);
    const std::uint64_t before = app.FrameTicks();
    app.InjectFocus(false);
    app.RunUntil(14000);
    EXPECT_EQ(app.FrameTicks(), before);
    EXPECT_FALSE(w.intro->Visible()) << "introt fired all the same";
    app.InjectFocus(true);
    app.RunUntil(15000);
    EXPECT_GE(app.FrameTicks(), before + 59);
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
    w.click->Play();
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

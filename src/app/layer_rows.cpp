// The rows of the window's layers: geometry, captions, fonts, pictures, fields and handlers of
// every control.
#include "app/layer_row_makers.h"
#include "app/layer_table.h"
#include "app/menu_hover.h"
#include "app/sample_texts.h"
#include "app/start_up.h"
#include "flow/game_start.h"
#include "flow/hiscore_table.h"
#include "flow/score_mail.h"
#include "flow/screens.h"
#include "flow/settings.h"
#include "mail/send_form.h"

namespace kw {
namespace {

using namespace rows;

// Each row describes one control. Its parent is named by string, and an empty parent marks one of
// the window's own layers. Field binds the control to its GameControls member, On attaches its
// handlers, and Skin attaches its look. The sections run bottom to top, and within a parent a
// later row is placed over an earlier one. This is how each menu button works: a visible picture
// carries the mouse-move handler, and a hidden picture at the same spot, listed after it, carries
// the click. The lights and sound pairs share one spot in the same way. Full-window layers are 801
// by 601 and start hidden, except the intro, which comes last and starts shown.
constexpr ControlRow kRows[] = {
    // ---- Layers of the window, bottom to top, with their contents ----
    OtherRow(Kind::ScrollBox, "ScrollBox1", "", 0, 0, 700, 601, true, "", kSmall, ui::kBlack)
        .Field(&GameControls::ScrollBox1),
    OtherRow(Kind::Custom, "DXDraw1", "ScrollBox1", -1, -1, 700, 900, true, "", kSmall, ui::kBlack)
        .Field(&GameControls::DXDraw1Control),

    // Heads-up panel at the right edge.
    PanelRow("Panel2", "", 696, 0, 105, 600, true, Bevel::Raised).Field(&GameControls::Panel2),
    PictureRow("Image9", "Panel2", 2, 1, 105, 600, "Image9.jpg", false)
        .Field(&GameControls::Image9),
    PanelRow("Panel8", "Panel2", 8, 2, 89, 55, true, Bevel::None).Field(&GameControls::Panel8),
    PictureRow("Image8", "Panel8", 8, -3, 78, 21, "Image8.jpg", false).Field(&GameControls::Image8),
    OtherRow(Kind::TrackBar, "TrackBar1", "Panel8", 0, 19, 92, 23, true, "", kSmall, kBg,
             Cursor::Hand)
        .Field(&GameControls::TrackBar1)
        .On({.change = TrackBar1Change}),
    LabelRow("gamesp", "Panel8", 0, 0, 0, 0, "normal", Arial(11, kWhite), Align::Center)
        .Field(&GameControls::gamesp),
    PictureRow("Image6", "Panel2", 18, 64, 23, 32, "Image6.bmp", true, true, "Level")
        .Field(&GameControls::Image6),
    LabelRow("uroven", "Panel2", 56, 72, 0, 0, "1", Game(20, kYellow)).Field(&GameControls::uroven),
    PictureRow("Image11", "Panel2", 18, 104, 20, 27, "Image11.bmp", true, true, "Score")
        .Field(&GameControls::Image11),
    LabelRow("score", "Panel2", 56, 112, 0, 0, "0", Game(13, kWhite)).Field(&GameControls::score),
    PictureRow("Image10", "Panel2", 11, 136, 35, 33, "Image10.bmp", true, true,
               "Old ladies run over")
        .Field(&GameControls::Image10),
    LabelRow("cihlicka", "Panel2", 56, 144, 0, 0, "1", Game(16, kWhite))
        .Field(&GameControls::cihlicka),
    PictureRow("Image12", "Panel2", 11, 176, 35, 35, "Image12.bmp", true, true, "Bombs included")
        .Field(&GameControls::Image12),
    LabelRow("bombs", "Panel2", 64, 184, 0, 0, "1", Game(17, kWhite)).Field(&GameControls::bombs),
    PictureRow("Image13", "Panel2", 6, 217, 44, 39, "Image13.bmp", true)
        .Field(&GameControls::Image13),
    LabelRow("zivoty", "Panel2", 64, 224, 0, 0, "3", Game(17, kWhite)).Field(&GameControls::zivoty),
    PictureRow("Image14", "Panel2", 10, 265, 36, 36, "Image14.bmp", true, true, "Time / seconds")
        .Field(&GameControls::Image14),
    LabelRow("cas", "Panel2", 56, 272, 0, 0, "60", Game(15, kWhite)).Field(&GameControls::cas),
    PictureRow("Image16", "Panel2", 11, 304, 48, 17, "Image16.jpg", false)
        .Field(&GameControls::Image16),
    PictureRow("lightsoff", "Panel2", 10, 321, 52, 49, "lightsoff.bmp", true, true,
               "Lights are OFF", Cursor::Hand)
        .Field(&GameControls::lightsoff)
        .On({.click = lightsoffClick}),
    PictureRow("lightson", "Panel2", 10, 321, 52, 49, "lightson.bmp", true, false, "Lights are ON",
               Cursor::Hand)
        .Field(&GameControls::lightson)
        .On({.click = lightsonClick}),
    LabelRow("Label4", "Panel2", 64, 322, 0, 0, "on", Game(13, kWhite))
        .Field(&GameControls::Label4),
    LabelRow("Label5", "Panel2", 64, 354, 0, 0, "off", Game(13, kWhite))
        .Field(&GameControls::Label5),
    PictureRow("soundoff", "Panel2", 16, 376, 43, 34, "soundoff.bmp", true, true, "Sound is ON",
               Cursor::Hand)
        .Field(&GameControls::soundoff)
        .On({.click = soundoffClick}),
    PictureRow("soundon", "Panel2", 16, 377, 33, 32, "soundon.bmp", true, false, "Sound is OFF",
               Cursor::Hand)
        .Field(&GameControls::soundon)
        .On({.click = soundonClick}),
    PanelRow("Panel9", "Panel2", 8, 432, 89, 7, true, Bevel::Lowered).Field(&GameControls::Panel9),
    PictureRow("quitsmall", "Panel2", 12, 448, 80, 30, "quitsmall.bmp", true, true,
               "Exit to Main Menu", Cursor::Hand)
        .Field(&GameControls::quitsmall)
        .On({.click = quitsmallClick}),
    PanelRow("Panel10", "Panel2", 8, 488, 89, 7, true, Bevel::Lowered)
        .Field(&GameControls::Panel10),
    LabelRow("Label2", "Panel2", 2, 548, 103, 13, kMakerLinkCaption, Sans(11, kYellow, false, true),
             Align::Center, "", Cursor::Hand)
        .Field(&GameControls::Label2)
        .On({.click = Label2Click}),
    LabelRow("Label3", "Panel2", 2, 562, 103, 13, kPartnerLinkCaption,
             Sans(11, kWhite, false, true), Align::Center, "", Cursor::Hand)
        .Field(&GameControls::Label3)
        .On({.click = Label3Click}),
    LabelRow("Label19", "Panel2", 1, 578, 103, 13, "Version 1.01", Sans(11, kWhite), Align::Center)
        .Field(&GameControls::Label19),

    // Main menu, with the hi-score layer inside it.
    PanelRow("Panel1", "", 0, 0, 800, 600, true, Bevel::Raised).Field(&GameControls::Panel1),
    PictureRow("Image7", "Panel1", 1, 1, 798, 539, "Image7.jpg", false, true, "", Cursor::Arrow,
               Fit::Center)
        .Field(&GameControls::Image7),
    LabelRow("Label1", "Panel1", 1, 4, 798, 14, kMakerNotice, Arial(11, kWhite), Align::Center)
        .Field(&GameControls::Label1),
    PanelRow("Panel3", "Panel1", 24, 544, 137, 49, true, Bevel::None)
        .Field(&GameControls::Panel3)
        .On({.move = Panel3MouseMove}),
    PictureRow("Image1", "Panel3", 19, 13, 102, 26, "Image1.jpg", true)
        .Field(&GameControls::Image1)
        .On({.move = Image1MouseMove}),
    PictureRow("startsb", "Panel3", 19, 13, 102, 26, "startsb.jpg", true, false, "", Cursor::Hand)
        .Field(&GameControls::startsb)
        .On({.click = startsbClick}),
    PanelRow("Panel4", "Panel1", 160, 544, 193, 49, true, Bevel::None)
        .Field(&GameControls::Panel4)
        .On({.move = Panel4MouseMove}),
    PictureRow("Image2", "Panel4", 19, 14, 150, 25, "Image2.jpg", true)
        .Field(&GameControls::Image2)
        .On({.move = Image2MouseMove}),
    PictureRow("scoresb", "Panel4", 19, 14, 150, 25, "scoresb.jpg", true, false, "", Cursor::Hand)
        .Field(&GameControls::scoresb)
        .On({.click = scoresbClick}),
    PanelRow("Panel5", "Panel1", 352, 544, 121, 49, true, Bevel::None)
        .Field(&GameControls::Panel5)
        .On({.move = Panel5MouseMove}),
    PictureRow("Image3", "Panel5", 18, 14, 87, 27, "Image3.jpg", true)
        .Field(&GameControls::Image3)
        .On({.move = Image3MouseMove}),
    PictureRow("helpb", "Panel5", 18, 14, 85, 26, "helpb.jpg", true, false, "", Cursor::Hand)
        .Field(&GameControls::helpb)
        .On({.click = helpbClick}),
    PanelRow("Panel6", "Panel1", 472, 544, 177, 49, true, Bevel::None)
        .Field(&GameControls::Panel6)
        .On({.move = Panel6MouseMove}),
    PictureRow("Image4", "Panel6", 24, 14, 137, 26, "Image4.jpg", true)
        .Field(&GameControls::Image4)
        .On({.move = Image4MouseMove}),
    PictureRow("creditsb", "Panel6", 25, 14, 135, 27, "creditsb.jpg", true, false, "", Cursor::Hand)
        .Field(&GameControls::creditsb)
        .On({.click = creditsbClick}),
    PanelRow("Panel7", "Panel1", 640, 544, 129, 49, true, Bevel::None)
        .Field(&GameControls::Panel7)
        .On({.move = Panel7MouseMove}),
    PictureRow("Image5", "Panel7", 32, 15, 81, 28, "Image5.jpg", true)
        .Field(&GameControls::Image5)
        .On({.move = Image5MouseMove}),
    PictureRow("quitb", "Panel7", 31, 14, 81, 29, "quitb.jpg", true, false, "", Cursor::Hand)
        .Field(&GameControls::quitb)
        .On({.click = quitbClick}),

    PanelRow("hiscore", "Panel1", 0, 0, 801, 601, false, Bevel::LoweredInner, kBg, "hiscore")
        .Field(&GameControls::hiscore)
        .Skin(kLayerSkin),
    PictureRow("Image20", "hiscore", 50, 26, 696, 539, "Image20.jpg", false, true, "",
               Cursor::Arrow, Fit::Center)
        .Field(&GameControls::Image20),
    LabelRow("highscore", "hiscore", 330, 106, 0, 0, "high  score", Game(20, kOrange),
             Align::Center)
        .Field(&GameControls::highscore)
        .Skin(kShadowed),
    CloseRow("Image21", "hiscore", 768, 8, "Image21.bmp")
        .Field(&GameControls::Image21)
        .On({.click = Image17Click}),
    PanelRow("Panel11", "hiscore", 190, 155, 404, 269, true, Bevel::LoweredInner, kPlate)
        .Field(&GameControls::Panel11)
        .Skin(kBoxSkin),
    PictureRow("Image18", "Panel11", 2, 2, 400, 265, "Image18.jpg", false)
        .Field(&GameControls::Image18),
    LabelRow("scorename", "Panel11", 40, 32, 0, 0, "KESTREL  STUDIO", Game(20, kRed, true))
        .Field(&GameControls::scorename)
        .Skin(kShadowed),
    LabelRow("scorenumber", "Panel11", 280, 32, 0, 0, "10000", Game(20, kRed, true))
        .Field(&GameControls::scorenumber)
        .Skin(kShadowed),
    LabelRow("Label12", "Panel11", 16, 80, 297, 13,
             "Pred poslanim skore musite byt pripojeni k internetu!", Sans(11, kRed, true),
             Align::Left, "Pred poslanim skore musite byt pripojeni k internetu!")
        .Field(&GameControls::Label12)
        .Skin(kShadowed),
    LabelRow("Label11", "Panel11", 16, 96, 365, 13,
             "Before sendind hi-score you must be connected to INTERNET!!!", Sans(11, kRed, true),
             Align::Left, "Before sendind hi-score you must be connected to INTERNET!!!")
        .Field(&GameControls::Label11)
        .Skin(kShadowed),
    LabelRow("Label8", "Panel11", 16, 112, 190, 13,
             "Vase E-mail adresa / Your e-mail:", Sans(11, kWhite, true))
        .Field(&GameControls::Label8)
        .Skin(kShadowed),
    OtherRow(Kind::Edit, "mail", "Panel11", 16, 128, 217, 21, true, mail::kSampleAddress.data(),
             Sans(11, kCream), kField)
        .Field(&GameControls::mail)
        .Skin(kEditSkin),
    LabelRow("Label10", "Panel11", 304, 152, 83, 13, "Send and close...", Sans(11, kWhite))
        .Field(&GameControls::Label10)
        .Skin(kShadowed),
    LabelRow("Label7", "Panel11", 16, 158, 254, 13,
             "Smtp server vaseho poskytovatele internetu:", Sans(11, kWhite, true))
        .Field(&GameControls::Label7)
        .Skin(kShadowed),
    PictureRow("Image19", "Panel11", 320, 168, 57, 33, "Image19.bmp", true, true,
               "Send hi-score/Poslat!", Cursor::Hand)
        .Field(&GameControls::Image19)
        .On({.click = Image19Click}),
    LabelRow("Label18", "Panel11", 16, 170, 272, 13,
             "Outgoing e-mail server of your internet provider:", Sans(11, kWhite, true))
        .Field(&GameControls::Label18)
        .Skin(kShadowed),
    OtherRow(Kind::Edit, "smtp", "Panel11", 16, 184, 217, 21, true, mail::kSampleHost.data(),
             Sans(11, kCream), kField)
        .Field(&GameControls::smtp)
        .Skin(kEditSkin),
    LabelRow("Label9", "Panel11", 16, 216, 341, 13,
             "You will recieve confirming e-mail mesage after we recieve your request !",
             Sans(11, kWhite), Align::Left,
             "You will recieve confirming e-mail mesage after we recieve your request !")
        .Field(&GameControls::Label9)
        .Skin(kShadowed),
    LabelRow("Label13", "Panel11", 16, 232, 300, 13,
             "Po prijeti skore vam posleme potvrzovaci e-mail do nekolika dni!", Sans(11, kWhite),
             Align::Left, "Po prijeti skore vam posleme potvrzovaci e-mail do nekolika dni!")
        .Field(&GameControls::Label13)
        .Skin(kShadowed),
    LabelRow("Label6", "Panel11", 16, 248, 312, 13,
             "We will not publish your e-mail!/Nebudeme zverejnovat vas e-mail!", Sans(11, kWhite),
             Align::Left, "We will not publish your e-mail!/Nebudeme zverejnovat vas e-mail!")
        .Field(&GameControls::Label6)
        .Skin(kShadowed),
    OtherRow(Kind::ListBox, "ListBox1", "hiscore", 80, 408, 17, 25, false)
        .Field(&GameControls::ListBox1),

    // Level transition overlay, with the game-over box inside it.
    PanelRow("nextlevel", "", 0, 0, 801, 601, false, Bevel::LoweredInner)
        .Field(&GameControls::nextlevel)
        .Skin(kLayerSkin),
    PictureRow("Image15", "nextlevel", 274, 193, 266, 197, "Image15.jpg", false, true, "",
               Cursor::Arrow, Fit::Center)
        .Field(&GameControls::Image15),
    LabelRow("completedlevel", "nextlevel", 274, 205, 266, 17, "level completed", Game(15, kWhite),
             Align::Center)
        .Field(&GameControls::completedlevel)
        .Skin(kShadowed),
    LabelRow("loadinglevel", "nextlevel", 274, 229, 266, 17, "loading next level", Game(15, kWhite),
             Align::Center)
        .Field(&GameControls::loadinglevel)
        .Skin(kShadowed),
    LabelRow("timenextlevel", "nextlevel", 393, 288, 0, 0, "5", Game(33, kWhite))
        .Field(&GameControls::timenextlevel)
        .Skin(kShadowed),
    LabelRow("congrat01", "nextlevel", 2, 98, 797, 63, "congratulations", Game(40, kWhite),
             Align::Center, "", Cursor::Arrow, false)
        .Field(&GameControls::congrat01)
        .Skin(kShadowed),
    LabelRow("congrat02", "nextlevel", 2, 450, 797, 63, "congratulations", Game(40, kWhite),
             Align::Center, "", Cursor::Arrow, false)
        .Field(&GameControls::congrat02)
        .Skin(kShadowed),
    PanelRow("Panel16", "nextlevel", 256, 184, 297, 217, false, Bevel::LoweredInner, kPlate)
        .Field(&GameControls::Panel16)
        .Skin(kBoxSkin),
    PictureRow("Image24", "Panel16", 15, 12, 266, 197, "Image24.jpg", false, true, "",
               Cursor::Arrow, Fit::Center)
        .Field(&GameControls::Image24),
    LabelRow("Label16", "Panel16", 48, 24, 0, 0, "Your name / jmeno hrace: (max.14)",
             Sans(11, kYellow, true))
        .Field(&GameControls::Label16)
        .Skin(kShadowed),
    LabelRow("Label20", "Panel16", 40, 44, 0, 0, "Bez diakritiky a znaku jako .,+- apod.",
             Sans(11, kCream, true))
        .Field(&GameControls::Label20)
        .Skin(kShadowed),
    LabelRow("Label21", "Panel16", 40, 56, 0, 0, "Without special symbols like +-,.!? etc.",
             Sans(11, kCream, true))
        .Field(&GameControls::Label21)
        .Skin(kShadowed),
    OtherRow(Kind::Edit, "Edit1", "Panel16", 32, 72, 113, 21, true, "", Sans(11, kCream), kField)
        .Field(&GameControls::Edit1)
        .On({.enter = saveClick})  // saves only while the save button is enabled
        .Skin(kEditSkin),
    LabelRow("yourscore", "Panel16", 160, 72, 0, 0, "0000000", Game(21, kYellow, true),
             Align::Center)
        .Field(&GameControls::yourscore)
        .Skin(kShadowed),
    LabelRow("Label17", "Panel16", 32, 104, 0, 0, "hi score", Game(21, kWhite, true))
        .Field(&GameControls::Label17)
        .Skin(kShadowed),
    LabelRow("higscore", "Panel16", 160, 104, 0, 0, "0000000", Game(21, kWhite, true),
             Align::Center)
        .Field(&GameControls::higscore)
        .Skin(kShadowed),
    OtherRow(Kind::Button, "save", "Panel16", 96, 136, 105, 33, true, "SAVE HI-SCORE", kSmall,
             kPlate, Cursor::Hand)
        .Field(&GameControls::save)
        .On({.click = saveClick})
        .Skin(kSaveSkin),
    LabelRow("Label15", "Panel16", 2, 176, 293, 41, "game  over", Game(20, kYellow, true),
             Align::Center)
        .Field(&GameControls::Label15)
        .Skin(kShadowed),
    CloseRow("Image25", "Panel16", 268, 184, "Image25.bmp")
        .Field(&GameControls::Image25)
        .On({.click = Image25Click}),

    // Credits screen.
    PanelRow("credity", "", -1, -1, 801, 601, false, Bevel::LoweredInner, kBg, "hiscore")
        .Field(&GameControls::credity)
        .Skin(kLayerSkin),
    CloseRow("Image22", "credity", 768, 8, "Image22.bmp")
        .Field(&GameControls::Image22)
        .On({.click = Image22Click}),
    LabelRow("Label14", "credity", 362, 42, 0, 0, "credits", Game(20, kOrange), Align::Center)
        .Field(&GameControls::Label14)
        .Skin(kShadowed),
    PanelRow("Panel12", "credity", 192, 112, 417, 457, true, Bevel::LoweredInner, kPlate)
        .Field(&GameControls::Panel12)
        .Skin(kBoxSkin),
    PanelRow("Panel13", "Panel12", 15, 16, 385, 425, true, Bevel::LoweredInner)
        .Field(&GameControls::Panel13)
        .Skin(kInsetSkin),
    OtherRow(Kind::ScrollBox, "creditssb", "Panel13", 16, 8, 353, 409)
        .Field(&GameControls::creditssb),
    PictureRow("Image17", "creditssb", 8, 10, 44, 39, "Image17.bmp", false)
        .Field(&GameControls::Image17),
    PictureRow("Image23", "creditssb", 56, 8, 260, 47, "Image23.jpg", false)
        .Field(&GameControls::Image23),
    OtherRow(Kind::Memo, "Memo1", "creditssb", 4, 56, 345, 1081, true, "", Sans(13, kWhite, true))
        .Field(&GameControls::Memo1)
        .Skin(kShadowed),
    PanelRow("Panel14", "Panel13", 360, 3, 17, 417, true, Bevel::None)
        .Field(&GameControls::Panel14),

    // The strip over the bottom edge on street levels.
    PanelRow("Panel15", "", 0, 598, 801, 3, false, Bevel::None, ui::kButtonFace)
        .Field(&GameControls::Panel15),

    // Help screen.
    PanelRow("help", "", -1, -1, 801, 601, false, Bevel::LoweredInner, kBg, "hiscore")
        .Field(&GameControls::help)
        .Skin(kLayerSkin),
    CloseRow("Image26", "help", 768, 8, "Image26.bmp")
        .Field(&GameControls::Image26)
        .On({.click = Image26Click}),
    LabelRow("Label22", "help", 362, 42, 0, 0, "help", Game(20, kOrange), Align::Center)
        .Field(&GameControls::Label22)
        .Skin(kShadowed),
    PanelRow("Panel18", "help", 136, 112, 561, 457, true, Bevel::LoweredInner, kPlate)
        .Field(&GameControls::Panel18)
        .Skin(kBoxSkin),
    PictureRow("Image27", "Panel18", 16, 8, 46, 29, "Image27.bmp", true, true, kCzechHint,
               Cursor::Hand)
        .Field(&GameControls::Image27)
        .On({.click = Image27Click}),
    PictureRow("Image28", "Panel18", 72, 8, 46, 29, "Image28.bmp", true, true, "English",
               Cursor::Hand)
        .Field(&GameControls::Image28)
        .On({.click = Image28Click}),
    PanelRow("Panel17", "Panel18", 16, 48, 529, 401, true, Bevel::None)
        .Field(&GameControls::Panel17),
    PictureRow("czech", "Panel17", 0, 0, 527, 400, "czech.bmp", false).Field(&GameControls::czech),
    PictureRow("english", "Panel17", 0, 0, 527, 400, "english.jpg", true, false)
        .Field(&GameControls::english),

    // Intro, over everything until it ends.
    PanelRow("intro", "", 0, 0, 801, 601, true, Bevel::None, ui::kBlack)
        .Field(&GameControls::intro),
    LabelRow("skip", "intro", 696, 560, 0, 0, "SKIP INTRO", Arial(11, kWhite, true), Align::Left,
             "", Cursor::Hand)
        .Field(&GameControls::skip)
        .On({.click = skipClick}),
    OtherRow(Kind::Custom, "video", "intro", 115, 202, 568, 196, true, "", kSmall, ui::kBlack)
        .Field(&GameControls::video),
};

}  // namespace

// Hands out the whole table as a view of the static constexpr array. The array lives for the whole
// program, so the span never dangles. Callers see the rows in the same order as they appear in the
// array, and that order carries the stacking described above.
std::span<const ControlRow> WindowRows() {
    return kRows;
}

}  // namespace kw

// Which control of the built tree each named field of the window points to.
#include "app/window_fields.h"

#include <stdexcept>
#include <variant>

#include "app/memo.h"

namespace kw {
namespace {

using FieldRef =
    std::variant<ui::Panel * GameWindow::*, ui::Label * GameWindow::*, ui::Picture * GameWindow::*,
                 ui::Edit * GameWindow::*, ui::Button * GameWindow::*, ui::TrackBar * GameWindow::*,
                 ui::ListBox * GameWindow::*, ui::ScrollBox * GameWindow::*,
                 ui::CustomControl * GameWindow::*, Memo * GameWindow::*>;

// One row pairs a control's name in the built tree with the window member that must point to it.
struct FieldRow {
    const char* control;
    FieldRef field;
};

// The variant type of each member pointer carries the control type the member expects; BindFields
// uses it to check the built control, and BoundFieldCount reports how many rows there are.
const FieldRow kFields[] = {
    {"ScrollBox1", &GameWindow::ScrollBox1},
    {"DXDraw1", &GameWindow::DXDraw1Control},
    {"Panel2", &GameWindow::Panel2},
    {"Panel1", &GameWindow::Panel1},
    {"nextlevel", &GameWindow::nextlevel},
    {"credity", &GameWindow::credity},
    {"Panel15", &GameWindow::Panel15},
    {"help", &GameWindow::help},
    {"intro", &GameWindow::intro},
    {"Image9", &GameWindow::Image9},
    {"Panel8", &GameWindow::Panel8},
    {"Image8", &GameWindow::Image8},
    {"TrackBar1", &GameWindow::TrackBar1},
    {"gamesp", &GameWindow::gamesp},
    {"Image6", &GameWindow::Image6},
    {"uroven", &GameWindow::uroven},
    {"Image11", &GameWindow::Image11},
    {"score", &GameWindow::score},
    {"Image10", &GameWindow::Image10},
    {"cihlicka", &GameWindow::cihlicka},
    {"Image12", &GameWindow::Image12},
    {"bombs", &GameWindow::bombs},
    {"Image13", &GameWindow::Image13},
    {"zivoty", &GameWindow::zivoty},
    {"Image14", &GameWindow::Image14},
    {"cas", &GameWindow::cas},
    {"Image16", &GameWindow::Image16},
    {"lightsoff", &GameWindow::lightsoff},
    {"lightson", &GameWindow::lightson},
    {"Label4", &GameWindow::Label4},
    {"Label5", &GameWindow::Label5},
    {"soundoff", &GameWindow::soundoff},
    {"soundon", &GameWindow::soundon},
    {"Panel9", &GameWindow::Panel9},
    {"quitsmall", &GameWindow::quitsmall},
    {"Panel10", &GameWindow::Panel10},
    {"Label2", &GameWindow::Label2},
    {"Label3", &GameWindow::Label3},
    {"Label19", &GameWindow::Label19},
    {"Image7", &GameWindow::Image7},
    {"Label1", &GameWindow::Label1},
    {"Panel3", &GameWindow::Panel3},
    {"Panel4", &GameWindow::Panel4},
    {"Panel5", &GameWindow::Panel5},
    {"Panel6", &GameWindow::Panel6},
    {"Panel7", &GameWindow::Panel7},
    {"Image1", &GameWindow::Image1},
    {"startsb", &GameWindow::startsb},
    {"Image2", &GameWindow::Image2},
    {"scoresb", &GameWindow::scoresb},
    {"Image3", &GameWindow::Image3},
    {"helpb", &GameWindow::helpb},
    {"Image4", &GameWindow::Image4},
    {"creditsb", &GameWindow::creditsb},
    {"Image5", &GameWindow::Image5},
    {"quitb", &GameWindow::quitb},
    {"hiscore", &GameWindow::hiscore},
    {"Image20", &GameWindow::Image20},
    {"highscore", &GameWindow::highscore},
    {"Image21", &GameWindow::Image21},
    {"ListBox1", &GameWindow::ListBox1},
    {"Panel11", &GameWindow::Panel11},
    {"Image18", &GameWindow::Image18},
    {"scorename", &GameWindow::scorename},
    {"scorenumber", &GameWindow::scorenumber},
    {"Label12", &GameWindow::Label12},
    {"Label11", &GameWindow::Label11},
    {"Label8", &GameWindow::Label8},
    {"mail", &GameWindow::mail},
    {"Label10", &GameWindow::Label10},
    {"Label7", &GameWindow::Label7},
    {"Image19", &GameWindow::Image19},
    {"Label18", &GameWindow::Label18},
    {"smtp", &GameWindow::smtp},
    {"Label9", &GameWindow::Label9},
    {"Label13", &GameWindow::Label13},
    {"Label6", &GameWindow::Label6},
    {"Image15", &GameWindow::Image15},
    {"completedlevel", &GameWindow::completedlevel},
    {"loadinglevel", &GameWindow::loadinglevel},
    {"timenextlevel", &GameWindow::timenextlevel},
    {"congrat01", &GameWindow::congrat01},
    {"congrat02", &GameWindow::congrat02},
    {"Panel16", &GameWindow::Panel16},
    {"Image24", &GameWindow::Image24},
    {"Label16", &GameWindow::Label16},
    {"Label20", &GameWindow::Label20},
    {"Label21", &GameWindow::Label21},
    {"Edit1", &GameWindow::Edit1},
    {"yourscore", &GameWindow::yourscore},
    {"Label17", &GameWindow::Label17},
    {"higscore", &GameWindow::higscore},
    {"save", &GameWindow::save},
    {"Label15", &GameWindow::Label15},
    {"Image25", &GameWindow::Image25},
    {"Image26", &GameWindow::Image26},
    {"Label22", &GameWindow::Label22},
    {"Panel18", &GameWindow::Panel18},
    {"Image27", &GameWindow::Image27},
    {"Image28", &GameWindow::Image28},
    {"Panel17", &GameWindow::Panel17},
    {"czech", &GameWindow::czech},
    {"english", &GameWindow::english},
    {"Image22", &GameWindow::Image22},
    {"Label14", &GameWindow::Label14},
    {"Panel12", &GameWindow::Panel12},
    {"Panel13", &GameWindow::Panel13},
    {"creditssb", &GameWindow::creditssb},
    {"Image17", &GameWindow::Image17},
    {"Image23", &GameWindow::Image23},
    {"Memo1", &GameWindow::Memo1},
    {"Panel14", &GameWindow::Panel14},
    {"skip", &GameWindow::skip},
    {"video", &GameWindow::video},
};

}  // namespace

// Each row's control is found by name under root and written into the window member; unlike
// BindControls, no event handlers are attached here.
void BindFields(GameWindow& window, ui::Control& root) {
    for (const FieldRow& row : kFields) {
        ui::Control* c = root.Find(row.control);
        // A name with no control in the tree is a fault of the table and throws std::logic_error,
        // ending the binding at that row.
        if (!c) throw std::logic_error(std::string("no control ") + row.control + " was built");
        // visit calls the lambda with the member pointer of whatever type the row holds, so a
        // single lambda binds every kind of control.
        std::visit(
            [&](auto member) {
                using Ptr = std::remove_reference_t<decltype(window.*member)>;
                // dynamic_cast returns null when the built control is of a different kind from the
                // member, and that row throws.
                auto* typed = dynamic_cast<Ptr>(c);
                if (!typed)
                    throw std::logic_error(std::string("control ") + row.control +
                                           " is not of the kind its field expects");
                // Rows are bound in table order, and each assignment is written straight into the
                // window given by the caller.
                window.*member = typed;
            },
            row.field);
    }
}

// std::size gives the number of rows in kFields, so the count keeps up with the table with no
// other change.
std::size_t BoundFieldCount() {
    return std::size(kFields);
}

}  // namespace kw

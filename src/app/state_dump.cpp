// The state of the window as one JSON line: the dump of scripted runs.
#include <functional>

#include "app/game_variables.h"
#include "app/game_window_parts.h"
#include "app/journal_fields.h"
#include "flow/score_mail.h"
#include "ui/json_writer.h"

namespace {

// Every control of the tree below `root` that has a name, parents before children.
void ForEachNamed(const ui::Control& root, const std::function<void(const ui::Control&)>& f) {
    // Depth-first walk: a named control is reported before its own children, and an unnamed one is
    // skipped but its children are still visited.
    for (const auto& child : root.Children()) {
        if (!child->Name().empty()) f(*child);
        ForEachNamed(*child, f);
    }
}

}  // namespace

std::string GameWindow::DumpState() {
    // TakeMessages and Drain empty their queues, so each dump lists only the messages and sounds
    // since the previous dump.
    return StateJson(app_.TakeMessages(), owned_->sounds.Drain());
}

// The digest reads without draining: it works from running totals and remembers the totals it last
// saw.
ui::JournalFields GameWindow::DigestFields() {
    const std::uint64_t messages = app_.MessagesShown();
    const std::uint64_t sounds = owned_->sounds.Appended();
    // The difference between the totals now and at the last digest gives how many of the newest to
    // take, e.g. 12 messages shown now and 9 at the last digest gives the latest 3.
    const std::string json =
        StateJson(app_.LatestMessages(static_cast<std::size_t>(messages - digestMessages_)),
                  owned_->sounds.Latest(static_cast<std::size_t>(sounds - digestSounds_)));
    // The totals are stored only after the JSON is built, so the next digest starts where this one
    // ended.
    digestMessages_ = messages;
    digestSounds_ = sounds;
    return kw::FlattenJson(json);
}

std::string GameWindow::StateJson(const std::vector<std::string>& messages,
                                  const std::vector<std::string>& sounds) {
    const GameControls& w = controls_;
    ui::JsonWriter j;
    j.BeginObject();
    j.Field("t", std::int64_t{app_.GetClock().NowMs()});
    j.Field("frame", std::uint64_t{app_.FrameTicks()});

    for (const kw::GameVariable& v : kw::GameVariables())
        std::visit([&](auto* p) { j.Field(v.name, *p); }, v.value);

    j.Field("viewX", w.ScrollBox1->HorzPosition());
    j.Field("viewY", w.ScrollBox1->VertPosition());
    j.Field("creditsY", w.creditssb->VertPosition());  // how far the credits have scrolled
    j.Key("surface").BeginArray();
    j.Number(std::int64_t{w.DXDraw1->SurfaceWidth()})
        .Number(std::int64_t{w.DXDraw1->SurfaceHeight()});
    j.EndArray();

    const ui::Control& root = app_.Root();
    j.Key("captions").BeginObject();
    ForEachNamed(root, [&](const ui::Control& c) {
        // Only labels yield a caption; named controls of other kinds are left out of this object.
        if (auto* label = dynamic_cast<const ui::Label*>(&c)) j.Field(c.Name(), label->caption);
    });
    j.EndObject();

    j.Key("edits").BeginObject();
    // Only these three edit boxes are written, keyed by their control names.
    for (const ui::Edit* e : {w.Edit1, w.mail, w.smtp}) j.Field(e->Name(), e->text);
    j.EndObject();

    j.Key("visible").BeginObject();
    // Each named control's own Visible() flag is written, so a child of a hidden panel can still
    // read true here.
    ForEachNamed(root, [&](const ui::Control& c) { j.Field(c.Name(), c.Visible()); });
    j.EndObject();

    j.Key("enabled").BeginObject();
    j.Field("save", w.save->enabled);
    j.EndObject();

    j.Key("timers").BeginObject();
    // DXTimer1 is written under its own key, ahead of the timers the application lists.
    j.Key("DXTimer1").BeginObject();
    j.Field("enabled", w.DXTimer1->Enabled()).Field("interval", w.DXTimer1->Interval());
    j.EndObject();
    for (const ui::Timer* t : app_.Timers()) {
        j.Key(t->Name()).BeginObject();
        j.Field("enabled", t->Enabled()).Field("interval", t->Interval());
        j.EndObject();
    }
    j.EndObject();

    j.Field("trackbar", w.TrackBar1->Position());

    j.Key("messages").BeginArray();
    for (const std::string& m : messages) j.String(m);
    j.EndArray();
    j.Key("sounds").BeginArray();
    for (const std::string& s : sounds) j.String(s);
    j.EndArray();
    j.Field("music", audio::MusicStateName(owned_->music.State()));
    j.Field("paused", app_.Paused());
    j.Field("mail", ScoreMailStatus().DumpText());

    j.EndObject();
    return j.Text();
}

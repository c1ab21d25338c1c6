// Makes the window's controls from the rows of the layer table.
#include "app/window_builder.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "app/window_text.h"
#include "gfx/embedded_assets.h"
#include "gfx/picture_decoder.h"
#include "ui/memo.h"

namespace kw {
namespace {

// Only these five fields are copied from the row's style; the rest of ui::Font keeps its defaults.
ui::Font MakeFont(const FontStyle& f) {
    ui::Font font;
    font.name = f.name;
    font.height = f.height;
    font.color = f.color;
    font.bold = f.bold;
    font.underline = f.underline;
    return font;
}

// Each kind takes only the row fields it uses; the fields every control shares (bounds,
// visibility, colour, hint, cursor) are set afterwards by BuildControls.
std::unique_ptr<ui::Control> MakeControl(const ControlRow& row) {
    const std::string name = row.name;
    switch (row.kind) {
        case Kind::Panel: {
            auto p = std::make_unique<ui::Panel>(name);
            p->bevel = row.bevel;
            p->caption = ToWindowText(row.caption);
            p->font = MakeFont(row.font);
            return p;
        }
        case Kind::Label: {
            auto l = std::make_unique<ui::Label>(name);
            l->caption = ToWindowText(row.caption);
            l->font = MakeFont(row.font);
            l->alignment = row.align;
            l->transparent = row.transparent;
            // A left-aligned label with a stated size had sized itself to its caption in the
            // old font; it does so again, so that no caption is cut in ours.
            l->autoSize = row.width == 0 || row.align == ui::Align::Left;
            return l;
        }
        case Kind::Picture: {
            auto p = std::make_unique<ui::Picture>(name);
            p->transparent = row.transparent;
            // The Fit value chooses at most one of centre and stretch; any other fit leaves both
            // false.
            p->center = row.fit == Fit::Center;
            p->stretch = row.fit == Fit::Stretch;
            return p;
        }
        case Kind::Edit: {
            auto e = std::make_unique<ui::Edit>(name);
            e->text = ToWindowText(row.caption);
            e->font = MakeFont(row.font);
            e->textBackground = row.color;
            return e;
        }
        case Kind::Button: {
            auto b = std::make_unique<ui::Button>(name);
            b->caption = ToWindowText(row.caption);
            b->font = MakeFont(row.font);
            return b;
        }
        case Kind::TrackBar:
            return std::make_unique<ui::TrackBar>(name);
        case Kind::ListBox: {
            auto l = std::make_unique<ui::ListBox>(name);
            l->font = MakeFont(row.font);
            return l;
        }
        case Kind::ScrollBox:
            return std::make_unique<ui::ScrollBox>(name);
        case Kind::Custom:
            return std::make_unique<ui::CustomControl>(name);
        case Kind::Memo: {
            auto m = std::make_unique<ui::Memo>(name);
            m->font = MakeFont(row.font);
            return m;
        }
    }
    // Reached only when the row's kind matches none of the cases above.
    throw std::logic_error("unknown kind of control " + name);
}

// The key colour of a transparent picture is the colour of its bottom-left pixel, as the
// screens' pictures were drawn.
std::uint32_t KeyColour(const ui::Bitmap& bmp) {
    // The pixel is masked to its low 24 bits, so 0xFF00FF00 becomes 0x00FF00; an empty bitmap
    // gives 0.
    return bmp.Empty() ? 0 : bmp.Row(bmp.height - 1)[0] & 0xFFFFFF;
}

// The row's frame, button pictures, shadow and caret colour on the control it made.
void ApplySkin(const ControlRow& row, ui::Control& c, const PictureLoader& loadPicture,
               std::vector<MissingPicture>& missing) {
    auto load = [&](const char* file) -> std::shared_ptr<const ui::Bitmap> {
        // An empty file name means the row has no such picture: null, and nothing is added to the
        // missing list.
        if (!*file) return nullptr;
        std::string error;
        auto bmp = loadPicture(file, error);
        // A failed load is listed with the row's name, the file and the loader's reason, and the
        // null result still goes onto the control.
        if (!bmp) missing.push_back({row.name, file, error});
        return bmp;
    };
    const ControlSkin& skin = row.skin;
    // Each test stands on its own, so a control receives every part of the skin that fits any of
    // the types it is.
    if (auto* panel = dynamic_cast<ui::Panel*>(&c)) panel->frame = load(skin.frame);
    if (auto* edit = dynamic_cast<ui::Edit*>(&c)) {
        edit->frame = load(skin.frame);
        edit->caretColor = skin.caret;
    }
    if (auto* label = dynamic_cast<ui::Label*>(&c)) label->shadow = skin.shadow;
    if (auto* memo = dynamic_cast<ui::Memo*>(&c)) memo->shadow = skin.shadow;
    if (auto* button = dynamic_cast<ui::Button*>(&c)) {
        button->face = load(skin.face);
        button->facePressed = load(skin.facePressed);
        button->faceDisabled = load(skin.faceDisabled);
    }
}

bool LoadInto(ui::Picture& pic, const std::string& file, const PictureLoader& loadPicture,
              std::string& error) {
    auto bmp = loadPicture(file, error);
    if (!bmp) return false;
    // The key colour is taken before the move, because after it bmp no longer holds the picture.
    pic.transparentColor = KeyColour(*bmp);
    pic.picture = std::move(bmp);
    return true;
}

}  // namespace

std::optional<MissingPicture> LoadPendingPicture(const PendingPicture& pending,
                                                 const PictureLoader& loadPicture) {
    std::string error;
    // On success there is nothing to report; on failure the entry carries the control's own name.
    if (LoadInto(*pending.control, pending.file, loadPicture, error)) return std::nullopt;
    return MissingPicture{pending.control->Name(), pending.file, error};
}

std::vector<MissingPicture> BuildControls(ui::Control& root, std::span<const ControlRow> rows,
                                          const PictureLoader& loadPicture,
                                          std::vector<PendingPicture>* later) {
    // The map holds every control made so far by this call; std::less<> lets find take the row's C
    // string without building a std::string.
    std::map<std::string, ui::Control*, std::less<>> made;
    std::vector<MissingPicture> missing;
    for (const ControlRow& row : rows) {
        ui::Control* parent = &root;
        // An empty parent name puts the control under root; otherwise the parent must be a row
        // that came earlier in the table.
        if (*row.parent) {
            auto it = made.find(row.parent);
            if (it == made.end())
                throw std::logic_error(std::string("control ") + row.name +
                                       " names an unknown parent " + row.parent);
            parent = it->second;
        }
        if (made.count(row.name))
            throw std::logic_error(std::string("control ") + row.name + " is made twice");
        // Add takes ownership of the new control and returns it, so every later step works on the
        // control already in the tree.
        ui::Control& c = parent->Add(MakeControl(row));
        c.SetBounds(row.left, row.top, row.width, row.height);
        c.SetVisible(row.visible);
        c.color = row.color;
        c.hint = ToWindowText(row.hint);
        c.cursor = row.cursor;
        ApplySkin(row, c, loadPicture, missing);
        if (row.kind == Kind::Picture && *row.picture) {
            auto& pic = static_cast<ui::Picture&>(c);
            std::string error;
            // Showing is asked after SetVisible, so the row's own visibility counts; without a
            // later list every picture is loaded at once.
            if (later && !c.Showing())
                later->push_back({&pic, row.picture});
            else if (!LoadInto(pic, row.picture, loadPicture, error))
                missing.push_back({row.name, row.picture, error});
        }
        // The name is registered only after the control is built, so a row can never name itself
        // as its parent.
        made.emplace(row.name, &c);
    }
    return missing;
}

// Controls are looked up by name under root, so this runs after BuildControls has made them.
void BindControls(std::span<const ControlRow> rows, ui::Control& root, GameControls& controls) {
    for (const ControlRow& row : rows) {
        ui::Control* c = root.Find(row.name);
        if (!c) throw std::logic_error(std::string("no control ") + row.name + " was built");
        std::visit(
            [&](auto member) {
                // A row whose field variant holds no member pointer cannot be bound and throws.
                if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                    throw std::logic_error(std::string("control ") + row.name + " has no field");
                } else {
                    using Ptr = std::remove_reference_t<decltype(controls.*member)>;
                    auto* typed = dynamic_cast<Ptr>(c);
                    if (!typed)
                        throw std::logic_error(std::string("control ") + row.name +
                                               " is not of the kind its field expects");
                    controls.*member = typed;
                }
            },
            row.field);
        // Every handler keeps this pointer, so the controls structure must outlive the events of
        // the controls it is bound to.
        GameControls* target = &controls;
        // Click and mouse-move handlers go on any control; a change handler needs a track bar and
        // an Enter handler needs an edit box, and either one on another kind throws.
        if (const EventHandler click = row.on.click)
            c->onClick = [target, click] { click(*target); };
        if (const MoveHandler move = row.on.move)
            c->onMouseMove = [target, move](int x, int y) { move(*target, x, y); };
        if (const EventHandler change = row.on.change) {
            auto* bar = dynamic_cast<ui::TrackBar*>(c);
            if (!bar)
                throw std::logic_error(std::string("control ") + row.name +
                                       " has a change handler but is no track bar");
            bar->onChange = [target, change] { change(*target); };
        }
        if (const EventHandler enter = row.on.enter) {
            auto* edit = dynamic_cast<ui::Edit*>(c);
            if (!edit)
                throw std::logic_error(std::string("control ") + row.name +
                                       " has an Enter handler but is no edit box");
            edit->onEnter = [target, enter] { enter(*target); };
        }
    }
}

// Both ways to fail return null and set error: no embedded file of that name, or a PictureError
// thrown while decoding.
std::shared_ptr<const ui::Bitmap> LoadEmbeddedPicture(const std::string& file, std::string& error) {
    const gfx::EmbeddedFile* f = gfx::FindEmbeddedFile(file);
    if (!f) {
        error = "not built into the program";
        return nullptr;
    }
    try {
        const gfx::DecodedPicture decoded = gfx::DecodePicture(f->bytes());
        const gfx::Surface& s = decoded.pixels;
        auto bmp = std::make_shared<ui::Bitmap>(s.Width(), s.Height());
        // Every pixel is masked with kColorMask as it is copied into a bitmap of the same width
        // and height.
        std::transform(s.Pixels().begin(), s.Pixels().end(), bmp->pixels.begin(),
                       [](gfx::Pixel p) { return p & gfx::kColorMask; });
        return bmp;
    } catch (const gfx::PictureError& e) {
        error = e.what();
        return nullptr;
    }
}

// A size that cannot be loaded is skipped without a message, so the list can hold fewer than three
// icons or none.
std::vector<std::shared_ptr<const ui::Bitmap>> EmbeddedWindowIcons() {
    std::vector<std::shared_ptr<const ui::Bitmap>> icons;
    for (const char* file : {"icon16.bmp", "icon32.bmp", "icon48.bmp"}) {
        std::string error;
        if (auto bmp = LoadEmbeddedPicture(file, error)) icons.push_back(std::move(bmp));
    }
    return icons;
}

ui::MessageBoxArt EmbeddedMessageBoxArt() {
    auto load = [](const char* file) {
        std::string error;
        return LoadEmbeddedPicture(file, error);
    };
    // The three pictures go in this order: the box, its OK button, and the button pressed; any
    // that fails to load is null and its error is dropped.
    return {load("msgbox.bmp"), load("msgboxok.bmp"), load("msgboxokdown.bmp")};
}

}  // namespace kw

// The paint key of a control tree, walked as painting walks it.
#include "ui/paint_key.h"

#include "ui/control.h"

namespace ui {

// Bold and underline are packed as bits 0 and 1, so bold alone (1) and underline alone (2) give
// different keys.
void PaintKey::Add(const Font& font) {
    Add(font.name);
    Add(static_cast<std::uint64_t>(font.height));
    Add(font.color);
    Add(static_cast<std::uint64_t>(font.bold) | static_cast<std::uint64_t>(font.underline) << 1);
}

namespace {

// Negative ints such as scroll positions map to distinct 64-bit values; -1 becomes all ones.
std::uint64_t U(int v) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

void AddScrollBar(PaintKey& key, const ScrollBar& bar) {
    key.Add(U(bar.range));
    key.Add(static_cast<std::uint64_t>(bar.visible));
    key.Add(U(bar.thickness));
    key.Add(bar.color);
}

}  // namespace

// Every control type's key starts with place, size, enabled and colour; each override adds its own
// fields after calling this.
void Control::AddPaintState(PaintKey& key) const {
    key.Add(U(left_));
    key.Add(U(top_));
    key.Add(U(width_));
    key.Add(U(height_));
    key.Add(static_cast<std::uint64_t>(enabled));
    key.Add(color);
}

void Panel::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(static_cast<std::uint64_t>(bevel));
    key.Add(caption);
    key.Add(font);
    // The frame is keyed by its address, so only a different picture object changes the key.
    key.Add(reinterpret_cast<std::uintptr_t>(frame.get()));
}

void Label::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(caption);
    key.Add(font);
    key.Add(static_cast<std::uint64_t>(alignment));
    // Three flags are packed as bits 0 to 2 into one value.
    key.Add(static_cast<std::uint64_t>(transparent) | static_cast<std::uint64_t>(autoSize) << 1 |
            static_cast<std::uint64_t>(alignBottom) << 2);
    key.Add(shadow);
}

void Picture::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    // The pictures are shared and never changed in place: a new picture is a new object.
    key.Add(reinterpret_cast<std::uintptr_t>(picture.get()));
    key.Add(static_cast<std::uint64_t>(transparent) | static_cast<std::uint64_t>(center) << 1 |
            static_cast<std::uint64_t>(stretch) << 2);
    key.Add(transparentColor);
}

void Edit::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(text);
    key.Add(font);
    key.Add(caret);
    key.Add(textBackground);
    key.Add(reinterpret_cast<std::uintptr_t>(frame.get()));
    key.Add(caretColor);
    key.Add(static_cast<std::uint64_t>(focused) | static_cast<std::uint64_t>(caretShown) << 1);
}

void Button::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(caption);
    key.Add(font);
    // Pressed goes in apart from enabled because each selects a different face.
    key.Add(static_cast<std::uint64_t>(pressed));
    // The face is chosen by the state (enabled, pressed) already in the key; which pictures the
    // button has counts too.
    for (const auto* p : {face.get(), facePressed.get(), faceDisabled.get()})
        key.Add(reinterpret_cast<std::uintptr_t>(p));
}

void TrackBar::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(U(minimum));
    key.Add(U(maximum));
    key.Add(U(position_));
    key.Add(static_cast<std::uint64_t>(tickMarks));
}

void ListBox::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    // The count goes in before the items, so the list's length is part of the key apart from its
    // strings.
    key.Add(items.size());
    for (const std::string& item : items) key.Add(item);
    key.Add(font);
}

void ScrollBox::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    AddScrollBar(key, horz);
    AddScrollBar(key, vert);
    // Both bars' settings and both positions are added, so scrolling alone changes the key.
    key.Add(U(horzPos_));
    key.Add(U(vertPos_));
}

void CustomControl::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(static_cast<std::uint64_t>(opaque));
    // The custom drawing itself cannot be seen here; it counts only through revision.
    key.Add(revision);
}

namespace {

// Visibility goes first, and a hidden control adds nothing more, so changes under it leave the key
// alone. The child count before the children keeps trees of different shape apart.
void AddTree(const Control& c, PaintKey& key) {
    key.Add(static_cast<std::uint64_t>(c.Visible()));
    if (!c.Visible()) return;
    c.AddPaintState(key);
    // Added besides the state, so a control whose parts changed also changes the key.
    key.Add(c.PartsRevision());
    key.Add(c.Children().size());
    for (const auto& child : c.Children()) AddTree(*child, key);
}

}  // namespace

// One value for the whole tree. It changes with any visible control's state, its parts revision,
// visibility or the tree's shape.
std::uint64_t TreePaintKey(const Control& root) {
    PaintKey key;
    AddTree(root, key);
    return key.Value();
}

}  // namespace ui

// The control tree of the window: panels, labels, pictures, edit boxes, a button, a track bar,
// a list box and scroll boxes, with the properties the game's screens use. Children are painted
// in order, so a later sibling covers an earlier one; a hidden control hides its children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/bitmap.h"

namespace ui {

class Canvas;
class PaintKey;

// Colours are 0xRRGGBB.
inline constexpr std::uint32_t kGameBackground = 0x2F0000;  // RGB (47, 0, 0)
inline constexpr std::uint32_t kButtonFace = 0xF0F0F0;      // the system button-face colour
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kYellow = 0xFFFF00;

enum class Bevel { None, Lowered, Raised, LoweredInner };
enum class Align { Left, Center, Right };
enum class Cursor { Arrow, Hand };

struct Font {
    std::string name =
        "MS Sans Serif";  // family (a registered file of the program, or a system face)
    int height = 11;      // character height in pixels
    std::uint32_t color = kBlack;
    bool bold = false;
    bool underline = false;
};

class Control {
  public:
    explicit Control(std::string name = {});
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Adds a child on top of the existing ones and returns it.
    template <class T>
    T& Add(std::unique_ptr<T> child) {
        T& ref = *child;
        child->parent_ = this;
        children_.push_back(std::move(child));
        return ref;
    }
    template <class T, class... Args>
    T& Make(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
    // The control of this name in this subtree (this one included), or nullptr; an empty name
    // finds nothing.
    Control* Find(const std::string& name);

    // Its own flag, as the screens set it.
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // Visible and every parent visible.
    bool Showing() const;

    void SetBounds(int left, int top, int width, int height) {
        left_ = left, top_ = top, width_ = width, height_ = height;
    }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { left_ = v; }
    void SetTop(int v) { top_ = v; }
    void SetWidth(int v) { width_ = v; }
    void SetHeight(int v) { height_ = v; }
    // Bounds in window coordinates (through every parent's offset, scroll boxes included).
    Rect ScreenRect() const;

    bool enabled = true;
    std::uint32_t color = kGameBackground;
    std::string hint;  // shown as a tooltip after the pointer rests on the control
    Cursor cursor = Cursor::Arrow;
    std::function<void()> onClick;
    std::function<void(int x, int y)> onMouseMove;  // control coordinates

    // Paints this control (not its children) with the canvas origin at its top-left corner.
    virtual void Paint(Canvas& canvas);
    // Adds every property Paint reads to the key; a kind with properties of its own extends it,
    // or the window would not repaint when they change.
    virtual void AddPaintState(PaintKey& key) const;
    // Offset that this control applies to its children (a scroll box's scroll position).
    virtual void ChildOffset(int& dx, int& dy) const {
        dx = 0;
        dy = 0;
    }
    // Whether the pointer at (x, y) in control coordinates hits this control itself.
    virtual bool HitTest(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // The area, in control coordinates, that the children are clipped to.
    virtual Rect ClientRect() const { return {0, 0, width_, height_}; }
    // Whether painting covers every pixel of the bounds (lets covered siblings skip painting).
    virtual bool Opaque() const { return false; }
    // Changes of the painting known to lie in parts of the control only: a count that grows
    // with each, and the parts (control coordinates) since the last take.
    virtual std::uint64_t PartsRevision() const { return 0; }
    virtual void TakeChangedParts(std::vector<Rect>& parts) const { parts.clear(); }
    // Geometry that follows the content (auto-sized and bottom-aligned labels); called before
    // painting and hit testing.
    virtual void UpdateLayout() {}
    // Enabled and every parent enabled.
    bool Usable() const;

  private:
    std::string name_;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    bool visible_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

class Panel : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override { return true; }

    Bevel bevel = Bevel::Raised;
    std::string caption;  // drawn centred, covered by the panel's contents
    Font font;
    // A frame picture cut in nine (ui/nine_slice.h), drawn over the panel's colour in place of
    // the bevel.
    std::shared_ptr<const Bitmap> frame;
};

class Label : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override { return !transparent; }
    void UpdateLayout() override;

    std::string caption;  // 8-bit text in the game's code page
    Font font;
    Align alignment = Align::Left;
    bool transparent = false;  // otherwise the label fills its bounds with `color`
    bool autoSize = true;      // the bounds follow the caption's size (left and top stay)
    bool alignBottom = false;  // the label sits on its parent's bottom edge, full width
    // A drop shadow under the letters, ShadowOffset() down and right; kNoShadow for none.
    std::uint32_t shadow = kNoShadow;
    static constexpr std::uint32_t kNoShadow = 0xFFFFFFFF;
    // One pixel for small text, more for big titles, so the shadow reads at every size.
    // The shadow's offset for this label's font, 0 without a shadow.
    int ShadowRoom() const { return shadow == kNoShadow ? 0 : ShadowOffset(font.height); }
    static int ShadowOffset(int fontHeight) {
        return fontHeight >= 30 ? 3 : fontHeight >= 18 ? 2 : 1;
    }

  private:
    // The caption's size, measured again only when the caption or the font's shape changed:
    // layout runs before every look at the picture, many times a second.
    void MeasureCaption(std::string_view text, int& w, int& h);
    std::string measuredText_;
    Font measuredFont_;
    int measuredW_ = -1, measuredH_ = -1;
    std::uint64_t measuredGeneration_ = 0;  // of the font files then
};

class Picture : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override;

    std::shared_ptr<const Bitmap> picture;
    bool transparent = false;  // pixels of the key colour are not drawn
    std::uint32_t transparentColor = 0;
    bool center = false;   // the picture centred in the bounds
    bool stretch = false;  // the picture scaled to the bounds
};

class Edit : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override { return true; }

    // Editing as the keyboard does it; text is in the game's code page. Insert refuses what
    // would pass the length limit.
    void Insert(std::string_view codePageText);
    void Backspace();
    void Delete();
    void MoveCaret(int delta);
    void Home() { caret = 0; }
    void End() { caret = text.size(); }

    std::string text;   // 8-bit text in the game's code page
    int maxLength = 0;  // 0 = no limit; typed text beyond the limit is refused
    Font font;
    std::size_t caret = 0;  // byte position of the caret in `text`
    std::uint32_t textBackground = kWhite;
    // A frame picture cut in nine (ui/nine_slice.h) in place of the sunken border, and the
    // caret's colour.
    std::shared_ptr<const Bitmap> frame;
    std::uint32_t caretColor = kBlack;
    bool focused = false;           // set by the window: the caret is drawn
    bool caretShown = true;         // the caret's blink phase
    std::function<void()> onEnter;  // Enter (or the pad's Enter) pressed while it has the focus
};

class Button : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override { return true; }

    std::string caption;
    Font font;
    bool pressed = false;  // set by the window while the left button is held on it
    // Pictures of the button with its caption drawn in (any may be missing): at rest, held
    // down, and disabled. Pixels of kFrameKey show the button's colour.
    std::shared_ptr<const Bitmap> face, facePressed, faceDisabled;
    // The picture for the button's state, or nullptr when it has none: the button then draws
    // the plain raised box and its caption.
    const Bitmap* FaceNow() const;
};

class TrackBar : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override { return true; }
    // The position whose place on the channel lies nearest to x (control coordinates).
    int PositionAt(int x) const;
    // The thumb's centre on the channel for a position.
    int ThumbCentre(int position) const;
    static constexpr int kThumbWidth = 11;

    int Position() const { return position_; }
    // Clamped to [minimum, maximum]; calls onChange when the position changes.
    void SetPosition(int p);

    int minimum = 0;
    int maximum = 10;
    bool tickMarks = true;
    std::function<void()> onChange;

  private:
    int position_ = 0;
};

class ListBox : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    bool Opaque() const override { return true; }

    std::vector<std::string> items;
    Font font;
};

// One scroll bar of a scroll box: the position is kept within 0 .. range - visible size.
struct ScrollBar {
    int range = 0;
    bool visible = true;
    int thickness = 1;
    std::uint32_t color = kBlack;
};

class ScrollBox : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;
    void ChildOffset(int& dx, int& dy) const override;
    Rect ClientRect() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
    bool Opaque() const override { return true; }
    // A scroll bar is shown when it is visible and its range exceeds the visible size.
    bool HorzShown() const;
    bool VertShown() const;

    ScrollBar horz;
    ScrollBar vert;
    int HorzPosition() const { return horzPos_; }
    int VertPosition() const { return vertPos_; }
    void SetHorzPosition(int p);  // clamped to 0 .. horz.range - client width
    void SetVertPosition(int p);  // clamped to 0 .. vert.range - client height
    // The visible size inside the scroll bars.
    int ClientWidth() const;
    int ClientHeight() const;

  private:
    int horzPos_ = 0;
    int vertPos_ = 0;
};

// A control that paints itself through a callback: the play surface, the video panel.
class CustomControl : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override {
        if (onPaint) onPaint(canvas);
    }
    bool Opaque() const override { return opaque; }
    void AddPaintState(PaintKey& key) const override;
    std::function<void(Canvas&)> onPaint;
    bool opaque = false;  // onPaint covers the whole bounds
    // Whoever feeds onPaint bumps this when what it draws has changed, so the window repaints.
    std::uint64_t revision = 0;
    // Or, when what it draws has changed only in these parts (control coordinates), says so
    // here: the window then repaints only them.
    void ChangeParts(const std::vector<Rect>& parts) {
        if (parts.empty()) return;
        changedParts_.insert(changedParts_.end(), parts.begin(), parts.end());
        if (changedParts_.size() > kMostParts) changedParts_ = {Rect{0, 0, Width(), Height()}};
        ++partsRevision_;
    }
    std::uint64_t PartsRevision() const override { return partsRevision_; }
    void TakeChangedParts(std::vector<Rect>& parts) const override {
        parts.clear();
        parts.swap(changedParts_);
    }

  private:
    static constexpr std::size_t kMostParts = 64;  // beyond: the whole control (nobody took them)
    mutable std::vector<Rect> changedParts_;
    std::uint64_t partsRevision_ = 0;
};

}  // namespace ui

// The named image list: hashed lookup by name and the item's drawing calls.
#include "gfx/image_list.h"

#include <utility>

#include "gfx/keyed_row.h"

namespace gfx {

PictureItem::PictureItem(std::string name, Surface picture, Color transparent_color,
                         bool transparent)
    : Name(std::move(name)),
      Transparent(transparent),
      TransparentColor(transparent_color),
      picture_(std::move(picture)) {}

void PictureItem::Restore() {
    patterns_.clear();
    const int w = picture_.Width(), h = picture_.Height();
    const int pw = PatternWidth > 0 ? PatternWidth : w;
    const int ph = PatternHeight > 0 ? PatternHeight : h;
    // Cells are cut row by row, and only whole cells count. A width of 100 with cells 30 wide
    // gives columns at 0, 30 and 60, leaving 90..100 unused. A cell larger than the picture gives
    // no patterns at all.
    for (int y = 0; y + ph <= h; y += ph)
        for (int x = 0; x + pw <= w; x += pw) patterns_.push_back({x, y, x + pw, y + ph});
    // The runs are found for the key as it stands now. SourceFor and CoversWhole compare against
    // this key to notice a later change.
    runs_key_ = ColorToPixel(TransparentColor);
    runs_ = OpaqueRuns(picture_, runs_key_);
    initialized_ = true;
}

const Surface& PictureItem::ItemSurface() const {
    static const Surface kNone;
    // The function-local static gives every uninitialized item the same empty surface to return by
    // reference.
    return initialized_ ? picture_ : kNone;
}

void PictureItem::Finalize() {
    patterns_.clear();
    runs_ = OpaqueRuns();
    initialized_ = false;
}

bool PictureItem::SourceFor(int pattern, DrawSource& out) const {
    // An uninitialized item has no patterns, so drawing silently does nothing.
    if (!initialized_ || pattern < 0 || pattern >= PatternCount()) return false;
    out.pixels = &picture_;
    out.pattern = patterns_[pattern];
    out.transparent = Transparent;
    out.key = ColorToPixel(TransparentColor);
    out.runs = out.key == runs_key_ ? &runs_ : nullptr;  // key changed since: no shortcut
    return true;
}

bool PictureItem::CoversWhole() const {
    if (!initialized_ || PatternCount() == 0) return false;
    // If TransparentColor has changed since Restore, the stored runs no longer apply, and a
    // transparent item reports false.
    return !Transparent || (runs_key_ == ColorToPixel(TransparentColor) && runs_.KeyFree());
}

void PictureItem::Draw(Surface& dest, int x, int y, int pattern) const {
    DrawSource src;
    if (SourceFor(pattern, src)) DrawKeyed(dest, x, y, src);
}

void PictureItem::DrawBlended(Surface& dest, const Rect& rect, int pattern, int alpha) const {
    DrawSource src;
    if (SourceFor(pattern, src)) DrawBlendedInto(dest, rect, src, alpha);
}

void PictureItem::DrawRotated(Surface& dest, int x, int y, int width, int height, int pattern,
                              double center_x, double center_y, int angle) const {
    DrawSource src;
    if (SourceFor(pattern, src))
        DrawRotatedInto(dest, x, y, width, height, src, center_x, center_y, angle);
}

void PictureItem::DrawRotatedAdditive(Surface& dest, int x, int y, int width, int height,
                                      int pattern, double center_x, double center_y, int angle,
                                      int alpha) const {
    DrawSource src;
    if (SourceFor(pattern, src))
        DrawRotatedAdditiveInto(dest, x, y, width, height, src, center_x, center_y, angle, alpha);
}

namespace {

unsigned char AnsiLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // Latin-1 capitals À..Þ, except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

bool SameTextAnsi(std::string_view a, std::string_view b) {
    // Names of different lengths can never match, so the length check comes first.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiLower(static_cast<unsigned char>(a[i])) !=
            AnsiLower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int NameBucket(std::string_view name) {
    const std::size_t n = name.size();
    // For "ab", n = 2, so the hash is 32 + 'a' + 'a' = 32 + 97 + 97 = 226, since name[n-2] is
    // name[0]. The letters are lowered as in SameTextAnsi, so names differing only in case share a
    // bucket.
    unsigned hash = static_cast<unsigned>(16 * n);
    if (n >= 2) {
        hash += AnsiLower(static_cast<unsigned char>(name[0]));
        hash += AnsiLower(static_cast<unsigned char>(name[n - 2]));
    }
    return static_cast<int>(hash % PictureCollection::kBuckets);
}

PictureItem& PictureCollection::Add(std::unique_ptr<PictureItem> item) {
    const int index = static_cast<int>(items_.size());
    const int bucket = NameBucket(item->Name);
    // next_in_bucket_ is indexed like items_. The new item links to the old head, so chains run
    // from newest to oldest.
    next_in_bucket_.push_back(bucket_head_[bucket]);
    bucket_head_[bucket] = index;
    items_.push_back(std::move(item));
    return *items_.back();
}

PictureItem& PictureCollection::Add(std::string name, Surface picture, Color transparent_color) {
    return Add(
        std::make_unique<PictureItem>(std::move(name), std::move(picture), transparent_color));
}

const PictureItem* PictureCollection::Find(std::string_view name) const {
    // The chain ends at -1. Walking newest first returns the most recently added item of a
    // matching name.
    for (int i = bucket_head_[NameBucket(name)]; i >= 0; i = next_in_bucket_[i])
        if (SameTextAnsi(items_[i]->Name, name)) return items_[i].get();
    return nullptr;
}

const PictureItem& PictureCollection::ItemByName(std::string_view name) const {
    if (const PictureItem* item = Find(name)) return *item;
    throw PictureCollectionError("Image '" + std::string(name) + "' not found");
}

PictureItem& PictureCollection::ItemByName(std::string_view name) {
    // Each item is a non-const object owned through unique_ptr, so casting const away from the
    // shared lookup's result is permitted.
    return const_cast<PictureItem&>(std::as_const(*this).ItemByName(name));
}

}  // namespace gfx

// Fuzzes the journal's reader: any bytes give a status and one line of error, never a crash; a
// journal it reads, written again by the journal's writer, reads back as the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/journal_format.h"

namespace {

using ui::journal::Entry;

constexpr std::uint64_t kMostUnrolled = 100000;  // a "*4000000000" is valid, but slow to unroll

// Expands each entry into 1 + repeats entries with repeats 0, each copy's t one step past the one
// before: t 10, step 5, repeats 2 gives 10, 15, 20. The total is checked before the inner loop, so
// no entry past the limit is expanded.
bool Unroll(const std::vector<Entry>& entries, std::vector<Entry>& out) {
    std::uint64_t total = 0;
    for (const Entry& e : entries) {
        total += 1 + e.repeats;
        if (total > kMostUnrolled) return false;
        out.push_back(e);
        out.back().repeats = 0;
        for (std::uint32_t i = 1; i <= e.repeats; ++i) {
            out.push_back(out.back());
            out.back().t += e.step;
        }
    }
    return true;
}

// Times are compared only for events; other kinds may differ in t.
bool Same(const Entry& a, const Entry& b) {
    return a.kind == b.kind && (!a.IsEvent() || a.t == b.t) && a.number == b.number &&
           a.name == b.name && a.value == b.value && a.event.kind == b.event.kind &&
           a.event.scancode == b.event.scancode && a.event.down == b.event.down &&
           a.event.x == b.event.x && a.event.y == b.event.y && a.event.text == b.event.text &&
           a.event.pad == b.event.pad && a.event.button == b.event.button &&
           a.event.axis == b.event.axis && a.event.value == b.event.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ui::journal::ReadResult r = ui::journal::ReadJournal(text);
    using Status = ui::journal::ReadResult::Status;
    if (r.error.find('\n') != std::string::npos) std::abort();
    if (r.status == Status::kComplete && (r.entries.empty() || !r.error.empty())) std::abort();
    // Other statuses have no entries worth rewriting.
    if (r.status != Status::kComplete && r.status != Status::kTruncated) return 0;

    std::vector<Entry> first;
    // Inputs too large to expand are skipped, not failures.
    if (!Unroll(r.entries, first)) return 0;
    ui::journal::LineWriter writer;
    // Both readings are compared after expansion, so the writer may group repeats differently from
    // the input.
    std::string again = writer.Header();
    for (const Entry& e : first) again += writer.Line(e);
    again += writer.Flush();
    const ui::journal::ReadResult back = ui::journal::ReadJournal(again);
    // A truncated journal must read back as truncated as well.
    if (back.status != r.status) std::abort();
    std::vector<Entry> second;
    if (!Unroll(back.entries, second) || second.size() != first.size()) std::abort();
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!Same(first[i], second[i])) std::abort();
    return 0;
}

// UTF-8 sequences: how many bytes a character takes.
#pragma once

#include <cstddef>

namespace text {

// Bytes of the UTF-8 sequence that starts with `lead`: 2 for C2..DF, 3 for E0..EF, 4 for F0..F7;
// 1 for ASCII and for a byte that cannot start a sequence (continuation, C0, C1, F8..FF).
std::size_t Utf8SequenceLength(unsigned char lead);

}  // namespace text

// UTF-8 sequence lengths.
#include "text/utf8.h"

namespace text {

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC2) return 2;  // C0 and C1 would only start overlong forms
    return 1;
}

}  // namespace text

// Colour-keyed copying of one row of pixels: the inner loop of every plain sprite and
// background draw, vectorised.
#pragma once

#include "gfx/surface.h"

namespace gfx {

// dst[i] = src[i] for every i in [0, n) where src[i] != key; key pixels leave dst unchanged.
void CopyRowKeyed(Pixel* dst, const Pixel* src, int n, Pixel key);

// Whether any of the n pixels equals the key.
bool RowHasKey(const Pixel* row, int n, Pixel key);

}  // namespace gfx

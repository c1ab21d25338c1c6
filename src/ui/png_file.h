// PNG files of window pictures: screenshots out, and back in for tests and comparisons.
#pragma once

#include <string>

#include "ui/bitmap.h"

namespace ui {

// Writes the picture as an 8-bit RGB PNG; throws std::runtime_error when it cannot.
void WritePng(const Bitmap& bitmap, const std::string& path);
// Reads a PNG into a picture (alpha dropped); throws std::runtime_error when it cannot.
Bitmap ReadPng(const std::string& path);

}  // namespace ui

// PngWriter: saves a picture read back from GL as a PNG file (screenshots of the desktop window).
#pragma once

#include <string>
#include <vector>

namespace hexfront {

// rgba holds height rows of width pixels, bottom row first as GL reads them; the file is top row
// first. False when the file cannot be written.
bool WritePngFlipped(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace hexfront

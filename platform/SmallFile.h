// SmallFile: reads a whole file that comes from outside (a level text, the store) safely.
//
// Only a regular file is read: a FIFO, a device such as /dev/zero or a folder is refused without
// blocking (the file is opened non-blocking and checked on the open descriptor, so it cannot be
// swapped between the check and the read). A file larger than the cap is refused before it is
// read whole, and a file that grows while it is read stops at the cap plus one byte.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace hexfront {

// Reads the file into text; false with why in problem ("no such file", "is not a regular file",
// "is 5000000 bytes, more than the 1048576 it may have", ...), without the file's name.
bool ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                   std::string& problem);

}  // namespace hexfront

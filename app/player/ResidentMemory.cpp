/*
 * Multiplies the second field of /proc/self/statm, the resident pages, by the page size; a file
 * that cannot be opened or parsed gives 0.
 */
#include "app/player/ResidentMemory.h"

#include <unistd.h>

#include <cstdio>

namespace hexfront {

std::size_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace hexfront

/*
 * Reads one file into memory through a single descriptor: open it, ask that descriptor for its
 * kind and size, then read until the end or one byte past the cap. Each check can end the call
 * early with a reason in problem, worded so that a caller can put the file's name in front. Every
 * failure leaves text empty, and success leaves problem empty.
 */
#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hexfront {

namespace {

std::string OpenProblem(int error) {
    if (error == ENOENT) return "no such file";
    if (error == ENOTDIR) return "no such file (a part of its path is not a folder)";
    return std::string("cannot be opened: ") + std::strerror(error);
}

std::string TooLarge(std::size_t size, std::size_t maxBytes) {
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " it may have";
}

// Closes the descriptor however the read ends.
struct Descriptor {
    // Negative when the open failed, and then there is nothing to close.
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                   std::string& problem) {
    text.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting for one.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        problem = OpenProblem(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        problem = "is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        return false;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        problem = TooLarge(static_cast<std::size_t>(info.st_size), maxBytes);
        return false;
    }
    // The spare byte lets an unchanged file show its end: 10 bytes get a buffer of 11, the first
    // read brings 10 and the next returns 0, so the buffer never fills and never grows.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0) {
            // A signal came before any byte was read; got still stands, so the same read is
            // repeated.
            if (errno == EINTR) continue;
            problem = std::string("cannot be read: ") + std::strerror(errno);
            text.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        // Grown since it was measured: read on only as far as the cap allows.
        if (got == text.size() && text.size() <= maxBytes)
            text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    // The buffer can reach maxBytes + 1, so a file that is too long is told apart from one that
    // fits exactly.
    if (got > maxBytes) {
        problem = "grew past the " + std::to_string(maxBytes) + " bytes it may have while it was read";
        text.clear();
        return false;
    }
    // Cuts off the spare byte, and the tail too if the file shrank after it was measured.
    text.resize(got);
    problem.clear();
    return true;
}

}  // namespace hexfront

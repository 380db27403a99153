/*
 * Keeps game positions alive as processes: a node is a process stopped at the point it last
 * reported, and branching forks it, so the copy plays only what follows. The searcher asks for a
 * branch over the parent's socket, passing along the copy's end of a new socket pair, and the copy
 * answers there with one framed MoveReport. Root comes first, then Branch and Collect in any mix,
 * with nodes_ recording which nodes still owe a report. Closing a node's channel is what tells its
 * process to end. Where fork is not available, the same class answers for its nodes with failed
 * reports.
 */
#include "app/player/ForkedGameTree.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define HEXFRONT_HAS_FORK 1
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>

#include "app/player/LinePlayer.h"
#include "app/player/ReplayedGameTree.h"

namespace hexfront {

#ifdef HEXFRONT_HAS_FORK

namespace {

// ---- Reports on the wire: a length, then the fields (both ends are the same program) ----

void PutInt(std::string& out, std::int64_t value) {
    // Every number travels as eight bytes in the machine's own layout, whatever its type in the
    // report.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
    PutInt(out, static_cast<std::int64_t>(text.size()));
    out += text;
}

// Decode reads the fields in exactly this order, so a change here needs the same change there.
// With no candidates and two empty texts the body is ten numbers, 80 bytes, and 88 with the length
// in front.
std::string Encode(const MoveReport& report) {
    std::string body;
    PutInt(body, report.over);
    PutInt(body, report.stageWon);
    PutInt(body, report.failed);
    PutInt(body, report.stage);
    PutInt(body, report.blue);
    PutInt(body, report.score);
    PutInt(body, static_cast<std::int64_t>(report.candidates.size()));
    for (int c : report.candidates) PutInt(body, c);
    PutInt(body, report.greedyPick);
    PutText(body, report.result);
    PutText(body, report.problem);
    std::string framed;
    PutInt(framed, static_cast<std::int64_t>(body.size()));
    return framed + body;
}

// Takes values off the front of a view whose bytes the caller must keep alive. Each read first
// checks what is left and returns false when it is too little.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Int(std::int64_t& value) {
        if (bytes_.size() < sizeof value) return false;
        // Copied, not cast, because after a text the next number may sit at an unaligned address.
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool Text(std::string& text) {
        std::int64_t size = 0;
        // The sign is tested before the cast, since a negative length would turn into a huge
        // unsigned one.
        if (!Int(size) || size < 0 || static_cast<std::uint64_t>(size) > bytes_.size()) return false;
        text.assign(bytes_.substr(0, static_cast<std::size_t>(size)));
        bytes_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }

private:
    std::string_view bytes_;
};

bool Decode(std::string_view bytes, MoveReport& report) {
    Reader in(bytes);
    std::int64_t over = 0, won = 0, failed = 0, stage = 0, blue = 0, score = 0, count = 0;
    // The reads run left to right and stop at the first that fails. The count is bounded before
    // the loop below relies on it.
    if (!in.Int(over) || !in.Int(won) || !in.Int(failed) || !in.Int(stage) || !in.Int(blue) || !in.Int(score) ||
        !in.Int(count) || count < 0 || count > 1000)
        return false;
    report.score = score;
    report.over = over != 0;
    report.stageWon = won != 0;
    report.failed = failed != 0;
    report.stage = static_cast<int>(stage);
    report.blue = static_cast<int>(blue);
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t c = 0;
        if (!in.Int(c)) return false;
        report.candidates.push_back(static_cast<int>(c));
    }
    std::int64_t greedy = 0;
    if (!in.Int(greedy)) return false;
    report.greedyPick = static_cast<int>(greedy);
    return in.Text(report.result) && in.Text(report.problem);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer
        // an error to return instead of a SIGPIPE that would kill the process.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, char* into, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, into + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the other end has closed, which is a failure even halfway through a report.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadReport(int fd, MoveReport& report) {
    std::int64_t size = 0;
    // A length above 1 MiB (1048576 bytes) is refused before memory is set aside for the body.
    if (!ReadAll(fd, reinterpret_cast<char*>(&size), sizeof size) || size < 0 || size > (1 << 20))
        return false;
    std::string body(static_cast<std::size_t>(size), '\0');
    return ReadAll(fd, body.data(), body.size()) && Decode(body, report);
}

// ---- Branch requests: the position to tap, with the copy's end of its new socket ----

bool SendRequest(int channel, std::int32_t position, int childChannel) {
    // The position is the ordinary data, and the socket travels beside it as SCM_RIGHTS, which
    // gives the receiver its own descriptor for the same socket. A stream socket needs some
    // ordinary data to carry a descriptor.
    iovec data{&position, sizeof position};
    // Aligned for cmsghdr because the header is written directly into this buffer.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &childChannel, sizeof childChannel);
    while (true) {
        const ssize_t n = ::sendmsg(channel, &message, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        return n == static_cast<ssize_t>(sizeof position);
    }
}

bool ReceiveRequest(int channel, std::int32_t& position, int& childChannel) {
    iovec data{&position, sizeof position};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n;
    // An idle node blocks here until a request comes or the searcher closes its end, which gives n
    // as 0 and so a false return.
    do n = ::recvmsg(channel, &message, 0);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof position)) return false;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (!header || header->cmsg_type != SCM_RIGHTS) return false;
    std::memcpy(&childChannel, CMSG_DATA(header), sizeof childChannel);
    return true;
}

// ---- The node processes ----

constexpr int kPlayOn = GameTree::kPlayOn;

// Empty taps mean playing on without choosing a tile. A refused tap leaves its reason in
// report.problem, and the node then counts as failed.
MoveReport PlayAndReport(LinePlayer& player, std::span<const int> taps) {
    MoveReport report;
    if (!player.PlayChosen(taps, report.problem)) {
        report.failed = true;
        return report;
    }
    return ReportNextMove(player);
}

// A node is done: the root outlives every other node, reaping those whose parent went first
// (it is their subreaper), so that the tree's end is the root's end.
[[noreturn]] void EndNode(bool root, int status) {
    // Loops until wait fails for a reason other than an interruption, that is, when no child is
    // left. _exit then skips the exit handlers and buffered output inherited from the searcher
    // through fork.
    if (root)
        while (::wait(nullptr) > 0 || errno == EINTR) {
        }
    ::_exit(status);
}

// Runs in the root process and, after every fork, in the copy; never returns.
[[noreturn]] void RunNode(const GameSetup& setup, const std::vector<int>& prefix, int channel) {
    bool root = true;
    try {
        // Built once per tree; the copies inherit the player, with its state, through fork.
        LinePlayer player(setup);
        MoveReport report = PlayAndReport(player, prefix);
        while (true) {
            // A line that is over or failed cannot be branched, so its process ends once the
            // report is sent.
            if (!WriteAll(channel, Encode(report)) || report.over || report.failed) EndNode(root, 0);
            // One position serves many branches: this process never plays on after its report,
            // only its copies do.
            while (true) {
                std::int32_t position = 0;
                int childChannel = -1;
                if (!ReceiveRequest(channel, position, childChannel)) EndNode(root, 0);
                // If fork fails, pid is -1 and the code falls through to closing childChannel. No
                // process then holds that end, so Collect reads the end of the stream and reports
                // a failure.
                const pid_t pid = ::fork();
                if (pid == 0) {
                    // Cleared in the copy so that it does not wait for children in EndNode, which
                    // only the root does.
                    root = false;
                    ::close(channel);
                    channel = childChannel;
                    const int tap = position;
                    // For kPlayOn the span has length 0, so no tap is made. The break leads back
                    // to the outer loop, which sends this report over the copy's own channel.
                    report = PlayAndReport(player, std::span<const int>(&tap, tap == kPlayOn ? 0 : 1));
                    break;
                }
                // The copy holds its end now; when there is no copy, the searcher sees it close.
                ::close(childChannel);
            }
        }
    } catch (const std::exception& e) {
        MoveReport report;
        report.failed = true;
        report.problem = std::string("a game copy stopped: ") + e.what();
        WriteAll(channel, Encode(report));
    } catch (...) {
    }
    EndNode(root, 1);
}

}  // namespace

bool ForkedGameTree::Available() { return true; }

ForkedGameTree::ForkedGameTree(GameSetup setup) : setup_(std::move(setup)) {
    setup_.trace = nullptr;
    setup_.dataDir.reset();
}

ForkedGameTree::~ForkedGameTree() {
    // Closing the channels must come before the wait: idle nodes end when they see it, and one
    // still playing ends when it next uses its socket. The root ends last, so waiting first would
    // block forever.
    for (auto& [node, process] : nodes_) ::close(process.channel);
    nodes_.clear();
    if (root_ > 0) {
        int status = 0;
        while (::waitpid(root_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

GameTree::Node ForkedGameTree::Root(const std::vector<int>& prefix) {
    const Node node = next_++;
    Process& process = nodes_[node];
    // Also set for a node that cannot be made, so that its failure reaches the caller through
    // Collect like any other report.
    process.pending = true;
    int ends[2];
    if (root_ > 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        process.brokenBy = root_ > 0 ? "a game tree has one root" : "no socket for the game";
        return node;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only its own socket: the searcher's other files must close when the searcher closes
        // them.
        ::close(ends[0]);
        // The first number after standard input, output and error, so everything above it can be
        // closed as one range.
        constexpr int kChannel = 3;
        if (ends[1] != kChannel) {
            ::dup2(ends[1], kChannel);
            ::close(ends[1]);
        }
        // Where the system refuses close_range, every possible descriptor is closed one by one.
        if (::close_range(kChannel + 1, ~0U, 0) != 0)
            for (int fd = kChannel + 1, last = static_cast<int>(::sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
                ::close(fd);
        // Ended nodes are reaped by the system; orphaned ones come to the root, which reaps them.
        ::signal(SIGCHLD, SIG_IGN);
#ifdef __linux__
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
        // Does not return, so the child never runs on into the searcher's code below.
        RunNode(setup_, prefix, kChannel);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        process.brokenBy = std::string("cannot start the game: ") + std::strerror(errno);
        return node;
    }
    root_ = pid;
    process.channel = ends[0];
    return node;
}

GameTree::Node ForkedGameTree::Branch(Node parent, int position) {
    // The parent must not have been released yet: at throws for an unknown node.
    const int parentChannel = nodes_.at(parent).channel;
    const Node node = next_++;
    Process& process = nodes_[node];
    process.pending = true;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        process.brokenBy = std::string("no socket for a game copy: ") + std::strerror(errno);
        return node;
    }
    // Does not wait for the copy, so several branches can play at once. The parent may be released
    // right after this, because a request already queued in its socket is read before the end of
    // the stream. Our copy of ends[1] must be closed in either case, or the end of the game copy
    // would never show as a closed socket.
    if (!SendRequest(parentChannel, position, ends[1])) {
        ::close(ends[0]);
        process.brokenBy = "the game to copy has gone";
    } else {
        process.channel = ends[0];
    }
    ::close(ends[1]);
    return node;
}

// Hands out one report per call, in order of arrival, not of asking. Nodes that could not be made
// are answered first, without waiting, and clearing pending keeps a node from being reported
// twice.
std::pair<GameTree::Node, MoveReport> ForkedGameTree::Collect() {
    std::vector<pollfd> waiting;
    std::vector<Node> owners;
    for (auto& [node, process] : nodes_) {
        if (!process.pending) continue;
        if (!process.brokenBy.empty()) {
            process.pending = false;
            MoveReport report;
            report.failed = true;
            report.problem = process.brokenBy;
            return {node, report};
        }
        // waiting and owners grow together, so index i names the same node in both.
        waiting.push_back({process.channel, POLLIN, 0});
        owners.push_back(node);
    }
    while (::poll(waiting.data(), waiting.size(), -1) < 0 && errno == EINTR) {
    }
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        // Any event counts, including a hang-up without data: reading then fails and becomes the
        // failure report below.
        if (waiting[i].revents == 0) continue;
        Process& process = nodes_.at(owners[i]);
        process.pending = false;
        MoveReport report;
        if (!ReadReport(process.channel, report)) {
            // Reset because a decode that failed midway may have filled some fields already.
            report = MoveReport{};
            report.failed = true;
            report.problem = "a game copy ended without a report (out of memory or processes?)";
        }
        return {owners[i], report};
    }
    MoveReport report;
    report.failed = true;
    report.problem = "nothing to wait for";
    return {-1, report};
}

// An unknown or already released node is ignored. The process is not waited for here; the closed
// channel makes it end by itself.
void ForkedGameTree::Release(Node node) {
    auto found = nodes_.find(node);
    if (found == nodes_.end()) return;
    if (found->second.channel >= 0) ::close(found->second.channel);
    nodes_.erase(found);
}

#else  // no fork: every node reports that it cannot be made

bool ForkedGameTree::Available() { return false; }
ForkedGameTree::ForkedGameTree(GameSetup setup) : setup_(std::move(setup)) {}
ForkedGameTree::~ForkedGameTree() = default;
GameTree::Node ForkedGameTree::Root(const std::vector<int>&) {
    const Node node = next_++;
    // No channel, a report still owed, and the reason for it. Branch takes the same way, so a
    // search stops with this text as its problem.
    nodes_[node] = {-1, true, "this build cannot fork"};
    return node;
}
GameTree::Node ForkedGameTree::Branch(Node, int) { return Root({}); }
// There is no process to wait for, so the first node that owes a report gets its failure at once.
// With none left, the node is -1.
std::pair<GameTree::Node, MoveReport> ForkedGameTree::Collect() {
    for (auto& [node, process] : nodes_)
        if (process.pending) {
            process.pending = false;
            MoveReport report;
            report.failed = true;
            report.problem = process.brokenBy;
            return {node, report};
        }
    MoveReport report;
    report.failed = true;
    report.problem = "nothing to wait for";
    return {-1, report};
}
void ForkedGameTree::Release(Node node) { nodes_.erase(node); }

#endif

}  // namespace hexfront

/*
 * Starts programs with posix_spawn, collects their output through pipes, and offers the folder and
 * file helpers that tests build runs from. A run passes through Start, which wires the pipes and
 * sets the deadline, then the poll loop in RunChildren, which drains every child at once from a
 * single thread. Reap collects the exit status only after both of a child's streams have closed.
 * The Child record carries this state from step to step, and its result is moved out at the end.
 */
#include "app/ProgramRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// One started child and what it has written so far.
struct Child {
    pid_t pid = -1;
    // An entry goes back to -1 once that stream is closed, which is how Open tells whether the
    // child still has output to drain.
    std::array<int, 2> fds{-1, -1}; // read ends of its stdout and stderr
    Clock::time_point start, deadline;
    ProgramResult result;
    bool reaped = false;
};

// Inherited entries with an overridden name are dropped first, so each overridden name appears
// once: with HOME=/x in the overrides, the inherited HOME line is skipped and HOME=/x is appended.
std::vector<std::string> Environment(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (!overrides.count(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : overrides)
        env.push_back(name + "=" + value);
    return env;
}

// The pointers refer into `texts`, which must stay alive and unchanged until the spawn call
// returns. The closing null ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// Reads errno, so call it before anything else can overwrite the failed call's code.
void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

Child Start(const ProgramRun& run) {
    int out[2], err[2];
    // Close-on-exec keeps the other children's pipes out of this one; dup2 clears the flag on
    // the child's own ends.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) Fail("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty, so a child that reads it gets end of file instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const std::string dir = run.workDir.string();
    // The folder changes in the child alone; the parent's working directory is shared by all runs
    // and stays put.
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    std::vector<std::string> argv{(run.program.empty() ? ProgramPath() : run.program).string()};
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    std::vector<std::string> env = Environment(run.env);
    std::vector<char*> argp = Pointers(argv), envp = Pointers(env);

    Child child;
    const int rc =
        posix_spawn(&child.pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or read would never report end of file and the loop in
    // RunChildren would not finish.
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        // posix_spawn returns its error code rather than setting errno, so it is stored for Fail,
        // after the closes that might change errno.
        errno = rc;
        Fail("posix_spawn " + argv[0]);
    }
    child.fds = {out[0], err[0]};
    child.start = Clock::now();
    child.deadline = child.start + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(run.timeLimitSeconds));
    return child;
}

bool Open(const Child& c) {
    return c.fds[0] >= 0 || c.fds[1] >= 0;
}

// A normal exit with 3 gives exitCode 3 and signal 0; a child killed by SIGKILL keeps exitCode -1
// and gets signal 9.
void Reap(Child& c) {
    int status = 0;
    while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) c.result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) c.result.signal = WTERMSIG(status);
    c.result.seconds = std::chrono::duration<double>(Clock::now() - c.start).count();
    c.reaped = true;
}

} // namespace

fs::path ProgramPath() {
    return fs::path(MG_PROGRAM);
}

// Results come back in the order of `runs`, whichever child ends first.
std::vector<ProgramResult> RunChildren(const std::vector<ProgramRun>& runs) {
    std::vector<Child> children;
    for (const ProgramRun& run : runs)
        children.push_back(Start(run));
    while (true) {
        std::vector<pollfd> polls;
        // Runs parallel to `polls`: owners[k] says which child and stream polls[k] belongs to.
        std::vector<std::pair<size_t, int>> owners; // child, stream
        // Wakes the loop at least about every 100 ms, so deadlines are checked even when no child
        // writes.
        int timeoutMs = 100;
        const auto now = Clock::now();
        for (size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            if (!Open(c)) continue;
            // The flag makes the kill happen once. A child with an open stream has not been
            // reaped, so its pid cannot have passed to another process.
            if (now >= c.deadline && !c.result.timedOut) {
                // Only this child, by its own id.
                kill(c.pid, SIGKILL);
                c.result.timedOut = true;
            }
            for (int s = 0; s < 2; ++s)
                if (c.fds[s] >= 0) {
                    polls.push_back({c.fds[s], POLLIN, 0});
                    owners.emplace_back(i, s);
                }
        }
        if (polls.empty()) break;
        // After an interrupted poll every revents is still 0, so the pass below reads nothing and
        // the loop polls again.
        if (poll(polls.data(), polls.size(), timeoutMs) < 0 && errno != EINTR) Fail("poll");
        for (size_t k = 0; k < polls.size(); ++k) {
            // A closed pipe may report only POLLHUP; it must still be read, since the read
            // returning 0 is what closes the stream.
            if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto [i, s] = owners[k];
            Child& c = children[i];
            char buf[65536];
            const ssize_t n = read(c.fds[s], buf, sizeof buf);
            if (n > 0) {
                (s == 0 ? c.result.out : c.result.err).append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(c.fds[s]);
                c.fds[s] = -1;
            }
        }
        for (Child& c : children)
            if (!Open(c) && !c.reaped) Reap(c);
    }
    std::vector<ProgramResult> results;
    for (Child& c : children) {
        if (!c.reaped) Reap(c);
        results.push_back(std::move(c.result));
    }
    return results;
}

ProgramResult RunChild(const ProgramRun& run) {
    return std::move(RunChildren({run}).front());
}

nlohmann::json ProgramResult::Dump() const {
    // For output "log\n{\"a\":1}\n" the trailing newline is stripped first, then the text after
    // the last remaining newline, {"a":1}, is parsed. Text that is not JSON yields a discarded
    // value instead of an exception.
    std::string text = out;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const size_t nl = text.rfind('\n');
    if (nl != std::string::npos) text = text.substr(nl + 1);
    return nlohmann::json::parse(text, nullptr, false);
}

std::string ProgramResult::Describe() const {
    std::ostringstream s;
    s << "exit " << exitCode << ", signal " << signal << (timedOut ? ", timed out" : "")
      << " after " << seconds << " s";
    // Counted in bytes for each stream: of 5000 bytes, the last 4000 are shown.
    const size_t keep = 4000;
    s << "\n--- stderr (tail) ---\n"
      << (err.size() > keep ? err.substr(err.size() - keep) : err) << "\n--- stdout (tail) ---\n"
      << (out.size() > keep ? out.substr(out.size() - keep) : out);
    return s.str();
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "mg-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) Fail("mkdtemp");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without a filesystem exception, which must not
    // escape a destructor.
    fs::remove_all(_path, ec);
}

// The list has no program name, because Start puts that in front as argv[0].
std::vector<std::string> Headless(const TempDir& dir, std::vector<std::string> extra) {
    // A small phone screen at the density that keeps the banner's share of it (a quarter of
    // 720 x 1280 at 320 dpi).
    std::vector<std::string> args{"--headless",
                                  "--screen",
                                  "180x320",
                                  "--dpi",
                                  "80",
                                  "--prefs",
                                  (dir / "prefs.sqlite3").string(),
                                  "--dump-prefs"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open also ends up here, since writing to a stream that did not open leaves it
    // failed.
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened reads as an empty string, with no error raised.
std::string ReadFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace e2e

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a child process, for what a test process must
// not do to itself: die of a signal, lower its file size limit, mount a
// small disk, give up root to play as an ordinary player.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace korvane::test {

struct ChildOutcome {
    bool exited = false;  // ended by _exit, not by a signal
    int status = -1;      // its exit status
    int signal = 0;       // the signal that ended it
    std::string output;   // what it wrote to its report pipe
};

// Exit status of a child that cannot set up its case (no privilege to mount, say).
constexpr int CHILD_CANNOT_TRY = 77;

// Runs `body` in a child, which ends with its result as exit status; the
// text it passes to `report` reaches the parent.
inline ChildOutcome runInChild(const std::function<int(const std::function<void(const std::string&)>& report)>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const int out = pipeEnds[1];
        const int status = body([out](const std::string& text) {
            size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = write(out, text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
        });
        _exit(status);
    }
    close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) outcome.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

// In a child: gives up root, so that file permissions bind as they bind a
// player: the user, the group and the further groups given, and no other
// group of root's. False when that fails.
inline bool playAsOrdinaryUser(uid_t uid = 65534, gid_t gid = 65534, const std::vector<gid_t>& groups = {}) {
    if (geteuid() != 0) return true;
    return setgroups(groups.size(), groups.data()) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
}

}  // namespace korvane::test

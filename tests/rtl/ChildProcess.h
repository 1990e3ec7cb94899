#pragma once
// Running a step in a child process: as an unprivileged user when the tests run as the
// superuser (who writes into any folder), or with files limited in size, without changing the
// test program itself.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The child's answer: step's result. fileSizeLimit 0 leaves file sizes unlimited; past a limit
// a write fails instead of ending the process.
inline bool RunInChild(const std::function<bool()>& step, bool unprivileged, rlim_t fileSizeLimit = 0) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        if (fileSizeLimit != 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        }
        _exit(step() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child could not be set up";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

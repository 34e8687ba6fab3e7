#pragma once

// The real executable as a child process, for the tests that need what only a process has: an
// exit status, a second game on the same folder, a SIGKILL at a chosen moment, a private mount
// namespace. Every wait is bounded: a child still running at its deadline is killed and the
// wait says so.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace test_support {

inline constexpr const char* kGameExecutable = HF_GAME_EXECUTABLE;

struct GameRun {
    bool exited = false;  // ended by itself, with exitCode
    int exitCode = -1;
    bool killed = false;    // by SIGKILL (the test's or the deadline's)
    bool timedOut = false;  // the deadline passed
    std::string output;     // stdout and stderr as they came

    bool Contains(std::string_view text) const { return output.find(text) != std::string::npos; }
};

class GameProcess {
public:
    // Runs in the child between fork and exec; only system calls belong there. A non-zero
    // result ends the child with that status instead of running the game.
    using ChildSetup = int (*)(void* context);

    GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                ChildSetup setup = nullptr, void* context = nullptr) {
        std::vector<std::string> argStore{kGameExecutable};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
        envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> argv, envp;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            if (setup)
                if (int status = setup(context); status != 0) ::_exit(status);
            ::execve(kGameExecutable, argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        if (pid_ > 0) pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    }
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) Kill();
        if (out_ >= 0) ::close(out_);
        if (pidfd_ >= 0) ::close(pidfd_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0 && pidfd_ >= 0; }
    pid_t Pid() const { return pid_; }
    const std::string& Output() const { return run_.output; }

    // Reads the output until `text` appears (true), or the child ends or the time is up (false).
    bool WaitForOutput(std::string_view text, std::chrono::seconds timeout = std::chrono::seconds(120)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (run_.output.find(text) == std::string::npos) {
            if (out_ < 0 || !ReadSome(deadline)) return run_.output.find(text) != std::string::npos;
        }
        return true;
    }

    // The end of the run; a child still running at the deadline is killed (timedOut).
    GameRun Wait(std::chrono::seconds timeout = std::chrono::seconds(120)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out_ >= 0 && ReadSome(deadline)) {
        }
        if (!reaped_) {
            pollfd p{pidfd_, POLLIN, 0};
            const int left = static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                       .count()));
            if (::poll(&p, 1, left) <= 0) {
                run_.timedOut = true;
                ::kill(pid_, SIGKILL);
            }
            Reap();
        }
        return run_;
    }

    // SIGKILL, as a crash or the system ends an app, and the end of the run.
    GameRun Kill() {
        if (!reaped_) {
            ::kill(pid_, SIGKILL);
            Reap();
        }
        return run_;
    }

private:
    // One read; false at the end of the output or at the deadline.
    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(out_);
            out_ = -1;
            return false;
        }
        run_.output.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    void Reap() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_) {
            run_.exited = WIFEXITED(status);
            run_.exitCode = run_.exited ? WEXITSTATUS(status) : -1;
            run_.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        }
        reaped_ = true;
        // What the child wrote before it ended.
        while (out_ >= 0 && ReadSome(std::chrono::steady_clock::now() + std::chrono::seconds(5))) {
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int pidfd_ = -1;
    bool reaped_ = false;
    GameRun run_;
};

}  // namespace test_support

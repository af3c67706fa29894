// Test support: runs a function in a forked child process, with a two-way
// byte channel for stepping parent and child through a scenario. The child
// opens its own files, so its locks are its own.
#pragma once

#include <csignal>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::testing {

class Channel {
public:
    Channel(int readFd, int writeFd) : in_(readFd), out_(writeFd) {}
    void send(char c) const { (void)!::write(out_, &c, 1); }
    // Waits for one byte; returns 0 on timeout or when the other side ended.
    char recv(int timeoutMs = 20000) const {
        pollfd p{in_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return 0;
        char c = 0;
        return ::read(in_, &c, 1) == 1 ? c : 0;
    }
private:
    int in_, out_;
};

class ChildProcess {
public:
    // body returns the child's exit code.
    explicit ChildProcess(const std::function<int(Channel&)>& body) {
        int toChild[2], toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(toParent[0]);
            Channel ch(toChild[0], toParent[1]);
            int code = body(ch);
            ::_exit(code);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        channel_ = new Channel(toParent[0], toChild[1]);
        in_ = toParent[0];
        out_ = toChild[1];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        ::close(in_);
        ::close(out_);
        delete channel_;
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    Channel& channel() { return *channel_; }
    pid_t pid() const { return pid_; }
    // Exit code of the child (128 + signal when killed).
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    Channel* channel_ = nullptr;
    int in_ = -1, out_ = -1;
};

}  // namespace plat::testing

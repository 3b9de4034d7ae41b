/*
 * Owns at most one child started with fork and execv, tracking its pid and exit status. pid_ is -1
 * when no child is known. running() polls with waitpid WNOHANG and reaps an ended child.
 * noteStatus turns the wait status into exitCode_. kill() sends SIGKILL and blocks until the child
 * is reaped. signalKill only sends the signal, for use from another thread. start kills any
 * earlier child first.
 */
#include "OfficeProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

OfficeProcess::~OfficeProcess() {
    kill();
}

bool OfficeProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                          std::string& error) {
    kill();
    exitCode_.reset();

    // Built before fork, so the child does not allocate; argv[0] is the program path and the list
    // ends with nullptr as execv requires.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Taken before fork: if the parent died before prctl ran, the death signal would never come,
    // so the child compares getppid against it and exits.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start LibreOffice: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // Child: only async-signal-safe calls until exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            close(null);
        }
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(program.c_str(), argv.data());
        // Reached only when execv failed.
        _exit(127);
    }
    pid_ = pid;
    return true;
}

// A killed child gives 128 plus the signal, e.g. SIGKILL (9) gives 137. Other statuses leave pid_
// unchanged.
void OfficeProcess::noteStatus(int status) {
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitCode_ = 128 + WTERMSIG(status);
    else
        return;
    pid_ = -1;
}

bool OfficeProcess::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_)
        noteStatus(status);
    else if (r < 0 && errno == ECHILD)
        pid_ = -1;
    return pid_ > 0;
}

bool OfficeProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void OfficeProcess::signalKill() const {
    const pid_t pid = pid_.load();
    if (pid > 0)
        ::kill(pid, SIGKILL);
}

void OfficeProcess::kill() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Retried on EINTR so that the child is reaped and leaves no zombie.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    noteStatus(status);
    pid_ = -1;
}

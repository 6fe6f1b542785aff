/*
 * Starts the game executable as a child process, with its input on a pipe and its output and
 * errors in files. The caller feeds it text, closes the input to mark its end, then waits for the
 * exit status or kills it. A child not yet waited for at destruction is killed and reaped.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

std::string GameProcess::Executable() { return BRIGHTMILL_EXECUTABLE; }

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& outFile,
                         const std::string& errFile) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made onto
    // descriptor 0 loses the flag and stays open there.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string exe = Executable();
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    input_ = fds[1];
}

GameProcess::~GameProcess() {
    if (started() && !done_) Kill();
    CloseInput();
}

void GameProcess::Send(const std::string& text) {
    size_t done = 0;
    while (input_ >= 0 && done < text.size()) {
        const ssize_t n = write(input_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void GameProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

int GameProcess::Wait() {
    if (!started()) return -1;
    if (!done_) {
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        done_ = true;
    }
    // An exit code of 3 gives 3, and death by SIGKILL gives -9.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
}

void GameProcess::Kill() {
    if (!started() || done_) return;
    kill(pid_, SIGKILL);
    Wait();
}

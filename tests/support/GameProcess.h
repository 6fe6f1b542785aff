#pragma once
// The game's own executable run as a process of its own, for what needs a real one: two
// games on one data directory, kills at random moments of play. Its standard input is a
// pipe the test writes to; standard output and error go to files.
#include <sys/types.h>

#include <string>
#include <vector>

class GameProcess {
  public:
    GameProcess(const std::vector<std::string>& args, const std::string& outFile, const std::string& errFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    void Send(const std::string& text);
    void CloseInput();
    // The exit code, or minus the signal that ended it.
    int Wait();
    void Kill();

    // The executable under test.
    static std::string Executable();

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool done_ = false;
    int status_ = 0;
};

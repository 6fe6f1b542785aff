#pragma once
// One game per data directory: an exclusive lock on "<dir>/brightmill.lock", held for the
// whole run. Two games on one folder would each write their own balances over the other's
// (one's spending lost, cash copied). The system releases the lock however the process
// ends, so a crash never leaves the folder locked. The file holds the holder's process id
// for the message a second start gives.
//
//   std::string error;
//   auto lock = base::InstanceLock::Acquire(dir, error);
//   if (!lock) { report error; exit non-zero; }
#include <memory>
#include <string>

namespace base {

class InstanceLock {
  public:
    // The lock, or null with the message for the player in `error` when another process
    // holds it. A folder where the lock file can be neither created nor opened (read-only,
    // no permission) gives an unheld lock and a log line: nothing can be saved there anyway.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& dir, std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    static std::string FileIn(const std::string& dir);

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace base

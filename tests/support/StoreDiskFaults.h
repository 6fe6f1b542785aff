#pragma once
// Disks that refuse writes, for the store's tests. Two of each kind where the machine allows
// it: the real thing (a tiny tmpfs filled to the last byte, a folder bind-mounted
// read-only; both need root and a mount namespace of the test's own) and an injected
// failure (a database file system wrapped around the machine's default one, failing writes
// the way a full disk or a read-only folder does), which works everywhere.
#include <memory>
#include <string>

namespace store_test {

class DiskFault {
  public:
    virtual ~DiskFault() = default;
    // Prepares the folder the store will live in; false with the reason when this machine
    // cannot provide this kind of fault.
    virtual bool Prepare(const std::string& folder, std::string& why) = 0;
    virtual void Start() = 0;  // the disk refuses from now on
    virtual void Stop() = 0;   // and accepts again
};

enum class FaultKind { TinyFilesystemFull, ReadOnlyMount, InjectedFull, InjectedReadOnly };
std::unique_ptr<DiskFault> MakeDiskFault(FaultKind kind);
const char* FaultName(FaultKind kind);

// Not a disk that refuses, but a moment to die at (for a child process): once started, the
// process kills itself right after the nth write of a log header and before the frame that
// follows it. The first header write starts a new log; every later one restarts it after a
// checkpoint.
std::unique_ptr<DiskFault> MakeKillAtLogHeader(int nth);

}  // namespace store_test

#pragma once
// A record of every store transaction, for the store's torture test: before a transaction
// commits its changes are appended to the file, and after it how it ended. A process killed
// at any moment leaves a record in which every transaction marked committed had returned,
// and at most the last one is open (it may or may not have reached the disk, whole or not
// at all).
//
// One line each, keys and value texts in hexadecimal:
//   P <n>                  n changes follow, then one of
//   S <key> <kind> <value> a value was written (kind 1 int, 2 float, 3 string)
//   D <key>                a key was deleted
//   X                      every key was deleted
//   C                      committed
//   A                      the store refused it (nothing reached the disk)
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

class CommitLog : public engine::CommitObserver {
  public:
    // Appends to `path`; logs an error and records nothing when it cannot be opened.
    explicit CommitLog(const std::string& path);
    ~CommitLog() override;
    CommitLog(const CommitLog&) = delete;
    CommitLog& operator=(const CommitLog&) = delete;

    void Pending(const std::vector<Change>& changes) override;
    void Ended(bool committed) override;

    static std::string Hex(const std::string& bytes);
    static std::string ValueText(const engine::StoredValue& value);

  private:
    void Append(const std::string& text);
    int fd_ = -1;
};

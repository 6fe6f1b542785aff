#pragma once
// The answers of a local service substitute, held back the way a platform service's
// callbacks are: each is delivered at the start of a later frame, on the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class AnswerQueue {
  public:
    // Delivered `delayFrames` frames from this one (at least the next).
    void Push(int delayFrames, std::function<void()> answer);
    // Runs the answers that are due, in the order they were queued. Answers queued while
    // these run wait for a later frame; an answer may destroy the service owning the queue.
    void DeliverDue();
    size_t size() const { return queue_.size(); }

  private:
    struct Queued {
        int64_t dueFrame;
        std::function<void()> answer;
    };
    std::vector<Queued> queue_;
};

}  // namespace engine

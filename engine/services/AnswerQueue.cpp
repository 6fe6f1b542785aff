#include "engine/services/AnswerQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

void AnswerQueue::Push(int delayFrames, std::function<void()> answer) {
    queue_.push_back({Time::frameCount() + std::max(1, delayFrames), std::move(answer)});
}

void AnswerQueue::DeliverDue() {
    const int64_t now = Time::frameCount();
    // Moved out first: the answers may queue more, or delete this queue with its service.
    std::vector<Queued> due;
    auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                       [now](const Queued& q) { return q.dueFrame > now; });
    std::move(split, queue_.end(), std::back_inserter(due));
    queue_.erase(split, queue_.end());
    for (Queued& q : due) q.answer();
}

}  // namespace engine

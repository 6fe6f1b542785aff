/*
 * Files each riding product under the step at which it will arrive, so a step with no arrival
 * costs one comparison. Start and ChangeStepGain work the arrival out, Insert and SortByArrival
 * keep the order, and PopFront hands over what is due. The owner sets the gain, starts products,
 * calls Advance and then takes arrivals, in that order. Changes to the queue end in NoteFront,
 * because ArrivalDue reads only the cached front step.
 */
#include "economy/floor/ConveyorRides.h"

#include <algorithm>

#include "economy/floor/ProductInfo.h"

ConveyorRides::Arrival ConveyorRides::StepsToArrive(float from, float gain, float moveTime) {
    // The sum is built step by step because float rounding can make it reach moveTime a step away
    // from where a division would put it. From 0 with gain 0.5 and moveTime 1.2 it runs 0.5, 1.0,
    // 1.5: three steps. The cap also ends the loop when the gain is 0.
    float t = from;
    for (int64_t k = 1; k <= kLongestStretch; ++k) {
        t = t + gain;
        if (t >= moveTime) return {k, true};
    }
    return {kLongestStretch, false};
}

void ConveyorRides::Schedule(ProductInfo& product, Arrival a) const {
    product.syncStep = step_;
    product.arrivalStep = step_ + a.steps;
    product.arrivalKnown = a.known;
}

void ConveyorRides::NoteFront() {
    nextArrival_ = empty() ? std::numeric_limits<int64_t>::max() : riding_[head_]->arrivalStep;
}

void ConveyorRides::Insert(ProductInfo& product) {
    // Arrived entries are dropped in bulk, so the cost of shifting the rest is spread over many
    // arrivals.
    if (head_ > 0 && head_ * 2 >= riding_.size()) {
        riding_.erase(riding_.begin(), riding_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    if (empty() || riding_.back()->arrivalStep <= product.arrivalStep) {
        // The usual case: the product that set off last arrives last.
        riding_.push_back(&product);
    } else {
        const auto front = riding_.begin() + static_cast<std::ptrdiff_t>(head_);
        // Only strictly later arrivals are passed, so products due at the same step keep the order
        // they came in.
        auto at = riding_.end();
        while (at != front && (*(at - 1))->arrivalStep > product.arrivalStep) --at;
        riding_.insert(at, &product);
    }
    NoteFront();
}

void ConveyorRides::Erase(size_t i) {
    // The front leaves by moving head_ on, with nothing shifted. The index counts from the start
    // of riding_, not from head_.
    if (i == head_)
        ++head_;
    else
        riding_.erase(riding_.begin() + static_cast<std::ptrdiff_t>(i));
    if (empty()) {
        riding_.clear();
        head_ = 0;
    }
    NoteFront();
}

void ConveyorRides::SortByArrival() {
    std::stable_sort(
        riding_.begin() + static_cast<std::ptrdiff_t>(head_), riding_.end(),
        [](const ProductInfo* a, const ProductInfo* b) { return a->arrivalStep < b->arrivalStep; });
    NoteFront();
}

void ConveyorRides::ChangeStepGain(float gain) {
    // This must come before gain_ changes: the steps already ridden were made at the old gain.
    for (size_t i = head_; i < riding_.size(); ++i) CatchUp(*riding_[i]);
    gain_ = gain;
    freshValid_ = false;
    for (size_t i = head_; i < riding_.size(); ++i) {
        ProductInfo& p = *riding_[i];
        Schedule(p, StepsToArrive(p.curTime, gain_, p.productMoveTime));
    }
    SortByArrival();
}

void ConveyorRides::Start(ProductInfo& product) {
    if (product.curTime == 0.0f) {
        // Products starting from 0 with the same gain and move time need the same number of steps,
        // so one result serves them all until either changes.
        if (!freshValid_ || std::bit_cast<uint32_t>(freshMoveTime_) !=
                                std::bit_cast<uint32_t>(product.productMoveTime)) {
            fresh_ = StepsToArrive(0.0f, gain_, product.productMoveTime);
            freshMoveTime_ = product.productMoveTime;
            freshValid_ = true;
        }
        Schedule(product, fresh_);
    } else {
        Schedule(product, StepsToArrive(product.curTime, gain_, product.productMoveTime));
    }
    Insert(product);
}

ProductInfo* ConveyorRides::PopFront() {
    while (!empty() && riding_[head_]->arrivalStep <= step_) {
        ProductInfo* front = riding_[head_];
        Erase(head_);
        if (front->arrivalKnown) return front;
        // A stretch of a very slow ride is over (or steps watched by the scene went past its
        // end): it has arrived now, or goes on to the next stretch.
        CatchUp(*front);
        if (front->curTime >= front->productMoveTime) return front;
        Schedule(*front, StepsToArrive(front->curTime, gain_, front->productMoveTime));
        Insert(*front);
    }
    return nullptr;
}

void ConveyorRides::CatchUp(ProductInfo& product) const {
    float t = product.curTime;
    // These have to be the same additions as in StepsToArrive; a single multiplication could round
    // differently and disagree with the scheduled step.
    for (int64_t s = product.syncStep; s < step_; ++s) t = t + gain_;
    product.curTime = t;
    product.syncStep = step_;
}

void ConveyorRides::Remove(const ProductInfo& product) {
    const auto front = riding_.begin() + static_cast<std::ptrdiff_t>(head_);
    const auto it = std::find(front, riding_.end(), &product);
    if (it != riding_.end()) Erase(static_cast<size_t>(it - riding_.begin()));
}

void ConveyorRides::Clear() {
    riding_.clear();
    head_ = 0;
    NoteFront();
}

#pragma once
// The products riding one floor's conveyor, and the step each of them arrives at.
//
// Every riding product gains the same seconds in a step (the step length times the
// conveyor speed of that step), so a floor need not add them up for each product on every
// step: when a product sets off, or when the conveyor speed changes, the queue works out at
// which step it will arrive, by making the very additions the ride would make, and keeps
// the products in arrival order. A step then looks only at the front of the queue. A
// product's seconds ridden are brought up to date (CatchUp) only when something reads
// them: the scene's progress messages, or a change of speed.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class ProductInfo;

class ConveyorRides {
  public:
    // The seconds a riding product gains in the coming step. A change first brings every
    // riding product up to date at the old speed, then works their arrivals out again.
    // (Speeds are told apart by their bits: the same bits make the same additions.)
    void SetStepGain(float gain) {
        if (std::bit_cast<uint32_t>(gain) != std::bit_cast<uint32_t>(gain_)) ChangeStepGain(gain);
    }
    // `product` (seconds ridden 0, or whatever it holds) sets off at the coming step.
    void Start(ProductInfo& product);
    // Every riding product has taken the step.
    void Advance() { ++step_; }
    // The next product that has arrived with the last step, taken off the queue; null when
    // none has.
    ProductInfo* PopArrived() { return ArrivalDue() ? PopFront() : nullptr; }
    // Some product is due with the last step.
    bool ArrivalDue() const { return step_ >= nextArrival_; }
    // Brings a riding product's seconds ridden up to the last step.
    void CatchUp(ProductInfo& product) const;
    // Takes a riding product off the queue (it arrived while the scene was watching).
    void Remove(const ProductInfo& product);
    void Clear();
    bool empty() const { return head_ == riding_.size(); }

  private:
    struct Arrival {
        int64_t steps;
        bool known;
    };
    // Steps from `from` seconds ridden until at least `moveTime`, adding `gain` a step;
    // unknown after kLongestStretch steps.
    static Arrival StepsToArrive(float from, float gain, float moveTime);
    void ChangeStepGain(float gain);
    ProductInfo* PopFront();
    void Schedule(ProductInfo& product, Arrival a) const;
    void Insert(ProductInfo& product);
    void Erase(size_t i);
    void SortByArrival();
    void NoteFront();

    static constexpr int64_t kLongestStretch = 1 << 16;

    int64_t step_ = 0;
    float gain_ = 0.0f;
    // The arrival of a product that sets off with 0 s ridden, for gain_ and freshMoveTime_.
    Arrival fresh_{0, false};
    float freshMoveTime_ = 0.0f;
    bool freshValid_ = false;
    // Riding products by arrival step, ties in the order they set off: riding_[head_] on
    // (arrived ones are left in front of head_ until they fill half of the vector).
    std::vector<ProductInfo*> riding_;
    size_t head_ = 0;
    // The front's arrival step (the largest step when nobody rides).
    int64_t nextArrival_ = std::numeric_limits<int64_t>::max();
};

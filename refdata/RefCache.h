#pragma once
// The rows of one reference table, by key and in table order. Rows are created at start-up
// and then only pointed to: a row's address never changes, and loading a key again (the
// shop table is loaded twice) overwrites the row in place, keeping its position.
//
// Managers that walk a table "in table order" iterate the cache itself:
//     for (const RefFloor& floor : RefFloor::cacheMap) ...
// which visits keys in the order of their first appearance in the file.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/core/Lifetime.h"

template <typename V>
class RefCache {
  public:
    RefCache() = default;
    RefCache(const RefCache&) = delete;
    RefCache& operator=(const RefCache&) = delete;

    class iterator {
      public:
        using Inner = typename std::vector<std::unique_ptr<V>>::const_iterator;
        explicit iterator(Inner it) : it_(it) {}
        const V& operator*() const { return **it_; }
        const V* operator->() const { return it_->get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

      private:
        Inner it_;
    };

    iterator begin() const { return iterator(rows_.begin()); }
    iterator end() const { return iterator(rows_.end()); }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // Keys in table order, parallel to the iteration.
    const std::vector<int>& Keys() const { return keys_; }
    // The i-th row in table order.
    const V& At(size_t i) const { return *rows_[i]; }

    const V* Find(int key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : rows_[it->second].get();
    }
    bool Contains(int key) const { return index_.count(key) != 0; }

    // The row with `key`; logs `lookupError` followed by the key when there is none.
    const V* Lookup(int key, std::string_view lookupError) const {
        if (const V* row = Find(key)) return row;
        base::Log::Error(std::string(lookupError) + std::to_string(key));
        return nullptr;
    }

    // Stores a row under `key`; a key already present is overwritten in place.
    void Set(int key, V row) {
        if (!teardownRegistered_) {
            // A test's teardown empties the caches of the row classes (static storage);
            // a cache that is gone by then is skipped.
            teardownRegistered_ = true;
            engine::Lifetime::AtTeardown([this, alive = std::weak_ptr<const bool>(alive_)] {
                if (alive.lock()) Clear();
            });
        }
        auto [it, added] = index_.try_emplace(key, rows_.size());
        if (added) {
            rows_.push_back(std::make_unique<V>(std::move(row)));
            keys_.push_back(key);
        } else {
            *rows_[it->second] = std::move(row);
        }
    }

    void Clear() {
        rows_.clear();
        keys_.clear();
        index_.clear();
        teardownRegistered_ = false;
    }

  private:
    std::vector<std::unique_ptr<V>> rows_;
    std::vector<int> keys_;
    std::unordered_map<int, size_t> index_;
    bool teardownRegistered_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

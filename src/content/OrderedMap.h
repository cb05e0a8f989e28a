#pragma once
// A table that remembers the order its keys were first entered in: content file order is
// behaviour (display order, first match, the reverse order of the challenge list).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessarine::Content {

template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  // Enters a value; a key already present keeps its place and takes the new value.
  void Set(K key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }
  // The value of a key, or null.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Entries in the order their keys were first entered.
  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace Tessarine::Content

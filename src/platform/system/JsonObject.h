#pragma once
// The member list behind every JSON object of the program: members stay in the order they came
// (file order is behaviour), as in the library's ordered map, but a name is looked up through a
// sorted index once an object is large, so reading an object of n members costs n log n, not n²
// (a reply of 300,000 short members took most of a minute to read through the ordered map).
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessarine::Platform {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap : public std::vector<std::pair<const Key, T>, Allocator> {
 public:
  using key_type = Key;
  using mapped_type = T;
  using Container = std::vector<std::pair<const Key, T>, Allocator>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using value_type = typename Container::value_type;
  using key_compare = std::equal_to<>;

  IndexedOrderedMap() = default;
  explicit IndexedOrderedMap(const Allocator& alloc) : Container(alloc) {}
  template <class It>
  IndexedOrderedMap(It first, It last, const Allocator& alloc = Allocator()) : Container(alloc) {
    insert(first, last);
  }
  IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : Container(alloc) {
    insert(init.begin(), init.end());
  }

  template <class KeyType>
  std::pair<iterator, bool> emplace(KeyType&& key, T&& value) {
    if (const size_type at = Locate(key); at != NONE) return {this->begin() + Offset(at), false};
    Container::emplace_back(std::forward<KeyType>(key), std::move(value));
    Indexed(this->size() - 1);
    return {std::prev(this->end()), true};
  }

  template <class KeyType>
  T& operator[](KeyType&& key) {
    return emplace(std::forward<KeyType>(key), T{}).first->second;
  }
  template <class KeyType>
  const T& operator[](KeyType&& key) const {
    return at(std::forward<KeyType>(key));
  }

  template <class KeyType>
  T& at(const KeyType& key) {
    const size_type found = Locate(key);
    if (found == NONE) throw std::out_of_range("key not found");
    return Container::operator[](found).second;
  }
  template <class KeyType>
  const T& at(const KeyType& key) const {
    const size_type found = Locate(key);
    if (found == NONE) throw std::out_of_range("key not found");
    return Container::operator[](found).second;
  }

  template <class KeyType>
  size_type erase(const KeyType& key) {
    const size_type found = Locate(key);
    if (found == NONE) return 0;
    erase(this->begin() + Offset(found));
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    if (first == last) return first;
    const auto removed = std::distance(first, last);
    const auto offset = std::distance(this->begin(), first);
    // The members after the removed ones move down by as many places.
    for (auto it = first; it != last && !index_.empty(); ++it) index_.erase(it->first);
    for (auto& [name, at] : index_)
      if (at > static_cast<size_type>(offset)) at -= static_cast<size_type>(removed);
    // The pairs' keys are const, so the tail is moved down by rebuilding each pair in place.
    for (auto it = first; std::next(it, removed) != this->end(); ++it) {
      it->~value_type();
      new (&*it) value_type{std::move(*std::next(it, removed))};
    }
    Container::resize(this->size() - static_cast<size_type>(removed));
    if (this->size() < INDEXED_FROM) index_.clear();
    return this->begin() + offset;
  }
  void clear() noexcept {
    Container::clear();
    index_.clear();
  }

  template <class KeyType>
  size_type count(const KeyType& key) const {
    return Locate(key) == NONE ? 0 : 1;
  }
  template <class KeyType>
  iterator find(const KeyType& key) {
    const size_type found = Locate(key);
    return found == NONE ? this->end() : this->begin() + Offset(found);
  }
  template <class KeyType>
  const_iterator find(const KeyType& key) const {
    const size_type found = Locate(key);
    return found == NONE ? this->end() : this->begin() + Offset(found);
  }

  std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
  std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, T(value.second)); }
  template <typename InputIt>
  void insert(InputIt first, InputIt last) {
    for (auto it = first; it != last; ++it) insert(*it);
  }

 private:
  static constexpr size_type NONE = static_cast<size_type>(-1);
  // Below this many members a scan is quicker than the index and costs no memory.
  static constexpr size_type INDEXED_FROM = 32;

  static typename Container::difference_type Offset(size_type at) {
    return static_cast<typename Container::difference_type>(at);
  }

  template <class KeyType>
  size_type Locate(const KeyType& key) const {
    const std::string_view name(key);
    if (this->size() < INDEXED_FROM) {
      for (size_type i = 0; i < this->size(); ++i)
        if (std::string_view(Container::operator[](i).first) == name) return i;
      return NONE;
    }
    const auto found = index_.find(name);
    return found == index_.end() ? NONE : found->second;
  }

  // The member just added at position at enters the index, which is built whole once the object
  // reaches the size where it pays.
  void Indexed(size_type at) {
    if (this->size() < INDEXED_FROM) return;
    if (this->size() == INDEXED_FROM) return Reindex();
    index_.emplace(Container::operator[](at).first, at);
  }
  void Reindex() {
    index_.clear();
    if (this->size() < INDEXED_FROM) return;
    for (size_type i = 0; i < this->size(); ++i) index_.emplace(Container::operator[](i).first, i);
  }

  // Positions, not addresses: a copy or a move of the map keeps its index right.
  std::map<Key, size_type, std::less<>> index_;
};

}  // namespace Tessarine::Platform

/*
 * Keeps typed elements in one std::vector, items_, that each list owns outright. Indexed reads,
 * writes and removals go through Check, which raises the platform's out-of-range exception, and
 * Insert has its own wider bound. The phone-style names forward to the platform operations, so
 * both spellings follow the same rules. Searches and removals by value rest on IndexOf, which
 * compares with ElementEquals.
 */
#pragma once
// VList<T>: the platform's typed growable list with the phone-style names as
// aliases. Elements are stored typed; unlike Vector, FirstElement and
// LastElement of an empty list fail. Copies are independent lists.

#include <cstdint>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/util/ElementEquality.h"

namespace orvel {

template <class T>
class VList {
 public:
  using value_type = T;

  VList() = default;
  // The sign is tested before the cast, since a negative count would turn into a huge size_t. Only
  // room is reserved: VList(8) still has Count() 0, so index 0 fails.
  explicit VList(int32_t initialCapacity) {
    if (initialCapacity < 0) sys::ThrowArgumentOutOfRange("capacity");
    items_.reserve(static_cast<std::size_t>(initialCapacity));
  }
  VList(int32_t initialCapacity, int32_t /*capacityIncrement: no effect*/) : VList(initialCapacity) {}
  template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T>
  explicit VList(const R& list) {
    for (auto&& x : list) items_.push_back(x);
  }

  // The platform list's own operations.
  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
  T& operator[](int32_t index) {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
  }
  const T& operator[](int32_t index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
  }
  void Add(const T& obj) { items_.push_back(obj); }
  // The end position is allowed here: with 3 elements, index 3 appends and index 4 fails.
  void Insert(int32_t index, const T& obj) {
    if (index < 0 || index > Count()) sys::ThrowArgumentOutOfRange("index");
    items_.insert(items_.begin() + index, obj);
  }
  void RemoveAt(int32_t index) {
    Check(index);
    items_.erase(items_.begin() + index);
  }
  // Left out for int32_t elements, where it would collide with Remove(index). On such a list
  // Remove(5) drops the element at index 5, and RemoveElement(5) drops the value 5.
  bool Remove(const T& obj)
    requires(!std::is_same_v<T, int32_t>)
  {
    return RemoveElement(obj);
  }
  void Clear() noexcept { items_.clear(); }
  int32_t IndexOf(const T& obj) const {
    for (int32_t i = 0; i < Count(); ++i) {
      if (ElementEquals(items_[static_cast<std::size_t>(i)], obj)) return i;
    }
    return -1;
  }
  bool Contains(const T& obj) const { return IndexOf(obj) >= 0; }
  // Plain vector iterators with no change check: adding or removing during a walk can leave them
  // invalid.
  auto begin() noexcept { return items_.begin(); }
  auto end() noexcept { return items_.end(); }
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }

  // Phone-style aliases (element first, then index).
  void AddElement(const T& obj) { Add(obj); }
  const T& Get(int32_t index) const { return (*this)[index]; }
  const T& ElementAt(int32_t index) const { return (*this)[index]; }
  const T& FirstElement() const { return (*this)[0]; }
  // On an empty list the index becomes -1, which Check rejects.
  const T& LastElement() const { return (*this)[Count() - 1]; }
  void InsertElementAt(const T& obj, int32_t index) { Insert(index, obj); }
  void Set(const T& obj, int32_t index) { (*this)[index] = obj; }
  void SetElementAt(const T& obj, int32_t index) { (*this)[index] = obj; }
  bool IsEmpty() const noexcept { return items_.empty(); }
  int32_t Size() const noexcept { return Count(); }
  void RemoveAllElements() noexcept { Clear(); }
  // Drops only the first match: removing 7 from 7, 3, 7 leaves 3, 7.
  bool RemoveElement(const T& obj) {
    const int32_t i = IndexOf(obj);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
  }
  void Remove(int32_t index) { RemoveAt(index); }
  void RemoveElementAt(int32_t index) { RemoveAt(index); }

 private:
  void Check(int32_t index) const {
    if (index < 0 || index >= Count()) sys::ThrowArgumentOutOfRange("index");
  }
  std::vector<T> items_;
};

}  // namespace orvel

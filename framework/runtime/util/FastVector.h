#pragma once
// FastVector<T>: the growable list of the drawing and touch paths. It owns its
// storage array, whose fields are public: hot loops read `elementCount` and
// index `elementData` directly. Access is checked only against the storage's
// length (slots past the count are spare slots, readable and writable), the
// storage grows by `capacityIncrement` slots, and the `...Fast` searches
// accept only the very same element.
//
// A FastVector is an object with identity: it cannot be copied (share it
// through a shared_ptr); moving it leaves an empty list behind. No locks.

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/sys/Array.h"
#include "engine/sys/Exception.h"
#include "engine/sys/Object.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/ElementEquality.h"

namespace orvel {

namespace detail {
[[noreturn]] void ThrowFastVectorIndex();
}  // namespace detail

template <class T = sys::ObjectPtr>
class FastVector : public sys::Object {
 public:
  using value_type = T;

  int32_t capacityIncrement = 2;
  int32_t elementCount = 0;
  sys::Array<T> elementData;  // null until the first insertion
  int32_t bufSize = 0;

  FastVector() = default;
  explicit FastVector(int32_t initialCapacity) {
    if (initialCapacity >= 1) {
      elementData = sys::Array<T>(initialCapacity);
      bufSize = initialCapacity;
    }
  }
  FastVector(int32_t initialCapacity, int32_t increment) : FastVector(initialCapacity) {
    capacityIncrement = increment;
  }

  FastVector(const FastVector&) = delete;
  FastVector& operator=(const FastVector&) = delete;
  FastVector(FastVector&& o) noexcept { *this = std::move(o); }
  FastVector& operator=(FastVector&& o) noexcept {
    if (this != &o) {
      capacityIncrement = o.capacityIncrement;
      elementCount = std::exchange(o.elementCount, 0);
      elementData = std::exchange(o.elementData, sys::Array<T>());
      bufSize = std::exchange(o.bufSize, 0);
    }
    return *this;
  }

  // Adding and replacing (element first, then index).
  void AddElement(const T& obj) {
    GrowForOneMore();
    Slot(elementCount) = obj;
    ++elementCount;
  }
  void Add(const T& obj) { AddElement(obj); }
  // Indexes outside 0 to elementCount are rejected before anything changes.
  void InsertElementAt(const T& obj, int32_t index) {
    if (index < 0 || index > elementCount) detail::ThrowFastVectorIndex();
    GrowForOneMore();
    Slot(elementCount);  // the slot the last element moves into must exist
    for (int32_t i = elementCount; i > index; --i) elementData.Data()[i] = elementData.Data()[i - 1];
    elementData.Data()[index] = obj;
    ++elementCount;
  }
  void SetElementAt(const T& obj, int32_t index) { Slot(index) = obj; }

  // Reading: checked against the storage only.
  T ElementAt(int32_t index) const { return Slot(index); }
  T FirstElement() const { return Slot(0); }
  T LastElement() const { return Slot(elementCount - 1); }
  int32_t Size() const noexcept { return elementCount; }
  bool IsEmpty() const noexcept { return elementCount == 0; }
  int32_t Capacity() const noexcept { return bufSize; }
  // Copies what fits, then fails when the array is too short.
  void CopyInto(const sys::Array<T>& anArray) const {
    for (int32_t i = 0; i < elementCount; ++i) anArray[i] = elementData.Data()[i];
  }
  sys::String ToString() const override {
    return sys::Object::ToString() + sys::String(u":size=") + sys::String(std::to_string(bufSize));
  }
  int32_t GetHashCode() const override { return sys::Object::GetHashCode(); }

  // Equal-element searches: the very same element, or one that the
  // argument's own equality accepts.
  bool Contains(const T& elem) const { return IndexOf(elem, 0) >= 0; }
  int32_t IndexOf(const T& elem) const { return IndexOf(elem, 0); }
  int32_t IndexOf(const T& elem, int32_t index) const { return Find<false>(elem, index); }
  int32_t LastIndexOf(const T& elem) const { return LastIndexOf(elem, elementCount - 1); }
  int32_t LastIndexOf(const T& elem, int32_t index) const { return FindLast<false>(elem, index); }
  // Identity searches.
  bool ContainsFast(const T& elem) const { return IndexOfFast(elem, 0) >= 0; }
  int32_t IndexOfFast(const T& elem) const { return IndexOfFast(elem, 0); }
  int32_t IndexOfFast(const T& elem, int32_t index) const { return Find<true>(elem, index); }
  int32_t LastIndexOfFast(const T& elem) const { return LastIndexOfFast(elem, elementCount - 1); }
  int32_t LastIndexOfFast(const T& elem, int32_t index) const { return FindLast<true>(elem, index); }

  // Removing.
  void RemoveElementAt(int32_t index) {
    Slot(index);
    if (index >= elementCount) detail::ThrowFastVectorIndex();
    for (int32_t i = index; i < elementCount - 1; ++i) elementData.Data()[i] = elementData.Data()[i + 1];
    --elementCount;
    elementData.Data()[elementCount] = T{};
  }
  void Remove(int32_t index) { RemoveElementAt(index); }
  bool RemoveElement(const T& obj) { return RemoveFound(IndexOf(obj)); }
  bool Remove(const T& obj)
    requires(!std::is_same_v<T, int32_t>)
  {
    return RemoveElement(obj);
  }
  bool RemoveElementFast(const T& obj) { return RemoveFound(IndexOfFast(obj)); }
  void RemoveAllElements() {
    for (T& slot : elementData) slot = T{};
    elementData = sys::Array<T>();
    elementCount = 0;
    bufSize = 0;
  }
  void RemoveAll() { RemoveAllElements(); }
  void Clear() { RemoveAllElements(); }
  // Empties the list and keeps the storage with its slots as they are.
  void RemoveAllElementsKeep() noexcept { elementCount = 0; }

  // Capacity and size.
  void EnsureCapacity(int32_t /*minCapacity*/) noexcept {}  // grows only on insertion and SetSize
  void SetSize(int32_t newSize) {
    if (newSize > bufSize || newSize < elementCount) {
      sys::Array<T> fresh(newSize);  // a negative size fails here, before any change
      const int32_t keep = newSize < elementCount ? newSize : elementCount;
      if (keep > 0) JSystem::Arraycopy(elementData, 0, fresh, 0, keep);
      elementData = fresh;
      bufSize = newSize;
    }
    elementCount = newSize;
  }
  void TrimToSize() {
    if (elementCount == bufSize) return;
    if (elementCount > 0) {
      sys::Array<T> fresh(elementCount);
      JSystem::Arraycopy(elementData, 0, fresh, 0, elementCount);
      elementData = fresh;
    } else {
      elementData = sys::Array<T>();
    }
    bufSize = elementCount;
  }

  // The untyped walk over the elements 0 to elementCount - 1. The first step
  // takes the storage and the count as they are then.
  class Enumerator {
   public:
    explicit Enumerator(const FastVector* list) : list_(list) {}
    bool MoveNext() {
      if (state_ == State::NotStarted) {
        state_ = State::Yielding;
        data_ = list_->elementData;
        count_ = list_->elementCount;
      }
      if (state_ == State::Finished) return false;
      if (index_ < count_) {
        current_ = data_[index_++];
        return true;
      }
      Dispose();
      return false;
    }
    const T& Current() const { return current_; }
    [[noreturn]] void Reset() { throw sys::NotSupportedException(); }
    void Dispose() {
      state_ = State::Finished;
      data_ = sys::Array<T>();
      current_ = T{};
    }

   private:
    enum class State { NotStarted, Yielding, Finished };
    const FastVector* list_;
    State state_ = State::NotStarted;
    sys::Array<T> data_;
    int32_t count_ = 0;
    int32_t index_ = 0;
    T current_{};
  };
  Enumerator GetEnumerator() const { return Enumerator(this); }

  // for-each over the elements; the count is read at every step.
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(const FastVector* list) : list_(list) {}
    const T& operator*() const { return list_->Slot(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    void operator++(int) { ++index_; }
    bool operator==(std::default_sentinel_t) const { return index_ >= list_->elementCount; }

   private:
    const FastVector* list_ = nullptr;
    int32_t index_ = 0;
  };
  Iterator begin() const { return Iterator(this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  T& Slot(int32_t index) const {
    if (index < 0 || index >= bufSize || elementData.IsNull()) detail::ThrowFastVectorIndex();
    return elementData.Data()[index];
  }
  void GrowForOneMore() {
    if (elementCount + 1 <= bufSize) return;
    // The platform's wrapping int arithmetic; a negative length fails here.
    sys::Array<T> fresh(static_cast<int32_t>(int64_t{bufSize} + capacityIncrement));
    if (bufSize > 0) JSystem::Arraycopy(elementData, 0, fresh, 0, bufSize);
    elementData = fresh;
    bufSize = fresh.Length();
  }
  template <bool kIdentity>
  static bool Match(const T& elem, const T& slot) {
    if (SameElement(elem, slot)) return true;
    if constexpr (kIdentity) {
      return false;
    } else if constexpr (kIsObjectPtr<T>) {
      return elem && elem->Equals(slot.get());
    } else {
      return ElementEquals(elem, slot);
    }
  }
  template <bool kIdentity>
  int32_t Find(const T& elem, int32_t index) const {
    if (index >= elementCount) return -1;
    Slot(index);
    for (int32_t i = index; i < elementCount; ++i) {
      if (Match<kIdentity>(elem, elementData.Data()[i])) return i;
    }
    return -1;
  }
  template <bool kIdentity>
  int32_t FindLast(const T& elem, int32_t index) const {
    if (index < 0) return -1;
    Slot(index);
    for (int32_t i = index; i >= 0; --i) {
      if (Match<kIdentity>(elem, elementData.Data()[i])) return i;
    }
    return -1;
  }
  bool RemoveFound(int32_t index) {
    if (index < 0) return false;
    RemoveElementAt(index);
    return true;
  }
};

}  // namespace orvel

#pragma once
// Vector<T>: the framework's phone-style growable list.
//
// A Vector object is a handle on a storage list: copying a Vector gives a new
// vector object over the same storage, so changes made through either are
// seen by both and the two compare equal (equality is identity of storage,
// never element-wise). Elements that are platform objects are stored as plain
// object references, which lets a typed Vector<std::shared_ptr<U>> be viewed
// as the untyped Vector<> over the same storage; reading an element back
// through the typed view casts it (InvalidCastException for a foreign
// element). Assigning one vector to another rebinds the handle, like
// assigning a reference. A missing vector is a null shared_ptr<Vector<T>>.
//
// Capacity grows by doubling (4 for an empty storage); the capacity increment
// of the constructor is accepted and has no effect. No operation locks.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Exception.h"
#include "engine/sys/Object.h"
#include "framework/runtime/util/ElementEquality.h"
#include "framework/runtime/util/IVector.h"

namespace orvel {

namespace detail {

// How an element type is held in a vector's storage.
template <class T>
struct VectorSlot {
  using Stored = T;
  static const T& In(const T& v) { return v; }
  static T Out(const T& s) { return s; }
};

template <class U>
  requires std::is_base_of_v<sys::Object, U>
struct VectorSlot<std::shared_ptr<U>> {
  using Stored = sys::ObjectPtr;
  static sys::ObjectPtr In(const std::shared_ptr<U>& v) { return v; }
  static std::shared_ptr<U> Out(const sys::ObjectPtr& s) {
    if constexpr (std::is_same_v<U, sys::Object>) {
      return s;
    } else {
      if (!s) return nullptr;
      auto p = std::dynamic_pointer_cast<U>(s);
      if (!p) throw sys::InvalidCastException();
      return p;
    }
  }
};

[[noreturn]] void ThrowCollectionModified();

template <class S>
class VectorStorageOf final : public VectorStorage {
 public:
  const std::vector<S>& Items() const noexcept { return items_; }
  const S& At(int32_t i) const { return items_[static_cast<std::size_t>(i)]; }

  // Exactly n slots (n is at least the count).
  void SetCapacity(int32_t n) {
    if (n == capacity_) return;
    std::vector<S> fresh;
    fresh.reserve(static_cast<std::size_t>(n));
    for (auto& x : items_) fresh.push_back(std::move(x));
    items_.swap(fresh);
    capacity_ = n;
  }
  void GrowForOneMore() {
    if (count_ < capacity_) return;
    int64_t n = capacity_ == 0 ? 4 : int64_t{capacity_} * 2;
    if (n < int64_t{count_} + 1) n = int64_t{count_} + 1;
    if (n > INT32_MAX) n = INT32_MAX;
    if (n <= count_) throw sys::OutOfMemoryException();
    SetCapacity(static_cast<int32_t>(n));
  }
  void Insert(int32_t index, S v) {
    GrowForOneMore();
    items_.insert(items_.begin() + index, std::move(v));
    ++count_;
    ++version_;
  }
  void Set(int32_t index, S v) {
    items_[static_cast<std::size_t>(index)] = std::move(v);
    ++version_;
  }
  void RemoveAt(int32_t index) {
    items_.erase(items_.begin() + index);
    --count_;
    ++version_;
  }
  void Clear() {
    items_.clear();  // drops every reference; the slots stay reserved
    count_ = 0;
    ++version_;
  }

 private:
  std::vector<S> items_;
};

}  // namespace detail

template <class T = sys::ObjectPtr>
class Vector : public sys::Object, public IVector {
  using Slot = detail::VectorSlot<T>;
  using S = typename Slot::Stored;
  using Storage = detail::VectorStorageOf<S>;

 public:
  using value_type = T;

  Vector() : list_(std::make_shared<Storage>()) {}
  explicit Vector(int32_t initialCapacity) : Vector() {
    if (initialCapacity < 0) sys::ThrowArgumentOutOfRange("initialCapacity");
    list_->SetCapacity(initialCapacity);
  }
  Vector(int32_t initialCapacity, int32_t /*capacityIncrement: growth always doubles*/)
      : Vector(initialCapacity) {}

  // A new vector object over the same storage.
  Vector(const Vector&) = default;
  Vector& operator=(const Vector&) = default;

  // The untyped view of a typed vector of objects, over the same storage.
  template <class U>
    requires(std::is_same_v<T, sys::ObjectPtr> && !std::is_same_v<U, T> &&
             std::is_same_v<typename detail::VectorSlot<U>::Stored, sys::ObjectPtr>)
  Vector(const Vector<U>& typed) : list_(typed.list_) {}  // NOLINT: implicit on purpose

  // Adding, inserting, replacing (element first, then index).
  void AddElement(const T& obj) { Insert(Size(), obj); }
  void Add(const T& obj) { AddElement(obj); }
  void InsertElementAt(const T& obj, int32_t index) {
    if (index < 0 || index > Size()) sys::ThrowArgumentOutOfRange("index");
    Insert(index, obj);
  }
  void Add(int32_t index, const T& obj) { InsertElementAt(obj, index); }
  void SetElementAt(const T& obj, int32_t index) {
    CheckIndex(index);
    list_->Set(index, S(Slot::In(obj)));
  }
  void Set(const T& obj, int32_t index) { SetElementAt(obj, index); }
  // Pads with default elements or drops from the end. A negative size is
  // rejected before anything changes.
  void SetSize(int32_t newSize) {
    if (newSize < 0) sys::ThrowArgumentOutOfRange("newSize");
    while (Size() < newSize) list_->Insert(Size(), S{});
    while (Size() > newSize) list_->RemoveAt(Size() - 1);
  }

  // Reading.
  T ElementAt(int32_t index) const {
    CheckIndex(index);
    return Slot::Out(list_->At(index));
  }
  T Get(int32_t index) const { return ElementAt(index); }
  T FirstElement() const { return IsEmpty() ? T{} : Slot::Out(list_->At(0)); }
  T LastElement() const { return IsEmpty() ? T{} : Slot::Out(list_->At(Size() - 1)); }
  int32_t Size() const noexcept { return list_->Count(); }
  bool IsEmpty() const noexcept { return Size() == 0; }
  int32_t Capacity() const noexcept { return list_->Capacity(); }
  sys::Array<T> ToArray() const {
    sys::Array<T> out(Size());
    for (int32_t i = 0; i < Size(); ++i) out[i] = Slot::Out(list_->At(i));
    return out;
  }
  void CopyInto(const sys::Array<T>& anArray) const {
    if (anArray.IsNull()) return;
    const int32_t n = std::min(anArray.Length(), Size());
    for (int32_t i = 0; i < n; ++i) anArray[i] = Slot::Out(list_->At(i));
  }

  // Searching, by the elements' own equality.
  bool Contains(const T& elem) const { return IndexOf(elem) >= 0; }
  int32_t IndexOf(const T& elem) const { return IndexOf(elem, 0); }
  int32_t IndexOf(const T& elem, int32_t index) const {
    if (index < 0 || index > Size()) sys::ThrowArgumentOutOfRange("index");
    const S key(Slot::In(elem));
    for (int32_t i = index; i < Size(); ++i) {
      if (Matches(list_->At(i), key)) return i;
    }
    return -1;
  }
  int32_t LastIndexOf(const T& elem) const {
    return IsEmpty() ? -1 : LastIndexOf(elem, Size() - 1);
  }
  int32_t LastIndexOf(const T& elem, int32_t index) const {
    if (IsEmpty()) return -1;
    if (index < 0 || index >= Size()) sys::ThrowArgumentOutOfRange("index");
    const S key(Slot::In(elem));
    for (int32_t i = index; i >= 0; --i) {
      if (Matches(list_->At(i), key)) return i;
    }
    return -1;
  }

  // Removing.
  void RemoveElementAt(int32_t index) {
    CheckIndex(index);
    list_->RemoveAt(index);
  }
  void Remove(int32_t index) { RemoveElementAt(index); }
  bool RemoveElement(const T& obj) {
    const int32_t i = IndexOf(obj);
    if (i < 0) return false;
    list_->RemoveAt(i);
    return true;
  }
  // For a vector of int32 this overload would collide with Remove(index);
  // such callers use RemoveElement.
  bool Remove(const T& obj)
    requires(!std::is_same_v<T, int32_t>)
  {
    return RemoveElement(obj);
  }
  void RemoveAllElements() { list_->Clear(); }
  void Clear() { RemoveAllElements(); }

  // Capacity.
  void EnsureCapacity(int32_t minCapacity) {
    if (Capacity() < minCapacity) list_->SetCapacity(minCapacity);
  }
  void TrimToSize() { list_->SetCapacity(Size()); }

  // Platform object.
  bool Equals(const sys::Object* obj) const override {
    if (const auto* v = dynamic_cast<const IVector*>(obj)) return v->List() == List();
    return obj == this;
  }
  sys::String ToString() const override {
    return sys::String(u"System.Collections.Generic.List`1[System.Object]");
  }
  const VectorStorage* List() const override { return list_.get(); }

  // The untyped walk: each step checks that the vector has not changed since
  // the previous one.
  class Enumerator {
   public:
    explicit Enumerator(std::shared_ptr<const Storage> list) : list_(std::move(list)) {}
    bool MoveNext() {
      if (state_ == State::NotStarted) {
        state_ = State::Running;
        version_ = list_->Version();
      } else if (state_ == State::Finished) {
        return false;
      } else if (list_->Version() != version_) {
        detail::ThrowCollectionModified();
      }
      if (index_ < list_->Count()) {
        current_ = Slot::Out(list_->At(index_));
        ++index_;
        return true;
      }
      Dispose();
      return false;
    }
    const T& Current() const { return current_; }
    [[noreturn]] void Reset() { throw sys::NotSupportedException(); }
    void Dispose() {
      state_ = State::Finished;
      list_.reset();
      current_ = T{};
    }

   private:
    enum class State { NotStarted, Running, Finished };
    std::shared_ptr<const Storage> list_;
    State state_ = State::NotStarted;
    uint32_t version_ = 0;
    int32_t index_ = 0;
    T current_{};
  };
  Enumerator GetEnumerator() const { return Enumerator(list_); }

  // for-each: the step after a change fails with InvalidOperationException.
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const Storage* list, int32_t index) : list_(list), index_(index), version_(list->Version()) {}
    T operator*() const {
      if (list_->Version() != version_) detail::ThrowCollectionModified();
      return Slot::Out(list_->At(index_));
    }
    Iterator& operator++() {
      if (list_->Version() != version_) detail::ThrowCollectionModified();
      ++index_;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return index_ >= list_->Count(); }

   private:
    const Storage* list_ = nullptr;
    int32_t index_ = 0;
    uint32_t version_ = 0;
  };
  Iterator begin() const { return Iterator(list_.get(), 0); }
  std::default_sentinel_t end() const { return {}; }

 private:
  template <class>
  friend class Vector;

  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= Size()) sys::ThrowArgumentOutOfRange("index");
  }
  void Insert(int32_t index, const T& obj) { list_->Insert(index, S(Slot::In(obj))); }
  static bool Matches(const S& stored, const S& key) { return ElementEquals(stored, key); }

  std::shared_ptr<Storage> list_;
};

// Vectors are equal exactly when they share one storage.
template <class A, class B>
bool operator==(const Vector<A>& a, const Vector<B>& b) noexcept {
  return a.List() == b.List();
}

}  // namespace orvel

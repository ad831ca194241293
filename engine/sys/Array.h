#pragma once
// The platform array: fixed length, can be null, and shared by reference (a
// copy of an Array refers to the same elements, as the system's code expects
// when a callee fills a caller's buffer). Indexing is bounds-checked and raises
// IndexOutOfRangeException; any access to a null array raises
// NullReferenceException. Jagged arrays are Array<Array<T>>.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/sys/Exception.h"

namespace sys {

template <class T>
class Array {
 public:
  using value_type = T;

  Array() noexcept = default;          // null
  Array(std::nullptr_t) noexcept {}    // null
  explicit Array(int32_t length) {
    if (length < 0) throw OverflowException(u"Arithmetic operation resulted in an overflow.");
    n_ = length;
    d_ = std::make_shared<T[]>(static_cast<std::size_t>(length));
  }
  Array(std::initializer_list<T> init) : Array(static_cast<int32_t>(init.size())) {
    std::copy(init.begin(), init.end(), d_.get());
  }
  static Array From(std::span<const T> items) {
    Array a(static_cast<int32_t>(items.size()));
    std::copy(items.begin(), items.end(), a.d_.get());
    return a;
  }
  static Array From(const std::vector<T>& items) { return From(std::span<const T>(items)); }
  template <class It>
  static Array From(It first, It last) {
    std::vector<T> v(first, last);
    return From(v);
  }

  bool IsNull() const noexcept { return !d_; }
  explicit operator bool() const noexcept { return d_ != nullptr; }

  int32_t Length() const {
    if (!d_) ThrowNullReference();
    return n_;
  }
  T& operator[](int32_t i) const {
    if (!d_) ThrowNullReference();
    if (i < 0 || i >= n_) ThrowIndexOutOfRange();
    return d_[static_cast<std::size_t>(i)];
  }

  // Raw access; empty for a null array.
  T* Data() const noexcept { return d_.get(); }
  T* begin() const noexcept { return d_.get(); }
  T* end() const noexcept { return d_.get() + n_; }
  std::span<T> Span() const noexcept { return {d_.get(), static_cast<std::size_t>(n_)}; }
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  // A new array with copies of the elements (null stays null).
  Array Clone() const {
    if (!d_) return {};
    return From(std::span<const T>(d_.get(), static_cast<std::size_t>(n_)));
  }

  // True when this is the only reference to its elements, so a write to
  // them cannot be seen through another array (false for a null array).
  bool Unshared() const noexcept { return d_ && d_.use_count() == 1; }

  friend bool ReferenceEquals(const Array& a, const Array& b) noexcept { return a.d_ == b.d_; }
  // Element-wise equality; null equals only null.
  friend bool SequenceEqual(const Array& a, const Array& b) {
    if (!a.d_ || !b.d_) return !a.d_ && !b.d_;
    return a.n_ == b.n_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  std::shared_ptr<T[]> d_;
  int32_t n_ = 0;
};

using ByteArray = Array<uint8_t>;
using IntArray = Array<int32_t>;
using LongArray = Array<int64_t>;
using ShortArray = Array<int16_t>;
using FloatArray = Array<float>;
using BoolArray = Array<bool>;
using CharArray = Array<char16_t>;
using StringArray = Array<String>;

}  // namespace sys

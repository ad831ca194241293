#pragma once
// ArrayUtil: copying, growing, shrinking, filling and comparing arrays;
// linear search, a stable bubble sort and a non-recursive quick sort over
// any indexable list (sys::Array, Vector, VList, std::vector), driven by the
// caller's comparison and optionally the caller's swap; shuffling; the
// extremes of int arrays; the bounding box of a grid's non-empty cells.
//
// Every call keeps its own working state, so the sorts are re-entrant and
// may run on several threads at once (on different lists).

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IComparable.h"
#include "engine/sys/Random.h"
#include "engine/sys/String.h"
#include "framework/runtime/util/ElementEquality.h"
#include "framework/runtime/util/FastVector.h"
#include "framework/runtime/util/JTool.h"
#include "framework/runtime/util/VList.h"
#include "framework/runtime/util/Vector.h"

namespace orvel {

namespace detail {

// Uniform access to the lists ArrayUtil works on. Out-of-range indexes fail
// with the list's own error.
template <class L>
struct ListAccess;

template <class T>
struct ListAccess<sys::Array<T>> {
  using Elem = T;
  static bool IsNull(const sys::Array<T>& l) noexcept { return l.IsNull(); }
  static int32_t Count(const sys::Array<T>& l) { return l.Length(); }
  static T Get(const sys::Array<T>& l, int32_t i) { return l[i]; }
  static void Set(const sys::Array<T>& l, int32_t i, const T& v) { l[i] = v; }
};

template <class T>
struct ListAccess<Vector<T>> {
  using Elem = T;
  static bool IsNull(const Vector<T>&) noexcept { return false; }
  static int32_t Count(const Vector<T>& l) { return l.Size(); }
  static T Get(const Vector<T>& l, int32_t i) { return l.ElementAt(i); }
  static void Set(Vector<T>& l, int32_t i, const T& v) { l.SetElementAt(v, i); }
};

template <class T>
struct ListAccess<VList<T>> {
  using Elem = T;
  static bool IsNull(const VList<T>&) noexcept { return false; }
  static int32_t Count(const VList<T>& l) { return l.Count(); }
  static T Get(const VList<T>& l, int32_t i) { return l[i]; }
  static void Set(VList<T>& l, int32_t i, const T& v) { l[i] = v; }
};

template <class T, class A>
struct ListAccess<std::vector<T, A>> {
  using Elem = T;
  static bool IsNull(const std::vector<T, A>&) noexcept { return false; }
  static int32_t Count(const std::vector<T, A>& l) { return static_cast<int32_t>(l.size()); }
  static T Get(const std::vector<T, A>& l, int32_t i) {
    Check(l, i);
    return l[static_cast<std::size_t>(i)];
  }
  static void Set(std::vector<T, A>& l, int32_t i, const T& v) {
    Check(l, i);
    l[static_cast<std::size_t>(i)] = v;
  }
  static void Check(const std::vector<T, A>& l, int32_t i) {
    if (i < 0 || i >= Count(l)) sys::ThrowArgumentOutOfRange("index");
  }
};

template <class L>
using ListOf = ListAccess<std::remove_cvref_t<L>>;
template <class L>
using ElemOf = typename ListOf<L>::Elem;

// A callable (element, key) -> bool, as opposed to a comparison.
template <class F, class T, class K>
constexpr bool IsEqualsTest() {
  if constexpr (std::is_invocable_v<const F&, const T&, const K&>) {
    return std::is_same_v<std::invoke_result_t<const F&, const T&, const K&>, bool>;
  } else {
    return false;
  }
}
template <class F, class T, class K>
inline constexpr bool kIsEqualsTest = IsEqualsTest<F, T, K>();

[[noreturn]] void ThrowNoCompareMethod();
[[noreturn]] void ThrowNotComparable();

template <class T>
int64_t Sign(const T& x, const T& y) {
  if constexpr (std::is_floating_point_v<T>) {
    // The platform's order of floating values: NaN first, NaN equals NaN.
    if (x < y) return -1;
    if (x > y) return 1;
    if (x == y) return 0;
    if (x != x) return y != y ? 0 : -1;
    return 1;
  } else {
    const auto c = x <=> y;
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
}

}  // namespace detail

class ArrayUtil {
 public:
  ArrayUtil() = delete;

  template <class T>
  using CompareMethod = std::function<int64_t(const T& x, const T& y)>;
  template <class TVal, class TKey>
  using EqualsMethod = std::function<bool(const TVal& x, const TKey& y)>;
  using ChangeMethod = std::function<void(int32_t x, int32_t y)>;
  using CheckTrimMethod = std::function<bool(int32_t xi, int32_t yi)>;

  // ---- Arrays ----

  template <class T>
  static sys::Array<T> Copy(const sys::Array<T>& ary) {
    return ary.Clone();
  }
  template <class T>
  static sys::Array<T> Expand(const sys::Array<T>& ary, int32_t newLength) {
    const int32_t oldLength = ary.Length();
    sys::Array<T> out(newLength);
    std::copy_n(ary.Data(), std::min(oldLength, newLength), out.Data());
    return out;
  }
  template <class T>
  static sys::Array<T> Insert(const sys::Array<T>& ary, int32_t index, const T& item) {
    if (ary.IsNull()) return {};
    const int32_t n = ary.Length();
    if (index < 0 || index > n) sys::ThrowIndexOutOfRange();
    sys::Array<T> out(n + 1);
    std::copy_n(ary.Data(), index, out.Data());
    out[index] = item;
    std::copy(ary.Data() + index, ary.Data() + n, out.Data() + index + 1);
    return out;
  }
  template <class T>
  static sys::Array<T> Add(const sys::Array<T>& ary, const T& item) {
    if (ary.IsNull()) return {};
    return Insert(ary, ary.Length(), item);
  }
  template <class T>
  static sys::Array<T> Remove(const sys::Array<T>& ary, int32_t index) {
    if (ary.IsNull()) return {};
    const int32_t n = ary.Length();
    if (index < 0 || index >= n) sys::ThrowIndexOutOfRange();
    sys::Array<T> out(n - 1);
    std::copy_n(ary.Data(), index, out.Data());
    std::copy(ary.Data() + index + 1, ary.Data() + n, out.Data() + index);
    return out;
  }
  // Same array or both null; otherwise element by element with the
  // elements' own equality.
  template <class T>
  static bool Equals(const sys::Array<T>& a, const sys::Array<T>& b) {
    if (ReferenceEquals(a, b)) return true;
    if (a.IsNull() || b.IsNull() || a.Length() != b.Length()) return false;
    for (int32_t i = 0; i < a.Length(); ++i) {
      if (!ElementEquals(a.Data()[i], b.Data()[i])) return false;
    }
    return true;
  }
  // Every element becomes `value` (arrays and the other lists alike).
  template <class L>
  static void Init(L&& ary, const detail::ElemOf<L>& value) {
    using A = detail::ListOf<L>;
    if (A::IsNull(ary)) sys::ThrowNullReference();
    const int32_t n = A::Count(ary);
    for (int32_t i = 0; i < n; ++i) A::Set(ary, i, value);
  }
  template <class T>
  static T MakeArray(const sys::IntArray& counts) {
    return JTool::MakeArray<T>(counts);
  }

  static int32_t GetHigh(const sys::IntArray& ary);
  static int32_t GetLow(const sys::IntArray& ary);
  static int32_t GetHighIndex(const sys::IntArray& ary);
  static int32_t GetLowIndex(const sys::IntArray& ary);
  static sys::IntArray GetHighIndices(const sys::IntArray& ary);
  static sys::IntArray GetLowIndices(const sys::IntArray& ary);

  // ---- Lists ----

  // The default comparison of a list: texts with nulls first; otherwise the
  // natural order of element 0's kind; otherwise an error asking for a
  // comparison function. Each is made once per element type.
  template <class L>
  static const CompareMethod<detail::ElemOf<L>>& GetCompareMethod(const L& ary) {
    using T = detail::ElemOf<L>;
    using A = detail::ListOf<L>;
    if constexpr (std::is_same_v<T, sys::String>) {
      static const CompareMethod<T> text = [](const sys::String& x, const sys::String& y) -> int64_t {
        if (x.IsNull()) return y.IsNull() ? 0 : -1;
        if (y.IsNull()) return 1;
        return detail::Sign(x, y);
      };
      return text;
    } else if constexpr (kIsObjectPtr<T>) {
      static const CompareMethod<T> natural = [](const T& x, const T& y) -> int64_t {
        if (!x) sys::ThrowNullReference();
        const auto* c = dynamic_cast<const sys::IComparable*>(x.get());
        if (!c) detail::ThrowNotComparable();
        const int32_t r = c->CompareTo(y.get());
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
      };
      if (A::IsNull(ary) || A::Count(ary) == 0) detail::ThrowNoCompareMethod();
      const T first = A::Get(ary, 0);
      if (!first || !dynamic_cast<const sys::IComparable*>(first.get())) detail::ThrowNoCompareMethod();
      return natural;
    } else if constexpr (std::is_arithmetic_v<T> ||
                         (std::three_way_comparable<T> && !IsSharedPtr<T>::value)) {
      static const CompareMethod<T> natural = [](const T& x, const T& y) { return detail::Sign(x, y); };
      if (A::IsNull(ary) || A::Count(ary) == 0) detail::ThrowNoCompareMethod();
      return natural;
    } else {
      detail::ThrowNoCompareMethod();
    }
  }

  // Stable bubble sort of the whole list, or of `length` elements from
  // `index` (-1: to the end). A missing comparison takes the list's default.
  // With a ChangeMethod every exchange of the bubble sort is made by calling
  // it; without one the same order comes from a stable O(n log n) sort.
  template <class L>
  static void Sort(L&& ary, const CompareMethod<detail::ElemOf<L>>& compare,
                   const ChangeMethod& change = nullptr) {
    if (detail::ListOf<L>::IsNull(ary)) return;
    Sort(ary, 0, detail::ListOf<L>::Count(ary), compare, change);
  }
  template <class L>
  static void Sort(L&& ary, int32_t index, int32_t length, const CompareMethod<detail::ElemOf<L>>& compare,
                   const ChangeMethod& change = nullptr) {
    using A = detail::ListOf<L>;
    using T = detail::ElemOf<L>;
    const auto* cmp = Prepare(ary, index, length, compare);
    if (!cmp) return;
    const int32_t last = index + length - 1;
    if (change) {
      // The caller sees every exchange, so they are the bubble sort's own.
      for (int32_t i = index; i < last; ++i) {
        for (int32_t j = last; j > i; --j) {
          if ((*cmp)(A::Get(ary, j - 1), A::Get(ary, j)) > 0) change(j - 1, j);
        }
      }
      return;
    }
    if (length < 2) return;
    // Only the order is seen: a stable merge sort that puts an element before
    // one to its left only when the bubble sort's test (the left one compared
    // with the right one is positive) says so gives the same order in
    // O(n log n).
    std::vector<T> items;
    items.reserve(static_cast<std::size_t>(length));
    for (int32_t i = index; i <= last; ++i) items.push_back(A::Get(ary, i));
    std::stable_sort(items.begin(), items.end(),
                     [cmp](const T& right, const T& left) { return (*cmp)(left, right) > 0; });
    for (int32_t i = 0; i < length; ++i) A::Set(ary, index + i, items[static_cast<std::size_t>(i)]);
  }

  // Non-recursive quick sort (not stable); each call has its own stack.
  template <class L>
  static void QuickSort(L&& ary, const CompareMethod<detail::ElemOf<L>>& compare,
                        const ChangeMethod& change = nullptr) {
    if (detail::ListOf<L>::IsNull(ary)) return;
    QuickSort(ary, 0, detail::ListOf<L>::Count(ary), compare, change);
  }
  template <class L>
  static void QuickSort(L&& ary, int32_t index, int32_t length, const CompareMethod<detail::ElemOf<L>>& compare,
                        const ChangeMethod& change = nullptr) {
    using A = detail::ListOf<L>;
    using T = detail::ElemOf<L>;
    const auto* cmp = Prepare(ary, index, length, compare);
    if (!cmp) return;
    std::vector<std::pair<int32_t, int32_t>> stack;
    stack.emplace_back(index, index + length - 1);
    while (!stack.empty()) {
      const auto [l, r] = stack.back();
      stack.pop_back();
      if (l == r) continue;
      int32_t k = l + 1;
      int64_t first = 0;
      for (; k <= r; ++k) {
        first = (*cmp)(A::Get(ary, l), A::Get(ary, k));
        if (first != 0) break;
      }
      if (k > r) continue;
      const T p = first < 0 ? A::Get(ary, k) : A::Get(ary, l);
      int32_t i = l;
      int32_t j = r;
      while (i <= j) {
        while (i <= r && (*cmp)(A::Get(ary, i), p) < 0) ++i;
        while (j >= l && (*cmp)(A::Get(ary, j), p) >= 0) --j;
        if (i > j) break;
        Swap(ary, i, j, change);
        ++i;
        --j;
      }
      stack.emplace_back(i, r);
      stack.emplace_back(l, i - 1);
    }
  }

  // The first index whose element matches `key`, or -1. `match` is either a
  // comparison (a match compares as 0; a missing one takes the list's
  // default) or an equality test (element, key) -> bool.
  template <class L, class K, class F>
  static int32_t Search(const L& ary, const K& key, const F& match) {
    if (detail::ListOf<L>::IsNull(ary)) return -1;
    return Search(ary, key, 0, detail::ListOf<L>::Count(ary), match);
  }
  template <class L, class K, class F>
  static int32_t Search(const L& ary, const K& key, int32_t index, int32_t length, const F& match) {
    using A = detail::ListOf<L>;
    using T = detail::ElemOf<L>;
    if constexpr (detail::kIsEqualsTest<F, T, K>) {
      if (length == -1 && !A::IsNull(ary)) length = A::Count(ary) - index;
      if (A::IsNull(ary) || length <= 0) return -1;
      if constexpr (requires { match == nullptr; }) {
        if (match == nullptr) sys::ThrowNullReference();
      }
      for (int32_t i = index; i < index + length; ++i) {
        if (match(A::Get(ary, i), key)) return i;
      }
      return -1;
    } else {
      const CompareMethod<T> given = ToCompare<T>(match);
      const auto* cmp = Prepare(ary, index, length, given);
      if (!cmp) return -1;
      const T k(key);
      for (int32_t i = index; i < index + length; ++i) {
        if ((*cmp)(A::Get(ary, i), k) == 0) return i;
      }
      return -1;
    }
  }

  // Reorders the list at random (every order equally likely), from a fresh
  // clock-seeded generator that no other code draws from.
  template <class L>
  static void Shuffle(L&& ary) {
    using A = detail::ListOf<L>;
    if (A::IsNull(ary)) sys::ThrowNullReference();
    sys::Random random;
    for (int32_t i = A::Count(ary) - 1; i > 0; --i) {
      const int32_t j = random.Next(i + 1);
      if (j != i) SwapElements(ary, i, j);
    }
  }

  // Swaps two elements.
  template <class T>
  static void Change(Vector<T>& list, int32_t index1, int32_t index2) {
    T tmp = list.ElementAt(index1);
    list.SetElementAt(list.ElementAt(index2), index1);
    list.SetElementAt(tmp, index2);
  }
  // Swaps two slots of the storage directly: only the storage's bounds count.
  template <class T>
  static void Change(FastVector<T>& list, int32_t index1, int32_t index2) {
    std::swap(list.elementData[index1], list.elementData[index2]);
  }
  template <class L>
  static void Change(L&& list, int32_t index1, int32_t index2) {
    SwapElements(list, index1, index2);
  }

  // The bounding box of the cells for which `method` answers false (not
  // empty) in a width by height grid; (-1, -1, 1, 1) when there is none.
  // RectT is built as RectT(x, y, width, height).
  template <class RectT>
  static RectT GetTrimArea(int32_t width, int32_t height, const CheckTrimMethod& method) {
    if (!method) sys::ThrowNullReference();
    const auto [x, y, w, h] = TrimArea(width, height, method);
    return RectT(x, y, w, h);
  }

 private:
  struct Area {
    int32_t x, y, width, height;
  };
  static Area TrimArea(int32_t width, int32_t height, const CheckTrimMethod& method);

  template <class T, class F>
  static CompareMethod<T> ToCompare(const F& f) {
    if constexpr (std::is_same_v<F, std::nullptr_t>) {
      return nullptr;
    } else {
      return CompareMethod<T>(f);
    }
  }

  // Range preparation of the sorts and searches: the comparison to use, or
  // null when there is nothing to do (then no default is looked up).
  template <class L>
  static const CompareMethod<detail::ElemOf<L>>* Prepare(const L& ary, int32_t index, int32_t& length,
                                                         const CompareMethod<detail::ElemOf<L>>& compare) {
    using A = detail::ListOf<L>;
    if (length == -1 && !A::IsNull(ary)) length = A::Count(ary) - index;
    if (A::IsNull(ary) || length <= 0) return nullptr;
    if (compare) return &compare;
    return &GetCompareMethod(ary);
  }

  template <class L>
  static void Swap(L& ary, int32_t i, int32_t j, const ChangeMethod& change) {
    if (change) {
      change(i, j);
    } else {
      SwapElements(ary, i, j);
    }
  }
  template <class L>
  static void SwapElements(L& ary, int32_t i, int32_t j) {
    using A = detail::ListOf<L>;
    auto tmp = A::Get(ary, i);
    A::Set(ary, i, A::Get(ary, j));
    A::Set(ary, j, tmp);
  }
};

}  // namespace orvel

/*
 * Finds the extremes of int arrays and the bounds of a grid's non-empty cells, and raises the
 * errors for comparisons that cannot be made. The index functions work in two passes: GetHigh or
 * GetLow finds the value, then a helper looks for its positions. The first pass also rejects a
 * null array before the helper touches it.
 */
#include "framework/runtime/util/ArrayUtil.h"

namespace orvel {

namespace detail {

void ThrowNoCompareMethod() { throw sys::Exception(sys::String(u"比較メソッドを指定してください。")); }

void ThrowNotComparable() {
  throw sys::ArgumentException(sys::String(u"At least one object must implement IComparable."));
}

}  // namespace detail

int32_t ArrayUtil::GetHigh(const sys::IntArray& ary) {
  if (ary.IsNull()) sys::ThrowNullReference();
  // Starting from the smallest int lets any element replace it; an empty array returns this start
  // value.
  int32_t high = std::numeric_limits<int32_t>::min();
  for (int32_t v : ary.Span()) high = std::max(high, v);
  return high;
}

int32_t ArrayUtil::GetLow(const sys::IntArray& ary) {
  if (ary.IsNull()) sys::ThrowNullReference();
  int32_t low = std::numeric_limits<int32_t>::max();
  for (int32_t v : ary.Span()) low = std::min(low, v);
  return low;
}

namespace {
int32_t FirstIndexOf(const sys::IntArray& ary, int32_t value) {
  for (int32_t i = 0; i < ary.Length(); ++i) {
    if (ary.Data()[i] == value) return i;
  }
  // Reached for an empty array, so GetHighIndex and GetLowIndex then return -1.
  return -1;
}
// Keeps duplicates in ascending order: for {5, 2, 5} and the value 5 it returns {0, 2}.
sys::IntArray IndicesOf(const sys::IntArray& ary, int32_t value) {
  std::vector<int32_t> found;
  for (int32_t i = 0; i < ary.Length(); ++i) {
    if (ary.Data()[i] == value) found.push_back(i);
  }
  return sys::IntArray::From(found);
}
}  // namespace

int32_t ArrayUtil::GetHighIndex(const sys::IntArray& ary) { return FirstIndexOf(ary, GetHigh(ary)); }
int32_t ArrayUtil::GetLowIndex(const sys::IntArray& ary) { return FirstIndexOf(ary, GetLow(ary)); }
sys::IntArray ArrayUtil::GetHighIndices(const sys::IntArray& ary) { return IndicesOf(ary, GetHigh(ary)); }
sys::IntArray ArrayUtil::GetLowIndices(const sys::IntArray& ary) { return IndicesOf(ary, GetLow(ary)); }

// Scans inward from each of the four sides and stops at the first column or row holding a cell for
// which the method answers false. A cell may be asked about several times, so the method must
// answer consistently during the call.
ArrayUtil::Area ArrayUtil::TrimArea(int32_t width, int32_t height, const CheckTrimMethod& method) {
  auto column = [&](int32_t x) {
    for (int32_t y = 0; y < height; ++y) {
      if (!method(x, y)) return true;
    }
    return false;
  };
  auto row = [&](int32_t y) {
    for (int32_t x = 0; x < width; ++x) {
      if (!method(x, y)) return true;
    }
    return false;
  };
  int32_t left = -1, right = -1, top = -1, bottom = -1;
  for (int32_t x = 0; x < width && left < 0; ++x) {
    if (column(x)) left = x;
  }
  for (int32_t x = width - 1; x >= 0 && right < 0; --x) {
    if (column(x)) right = x;
  }
  for (int32_t y = 0; y < height && top < 0; ++y) {
    if (row(y)) top = y;
  }
  for (int32_t y = height - 1; y >= 0 && bottom < 0; --y) {
    if (row(y)) bottom = y;
  }
  // Both edges are inclusive, hence the + 1: columns 2 to 4 give a width of 3. With no hit, -1 -
  // (-1) + 1 leaves a size of 1.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace orvel

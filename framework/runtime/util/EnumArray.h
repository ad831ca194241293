#pragma once
// Fixed-size arrays with one slot for each number the values of an
// enumeration can take, indexed by a plain int32 or by a value of the
// enumeration.
//
// C++ cannot list an enumeration's values, so each enumeration used here
// lists them itself: a function OrvelEnumValues(E) in the enumeration's own
// namespace (found by argument-dependent look-up) that returns any range of
// the values, written next to the enumeration:
//
//   enum class Slot { Head = 0, Body = 1, Charm = 5 };
//   constexpr std::array<Slot, 3> OrvelEnumValues(Slot) { return {Slot::Head, Slot::Body, Slot::Charm}; }
//
// A slot belongs to the value whose underlying 32-bit number is its index (not
// its position in the list), so the array above has 6 slots, 2 to 4 unused.
//
// Sizes: EnumArray<>::GetLength<E>() is the largest number of any value plus
// one, starting from 0 (0 for no values or negative values only). A type that
// is not an enumeration, or one wider than 32 bits, is refused at compile time.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "framework/runtime/lang/Base.h"

namespace orvel {

// An enumeration whose values are listed for the enum-indexed arrays.
template <class E>
concept ListedEnum = std::is_enum_v<E> && sizeof(std::underlying_type_t<E>) <= sizeof(int32_t) &&
                     requires(E e) { OrvelEnumValues(e); };

// The tag of the constructor that adopts the caller's array instead of
// copying it.
struct EnumArrayAdoptTag {
  explicit EnumArrayAdoptTag() = default;
};
inline constexpr EnumArrayAdoptTag EnumArrayAdopt{};

template <class T = void, class U = void>
class EnumArray;

// The size rule of the enum-indexed arrays.
template <>
class EnumArray<void, void> {
 public:
  EnumArray() = delete;

  template <ListedEnum T>
  static constexpr int32_t GetLength() {
    int32_t length = 0;
    for (const T value : OrvelEnumValues(T{})) length = std::max(length, static_cast<int32_t>(value) + 1);
    return length;
  }
};

template <class T, class U>
class EnumArray : public sys::Object {
  static_assert(ListedEnum<T>, "EnumArray needs an enumeration of 32-bit numbers that lists its values");

 public:
  using value_type = U;

  // GetLength<T>() slots, each U's default (0, or a null text).
  EnumArray() : ary_(EnumArray<>::GetLength<T>()) {}
  // As above, then slot i = values[i] for every i below both lengths; values
  // is not kept (NullReferenceException for a null array).
  explicit EnumArray(const Array<U>& values) : EnumArray() {
    const int32_t n = std::min(values.Length(), ary_.Length());
    std::copy(values.begin(), values.begin() + n, ary_.begin());
  }
  // Shares the caller's array itself, at its own length, whatever that is.
  EnumArray(EnumArrayAdoptTag, Array<U> values) : ary_(std::move(values)) {}

  // An object: copied only through Clone().
  EnumArray(const EnumArray&) = delete;
  EnumArray& operator=(const EnumArray&) = delete;
  ~EnumArray() override = default;

  // IndexOutOfRangeException outside 0 .. Length() - 1.
  U& operator[](int32_t index) const { return ary_[index]; }
  U& operator[](T value) const { return ary_[static_cast<int32_t>(value)]; }

  int32_t Length() const { return ary_.Length(); }
  virtual int32_t Count() const { return ary_.Length(); }
  // The slots are their own synchronisation object; nothing here locks.
  virtual Array<U> SyncRoot() const { return ary_; }
  virtual bool IsSynchronized() const { return false; }

  // Always a plain EnumArray<T, U> of GetLength<T>() slots, whatever this is,
  // holding the same slot values. IndexOutOfRangeException when this array was
  // adopted at a greater length.
  virtual std::shared_ptr<EnumArray<T, U>> Clone() const {
    auto copy = std::make_shared<EnumArray<T, U>>();
    for (int32_t i = 0; i < ary_.Length(); ++i) (*copy)[i] = ary_[i];
    return copy;
  }

  // Copies every slot into array from index: ArgumentNullException for a null
  // array, ArgumentOutOfRangeException for a negative index, ArgumentException
  // when the slots do not fit.
  virtual void CopyTo(const Array<U>& array, int32_t index) const {
    if (array.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'destinationArray')");
    if (index < 0) sys::ThrowArgumentOutOfRange("destinationIndex");
    if (array.Length() - index < ary_.Length()) {
      throw sys::ArgumentException(u"Destination array was not long enough. Check the destination index, length, and the array's lower bounds.");
    }
    std::copy(ary_.begin(), ary_.end(), array.begin() + index);
  }

  void Clear() { std::fill(ary_.begin(), ary_.end(), U{}); }
  void Init(U value) { std::fill(ary_.begin(), ary_.end(), value); }

  // Every slot in index order (range-for).
  U* begin() const { return ary_.begin(); }
  U* end() const { return ary_.end(); }

 protected:
  Array<U> ary_;
};

}  // namespace orvel

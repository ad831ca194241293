#pragma once
// The byte conventions of every stored record and payload, and the readers
// and writers of its primitives: big-endian numbers without padding, booleans
// as one byte, byte arrays and texts behind a signed 32-bit length with -1 for
// a missing one. A reader that meets the end of the data raises EOFException
// ("request[n] read[k]"); nothing is filled in by default.

//
// On top of the primitives: arrays of any element type and depth behind a
// count of 1, 2, 4 or 8 bytes, serialisable objects behind a presence byte
// (1 present, 0 missing), values by their C++ type, enumerations, the
// geometry values with a marker for the empty value, fixed-point numbers, the
// "VER" version mark and the final-deserialise hooks. Counts and lengths read
// from bytes are checked against what remains before anything is allocated.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "framework/runtime/type/FixedFloat.h"

namespace orvel {

class Point;
class PointF;
class Location;
class Circle;
class CircleF;
class Cylinder;
class CylinderF;
class Rect;
class RectF;
class Size;
class SizeF;
class Vector3D;

// The scope of a version read by StreamUtil::ReadVersion: while it lives, the
// stream's Version() is the version found; leaving the scope (or Dispose)
// pops it once. One made without a stream does nothing.
class [[nodiscard]] VersionObject {
 public:
  VersionObject() = default;
  explicit VersionObject(std::shared_ptr<InputStream> stream) : stream_(std::move(stream)) {}
  VersionObject(VersionObject&& o) noexcept : stream_(std::move(o.stream_)) {}
  VersionObject& operator=(VersionObject&& o) noexcept {
    if (this != &o) {
      Dispose();
      stream_ = std::move(o.stream_);
    }
    return *this;
  }
  VersionObject(const VersionObject&) = delete;
  VersionObject& operator=(const VersionObject&) = delete;
  ~VersionObject() { Dispose(); }

  // Pops the stream's version and forgets the stream; a second call does nothing.
  void Dispose() noexcept {
    if (auto s = std::move(stream_)) s->PopVersion();
  }
  const std::shared_ptr<InputStream>& Stream() const { return stream_; }

 private:
  std::shared_ptr<InputStream> stream_;
};

// Names of an enumeration for WriteEnum / ReadEnum. An enumeration gets names
// by a function found by argument-dependent lookup next to it:
//   std::span<const EnumName<MyEnum>> OrvelEnumNames(MyEnum);
// Without one its values travel as decimal numbers.
template <class E>
struct EnumName {
  E value;
  std::u16string_view name;
};

namespace detail {

template <class T>
struct ArrayTraits : std::false_type {};
template <class E>
struct ArrayTraits<sys::Array<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct SharedTraits : std::false_type {};
template <class U>
struct SharedTraits<std::shared_ptr<U>> : std::true_type {
  using Pointee = U;
};

template <class T>
inline constexpr bool kIsArray = ArrayTraits<T>::value;
template <class T>
inline constexpr bool kIsShared = SharedTraits<T>::value;

template <class T, class... U>
inline constexpr bool kOneOf = (std::is_same_v<T, U> || ...);

template <class T>
inline constexpr bool kIs1 = kOneOf<T, bool, uint8_t, int8_t>;
template <class T>
inline constexpr bool kIs2 = kOneOf<T, int16_t, uint16_t>;
template <class T>
inline constexpr bool kIs4 = kOneOf<T, int32_t, uint32_t, float>;
template <class T>
inline constexpr bool kIs8 = kOneOf<T, int64_t, uint64_t, double>;

template <class T>
concept SharedSerializable = kIsShared<T> && SerializableObject<typename SharedTraits<T>::Pointee>;

template <class T>
constexpr bool ElementSupported() {
  if constexpr (kIsArray<T>) {
    return ElementSupported<typename ArrayTraits<T>::Element>();
  } else {
    return kIs1<T> || kIs2<T> || kIs4<T> || kIs8<T> || std::is_same_v<T, String> || std::is_enum_v<T> ||
           std::is_same_v<T, FixedFloat> || SerializableObject<T> || SharedSerializable<T>;
  }
}

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) { OrvelEnumNames(e); };

template <class>
inline constexpr bool kAlwaysFalse = false;

}  // namespace detail

// The fixed fields of a record (bytes, shorts and ints, big-endian) taken
// in one read when the stream knows it holds all `bytes` of them, else one
// by one through StreamUtil, whose error then names the field where the
// bytes end: the same values and the same bytes taken either way. At most
// 64 bytes are taken at once; a longer block is read field by field. The
// stream is the caller's and outlives the block.
class FieldBlock {
 public:
  FieldBlock(const InputStreamPtr& stream, int32_t bytes);
  int32_t Byte();
  int32_t Short();
  int32_t Int();

 private:
  const InputStreamPtr& stream_;
  std::array<uint8_t, 64> bytes_{};
  std::size_t at_ = 0;
  bool whole_ = false;
};

class StreamUtil {
 public:
  // Marks of an empty geometry value.
  static constexpr int32_t INT_NULL = 123456789;
  static const float FLOAT_NULL;   // bit pattern 0x4CEB79A3 (123456792.0f)
  static constexpr double DOUBLE_NULL = 123456789.0;

  // Readers.
  // Exactly `size` bytes: -1 gives a missing array, 0 an empty one; any other
  // negative size is damaged data (sys::OverflowException). A read that meets
  // the end raises EOFException after taking the bytes that were there.
  static ByteArray Read(const InputStreamPtr& stream, int32_t size);
  // The same into buf from index 0; returns buf (untouched for any size below
  // 1 other than -1, which gives a missing array).
  static ByteArray Read(const InputStreamPtr& stream, const ByteArray& buf, int32_t size);
  // Everything up to the end of the data.
  static ByteArray Read(const InputStreamPtr& stream);
  // size true: a 32-bit length, then that many bytes; false: Read(stream).
  static ByteArray Read(const InputStreamPtr& stream, bool size);
  static int8_t ReadByte(const InputStreamPtr& stream);
  static uint8_t ReadUnsignedByte(const InputStreamPtr& stream);
  // True only for the byte 1.
  static bool ReadBoolean(const InputStreamPtr& stream);
  static int16_t ReadShort(const InputStreamPtr& stream);
  static int16_t ReadShortLE(const InputStreamPtr& stream);
  static uint16_t ReadUnsignedShort(const InputStreamPtr& stream);
  static int32_t ReadInt(const InputStreamPtr& stream);
  // out.size() ints, each as ReadInt reads it (the same values, the same
  // bytes taken and the same end-of-data error where the bytes run out),
  // asked of the stream in blocks instead of one by one.
  static void ReadInts(const InputStreamPtr& stream, std::span<int32_t> out);
  static int32_t ReadIntLE(const InputStreamPtr& stream);
  static uint32_t ReadUnsignedInt(const InputStreamPtr& stream);
  static int64_t ReadLong(const InputStreamPtr& stream);
  static int64_t ReadLongLE(const InputStreamPtr& stream);
  static uint64_t ReadUnsignedLong(const InputStreamPtr& stream);
  static float ReadFloat(const InputStreamPtr& stream);
  // A 32-bit integer holding the value times 10000.
  static float ReadFloat_iOS_OLD(const InputStreamPtr& stream);
  static double ReadDouble(const InputStreamPtr& stream);
  // A length-prefixed text decoded with detection (UTF-8, else Shift_JIS),
  // through SaveTextTranslation::Translate while Config::SAVEDATA_LOCALIZE is on.
  static String ReadString(const InputStreamPtr& stream);

  // Writers.
  static void Write(const OutputStreamPtr& os, const ByteArray& data, bool size);
  static void Write(const OutputStreamPtr& os, const ByteArray& data);
  static void WriteByte(const OutputStreamPtr& os, int8_t data);
  static void WriteByte(const OutputStreamPtr& os, uint8_t data);
  static void WriteBoolean(const OutputStreamPtr& os, bool data);
  static void WriteShort(const OutputStreamPtr& os, int16_t data);
  static void WriteShort(const OutputStreamPtr& os, uint16_t data);
  static void WriteInt(const OutputStreamPtr& os, int32_t data);
  static void WriteInt(const OutputStreamPtr& os, uint32_t data);
  static void WriteLong(const OutputStreamPtr& os, int64_t data);
  static void WriteLong(const OutputStreamPtr& os, uint64_t data);
  static void WriteFloat(const OutputStreamPtr& os, float data);
  static void WriteDouble(const OutputStreamPtr& os, double data);
  // UTF-8 behind a 32-bit length; a missing text is written as -1. While
  // Config::SAVEDATA_LOCALIZE is on, the text goes to SaveTextTranslation::Collect.
  static void WriteString(const OutputStreamPtr& os, const String& data);

  // ---- Identifiers ----
  // A 32-bit integer: -1 for a missing object, else the identifier the
  // application's common control assigns to it (CommonControl::ToId; -1
  // without an application).
  static void WriteId(const OutputStreamPtr& os, const sys::ObjectPtr& data);
  // A 32-bit integer: -1 gives none, any other value the object the common
  // control finds for it (CommonControl::FromId), none when it is no T.
  template <class T>
  static std::shared_ptr<T> ReadId(const InputStreamPtr& stream) {
    return std::dynamic_pointer_cast<T>(readIdObject(stream));
  }

  // ---- Objects ----

  // Presence byte 1 and the object's own form, or 0 for a missing object.
  template <SerializableObject T>
  static void WriteObject(const OutputStreamPtr& os, const std::shared_ptr<T>& obj) {
    writePresent(os, obj != nullptr);
    if (obj) obj->Serialize(os);
  }
  // A value is never missing: presence byte 1 and its form.
  template <SerializableObject T>
  static void WriteObject(const OutputStreamPtr& os, const T& obj) {
    writePresent(os, true);
    obj.Serialize(os);
  }
  // With no data left, obj untouched and nothing read. Else the presence
  // byte: missing gives none, present fills obj and returns it.
  template <SerializableObject T>
  static std::shared_ptr<T> ReadObject(const InputStreamPtr& stream, const std::shared_ptr<T>& obj) {
    checkStream(stream);
    if (noData(stream)) return obj;
    if (!readPresent(stream)) return nullptr;
    if (!obj) sys::ThrowNullReference();
    obj->Deserialize(stream);
    return obj;
  }
  // The value form: a missing value gives the type's default value.
  template <Serializable T>
  static T ReadObject(const InputStreamPtr& stream, const T& obj) {
    checkStream(stream);
    if (noData(stream)) return obj;
    if (!readPresent(stream)) return T{};
    T v = obj;
    v.Deserialize(stream);
    return v;
  }
  // T is shared_ptr<U> (missing gives none) or a value type (missing gives
  // its default). The presence byte is read even when no data is reported.
  template <class T>
  static T ReadObject(const InputStreamPtr& stream) {
    if constexpr (detail::kIsShared<T>) {
      using U = typename detail::SharedTraits<T>::Pointee;
      static_assert(Serializable<U>, "ReadObject needs a serialisable type with a constructor without arguments");
      if (!readPresent(stream)) return nullptr;
      auto obj = std::make_shared<U>();
      obj->Deserialize(stream);
      return obj;
    } else {
      static_assert(Serializable<T>, "ReadObject needs a serialisable type with a constructor without arguments");
      T v{};
      if (readPresent(stream)) v.Deserialize(stream);
      return v;
    }
  }

  // ---- Values by their type ----

  // Writes obj in the form its type prescribes and returns true; an
  // unsupported type writes nothing and returns false. Arrays go behind a
  // presence byte with 4-byte counts; serialisable objects behind a presence
  // byte; a FixedFloat as its bare 8-byte value (the form ReadObjectByType
  // reads).
  template <class T>
  static bool WriteObjectByType(const OutputStreamPtr& os, const T& obj) {
    namespace d = detail;
    if constexpr (d::kIsArray<T>) {
      writePresent(os, !obj.IsNull());
      if (!obj.IsNull()) WriteArray(os, obj, 4);
      return true;
    } else if constexpr (d::ElementSupported<T>()) {
      writeElement(os, obj, 4);
      return true;
    } else {
      return false;
    }
  }
  // The reverse of WriteObjectByType. An unsupported type fails with
  // ArgumentException "StreamUtil.ReadArray : unsupported by <type>".
  template <class T>
  static T ReadObjectByType(const InputStreamPtr& stream) {
    namespace d = detail;
    if constexpr (d::kIsArray<T>) {
      if (!readPresent(stream)) return T();
      return ReadArray<T>(stream, 4);
    } else if constexpr (d::ElementSupported<T>()) {
      return readElement<T>(stream, 4);
    } else {
      throwUnsupported("StreamUtil.ReadArray", typeid(T));
    }
  }

  // ---- Arrays ----

  // The element count in `arrayLengthBytes` bytes (1, 2, 4 or 8; any other
  // width is 4), -1 for a missing array, then the elements in the form of
  // their type; nested arrays use the same width. A count too large for the
  // width fails with ArgumentException before anything is written.
  // Element types without a form are a compile error.
  template <class E>
  static void WriteArray(const OutputStreamPtr& os, const Array<E>& array, int32_t arrayLengthBytes) {
    static_assert(detail::ElementSupported<E>(), "StreamUtil.WriteArray : unsupported element type");
    const int64_t count = array.IsNull() ? -1 : array.Length();
    writeCount(os, count, arrayLengthBytes);
    if (array.IsNull()) return;
    for (const E& e : array) writeElement(os, e, arrayLengthBytes);
  }
  // Reads a new array of type A (an Array<...>); none for a missing array
  // or when no data is left.
  template <class A>
    requires detail::kIsArray<A>
  static A ReadArray(const InputStreamPtr& stream, int32_t arrayLengthBytes) {
    return ReadArray(stream, A(), arrayLengthBytes);
  }
  // Reads an array of dst's element type. With no data left, dst untouched
  // and nothing read. A missing stored array gives none. Else, when dst is
  // present, the first min(count, dst length) elements go into dst, which is
  // returned (all stored elements are consumed); otherwise the new array.
  template <class E>
  static Array<E> ReadArray(const InputStreamPtr& stream, const Array<E>& dst, int32_t arrayLengthBytes) {
    static_assert(detail::ElementSupported<E>(), "StreamUtil.ReadArray : unsupported element type");
    checkStream(stream);
    if (noData(stream)) return dst;
    const int64_t count = readCount(stream, arrayLengthBytes);
    if (count == -1) return {};
    const int64_t remaining = stream->Remaining();
    const int32_t n = checkCount(count, minElementBytes<E>(arrayLengthBytes), remaining);
    Array<E> read;
    if (remaining >= 0) {
      read = Array<E>(n);
      for (int32_t i = 0; i < n; ++i) read[i] = readElement<E>(stream, arrayLengthBytes);
    } else {
      // The stream cannot tell what remains: grow as the elements arrive.
      std::deque<E> got;
      for (int32_t i = 0; i < n; ++i) got.push_back(readElement<E>(stream, arrayLengthBytes));
      read = Array<E>(n);
      std::move(got.begin(), got.end(), read.begin());
    }
    if (dst.IsNull()) return read;
    const int32_t keep = std::min(n, dst.Length());
    std::copy(read.begin(), read.begin() + keep, dst.begin());
    return dst;
  }
  // Rows of 32-bit integers: byte 1 for a missing array (and nothing more),
  // else byte 0, the row count and every row as its length and values, all
  // 32-bit. Nothing reads this form back.
  static void WriteDoubleIntArray(const OutputStreamPtr& os, const Array<IntArray>& data);

  // ---- Enumerations as texts ----

  // The value's name, or its number in decimal when it has none.
  template <class E>
    requires std::is_enum_v<E>
  static void WriteEnum(const OutputStreamPtr& os, E data) {
    if constexpr (detail::NamedEnum<E>) {
      for (const auto& entry : OrvelEnumNames(data)) {
        if (entry.value == data) {
          WriteString(os, String(entry.name));
          return;
        }
      }
    }
    WriteString(os, enumNumberText(static_cast<int64_t>(data)));
  }
  // A name of E or a decimal number; anything else (a missing text included)
  // fails with ArgumentException.
  template <class E>
    requires std::is_enum_v<E>
  static E ReadEnum(const InputStreamPtr& stream) {
    const String text = ReadString(stream);
    if (text.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'value')");
    if constexpr (detail::NamedEnum<E>) {
      for (const auto& entry : OrvelEnumNames(E{})) {
        if (text.View() == entry.name) return entry.value;
      }
    }
    return static_cast<E>(parseEnumNumber(text));
  }

  // ---- Geometry (an empty value travels as its marker components) ----

  static void WritePoint(const OutputStreamPtr& os, const Point& v);
  static void WritePointF(const OutputStreamPtr& os, const PointF& v);
  static void WriteLocation(const OutputStreamPtr& os, const Location& v);
  static void WriteCircle(const OutputStreamPtr& os, const Circle& v);
  static void WriteCircleF(const OutputStreamPtr& os, const CircleF& v);
  static void WriteCylinder(const OutputStreamPtr& os, const Cylinder& v);
  static void WriteCylinderF(const OutputStreamPtr& os, const CylinderF& v);
  static void WriteRect(const OutputStreamPtr& os, const Rect& v);
  static void WriteRectF(const OutputStreamPtr& os, const RectF& v);
  static void WriteSize(const OutputStreamPtr& os, const Size& v);
  static void WriteSizeF(const OutputStreamPtr& os, const SizeF& v);
  static void WriteVector3D(const OutputStreamPtr& os, const Vector3D& v);
  // Every component equal to the marker gives the type's empty value.
  static Point ReadPoint(const InputStreamPtr& stream);
  static PointF ReadPointF(const InputStreamPtr& stream);
  static Location ReadLocation(const InputStreamPtr& stream);
  static Circle ReadCircle(const InputStreamPtr& stream);
  static CircleF ReadCircleF(const InputStreamPtr& stream);
  static Cylinder ReadCylinder(const InputStreamPtr& stream);
  static CylinderF ReadCylinderF(const InputStreamPtr& stream);
  static Rect ReadRect(const InputStreamPtr& stream);
  static RectF ReadRectF(const InputStreamPtr& stream);
  static Size ReadSize(const InputStreamPtr& stream);
  static SizeF ReadSizeF(const InputStreamPtr& stream);
  static Vector3D ReadVector3D(const InputStreamPtr& stream);
  // Three 32-bit integers, each the component times 10000.
  static Vector3D ReadVector3D_iOS_OLD(const InputStreamPtr& stream);

  // ---- Fixed-point numbers: the count of hundredths in 8 bytes ----

  static void WriteFixedFloat(const OutputStreamPtr& os, const FixedFloat& value);
  static FixedFloat ReadFixedFloat(const InputStreamPtr& stream);

  // ---- Version mark: "VER" and a 32-bit version 0..1000 ----

  static constexpr std::array<uint8_t, 3> VersionCodeMark{'V', 'E', 'R'};
  // Writes the mark and `code`; the scope returned has no stream.
  static VersionObject WriteVersion(const OutputStreamPtr& stream, int32_t code);
  // Reads an optional mark and pushes its version (0 without a valid one,
  // the stream then back where it was) on the stream until the scope ends.
  static VersionObject ReadVersion(const InputStreamPtr& stream);

  // ---- Final-deserialise hooks ----

  using FinalDeserialize = std::function<void()>;
  static void AddFinalDeserialize(FinalDeserialize method);
  // Runs the current hooks in order (hooks added meanwhile run in the same
  // pass), then empties the list; a failing hook leaves the list as it is.
  static void ExecuteFinalDeserialize();
  static void ClearFinalDeserialize();
  // Saves the current list and starts an empty one for a nested read.
  static void PushFinalDeserialize();
  // Runs the current list and makes the saved one current again; nothing
  // with no saved list.
  static void PopFinalDeserialize();

 private:
  static sys::ObjectPtr readIdObject(const InputStreamPtr& stream);
  static void checkStream(const InputStreamPtr& stream);
  // True when the stream knows that nothing is left (a stream that cannot
  // tell is read, and fails with EOFException if it is at its end).
  static bool noData(const InputStreamPtr& stream);
  static void writePresent(const OutputStreamPtr& os, bool present);
  // Only the byte 1 means present.
  static bool readPresent(const InputStreamPtr& stream);
  static int32_t elementWidth(int32_t arrayLengthBytes);
  // Range check of the width, then the count (-1 for missing).
  static void writeCount(const OutputStreamPtr& os, int64_t count, int32_t arrayLengthBytes);
  static int64_t readCount(const InputStreamPtr& stream, int32_t arrayLengthBytes);
  // A count read from bytes: negative (other than the -1 handled before) or
  // beyond what the remaining bytes can hold (each element takes at least
  // minBytes) fails before anything is allocated.
  static int32_t checkCount(int64_t count, int64_t minBytes, int64_t remaining);
  [[noreturn]] static void throwUnsupported(const char* where, const std::type_info& type);
  static String enumNumberText(int64_t value);
  static int64_t parseEnumNumber(const String& text);

  template <class E>
  static constexpr int64_t minElementBytes(int32_t arrayLengthBytes) {
    namespace d = detail;
    if constexpr (d::kIsArray<E>) return elementWidth(arrayLengthBytes);
    else if constexpr (d::kIs2<E>) return 2;
    else if constexpr (d::kIs4<E> || std::is_same_v<E, String> || std::is_enum_v<E>) return 4;
    else if constexpr (d::kIs8<E> || std::is_same_v<E, FixedFloat>) return 8;
    else return 1;  // one byte wide, or a presence byte
  }

  template <class E>
  static void writeElement(const OutputStreamPtr& os, const E& e, int32_t arrayLengthBytes) {
    namespace d = detail;
    if constexpr (d::kIsArray<E>) WriteArray(os, e, arrayLengthBytes);
    else if constexpr (std::is_same_v<E, bool>) WriteBoolean(os, e);
    else if constexpr (d::kOneOf<E, uint8_t, int8_t>) WriteByte(os, e);
    else if constexpr (d::kIs2<E>) WriteShort(os, e);
    else if constexpr (d::kOneOf<E, int32_t, uint32_t>) WriteInt(os, e);
    else if constexpr (d::kOneOf<E, int64_t, uint64_t>) WriteLong(os, e);
    else if constexpr (std::is_same_v<E, float>) WriteFloat(os, e);
    else if constexpr (std::is_same_v<E, double>) WriteDouble(os, e);
    else if constexpr (std::is_same_v<E, String>) WriteString(os, e);
    else if constexpr (std::is_enum_v<E>) WriteInt(os, static_cast<int32_t>(e));
    else if constexpr (std::is_same_v<E, FixedFloat>) WriteFixedFloat(os, e);
    else if constexpr (d::SharedSerializable<E>) WriteObject(os, e);
    else if constexpr (SerializableObject<E>) WriteObject(os, e);
    else static_assert(d::kAlwaysFalse<E>, "StreamUtil.WriteArray : unsupported element type");
  }

  template <class E>
  static E readElement(const InputStreamPtr& stream, int32_t arrayLengthBytes) {
    namespace d = detail;
    if constexpr (d::kIsArray<E>) return ReadArray<E>(stream, arrayLengthBytes);
    else if constexpr (std::is_same_v<E, bool>) return ReadBoolean(stream);
    else if constexpr (std::is_same_v<E, uint8_t>) return ReadUnsignedByte(stream);
    else if constexpr (std::is_same_v<E, int8_t>) return ReadByte(stream);
    else if constexpr (std::is_same_v<E, int16_t>) return ReadShort(stream);
    else if constexpr (std::is_same_v<E, uint16_t>) return ReadUnsignedShort(stream);
    else if constexpr (std::is_same_v<E, int32_t>) return ReadInt(stream);
    else if constexpr (std::is_same_v<E, uint32_t>) return ReadUnsignedInt(stream);
    else if constexpr (std::is_same_v<E, int64_t>) return ReadLong(stream);
    else if constexpr (std::is_same_v<E, uint64_t>) return ReadUnsignedLong(stream);
    else if constexpr (std::is_same_v<E, float>) return ReadFloat(stream);
    else if constexpr (std::is_same_v<E, double>) return ReadDouble(stream);
    else if constexpr (std::is_same_v<E, String>) return ReadString(stream);
    else if constexpr (std::is_enum_v<E>) return static_cast<E>(ReadInt(stream));
    else if constexpr (std::is_same_v<E, FixedFloat>) return ReadFixedFloat(stream);
    else if constexpr (d::SharedSerializable<E> || Serializable<E>) return ReadObject<E>(stream);
    else static_assert(d::kAlwaysFalse<E>, "StreamUtil.ReadArray : unsupported element type");
  }
};

}  // namespace orvel

// The value types' own serialisable forms: components only, big-endian, no
// flag; an empty value refuses to be written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/Circle.h"
#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/Cylinder.h"
#include "framework/runtime/type/CylinderF.h"
#include "framework/runtime/type/FixedFloat.h"
#include "framework/runtime/type/Location.h"
#include "framework/runtime/type/Padding.h"
#include "framework/runtime/type/PaddingF.h"
#include "framework/runtime/type/Point.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/type/RectF.h"
#include "framework/runtime/type/Size.h"
#include "framework/runtime/type/SizeF.h"

using namespace orvel;

namespace {

using Bytes = std::vector<uint8_t>;

// The stream is new for each call, so the returned bytes are exactly what v wrote.
template <class T>
Bytes Serialized(const T& v) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  v.Serialize(out);
  return out->ToByteArray().ToVector();
}

// The target is taken by value, so the caller's object stays as it was. Passing one in shows what
// Deserialize leaves untouched, such as the flag.
template <class T>
T Deserialized(const Bytes& b, T into = T{}) {
  into.Deserialize(std::make_shared<ByteArrayInputStream>(ByteArray::From(b)));
  return into;
}

// Checks the layout, the round trip and the refusal of the empty value.
template <class T>
void CheckForm(const char* name, const T& value, const Bytes& bytes, const T& empty) {
  // Many types go through the same lines below, so the name is needed to tell which one failed.
  SCOPED_TRACE(name);
  // A type that stops meeting the concept fails at build time, before any byte is compared.
  static_assert(Serializable<T>);
  EXPECT_EQ(Serialized(value), bytes);
  // The default target is not empty, so the == below really compares components; two empty values
  // would match whatever was read.
  const T back = Deserialized<T>(bytes);
  EXPECT_TRUE(back == value);
  EXPECT_FALSE(back.IsEmpty());
  auto out = std::make_shared<ByteArrayOutputStream>();
  EXPECT_THROW(empty.Serialize(out), sys::NullReferenceException);
  // The refusal has to come before the first write, otherwise a caller that catches the exception
  // is left with a partial record in the stream.
  EXPECT_EQ(out->Size(), 0);
  // The flag is kept: reading into an empty value leaves it empty.
  EXPECT_TRUE(Deserialized<T>(bytes, empty).IsEmpty());
}

// These are the four-byte big-endian forms of the integers 1 to 5, from which the expected layouts
// are assembled.
const Bytes I1{0, 0, 0, 1}, I2{0, 0, 0, 2}, I3{0, 0, 0, 3}, I4{0, 0, 0, 4}, I5{0, 0, 0, 5};
// F15 is 1.5f in IEEE 754 form, 0x3FC00000 with the high byte first; F0 is positive zero.
const Bytes F15{0x3F, 0xC0, 0, 0}, F0{0, 0, 0, 0};

// Joins the parts in the order given, so an expected layout reads like the list of components.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

// The int rows use a different number for each component, so swapping two of them in the written
// form changes the bytes and fails the row. Reading and writing are both held to the fixed bytes,
// so an error made the same way in both directions cannot cancel out.
TEST(ValueSerialize, FormsOfEveryValueType) {
  CheckForm("Point", Point(1, 2, 3), Cat({I1, I2, I3}), Point::Null);
  CheckForm("PointF", PointF(1.5f, 0, 1.5f), Cat({F15, F0, F15}), PointF::Null);
  CheckForm("Size", Size(1, 2), Cat({I1, I2}), Size::Null);
  CheckForm("SizeF", SizeF(1.5f, 0), Cat({F15, F0}), SizeF::Null);
  CheckForm("Rect", Rect(1, 2, 3, 4), Cat({I1, I2, I3, I4}), Rect::Null);
  CheckForm("RectF", RectF(0, 1.5f, 0, 1.5f), Cat({F0, F15, F0, F15}), RectF::Null);
  CheckForm("Padding", Padding(1, 2, 3, 4), Cat({I1, I2, I3, I4}), Padding::Null);
  CheckForm("PaddingF", PaddingF(1.5f, 0, 0, 0), Cat({F15, F0, F0, F0}), PaddingF::Null);
  CheckForm("Circle", Circle(1, 2, 3, 4), Cat({I1, I2, I3, I4}), Circle::Null);
  CheckForm("CircleF", CircleF(1.5f, 0, 0, 1.5f), Cat({F15, F0, F0, F15}), CircleF::Null);
  CheckForm("Cylinder", Cylinder(1, 2, 3, 4, 5), Cat({I1, I2, I3, I4, I5}), Cylinder::Null);
  CheckForm("CylinderF", CylinderF(0, 0, 0, 1.5f, 1.5f), Cat({F0, F0, F0, F15, F15}), CylinderF::Null);
  CheckForm("Location", Location(1, 2, 3), Cat({I1, I2, I3}), Location::Null);
}

// Four components of four bytes leave no room for a flag, a tag or a length.
TEST(ValueSerialize, RectIsSixteenBytesInItsOrder) {
  EXPECT_EQ(Serialized(Rect(1, 2, 3, 4)).size(), 16u);
}

TEST(ValueSerialize, ShortStreamKeepsTheComponentsRead) {
  // Eight bytes cover X and Y; the read of Width then throws and leaves the old 9. Fields are
  // assigned as they arrive, so after a failure the object is a mix of new and old values.
  Rect r(9, 9, 9, 9);
  EXPECT_THROW(r.Deserialize(std::make_shared<ByteArrayInputStream>(ByteArray::From(Cat({I1, I2})))), EOFException);
  EXPECT_EQ(r.X, 1);
  EXPECT_EQ(r.Y, 2);
  EXPECT_EQ(r.Width, 9);
}

TEST(ValueSerialize, FixedFloatAndVector) {
  // The raw 64-bit value is written, not a float: 125 is 0x7D in the last of eight bytes.
  EXPECT_EQ(Serialized(FixedFloat::FromValue(125)), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x7D}));
  // Two's complement applies: seven FF bytes followed by FE read back as -2.
  EXPECT_EQ(Deserialized<FixedFloat>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}).GetValue(), -2);
  EXPECT_EQ(Serialized(Vector3D(1.5f, 0, 1.5f)), Cat({F15, F0, F15}));
  // The bytes carry 1.5 in the middle place, which has to land in Y.
  const Vector3D v = Deserialized<Vector3D>(Cat({F0, F15, F0}));
  EXPECT_EQ(v.GetY(), 1.5f);
  EXPECT_EQ(v.GetX(), 0.0f);
}

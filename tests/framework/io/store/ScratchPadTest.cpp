// The scratch pads: kept on platform type 0 as byte areas that writes
// overwrite and grow, inert on every other type.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/store/ScratchPad.h"
#include "tests/framework/io/store/StoreFixture.h"

namespace orvel::storetest {
namespace {

std::vector<uint8_t> Vec(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.Data(), a.Data() + a.Length());
}

class ScratchPadTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Config::APPLI_TYPE = 0;
  }
};

TEST_F(ScratchPadTest, PlatformTypeZeroKeepsEachPadsBytes) {
  EXPECT_EQ(ScratchPad::GetSPSize(0, 0), 0) << "never written";
  EXPECT_EQ(Vec(ScratchPad::ReadByteArray(0, 0, 0)), std::vector<uint8_t>{});
  ScratchPad::WriteByteArray(0, 0, ByteArray{1, 2, 3, 4});
  ScratchPad::WriteByteArray(1, 0, ByteArray{9});
  EXPECT_EQ(ScratchPad::GetSPSize(0, 0), 4);
  EXPECT_EQ(ScratchPad::GetSPSize(0, 1), 3) << "from the position to the end";
  EXPECT_EQ(ScratchPad::GetSPSize(1, 0), 1);
  EXPECT_EQ(Vec(ScratchPad::ReadByteArray(0, 1, 2)), (std::vector<uint8_t>{2, 3}));
  // A write overwrites from its position and grows the pad; the bytes
  // before and after it stay, a gap reads as zeros.
  ScratchPad::WriteByteArray(0, 1, ByteArray{7});
  EXPECT_EQ(Vec(ScratchPad::ReadByteArray(0, 0, 4)), (std::vector<uint8_t>{1, 7, 3, 4}));
  ScratchPad::WriteByteArray(0, 6, ByteArray{5});
  EXPECT_EQ(Vec(ScratchPad::ReadByteArray(0, 0, ScratchPad::GetSPSize(0, 0))),
            (std::vector<uint8_t>{1, 7, 3, 4, 0, 0, 5}));
  EXPECT_EQ(Vec(ScratchPad::ReadByteArray(1, 0, 1)), std::vector<uint8_t>{9}) << "pads are apart";
  // They are files of the data folder, read back by a fresh look.
  Storage::ResetForTest();
  EXPECT_EQ(ScratchPad::GetSPSize(0, 0), 7);
}

TEST_F(ScratchPadTest, RangesOutsideAPadAreRefused) {
  ScratchPad::WriteByteArray(0, 0, ByteArray{1, 2});
  EXPECT_THROW(ScratchPad::ReadByteArray(0, 1, 2), sys::IOException) << "past the end";
  EXPECT_THROW(ScratchPad::ReadByteArray(0, -1, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(ScratchPad::ReadByteArray(-1, 0, 0), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(ScratchPad::ReadByteArray(0, 0, -1), sys::ArgumentOutOfRangeException);
  // A position that would make a huge pad allocates nothing.
  EXPECT_THROW(ScratchPad::WriteByteArray(0, 0x7FFFFFFF, ByteArray{1}), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(ScratchPad::WriteByteArray(0, ScratchPad::PAD_MAX, ByteArray{1}), sys::ArgumentOutOfRangeException);
  EXPECT_EQ(Vec(ScratchPad::ReadByteArray(0, 0, 2)), (std::vector<uint8_t>{1, 2})) << "refused writes keep the pad";
}

TEST_F(ScratchPadTest, OtherPlatformTypesKeepNothing) {
  for (const int32_t type : {Config::APPLITYPE_SOFTBANK, Config::APPLITYPE_ANDROID, Config::APPLITYPE_STEAM}) {
    SCOPED_TRACE(type);
    Config::APPLI_TYPE = type;
    ScratchPad::WriteByteArray(0, 0, ByteArray{1, 2, 3});
    EXPECT_EQ(ScratchPad::GetSPSize(0, 0), 0);
    EXPECT_TRUE(ScratchPad::ReadByteArray(0, 0, 3).IsNull());
  }
  Config::APPLI_TYPE = 0;
  EXPECT_EQ(ScratchPad::GetSPSize(0, 0), 0) << "nothing was stored meanwhile";
}

}  // namespace
}  // namespace orvel::storetest

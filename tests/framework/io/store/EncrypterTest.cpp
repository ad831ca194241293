/*
 * Checks a scrambler that XORs a buffer in place with a repeating key, and the key state around
 * it: a current key, a stack of pushed keys and one remembered backup. Most key tests read the
 * current key through CurrentPattern, since encoding zeros yields the key bytes themselves. The
 * last two tests cover ScrambleSettings, which turns configured 32-bit words into key bytes. They
 * do not use the fixture, so the one that stores settings resets them itself.
 */
#include "framework/io/store/Encrypter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/io/store/ScrambleSettings.h"
#include "tests/support/Bytes.h"

namespace orvel {
namespace {

using testsupport::VectorOf;

// The key state is process-wide: every test starts and ends with the start
// state.
class EncrypterTest : public ::testing::Test {
 protected:
  void SetUp() override { Encrypter::ResetForTest(); }
  void TearDown() override { Encrypter::ResetForTest(); }

  // What the current key does to a zero buffer of n bytes: the key repeated.
  static std::vector<uint8_t> CurrentPattern(int n) {
    // A new array holds zeros, and 0 ^ k is k. If n is below the key length only the start of the
    // key shows; if above, the key wraps.
    ByteArray zeros(n);
    Encrypter::Encode(zeros);
    return VectorOf(zeros);
  }
};

TEST_F(EncrypterTest, RepeatsTheKeyFromTheFirstByteAndRestoresOnASecondPass) {
  const ByteArray original{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
  // The clone keeps the original intact for the last comparison. The const applies to the array
  // handle, not to its elements, so Encode can still write to them.
  const ByteArray data = original.Clone();
  const ByteArray key{0x01, 0x02, 0x04, 0x08};
  Encrypter::Encode(data, key);
  // The key restarts at index 4, where 0x44 ^ 0x01 is 0x45; the last byte, index 9, uses key[1]:
  // 0x99 ^ 0x02 is 0x9B.
  EXPECT_EQ(VectorOf(data), (std::vector<uint8_t>{0x01, 0x13, 0x26, 0x3B, 0x45, 0x57, 0x62, 0x7F, 0x89, 0x9B}));
  Encrypter::Decode(data, key);
  EXPECT_EQ(VectorOf(data), VectorOf(original));
}

TEST_F(EncrypterTest, StartKeyLeavesDataUnchanged) {
  EXPECT_EQ(CurrentPattern(5), std::vector<uint8_t>(5, 0));
  const ByteArray text{'s', 'a', 'v', 'e'};
  Encrypter::Encode(text);
  EXPECT_EQ(VectorOf(text), (std::vector<uint8_t>{'s', 'a', 'v', 'e'}));
}

TEST_F(EncrypterTest, RoundTripsForManyKeyAndDataLengths) {
  std::mt19937 rng(7);
  for (int keyLen : {1, 3, 4, 44, 100}) {
    // 43, 44 and 45 end one byte before, exactly at and one byte after a full pass of the 44-byte
    // key.
    for (int dataLen : {1, 3, 43, 44, 45, 1000}) {
      ByteArray key(keyLen);
      for (auto& b : key) b = static_cast<uint8_t>(rng());
      ByteArray data(dataLen);
      for (auto& b : data) b = static_cast<uint8_t>(rng());
      // A real copy is needed, because Encode overwrites the data.
      const auto before = VectorOf(data);
      Encrypter::SetEncryptionKey(key);
      Encrypter::Encode(data);
      for (int i = 0; i < dataLen; ++i) {
        ASSERT_EQ(data[i], before[static_cast<std::size_t>(i)] ^ key[i % keyLen]) << keyLen << "/" << dataLen << " at " << i;
      }
      Encrypter::Decode(data);
      EXPECT_EQ(VectorOf(data), before) << keyLen << "/" << dataLen;
    }
  }
}

// Lengths on both sides of the vector width, the unrolled key's stretch and
// the sizes below which the plain loop runs, against the rule byte by byte.
TEST_F(EncrypterTest, EveryKeyAndDataLengthFollowsTheByteRule) {
  std::mt19937 rng(11);
  const int keyLengths[] = {1, 2, 7, 16, 44, 63, 64, 65, 100, 1000, 1023, 1024, 1500};
  // Some pairs have a key longer than the data, where only its first dataLen bytes count. Others
  // end in the middle of a pass: 70000 bytes under a 1500-byte key make 46 full passes and 1000
  // bytes more.
  const int dataLengths[] = {1, 15, 16, 17, 63, 64, 65, 255, 256, 257, 1024, 1025, 4096 + 3, 70000};
  for (int keyLen : keyLengths) {
    ByteArray key(keyLen);
    for (auto& b : key) b = static_cast<uint8_t>(rng());
    for (int dataLen : dataLengths) {
      ByteArray data(dataLen);
      for (auto& b : data) b = static_cast<uint8_t>(rng());
      const auto before = VectorOf(data);
      Encrypter::Encode(data, key);
      for (int i = 0; i < dataLen; ++i) {
        ASSERT_EQ(data[i], before[static_cast<std::size_t>(i)] ^ key[i % keyLen])
            << keyLen << "/" << dataLen << " at " << i;
      }
    }
  }
}

TEST_F(EncrypterTest, AChangedKeyArrayIsUsedAsItNowStands) {
  // The same array, same length, new contents: nothing of the old key may be
  // reused, on the current key or an explicit one.
  ByteArray key(44);
  for (int i = 0; i < 44; ++i) key[i] = static_cast<uint8_t>(i + 1);
  Encrypter::SetEncryptionKey(key);
  // SetEncryptionKey is not called again inside the loop, so later rounds see the new bytes only
  // if the key array is read afresh on each call.
  for (int round = 0; round < 3; ++round) {
    ByteArray data(5000);
    Encrypter::Encode(data);
    ByteArray explicitData(5000);
    Encrypter::Encode(explicitData, key);
    for (int i = 0; i < 5000; ++i) {
      ASSERT_EQ(data[i], key[i % 44]) << "round " << round << " at " << i;
      ASSERT_EQ(explicitData[i], key[i % 44]) << "round " << round << " at " << i;
    }
    // XOR with a nonzero value is sure to change the byte; rounds 0 and 1 alter key[0] and key[7],
    // which the following round then checks.
    key[round * 7] = static_cast<uint8_t>(key[round * 7] ^ 0xA5);
  }
}

TEST_F(EncrypterTest, ExplicitKeyLeavesTheCurrentKeyAlone) {
  Encrypter::SetEncryptionKey(ByteArray{0x0F});
  const ByteArray data(3);
  Encrypter::Encode(data, ByteArray{0xF0});
  EXPECT_EQ(VectorOf(data), std::vector<uint8_t>(3, 0xF0));
  // The signed -1 acts as 0xFF, and 0xF0 ^ 0xFF is 0x0F. Had the current key been used instead,
  // the result would be 0xFF.
  Encrypter::Encode(data, sys::Array<int8_t>{int8_t{-1}});
  EXPECT_EQ(VectorOf(data), std::vector<uint8_t>(3, 0x0F));
  EXPECT_EQ(CurrentPattern(2), std::vector<uint8_t>(2, 0x0F));
}

TEST_F(EncrypterTest, KeyStackNestsAndSetEmptiesIt) {
  Encrypter::SetEncryptionKey(ByteArray{1});
  Encrypter::PushEncryptionKey(ByteArray{2});
  Encrypter::PushEncryptionKey(sys::Array<int8_t>{int8_t{3}});
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{3});
  Encrypter::PopEncryptionKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{2});
  Encrypter::PopEncryptionKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{1});
  // Empty stack: the current key stays.
  Encrypter::PopEncryptionKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{1});

  // Pushing 9 puts key 1 on the stack. If Set did not empty the stack, the pop would bring back 1
  // instead of leaving 5.
  Encrypter::PushEncryptionKey(ByteArray{9});
  Encrypter::SetEncryptionKey(ByteArray{5});
  Encrypter::PopEncryptionKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{5});
}

// The backup is a single slot apart from the stack: restoring does not use it up, and a new backup
// overwrites it.
TEST_F(EncrypterTest, BackupAndRestore) {
  // Nothing remembered yet: restoring keeps the current key.
  Encrypter::SetEncryptionKey(ByteArray{7});
  Encrypter::RestoreKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{7});

  Encrypter::BackupKey();
  Encrypter::SetEncryptionKey(ByteArray{8});
  Encrypter::RestoreKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{7});
  // The remembered key stays remembered.
  Encrypter::SetEncryptionKey(ByteArray{9});
  Encrypter::RestoreKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{7});
  // A later backup replaces it.
  Encrypter::SetEncryptionKey(ByteArray{10});
  Encrypter::BackupKey();
  Encrypter::SetEncryptionKey(ByteArray{11});
  Encrypter::RestoreKey();
  EXPECT_EQ(CurrentPattern(1), std::vector<uint8_t>{10});
}

TEST_F(EncrypterTest, ByteKeyIsHeldByReferenceSignedKeyIsCopied) {
  const ByteArray shared{0x01, 0x02};
  Encrypter::SetEncryptionKey(shared);
  // Written after the key was handed over, yet the next pattern shows it. A caller that reuses its
  // key buffer therefore changes the current key too.
  shared[0] = 0x40;
  EXPECT_EQ(CurrentPattern(2), (std::vector<uint8_t>{0x40, 0x02}));

  const sys::Array<int8_t> signedKey{int8_t{-128}, int8_t{1}};
  Encrypter::SetEncryptionKey(signedKey);
  // The change must not show: the key still starts with 0x80, the bit pattern of -128.
  signedKey[0] = 0;
  EXPECT_EQ(CurrentPattern(2), (std::vector<uint8_t>{0x80, 0x01}));
}

TEST_F(EncrypterTest, FailuresOfBadKeysAndArrays) {
  // An empty array is left alone whatever the key.
  Encrypter::Encode(ByteArray(0), ByteArray(0));
  Encrypter::Encode(ByteArray(0), ByteArray());
  // With data to process, an empty key and a null key fail with different errors, and callers can
  // tell them apart.
  EXPECT_THROW(Encrypter::Encode(ByteArray(1), ByteArray(0)), sys::IndexOutOfRangeException);
  EXPECT_THROW(Encrypter::Encode(ByteArray(1), ByteArray()), sys::NullReferenceException);
  EXPECT_THROW(Encrypter::Encode(ByteArray()), sys::NullReferenceException);
  // Setting an empty key raises nothing; the error comes only when the key is first used on data.
  Encrypter::SetEncryptionKey(ByteArray(0));
  EXPECT_THROW(Encrypter::Decode(ByteArray(2)), sys::IndexOutOfRangeException);
}

TEST(ScrambleSettingsTest, KeysAreBuiltFromWordsLowestByteFirst) {
  // 0x04030201 becomes 01 02 03 04, -1 becomes four 0xFF bytes, and 0x7F000080 keeps its zero
  // bytes in the middle.
  const int32_t words[] = {0x04030201, -1, 0x7F000080};
  EXPECT_EQ(VectorOf(ScrambleSettings::KeyFromWords(words)),
            (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x7F}));
  // No words means null rather than an empty array, the same answer an unset key gives.
  EXPECT_TRUE(ScrambleSettings::KeyFromWords({}).IsNull());
}

TEST(ScrambleSettingsTest, ConfiguredKeysAreHandedOutAsFreshCopies) {
  ScrambleSettings::ResetForTest();
  EXPECT_TRUE(ScrambleSettings::RecordKey().IsNull());
  EXPECT_TRUE(ScrambleSettings::PayloadKey().IsNull());

  // Eleven words of four bytes make a 44-byte key. Each word 0x11223344 is laid out as 44 33 22
  // 11, so the key begins with 0x44 and ends with 0x11.
  const std::vector<int32_t> record(11, 0x11223344);
  const std::vector<int32_t> payload(11, 0x55667788);
  ScrambleSettings::SetRecordKeyWords(record);
  ScrambleSettings::SetPayloadKeyWords(payload);
  ByteArray key = ScrambleSettings::RecordKey();
  ASSERT_EQ(key.Length(), 44);
  EXPECT_EQ(key[0], 0x44);
  EXPECT_EQ(key[43], 0x11);
  // A different first byte shows that the two keys are stored separately.
  EXPECT_EQ(ScrambleSettings::PayloadKey()[0], 0x88);
  // Changing a handed-out key does not change the setting.
  key[0] = 0;
  EXPECT_EQ(ScrambleSettings::RecordKey()[0], 0x44);
  // Resetting also clears keys that were set, so later tests do not inherit them.
  ScrambleSettings::ResetForTest();
  EXPECT_TRUE(ScrambleSettings::RecordKey().IsNull());
}

}  // namespace
}  // namespace orvel

#pragma once
// The system's general-purpose record: five typed slot arrays (nested
// records, 32-bit and 64-bit integers, texts, byte arrays) with one
// self-describing byte form, big-endian:
//   section count (a writer writes 5), then per section its kind (0..4),
//   its element count and the elements: a nested record and a text behind a
//   32-bit length, integers in their width, a byte array behind a 32-bit
//   length with -1 for a missing one.
// A reader accepts any number and order of sections and merges into the slot
// arrays it already has (their lengths stay; extra stored elements are
// dropped). Counts and lengths are checked against the bytes that remain
// before anything is allocated, and nesting is bounded, so a damaged record
// gives an error instead of a huge allocation or a stack overflow.
//
// A record owns its slot arrays: copies (the copy constructor, ToProperty)
// are deep, except that texts are shared (they are immutable).

#include <cstdint>
#include <memory>
#include <span>

#include "framework/io/serial/PropertyBase.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {

class Property : public PropertyBase {
 public:
  using PropertyArray = Array<std::shared_ptr<Property>>;

  // Deepest nesting of records a reader accepts.
  static constexpr int32_t MAX_DEPTH = 100;

  PropertyArray pros;
  IntArray ints;
  LongArray lngs;
  StringArray strs;

  // Every slot array missing.
  Property() = default;
  // Copies of the given arrays (each may be missing).
  Property(const PropertyArray& pros, const IntArray& ints, const LongArray& lngs, const StringArray& strs,
           const Array<ByteArray>& bins);
  // Deep copies.
  Property(const Property& property);
  Property& operator=(const Property& property);
  Property(Property&&) noexcept = default;
  Property& operator=(Property&&) noexcept = default;
  // A deep copy of `property`; a missing one gives every slot missing.
  explicit Property(const std::shared_ptr<const Property>& property);

  // Replace one slot array by a copy of `data` (missing makes it missing).
  // Byte arrays are copied byte for byte; a missing nested record becomes an
  // empty record in the copy.
  void SetData(const IntArray& data);
  void SetData(const LongArray& data);
  void SetData(const StringArray& data);
  void SetData(const Array<ByteArray>& data);
  void SetData(const PropertyArray& data);

  // Fill this record from bytes of the record layout / from a stream. Data
  // that ends inside a section raises EOFException; the sections read before
  // it stay in the record.
  void Load(const ByteArray& data);
  void Load(const InputStreamPtr& stream);
  // Reads `size` elements of kind `type` into this record, merging.
  void Read(const InputStreamPtr& stream, int32_t type, int32_t size);
  // The same layout, stopping without error where the data ends between
  // two sections.
  // True when Load(data) would succeed, into any record: the same checks of
  // counts, lengths and nesting, without making the record (so without
  // copying its byte arrays and texts). A text's bytes never make a load
  // fail, whatever they hold.
  static bool Loads(std::span<const uint8_t> data);
  void Load_iOS_OLD(const ByteArray& data);
  void Load_iOS_OLD(const InputStreamPtr& stream);
  void Read_iOS_OLD(const InputStreamPtr& stream, int32_t type, int32_t size);

  // Length of the slot array of a kind; 0 when missing or for another kind.
  int32_t Size(int32_t type) const;
  // The elements of one kind (nothing for a missing slot array). A missing
  // nested record or text fails; the bytes written before it stay written.
  void Write(const OutputStreamPtr& os, int32_t type) const;
  // The whole record: the count 5, then each kind with its size and elements.
  void ToByteArray(const OutputStreamPtr& os) const;
  ByteArray ToByteArray() const override;
  std::shared_ptr<Property> ToProperty() const override;

  // Makes every byte-array slot an empty array (the count stays).
  void DisposeBin();

 private:
  void loadSlots(const InputStreamPtr& stream, bool lenient, int32_t depth);
  void loadBytes(const ByteArray& data, bool lenient, int32_t depth);
  void readSlot(const InputStreamPtr& stream, int32_t type, int32_t size, int32_t depth);
};

}  // namespace orvel

/*
 * Exercises the byte streams from both sides: arrays read and written through InputStream and
 * OutputStream, platform streams brought in by Wrap, and the views that GetWrappedStream hands
 * back out. Local streams that override only the single-byte method force the base classes onto
 * their byte-by-byte paths, and a forward-only platform stream covers sources whose length is
 * unknown. Some tests send the same bytes through two routes and demand equal results, so that one
 * route supplies the expectation for the other. The two sides differ at the end of data: an array
 * read answers -1 on an InputStream and 0 on a platform stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/sys/MemoryStream.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "framework/runtime/lang/WrappedSystemStream.h"

using namespace orvel;

namespace {

// An input stream of its own, without a wrapped stream: the base class falls
// back to single-byte reads of it.
class CountingInput : public InputStream {
 public:
  explicit CountingInput(int32_t n) : left_(n) {}
  using InputStream::Read;
  // Overriding this one form hides the other Read overloads by name, so the using declaration is
  // needed to call Read(b, off, len). With n = 3 the calls give 'x', 'x', 'x', then -1.
  int32_t Read() override { return left_-- > 0 ? 'x' : -1; }

 private:
  int32_t left_;
};

// The output counterpart of CountingInput: only the single-byte Write is its own, so whatever
// lands in bytes from an array write came through the base class one byte at a time.
class CollectingOutput : public OutputStream {
 public:
  using OutputStream::Write;
  void Write(int32_t b) override { bytes.push_back(static_cast<uint8_t>(b)); }
  std::vector<uint8_t> bytes;
};

}  // namespace

TEST(ByteArrayInputStream, EmptyArrayHasNothingToRead) {
  auto in = std::make_shared<ByteArrayInputStream>(ByteArray(0));
  ByteArray b(4);
  EXPECT_EQ(in->Available(), 0);
  EXPECT_EQ(in->Read(), -1);
  EXPECT_EQ(in->Read(b, 0, 4), -1);
}

// The range starts at index 1 and is 4 long, so the two 9s around it must never show up.
TEST(ByteArrayInputStream, RangeReadsAvailableMarkAndReset) {
  ByteArray data{9, 1, 2, 3, 4, 9};
  auto in = std::make_shared<ByteArrayInputStream>(data, 1, 4);
  EXPECT_TRUE(in->MarkSupported());
  EXPECT_EQ(in->Available(), 4);
  EXPECT_EQ(in->Read(), 1);
  // The mark sits before the byte 2. Its argument of 0 sets no limit here: three more bytes are
  // read and Reset still returns to the mark.
  in->Mark(0);
  ByteArray b(8);
  // Six bytes are asked for and three are left. They go to b[2] through b[4], because the offset
  // applies to the target array and not to the stream.
  EXPECT_EQ(in->Read(b, 2, 8 - 2), 3);
  EXPECT_EQ(b[2], 2);
  EXPECT_EQ(b[4], 4);
  EXPECT_EQ(in->Available(), 0);
  EXPECT_EQ(in->Read(b, 0, 0), -1);  // a request for 0 bytes also answers -1
  in->Reset();
  EXPECT_EQ(in->Available(), 3);
  EXPECT_EQ(in->Read(), 2);
  // One byte after the reset has been read, so 3 and 4 are left and Skip reports 2 instead of the
  // 10 asked for.
  EXPECT_EQ(in->Skip(10), 2);
  EXPECT_EQ(in->Skip(0), 0);
}

// An empty stack reads as version 0, and popping it is allowed and changes nothing; the pops
// before the first push and after the last one pin that.
TEST(InputStream, VersionStack) {
  InputStream in;
  in.PopVersion();
  EXPECT_EQ(in.Version(), 0);
  in.PushVersion(3);
  in.PushVersion(5);
  EXPECT_EQ(in.Version(), 5);
  in.PopVersion();
  EXPECT_EQ(in.Version(), 3);
  in.PopVersion();
  EXPECT_EQ(in.Version(), 0);
  in.PopVersion();
  EXPECT_EQ(in.Version(), 0);
}

TEST(InputStream, WithoutWrappedStreamOperationsFailOrFallBack) {
  InputStream bare;
  ByteArray b(2);
  EXPECT_THROW(bare.Read(), sys::NotImplementedException);
  EXPECT_THROW(bare.Reset(), sys::IOException);
  EXPECT_THROW(bare.Position(), sys::NotSupportedException);
  EXPECT_FALSE(bare.MarkSupported());
  EXPECT_FALSE(bare.CanSeek());
  EXPECT_EQ(bare.Available(), 0);

  // This stream has a single-byte Read but no wrapped stream, so the array form has to come from
  // the base class calling that Read in a loop.
  auto counting = std::make_shared<CountingInput>(3);
  EXPECT_EQ(counting->Read(b, 0, 2), 2);
  EXPECT_EQ(b[1], 'x');
  EXPECT_EQ(counting->Read(b, 0, 2), -1);  // one byte left, then the end: -1
}

// The mark is set after one byte, so Reset brings the position back to 1 and leaves 3 - 1 = 2
// bytes, although a second byte was read in between.
TEST(InputStream, WrapOfSeekablePlatformStreamReportsTheBytesLeft) {
  ByteArray data{1, 2, 3};
  auto in = InputStream::Wrap(std::make_shared<sys::MemoryStream>(data));
  EXPECT_EQ(in->Available(), 3);
  EXPECT_TRUE(in->MarkSupported());
  EXPECT_EQ(in->Read(), 1);
  EXPECT_EQ(in->Available(), 2);
  in->Mark(0);
  EXPECT_EQ(in->Read(), 2);
  in->Reset();
  EXPECT_EQ(in->Position(), 1);
  EXPECT_EQ(in->Remaining(), 2);
}

namespace {

// A platform stream that cannot seek, as a network or pipe stream.
class ForwardOnlyStream : public sys::Stream {
 public:
  explicit ForwardOnlyStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool CanRead() const override { return true; }
  bool CanSeek() const override { return false; }
  bool CanWrite() const override { return false; }
  // Length, Position and Seek all throw, so a wrapper has no way to work out how much is left. In
  // the table below this shows as 0 available and -1 remaining.
  int64_t Length() override { throw sys::NotSupportedException(); }
  int64_t Position() override { throw sys::NotSupportedException(); }
  void SetPosition(int64_t) override { throw sys::NotSupportedException(); }
  void Flush() override {}
  int64_t Seek(int64_t, sys::SeekOrigin) override { throw sys::NotSupportedException(); }
  void SetLength(int64_t) override { throw sys::NotSupportedException(); }
  // Answers 0 at the end of data, as platform streams do, and not the -1 of an InputStream. A
  // request larger than the rest gets what is there.
  int32_t Read(const ByteArray& b, int32_t off, int32_t count) override {
    int32_t n = 0;
    while (n < count && at_ < bytes_.size()) b[off + n++] = bytes_[at_++];
    return n;
  }
  void Write(const ByteArray&, int32_t, int32_t) override { throw sys::NotSupportedException(); }

 private:
  std::vector<uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

TEST(InputStream, AvailableThroughEveryStreamTheSystemBuilds) {
  const ByteArray data{1, 2, 3, 4, 5};
  // The case holds a factory, so that each stream is built inside the loop and starts unread. A
  // remaining of -1 means that the stream cannot tell.
  struct Case {
    const char* name;
    std::function<InputStreamPtr()> make;
    int32_t available;  // before reading
    int64_t remaining;
    int32_t first = 1;  // the first byte read
  };
  // The range case is the one that sets first: it starts at index 1 of data, so its first byte is
  // 2, with 3 bytes in all.
  const Case cases[] = {
      {"byte array stream", [&] { return std::make_shared<ByteArrayInputStream>(data); }, 5, 5},
      {"byte array range", [&] { return std::make_shared<ByteArrayInputStream>(data, 1, 3); }, 3, 3, 2},
      {"wrap of a memory stream", [&] { return InputStream::Wrap(std::make_shared<sys::MemoryStream>(data)); }, 5, 5},
      {"data stream over a byte array stream",
       [&] { return std::make_shared<DataInputStream>(std::make_shared<ByteArrayInputStream>(data)); }, 5, 5},
      {"data stream over a wrap of a memory stream",
       [&] { return std::make_shared<DataInputStream>(InputStream::Wrap(std::make_shared<sys::MemoryStream>(data))); },
       5, 5},
      {"wrap of a view", [&] { return InputStream::Wrap(std::make_shared<ByteArrayInputStream>(data)->GetWrappedStream()); },
       5, 5},
      {"wrap of a forward-only stream",
       [] { return InputStream::Wrap(std::make_shared<ForwardOnlyStream>(std::vector<uint8_t>{1, 2, 3, 4, 5})); }, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InputStreamPtr in = c.make();
    EXPECT_EQ(in->Available(), c.available);
    EXPECT_EQ(in->Remaining(), c.remaining);
    EXPECT_EQ(in->Read(), c.first);
    // When the amount left is unknown there is nothing to count down, so the forward-only stream
    // is checked only up to its first byte.
    if (c.remaining >= 0) {
      EXPECT_EQ(in->Available(), c.available - 1);
      EXPECT_EQ(in->Remaining(), c.remaining - 1);
    }
  }
}

// The 2 given to the constructor is not a limit, as three bytes are written and kept. The array
// write takes 2 elements from index 0, which leaves the '?' out.
TEST(ByteArrayOutputStream, CollectsResetsAndKeepsBytesOnClose) {
  auto out = std::make_shared<ByteArrayOutputStream>(2);
  out->Write('h');
  out->Write(ByteArray{'i', '!', '?'}, 0, 2);
  EXPECT_EQ(out->Size(), 3);
  EXPECT_EQ(out->ToString(), String(u"hi!"));
  out->Close();
  // Taken after Close on purpose: the collected bytes must stay readable once the stream is
  // closed.
  ByteArray copy = out->ToByteArray();
  ASSERT_EQ(copy.Length(), 3);
  copy[0] = 'X';  // a copy: the stream's bytes stay
  EXPECT_EQ(out->ToByteArray()[0], 'h');
  out->Reset();
  EXPECT_EQ(out->Size(), 0);
  EXPECT_EQ(out->ToByteArray().Length(), 0);
  out->Write(0x1FF);  // the low 8 bits
  EXPECT_EQ(out->ToByteArray()[0], 0xFF);
}

// The bare base class has nowhere to put a byte and throws. Once a subclass supplies the
// single-byte Write, the array form works, here for 2 elements from index 1.
TEST(OutputStream, WithoutWrappedStreamWritesByteByByte) {
  OutputStream bare;
  EXPECT_THROW(bare.Write(1), sys::NotImplementedException);
  auto collecting = std::make_shared<CollectingOutput>();
  collecting->Write(ByteArray{5, 6, 7}, 1, 2);
  EXPECT_EQ(collecting->bytes, (std::vector<uint8_t>{6, 7}));
}

// Bytes of any memory reach every kind of stream as Write(array) would hand
// them over: the memory stream's own append, a stream without a wrapped
// one (byte by byte), a stream over a view of another, and a memory stream
// written at a position inside it. Short runs take the per-thread array,
// long ones a copy.
TEST(OutputStream, WriteBytesReachesEveryKindOfStreamInOrder) {
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4}, std::size_t{8}, std::size_t{16},
                              std::size_t{17}, std::size_t{300}}) {
    std::vector<uint8_t> run(n);
    // Multiplying by 3 gives 256 different values before the pattern repeats, so a swapped, lost
    // or doubled byte changes the result.
    for (std::size_t i = 0; i < n; ++i) run[i] = static_cast<uint8_t>(3 * i + 1);
    // The bytes 0xAA and 0xBB are written singly around the run. They show that single and bulk
    // writes keep their order, and for n = 0 they are all that may arrive.
    std::vector<uint8_t> expected = {0xAA};
    expected.insert(expected.end(), run.begin(), run.end());
    expected.push_back(0xBB);

    auto memory = std::make_shared<ByteArrayOutputStream>();
    auto collecting = std::make_shared<CollectingOutput>();
    auto target = std::make_shared<ByteArrayOutputStream>();
    // overView keeps no bytes that the test could look at. What is written to it passes through
    // the view into target, so target is what gets compared below.
    auto overView = OutputStream::Wrap(target->GetWrappedStream());
    for (const std::shared_ptr<OutputStream>& out :
         std::vector<std::shared_ptr<OutputStream>>{memory, collecting, overView}) {
      out->Write(0xAA);
      out->WriteBytes(run);
      out->Write(0xBB);
    }
    // A span has no equality operator, so the bytes are copied into a vector for the comparison.
    const auto bytes = [](std::span<const uint8_t> s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    EXPECT_EQ(bytes(memory->Bytes()), expected) << n;
    EXPECT_EQ(collecting->bytes, expected) << n;
    EXPECT_EQ(bytes(target->Bytes()), expected) << n;

    // Inside a memory stream: overwrites from the position, grows past the end.
    sys::MemoryStream inside;
    // The stream starts as 9 9 9 and is written from index 1. With n = 1 the result is 9 1 9, and
    // with n = 4 it grows to 5 bytes.
    inside.Write(ByteArray{9, 9, 9}, 0, 3);
    inside.SetPosition(1);
    inside.Write(std::span<const uint8_t>(run));
    std::vector<uint8_t> within = {9};
    within.insert(within.end(), run.begin(), run.end());
    // Puts back the old bytes that a short run does not reach: two of them for n = 0, one for n =
    // 1 and none from n = 2 on.
    if (within.size() < 3) within.resize(3, 9);
    EXPECT_EQ(bytes(inside.Bytes()), within) << n;
    EXPECT_EQ(inside.Position(), static_cast<int64_t>(1 + n)) << n;
  }
}

// ReadBytes takes the same bytes as Read into an array, from every kind of
// input: straight from memory, through the per-thread array of the base
// class (also from inside another read), and a fresh array for long reads.
TEST(InputStream, ReadBytesTakesWhatReadTakesFromEveryKindOfStream) {
  std::vector<uint8_t> data(300);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(7 * i + 3);
  // Each call builds a new stream over a copy of data, so no two readers share a position.
  const auto memoryOf = [&] { return std::make_shared<ByteArrayInputStream>(ByteArray::From(data)); };
  // A stream whose every read first reads a second stream of the same kind
  // on the same thread.
  class NestingInput : public InputStream {
   public:
    NestingInput(std::shared_ptr<InputStream> outer, std::shared_ptr<InputStream> inner)
        : outer_(std::move(outer)), inner_(std::move(inner)) {}
    using InputStream::Read;
    // The inner ReadBytes runs while the outer ReadBytes is still waiting for its own bytes, so
    // two requests for the per-thread array are open at once. Bytes of the inner stream are all
    // 'x' and would stand out in the comparison.
    int32_t Read(const ByteArray& b, int32_t off, int32_t len) override {
      uint8_t skipped[2];
      inner_->ReadBytes(skipped);
      return outer_->Read(b, off, len);
    }

   private:
    std::shared_ptr<InputStream> outer_, inner_;
  };
  // A factory is needed because every case builds two streams, one read by array and one by span.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<InputStream>()> stream;
  };
  const Case cases[] = {
      {"memory", memoryOf},
      {"memory range", [&] { return std::make_shared<ByteArrayInputStream>(ByteArray::From(data), 0, 300); }},
      {"platform stream", [&] { return InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray::From(data), false)); }},
      {"view", [&] { return InputStream::Wrap(memoryOf()->GetWrappedStream()); }},
      {"byte by byte", [&] {
         // Like CountingInput it offers single bytes only, but with changing values, so the
         // comparison also notices bytes in the wrong order.
         class Bytewise : public InputStream {
          public:
           explicit Bytewise(std::vector<uint8_t> b) : b_(std::move(b)) {}
           using InputStream::Read;
           int32_t Read() override { return at_ < b_.size() ? b_[at_++] : -1; }

          private:
           std::vector<uint8_t> b_;
           std::size_t at_ = 0;
         };
         return std::make_shared<Bytewise>(data);
       }},
      {"nested", [&] {
         // The inner stream has 1000 bytes and gives up 2 per read of the outer one, so it cannot
         // run out during the test.
         return std::make_shared<NestingInput>(InputStream::Wrap(memoryOf()->GetWrappedStream()),
                                               std::make_shared<CountingInput>(1000));
       }},
  };
  // Reads of these sizes in turn: short ones (the per-thread array), one
  // longer than it, and one past the end.
  const std::size_t sizes[] = {1, 4, 16, 2, 17, 40, 8, 500};
  // The first seven sizes add up to 88, so the request for 500 finds 212 of the 300 bytes left.
  // Both readers get the same sizes in the same order, which keeps them at the same position.
  for (const Case& c : cases) {
    const auto viaArray = c.stream();
    const auto viaSpan = c.stream();
    for (const std::size_t n : sizes) {
      const ByteArray array(static_cast<int32_t>(n));
      std::vector<uint8_t> span(n, 0xEE);
      const int32_t fromArray = viaArray->Read(array, 0, array.Length());
      const int32_t fromSpan = viaSpan->ReadBytes(span);
      ASSERT_EQ(fromSpan, fromArray) << c.name << " " << n;
      // Only the bytes reported as read are compared. When both sides answer -1 the loop does not
      // run, and the equal return values are the whole check.
      for (int32_t i = 0; i < fromArray; ++i) ASSERT_EQ(span[static_cast<std::size_t>(i)], array[i]) << c.name << " " << n;
    }
    std::vector<uint8_t> one(1);
    EXPECT_EQ(viaSpan->ReadBytes(one), -1) << c.name << ": the end";
  }
}

// The stream over an array tells what is left as the base class does for a
// seekable platform stream, also once closed.
TEST(ByteArrayInputStream, RemainingCountsTheRangeLeftAndNothingOnceClosed) {
  // After a request for 4 bytes, whole has 6 - 4 = 2 left, while range holds only 3, hands them
  // all over and is at 0.
  const ByteArray data{1, 2, 3, 4, 5, 6};
  auto whole = std::make_shared<ByteArrayInputStream>(data);
  auto range = std::make_shared<ByteArrayInputStream>(data, 2, 3);
  auto platform = InputStream::Wrap(std::make_shared<sys::MemoryStream>(data, false));
  EXPECT_EQ(whole->Remaining(), 6);
  EXPECT_EQ(range->Remaining(), 3);
  ByteArray b(4);
  whole->Read(b, 0, 4);
  range->Read(b, 0, 4);
  platform->Read(b, 0, 4);
  EXPECT_EQ(whole->Remaining(), platform->Remaining());
  EXPECT_EQ(range->Remaining(), 0);
  whole->Close();
  platform->Close();
  // The platform stream supplies the expected value, so the two must agree after closing, whatever
  // that value is. Reading, unlike asking for the rest, throws once closed.
  EXPECT_EQ(whole->Remaining(), platform->Remaining());
  EXPECT_THROW(whole->Read(b, 0, 1), sys::ObjectDisposedException);
  std::vector<uint8_t> one(1);
  EXPECT_THROW(whole->ReadBytes(one), sys::ObjectDisposedException);
}

// The view turns the input's -1 into the platform's 0 for array reads, while ReadByte keeps -1 on
// both sides.
TEST(WrappedSystemStream, ViewOfInputCountsAndConvertsEnd) {
  ByteArray data{1, 2, 3};
  auto in = std::make_shared<ByteArrayInputStream>(data);
  auto view = in->GetWrappedStream();
  EXPECT_NE(view, in->GetWrappedStream());  // every call makes a fresh view
  EXPECT_TRUE(view->CanRead());
  EXPECT_FALSE(view->CanWrite());
  EXPECT_TRUE(view->CanSeek());
  ByteArray b(4);
  EXPECT_EQ(view->Read(b, 0, 2), 2);
  EXPECT_EQ(view->Position(), 2);  // the seekable stream's position
  EXPECT_EQ(view->ReadByte(), 3);
  EXPECT_EQ(view->Read(b, 0, 4), 0);  // the platform's end of data
  EXPECT_EQ(view->ReadByte(), -1);
  EXPECT_THROW(view->Length(), sys::NotSupportedException);
  EXPECT_THROW(view->SetLength(1), sys::NotSupportedException);
  // Seeking the view moves the input beneath it, so the next byte read directly from in is the one
  // at index 1. Seeking from the end is refused, as Length is.
  EXPECT_EQ(view->Seek(1, sys::SeekOrigin::Begin), 1);
  EXPECT_EQ(in->Read(), 2);
  EXPECT_THROW(view->Seek(0, sys::SeekOrigin::End), sys::NotSupportedException);
}

TEST(WrappedSystemStream, PositionSetToMarkedPositionResetsTheInput) {
  ByteArray data{1, 2, 3, 4};
  auto in = std::make_shared<ByteArrayInputStream>(data);
  auto view = in->GetWrappedStream();
  EXPECT_EQ(view->ReadByte(), 1);
  view->OnMark(0);  // marked at the view's count 1, the input marked at 1
  EXPECT_EQ(view->ReadByte(), 2);
  EXPECT_EQ(view->ReadByte(), 3);
  // 1 is the position remembered by OnMark. Going there resets the input, which then gives 2 again
  // although 3 was the last byte read.
  view->SetPosition(1);
  EXPECT_EQ(in->Read(), 2);
}

// The input cannot seek, so the view goes by the number of bytes it has handed out. Only a move to
// that very number is accepted, since it needs no movement.
TEST(WrappedSystemStream, ViewOfUnseekableInputRejectsPositionChange) {
  auto counting = std::make_shared<CountingInput>(5);
  auto view = counting->GetWrappedStream();
  EXPECT_EQ(view->ReadByte(), 'x');
  EXPECT_EQ(view->Position(), 1);  // its own count
  view->SetPosition(1);            // equal to the count: nothing
  EXPECT_THROW(view->SetPosition(4), sys::NotSupportedException);
}

TEST(WrappedSystemStream, ViewOfOutputWritesThroughAndClosesBoth) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  auto view = out->GetWrappedStream();
  EXPECT_TRUE(view->CanWrite());
  EXPECT_FALSE(view->CanRead());
  view->WriteByte(0x41);
  view->Write(ByteArray{0x42, 0x43}, 0, 2);
  // One byte from WriteByte and two from the array write make 3.
  EXPECT_EQ(view->Position(), 3);
  view->Flush();
  view->Close();  // a byte array output stream keeps its bytes on close
  EXPECT_EQ(out->ToString(), String(u"ABC"));
}

// The one byte is still unread, so the exception comes from the closed state and not from the end
// of the data.
TEST(InputStream, ClosingClosesTheWrappedStream) {
  ByteArray data{1};
  auto in = std::make_shared<ByteArrayInputStream>(data);
  in->Dispose();
  EXPECT_THROW(in->Read(), sys::ObjectDisposedException);
}

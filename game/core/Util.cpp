/*
 * Implements the random draws, array helpers, byte blocks, path and list helpers and cell parsers.
 * Most of it keeps no state; the exceptions are the random generators and the memory marks, and
 * what threads share there is locked. Random numbers come through Draw, which prefers the
 * generator installed on the calling thread over the shared one, and the weighted choices build on
 * Random. The cell parsers nest, each depth splitting at its own separator and handing the pieces
 * to the parser one depth below.
 */
#include "game/core/Util.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JByte.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/JRuntime.h"
#include "framework/runtime/lang/JShort.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/lang/NumberText.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

namespace {

struct Shared {
  std::mutex mutex;
  orvel::JRandom random;
};

Shared& Generator() {
  // Built at the first use; the language makes that first construction safe when several threads
  // arrive together.
  static Shared shared;
  return shared;
}

// The generator of this thread's OwnGenerator, null when none lives.
thread_local orvel::JRandom* ownGenerator = nullptr;

int32_t Draw() {
  // No lock is needed here, because the pointer is thread-local and leads to a generator installed
  // by this same thread.
  if (ownGenerator != nullptr) return ownGenerator->NextInt();
  Shared& g = Generator();
  std::lock_guard lock(g.mutex);
  return g.random.NextInt();
}

int32_t SearchRange(int32_t arrayLength, int32_t offset, int32_t length) {
  // An end of -1 leaves the callers' loops nothing to visit from any offset of 0 or more.
  // Otherwise the end is exclusive: offset 2 with length 3 gives 5. The caller keeps offset +
  // length within the array.
  if (length <= 0 && length != -1) return -1;
  return length == -1 ? arrayLength : offset + length;
}

// List cells: numbers between "," inside lists between "&", "@", "#" and
// "$", each piece trimmed. The pieces are read as views into the cell, so a
// table line costs no text per number.
template <class T, class Parse>
sys::Array<T> ParseViews(std::u16string_view src, char16_t sep, Parse parse) {
  // Answered before the split, so an empty text is a list of no elements and not a list of one
  // empty piece. This also serves the nested levels: "1,2&&3" gives {1,2}, {} and {3}.
  if (src.empty()) return sys::Array<T>(0);
  const std::vector<std::u16string_view> pieces = orvel::StringUtil::SplitViews(src, sep, true);
  sys::Array<T> out(static_cast<int32_t>(pieces.size()));
  for (std::size_t i = 0; i < pieces.size(); ++i) out[static_cast<int32_t>(i)] = parse(pieces[i]);
  return out;
}

template <class T>
T NumberOf(std::u16string_view v) {
  // The limits of T go into the parse, so the narrowing cast cannot cut a value: for int8_t the
  // range is -128 to 127.
  return static_cast<T>(
      orvel::number_text::ParseDecimalView(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

IntArray IntsOf(std::u16string_view v) { return ParseViews<int32_t>(v, u',', NumberOf<int32_t>); }
ShortArray ShortsOf(std::u16string_view v) { return ParseViews<int16_t>(v, u',', NumberOf<int16_t>); }
// Each depth passes the parser below it as the element parser. At depth 3, "1,2&3@4" becomes
// {{1,2},{3}} and {{4}}.
sys::Array<IntArray> Ints2Of(std::u16string_view v) { return ParseViews<IntArray>(v, u'&', IntsOf); }
sys::Array<sys::Array<IntArray>> Ints3Of(std::u16string_view v) {
  return ParseViews<sys::Array<IntArray>>(v, u'@', Ints2Of);
}
sys::Array<sys::Array<sys::Array<IntArray>>> Ints4Of(std::u16string_view v) {
  return ParseViews<sys::Array<sys::Array<IntArray>>>(v, u'#', Ints3Of);
}

// A null cell reads as an empty one.
std::u16string_view CellOf(const String& src) { return src.IsNull() ? std::u16string_view() : src.View(); }

// Nothing but white space and control units.
bool IsBlank(const String& s) {
  // An empty text counts as blank. Units above U+0020 count as content, so a full-width space
  // (U+3000) makes a line non-blank.
  for (int32_t i = 0; i < s.Length(); ++i) {
    if (s[i] > u' ') return false;
  }
  return true;
}

orvel::InputStreamPtr StreamOf(const ByteArray& src) { return std::make_shared<orvel::ByteArrayInputStream>(src); }

}  // namespace

// --- the shared generator --------------------------------------------------

int32_t Util::Random(int32_t n) {
  // Drawn before the test of n, so every call moves the generator by one step, whatever n is.
  const int32_t r = Draw();
  if (n == 0) return r;
  // The sign of n has no effect: a draw of 17 gives 2 for n = 5 and for n = -5.
  return std::abs(r % n);
}

int64_t Util::Random(int64_t n) {
  const int64_t r = Draw();
  if (n == 0) return r;
  return std::llabs(r % n);
}

void Util::Randomize(int64_t seed) {
  if (ownGenerator != nullptr) {
    *ownGenerator = orvel::JRandom(seed);
    return;
  }
  Shared& g = Generator();
  // The same lock as in Draw, so no thread draws from a half-replaced generator.
  std::lock_guard lock(g.mutex);
  g.random = orvel::JRandom(seed);
}

struct Util::OwnGenerator::State {
  explicit State(int64_t seed) : random(seed) {}
  orvel::JRandom random;
  // The generator of an enclosing one on this thread, back in use after.
  orvel::JRandom* outer = nullptr;
};

Util::OwnGenerator::OwnGenerator(int64_t seed) : state_(std::make_unique<State>(seed)) {
  // Remembering the previous pointer lets these objects nest: the inner one takes over the draws,
  // and the outer one continues its sequence afterwards.
  state_->outer = ownGenerator;
  // The state lives on the heap and is held until the destructor, so this address stays valid
  // while it is installed.
  ownGenerator = &state_->random;
}

// Must run on the thread that constructed the object, and in reverse order of construction when
// nested, because it writes that thread's pointer back. A local variable in a scope meets both
// conditions.
Util::OwnGenerator::~OwnGenerator() { ownGenerator = state_->outer; }

int32_t Util::RandomChoice(const IntArray& ratio) {
  if (ratio.IsNull() || ratio.Length() == 0) return -1;
  // Summed in 64 bits, which also selects the 64-bit overload below for the draw.
  int64_t total = 0;
  for (int32_t i = 0; i < ratio.Length(); ++i) total += ratio[i];
  return RandomChoice(ratio, total);
}

int32_t Util::RandomChoice(const IntArray& ratio, int64_t ratioTotal) {
  if (ratio.IsNull() || ratio.Length() == 0 || ratioTotal == 0) return -1;
  // Each entry owns a stretch of the range as wide as its weight. With {10, 30, 60} and a total of
  // 100, draws 0 to 9 give index 0, 10 to 39 give 1 and 40 to 99 give 2. An entry of weight 0 is
  // never chosen, as it does not raise the sum.
  const int64_t r = Random(ratioTotal);
  int64_t sum = 0;
  for (int32_t i = 0; i < ratio.Length(); ++i) {
    sum += ratio[i];
    if (r < sum) return i;
  }
  return -1;
}

int32_t Util::RandomChoice(const IntArray& ratio, int32_t ratioTotal) {
  if (ratio.IsNull() || ratio.Length() == 0 || ratioTotal == 0) return -1;
  const int32_t r = Random(ratioTotal);
  // The weights sum in 64 bits: a row of large weights never wraps.
  int64_t sum = 0;
  for (int32_t i = 0; i < ratio.Length(); ++i) {
    sum += ratio[i];
    if (r < sum) return i;
  }
  // Reached when the total is larger than the weights: with {10, 20} and a total of 100, draws 30
  // to 99 end here, a chance of about 70 percent for no choice.
  return -1;
}

// --- arrays ------------------------------------------------------------------

int32_t Util::Search(const IntArray& array, int32_t key, int32_t offset, int32_t length) {
  if (array.IsNull()) return -1;
  const int32_t end = SearchRange(array.Length(), offset, length);
  for (int32_t i = offset; i < end; ++i) {
    // The caller adds offset back to index the array: key 9 in {5, 7, 9} from offset 1 gives 1,
    // not 2.
    if (array[i] == key) return i - offset;
  }
  return -1;
}

int32_t Util::Search(const ShortArray& array, int16_t key, int32_t offset, int32_t length) {
  if (array.IsNull()) return -1;
  const int32_t end = SearchRange(array.Length(), offset, length);
  for (int32_t i = offset; i < end; ++i) {
    if (array[i] == key) return i - offset;
  }
  return -1;
}

int32_t Util::Search(const StringArray& array, const String& key, int32_t offset, int32_t length) {
  if (array.IsNull()) return -1;
  const int32_t end = SearchRange(array.Length(), offset, length);
  for (int32_t i = offset; i < end; ++i) {
    if (array[i] == key) return i - offset;
  }
  return -1;
}

IntArray Util::IntegerVectorToIntAry(const orvel::Vector<sys::ObjectPtr>& ary) {
  IntArray out(ary.Size());
  for (int32_t i = 0; i < out.Length(); ++i) {
    const auto boxed = std::dynamic_pointer_cast<orvel::JInteger>(ary.ElementAt(i));
    // A null element fails here too, since casting a null pointer yields null.
    if (!boxed) throw sys::InvalidCastException();
    out[i] = boxed->IntValue();
  }
  return out;
}

int32_t Util::SearchLast(const IntArray& array, int32_t key) {
  if (array.IsNull()) return -1;
  for (int32_t i = array.Length() - 1; i >= 0; --i) {
    if (array[i] == key) return i;
  }
  return -1;
}

int32_t Util::SearchInteger(const IntArray& array, int32_t key) {
  if (array.IsNull()) return -1;
  for (int32_t i = 0; i < array.Length(); ++i) {
    if (array[i] == key) return i;
  }
  return -1;
}

IntArray Util::ArrayRemove(const IntArray& list, int32_t index) {
  // Also covers an empty list, for which no index is valid, so the new length below is never -1.
  if (index < 0 || index >= list.Length()) throw sys::IndexOutOfRangeException();
  IntArray out(list.Length() - 1);
  for (int32_t i = 0, j = 0; i < list.Length(); ++i) {
    if (i != index) out[j++] = list[i];
  }
  return out;
}

IntArray Util::ArrayExpand(const IntArray& list, int32_t newLength) { return ArrayExpand(list, newLength, 0); }

IntArray Util::ArrayExpand(const IntArray& list, int32_t newLength, int32_t value) {
  IntArray out(newLength);
  // A smaller newLength cuts the list. {1, 2, 3} becomes {1, 2} for length 2 and {1, 2, 3, 9, 9}
  // for length 5 with value 9.
  const int32_t keep = std::min(list.Length(), newLength);
  for (int32_t i = 0; i < newLength; ++i) out[i] = i < keep ? list[i] : value;
  return out;
}

IntArray Util::ArrayShift(const IntArray& list, bool shiftRight, int32_t value) {
  const int32_t n = list.Length();
  if (n == 0) throw sys::IndexOutOfRangeException();
  if (shiftRight) {
    // Runs from the end so that each entry is read before it is overwritten; the other direction
    // would spread list[0] over the whole list. {1, 2, 3} with value 0 becomes {0, 1, 2}.
    for (int32_t i = n - 1; i > 0; --i) list[i] = list[i - 1];
    list[0] = value;
  } else {
    // The mirror case runs forward for the same reason: {1, 2, 3} with value 0 becomes {2, 3, 0}.
    for (int32_t i = 0; i + 1 < n; ++i) list[i] = list[i + 1];
    list[n - 1] = value;
  }
  return list;
}

int64_t Util::Sum(const LongArray& list) {
  if (list.IsNull()) return 0;
  int64_t sum = 0;
  for (int32_t i = 0; i < list.Length(); ++i) sum += list[i];
  return sum;
}

int32_t Util::Sum(const IntArray& list) {
  if (list.IsNull()) return 0;
  int32_t sum = 0;
  for (int32_t i = 0; i < list.Length(); ++i) sum += list[i];
  return sum;
}

int32_t Util::Avg(const IntArray& list) {
  // The length is the divisor below, so an empty list has to be answered first.
  if (list.IsNull() || list.Length() == 0) return 0;
  return sys::Div(Sum(list), list.Length());
}

// --- byte blocks -------------------------------------------------------------

ByteArray Util::BooleanToByteArray(const BoolArray& bools) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(os, bools.Length());
  // One byte per element: {true, false} gives the six bytes 0, 0, 0, 2, 1, 0.
  for (int32_t i = 0; i < bools.Length(); ++i) orvel::StreamUtil::WriteByte(os, static_cast<uint8_t>(bools[i] ? 1 : 0));
  return os->ToByteArray();
}

BoolArray Util::SbyteArrayToBoolean(const ByteArray& src, int32_t size) {
  const auto is = StreamOf(src);
  const int32_t n = orvel::StreamUtil::ReadInt(is);
  const int32_t length = size == -1 ? n : size;
  // With size -1 the stored count sizes the result, so it is held against the bytes left before
  // anything is allocated. An explicit size sets the length itself, and a negative Remaining()
  // drops the comparison.
  if (length < 0 || (size == -1 && n > is->Remaining() && is->Remaining() >= 0)) {
    throw sys::OverflowException(u"count " + orvel::JInteger::ToString(n));
  }
  BoolArray out(length);
  // Stops at the smaller of the two counts. With 3 stored, size 5 leaves the last two false, and
  // size 2 leaves the third byte unread.
  for (int32_t i = 0; i < n && i < length; ++i) out[i] = orvel::StreamUtil::ReadByte(is) == 1;
  return out;
}

ByteArray Util::IntToByteArray(const IntArray& ints) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(os, ints.Length());
  for (int32_t i = 0; i < ints.Length(); ++i) orvel::StreamUtil::WriteInt(os, ints[i]);
  return os->ToByteArray();
}

IntArray Util::SbyteArrayToInt(const ByteArray& src, int32_t size) {
  const auto is = StreamOf(src);
  const int32_t n = orvel::StreamUtil::ReadInt(is);
  const int32_t length = size == -1 ? n : size;
  // Dividing the bytes left avoids n * 4, which would wrap in 32 bits for a large stored count.
  // Ten bytes left allow a count of at most 2.
  if (length < 0 || (size == -1 && n > is->Remaining() / 4 && is->Remaining() >= 0)) {
    throw sys::OverflowException(u"count " + orvel::JInteger::ToString(n));
  }
  IntArray out(length);
  for (int32_t i = 0; i < n && i < length; ++i) out[i] = orvel::StreamUtil::ReadInt(is);
  return out;
}

// --- texts and files ------------------------------------------------------------

bool Util::IsSimpleChara(char16_t ch) { return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xFF61 && ch <= 0xFF9F); }

int32_t Util::GetStringLength(const String& s) {
  int32_t width = 0;
  // Counted per UTF-16 unit: two ASCII letters followed by two kanji give 6.
  for (int32_t i = 0; i < s.Length(); ++i) width += IsSimpleChara(s[i]) ? 1 : 2;
  return width;
}

String Util::GetFileName(const String& path) {
  if (path.IsNull()) return {};
  String name = path;
  // Cutting at both separators in turn handles mixed paths: "a\b/c.txt" becomes "b/c.txt", then
  // "c.txt". A path that ends in a separator gives an empty name, not null.
  if (const int32_t at = name.LastIndexOf(u'\\'); at >= 0) name = name.Substring(at + 1);
  if (const int32_t at = name.LastIndexOf(u'/'); at >= 0) name = name.Substring(at + 1);
  return name;
}

String Util::GetFileNameWithoutExtension(const String& path) {
  const String name = GetFileName(path);
  if (name.IsNull()) return name;
  // Searched in the bare name, so a dot in a directory does not count. Only the last extension
  // goes: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty text.
  const int32_t dot = name.LastIndexOf(u'.');
  return dot >= 0 ? name.Substring(0, dot) : name;
}

String Util::GetDirectoryName(const String& path) {
  if (path.IsNull()) return {};
  const int32_t at = path.LastIndexOf(u'\\');
  return at >= 0 ? path.Substring(0, at) : String();
}

StringArray Util::AdjustIndexedFileList(const StringArray& filelist) {
  // Starts at the number of lines, so files without an index have slots even when no line carries
  // one.
  int32_t length = filelist.Length();
  std::vector<std::pair<int32_t, String>> indexed;
  std::vector<String> plain;
  for (int32_t i = 0; i < filelist.Length(); ++i) {
    const String line = filelist[i];
    if (line.IsNull()) continue;
    if (IsBlank(line)) {
      filelist[i] = String();
      continue;
    }
    const StringArray pieces = orvel::StringUtil::Split(line, u"\t");
    if (pieces.Length() == 1) {
      plain.push_back(pieces[0]);
    } else {
      const int32_t index = orvel::JInteger::ParseInt(pieces[0]);
      // Lists come from packaged files: an index past the largest resource
      // id would size (or, past the int range, overrun) the list.
      if (index < 0 || index > INDEXED_FILE_MAX) throw sys::ArgumentOutOfRangeException(u"index");
      indexed.emplace_back(index, pieces[1]);
      length = std::max(length, index + 1);
    }
  }
  std::vector<String> out(static_cast<std::size_t>(length));
  // Indexed files are placed before the plain ones, which then fill in around them. The lines "b",
  // "2<TAB>c" and "a" give {b, a, c}. When two lines share an index, the later one wins.
  for (const auto& [index, file] : indexed) out[static_cast<std::size_t>(index)] = file;
  // Only moves forward, because slots behind it are taken; plain files thus keep their order.
  std::size_t free = 0;
  for (const String& file : plain) {
    while (free < out.size() && !out[free].IsNull()) ++free;
    if (free == out.size()) out.resize(out.size() + 10);
    out[free] = file;
  }
  // Only the tail is trimmed. A gap before the last file stays null, so that every indexed file
  // keeps its position.
  std::size_t used = out.size();
  while (used > 0 && out[used - 1].IsNull()) --used;
  StringArray result(static_cast<int32_t>(used));
  for (std::size_t i = 0; i < used; ++i) result[static_cast<int32_t>(i)] = out[i];
  return result;
}

// --- memory ------------------------------------------------------------------

void Util::Gc() {
  orvel::JSystem::Gc();
  orvel::JThread::Yield();
  try {
    orvel::JThread::Sleep(100);
  } catch (const std::exception&) {
    // An interrupted pause is no failure of the collection.
  }
}

void Util::MeasureMemory(int32_t id, const String& log) {
  static std::mutex mutex;
  static int64_t marks[10] = {};
  if (id < 0 || id >= 10) throw sys::IndexOutOfRangeException();
  if (!log.IsNull()) {
    // Collects first, so that garbage does not count as used memory. With the second collection
    // below, a call with a log text normally pauses for about 200 ms, and one without for about
    // 100 ms.
    Gc();
    const int64_t free = orvel::JRuntime::GetRuntime().FreeMemory();
    int64_t mark = 0;
    {
      // Held only to read the mark, so other threads are not kept waiting during the collections.
      std::lock_guard lock(mutex);
      mark = marks[id];
    }
    // Positive when free memory has shrunk since the mark. A mark not set before is 0, so the
    // first logged figure for an id says nothing about usage.
    const int64_t d = mark - free;
    // Hundredths of a KiB, cut and not rounded: 1536 bytes give 1 and 512 * 100 / 1024 = 50, shown
    // as 1.50. The absolute value keeps a second minus sign out of the decimals.
    const int64_t fraction = (std::llabs(d) % 1024) * 100 / 1024;
    String text = log;
    if (log.Length() > 0) text = text + u" : ";
    text = text + orvel::StringUtil::Format(d / 1024, 5) + u"." + orvel::StringUtil::Format(fraction, 2, u"0") + u"k";
    orvel::Log::Info(text, nullptr);
  }
  // Measured afresh after logging, so that the mark does not reuse the figure from before the log
  // text was built.
  Gc();
  const int64_t free = orvel::JRuntime::GetRuntime().FreeMemory();
  std::lock_guard lock(mutex);
  marks[id] = free;
}

// --- list cells ------------------------------------------------------------------

IntArray Util::GetIntArray(const String& src) { return IntsOf(CellOf(src)); }

ShortArray Util::GetShortArray(const String& src) { return ShortsOf(CellOf(src)); }

SByteArray Util::GetSByteArray(const String& src) { return ParseViews<int8_t>(CellOf(src), u',', NumberOf<int8_t>); }

ByteArray Util::GetByteArray(const String& src) {
  return ParseViews<uint8_t>(CellOf(src), u',', [](std::u16string_view s) {
    // Parsed as a 32-bit number first, so that 256 or -1 reaches the range check and is refused
    // instead of wrapping to 0 or 255.
    const int32_t v = NumberOf<int32_t>(s);
    if (v < 0 || v > 255)
      throw sys::OverflowException(u"Value was either too large or too small for an unsigned byte.");
    return static_cast<uint8_t>(v);
  });
}

sys::Array<ShortArray> Util::GetShort2Array(const String& src) {
  return ParseViews<ShortArray>(CellOf(src), u'&', ShortsOf);
}

sys::Array<IntArray> Util::GetInt2Array(const String& src) { return Ints2Of(CellOf(src)); }

sys::Array<sys::Array<IntArray>> Util::GetInt3Array(const String& src) { return Ints3Of(CellOf(src)); }

sys::Array<sys::Array<sys::Array<IntArray>>> Util::GetInt4Array(const String& src) { return Ints4Of(CellOf(src)); }

sys::Array<sys::Array<sys::Array<sys::Array<IntArray>>>> Util::GetInt5Array(const String& src) {
  // A missing separator does not reduce the depth: each level without one becomes a list of one,
  // so "7" comes back as five nested lists around the number 7.
  return ParseViews<sys::Array<sys::Array<sys::Array<IntArray>>>>(CellOf(src), u'$', Ints4Of);
}

}  // namespace game

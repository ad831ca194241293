#pragma once
// The game's static helpers: the one shared random generator every rule
// draws from, typed array helpers, the packing of bool and int arrays into
// byte blocks, bit tests on flag words, resource list and path helpers, the
// display width of texts, the parsers of master-data list cells and the small
// geometry of hit tests, angles and vectors.
//
// The shared generator is locked: the boot loader and the menu screens draw
// from worker threads while the UI thread draws too. A rule that needs a
// reproducible outcome reseeds (Randomize), draws and reseeds from the clock;
// the lock covers single calls, so such a rule runs where no other thread
// draws meanwhile.
//
// List cells: "," between numbers, "&" between flat lists, "@", "#" and "$"
// for the third to fifth levels. Each level is split at its separator with
// the pieces trimmed and empty pieces kept; an empty or null cell is an empty
// list at every depth, an empty piece is an empty sub-list at depth 2 and
// deeper but an error in a flat list. A piece that is no number raises
// sys::FormatException, a number outside the element range
// sys::OverflowException; a parser returns no partial result.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/util/FastVector.h"
#include "framework/runtime/util/Vector.h"

namespace orvel {
class Graphics;
class Matrix;
class Seb;
class Vector3D;
}  // namespace orvel

namespace game {

using orvel::String;
using ByteArray = sys::Array<uint8_t>;
using SByteArray = sys::Array<int8_t>;
using ShortArray = sys::Array<int16_t>;
using IntArray = sys::Array<int32_t>;
using LongArray = sys::Array<int64_t>;
using BoolArray = sys::Array<bool>;
using StringArray = sys::Array<String>;

class Util {
 public:
  Util() = default;

  // --- the shared generator ------------------------------------------------
  // One draw (0 to 2147483646) modulo n, as its absolute value; n = 0 gives
  // the draw itself.
  static int32_t Random(int32_t n);
  // The same draw widened to 64 bits; never above 2147483646.
  static int64_t Random(int64_t n);
  // Reseeds with the low 32 bits of seed.
  static void Randomize(int64_t seed);
  // Weighted index over the 64-bit total; -1 for null or empty weights.
  static int32_t RandomChoice(const IntArray& ratio);
  // -1 for null or empty weights or a total of 0, and when the total exceeds
  // the weights' sum and the draw falls past it.
  static int32_t RandomChoice(const IntArray& ratio, int64_t ratioTotal);
  static int32_t RandomChoice(const IntArray& ratio, int32_t ratioTotal);
  // --- a generator of the thread's own ---
  // While one lives, every draw of its thread (Random, RandomChoice) and
  // every reseed (Randomize) goes to a generator of its own, seeded with
  // seed; the shared generator neither moves nor is reseeded meanwhile. A
  // worker whose work draws numbers installs one, so that its outcome
  // depends on its seed alone, never on when the other threads draw.
  class OwnGenerator {
   public:
    explicit OwnGenerator(int64_t seed);
    ~OwnGenerator();
    OwnGenerator(const OwnGenerator&) = delete;
    OwnGenerator& operator=(const OwnGenerator&) = delete;

   private:
    struct State;
    std::unique_ptr<State> state_;
  };
  // --- end of a generator of the thread's own ---

  // --- arrays ------------------------------------------------------------------
  template <class T, class V>
  static void ArrayInit(const sys::Array<T>& list, const V& value) {
    for (int32_t i = 0; i < list.Length(); ++i) {
      if constexpr (IsArray<T>::value) {
        ArrayInit(list[i], value);
      } else {
        list[i] = static_cast<T>(value);
      }
    }
  }
  template <class T>
  static void ArrayChange(const sys::Array<T>& list, int32_t index1, int32_t index2) {
    T tmp = list[index1];
    list[index1] = list[index2];
    list[index2] = tmp;
  }
  // Through the element read and SetElementAt.
  template <class T>
  static void ArrayChange(orvel::Vector<T>& list, int32_t index1, int32_t index2) {
    T tmp = list.ElementAt(index1);
    list.SetElementAt(list.ElementAt(index2), index1);
    list.SetElementAt(tmp, index2);
  }
  // Directly in the storage array, checked against its length only.
  template <class T>
  static void ArrayChange(orvel::FastVector<T>& list, int32_t index1, int32_t index2) {
    ArrayChange(list.elementData, index1, index2);
  }
  // The boxed integers of a vector, in order; another element raises
  // sys::InvalidCastException.
  static IntArray IntegerVectorToIntAry(const orvel::Vector<sys::ObjectPtr>& ary);
  // A new array of the same elements, nested arrays copied at every level
  // (a null row stays null); texts are shared. Null for null.
  template <class T>
  static sys::Array<T> ArrayCopy(const sys::Array<T>& list) {
    if (list.IsNull()) return {};
    sys::Array<T> out(list.Length());
    for (int32_t i = 0; i < list.Length(); ++i) {
      if constexpr (IsArray<T>::value) {
        out[i] = ArrayCopy(list[i]);
      } else {
        out[i] = list[i];
      }
    }
    return out;
  }
  // The position of the first match in array[offset .. offset + length - 1]
  // (length -1: to the end), counted from offset; -1 when none, for a null
  // array and for a length of 0 or less.
  static int32_t Search(const IntArray& array, int32_t key, int32_t offset, int32_t length);
  static int32_t Search(const ShortArray& array, int16_t key, int32_t offset, int32_t length);
  static int32_t Search(const StringArray& array, const String& key, int32_t offset, int32_t length);
  // Objects match by reference (a null key matches a null entry).
  template <class T>
  static int32_t Search(const sys::Array<std::shared_ptr<T>>& array, const std::shared_ptr<T>& key, int32_t offset,
                        int32_t length) {
    if (array.IsNull() || (length <= 0 && length != -1)) return -1;
    const int32_t end = length == -1 ? array.Length() : offset + length;
    for (int32_t i = offset; i < end; ++i) {
      if (array[i].get() == key.get()) return i - offset;
    }
    return -1;
  }
  // A list's length, 0 for none; its entry at i, -1 outside it.
  static int32_t LengthOf(const IntArray& list) { return list.IsNull() ? 0 : list.Length(); }
  static int32_t EntryOf(const IntArray& list, int32_t i) { return i >= 0 && i < LengthOf(list) ? list[i] : -1; }
  static int32_t SearchLast(const IntArray& array, int32_t key);
  static int32_t SearchInteger(const IntArray& array, int32_t key);
  static IntArray ArrayRemove(const IntArray& list, int32_t index);
  static IntArray ArrayExpand(const IntArray& list, int32_t newLength);
  static IntArray ArrayExpand(const IntArray& list, int32_t newLength, int32_t value);
  // In place; returns list. An empty list fails.
  static IntArray ArrayShift(const IntArray& list, bool shiftRight, int32_t value);
  static int64_t Sum(const LongArray& list);
  static int32_t Sum(const IntArray& list);
  static int32_t Avg(const IntArray& list);

  // --- bits of 64-bit words ----------------------------------------------------
  static bool Check(int64_t v, int64_t bit) { return (v & bit) != 0; }
  static int64_t On(int64_t v, int64_t bit) { return v | bit; }
  static int64_t Off(int64_t v, int64_t bit) { return v & ~bit; }

  // --- byte blocks: a 4-byte big-endian count, then the elements ------------
  static ByteArray BooleanToByteArray(const BoolArray& bools);
  // size elements (the stored count when -1); true only for the byte 1;
  // elements past the stored count stay false.
  static BoolArray SbyteArrayToBoolean(const ByteArray& src, int32_t size);
  static BoolArray SbyteArrayToBoolean(const ByteArray& src) { return SbyteArrayToBoolean(src, -1); }
  static ByteArray IntToByteArray(const IntArray& ints);
  static IntArray SbyteArrayToInt(const ByteArray& src, int32_t size);
  static IntArray SbyteArrayToInt(const ByteArray& src) { return SbyteArrayToInt(src, -1); }

  // --- texts and files ---------------------------------------------------------
  // Display width in half-width cells: printable ASCII and half-width
  // katakana count 1, everything else 2.
  static int32_t GetStringLength(const String& s);
  static bool IsSimpleChara(char16_t ch);
  static String GetFileName(const String& path);
  static String GetFileNameWithoutExtension(const String& path);
  // The text before the last "\"; null without one.
  static String GetDirectoryName(const String& path);
  // Lines "file" or "index<TAB>file" to a list indexed by the given indexes,
  // unindexed files in the first free slots, trailing empty slots cut. Lines
  // that are blank become null in filelist itself.
  // An index below 0 or above INDEXED_FILE_MAX raises
  // ArgumentOutOfRangeException.
  static StringArray AdjustIndexedFileList(const StringArray& filelist);
  static constexpr int32_t INDEXED_FILE_MAX = 65535;

  // --- memory ------------------------------------------------------------------
  // Asks for a collection, yields, and sleeps 100 ms.
  static void Gc();
  // With a log text, logs the free memory used since mark id (0 to 9) in KiB
  // ("text : " then the KiB with two decimals and "k"); then sets the mark.
  static void MeasureMemory(int32_t id, const String& log);
  static void MeasureMemory() { MeasureMemory(0, String()); }
  static void MeasureMemory(const String& log) { MeasureMemory(0, log); }
  static void MeasureMemory(int32_t id) { MeasureMemory(id, String()); }

  // --- list cells ----------------------------------------------------------------
  static IntArray GetIntArray(const String& src);
  static ShortArray GetShortArray(const String& src);
  static SByteArray GetSByteArray(const String& src);
  static ByteArray GetByteArray(const String& src);
  static sys::Array<ShortArray> GetShort2Array(const String& src);
  static sys::Array<IntArray> GetInt2Array(const String& src);
  static sys::Array<sys::Array<IntArray>> GetInt3Array(const String& src);
  static sys::Array<sys::Array<sys::Array<IntArray>>> GetInt4Array(const String& src);
  static sys::Array<sys::Array<sys::Array<sys::Array<IntArray>>>> GetInt5Array(const String& src);

  // --- sprites and shadowed texts (UtilDrawing.cpp) ---------------------------
  // {x, y, width, height} of one frame's bounding rectangle; frame -1: the
  // bank's current frame.
  static std::array<int32_t, 4> GetBoundingRect(const orvel::Seb& seb, int32_t frame);
  // Every layer of the frame at (dx, dy) from the owning pack's images,
  // tinted whole in color (ARGB); the blend mode comes back also when
  // drawing fails.
  static void DrawSilhouette(orvel::Graphics& g, int32_t dx, int32_t dy, orvel::Seb& seb, int32_t frame,
                             int32_t color);
  // A one-line text over a one-pixel shadow in color, down, right and
  // down-right; the front text in the colour the context had, and only it
  // shows pictographs. Anchor 17 (left, top) without one.
  static void DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t color) {
    DrawStringShadow(g, str, x, y, color, kTopLeft);
  }
  static void DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t color,
                               int32_t anchor);
  // The same with the text fitted into width (Graphics::DrawText).
  static void DrawTextShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t width,
                             int32_t color) {
    DrawTextShadow(g, str, x, y, width, color, kTopLeft);
  }
  static void DrawTextShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t width,
                             int32_t color, int32_t anchor);
  // --- end of sprites and shadowed texts ---------------------------------------

  // --- geometry and hit tests ------------------------------------------------
  // Screen coordinates (x right, y down), or the floor plane x/z where a name
  // says so; angles in degrees, 0 pointing up and growing clockwise. Point
  // lists are (x, y) pairs; counts are numbers of points. A crossing point,
  // when asked for, is written as (x, 0, y).
  //
  // The segment against the arc of the circle (cx, cy, cr) between two end
  // points: only the circle line counts; the first crossing along the
  // segment that lies on the arc is the hit.
  static bool CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float arc1x,
                              float arc1y, float arc2x, float arc2y, orvel::Vector3D* cross = nullptr);
  // The arc from startAngle over a signed sweep (capped at one turn).
  static bool CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float startAngle,
                              float arcAngle, orvel::Vector3D* cross = nullptr);
  // Two moving circles meet during one step: circles at rest relative to each
  // other, or already overlapping at its start, do not. cross gets circle 1's
  // centre at contact.
  static bool CheckHitCircle(float x1, float y1, float vx1, float vy1, float radius1, float x2, float y2, float vx2,
                             float vy2, float radius2, orvel::Vector3D* cross = nullptr);
  // Segments touch or cross; shared ends and collinear overlaps count.
  static bool CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x,
                                float b2y);
  // Sets of count / 2 segments (x1, y1, x2, y2 one after the other): any pair
  // touches or crosses.
  static bool CheckHitLines(const sys::FloatArray& points1, int32_t count1, const sys::FloatArray& points2,
                            int32_t count2);
  // (x, z) inside a convex polygon of either winding; every side is compared
  // with the first one, so a point on the line of the first edge counts only
  // when it lies on every edge line. No points: true.
  static bool IsContainPoint(const sys::FloatArray& points, int32_t count, float x, float z);
  // Open outlines (the closing edge takes part in no edge test) that cross,
  // or one holding a point of the other.
  static bool CheckContainPolygons(const sys::FloatArray& points1, int32_t count1, const sys::FloatArray& points2,
                                   int32_t count2);
  // The integer point lies exactly on the integer segment, ends included.
  static bool CheckHitLinePoint(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Within r of the infinite line through (x, y) along (vx, vy); a zero
  // direction never hits.
  static bool CheckHitCylinder(float x, float y, float vx, float vy, float r, float px, float py);
  // The foot of the perpendicular from P on the line A1-A2 in isometric floor
  // units (x counted in halves); none when A1 and A2 coincide.
  static std::optional<std::array<int32_t, 2>> GetCrossIsometriPlane(int32_t a1x, int32_t a1y, int32_t a2x,
                                                                     int32_t a2y, int32_t px, int32_t py);
  static std::array<float, 2> GetTriangleCenter(float x1, float y1, float x2, float y2, float x3, float y3);
  // {y2 - y1, -(x2 - x1)}, not normalised.
  static std::array<float, 2> GetNormalVector(float x1, float y1, float x2, float y2);
  static float GetDistanceSq(float x1, float y1, float x2, float y2);
  static float GetVectorScaleSq(std::span<const float> vec);
  // 0 when the squared length is 0 or less.
  static float GetVectorScale(std::span<const float> vec);
  // 0 to 180; 0 for a (nearly) zero or not-a-number vector.
  static float VecToAngle(float x1, float y1, float z1, float x2, float y2, float z2);
  // A positive angle turns clockwise on the y-down screen.
  static std::array<float, 2> RotatePoint(float x, float y, float angle);
  // 0 up to 360 (the int form 0 to 359).
  static float AdjustAngle(float angle);
  static int32_t AdjustAngle(int32_t angle);
  // Signed difference from a to b on a circle of size max: -max / 2 to
  // max / 2. The int form leaves b - a for a max of 0.
  static int32_t GetCircularDifference(int32_t a, int32_t b, int32_t max);
  static float GetCircularDifference(float a, float b, float max);
  // Gauss-Jordan on columns with the column of the largest pivot chosen, so
  // turns and mirrors invert; a singular matrix yields infinities or
  // not-a-number values.
  static orvel::Matrix GetInvertMatrix(const orvel::Matrix& mtx);
  // From start to turn over the first half of length, and back with the
  // edging mirrored.
  static int32_t Easing2(int32_t start, int32_t turn, int32_t length, int32_t frame, int32_t edging);
  static float Easing2(float start, float turn, float length, float frame, float edging);
  // Decimal digits of |value|: 1 for 0 to 9.
  static int32_t GetNumFigures(int64_t value);
  // Half away from zero.
  static int32_t Around(float v);

 private:
  static constexpr int32_t kTopLeft = 17;
  template <class T>
  struct IsArray : std::false_type {};
  template <class T>
  struct IsArray<sys::Array<T>> : std::true_type {};
};

}  // namespace game

#pragma once
// A sprite-animation bank: a number of frames and of layers, each layer a
// list of keyframe records sorted by frame number. A record places one piece
// (a rectangle of one of the owning pack's images, a coloured shape, or a
// hidden depth marker) at an offset from the animation's origin. Between two
// keys the offset is interpolated; frame numbers of 10000 and above ask for
// the left-right mirrored frame.
//
// Records are kept compact (8 bytes each); records whose values do not fit,
// or which carry a colour or blend, point to an overflow entry of 7 int16
// values. The loaded tables never change, so copies share them and any
// thread may read them. The look-ups of one instance (GetSprite, GetSprites,
// Get, the cache, Flip) belong to one thread at a time; the *Local look-ups
// write into buffers of the calling thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "framework/io/resource/Sprite.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/type/Rect.h"

namespace orvel {

class DepthInfo;
class Graphics;
class Image;
class ResourceManager;

class Seb : public sys::Object {
 public:
  // Positions in an unpacked record.
  static constexpr int32_t SP_FRAME_NO = 0;
  static constexpr int32_t SP_TEX_ID = 1;
  static constexpr int32_t SP_U = 2;
  static constexpr int32_t SP_V = 3;
  static constexpr int32_t SP_W = 4;
  static constexpr int32_t SP_H = 5;
  static constexpr int32_t SP_TRANS_X = 6;
  static constexpr int32_t SP_TRANS_Y = 7;
  static constexpr int32_t SP_REVERS_U = 8;
  static constexpr int32_t SP_REVERS_V = 9;
  static constexpr int32_t SP_BLEND = 10;
  static constexpr int32_t SP_COLOR = 11;
  static constexpr int32_t SP_END = 12;

  // Texture ids below 0: shapes and markers.
  static constexpr int32_t TEXID_NONE = -1;
  static constexpr int32_t TEXID_FRECT = -2;
  static constexpr int32_t TEXID_RECT = -3;
  static constexpr int32_t TEXID_LINE = -4;
  static constexpr int32_t TEXID_HIDELINE = -8;
  static constexpr int32_t TEXID_HIDERECT = -9;

  // Byte positions of a compact record.
  static constexpr int32_t SPBUF_TEX = 0;
  static constexpr int32_t SPBUF_X = 1;
  static constexpr int32_t SPBUF_Y = 2;
  static constexpr int32_t SPBUF_U = 3;
  static constexpr int32_t SPBUF_V = 4;
  static constexpr int32_t SPBUF_W = 5;
  static constexpr int32_t SPBUF_H = 6;
  static constexpr int32_t SPBUF_FLAG = 7;
  static constexpr int32_t SPBUF_END = 8;

  // Positions of an overflow entry.
  static constexpr int32_t SPBUFEX_TEX = 0;
  static constexpr int32_t SPBUFEX_X = 1;
  static constexpr int32_t SPBUFEX_Y = 2;
  static constexpr int32_t SPBUFEX_U = 3;
  static constexpr int32_t SPBUFEX_V = 4;
  static constexpr int32_t SPBUFEX_W = 5;
  static constexpr int32_t SPBUFEX_H = 6;
  static constexpr int32_t SPBUFEX_END = 7;

  enum class WrapModes : int32_t { Repeat = 0, Magnify = 1, Scale = 2, Ratio = 3, Clamp = 4 };

  // Output buffers of one bank instance.
  struct WorkValue {
    std::vector<IntArray> works;  // per layer, GetSprite's record without a cache
    Array<IntArray> result;       // GetSprites
    Array<Sprite> result2;        // Get(frame)
  };

  // Output buffers of one thread, shared by the banks with the same number of
  // layers on that thread.
  struct WorkStaticValue {
    std::vector<std::vector<IntArray>> works;  // [layer count][layer]
    std::vector<Array<IntArray>> result;       // [layer count]
    std::array<int32_t, SP_END> getSprite_sp1{};
    std::array<int32_t, SP_END> getSprite_sp2{};
  };

  // The most layer records the frame rectangles of one bank may look up: the
  // frames that the key span of each layer covers, summed over the layers.
  // Loading builds every frame's rectangle in one step of the loading thread
  // (the UI thread for packs), so a bank that claims more (under 30 bytes a layer
  // claim 32,767 look-ups) is refused rather than stalling it. The limit keeps
  // that step within a frame (bench/resource).
  static constexpr int64_t MAX_RECT_WORK = int64_t{1} << 18;

  // Loading failures pass to the caller (end of data, or IllegalFileException
  // for a damaged or unsupported bank); no bank is made then. Refused: versions
  // other than 0 and 1, negative counts, counts that need more bytes than the
  // stream reports left, more than 256 overflow entries or large frame
  // rectangles, frame rectangles beyond MAX_RECT_WORK. A texture id of -128
  // is always stored as an overflow record.
  explicit Seb(const ByteArray& data);
  explicit Seb(const InputStreamPtr& stream);
  // Shares the loaded tables, the name and the owner of `seb`; mirroring off,
  // no cache, frame 0.
  Seb(const Seb& seb);
  Seb& operator=(const Seb&) = delete;
  ~Seb() override;

  void _load(const ByteArray& data);
  void _load(const InputStreamPtr& stream);
  // Drops the record tables, the pixel rectangles and the cache; the frame
  // rectangles and the mirroring stay.
  void Dispose();

  // The record of one layer at one frame, or a missing array when the layer
  // has no keys around the frame. The array belongs to this instance (a cache
  // slot or its WorkValue) and is overwritten by the next look-up of the layer.
  IntArray GetSprite(int32_t frameNo, int32_t lineNo);
  IntArray Get(int32_t frameNo, int32_t lineNo) { return GetSprite(frameNo, lineNo); }
  // Every layer's record, in this instance's shared array.
  const Array<IntArray>& GetSprites(int32_t frameNo);
  const Array<Sprite>& Get(int32_t frameNo);
  const Array<Sprite>& operator[](int32_t frameNo) { return Get(frameNo); }
  // The same look-ups writing into the calling thread's buffers; valid until
  // the thread's next such call for a bank with as many layers.
  IntArray GetSpriteLocal(int32_t frameNo, int32_t lineNo);
  const Array<IntArray>& GetSpritesLocal(int32_t frameNo);
  // Unpacks stored record `index` into `sprite` (12 ints), mirrored left-right
  // when `flip` differs from the bank's left-right bit; returns `sprite`.
  IntArray ConvBufferToSprite(int32_t index, const IntArray& sprite, bool flip) const;

  int32_t GetLayersNum() const;
  int32_t GetMaxFrame() const { return maxFrame_; }
  int32_t Length() const { return maxFrame_; }
  int32_t GetCurFrame() const { return currentFrame_; }
  void SetCurFrame(int32_t frame) { currentFrame_ = frame; }
  // Advances the current frame while the application counts a common frame
  // update (IApplication's common-frames flag, which the host's frame update
  // sets) and the automatic animation is off.
  void Frame();

  // Rectangles in animation coordinates.
  Rect GetBRect(int32_t frame) const;
  Rect GetBRect() const;
  // The offset and size of one layer's record; the empty rectangle when the
  // layer has no record at that frame.
  Rect GetBRect(int32_t frame, int32_t layer);
  // {x, y, width, height} of GetBRect(frame) and of GetBRect().
  std::array<int16_t, 4> GetBoundingRect(int32_t frame) const;
  std::array<int32_t, 4> GetBoundingRect() const;
  Rect GetPixelRect(int32_t frame) const;
  // Computed on the first call and kept.
  Rect GetPixelRect();

  void Reverse(bool u, bool v);
  bool IsFlipHorizontal() const { return (flip_ & 2) != 0; }
  bool IsFlipVertical() const { return (flip_ & 1) != 0; }
  bool Flip() const { return flipU_; }
  void SetFlip(bool value) { flipU_ = value; }
  static int32_t GetFlipFrame(int32_t frame, int32_t flip);
  static int32_t GetRemoveFlipFrame(int32_t frame) { return frame % kFlipFrame; }
  static bool IsFlipFrame(int32_t frame) { return frame > kFlipFrame - 1; }
  // `size` most-recently-used records per layer; 0 drops the cache.
  void SetCacheSize(int32_t size);

  // True when no layer shows anything at the frame.
  bool CheckEmpty(int32_t frame);

  void SetName(const String& name) { name_ = name; }
  // The pack that loaded the bank (none for a bank made on its own).
  std::shared_ptr<ResourceManager> Resource() const { return resource_.lock(); }
  void SetResource(const std::shared_ptr<ResourceManager>& pack) { resource_ = pack; }
  std::shared_ptr<ResourceManager> GetManager() const { return Resource(); }
  // The owner's image table; a missing array without an owner.
  Array<std::shared_ptr<Image>> img() const;
  // The owner's image of a texture id (ResourceManager::GetImage); none
  // without an owner.
  std::shared_ptr<Image> GetImage(int32_t texId) const;
  // The ARGB pixel at (u + x, v + y) of the image of the layer's record at
  // the frame; 0 when the layer has no record there, its texture id is
  // negative or the owner's slot is empty. A texture id past the owner's
  // table raises IndexOutOfRangeException.
  int32_t GetPixel(int32_t frame, int32_t layer, int32_t x, int32_t y);
  // The ARGB pixel at (u, v) of the record's image; opaque black for a
  // negative texture id, and when there is no record or no image.
  int32_t GetTextureColor(int32_t frame, int32_t layer);
  const String& GetName() const { return name_; }
  String ToString() const override;
  // Identity: copies sharing the tables are distinct banks.
  int32_t GetHashCode() const override { return sys::Object::GetHashCode(); }

  void SetClip(int32_t, int32_t, int32_t, int32_t) {}
  IntArray GetClip() const { return {}; }
  void ClearClip() {}

  WorkValue& GetWorkValue();
  static WorkStaticValue& GetWorkStaticValue();

  // Automatic per-repaint animation; Frame() does nothing while it is on.
  static inline std::atomic<bool> AutoAnimation{false};

  // ==== Drawing (UI thread) ====
  // `frame` mod 10000 is the frame; 10000 and above the mirrored one. A
  // layer of -1 means every layer, later layers over earlier ones. Images
  // come from the owner's table (with its custom images first) unless a
  // table is given.
  using ImageTable = Array<std::shared_ptr<Image>>;
  using CustomImageMap = std::map<int32_t, std::shared_ptr<Image>>;
  // A depth for a screen point, replacing the groups' stored depths.
  using DepthDelegate = std::function<float(float x, float y)>;

  // One record at (x, y) + its offset + the bank's offset; a null record
  // draws nothing.
  void Draw(Graphics& g, float x, float y, const ImageTable& img, const CustomImageMap* customImages,
            const IntArray& sp);
  void Draw(Graphics& g, float x, float y, const ImageTable& img, const IntArray& sp) {
    Draw(g, x, y, img, nullptr, sp);
  }
  // The frame as given.
  void _draw(Graphics& g, float x, float y, const ImageTable& img, const CustomImageMap* customImages, int32_t frame,
             int32_t lineNo);
  void DrawFrame(Graphics& g, float x, float y, const ImageTable& img, int32_t frame, int32_t lineNo) {
    _draw(g, x, y, img, nullptr, frame, lineNo);
  }
  // The frame wrapped into the frame count (keeping the mirror offset).
  void Draw(Graphics& g, float x, float y, int32_t frame, int32_t layer);
  // The current frame, every layer; registers for automatic animation.
  void Draw(Graphics& g, float x, float y);
  void Draw(Graphics& g, float x, float y, const ImageTable& img, int32_t lineNo);

  // The top-left drawing offset that puts the frame's bounding rectangle at
  // (x, y) as the anchor bits say.
  std::array<float, 2> GetAnchorPosition(float x, float y, int32_t frame, int32_t anchor) const;
  std::array<float, 2> GetAnchorPositionF(float x, float y, int32_t frame, int32_t anchor) const {
    return GetAnchorPosition(x, y, frame, anchor);
  }
  void DrawAnchor(Graphics& g, float x, float y, int32_t anchor);
  void DrawAnchor(Graphics& g, float x, float y, int32_t frame, int32_t anchor) {
    DrawAnchor(g, x, y, frame, -1, anchor);
  }
  // The offset is cleared afterwards, also when drawing fails.
  void DrawAnchor(Graphics& g, float x, float y, int32_t frame, int32_t layer, int32_t anchor);
  void SetOffset(float x, float y) { offset_ = {x, y}; }
  void ClearOffset() { offset_ = {0, 0}; }
  std::array<float, 2> GetOffset() const { return offset_; }

  // Depth-sorted drawing at (pos.X, pos.Y - pos.H); a NaN depth means none:
  // the groups then take their own depth above pos.Y.
  void Render(Graphics& g, float x, float y, int32_t frame) { RenderLayer(g, PointF(x, y, 0), kNoDepth, frame, -1); }
  void Render(Graphics& g, const PointF& pos, int32_t frame) { RenderLayer(g, pos, kNoDepth, frame, -1); }
  void Render(Graphics& g, float x, float y, float depth, int32_t frame) {
    RenderLayer(g, PointF(x, y, 0), depth, frame, -1);
  }
  void Render(Graphics& g, const PointF& pos, float depth, int32_t frame) { RenderLayer(g, pos, depth, frame, -1); }
  void RenderLayer(Graphics& g, float x, float y, int32_t frame, int32_t layer) {
    RenderLayer(g, PointF(x, y, 0), kNoDepth, frame, layer);
  }
  void RenderLayer(Graphics& g, const PointF& pos, int32_t frame, int32_t layer) {
    RenderLayer(g, pos, kNoDepth, frame, layer);
  }
  void RenderLayer(Graphics& g, float x, float y, float depth, int32_t frame, int32_t layer) {
    RenderLayer(g, PointF(x, y, 0), depth, frame, layer);
  }
  void RenderLayer(Graphics& g, const PointF& pos, float depth, int32_t frame, int32_t layer);
  // The layers of one depth group.
  void Render(Graphics& g, const PointF& pos, float depth, int32_t frame, const DepthInfo& di);
  void RenderAnchor(Graphics& g, float x, float y, float depth, int32_t anchor);
  void RenderAnchor(Graphics& g, const PointF& pos, float depth, int32_t anchor);
  void RenderAnchor(Graphics& g, float x, float y, float depth, int32_t frame, int32_t anchor) {
    RenderAnchor(g, PointF(x, y, 0), depth, frame, -1, anchor);
  }
  void RenderAnchor(Graphics& g, const PointF& pos, float depth, int32_t frame, int32_t anchor) {
    RenderAnchor(g, pos, depth, frame, -1, anchor);
  }
  void RenderAnchor(Graphics& g, float x, float y, float depth, int32_t frame, int32_t layer, int32_t anchor) {
    RenderAnchor(g, PointF(x, y, 0), depth, frame, layer, anchor);
  }
  void RenderAnchor(Graphics& g, const PointF& pos, float depth, int32_t frame, int32_t layer, int32_t anchor);

  // The depth groups of a frame (made once, their depths renewed per call);
  // null for a frame outside the bank. A default depth of INT32_MAX means
  // SetDefaultDepth's.
  Array<std::shared_ptr<DepthInfo>> GetDepthInfo(int32_t frame, int32_t scale);
  Array<std::shared_ptr<DepthInfo>> GetDepthInfo(int32_t frame, int32_t scale, int32_t defaultDepth) {
    return GetDepthInfo(frame, scale, defaultDepth, std::numeric_limits<int32_t>::max());
  }
  Array<std::shared_ptr<DepthInfo>> GetDepthInfo(int32_t frame, int32_t scale, int32_t defaultDepth,
                                                 int32_t ignoreDepth);
  static void SetDefaultDepth(int32_t depth) { defaultDepth_ = depth; }
  static inline DepthDelegate DepthMethod;

  // Tiling and stretching a layer (the first for the forms without one);
  // -1 takes the record's size. A record of no width or height draws
  // nothing.
  void DrawRepeat(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t frame) {
    DrawRepeatLayer(g, x, y, width, height, frame, 0);
  }
  void DrawRepeatLayer(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t frame, int32_t layer);
  void DrawRect(Graphics& g, float x, float y, float width, float height, int32_t frame, WrapModes horizontalWrap,
                WrapModes verticalWrap) {
    DrawRectLayer(g, x, y, width, height, frame, 0, horizontalWrap, verticalWrap);
  }
  void DrawRectLayer(Graphics& g, float x, float y, float width, float height, int32_t frame, int32_t layer,
                     WrapModes horizontalWrap, WrapModes verticalWrap);
  // Ratios in percent of the record's size; nothing at 0 or below.
  void DrawRatio(Graphics& g, float x, float y, int32_t widthRatio, int32_t heightRatio, int32_t frame);
  void DrawRatioLayer(Graphics& g, float x, float y, int32_t widthRatio, int32_t heightRatio, int32_t frame,
                      int32_t layer);

  // Three-part bars and nine-part boxes: the parts are consecutive frames
  // from `head` (drawn whole, a middle tiled from its first layer) or
  // consecutive layers of `frame` from `headLayer`. A head part with a
  // negative x places the point at the head's origin and measures the size
  // to the tail's origin; otherwise the size is the outer size. A box whose
  // centre record has no texture stays hollow.
  void DrawHorizontal(Graphics& g, float x, float y, int32_t width, int32_t head);
  void DrawHorizontalLayer(Graphics& g, float x, float y, int32_t width, int32_t frame, int32_t headLayer);
  void DrawVertical(Graphics& g, float x, float y, int32_t height, int32_t head);
  void DrawVerticalLayer(Graphics& g, float x, float y, int32_t height, int32_t frame, int32_t headLayer);
  void DrawRect(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t head);
  void DrawRectLayer(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t frame, int32_t headLayer);

  // Automatic animation: the bank is noted as drawn in this repaint (true
  // when this call noted it); a bank not drawn in the previous application
  // frame restarts at frame 0.
  bool PushThisFrameRender();
  // Every bank noted in the last repaint advances one frame / the notes
  // are cleared.
  static void ThisFrameRenderAnimation();
  static void ResetThisFrameRender();

  // The image of a texture id from a table; none for a negative id, and
  // (logged) for one beyond the table.
  std::shared_ptr<Image> GetImage(const ImageTable& imgs, int32_t texId) const;

 private:
  friend class SebTestPeer;

  static constexpr int32_t kFlipFrame = 10000;

  // The record tables, shared by copies and never changed after loading.
  struct Records {
    std::vector<int32_t> layerHeads;
    std::vector<int16_t> frames;
    std::vector<int8_t> buffer;
    std::vector<int16_t> bufferEx;
  };
  // The per-frame rectangles, 4 bytes per frame or -128 and a group number.
  struct FrameRects {
    std::vector<int8_t> rects;
    std::vector<int16_t> rectsEx;
  };

  void initBank();
  void unpackFrame(int32_t index, int32_t* sp, bool flip) const;
  // Fills `out`; false when the layer has no record at frame c.
  bool compute(int32_t c, bool mirror, int32_t lineNo, int32_t* out) const;
  IntArray lookUp(int32_t frameNo, int32_t lineNo, const IntArray& work);
  void checkLayer(int32_t lineNo) const;
  void makeFrameRects();
  void readChunks(const InputStreamPtr& in);

  static constexpr float kNoDepth = std::numeric_limits<float>::quiet_NaN();
  // One tile or stretched cell: the record's colour for TEXID_FRECT, its
  // image's source rectangle (scaled when sizes differ) for an image.
  void drawCell(Graphics& g, const IntArray& sp, float x, float y, float w, float h, float su, float sv, float sw,
                float sh);
  void drawLayerOrFrame(Graphics& g, float x, float y, int32_t frame, int32_t layer);

  std::array<float, 2> offset_{0, 0};
  std::vector<Array<std::shared_ptr<DepthInfo>>> depthInfoList_;
  bool isThisFrameRedner_ = false;
  int32_t lastRenderFrame_ = -2;
  static inline int32_t defaultDepth_ = 0;
  static inline std::vector<Seb*> thisFrameRenderSebs_;
  static inline size_t thisFrameRenderSebCount_ = 0;

  String name_{u""};
  std::weak_ptr<ResourceManager> resource_;
  int32_t currentFrame_ = 0;
  int32_t maxFrame_ = 0;
  std::shared_ptr<const Records> records_;
  uint8_t flip_ = 0;
  std::vector<std::vector<IntArray>> cache_;  // [layer][slot], most recent first
  int64_t boundingRect_ = 0;
  std::shared_ptr<const FrameRects> frameRects_;
  std::shared_ptr<const std::vector<Rect>> pixelBoundingRects_;
  Rect pixelBoundingRect_ = Rect::Null;
  bool flipU_ = false;
  std::unique_ptr<WorkValue> threadLocal_;
};

}  // namespace orvel

#pragma once
// One text with markup laid out as positioned text blocks inside a box.
//
// A block is one run in one style (font, colour, blink, outline, emphasis)
// or one inline item (a picture or a controller-button glyph, which holds no
// text and is followed by a fresh text block in the same style). Blocks of
// one line are consecutive; positions are relative to the box's top-left. A
// box width or height of -1 is unbounded. Anchors are the Graphics bits.
//
// The tag table (TAG) and its meaning: colour "<co=>" (hexadecimal, or a
// decimal triple "r,g,b"), size "<si=>", style "<st=>", blink "<bl=>",
// alignment "<po=>" (letters l c r, t m b), picture "<pic=key,frame,wait,
// x,y>", outline "<bo=>", button glyph "<btn=frame,layer>", page feed
// "<ff>", Korean particle "<kr=n>", emphasis "<em>", ruby "<ruby=reading>";
// closing forms where the table has them. Text in angle brackets that
// matches no entry is drawn as ordinary characters.
//
// A build changes switches (the calling thread's automatic text layout and
// language font-scaling stack, the process-wide font translation flag and
// Chanakya flag) and restores them, also after a failure. UI thread only.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Font.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/RectF.h"

namespace orvel {

class Graphics;
class Pictograph;
class Seb;
class TextFormat;

class TextLayout : public sys::Object {
 public:
  static constexpr int32_t DEFAULT_CACHE_SIZE = 20;
  static constexpr int32_t TAG_COUNT = 19;
  static const std::array<String, TAG_COUNT>& TAG();
  // The longest candidate tag, counted from "<" to ">".
  static constexpr int32_t MAX_TAG_SPAN = 32;

  // A ruby word: the base word, its characters and its readings (one per
  // base character, or one for the whole word).
  struct Ruby {
    String word_;
    std::u16string charas_;
    StringArray ruby_;
  };

  // Ruby collected from a ruby tag: the reading, its parts split at "/",
  // the index of the first covered character and the covered characters.
  struct MacroRuby {
    String ruby_;
    StringArray rubyAry_;
    int32_t index_ = -1;
    std::u16string src_;
  };

  class TextBlock : public sys::Object {
   public:
    // One placed reading character: its centre x relative to the box and the
    // top of its base block.
    struct TextRuby {
      String text_;
      float x_ = 0;
      float y_ = 0;
    };

    TextBlock(TextLayout* parent, const Font& font, int32_t color, float x, float y, int32_t blink);
    void Dispose();

    const Font& GetFont() const { return *font_; }
    int32_t GetColor() const { return color_; }
    const String& GetText() const { return text_; }
    float GetX() const { return x_; }
    float GetY() const { return y_; }
    float GetWidth() const { return width_; }
    int32_t GetBlink() const { return blink_; }
    bool IsButton() const { return isButton_; }
    bool IsPictograph() const { return isPictograph_; }
    const StringArray& GetPictographParam() const { return pictographParam_; }
    int32_t GetStart() const { return start_; }
    int32_t GetLength() const { return length_; }
    int32_t GetBorderColor() const { return borderColor_; }
    bool IsBold() const { return isBold_; }
    bool IsEmphasis() const { return isEmphasis_; }
    const std::vector<TextRuby>& GetTextRubies() const { return textRubies_; }

   private:
    friend class TextLayout;
    TextLayout* parent_;
    std::unique_ptr<Font> font_;
    int32_t color_;
    String text_{u""};
    float x_;
    float y_;
    int32_t blink_;
    int32_t blinkCnt_ = 0;
    float width_ = 0;
    bool isButton_ = false;
    bool isPictograph_ = false;
    StringArray pictographParam_;
    int32_t start_ = -1;
    int32_t length_ = 0;
    int32_t borderColor_ = -1;
    bool isBold_ = false;
    bool isEmphasis_ = false;
    // Leading characters that only break the line (a newline, a breaking
    // blank): counted as steps, never drawn.
    int32_t leading_ = 0;
    std::vector<TextRuby> textRubies_;
  };
  using TextBlockPtr = std::shared_ptr<TextBlock>;

  // Shrinks automatically unless the language is Japanese.
  TextLayout();
  TextLayout(bool autoScale, bool localizeFontEnable);
  ~TextLayout() override;
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  void Init();
  void SetSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
  void SetLineSpace(int32_t lineSpace) { lineSpace_ = lineSpace; }
  void SetAnchor(int32_t anchor) { anchor_ = anchor; }
  void SetColor(int32_t color) { color_ = color; }
  void SetTextFormat(bool enable) { format_ = enable; }
  void SetLocalizeFontEnable(bool enable) { localizeFontEnable_ = enable; }
  void SetGraphicsScale(float scaleRatio) { scaleRatio_ = scaleRatio; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
  void SetFont(const Font& font);
  void SetFontSize(int32_t size);

  const String& GetText() const { return text_; }
  int32_t GetTextHashCode() const { return textHashCode_; }
  int32_t GetColor() const { return color_; }
  const Font& GetFont() const { return *font_; }
  int32_t GetAnchor() const { return anchor_; }
  int32_t GetLineSpace() const { return lineSpace_; }
  // Sizes beyond an int saturate (a box asked for from an outside value).
  int32_t GetRenderingWidth() const { return sys::ToInt(width_); }
  int32_t GetRenderingHeight() const { return sys::ToInt(height_); }
  float GetRenderingWidthF() const { return width_; }
  float GetRenderingHeightF() const { return height_; }
  float GetTextWidthF() const { return textWidth_; }
  int32_t GetTextWidth() const { return static_cast<int32_t>(textWidth_ + 0.9f); }
  // Typewriter steps: characters of text blocks plus one per item.
  int32_t GetLength() const { return length_; }
  bool IsOverArea() const { return overArea_; }
  bool IsMultiLine() const { return multiLine_; }
  bool IsAutoScale() const { return autoScale_; }
  const std::vector<TextBlockPtr>& GetTextBlocks() const { return textBlocks_; }
  const std::vector<MacroRuby>& GetMacroRubies() const { return macroRubiesTemp_; }

  // Null counts as empty; placeholders and replacement words are filled.
  void SetText(const String& text);
  void SetText(const String& text, int32_t hashCode);

  // The bottom of the laid-out text (blocks with text), rounded up.
  int32_t GetHeight() const;
  // The first block's used font size; -1 without blocks.
  int32_t GetRenderingFontSize() const;
  int32_t GetRenderingRequestFontSize() const;
  int32_t GetLineHeight();
  int32_t GetLineStep() { return GetLineHeight() + lineSpace_; }
  // The box height becomes the largest whole number of lines that fits.
  void AdjustSize();
  void Dispose();

  // ---- Pictographs, buttons and words (process-wide) ----
  static std::shared_ptr<Pictograph> AddPictograph(const String& key, std::shared_ptr<Seb> seb, int32_t frame,
                                                   int32_t wait, int32_t x, int32_t y, int32_t margin,
                                                   int32_t scale, bool enableColor);
  static void RemovePictograph(const String& key);
  static void ClearPictographs();
  static std::shared_ptr<Pictograph> GetPictograph(const String& key);
  static void SetPictographVisible(bool visible) { pictographVisible_ = visible; }
  static bool IsPictographVisible() { return pictographVisible_; }
  static void SetButtonVisible(bool visible) { buttonVisible_ = visible; }
  static bool IsButtonVisible() { return buttonVisible_; }
  static void SetReplaceWord(const String& from, const String& to);
  static void ClearReplaceWords();
  // Placeholders "<0>", "<1>" ... from the tab-separated args, then every
  // replacement word.
  static String Replace(const String& text, const String& args);
  static String RemoveTag(const String& text);
  static String RemovePositionTag(const String& text);
  static String RemoveColorTag(const String& text);
  // The index in TAG of the entry the candidate matches, or -1.
  static int32_t MatchTag(const String& candidate);
  // The particle n after `before` (Hangul final consonant rule); empty for
  // a number without a particle.
  static String KoreanParticle(char16_t before, int32_t n);

  // ---- Ruby (placed only in Japanese) ----
  static constexpr int32_t GetRubyFontScale() { return 40; }
  static constexpr int32_t GetEmphasisFontScale() { return 75; }
  // One dictionary word; the readings are separated by "/". A reading
  // count above 1 that differs from the word's length is logged and kept
  // (it is never placed). An empty word raises sys::ArgumentException.
  static void AddRuby(const String& word, const String& ruby);
  // Every line "word|readings" of the source; a line without "|" is logged
  // and skipped.
  static void AddRuby(const String& source);
  static void ClearRuby();
  // Dictionary ruby for this layout (ruby tags are placed either way).
  void SetRubyEnable(bool enable) { rubyEnable_ = enable; }
  bool IsRubyEnable() const { return rubyEnable_; }
  // The ruby that starts at that character of the block: a tag ruby (taken
  // out of the pending list), else a dictionary word; none otherwise.
  std::optional<Ruby> CheckRuby(int32_t textBlockIndex, int32_t charaIndex);

  // ---- Drawing and the typewriter ----
  // Draws the text with the box's top-left at (dx, dy), shifted up by
  // scrollV, up to the typewriter position.
  void Draw(Graphics& g, float dx, float dy) { Draw(g, dx, dy, 0); }
  void Draw(Graphics& g, float dx, float dy, float scrollV);
  // Advances the typewriter and the blink counters (once per update).
  void Frame();
  // Hides the text again; the next Frame starts over.
  void Reset();
  // Outside short-word languages the speed is taken 3/2 times.
  void SetSpeed(int32_t speed);
  int32_t GetSpeed() const { return speed_; }
  // Shows the whole text and keeps it shown.
  void Flush();
  bool IsEnd() const;
  // The bottom of the text the typewriter has reached at this time.
  int32_t GetNextHeight() const;
  // The width of the shown part.
  int32_t StringWidth();
  int32_t GetPos() const { return pos_; }
  // Debug builds only: shrunk texts below the size are outlined in red.
  void SetTextCheckSize(int32_t size);
  static void SetRenderRectVisible(bool visible) { renderRectVisible_ = visible; }
  static bool GetRenderRectVisible() { return renderRectVisible_; }

  // Lays out through the cache and draws; the rectangle spans the blocks
  // (left = the smallest block x, relative to the box).
  static RectF Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, float w, float h,
                    int32_t color, int32_t lineSpace, int32_t anchor, bool ruby);
  static RectF Draw(Graphics& g, const String& text, float x, float y, float w, float h, int32_t color,
                    int32_t lineSpace, int32_t anchor, bool ruby) {
    return Draw(nullptr, g, text, x, y, w, h, color, lineSpace, anchor, ruby);
  }
  // An unbounded box with the line spacing of Graphics.
  static RectF Draw(Graphics& g, const String& text, float x, float y, int32_t color, int32_t anchor, bool ruby) {
    return Draw(nullptr, g, text, x, y, color, anchor, ruby);
  }
  static RectF Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, int32_t color,
                    int32_t anchor, bool ruby);

  // ---- Measuring through the layout cache ----
  static float StringWidthF(const TextFormat* lf, Font& font, const String& text);
  static float StringWidthF(Font& font, const String& text) { return StringWidthF(nullptr, font, text); }
  static int32_t StringWidth(Font& font, const String& text) { return StringWidth(nullptr, font, text); }
  static int32_t StringWidth(const TextFormat* lf, Font& font, const String& text) {
    return static_cast<int32_t>(StringWidthF(lf, font, text) + 0.01f);
  }
  static void SetCacheSize(int32_t size);
  // Disposes every cached layout and clears the translation cache.
  static void ClearCache();
  static int32_t GetCacheSize();

 private:
  struct TagState;
  void build();
  void buildBlocks();
  float itemWidth(const Font& font, int32_t tag, const String& value) const;
  // Steps consumed by the block.
  int32_t drawBlock(Graphics& g, TextBlock& block, float x, float y, float boxY, float boxH, int32_t n);
  // The item's picture with its position's origin at (x, y).
  void drawPictograph(Graphics& g, const TextBlock& block, float x, float y, float boxY, float boxH);
  // The cached layout of that key, laid out and added on a miss.
  static TextLayout& cached(const String& text, int32_t hash, float w, float h, int32_t color, int32_t lineSpace,
                            int32_t anchor, int32_t fontSize, float scale, bool ruby);
  void makeTextRubies();
  void computeOverArea();
  void placeRuby(TextBlock& block, const Font& font, float left, const std::u16string& base,
                 std::u16string_view reading, int32_t pitchMin);

  std::vector<TextBlockPtr> textBlocks_;
  std::unique_ptr<Font> font_;
  int32_t color_ = static_cast<int32_t>(0xFF000000u);
  String text_{u""};
  int32_t textHashCode_ = 0;
  int32_t length_ = 0;
  float width_ = -1;
  float height_ = -1;
  int32_t pos_ = 0;
  int32_t speed_ = 1000;
  int64_t beginTime_ = 0;
  int32_t timeOffset_ = 0;
  int64_t lastAppFrame_ = 0;
  int32_t lineSpace_ = 0;
  int32_t anchor_ = 17;
  float textWidth_ = 0;
  bool format_ = false;
  int32_t frame_ = 0;
  int32_t draw_ = 0;
  bool autoScale_ = false;
  float scaleRatio_ = 100;
  int32_t textCheckSize_ = -1;
  bool multiLine_ = true;
  bool localizeFontEnable_ = true;
  bool adjustFontSize_ = false;
  bool overArea_ = false;
  int32_t requestFontSize_ = -1;
  bool rubyEnable_ = false;
  std::vector<MacroRuby> macroRubies_;
  std::vector<MacroRuby> macroRubiesTemp_;

  static inline bool pictographVisible_ = true;
  static inline bool renderRectVisible_ = false;
  static inline bool buttonVisible_ = true;
};

}  // namespace orvel

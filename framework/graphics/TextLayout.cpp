/*
 * Turns tagged text into positioned blocks of one style each, and measures strings through a
 * shared cache of finished layouts. SetText prepares the text and the font size, then calls
 * buildBlocks, which walks the text, opens a block where the style or the line changes, and places
 * a line once it has ended. With auto scaling, SetText repeats that build with a smaller font
 * until the text fits or the font height reaches 1. SetFont and SetFontSize do not rebuild, so
 * they belong before SetText. Pictographs, replacement words and the cache are shared by all
 * layouts.
 */
#include "framework/graphics/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextFormat.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/lang/TextRegex.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/StringEx.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

// The values are indices into the table returned by TAG(): MatchTag returns a table index and
// buildBlocks compares it with these names. Both lists must keep the same order; TAG_PIC is 9 and
// "<pic=>" is the entry at index 9.
enum Tag : int32_t {
  TAG_CO = 0, TAG_CO_END, TAG_SI, TAG_SI_END, TAG_ST, TAG_ST_END, TAG_BL, TAG_BL_END, TAG_PO, TAG_PIC, TAG_BO,
  TAG_BO_END, TAG_BTN, TAG_FF, TAG_KR, TAG_EM, TAG_EM_END, TAG_RUBY, TAG_RUBY_END
};

// A finished layout together with the arguments it was built from, which cached() compares to find
// a hit. LastAccess is a frame number and decides which entry may be reused. The entry owns the
// layout, on the heap, so moving the entry when the vector grows does not move the layout.
struct CacheEntry {
  String Text;
  int32_t HashCode = 0;
  float Width = 0, Height = 0;
  int32_t Color = 0, LineSpace = 0, Anchor = 0, Font = 0;
  float ScaleRatio = 0;
  int32_t LastAccess = 0;
  std::unique_ptr<TextLayout> Layout;
  // The layout pointer marks an entry as used, not the text, because an empty text can be cached
  // too.
  bool IsEmpty() const { return !Layout; }
};

struct LayoutStatics {
  std::map<String, std::shared_ptr<Pictograph>> pictographList;
  std::map<String, String> replaceTable;
  std::vector<CacheEntry> cache = std::vector<CacheEntry>(TextLayout::DEFAULT_CACHE_SIZE);
  std::set<String> loggedPictographTags;  // malformed picture tags already reported
};

// The next ">" at or after a position of a text, for the word look-ahead,
// which reads a "<" with a ">" however far on as one piece. The last answer
// also holds for every position from its start up to its ">", so queries
// that move forward scan the text once. Forget() after the text changes.
class NextClose {
 public:
  explicit NextClose(const std::u16string& text) : text_(text) {}
  // In "a<b>c" a query from 0 finds 3, and queries from 1 to 3 repeat that answer without a
  // search. A query from 4 searches again and gets npos, which is larger than any position, so
  // later queries going forward need no search at all.
  std::size_t operator()(std::size_t from) {
    if (!known_ || from < from_ || from > at_) {
      from_ = from;
      at_ = text_.find(u'>', from);
      known_ = true;
    }
    return at_;
  }
  void Forget() { known_ = false; }

 private:
  // A reference, so that edits made to the text in place are seen; the text must outlive this
  // object.
  const std::u16string& text_;
  bool known_ = false;
  std::size_t from_ = 0;
  std::size_t at_ = std::u16string::npos;  // npos: none from from_ to the end
};

LayoutStatics& statics() {
  // Built on first use, so it is ready even when called while other static objects are being set
  // up.
  static LayoutStatics s;
  return s;
}

// A tag value read as a decimal or hexadecimal int; 0 when it does not parse.
int32_t parseOr0(const String& s, int32_t radix) {
  try {
    return JInteger::ParseInt(s, radix);
  } catch (const std::exception&) {
    // A malformed value and a real "0" look the same to the caller; tagColor relies on this to go
    // on from hexadecimal to the decimal triple.
    return 0;
  }
}

// The colour of "<co=" and "<bo=": hexadecimal, or a decimal triple.
int32_t tagColor(const String& value) {
  // "ff8000" parses at once as 0xFF8000. "255,0,0" does not parse because of its commas, gives 0
  // and takes the branch below, which makes 0xFF0000 of it. Missing parts of a triple count as 0.
  int32_t color = parseOr0(value, 16);
  if (color == 0 && value.IndexOf(u',') >= 0) {
    const StringArray rgb = StringUtil::Split(value, u",");
    const int32_t r = rgb.Length() > 0 ? parseOr0(rgb[0], 10) : 0;
    const int32_t g = rgb.Length() > 1 ? parseOr0(rgb[1], 10) : 0;
    const int32_t b = rgb.Length() > 2 ? parseOr0(rgb[2], 10) : 0;
    color = ((r & 0xFF) << 16 | g << 8 | b) & 0xFFFFFF;
  }
  // The alpha byte is forced to 0xFF, so a tag cannot make text transparent and an unreadable
  // value comes out as opaque black.
  return static_cast<int32_t>(static_cast<uint32_t>(color) | 0xFF000000u);
}

// The frame of a picture tag part: "∞" animates.
int32_t pictographFrame(const String& part) { return part == u"∞" ? -1 : JInteger::ParseInt(part); }

// Decides whether anything visible stands before a word in the word look-ahead; control characters
// and the ideographic space count as blank.
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000' || c < 0x20; }

float appScaleRatio() {
  IApplication* app = IApplication::GetCurrentApp();
  // Without a running application the ratio is 100, the same value that StringWidthF passes for
  // its measuring layouts.
  return app ? app->GetScaleRatio(false) : 100.0f;
}

}  // namespace

// ---- Tag table ----

const std::array<String, TextLayout::TAG_COUNT>& TextLayout::TAG() {
  // Tags that take a value are stored with "=" and no value; MatchTag compares those up to the "="
  // and the others as a whole.
  static const std::array<String, TAG_COUNT> table{
      u"<co=>", u"</co>", u"<si=>",  u"</si>", u"<st=>", u"</st>", u"<bl=>", u"</bl>",   u"<po=>",  u"<pic=>",
      u"<bo=>", u"</bo>", u"<btn=>", u"<ff>",  u"<kr=>", u"<em>",  u"</em>", u"<ruby=>", u"</ruby>"};
  return table;
}

// Returns the table index of a complete candidate from "<" to ">", or -1, in which case
// buildBlocks treats the "<" as an ordinary character. "<co=ff0000>" matches the entry "<co=>"
// because it starts with "<co=".
int32_t TextLayout::MatchTag(const String& candidate) {
  const bool hasEquals = candidate.IndexOf(u'=') >= 0;
  const auto& table = TAG();
  for (int32_t i = 0; i < TAG_COUNT; ++i) {
    const String& entry = table[static_cast<size_t>(i)];
    if (candidate == entry) return i;
    const int32_t eq = entry.IndexOf(u'=');
    // The compared prefix includes the "=", so "<bold=1>" is not taken for "<bo=>".
    if (hasEquals && eq >= 0 && candidate.StartsWith(entry.Substring(0, eq + 1))) return i;
  }
  return -1;
}

// Picks the form of particle n that fits the character before it: the first form after a final
// consonant, the second after a vowel. Characters that are neither Hangul syllables nor the digits
// 2 to 9 take the first form, as do 0 and 1. An n outside 0 to 4 gives an empty string.
String TextLayout::KoreanParticle(char16_t before, int32_t n) {
  bool finalConsonant = true;
  if (before >= 0xAC00 && before <= 0xD7A3) {
    // Unicode orders Hangul syllables in runs of 28 that differ in the final consonant, and the
    // first of each run has none. U+AC00 leaves remainder 0 and counts as ending in a vowel;
    // U+AC01 leaves 1 and counts as ending in a consonant.
    finalConsonant = (before - 0xAC00) % 28 >= 1;
  } else if (before >= u'2' && before <= u'9') {
    finalConsonant = before == u'3' || before == u'6' || before == u'7' || before == u'8';
  }
  switch (n) {
    case 0: return finalConsonant ? u"은" : u"는";
    case 1: return finalConsonant ? u"이" : u"가";
    case 2: return finalConsonant ? u"을" : u"를";
    case 3: return finalConsonant ? u"으로" : u"로";
    case 4: return finalConsonant ? u"과" : u"와";
    default: return u"";
  }
}

// ---- Pictographs and words ----

std::shared_ptr<Pictograph> TextLayout::AddPictograph(const String& key, std::shared_ptr<Seb> seb, int32_t frame,
                                                      int32_t wait, int32_t x, int32_t y, int32_t margin,
                                                      int32_t scale, bool enableColor) {
  // The stored wait is at least 1, whatever is passed, zero and negative values included.
  if (wait < 2) wait = 1;
  auto& list = statics().pictographList;
  // A known key is updated in place instead of replaced, so that holders of the shared pointer see
  // the new values. The transform goes back to its default as well.
  if (auto it = list.find(key); it != list.end()) {
    Pictograph& p = *it->second;
    p.Seb = std::move(seb);
    p.Frame = frame;
    p.Wait = wait;
    p.X = x;
    p.Y = y;
    p.Margin = margin;
    p.Scale = scale;
    p.EnableColor = enableColor;
    p.Transform = Matrix();
    return it->second;
  }
  auto p = std::make_shared<Pictograph>(key, std::move(seb), frame, wait, x, y, margin, scale, enableColor);
  list[key] = p;
  return p;
}

// This drops just the list's own reference; a pictograph still held elsewhere lives on.
void TextLayout::RemovePictograph(const String& key) { statics().pictographList.erase(key); }
void TextLayout::ClearPictographs() { statics().pictographList.clear(); }

std::shared_ptr<Pictograph> TextLayout::GetPictograph(const String& key) {
  auto& list = statics().pictographList;
  auto it = list.find(key);
  // An unknown key gives null, which itemWidth turns into a width of 0.
  return it == list.end() ? nullptr : it->second;
}

void TextLayout::SetReplaceWord(const String& from, const String& to) { statics().replaceTable[from] = to; }
void TextLayout::ClearReplaceWords() { statics().replaceTable.clear(); }

String TextLayout::Replace(const String& text, const String& args) {
  String result = StringUtil::Replace(text, args);
  // Each replacement works on the result of the one before, in the key order of the map: with "a"
  // to "b" and "b" to "c", an "a" ends up as "c". The arguments were put in first, so the table
  // applies to them too.
  for (const auto& [from, to] : statics().replaceTable) result = StringUtil::Replace(result, from, to);
  return result;
}

String TextLayout::RemoveTag(const String& text) {
  if (text.IsNull()) return text;
  // The value part is optional, so opening tags, closing tags and "<br>" are all covered. Tags
  // outside this list, such as "<em>" and "<ruby=>", stay in the text. The pattern is built once
  // and kept.
  static const TextRegex pattern(u"</?(co|si|st|bl|po|pic|bo|br)(=[a-zA-Z0-9\\-\\+,]+)?>");
  return pattern.Replace(text, u"");
}

String TextLayout::RemovePositionTag(const String& text) {
  if (text.IsNull()) return text;
  static const TextRegex pattern(u"<(po=[a-zA-Z0-9]+|/po)>");
  return pattern.Replace(text, u"");
}

String TextLayout::RemoveColorTag(const String& text) {
  if (text.IsNull()) return text;
  // At least one value character is required, so an empty "<co=>" is left in place.
  static const TextRegex pattern(u"<(co=[a-zA-Z0-9,]+|/co)>");
  return pattern.Replace(text, u"");
}

// ---- Blocks ----

TextLayout::TextBlock::TextBlock(TextLayout* parent, const Font& font, int32_t color, float x, float y,
                                 int32_t blink)
    : parent_(parent), font_(std::make_unique<Font>()), color_(color), x_(x), y_(y), blink_(blink) {
  // The block gets its own copy of the font, because buildBlocks goes on changing its working font
  // at later tags and SetText resets the base font after the build.
  font_->Copy(font);
}

void TextLayout::TextBlock::Dispose() {
  if (font_) font_->Dispose();
  text_ = String(u"");
}

// ---- Construction and settings ----

TextLayout::TextLayout() : TextLayout(!Language::Japanese(), true) {}

TextLayout::TextLayout(bool autoScale, bool localizeFontEnable) {
  Init();
  autoScale_ = autoScale;
  localizeFontEnable_ = localizeFontEnable;
}

TextLayout::~TextLayout() = default;

void TextLayout::Init() {
  font_ = std::make_unique<Font>();
  color_ = static_cast<int32_t>(0xFF000000u);
  text_ = String(u"");
  textHashCode_ = static_cast<int32_t>(text_.Hash());
  beginTime_ = 0;
  timeOffset_ = 0;
  pos_ = 0;
  speed_ = 1000;
  // -1 in width_ or height_ means no limit: there is no wrapping by width, and lines are then
  // placed around the origin instead of inside a box.
  width_ = -1;
  height_ = -1;
  lineSpace_ = Graphics::GetLineSpacing();
  // 17 is 0x11: buildBlocks reads 17 & 7 = 1 as the horizontal anchor and ((17 >> 4) & 7) * 16 =
  // 16 as the vertical one.
  anchor_ = 17;
  textWidth_ = 0;
  format_ = false;
  multiLine_ = true;
  scaleRatio_ = appScaleRatio();
}

void TextLayout::SetFont(const Font& font) {
  font_ = std::make_unique<Font>();
  font_->Copy(font);
  // A new font has not been through the request scale yet, so the next SetText has to apply it.
  adjustFontSize_ = false;
}

void TextLayout::SetFontSize(int32_t size) {
  adjustFontSize_ = false;
  font_->SetSize(size, true);
}

void TextLayout::SetText(const String& text) {
  // Replacement words are applied here and not in the two-argument overload, whose callers pass
  // text that has already been through Replace. The hash is therefore that of the replaced text.
  const String replaced = Replace(text.IsNull() ? String(u"") : text, String());
  SetText(replaced, static_cast<int32_t>(replaced.Hash()));
}

// Stores the text, resets the timing and lays everything out again. The hash is kept as given,
// even when the console translation or the page break handling below changes the text, so it
// identifies what the caller passed.
void TextLayout::SetText(const String& source, int32_t hashCode) {
  String text = source.IsNull() ? String(u"") : source;
  String console;
  if (Language::TranslateConsoleText(text, console) && !console.IsNull()) text = console;
  if (StringEx::ToLowerCase(text).IndexOf(u"<ff>") >= 0) {
    // Every page piece but the first begins with a line break and every
    // piece but the last ends with one.
    const String lowered = StringEx::ToLowerCase(text);
    std::vector<String> pieces;
    int32_t from = 0;
    for (;;) {
      const int32_t at = lowered.IndexOf(u"<ff>", from);
      const String piece = at < 0 ? text.Substring(from) : text.Substring(from, at - from);
      // Empty pieces are dropped, so "a<ff><ff>b" holds one page break. Both it and "a<ff>b"
      // become "a<br><ff><br>b".
      if (!piece.IsEmpty()) pieces.push_back(piece);
      if (at < 0) break;
      from = at + 4;
    }
    auto startsBreak = [](const String& p) {
      return StringEx::ToLowerCase(p).StartsWith(u"<br>") || p.StartsWith(u"\n");
    };
    auto endsBreak = [](const String& p) { return StringEx::ToLowerCase(p).EndsWith(u"<br>") || p.EndsWith(u"\n"); };
    String joined(u"");
    for (size_t k = 0; k < pieces.size(); ++k) {
      String piece = pieces[k];
      // buildBlocks only notes a "<ff>" and acts on it at the next line break, so a break has to
      // follow the tag; the one before it ends the last line of the old page.
      if (k > 0 && !startsBreak(piece)) piece = u"<br>" + piece;
      if (k + 1 < pieces.size() && !endsBreak(piece)) piece = piece + u"<br>";
      if (k > 0) joined += u"<ff>";
      joined += piece;
    }
    text = joined;
  }
  text_ = text;
  textHashCode_ = hashCode;
  pos_ = 0;
  beginTime_ = 0;
  timeOffset_ = 0;
  const int32_t s = Font::GetRequestFontScale();
  // The flag keeps a second SetText from scaling an already scaled font; SetFont and SetFontSize
  // clear it.
  if (!adjustFontSize_ && multiLine_ && s > 0) {
    // The scale is divided out twice, in whole numbers: a height of 24 at scale 120 becomes 20 and
    // then 16.
    font_->SetSize(font_->GetHeight() * 100 / s * 100 / s, false);
    adjustFontSize_ = true;
  }
  // -1 makes the first build below record its font height. The shrinking builds find it set, so it
  // keeps the size from before the shrinking.
  requestFontSize_ = -1;
  buildBlocks();
  Font requested;
  // Copied after the request scale and before the shrinking, so that the next SetText starts from
  // the full size again.
  requested.Copy(*font_);
  if (autoScale_ && height_ > 0) {
    if (multiLine_) {
      // One unit of overflow is accepted: in a box 30 high, a laid-out height of 31 stays and 32
      // shrinks the font. Each step lays out the whole text again, and the limit of 1 ends the
      // loop for text that cannot fit.
      while (height_ + 1 < static_cast<float>(GetHeight()) && font_->GetHeight() > 1) {
        font_->SetSize(font_->GetHeight() - 1, false);
        buildBlocks();
      }
      // The box grows to cover the accepted unit, or whatever is left over when the font has
      // reached its smallest height.
      if (height_ < static_cast<float>(GetHeight())) height_ = static_cast<float>(GetHeight());
    } else if (width_ > 0) {
      // A single line is fitted by its width, which buildBlocks leaves in textWidth_.
      while (width_ < textWidth_ && font_->GetHeight() > 1) {
        font_->SetSize(font_->GetHeight() - 1, false);
        buildBlocks();
      }
    }
  }
  length_ = 0;
  // A picture or button counts as one character. Other blocks count their whole text, including
  // the line break that may lead it.
  for (const auto& b : textBlocks_) length_ += b->isPictograph_ || b->isButton_ ? 1 : b->text_.Length();
  // The base font goes back to the requested size also when placing fails.
  const auto restore = sys::ScopeGuard([&] { font_->Copy(requested); });
  makeTextRubies();
}

// Gives the width a picture or button takes in a line. A picture value reads "key,frame,wait,x,y",
// and an empty or absent part falls back to the registered pictograph: "star,,,4" changes just the
// x offset. Malformed numbers throw, and buildBlocks then leaves the tag out.
float TextLayout::itemWidth(const Font& font, int32_t tag, const String& value) const {
  if (tag == TAG_BTN) return static_cast<float>(font.GetHeight() + 2);
  const StringArray parts = StringUtil::Split(value, u",");
  const auto entry = parts.Length() > 0 ? GetPictograph(parts[0]) : nullptr;
  if (!entry) return 0;
  const int32_t frame = parts.Length() > 1 && !parts[1].IsEmpty() ? pictographFrame(parts[1]) : entry->Frame;
  const int32_t xOffset = parts.Length() > 3 && !parts[3].IsEmpty() ? JInteger::ParseInt(parts[3]) : entry->X;
  // The wait and the y offset are read when the item draws: a malformed one
  // leaves the item out here rather than fail every frame there.
  if (parts.Length() > 2 && !parts[2].IsEmpty()) JInteger::ParseInt(parts[2]);
  if (parts.Length() > 4 && !parts[4].IsEmpty()) JInteger::ParseInt(parts[4]);
  // Stays zero when there is no animation data or it has no frames; the width then comes from the
  // offset and the margin alone.
  std::array<int16_t, 4> rect{};
  if (entry->Seb) {
    const int32_t count = entry->Seb->GetMaxFrame();
    if (frame == -1) {
      // An animated picture is measured by the frame showing at build time, so its place in the
      // line does not change while it plays.
      rect = entry->Seb->GetBoundingRect(entry->Seb->GetCurFrame());
    } else if (count > 0) {
      // A frame past the end uses the last one: with 4 frames, a request for 9 reads frame 3.
      rect = entry->Seb->GetBoundingRect(std::min(frame, count - 1));
    }
  }
  // Left edge plus width gives the right edge, so empty space to the left of the image counts
  // towards the width.
  float mx = static_cast<float>(rect[0] + rect[2]);
  float my = static_cast<float>(rect[1] + rect[3]);
  entry->Transform.MapPoints(mx, my);
  // Adding 0.9 rounds up all but small fractions: 16.2 becomes 17, while 16.05 stays 16.
  int32_t width = xOffset + entry->Margin + static_cast<int32_t>(mx + 0.9f);
  if (entry->Scale != 100) width = width * entry->Scale / 100;
  // Pictograph sizes are meant for a font height of 12: a width of 16 at height 24 takes 32. The
  // added 0.01 keeps a product just below a whole number from losing one unit.
  return static_cast<float>(static_cast<int32_t>(static_cast<float>(font.GetHeight()) / 12 * static_cast<float>(width) + 0.01f));
}

// The state of one build that its clean-up restores.
struct TextLayout::TagState {
  TextLayout& layout;
  // Each flag is set right after its push, so the destructor pops exactly what was pushed, also
  // when the build ends in an exception.
  bool localizePushed = false;
  bool replacedFont = false;
  explicit TagState(TextLayout& l) : layout(l) {}
  ~TagState() {
    Font::LT_DISABLE_TEXTLAYOUT = false;
    if (replacedFont) Font::PopLocalizeSetting();
    if (localizePushed) Font::PopLocalizeSetting();
    Graphics::PopAutoTextLayout();
    // Runs after buildBlocks has stored its result in textBlocks_, so the check sees the new
    // positions.
    layout.computeOverArea();
    Language::SetUnicodeToChanakyaEnable(true);
  }
  TagState(const TagState&) = delete;
  TagState& operator=(const TagState&) = delete;
};

void TextLayout::computeOverArea() {
  // Without a width limit nothing counts as overflowing, and with auto scaling SetText fits the
  // text itself. The flag is raised here and cleared at the start of each build.
  if (width_ == -1 || autoScale_) return;
  for (const auto& b : textBlocks_) {
    if (b->x_ + b->width_ > width_ || (height_ != -1 && b->y_ + static_cast<float>(b->font_->GetHeight()) > height_)) {
      overArea_ = true;
    }
  }
}

// Each turn of the main loop takes a tag or a character: it measures it, decides whether the line
// breaks before it, opens a block if one is due and appends to it. Blocks gather in a local list
// that replaces textBlocks_ at the very end, so a build that throws leaves the old blocks in
// place.
void TextLayout::buildBlocks() {
  overArea_ = false;
  macroRubies_.clear();
  macroRubiesTemp_.clear();
  if (text_.IsEmpty()) {
    textBlocks_.clear();
    return;
  }
  // Comes after the early return and directly before the clean-up object, whose destructor makes
  // the matching pop.
  Graphics::PushAutoTextLayout(false);
  TagState cleanup(*this);
  const bool japaneseStyle = Language::IsJapaneseStyleTextLayout();
  // Breaking at words needs a blank to break at; without one, lines break between characters.
  bool wordWrap = !japaneseStyle && multiLine_ && text_.IndexOf(u' ') >= 0;
  if (!localizeFontEnable_) {
    Font::PushLocalizeSetting(false);
    cleanup.localizePushed = true;
  }
  Font base;
  base.Copy(*font_);
  if (base.IsNeedLocalizeScale()) {
    // The localized size is applied to the copy here, and localizing is then switched off for the
    // rest of the build so that it does not act on top of it.
    base.SetSize(base.GetLocalizeScale(), true);
    Font::PushLocalizeSetting(false);
    cleanup.replacedFont = true;
  }
  if (requestFontSize_ == -1) requestFontSize_ = base.GetHeight();
  Font::LT_DISABLE_TEXTLAYOUT = true;
  // The working font, changed by size and style tags; base stays untouched because the closing
  // tags go back to it.
  Font cur;
  cur.Copy(base);
  cur.AdjustFontSize(scaleRatio_);
  int32_t lineHeight = base.GetHeight();
  textWidth_ = 0;

  // The conversion is done once, on the whole text, and switched off afterwards until the clean-up
  // turns it on again. Positions kept in blocks and rubies count in this converted text, not in
  // text_.
  String laid = Language::UnicodeToChanakya(Language::TranslateText(text_, true));
  Language::SetUnicodeToChanakyaEnable(false);
  laid = StringUtil::Replace(laid, u"<br>", u"\n");
  std::u16string T(laid.View());
  // Captures the font by reference, so measurements follow the size and style tags read so far.
  auto W = [&cur](std::u16string_view t) { return cur.StringWidthF(String(t)); };
  NextClose nextClose(T);

  int32_t halign = anchor_ & 7;
  int32_t valign = ((anchor_ >> 4) & 7) * 16;
  int32_t color = color_;
  int32_t borderColor = -1;
  bool bold = false;
  bool emphasis = false;
  int32_t blink = 0;
  // An index and not a pointer, because the list of rubies may move as it grows; -1 means none is
  // open.
  int32_t openRuby = -1;
  bool pageFeed = false;
  float lineTop = 0;
  float x = 0;
  size_t lineFirst = 0;
  std::vector<TextBlockPtr> blocks;
  TextBlock* block = nullptr;
  // Tags just set this flag, and the block opens when something visible follows. Several tags in a
  // row therefore lead to one block, not to a string of empty ones.
  bool newBlock = true;
  bool wordStart = true;
  const int32_t threshold = Language::GetLanguageCode() == u"hi" ? 128 : 255;

  // Gives the blocks of the current line their positions, once the width and height of the line
  // are known. In a box 100 wide, a line of 40 starts at 60 when right-aligned and at 30 when
  // centred; without a box it starts at -40 or -20.
  auto placeLine = [&](bool allowPageFeed) {
    float offset = 0;
    if (halign & Graphics::ANCHOR_RIGHT) {
      offset = (width_ == -1 ? 0 : width_) - x;
    } else if (halign & Graphics::ANCHOR_CENTER) {
      offset = width_ != -1 ? width_ / 2 - x / 2 : -x / 2;
    }
    float acc = 0;
    for (size_t k = lineFirst; k < blocks.size(); ++k) {
      TextBlock& b = *blocks[k];
      b.x_ = offset + acc;
      // Centres a smaller font in the line: height 16 in a line of 24 moves down by 4.
      b.y_ = lineTop + static_cast<float>((lineHeight - b.font_->GetHeight()) / 2);
      acc += b.width_;
    }
    if (allowPageFeed && pageFeed && !autoScale_) {
      // The last line of a page needs no spacing after it, so the spacing is added to the box
      // height: height 100, line height 22 and spacing 4 give a step of 26 and 104 / 26 = 4 lines.
      const int32_t step = lineSpace_ + lineHeight;
      // A box shorter than one line holds one line per page, and a step of
      // zero cannot advance: both would otherwise never end.
      const int32_t linesPerPage =
          step > 0 ? std::max(1, static_cast<int32_t>((height_ + static_cast<float>(lineSpace_)) / static_cast<float>(step))) : 0;
      if (linesPerPage > 0) {
        // With 4 lines per page and a step of 26, a page break on the line at 26 moves on to 104,
        // the start of the next page. One step is then taken back because the caller adds it again
        // for the line break. The 0.1 guards the division against rounding down.
        while (static_cast<int32_t>(lineTop / static_cast<float>(step) + 0.1f) % linesPerPage != 0) {
          lineTop += static_cast<float>(step);
        }
        lineTop -= static_cast<float>(step);
      }
    }
  };

  int32_t i = 0;
  while (i < static_cast<int32_t>(T.size())) {
    const int32_t n = static_cast<int32_t>(T.size());
    const char16_t ch = T[static_cast<size_t>(i)];
    bool item = false;
    int32_t itemTag = -1;
    int32_t e = -1;
    String itemValue;
    float itemW = 0;
    if (ch == u'<') {
      // A tag closes within its reach; a ">" further on leaves the "<" an
      // ordinary character, so the search stops there.
      const auto close = std::u16string_view(T).substr(static_cast<size_t>(i), MAX_TAG_SPAN + 1).find(u'>');
      if (close != std::u16string_view::npos) {
        e = i + static_cast<int32_t>(close);
        const String cand(std::u16string_view(T).substr(static_cast<size_t>(i), static_cast<size_t>(e - i + 1)));
        const int32_t tag = MatchTag(cand);
        if (tag >= 0) {
          const int32_t eq = cand.IndexOf(u'=');
          // Cuts out what stands between "=" and ">": "<si=20>" has length 7 and its "=" at 3, so
          // 2 characters are taken from position 4.
          const String value = eq >= 0 ? cand.Substring(eq + 1, cand.Length() - eq - 2) : String(u"");
          const int32_t dec = parseOr0(value, 10);
          newBlock = true;
          switch (tag) {
            case TAG_CO: color = tagColor(value); break;
            case TAG_CO_END: color = color_; break;
            case TAG_SI:
              cur.SetSize(dec, true);
              // The tallest size on a line sets its height, so a smaller size later in the line
              // does not lower it.
              lineHeight = std::max(lineHeight, cur.GetHeight());
              break;
            case TAG_SI_END:
              cur.SetSize(base.GetSize(), base.IsUsePreset());
              lineHeight = std::max(lineHeight, cur.GetHeight());
              break;
            case TAG_ST: cur.SetStyle(dec); break;
            case TAG_ST_END: cur.SetStyle(base.GetStyle()); break;
            case TAG_BL: blink = dec; break;
            case TAG_BL_END: blink = 0; break;
            case TAG_PO:
              // One letter per direction is enough, and a direction not named keeps its value. The
              // horizontal setting is read when the line is placed, so it also moves text standing
              // before the tag on that line.
              if (value.IndexOf(u'r') >= 0) halign = Graphics::ANCHOR_RIGHT;
              else if (value.IndexOf(u'c') >= 0) halign = Graphics::ANCHOR_CENTER;
              else if (value.IndexOf(u'l') >= 0) halign = Graphics::ANCHOR_LEFT;
              if (value.IndexOf(u'b') >= 0) valign = Graphics::ANCHOR_BOTTOM;
              else if (value.IndexOf(u'm') >= 0) valign = Graphics::ANCHOR_MIDDLE;
              else if (value.IndexOf(u't') >= 0) valign = Graphics::ANCHOR_TOP;
              lineTop = 0;
              break;
            case TAG_BO:
              bold = true;
              borderColor = tagColor(value);
              break;
            case TAG_BO_END: bold = false; break;
            case TAG_FF: pageFeed = true; break;
            case TAG_KR: {
              // The value is one digit: the tag is six characters long.
              e = std::min(i + 5, n - 1);
              const int32_t digit = e > i + 4 ? parseOr0(String(std::u16string(1, T[static_cast<size_t>(i + 4)])), 10) : 0;
              const char16_t before = i > 0 ? T[static_cast<size_t>(i - 1)] : u'\0';
              const String particle = KoreanParticle(before, digit);
              // The particle goes in right after the tag, where the loop reads it next as ordinary
              // text. In "책<kr=0>" the syllable leaves remainder 1, so "은" is inserted.
              T.insert(static_cast<size_t>(e + 1), particle.View());
              // The insertion shifts the characters behind it, so a remembered ">" could point to
              // the wrong place.
              nextClose.Forget();
              break;
            }
            case TAG_EM: emphasis = true; break;
            case TAG_EM_END: emphasis = false; break;
            // Starts collecting base characters; they are added below until "</ruby>" or until the
            // ruby has as many as its value has parts.
            case TAG_RUBY: {
              MacroRuby ruby;
              ruby.ruby_ = value;
              ruby.rubyAry_ = StringUtil::Split(value, u"/");
              macroRubiesTemp_.push_back(std::move(ruby));
              openRuby = static_cast<int32_t>(macroRubiesTemp_.size() - 1);
              break;
            }
            case TAG_RUBY_END: openRuby = -1; break;
            default: break;
          }
          if (tag == TAG_PIC || tag == TAG_BTN) {
            try {
              itemW = itemWidth(cur, tag, value);
              item = true;
              itemTag = tag;
              itemValue = value;
            } catch (const sys::FormatException& fault) {
              // A malformed picture tag (often from a translation) is left
              // out so that the rest of the text still shows; reported once.
              if (statics().loggedPictographTags.insert(cand).second) Log::Info(u"TextLayout: " + cand, fault);
            }
          }
          // Style tags, and pictures that failed to parse, end here without taking space. A valid
          // picture or button goes on and is treated like one wide character.
          if (!item) {
            i = e + 1;
            continue;
          }
        }
      }
    }

    // Combining marks.
    bool combining = false;
    bool nextCombining = false;
    if (!item && i >= 1 && T[static_cast<size_t>(i - 1)] > threshold && ch > threshold) {
      const std::u16string_view prev = std::u16string_view(T).substr(static_cast<size_t>(i - 1), 1);
      const float prevW = W(prev);
      // A mark that adds nothing to the width of the character before it is combining. It must not
      // start a new line, as it would be parted from its base.
      combining = W(std::u16string_view(T).substr(static_cast<size_t>(i - 1), 2)) == prevW;
      if (combining && i + 1 < static_cast<int32_t>(T.size()) && T[static_cast<size_t>(i + 1)] > threshold) {
        // If even the third character adds no width, both are stepped over at once.
        nextCombining = W(std::u16string_view(T).substr(static_cast<size_t>(i - 1), 3)) == prevW;
      }
    }
    // Advance.
    float w = 0;
    const std::u16string_view one = std::u16string_view(T).substr(static_cast<size_t>(i), 1);
    if (item) {
      w = itemW;
    } else if (combining || ch == u'\n' || ch == u'\r') {
      w = 0;
    } else if (block == nullptr || newBlock) {
      // A block about to open measures the character alone: the open one
      // may be in another style.
      w = W(one);
    } else {
      // Measuring the grown text and subtracting the old width takes in the spacing between
      // neighbours: if "A" is 10 wide and "AV" is 18, the "V" adds 8.
      w = W(std::u16string(block->text_.View()) + ch) - block->width_;
    }
    // Break decision.
    bool brk = false;
    bool hang = false;
    if (ch == u'\n' && !item) {
      brk = true;
    } else if (width_ != -1 && x + w > width_ && !combining && multiLine_) {
      // In this mode an ideographic comma or full stop may hang past the edge at no width, instead
      // of opening the next line.
      if (format_ && !item && (ch == u'\u3001' || ch == u'\u3002')) {
        hang = true;
        w = 0;
      } else {
        brk = true;
      }
    }
    // Word look-ahead.
    if (wordWrap && wordStart && (item || ch != u' ')) {
      const int32_t start = item ? e + 1 : i;
      int32_t end = start;
      while (end < n && T[static_cast<size_t>(end)] != u' ' && T[static_cast<size_t>(end)] != u'\n' &&
             std::u16string_view(T).substr(static_cast<size_t>(end)).rfind(u"<br>", 0) != 0) {
        ++end;
      }
      if (end > start || item) {
        float estimate = item ? itemW : 0;
        for (int32_t j = start; j < end;) {
          if (T[static_cast<size_t>(j)] == u'<') {
            const auto k = nextClose(static_cast<size_t>(j));
            const std::u16string_view tag = k == std::u16string::npos
                                                ? std::u16string_view(T).substr(static_cast<size_t>(j), 1)
                                                : std::u16string_view(T).substr(static_cast<size_t>(j), k - static_cast<size_t>(j) + 1);
            auto begins = [&tag](std::u16string_view p) { return tag.substr(0, p.size()) == p; };
            // Style tags take no room, so "re<co=ff0000>d</co>" is estimated as the letters r, e
            // and d.
            if (begins(u"<co=") || begins(u"<si=") || begins(u"<st=") || begins(u"<po=") || begins(u"<bl=") ||
                begins(u"<bo=") || begins(u"<ff>") || begins(u"</") || begins(u"<br>")) {
            } else if (begins(u"<pic=") || begins(u"<btn=")) {
              estimate += (item ? itemW : 0) + W(u"<");
            } else {
              estimate += W(u"<");
            }
            j = k == std::u16string::npos ? j + 1 : static_cast<int32_t>(k) + 1;
          } else {
            estimate += W(std::u16string_view(T).substr(static_cast<size_t>(j), 1));
            ++j;
          }
        }
        if (width_ != -1 && x + estimate > width_) {
          // A word that opens the text has nothing before it to break after, so word wrapping ends
          // here and the rest breaks between characters.
          if (start == 0 || (item && i == 0)) {
            wordWrap = false;
          } else {
            // Looks for something visible before the word. If there are just tags and blanks, a
            // break would leave an empty line and gain nothing, so word wrapping is switched off
            // instead.
            bool found = false;
            for (int32_t p = 0; p < (item ? i : start);) {
              const char16_t c = T[static_cast<size_t>(p)];
              if (c == u'<') {
                const auto q = T.find(u'>', static_cast<size_t>(p));
                if (q == std::u16string::npos) {
                  wordWrap = false;
                  break;
                }
                p = static_cast<int32_t>(q) + 1;
                continue;
              }
              if (!isBlank(c)) {
                found = true;
                break;
              }
              ++p;
            }
            if (found) {
              // If the word is wider than the box itself, the width check above still breaks it
              // between characters on the new line.
              brk = true;
            } else {
              wordWrap = false;
            }
          }
        }
        wordStart = false;
      }
    }
    // The blank at which a line breaks takes no width, so the next line does not start indented.
    if (brk && ch == u' ' && !item && !japaneseStyle) w = 0;
    // Line break.
    if (brk) {
      // The finished line has to be placed first, since this uses the old top, height, width and
      // first block, all of which are reset below.
      placeLine(true);
      pageFeed = false;
      lineTop += static_cast<float>(lineSpace_ + lineHeight);
      // The new line starts from the working font alone; a taller size used on the old line no
      // longer counts.
      lineHeight = cur.GetHeight();
      x = 0;
      lineFirst = blocks.size();
      newBlock = true;
    }
    // Block creation.
    if ((brk || item || w > 0 || hang) && newBlock) {
      auto b = std::make_shared<TextBlock>(this, cur, color, 0.0f, 0.0f, blink);
      b->borderColor_ = borderColor;
      b->isBold_ = bold;
      b->isEmphasis_ = emphasis;
      blocks.push_back(b);
      block = b.get();
      newBlock = false;
    }
    if (item) {
      block->isPictograph_ = itemTag == TAG_PIC;
      block->isButton_ = itemTag == TAG_BTN;
      block->isBold_ = false;
      block->isEmphasis_ = false;
      block->pictographParam_ = StringUtil::Split(itemValue, u",");
      block->width_ = itemW;
      x += itemW;
      textWidth_ = std::max(textWidth_, x);
      // Opens an empty block in the current style, so that text after the picture is not appended
      // to the picture's own block. If no text follows, it stays empty.
      auto fresh = std::make_shared<TextBlock>(this, cur, color, 0.0f, 0.0f, blink);
      fresh->borderColor_ = borderColor;
      fresh->isBold_ = bold;
      fresh->isEmphasis_ = emphasis;
      blocks.push_back(fresh);
      block = fresh.get();
      i = e + 1;
      continue;
    }
    if (!brk && w <= 0 && !hang) {
      i += nextCombining ? 2 : 1;
      continue;
    }
    // A line broken by a newline or a blank begins with it at no width; a
    // character carried to the next line is measured and kept like any
    // other, so that the characters after it measure against it.
    const bool zeroBreak = brk && (ch == u'\n' || (ch == u' ' && !japaneseStyle));
    if (!zeroBreak && !hang) w = W(std::u16string(block->text_.View()) + ch) - block->width_;
    if (block->start_ == -1) {
      block->start_ = i;
      if (zeroBreak) block->leading_ = 1;
    }
    // Counted in the laid text from the start of the block, so zero-width characters stepped over
    // in between are part of the range.
    block->length_ = i - block->start_ + 1;
    // The text built up here serves for measuring, so a leading break is left out; the full range,
    // with the break, is cut from the laid text at the end.
    if (!zeroBreak) block->text_ = block->text_ + String(one);
    block->width_ += w;
    x += w;
    textWidth_ = std::max(textWidth_, x);
    if (openRuby >= 0) {
      MacroRuby& ruby = macroRubiesTemp_[static_cast<size_t>(openRuby)];
      if (ruby.index_ == -1) ruby.index_ = i;
      if (!zeroBreak) ruby.src_.push_back(ch);
      // A value with two or more parts closes by itself after as many characters as it has parts:
      // "a/b" covers two.
      if (ruby.rubyAry_.Length() >= 2 && static_cast<int32_t>(ruby.src_.size()) >= ruby.rubyAry_.Length()) {
        openRuby = -1;
      }
    }
    if (ch == u' ' && !japaneseStyle) wordStart = true;
    ++i;
  }

  // End of text.
  float total = lineTop;
  // The last line has no break behind it that would place it. Its height counts towards the total,
  // but no spacing after it does.
  if (lineFirst < blocks.size()) {
    placeLine(false);
    total = lineTop + static_cast<float>(lineHeight);
  }
  float voffset = 0;
  if (valign & Graphics::ANCHOR_MIDDLE) {
    // A total of 60 in a box of 100 moves down by 20 when centred and by 40 at the bottom.
    voffset = height_ != -1 ? (height_ - total) / 2 : -total / 2;
  } else if (valign & Graphics::ANCHOR_BOTTOM) {
    voffset = height_ != -1 ? height_ - total : -total;
  }
  // Text taller than its box starts at the top edge, so the beginning stays inside and the end
  // runs over.
  if (height_ != -1 && voffset < 0) voffset = 0;
  const String laidText(T);
  for (const auto& b : blocks) {
    b->y_ += voffset;
    if (b->start_ != -1) b->text_ = laidText.Substring(b->start_, b->length_);
  }
  textBlocks_ = std::move(blocks);
}

// ---- Size queries ----

int32_t TextLayout::GetHeight() const {
  // The first block is taken as it is, not compared with 0, because without a height limit the
  // positions can be negative. Blocks without text do not count.
  bool any = false;
  float bottom = 0;
  for (const auto& b : textBlocks_) {
    if (b->text_.IsEmpty()) continue;
    const float y = b->y_ + static_cast<float>(b->font_->GetHeight());
    bottom = any ? std::max(bottom, y) : y;
    any = true;
  }
  return any ? static_cast<int32_t>(bottom + 0.9f) : 0;
}

int32_t TextLayout::GetRenderingFontSize() const {
  return textBlocks_.empty() ? -1 : textBlocks_.front()->font_->GetHeight();
}

// The height recorded by the first build, before any shrinking; GetRenderingFontSize gives the one
// in use after it.
int32_t TextLayout::GetRenderingRequestFontSize() const { return textBlocks_.empty() ? -1 : requestFontSize_; }

int32_t TextLayout::GetLineHeight() {
  if (!textBlocks_.empty()) return textBlocks_.front()->font_->GetHeight();
  // With nothing laid out yet, the size steps of SetText and buildBlocks are repeated on a copy,
  // which leaves font_ as it is. They have to stay in step with those two methods.
  Font f;
  f.Copy(*font_);
  const int32_t s = Font::GetRequestFontScale();
  if (!adjustFontSize_ && multiLine_ && s > 0) f.SetSize(f.GetHeight() * 100 / s * 100 / s, false);
  bool pushed = false;
  if (!localizeFontEnable_) {
    Font::PushLocalizeSetting(false);
    pushed = true;
  }
  if (f.IsNeedLocalizeScale()) f.SetSize(f.GetLocalizeScale(), true);
  if (pushed) Font::PopLocalizeSetting();
  f.AdjustFontSize(scaleRatio_);
  return f.GetHeight();
}

void TextLayout::AdjustSize() {
  const int32_t step = GetLineHeight() + lineSpace_;
  // A step of zero holds no line.
  if (step <= 0) return;
  // Rounds the height down to whole lines, without spacing after the last: with a line height of
  // 22 and spacing 4, a height of 90 gives (90 + 4) / 26 = 3 lines and 3 * 26 - 4 = 74.
  height_ = static_cast<float>(step * static_cast<int32_t>((height_ + static_cast<float>(lineSpace_)) / static_cast<float>(step)) -
                               lineSpace_);
}

void TextLayout::Dispose() {
  for (auto it = textBlocks_.rbegin(); it != textBlocks_.rend(); ++it) {
    if (*it) (*it)->Dispose();
    it->reset();
  }
  if (font_) font_->Dispose();
  text_ = String(u"");
}

// ---- Measuring through the cache ----

TextLayout& TextLayout::cached(const String& text, int32_t hash, float w, float h, int32_t color, int32_t lineSpace,
                               int32_t anchor, int32_t fontSize, float scale, bool ruby) {
  auto& cache = statics().cache;
  const int32_t now = IApplication::TotalFrames();
  for (auto& entry : cache) {
    // The hash and the length are compared before the text, so most entries are ruled out without
    // a full string comparison. The returned reference holds until the entry is reused or the
    // cache is cleared.
    if (!entry.IsEmpty() && entry.HashCode == hash && entry.Text.Length() == text.Length() && entry.Text == text &&
        entry.Width == w && entry.Height == h && entry.Color == color && entry.LineSpace == lineSpace &&
        entry.Anchor == anchor && entry.Font == fontSize && entry.ScaleRatio == scale) {
      entry.LastAccess = now;
      return *entry.Layout;
    }
  }
  // Built before an entry is chosen, so a build that throws leaves the entries as they were. The
  // settings come before SetText because that is where the blocks are computed.
  auto layout = std::make_unique<TextLayout>(true, true);
  layout->SetRubyEnable(ruby);
  layout->SetGraphicsScale(scale);
  layout->SetSize(w, h);
  layout->SetColor(color);
  layout->SetLineSpace(lineSpace);
  layout->SetAnchor(anchor);
  // A line spacing below 1 asks for a single line, which SetText fits by width instead of height.
  layout->SetMultiLine(lineSpace >= 1);
  layout->SetFontSize(fontSize);
  layout->SetText(text, hash);
  layout->Flush();
  // The first empty entry, else the least recent one not used in the last
  // two frames; else the cache grows.
  CacheEntry* slot = nullptr;
  for (auto& entry : cache) {
    if (entry.IsEmpty()) {
      slot = &entry;
      break;
    }
  }
  if (slot == nullptr) {
    for (auto& entry : cache) {
      // At frame 100, entries used in frame 99 or 100 are kept and one last used in frame 98 may
      // go; the oldest of those goes first.
      if (entry.LastAccess < now - 1 && (slot == nullptr || entry.LastAccess < slot->LastAccess)) slot = &entry;
    }
  }
  if (slot == nullptr) slot = &cache.emplace_back();
  if (slot->Layout) slot->Layout->Dispose();
  slot->Text = text;
  slot->HashCode = hash;
  slot->Width = w;
  slot->Height = h;
  slot->Color = color;
  slot->LineSpace = lineSpace;
  slot->Anchor = anchor;
  slot->Font = fontSize;
  slot->ScaleRatio = scale;
  slot->LastAccess = now;
  slot->Layout = std::move(layout);
  return *slot->Layout;
}

// Measures through the cache as one line. The caller's font is changed for the time of the call,
// to the size in the format or to the localized size, and put back by the guard.
float TextLayout::StringWidthF(const TextFormat* lf, Font& font, const String& source) {
  std::optional<int32_t> previous;
  std::optional<bool> previousPreset;
  if (lf != nullptr && !Language::Japanese() && lf->GetFont() != -1) {
    previous = font.GetSize();
    previousPreset = font.IsUsePreset();
    font.SetSize(lf->GetFont(), true);
  }
  bool locked = false;
  // Applies when the format names no size of its own, which -1 stands for.
  if ((lf == nullptr || lf->GetFont() == -1) && font.IsNeedLocalizeScale()) {
    if (!previous) {
      previous = font.GetSize();
      previousPreset = font.IsUsePreset();
    }
    font.SetSize(font.GetLocalizeScale(), true);
    Font::LockLocalizeSetting();
    locked = true;
  }
  // Set up after the font changes and before the layout work, so the lock and the size are undone
  // also when measuring throws.
  const auto restore = sys::ScopeGuard([&] {
    if (locked) Font::UnlockLocalizeSetting();
    if (previous) font.SetSize(*previous, *previousPreset);
  });
  // Replacing before hashing makes the final text the cache key, so a change to the replacement
  // words needs no clearing of the cache.
  const String text = Replace(source.IsNull() ? String(u"") : source, String());
  const int32_t hash = static_cast<int32_t>(text.Hash());
  return cached(text, hash, 1000, static_cast<float>(font.GetHeight()), static_cast<int32_t>(0xFF000000u), 0, 17,
                font.GetSize(), 100, false)
      .textWidth_;
}

void TextLayout::SetCacheSize(int32_t size) {
  ClearCache();
  // A negative size counts as 0. The size is a starting point, since cached() adds entries when
  // the present ones are all in recent use.
  statics().cache = std::vector<CacheEntry>(static_cast<size_t>(std::max(size, 0)));
}

void TextLayout::ClearCache() {
  for (auto& entry : statics().cache) {
    if (entry.Layout) entry.Layout->Dispose();
    // The entry is emptied but kept, so the cache keeps its number of entries.
    entry = CacheEntry();
  }
  Language::ClearCache();
}

int32_t TextLayout::GetCacheSize() { return static_cast<int32_t>(statics().cache.size()); }

}  // namespace orvel

// Graphics: string drawing, the text switches, and outlined, shadowed and
// fitted texts.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/device/SystemInfo.h"
#include "engine/font/FontAsset.h"
#include "engine/font/TextLayout.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/LabelCache.h"
#include "framework/graphics/ShaderBuilder.h"
#include "framework/graphics/ShaderManager.h"
#include "framework/graphics/TextFormat.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/HindiConverter.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OmbraUtil.h"
#include "framework/runtime/util/Profiler.h"

namespace orvel {
namespace {

// A stack of the automatic-layout switch whose depth is count, not values.size(). Popping only
// lowers count, so values keeps its greatest length and later pushes overwrite old slots. Entries
// at or above count are stale and must not be read.
struct AutoTextLayoutStack {
  std::vector<bool> values;  // slots beyond the count stay for reuse
  int32_t count = 0;
};

AutoTextLayoutStack& threadStack() {
  // One stack per thread, so pushes and pops balance within a thread and need no lock. A push on
  // one thread is not seen by a peek on another.
  thread_local AutoTextLayoutStack stack;
  return stack;
}

const String kNull(u"null");

// A null string is drawn and measured as the word null, while an empty string stays empty. The
// drawing methods pass their text through here before searching or laying it out.
String orNull(const String& s) { return s.IsNull() ? kNull : s; }

// Leaves ANCHOR_TOP out on purpose: a zero result of anchor & kVertical means the text hangs down
// from y, either by an explicit top flag or by having no vertical flag.
constexpr int32_t kVertical = Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;

// The size parts and, for the drawing families, the position parts that a
// text format and the language's font shrinking apply to one call; undone
// when the call ends.
class FontPrologue {
 public:
  // `shiftAnchor` decides the downward shift of a shrunk top-anchored text;
  // null takes the working anchor after the format.
  FontPrologue(Font& font, const TextFormat* lf, float* x, float* y, int32_t* anchor, const int32_t* shiftAnchor)
      : font_(font) {
    // The format comes first, so that the shrinking below sees the y and the anchor the format has
    // already replaced. In Japanese the format's size, position and anchor are all passed over.
    if (lf != nullptr && !Language::Japanese()) {
      // A format size of -1 means the format sets none. An equal size is skipped too, which leaves
      // previous_ empty and spares the destructor a needless restore.
      if (lf->GetFont() != -1 && lf->GetFont() != font.GetSize()) {
        previous_ = font.GetSize();
        font.SetSize(lf->GetFont(), true);
      }
      if (x != nullptr) *x = lf->GetX(*x);
      if (y != nullptr) *y = lf->GetY(*y);
      if (anchor != nullptr) *anchor = lf->GetAnchor(*anchor);
    }
    // A format that brings its own size is not shrunk for the language, so at most one of the two
    // size changes happens in a call and previous_ holds the size from before it.
    if ((lf == nullptr || lf->GetFont() == -1) && font.IsNeedLocalizeScale()) {
      if (!previous_) previous_ = font.GetSize();
      const int32_t old = font.GetHeight();
      font.SetSize(font.GetLocalizeScale(), true);
      // The fitted texts pass the caller's anchor as shiftAnchor, because their working anchor may
      // have gained ANCHOR_MIDDLE, which would suppress the shift. With neither pointer the anchor
      // counts as 0, that is, as top.
      const int32_t a = shiftAnchor != nullptr ? *shiftAnchor : (anchor != nullptr ? *anchor : 0);
      // Half of the lost height is added so that the smaller text stays centred on the line the
      // full-size text would have filled: from height 30 to 24, y moves down by 3. Middle and
      // bottom anchors need no shift, since their offset is worked out later from the reduced
      // height.
      if (y != nullptr && (a & kVertical) == 0) *y += static_cast<float>(old - font.GetHeight()) * 0.5f;
      // The lock lasts as long as this object, so it also covers the nested draws of outlined and
      // shadowed texts, each of which builds a prologue of its own with a null format.
      Font::LockLocalizeSetting();
      locked_ = true;
    }
  }
  ~FontPrologue() {
    // Undoes the constructor in reverse: the lock was taken after the size change, so it is
    // released before the size is put back.
    if (locked_) Font::UnlockLocalizeSetting();
    if (previous_) font_.SetSize(*previous_, true);
  }
  // A copy would unlock and restore the size a second time.
  FontPrologue(const FontPrologue&) = delete;
  FontPrologue& operator=(const FontPrologue&) = delete;

 private:
  Font& font_;
  std::optional<int32_t> previous_;
  bool locked_ = false;
};

// The eight outline directions, in drawing order.
constexpr std::array<std::array<int32_t, 2>, 8> kOutline{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
// The shadow directions are right, down and both, so a shadow takes three draws per step where an
// outline takes eight.
constexpr std::array<std::array<int32_t, 2>, 3> kShadow{{{1, 0}, {0, 1}, {1, 1}}};

}  // namespace

// ---- Automatic text layout ----

void Graphics::PushAutoTextLayout(bool enable) {
  AutoTextLayoutStack& s = threadStack();
  // A slot left by an earlier pop is overwritten; the vector grows only when the depth passes its
  // greatest value so far.
  if (static_cast<size_t>(s.count) < s.values.size()) {
    s.values[static_cast<size_t>(s.count)] = enable;
  } else {
    s.values.push_back(enable);
  }
  ++s.count;
}

bool Graphics::PopAutoTextLayout() {
  AutoTextLayoutStack& s = threadStack();
  // A pop without a push leaves the stack alone and answers with the default autoTextLayout_, so
  // count cannot fall below zero.
  if (s.count == 0) return autoTextLayout_;
  --s.count;
  return s.values[static_cast<size_t>(s.count)];
}

bool Graphics::PeekAutoTextLayout() {
  const AutoTextLayoutStack& s = threadStack();
  // The innermost push wins; autoTextLayout_ applies only while this thread has pushed nothing.
  return s.count == 0 ? autoTextLayout_ : static_cast<bool>(s.values[static_cast<size_t>(s.count - 1)]);
}

void Graphics::resetTextSwitches() {
  // Drops only the calling thread's pushes. The slots stay allocated, and Peek falls back to
  // autoTextLayout_ from here on.
  threadStack().count = 0;
  Font::ClearLocalizeSettings();
  Font::UnlockLocalizeSetting();
}

void Graphics::SetEnableFontOffsetOmbra6(bool enable) {
  // The request takes effect only when the version check passes as well. The comparison below uses
  // this combined value, so asking again without a change, or asking where the check fails, does
  // nothing and logs nothing.
  const bool value = enable && OmbraUtil::CheckOmbraVersion(u"6000.0.0");
  if (value == enableFontOffsetOmbra6_) return;
  enableFontOffsetOmbra6_ = value;
  if (value && Config::PRINT.load()) {
    Log::Info(u"SetEnableFontOffsetOmbra6(" + JString::ValueOf(value) + u")", nullptr);
  }
}

// ---- Measuring ----

int32_t Graphics::StringWidth(const String& text) { return font_->StringWidth(text); }
int32_t Graphics::StringWidth(const TextFormat* lf, const String& text) { return font_->StringWidth(lf, text); }
float Graphics::StringWidthF(const String& text) { return font_->StringWidthF(text); }
float Graphics::StringWidthF(const TextFormat* lf, const String& text) { return font_->StringWidthF(lf, text); }

void Graphics::PushFontTexture(bool use) {
  // The flag is saved before it is replaced. It belongs to the font, so push and pop should run
  // with the same font_ in place, because the pop writes to whichever font is current then.
  useFontTextureStack_.Push(font_->IsUseFontTexture());
  font_->SetUseFontTexture(use);
}

void Graphics::PopFontTexture() {
  // Pop yields null on an empty stack, so an unmatched call changes nothing.
  if (const bool* saved = useFontTextureStack_.Pop()) font_->SetUseFontTexture(*saved);
}

// ---- One-line texts ----

void Graphics::DrawString(const String& str, float x, float y) { drawStringCore(nullptr, str, x, y, 17); }
void Graphics::DrawString(const String& str, float x, float y, int32_t anchor) {
  drawStringCore(nullptr, str, x, y, anchor);
}
void Graphics::DrawString(const TextFormat* lf, const String& str, float x, float y) {
  drawStringCore(lf, str, x, y, 17);
}
void Graphics::DrawString(const TextFormat* lf, const String& str, float x, float y, int32_t anchor) {
  drawStringCore(lf, str, x, y, anchor);
}
void Graphics::DrawString(int64_t v, float x, float y) { drawStringCore(nullptr, JString::ValueOf(v), x, y, 17); }
void Graphics::DrawString(int64_t v, float x, float y, int32_t anchor) {
  drawStringCore(nullptr, JString::ValueOf(v), x, y, anchor);
}
void Graphics::DrawString(const TextFormat* lf, int64_t v, float x, float y) {
  drawStringCore(lf, JString::ValueOf(v), x, y, 17);
}
void Graphics::DrawString(const TextFormat* lf, int64_t v, float x, float y, int32_t anchor) {
  drawStringCore(lf, JString::ValueOf(v), x, y, anchor);
}
void Graphics::DrawString(const String& str, float x, float y, int32_t anchor, int32_t color) {
  DrawString(nullptr, str, x, y, anchor, color);
}
void Graphics::DrawString(const TextFormat* lf, const String& str, float x, float y, int32_t anchor, int32_t color) {
  const int32_t previous = color_;
  SetColor(color);
  // Restores the caller's colour on every way out, including an exception thrown while drawing.
  const auto restore = sys::ScopeGuard([&] { SetColor(previous); });
  drawStringCore(lf, str, x, y, anchor);
}

void Graphics::DrawChars(const CharArray& data, float x, float y, int32_t off, int32_t len) {
  // Copies len characters starting at off, so off + len must stay within data. A len of zero or
  // less gives an empty text.
  std::u16string text;
  for (int32_t i = 0; i < len; ++i) text.push_back(data[off + i]);
  drawStringCore(nullptr, String(text), x, y, 17);
}

void Graphics::drawStringCore(const TextFormat* lf, const String& str, float x, float y, int32_t anchor) {
  report("DrawString", x, y, static_cast<float>(anchor), 0, &str);
  String text = orNull(str);
  if (Language::InternalTranslateEnable()) text = Language::TranslateText(text, false);
  // Tags count only while automatic layout is on, and line breaks only while a line spacing is
  // set; otherwise both go through the plain path as ordinary characters. The test runs after
  // translation, since a translated text may bring in tags or breaks of its own.
  if ((PeekAutoTextLayout() && text.IndexOf(u'<') >= 0) || (lineSpacing_ != 0 && text.IndexOf(u'\n') >= 0)) {
    DrawString2(nullptr, text, x, y, anchor);
    return;
  }
  Profiler::Controller sample(u"DrawString");
  // Declared before the matrix guard, so it is destroyed after it: the matrix bracket closes while
  // the changed font is still in place.
  FontPrologue prologue(*font_, lf, &x, &y, &anchor, nullptr);
  // The answer is taken once, before the matrix is begun, and kept for the guard, so that the
  // closing depends on the state at the start and not on what drawing leaves behind.
  const bool bracket = CheckLocalMatrix();
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([&] {
    if (bracket) endRenderMatrix();
  });
  if (isGUI_) {
    drawStringGUI(text, x, y, anchor);
  } else if (render_) {
    recordStringTask(text, x, y, anchor);
  }
  // Any other context draws no strings.
}

// Strings need the immediate GUI: a context that draws into an image records
// them on that image, whose own drawing replays them at its place.
void Graphics::recordStringTask(const String& text, float x, float y, int32_t anchor) {
  // A height of zero or less would make the divisions below meaningless, so such a font records
  // nothing.
  const int32_t used = font_->GetHeight();
  if (used <= 0) return;
  RectangleF cell;
  // Maps a sample cell, half as wide as it is high, to find the scale in force. The smaller of the
  // two axis scales becomes the font scale, so that the glyphs fit the cell in both directions.
  GetTransRectGUI(0, 0, static_cast<float>(used) / 2, static_cast<float>(used), cell);
  const float H = cell.bottom - cell.top;
  const float s = std::min((cell.right - cell.left) / (static_cast<float>(used) / 2), H / static_cast<float>(used));
  // Written as negated comparisons so that a NaN from a broken transform is refused along with
  // zero and negative scales.
  if (!(s > 0) || !(H > 0)) return;
  // The task is replayed later, when font_ may have another size or style, so it gets its own
  // copy; resizing that copy leaves the working font as it was.
  auto copy = std::make_shared<Font>();
  copy->Copy(*font_);
  copy->SetSize(sys::ToInt(s * static_cast<float>(used)), false);
  const auto scaled = static_cast<float>(copy->GetHeight());
  // Zero when both axes scale alike, since s then equals H / used; only an uneven scale moves the
  // text.
  y += (scaled - s * scaled / (H / static_cast<float>(used))) * 0.5f;
  // The position is multiplied by the density of the offscreen image to give the coordinates of
  // the task. The colour is taken now, so later SetColor calls do not reach the recorded text.
  const auto d = static_cast<float>(GetOffscreenDensity());
  render_->AddTextRenderTask(Image::TextRenderTask(text, d * x, d * y, anchor, color_, std::move(copy)));
}

void Graphics::drawStringGUI(const String& text, float x, float y, int32_t anchor) {
  Font& font = *font_;
  const int32_t used = font.GetHeight();
  engine::GuiStyle* fontStyle = font.GetGUIStyle();
  // A font without a style, or of no height, shows nothing.
  if (fontStyle == nullptr || used <= 0) return;
  // Centre is tested before right, and middle before bottom, so the first of each pair wins if
  // both flags are set. The offsets use the unscaled font because x and y are still in local
  // coordinates.
  if ((anchor & ANCHOR_CENTER) != 0) {
    x -= font.StringWidthF(text) / 2;
  } else if ((anchor & ANCHOR_RIGHT) != 0) {
    x -= font.StringWidthF(text);
  }
  if ((anchor & ANCHOR_MIDDLE) != 0) {
    y -= static_cast<float>(used) / 2;
  } else if ((anchor & ANCHOR_BOTTOM) != 0) {
    y -= static_cast<float>(used);
  } else if (fontScaleOffsetEnable_ && font.GetFontScale() > 0) {
    // Centres a top-anchored text, drawn at a percentage of its size, in the height of the full
    // size. With a height of 24 and a scale of 80 the full height is 30, so y moves down by (30 -
    // 24) / 2 = 3.
    y += static_cast<float>((used * 100 / font.GetFontScale() - used) / 2);
  }
  RectangleF cell;
  GetTransRectGUI(0, 0, static_cast<float>(used) / 2, static_cast<float>(used), cell);
  const float W = cell.right - cell.left;
  const float H = cell.bottom - cell.top;
  // The style has a single font size for both axes, so the smaller scale is used. A height of 20
  // whose 10 by 20 cell maps to 20 by 60 has axis scales of 2 and 3, and s becomes 2.
  const float s = std::min(W / (static_cast<float>(used) / 2), H / static_cast<float>(used));
  // A cell mapped to nothing (a zero scale) shows nothing.
  if (!(s > 0) || !(H > 0)) return;
  // The font and its style are copied into the shared guiStyle_ only while fontKeep_ is false.
  // Whatever changes the font must clear the flag, or the next text is drawn with the earlier one.
  // The size depends on the transform and is set for each text.
  if (!fontKeep_) {
    guiStyle_->font = font.GetFont();
    guiStyle_->fontStyle = font.GetFontStyle();
    fontKeep_ = true;
  }
  // The small addition keeps a product that falls a hair below a whole size through float
  // rounding, such as 23.9995, from ending up one size smaller.
  guiStyle_->fontSize = sys::ToInt(s * static_cast<float>(used) + 0.001f);
  // Centres the glyphs in a cell stretched unevenly. With height 20, s = 2 and H = 60 the glyphs
  // are 40 high in a cell of 60; half of the gap is 10 on the screen, or 3.33 in local units,
  // which is what this adds. It must come before the point is transformed.
  y += (static_cast<float>(used) - s * static_cast<float>(used) / (H / static_cast<float>(used))) * 0.5f;
  const auto p = GetTransPointGUI(x, y);
  engine::Color color = textColor_;
  // The blend ratio works on the colour parts for replacing and on the alpha for adding. A ratio
  // of 128 gives a factor of about 0.5, while 255 leaves the colour alone. Only the local copy is
  // changed, so textColor_ stays intact.
  if (renderOperator_ == OP_REPL && renderSrcRatio_ <= 254) {
    const float k = static_cast<float>(renderSrcRatio_) / 255;
    color.r *= k;
    color.g *= k;
    color.b *= k;
  } else if (renderOperator_ == OP_ADD && renderSrcRatio_ <= 254) {
    color.a *= static_cast<float>(renderSrcRatio_) / 255;
  }
  // A Hindi label holding Latin letters is placed by the letters' height
  // against the whole text's, which the offset engines measure apart.
  String ascii;
  const bool asciiAside = enableFontOffsetOmbra6_ && HindiConverter::CheckHindi() && !text.IsNull() &&
                          !HindiConverter::IsAlphabetOnly(text);
  // Extracted from the original text, before the conversion below changes the characters. The
  // heights compared further down are also taken from the unconverted text.
  if (asciiAside) ascii = HindiConverter::ExtractAlphabet(text);
  const String shown = Language::UnicodeToChanakya(text);
  if (font.IsUseFontTexture()) {
    // This path takes the local x and y together with the scale, while the other two use the
    // transformed point p.
    drawFontTexture(shown, x, y, s, color);
  } else if (glRender_) {
    // Slots are reused from frame to frame like those of the layout stack: queuedTextCount_ is the
    // number in use, and the vector grows only when all are taken.
    if (queuedTextCount_ == queuedTexts_.size()) queuedTexts_.emplace_back();
    QueuedText& q = queuedTexts_[queuedTextCount_++];
    q.x = p[0];
    q.y = p[1];
    q.width = 1;
    // Stored as twice the cell height; drawQueuedTexts subtracts a quarter of it, which is the
    // same H / 2 that the direct path subtracts. Change both together.
    q.height = 2 * H;
    q.text = shown;
    q.font = guiStyle_->font;
    q.fontSize = guiStyle_->fontSize;
    q.color = color;
    // The clip region is saved with the text, as it may be another one by the time the queue is
    // drawn.
    q.clip = clipRegion_;
  } else {
    // Has to come before drawLabel, which takes its point as relative to the clip region that the
    // group follows.
    UpdateGUIGroup();
    float top = p[1];
    if (enableFontOffsetOmbra6_) top -= H / 2;
    if (asciiAside) {
      const float full = std::nearbyint(guiStyle_->CalcHeight(text.View()));
      const float letters = std::nearbyint(guiStyle_->CalcHeight(ascii.IsNull() ? std::u16string_view() : ascii.View()));
      top += (full - letters) * 0.5f;
    }
    drawLabel(shown, *guiStyle_, color, p[0], top, clipRegion_);
    if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(String(u"* DrawString"), 1);
  }
  // Reached by all three paths, so a queued text is counted when it is queued and not again when
  // it is drawn.
  if (Config::COUNT_ENABLE.load()) Config::drawStringCount_ = Config::drawStringCount_.load() + 1;
}

void Graphics::drawQueuedTexts() {
  const size_t count = queuedTextCount_;
  // Empties the queue by its count alone; the entries stay allocated for the next texts.
  queuedTextCount_ = 0;
  for (size_t i = 0; i < count; ++i) {
    const QueuedText& q = queuedTexts_[i];
    // A style of its own for each text leaves guiStyle_ and the font that fontKeep_ vouches for
    // untouched.
    engine::GuiStyle style;
    style.font = q.font;
    style.fontSize = q.fontSize;
    float top = q.y;
    if (enableFontOffsetOmbra6_) top -= q.height / 4;
    drawLabel(q.text, style, q.color, q.x, top, q.clip);
  }
}

void Graphics::drawLabel(const String& text, const engine::GuiStyle& style, const engine::Color& color, float x,
                         float y, const Rectangle& clip) {
  if (!style.font || style.fontSize <= 0 || text.IsEmpty()) return;
  LabelCache& labels = LabelCache::Shared();
  const LabelCache::Size image = labels.Measure(style.font, style.fontSize, text.View());
  if (image.width <= 0 || image.height <= 0) return;
  // GUI points are relative to the clip region, which the GUI group follows.
  const int32_t left = sys::ToInt(std::floor(x + 0.5f)) + clip.left;
  const int32_t top = sys::ToInt(std::floor(y + 0.5f)) + clip.top;
  // Cuts the label to the clip region. A label 50 wide starting at 92 with clip.left 100 keeps
  // pixels 100 to 142, so the crop asked for below starts 8 texels into the label and is 42 wide.
  const int32_t x0 = std::max(left, clip.left), y0 = std::max(top, clip.top);
  const int32_t x1 = std::min(left + image.width, clip.right), y1 = std::min(top + image.height, clip.bottom);
  if (x1 <= x0 || y1 <= y0) return;
  std::shared_ptr<engine::Texture2D> texture =
      labels.Texture(style.font, style.fontSize, text.View(), {x0 - left, y0 - top, x1 - x0, y1 - y0});
  if (!texture) return;
  // The material is made once and kept; only its texture changes from label to label. The shader
  // is looked up in the shared manager first, so it is compiled only if nobody has registered it
  // yet.
  if (!textMaterial_) {
    // The generated GUI shader of a plain texture: texel x vertex colour.
    // A label's texels are white with the glyph's coverage as alpha, so the
    // alpha blend alone weighs the colour by the coverage; a shader that
    // also multiplied the colour by the coverage would darken every edge
    // pixel below both the text and what lies under it.
    constexpr int32_t kTextBits = ShaderBuilder::NAMEBIT_GUI | ShaderBuilder::NAMEBIT_TEXTURE;
    ShaderManager& shaders = ShaderManager::GetInstance();
    std::shared_ptr<engine::Shader> shader = shaders.Find(ShaderBuilder::GetName(kTextBits));
    if (!shader) {
      shader = engine::Shader::Compile(ShaderBuilder::GetCode(kTextBits));
      shaders.Regist(shader);
    }
    textMaterial_ = std::make_shared<engine::Material>(shader);
  }
  // The texture is set before the pass is activated, so that the quad is drawn with this label and
  // not the previous one.
  textMaterial_->SetMainTexture(texture);
  textMaterial_->SetPass(0);
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const auto screenH = static_cast<float>(d.GetScreenHeight());
  const float l = static_cast<float>(x0), r = static_cast<float>(x1);
  // Label rows count down from the top of the screen but the vertices count up from the bottom,
  // hence the subtraction from the screen height. The texture holds just the visible crop, so its
  // coordinates run over the full 0 to 1.
  const float b = screenH - static_cast<float>(y1), t = screenH - static_cast<float>(y0);
  const engine::Vertex v[4] = {
      {{l, b, 0}, color, {0, 0}},
      {{r, b, 0}, color, {1, 0}},
      {{r, t, 0}, color, {1, 1}},
      {{l, t, 0}, color, {0, 1}},
  };
  d.DrawQuads(v);
}

void Graphics::DrawTextureRegion(const std::shared_ptr<engine::Texture2D>& texture, float u, float v, float w,
                                 float h, float x, float y, float width, float height) {
  report("DrawTexture", x, y, width, height);
  // Checked before the matrix is touched. Sizes of zero are refused because the texel coordinates
  // are divided by them below.
  if (!isGUI_ || !texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return;
  const bool bracket = CheckLocalMatrix();
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([&] {
    if (bracket) endRenderMatrix();
  });
  RectangleF box;
  // Taken after beginRenderMatrix, which receives x and y first.
  GetTransRect(x, y, width, height, box);
  // The generated GUI shader of a plain texture: texel x vertex colour.
  constexpr int32_t kPictureBits = ShaderBuilder::NAMEBIT_GUI | ShaderBuilder::NAMEBIT_TEXTURE;
  ShaderManager& shaders = ShaderManager::GetInstance();
  std::shared_ptr<engine::Shader> shader = shaders.Find(ShaderBuilder::GetName(kPictureBits));
  if (!shader) {
    shader = engine::Shader::Compile(ShaderBuilder::GetCode(kPictureBits));
    shaders.Regist(shader);
  }
  // Kept after the draw: the device may still refer to its active pass.
  static std::shared_ptr<const engine::Shader> pictureShader;
  // Shared by all Graphics objects, unlike textMaterial_. It is rebuilt when the manager hands out
  // a different shader, so a replaced shader is not drawn through the old material.
  static std::shared_ptr<engine::Material> pictureMaterial;
  if (!pictureMaterial || pictureShader != shader) {
    pictureShader = shader;
    pictureMaterial = std::make_shared<engine::Material>(shader);
  }
  pictureMaterial->SetMainTexture(texture);
  pictureMaterial->SetPass(0);
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const auto screenH = static_cast<float>(d.GetScreenHeight());
  const auto tw = static_cast<float>(texture->GetWidth()), th = static_cast<float>(texture->GetHeight());
  // Texture rows run bottom first.
  const float u0 = u / tw, u1 = (u + w) / tw, v0 = 1 - (v + h) / th, v1 = 1 - v / th;
  const float b = screenH - box.bottom, t = screenH - box.top;
  // White keeps the picture's own colours; of the current text colour only the alpha counts.
  const engine::Color c{1, 1, 1, textColor_.a};
  const engine::Vertex quad[4] = {
      {{box.left, b, 0}, c, {u0, v0}},
      {{box.right, b, 0}, c, {u1, v0}},
      {{box.right, t, 0}, c, {u1, v1}},
      {{box.left, t, 0}, c, {u0, v1}},
  };
  d.DrawQuads(quad);
  if (Config::COUNT_ENABLE.load()) Config::drawImageCount_ = Config::drawImageCount_.load() + 1;
}

// ---- Tagged texts ----

void Graphics::DrawString2(const String& str, float x, float y) { DrawString2(nullptr, str, x, y, 17); }
void Graphics::DrawString2(const String& str, float x, float y, int32_t anchor) {
  DrawString2(nullptr, str, x, y, anchor);
}
void Graphics::DrawString2(const TextFormat* lf, const String& str, float x, float y) {
  DrawString2(lf, str, x, y, 17);
}
void Graphics::DrawString2(const TextFormat* lf, const String& str, float x, float y, int32_t anchor) {
  report("DrawString2", x, y, static_cast<float>(anchor), 0, &str);
  // The current colour is handed over as the base colour.
  TextLayout::Draw(lf, *this, orNull(str), x, y, color_, anchor, false);
}
void Graphics::DrawString2(const String& str, float x, float y, int32_t anchor, int32_t color) {
  DrawString2(nullptr, str, x, y, anchor, color);
}
void Graphics::DrawString2(const TextFormat* lf, const String& str, float x, float y, int32_t anchor,
                           int32_t color) {
  const int32_t previous = color_;
  SetColor(color);
  const auto restore = sys::ScopeGuard([&] { SetColor(previous); });
  DrawString2(lf, str, x, y, anchor);
}

// ---- Outlined and shadowed texts ----

void Graphics::DrawStringBold(const String& str, float x, float y, int32_t color) {
  DrawStringBold(nullptr, str, x, y, color, 17);
}
void Graphics::DrawStringBold(const String& str, float x, float y, int32_t color, int32_t anchor) {
  DrawStringBold(nullptr, str, x, y, color, anchor);
}
void Graphics::DrawStringBold(const TextFormat* lf, const String& str, float x, float y, int32_t color) {
  DrawStringBold(lf, str, x, y, color, 17);
}
void Graphics::DrawStringBold(const TextFormat* lf, const String& str, float x, float y, int32_t color,
                              int32_t anchor) {
  const int32_t prev = color_;
  const String text = Language::TranslateText(orNull(str), false);
  // Handed on before a prologue exists here: DrawStringBold2 builds its own from the same format,
  // and building both would apply the format's position twice.
  if (PeekAutoTextLayout() && text.IndexOf(u'<') >= 0) {
    DrawStringBold2(lf, text, x, y, color, anchor);
    return;
  }
  FontPrologue prologue(*font_, lf, &x, &y, &anchor, nullptr);
  // Covers an exception in the middle of the outline, when the buttons are hidden and the outline
  // colour is current.
  const auto restore = sys::ScopeGuard([&] {
    TextLayout::SetButtonVisible(true);
    SetColor(prev);
  });
  SetColor(color);
  int32_t q = outlineQuality_;
  const float ratio = [] {
    IApplication* app = IApplication::GetCurrentApp();
    return app != nullptr ? app->GetScaleRatio(false) : 100.0f;
  }();
  // On a fine screen, measured against the outline width, one step is dropped. With 320 dpi, a
  // ratio of 100 and a width of 2 the value is 160, above 150, so q falls by one, though not below
  // 0.
  if (ratio > 0 && outlineWidth_ > 0 && engine::SystemInfo::ScreenDpi() * 100 / ratio / outlineWidth_ > 150) {
    q = std::max(0, q - 1);
  }
  // Hides the buttons during the outline copies, so that they appear only once, with the final
  // text.
  TextLayout::SetButtonVisible(false);
  // Draws q + 1 rings that grow evenly up to the full width. Width 2 with q = 1 gives rings at 1
  // and 2, which makes 16 draws before the text itself; q = 0 gives a single ring at the full
  // width.
  for (int32_t i = 1; i <= q + 1; ++i) {
    const float d = outlineWidth_ * static_cast<float>(i) / static_cast<float>(q + 1);
    for (const auto& o : kOutline) {
      // The null format is deliberate: the prologue has already applied it to x, y, anchor and the
      // font.
      DrawString(nullptr, text, x + d * static_cast<float>(o[0]), y + d * static_cast<float>(o[1]), anchor);
    }
  }
  // The guard acts only on leaving, so the buttons and the colour are put back by hand before the
  // text is drawn over its outline.
  TextLayout::SetButtonVisible(true);
  SetColor(prev);
  DrawString(nullptr, text, x, y, anchor);
}

void Graphics::DrawStringBold2(const String& str, float x, float y, int32_t color) {
  DrawStringBold2(nullptr, str, x, y, color, 17);
}
void Graphics::DrawStringBold2(const String& str, float x, float y, int32_t color, int32_t anchor) {
  DrawStringBold2(nullptr, str, x, y, color, anchor);
}
void Graphics::DrawStringBold2(const TextFormat* lf, const String& str, float x, float y, int32_t color) {
  DrawStringBold2(lf, str, x, y, color, 17);
}
void Graphics::DrawStringBold2(const TextFormat* lf, const String& str, float x, float y, int32_t color,
                               int32_t anchor) {
  const int32_t prev = color_;
  FontPrologue prologue(*font_, lf, &x, &y, &anchor, nullptr);
  const String text = orNull(str);
  const auto restore = sys::ScopeGuard([&] {
    TextLayout::SetButtonVisible(true);
    SetColor(prev);
  });
  SetColor(color);
  TextLayout::SetButtonVisible(false);
  // The outline copies lose their colour tags, which would otherwise override the outline colour;
  // the final draw uses the tagged text.
  const String plain = TextLayout::RemoveColorTag(text);
  for (int32_t i = 1; i <= outlineQuality_ + 1; ++i) {
    const float d = outlineWidth_ * static_cast<float>(i) / static_cast<float>(outlineQuality_ + 1);
    for (const auto& o : kOutline) {
      DrawString2(nullptr, plain, x + d * static_cast<float>(o[0]), y + d * static_cast<float>(o[1]), anchor);
    }
  }
  TextLayout::SetButtonVisible(true);
  SetColor(prev);
  DrawString2(nullptr, text, x, y, anchor);
}

void Graphics::DrawStringShadow(const String& str, float x, float y, int32_t color) {
  DrawStringShadow(nullptr, str, x, y, color, 17);
}
void Graphics::DrawStringShadow(const String& str, float x, float y, int32_t color, int32_t anchor) {
  DrawStringShadow(nullptr, str, x, y, color, anchor);
}
void Graphics::DrawStringShadow(const TextFormat* lf, const String& str, float x, float y, int32_t color) {
  DrawStringShadow(lf, str, x, y, color, 17);
}
void Graphics::DrawStringShadow(const TextFormat* lf, const String& str, float x, float y, int32_t color,
                                int32_t anchor) {
  const int32_t prev = color_;
  const String text = Language::TranslateText(orNull(str), false);
  if (PeekAutoTextLayout() && text.IndexOf(u'<') >= 0) {
    // As with the outline, the tagged form applies the format itself, so the hand-over comes
    // before the prologue.
    DrawStringShadow2(lf, text, x, y, color, anchor);
    return;
  }
  FontPrologue prologue(*font_, lf, &x, &y, &anchor, nullptr);
  const auto restore = sys::ScopeGuard([&] { SetColor(prev); });
  SetColor(color);
  // Each step repeats the three shadow offsets a little further out, up to outlineWidth_, and the
  // text goes on top last.
  for (int32_t i = 1; i <= outlineQuality_ + 1; ++i) {
    const float d = outlineWidth_ * static_cast<float>(i) / static_cast<float>(outlineQuality_ + 1);
    for (const auto& o : kShadow) {
      DrawString(nullptr, text, x + d * static_cast<float>(o[0]), y + d * static_cast<float>(o[1]), anchor);
    }
  }
  SetColor(prev);
  DrawString(nullptr, text, x, y, anchor);
}

void Graphics::DrawStringShadow2(const String& str, float x, float y, int32_t color) {
  DrawStringShadow2(nullptr, str, x, y, color, 17);
}
void Graphics::DrawStringShadow2(const String& str, float x, float y, int32_t color, int32_t anchor) {
  DrawStringShadow2(nullptr, str, x, y, color, anchor);
}
void Graphics::DrawStringShadow2(const TextFormat* lf, const String& str, float x, float y, int32_t color) {
  DrawStringShadow2(lf, str, x, y, color, 17);
}
void Graphics::DrawStringShadow2(const TextFormat* lf, const String& str, float x, float y, int32_t color,
                                 int32_t anchor) {
  const int32_t prev = color_;
  FontPrologue prologue(*font_, lf, &x, &y, &anchor, nullptr);
  const String text = orNull(str);
  const auto restore = sys::ScopeGuard([&] { SetColor(prev); });
  SetColor(color);
  // Without its colour tags the copy is drawn wholly in the shadow colour.
  const String plain = TextLayout::RemoveColorTag(text);
  for (int32_t i = 1; i <= outlineQuality_ + 1; ++i) {
    const float d = outlineWidth_ * static_cast<float>(i) / static_cast<float>(outlineQuality_ + 1);
    for (const auto& o : kShadow) {
      DrawString2(nullptr, plain, x + d * static_cast<float>(o[0]), y + d * static_cast<float>(o[1]), anchor);
    }
  }
  SetColor(prev);
  DrawString2(nullptr, text, x, y, anchor);
}

// ---- Fitted texts ----

float Graphics::DrawText(const String& str, float x, float y, float width, int32_t anchor) {
  return DrawText(nullptr, str, x, y, width, anchor);
}

float Graphics::DrawText(const TextFormat* lf, const String& str, float x, float y, float width, int32_t anchor) {
  // A negative width describes a box that extends to the left of x: x = 100 with width -40 becomes
  // x = 60 with width 40.
  if (width < 0) {
    x += width;
    width = -width;
  }
  const String text = orNull(str);
  // The working anchor b gains ANCHOR_MIDDLE when the caller gave no vertical flag, while anchor
  // keeps the caller's choice for the decisions below.
  int32_t b = (anchor & (ANCHOR_TOP | kVertical)) == 0 ? anchor | ANCHOR_MIDDLE : anchor;
  FontPrologue prologue(*font_, lf, &x, &y, &b, &anchor);
  int32_t h = font_->GetHeight();
  // Finds the height the text will have once it fits the width, needed only where y is offset by
  // that height. The sizes are tried on a scratch font, so font_ stays as it is. The search stops
  // at 3 even if the text is still too wide.
  if ((anchor & kVertical) != 0 && width < static_cast<float>(font_->StringWidth(text))) {
    Font scratch;
    scratch.Copy(*font_);
    while (h >= 4 && width < static_cast<float>(scratch.StringWidth(text))) {
      scratch.SetSize(h - 1, false);
      --h;
    }
  }
  if ((anchor & ANCHOR_MIDDLE) != 0) {
    y -= static_cast<float>(h / 2);
    // The offset is now part of y, so the flag is removed to keep the layout from applying it
    // again. A middle flag added above for a missing vertical anchor stays in b.
    b &= ~ANCHOR_MIDDLE;
  } else if ((anchor & ANCHOR_BOTTOM) != 0) {
    y -= static_cast<float>(h);
    b &= ~ANCHOR_BOTTOM;
  }
  return TextLayout::Draw(*this, text, x, y, width, static_cast<float>(h), color_, lineSpacing_, b, false).Width;
}

float Graphics::DrawTextBold(const String& str, float x, float y, float width, int32_t color, int32_t anchor) {
  return DrawTextBold(nullptr, str, x, y, width, color, anchor);
}

float Graphics::DrawTextBold(const TextFormat* lf, const String& str, float x, float y, float width, int32_t color,
                             int32_t anchor) {
  const String text = orNull(str);
  // The fill is the colour current on entry: laying the outline out makes
  // the outline's colour current.
  const int32_t fill = color_;
  int32_t b = (anchor & (ANCHOR_TOP | kVertical)) == 0 ? anchor | ANCHOR_MIDDLE : anchor;
  FontPrologue prologue(*font_, lf, &x, &y, &b, &anchor);
  const int32_t used = font_->GetHeight();
  if ((anchor & ANCHOR_MIDDLE) != 0) {
    y -= static_cast<float>(used / 2);
  } else if ((anchor & ANCHOR_BOTTOM) != 0) {
    y -= static_cast<float>(used);
  }
  // The pictograph switch is read first so that its earlier value, and not simply true, is
  // restored.
  const bool pictographs = TextLayout::IsPictographVisible();
  {
    // The inner block ends before the fill is drawn, so the pictographs are visible again for it
    // and are left out of the outline only.
    const auto restore = sys::ScopeGuard([&] { TextLayout::SetPictographVisible(pictographs); });
    TextLayout::SetPictographVisible(false);
    for (int32_t i = 1; i <= outlineQuality_ + 1; ++i) {
      const float d = outlineWidth_ * static_cast<float>(i) / static_cast<float>(outlineQuality_ + 1);
      for (int32_t j = 0; j < 3; ++j) {
        for (int32_t k = 0; k < 3; ++k) {
          // The nine cells stand for offsets of -d, 0 and +d on each axis; the centre is skipped
          // because the fill is drawn there.
          if (j == 1 && k == 1) continue;
          TextLayout::Draw(*this, text, x - d + d * static_cast<float>(k), y - d + d * static_cast<float>(j), width,
                           static_cast<float>(used), color, lineSpacing_, b, false);
        }
      }
    }
  }
  return TextLayout::Draw(*this, text, x, y, width, static_cast<float>(used), fill, lineSpacing_, b, false).Width;
}

float Graphics::DrawTextShadow(const String& str, float x, float y, float width, int32_t color, int32_t anchor) {
  return DrawTextShadow(nullptr, str, x, y, width, color, anchor);
}

float Graphics::DrawTextShadow(const TextFormat* lf, const String& str, float x, float y, float width,
                               int32_t color, int32_t anchor) {
  if (width < 0) {
    x += width;
    width = -width;
  }
  const String text = orNull(str);
  int32_t b = (anchor & (ANCHOR_TOP | kVertical)) == 0 ? anchor | ANCHOR_MIDDLE : anchor;
  FontPrologue prologue(*font_, lf, &x, &y, &b, &anchor);
  const int32_t used = font_->GetHeight();
  if ((anchor & ANCHOR_MIDDLE) != 0) {
    y -= static_cast<float>(used / 2);
  } else if ((anchor & ANCHOR_BOTTOM) != 0) {
    y -= static_cast<float>(used);
  }
  const bool pictographs = TextLayout::IsPictographVisible();
  {
    const auto restore = sys::ScopeGuard([&] { TextLayout::SetPictographVisible(pictographs); });
    // Pictographs are left out of the shadow copies and return when this block ends, in time for
    // the final text.
    TextLayout::SetPictographVisible(false);
    for (int32_t i = 1; i <= outlineQuality_ + 1; ++i) {
      const float d = outlineWidth_ * static_cast<float>(i) / static_cast<float>(outlineQuality_ + 1);
      for (const auto& o : kShadow) {
        TextLayout::Draw(*this, text, x + d * static_cast<float>(o[0]), y + d * static_cast<float>(o[1]), width,
                         static_cast<float>(used), color, lineSpacing_, b, false);
      }
    }
  }
  return TextLayout::Draw(*this, text, x, y, width, static_cast<float>(used), color_, lineSpacing_, b, false).Width;
}

float Graphics::TextWidth(const String& str, float width) { return TextWidth(nullptr, str, width); }

float Graphics::TextWidth(const TextFormat* lf, const String& str, float width) {
  // Null pointers limit the prologue to the font size, as measuring has no position to move.
  FontPrologue prologue(*font_, lf, nullptr, nullptr, nullptr, nullptr);
  const String text = orNull(str);
  float w = font_->StringWidthF(text);
  width = std::abs(width);
  if (w > width) {
    Font copy;
    copy.Copy(*font_);
    int32_t h = copy.GetHeight();
    // Lowers the size by one until the text fits. If it does not fit even at 4, the loop ends and
    // the width measured at 4 is returned, so the result can exceed the given width.
    while (h >= 4) {
      w = static_cast<float>(copy.StringWidth(text));
      if (w <= width) break;
      copy.SetSize(h - 1, false);
      --h;
    }
    copy.Dispose();
  }
  return w;
}

// ---- Stretch areas and font reduction ----

void Graphics::BeginStretchArea(int32_t& x, int32_t& width, int32_t widthMin) {
  // A wide enough area is left alone and not recorded, which makes the matching EndStretchArea do
  // nothing.
  if (width >= widthMin) return;
  // Only one area is remembered, so areas must not nest: end one before beginning the next.
  stretchArea_.emplace(x, width, widthMin);
  PushMatrix(Matrix::ScaleTemporary(stretchArea_->scale, 1, 0, 0));
  BeginLocalCoordination(x);
  // The caller goes on with the minimum width, and the horizontal scale pushed above squeezes the
  // result; heights keep a scale of 1.
  width = widthMin;
}

void Graphics::EndStretchArea() {
  if (!stretchArea_) return;
  // Undoes the steps of BeginStretchArea in reverse order: the local coordinates were begun inside
  // the pushed matrix.
  EndLocalCoordination();
  PopMatrix();
  stretchArea_.reset();
}

int32_t Graphics::GetFontSize(int32_t widthMax, std::span<const String> strings) {
  std::vector<String> texts;
  texts.reserve(strings.size());
  // Translated once up front, because the same texts are measured again at every size tried.
  for (const String& s : strings) texts.push_back(Language::LT(s, String()));
  auto allFit = [&] {
    return std::all_of(texts.begin(), texts.end(), [&](const String& t) { return StringWidth(t) <= widthMax; });
  };
  // -1 means no reduction is needed, which is also the answer for an empty list.
  if (allFit()) return -1;
  for (int32_t size = font_->GetHeight() - 1;; --size) {
    // A size of 5 or less is returned without measuring, which ends the search, so the texts may
    // still be too wide at that size.
    if (size <= 5) return size;
    // Each trial size is pushed and popped again, so the font is unchanged on return.
    PushFont(size);
    const bool fit = allFit();
    PopFont();
    if (fit) return size;
  }
}

int32_t Graphics::BeginReduceFont(int32_t widthMax, std::span<const String> strings) {
  if (Language::IsShortWords()) return 0;
  const int32_t f = GetFontSize(widthMax, strings);
  // Nothing was pushed in this case, and beginReduceFont_ is not set, so EndReduceFont has nothing
  // to pop on its account.
  if (f == -1) return 0;
  const int32_t previous = font_->GetHeight();
  PushFont(f);
  beginReduceFont_ = true;
  // Returns how far the size was lowered, for instance 3 when 20 became 17. The smaller font stays
  // current until EndReduceFont.
  return previous - f;
}

void Graphics::EndReduceFont() {
  // Pops only what BeginReduceFont pushed, so it may be called after a begin that changed nothing.
  // A single flag records the push, so reductions do not nest.
  if (beginReduceFont_) PopFont();
  beginReduceFont_ = false;
}

}  // namespace orvel

/*
 * Draws the first queued text in code colours and turns the captured screen into the finished
 * picture file. Draw leaves the text's area in captureRect_, and Update counts frames to decide
 * when to ask for the screenshot and when to hand it to processCapture. That method crops the
 * capture and passes it through Smooth and then Convert, an order that matters because both work
 * on the code colours. Draw and Update share the front of GraphicsFont's task list, and a task
 * leaves it once processCapture reports it finished.
 */
#include "framework/forms/GraphicsFontForm.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/device/DataFolders.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/store/FileIo.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/ArrayUtil.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OmbraUtil.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

// The same blue as kBlueArgb, in the form the pixel code compares with. The two must agree, or
// isBackground takes the whole screen for drawn text.
const engine::Color kBlue{0, 0, 1, 1};
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000u);
constexpr int32_t kBlueArgb = static_cast<int32_t>(0xFF0000FFu);

// The comparison is exact, so a pixel with the faintest trace of text counts as drawn and stays
// inside the crop.
bool isBackground(const engine::Color& c) { return c.r == 0 && c.g == 0 && c.b == 1 && c.a == 1; }

// The weights are used as given and need not add up to 1; alpha is not blended but set by the
// caller.
engine::Color mix(const engine::Color& a, float ka, const engine::Color& b, float kb, float alpha) {
  return {a.r * ka + b.r * kb, a.g * ka + b.g * kb, a.b * ka + b.b * kb, alpha};
}

engine::Color withAlpha(const engine::Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

engine::Color easeColor(const engine::Color& from, const engine::Color& to, int32_t length, int32_t frame,
                        int32_t edging) {
  // The length can be 0, as when fillAt halves a body one row high and is asked for a row above
  // it, so it is raised to 1.
  const auto len = static_cast<float>(std::max(length, 1));
  const auto at = static_cast<float>(frame);
  const auto e = static_cast<float>(edging);
  return {Graph::Easing(from.r, to.r, len, at, e), Graph::Easing(from.g, to.g, len, at, e),
          Graph::Easing(from.b, to.b, len, at, e), 1};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The text's own fill at a row of its body (d: its first row, h its rows).
engine::Color fillAt(const GraphicsFont::Data& data, int32_t row, int32_t d, int32_t h) {
  const auto& f = data.FontColors;
  const IntArray& easing = data.FontColorEasing;
  // A gradient without its own easing entry uses the first one, and a null or empty list means 0.
  const auto ease = [&](int32_t i) {
    if (easing.IsNull() || easing.Length() == 0) return 0;
    return i < easing.Length() ? easing[i] : easing[0];
  };
  if (f.empty()) return {0, 0, 0, 1};
  if (f.size() == 1) return f[0];
  const int32_t at = row - d;
  if (f.size() == 2) return easeColor(f[0], f[1], h, at, ease(0));
  // Three colours make two gradients that meet in the middle. With h = 21, o is 10: offsets 0 to 9
  // run from the first colour to the second, and 10 to 20 from the second to the third over 11
  // rows.
  const int32_t o = h / 2;
  if (at < o) return easeColor(f[0], f[1], o, at, ease(0));
  return easeColor(f[1], f[2], h - o, at - o, ease(1));
}

// Both factors are widened before multiplying, so the product is not computed in 32-bit signed
// arithmetic.
size_t at(int32_t x, int32_t y, int32_t width) {
  return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

}  // namespace

GraphicsFontForm::GraphicsFontForm() : LibraryFormBase(FORMID_GRAPHICS_FONT) {}

bool GraphicsFontForm::Init() {
  LibraryFormBase::Init();
  SetSoftLabel(String(u""), String(u""), String(u""), String(u""));
  return true;
}

fs::path GraphicsFontForm::TempPath() { return engine::DataFolders::ProjectDataPath() / fs::path(u"gfont_temp.png"); }

fs::path GraphicsFontForm::OutputFolder() {
  return engine::DataFolders::ProjectDataPath() / "Resources" / "Data" /
         fs::path(std::u16string(GraphicsFont::GetFolder().View()));
}

void GraphicsFontForm::Draw(Graphics& g) {
  const auto& tasks = GraphicsFont::GetTaskList();
  if (tasks.empty()) return;
  const GraphicsFont::Data& data = *tasks.front();
  int32_t width, height;
  if (SurfaceBase* surface = SurfaceManagerBase::CurrentSurface()) {
    width = surface->GetGameWidth();
    height = surface->GetGameHeight();
  } else {
    const auto size = GetScreenSize(g);
    width = size[0];
    height = size[1];
  }
  g.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), kBlueArgb);
  g.PushFont(data.FontSize);
  const String text = Language::LT(data.Text, String(u""));
  const int32_t count = data.WideSize + 1;
  // Draws the text at eight offsets of distance d and repeats that for each of the WideSize + 1
  // shifts, so the outline widens together with the fill.
  const auto ring = [&](float d, int32_t color) {
    const float offsets[8][2] = {{-d, -d}, {0, -d}, {d, -d}, {-d, 0}, {d, 0}, {-d, d}, {0, d}, {d, d}};
    for (int32_t i = 0; i < count; ++i) {
      for (const auto& o : offsets) {
        g.DrawString(text, static_cast<float>(20 + i) + o[0], 20 + o[1], Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP,
                     color);
      }
    }
  };
  const size_t outlines = data.OutlineColors.size();
  // Later drawing covers earlier drawing, so the order is outer ring, inner ring, fill. The outer
  // distances start beyond 1, where the inner ring ends. With a single outline the inner ring is
  // black, the code colour Convert maps to the first outline.
  if (outlines >= 2) {
    for (const float d : {4.0f / 3, 5.0f / 3, 2.0f}) ring(d, Graphics::BLACK);
  }
  if (outlines >= 1) {
    for (const float d : {1.0f / 3, 2.0f / 3, 1.0f}) ring(d, outlines >= 2 ? Graphics::WHITE : Graphics::BLACK);
  }
  for (int32_t i = 0; i < count; ++i) {
    g.DrawString(text, static_cast<float>(20 + i), 20, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, kRed);
  }
  // Measured before PopFont, because the sizes depend on the pushed font. The text starts at 20,
  // so the area begins 10 units earlier: with WideSize 2 and a text 100 wide, the width is 123 and
  // the area ends at 133, 11 past the text, which leaves room for the outlines.
  captureRect_ = {10, 10, data.WideSize + g.StringWidth(text) + 21, g.GetFont()->GetHeight() + 20};
  g.PopFont();
}

// For one text, frame_ goes to 1 in the first update, the second asks for the screenshot, and the
// third reaches 3 and processes it. When the file is not there, frame_ returns to 2, so the next
// update looks again without asking for another screenshot.
bool GraphicsFontForm::Update() {
  LibraryFormBase::Update();
  if (!GraphicsFont::GetTaskList().empty()) {
    const int32_t before = frame_++;
    if (before == 1) {
      std::error_code ignored;
      fs::remove(TempPath(), ignored);  // a file of an earlier text is no capture of this one
      OmbraUtil::CaptureScreenshot(String(TempPath().u16string()));
    }
    if (frame_ == 3) {
      if (processCapture(GraphicsFont::GetTaskList().front())) {
        GraphicsFont::RemoveFirstTask();
        frame_ = 0;
        waited_ = 0;
      } else {
        frame_ = 2;  // look again at the next frame
      }
    }
    if (!GraphicsFont::GetTaskList().empty()) return true;
    // Reached only in the update that finished the last task. With an empty list from the start,
    // the form closes without this message.
    const auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, String(u"OK"));
    dialog->SetText(String(u"グラフィックフォントを作成しました"));
    dialog->Show();
  }
  if (FormManagerBase* fm = GetFormManager()) fm->Pop(SelfOnStack());
  return true;
}

// True means the task is finished, whether written or skipped, and Update then removes it. False
// is returned only while the screenshot is awaited.
bool GraphicsFontForm::processCapture(const GraphicsFont::DataPtr& task) {
  if (!IsFileName(task->File)) {
    Log::Info(u"[GraphicsFontForm] \"" + task->File + u"\" is no file name inside the folder: the text is skipped.",
              nullptr);
    return true;
  }
  const fs::path temp = TempPath();
  std::error_code error;
  if (!fs::exists(temp, error)) {
    // The first 29 misses return false and the 30th gives up. Update clears waited_ with each
    // finished task, so every text gets the full wait.
    if (++waited_ < CAPTURE_WAIT_MAX) return false;
    Log::Info(u"[GraphicsFontForm] no screenshot of \"" + task->File + u"\": the text is skipped.", nullptr);
    return true;
  }
  const auto removeTemp = [&] { fs::remove(temp, error); };
  const std::shared_ptr<Image> capture = Image::Load(FileIo::ReadFile(temp), Image::Format::ARGB32, Image::Filter::Point);
  // The file is removed as soon as it has been read, so the returns below leave no capture behind.
  removeTemp();
  const int32_t cw = capture ? capture->GetWidth() : 0, ch = capture ? capture->GetHeight() : 0;
  if (cw <= 0 || ch <= 0) {
    Log::Info(u"[GraphicsFontForm] the screenshot of \"" + task->File + u"\" does not decode: the text is skipped.",
              nullptr);
    return true;
  }
  const Array<engine::Color> all = capture->GetPixels(0, 0, cw, ch, Array<engine::Color>(), 0);
  capture->Dispose();
  const IApplication* app = IApplication::GetCurrentApp();
  // s is the screen scale in percent, 100 without an application. captureRect_ is in drawing units
  // and the capture in pixels: at s = 150 an X of 10 becomes 15. The edges are then limited to the
  // capture.
  const int32_t s = sys::ToInt((app != nullptr ? app->GetScaleRatio(false) : 100) + 0.1f);
  const int32_t rx = std::max(captureRect_.X * s / 100, 0), ry = std::max(captureRect_.Y * s / 100, 0);
  const int32_t rr = std::min(rx + captureRect_.Width * s / 100, cw);
  const int32_t rb = std::min(ry + captureRect_.Height * s / 100, ch);
  // -1 stands for not found. Rows are visited downwards, so the first hit fixes top and the latest
  // one gives bottom, while left and right need a comparison at each hit.
  int32_t top = -1, bottom = -1, left = -1, right = -1;
  for (int32_t y = ry; y < rb; ++y) {
    for (int32_t x = rx; x < rr; ++x) {
      if (isBackground(all[static_cast<int32_t>(at(x, y, cw))])) continue;
      if (top < 0) top = y;
      bottom = y;
      left = left < 0 ? x : std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (top < 0) {
    Log::Info(u"[GraphicsFontForm] nothing of \"" + task->File + u"\" was drawn: the text is skipped.", nullptr);
    return true;
  }
  // The margin grows with the scale: 5 pixels at 100 percent, 7 at 150. It is added on all four
  // sides, hence the 2 * m in both sizes.
  const int32_t m = s * 5 / 100;
  const int32_t w = right - left + 1 + 2 * m, h = bottom - top + 1 + 2 * m;
  // The block starts out blue, so places the copy below skips read as background, which Convert
  // makes transparent. With left = 3 and m = 5, column 0 would come from -2 and stays blue.
  Pixels crop(static_cast<size_t>(w) * static_cast<size_t>(h), kBlue);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t sx = left - m + x, sy = top - m + y;
      // Outside the capture counts as background.
      if (sx >= 0 && sy >= 0 && sx < cw && sy < ch) crop[at(x, y, w)] = all[static_cast<int32_t>(at(sx, sy, cw))];
    }
  }
  const std::shared_ptr<Image> result = Convert(*task, Smooth(crop, w, h), w, h);
  if (!result) {
    Log::Info(u"[GraphicsFontForm] nothing of \"" + task->File + u"\" is visible: the text is skipped.", nullptr);
    return true;
  }
  task->SetImage(result);
  const fs::path folder = OutputFolder();
  fs::create_directories(folder);
  const ByteArray png = OmbraUtil::EncodeToPNG(result->GetTexture2D());
  const std::u16string file(task->File.View());
  // The packaged form on this host of the resource GraphicsFont reads as
  // "<File>.png".
  FileIo::ReplaceFile(folder / fs::path(file + u".png"), png.Span());
  const std::string hash = JString::ValueOf(task->GetHashCode()).ToUtf8();
  FileIo::ReplaceFile(folder / fs::path(file + u"_hash.txt"),
                      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(hash.data()), hash.size()));
  return true;
}

// A name such as menu/title passes, while menu/../title is refused for its middle part.
// processCapture asks this before it touches any file, since the name is appended to the output
// folder.
bool GraphicsFontForm::IsFileName(const String& file) {
  if (file.IsNull() || file.IsEmpty()) return false;
  for (const String& part : StringUtil::Split(file, String(u"/"), false, false, false)) {
    if (part.IsEmpty() || part == u"." || part == u".." || part.IndexOf(String(u"\\")) >= 0 ||
        part.IndexOf(String(u":")) >= 0) {
      return false;
    }
  }
  return true;
}

// ---- Pixels ----

bool GraphicsFontForm::CheckPixel(const engine::Color& p1, const engine::Color& p2, int32_t max) {
  // The limit itself is excluded. With max 50 it is about 0.196: channels of 1.0 and 0.85 are
  // alike, 1.0 and 0.8 are not. With max 0 even equal colours fail.
  const float limit = static_cast<float>(max) / 255;
  return std::fabs(p1.r - p2.r) < limit && std::fabs(p1.g - p2.g) < limit && std::fabs(p1.b - p2.b) < limit;
}

// From each start i, the likeness of neighbouring pixels is noted up to the second change, and
// this gives a pattern of p steps. Following blocks of p pixels are marked as long as they repeat
// it. In R R K R R K R R K, start 0 gives like, unlike, unlike, so p is 3 and pixels 3 to 5 are
// marked.
void GraphicsFontForm::AntiAliasing(const Pixels& line, std::vector<bool>& check) {
  const auto n = static_cast<int32_t>(line.size());
  // The list is only enlarged; marks already in it are kept.
  if (check.size() < line.size()) check.resize(line.size(), false);
  const auto px = [&](int32_t i) -> const engine::Color& { return line[static_cast<size_t>(i)]; };
  for (int32_t i = 0; i < n; ++i) {
    std::vector<bool> pattern;
    int32_t unlike = 0;
    for (int32_t k = i; k < n - 1; ++k) {
      const bool alike = CheckPixel(px(k), px(k + 1), 50);
      pattern.push_back(alike);
      if (!alike && ++unlike == 2) break;
    }
    const auto p = static_cast<int32_t>(pattern.size());
    // Longer patterns are treated as ordinary edges or flat areas and left sharp; a single step
    // near the end of the line is too short to be a pattern.
    if (p < 2 || p > 4) continue;
    // Stopping below n - p keeps the comparison with pixel b + j + 1 inside the line. The first
    // block is the model and is not marked from this start.
    for (int32_t b = i + p; b < n - p; b += p) {
      if (!CheckPixel(px(b - p), px(b), 100)) break;
      bool same = true;
      for (int32_t j = 0; j < p && same; ++j) same = CheckPixel(px(b + j), px(b + j + 1), 50) == pattern[static_cast<size_t>(j)];
      if (!same) break;
      for (int32_t j = 0; j < p; ++j) check[static_cast<size_t>(b + j)] = true;
    }
  }
}

// Marks are searched in the current result p, but averages are taken from the untouched input, so
// the second pass finds new steps without blurring the earlier ones further. A pixel marked in
// both directions ends with the column average, as columns come second. At a border the pixel
// itself replaces the missing neighbour.
GraphicsFontForm::Pixels GraphicsFontForm::Smooth(const Pixels& pixels, int32_t width, int32_t height) {
  const Pixels original = pixels;
  Pixels p = pixels;
  const auto average = [&](size_t a, size_t b, size_t c) {
    const engine::Color& x = original[a];
    const engine::Color& y = original[b];
    const engine::Color& z = original[c];
    return engine::Color{(x.r + y.r + z.r) / 3, (x.g + y.g + z.g) / 3, (x.b + y.b + z.b) / 3, 1};
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t y = 0; y < height; ++y) {
      Pixels line(static_cast<size_t>(width));
      for (int32_t x = 0; x < width; ++x) line[static_cast<size_t>(x)] = p[at(x, y, width)];
      std::vector<bool> marks(line.size(), false);
      AntiAliasing(line, marks);
      for (int32_t x = 0; x < width; ++x) {
        if (!marks[static_cast<size_t>(x)]) continue;
        p[at(x, y, width)] = average(at(std::max(x - 1, 0), y, width), at(x, y, width),
                                     at(std::min(x + 1, width - 1), y, width));
      }
    }
    for (int32_t x = 0; x < width; ++x) {
      Pixels line(static_cast<size_t>(height));
      for (int32_t y = 0; y < height; ++y) line[static_cast<size_t>(y)] = p[at(x, y, width)];
      std::vector<bool> marks(line.size(), false);
      AntiAliasing(line, marks);
      for (int32_t y = 0; y < height; ++y) {
        if (!marks[static_cast<size_t>(y)]) continue;
        p[at(x, y, width)] = average(at(x, std::max(y - 1, 0), width), at(x, y, width),
                                     at(x, std::min(y + 1, height - 1), width));
      }
    }
  }
  return p;
}

std::shared_ptr<Image> GraphicsFontForm::Convert(const GraphicsFont::Data& data, const Pixels& pixels, int32_t width,
                                                 int32_t height) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return nullptr;
  }
  const engine::Color none{0, 0, 0, 0};
  // A missing outline is given alpha 0, and the tests of o1.a and o2.a below rely on that to
  // choose the case.
  const engine::Color o1 = !data.OutlineColors.empty() ? data.OutlineColors[0] : none;
  const engine::Color o2 = data.OutlineColors.size() > 1 ? data.OutlineColors[1] : none;
  const engine::Color shadow = data.ShadowColor;
  Pixels p = pixels;
  // The blue background becomes transparent, edges over it partly
  // transparent black.
  for (engine::Color& c : p) {
    // Pure blue gets alpha 0, blue of 0.25 becomes black with alpha 0.75, and opaque black keeps
    // alpha 1 because its blue is not above 0.
    if (c.r == 0 && c.g == 0 && c.b > 0 && c.a != 0) c = {0, 0, 0, 1 - c.b};
  }
  // The gradient spans the rows from the first to the last that hold a pure red pixel, so outline
  // rows do not stretch it. One such pixel settles a row, hence the break. Without any, the whole
  // height is used.
  int32_t d = -1, e = -1;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const engine::Color& c = p[at(x, y, width)];
      if (c.r >= 1 && c.g == 0 && c.b == 0 && c.a >= 1) {
        if (d < 0) d = y;
        e = y;
        break;
      }
    }
  }
  if (d < 0) {
    d = 0;
    e = height - 1;
  }
  const int32_t h = e - d + 1;
  // n first receives the shadow and is then overwritten with the final pixels. Each position is
  // read into under before it is written, so one block serves both.
  Pixels n(p.size(), none);
  if (shadow.a > 0) {
    // The shadow is the text's shape two rows lower; the last two rows cast none, as theirs would
    // fall outside the block.
    for (int32_t y = 0; y + 2 < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const engine::Color& c = p[at(x, y, width)];
        if (c.a <= 0) continue;
        const float alpha = c.a == 1 && o2.a == 0 ? 1 - c.b : c.a;
        n[at(x, y + 2, width)] = withAlpha(shadow, alpha);
      }
    }
  }
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const engine::Color& c = p[at(x, y, width)];
      const engine::Color under = n[at(x, y, width)];
      engine::Color out;
      if (c.r > c.g && c.a == 1 && (c.r > c.b || (o1.a == 0 && o2.a == 0))) {
        const engine::Color fill = fillAt(data, y, d, h);
        // Green measures how much white is mixed into the red: {1, 0.25, 0.25} gives 0.75 fill and
        // 0.25 second outline. With one outline red is the measure, so {0.6, 0, 0} gives 0.6 fill
        // and 0.4 outline. With none, red becomes the alpha.
        if (o2.a != 0) {
          out = mix(fill, 1 - c.g, o2, c.g, c.a);
        } else if (o1.a != 0) {
          out = mix(fill, c.r, o1, 1 - c.r, c.a);
        } else {
          out = withAlpha(fill, c.r);
        }
      } else if (c.r == 0 && c.g == 0 && c.b == 0) {
        // Black is the first outline's code colour. The cleared background lands here too and
        // stays invisible because its alpha is 0.
        out = withAlpha(o1, c.a);
      } else if (std::fabs(c.r - c.g) < 0.5f && std::fabs(c.r - c.b) < 0.5f) {
        // Greys lie between the white and black rings: 0.3 gives 0.3 of the second outline and 0.7
        // of the first.
        out = o2.a > 0 ? mix(o2, c.r, o1, 1 - c.r, c.a) : withAlpha(o1, c.a);
      } else if (c.r == c.g && c.b > c.r) {
        out = o2.a > 0 ? withAlpha(o2, c.g) : withAlpha(o1, 1 - c.b);
      } else {
        out = under;
      }
      // A partly transparent pixel is laid over its shadow: with alphas 0.4 and 0.5 the colours
      // mix 0.4 to 0.6 and the alpha becomes 0.9. Larger sums pass 1, which the clamp below cuts.
      if (out.a < 1 && shadow.a > 0 && under.a > 0) {
        out = mix(out, out.a, under, 1 - out.a, out.a + under.a);
      }
      n[at(x, y, width)] = {clamp01(out.r), clamp01(out.g), clamp01(out.b), clamp01(out.a)};
    }
  }
  // The constructor lets GetTrimArea build the box from four numbers in this order.
  struct Box {
    int32_t x, y, width, height;
    Box(int32_t x0, int32_t y0, int32_t w, int32_t h0) : x(x0), y(y0), width(w), height(h0) {}
  };
  const Box box = ArrayUtil::GetTrimArea<Box>(width, height,
                                              [&](int32_t xi, int32_t yi) { return n[at(xi, yi, width)].a == 0; });
  // A negative origin means that no pixel is visible; processCapture then logs and skips the text.
  if (box.x < 0 || box.y < 0) return nullptr;
  Array<engine::Color> trimmed(box.width * box.height);
  for (int32_t y = 0; y < box.height; ++y) {
    for (int32_t x = 0; x < box.width; ++x) trimmed[y * box.width + x] = n[at(box.x + x, box.y + y, width)];
  }
  auto image = Image::CreateImage(box.width, box.height, Image::Format::ARGB32, Image::Filter::Point);
  image->SetPixels(0, 0, box.width, box.height, trimmed, 0);
  image->Apply();
  return image;
}

}  // namespace orvel

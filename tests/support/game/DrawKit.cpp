/*
 * Runs drawing code and turns what it did into values a test can compare: touch areas registered
 * in the shared GameView, primitives seen by a Graphics draw observer, and pixels copied from the
 * render device's screen. The view, the observer, the font tables and the asset root are shared by
 * the whole process, so helpers that replace them affect whatever draws next. For picture tests,
 * the packs and a font are put in place first, the drawing is captured as a FrameImage, and
 * GoldenFolder compares it with a kept PNG or writes that PNG.
 */
#include "tests/support/game/DrawKit.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/assets/PackagedAssets.h"
#include "engine/font/FontAsset.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/host/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/model/ShapeData.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {

namespace fs = std::filesystem;

// Clears the view's list first, so areas registered earlier are lost and the result holds just
// what this drawing added. The areas are copied by value and stay valid after the view is cleared
// again.
std::vector<TouchArea> RecordTouches(orvel::Graphics& g, const std::function<void(orvel::Graphics&)>& draw) {
  game::GameView& view = game::GameView::GetInstance();
  view.ClearTouchComponent();
  view.BeginTouchRegist(g);
  draw(g);
  view.EndTouchRegist(g);
  std::vector<TouchArea> areas;
  for (const auto& c : view.GetComponents()) areas.push_back({c->id, c->x, c->y, c->width, c->height, c->value});
  return areas;
}

std::vector<FlaggedArea> FlaggedAreas() {
  std::vector<FlaggedArea> out;
  for (const auto& c : game::GameView::GetInstance().GetComponents()) {
    // A component without an option reads as flag 0, the same as an option whose flag is 0.
    out.push_back({c->id, c->value, c->x, c->y, c->width, c->height, c->option ? c->option->flag : 0});
  }
  return out;
}

// Builds the expected list by registering through the same view as the drawing under test. This
// overwrites the view's areas, so read the actual ones with FlaggedAreas before calling it.
std::vector<FlaggedArea> ExpectedAreas(orvel::Graphics& g, std::array<int32_t, 2> origin,
                                       const std::function<void(orvel::Graphics&)>& add, bool keepScrollBars) {
  game::GameView& view = game::GameView::GetInstance();
  // Copied before the clear: the view reuses its components.
  std::vector<std::pair<FlaggedArea, orvel::TouchOption::Ptr>> bars;
  if (keepScrollBars) {
    for (const auto& c : view.GetComponents()) {
      // The 0 is only a filler for the flag: the bar's option is kept beside it and handed back to
      // AddTouch, so the final list shows the real flag.
      if (c->id == game::GameView::ID_VSCROLLBAR) bars.push_back({{c->id, c->value, c->x, c->y, c->width, c->height, 0}, c->option});
    }
  }
  view.ClearTouchComponent();
  view.BeginTouchRegist(g);
  // Kept bars are registered before the origin is pushed, so the given origin applies only to what
  // add registers. They also come first in the result, which matters when lists are compared in
  // order.
  for (const auto& [bar, option] : bars) game::GameView::AddTouch(g, bar.id, bar.x, bar.y, bar.w, bar.h, bar.value, option);
  g.PushOrigin(static_cast<float>(origin[0]), static_cast<float>(origin[1]), false);
  add(g);
  g.PopOrigin();
  view.EndTouchRegist(g);
  return FlaggedAreas();
}

void AddAreas(orvel::Graphics& g, const std::vector<FlaggedArea>& areas) {
  for (const FlaggedArea& a : areas) {
    // Mirrors FlaggedAreas: flag 0 goes back in as no option at all.
    game::GameView::AddTouch(g, a.id, a.x, a.y, a.w, a.h, a.value,
                             a.flag == 0 ? nullptr : orvel::TouchOption::Create(a.flag));
  }
}

std::string Describe(const TouchArea& a) {
  std::ostringstream out;
  out << "{id " << a.id << ", " << a.x << "," << a.y << " " << a.w << "x" << a.h << ", value " << a.value << "}";
  return out.str();
}

Depths DepthsOf(const orvel::Graphics& g) { return {g.GetStackState(), g.GetScale()}; }

// Draws once unarmed to count the primitives, then draws again for each chosen index with a
// failure injected there, checking that the graphics stacks and scale return to where they began.
// The drawing must be repeatable. The next callback picks the following index and has to move
// forward for the loop to end: with 5 primitives and steps of 2, the failures are at 0, 2 and 4.
FailureRun FailEachPrimitive(orvel::Graphics& g, const std::function<void()>& draw,
                             const std::function<size_t(size_t index, size_t primitives)>& next,
                             const std::function<void(bool left, const DrawRecorder&)>& each) {
  const Depths found = DepthsOf(g);
  FailureRun run;
  {
    // The inner scope detaches this recorder before the armed passes begin.
    DrawRecorder all;
    draw();
    run.primitives = all.Calls().size();
  }
  EXPECT_EQ(DepthsOf(g), found) << "an unarmed drawing left " << Describe(DepthsOf(g));
  for (size_t i = 0; i < run.primitives; i = next(i, run.primitives)) {
    SCOPED_TRACE("failing at primitive " + std::to_string(i));
    // A new recorder for each pass starts counting from zero, and its destructor puts the previous
    // observer back even when the pass is skipped by continue.
    DrawRecorder recorder;
    recorder.FailAt(i);
    // Stays false when the drawing catches the injected failure itself. Both outcomes are accepted
    // here, and the each callback is told which one happened.
    bool left = false;
    try {
      draw();
    } catch (const DrawRecorder::DrawFailure&) {
      left = true;
    }
    if (!recorder.Failed()) continue;  // this drawing took a shorter road
    ++run.reached;
    // The depths are compared with those taken before the first drawing, so an imbalance left by
    // one pass also shows up in the later ones.
    EXPECT_EQ(DepthsOf(g), found) << "left at " << Describe(DepthsOf(g)) << " by a failure at "
                                  << recorder.Calls().back().name;
    EXPECT_FALSE(game::GameView::GetInstance().IsWindowMode()) << "a scaled window stayed open";
    if (each) each(left, recorder);
  }
  return run;
}

std::string Describe(const Depths& d) {
  const auto& s = d.stacks;
  std::ostringstream out;
  out << "clip " << s.Clip << ", font " << s.Font << ", render mode " << s.RenderMode << ", matrix " << s.Matrix
      << ", blend " << s.BlendMode << ", clip enable " << s.ClipEnable << ", origin " << s.Origin << ", queue "
      << s.RenderQueue << ", image clip " << s.ImageClip << ", culling " << s.Culling << ", image expand "
      << s.ImageExpand << ", scale " << d.scale;
  return out.str();
}

// Takes over the single observer slot and remembers who held it. Recorders must therefore end in
// the reverse order of their creation, and an outer one sees no calls while an inner one is
// active, since OnDraw does not forward them.
DrawRecorder::DrawRecorder() : previous_(orvel::Graphics::GetDrawObserver()) {
  orvel::Graphics::SetDrawObserver(this);
}

DrawRecorder::~DrawRecorder() { orvel::Graphics::SetDrawObserver(previous_); }

void DrawRecorder::OnDraw(const orvel::Graphics& /*g*/, const orvel::Graphics::DrawCall& call) {
  // The text is copied as UTF-8, and a call without text is stored with an empty string.
  Call c{call.Name, call.Args, call.Text != nullptr ? call.Text->ToUtf8() : std::string(), call.Picture};
  calls_.push_back(std::move(c));
  // The index counts from zero and the call is already stored, so FailAt(2) throws on the third
  // call, when the size is 3. Storing it first lets Calls().back() name the primitive that failed.
  // Equality makes this happen once: calls after a caught failure are recorded normally.
  if (failAt_ && calls_.size() == *failAt_ + 1) {
    failed_ = true;
    throw DrawFailure("failure injected at " + calls_.back().name + " (primitive " + std::to_string(*failAt_) + ")");
  }
}

std::vector<DrawRecorder::Call> DrawRecorder::Named(const std::string& name) const {
  std::vector<Call> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [&](const Call& c) { return c.name == name; });
  return out;
}

namespace {

constexpr const char* kDefaultFaces[] = {"Fonts/default", "Fonts/default-ja", "Fonts/default-en"};

void resetFontTables() {
  // Has to run after the registered faces change; otherwise fonts, text layouts and glyph textures
  // made with the earlier faces could still be used.
  orvel::Font::ResetStatics();
  orvel::TextLayout::ClearCache();
  orvel::Graphics::ResetFontTexturesForTest();
}

}  // namespace

FixedMetricFont::FixedMetricFont() {
  engine::FontAsset::ResetResources();
  // Each default face gets the fixed factory, so text measures the same whichever of these names
  // is asked for.
  for (const char* face : kDefaultFaces) engine::FontAsset::Register(face, engine::FontAsset::FixedFactory());
  resetFontTables();
}

// Resets the registry rather than restoring it: faces registered by hand before this object was
// made do not come back.
FixedMetricFont::~FixedMetricFont() {
  engine::FontAsset::ResetResources();
  resetFontTables();
}

engine::FrameImage CaptureScreen(int32_t width, int32_t height) {
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  const int32_t sw = screen->GetWidth(), sh = screen->GetHeight();
  // A size of zero or less means the whole screen, and a larger one is cut to the screen.
  const int32_t w = width > 0 ? std::min(width, sw) : sw, h = height > 0 ? std::min(height, sh) : sh;
  // Bottom row first: the top rows of the screen are the last in memory.
  const auto* top = reinterpret_cast<const uint8_t*>(screen->Data()) + static_cast<size_t>(sh - h) * sw * 4;
  // The stride stays that of the full screen even when w is smaller, so each step lands on the
  // next screen row. With a screen 480 high and h of 100, the view starts at memory row 380 and
  // covers the top 100 rows.
  const engine::FrameView view{w, h, sw * 4, top, true};
  engine::FrameImage image = engine::FrameImage::CopyOf(view);
  // The device's alpha is what its blends left; the picture is opaque.
  for (int32_t y = 0; y < image.Height(); ++y) {
    uint8_t* row = image.Row(y);
    for (int32_t x = 0; x < image.Width(); ++x) row[x * 4 + 3] = 255;
  }
  return image;
}

engine::FrameImage Tile(const std::vector<engine::FrameImage>& images, int32_t columns, int32_t gap) {
  if (images.empty() || columns < 1) return {};
  int32_t cw = 0, ch = 0;
  for (const auto& im : images) {
    cw = std::max(cw, im.Width());
    ch = std::max(ch, im.Height());
  }
  const auto n = static_cast<int32_t>(images.size());
  // Fewer images than columns narrow the sheet, and the row count rounds up: 5 images in 3 columns
  // give (5 + 3 - 1) / 3 = 2 rows.
  const int32_t cols = std::min(columns, n), rows = (n + cols - 1) / cols;
  engine::FrameImage sheet(cols * cw + (cols + 1) * gap, rows * ch + (rows + 1) * gap);
  for (int32_t y = 0; y < sheet.Height(); ++y) {
    uint8_t* row = sheet.Row(y);
    for (int32_t x = 0; x < sheet.Width(); ++x) {
      // This dark background remains visible in the gaps and beside images smaller than the
      // largest cell.
      row[x * 4] = row[x * 4 + 1] = 40;
      row[x * 4 + 2] = 48;
      row[x * 4 + 3] = 255;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    const engine::FrameImage& im = images[static_cast<size_t>(i)];
    // Each image sits at the top left of its cell. With cells 100 wide and a gap of 4, the second
    // column starts at 4 + 104 = 108.
    const int32_t ox = gap + (i % cols) * (cw + gap), oy = gap + (i / cols) * (ch + gap);
    for (int32_t y = 0; y < im.Height(); ++y) std::copy_n(im.Row(y), im.Stride(), sheet.Row(oy + y) + ox * 4);
  }
  return sheet;
}

void ClearScreen() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }

int32_t CountPixels(int32_t x, int32_t y, int32_t w, int32_t h, const std::function<bool(engine::Color32)>& match) {
  int32_t n = 0;
  // The right and bottom edges are excluded, so a width or height of zero counts nothing.
  for (int32_t j = y; j < y + h; ++j) {
    for (int32_t i = x; i < x + w; ++i) n += match(testsupport::ScreenAt(i, j)) ? 1 : 0;
  }
  return n;
}

std::shared_ptr<orvel::ResourceManager> FontBankSet(int32_t banks, int32_t frames, int16_t w, int16_t h) {
  auto set = MakeSet(banks, 0);
  for (int32_t id = 0; id < banks; ++id) PutBank(set, id, FontBank(frames, w, h));
  return set;
}

fs::path BuiltAssets() { return SKYBASE_BUILT_ASSETS; }

fs::path TestOutput(const std::string& name) { return fs::path(SKYBASE_TEST_OUTPUT) / name; }

void LoadPicturePacks(game::AppData& app, const fs::path& assets) {
  // The asset root stays set after this returns, so later reads also go to this folder.
  engine::PackagedAssets::SetRoot(assets);
  using Pack = std::shared_ptr<orvel::ResourceManager>;
  // A fresh pack loaded by load in place of the field's, which is disposed.
  const auto put = [](Pack& field, const std::function<void(orvel::ResourceManager&)>& load) {
    auto pack = std::make_shared<orvel::ResourceManager>();
    pack->SetRecordNameBits(0);
    // Loading comes before the old pack is disposed, so a load that throws leaves the field with
    // its previous pack.
    load(*pack);
    if (field) field->Dispose();
    field = std::move(pack);
  };
  // Read whole, as the boot reads these.
  const auto bytes = [&](Pack& field, int32_t n) {
    const auto data = orvel::RecordStore::ReadRecord(game::AppData::RS_RESOURCE, n);
    // Stops with the record number and folder in the message, instead of leaving an empty pack to
    // be noticed later in a drawing.
    if (data.IsNull() || data.Length() == 0) {
      throw std::runtime_error("the packaged resource " + std::to_string(n) + " is missing under " + assets.string());
    }
    put(field, [&](orvel::ResourceManager& pack) { pack.Load(data, 3); });
  };
  const auto record = [&](Pack& field, int32_t n) {
    // Hands over the store and record number instead of the bytes, so the check for missing data
    // above does not apply to these packs.
    put(field, [&](orvel::ResourceManager& pack) { pack.Load(game::AppData::RS_RESOURCE, n, 3); });
  };
  // The boot's own pack of the connecting sign.
  {
    const auto data = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, orvel::String(u"connect.dat"));
    if (data.IsNull()) throw std::runtime_error("connect.dat is missing under " + assets.string());
    put(app.resConnect_, [&](orvel::ResourceManager& pack) { pack.Load(data, 3); });
  }
  using A = game::AppData;
  bytes(app.resCom_, A::RSRES_COM);
  bytes(app.resBody_, A::RSRES_BODY);
  // Needs the body pack loaded just before, since the heights are taken from it.
  app.bodyHeadHeight_ = game::BootForm::BodyHeadHeights(*app.resBody_);
  bytes(app.resHead_, A::RSRES_HEAD);
  bytes(app.resCap_, A::RSRES_CAP);
  bytes(app.resResident_, A::RSRES_RESIDENT);
  bytes(app.resTitle_, A::RSRES_TITLE);
  record(app.resDeco_, A::RSRES_DECO);
  record(app.resGame_, A::RSRES_GAME);
  // The billing pack has a record number but no constant of its own.
  record(app.resBilling_, 25);
  record(app.resPub_, A::RSRES_PUB);
  record(app.resHangar_, A::RSRES_HANGAR);
  record(app.resBattle_, A::RSRES_BATTLE);
  record(app.resField_, A::RSRES_FIELD);
  record(app.resMapChip_, A::RSRES_MAPCHIP);
  record(app.resRunway_, A::RSRES_RUNWAY);
  bytes(app.resParts_, A::RSRES_PARTS);
  record(app.resLottery_, A::RSRES_LOTTERY);
  record(app.resBullet_, A::RSRES_BULLET);
  record(app.resEffect_, A::RSRES_EFFECT);
  record(app.resResult_, A::RSRES_RESULT);
  // The aircraft: their pack, shapes and colour images, as the boot reads
  // them; shapes and images load when first drawn.
  game::BootForm::LoadAirplaneArchive(app, [](int32_t) {});
  // Sized from the shape files the archive call has just listed, so it must follow that call. The
  // entries start out null.
  app.airplaneShape_ = sys::Array<std::shared_ptr<game::ShapeData>>(app.airplaneShapeFiles_.Length());
}

PictureDiff Compare(const engine::FrameImage& got, const engine::FrameImage& want) {
  PictureDiff d;
  if (got.Width() != want.Width() || got.Height() != want.Height()) {
    // With different sizes no pixels are compared, and both counts keep their initial values.
    d.sizeDiffers = true;
    return d;
  }
  d.pixels = static_cast<int64_t>(want.Width()) * want.Height();
  for (int32_t y = 0; y < want.Height(); ++y) {
    const uint8_t* a = got.Row(y);
    const uint8_t* b = want.Row(y);
    for (int32_t x = 0; x < want.Width(); ++x) {
      bool off = false;
      // Alpha counts like the colours, and a difference of 2 still matches: 100 against 102 is
      // equal, 103 is not. A pixel is counted once however many channels are off.
      for (int32_t c = 0; c < 4; ++c) off = off || std::abs(a[x * 4 + c] - b[x * 4 + c]) > 2;
      d.offPixels += off ? 1 : 0;
    }
  }
  return d;
}

engine::FrameImage DiffPicture(const engine::FrameImage& got, const engine::FrameImage& want) {
  // Covers the larger width and height, so pictures of different sizes can be shown too; pixels
  // that only one of them has are marked as different.
  const int32_t w = std::max(got.Width(), want.Width()), h = std::max(got.Height(), want.Height());
  engine::FrameImage out(w, h);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* o = out.Row(y);
    for (int32_t x = 0; x < w; ++x) {
      const bool inGot = x < got.Width() && y < got.Height(), inWant = x < want.Width() && y < want.Height();
      bool off = !inGot || !inWant;
      uint8_t dim = 0;
      if (inGot && inWant) {
        const uint8_t* a = got.Row(y) + x * 4;
        const uint8_t* b = want.Row(y) + x * 4;
        // Keep this tolerance equal to the one in Compare, or the marked pixels will not match the
        // reported count.
        for (int32_t c = 0; c < 4; ++c) off = off || std::abs(a[c] - b[c]) > 2;
        // A third of the kept pixel's average brightness, so that marked pixels stand out: white
        // gives 765 / 9 = 85.
        dim = static_cast<uint8_t>((b[0] + b[1] + b[2]) / 9);
      }
      o[x * 4] = off ? 255 : dim;
      o[x * 4 + 1] = off ? 0 : dim;
      o[x * 4 + 2] = off ? 0 : dim;
      o[x * 4 + 3] = 255;
    }
  }
  return out;
}

// Returns an empty string when the file cannot be opened or the digest fails. An existing file of
// zero bytes still has a real hash.
std::string FileSha256(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first, so 0x3f becomes "3f", and a full digest has 64
    // characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

fs::path MachineFontFile() { return engine::FontSettings::GetDefaultPath(); }

// Only the variable's presence counts: setting it to 0 or to nothing also turns writing on.
bool WritingGoldens() { return std::getenv("SKYBASE_WRITE_GOLDEN") != nullptr; }

namespace {

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

// When writing, records the hash of this machine's font beside the pictures; otherwise compares it
// with the recorded one. A difference only fills fontMismatch_, which Check does not read: it
// compares pixels either way.
GoldenFolder::GoldenFolder(fs::path folder, fs::path outDir) : folder_(std::move(folder)), outDir_(std::move(outDir)) {
  fs::create_directories(outDir_);
  const fs::path font = MachineFontFile();
  std::string hash = FileSha256(font);
  if (hash.empty()) hash = "none";  // the fixed built-in font draws then
  const fs::path kept = folder_ / "font.sha256";
  if (WritingGoldens()) {
    fs::create_directories(folder_);
    std::ofstream(kept) << hash << "  " << font.filename().string() << "\n";
    return;
  }
  // Without a kept hash there are no kept pictures either: each check says so.
  std::ifstream in(kept);
  if (!in) return;
  std::string line;
  std::getline(in, line);
  // Only the part before the first space is the hash; the font's file name after it is for the
  // reader. An empty file gives an empty hash, which matches nothing, not even "none".
  const std::string want = trimmed(line.substr(0, line.find(' ')));
  if (want != hash) {
    fontMismatch_ = "the kept pictures were made with another font (" + kept.string() + " holds " +
                    (want.empty() ? std::string("nothing") : want) + ", " + font.string() + " hashes to " + hash +
                    "); remake them with scripts/golden.sh on this machine or install that font";
  }
}

// An empty result means success, otherwise it is the failure text. While writing goldens, nothing
// is compared and the result is empty.
std::string GoldenFolder::Check(const std::string& name, const engine::FrameImage& got) const {
  const fs::path kept = folder_ / (name + ".png");
  if (WritingGoldens()) {
    // The name may contain subfolders, so the picture's own parent folder is created, not just the
    // top one.
    fs::create_directories(kept.parent_path());
    engine::WritePng(kept.string(), got.View());
    return {};
  }
  if (!fs::exists(kept)) return "no kept picture " + kept.string() + " (scripts/golden.sh writes it)";
  const engine::FrameImage want = engine::ReadPng(kept.string());
  const PictureDiff d = Compare(got, want);
  if (d.Passes()) return {};
  const fs::path actual = outDir_ / (name + ".actual.png"), diff = outDir_ / (name + ".diff.png");
  // Output is written only on failure, and a later success does not remove it, so files found here
  // may come from an earlier run.
  fs::create_directories(actual.parent_path());
  engine::WritePng(actual.string(), got.View());
  engine::WritePng(diff.string(), DiffPicture(got, want).View());
  std::ostringstream out;
  if (d.sizeDiffers) {
    out << name << ": " << got.Width() << "x" << got.Height() << " against the kept " << want.Width() << "x"
        << want.Height();
  } else {
    out << name << ": " << d.offPixels << " of " << d.pixels << " pixels differ by more than 2 (at most "
        << d.pixels / 1000 << " may)";
  }
  out << "; the picture is " << actual.string() << ", the difference " << diff.string();
  return out.str();
}

}  // namespace gametest

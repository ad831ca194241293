#pragma once
// What the drawing tests read back from a draw: the touch areas it
// registers, the depths of the drawing context's stacks and its scale, the
// primitives it calls (an observer that may also throw at one of them), a
// font whose every glyph has one width, the software screen as a picture,
// the demo content's picture packs loaded as the boot loads them, and the
// kept-picture (golden) comparison with its rule and its font check.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/render/RenderTypes.h"
#include "framework/graphics/Graphics.h"

namespace orvel {
class ResourceManager;
}  // namespace orvel

namespace game {
class AppData;
}  // namespace game

namespace gametest {

// ---- touch areas ----
struct TouchArea {
  int32_t id = 0, x = 0, y = 0, w = 0, h = 0, value = 0;
  bool operator==(const TouchArea&) const = default;
};
// Opens the game view's touch registration around draw (as the repaint
// does: what an earlier draw registered is cleared first) and returns the
// areas it registered, in their order.
std::vector<TouchArea> RecordTouches(orvel::Graphics& g, const std::function<void(orvel::Graphics&)>& draw);
std::string Describe(const TouchArea& area);
// One touch area as the view keeps it (margins added) with its option's
// flag (0 without one).
struct FlaggedArea {
  int32_t id = 0, value = 0, x = 0, y = 0, w = 0, h = 0, flag = 0;
  bool operator==(const FlaggedArea&) const = default;
};
// The areas the game view holds, in their order.
std::vector<FlaggedArea> FlaggedAreas();
// What the view makes of the areas that add registers in the design
// coordinates of a window placed at origin (the view adds each kind's
// margins and fits neighbouring rows together). With keepScrollBars the
// scroll bars the view holds are registered first again, as the drawing
// registers them before its rows, so the rows meet them as they did.
std::vector<FlaggedArea> ExpectedAreas(orvel::Graphics& g, std::array<int32_t, 2> origin,
                                       const std::function<void(orvel::Graphics&)>& add, bool keepScrollBars);
// Registers each of the areas (a flag of 0: no option).
void AddAreas(orvel::Graphics& g, const std::vector<FlaggedArea>& areas);
// The areas of that id, in their order: areas with an `id` member, or
// arrays that hold the id first.
template <typename Area>
std::vector<Area> WithId(const std::vector<Area>& areas, int32_t id) {
  std::vector<Area> out;
  for (const Area& a : areas) {
    if constexpr (requires { a.id; }) {
      if (a.id == id) out.push_back(a);
    } else {
      if (a[0] == id) out.push_back(a);
    }
  }
  return out;
}

// ---- stack depths ----
// Every stack depth BeginState saves, and the scale: what a balanced draw
// leaves as it found them.
struct Depths {
  orvel::Graphics::StackState stacks;
  float scale = 0;
  bool operator==(const Depths&) const = default;
};
Depths DepthsOf(const orvel::Graphics& g);
std::string Describe(const Depths& depths);

// ---- recorded primitives ----
// Installed for its lifetime (one at a time): keeps every primitive the
// drawing calls, and throws DrawFailure at the primitive of index FailAt
// when set (the calls before it are kept, the failing one too).
class DrawRecorder final : public orvel::Graphics::DrawObserver {
 public:
  struct Call {
    std::string name;
    std::array<float, 4> args{};
    std::string text;  // texts only
    const orvel::Image* picture = nullptr;
  };
  // The failure an armed recorder throws.
  struct DrawFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  DrawRecorder();
  ~DrawRecorder() override;
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;

  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override;
  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of that name.
  std::vector<Call> Named(const std::string& name) const;
  void Clear() { calls_.clear(); }
  // Throws at the call of that index (counted from the last Clear); none
  // disarms.
  void FailAt(std::optional<size_t> index) { failAt_ = index; }
  bool Failed() const { return failed_; }

 private:
  orvel::Graphics::DrawObserver* previous_;
  std::vector<Call> calls_;
  std::optional<size_t> failAt_;
  bool failed_ = false;
};

// ---- failures at each primitive ----
// Fails a drawing at its primitives in turn: draw once to count them, then
// again armed to fail at each index from 0 that `next` steps to (below the
// count), checking after each failure that reached the drawing that g's
// depths are as before it and that no scaled window stayed open; `each`
// (when given) sees whether the failure left the drawing and the recorder.
struct FailureRun {
  size_t primitives = 0;  // what the unarmed drawing called
  size_t reached = 0;     // armed runs whose failure happened
};
FailureRun FailEachPrimitive(orvel::Graphics& g, const std::function<void()>& draw,
                             const std::function<size_t(size_t index, size_t primitives)>& next,
                             const std::function<void(bool left, const DrawRecorder&)>& each = {});

// ---- a fixed-metric font ----
// For its lifetime every default face ("Fonts/default", "-ja", "-en") is the
// engine's built-in fixed font, whose glyphs all have one width, so text
// widths do not depend on the machine's font. The font tables are reset on
// entry and exit.
class FixedMetricFont {
 public:
  FixedMetricFont();
  ~FixedMetricFont();
  FixedMetricFont(const FixedMetricFont&) = delete;
  FixedMetricFont& operator=(const FixedMetricFont&) = delete;
};

// ---- the software screen ----
// The render device's screen, rows from the top, opaque; with a size, only
// that top-left part of it (the device's screen is the engine window's, the
// game view lies in its corner at scale 100).
engine::FrameImage CaptureScreen(int32_t width = 0, int32_t height = 0);
// Images side by side in rows of `columns`, each cell the largest image's
// size with a gap of `gap` dark pixels.
engine::FrameImage Tile(const std::vector<engine::FrameImage>& images, int32_t columns, int32_t gap = 4);

// Clears the software screen to opaque black, as a drawing test starts.
void ClearScreen();
// How many pixels of the screen's rectangle (x, y, w, h), y down, match.
int32_t CountPixels(int32_t x, int32_t y, int32_t w, int32_t h, const std::function<bool(engine::Color32)>& match);

// ---- synthetic sprite sets ----
// A set of `banks` banks, each a font bank of `frames` frames of w x h
// (SceneKit's FontBank): any frame of any bank draws, and its pixels tell
// which frame it is.
std::shared_ptr<orvel::ResourceManager> FontBankSet(int32_t banks, int32_t frames, int16_t w, int16_t h);

// ---- picture packs ----
// The packaged assets the build made (the demo content).
std::filesystem::path BuiltAssets();
// The build's folder for what tests leave to look at (failed comparisons,
// sheets): <build>/test-output/<name>.
std::filesystem::path TestOutput(const std::string& name);
// Points the packaged assets at `assets` and loads the connecting sign's
// pack and the record packs of the pictures into AppData's res* packs as the
// boot loads them (common, body,
// head, cap, resident, title, decoration, game, billing, pub, hangar,
// battle, field, map chip, runway, parts, lottery, bullet, effect, result)
// with the bodies' head heights. Sounds, the stage, creature and aircraft
// archives and the master data are not loaded.
void LoadPicturePacks(game::AppData& app, const std::filesystem::path& assets);

// ---- kept pictures ----
// The rule: equal sizes, and at most 0.1 % of the pixels differ by more than
// 2 in a channel.
struct PictureDiff {
  bool sizeDiffers = false;
  int64_t offPixels = 0;  // pixels off by more than 2 in a channel
  int64_t pixels = 0;
  bool Passes() const { return !sizeDiffers && offPixels * 1000 <= pixels; }
};
PictureDiff Compare(const engine::FrameImage& got, const engine::FrameImage& want);
// Red where a pixel is off by more than 2, the wanted picture dimmed elsewhere.
engine::FrameImage DiffPicture(const engine::FrameImage& got, const engine::FrameImage& want);
// The SHA-256 of the file, lower-case hex; empty when it cannot be read.
std::string FileSha256(const std::filesystem::path& file);
// The file of the machine's font the drawing uses.
std::filesystem::path MachineFontFile();
// Whether SKYBASE_WRITE_GOLDEN is set: the goldens are written, not compared.
bool WritingGoldens();

// A folder of kept pictures with its font.sha256. Check compares a picture
// with <folder>/<name>.png; on a mismatch it writes <name>.actual.png and
// <name>.diff.png under outDir and says where. Writing (WritingGoldens)
// replaces the kept picture and the font's hash instead. The empty text is
// a pass; otherwise the failure to report.
class GoldenFolder {
 public:
  GoldenFolder(std::filesystem::path folder, std::filesystem::path outDir);
  // Empty when the kept font hash is the machine font's (or goldens are
  // being written); else why the pictures cannot be compared here.
  const std::string& FontMismatch() const { return fontMismatch_; }
  std::string Check(const std::string& name, const engine::FrameImage& got) const;
  const std::filesystem::path& OutDir() const { return outDir_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path outDir_;
  std::string fontMismatch_;
};

}  // namespace gametest

#pragma once
// The development editor's generator of pre-rendered text images
// (GraphicsFont). For the first queued text it draws the text on a pure
// blue screen in code colours (black outer and white inner outline, a pure
// red fill), captures the screen, crops it to the text and a margin,
// smooths the stair steps of its edges, replaces the code colours by the
// text's real fill (with gradients), outlines and drop shadow, trims the
// result to its visible pixels and writes it and its hash file below the
// project's packaged resources (engine::DataFolders::ProjectDataPath()
// / "Resources/Data/graphics_font/<code>/"). Then it takes the next text;
// after the last one it reports and closes, at once when none was queued.
//
// Per text: frame 0 draws, frame 1 asks for the screenshot (the next
// presented frame), frame 3 processes it. A screenshot that has not
// appeared is waited for a few frames; a text whose capture never appears
// or holds no drawn pixel, or whose file name would leave the folder, is
// skipped with a log line, and nothing is written for it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/forms/LibraryFormBase.h"
#include "framework/graphics/GraphicsFont.h"

namespace orvel {

class Image;

class GraphicsFontForm : public LibraryFormBase {
 public:
  static constexpr const char16_t* TEMP_FILE = u"gfont_temp.png";
  // Frames a missing screenshot is waited for before its text is skipped.
  static constexpr int32_t CAPTURE_WAIT_MAX = 30;

  struct Rect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
  };
  // A line of pixels, or a W by H block stored row by row from the top.
  using Pixels = std::vector<engine::Color>;

  GraphicsFontForm();

  bool Init() override;
  void Draw(Graphics& g) override;
  bool Update() override;

  // The red, green and blue of the two colours each differ by less than
  // max / 255 (alpha ignored).
  static bool CheckPixel(const engine::Color& p1, const engine::Color& p2, int32_t max);
  // Marks in `check` the pixels of `line` that belong to a repeated stair
  // step pattern.
  static void AntiAliasing(const Pixels& line, std::vector<bool>& check);
  // The colour-coded capture (W by H) made into the text's final colours,
  // trimmed to its visible pixels; null when nothing is visible.
  static std::shared_ptr<Image> Convert(const GraphicsFont::Data& data, const Pixels& pixels, int32_t width,
                                        int32_t height);
  // Two smoothing passes over a W by H block.
  static Pixels Smooth(const Pixels& pixels, int32_t width, int32_t height);

  // A relative name of "/"-separated parts, none empty, "." or "..", and
  // without "\\" or ":": the files it names stay inside the folder.
  static bool IsFileName(const String& file);

  const Rect& GetCaptureRect() const { return captureRect_; }
  int32_t GetFrame() const { return frame_; }
  // Where the screenshot is written, and the folder the images go to.
  static std::filesystem::path TempPath();
  static std::filesystem::path OutputFolder();

 private:
  // Makes the image of the first task and writes its files; false when
  // the screenshot has not appeared yet.
  bool processCapture(const GraphicsFont::DataPtr& task);

  Rect captureRect_;
  int32_t frame_ = 0;
  int32_t waited_ = 0;
};

}  // namespace orvel

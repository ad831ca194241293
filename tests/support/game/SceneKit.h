#pragma once
// The generator's synthetic banks as loaded banks, and a software screen to
// read them back (a frame of a font bank is read from its pixel's red).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestApplication.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/Picture.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {

using democontent::bank::FrameRed;

std::shared_ptr<orvel::Seb> FontBank(int32_t frames, int16_t width, int16_t height);

std::shared_ptr<orvel::Seb> LineBank(int32_t lines);

// The generator's coordinate sheet as a loaded image (x and y below 80).
std::shared_ptr<orvel::Image> CoordSheet(int32_t w, int32_t h, uint8_t blue = 0x99);

// An image piece of a frame: image tex, source (u, v, w, h), offset (x, y),
// mirror flags (bit 0 left-right, bit 1 top-bottom).
democontent::bank::Rec Piece(int16_t frame, int16_t tex, int16_t x, int16_t y, int16_t u, int16_t v, int16_t w,
                             int16_t h, uint8_t flags = 0);

// A bank of `frames` frames from its layers of records.
std::shared_ptr<orvel::Seb> PieceBank(int32_t frames, const std::vector<std::vector<democontent::bank::Rec>>& layers);

// A resource set of its own, with room for banks and images by id.
std::shared_ptr<orvel::ResourceManager> MakeSet(int32_t banks, int32_t images);

void PutBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id, const std::shared_ptr<orvel::Seb>& bank);

// The software screen with a frame context on it and a resource set whose
// banks the test fills.
class SceneScreen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Puts bank at index `id` of the set, growing it.
  void SetBank(int32_t id, const std::shared_ptr<orvel::Seb>& bank);
  static engine::Color32 At(int32_t x, int32_t y);
  // The frame of a kit bank drawn at the pixel, or -1 for none.
  static int32_t FrameAt(int32_t x, int32_t y);
  // The frames read every `pitch` pixels from (x, y), `count` of them.
  static std::vector<int32_t> Row(int32_t x, int32_t y, int32_t pitch, int32_t count);

  // The sheet place of a CoordSheet pixel drawn at the screen place, or none.
  static std::optional<std::pair<int32_t, int32_t>> SourceAt(int32_t x, int32_t y);
  static void ClearScreen();
  // A bank whose frame f is a piece of width w and height 1 cut from sheet
  // row f (gauges tell their frames apart by the row they show).
  static std::shared_ptr<orvel::Seb> RowBank(int16_t frames, int16_t w);
  // The sheet row a screen pixel shows, -1 for none.
  static int32_t SheetRow(int32_t x, int32_t y);
  // How many pixels of screen row y show sheet row `row`.
  static int32_t CountSheetRow(int32_t row, int32_t y);

  testsupport::TestApplication app;
  std::shared_ptr<orvel::ResourceManager> pack = std::make_shared<orvel::ResourceManager>();
  orvel::Graphics g;
};

// The software screen over a fresh game world whose AppData (the one
// instance, for the classes that reach it) is built by the test.
class SceneWorld : public SceneScreen {
 protected:
  void SetUp() override;
  void TearDown() override;
  game::AppData& App() { return game::AppData::GetInstance(); }

  testsupport::TempFolder temp_;
};

// Packaged resource archives: once AppData is built, the records of the
// resource store are the scrambled archives "<name>.dat" of the assets.
void WriteResourceArchive(const std::filesystem::path& root, const std::string& name,
                          const std::vector<jarpack::JarEntry>& entries);

}  // namespace gametest

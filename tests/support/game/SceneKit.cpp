/*
 * Draws known pictures on the software screen and works out from a pixel's colour which frame or
 * sheet place was drawn there. The bank and sheet makers encode a frame number or coordinates in
 * the colours, and FrameAt and SourceAt turn them back into numbers. A bank must be tied to its
 * resource set as well as stored in it, which PutBank and SetBank do together. SceneWorld adds the
 * game folders around the same screen.
 */
#include "tests/support/game/SceneKit.h"

namespace gametest {

std::shared_ptr<orvel::Seb> FontBank(int32_t frames, int16_t width, int16_t height) {
  return std::make_shared<orvel::Seb>(democontent::bank::FontBank(frames, width, height));
}

std::shared_ptr<orvel::Seb> LineBank(int32_t lines) {
  return std::make_shared<orvel::Seb>(democontent::bank::LineBank(lines));
}

std::shared_ptr<orvel::Image> CoordSheet(int32_t w, int32_t h, uint8_t blue) {
  const democontent::Picture sheet = democontent::CoordinateSheet(w, h, blue);
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const democontent::Rgba p = sheet.At(x, y);
      // The sheet counts rows from the top and the texture from the bottom: in a sheet 80 high,
      // row 0 goes to texture row 79.
      texels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {p.r, p.g, p.b, p.a};
    }
  }
  texture->SetPixels32(texels);
  // Point sampling keeps texel colours unblended; a mix of two neighbours would no longer decode
  // to a sheet place.
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto image = std::make_shared<orvel::Image>(texture);
  image->SetAlphaType(orvel::Image::ALPHATYPE_OPAQUE);
  return image;
}

democontent::bank::Rec Piece(int16_t frame, int16_t tex, int16_t x, int16_t y, int16_t u, int16_t v, int16_t w,
                             int16_t h, uint8_t flags) {
  democontent::bank::Rec r = democontent::bank::Img(frame, x, y, w, h, tex);
  r.u = u;
  r.v = v;
  r.flags = flags;
  return r;
}

std::shared_ptr<orvel::Seb> PieceBank(int32_t frames, const std::vector<std::vector<democontent::bank::Rec>>& layers) {
  return std::make_shared<orvel::Seb>(democontent::bank::Bank(1, frames, layers));
}

std::shared_ptr<orvel::ResourceManager> MakeSet(int32_t banks, int32_t images) {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(banks);
  set->img = sys::Array<std::shared_ptr<orvel::Image>>(images);
  return set;
}

void PutBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id, const std::shared_ptr<orvel::Seb>& bank) {
  bank->SetResource(set);
  // The set is not grown here, so id must be below the number of banks given to MakeSet.
  set->seb[id] = bank;
}

void SceneScreen::SetUp() {
  // The device and materials are reset before the GUI group and the context are set up, so that
  // neither is built on what an earlier test left.
  engine::RenderDevice::ResetForTest();
  orvel::MaterialManager::ResetForTest();
  orvel::Graphics::InitGUIGroup();
  g.Init();
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  pack->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
}

void SceneScreen::TearDown() {
  g.Dispose(false);
  orvel::MaterialManager::ResetForTest();
}

void SceneScreen::SetBank(int32_t id, const std::shared_ptr<orvel::Seb>& bank) {
  // The bank array may still be null at the first call. Growing to id + 1 keeps the banks already
  // set and leaves skipped ids null.
  if (pack->seb.IsNull() || pack->seb.Length() <= id) {
    sys::Array<std::shared_ptr<orvel::Seb>> grown(id + 1);
    for (int32_t i = 0; !pack->seb.IsNull() && i < pack->seb.Length(); ++i) grown[i] = pack->seb[i];
    pack->seb = grown;
  }
  bank->SetResource(pack);
  pack->seb[id] = bank;
}

engine::Color32 SceneScreen::At(int32_t x, int32_t y) {
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  // The screen is stored bottom row first, so y, counted from the top, is turned over. The place
  // must lie on the screen.
  return s->Data()[static_cast<size_t>(s->GetHeight() - 1 - y) * static_cast<size_t>(s->GetWidth()) +
                   static_cast<size_t>(x)];
}

int32_t SceneScreen::FrameAt(int32_t x, int32_t y) {
  const engine::Color32 p = At(x, y);
  // Green 0x40 with blue 0x80 marks a kit bank's pixel, and red is 8 plus four times the frame:
  // red 20 is frame 3.
  if (p.g != 0x40 || p.b != 0x80) return -1;
  return (p.r - 8) / 4;
}

std::vector<int32_t> SceneScreen::Row(int32_t x, int32_t y, int32_t pitch, int32_t count) {
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < count; ++i) frames.push_back(FrameAt(x + i * pitch, y));
  return frames;
}

std::optional<std::pair<int32_t, int32_t>> SceneScreen::SourceAt(int32_t x, int32_t y) {
  const engine::Color32 p = At(x, y);
  // Blue 0x99 is CoordSheet's default, so a sheet made with another blue reads as none. Red and
  // green are 10 plus three times the coordinate: red 40 and green 16 give place (10, 2).
  if (p.b != 0x99 || (p.r - 10) % 3 != 0 || (p.g - 10) % 3 != 0) return std::nullopt;
  return std::make_pair((p.r - 10) / 3, (p.g - 10) / 3);
}

void SceneScreen::ClearScreen() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }

std::shared_ptr<orvel::Seb> SceneScreen::RowBank(int16_t frames, int16_t w) {
  std::vector<democontent::bank::Rec> recs;
  // The frame number doubles as the source row, so frame 5 shows sheet row 5 and SheetRow reads
  // back 5.
  for (int16_t f = 0; f < frames; ++f) recs.push_back(Piece(f, 0, 0, 0, 0, f, w, 1));
  return PieceBank(frames, {recs});
}

int32_t SceneScreen::SheetRow(int32_t x, int32_t y) {
  const auto at = SourceAt(x, y);
  return at ? at->second : -1;
}

int32_t SceneScreen::CountSheetRow(int32_t row, int32_t y) {
  int32_t n = 0;
  // Scans the first 240 columns, so the screen must be at least that wide. A row of -1 counts the
  // pixels that show no sheet.
  for (int32_t x = 0; x < 240; ++x) n += SheetRow(x, y) == row ? 1 : 0;
  return n;
}

void SceneWorld::SetUp() {
  EnterGameFolders(temp_.Path());
  SceneScreen::SetUp();
}

void SceneWorld::TearDown() {
  // Undone in the reverse order of SetUp: the screen goes first, while the game folders are still
  // entered.
  SceneScreen::TearDown();
  LeaveGameFolders(temp_.Path());
}

void WriteResourceArchive(const std::filesystem::path& root, const std::string& name,
                          const std::vector<jarpack::JarEntry>& entries) {
  const auto bytes = jarpack::WriteJar(entries).bytes;
  sys::ByteArray data(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), data.Data());
  // Encode scrambles the array in place, so the bytes written below are already in the scrambled
  // form.
  orvel::Encrypter::Encode(data, orvel::ScrambleSettings::RecordKey());
  std::filesystem::create_directories(root / "assets" / "Data");
  testsupport::WriteFileBytes(root / "assets" / "Data" / (name + ".dat"), testsupport::VectorOf(data));
}

}  // namespace gametest

#include "tools/democontent/Archives.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "framework/io/store/Compressor.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "tools/democontent/BankWriter.h"
#include "tools/democontent/Description.h"
#include "tools/democontent/Picture.h"
#include "tools/democontent/Shape.h"
#include "tools/democontent/Sound.h"
#include "tools/democontent/Table.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/FileArt.h"
#include "tools/democontent/art/ModelArt.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/jarpack/JarWriter.h"

namespace democontent {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Digits(int32_t v, int32_t width) {
  std::string s = std::to_string(v);
  if (static_cast<int32_t>(s.size()) < width) s.insert(0, static_cast<size_t>(width - static_cast<int32_t>(s.size())), '0');
  return s;
}

std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(s);
  while (std::getline(in, piece, ',')) {
    const auto b = piece.find_first_not_of(' ');
    const auto e = piece.find_last_not_of(' ');
    if (b != std::string::npos) out.push_back(piece.substr(b, e - b + 1));
  }
  return out;
}

// The decimal numbers of "a:b:c"; ok is cleared when a piece is empty or
// not a number.
std::vector<long> ColonNumbers(const std::string& s, bool& ok) {
  std::vector<long> parts;
  std::istringstream in(s);
  for (std::string piece; std::getline(in, piece, ':');) {
    char* end = nullptr;
    parts.push_back(std::strtol(piece.c_str(), &end, 10));
    ok = ok && !piece.empty() && *end == '\0';
  }
  return parts;
}

// The model numbers (the model column + 100) of a table, each once, in
// order: an aircraft's bank is its "image" + 100, a creature's its "seb"
// + 100 (its "image" names the one picture it shows, -1 for its bank's
// own pieces).
std::set<int32_t> ModelIndices(const std::map<std::string, std::string>& tables, const std::string& entry) {
  const TableSchema* schema = FindSchema(entry);
  std::set<int32_t> out;
  if (schema == nullptr || tables.count(entry) == 0) return out;
  const char* column = entry == "creatures.txt" ? "seb" : "image";
  for (const std::string& v : ColumnValues(*schema, tables.at(entry), column)) {
    const int32_t model = std::stoi(v);
    if (model >= 0) out.insert(MODEL_BANK_BASE + model);
  }
  return out;
}

// An archive in the making: its entries in the order added, one per name.
class ArchiveBuilder {
 public:
  explicit ArchiveBuilder(bool folder) : folder_(folder) {}

  void Add(const std::string& name, std::vector<uint8_t> bytes) {
    if (!names_.insert(name).second) throw std::logic_error("entry " + name + " written twice");
    entries_.push_back({name, std::move(bytes), 0, std::nullopt});
  }
  void AddText(const std::string& name, const std::string& text) { Add(name, {text.begin(), text.end()}); }
  // A list file: "img", "seb", "snd", "work_img"; ".txt" in a folder archive.
  void AddList(const std::string& stem, const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    AddText(stem + (folder_ ? ".txt" : ".inf"), text);
  }
  std::vector<uint8_t> Bytes() const { return jarpack::WriteJar(entries_).bytes; }

 private:
  bool folder_;
  std::set<std::string> names_;
  std::vector<jarpack::JarEntry> entries_;
};

// A sheet: the labelled placeholder with its grid of cells.
Picture SheetPicture(const std::string& archive, int32_t index) {
  Picture p = Placeholder(archive, index, SHEET_SIZE, SHEET_SIZE);
  // Each cell outlined and numbered, so a drawn frame shows which cell it took.
  for (int32_t y = 0; y < SHEET_SIZE; y += CELL_SIZE) {
    for (int32_t x = 0; x < SHEET_SIZE; x += CELL_SIZE) {
      p.Outline(x, y, CELL_SIZE, CELL_SIZE, {255, 255, 255, 160});
      p.Label(x + 3, y + 3, std::to_string((y / CELL_SIZE) * (SHEET_SIZE / CELL_SIZE) + x / CELL_SIZE), {255, 255, 255, 255});
    }
  }
  return p;
}

// A sheet as the pack holds it: drawn whole for a pack whose sheets are
// drawn, else the labelled placeholder. Rows top first, r, g, b, a.
std::vector<uint8_t> SheetPixels(const std::string& archive, int32_t index, int32_t cellRows = SHEET_SIZE / CELL_SIZE) {
  if (art::HasSheetArt(archive)) {
    art::Canvas c(SHEET_SIZE, cellRows * CELL_SIZE);
    art::DrawSheet(archive, index, c);
    return c.Rgba8();
  }
  const Picture p = SheetPicture(archive, index);
  std::vector<uint8_t> px;
  px.reserve(static_cast<size_t>(SHEET_SIZE) * SHEET_SIZE * 4);
  for (int32_t y = 0; y < SHEET_SIZE; ++y) {
    for (int32_t x = 0; x < SHEET_SIZE; ++x) {
      const Rgba c = p.At(x, y);
      px.insert(px.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return px;
}

std::vector<uint8_t> Sheet(const std::string& archive, int32_t index, int32_t cellRows = SHEET_SIZE / CELL_SIZE) {
  if (!art::HasSheetArt(archive)) return SheetPicture(archive, index).Png();
  art::Canvas c(SHEET_SIZE, cellRows * CELL_SIZE);
  art::DrawSheet(archive, index, c);
  return c.Png();
}

// A record showing cell `cell` of texture `tex`, centred on the origin, or
// with its top left corner there (a background the game tiles from a corner).
// A height below CELL_SIZE shows only the cell's top rows. The cells count
// on over `cellRows` rows of the sheet, then start again at its top.
bank::Rec CellRec(int32_t frame, int32_t tex, int32_t cell, bool corner = false, int32_t height = CELL_SIZE,
                  int32_t cellRows = SHEET_SIZE / CELL_SIZE) {
  const int32_t perRow = SHEET_SIZE / CELL_SIZE;
  const int32_t c = cell % (perRow * cellRows);
  const auto at = static_cast<int16_t>(corner ? 0 : -CELL_SIZE / 2);
  const auto atY = static_cast<int16_t>(corner ? 0 : -height / 2);
  bank::Rec r = bank::Img(static_cast<int16_t>(frame), at, atY, CELL_SIZE, static_cast<int16_t>(height),
                          static_cast<int16_t>(tex));
  r.u = static_cast<int16_t>((c % perRow) * CELL_SIZE);
  r.v = static_cast<int16_t>((c / perRow) * CELL_SIZE);
  return r;
}

// A record of a special texture id (bullet point, depth marker).
bank::Rec Marker(int32_t frame, int16_t tex, int16_t x, int16_t y, int16_t w, int16_t h) {
  return bank::Img(static_cast<int16_t>(frame), x, y, w, h, tex);
}

struct ArchiveRow {
  std::string name;
  std::string kind;
  int32_t sheets = 2;
  int32_t banks = 0;
  int32_t frames = 4;
  bool folder = false;
  // Only the drawn banks are in the pack: the others have an empty line in
  // the bank list, so the pack holds no bank there and its readers draw
  // nothing for it.
  bool drawnOnly = false;
  // Written as "<archive>" unscrambled instead of "<archive>.dat": a pack
  // the framework reads by its own name.
  bool bare = false;
  std::set<int32_t> tiles;  // banks whose records start at the origin
  std::map<int32_t, int32_t> heights;  // banks whose records are lower than a cell
  std::map<int32_t, int32_t> bankFrames;  // drawn banks with more or fewer frames than `frames`
  // Texture index -> {bank, frame}: a drawn frame's picture alone at that
  // index of the image list; the line of the cell, for its faults.
  std::map<int32_t, std::pair<int32_t, int32_t>> textures;
  // The rows of cells a sheet of a whole-sheet pack holds.
  int32_t cellRows = SHEET_SIZE / CELL_SIZE;
  // Body banks whose head record shows another row of the head sheet (a
  // head turned by quarter turns, the front's row 0 by default).
  std::map<int32_t, int32_t> headRows;
  // Banks of people standing, whose records stand on the place by the
  // feet (the others keep the neck, or a figure's middle, on it): a body
  // archive's, or a sheet of whole figures' (`cellrows`).
  std::set<int32_t> standing;
  // Banks of a body archive whose figure stands on the place by another
  // row of its cell than the feet's (a bust by its shoulders' lower edge):
  // per bank the row just under the figure.
  std::map<int32_t, int32_t> standRows;
  // Drawn banks whose picture stands in bands at depths of their own,
  // behind or in front of where its place alone would sort it: per bank
  // {first row of the band, depth}, the rows ascending from row 0.
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> depths;
  int32_t depthsLine = 0;
  // Banks whose frames' records stand again, one a layer, at frame 0 and
  // hidden, for code that cuts a piece by its layer's record at frame 0.
  std::set<int32_t> tileLayers;
  std::string file;
  int32_t texturesLine = 0;
  std::vector<std::string> files;
  std::string text;
  // The stems of the image list's names: the one list under each name a
  // screen reads the pack by.
  std::vector<std::string> imageLists{"img"};
  // Packs of their own in the archive, by number: each its count of banks
  // (at most `banks`), its lists "<image list><n>.inf" and "seb<n>.inf" and
  // its own pictures. None: the archive is one pack of the plain lists.
  std::map<int32_t, int32_t> packs;
};

int32_t FramesOf(const ArchiveRow& row, int32_t bank) {
  const auto own = row.bankFrames.find(bank);
  return own != row.bankFrames.end() ? own->second : row.frames;
}

// A record blended with a colour of alpha 0: it draws at ratio 0, and
// stays for code that reads its box.
void Hide(bank::Rec& r) {
  r.blend = 1;
  r.color = 0x00FFFFFFu;
}

// The `tilelayers` of a bank whose picture layer is `recs`, one record a
// frame: layer k gets frame k's record at frame 0, hidden, for code that
// reads a piece as the record of layer k at frame 0 and cuts its texture
// rectangle itself (a scroll bar's track tiled down its length), so drawing
// frame 0 shows its own picture alone; the other frames have no record on
// those layers.
void AddTileLayers(std::vector<std::vector<bank::Rec>>& layers, const std::vector<bank::Rec>& recs) {
  for (size_t k = 1; k < recs.size(); ++k) {
    bank::Rec hidden = recs[k];
    hidden.frame = 0;
    Hide(hidden);
    layers.push_back({hidden});
  }
}

// A part's two bullet points, the layers after its picture: the places
// its shots are drawn at, which the aircraft's composition reads.
void AddBulletPoints(std::vector<std::vector<bank::Rec>>& layers) {
  layers.push_back({Marker(0, BULLET_POINT, CELL_SIZE / 2 - 2, -4, 0, 0)});
  layers.push_back({Marker(0, BULLET_POINT, CELL_SIZE / 2 - 2, 4, 0, 0)});
}

// The bank of a plain, body, parts or bullet archive.
std::vector<uint8_t> GridBank(const ArchiveRow& row, int32_t index) {
  std::vector<std::vector<bank::Rec>> layers;
  const int32_t tex = row.kind == "body" ? CLOTHES_TEXTURE : index % row.sheets;
  std::vector<bank::Rec> main;
  const bool corner = row.tiles.count(index) > 0;
  const auto height = row.heights.find(index);
  const int32_t h = height != row.heights.end() ? height->second : CELL_SIZE;
  // A standing figure rises from its feet, or the row its bank names, on
  // the place.
  const auto stands = row.standRows.find(index);
  const int32_t lift = stands != row.standRows.end()    ? stands->second - CELL_SIZE / 2
                       : row.standing.count(index) > 0 ? BODY_FEET_ROW - CELL_SIZE / 2
                                                       : 0;
  for (int32_t f = 0; f < row.frames; ++f) {
    main.push_back(CellRec(f, tex, index * row.frames + f, corner, h, row.cellRows));
    main.back().y = static_cast<int16_t>(main.back().y - lift);
  }
  if (row.kind == "body") {
    // The head on every frame, so an animated body keeps it.
    const auto turned = row.headRows.find(index);
    const int32_t headRow = turned != row.headRows.end() ? turned->second : 0;
    std::vector<bank::Rec> heads;
    for (int32_t f = 0; f < row.frames; ++f) {
      bank::Rec head = bank::Img(static_cast<int16_t>(f), -CELL_SIZE / 4, static_cast<int16_t>(-HEAD_HEIGHT - lift),
                                 CELL_SIZE / 2, HEAD_HEIGHT, 0);
      head.v = static_cast<int16_t>(headRow * CELL_SIZE);
      heads.push_back(head);
    }
    layers.push_back(heads);
  }
  layers.push_back(main);
  if (row.kind == "parts") AddBulletPoints(layers);
  if (row.tileLayers.count(index) > 0) AddTileLayers(layers, main);
  return bank::Bank(1, row.frames, layers).ToVector();
}

// The aircraft folder's wheel picture, at this texture (the game slides
// the lines of textures 10 to 19 out as the wheels come down).
constexpr int16_t TYRE_TEXTURE = 10;

// An aircraft or creature bank: frame 0 on the ground, 1 in flight; the
// pilot layer (texture 0), the body, a depth marker and the wing; an
// aircraft's bank adds a line for each wheel over the picture's wheels,
// the main gear's first, and a creature's its firing point at the mouth
// (the picture faces right, its head at the upper right), from which its
// actions shoot. A creature's pictures are centred on their place; an
// aircraft's lie ahead of it by their column STANDING_PLACE_X (as its
// shape's poses), the one on the ground standing on it.
std::vector<uint8_t> ModelBank(int32_t model, bool pilot) {
  const auto tex = static_cast<int16_t>(model);
  std::vector<bank::Rec> pilots, bodies, markers, wings;
  std::array<std::vector<bank::Rec>, 2> tyres;
  std::vector<bank::Rec> mouths;
  for (int16_t f = 0; f < 2; ++f) {
    const bool standing = pilot && f == 0;
    const auto top = static_cast<int16_t>(standing ? -MODEL_HEIGHT : -MODEL_HEIGHT / 2);
    const auto middle = static_cast<int16_t>(top + MODEL_HEIGHT / 2);
    const auto left = static_cast<int16_t>(pilot ? -STANDING_PLACE_X : -MODEL_WIDTH / 2);
    // The pilot's head: the middle of the head box's upper rows (both eyes
    // under the hair), the head sheets' top left cell holding the head.
    bank::Rec head = bank::Img(f, static_cast<int16_t>(left + MODEL_WIDTH / 2 - 4), static_cast<int16_t>(top + 2), 8,
                               8, 0);
    head.u = 4;
    pilots.push_back(head);
    bank::Rec body = bank::Img(f, left, top, MODEL_WIDTH, MODEL_HEIGHT, tex);
    bodies.push_back(body);
    mouths.push_back(Marker(f, BULLET_POINT, CREATURE_MOUTH_X, static_cast<int16_t>(top + CREATURE_MOUTH_Y), 0, 0));
    markers.push_back(Marker(f, DEPTH_MARKER, left, middle, MODEL_WIDTH, WING_DEPTH));
    bank::Rec wing = bank::Img(f, left, middle, MODEL_WIDTH, MODEL_HEIGHT / 2, tex);
    wing.v = MODEL_HEIGHT / 2;
    wings.push_back(wing);
    const auto wheels = art::AircraftWheels(model);
    for (size_t k = 0; k < wheels.size(); ++k) {
      const auto high = static_cast<int16_t>(wheels[k].bottom - wheels[k].top);
      bank::Rec tyre = bank::Img(f, static_cast<int16_t>(wheels[k].x - art::TYRE_WIDTH / 2 + left),
                                 static_cast<int16_t>(wheels[k].top + top), art::TYRE_WIDTH, high, TYRE_TEXTURE);
      tyre.v = static_cast<int16_t>(art::TYRE_ROWS - high);
      tyres[k].push_back(tyre);
    }
  }
  std::vector<std::vector<bank::Rec>> layers;
  if (pilot) layers.push_back(pilots);
  layers.push_back(bodies);
  if (pilot) layers.insert(layers.end(), tyres.begin(), tyres.end());
  layers.push_back(markers);
  layers.push_back(wings);
  if (!pilot) layers.push_back(mouths);
  return bank::Bank(1, 2, layers).ToVector();
}

// The drawn pictures of a model; the bank takes the whole picture as the
// body and its bottom half again as the wing.
art::Canvas AircraftPicture(int32_t model, int32_t colour) {
  art::Canvas c(MODEL_WIDTH, MODEL_HEIGHT);
  art::DrawAircraftModel(c, model, colour);
  return c;
}

art::Canvas CreaturePicture(int32_t model) {
  art::Canvas c(MODEL_WIDTH, MODEL_HEIGHT);
  art::DrawCreatureModel(c, model);
  return c;
}

// A bullet bank's "_size.txt": the hit box of each frame, one line a frame.
std::string BulletSizes(int32_t frames) {
  std::string size;
  for (int32_t f = 0; f < frames; ++f) size += (f ? "\n" : "") + std::string("-4,-4,8,8");
  return size;
}

void AddGrid(const ArchiveRow& row, ArchiveBuilder& jar) {
  std::vector<std::string> images, banks;
  for (int32_t s = 0; s < row.sheets; ++s) {
    const std::string name = "img_" + Digits(s, 3) + ".png";
    jar.Add(name, Sheet(row.name, s, row.cellRows));
    images.push_back(name);
  }
  for (int32_t b = 0; b < row.banks; ++b) {
    const std::string stem = (row.kind == "bullet" ? "bl_" : "seb_") + Digits(b, 3);
    jar.Add(stem + ".seb", GridBank(row, b));
    banks.push_back(stem + ".seb");
    if (row.kind == "bullet") jar.AddText(stem + "_size.txt", BulletSizes(row.frames));
  }
  for (const std::string& list : row.imageLists) jar.AddList(list, images);
  jar.AddList("seb", banks);
}

// The pictures of a pack with drawn art, bank by bank and frame by frame:
// each drawn frame at the record's size or its own picture size, the
// neutral frame for a bank without art, with the size of the record that
// shows it (the cell's, or the whole picture's).
struct ArtFrame {
  art::Canvas picture;
  bool own = false;  // a picture of its own, not a cell
  int32_t recordWidth = CELL_SIZE;
  int32_t recordHeight = CELL_SIZE;
  bool hanging = false;   // centred across, its top on the record's place
  bool standing = false;  // centred across (from the corner for `tiles`), its bottom on the place
  bool anchored = false;  // the point `origin` of the picture on the record's place
  art::PicturePoint origin;
  // A frame of several layers: each layer's piece of the picture and place.
  std::vector<art::LayerPiece> pieces;
};

// The banks of pack `pack` of the row's `packs`, or of the whole archive
// for -1.
int32_t BanksOf(const ArchiveRow& row, int32_t pack) { return pack < 0 ? row.banks : row.packs.at(pack); }

std::vector<std::vector<ArtFrame>> ArtFrames(const ArchiveRow& row, int32_t pack = -1) {
  const std::vector<art::BankArt> drawings = pack < 0 ? art::PackArtOf(row.name) : art::PackArtOf(row.name, pack);
  std::map<int32_t, const art::BankArt*> drawn;
  for (const art::BankArt& a : drawings) drawn[a.bank] = &a;
  std::vector<std::vector<ArtFrame>> banks;
  for (int32_t b = 0; b < BanksOf(row, pack); ++b) {
    const auto height = row.heights.find(b);
    const int32_t h = height != row.heights.end() ? height->second : CELL_SIZE;
    const auto found = drawn.find(b);
    std::vector<ArtFrame> frames;
    if (found == drawn.end() && row.drawnOnly) {
      banks.push_back(std::move(frames));
      continue;
    }
    for (int32_t f = 0; f < FramesOf(row, b); ++f) {
      if (found == drawn.end()) {
        art::Canvas cell(CELL_SIZE, h);
        art::DrawNeutral(cell);
        frames.push_back({std::move(cell), false, CELL_SIZE, h, false, false, false, {}, {}});
        continue;
      }
      const art::BankArt& a = *found->second;
      const art::PictureSize size = a.size ? a.size(f) : art::PictureSize{};
      const bool own = size.width > 0 && size.height > 0;
      const bool whole = a.record != art::BankArt::Record::Cell;
      const std::string where = row.name + " bank " + std::to_string(b);
      if (whole && (!own || height != row.heights.end())) {
        throw std::logic_error(where + ": a record of its picture's size needs that size and no row height");
      }
      if (own && !whole && (size.width < CELL_SIZE || size.height < h)) {
        throw std::logic_error(where + ": a picture smaller than its record");
      }
      art::Canvas cell(own ? size.width : CELL_SIZE, own ? size.height : h);
      a.draw(cell, f);
      const bool anchored = a.record == art::BankArt::Record::Anchored;
      if (anchored && !a.origin) throw std::logic_error(where + ": an anchored picture needs its origin");
      std::vector<art::LayerPiece> pieces = a.layers ? a.layers(f) : std::vector<art::LayerPiece>{};
      if (a.layers) {
        if (!own || pieces.empty()) throw std::logic_error(where + ": a frame in layers needs its picture and pieces");
        if (f > 0 && pieces.size() != frames.front().pieces.size()) {
          throw std::logic_error(where + ": every frame needs as many layers");
        }
        for (const art::LayerPiece& l : pieces) {
          if (l.u < 0 || l.v < 0 || l.w <= 0 || l.h <= 0 || l.u + l.w > size.width || l.v + l.h > size.height) {
            throw std::logic_error(where + ": a layer's piece outside its picture");
          }
        }
      }
      frames.push_back({std::move(cell), own, whole ? size.width : CELL_SIZE, whole ? size.height : h,
                        a.record == art::BankArt::Record::Hanging, a.record == art::BankArt::Record::Standing,
                        anchored, anchored ? a.origin(f) : art::PicturePoint{}, std::move(pieces)});
    }
    banks.push_back(std::move(frames));
  }
  return banks;
}

// The row's `textures`: each named frame's picture (a picture of its own)
// becomes texture n of the image list, for code that reads a texture by its
// index. The list grows to n with neutral frames, a texture standing at n
// moves to the end, and the frames showing the picture take texture n (but
// a frame pinned to a texture of its own); the picture also keeps its first
// place, so no other texture changes index.
void PinTextures(const ArchiveRow& row, const std::vector<std::vector<ArtFrame>>& pictures,
                 const art::Canvas& padding, std::vector<const art::Canvas*>& textures,
                 std::vector<std::vector<int32_t>>& texOf) {
  std::map<std::pair<int32_t, int32_t>, int32_t> pinnedTo;  // {bank, frame} -> texture
  for (const auto& [n, source] : row.textures) pinnedTo[source] = n;
  // Moves the frames on texture `from` to `to`; with `keepPinned`, a frame
  // pinned to another texture stays where it is.
  const auto retarget = [&texOf, &pinnedTo](int32_t from, int32_t to, bool keepPinned) {
    for (size_t b = 0; b < texOf.size(); ++b) {
      for (size_t f = 0; f < texOf[b].size(); ++f) {
        int32_t& tex = texOf[b][f];
        const auto pin = pinnedTo.find({static_cast<int32_t>(b), static_cast<int32_t>(f)});
        if (tex == from && !(keepPinned && pin != pinnedTo.end() && pin->second != to)) tex = to;
      }
    }
  };
  for (const auto& [n, source] : row.textures) {
    const auto [b, f] = source;
    if (!pictures[static_cast<size_t>(b)][static_cast<size_t>(f)].own) {
      throw DescriptionError(row.file, row.texturesLine,
                             "\"textures\": " + row.name + " bank " + std::to_string(b) + " frame " +
                                 std::to_string(f) + " is no picture of its own");
    }
    const int32_t from = texOf[static_cast<size_t>(b)][static_cast<size_t>(f)];
    if (from == n) continue;
    const auto size = static_cast<int32_t>(textures.size());
    if (n >= size) {
      textures.resize(static_cast<size_t>(n) + 1, &padding);
    } else if (textures[static_cast<size_t>(n)] != &padding) {
      textures.push_back(textures[static_cast<size_t>(n)]);
      retarget(n, size, false);
    }
    textures[static_cast<size_t>(n)] = textures[static_cast<size_t>(from)];
    retarget(from, n, true);
  }
}

// A pack with drawn art: every frame stands on a cell of the pack's sheets
// (or on a picture of its own, after the sheets), equal pictures on one
// place. The records keep the anchor of the placeholder grid's and its
// size, but for the banks whose records are their pictures' own size. A
// part's bank keeps its bullet points after the picture's layer, as the
// grid's does.
// The stage pack's textures are named "st_<n>" and listed by their ".gif"
// names (`stage`), every other pack's "img_<n>.png". Pack `pack` of the
// row's `packs` (-1: the archive's one pack) names its files and lists
// with its number after the stem ("img2_<n>.png", "seb2.inf").
void AddArtGrid(const ArchiveRow& row, ArchiveBuilder& jar, bool stage = false, int32_t pack = -1) {
  struct Place {
    int32_t tex = 0;  // a sheet, or -1 - k for own picture k
    int16_t u = 0;
    int16_t v = 0;
  };
  constexpr int32_t perRow = SHEET_SIZE / CELL_SIZE;
  std::vector<art::Canvas> sheets;
  std::vector<const art::Canvas*> owns;
  std::map<std::vector<uint8_t>, Place> placed;
  int32_t next = 0;  // the next free cell, counted across the sheets
  const auto place = [&](const ArtFrame& frame) {
    const art::Canvas& picture = frame.picture;
    std::vector<uint8_t> key = picture.Rgba8();
    for (const int32_t side : {picture.Width(), picture.Height(), frame.own ? 1 : 0}) {
      key.push_back(static_cast<uint8_t>(side));
      key.push_back(static_cast<uint8_t>(side >> 8));
    }
    if (const auto it = placed.find(key); it != placed.end()) return it->second;
    Place p;
    if (frame.own) {
      p.tex = -1 - static_cast<int32_t>(owns.size());
      owns.push_back(&picture);
    } else {
      const int32_t sheet = next / (perRow * perRow);
      while (static_cast<int32_t>(sheets.size()) <= sheet) sheets.emplace_back(SHEET_SIZE, SHEET_SIZE);
      const int32_t cell = next % (perRow * perRow);
      p = {sheet, static_cast<int16_t>((cell % perRow) * CELL_SIZE), static_cast<int16_t>((cell / perRow) * CELL_SIZE)};
      sheets[static_cast<size_t>(sheet)].Draw(picture, p.u, p.v);
      ++next;
    }
    placed.emplace(std::move(key), p);
    return p;
  };
  const std::vector<std::vector<ArtFrame>> pictures = ArtFrames(row, pack);
  std::vector<std::vector<Place>> places;
  for (const std::vector<ArtFrame>& frames : pictures) {
    std::vector<Place> bank;
    for (const ArtFrame& f : frames) bank.push_back(place(f));
    places.push_back(std::move(bank));
  }
  // The image list: the sheets, then the pictures of their own; each
  // frame's index in it.
  std::vector<const art::Canvas*> textures;
  for (const art::Canvas& s : sheets) textures.push_back(&s);
  textures.insert(textures.end(), owns.begin(), owns.end());
  std::vector<std::vector<int32_t>> texOf;
  for (const std::vector<Place>& bank : places) {
    std::vector<int32_t> frames;
    for (const Place& p : bank) frames.push_back(p.tex >= 0 ? p.tex : static_cast<int32_t>(sheets.size()) - 1 - p.tex);
    texOf.push_back(std::move(frames));
  }
  art::Canvas padding(CELL_SIZE, CELL_SIZE);
  art::DrawNeutral(padding);
  PinTextures(row, pictures, padding, textures, texOf);
  const std::string number = pack < 0 ? std::string() : std::to_string(pack);
  std::vector<std::string> images, banks;
  for (int32_t b = 0; b < BanksOf(row, pack); ++b) {
    if (pictures[static_cast<size_t>(b)].empty()) {
      banks.emplace_back();
      continue;
    }
    const bool corner = row.tiles.count(b) > 0;
    std::vector<bank::Rec> recs;
    const int32_t frames = FramesOf(row, b);
    for (int32_t f = 0; f < frames; ++f) {
      const Place& p = places[static_cast<size_t>(b)][static_cast<size_t>(f)];
      const ArtFrame& frame = pictures[static_cast<size_t>(b)][static_cast<size_t>(f)];
      const int32_t w = frame.recordWidth, h = frame.recordHeight;
      const int32_t tex = texOf[static_cast<size_t>(b)][static_cast<size_t>(f)];
      const int32_t tx = frame.anchored ? -frame.origin.x : corner ? 0 : -w / 2;
      const int32_t ty = frame.anchored  ? -frame.origin.y
                         : frame.standing ? -h
                         : corner || frame.hanging ? 0
                                                   : -h / 2;
      bank::Rec r = bank::Img(static_cast<int16_t>(f), static_cast<int16_t>(tx), static_cast<int16_t>(ty),
                              static_cast<int16_t>(w), static_cast<int16_t>(h), static_cast<int16_t>(tex));
      r.u = p.u;
      r.v = p.v;
      recs.push_back(r);
    }
    std::vector<std::vector<bank::Rec>> layers;
    const std::vector<ArtFrame>& drawn = pictures[static_cast<size_t>(b)];
    if (!drawn.empty() && !drawn.front().pieces.empty()) {
      // Layer k of each frame: its piece of the frame's picture, at its place.
      layers.resize(drawn.front().pieces.size());
      for (int32_t f = 0; f < frames; ++f) {
        const bank::Rec& whole = recs[static_cast<size_t>(f)];
        const std::vector<art::LayerPiece>& pieces = drawn[static_cast<size_t>(f)].pieces;
        for (size_t k = 0; k < pieces.size(); ++k) {
          const art::LayerPiece& l = pieces[k];
          bank::Rec r = bank::Img(static_cast<int16_t>(f), static_cast<int16_t>(l.x), static_cast<int16_t>(l.y),
                                  static_cast<int16_t>(l.w), static_cast<int16_t>(l.h), whole.tex);
          r.u = static_cast<int16_t>(whole.u + l.u);
          r.v = static_cast<int16_t>(whole.v + l.v);
          if (l.hidden) Hide(r);
          layers[k].push_back(r);
        }
      }
    } else if (const auto bands = row.depths.find(b); bands != row.depths.end()) {
      // Each band of rows a layer after a marker one row high, which names
      // the band's depth by its y.
      for (size_t k = 0; k < bands->second.size(); ++k) {
        const auto [top, depth] = bands->second[k];
        std::vector<bank::Rec> markers, band;
        for (int32_t f = 0; f < frames; ++f) {
          markers.push_back(Marker(f, DEPTH_MARKER, 0, static_cast<int16_t>(depth), 1, 1));
          bank::Rec r = recs[static_cast<size_t>(f)];
          const int32_t bottom = k + 1 < bands->second.size() ? bands->second[k + 1].first : r.h;
          if (bottom > r.h) {
            throw DescriptionError(row.file, row.depthsLine,
                                   "\"depths\": " + row.name + " bank " + std::to_string(b) + " has no row " +
                                       std::to_string(bottom));
          }
          r.v = static_cast<int16_t>(r.v + top);
          r.y = static_cast<int16_t>(r.y + top);
          r.h = static_cast<int16_t>(bottom - top);
          band.push_back(r);
        }
        layers.push_back(markers);
        layers.push_back(band);
      }
    } else {
      layers.push_back(recs);
    }
    if (row.kind == "parts") AddBulletPoints(layers);
    if (row.tileLayers.count(b) > 0) AddTileLayers(layers, recs);
    const std::string stem = (row.kind == "bullet" ? "bl" : "seb") + number + "_" + Digits(b, 3);
    jar.Add(stem + ".seb", bank::Bank(1, frames, layers).ToVector());
    banks.push_back(stem + ".seb");
    if (row.kind == "bullet") jar.AddText(stem + "_size.txt", BulletSizes(frames));
  }
  for (size_t s = 0; s < textures.size(); ++s) {
    const auto n = static_cast<int32_t>(s);
    const std::string stem = stage ? "st_" + Digits(n, 2) : "img" + number + "_" + Digits(n, 3);
    jar.Add(stem + ".png", textures[s]->Png());
    images.push_back(stem + (stage ? ".gif" : ".png"));
  }
  for (const std::string& list : row.imageLists) jar.AddList(list + number, images);
  jar.AddList("seb" + number, banks);
}

void AddAirplanes(const std::set<int32_t>& models, ArchiveBuilder& jar) {
  std::vector<std::string> banks, work;
  jar.Add("pilot.png", art::PilotPicture(16, 16));
  art::Canvas tyre(art::TYRE_WIDTH, 2 * art::TYRE_ROWS);
  art::DrawAircraftTyre(tyre);
  jar.Add("tyre.png", tyre.Png());
  for (int32_t model : models) {
    const std::string shape = game::AppData::GetDefaultAirplaneShapeFile(model).ToUtf8();
    jar.Add(shape + ".seb", ModelBank(model, true));
    banks.push_back(std::to_string(model) + "\t" + shape + ".seb");
    work.push_back(std::to_string(model) + "\t" + shape + "_00.png");
    for (int32_t c = 0; c < static_cast<int32_t>(game::AirplaneData::COLORFILE.size()); ++c) {
      const std::string suffix = sys::String(game::AirplaneData::COLORFILE[static_cast<size_t>(c)]).ToUtf8();
      jar.Add(shape + "_" + suffix + ".png", AircraftPicture(model, c).Png());
    }
  }
  jar.AddList("img", {"pilot.png", std::to_string(TYRE_TEXTURE) + "\ttyre.png"});
  jar.AddList("seb", banks);
  jar.AddList("work_img", work);
}

void AddCreatures(const std::set<int32_t>& models, ArchiveBuilder& jar) {
  std::vector<std::string> banks, images;
  for (int32_t model : models) {
    const std::string shape = game::AppData::GetDefaultCreatureShapeFile(model).ToUtf8();
    jar.Add(shape + ".seb", ModelBank(model, false));
    banks.push_back(std::to_string(model) + "\t" + shape + ".seb");
    // The list keeps the ".gif" name; the platform reads the PNG it converts to.
    images.push_back(std::to_string(model) + "\t" + shape + ".gif");
    jar.Add(shape + ".png", CreaturePicture(model).Png());
  }
  jar.AddList("img", images);
  jar.AddList("seb", banks);
}

void AddShapes(const std::set<int32_t>& airplanes, const std::set<int32_t>& creatures, ArchiveBuilder& jar) {
  for (int32_t model : airplanes) {
    jar.Add(game::AppData::GetDefaultAirplaneShapeFile(model).ToUtf8() + ".bin",
            ModelShape(MODEL_WIDTH, MODEL_HEIGHT, true));
  }
  for (int32_t model : creatures) {
    jar.Add(game::AppData::GetDefaultCreatureShapeFile(model).ToUtf8() + ".bin",
            ModelShape(MODEL_WIDTH, MODEL_HEIGHT, false));
  }
}

// The stage pack: the landforms' background banks over the stage pictures,
// which the game names by their ".gif" list lines and loads when used.
void AddStages(const ArchiveRow& row, ArchiveBuilder& jar) {
  if (art::HasPackArt(row.name)) {
    AddArtGrid(row, jar, true);
    return;
  }
  std::vector<std::string> images, banks;
  for (int32_t s = 0; s < row.sheets; ++s) {
    const std::string stem = "st_" + Digits(s, 2);
    images.push_back(stem + ".gif");
    jar.Add(stem + ".png", Sheet(row.name, s));
  }
  for (int32_t b = 0; b < row.banks; ++b) {
    const std::string name = "seb_" + Digits(b, 3) + ".seb";
    jar.Add(name, GridBank(row, b));
    banks.push_back(name);
  }
  jar.AddList("img", images);
  jar.AddList("seb", banks);
}

// The line-up layout pack: one band picture and banks whose frame 0 shows
// the whole band, as the line-up screen draws bank 0 stretched across.
void AddLayout(const ArchiveRow& row, ArchiveBuilder& jar) {
  art::Canvas band(LAYOUT_WIDTH, LAYOUT_HEIGHT);
  art::DrawLineupBand(band, LAYOUT_ENTRY_HEIGHT);
  jar.Add("img_000.png", band.Png());
  std::vector<std::string> banks;
  for (int32_t b = 0; b < row.banks; ++b) {
    std::vector<bank::Rec> band;
    for (int32_t f = 0; f < row.frames; ++f) {
      band.push_back(
          bank::Img(static_cast<int16_t>(f), -LAYOUT_WIDTH / 2, -LAYOUT_HEIGHT / 2, LAYOUT_WIDTH, LAYOUT_HEIGHT, 0));
    }
    const std::string name = "seb_" + Digits(b, 3) + ".seb";
    jar.Add(name, bank::Bank(1, row.frames, {band}).ToVector());
    banks.push_back(name);
  }
  jar.AddList("img", {"img_000.png"});
  jar.AddList("seb", banks);
}

bool IsViewPicture(const std::string& name) {
  for (const char16_t* n : game::GameView::FILENAMES) {
    if (name == sys::String(n).ToUtf8()) return true;
  }
  return false;
}

// A picture the game view loads (GameView::FILENAMES), at the size its
// table of regions reads it by: the sheet of controls, drawn region by
// region, and the notes picture, which no screen draws: the neutral frame.
std::vector<uint8_t> ViewPicture(const std::string& name) {
  using game::GameView;
  const auto named = [&name](size_t i) { return name == sys::String(GameView::FILENAMES[i]).ToUtf8(); };
  const auto region = [](int32_t tex, int32_t kind) { return GameView::TEXTURES[static_cast<size_t>(tex)][static_cast<size_t>(kind)]; };
  if (named(0)) {
    const std::pair<int32_t, art::ViewControl> controls[] = {
        {GameView::TEX_LEFT_ARW, art::ViewControl::ArrowLeft},
        {GameView::TEX_RIGHT_ARW, art::ViewControl::ArrowRight},
        {GameView::TEX_LEFT_ARW_L, art::ViewControl::ArrowLeftHeld},
        {GameView::TEX_RIGHT_ARW_L, art::ViewControl::ArrowRightHeld},
        {GameView::TEX_MINUS, art::ViewControl::Minus},
        {GameView::TEX_PLUS, art::ViewControl::Plus},
        {GameView::TEX_MINUS_L, art::ViewControl::MinusHeld},
        {GameView::TEX_PLUS_L, art::ViewControl::PlusHeld},
        {GameView::TEX_MARKER_LEFT, art::ViewControl::MarkerLeft},
        {GameView::TEX_MARKER_CENTER, art::ViewControl::MarkerMiddle},
        {GameView::TEX_MARKER_RIGHT, art::ViewControl::MarkerRight},
        {GameView::TEX_TRACK_BAR, art::ViewControl::Knob},
    };
    std::vector<art::ControlPlace> places;
    for (const auto& [tex, control] : controls) {
      if (region(tex, GameView::T_IMG) != 0) throw std::logic_error("a control of the view's sheet lies on another picture");
      places.push_back({control, region(tex, GameView::T_U), region(tex, GameView::T_V), region(tex, GameView::T_W),
                        region(tex, GameView::T_H)});
    }
    // Square, as wide as the table's regions are measured on.
    const int32_t side = GameView::IMAGE_WIDTH[0];
    art::Canvas sheet(side, side);
    art::DrawViewControls(sheet, places);
    return sheet.Png();
  }
  if (named(1)) {
    art::Canvas notes(GameView::IMAGE_WIDTH[1], region(GameView::TEX_NOTES, GameView::T_H));
    art::DrawNeutral(notes);
    return notes.Png();
  }
  throw std::invalid_argument("no picture of the game view is named \"" + name + "\"");
}

bool IsClipName(const std::string& s);

// True when `s` holds none of the characters that split a line-up list.
bool IsLineupValue(const std::string& s) { return s.find_first_of("@\t\n&") == std::string::npos; }

// The line-up archive: "list.bin" (the list of DATA/lineup.txt packed by the
// framework's Compressor), "update.txt" (the row's text) and each entry's
// picture, named as the game looks it up: "gm" + app + file + ".png". A
// list line: the app id, then per language (0, then 1) its entry
// "explain@url@file@priority@weights", weights "app,weight" pairs joined
// by "&".
void AddLineup(const fs::path& dataDir, const ArchiveRow& row, ArchiveBuilder& jar) {
  const fs::path path = dataDir / "lineup.txt";
  const std::string file = path.string();
  std::string list;
  std::set<int32_t> apps;
  std::set<std::string> pictures;
  for (const Row& r : ParseRows(ReadText(path), file)) {
    CheckCellNames(r, {"app", "explain", "explain1", "url", "file", "priority", "weights"}, file, "a line-up entry");
    const int32_t app = IntCell(r, "app", file, 0, 999999);
    if (!apps.insert(app).second) throw DescriptionError(file, r.line, "app " + std::to_string(app) + " listed twice");
    auto text = [&](const char* name) {
      const Cell* c = FindCell(r, name);
      if (c == nullptr || c->value.empty()) {
        throw DescriptionError(file, r.line, std::string("a line-up entry needs \"") + name + "\"");
      }
      if (!IsLineupValue(c->value)) throw DescriptionError(file, c->line, std::string("\"") + name + "\" holds @ or &");
      return c->value;
    };
    const std::string explain = text("explain"), explain1 = text("explain1"), url = text("url");
    // The picture's variant: none, or a-z, 0-9 and _.
    std::string variant;
    if (const Cell* f = FindCell(r, "file")) {
      variant = f->value;
      if (!variant.empty() && !IsClipName(variant)) {
        throw DescriptionError(file, f->line, "\"file\" is a picture variant of a-z, 0-9 and _");
      }
    }
    const std::string picture = "gm" + std::to_string(app) + variant + ".png";
    const int32_t priority = IntCellOr(r, "priority", file, 0, 9, 0);
    std::string weights;
    if (const Cell* w = FindCell(r, "weights")) {
      // "a:b" pairs split by commas in the description: the default weight
      // first (its app number unused), then per showing app.
      for (const std::string& pair : SplitCommas(w->value)) {
        const auto colon = pair.find(':');
        try {
          size_t used = 0;
          if (colon == std::string::npos) throw std::invalid_argument("pair");
          const int32_t a = std::stoi(pair.substr(0, colon), &used);
          if (used != colon) throw std::invalid_argument("pair");
          const std::string rest = pair.substr(colon + 1);
          const int32_t b = std::stoi(rest, &used);
          if (used != rest.size()) throw std::invalid_argument("pair");
          weights += (weights.empty() ? "" : "&") + std::to_string(a) + "," + std::to_string(b);
        } catch (const std::exception&) {
          throw DescriptionError(file, w->line, "\"weights\" are app:weight pairs split by commas");
        }
      }
    }
    if (weights.empty()) throw DescriptionError(file, r.line, "a line-up entry needs \"weights\"");
    auto entry = [&](const std::string& words) {
      return words + "@" + url + "@" + variant + "@" + std::to_string(priority) + "@" + weights;
    };
    list += (list.empty() ? "" : "\n") + std::to_string(app) + "\t" + entry(explain) + "\t" + entry(explain1);
    if (pictures.insert(picture).second) {
      art::Canvas icon(LINEUP_PICTURE_SIZE, LINEUP_PICTURE_SIZE);
      art::DrawLineupPicture(icon, static_cast<int32_t>(pictures.size()) - 1);
      jar.Add(picture, icon.Png());
    }
  }
  if (apps.empty()) throw DescriptionError(file, 1, "the line-up lists no app");
  const sys::ByteArray packed =
      orvel::Compressor::Compress(sys::ByteArray::From(std::vector<uint8_t>(list.begin(), list.end())));
  if (packed.IsNull()) throw std::runtime_error(file + ": the line-up list cannot be packed");
  jar.Add("list.bin", packed.ToVector());
  jar.AddText("update.txt", row.text);
}

// The index range of a sound row: "n" or "a-b".
std::pair<int32_t, int32_t> IndexRange(const Row& row, const std::string& file) {
  const Cell* c = FindCell(row, "index");
  if (c == nullptr) throw DescriptionError(file, row.line, "a sound needs an \"index\"");
  const auto dash = c->value.find('-');
  try {
    size_t used = 0;
    const int32_t a = std::stoi(c->value.substr(0, dash), &used);
    if (used != (dash == std::string::npos ? c->value.size() : dash)) throw std::invalid_argument("index");
    int32_t b = a;
    if (dash != std::string::npos) {
      const std::string rest = c->value.substr(dash + 1);
      b = std::stoi(rest, &used);
      if (used != rest.size()) throw std::invalid_argument("index");
    }
    if (a < 0 || b < a || b > 999) throw std::invalid_argument("index");
    return {a, b};
  } catch (const std::exception&) {
    throw DescriptionError(file, c->line, "\"index\" must be n or a-b, from 0 to 999");
  }
}

double NumberCell(const Row& row, const std::string& name, const std::string& file, double lo, double hi, double fallback) {
  const Cell* c = FindCell(row, name);
  if (c == nullptr) return fallback;
  try {
    size_t used = 0;
    const double v = std::stod(c->value, &used);
    if (used == c->value.size() && v >= lo && v <= hi) return v;
  } catch (const std::exception&) {
  }
  throw DescriptionError(file, c->line, "\"" + name + "\" must be a number from " + std::to_string(lo) + " to " +
                                            std::to_string(hi));
}

bool IsClipName(const std::string& s) {
  if (s.empty()) return false;
  for (const char ch : s) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  }
  return true;
}

void AddSounds(const fs::path& dataDir, ArchiveBuilder& jar, Files& files) {
  const fs::path path = dataDir / "sounds.txt";
  const std::string file = path.string();
  std::map<int32_t, std::string> lines;
  for (const Row& row : ParseRows(ReadText(path), file)) {
    CheckCellNames(row, {"index", "name", "seconds", "notes", "wave", "volume", "attack", "release"}, file, "a sound");
    const auto [first, last] = IndexRange(row, file);
    const Cell* name = FindCell(row, "name");
    if (name == nullptr || !IsClipName(name->value)) {
      throw DescriptionError(file, name ? name->line : row.line, "a sound needs a \"name\" of a-z, 0-9 and _");
    }
    Tone tone;
    tone.seconds = NumberCell(row, "seconds", file, 0.05, 30.0, tone.seconds);
    tone.volume = NumberCell(row, "volume", file, 0.0, 1.0, tone.volume);
    tone.attack = NumberCell(row, "attack", file, 0.0, 5.0, tone.attack);
    tone.release = NumberCell(row, "release", file, 0.0, 5.0, tone.release);
    if (const Cell* w = FindCell(row, "wave")) {
      try {
        tone.wave = WaveOf(w->value);
      } catch (const std::invalid_argument& e) {
        throw DescriptionError(file, w->line, e.what());
      }
    }
    std::vector<double> notes = tone.notes;
    if (const Cell* n = FindCell(row, "notes")) {
      notes.clear();
      for (const std::string& v : SplitCommas(n->value)) {
        try {
          size_t used = 0;
          const double f = std::stod(v, &used);
          if (used != v.size() || f < 20.0 || f > 10000.0) throw std::invalid_argument("note");
          notes.push_back(f);
        } catch (const std::exception&) {
          throw DescriptionError(file, n->line, "\"notes\" are frequencies from 20 to 10000, split by commas");
        }
      }
      if (notes.empty()) throw DescriptionError(file, n->line, "\"notes\" names no note");
    }
    for (int32_t i = first; i <= last; ++i) {
      const std::string clip = first == last ? name->value : name->value + Digits(i, 2);
      if (lines.count(i) != 0) throw DescriptionError(file, row.line, "sound " + std::to_string(i) + " described twice");
      Tone t = tone;
      t.notes = notes;
      // A run of sounds climbs in pitch, so neighbours differ.
      for (double& f : t.notes) f *= 1.0 + 0.05 * (i - first);
      files["sound/" + clip + ".ogg"] = EncodeOgg(RenderTone(t), 1, t.sampleRate, 1000 + i);
      lines[i] = std::to_string(i) + "\t" + clip + ".ogg";
    }
  }
  std::vector<std::string> list;
  for (const auto& [i, line] : lines) list.push_back(line);
  jar.AddList("snd", list);
}

// The bank numbers a cell lists, each below the archive's banks (and, with
// once, named once), else an error at the cell's line.
std::set<int32_t> BankList(const Cell& cell, int32_t banks, const std::string& file, const std::string& key,
                           bool once) {
  std::set<int32_t> out;
  for (const std::string& n : SplitCommas(cell.value)) {
    char* end = nullptr;
    const long bank = std::strtol(n.c_str(), &end, 10);
    if (n.empty() || *end != '\0' || bank < 0 || bank >= banks ||
        (!out.insert(static_cast<int32_t>(bank)).second && once)) {
      throw DescriptionError(file, cell.line,
                             "\"" + key + "\" are bank numbers below \"banks\"" + (once ? ", each once" : ""));
    }
  }
  return out;
}

std::vector<ArchiveRow> ReadArchiveRows(const fs::path& dataDir) {
  const fs::path path = dataDir / "archives.txt";
  const std::string file = path.string();
  static const std::set<std::string> kinds{"plain", "body", "parts", "bullet", "airplane",
                                           "creature", "shape", "stage", "sound", "tables",
                                           "banner", "lineup", "layout"};
  std::vector<ArchiveRow> rows;
  std::set<std::string> names;
  for (const Row& row : ParseRows(ReadText(path), file)) {
    CheckCellNames(row,
                   {"archive", "kind", "sheets", "banks", "frames", "bankframes", "folder", "tiles", "heights", "files",
                    "text", "imagelist", "textures", "cellrows", "headrows", "standing", "standrows", "depths",
                    "tilelayers", "packs", "drawnonly", "bare"},
                   file, "an archive");
    ArchiveRow a;
    const Cell* name = FindCell(row, "archive");
    if (name == nullptr || !IsClipName(name->value)) {
      throw DescriptionError(file, name ? name->line : row.line, "an archive needs a name of a-z, 0-9 and _");
    }
    if (!names.insert(name->value).second) throw DescriptionError(file, name->line, "archive \"" + name->value + "\" named twice");
    a.name = name->value;
    const Cell* kind = FindCell(row, "kind");
    a.kind = kind ? kind->value : "plain";
    if (kinds.count(a.kind) == 0) throw DescriptionError(file, kind->line, "no archive kind is named \"" + a.kind + "\"");
    a.sheets = IntCellOr(row, "sheets", file, 1, 128, a.kind == "body" ? CLOTHES_TEXTURE + 1 : 1);
    a.banks = IntCellOr(row, "banks", file, 0, 1000, 0);
    a.frames = IntCellOr(row, "frames", file, 1, 16, 4);
    a.folder = IntCellOr(row, "folder", file, 0, 1, 0) == 1;
    a.drawnOnly = IntCellOr(row, "drawnonly", file, 0, 1, 0) == 1;
    a.bare = IntCellOr(row, "bare", file, 0, 1, 0) == 1;
    if (const Cell* f = FindCell(row, "files")) {
      for (const std::string& n : SplitCommas(f->value)) {
        const auto dot = n.rfind(".png");
        if (dot == std::string::npos || dot + 4 != n.size() || !IsClipName(n.substr(0, dot))) {
          throw DescriptionError(file, f->line, "\"files\" are PNG names of a-z, 0-9 and _");
        }
        if (a.kind != "banner" && !IsViewPicture(n)) {
          throw DescriptionError(file, f->line, "\"" + n + "\" is no picture the game view loads");
        }
        a.files.push_back(n);
      }
    }
    if (const Cell* t = FindCell(row, "tiles")) {
      a.tiles = BankList(*t, a.banks, file, "tiles", false);
    }
    if (const Cell* t = FindCell(row, "heights")) {
      for (const std::string& n : SplitCommas(t->value)) {
        const auto colon = n.find(':');
        const std::string b = n.substr(0, colon);
        const std::string h = colon != std::string::npos ? n.substr(colon + 1) : std::string();
        char* end = nullptr;
        const long bank = std::strtol(b.c_str(), &end, 10);
        const bool bankOk = colon != std::string::npos && !b.empty() && *end == '\0' && bank >= 0 && bank < a.banks;
        const long height = std::strtol(h.c_str(), &end, 10);
        if (!bankOk || h.empty() || *end != '\0' || height < 1 || height > CELL_SIZE ||
            !a.heights.emplace(static_cast<int32_t>(bank), static_cast<int32_t>(height)).second) {
          throw DescriptionError(file, t->line,
                                 "\"heights\" are bank:height pairs, each bank below \"banks\" once, heights 1 to " +
                                     std::to_string(CELL_SIZE));
        }
      }
    }
    if (const Cell* t = FindCell(row, "bankframes")) {
      // Only drawn packs lay their frames out one by one; a placeholder
      // grid numbers its cells by the common frame count.
      if (!art::HasPackArt(a.name)) throw DescriptionError(file, t->line, "\"bankframes\" needs a pack with drawn art");
      for (const std::string& n : SplitCommas(t->value)) {
        const auto colon = n.find(':');
        const std::string b = n.substr(0, colon);
        const std::string f = colon != std::string::npos ? n.substr(colon + 1) : std::string();
        char* end = nullptr;
        const long bank = std::strtol(b.c_str(), &end, 10);
        const bool bankOk = colon != std::string::npos && !b.empty() && *end == '\0' && bank >= 0 && bank < a.banks;
        const long frames = std::strtol(f.c_str(), &end, 10);
        if (!bankOk || f.empty() || *end != '\0' || frames < 1 || frames > 256 ||
            !a.bankFrames.emplace(static_cast<int32_t>(bank), static_cast<int32_t>(frames)).second) {
          throw DescriptionError(file, t->line,
                                 "\"bankframes\" are bank:frames pairs, each bank below \"banks\" once, 1 to 256 frames");
        }
      }
    }
    if (const Cell* t = FindCell(row, "textures")) {
      // Only a pack laid out from drawn frames lists its pictures one by one.
      const bool laidOut = a.kind == "plain" || a.kind == "stage" || a.kind == "bullet" || a.kind == "parts";
      if (!laidOut || !art::HasPackArt(a.name)) {
        throw DescriptionError(file, t->line, "\"textures\" needs a plain, stage, bullet or parts pack with drawn art");
      }
      a.file = file;
      a.texturesLine = t->line;
      for (const std::string& n : SplitCommas(t->value)) {
        bool ok = true;
        const std::vector<long> parts = ColonNumbers(n, ok);
        ok = ok && (parts.size() == 2 || parts.size() == 3) && parts[0] >= 0 && parts[0] <= 999 && parts[1] >= 0 &&
             parts[1] < a.banks;
        const auto bank = ok ? static_cast<int32_t>(parts[1]) : 0;
        const long frame = ok && parts.size() == 3 ? parts[2] : 0;
        ok = ok && frame >= 0 && frame < FramesOf(a, bank) &&
             a.textures.emplace(static_cast<int32_t>(parts[0]), std::pair{bank, static_cast<int32_t>(frame)}).second;
        if (!ok) {
          throw DescriptionError(file, t->line,
                                 "\"textures\" are texture:bank or texture:bank:frame, each texture 0 to 999 once, "
                                 "the bank below \"banks\" and the frame one of its frames");
        }
      }
    }
    if (const Cell* t = FindCell(row, "cellrows")) {
      if (!art::HasSheetArt(a.name)) throw DescriptionError(file, t->line, "\"cellrows\" needs a pack drawn by whole sheet");
      a.cellRows = IntCellOr(row, "cellrows", file, 1, 64, SHEET_SIZE / CELL_SIZE);
    }
    const auto pairs = [&](const char* cell, std::map<int32_t, int32_t>& into, long lo, long hi) {
      const Cell* t = FindCell(row, cell);
      if (t == nullptr) return;
      for (const std::string& n : SplitCommas(t->value)) {
        const auto colon = n.find(':');
        const std::string b = n.substr(0, colon);
        const std::string v = colon != std::string::npos ? n.substr(colon + 1) : std::string();
        char* end = nullptr;
        const long bank = std::strtol(b.c_str(), &end, 10);
        const bool bankOk = colon != std::string::npos && !b.empty() && *end == '\0' && bank >= 0 && bank < a.banks;
        const long value = std::strtol(v.c_str(), &end, 10);
        if (!bankOk || v.empty() || *end != '\0' || value < lo || value > hi ||
            !into.emplace(static_cast<int32_t>(bank), static_cast<int32_t>(value)).second) {
          throw DescriptionError(file, t->line,
                                 "\"" + std::string(cell) + "\" are bank:value pairs, each bank below \"banks\" once, values " +
                                     std::to_string(lo) + " to " + std::to_string(hi));
        }
      }
    };
    if (FindCell(row, "headrows") != nullptr && a.kind != "body") {
      throw DescriptionError(file, FindCell(row, "headrows")->line, "\"headrows\" needs a body archive");
    }
    pairs("headrows", a.headRows, 0, SHEET_SIZE / CELL_SIZE - 1);
    if (const Cell* t = FindCell(row, "standing")) {
      if (a.kind != "body" && FindCell(row, "cellrows") == nullptr) {
        throw DescriptionError(file, t->line, "\"standing\" needs a body archive or a sheet of figures (\"cellrows\")");
      }
      a.standing = BankList(*t, a.banks, file, "standing", true);
    }
    if (const Cell* t = FindCell(row, "standrows")) {
      if (a.kind != "body") throw DescriptionError(file, t->line, "\"standrows\" needs a body archive");
      pairs("standrows", a.standRows, CELL_SIZE / 2 + 1, CELL_SIZE);
      for (const auto& [bank, r] : a.standRows) {
        if (a.standing.count(bank) > 0) {
          throw DescriptionError(file, t->line, "bank " + std::to_string(bank) + " is \"standing\" already");
        }
      }
    }
    if (const Cell* t = FindCell(row, "depths")) {
      if (!art::HasPackArt(a.name)) throw DescriptionError(file, t->line, "\"depths\" needs a pack with drawn art");
      a.file = file;
      a.depthsLine = t->line;
      for (const std::string& n : SplitCommas(t->value)) {
        bool ok = true;
        const std::vector<long> parts = ColonNumbers(n, ok);
        ok = ok && parts.size() == 3 && parts[0] >= 0 && parts[0] < a.banks && parts[2] >= -30000 && parts[2] <= 30000;
        auto& bands = a.depths[ok ? static_cast<int32_t>(parts[0]) : 0];
        // The first band starts at row 0, each next one further down.
        ok = ok && (bands.empty() ? parts[1] == 0 : parts[1] > bands.back().first);
        if (!ok) {
          throw DescriptionError(file, t->line,
                                 "\"depths\" are bank:row:depth, a bank's rows from 0 down, depths -30000 to 30000");
        }
        bands.emplace_back(static_cast<int32_t>(parts[1]), static_cast<int32_t>(parts[2]));
      }
    }
    if (const Cell* t = FindCell(row, "tilelayers")) {
      // Layer k must be frame k's: the picture on layer 0, nothing before
      // or between (no heads, bullet points or depth bands).
      const bool layered = a.kind == "plain" || a.kind == "stage" || a.kind == "bullet";
      if (!layered) throw DescriptionError(file, t->line, "\"tilelayers\" needs a plain, stage or bullet archive");
      a.tileLayers = BankList(*t, a.banks, file, "tilelayers", true);
      for (const int32_t bank : a.tileLayers) {
        if (a.depths.count(bank) > 0) {
          throw DescriptionError(file, t->line, "\"tilelayers\": bank " + std::to_string(bank) +
                                                    " stands in \"depths\" bands, not a layer a frame");
        }
      }
    }
    if (const Cell* t = FindCell(row, "text")) a.text = t->value;
    if (const Cell* l = FindCell(row, "imagelist")) {
      a.imageLists.clear();
      for (const std::string& stem : SplitCommas(l->value)) {
        if (!IsClipName(stem) || (a.kind != "plain" && a.kind != "bullet")) {
          throw DescriptionError(file, l->line,
                                 "\"imagelist\" names a plain or bullet archive's image lists, a-z, 0-9 and _");
        }
        a.imageLists.push_back(stem);
      }
      if (a.imageLists.empty()) throw DescriptionError(file, l->line, "\"imagelist\" names no list");
    }
    if (a.kind == "body" && a.sheets <= CLOTHES_TEXTURE) {
      throw DescriptionError(file, row.line,
                             "a body archive needs " + std::to_string(CLOTHES_TEXTURE + 1) + " sheets or more");
    }
    if (const Cell* t = FindCell(row, "packs")) {
      // Each pack lays its own drawn frames out; the cells that name a
      // bank's texture or layers of the whole archive have no pack to go to.
      if (a.kind != "plain" || !art::HasPackArt(a.name)) {
        throw DescriptionError(file, t->line, "\"packs\" needs a plain pack with drawn art");
      }
      if (!a.textures.empty() || !a.depths.empty() || !a.tileLayers.empty()) {
        throw DescriptionError(file, t->line, "\"packs\" takes no \"textures\", \"depths\" or \"tilelayers\"");
      }
      for (const std::string& n : SplitCommas(t->value)) {
        bool ok = true;
        const std::vector<long> parts = ColonNumbers(n, ok);
        ok = ok && parts.size() == 2 && parts[0] >= 0 && parts[0] <= 99 && parts[1] >= 1 && parts[1] <= a.banks &&
             a.packs.emplace(static_cast<int32_t>(parts[0]), static_cast<int32_t>(parts[1])).second;
        if (!ok) {
          throw DescriptionError(file, t->line,
                                 "\"packs\" are pack:banks pairs, each pack 0 to 99 once, 1 to \"banks\" banks");
        }
      }
    }
    if ((a.kind == "banner" || a.kind == "lineup") && a.text.empty()) {
      throw DescriptionError(file, row.line, "a " + a.kind + " archive needs its \"text\"");
    }
    rows.push_back(std::move(a));
  }
  return rows;
}

}  // namespace

std::vector<std::vector<FramePicture>> BankPictures(const fs::path& dataDir, const std::string& archive, int32_t pack) {
  for (const ArchiveRow& row : ReadArchiveRows(dataDir)) {
    if (row.name != archive) continue;
    if (pack < 0 && !row.packs.empty()) {
      throw std::invalid_argument("archive \"" + archive + "\" holds packs of their own: name one");
    }
    if (pack >= 0 && row.packs.count(pack) == 0) {
      throw std::invalid_argument("archive \"" + archive + "\" holds no pack " + std::to_string(pack));
    }
    std::vector<std::vector<FramePicture>> out;
    if ((row.kind == "plain" || row.kind == "stage" || row.kind == "bullet" || row.kind == "parts") &&
        art::HasPackArt(row.name)) {
      for (const std::vector<ArtFrame>& frames : ArtFrames(row, pack)) {
        std::vector<FramePicture> bank;
        for (const ArtFrame& f : frames) {
          // The record's view: the top left of a picture of its own, or all of it.
          const std::vector<uint8_t> all = f.picture.Rgba8();
          FramePicture p{f.recordWidth, f.recordHeight, {}};
          for (int32_t y = 0; y < p.height; ++y) {
            const auto from = all.begin() + static_cast<ptrdiff_t>(y) * f.picture.Width() * 4;
            p.rgba.insert(p.rgba.end(), from, from + static_cast<ptrdiff_t>(p.width) * 4);
          }
          bank.push_back(std::move(p));
        }
        out.push_back(std::move(bank));
      }
      return out;
    }
    if (row.kind != "plain" && row.kind != "parts" && row.kind != "bullet" && row.kind != "body") {
      throw std::invalid_argument("archive \"" + archive + "\" keeps no banks on a grid of cells");
    }
    std::vector<std::vector<uint8_t>> sheets;
    const bool wholeSheets = art::HasSheetArt(row.name);
    const int32_t cellRows = wholeSheets ? row.cellRows : SHEET_SIZE / CELL_SIZE;
    for (int32_t s = 0; s < row.sheets; ++s) sheets.push_back(SheetPixels(row.name, s, cellRows));
    const int32_t perRow = SHEET_SIZE / CELL_SIZE;
    for (int32_t b = 0; b < row.banks; ++b) {
      const int32_t tex = row.kind == "body" ? CLOTHES_TEXTURE : b % row.sheets;
      const auto height = row.heights.find(b);
      const int32_t h = height != row.heights.end() ? height->second : CELL_SIZE;
      std::vector<FramePicture> bank;
      for (int32_t f = 0; f < row.frames; ++f) {
        const int32_t c = (b * row.frames + f) % (perRow * cellRows);
        FramePicture p{CELL_SIZE, h, {}};
        for (int32_t y = 0; y < h; ++y) {
          for (int32_t x = 0; x < CELL_SIZE; ++x) {
            const int32_t sx = (c % perRow) * CELL_SIZE + x, sy = (c / perRow) * CELL_SIZE + y;
            const auto at =
                sheets[static_cast<size_t>(tex)].begin() + (static_cast<ptrdiff_t>(sy) * SHEET_SIZE + sx) * 4;
            p.rgba.insert(p.rgba.end(), at, at + 4);
          }
        }
        bank.push_back(std::move(p));
      }
      out.push_back(std::move(bank));
    }
    return out;
  }
  throw std::invalid_argument("no archive is named \"" + archive + "\"");
}

std::vector<std::vector<FramePicture>> ModelPictures(const std::map<std::string, std::string>& tables,
                                                     const std::string& archive) {
  const bool airplane = archive == "airplane";
  if (!airplane && archive != "creature") {
    throw std::invalid_argument("archive \"" + archive + "\" holds no model pictures");
  }
  const auto frame = [](const art::Canvas& c) { return FramePicture{c.Width(), c.Height(), c.Rgba8()}; };
  std::vector<std::vector<FramePicture>> out;
  for (const int32_t model : ModelIndices(tables, airplane ? "airplanes.txt" : "creatures.txt")) {
    if (!airplane) {
      out.push_back({frame(CreaturePicture(model))});
      continue;
    }
    const auto colours = static_cast<int32_t>(game::AirplaneData::COLORFILE.size());
    for (int32_t from = 0; from < colours; from += colours / 2) {
      std::vector<FramePicture> row;
      for (int32_t c = from; c < from + colours / 2; ++c) row.push_back(frame(AircraftPicture(model, c)));
      out.push_back(std::move(row));
    }
  }
  return out;
}

Files BuildArchives(const fs::path& dataDir, const std::map<std::string, std::string>& tables) {
  const std::set<int32_t> airplanes = ModelIndices(tables, "airplanes.txt");
  const std::set<int32_t> creatures = ModelIndices(tables, "creatures.txt");
  Files files;
  for (const ArchiveRow& row : ReadArchiveRows(dataDir)) {
    if (row.kind == "tables") continue;  // the master data, written by the generator
    ArchiveBuilder jar(row.folder);
    if (row.kind == "airplane") {
      AddAirplanes(airplanes, jar);
    } else if (row.kind == "creature") {
      AddCreatures(creatures, jar);
    } else if (row.kind == "shape") {
      AddShapes(airplanes, creatures, jar);
    } else if (row.kind == "stage") {
      AddStages(row, jar);
    } else if (row.kind == "sound") {
      AddSounds(dataDir, jar, files);
    } else if (row.kind == "banner") {
      jar.AddText("friend_banner.txt", row.text);
    } else if (row.kind == "lineup") {
      AddLineup(dataDir, row, jar);
    } else if (row.kind == "layout") {
      AddLayout(row, jar);
    } else if (!row.packs.empty()) {
      for (const auto& [pack, banks] : row.packs) AddArtGrid(row, jar, false, pack);
    } else if ((row.kind == "plain" || row.kind == "bullet" || row.kind == "parts") && art::HasPackArt(row.name)) {
      AddArtGrid(row, jar);
    } else {
      AddGrid(row, jar);
    }
    // Banner archives hold their pictures at the banner strip's shape; the
    // files of another archive are the pictures the game view loads.
    const bool banner = row.kind == "banner";
    for (size_t i = 0; i < row.files.size(); ++i) {
      jar.Add(row.files[i], banner ? art::BannerPicture(static_cast<int32_t>(i), BANNER_WIDTH, BANNER_HEIGHT)
                                   : ViewPicture(row.files[i]));
    }
    files[row.bare ? row.name : row.name + ".dat"] = jar.Bytes();
  }
  return files;
}

}  // namespace democontent

#pragma once
// The resource archives of the pack and the files beside them, made from
// DATA/archives.txt (one row an archive) and DATA/sounds.txt (one row a
// sound or a run of sounds), with the model numbers the tables name.
//
// An archive row: `archive` (the packaged name without ".dat"), `kind`,
// `sheets` (placeholder pictures img_<n>.png, each a 4 x 4 grid of 32-pixel
// cells, listed in its image list; a pack with drawn art, art/PackArt.h,
// lays out its own), `banks` (sprite banks seb_<n>.seb, listed
// in its bank list), `frames` (frames a bank), `tiles` (banks whose records
// start at (0, 0) instead of standing centred on it), `heights` ("bank:height"
// pairs: the bank's records show only the top rows of their cell, for pieces
// the game lays out by their height, such as the window's title bar),
// `bankframes` ("bank:frames" pairs: a drawn bank whose frame count differs
// from `frames`, such as the balloon marks, one frame per balloon id),
// `textures` ("texture:bank" or "texture:bank:frame" triples, frame 0 when
// left out: in a pack laid out from drawn art, that frame's picture of its
// own stands alone as texture `texture` of the image list, for code that
// reads a texture's size by its index; the list grows to it with neutral
// frames, a texture standing there moves to the list's end, the frames
// showing the picture take that texture and no other texture changes its
// index), `cellrows` (the rows of cells a sheet of a pack drawn by whole
// sheet holds, 4 unless given: the sheet grows downwards and its banks'
// cells count on down it instead of starting again at its top),
// `headrows` ("bank:row" pairs of a body archive: the head sheet's row, a
// quarter turn a row, the bank's head record shows; row 0, the front,
// unless given), `standing` (banks of a body archive or of a sheet of
// figures with `cellrows` whose figure stands on its place by the feet,
// its records raised by BODY_FEET_ROW less half a cell; the others keep
// the neck, or the figure's middle, on the place), `standrows` ("bank:row"
// pairs of a body archive: the bank's figure stands on the place by that
// row of its cell, the one just under the figure, as a standing one by its
// feet), `depths` ("bank:row:depth" triples of a pack with drawn
// art: the bank's picture is cut into bands of rows, each from its `row`
// down to the next band's, the first from row 0, and each band stands
// after a depth marker, at its depth rather than the one its place gives),
// `tilelayers` (banks of a plain, stage or bullet archive whose frame k's
// record stands again on layer k at frame 0, hidden by a blend of alpha 0,
// for code that reads a piece as the record of layer k at frame 0 and cuts
// its texture rectangle down a length, as the scroll bar tiles its track:
// frame 0 still draws its own picture alone, though its bounding rectangle
// takes the hidden records in),
// `packs` ("pack:banks" pairs of a plain pack with drawn art: the archive
// holds several packs, each of its count of banks, at most `banks`, its own
// pictures and its own lists "<imagelist><pack>.inf" and "seb<pack>.inf",
// for code that loads one pack of an archive by its lists' names, as the
// event screen loads an event's; no plain lists then),
// `drawnonly` (1: only the banks with drawn art are in the pack, the
// others an empty line of its bank list, so its readers find no bank
// there), `bare` (1: written as "<archive>" unscrambled instead of
// "<archive>.dat", for the framework's own pack, read by that name),
// `folder` (1 for an archive the
// game opens as a packaged folder, whose list files end in ".txt" instead of
// ".inf"), `files` (further pictures by name, in no list: a banner
// archive's strip pictures, else the pictures the game view loads,
// GameView::FILENAMES), `text` (the text entry of a banner or line-up
// archive) and `imagelist` (the stems of a plain or bullet archive's image
// list, "img" unless the game reads the pack through other lists' names:
// the one list written under each, for a pack that two screens read by
// two names).
// Kinds:
//
//   plain     each frame of a bank one layer: a cell of a sheet around (0, 0)
//   body      every frame has a texture-0 head layer at y = -HEAD_HEIGHT
//             over its body's cell of texture CLOTHES_TEXTURE, which the
//             game reads as the sheet of the person's own clothes (texture
//             CLOTHES_TEXTURE + the body number)
//   parts     frame 0 adds two bullet points (texture -10)
//   bullet    each bank has "<name>_size.txt": one "x,y,w,h" line a frame
//   airplane  a bank per aircraft model at image + 100 (named by the model's
//             default shape), pilot layer and two depth groups, its 16
//             colour pictures listed in "work_img.inf"
//   creature  a bank per creature model at image + 100, its picture listed
//             as "<name>.gif" and stored as the PNG that name converts to
//   shape     a shape file "<name>.bin" per aircraft and creature model
//   stage     plain banks over stage pictures listed as "st_<n>.gif" and
//             stored as PNG
//   sound     the sound list of DATA/sounds.txt; the clips go beside it
//   banner    the house-ad strip's archive: "friend_banner.txt" holding the
//             row's `text`, its `files` pictures BANNER_WIDTH x BANNER_HEIGHT
//   lineup    the app line-up's archive from DATA/lineup.txt: "list.bin"
//             (packed by the framework's Compressor), "update.txt" holding
//             the row's `text`, each entry's picture "gm<app><file>.png"
//   layout    a band picture and banks of `frames` frames showing it whole
//             (the line-up screen's pack)
//
// The pictures: a plain, stage or bullet pack with drawn banks
// (art/PackArt.h) lays its sheets out from the drawn frames, as many as
// they fill, the records keeping the grid's anchors and its sizes but for
// the banks drawn at their pictures' own size; a pack the game reads by
// whole sheet (heads, caps, clothes, residents) keeps the grid and draws
// each sheet whole; the aircraft and creature pictures are drawn per model;
// the line-up's pictures and band and the game view's pictures are drawn
// (art/FileArt.h); every other sheet is the labelled placeholder.
//
// A line-up entry (DATA/lineup.txt): `app` (its application id), `explain`
// and `explain1` (its text in languages 0 and 1), `url`, `file` (its
// picture's variant, optional: the picture is "gm" + app + file + ".png"),
// `priority` and `weights` ("app:weight" pairs, the default weight first).
//
// Every fault of a description names its file and line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace democontent {

// Files below the packaged "Data" folder: "<archive>.dat" (the archive's
// plain bytes; "<archive>" for a `bare` one) and "sound/<clip>.ogg".
using Files = std::map<std::string, std::vector<uint8_t>>;

// The table texts by entry (BuildTables) give the model numbers.
Files BuildArchives(const std::filesystem::path& dataDir, const std::map<std::string, std::string>& tables);

// One frame of a bank as the game shows it: rows top first, r, g, b, a.
struct FramePicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
};
// Every frame of every bank of archive `archive` (a kind whose banks show
// cells of sheets), or of its pack `pack` when the archive holds packs of
// their own (`packs`). Throws std::invalid_argument for another kind, name
// or pack.
std::vector<std::vector<FramePicture>> BankPictures(const std::filesystem::path& dataDir, const std::string& archive,
                                                    int32_t pack = -1);
// The model pictures of the "airplane" or "creature" folder for the models
// the tables name, a row each: per aircraft model its solid colours (0 to
// 7), then its camouflaged ones (8 to 15); per creature model its picture.
// Throws std::invalid_argument for another archive.
std::vector<std::vector<FramePicture>> ModelPictures(const std::map<std::string, std::string>& tables,
                                                     const std::string& archive);

// The layouts the game's readers see.
constexpr int32_t SHEET_SIZE = 128;
constexpr int32_t CELL_SIZE = 32;
constexpr int16_t HEAD_HEIGHT = 12;
// The row of a body cell under the feet of a person standing in it (the
// neck on the cell's middle row); a bank of a standing body stands on its
// place by this row.
constexpr int16_t BODY_FEET_ROW = 31;
// The body records' texture: the game draws the clothes sheet
// CLOTHES_TEXTURE + the person's body number in its place.
constexpr int16_t CLOTHES_TEXTURE = 10;
constexpr int32_t MODEL_BANK_BASE = 100;
constexpr int16_t MODEL_WIDTH = 64;
constexpr int16_t MODEL_HEIGHT = 32;
// The depth of an aircraft bank's wing group.
constexpr int16_t WING_DEPTH = 20;
// The texture id of a bullet point in a part bank, and of a creature's
// firing point.
constexpr int16_t BULLET_POINT = -10;
// A creature's firing point, at its mouth: x from the picture's centre, y
// down from its top edge (the picture faces right).
constexpr int16_t CREATURE_MOUTH_X = MODEL_WIDTH / 2 - 4;
constexpr int16_t CREATURE_MOUTH_Y = 10;
// The texture id of a depth-group marker.
constexpr int16_t DEPTH_MARKER = -9;
// The house-ad strip's pictures.
constexpr int32_t BANNER_WIDTH = 240;
constexpr int32_t BANNER_HEIGHT = 40;
// A line-up entry's picture, square.
constexpr int32_t LINEUP_PICTURE_SIZE = 64;
// The line-up screen's band: the width of the screen, down to its button;
// its top LAYOUT_ENTRY_HEIGHT rows stand behind the entry (the screen's
// touch area for it).
constexpr int16_t LAYOUT_WIDTH = 240;
constexpr int16_t LAYOUT_HEIGHT = 150;
constexpr int16_t LAYOUT_ENTRY_HEIGHT = 77;

}  // namespace democontent

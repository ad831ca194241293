#pragma once
// The drawn banks of a pack. Each entry draws every frame of one bank into
// a canvas of the bank's record size (CELL_SIZE square, or CELL_SIZE wide
// by the row's height); the archive writer lays the frames out on cells of
// the pack's sheets. An entry that names a picture size of its own gets,
// for each frame, a picture of that size after the sheets, and the record
// shows either
//   - its top left, at the cell's size (Record::Cell): a piece the game
//     reads past its record (the title's ground strip, a box's edges run
//     to the box's size), or
//   - the whole picture (Record::Picture): a sprite larger than a cell (the
//     title's menu buttons, laid out at the size the screen gives them),
//     the record keeping the bank's anchor rule: centred on its place, or
//     from its corner for a row's `tiles`; or
//   - the whole picture hanging from its place (Record::Hanging): centred
//     across, its top on the place, for a sprite the screen lays out below
//     its point (the title's logo, with the caption under it); or
//   - the whole picture standing on its place (Record::Standing): centred
//     across, or from its left edge for a row's `tiles`, its bottom on the
//     place, for a sprite that stands on its point (the pub's quest board,
//     the layers of its distant view); or
//   - the whole picture with a point of its own on the place
//     (Record::Anchored): a sprite the screen puts by its foot or by a
//     corner off the picture's middle (the hangar's floors, standing on
//     their floor line).
// An entry with `layers` (BankArt::Layered) makes a frame of several
// layers instead: its picture holds their pieces side by side, and each
// layer's record shows one piece at a place of its own, for a sprite the
// screen draws layer by layer (the lottery's crate: its floor, and its two
// doors, which slide from their places).
// Every bank without an entry shows the neutral frame.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace democontent::art {

class Canvas;

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

// A point of a picture, from its top left.
struct PicturePoint {
  int32_t x = 0;
  int32_t y = 0;
};

// A layer of a frame drawn in pieces: the piece (u, v, w, h) of the
// frame's picture, its top left at (x, y) from the place. A hidden layer
// draws nothing (its record is blended away) and names a box the screens
// read.
struct LayerPiece {
  int32_t u = 0;
  int32_t v = 0;
  int32_t w = 0;
  int32_t h = 0;
  int32_t x = 0;
  int32_t y = 0;
  bool hidden = false;
};

struct BankArt {
  using Draw = std::function<void(Canvas& cell, int32_t frame)>;
  using Size = std::function<PictureSize(int32_t frame)>;
  // The point of frame f's picture (from its top left) that stands on the
  // record's place, for Record::Anchored.
  using Origin = std::function<PicturePoint(int32_t frame)>;
  // Frame f's layers, first to last; every frame has as many.
  using Layers = std::function<std::vector<LayerPiece>(int32_t frame)>;
  // What the record of a picture of its own shows.
  enum class Record { Cell, Picture, Hanging, Standing, Anchored };
  BankArt(int32_t b, Draw d, Size s = {}, Record r = Record::Cell)
      : bank(b), draw(std::move(d)), size(std::move(s)), record(r) {}
  // A bank whose records are its pictures' own size (Picture, Hanging or
  // Standing).
  static BankArt Sized(int32_t b, Draw d, Size s, Record r = Record::Picture) {
    return {b, std::move(d), std::move(s), r};
  }
  // A bank whose records are its pictures' own size, frame f's picture
  // standing on the place by its point origin(f).
  static BankArt Anchored(int32_t b, Draw d, Size s, Origin origin) {
    BankArt a{b, std::move(d), std::move(s), Record::Anchored};
    a.origin = std::move(origin);
    return a;
  }

  // A bank whose frames are all pictures of one size, each standing on the
  // place by its top left corner.
  static BankArt AtCorner(int32_t b, Draw d, PictureSize s) {
    return Anchored(b, std::move(d), [s](int32_t) { return s; }, [](int32_t) { return PicturePoint{0, 0}; });
  }

  // A bank whose frames are pictures of their own in pieces, one a layer.
  static BankArt Layered(int32_t b, Draw d, Size s, Layers l) {
    BankArt a{b, std::move(d), std::move(s), Record::Picture};
    a.layers = std::move(l);
    return a;
  }

  int32_t bank = 0;
  Draw draw;
  // The size of frame f's picture of its own; none (or 0 x 0) for a cell.
  // For Record::Cell at least the record's size.
  Size size;
  Record record = Record::Cell;
  Origin origin;
  Layers layers;
};

// The art of an archive by its name; empty for a pack that keeps its
// labelled placeholders or one of neutral frames alone (HasPackArt tells
// them apart).
std::vector<BankArt> PackArtOf(const std::string& archive);
// The art of pack `pack` of an archive that holds packs of their own (the
// archive row's `packs`): the event archive's pack of each event.
std::vector<BankArt> PackArtOf(const std::string& archive, int32_t pack);
// True when the archive has drawn art (its sheets are laid out from it).
bool HasPackArt(const std::string& archive);

// The frame of a bank no screen draws: a plain rounded plate in the
// style's colours, no mark on it.
void DrawNeutral(Canvas& cell);

// The packs' art, one file each.
// The banks of an archive that a family of menu screens draws, one file
// each (MenuMenusArt.cpp ...).
// The stage pack's scenery rows but the meadow's (StageSceneryArt.cpp).
std::vector<BankArt> StageSceneryArt();
std::vector<BankArt> MenuMenusArt(const std::string& archive);
std::vector<BankArt> MenuDialogArt(const std::string& archive);
std::vector<BankArt> MenuBonusArt(const std::string& archive);
std::vector<BankArt> MenuChartArt(const std::string& archive);
std::vector<BankArt> MenuAlbumArt(const std::string& archive);
std::vector<BankArt> MenuCharaArt(const std::string& archive);
std::vector<BankArt> MenuPlaneArt(const std::string& archive);
std::vector<BankArt> MenuShopArt(const std::string& archive);
std::vector<BankArt> MenuBattleArt(const std::string& archive);
// The battle screen's pieces of the battle and field packs.
std::vector<BankArt> BattleScreenArt(const std::string& archive);
std::vector<BankArt> CommandBoxArt(const std::string& archive);
// The field map's overlays and head-up display (field pack) and the goal's
// fireworks (effect pack).
std::vector<BankArt> FieldScreenArt(const std::string& archive);
// The photo mode's window, gauge cells, labels and caption (battle pack).
std::vector<BankArt> BattlePhotoArt(const std::string& archive);
std::vector<BankArt> MenuSkillArt(const std::string& archive);
std::vector<BankArt> MenuImproveArt(const std::string& archive);
std::vector<BankArt> MenuPartsArt(const std::string& archive);
std::vector<BankArt> MenuFieldArt(const std::string& archive);
std::vector<BankArt> MenuEventArt(const std::string& archive);
std::vector<BankArt> MenuPagesArt(const std::string& archive);
std::vector<BankArt> MenuResultArt(const std::string& archive);
std::vector<BankArt> MenuToolArt(const std::string& archive);
std::vector<BankArt> MenuComposeArt(const std::string& archive);
std::vector<BankArt> MenuTrialArt(const std::string& archive);
std::vector<BankArt> MenuSortieArt(const std::string& archive);
// The result screen's pieces of the result and common packs.
std::vector<BankArt> ResultScreenArt(const std::string& archive);
std::vector<BankArt> CommonArt();
// The common pack's item icon bank's frame of the lunch box.
constexpr int32_t LUNCH_ICON = 16;
// The frames of the rice-ball and the sandwich lunches after it.
constexpr int32_t RICE_BALL_ICON = 17;
constexpr int32_t SANDWICH_ICON = 18;
// The sapphire's blue gem, after the lunches.
constexpr int32_t SAPPHIRE_ICON = 19;
std::vector<BankArt> TitleArt();
std::vector<BankArt> LoadArt();
std::vector<BankArt> ConnectArt();
std::vector<BankArt> StageArt();
std::vector<BankArt> BulletArt();
std::vector<BankArt> BattleArt();
std::vector<BankArt> HangarArt();
std::vector<BankArt> PubArt();
std::vector<BankArt> DecoArt();
std::vector<BankArt> FriendArt();
std::vector<BankArt> LobbyArt();
std::vector<BankArt> FieldMapArt();
std::vector<BankArt> EffectArt();
// The effect pack's banks of the battle's effects, which the effect
// table's image records name (effects.txt); no constant of the game names
// them.
struct BattleEffectBanks {
  static constexpr int32_t SMOKE = 60;
  static constexpr int32_t DUST = 61;
  static constexpr int32_t EXPLOSION = 62;
  static constexpr int32_t HIT_NORMAL = 63;
  static constexpr int32_t HIT_FIRE = 64;
  static constexpr int32_t HIT_AP = 65;
  static constexpr int32_t HIT_BEAM = 66;
  static constexpr int32_t HIT_HYDRO = 67;
  static constexpr int32_t HIT_EARTH = 68;
  static constexpr int32_t HIT_THUNDER = 69;
  static constexpr int32_t HIT_WIND = 70;
  static constexpr int32_t WATER_COLUMN = 71;
  static constexpr int32_t HOLE = 72;
  static constexpr int32_t SHIELD = 73;
  static constexpr int32_t GLOW_SKILL = 74;
  static constexpr int32_t GLOW_ENEMY = 75;
  static constexpr int32_t GLOW_OWN = 76;
  static constexpr int32_t GLOW_SEED = 77;
  static constexpr int32_t RINGS_ECM = 78;
  static constexpr int32_t RINGS_STEALTH = 79;
  static constexpr int32_t ALARM = 80;
  static constexpr int32_t SHINE = 81;
  // The auras a lasting skill keeps round its unit, looping.
  static constexpr int32_t AURA_BARRIER = 82;
  static constexpr int32_t AURA_ARMOUR = 83;
};
// The drawings of those banks, a part of EffectArt.
std::vector<BankArt> BattleEffectArt();
std::vector<BankArt> GameArt();
std::vector<BankArt> LotteryArt();
std::vector<BankArt> PartsArt();
std::vector<BankArt> MapChipArt();
std::vector<BankArt> RunwayArt();
// The framework's own pack (its row icons and screen cursor).
std::vector<BankArt> FrameworkArt();
std::vector<BankArt> EventArt(int32_t pack);

// The packs whose pictures the game takes from whole sheets, by sheet (a
// person's head, cap, clothes or resident sheet, the records of the pack's
// banks naming cells of whichever sheet the person's number picks): sheet
// `index` of such a pack drawn into `sheet` (SHEET_SIZE wide, as many
// cells high as the pack's `cellrows`), the cells where the grid's
// records stand.
bool HasSheetArt(const std::string& archive);
void DrawSheet(const std::string& archive, int32_t index, Canvas& sheet);
// The people's sheets, one file.
void DrawHeadSheet(Canvas& sheet, int32_t index);
void DrawCapSheet(Canvas& sheet, int32_t index);
void DrawBodySheet(Canvas& sheet, int32_t index);
void DrawResidentSheet(Canvas& sheet, int32_t index);
// A whole person standing in a cell (CELL_SIZE square) facing the viewer,
// the feet on its last rows but the outline's: person `person` dressed and
// looking as the people's sheets number them, `pose` 0 arms down, 1 one
// arm up, 2 both arms up.
void DrawStandingPerson(Canvas& cell, int32_t person, int32_t pose);
// The resident sheets of the people the game pack also shows at work (the
// coach on the runway, the builder at the base's rooms), so both draw the
// same person.
constexpr int32_t COACH_SHEET = 13;
constexpr int32_t BUILDER_SHEET = 15;
// The whole figure of resident sheet `sheet` standing in the 32 x 32 box
// at (x, y), as that sheet's standing banks draw it (the feet on the box's
// row 30): `facing` 0 towards the viewer, 1 right, 2 away, 3 left; `pose`
// 0 arms down, 1 one arm up, 2 both arms up, 3 the front arm held out
// forward (turned to a side), 4 both hands reaching up over the head;
// `step` 1 or 2 lifts a foot.
void DrawResidentFigure(Canvas& c, int32_t x, int32_t y, int32_t sheet, int32_t facing, int32_t pose, int32_t step);

// The model pictures of the aircraft and creature folders, drawn into a
// canvas of the model's picture size: colour picture `colour` (0 to 15) of
// aircraft model `model`, and the picture of creature model `model`.
void DrawAircraftModel(Canvas& c, int32_t model, int32_t colour);
// A wheel of an aircraft model on its leg, in the model's picture: the
// leg's column and the rows from the leg's top to under the wheel, the
// main gear first, then the tail wheel.
struct AircraftWheel {
  int32_t x;
  int32_t top;
  int32_t bottom;
};
std::array<AircraftWheel, 2> AircraftWheels(int32_t model);
// The aircraft folder's wheel picture, TYRE_WIDTH wide: a wheel on a leg
// the length of the picture's rows, standing on the foot of each band of
// TYRE_ROWS rows, two bands (the game turns to the second as the wheel
// rolls; a round wheel looks the same). A wheel line of the model's bank
// shows the band's last rows, as many as the wheel and its leg are high.
constexpr int32_t TYRE_WIDTH = 7;
constexpr int32_t TYRE_ROWS = 16;
void DrawAircraftTyre(Canvas& c);
void DrawCreatureModel(Canvas& c, int32_t model);

}  // namespace democontent::art

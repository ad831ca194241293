#pragma once
// What the screens, the drawing, the sound and the running scripts keep
// between frames: the long-lived screens, the sprite-bank sets and loaded
// pictures, the depth-sorted draw lists, effects, the status panels and the
// arguments of the scripts that run. None of it is saved.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/Object.h"
#include "framework/runtime/util/FastVector.h"
#include "game/core/GameConstants.h"
#include "game/core/GameTypes.h"

namespace engine {
struct Color;
}  // namespace engine

namespace orvel {
class Canvas;
class FormBase;
class Image;
class ResourceManager;
}  // namespace orvel

namespace game {

class ShapeData;
class Airplane;
class AirplaneData;
class Bullet;
class Character;
class Effect;
class Field;
class Fighter;
class OtherTeam;
class RoomObject;
class StatusBox;
class Viewport;
struct EffectEvent;

// The records of one draw list: rows of WIDTH ints in one block, so that
// the sort, the resolver and the drawing walk memory in order. Length() rows
// are held, the list's records and the spare rows beyond them; a row index
// or a field outside them raises sys::IndexOutOfRangeException, as the
// jagged array of arrays it stands for would.
class DrawRecords {
 public:
  static constexpr int32_t WIDTH = 16;

  // One row, read and written in place; it stays valid until the table
  // grows or is reordered. A row reads as a const row, and converts to a
  // copy as an IntArray.
  template <class T>
  class RowOf {
   public:
    explicit RowOf(T* cells) noexcept : cells_(cells) {}
    template <class U>
      requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    RowOf(RowOf<U> other) noexcept : cells_(other.Data()) {}  // NOLINT: implicit on purpose
    T& operator[](int32_t field) const {
      if (static_cast<uint32_t>(field) >= static_cast<uint32_t>(WIDTH)) sys::ThrowIndexOutOfRange();
      return cells_[field];
    }
    T* Data() const noexcept { return cells_; }
    operator sys::Array<int32_t>() const {  // NOLINT: implicit on purpose
      sys::Array<int32_t> copy(WIDTH);
      std::memcpy(copy.Data(), cells_, sizeof(int32_t) * WIDTH);
      return copy;
    }

   private:
    T* cells_;
  };
  using Row = RowOf<int32_t>;
  using ConstRow = RowOf<const int32_t>;

  DrawRecords() = default;
  explicit DrawRecords(int32_t rows) { Resize(rows); }

  int32_t Length() const noexcept { return rows_; }
  Row operator[](int32_t i) {
    Check(i);
    return Row(cells_.data() + static_cast<size_t>(i) * WIDTH);
  }
  ConstRow operator[](int32_t i) const {
    Check(i);
    return ConstRow(cells_.data() + static_cast<size_t>(i) * WIDTH);
  }
  // Row i's fields at Data() + i * WIDTH.
  int32_t* Data() noexcept { return cells_.data(); }
  const int32_t* Data() const noexcept { return cells_.data(); }

  // Holds `rows` rows: those kept keep their fields, added ones are zero.
  void Resize(int32_t rows) {
    if (rows < 0) throw sys::OverflowException(u"Arithmetic operation resulted in an overflow.");
    cells_.resize(static_cast<size_t>(rows) * WIDTH);
    rows_ = rows;
  }

  // Rows 0 to n - 1 become, in order, the rows from(0) to from(n - 1) (each
  // a row below n, each named once); they are copied into a second block
  // that then takes the first's place. The rows from n on are left as
  // spare rows, their fields unspecified, and Length() stays.
  template <class From>
  void Gather(int32_t n, From from) {
    if (n < 0 || n > rows_) sys::ThrowIndexOutOfRange();
    spare_.resize(cells_.size());
    const int32_t* src = cells_.data();
    int32_t* dst = spare_.data();
    for (int32_t k = 0; k < n; ++k) {
      std::memcpy(dst + static_cast<size_t>(k) * WIDTH, src + static_cast<size_t>(from(k)) * WIDTH,
                  sizeof(int32_t) * WIDTH);
    }
    cells_.swap(spare_);
  }

 private:
  void Check(int32_t i) const {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(rows_)) sys::ThrowIndexOutOfRange();
  }

  int32_t rows_ = 0;
  std::vector<int32_t> cells_;
  // The block Gather copies into, as long as cells_ after it.
  std::vector<int32_t> spare_;
};

struct SceneState {
  using FormPtr = std::shared_ptr<orvel::FormBase>;
  using EffectPtr = std::shared_ptr<Effect>;
  // The room objects of the pub scene.
  std::vector<std::shared_ptr<RoomObject>> pubObjects_;
  static constexpr int32_t ZLIST_NORMAL = 0;
  static constexpr int32_t ZLIST_OFFSCREEN1 = 1;
  static constexpr int32_t ZLIST_OFFSCREEN2 = 2;
  static constexpr int32_t ZLIST_TMP = 3;
  static constexpr int32_t ZLIST_FUKIDASHI = 4;
  static constexpr int32_t ZLIST_END = 5;
  // Per list, the objects that records of types 22 and 28 name by their
  // position; each is made by the first clearing of its list and emptied,
  // keeping its capacity, with its list.
  sys::Array<std::shared_ptr<orvel::FastVector<sys::ObjectPtr>>> gameObjectArguments_ =
      sys::Array<std::shared_ptr<orvel::FastVector<sys::ObjectPtr>>>(ZLIST_END);
  // The list DrawZSortObjects is drawing, whose argument vector its
  // records name.
  int32_t drawZList_ = 0;
  orvel::Canvas* canvas_ = nullptr;
  String platform_;
  FormPtr frmBoot_;
  FormPtr frmTitle_;
  FormPtr frmGame_;
  FormPtr frmField_;
  FormPtr frmBattle_;
  FormPtr frmRunway_;
  bool takeEnding_ = false;
  // The sprite-bank sets the draw records draw from; resCom_ holds the
  // fonts, icons and frames of the interface.
  std::shared_ptr<orvel::ResourceManager> resCom_;
  std::shared_ptr<orvel::ResourceManager> resBody_;
  std::shared_ptr<orvel::ResourceManager> resGame_;
  std::shared_ptr<orvel::ResourceManager> resPub_;
  std::shared_ptr<orvel::ResourceManager> resHangar_;
  std::shared_ptr<orvel::ResourceManager> resBattle_;
  std::shared_ptr<orvel::ResourceManager> resField_;
  std::shared_ptr<orvel::ResourceManager> resMapChip_;
  std::shared_ptr<orvel::ResourceManager> resStage_;
  std::shared_ptr<orvel::ResourceManager> resRunway_;
  std::shared_ptr<orvel::ResourceManager> resAirplane_;
  std::shared_ptr<orvel::ResourceManager> resParts_;
  std::shared_ptr<orvel::ResourceManager> resBullet_;
  std::shared_ptr<orvel::ResourceManager> resEffect_;
  // The draw lists: records in use per list, the records (kept for reuse,
  // growing by 10), and the sort keys and order of the list being sorted.
  IntArray gameObjectSize_ = IntArray(ZLIST_END);
  Array<DrawRecords> gameObjects_;
  LongArray gameObjectDepth_ = LongArray(0);
  // The sort's second key buffer, as long as gameObjectDepth_.
  LongArray gameObjectDepthSwap_ = LongArray(0);

  std::vector<int32_t> gameObjectBuckets_;
  IntArray drawMoney_tmp1 = IntArray(20);
  IntArray drawMoney_tmp2 = IntArray(20);
  // The sound set: one clip per RESSOUND_ id.
  std::shared_ptr<orvel::ResourceManager> resSound_;
  int32_t bgm_ = -1;
  int32_t oldBgmId_ = -1;
  // Per sound id, the order of its latest request this frame (0 none) and
  // the clock time of its last granted request.
  IntArray playSeTable_ = IntArray(GameConstants::RESSOUND_END);
  LongArray playSeTime_ = LongArray(GameConstants::RESSOUND_END);
  int32_t playSeCount_ = 0;
  IntArray playSeFinalTable_;
  // Bit b set: calendar bonus b is active.
  int32_t calendarBonus_ = 0;
  String scriptArgStrings_;
  IntArray scriptArgInts_;
  // Arguments the base screen's scripts read: a pilot, an evaluation, a
  // visit's money and satisfaction; the base screen clears them to -1 at the
  // start of each logic update.
  int32_t scriptArgCharacter_ = -1;
  int32_t scriptArgEstimation_ = 0;
  int32_t scriptArgVisitMoney_ = -1;
  int32_t scriptArgVisitSatisfaction_ = -1;
  // The arena battle's outcome handed to the result screen; -1 outside it.
  int32_t battleArenaResult_ = -1;
  IntArray fukidashiHideFrame_ = IntArray(GameConstants::FUKIDASHI_END);
  int32_t scriptNesting_ = 0;
  // Effects age in update frames. Screen effects (AddEffectSurplus and its
  // kin) are drawn straight in screen coordinates.
  std::vector<IntArray> effect_;
  // Effect objects: trees of Effect, whose pieces queue draw records of
  // type 24 naming an entry of effectObjectBuffer_.
  std::vector<EffectPtr> effectObjects_;
  // The effects that queued a record this frame; record type 24 names one
  // by its position.
  std::vector<EffectPtr> effectObjectBuffer_;
  std::vector<std::shared_ptr<EffectEvent>> effectEvents_;
  std::vector<std::shared_ptr<Viewport>> viewportList_;
  // The fighters the renderer draws, found by the records' ids.
  std::vector<std::shared_ptr<Fighter>> fighters_;
  // 3D effect records (EFF3DP_*): each becomes an ordinary record of list
  // 0, projected through the camera of a perspective view.
  std::vector<IntArray> objects_;
  // Every bullet in flight, from Bullet::Shot until the battle's bullet pass
  // removes it.
  std::vector<std::shared_ptr<class Bullet>> bullets_;
  // Every piece is drawn at the anchor plus its offset, mirrored by its own
  // flags (flip mode for that piece only); pieces with a negative image
  // number are skipped, and so is a piece whose image is missing.
  using ImageTable = sys::Array<std::shared_ptr<orvel::Image>>;
  // The outline work images, replaced by larger ones when a figure needs
  // more room, never shrunk.
  std::shared_ptr<orvel::Image> imgOutline1_;
  std::shared_ptr<orvel::Image> imgOutline2_;
  std::shared_ptr<orvel::ResourceManager> resHead_;
  std::shared_ptr<orvel::ResourceManager> resCap_;
  std::shared_ptr<orvel::ResourceManager> resResident_;
  // One aircraft drawn outside the scenes, kept while it is drawn every
  // frame or every second frame.
  struct FighterCache {
    std::shared_ptr<AirplaneData> Data;
    std::shared_ptr<game::Airplane> Airplane;
    int32_t CoordType = 0;
    int32_t Color = 0;
    int32_t Pattern = 0;
    std::shared_ptr<Character> Pilot;
    int32_t Scale = 100;
    bool Shadow = false;
    int32_t Dir = 0;
    bool RenderArms = false;
    // The aircraft's weapon row when the entry was made; absent for model
    // entries.
    std::optional<std::vector<std::shared_ptr<Parts>>> Arms;
    std::shared_ptr<game::Fighter> Fighter;
    int32_t LastAccess = 0;
  };
  std::shared_ptr<orvel::ResourceManager> resCreature_;
  std::vector<FighterCache> fighterCache_;
  // [image number][colour]: archive entry names (a single one for a model
  // painted one way) and the images loaded from them.
  sys::Array<StringArray> airplaneImageFiles_ = sys::Array<StringArray>(0);
  sys::Array<ImageTable> airplaneImages_ = sys::Array<ImageTable>(0);
  // [image number][colour]: a load while drawing failed; drawing does not
  // try again until UpdateAirplaneImages.
  std::vector<std::vector<bool>> airplaneImageFailed_;
  struct EmblemEntry {
    std::shared_ptr<orvel::Image> image;
    std::array<int32_t, 6> key;
  };
  std::vector<EmblemEntry> emblemBuffer_;
  // The decorations (awards) and their display case.
  std::shared_ptr<orvel::ResourceManager> resDeco_;
  bool showSave_ = false;
  int32_t showSaveFrame_ = 0;
  std::shared_ptr<Field> field_;
  // The other team the party meets on the challenge field, while the
  // contact screen is open.
  std::shared_ptr<OtherTeam> challengeContact_;
  std::shared_ptr<orvel::ResourceManager> resConnect_;
  // One step per drawn connecting sign.
  int32_t connectFrame_ = 0;
  // The pop-up of the last combo: {frame, addition, then (type, value) of
  // the played card and the cards it continued}; null for none.
  IntArray auraGaugeUpCardInfo_;
  std::shared_ptr<orvel::ResourceManager> resBilling_;
  std::shared_ptr<orvel::ResourceManager> resLottery_;
  // The lobby's and the arena log's sprite banks, released when those
  // screens close.
  std::shared_ptr<orvel::ResourceManager> resLobby_;
  std::shared_ptr<orvel::ResourceManager> resResult_;
  // By image number; null slots are not loaded.
  ImageTable creatureImages_ = ImageTable(0);
  // By model index: null no shape, empty the default name.
  StringArray airplaneShapeFiles_ = StringArray(0);
  StringArray creatureShapeFiles_ = StringArray(0);
  Array<std::shared_ptr<ShapeData>> airplaneShape_ = Array<std::shared_ptr<ShapeData>>(0);
  Array<std::shared_ptr<ShapeData>> creatureShape_ = Array<std::shared_ptr<ShapeData>>(0);
  std::vector<IntArray> vapourList_;
  std::vector<IntArray> vapourBuffer_;
  // A return to the title asks for AllInit.
  bool reservedAllInit_ = false;
  // The picture of the screen that hands over to the battle screen, shown
  // while the battle opens; none outside that hand-over.
  std::shared_ptr<orvel::Image> imgOffScreen_;
  // The consorts of the current sortie; null without one.
  Array<std::shared_ptr<Character>> consortList_;
  // The friend counts of the player's team and of the consort's team for
  // the sortie's result; -1 when not known.
  int32_t advMyFriendNum_ = -1;
  int32_t advConsortFriendNum_ = -1;
  // The other players' teams of a challenge stage, 4 pilot slots each (an
  // empty slot holds none).
  Array<Array<std::shared_ptr<Character>>> challengeOtherTeams_ = Array<Array<std::shared_ptr<Character>>>(0);
  // The four panels under the battle and field map views, made by those
  // screens' set-up; a slot without a panel is null.
  std::array<std::shared_ptr<StatusBox>, 4> statusBox_{};
  // The boot screen's own pack ("load.dat"), disposed when the boot ends, and
  // the title screen's pack (record 20).
  std::shared_ptr<orvel::ResourceManager> resLoad_;
  std::shared_ptr<orvel::ResourceManager> resTitle_;
  // Per sprite bank of resBody_: the head height of that body.
  IntArray bodyHeadHeight_ = IntArray(0);
  // The people's body and head pictures, one slot per sprite bank (empty
  // until drawn).
  ImageTable imgBody_ = ImageTable(100);
  ImageTable imgHead_ = ImageTable(100);
  // The stage images' file names and their slots (empty until used).
  StringArray stageImageFiles_ = StringArray(0);
  ImageTable stageImages_ = ImageTable(0);
  // The creature images' file names ("" where the default image stands).
  StringArray creatureImageFiles_ = StringArray(0);
};

}  // namespace game

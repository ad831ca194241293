#pragma once
// What the screens, the drawing, the sound and the running scripts keep
// between frames: the long-lived screens, the sprite-bank sets and loaded
// pictures, the depth-sorted draw lists, effects, the status panels and the
// arguments of the scripts that run. None of it is saved.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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
class RoomObject;
class StatusBox;
class Viewport;
struct EffectEvent;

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
  Array<IntTable> gameObjects_;
  LongArray gameObjectDepth_ = LongArray(0);
  // The sort's second key buffer, as long as gameObjectDepth_.
  LongArray gameObjectDepthSwap_ = LongArray(0);
  IntTable gameObjectSorted_ = IntTable(0);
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
  std::shared_ptr<orvel::ResourceManager> resConnect_;
  // One step per drawn connecting sign.
  int32_t connectFrame_ = 0;
  // The pop-up of the last combo: {frame, addition, then (type, value) of
  // the played card and the cards it continued}; null for none.
  IntArray auraGaugeUpCardInfo_;
  std::shared_ptr<orvel::ResourceManager> resBilling_;
  std::shared_ptr<orvel::ResourceManager> resLottery_;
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

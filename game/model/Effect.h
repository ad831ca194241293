#pragma once
// An effect object: a tree of sprite and shape images played from an effect
// record or from an effect script handed over directly. Each update advances
// the update count; the frame is count / W (W the product of wait + 1 over
// the effect and its parents), held below the frame length. When the frame
// changes the script's elements of that key frame fire: type 0 starts a
// child effect (whose command rows animate the child), any other raises an
// effect event. Command rows ease a parameter over their update counts and
// add their change to it each count, so several rows and the speeds act on
// one parameter at once.
//
// Positions are relative to the parent (and to the fighter, unless the
// effect is FLAG_REF_ONLY); Render adds them up into scene space and queues
// one record of type 24 per visible image.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "game/data/EffectData.h"

namespace game {

using IntArray = sys::Array<int32_t>;

class Effect;
class Fighter;
class Viewport;

// An event raised by an element of a type other than 0.
struct EffectEvent {
  static constexpr int32_t ID_UNLOCK = 1;
  static constexpr int32_t ID_SILHOUETTE = 2;
  static constexpr int32_t ID_SHAKE = 3;
  static constexpr int32_t ID_REACTION = 4;

  std::shared_ptr<Fighter> fighter_;
  std::shared_ptr<Effect> effect_;
  int32_t id_ = 0;
  sys::Array<int32_t> arg_ = sys::Array<int32_t>(0);
  int32_t frame_ = 0;
};

class Effect : public std::enable_shared_from_this<Effect> {
 public:
  static constexpr int32_t PARAM_X = 0;
  static constexpr int32_t PARAM_Y = 1;
  static constexpr int32_t PARAM_H = 2;
  static constexpr int32_t PARAM_VX = 3;
  static constexpr int32_t PARAM_VY = 4;
  static constexpr int32_t PARAM_VH = 5;
  static constexpr int32_t PARAM_DEPTH = 6;
  static constexpr int32_t PARAM_NDEPTH = 7;
  static constexpr int32_t PARAM_ROTATE = 8;
  static constexpr int32_t PARAM_ALPHA = 9;
  static constexpr int32_t PARAM_SCALE_X = 10;
  static constexpr int32_t PARAM_SCALE_Y = 11;
  static constexpr int32_t PARAM_END = 15;

  // The frame length of an endless effect.
  static constexpr int32_t ENDLESS_LENGTH = 72000;

  using Event = EffectEvent;
  using EventPtr = std::shared_ptr<Event>;

  Effect();

  // An effect of a record (parameters reset, then the record's depth,
  // opacity, frame step, damping, fall, frame length, flags and base
  // rotation; an image record's image).
  void Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
            const EffectDataPtr& data);
  // The same for a script given directly: script holds this effect's own
  // command rows (row 0, the head, is skipped) and effectScript the elements
  // it plays, the record's script when null. Either may be null.
  void Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
            const EffectDataPtr& data, const sys::Array<IntArray>& script, const EffectScript& effectScript);

  bool Check(int32_t bit) const { return (flag_ & bit) != 0; }
  // One update frame: the delay first, then the count, frame, command rows,
  // movement and children. True when the effect has finished.
  bool Update();
  // Fires the elements of the current frame (once per frame) and applies the
  // command rows at the current count.
  void ExecuteScript();
  // Queues the images of the tree that belong to view once the delay is over.
  void Render(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  // The root of the tree.
  Effect& GetTopEffect();
  // W: the product of wait + 1 over this effect and its parents.
  int32_t GetFrameStep() const;
  int32_t GetFrame() const { return frame_; }
  int32_t GetCount() const { return count_; }
  int32_t GetFrameLength() const { return frameLength_; }
  const std::vector<std::shared_ptr<Effect>>& GetChildren() const { return children_; }

  bool alive_ = true;
  std::shared_ptr<Viewport> view_;
  std::shared_ptr<Fighter> fighter_;
  int32_t flag_ = 0;
  int32_t id_ = -1;
  int32_t delay_ = 0;
  float baseRotate_ = 90;
  EffectDataPtr data_;
  IntArray image_;
  // The text of a banner image (a skill's banner carries the skill's name).
  String arg_;
  Effect* parent_ = nullptr;
  std::array<float, PARAM_END> param_{};
  int32_t wait_ = 0;
  int32_t resistance_ = 0;
  int32_t fallRapid_ = 0;

 private:
  void reset();
  void applyRows();
  void fire(const IntArray& head, const sys::Array<IntArray>& element);
  void move();
  // Scene point, depth, rotation, scale and opacity of the tree so far.
  struct World {
    float x = 0, y = 0, h = 0, depth = 0, rotate = 0, scaleX = 1, scaleY = 1, alpha = 1;
  };
  World world() const;
  void render(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);

  sys::Array<IntArray> rows_ = sys::Array<IntArray>(0);
  EffectScript script_ = EffectScript(0);
  std::vector<std::shared_ptr<Effect>> children_;
  // The eased value each row gave at the previous count.
  std::vector<float> rowLast_;
  int32_t count_ = 0;
  int32_t frame_ = 0;
  int32_t firedFrame_ = -1;
  int32_t frameLength_ = 1;
  bool endless_ = false;
};

using EffectPtr = std::shared_ptr<Effect>;

}  // namespace game

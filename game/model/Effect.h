#pragma once
// An effect object: a tree of nodes in a viewport, each showing an image or
// an animation of the effect bank, played from an effect record or from an
// effect script handed over directly. Each update advances the update count;
// the frame is count / W (W the product of wait + 1 over the node and its
// parents), held below the frame length. When the frame changes the script's
// elements of that key frame fire: type 0 starts a child node (whose command
// rows animate it), any other raises an effect event. Command rows ease a
// parameter over their update counts and add their change to it each count,
// so several rows and the speeds act on one parameter at once.
//
// Positions are relative to the parent, or for a root to the unit it is
// bound to (unless FLAG_REF_ONLY). A child of a record with air resistance,
// gravity or a fixed rotation is cut loose into world space: it becomes a
// root of AppData's effect list that its spawner keeps in independents_
// until it dies. Render works out the world transform of the tree and
// queues one record of type 24 per visible image.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "game/data/EffectData.h"

namespace orvel {
class Graphics;
}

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

// An affine transform of (x, height, depth row) points.
struct EffectTransform {
  // Rows of [linear 3 x 3 | translation].
  std::array<std::array<float, 4>, 3> m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

  void Translate(float x, float h, float y);
  void Scale(float sx, float sh);
  // Turns clockwise on the screen (about the axis (0, 0, -1)) by degrees.
  void Rotate(float degrees);
  std::array<float, 3> Origin() const { return {m[0][3], m[1][3], m[2][3]}; }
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
  static constexpr int32_t PARAM_INERTIAL_X = 12;
  static constexpr int32_t PARAM_INERTIAL_Y = 13;
  static constexpr int32_t PARAM_INERTIAL_H = 14;
  static constexpr int32_t PARAM_END = 15;

  // The frame length an endless node counts with.
  static constexpr int32_t ENDLESS_LENGTH = 72000;
  // The depth offset of a shape image, which is drawn above everything.
  static constexpr int32_t SHAPE_DEPTH = 1000000000;

  using Event = EffectEvent;
  using EventPtr = std::shared_ptr<Event>;

  // The id the next node takes.
  static int32_t NUMBER;

  Effect() : Effect(nullptr) {}
  explicit Effect(Effect* parent);

  // A node of a record (parameters reset, then the record's depth,
  // opacity, blend, frame step, damping, fall, frame length, flags and base
  // rotation; an image record's image), playing the record's script.
  void Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
            const EffectDataPtr& data) {
    Init(view, fighter, data, sys::Array<IntArray>());
  }
  // The same with script, the element that made the node: its head (row 0,
  // whose cell 3 is a frame length when given) and its command rows.
  void Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
            const EffectDataPtr& data, const sys::Array<IntArray>& script);
  // The same playing effectScript, the record's script when null.
  void Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
            const EffectDataPtr& data, const sys::Array<IntArray>& script, const EffectScript& effectScript);

  // Adds a child node of the record made by the script element; a child
  // that moves on its own is cut loose into world space (see above).
  std::shared_ptr<Effect> AddEffect(const std::shared_ptr<Viewport>& view, const EffectDataPtr& data,
                                    const sys::Array<IntArray>& script);
  // Fires the elements of the current frame (once per frame) and applies the
  // command rows at the current count.
  void ExecuteScript();
  // One update frame: the delay first, then the count, frame, speeds,
  // movement, children and script. True when the node has ended.
  bool Update();

  void UpdateWorldTransform();
  void UpdateWorldTransform(const EffectTransform& transform, int32_t depth, float rotate, float scaleX,
                            float scaleY);
  // Queues the images of the tree when it belongs to view and its delay is
  // over.
  void Render(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  void Render(int32_t ofsX, int32_t ofsY);
  // Draws the tree alone through depth list 0.
  void Draw(orvel::Graphics& g, const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  // A node with any of the flag bits moves by (dx, dy, dh); its children
  // move with it whatever their own bits.
  void Move(int32_t dx, int32_t dy, int32_t dh, int32_t flag);

  // The root of the tree.
  Effect& GetTopEffect();
  bool Check(int32_t bit) const { return (flag_ & bit) != 0; }
  // Some ancestor has a bit of bit.
  bool CheckParent(int32_t bit) const;
  // W - 1.
  int32_t GetWait() const { return GetFrameStep() - 1; }
  // W: the product of wait + 1 over this node and its parents.
  int32_t GetFrameStep() const;
  int32_t GetFrame() const { return frame_; }
  int32_t GetCount() const { return count_; }
  // ENDLESS_LENGTH for an endless node.
  int32_t GetFrameLength() const {
    return frameLength_ == EffectData::FRAMELENGTH_ENDLESS ? ENDLESS_LENGTH : frameLength_;
  }
  // Lets a started effect end after length frames (a crater fading).
  void SetFrameLength(int32_t length) { frameLength_ = length; }
  const std::vector<std::shared_ptr<Effect>>& GetChildren() const { return children_; }
  const std::vector<std::shared_ptr<Effect>>& GetIndependents() const { return independents_; }

  int32_t id_ = -1;
  EffectDataPtr data_;
  IntArray image_;
  std::shared_ptr<Viewport> view_;
  // The unit a root is bound to; children reach it through their root.
  std::shared_ptr<Fighter> fighter_;
  std::array<float, PARAM_END> param_{};
  int32_t alphaBlend_ = EffectData::BLEND_HARF;
  int32_t wait_ = 0;
  int32_t flag_ = 0;
  int32_t resistance_ = 0;
  int32_t fallRapid_ = 0;
  bool alive_ = true;
  int32_t delay_ = 0;
  float baseRotate_ = 90;
  // The text of a banner image (a skill's banner carries the skill's name).
  String arg_;
  IntArray option_;
  bool visible_ = true;
  // Null for a root.
  Effect* parent_ = nullptr;

  EffectTransform trans_;
  float wtX_ = 0, wtY_ = 0, wtH_ = 0;
  int32_t wtDepth_ = 0;
  float wtRotate_ = 0, wtScaleX_ = 100, wtScaleY_ = 100;

 private:
  void reset();
  void applyRows();
  void fire(const IntArray& head, const sys::Array<IntArray>& element);
  bool movesOnItsOwn() const;
  void cutLoose(const std::shared_ptr<Effect>& child);
  // The frame length the frame counter holds below.
  int32_t countLength() const;

  EffectScript effectScript_;
  sys::Array<IntArray> script_;
  std::vector<std::shared_ptr<Effect>> children_;
  std::vector<std::shared_ptr<Effect>> independents_;
  int32_t count_ = 0;
  int32_t frame_ = 0;
  int32_t qframe_ = -1;
  int32_t frameLength_ = EffectData::FRAMELENGTH_AUTO;
};

using EffectPtr = std::shared_ptr<Effect>;

}  // namespace game

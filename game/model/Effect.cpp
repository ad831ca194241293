/*
 * Steps a tree of effect nodes through time and works out where each one stands in the world. Init
 * resets a node and loads its settings but runs no script; AddEffect runs a child's first frame at
 * once, and Update runs the script after moving the node. Script elements can add children, which
 * are updated and transformed through their parent, or raise events through AppData. A child that
 * moves by itself is turned into a root: its world values become its own parameters, so a
 * transform pass over the whole tree has to come first.
 */
#include "game/model/Effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

int32_t Effect::NUMBER = 0;

namespace {

bool HasRows(const sys::Array<IntArray>& rows) { return !rows.IsNull() && rows.Length() > 0; }

// The frame count of a bank of the effect set, 0 without one.
int32_t EffectBankFrames(int32_t bank) {
  const auto& res = AppData::GetInstance().resEffect_;
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return 0;
  return res->seb[bank]->GetMaxFrame();
}

float R(float v) { return static_cast<float>(AppData::RoundFloat(v)); }

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// (x, h) turned clockwise on the screen by degrees.
std::array<float, 2> Turn(float x, float h, float degrees) {
  // Height points up, so (1, 0) turned by 90 gives (0, -1): right becomes down.
  const float s = std::sin(Radians(degrees)), c = std::cos(Radians(degrees));
  return {x * c + h * s, -x * s + h * c};
}

}  // namespace

// --- transform -----------------------------------------------------------------

void EffectTransform::Translate(float x, float h, float y) {
  // The shift is along the local axes, so earlier scaling and turning affect it: after Scale(2, 1)
  // a shift of 5 in x moves the origin by 10.
  for (auto& row : m) row[3] += row[0] * x + row[1] * h + row[2] * y;
}

void EffectTransform::Scale(float sx, float sh) {
  for (auto& row : m) {
    row[0] *= sx;
    row[1] *= sh;
  }
}

void EffectTransform::Rotate(float degrees) {
  const float s = std::sin(Radians(degrees)), c = std::cos(Radians(degrees));
  // Post-multiplying by the turn: local x goes to (c, -s), local h to (s, c).
  for (auto& row : m) {
    // Both new cells need both old values, so these are copied before either is overwritten.
    const float a = row[0], b = row[1];
    row[0] = a * c - b * s;
    row[1] = a * s + b * c;
  }
}

// --- set-up ----------------------------------------------------------------------

Effect::Effect(Effect* parent) : parent_(parent) {
  id_ = NUMBER;
  NUMBER += 1;
  reset();
}

// Leaves id_, parent_, view_, fighter_, arg_ and option_ alone; Init sets the view and fighter
// itself.
void Effect::reset() {
  param_.fill(0);
  param_[PARAM_ALPHA] = 255;
  param_[PARAM_SCALE_X] = 100;
  param_[PARAM_SCALE_Y] = 100;
  alive_ = true;
  visible_ = true;
  data_.reset();
  image_ = IntArray();
  alphaBlend_ = EffectData::BLEND_HARF;
  wait_ = resistance_ = fallRapid_ = 0;
  flag_ = 0;
  delay_ = 0;
  baseRotate_ = 90;
  effectScript_ = EffectScript();
  script_ = sys::Array<IntArray>();
  children_.clear();
  independents_.clear();
  count_ = frame_ = 0;
  // Below the first frame 0, so elements with key frame 0 fire on the first run of the script.
  qframe_ = -1;
  frameLength_ = EffectData::FRAMELENGTH_AUTO;
}

void Effect::Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                  const EffectDataPtr& data, const sys::Array<IntArray>& script) {
  Init(view, fighter, data, script, EffectScript());
}

void Effect::Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                  const EffectDataPtr& data, const sys::Array<IntArray>& script, const EffectScript& effectScript) {
  reset();
  fighter_ = fighter;
  view_ = view;
  data_ = data;
  effectScript_ = !effectScript.IsNull() ? effectScript : data ? data->effectScript_ : EffectScript();
  script_ = script;
  if (data) {
    param_[PARAM_DEPTH] = static_cast<float>(data->depth_);
    param_[PARAM_ALPHA] = static_cast<float>(data->alpha_);
    alphaBlend_ = data->alphaBlend_;
    wait_ = data->wait_;
    resistance_ = data->resistance_;
    fallRapid_ = data->fallRapid_;
    frameLength_ = data->frameLength_;
    flag_ = data->flag_;
    baseRotate_ = static_cast<float>(data->baseRotate_);
    if (data->fixedRotate_) param_[PARAM_ROTATE] = baseRotate_;
    // An image record keeps its image in row 0 of its first element. An empty row is refused
    // because later code reads image_[0] after a null check alone.
    if (data->type_ == EffectData::TYPE_IMAGE && !effectScript_.IsNull() && effectScript_.Length() > 0 &&
        HasRows(effectScript_[0]) && !effectScript_[0][0].IsNull() && effectScript_[0][0].Length() > 0) {
      image_ = effectScript_[0][0];
    }
  }
  // Comes before the automatic length is resolved, so a head cell holding FRAMELENGTH_AUTO is
  // worked out below as well.
  if (HasRows(script_) && !script_[0].IsNull() && script_[0].Length() > 3) frameLength_ = script_[0][3];
  if (frameLength_ == EffectData::FRAMELENGTH_AUTO) {
    if (!image_.IsNull()) {
      frameLength_ = image_[0] == EffectData::IMGTYPE_SEB && image_.Length() > 1 ? EffectBankFrames(image_[1]) : 0;
    } else {
      // A script given without a record lasts as long as its elements too.
      frameLength_ = EffectData::GetScriptFrameLength(effectScript_);
    }
  }
}

// --- tree ---------------------------------------------------------------------------

Effect& Effect::GetTopEffect() {
  Effect* e = this;
  while (e->parent_ != nullptr) e = e->parent_;
  return *e;
}

bool Effect::CheckParent(int32_t bit) const {
  for (const Effect* e = parent_; e != nullptr; e = e->parent_) {
    if (e->Check(bit)) return true;
  }
  return false;
}

// Wait 1 under a parent of wait 2 gives 2 * 3 = 6 updates per frame. A negative wait counts as a
// step of 1. Stopping at ENDLESS_LENGTH also keeps the product from overflowing on a deep tree.
int32_t Effect::GetFrameStep() const {
  int64_t w = 1;
  for (const Effect* e = this; e != nullptr; e = e->parent_) {
    w *= std::max(e->wait_ + 1, 1);
    if (w > ENDLESS_LENGTH) return ENDLESS_LENGTH;  // a step longer than any effect
  }
  return static_cast<int32_t>(w);
}

// At least 1, so that the last frame, length - 1, is never negative.
int32_t Effect::countLength() const {
  return frameLength_ == EffectData::FRAMELENGTH_ENDLESS ? ENDLESS_LENGTH : std::max(frameLength_, 1);
}

bool Effect::movesOnItsOwn() const { return resistance_ > 0 || fallRapid_ != 0 || (data_ && data_->fixedRotate_); }

std::shared_ptr<Effect> Effect::AddEffect(const std::shared_ptr<Viewport>& view, const EffectDataPtr& data,
                                          const sys::Array<IntArray>& script) {
  auto child = std::make_shared<Effect>(this);
  // The child gets no fighter; events find it through the root. Init clears the flags, so FLAG_2D
  // can be inherited only afterwards.
  child->Init(view_, nullptr, data, script);
  child->flag_ |= flag_ & EffectData::FLAG_2D;
  children_.push_back(child);
  // Runs before the child is cut loose, so that positions and speeds set by its command rows at
  // count 0 are carried into world space.
  child->ExecuteScript();
  if (child->movesOnItsOwn()) cutLoose(child);
  return child;
}

void Effect::cutLoose(const std::shared_ptr<Effect>& child) {
  Effect& root = GetTopEffect();
  // Fills the child's wt values, which are read below. The child must still be in children_ here,
  // as the pass reaches it through its parent.
  root.UpdateWorldTransform();
  const bool bound = root.fighter_ && !root.Check(EffectData::FLAG_REF_ONLY);
  if (bound) root.fighter_->effectMoveBuffer_.push_back(child);
  auto& p = child->param_;
  p[PARAM_X] = child->wtX_;
  p[PARAM_Y] = child->wtY_;
  p[PARAM_H] = child->wtH_;
  p[PARAM_ROTATE] = child->wtRotate_ + baseRotate_;
  p[PARAM_SCALE_X] = std::fabs(child->wtScaleX_);
  p[PARAM_SCALE_Y] = std::fabs(child->wtScaleY_);
  // The share of the depth row is taken out because UpdateWorldTransform adds PARAM_Y * 200 again,
  // which lets the depth follow movement along y. With wtDepth_ 1300 and y 5, 300 is stored.
  p[PARAM_NDEPTH] = static_cast<float>(child->wtDepth_) - p[PARAM_Y] * 200;
  if (data_) {
    const auto v = Turn(p[PARAM_VX], p[PARAM_VH], p[PARAM_ROTATE] - baseRotate_);
    p[PARAM_VX] = v[0];
    p[PARAM_VH] = v[1];
  }
  // Added after the turn above, so the fighter's movement itself is not turned.
  if (bound) {
    const auto m = root.fighter_->GetMoveVector();
    p[PARAM_VX] += m[0];
    p[PARAM_VY] += m[1];
    p[PARAM_VH] += m[2];
  }
  // Must precede clearing parent_, which GetFrameStep walks. A child of wait 1 under a parent of
  // wait 2 gets wait 5 and keeps its step of 6.
  child->wait_ = child->GetFrameStep() - 1;
  child->parent_ = nullptr;
  // The fighter's position is already in the parameters; the flag stops UpdateWorldTransform from
  // adding it a second time. fighter_ is still set below for the events the child raises.
  child->flag_ |= EffectData::FLAG_REF_ONLY;
  child->fighter_ = root.fighter_;
  AppData::GetInstance().effectObjects_.push_back(child);
  // The reference passed in must not be an element of children_, or it would refer to the erased
  // slot; AddEffect passes its own local pointer.
  children_.erase(std::find(children_.begin(), children_.end(), child));
  independents_.push_back(child);
}

// --- script and update ------------------------------------------------------------

void Effect::ExecuteScript() {
  if (delay_ > 0) return;
  const bool runsElements = !data_ || data_->type_ == EffectData::TYPE_SCRIPT;
  // qframe_ holds the highest frame already run. If a wait row raises the step from 2 to 4 at
  // count 12, the frame drops from 6 to 3, and nothing fires again until frame 7.
  if (!effectScript_.IsNull() && runsElements && frame_ > qframe_) {
    qframe_ = frame_;
    for (int32_t i = 0; i < effectScript_.Length(); ++i) {
      const sys::Array<IntArray>& element = effectScript_[i];
      if (!HasRows(element)) continue;
      const IntArray& head = element[0];
      if (head.IsNull() || head.Length() <= EffectData::SCRELEM_ID) continue;
      if (head[EffectData::SCRELEM_KEYFRAME] == frame_) fire(head, element);
    }
  }
  // Outside the frame test, because rows ease on every update count, not just when the frame
  // changes.
  applyRows();
}

void Effect::fire(const IntArray& head, const sys::Array<IntArray>& element) {
  AppData& app = AppData::GetInstance();
  const int32_t id = head[EffectData::SCRELEM_ID];
  if (head[EffectData::SCRELEM_TYPE] == 0) {
    const EffectDataPtr data = RecordAt(app.effectData_, id);
    if (!data) return;  // a table without the record: nothing to start
    // AddEffect runs the child's frame 0 at once, so a record that starts itself there would
    // recurse without end. The whole parent chain is searched, which also catches loops through
    // other records.
    for (const Effect* e = this; e != nullptr; e = e->parent_) {
      if (e->data_ && e->data_->id_ == id) return;  // a record that starts itself again
    }
    AddEffect(nullptr, data, element);
    return;
  }
  auto evt = std::make_shared<Event>();
  evt->fighter_ = GetTopEffect().fighter_;
  // Needs the node to be owned by a shared_ptr already.
  evt->effect_ = shared_from_this();
  evt->id_ = id;
  // The arguments are the cells from 3 on: a head of 5 cells gives 2, one of 3 or fewer gives an
  // empty array.
  const int32_t n = std::max(head.Length() - 3, 0);
  evt->arg_ = IntArray(n);
  for (int32_t k = 0; k < n; ++k) evt->arg_[k] = head[3 + k];
  evt->frame_ = frame_;
  // Queued only when OnEffectEvent returns false.
  if (!app.OnEffectEvent(evt)) app.AddEffectEvent(evt);
}

void Effect::applyRows() {
  if (script_.IsNull()) return;
  // Read once, so a wait row that changes wait_ in this pass affects the step from the next count
  // on.
  const int64_t w = GetFrameStep();
  const int64_t nodeLast =
      frameLength_ == EffectData::FRAMELENGTH_ENDLESS ? ENDLESS_LENGTH : static_cast<int64_t>(frameLength_) - 1;
  for (int32_t i = 1; i < script_.Length(); ++i) {
    const IntArray& row = script_[i];
    if (row.IsNull() || row.Length() <= EffectData::SCRP_LAST_FRAME) continue;
    const int32_t cmd = row[EffectData::SCRP_COMMAND];
    if (cmd < 0 || cmd >= static_cast<int32_t>(EffectData::SCRCMDTOPARAM.size())) continue;
    if (cmd == EffectData::SCRCMD_ROTATE && data_ && data_->fixedRotate_) continue;
    const int64_t last = row[EffectData::SCRP_LAST_FRAME] == -1 ? nodeLast : row[EffectData::SCRP_LAST_FRAME];
    // Frames become update counts, with the last frame included in full: at step 3, frames 2 to 4
    // cover counts 6 to 14.
    const int64_t n = w * row[EffectData::SCRP_BEGIN_FRAME];
    const int64_t e = w * (last + 1) - 1;
    // The start count is let through even when e lies before n, so such a row still sets its value
    // once.
    if (count_ < n || (count_ != n && count_ > e)) continue;
    const float easing = row.Length() > EffectData::SCRP_EASING ? static_cast<float>(row[EffectData::SCRP_EASING]) : 0;
    const auto v0 = static_cast<float>(row[EffectData::SCRP_BEGIN_VALUE]);
    const auto v1 = static_cast<float>(row[EffectData::SCRP_LAST_VALUE]);
    const auto length = static_cast<float>(e - n);
    const auto at = static_cast<float>(count_ - n);
    const float prev = orvel::Graph::Easing(v0, v1, length, at - 1, easing);
    const float cur = orvel::Graph::Easing(v0, v1, length, at, easing);
    if (cmd == EffectData::SCRCMD_WAIT) {
      wait_ = sys::ToInt(cur + 0.1f);
      continue;
    }
    float& p = param_[static_cast<size_t>(EffectData::SCRCMDTOPARAM[static_cast<size_t>(cmd)])];
    // The first count sets the parameter outright, discarding what had built up; later counts add
    // only the change. If the curve goes from 40 to 50, 10 is added, and whatever speeds or other
    // rows contributed is kept.
    p = count_ == n ? cur : p + (cur - prev);
  }
}

bool Effect::Update() {
  // With a delay of 2, the first call only counts down, the second runs the script at count 0, and
  // the third makes the count 1. Children stand still meanwhile.
  if (delay_ >= 1) {
    delay_ -= 1;
    if (delay_ == 0) ExecuteScript();
    return false;
  }
  count_ += 1;
  const int64_t w = GetFrameStep();
  const int32_t length = countLength();
  // Held at the last frame while the node waits for children or independents to end.
  frame_ = static_cast<int32_t>(std::min<int64_t>(count_ / w, length - 1));

  auto& vh = param_[PARAM_VH];
  if (fallRapid_ != 0) {
    float k = static_cast<float>(1000 - resistance_) / 1000.0f;
    // Without resistance k would be 1, and a speed beyond the limit would never ease back to it.
    if (k > 0.9999f) k = 0.99f;
    // A negative fall makes the node rise at no less than t. For -2000, t is 2: a vh of 0 jumps to
    // 2, while 10 shrinks by k each count until it reaches 2.
    if (fallRapid_ < 0) {
      const float t = static_cast<float>(-static_cast<int64_t>(fallRapid_)) / 1000.0f;
      vh = vh > t ? std::max(k * vh, t) : t;
    } else {
      // Gravity stops at -20. A fall of 500 takes 3 to 2.5; a vh already below -20, say -30 with k
      // 0.9, eases back to -27.
      vh = vh < -20 ? std::min(k * vh, -20.0f) : std::max(vh - static_cast<float>(fallRapid_) / 1000.0f, -20.0f);
    }
  }
  if (resistance_ > 0) {
    auto& vx = param_[PARAM_VX];
    vx *= static_cast<float>(1000 - resistance_) / 1000.0f;
    if (std::fabs(vx) < 0.1f) vx = 0;
  }
  // These fade at a fixed rate, whatever the resistance, and before they are added: an inertia of
  // 10 moves the node 9, then 8.1, until it falls under 0.1 and stops.
  for (int32_t k : {PARAM_INERTIAL_X, PARAM_INERTIAL_Y, PARAM_INERTIAL_H}) {
    auto& v = param_[static_cast<size_t>(k)];
    v *= 0.9f;
    if (std::fabs(v) < 0.1f) v = 0;
  }
  param_[PARAM_X] += param_[PARAM_VX] + param_[PARAM_INERTIAL_X];
  param_[PARAM_Y] += param_[PARAM_VY] + param_[PARAM_INERTIAL_Y];
  param_[PARAM_H] += vh + param_[PARAM_INERTIAL_H];

  // Going backwards, an erase shifts only children already visited. The pointer is copied so that
  // the child outlives its slot.
  for (size_t i = children_.size(); i-- > 0;) {
    const EffectPtr child = children_[i];
    if (!child->alive_ || child->Update()) {
      child->alive_ = false;
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  std::erase_if(independents_, [](const EffectPtr& e) { return !e->alive_; });
  const bool endless = frameLength_ == EffectData::FRAMELENGTH_ENDLESS;
  // At step 2 and length 5 the node ends at count 10, after the last frame has had counts 8 and 9.
  // Children were updated first, so the end of the last one can end its parent in the same call.
  // The script is not run on that final call.
  if (!endless && count_ >= w * length && children_.empty() && independents_.empty()) return true;
  ExecuteScript();
  return false;
}

// --- world transform ------------------------------------------------------------------

void Effect::UpdateWorldTransform() { UpdateWorldTransform(EffectTransform(), 0, 0, 100, 100); }

void Effect::UpdateWorldTransform(const EffectTransform& transform, int32_t depth, float rotate, float scaleX,
                                  float scaleY) {
  float a = R(param_[PARAM_X]), b = R(param_[PARAM_Y]), c = R(param_[PARAM_H]);
  float sx = param_[PARAM_SCALE_X] * scaleX / 100.0f;
  float sy = param_[PARAM_SCALE_Y] * scaleY / 100.0f;
  if (data_) {
    sx *= static_cast<float>(data_->scale_) / 100.0f;
    sy *= static_cast<float>(data_->scale_) / 100.0f;
  }
  // One row of y is worth 200 depth units; PARAM_NDEPTH is added in single units.
  const int32_t ownDepth = sys::ToInt(param_[PARAM_NDEPTH] + R(param_[PARAM_Y] + param_[PARAM_DEPTH]) * 200.0f);
  depth += ownDepth;
  if (fighter_ && !Check(EffectData::FLAG_REF_ONLY)) {
    a += static_cast<float>(sys::ToInt(fighter_->x_));
    b += static_cast<float>(sys::ToInt(fighter_->y_));
    c += static_cast<float>(sys::ToInt(fighter_->h_));
    depth += sys::ToInt(fighter_->y_) * 200;
  }
  // Only a root adds its base rotation; a child receives it within rotate.
  const float rot = parent_ ? param_[PARAM_ROTATE] : baseRotate_ + param_[PARAM_ROTATE];
  trans_ = transform;
  // Shifting before scaling and turning keeps the node's own scale and rotation from moving its
  // own origin; they act on its children's positions. The order of arguments is x, height, y.
  trans_.Translate(a, c, b);
  const int32_t isx = sys::ToInt(sx + 0.1f), isy = sys::ToInt(sy + 0.1f);
  if (isx != 100 || isy != 100) trans_.Scale(static_cast<float>(isx) / 100.0f, static_cast<float>(isy) / 100.0f);
  // The difference in base is made up: a child of base 0 under a parent of base 90 turns 90
  // further, one with the same base only by its PARAM_ROTATE.
  trans_.Rotate(parent_ ? param_[PARAM_ROTATE] + (parent_->baseRotate_ - baseRotate_) : param_[PARAM_ROTATE]);
  const auto o = trans_.Origin();
  wtX_ = o[0];
  wtH_ = o[1];
  wtY_ = o[2];
  wtRotate_ = data_ && data_->fixedRotate_ ? 0.0f : rot + rotate - baseRotate_;
  wtScaleX_ = sx;
  wtScaleY_ = sy;
  wtDepth_ = depth;
  // A shape ignores the depth of its parents and fighter and is not rotated. Its children still
  // receive the ordinary depth and rotation below.
  if (!image_.IsNull() && image_[0] == EffectData::IMGTYPE_SHAPE) {
    wtDepth_ = ownDepth + SHAPE_DEPTH;
    wtRotate_ = 0;
  }
  for (const EffectPtr& child : children_) child->UpdateWorldTransform(trans_, depth, rot + rotate, sx, sy);
}

void Effect::Move(int32_t dx, int32_t dy, int32_t dh, int32_t flag) {
  const auto shift = [dx, dy, dh](Effect& e) {
    e.param_[PARAM_X] += static_cast<float>(dx);
    e.param_[PARAM_Y] += static_cast<float>(dy);
    e.param_[PARAM_H] += static_cast<float>(dh);
  };
  // The flag decides for this node alone; direct children are shifted either way, and deeper nodes
  // follow through their parent's transform.
  if (Check(flag)) shift(*this);
  for (const EffectPtr& child : children_) shift(*child);
}

}  // namespace game

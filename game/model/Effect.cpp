#include "game/model/Effect.h"

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/Viewport.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

bool HasRows(const sys::Array<IntArray>& rows) { return !rows.IsNull() && rows.Length() > 0; }

// The frame count of a bank of the effect set, 0 without one.
int32_t EffectBankFrames(int32_t bank) {
  const auto& res = AppData::GetInstance().resEffect_;
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return 0;
  return res->seb[bank]->GetMaxFrame();
}

}  // namespace

Effect::Effect() { reset(); }

void Effect::reset() {
  param_.fill(0);
  param_[PARAM_ALPHA] = 255;
  param_[PARAM_SCALE_X] = 100;
  param_[PARAM_SCALE_Y] = 100;
  alive_ = true;
  view_.reset();
  fighter_.reset();
  flag_ = 0;
  delay_ = 0;
  baseRotate_ = 90;
  data_.reset();
  image_ = IntArray();
  arg_ = String();
  wait_ = resistance_ = fallRapid_ = 0;
  rows_ = sys::Array<IntArray>(0);
  script_ = EffectScript(0);
  children_.clear();
  rowLast_.clear();
  count_ = frame_ = 0;
  firedFrame_ = -1;
  frameLength_ = 1;
  endless_ = false;
}

void Effect::Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                  const EffectDataPtr& data) {
  Init(view, fighter, data, sys::Array<IntArray>(), EffectScript());
}

void Effect::Init(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                  const EffectDataPtr& data, const sys::Array<IntArray>& script, const EffectScript& effectScript) {
  Effect* parent = parent_;
  reset();
  parent_ = parent;
  view_ = view;
  fighter_ = fighter;
  data_ = data;
  int32_t length = EffectData::FRAMELENGTH_AUTO;
  if (data) {
    param_[PARAM_DEPTH] = static_cast<float>(data->depth_);
    param_[PARAM_ALPHA] = static_cast<float>(data->alpha_);
    wait_ = data->wait_;
    resistance_ = data->resistance_;
    fallRapid_ = data->fallRapid_;
    length = data->frameLength_;
    flag_ = data->flag_;
    baseRotate_ = static_cast<float>(data->baseRotate_);
    const EffectScript& own = data->effectScript_;
    if (data->type_ == EffectData::TYPE_IMAGE) {
      if (!own.IsNull() && own.Length() > 0 && HasRows(own[0]) && !own[0][0].IsNull() && own[0][0].Length() > 0) {
        image_ = own[0][0];
      }
    } else if (!own.IsNull()) {
      script_ = own;
    }
  }
  if (!script.IsNull()) rows_ = script;
  if (!effectScript.IsNull()) script_ = effectScript;
  // A child element's head may carry the child's frame length.
  if (HasRows(rows_) && !rows_[0].IsNull() && rows_[0].Length() > 3) length = rows_[0][3];
  rowLast_.assign(static_cast<size_t>(rows_.Length()), 0.0f);

  endless_ = length == EffectData::FRAMELENGTH_ENDLESS;
  if (endless_) {
    length = ENDLESS_LENGTH;
  } else if (length < 0) {
    if (!image_.IsNull()) {
      length = image_[0] == EffectData::IMGTYPE_SEB && image_.Length() > 1 ? EffectBankFrames(image_[1]) : 0;
    } else {
      length = EffectData::GetScriptFrameLength(script_);
    }
  }
  frameLength_ = std::max(length, 1);
}

Effect& Effect::GetTopEffect() {
  Effect* e = this;
  while (e->parent_ != nullptr) e = e->parent_;
  return *e;
}

int32_t Effect::GetFrameStep() const {
  int64_t w = 1;
  for (const Effect* e = this; e != nullptr; e = e->parent_) {
    w *= std::max(e->wait_ + 1, 1);
    if (w > ENDLESS_LENGTH) return ENDLESS_LENGTH;  // a step longer than any effect
  }
  return static_cast<int32_t>(w);
}

bool Effect::Update() {
  if (!alive_) return true;
  if (delay_ > 0) {
    --delay_;
    return false;
  }
  ++count_;
  frame_ = std::min(count_ / GetFrameStep(), frameLength_ - 1);
  // A child started by this frame's elements has played its count 0 already.
  const size_t older = children_.size();
  ExecuteScript();
  move();
  for (size_t i = older; i-- > 0;) {
    const EffectPtr child = children_[i];
    if (!child->alive_ || child->Update()) {
      child->alive_ = false;
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  const int64_t end = static_cast<int64_t>(GetFrameStep()) * frameLength_;
  return !endless_ && count_ >= end && children_.empty();
}

void Effect::ExecuteScript() {
  if (frame_ != firedFrame_) {
    firedFrame_ = frame_;
    for (int32_t i = 0; !script_.IsNull() && i < script_.Length(); ++i) {
      const sys::Array<IntArray>& element = script_[i];
      if (!HasRows(element)) continue;
      const IntArray& head = element[0];
      if (head.IsNull() || head.Length() <= EffectData::SCRELEM_ID) continue;
      if (head[EffectData::SCRELEM_KEYFRAME] == frame_) fire(head, element);
    }
  }
  applyRows();
}

void Effect::fire(const IntArray& head, const sys::Array<IntArray>& element) {
  AppData& app = AppData::GetInstance();
  const int32_t id = head[EffectData::SCRELEM_ID];
  if (head[EffectData::SCRELEM_TYPE] == 0) {
    const auto& table = app.effectData_;
    const EffectDataPtr data = RecordAt(table, id);
    if (!data) return;  // a table without the record: nothing to start
    for (const Effect* e = this; e != nullptr; e = e->parent_) {
      if (e->data_ && e->data_->id_ == id) return;  // a record that starts itself again
    }
    auto child = std::make_shared<Effect>();
    child->parent_ = this;
    child->Init(view_, fighter_, data, element, EffectScript());
    child->flag_ |= flag_ & EffectData::FLAG_REF_ONLY;
    children_.push_back(child);
    child->ExecuteScript();
    return;
  }
  auto evt = std::make_shared<Event>();
  evt->fighter_ = fighter_;
  evt->effect_ = shared_from_this();
  evt->id_ = id;
  const int32_t n = std::max(head.Length() - 3, 0);
  evt->arg_ = IntArray(n);
  for (int32_t k = 0; k < n; ++k) evt->arg_[k] = head[3 + k];
  evt->frame_ = frame_;
  if (!app.OnEffectEvent(evt)) app.AddEffectEvent(evt);
}

void Effect::applyRows() {
  const int32_t w = GetFrameStep();
  for (int32_t i = 1; i < rows_.Length(); ++i) {
    const IntArray& row = rows_[i];
    if (row.IsNull() || row.Length() <= EffectData::SCRP_LAST_FRAME) continue;
    const int32_t cmd = row[EffectData::SCRP_COMMAND];
    if (cmd < 0 || cmd >= static_cast<int32_t>(EffectData::SCRCMDTOPARAM.size())) continue;
    if (cmd == EffectData::SCRCMD_ROTATE && data_ && data_->fixedRotate_) continue;
    const int32_t lastFrame =
        row[EffectData::SCRP_LAST_FRAME] == -1 ? frameLength_ - 1 : row[EffectData::SCRP_LAST_FRAME];
    const int64_t n = static_cast<int64_t>(w) * row[EffectData::SCRP_BEGIN_FRAME];
    const int64_t c = static_cast<int64_t>(w) * (static_cast<int64_t>(lastFrame) + 1) - 1;
    if (count_ < n || count_ > c) continue;
    const float easing = row.Length() > EffectData::SCRP_EASING ? static_cast<float>(row[EffectData::SCRP_EASING]) : 0;
    const float v = orvel::Graph::Easing(static_cast<float>(row[EffectData::SCRP_BEGIN_VALUE]),
                                         static_cast<float>(row[EffectData::SCRP_LAST_VALUE]),
                                         static_cast<float>(c - n), static_cast<float>(count_ - n), easing);
    const size_t k = static_cast<size_t>(i);
    if (cmd == EffectData::SCRCMD_WAIT) {
      wait_ = sys::ToInt(v + 0.1f);
    } else {
      float& p = param_[static_cast<size_t>(EffectData::SCRCMDTOPARAM[static_cast<size_t>(cmd)])];
      p = count_ == n ? v : p + (v - rowLast_[k]);
    }
    rowLast_[k] = v;
  }
}

void Effect::move() {
  float f = static_cast<float>(1000 - resistance_) / 1000.0f;
  if (f > 0.9999f) f = 0.99f;
  float& vh = param_[PARAM_VH];
  if (fallRapid_ > 0) {
    vh = vh < -20 ? std::min(f * vh, -20.0f) : std::max(vh - static_cast<float>(fallRapid_) / 1000.0f, -20.0f);
  } else if (fallRapid_ < 0) {
    const float d = static_cast<float>(-static_cast<int64_t>(fallRapid_)) / 1000.0f;
    vh = vh > d ? std::max(f * vh, d) : d;
  }
  if (resistance_ > 0) {
    float& vx = param_[PARAM_VX];
    vx *= static_cast<float>(1000 - resistance_) / 1000.0f;
    if (std::fabs(vx) < 0.1f) vx = 0;
  }
  param_[PARAM_X] += param_[PARAM_VX];
  param_[PARAM_Y] += param_[PARAM_VY];
  param_[PARAM_H] += vh;
}

Effect::World Effect::world() const {
  World w;
  for (const Effect* e = this; e != nullptr; e = e->parent_) {
    const auto& p = e->param_;
    w.x += p[PARAM_X];
    w.y += p[PARAM_Y];
    w.h += p[PARAM_H];
    w.depth += p[PARAM_DEPTH] + p[PARAM_NDEPTH];
    w.rotate += p[PARAM_ROTATE];
    w.scaleX *= p[PARAM_SCALE_X] / 100.0f;
    w.scaleY *= p[PARAM_SCALE_Y] / 100.0f;
    w.alpha *= std::clamp(p[PARAM_ALPHA], 0.0f, 255.0f) / 255.0f;
    if (e->data_) {
      w.scaleX *= static_cast<float>(e->data_->scale_) / 100.0f;
      w.scaleY *= static_cast<float>(e->data_->scale_) / 100.0f;
    }
  }
  if (fighter_ && !Check(EffectData::FLAG_REF_ONLY)) {
    w.x += fighter_->x_;
    w.y += fighter_->y_;
    w.h += fighter_->h_;
    w.depth += static_cast<float>(fighter_->GetDepth());
  }
  return w;
}

void Effect::Render(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY) {
  if (!alive_ || view_ != view || delay_ > 0) return;
  render(view, ofsX, ofsY);
}

void Effect::render(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY) {
  if (!image_.IsNull()) {
    AppData& app = AppData::GetInstance();
    const World w = world();
    float sx = w.x, sy = w.y - w.h, scale = 100;
    if (view && view->perspective_ && !Check(EffectData::FLAG_2D)) {
      const auto& cam = view->camera_;
      const auto r = app.GetPerspectiveRender(w.x, w.y, w.h, cam[Viewport::CAM_X], cam[Viewport::CAM_Y],
                                              cam[Viewport::CAM_H]);
      if (r[3] > 1) {
        sx = r[0];
        sy = r[1] - r[2];
        scale = static_cast<float>(sys::ToInt(r[3]));
      } else {
        scale = 0;
      }
    }
    if (scale > 0) {
      const int32_t a = sys::ToInt(w.alpha * 255.0f);
      const bool add = data_ && data_->alphaBlend_ == EffectData::BLEND_ADD;
      const int32_t alpha = add ? 2000 + a : a;
      const int32_t index = static_cast<int32_t>(app.effectObjectBuffer_.size());
      app.effectObjectBuffer_.push_back(shared_from_this());
      app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_EFFECT_OBJECT, index,
                           sys::ToInt(200.0f * w.y + w.depth), 0, frame_, ofsX + sys::ToInt(sx),
                           ofsY + sys::ToInt(sy), 0, -1, sys::ToInt(w.scaleX * scale), sys::ToInt(w.scaleY * scale),
                           w.rotate, 0, 0, alpha, 0);
    }
  }
  for (const EffectPtr& child : children_) {
    if (child->alive_ && child->delay_ <= 0) child->render(view, ofsX, ofsY);
  }
}

}  // namespace game

// Screen effects, effect objects and effect events of AppData, and the
// look-ups of viewports and fighters the effect code shares.

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

using orvel::Graph;
using orvel::Graphics;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// The bank of a set, or null when the set or the bank is missing.
orvel::Seb* BankOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  // Checks the set before its table and the table before the index, as each test relies on the one
  // before. Callers take a non-null result as leave to draw that bank.
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length()) return nullptr;
  // The set keeps ownership, so the pointer is for use on the spot and not for storing.
  return res->seb[seb].get();
}

// Walks from the back so that an erase does not shift entries still to be tested, and keeps the
// order of the rest. The predicate runs once per entry, which lets callers use it to clear alive_
// as well.
template <class T, class P>
void EraseIf(std::vector<T>& list, P pred) {
  for (size_t i = list.size(); i-- > 0;) {
    if (pred(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

// --- screen effects ----------------------------------------------------------

void AppDataScene::AddEffectSurplus(int32_t x, int32_t y, int32_t value) {
  // A screen effect is a flat array of type, x, y, frame and argument, in the order the EFFP_
  // indices read it. The frame starts at 0, and the argument here is the amount shown.
  effect_.push_back(IntArray({EFF_SURPLUS, x, y, 0, value}));
}

void AppDataScene::AddEffectPoint(int32_t x, int32_t y, int32_t value) {
  effect_.push_back(IntArray({EFF_POINT, x, y, 0, value}));
}

void AppDataScene::AddEffectLightning(const std::shared_ptr<Viewport>& view) {
  if (!view) return;
  // Keeps the viewport's id instead of a pointer, so the flash does not hold the viewport alive;
  // DrawEffect looks it up again and draws nothing if it has gone. The two position entries are
  // unused for this type.
  effect_.push_back(IntArray({EFF_LIGHTNING, 0, 0, 0, view->id_}));
}

void AppDataScene::AddEffectFireworks(int32_t x, int32_t y) { effect_.push_back(IntArray({EFF_FIREWORKS, x, y, 0, 0})); }

void AppDataScene::UpdateEffect() { UpdateEffect(0, static_cast<int32_t>(effect_.size())); }

void AppDataScene::UpdateEffect(int32_t offset, int32_t length) {
  const int32_t size = static_cast<int32_t>(effect_.size());
  // The range is cut to the list: offset -2 with length 5 covers entries 0 to 2 if there are that
  // many.
  const int32_t first = std::max(offset, 0);
  const int32_t last = std::min(offset + length, size) - 1;
  // Backwards, because an erase would otherwise move the next entry into the current place and
  // skip its update.
  for (int32_t i = last; i >= first; --i) {
    if (UpdateEffect(effect_[static_cast<size_t>(i)])) effect_.erase(effect_.begin() + i);
  }
}

bool AppDataScene::UpdateEffect(const IntArray& effect) {
  // The count is raised in place inside the array held by effect_, despite the const reference, so
  // DrawEffect sees the new frame on its next call.
  const int32_t frame = ++effect[EFFP_FRAME];
  // True means finished. Lightning goes on its 6th update and is drawn with frames 0 to 5; the
  // other types go on their 21st.
  return frame >= (effect[EFFP_TYPE] == EFF_LIGHTNING ? 6 : 21);
}

void AppDataScene::DrawEffect(Graphics& g, int32_t camX, int32_t camY) {
  DrawEffect(g, camX, camY, 0, static_cast<int32_t>(effect_.size()));
}

void AppDataScene::DrawEffect(Graphics& g, int32_t camX, int32_t camY, int32_t offset, int32_t length) {
  const int32_t end = std::min(offset + length, static_cast<int32_t>(effect_.size()));
  for (int32_t i = std::max(offset, 0); i < end; ++i) DrawEffect(g, camX, camY, effect_[static_cast<size_t>(i)]);
}

void AppDataScene::DrawEffect(Graphics& g, int32_t camX, int32_t camY, const IntArray& effect) {
  const int32_t f = effect[EFFP_FRAME];
  // Stored positions are in the camera's coordinates; subtracting the camera gives the place on
  // the screen. Lightning ignores both and uses the viewport's own rectangle.
  const int32_t sx = effect[EFFP_X] - camX;
  const int32_t sy = effect[EFFP_Y] - camY;
  // Eases between 2 and 10 over a length of 4 frames and is subtracted from y, so amounts and
  // points pop upwards and then hold.
  const int32_t r = Graph::Easing(2, 10, 4, f, 100);
  switch (effect[EFFP_TYPE]) {
    case EFF_SURPLUS: {
      // The returned x is where the coin is attached, so the amount has to be drawn before it.
      const int32_t c = App().DrawMoney(g, sx, sy - r - 2, effect[EFFP_ARG], 2, RESCOM_NUM5, true);
      if (BankOf(resCom_, RESCOM_NUM5_MONEY) != nullptr) {
        // Each coin frame is held for three updates and the four repeat: f 0 to 2 show frame 0, 9
        // to 11 show frame 3, and 12 starts again.
        resCom_->DrawSeb(g, F(c - 8), F(sy - r - 3), RESCOM_NUM5_MONEY, (f / 3) % 4);
      }
      break;
    }
    case EFF_POINT: {
      const int32_t ty = sy - 1 - r;
      // A missing label bank leaves out the label alone; the number after it is still drawn.
      if (BankOf(resCom_, RESCOM_POINT) != nullptr) resCom_->DrawSebAnchor(g, F(sx - 2), F(ty), RESCOM_POINT, 0, 4);
      App().DrawNumImage(g, RESCOM_NUM22, effect[EFFP_ARG], F(sx + 4), F(ty), 0, 0);
      break;
    }
    case EFF_LIGHTNING: {
      const auto view = GetViewport(effect[EFFP_ARG]);
      if (!view) break;
      // The strength of the white fill eases from 255 to 0 over 5 frames, so the flash is
      // brightest when it starts.
      const int32_t a = Graph::Easing(255, 0, 5, f, -80);
      const auto& rect = view->GetViewRect();
      g.SetRenderMode(Graphics::OP_ADD, a, 255);
      g.SetColor(255, 255, 255);
      g.FillRect(F(rect[0]), F(rect[1]), F(rect[2]), F(rect[3]));
      // Back to the normal mode, or whatever is drawn next would be added to the picture as well.
      g.SetRenderMode();
      break;
    }
    case EFF_FIREWORKS: {
      const orvel::Seb* bank = BankOf(resCom_, RESCOM_ITEM_USE_SUCCESS);
      // A bank shorter than the effect's life stops being drawn early; the entry itself stays
      // until UpdateEffect removes it.
      if (bank != nullptr && f < bank->GetMaxFrame()) resCom_->DrawSeb(g, F(sx), F(sy), RESCOM_ITEM_USE_SUCCESS, f);
      break;
    }
    default:
      break;
  }
}

// --- effect objects ---------------------------------------------------------------

EffectPtr AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   const std::shared_ptr<EffectData>& data, const EffectScript& effectScript, float x,
                                   float y, float h, int32_t depth, int32_t flag, const sys::Array<float>& rotate,
                                   int32_t scale, int32_t delay) {
  auto effect = std::make_shared<Effect>();
  const bool hasDir = !rotate.IsNull() && rotate.Length() > 0;
  // Entry 0 of rotate is the direction to face, 90 when the array is null or empty. Entry 1 is the
  // direction the picture faces by itself and is read for script effects alone.
  const float d = hasDir ? rotate[0] : 90.0f;
  if (data) {
    effect->Init(view, fighter, data);
    // Added after Init so that flags set there are kept, and before the FLAG_REF_ONLY test below,
    // which has to see the caller's flags too.
    effect->flag_ |= flag;
  } else {
    effect->Init(view, fighter, nullptr, sys::Array<IntArray>(), effectScript);
    effect->baseRotate_ = !rotate.IsNull() && rotate.Length() >= 2 ? rotate[1] : 90.0f;
    effect->flag_ |= flag;
  }
  effect->delay_ = delay;
  auto& p = effect->param_;
  p[Effect::PARAM_X] = x;
  p[Effect::PARAM_Y] = y;
  p[Effect::PARAM_H] = h;
  p[Effect::PARAM_NDEPTH] = F(depth);
  p[Effect::PARAM_SCALE_X] = p[Effect::PARAM_SCALE_Y] = F(scale);
  // An effect attached to a fighter stores its place relative to him: at x 70 with the fighter at
  // 50 it keeps 20. With FLAG_REF_ONLY the given coordinates stay as they are and the fighter is
  // just referred to.
  if (fighter && !effect->Check(EffectData::FLAG_REF_ONLY)) {
    p[Effect::PARAM_X] -= fighter->x_;
    p[Effect::PARAM_Y] -= fighter->y_;
    p[Effect::PARAM_H] -= fighter->h_;
    p[Effect::PARAM_NDEPTH] -= F(fighter->GetDepth());
  }
  // The turn needed from the picture's own direction: facing 135 with a base of 90 gives 45.
  // Records with fixedRotate_ are not turned at all.
  p[Effect::PARAM_ROTATE] = data && data->fixedRotate_ ? 0.0f : d - effect->baseRotate_;
  // Listed before the script starts, so a script that searches or extends effectObjects_ finds the
  // effect in it. The parameters are complete by then, so the script's own changes are not
  // overwritten.
  effectObjects_.push_back(effect);
  effect->ExecuteScript();
  return effect;
}

namespace {

std::shared_ptr<EffectData> RecordOf(const Array<std::shared_ptr<EffectData>>& table, int32_t id) {
  // An id outside the table and an empty slot both throw, unlike a missing bank, which is passed
  // over in silence.
  if (id < 0 || id >= table.Length() || !table[id]) throw sys::ArgumentOutOfRangeException(u"id");
  return table[id];
}

const sys::Array<float>& Dir90() {
  // Built on the first call and shared by later ones, so its content must stay unchanged.
  static const sys::Array<float> dir({90.0f});
  return dir;
}

}  // namespace

EffectPtr AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth) {
  return AddEffectObject(view, fighter, id, x, y, h, depth, 0);
}

EffectPtr AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t flag) {
  // The short form takes whole coordinates and fills in direction 90, scale 100 and no delay.
  return AddEffectObject(view, fighter, RecordOf(effectData_, id), EffectScript(), F(x), F(y), F(h), depth, flag,
                         Dir90(), 100, 0);
}

EffectPtr AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   int32_t id, float x, float y, float h, int32_t depth, int32_t flag,
                                   const sys::Array<float>& rotate, int32_t scale, int32_t delay) {
  return AddEffectObject(view, fighter, RecordOf(effectData_, id), EffectScript(), x, y, h, depth, flag, rotate, scale,
                         delay);
}

EffectPtr AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   const EffectScript& effectScript, int32_t x, int32_t y, int32_t h, int32_t depth,
                                   int32_t flag) {
  // A null record selects the script branch. Dir90 has one entry, so the base direction falls back
  // to 90 as well and the effect starts with rotation 0.
  return AddEffectObject(view, fighter, nullptr, effectScript, F(x), F(y), F(h), depth, flag, Dir90(), 100, 0);
}

EffectPtr AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   const EffectScript& effectScript, float x, float y, float h, int32_t depth,
                                   int32_t flag, const sys::Array<float>& rotate, int32_t scale, int32_t delay) {
  // For a turned script effect rotate may carry a second entry, the base direction subtracted from
  // the first.
  return AddEffectObject(view, fighter, nullptr, effectScript, x, y, h, depth, flag, rotate, scale, delay);
}

void AppDataScene::UpdateEffectObjects() {
  // From the back, so erasing is harmless to the entries still to come. An effect appended while
  // another updates lies behind the index and gets its first update in the next call.
  for (size_t i = effectObjects_.size(); i-- > 0;) {
    // A copy of the pointer, not a reference, keeps the effect alive through the erase below.
    const EffectPtr effect = effectObjects_[i];
    // An effect already marked dead is removed without another Update; for the others a true
    // result means it has ended.
    if (!effect->alive_ || effect->Update()) {
      effect->alive_ = false;
      effectObjects_.erase(effectObjects_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void AppDataScene::RenderEffectObjects(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY) {
  // Emptied first so that nothing from the previous viewport or frame is left in it.
  effectObjectBuffer_.clear();
  // Render must not add to or remove from effectObjects_, as that would invalidate this loop.
  for (const EffectPtr& effect : effectObjects_) effect->Render(view, ofsX, ofsY);
}

void AppDataScene::ClearEffectObjects() {
  // Others may still hold these pointers, such as the callers of AddEffectObject, and can tell by
  // alive_ that the effect is over.
  for (const EffectPtr& effect : effectObjects_) effect->alive_ = false;
  effectObjects_.clear();
}

void AppDataScene::ClearEffectObjects(const std::shared_ptr<Viewport>& view) {
  EraseIf(effectObjects_, [&](const EffectPtr& e) {
    // Compares the viewport by identity; a null view selects the effects that have none.
    if (e->view_ != view) return false;
    e->alive_ = false;
    return true;
  });
}

void AppDataScene::ClearEffectObjects(const std::shared_ptr<Fighter>& fighter) {
  EraseIf(effectObjects_, [&](const EffectPtr& e) {
    // Effects that just refer to the fighter outlast him, since their coordinates do not depend on
    // his.
    if (e->fighter_ != fighter || e->Check(EffectData::FLAG_REF_ONLY)) return false;
    e->alive_ = false;
    return true;
  });
}

EffectPtr AppDataScene::GetEffectObject(int32_t id) const {
  for (const EffectPtr& effect : effectObjects_) {
    // The first match is the one added earliest, because new effects go to the end.
    if (effect->id_ == id) return effect;
  }
  return nullptr;
}

void AppDataScene::DrawEffect(Graphics& g, const std::shared_ptr<Viewport>& view, int32_t x, int32_t y, Effect* effect,
                         const IntArray& image, int32_t frame) {
  // Entry 0 is the kind of image and entry 1 the bank or shape, so anything shorter cannot be
  // drawn. Further entries depend on the shape and are checked there.
  if (image.IsNull() || image.Length() < 2) return;
  if (image[0] == EffectData::IMGTYPE_SEB) {
    if (BankOf(resEffect_, image[1]) != nullptr) resEffect_->DrawSeb(g, F(x), F(y), image[1], frame);
    return;
  }
  if (image[0] != EffectData::IMGTYPE_SHAPE) return;
  if (image[1] == EffectData::SHAPE_SCREEN) {
    if (image.Length() < 5) return;
    g.SetColor(image[2], image[3], image[4]);
    if (view) {
      const auto& r = view->GetViewRect();
      g.FillRect(F(r[0]), F(r[1]), F(r[2]), F(r[3]));
    } else {
      g.FillRect(0, 0, 240, 240);
    }
    return;
  }
  if (image[1] != EffectData::SHAPE_TEXT || effect == nullptr || image.Length() < 3) return;
  // The text comes from the topmost effect, so nested effects show the argument given to their
  // root.
  const String text = effect->GetTopEffect().arg_;
  if (text.IsNull()) return;
  // The text style: 0 and 2 are blue, 1 and 3 red. Styles below 2 also open and close like a
  // shutter and start with a white flash.
  const int32_t s = image[2];
  int32_t height = 240, a = 0;
  if (s < 2) {
    // The visible band grows from 0 to 16 over 8 frames and, after frame 21, shrinks back to 0
    // over 2. The flash a fades from 255 over 5 frames counted from frame 5.
    height = Graph::Easing(0, 16, 8, frame, 0);
    if (frame > 21) height = Graph::Easing(16, 0, 2, frame - 21, 0);
    a = Graph::Easing(255, 0, 5, frame - 5, 0);
    // A closed band ends the drawing before the clip is set, so there is nothing to restore.
    if (height < 1) return;
  }
  g.ClipRect(0, F(y - height / 2), 240, F(height), true);
  const sys::ScopeGuard restoreClip([&g] { g.PopClip(); });
  // Moved after the clip is set: style 2 rises by up to two pixels while the clipped band stays in
  // place.
  if (s == 2) y -= std::min(frame, 2);
  // The flash is added to the text colour and can pass 255: with a 255 all channels end at 255 and
  // the text is white, while with a 0 the blue style's shadow is 40, 45, 54.
  const auto cap = [](int32_t v) { return std::min(v, 255); };
  const bool blue = s == 0 || s == 2;
  const bool red = s == 1 || s == 3;
  if (blue) g.SetColor(cap(a + 40), cap(a + 45), cap(a + 54));
  if (red) g.SetColor(cap(a + 54), cap(a + 45), cap(a + 40));
  // The darker shadow is drawn twice, one pixel apart, to match the width of the bold text that
  // covers it afterwards.
  g.DrawString(text, F(x + 1), F(y + 2), 34);
  g.DrawString(text, F(x + 2), F(y + 2), 34);
  if (blue) g.SetColor(cap(a + 22), cap(a + 17), cap(a + 246));
  if (red) g.SetColor(cap(a + 246), cap(a + 22), cap(a + 17));
  g.DrawStringBold(text, F(x), F(y), static_cast<int32_t>(0xFFFFFFFFu), 34);
}

// --- effect events --------------------------------------------------------------

bool AppDataScene::OnEffectEvent(const std::shared_ptr<EffectEvent>& evt) {
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr || !frmBattle_ || manager->GetFormsNum() == 0) return false;
  // Events reach the battle only while its form is at index 0; with another form there the event
  // is not handled and the result is false.
  if (manager->GetForm(0) != frmBattle_) return false;
  auto* battle = dynamic_cast<BattleForm*>(frmBattle_.get());
  return battle != nullptr && battle->OnEffectEvent(*evt);
}

void AppDataScene::AddEffectEvent(const std::shared_ptr<EffectEvent>& evt) { effectEvents_.push_back(evt); }

void AppDataScene::ClearEffectEvents() { effectEvents_.clear(); }

std::shared_ptr<EffectEvent> AppDataScene::SearchEffectEvents(const std::shared_ptr<Fighter>& fighter,
                                                         int32_t evtId) const {
  for (const auto& evt : effectEvents_) {
    // Several events may match; the one added first is returned.
    if (evt->fighter_ == fighter && evt->id_ == evtId) return evt;
  }
  return nullptr;
}

std::shared_ptr<EffectEvent> AppDataScene::SearchEffectEvents(const Effect* effect, int32_t evtId) const {
  for (const auto& evt : effectEvents_) {
    // Compares addresses without reading through the pointer, so a caller that has just a raw
    // Effect can search too.
    if (evt->effect_.get() == effect && evt->id_ == evtId) return evt;
  }
  return nullptr;
}

void AppDataScene::RemoveEffectEvents(const std::shared_ptr<EffectEvent>& evt) {
  // Removes one entry, the first that is this very object; an event not in the list is ignored.
  const auto it = std::find(effectEvents_.begin(), effectEvents_.end(), evt);
  if (it != effectEvents_.end()) effectEvents_.erase(it);
}

// --- look-ups ---------------------------------------------------------------------

std::shared_ptr<Viewport> AppDataScene::GetViewport(int32_t id) const {
  for (const auto& view : viewportList_) {
    // Null slots are passed over. A null result is normal for an id whose viewport has gone, and
    // DrawEffect relies on it.
    if (view && view->id_ == id) return view;
  }
  return nullptr;
}

int32_t AppDataScene::SearchFighterIndex(const AirplanePtr& airplane, int32_t useType) const {
  for (size_t i = 0; i < fighters_.size(); ++i) {
    const auto& f = fighters_[i];
    // Both have to match, since one airplane may appear in the list under different use types.
    if (f && f->airplane_ == airplane && f->useType_ == useType) return static_cast<int32_t>(i);
  }
  return -1;
}

std::shared_ptr<Fighter> AppDataScene::SearchFighter(const AirplanePtr& airplane, int32_t useType) const {
  const int32_t i = SearchFighterIndex(airplane, useType);
  // The index is used at once because it holds only as long as fighters_ does not change.
  return i < 0 ? nullptr : fighters_[static_cast<size_t>(i)];
}

}  // namespace game

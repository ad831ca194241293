// The screens of the composition of aircraft and parts and its entry
// screens: the compose menu, the part select, the material screen and the
// execution with its animation.
//
// The execution keeps the order of its animation (rest, rise, fly in,
// burst, count up, result) but does everything that changes the game in the
// burst's update: the money, the materials, the target's final values, the
// trial count and the save. The count-up then runs on a copy of the target
// taken before, which ends at the values the target already holds.

#include "game/menus/SubFormCompose.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TrialData.h"
#include "game/menus/SubFormMyObject.h"
#include "game/menus/SubFormReinforce.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using Canvas = orvel::Canvas;

// The sounds: a material put in, taken out, a sparkle, the plain burst;
// the great success's jingle and its wait.
constexpr int32_t kPutInSe = 40;
constexpr int32_t kTakeOutSe = 39;
constexpr int32_t kSparkleSe = 34;
constexpr int32_t kBurstSe = 6;
constexpr int32_t kGreatJingle = 21;
constexpr int32_t kGreatJingleWait = 5;
// The banks: the sparkles (effect bank 25 + material), the great success
// (effect bank 212) and the plain burst (common bank 158).
constexpr int32_t kSparkleBank = 25;
constexpr int32_t kGreatBank = 212;
constexpr int32_t kBurstBank = 158;
// The frames of the phases.
constexpr int32_t kRestFrames = 15;
// Compared with "greater than", so a material has risen at a count of 10. As each starts 2 lower
// than the one before, the last of five starts at -8 and holds the phase open longest.
constexpr int32_t kRisenCount = 9;
// At this count a material gives off its sparkle; above it, it is removed.
constexpr int32_t kFlyCount = 7;
constexpr int32_t kBurstFrame = 5;
constexpr int32_t kCountUpFrame = 21;
constexpr int32_t kLevelUpLife = 19;
// The target's place and the height of its centre.
constexpr float kTargetX = 120;
constexpr float kRaise = 16;
constexpr int32_t kAngleStep = 33;
// Layers of the animation's objects.
constexpr int32_t kMaterialLayer = 20;
constexpr int32_t kBackLayer = 5;
constexpr int32_t kBurstLayer = 30;
constexpr int32_t kLevelUpLayer = 35;
constexpr int32_t kResultLayer = 40;
// The sparkles' grid.
constexpr int32_t kGrid = 3;

// Both the table and its rows may be null; either counts as carrying nothing.
bool CarriesParts(const Airplane& plane) {
  if (plane.parts_.IsNull()) return false;
  for (const auto& row : plane.parts_) {
    for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
      if (row[i]) return true;
    }
  }
  return false;
}

// An itemId_ of -1 marks an empty slot.
bool HoldsReinforceItems(const Parts& part) {
  return std::any_of(part.reinforceSlot_.begin(), part.reinforceSlot_.end(),
                     [](const Parts::ReinforceSlot& slot) { return slot.itemId_ != -1; });
}

// Items compare by item id and quality, aircraft and parts by identity.
bool SameMaterial(const DataPack& a, const DataPack& b) {
  if (a.type_ != b.type_) return false;
  if (a.type_ == DataPack::TYPE_ITEM) {
    const auto x = a.GetItem();
    const auto y = b.GetItem();
    // Without its record an item can't be compared by kind, so the objects themselves are
    // compared.
    if (!x || !y || !x->GetData() || !y->GetData()) return x == y;
    return x->GetData()->id_ == y->GetData()->id_ && x->quality_ == y->quality_;
  }
  return a.data_ == b.data_;
}

// On this screen option 0 is the number in the slots and option 1 the number owned. An option that
// was not set reads as 0.
int32_t Opt(const DataPack& pack, size_t i) { return pack.opt_.size() > i ? pack.opt_[i] : 0; }

}  // namespace

void SubForm::Compose::init() {
  switch (s.type_) {
    case TYPE_COMPOSE_MENU: initMenu(); break;
    case TYPE_COMPOSE_PARTS_SELECT: Reinforce{s}.initSelect(); break;
    case TYPE_COMPOSE_MATERIAL: initMaterial(); break;
    case TYPE_COMPOSE_EXECUTE: initExecute(); break;
    default: break;
  }
}

bool SubForm::Compose::update() {
  switch (s.type_) {
    case TYPE_COMPOSE_MENU: return updateMenu();
    case TYPE_COMPOSE_PARTS_SELECT: return updatePartsSelect();
    case TYPE_COMPOSE_MATERIAL: return updateMaterial();
    case TYPE_COMPOSE_EXECUTE: return updateExecute();
    default: return true;
  }
}

// Spreads n materials evenly about 0: three stand at -33, 0 and 33. The halving is done in
// integers, so two stand at -16 and 17.
float SubForm::Compose::MaterialAngle(int32_t i, int32_t n) {
  return static_cast<float>(kAngleStep * i + (kAngleStep - kAngleStep * n) / 2);
}

// An aircraft as target takes precedence over a part. The sum is kept in 64 bits; a result of 0
// also tells updateMaterial that there is nothing to start.
int64_t SubForm::Compose::TotalCost(const DataList& materials) const {
  int64_t cost = 0;
  for (const auto& m : materials) {
    if (!m) continue;
    if (s.airplane_) {
      cost += s.airplane_->GetComposeCost(m.get());
    } else if (s.parts_) {
      cost += s.parts_->GetComposeCost(m.get());
    }
  }
  return cost;
}

int32_t SubForm::Compose::MaterialExp(const DataList& materials) const {
  const AppData& app = AppData::GetInstance();
  int64_t exp = 0;
  for (const auto& m : materials) {
    if (m) exp += app.GetComposeExp(m.get());
  }
  // Summed in 64 bits and capped, so a large sum can't wrap to a negative gain.
  return static_cast<int32_t>(std::min<int64_t>(exp, INT32_MAX));
}

int32_t SubForm::Compose::MaterialDurability(const DataList& materials) {
  int32_t gain = 0;
  for (const auto& m : materials) {
    if (!m) continue;
    const auto record = m->type_ == DataPack::TYPE_ITEM || m->type_ == DataPack::TYPE_ITEM_DATA
                            ? m->GetItemData(true)
                            : nullptr;
    // Records with 0 or -1 give nothing, so the marker -1 doesn't reduce the gain.
    if (record && record->composeDurability_ > 0) gain += record->composeDurability_;
  }
  return gain;
}

// Null covers a set that is not loaded, an id out of range and an empty entry alike. stepFly
// relies on this to leave out a sparkle.
std::shared_ptr<orvel::Seb> SubForm::Compose::Bank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id) {
  if (!set || set->seb.IsNull() || id < 0 || id >= set->seb.Length()) return nullptr;
  return set->seb[id];
}

// --- the compose menu and the part select ---

void SubForm::Compose::initMenu() {
  const AppData& app = AppData::GetInstance();
  s.menus_ = IntTable(0);
  const bool planes = std::any_of(app.airplanes_.begin(), app.airplanes_.end(), [](const auto& p) { return p; });
  bool parts = std::any_of(app.parts_.begin(), app.parts_.end(), [](const auto& p) { return p; });
  // Parts fitted to an aircraft count too, so the entry stays open when all parts are in use.
  for (const auto& plane : app.airplanes_) parts = parts || (plane && CarriesParts(*plane));
  // The second value comes back as chosen[1]. With 0 the entry can still be chosen, but updateMenu
  // answers with a message.
  s.AddMenu(MENU_COMPOSE_AIRPLANE, planes ? 1 : 0);
  s.AddMenu(MENU_COMPOSE_PARTS, parts ? 1 : 0);
}

bool SubForm::Compose::updateMenu() {
  const IntArray chosen = s.FrameMenu();
  if (chosen.IsNull()) return true;
  switch (chosen[0]) {
    case MENU_COMPOSE_AIRPLANE:
      if (chosen[1] == 0) return s.Push(LT(u"飛行機を持っていません"));
      return s.openAndCloseMenus(std::make_shared<SubForm>(TYPE_COMPOSE_PLANE_SELECT));
    case MENU_COMPOSE_PARTS:
      if (chosen[1] == 0) return s.Push(LT(u"パーツを持っていません"));
      return s.openAndCloseMenus(std::make_shared<SubForm>(TYPE_COMPOSE_PARTS_SELECT));
    default: return s.closeAllMenus();
  }
}

bool SubForm::Compose::updatePartsSelect() {
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // Any answer but -1 is passed on and closes this screen too; after -1 the player is back at
    // the table.
    if (child->result_ != -1) return s.Pop(child->result_);
  }
  const std::shared_ptr<Parts> part = s.ControlPartsTable();
  // Parts without levels could not take the experience, so select ignores them.
  if (part && part->HasLevel() && s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
    auto material = std::make_shared<SubForm>(TYPE_COMPOSE_MATERIAL);
    material->parts_ = part;
    s.dialog_ = material;
    return s.FormBase::Push(material);
  }
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the material screen ---

void SubForm::Compose::initMaterial() {
  const AppData& app = AppData::GetInstance();
  s.ary1_.assign(SLOT_COUNT, nullptr);
  s.ary2_.clear();
  s.composeFlights_.clear();
  s.composePending_ = IntArray();
  for (const auto& item : app.items_) {
    const auto& record = item ? item->GetData() : nullptr;
    if (!record || record->category_ != ItemData::CATEGORY_MATERIAL || item->GetStock() < 1) continue;
    // Materials with a durability value are offered for aircraft alone; on a part that value would
    // have no use.
    if (record->composeDurability_ != -1 && !s.airplane_) continue;
    auto pack = std::make_shared<DataPack>(item);
    // The stock is 64 bits wide but options are 32, so it is capped and not truncated.
    pack->SetOption(0, static_cast<int32_t>(std::min<int64_t>(item->GetStock(), INT32_MAX)));
    s.ary2_.push_back(pack);
  }
  if (s.airplane_) {
    // Aircraft in the trunk can be used up as well. The target itself is skipped, as it would
    // otherwise be consumed by its own composition.
    for (const auto* list : {&app.airplanes_, &app.trunkAirplanes_}) {
      for (const auto& plane : *list) {
        if (!plane || plane == s.airplane_) continue;
        s.ary2_.push_back(std::make_shared<DataPack>(plane));
        s.ary2_.back()->SetOption(0, 1);
      }
    }
  } else if (s.parts_) {
    for (const auto& part : app.parts_) {
      if (!part || part == s.parts_) continue;
      s.ary2_.push_back(std::make_shared<DataPack>(part));
      s.ary2_.back()->SetOption(0, 1);
    }
  }
}

bool SubForm::Compose::updateMaterial() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_ && s.dialog_->IsClosed()) {
    const int32_t answer = s.dialog_->result_;
    const int32_t id = s.dialog_->dialogId_;
    s.dialog_.reset();
    // The waiting request is taken out before it is acted on, so an old one can't answer a later
    // question.
    const IntArray pending = std::move(s.composePending_);
    s.composePending_ = IntArray();
    if (answer == 0 && id != DLGID_MATERIAL) return start();
    // The slot noted in pending[1] is not used: putIn looks for the first free one again. The true
    // stops it from asking a second time.
    if (answer == 0 && !pending.IsNull()) putIn(pending[2], pending[3], true);
  }
  stepFlights();
  const auto count = static_cast<int32_t>(s.ary2_.size());
  const int32_t oldRow = s.value2_;
  s.ScrollControl(count, SHOWN_ROWS);
  // value1_ is the direction of the select key, 0 for in and 1 for out. A new row starts with
  // putting in.
  if (s.select_ != oldRow) s.value1_ = 0;
  s.value2_ = s.select_;
  if (s.select_ >= 0 && s.select_ < count && s.ary2_[static_cast<size_t>(s.select_)]) {
    const DataPack& c = *s.ary2_[static_cast<size_t>(s.select_)];
    const int32_t used = Opt(c, 0);
    const bool put = canPutIn(c);
    const bool flying = !s.composeFlights_.empty();
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
      // Select alone fills a row and then empties it. With two owned and slots free, two presses
      // put both in; further presses wait until no flight is left, then take them out one by one.
      // At none used, the next press waits again for the flights and then starts over with putting
      // in.
      if (put && (used == 0 || s.value1_ == 0)) {
        if (used == 0 && s.value1_ == 1 && flying) return true;
        s.value1_ = 0;
        return putIn(s.select_, 1, false);
      }
      if (used >= 1 && !(s.value1_ == 0 && flying)) {
        s.value1_ = 1;
        takeOut(s.select_, 1);
      }
      return true;
    }
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
      s.value1_ = 0;
      if (put) return putIn(s.select_, 0, false);
      return true;
    }
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) {
      s.value1_ = 0;
      if (used >= 1) takeOut(s.select_, 0);
      return true;
    }
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
    const int64_t cost = TotalCost(s.ary1_);
    // No cost means that no material is in, so the key does nothing.
    if (cost <= 0) return true;
    if (!app.CheckMoney(cost)) return s.Push(LT(u"費用が不足しています"));
    return s.Push(LT(u"素材を消費して、\n合成を開始します"), BUTTONSTR_HAI_IIE);
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (app.IsPushSoftLabel(AppData::SOFT_KIRIKAE)) s.mode_ = s.mode_ == 0 ? 1 : 0;
  return true;
}

// The money, the materials and the result are the execution's, in one
// update with its save; the slots here only hand the materials over.
bool SubForm::Compose::start() {
  auto exec = std::make_shared<SubForm>(TYPE_COMPOSE_EXECUTE);
  exec->airplane_ = s.airplane_;
  exec->parts_ = s.parts_;
  // The slots are copied before they are cleared below; the copy shares the packs with the
  // candidates.
  exec->ary1_ = s.ary1_;
  for (const auto& c : s.ary2_) {
    if (!c || Opt(*c, 0) == 0) continue;
    // The used ones are taken off the owned number and none is in use any more: 2 of 5 becomes 0
    // of 3. A used aircraft ends at 0 of 0, which canPutIn turns down.
    c->SetOption(0, Opt(*c, 1) - Opt(*c, 0));
  }
  s.ary1_.assign(SLOT_COUNT, nullptr);
  s.composeFlights_.clear();
  return s.FormBase::Push(exec);
}

void SubForm::Compose::stepFlights() {
  for (auto& f : s.composeFlights_) {
    if (f[0] == 1 || f[0] == -1) ++f[3];
  }
  std::erase_if(s.composeFlights_, [](const IntArray& f) { return (f[0] == 1 || f[0] == -1) && f[3] >= f[4]; });
}

bool SubForm::Compose::canPutIn(const DataPack& candidate) const {
  return Opt(candidate, 0) < Opt(candidate, 1) &&
         std::any_of(s.ary1_.begin(), s.ary1_.end(), [](const auto& slot) { return !slot; });
}

bool SubForm::Compose::putIn(int32_t candidate, int32_t flag, bool asked) {
  if (candidate < 0 || static_cast<size_t>(candidate) >= s.ary2_.size() || !s.ary2_[static_cast<size_t>(candidate)]) {
    return true;
  }
  const auto& c = s.ary2_[static_cast<size_t>(candidate)];
  // Checked again after a question too. It also guarantees the free slot that the search below
  // depends on.
  if (!canPutIn(*c)) return true;
  const auto slot = static_cast<int32_t>(
      std::find_if(s.ary1_.begin(), s.ary1_.end(), [](const auto& m) { return !m; }) - s.ary1_.begin());
  // An aircraft with parts fitted or a part with items built in needs the player's consent first.
  // Nothing is changed until updateMaterial calls again with asked set.
  if (!asked) {
    const String* question = nullptr;
    static const String losesParts(u"装備中のパーツを外して\n機体を合成に使います");
    static const String losesItems(u"組み込んだ改良ｱｲﾃﾑは<co=255,0,0>消失</co>します\nよろしいですか？");
    if (const auto plane = c->type_ == DataPack::TYPE_PLANE ? c->GetPlane() : nullptr; plane && CarriesParts(*plane)) {
      question = &losesParts;
    } else if (const auto part = c->type_ == DataPack::TYPE_PARTS ? c->GetParts() : nullptr;
               part && HoldsReinforceItems(*part)) {
      question = &losesItems;
    }
    if (question) {
      s.Push(LT(*question), BUTTONSTR_HAI_IIE);
      // Without this id a yes would be taken as the answer to the question about starting the
      // composition.
      s.dialog_->dialogId_ = DLGID_MATERIAL;
      s.composePending_ = IntArray{FLY_IN, slot, candidate, flag};
      return true;
    }
  }
  // The slot holds the candidate's own pack, not a copy. One kind of item in three slots is the
  // same pack three times, with its count in option 0.
  s.ary1_[static_cast<size_t>(slot)] = c;
  c->SetOption(Opt(*c, 0) + 1, Opt(*c, 1));
  AppData::GetInstance().PlaySe(kPutInSe);
  s.composeFlights_.push_back(IntArray{FLY_IN, slot, candidate, flag});
  return true;
}

void SubForm::Compose::takeOut(int32_t candidate, int32_t flag) {
  const auto& c = s.ary2_[static_cast<size_t>(candidate)];
  // Searched from the last slot, so the material put in last comes out first. The caller makes
  // sure that at least one is in use.
  for (int32_t slot = SLOT_COUNT - 1; slot >= 0; --slot) {
    const auto& m = s.ary1_[static_cast<size_t>(slot)];
    if (!m || !SameMaterial(*m, *c)) continue;
    s.ary1_[static_cast<size_t>(slot)] = nullptr;
    c->SetOption(Opt(*c, 0) - 1, Opt(*c, 1));
    AppData::GetInstance().PlaySe(kTakeOutSe);
    s.composeFlights_.push_back(IntArray{FLY_OUT, slot, candidate, flag});
    return;
  }
}

// --- the execution ---

void SubForm::Compose::initExecute() {
  // Closes the gaps left by materials taken out, so that position, angle and sparkle bank run
  // without holes.
  DataList materials;
  for (const auto& m : s.ary1_) {
    if (m) materials.push_back(m);
  }
  s.ary1_ = materials;
  const auto n = static_cast<int32_t>(materials.size());
  s.objMan_ = std::make_shared<MyObjectManager>();
  const auto target = s.objMan_->Add(OBJ_TARGET, 0, kTargetX, 0, 0, 0, 0, nullptr, 0, -1);
  target->data = s.airplane_ ? std::make_shared<DataPack>(s.airplane_) : std::make_shared<DataPack>(s.parts_);
  for (int32_t i = 0; i < n; ++i) {
    const auto m = s.objMan_->Add(OBJ_MATERIAL, i, 0, 0, 0, kMaterialLayer, 0, nullptr, 0, -1);
    m->data = materials[static_cast<size_t>(i)];
    m->angle = MaterialAngle(i, n);
    // Later materials start further below 0, which delays each by one count more than the one
    // before.
    m->count = -i;
  }
  s.objMan_->Add(OBJ_BACK, 0, 0, 0, 0, kBackLayer, 0, nullptr, 0, -1);
  // A draw of 0 out of 8 is a great success. It is settled here, before the animation, because the
  // experience below depends on it.
  s.value1_ = Util::Random(8) == 0 ? 1 : 0;
  const int32_t exp = MaterialExp(materials);
  // A great success doubles the gain: 400 becomes 800. The doubling is done in 64 bits, so
  // 1,500,000,000 ends at INT32_MAX and doesn't wrap.
  const int32_t gained = s.value1_ == 1 ? static_cast<int32_t>(std::min<int64_t>(int64_t{exp} * 2, INT32_MAX)) : exp;
  const int32_t durability = s.airplane_ ? MaterialDurability(materials) : 0;
  // The gain is stored twice: countUp runs one down to 0, while the other stays whole for
  // consumeAndApply and the closing text.
  s.list1_ = IntArray{gained, gained, s.airplane_ ? s.airplane_->level_ : s.parts_ ? s.parts_->level_ : 1,
                      durability};
  s.value2_ = durability >= 1 ? 1 : 0;
  const int32_t specks = s.airplane_ ? AirplaneData::SPECK_END : PartsData::SPECK_END;
  s.qlist1_.clear();
  for (int32_t id = 0; id < specks; ++id) {
    IntArray row(10);
    // Column 0 is the value from before, column 1 the gain that countUp fills in, and column 2
    // counts the updates since that gain appeared.
    row[0] = s.airplane_ ? s.airplane_->GetSpeck(id) : s.parts_ ? s.parts_->GetSpeck(id) : 0;
    s.qlist1_.push_back(row);
  }
  s.mode_ = PHASE_REST;
  s.frame_ = 0;
  s.switch1_ = false;
}

bool SubForm::Compose::updateExecute() {
  if (!s.objMan_) return true;
  MyObjectManager& objects = *s.objMan_;
  ++s.frame_;
  // Noted before anything moves or is removed in this update, so the burst can come at the
  // earliest one update after the last material has gone.
  const bool materialsLeft = static_cast<bool>(objects.Search(OBJ_MATERIAL));
  for (size_t i = objects.list_.size(); i-- > 0;) {
    const auto o = objects.list_[i];
    o->Update();
    if (o->type == OBJ_LEVEL_UP && o->count > kLevelUpLife) o->kill = true;
  }
  objects.CheckAndKill();
  switch (s.mode_) {
    case PHASE_REST:
      if (s.frame_ == kRestFrames) {
        s.mode_ = PHASE_RISE;
        s.frame_ = 0;
        int32_t position = 0;
        for (const auto& m : objects.SearchAll(OBJ_MATERIAL)) {
          m->count = -2 * position++;
          m->state = 1;
        }
      }
      break;
    case PHASE_RISE: {
      const auto materials = objects.SearchAll(OBJ_MATERIAL);
      // With no materials this holds at once, and the phase moves on instead of waiting for ever.
      if (std::all_of(materials.begin(), materials.end(), [](const auto& m) { return m->count > kRisenCount; })) {
        s.mode_ = PHASE_FLY;
        s.frame_ = 0;
        for (const auto& m : materials) {
          m->state = 2;
          m->count = 0;
        }
        s.qlist3_.clear();
        // Marks the corners and the centre as taken: 1 0 1, 0 1 0, 1 0 1. The centre belongs to
        // the first material, and the four cells beside it are left for the others.
        for (int32_t r = 0; r < kGrid; ++r) s.qlist3_.push_back(IntArray{r != 1 ? 1 : 0, r == 1 ? 1 : 0, r != 1 ? 1 : 0});
      }
      break;
    }
    case PHASE_FLY: stepFly(materialsLeft); break;
    case PHASE_BURST:
      // burst moves mode_ on to PHASE_COUNT, so money and materials are taken a single time.
      if (s.frame_ == kBurstFrame) {
        burst();
        consumeAndApply();
      }
      break;
    case PHASE_COUNT:
      if (s.frame_ >= kCountUpFrame) countUp();
      break;
    case PHASE_RESULT:
      if (s.switch1_ && s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return s.FormBase::Pop();
      break;
    default: break;
  }
  for (auto& row : s.qlist1_) {
    // Starts to count once a value has risen; rows without a gain stay at 0.
    if (row[1] != 0) ++row[2];
  }
  return true;
}

void SubForm::Compose::stepFly(bool materialsLeft) {
  AppData& app = AppData::GetInstance();
  MyObjectManager& objects = *s.objMan_;
  const auto target = objects.Search(OBJ_TARGET);
  for (const auto& m : objects.SearchAll(OBJ_MATERIAL)) {
    if (m->state != 2) continue;
    if (m->count > kFlyCount) {
      m->kill = true;
    } else if (m->count == kFlyCount) {
      const float tx = target ? target->x : kTargetX;
      const float ty = target ? target->y : 0;
      const float th = target ? target->h : 0;
      float x = tx;
      float h = th + kRaise;
      if (m->id > 0) {
        // Four cells of the grid are free, one for each later material.
        const bool free = std::any_of(s.qlist3_.begin(), s.qlist3_.end(), [](const IntArray& row) {
          return std::any_of(row.begin(), row.end(), [](int32_t v) { return v == 0; });
        });
        if (!free) continue;
        int32_t c = 0;
        int32_t r = 0;
        // Draws until a free cell comes up; the test above makes sure that there is one, or this
        // would not end.
        do {
          c = Util::Random(kGrid);
          r = Util::Random(kGrid);
        } while (s.qlist3_[static_cast<size_t>(r)][c] != 0);
        s.qlist3_[static_cast<size_t>(r)][c] = 1;
        // Columns 0, 1 and 2 lie at -8, 0 and 8 from the target; the rows use the same steps in
        // height.
        x = tx + static_cast<float>(8 * c - 8);
        h = th + kRaise + static_cast<float>(8 * r - 8);
      }
      // A sparkle lives as long as its bank runs: without one nothing
      // would end it, so none is shown.
      if (auto bank = Bank(app.resEffect_, kSparkleBank + m->id)) {
        const auto sparkle = objects.Add(OBJ_SPARKLE, m->id, x, ty, h, kMaterialLayer, 0, std::move(bank), 0, 1);
        // Each sparkle starts three counts after the one before it.
        sparkle->count = -3 * m->id;
      }
      app.PlaySe(kSparkleSe);
    }
  }
  objects.CheckAndKill();
  // Waits for the sparkles as well. If no bank was found there are none, and the burst follows
  // directly.
  if (!materialsLeft && !objects.Search(OBJ_SPARKLE)) {
    s.mode_ = PHASE_BURST;
    s.frame_ = 0;
  }
}

void SubForm::Compose::burst() {
  AppData& app = AppData::GetInstance();
  MyObjectManager& objects = *s.objMan_;
  const auto target = objects.Search(OBJ_TARGET);
  const float x = target ? target->x : kTargetX;
  const float y = target ? target->y : 0;
  const float h = (target ? target->h : 0) + kRaise;
  if (s.value1_ == 1) {
    objects.Add(OBJ_BURST, 0, x, y, h, kBurstLayer, 0, Bank(app.resEffect_, kGreatBank), 0, 1);
    app.PlayJingle(kGreatJingle, kGreatJingleWait);
  } else {
    objects.Add(OBJ_BURST, 0, x, y, h, kBurstLayer, 0, Bank(app.resCom_, kBurstBank), 0, 0);
    app.PlaySe(kBurstSe);
  }
  objects.Add(OBJ_RESULT, 0, 0, 0, 0, kResultLayer, 0, nullptr, 0, -1)->count = -1;
  if (target) {
    target->state = 1;
    target->count = 0;
  }
  s.mode_ = PHASE_COUNT;
  s.frame_ = 0;
}

void SubForm::Compose::consumeAndApply() {
  AppData& app = AppData::GetInstance();
  // Added up before the levels change and the materials go, so the price rests on the same state
  // as the one the player agreed to.
  const int64_t cost = TotalCost(s.ary1_);
  // The copy the count-up shows, with the values of before.
  if (s.airplane_) {
    s.composeShownPlane_ = std::make_shared<Airplane>(*s.airplane_);
  } else if (s.parts_) {
    s.composeShownParts_ = std::make_shared<Parts>(*s.parts_);
  }
  for (const auto& m : s.ary1_) {
    switch (m->type_) {
      case DataPack::TYPE_PARTS:
        if (const auto part = m->GetParts()) app.SubStockParts(part);
        break;
      case DataPack::TYPE_PLANE: {
        const auto plane = m->GetPlane();
        if (!plane) break;
        for (int32_t r = 0; !plane->parts_.IsNull() && r < plane->parts_.Length(); ++r) {
          auto& row = plane->parts_[r];
          for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
            if (!row[i]) continue;
            // Fitted parts go back into stock before the aircraft is removed, as the player was
            // told; clearing the place keeps a part from belonging to both.
            app.AddStockParts(row[i]);
            row[i] = nullptr;
          }
        }
        auto& trunk = app.trunkAirplanes_;
        // A material aircraft is in one of two lists. It is looked for in the trunk first, and if
        // it isn't there it is removed as one of the player's own.
        if (const auto it = std::find(trunk.begin(), trunk.end(), plane); it != trunk.end()) {
          trunk.erase(it);
        } else {
          app.RemoveAirplane(plane);
        }
        break;
      }
      case DataPack::TYPE_ITEM:
        // One per slot: an item used three times stands in ary1_ three times and is so taken three
        // times.
        if (const auto item = m->GetItem()) item->SubStock(1);
        break;
      default: break;
    }
  }
  const int32_t total = s.list1_[EXP_TOTAL];
  if (s.airplane_) {
    Airplane& plane = *s.airplane_;
    // info[0] is the number of levels gained and info[1] the experience left over. Both are worked
    // out before level_ and exp_ change.
    const auto info = plane.GetLevelUpInfo(total);
    plane.level_ += info[0];
    plane.exp_ = info[1];
    const int32_t gain = s.list1_[DURABILITY_LEFT];
    // The maximum is raised first, so the limit asked for in the next line already sees it. The
    // limit with false caps the maximum, the one with true the current durability.
    plane.durabilityMax_ = std::min(plane.durabilityMax_ + gain, plane.GetDurabilityMax(false));
    plane.durability_ = std::min(plane.durability_ + gain, plane.GetDurabilityMax(true));
  } else if (s.parts_) {
    Parts& part = *s.parts_;
    const auto info = part.GetLevelUpInfo(total);
    part.level_ += info[0];
    part.exp_ = info[1];
  }
  app.SubMoney(cost);
  app.TrialCountUp(TrialData::ID_COMPOSE);
  if (const auto target = s.objMan_->Search(OBJ_TARGET)) {
    // From here on the animation's target shows the copy with the old values; the real target
    // already has its final ones.
    target->data = s.composeShownPlane_ ? std::make_shared<DataPack>(s.composeShownPlane_)
                                        : std::make_shared<DataPack>(s.composeShownParts_);
  }
  // Comes last, so the save holds the payment, the used materials and the result together.
  app.AutoSave();
}

// Reads the copy, not the real target, whose values would give the outcome away before the
// count-up gets there.
int32_t SubForm::Compose::shownSpeck(int32_t id) const {
  if (s.composeShownPlane_) return s.composeShownPlane_->GetSpeck(id);
  return s.composeShownParts_ ? s.composeShownParts_->GetSpeck(id) : 0;
}

int32_t SubForm::Compose::shownLevel() const {
  if (s.composeShownPlane_) return s.composeShownPlane_->level_;
  return s.composeShownParts_ ? s.composeShownParts_->level_ : 0;
}

void SubForm::Compose::countUp() {
  IntArray& left = s.list1_;
  Airplane* plane = s.composeShownPlane_.get();
  Parts* part = s.composeShownParts_.get();
  if (!plane && !part) return;
  int32_t& exp = plane ? plane->exp_ : part->exp_;
  if (left[EXP_LEFT] > 0) {
    int32_t n = plane ? plane->GetNextExp() : part->GetNextExp();
    int32_t step = left[EXP_LEFT];
    // The eased step is held between 1 and what is left, so each update makes progress and none
    // overshoots. At the highest level, where GetNextExp gives -1, the whole rest goes in at once.
    if (n != -1) step = std::clamp(orvel::Graph::Easing(n / 60, n / 3, n / 3 * 20, left[EXP_LEFT], 0), 1, step);
    exp += step;
    bool levelled = false;
    // One step can cross several levels. With 80 held, 100 needed and a step of 150, 230 leaves
    // 130 after the first level; if the next needs 120, a second follows and 10 remain.
    while (n != -1 && exp >= n) {
      exp -= n;
      if (plane) {
        plane->LevelUp();
      } else {
        part->LevelUp();
      }
      levelled = true;
      for (size_t id = 0; id < s.qlist1_.size(); ++id) {
        // Measured against the value from the start, so column 1 holds the total gain over all
        // levels so far.
        s.qlist1_[id][1] = shownSpeck(static_cast<int32_t>(id)) - s.qlist1_[id][0];
      }
      n = plane ? plane->GetNextExp() : part->GetNextExp();
    }
    // One notice per update, even if the step crossed several levels.
    if (levelled) s.objMan_->Add(OBJ_LEVEL_UP, 0, 0, 0, 0, kLevelUpLayer, 0, nullptr, 0, -1);
    left[EXP_LEFT] -= step;
  }
  if (plane && left[DURABILITY_LEFT] > 0) {
    const int32_t model = plane->GetDurabilityMax(false);
    // A tenth of the rest, but at least 1 and at most 5: 80 gives 5, 37 gives 3 and 6 gives 1.
    int32_t step = std::clamp(left[DURABILITY_LEFT] / 10, 1, 5);
    // At the model's limit the shown values can't rise any more, so the rest is used up at once
    // instead of holding up the result.
    if (plane->durability_ >= model && plane->GetDurabilityMax(true) >= model) step = left[DURABILITY_LEFT];
    step = std::min(step, left[DURABILITY_LEFT]);
    plane->durabilityMax_ = std::min(plane->durabilityMax_ + step, model);
    plane->durability_ = std::min(plane->durability_ + step, plane->GetDurabilityMax(true));
    left[DURABILITY_LEFT] -= step;
  }
  // Both counters must be at 0. For a part as target the durability was set to 0 at the start, so
  // experience alone decides.
  if (left[EXP_LEFT] > 0 || left[DURABILITY_LEFT] > 0) return;
  s.mode_ = PHASE_RESULT;
  s.frame_ = 0;
  // The copy has finished climbing, so its level less the one noted at the start is the number of
  // levels gained; with none the text names the experience instead.
  const int32_t gained = shownLevel() - left[LEVEL_BEFORE];
  s.text_ = gained == 0 ? LT(u"経験値を <0> 獲得しました", int64_t{left[EXP_TOTAL]})
                        : LT(u"レベルが <co=0,0,255> <0> </co>アップしました!!", int64_t{gained});
}

}  // namespace game

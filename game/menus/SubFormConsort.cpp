// The consort's choice before a departure, its rating after the sortie and
// the rating's reward, and the status screens of the own units.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The rating: updates before the choice shows, the choices, the event of
// the lowest grade's reward.
constexpr int32_t kRatingWait = 9;
// The cursor select2_ runs from 0 to 2 over these; updateResult hands the choice on as 1 to 3.
constexpr int32_t kRatingChoices = 3;
constexpr int32_t kRatingEventBase = 311;
// The consort's greeting events (one of three), and the consort's slot in
// the battle team.
constexpr int32_t kConsortGreetings = 3;
// GetTeamKinds reads slots 0 to 2 of the same team, so the consort comes after them and never
// counts towards its kinds.
constexpr size_t kConsortSlot = 3;
// The reward's count-up: updates, and the sound at its end; the common bank
// that animates beside the talk.
constexpr int32_t kBonusFrames = 10;
constexpr int32_t kBonusSe = 6;
constexpr int32_t kBonusBank = 42;
// The slots of the unit list.
constexpr int32_t kFighterSlots = 4;

// Answers null when the set, its table or the bank is absent, so callers test the result. The
// pointer is borrowed from the set, which keeps ownership.
orvel::Seb* ConsortBank(int32_t bank) {
  const auto& res = AppData::GetInstance().resCom_;
  if (!res || res->seb.IsNull() || bank >= res->seb.Length() || !res->seb[bank]) return nullptr;
  return res->seb[bank].get();
}

// The units of the player's group on the field, none without a field.
std::vector<std::shared_ptr<FieldUnit>> ConsortGroupUnits() {
  const auto& field = AppData::GetInstance().field_;
  if (!field || !field->myGroup_) return {};
  return field->myGroup_->units_;
}

// Compares by identity, not by content. A null fighter answers -1 at once, since it would
// otherwise match the first empty slot.
int32_t SlotOf(const std::vector<std::shared_ptr<Fighter>>& fighters, const std::shared_ptr<Fighter>& fighter) {
  if (!fighter) return -1;
  for (size_t i = 0; i < fighters.size(); ++i) {
    if (fighters[i] == fighter) return static_cast<int32_t>(i);
  }
  return -1;
}

// An aircraft model of the air-attack kinds (attacker, bomber, helicopter).
bool ConsortGroundKind(const std::shared_ptr<AirplaneData>& model) {
  return model && (model->type_ == AirplaneData::TYPE_ATTACKER || model->type_ == AirplaneData::TYPE_BOMBER ||
                   model->type_ == AirplaneData::TYPE_HELICOPTER);
}

// Ids outside the table, such as the -1 of a pilot without a plane model, answer null instead of
// being indexed.
std::shared_ptr<AirplaneData> ConsortModel(int32_t id) {
  const auto& models = AppData::GetInstance().airplaneData_;
  if (models.IsNull() || id < 0 || id >= models.Length()) return nullptr;
  return models[id];
}

// The guests a sortie is offered at most.
constexpr int32_t kConsortMax = 5;

}  // namespace

// Draws money or points as the rating's reward and pushes the screen that credits and shows it.
// The two day counters make either kind less likely each time it is given.
void SubFormWorker::EstimateBonus(const std::shared_ptr<Character>& chara, int32_t eventId) {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  // The day's count takes the place of the frame in the easing: money's weight goes from 50 to 1
  // over two rewards, the points' from 100 to 0 over four.
  const int32_t moneyWeight = orvel::Graph::Easing(50, 1, 2, ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY], 0);
  int32_t pointWeight = orvel::Graph::Easing(100, 0, 4, ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT], 0);
  // Without any total points the point choice loses its weight, which leaves money as the only
  // weighted one.
  if (app.save_->lngs[AppData::SAVEL_TOTAL_POINT] < 1) pointWeight = 0;
  const bool friendTeam = chara && app.CheckFriend(chara->belongTeamId_);
  int32_t itemId = ItemData::ID_MONEY;
  int64_t amount = 0;
  if (Util::RandomChoice(IntArray{moneyWeight, pointWeight}) == 1) {
    itemId = ItemData::ID_POINT;
    // A friend's squad gives half of the draw, others a quarter, and at least 1: a draw of 10
    // gives 5 or 2, a draw of 3 gives 1 either way.
    amount = std::max(app.RandomChoicePoint() / (friendTeam ? 2 : 4), 1);
    ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT] += 1;
  } else {
    // A third for a friend's squad, else a sixth, rounded down to a multiple of 50 and at least
    // 100. A draw of 1000 gives 300 or 150; a draw of 500 without friendship gives 83, then 50,
    // then 100.
    amount = std::max<int64_t>(app.RandomChoiceMoney() / (friendTeam ? 3 : 6) / 50 * 50, 100);
    ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY] += 1;
  }
  std::shared_ptr<ItemData> item;
  if (!app.itemData_.IsNull() && itemId < app.itemData_.Length()) item = app.itemData_[itemId];
  auto reward = std::make_shared<DataPack>(item);
  // The pack carries one value, the amount, capped before it is narrowed to 32 bits. initBonus
  // reads it back from opt_[0].
  reward->opt_ = {static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX))};
  auto bonus = std::make_shared<SubForm>(SubForm::TYPE_ESTIMATE_BONUS);
  // initBonus works from these three fields, so they are filled in before the screen is pushed.
  bonus->chara_ = chara;
  bonus->data_ = reward;
  bonus->arg1_ = eventId;
  self().FormBase::Push(bonus);
}

// The place is 1 plus the number of other units with a strictly higher record, so equal records
// share a place: of 50, 50, 30 and 10, both 50s are 1, the 30 is 3 and the 10 is 4. The record
// must be a valid index into records_.
int32_t SubForm::Consorts::recordPlace(const FieldUnit& unit, const std::vector<std::shared_ptr<FieldUnit>>& units,
                                       int32_t record) {
  int32_t place = 1;
  for (const auto& other : units) {
    if (!other || other.get() == &unit) continue;
    if (other->records_[static_cast<size_t>(record)] > unit.records_[static_cast<size_t>(record)]) ++place;
  }
  return place;
}

void SubForm::Consorts::init() {
  switch (s.type_) {
    case TYPE_CONSORT_SELECT: initSelect(); break;
    case TYPE_CONSORT_RESULT: initResult(); break;
    case TYPE_ESTIMATE_BONUS: initBonus(); break;
    case TYPE_FIGHTER_STATUS_LIST: initFighterList(); break;
    case TYPE_FIGHTER_STATUS: initFighterStatus(); break;
    default: break;
  }
}

bool SubForm::Consorts::update() {
  switch (s.type_) {
    case TYPE_CONSORT_SELECT: return updateSelect();
    case TYPE_CONSORT_RESULT: return updateResult();
    case TYPE_ESTIMATE_BONUS: return updateBonus();
    case TYPE_FIGHTER_STATUS_LIST: return updateFighterList();
    case TYPE_FIGHTER_STATUS: return updateFighterStatus();
    // Types outside this family answer true, the value the branches also give while their screen
    // stays.
    default: return true;
  }
}

// --- the consort's choice ---

void SubForm::Consorts::initSelect() {
  AppData& app = AppData::GetInstance();
  app.consortList_ = sys::Array<std::shared_ptr<Character>>::From(s.consortList_);
  // The introductory event runs until it is noted as seen; after that the regular one takes its
  // place.
  const int32_t event = app.CheckAlreadyEvent(AppData2::EVENT_CONSORT_SELECT_FIRST)
                            ? AppData2::EVENT_CONSORT_SELECT
                            : AppData2::EVENT_CONSORT_SELECT_FIRST;
  app.ExecEvent(event, s.area_ ? s.area_->name_ : String(u""));
  std::vector<std::shared_ptr<Airplane>> planes;
  for (const auto& c : s.consortList_) {
    if (c && c->plane_) planes.push_back(c->plane_);
  }
  app.UpdateAirplaneImages(planes, true);
}

bool SubForm::Consorts::updateSelect() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  // The flag was set by a choice or a skip in an earlier update, so the departure starts only
  // after the update that ran the greeting event has ended. Clearing it keeps the thread from
  // being started again.
  if (s.value1_ == 1) {
    s.ThreadStart(THMODE_DEPARTURE, nullptr);
    s.value1_ = 0;
    return true;
  }
  const auto count = static_cast<int32_t>(s.consortList_.size());
  if (count > 0) {
    // Adding count - 1 steps back without going negative: with five guests, 0 becomes 4.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) s.select_ = (s.select_ + count - 1) % count;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % count;
  }
  if (count > 0 && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // The cursor is clamped because the list may be shorter than the position it holds. An empty
    // entry is ignored and the screen stays.
    const std::shared_ptr<Character> c = s.consortList_[static_cast<size_t>(std::clamp(s.select_, 0, count - 1))];
    if (!c) return true;
    auto& ints = app.save_->ints;
    app.battleTeam_[kConsortSlot] = c;
    // Only a network character is added to the app's characters and noted as the adventure
    // consort; other guests just take the team slot.
    if (c->type_ == Character::TYPE_NETWORK) {
      app.AddNewCharacter(c);
      ints[AppData::SAVEI_ADVENTURE_CONSORT] = c->id_;
    }
    // Set before the greeting event is run, so that the event finds the chosen guest as the talk
    // partner.
    ints[AppData::SAVEI_TALK_CHARA] = c->id_;
    // Relies on the greeting events having consecutive ids from EVENT_CONSORT_DECIDE1 on.
    app.ExecEvent(AppData2::EVENT_CONSORT_DECIDE1 + Util::Random(kConsortGreetings));
    s.value1_ = 1;
    return true;
  }
  // Skipping takes the same delayed departure as a choice, but leaves the consort slot and the
  // talk character as they were.
  if (app.IsPushSoftLabel(AppData::SOFT_SKIP)) {
    s.value1_ = 1;
    return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // Replaces the guests' planes that initSelect passed with an empty list before the screen
    // goes.
    app.UpdateAirplaneImages(std::vector<std::shared_ptr<Airplane>>(), true);
    return s.Pop(-1);
  }
  return true;
}

// --- the consort's rating ---

void SubForm::Consorts::initResult() {
  const auto& unit = s.unit_;
  s.chara_ = unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
  s.list1_ = IntArray(FieldUnit::RECORD_END);
  if (unit) {
    const auto units = ConsortGroupUnits();
    // list1_ holds a place for each record, 1 being the best, not the record's value.
    for (int32_t i = 0; i < FieldUnit::RECORD_END; ++i) s.list1_[i] = recordPlace(*unit, units, i);
  }
  s.select_ = 0;
  // The cursor starts on the middle one of the three choices.
  s.select2_ = 1;
}

bool SubForm::Consorts::updateResult() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  ++s.frame_;
  FormManager::GetInstance().DrawAllForms();
  if (s.mode_ == 0) {
    // Keys are ignored during the wait. With frame_ counting from 0, the tenth update switches the
    // mode and the eleventh is the first to read a key.
    if (s.frame_ > kRatingWait) {
      s.mode_ = 1;
      s.frame_ = 0;
    }
    return true;
  }
  // Unlike the guest list, this cursor stops at both ends instead of wrapping.
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) s.select2_ = std::max(s.select2_ - 1, 0);
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) s.select2_ = std::min(s.select2_ + 1, kRatingChoices - 1);
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // Stored before the thread starts, as the 1-based grade.
    s.value1_ = s.select2_ + 1;
    s.ThreadStart(THMODE_ESTIMATE, nullptr);
    return true;
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_USER1)) return friendRequest();
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (app.IsPushSoftLabel(AppData::SOFT_FRIEND)) {
    const auto& screens = onlineScreens();
    // The screen's factory may be unset or answer null; in both cases the rating simply stays
    // open.
    if (screens.friendScreen) {
      if (auto screen = screens.friendScreen()) return s.FormBase::Push(screen);
    }
  }
  return true;
}

// Has three outcomes: a message for a pilot without a squad id, the squad's page for a friend, and
// the request thread for anyone else.
bool SubForm::Consorts::friendRequest() {
  const auto& pilot = s.chara_;
  if (!pilot || String::IsNullOrEmpty(pilot->GetBelongTeamId())) {
    return s.Push(LT(u"この人にはフレンド\n申請出来ません"));
  }
  // A friend's squad is asked nothing again: its page opens.
  if (AppData::GetInstance().CheckFriend(pilot->belongTeamId_)) {
    const auto& page = onlineScreens().friendPage;
    if (auto screen = page ? page(pilot->GetBelongTeamId()) : nullptr) return s.FormBase::Push(screen);
    return true;
  }
  s.ThreadStart(THMODE_FRIEND, nullptr);
  return true;
}

// --- the rating's reward ---

void SubForm::Consorts::initBonus() {
  AppData& app = AppData::GetInstance();
  s.ary2_.clear();
  if (s.data_) {
    // Works on a copy, so that the count-up leaves data_ as it was. In the copy opt_ becomes
    // {shown, final}: an amount of 300 turns {300} into {0, 300}.
    auto shown = std::make_shared<DataPack>(*s.data_);
    const int32_t amount = s.data_->opt_.empty() ? 0 : s.data_->opt_[0];
    shown->opt_ = {0, amount};
    s.ary2_.push_back(shown);
  }
  // The reward is credited as it shows (the rating's day counters have
  // already risen), so that a game closed before the select loses nothing.
  for (const auto& reward : s.ary2_) {
    const auto item = reward->GetItemData();
    const int32_t amount = reward->opt_.size() >= 2 ? reward->opt_[1] : 0;
    if (!item) continue;
    // Medals have their own way of being credited; money, points and other items go through the
    // stock.
    if (item->id_ == ItemData::ID_MEDAL) {
      app.AddMedal(amount, 1, IntArray());
    } else {
      app.AddStockItem(item->id_, amount);
    }
  }
  const auto& events = app.eventData_;
  // This return comes after the crediting, so a reward without a valid event loses only its talk.
  if (events.IsNull() || s.arg1_ < 0 || s.arg1_ >= events.Length() || !events[s.arg1_]) return;
  const Script& script = events[s.arg1_]->execsScript_;
  const String name = s.chara_ ? s.chara_->name_ : String(u"");
  for (int32_t i = 0; !script.IsNull() && i < script.Length(); ++i) {
    const IntArray& row = script[i];
    // Only talk rows count: column 0 is the command and column 1 the index into talks_. Short rows
    // and indices outside the table are passed over.
    if (row.IsNull() || row.Length() < 2 || row[0] != EventData::SCR_TALK) continue;
    if (app.talks_.IsNull() || row[1] < 0 || row[1] >= app.talks_.Length()) continue;
    s.InitTalkWindow(app.talks_[row[1]], name);
  }
}

bool SubForm::Consorts::updateBonus() {
  AppData& app = AppData::GetInstance();
  if (s.textLay_) s.textLay_->Frame();
  if (orvel::Seb* bank = ConsortBank(kBonusBank)) bank->Frame();
  ++s.frame_;
  for (const auto& reward : s.ary2_) {
    // Rewrites the shown value from the frame on every update, reaching the full amount at
    // kBonusFrames. The credit was made in initBonus, so this changes only the display.
    if (reward->opt_.size() >= 2) reward->opt_[0] = orvel::Graph::Easing(0, reward->opt_[1], kBonusFrames, s.frame_, 0);
  }
  // Tested for equality, as frame_ only rises and the sound must not repeat.
  if (s.frame_ == kBonusFrames) app.PlaySe(kBonusSe);
  if (!s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return true;
  // The first select completes a running text and moves the count to its end; closing takes
  // another one. The max leaves a frame already past the end alone.
  if (s.textLay_ && !s.textLay_->IsEnd()) {
    s.textLay_->Flush();
    s.frame_ = std::max(s.frame_, kBonusFrames);
    return true;
  }
  return s.Pop(-1);
}

// --- the own units' status ---

void SubForm::Consorts::initFighterList() {
  s.fighters_.assign(kFighterSlots, nullptr);
  size_t slot = 0;
  for (const auto& unit : ConsortGroupUnits()) {
    if (slot >= s.fighters_.size()) break;
    // Units still on the field are packed to the front, so empty slots come last.
    if (unit && unit->fighter_ && unit->IsExistField()) s.fighters_[slot++] = unit->fighter_;
  }
  const int32_t shown = SlotOf(s.fighters_, s.unit_ ? s.unit_->fighter_ : nullptr);
  // A unit that is absent from the list gives -1, which becomes the first slot.
  s.select_ = std::max(shown, 0);
}

bool SubForm::Consorts::updateFighterList() {
  orvel::Canvas& canvas = *s.canvas_;
  // dialog_ is the status screen pushed below, so this runs on the first update after its return.
  // It is moved out first, so that its page is taken over only once.
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    const auto& seen = child->fighters_;
    if (child->type_ == TYPE_FIGHTER_STATUS && child->page_ >= 0 && static_cast<size_t>(child->page_) < seen.size()) {
      // The page counts in the child's own list, so it is turned back into a slot through the
      // fighter itself.
      const int32_t slot = SlotOf(s.fighters_, seen[static_cast<size_t>(child->page_)]);
      if (slot >= 0) s.select_ = slot;
    }
  }
  // Wraps over all four slots, empty ones included; selecting an empty one does nothing.
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) s.select_ = (s.select_ + kFighterSlots - 1) % kFighterSlots;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % kFighterSlots;
  const auto chosen = static_cast<size_t>(s.select_);
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && chosen < s.fighters_.size() && s.fighters_[chosen]) {
    auto status = std::make_shared<SubForm>(TYPE_FIGHTER_STATUS);
    for (size_t i = 0; i < s.fighters_.size(); ++i) {
      if (!s.fighters_[i]) continue;
      // Taken before the push, so the size is the very index the chosen fighter is about to get.
      if (i == chosen) status->page_ = static_cast<int32_t>(status->fighters_.size());
      status->fighters_.push_back(s.fighters_[i]);
    }
    s.dialog_ = status;
    return s.FormBase::Push(status);
  }
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

void SubForm::Consorts::initFighterStatus() {
  s.viewport_ = std::make_shared<Viewport>();
  // The empty fighter_ makes the first update set up the viewport although the page has not
  // changed.
  s.fighter_.reset();
}

bool SubForm::Consorts::updateFighterStatus() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  const auto count = static_cast<int32_t>(s.fighters_.size());
  // With no fighters the upper bound would be -1; the max keeps the range valid and the page at 0.
  int32_t page = std::clamp(s.page_, 0, std::max(count - 1, 0));
  if (count > 0) {
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page = (page + count - 1) % count;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page = (page + 1) % count;
  }
  const std::shared_ptr<Fighter> shown = count > 0 ? s.fighters_[static_cast<size_t>(page)] : nullptr;
  if (page != s.page_ || !s.fighter_) {
    s.page_ = page;
    // The display copy flies in the viewport; the shown unit is left as
    // the battle has it.
    if (shown) {
      // The fighter holds its unit weakly. If the unit is gone, no new viewport is made, but the
      // scroll and cursor still start over.
      if (const auto unit = shown->unit_.lock()) s.MakeViewport(unit);
    }
    s.scrollValue_ = 0;
    s.select_ = 0;
  }
  s.UpdateViewport();
  if (shown) s.ScrollControl(static_cast<int32_t>(shown->enchants_.size()), SHOW_STATUS_H);
  // A select pressed in the same update takes precedence, and back is then ignored.
  if (!canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // The viewport identifies the vapour to be cleared, so this comes before the pop.
    if (s.viewport_) app.ClearVapour(s.viewport_.get());
    return s.Pop(-1);
  }
  return true;
}

// --- the guests offered ---

SubForm::Consorts::TeamKinds SubForm::Consorts::GetTeamKinds() {
  const AppData& app = AppData::GetInstance();
  TeamKinds kinds;
  for (size_t slot = 0; slot < 3; ++slot) {
    const auto& pilot = app.battleTeam_[slot];
    if (!pilot || !pilot->plane_) continue;
    const auto& model = pilot->plane_->GetData();
    // air counts planes outside the air-attack kinds and ground those that are no fighters, so a
    // plane of neither sort, or without a model, counts in both. Two fighters and a bomber give
    // air 2 and ground 1.
    if (!ConsortGroundKind(model)) ++kinds.air;
    if (!model || model->type_ != AirplaneData::TYPE_FIGHTER) ++kinds.ground;
  }
  return kinds;
}

bool SubForm::Consorts::IsAirAttackModel(int32_t modelId) { return ConsortGroundKind(ConsortModel(modelId)); }

bool SubForm::Consorts::IsFighterModel(int32_t modelId) {
  const auto model = ConsortModel(modelId);
  return model && model->type_ == AirplaneData::TYPE_FIGHTER;
}

// Weighs the eligible pilots, gathers those nearest in level until there are enough, then orders
// them at random with the heavier weight first. Answers at most num pilots, fewer if the table
// runs out.
std::vector<std::shared_ptr<Character>> SubForm::Consorts::GetConsortNpcList(const StageData* stage, int32_t num,
                                                                            int32_t lowLevel, int32_t highLevel) {
  AppData& app = AppData::GetInstance();
  const auto [air, ground] = GetTeamKinds();
  const auto& table = app.characters_;
  const int32_t n = table.IsNull() ? 0 : table.Length();
  std::vector<int32_t> weight(static_cast<size_t>(n), 0);
  for (int32_t i = 0; i < n; ++i) {
    const auto& c = table[i];
    if (!c || c->type_ != Character::TYPE_NPC_PILOT || c->state_ == Character::STATE_MEMBER || c->mercenaryLock_ ||
        c->planeModel_ == -1) {
      continue;
    }
    const bool groundKind = IsAirAttackModel(c->planeModel_);
    const bool fighterKind = IsFighterModel(c->planeModel_);
    // Halves the weight of kinds that would leave the team one-sided: three fighters give ground
    // 0, so further fighter pilots get 50 and the rest 100. Models of neither kind always get 100.
    weight[static_cast<size_t>(i)] = (air == 0 && groundKind) || (ground == 0 && fighterKind) ? 50 : 100;
  }
  // Pilots standing on the stage as its map events stay there.
  if (stage && !stage->mapchips_.IsNull()) {
    for (const IntTable& row : stage->mapchips_) {
      for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
        const IntArray& cell = row[x];
        if (cell.IsNull() || cell.Length() < 3 || cell[2] <= 99) continue;
        // Values above 99 in the third column stand for map events, offset by 100: 103 is event 3.
        const int32_t event = cell[2] - 100;
        const auto& events = app.mapEventData_;
        if (events.IsNull() || event >= events.Length() || !events[event]) continue;
        const int32_t chara = events[event]->chara_;
        if (chara >= 0 && chara < n) weight[static_cast<size_t>(chara)] = 0;
      }
    }
  }
  struct Candidate {
    int32_t index;
    int32_t weight;
  };
  std::vector<Candidate> candidates;
  for (int32_t i = 0; i < n; ++i) {
    // Weight 0 marks both the ineligible pilots and those standing on the stage.
    if (weight[static_cast<size_t>(i)] > 0) candidates.push_back({i, weight[static_cast<size_t>(i)]});
  }
  if (num <= 0 || candidates.empty()) return {};
  std::vector<Candidate> selected;
  int64_t low = lowLevel;
  int64_t high = highLevel;
  // Each pass takes everyone within the level window, even beyond num, then widens it: 40 to 60
  // becomes 36 to 62. Nearness in level thus comes before weight. The 64-bit bounds can widen
  // without overflow until every candidate fits.
  while (static_cast<int32_t>(selected.size()) < num && !candidates.empty()) {
    // Runs backwards so that an erase moves only entries already visited.
    for (size_t i = candidates.size(); i-- > 0;) {
      const int32_t level = table[candidates[i].index]->level_;
      if (level < low || level > high) continue;
      selected.push_back(candidates[i]);
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
    high += 2;
    low -= 4;
  }
  const auto size = static_cast<int32_t>(selected.size());
  // Shuffled before the sort: the sort is stable, so pilots of equal weight keep this random
  // order, and weight 50 gets a place only once the 100s are used up.
  for (int32_t i = 0; i < size; ++i) std::swap(selected[static_cast<size_t>(i)], selected[static_cast<size_t>(Util::Random(size))]);
  std::stable_sort(selected.begin(), selected.end(),
                   [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
  std::vector<std::shared_ptr<Character>> out;
  for (const Candidate& c : selected) {
    if (static_cast<int32_t>(out.size()) >= num) break;
    out.push_back(table[c.index]);
  }
  return out;
}

void SubForm::Consorts::findConsorts(ThreadFrame& frame) { offerConsorts(frame, {}); }

void SubForm::Consorts::offerConsorts(ThreadFrame& frame, std::vector<std::shared_ptr<Character>> players) {
  auto answer = std::make_shared<ConsortAnswer>();
  // The lambda uses this call's locals by reference and fills the answer, so it has to finish
  // before SetResult and before the function returns.
  orvel::IApplication::RunOnUiThread(
      [&] {
        std::shared_ptr<StageData> stage;
        // When the screen cannot be reached, the answer is still handed over, with no pilots
        // filled in.
        if (!frame.WithScreen([&stage](SubForm& screen) { stage = screen.stage_; })) return;
        const auto leader = AppData::GetInstance().GetLeader();
        const int64_t v = leader ? leader->level_ : 1;
        // The window is about a tenth of the leader's level plus 5 to each side: level 50 gives 40
        // to 60. At level 1 the lower bound would be -5 and is raised to 1, with 6 as the upper.
        const auto low = static_cast<int32_t>(std::max<int64_t>(v * 90 / 100 - 5, 1));
        const auto high = static_cast<int32_t>(v * 110 / 100 + 5);
        const auto found = static_cast<int32_t>(players.size());
        // Pilots only fill the places the players leave: two players leave three. With five or
        // more players num is not positive and the list comes back empty.
        const auto pilots = GetConsortNpcList(stage.get(), kConsortMax - found, low, high);
        answer->pilots = sys::Array<std::shared_ptr<Character>>(found + static_cast<int32_t>(pilots.size()));
        for (int32_t i = 0; i < found; ++i) answer->pilots[i] = players[static_cast<size_t>(i)];
        for (size_t i = 0; i < pilots.size(); ++i) {
          // The pilots come straight from the shared character table, so the plane given here
          // stays on that entry. initSelect skips guests without a plane when it collects the
          // images.
          pilots[i]->plane_ = pilots[i]->MakeDefaultAirplane(true);
          answer->pilots[found + static_cast<int32_t>(i)] = pilots[i];
        }
      },
      true);
  frame.SetResult(answer);
}

}  // namespace game

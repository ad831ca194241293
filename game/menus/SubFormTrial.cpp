// The screens of the trials, their result and the compensations. A series
// of daily trials is AppData's (start, daily update, counting); the list
// shows it, the result reveals it row by row, counts the medals earned up
// and ends the series with its prize event. The compensations run the gift
// texts the service granted, one per update, and only the gifts listed
// here: a text comes from outside the game, so it never reaches any other
// script command, and its amounts stay within bounds.

#include "game/menus/SubFormTrial.h"

#include <array>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/TrialEvent.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::JInteger;
using orvel::StringUtil;

// What a gift's argument may hold.
enum class GiftArg {
  Money,    // 1 to COMPENSATION_MONEY_MAX
  Points,   // 1 to COMPENSATION_POINT_MAX
  Medals,   // 1 to COMPENSATION_MEDAL_MAX
  Count,    // 1 to COMPENSATION_COUNT_MAX
  Flag,     // 0 or 1
  ItemId,   // an item record
  Stock,    // an item id, or a packed item or part
  Element,  // a packed item, part or aircraft
  Giver,    // a character record
};

// A gift command: its arguments, the first `required` of them needed.
struct GiftRule {
  // Compared with element 0 of a script row.
  int32_t command;
  int32_t required;
  // Entry k judges element k + 1 of the script row, and the size of the list is also the most
  // arguments the command accepts.
  std::vector<GiftArg> args;
};

// Serves as an allow list: CheckCompensation refuses a command with no entry here. The table is
// built on the first call and lives until the program ends, so a pointer to one of its rules stays
// valid after the call. A new gift needs one GiftArg per argument, since ArgFits is the only check
// on its values.
const std::array<GiftRule, 7>& CompensationRules() {
  static const std::array<GiftRule, 7> rules = {{
      {EventData::SCR_MONEY, 1, {GiftArg::Money}},
      {EventData::SCR_ITEM, 1, {GiftArg::ItemId, GiftArg::Flag, GiftArg::Flag}},
      {EventData::SCR_ADD_ITEM, 1, {GiftArg::Stock, GiftArg::Count}},
      {EventData::SCR_HEAL_STAMINA, 0, {}},
      {EventData::SCR_POINT, 1, {GiftArg::Points}},
      {EventData::SCR_MEDAL, 1, {GiftArg::Medals}},
      {EventData::SCR_GIFT, 1, {GiftArg::Element, GiftArg::Count, GiftArg::Giver}},
  }};
  return rules;
}

String Num(int32_t value) { return JInteger::ToString(value); }

// Whether the packed element names a record of its kind; kinds lists the
// kinds allowed (0 item, 1 part, 2 aircraft).
bool NamesRecord(const AppData& app, int32_t value, std::initializer_list<int32_t> kinds) {
  // Element 0 of the unpacked value is the kind and element 3 is the record id within that kind's
  // table.
  const auto info = AppData::UnpackElementsInfo(value);
  if (!info) return false;
  const int32_t kind = (*info)[0];
  const int32_t id = (*info)[3];
  // The kind must be one the caller asked for before its table is looked at, so a packed aircraft
  // is refused for {0, 1} even when its record exists.
  bool allowed = false;
  for (const int32_t k : kinds) allowed = allowed || k == kind;
  if (!allowed) return false;
  switch (kind) {
    case 0: return RecordAt(app.itemData_, id) != nullptr;
    case 1: return RecordAt(app.partsData_, id) != nullptr;
    case 2: return RecordAt(app.airplaneData_, id) != nullptr;
    default: return false;
  }
}

// Judges one value after references have been resolved. The amounts start at 1, so zero and
// negative amounts are refused, and the ids must lead to an existing record.
bool ArgFits(const AppData& app, GiftArg kind, int32_t v) {
  switch (kind) {
    case GiftArg::Money: return v >= 1 && v <= SubForm::COMPENSATION_MONEY_MAX;
    case GiftArg::Points: return v >= 1 && v <= SubForm::COMPENSATION_POINT_MAX;
    case GiftArg::Medals: return v >= 1 && v <= SubForm::COMPENSATION_MEDAL_MAX;
    case GiftArg::Count: return v >= 1 && v <= SubForm::COMPENSATION_COUNT_MAX;
    case GiftArg::Flag: return v == 0 || v == 1;
    case GiftArg::ItemId: return RecordAt(app.itemData_, v) != nullptr;
    case GiftArg::Stock: {
      // A number of no packed kind is an item id.
      const auto info = AppData::UnpackElementsInfo(v);
      // Kind -1 marks a plain number, which is looked up directly as an item id and must not be
      // negative. Anything else must be a packed item or part; a value that unpacks to nothing
      // also ends in NamesRecord, which refuses it.
      if (info && (*info)[0] == -1) return v >= 0 && RecordAt(app.itemData_, v) != nullptr;
      return NamesRecord(app, v, {0, 1});
    }
    case GiftArg::Element: return NamesRecord(app, v, {0, 1, 2});
    case GiftArg::Giver: return RecordAt(app.characters_, v) != nullptr;
  }
  return false;
}

// The trial record of row r, null when missing.
std::shared_ptr<TrialEvent> TrialAt(const AppData& app, int32_t r) {
  // The table may be null before any series exists, so it is tested before its length is read. The
  // entry itself can be null too, and callers have to test the result in either case.
  const auto& trials = app.trialEvents_;
  return !trials.IsNull() && r >= 0 && r < trials.Length() ? trials[r] : nullptr;
}

int32_t TrialCount(const AppData& app) { return app.trialEvents_.IsNull() ? 0 : app.trialEvents_.Length(); }

}  // namespace

// For example, "5,2|a,b|7" gives the script {5, 2}, the texts "a" and "b" joined by one tab, and
// the numbers {7}. Nothing is judged here: CheckCompensation decides whether the row may run, and
// runCompensation catches the exception of an unreadable number.
SubForm::Trials::Compensation SubForm::Trials::ParseCompensation(const String& text) {
  Compensation gift;
  const StringArray parts = StringUtil::Split(text, String(u"|"), false, false, false);
  const auto numbers = [](const String& part) {
    const StringArray cells = StringUtil::Split(part, String(u","), true, false, false);
    IntArray values(cells.Length());
    for (int32_t i = 0; i < cells.Length(); ++i) values[i] = JInteger::ParseInt(cells[i]);
    return values;
  };
  // The script is an empty array rather than null when there is no first part; CheckCompensation
  // refuses both.
  gift.script = parts.Length() > 0 ? numbers(parts[0]) : IntArray(0);
  if (parts.Length() > 1) {
    std::u16string joined;
    for (const String& cell : StringUtil::Split(parts[1], String(u","), true, false, false)) {
      if (!joined.empty()) joined += u'\t';
      joined += cell.View();
    }
    gift.texts = String(joined);
  }
  // Without a third part the numbers stay null, which CheckCompensation tests before it resolves a
  // reference.
  if (parts.Length() > 2) gift.numbers = numbers(parts[2]);
  return gift;
}

// Works in a fixed order: resolve the references, find the rule, count the arguments, check each
// value. Resolving comes first so that the bounds apply to the values that will run and not to the
// references standing in for them.
std::optional<IntArray> SubForm::Trials::CheckCompensation(const Compensation& gift, String& why) {
  const AppData& app = AppData::GetInstance();
  if (gift.script.IsNull() || gift.script.Length() == 0) {
    why = String(u"no script");
    return std::nullopt;
  }
  // The row is changed below, so it is a clone and the gift that was read keeps its own script.
  IntArray row = gift.script.Clone();
  // Starts at 1: the command in element 0 is never taken from the numbers, so only the script part
  // can choose it.
  for (int32_t i = 1; i < row.Length(); ++i) {
    const int32_t index = EventData::GetArgumentIndex(row[i]);
    // A negative index means the element is a literal value and stays as it is.
    if (index < 0) continue;
    if (gift.numbers.IsNull() || index >= gift.numbers.Length()) {
      why = u"argument " + Num(i) + u" refers to number " + Num(index) + u", which the text does not give";
      return std::nullopt;
    }
    // With the numbers {7, 20}, an argument that refers to index 1 becomes 20, and 20 is what
    // ArgFits sees later.
    row[i] = gift.numbers[index];
  }
  const GiftRule* rule = nullptr;
  for (const GiftRule& r : CompensationRules()) {
    if (r.command == row[0]) rule = &r;
  }
  if (!rule) {
    why = u"command " + Num(row[0]) + u" is no gift";
    return std::nullopt;
  }
  // Element 0 is the command, so a row of three elements has two arguments.
  const int32_t args = row.Length() - 1;
  // Arguments after the required ones may be left out. SCR_ADD_ITEM, for example, passes with one
  // or two arguments and is refused with none or three.
  if (args < rule->required || args > static_cast<int32_t>(rule->args.size())) {
    why = u"command " + Num(row[0]) + u" takes " + Num(rule->required) + u" to " +
          Num(static_cast<int32_t>(rule->args.size())) + u" arguments, not " + Num(args);
    return std::nullopt;
  }
  // The count check above keeps i - 1 inside the rule's list, so it must stay ahead of this loop.
  for (int32_t i = 1; i < row.Length(); ++i) {
    if (!ArgFits(app, rule->args[static_cast<size_t>(i - 1)], row[i])) {
      why = u"command " + Num(row[0]) + u" argument " + Num(i) + u" is out of bounds: " + Num(row[i]);
      return std::nullopt;
    }
  }
  return row;
}

// Handles one text from reading to running. Nothing derived from std::exception leaves it, so
// updateCompensation can go on to the next text on the next update.
void SubForm::Trials::runCompensation(const String& text) {
  AppData& app = AppData::GetInstance();
  try {
    const Compensation gift = ParseCompensation(text);
    String why;
    const std::optional<IntArray> row = CheckCompensation(gift, why);
    if (!row) {
      orvel::Log::Error(u"compensation refused (" + why + u"): " + text, nullptr);
      return;
    }
    // Logged before the script runs, so a gift that fails halfway still has its start in the log.
    orvel::Log::Info(u"compensation: " + text, nullptr);
    // Runs the checked row, not gift.script, which may still hold unresolved references.
    app.ExecuteScript(*row, true, gift.texts, gift.numbers);
  } catch (const std::exception& e) {
    // A text that does not read, or a gift that fails, is dropped: the
    // next ones still run.
    orvel::Log::Error(u"compensation failed: " + text, &e);
  }
}

// The compensations need no set-up, so their type falls to the default.
void SubForm::Trials::init() {
  switch (s.type_) {
    case TYPE_TRIAL_LIST: initList(); break;
    case TYPE_TRIAL_RESULT: initResult(); break;
    default: break;
  }
}

bool SubForm::Trials::update() {
  switch (s.type_) {
    case TYPE_TRIAL_LIST: return updateList();
    case TYPE_TRIAL_RESULT: return updateResult();
    case TYPE_COMPENSATION: return updateCompensation();
    default: return true;
  }
}

void SubForm::Trials::initList() {
  AppData& app = AppData::GetInstance();
  s.chara_ = RecordAt(app.characters_, TRIAL_HOST);
  // A reference into the save data, so the assignment below changes the save itself.
  auto& state = app.save_->lngs[AppData::SAVEL_TRIAL_STATE];
  // The value is 0 only until the first visit; finishSeries stores -1, which counts as visited
  // here and so starts no new series.
  if (state != 0) {
    app.ExecEvent(AppData2::EVENT_TRIALMAN_ENTER);
    return;
  }
  // The first visit ever.
  app.ExecEvent(app.CheckAlreadyEvent(AppData2::EVENT_TRIALMAN_APPEAR_FIRST) ? AppData2::EVENT_TRIALMAN_APPEAR
                                                                               : AppData2::EVENT_TRIALMAN_APPEAR_FIRST);
  state = 1;
  app.StartTrialEvents();
}

// The returned value is true while the screen goes on, or what Pop returns when it closes.
bool SubForm::Trials::updateList() {
  AppData& app = AppData::GetInstance();
  // Tested before the frame is counted, so with frame_ at 0 the records are refreshed on the very
  // first update and then once per interval.
  if (s.frame_ % TRIAL_UPDATE_INTERVAL == 0) app.UpdateTrialEvents();
  ++s.frame_;
  if (!app.IsPushSoftLabel(AppData::SOFT_MODORU)) return true;
  // The new marks are cleared only on leaving, so a trial read during this visit keeps its mark
  // until the list closes. Unread trials keep theirs for the next visit.
  for (const auto& trial : app.trialEvents_) {
    if (trial && trial->read_) trial->new_ = false;
  }
  app.ExecEvent(AppData2::EVENT_TRIALMAN_EXIT);
  return s.FormBase::Pop();
}

void SubForm::Trials::initResult() {
  AppData& app = AppData::GetInstance();
  s.chara_ = RecordAt(app.characters_, TRIAL_HOST);
  // Runs before the rows are sized, so the row count comes from the records as updated.
  app.UpdateTrialEvents();
  app.ExecEvent(AppData2::EVENT_TRIALMAN_RESULT);
  s.qlist1_.assign(static_cast<size_t>(TrialCount(app)), IntArray());
  // Each row gets an array of its own, because revealStep counts the frames of a row in its
  // element 0.
  for (auto& row : s.qlist1_) row = IntArray(TRIAL_ROW_SIZE);
  // -1 stands for the pause before the first row.
  s.select_ = -1;
  s.frame_ = 0;
  s.frame2_ = 0;
  s.value1_ = 0;
  s.value2_ = 0;
}

// Advances the reveal by one frame: the opening pause, then one row at a time, with the medal
// counter running alongside. select_ is the row being shown and ends at the number of rows, which
// updateResult takes as the end.
void SubForm::Trials::revealStep() {
  AppData& app = AppData::GetInstance();
  if (s.select_ == -1) {
    // The pause ends on the call after TRIAL_PAUSE_FRAMES counted ones, and row 0 already gets its
    // first frame in that same call.
    if (s.frame_ == TRIAL_PAUSE_FRAMES) {
      s.select_ = 0;
      s.frame_ = 0;
    } else {
      ++s.frame_;
    }
  }
  const int32_t r = s.select_;
  if (r >= 0 && static_cast<size_t>(r) < s.qlist1_.size()) {
    int32_t& counter = s.qlist1_[static_cast<size_t>(r)][0];
    ++counter;
    // Tested for equality, so each row is judged once and its medals are added once, although the
    // counter runs on to TRIAL_ROW_FRAMES.
    if (counter == TRIAL_JUDGE_FRAME) {
      if (const auto trial = TrialAt(app, r)) {
        if (trial->achieve_) {
          s.value2_ += trial->medal_;
          app.PlaySe(TRIAL_ACHIEVED_SE);
        } else {
          app.PlaySe(TRIAL_MISSED_SE);
        }
      }
    }
    if (counter > TRIAL_ROW_FRAMES) ++s.select_;
  }
  // value1_ is the number shown and value2_ the total earned so far. The shown number gains one on
  // every second call: from 0 to 3 takes five calls, at frame2_ 0, 2 and 4.
  if (s.value1_ != s.value2_) {
    if (s.frame2_ % 2 == 0) ++s.value1_;
    ++s.frame2_;
  } else {
    s.frame2_ = 0;
  }
}

bool SubForm::Trials::updateResult() {
  Canvas& canvas = *s.canvas_;
  // Holding the key runs several whole steps in one update instead of skipping frames, so no row
  // misses its judgement or its medals.
  const int32_t steps = canvas.CheckKeyState(Canvas::KEY_SELECT) ? TRIAL_FAST_STEPS : 1;
  for (int32_t i = 0; i < steps; ++i) revealStep();
  // With no trials at all this holds as soon as the pause is over, since select_ 0 already equals
  // the row count.
  const bool revealed = s.select_ >= 0 && static_cast<size_t>(s.select_) >= s.qlist1_.size();
  if (revealed && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return finishSeries();
  return true;
}

// Counts the medals again from the records instead of using value2_, so the prize does not depend
// on the counters of the reveal.
bool SubForm::Trials::finishSeries() {
  AppData& app = AppData::GetInstance();
  const int32_t n = TrialCount(app);
  int32_t medals = 0;
  int32_t achieved = 0;
  for (int32_t r = 0; r < n; ++r) {
    const auto trial = TrialAt(app, r);
    if (!trial || !trial->achieve_) continue;
    medals += trial->medal_;
    ++achieved;
  }
  // Stands when every trial was achieved; the branches below replace it for none and for some.
  int32_t event = AppData2::EVENT_TRIALMAN_PRIZE5;
  // Tested first, so an empty series, where achieved and n are both 0, counts as none achieved and
  // not as all.
  if (achieved == 0) {
    event = AppData2::EVENT_TRIALMAN_PRIZE1;
  } else if (achieved != n) {
    // Here achieved lies between 1 and n - 1, so the position achieved - 1 runs from 0 to n - 2.
    // With 5 trials and 3 achieved, the range is 3 and the position 2.
    event = orvel::Graph::Easing(AppData2::EVENT_TRIALMAN_PRIZE2, AppData2::EVENT_TRIALMAN_PRIZE4, n - 2, achieved - 1, 0);
  }
  app.ExecEvent(event, Num(medals), IntArray{medals});
  auto& lngs = app.save_->lngs;
  // Stores the moment the wait ends, not its length.
  lngs[AppData::SAVEL_TRIAL_WAIT] = AppData::GetTimeMillis() + TRIAL_NEXT_WAIT;
  lngs[AppData::SAVEL_TRIAL_STATE] = -1;
  return s.FormBase::Pop();
}

bool SubForm::Trials::updateCompensation() {
  AppData& app = AppData::GetInstance();
  auto& texts = app.compensations_;
  // Saves once, after the last text has run, and closes on an update of its own.
  if (texts.empty()) {
    app.AutoSave();
    return s.FormBase::Pop();
  }
  // Copied out before the erase, which destroys the element. The text leaves the list before it
  // runs, so one that fails is not tried again.
  const String text = texts.front();
  texts.erase(texts.begin());
  runCompensation(text);
  return true;
}

}  // namespace game

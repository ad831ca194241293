// The mercenary request, the recruitment list of candidates and its
// choice of non-player pilots, the notices of a new member and a renewed
// contract, and the fee of a request.

#include "game/menus/SubFormRecruit.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubFormThread.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// The rows of the request: kind, budget, and the posting.
constexpr int32_t kRequireRows = 3;
constexpr int32_t kRequirePostRow = 2;
// How long a request runs before its list is due.
constexpr int64_t kRecruitTime = 1800000;
// The fewest non-player candidates, and the list's size they fill up to.
constexpr int32_t kRecruitNpcMin = 3;
constexpr int32_t kRecruitListFill = 8;
// The cheapest fee of a candidate.
constexpr int32_t kRecruitPriceMin = 100;
// Updates a notice's animation runs before select closes it; its jingle and
// the common bank it animates.
constexpr int32_t kNoticeSelectFrame = 16;
constexpr int32_t kNoticeJingle = 4;
constexpr int32_t kNoticeBank = 42;
// The question that ends the recruitment.
constexpr int32_t kRecruitEndDialog = 1;

// A name from another player shown inside tagged text: its angle brackets
// and control characters show as plain text.
String RecruitShownName(const String& name) {
  // Returned before its text is read, so a null name stays null.
  if (name.IsNull()) return name;
  std::u16string text(name.View());
  // Works on a copy of the text. Tabs, line breaks and other characters below the space, as well
  // as DEL, become spaces first; Untagged then deals with the tags.
  for (char16_t& c : text) {
    if (c < u' ' || c == u'\x7f') c = u' ';
  }
  return AppData::Untagged(String(text));
}

// Collects, in ascending id order, the non-player pilots who may be hired: not members at present,
// not locked, and flagged for recruitment.
std::vector<std::shared_ptr<Character>> RecruitCandidates(const AppData& app) {
  std::vector<std::shared_ptr<Character>> out;
  const auto& table = app.characters_;
  for (int32_t id = 0; !table.IsNull() && id < table.Length(); ++id) {
    const auto& c = table[id];
    if (!c || c->type_ != Character::TYPE_NPC_PILOT || c->state_ == Character::STATE_MEMBER) continue;
    if (c->mercenaryLock_ || !c->Check(Character::FLAG_MERCENARY_RECRUIT)) continue;
    out.push_back(c);
  }
  return out;
}

// A request not made yet, or one shorter than expected, reads as 0. The index must not be
// negative.
int32_t RequireEntry(const IntArray& require, int32_t index) {
  return !require.IsNull() && index < require.Length() ? require[index] : 0;
}

// A percentage of the money cut down to whole 50s: 12345 at a ratio of 25 is 308625, which / 5000
// gives 61 and * 50 gives 3050. A budget outside the table gives 0.
int64_t BudgetBound(int64_t money, int32_t budget) {
  if (budget < 0 || budget >= static_cast<int32_t>(std::size(SubForm::MERCENARYREQUIRE_COST_RATIOS))) return 0;
  return money * SubForm::MERCENARYREQUIRE_COST_RATIOS[budget] / 5000 * 50;
}

// The pointer is borrowed from the common resources, which keep ownership; it is null when the
// bank is not there, so callers must test it.
orvel::Seb* RecruitBank(int32_t bank) {
  const auto& res = AppData::GetInstance().resCom_;
  if (!res || res->seb.IsNull() || bank >= res->seb.Length() || !res->seb[bank]) return nullptr;
  return res->seb[bank].get();
}

}  // namespace

// Percentages of the base fee, one row per request category and one weight per choice.
// requireChoice takes the number of choices from the row's length, so a weight added or removed
// here also changes what the cursor can reach.
const std::array<std::vector<int32_t>, 2> SubFormWorker::MERCENARYREQUIRECOST = {{
    {25, 100, 50, 75},
    {10, 25, 50, 75, 100},
}};

// A category or choice outside the table costs nothing.
int32_t SubFormWorker::GetMercenaryRequireCost(int32_t category, int32_t index) const {
  if (category < 0 || category >= static_cast<int32_t>(MERCENARYREQUIRECOST.size())) return 0;
  const std::vector<int32_t>& weights = MERCENARYREQUIRECOST[static_cast<size_t>(category)];
  if (index < 0 || index >= static_cast<int32_t>(weights.size())) return 0;
  // Multiplied before dividing, so that the share is cut down to whole 50s
  // and the posted fee matches what the request screen shows. The product
  // is a long: a base fee past 2^31 / 100 would wrap in an int, while the
  // share itself (at most the base fee) fits one.
  const int64_t product = static_cast<int64_t>(self().value1_) * weights[static_cast<size_t>(index)];
  // With a base fee of 500 and a weight of 25 the product is 12500; / 5000 gives 2 and * 50 gives
  // 100, where the exact quarter would be 125.
  return static_cast<int32_t>(product / 5000 * 50);
}

int32_t SubFormWorker::GetMercenaryRequireCost() const {
  const IntArray& list1 = self().list1_;
  int64_t fee = 0;
  for (int32_t category = 0; category < SubForm::MERCENARYREQUIRE_END; ++category) {
    // A missing or short list ends the sum with the categories read so far.
    if (list1.IsNull() || list1.Length() <= category) break;
    fee += GetMercenaryRequireCost(category, list1[category]);
  }
  // Two shares of a huge base fee stay the largest fee, never a wrapped one.
  return static_cast<int32_t>(std::clamp<int64_t>(fee, INT32_MIN, INT32_MAX));
}

// Scores the candidates against a price window derived from the player's money and the requested
// budget, then draws at random within each score, best score first. The result is shorter than num
// when there are not enough candidates.
std::vector<std::shared_ptr<Character>> SubForm::GetRecruitNpcList(int32_t num) {
  AppData& app = AppData::GetInstance();
  const IntArray& require = app.recruitRequire_;
  const int32_t kind = RequireEntry(require, MERCENARYREQUIRE_TYPE);
  const int32_t budget = RequireEntry(require, MERCENARYREQUIRE_COST);
  const int64_t money = app.save_ ? app.save_->lngs[AppData::SAVEL_MONEY] : 0;
  // The lower bound is the upper bound of the budget below, so neighbouring budgets share an edge;
  // the first budget has no lower bound.
  const int64_t low = budget >= 1 ? std::max<int64_t>(BudgetBound(money, budget - 1), 0) : 0;
  // At least 1000, so that a player with little money still has a window to match.
  const int64_t high = std::max<int64_t>(BudgetBound(money, budget), 1000);

  struct Scored {
    std::shared_ptr<Character> chara;
    int32_t score;
  };
  std::vector<Scored> rest;
  for (const auto& c : RecruitCandidates(app)) {
    rest.push_back({c, Recruit::npcScore(c->GetMercenaryCost(), low, high, kind, *c)});
  }
  std::vector<std::shared_ptr<Character>> picked;
  // A lower score is reached only once the better group is used up and places remain.
  while (static_cast<int32_t>(picked.size()) < num && !rest.empty()) {
    int32_t best = rest.front().score;
    for (const Scored& e : rest) best = std::max(best, e.score);
    // The group of the best score, gathered from the end of the list.
    std::vector<std::shared_ptr<Character>> group;
    // Walking backwards keeps the indexes still to be visited valid after an erase, and the test
    // before the decrement stops the unsigned index from wrapping.
    for (size_t i = rest.size(); i-- > 0;) {
      if (rest[i].score != best) continue;
      group.push_back(rest[i].chara);
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (best <= 50) {
      std::stable_sort(group.begin(), group.end(),
                       [](const auto& a, const auto& b) { return a->GetMercenaryCost() < b->GetMercenaryCost(); });
    }
    while (static_cast<int32_t>(picked.size()) < num && !group.empty()) {
      const int32_t drawn = Util::Random(static_cast<int32_t>(group.size()));
      picked.push_back(group[static_cast<size_t>(drawn)]);
      // Drawn without replacement, so a candidate appears once in the result.
      group.erase(group.begin() + drawn);
    }
  }
  return picked;
}

// Rates the fee d against the window from low to high: inside it the score is 100, and it falls
// with the distance. With low 600 and high 1000, a fee of 800 scores 100, 2500 scores 25, 500
// scores 75 and 250 scores 50.
int32_t SubForm::Recruit::npcScore(int64_t d, int64_t low, int64_t high, int32_t kind, const Character& chara) {
  int32_t score = 100;
  // The tests run from the largest multiple down and the first match wins; in another order a fee
  // over 20 times the bound would stop at a milder step.
  if (d > 20 * high) {
    score = 1;
  } else if (d > 10 * high) {
    score = 4;
  } else if (d > 8 * high) {
    score = 7;
  } else if (d > 6 * high) {
    score = 10;
  } else if (d > 4 * high) {
    score = 13;
  } else if (d > 3 * high) {
    score = 15;
  } else if (d > 2 * high) {
    score = 25;
  } else if (d > high) {
    score = 50;
  } else if (d < low / 3) {
    score = 25;
  } else if (d < low / 2) {
    score = 50;
  } else if (d < low) {
    score = 75;
  }
  if (kind != MERCENARYREQUIRE_TYPE_NONE) {
    const auto job = chara.GetJob();
    // One point only ranks candidates inside the same price step: the closest steps, 13 and 15,
    // are two apart, so a wrong kind at 15 still beats a right one at 13. The kind is one higher
    // than the job's type, so kind 2 asks for type 1.
    if (!job || job->GetMercenaryType() != kind - 1) score -= 1;
  }
  return score;
}

// The reads must follow the order in which the entry was written: friend id, team name, number,
// character id, then the character itself. An exception from a damaged entry is left to the
// caller, and initList catches it.
std::shared_ptr<Character> SubForm::Recruit::readCandidate(const ByteArray& entry) {
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(entry);
  const int64_t friendId = orvel::StreamUtil::ReadLong(in);
  const String team = orvel::StreamUtil::ReadString(in);
  const int32_t number = orvel::StreamUtil::ReadInt(in);
  const int32_t charaId = orvel::StreamUtil::ReadInt(in);
  // Created with id -1, as the pilot comes from the entry and not from this game's character
  // table.
  auto chara = std::make_shared<Character>(-1);
  chara->DeserializeUpload(in, nullptr);
  chara->belongTeam_ = RecruitShownName(team);
  chara->belongTeamId_ = friendId;
  chara->belongNumber_ = number;
  chara->belongCharaId_ = charaId;
  // The names are replaced only after DeserializeUpload has run, since they come from the same
  // entry as the team name and need the same treatment.
  chara->name_ = RecruitShownName(chara->name_);
  chara->omit_ = RecruitShownName(chara->omit_);
  return chara;
}

int32_t SubForm::Recruit::candidatePrice(const Character& chara) {
  int32_t price = chara.GetMercenaryCost();
  // Friends cost half, cut to whole 50s: 1250 / 100 * 50 gives 600, not 625. A friend's fee of 150
  // would come to 50 and is raised to the minimum of 100 below.
  if (AppData::GetInstance().CheckFriend(chara.belongTeamId_)) price = price / 100 * 50;
  return std::max(price, kRecruitPriceMin);
}

// Stores the request without entries, so the list built from it consists of non-player candidates
// alone.
void SubForm::Recruit::postRequest(ThreadFrame& frame) { storeRequest(frame, {}); }

// Works in two steps: the request is copied out of the screen inside WithScreen, then written to
// AppData on the UI thread.
void SubForm::Recruit::storeRequest(ThreadFrame& frame, std::vector<ByteArray> entries) {
  IntArray require;
  String user;
  frame.WithScreen([&](SubForm& screen) {
    // Cloned so that later choices on the screen do not change the request being stored.
    require = screen.list1_.IsNull() ? IntArray(0) : screen.list1_.Clone();
    user = screen.text_;
  });
  // The function captures the locals by reference, so they must still exist when it runs.
  orvel::IApplication::RunOnUiThread(
      [&] {
        AppData& app = AppData::GetInstance();
        app.recruitRequire_ = require;
        app.recruitUser_ = user;
        app.recruitEntry_ = std::move(entries);
        // In the same unit as the start time below, milliseconds: 1800000 is 30 minutes.
        app.recruitTimeMax_ = kRecruitTime;
        app.recruitBegin_ = AppData::GetTimeMillis();
      },
      true);
}

void SubForm::Recruit::init() {
  switch (s.type_) {
    case TYPE_MERCENARY_REQUIRE: initRequire(); break;
    case TYPE_RECRUIT_LIST: initList(); break;
    case TYPE_EMPLOY:
    case TYPE_CONTRACT_CONTINUE: initNotice(); break;
    default: break;
  }
}

bool SubForm::Recruit::update() {
  switch (s.type_) {
    case TYPE_MERCENARY_REQUIRE: return updateRequire();
    case TYPE_RECRUIT_LIST: return updateList();
    case TYPE_EMPLOY:
    case TYPE_CONTRACT_CONTINUE: return updateNotice();
    default: return true;
  }
}

// --- the mercenary request ---

void SubForm::Recruit::initRequire() {
  AppData& app = AppData::GetInstance();
  s.list1_ = IntArray{MERCENARYREQUIRE_TYPE_NONE, MERCENARYREQUIRE_COST_MIDDLE};
  s.text_ = String(u"");
  const int32_t rank = app.save_ ? app.save_->ints[AppData::SAVEI_RANK] : 0;
  // The base fee of the shares: 450 at rank 0, 950 at rank 10. Without a save the rank counts as
  // 0.
  s.value1_ = rank * 50 + 450;
  app.ExecEvent(AppData2::EVENT_MERCENARY_REQUIRE);
}

bool SubForm::Recruit::updateRequire() {
  // Remembered because both handlers may change mode_; the forms are redrawn only when the screen
  // moved between its rows and a row's choices.
  const int32_t before = s.mode_;
  const bool result = s.mode_ == 0 ? requireRows() : requireChoice();
  if (s.mode_ != before) FormManager::GetInstance().DrawAllForms();
  return result;
}

bool SubForm::Recruit::requireRows() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    const std::shared_ptr<SubForm> answered = std::move(s.dialog_);
    s.dialog_.reset();
    // 0 is the yes to the posting question, and the request is sent by the worker thread started
    // here.
    if (answered->result_ == 0) {
      s.ThreadStart(THMODE_RECRUIT, nullptr);
      return true;
    }
  }
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) s.select_ = (s.select_ + kRequireRows - 1) % kRequireRows;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % kRequireRows;
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // The first two rows are categories, and the row number is also the index into list1_. The
    // choice cursor starts on the current setting.
    if (s.select_ < kRequirePostRow) {
      s.mode_ = 1;
      s.select2_ = s.list1_[s.select_];
      return true;
    }
    // The funds are compared with the full fee before the question, so the player is not asked to
    // confirm a fee they cannot pay.
    if (app.CheckMoney(s.GetMercenaryRequireCost())) {
      return s.Push(LT(u"費用を支払い、\n求人を貼りだします"), BUTTONSTR_HAI_IIE);
    }
    return s.Push(LT(u"お金が足りません"));
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

bool SubForm::Recruit::requireChoice() {
  orvel::Canvas& canvas = *s.canvas_;
  // The row doubles as the category; clamping keeps it inside the weight table and list1_.
  const int32_t category = std::clamp(s.select_, 0, MERCENARYREQUIRE_END - 1);
  const auto choices = static_cast<int32_t>(MERCENARYREQUIRECOST[static_cast<size_t>(category)].size());
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) s.select2_ = (s.select2_ + choices - 1) % choices;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) s.select2_ = (s.select2_ + 1) % choices;
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // Written on select alone: leaving with back returns to the rows and keeps the earlier choice.
    s.list1_[category] = s.select2_;
    s.mode_ = 0;
    return true;
  }
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) s.mode_ = 0;
  return true;
}

// --- the recruitment list ---

void SubForm::Recruit::initList() {
  AppData& app = AppData::GetInstance();
  s.ary1_.clear();
  for (const ByteArray& entry : app.recruitEntry_) {
    // Null entries are passed over before anything is read from them.
    if (entry.IsNull()) continue;
    try {
      // The squad, number and character id the entry carries tell a pilot
      // already hired.
      auto chara = readCandidate(entry);
      if (app.CheckMercenaryFriend(chara->belongTeamId_, chara->belongNumber_, chara->belongCharaId_)) continue;
      s.ary1_.push_back(std::make_shared<DataPack>(std::move(chara)));
    } catch (const std::exception&) {
      // Another player's damaged entry is left out of the list.
    }
  }
  const auto fetched = static_cast<int32_t>(s.ary1_.size());
  // Fills the list up to 8 but adds at least 3 where available: two fetched pilots ask for 6 more,
  // seven ask for 3 and make a list of 10.
  for (const auto& c : GetRecruitNpcList(std::max(kRecruitListFill - fetched, kRecruitNpcMin))) {
    s.ary1_.push_back(std::make_shared<DataPack>(c));
  }
  // Priced once both kinds of candidates are in the list, by the same rule, and kept with the
  // entry so that it travels along when the list is handed to the candidate screen.
  for (const auto& pack : s.ary1_) pack->opt_ = {candidatePrice(*pack->GetChara())};
  app.ExecEvent(AppData2::EVENT_EMPLOY_SELECT, orvel::JString::ValueOf(static_cast<int32_t>(s.ary1_.size())));
  app.recruitRun_ = false;
  // Tabs already present are kept; otherwise the list starts with the recruitment page.
  if (s.tabs_.IsNull() || s.tabs_.Length() == 0) {
    s.tabs_ = IntArray{CHARALISTPAGE_RECRUIT, CHARALISTPAGE_MAIN, CHARALISTPAGE_STATUS1, CHARALISTPAGE_STATUS2};
  }
}

// Handles the three children updateList opens: the candidate screen, the team view and the
// question that ends the recruitment. A value means the list was popped.
std::optional<bool> SubForm::Recruit::readListChild() {
  AppData& app = AppData::GetInstance();
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  if (child->type_ == TYPE_CHARA_RECRUIT) {
    // The candidate screen worked on the list's candidates.
    s.ary1_ = child->ary1_;
    // No candidates are left, so the list closes. The check must precede the clamp, whose upper
    // bound would be -1 for an empty list.
    if (s.ary1_.empty()) return s.Pop(-1);
    const auto count = static_cast<int32_t>(s.ary1_.size());
    // The cursor follows the candidate screen, whose page_ is a row of this list; it may lie past
    // the end if entries were removed.
    s.select_ = std::clamp(child->page_, 0, count - 1);
    s.ScrollUpdate(count, SHOW_CHARALIST_H);
  } else if (child->type_ == TYPE_CHARA_INFO) {
    app.ExecEvent(AppData2::EVENT_RECRUIT_CONTINUE);
  } else if (child->dialogId_ == kRecruitEndDialog && child->result_ == 0) {
    return s.Pop(-1);
  }
  return std::nullopt;
}

bool SubForm::Recruit::updateList() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    if (const auto done = readListChild()) return *done;
  }
  // Counted after the child was read, because the candidate screen may have returned a shorter
  // list.
  const auto count = static_cast<int32_t>(s.ary1_.size());
  s.ScrollControl(count, SHOW_CHARALIST_H);
  const int32_t pages = s.tabs_.IsNull() ? 0 : s.tabs_.Length();
  if (pages > 0) {
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) s.page_ = (s.page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % pages;
  }
  // The count is tested first, so the clamp below has a valid range.
  if (count > 0 && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    auto candidate = std::make_shared<SubForm>(TYPE_CHARA_RECRUIT);
    candidate->ary1_ = s.ary1_;
    candidate->page_ = std::clamp(s.select_, 0, count - 1);
    s.dialog_ = candidate;
    return s.FormBase::Push(candidate);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_STOP)) {
    s.Push(LT(u"契約を終了します"), BUTTONSTR_HAI_IIE);
    // Push has just placed the question in dialog_; marking it here lets readListChild recognise
    // its answer.
    s.dialog_->dialogId_ = kRecruitEndDialog;
    return true;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_TEAM)) {
    app.ExecEvent(AppData2::EVENT_RECRUIT_TEAM);
    auto members = std::make_shared<SubForm>(TYPE_CHARA_INFO);
    members->arg1_ = 1;
    // Kept in dialog_ so that readListChild runs the continuing event when the team view closes.
    s.dialog_ = members;
    return s.FormBase::Push(members);
  }
  return true;
}

// --- the notices ---

void SubForm::Recruit::initNotice() {
  s.eventIds_ = IntArray{EVENT_SPECIAL};
  // Banks that do not load leave the notice without its animation.
  s.TrySetEvent(0);
  s.jingle_ = kNoticeJingle;
}

bool SubForm::Recruit::updateNotice() {
  // The notice neither moves its sprite nor reads select up to and including frame 16, so a key
  // pressed early does not dismiss it.
  if (s.frame_ <= kNoticeSelectFrame) return true;
  // A missing bank only costs the animation; the notice can still be closed.
  if (orvel::Seb* bank = RecruitBank(kNoticeBank)) bank->Frame();
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return s.Pop(-1);
  return true;
}

}  // namespace game

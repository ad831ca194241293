// The screens of pupils: the two-entry menu, the register list that picks
// the current pupil or creates one in an empty slot, and the list that
// deletes pupils. The confirmations are the pilot detail's pupil types;
// their answer is read in the first update after they closed (dialog_).

#include "game/menus/SubFormPupil.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"

namespace game {

namespace {

using orvel::Canvas;

// The speaker drawn with the pupil menu.
constexpr int32_t kPupilSpeaker = 21;
// Pupils the register holds at most.
constexpr int32_t kPupilMax = 3;

// A pupil without a job gets a fixed string instead of a null, so callers can append to the result
// directly.
String PupilJobName(const Character& pupil) {
  const auto job = pupil.GetJob();
  return job ? job->name_ : String(u"");
}

// "<job name>\t<name>", the argument of the pupil's talks.
String PupilTalkArg(const Character& pupil) { return PupilJobName(pupil) + u"\t" + pupil.name_; }

// Copies the list without the entry at index, so {4, 7, 9} without index 1 becomes {4, 9}. The
// index must lie inside the list: the result is one shorter, and with no entry skipped the last
// write would land past its end.
IntArray Without(const IntArray& list, int32_t index) {
  IntArray out(list.Length() - 1);
  for (int32_t i = 0, j = 0; i < list.Length(); ++i) {
    if (i != index) out[j++] = list[i];
  }
  return out;
}

// The list passed in stays as it is; the caller assigns the longer copy back, as registerPupil
// does to turn {4, 7} into {4, 7, -1}.
IntArray Appended(const IntArray& list, int32_t value) {
  IntArray out(list.Length() + 1);
  for (int32_t i = 0; i < list.Length(); ++i) out[i] = list[i];
  out[list.Length()] = value;
  return out;
}

}  // namespace

void SubForm::Pupils::init() {
  if (s.type_ == TYPE_PUPIL_MANAGER) {
    initManager();
  } else {
    initList();
  }
}

bool SubForm::Pupils::update() { return s.type_ == TYPE_PUPIL_MANAGER ? updateManager() : updateList(); }

// --- the pupil menu ------------------------------------------------------

void SubForm::Pupils::initManager() {
  AppData& app = AppData::GetInstance();
  const auto& table = app.characters_;
  // The speaker is null when the character table is missing or too short to hold that entry.
  s.chara_ = !table.IsNull() && kPupilSpeaker < table.Length() ? table[kPupilSpeaker] : nullptr;
  // Each entry is a menu id and a flag. Both flags start at 1, and updateManager refuses the
  // delete entry when its flag is 0, so the entries must exist before UpdateLaboMenu is called.
  s.qlist1_ = {IntArray{LABOMENU_PUPIL_SELECT, 1}, IntArray{LABOMENU_PUPIL_DELETE, 1}};
  s.UpdateLaboMenu();
  app.ExecEvent(AppData2::EVENT_PUPIL_ENTER);
}

bool SubForm::Pupils::updateManager() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    // A list may have changed the register; the delete entry follows it.
    s.dialog_.reset();
    s.UpdateLaboMenu();
  }
  const int32_t count = static_cast<int32_t>(s.qlist1_.size());
  // Adding count before the remainder keeps the index from going negative: with two entries, left
  // from 0 gives (0 + 2 - 1) % 2 = 1.
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.select_ = (s.select_ + count - 1) % count;
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.select_ = (s.select_ + 1) % count;
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    app.ExecEvent(AppData2::EVENT_PUPIL_EXIT);
    return s.Pop(-1);
  }
  if (!canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  const IntArray& entry = s.qlist1_[static_cast<size_t>(s.select_)];
  int32_t type = TYPE_PUPIL_SELECT_LIST;
  if (entry[0] == LABOMENU_PUPIL_DELETE) {
    // The flag is tested for the delete entry alone. The select list opens even with an empty
    // register, because it then shows a slot for creating a pupil.
    if (entry[1] == 0) return s.Push(LT(u"弟子はいません"));
    type = TYPE_PUPIL_DELETE_LIST;
  }
  // The list is kept in dialog_ so that the next update of this menu knows one was open and
  // refreshes the entries.
  s.dialog_ = std::make_shared<SubForm>(type);
  return s.FormBase::Push(s.dialog_);
}

// --- the register lists --------------------------------------------------

void SubForm::Pupils::initList() {
  AppData& app = AppData::GetInstance();
  const int32_t n = static_cast<int32_t>(app.pupilList_.size());
  // The select list alone offers an empty slot, and only while the register has room: two pupils
  // give the rows {a, b, -1}, three give no -1 row from the slot.
  const bool slot = s.type_ == TYPE_PUPIL_SELECT_LIST && n < kPupilMax;
  s.list1_ = IntArray(n + (slot ? 1 : 0));
  for (int32_t i = 0; i < n; ++i) {
    const auto& p = app.pupilList_[static_cast<size_t>(i)];
    s.list1_[i] = p ? p->id_ : -1;
  }
  if (slot) s.list1_[n] = -1;
  // Tabs set before this point are kept.
  if (s.tabs_.IsNull() || s.tabs_.Length() == 0) {
    s.tabs_ = IntArray{CHARALISTPAGE_MAIN, CHARALISTPAGE_STATUS1, CHARALISTPAGE_STATUS2};
  }
}

// Counts down, so the first pupil gets 2; with 2 and 0 in use the result is 1. Null entries of the
// register use no number.
int32_t SubForm::Pupils::FreePupilNumber() {
  const auto& pupils = AppData::GetInstance().pupilList_;
  for (int32_t number = kPupilMax - 1; number >= 0; --number) {
    const bool used = std::any_of(pupils.begin(), pupils.end(),
                                  [number](const auto& p) { return p && p->pupilNumber_ == number; });
    if (!used) return number;
  }
  return -1;
}

// Leaves the cursor where it is when pupil is null or not in the list.
void SubForm::Pupils::selectPupil(const std::shared_ptr<Character>& pupil) {
  if (!pupil) return;
  for (int32_t i = 0; i < s.list1_.Length(); ++i) {
    if (s.list1_[i] == pupil->id_) {
      s.select_ = i;
      return;
    }
  }
}

// Returns a value when the last row went and the screen was popped; otherwise nullopt, and
// updateList carries on with the shortened list.
std::optional<bool> SubForm::Pupils::deletePupil(const std::shared_ptr<Character>& pupil) {
  AppData& app = AppData::GetInstance();
  app.save_->ints[AppData::SAVEI_TALK_CHARA] = pupil->id_;
  app.ExecEvent(AppData2::EVENT_PUPIL_DELETE_FIN, pupil->name_);
  // The layoff depends on the state, so it has to come before ChangeState: once the pupil is in
  // STATE_REMOVE this test would fail and a current member would not be laid off.
  if (pupil->state_ == Character::STATE_MEMBER) app.Layoff(pupil);
  pupil->ChangeState(Character::STATE_REMOVE);
  // Compares pointers, so it removes the entries that share this very object. The reference passed
  // in belongs to the closed child screen, not to the register, and stays valid through the erase.
  std::erase(app.pupilList_, pupil);
  for (int32_t i = 0; i < s.list1_.Length(); ++i) {
    if (s.list1_[i] == pupil->id_) {
      s.list1_ = Without(s.list1_, i);
      // The loop must end here, since list1_ is now a shorter array and the index belonged to the
      // old one.
      break;
    }
  }
  if (s.list1_.Length() == 0) return s.Pop(-1);
  // Deleting the bottom row moves the cursor up: from row 2 of three rows it goes to min(2, 1) =
  // 1.
  s.select_ = std::min(s.select_, s.list1_.Length() - 1);
  return std::nullopt;
}

void SubForm::Pupils::registerPupil(const std::shared_ptr<Character>& pupil) {
  AppData& app = AppData::GetInstance();
  // Taken before the pupil joins pupilList_, so that a number the new object already carries does
  // not count as used.
  const int32_t number = FreePupilNumber();
  app.AddNewCharacter(pupil);
  pupil->energy_ = 0;
  pupil->pupilNumber_ = number;
  app.pupilList_.push_back(pupil);
  // Overwrites the empty slot in the last row; readChild has checked that this row is -1.
  s.list1_[s.list1_.Length() - 1] = pupil->id_;
  // The size already includes the new pupil: after the first or second a fresh slot row follows,
  // after the third none does.
  if (app.pupilList_.size() <= static_cast<size_t>(kPupilMax - 1)) s.list1_ = Appended(s.list1_, -1);
  s.select_ = s.list1_.Length() - 1;
}

void SubForm::Pupils::makeCurrent(const std::shared_ptr<Character>& pupil, bool created) {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  // Fetched before the save's current pupil is overwritten, because the layoff and the farewell
  // talk below need the one who leaves.
  const auto old = app.GetPupil();
  if (old) app.Layoff(old);
  pupil->energy_ = 0;
  app.Employ(pupil);
  ints[AppData::SAVEI_CURRENT_PUPIL] = pupil->id_;
  auto employ = std::make_shared<SubForm>(TYPE_EMPLOY);
  employ->chara_ = pupil;
  if (created) employ->arg1_ = 1;
  // Pushed without being stored in dialog_, so the list does not try to read an answer from the
  // notice.
  s.FormBase::Push(employ);
  ints[AppData::SAVEI_TALK_CHARA] = pupil->id_;
  app.ExecEvent(created ? AppData2::EVENT_PUPIL_REGIST_FIN : AppData2::EVENT_PUPIL_RECALL, PupilTalkArg(*pupil));
  if (created && !app.CheckAlreadyEvent(AppData2::EVENT_PUPIL_FIRST_JOIN)) {
    app.ExecEvent(AppData2::EVENT_PUPIL_FIRST_JOIN, pupil->name_);
  }
  // With no pupil before this one there is nobody to send back, and the remaining events are
  // skipped.
  if (!old) return;
  const size_t registered = app.pupilList_.size();
  // Runs once, the first time a pupil is replaced while at least two are registered; its argument
  // is the count, a tab and the old pupil's name.
  if (registered > 1 && !app.CheckAlreadyEvent(AppData2::EVENT_PUPIL_MULTI)) {
    app.ExecEvent(AppData2::EVENT_PUPIL_MULTI, orvel::JString::ValueOf(static_cast<int32_t>(registered)) + u"\t" +
                                                    old->name_);
  }
  // The talk character switches from the new pupil to the old one before the farewell event.
  ints[AppData::SAVEI_TALK_CHARA] = old->id_;
  app.ExecEvent(AppData2::EVENT_PUPIL_RETURN, PupilTalkArg(*old));
}

std::optional<bool> SubForm::Pupils::readChild() {
  // The local pointer keeps the closed screen alive while chosen refers into it, and dialog_ is
  // emptied first so the answer is read once.
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  const int32_t r = child->result_;
  const auto& chosen = child->chara_;
  switch (child->type_) {
    case TYPE_PUPIL_DELETE:
      if (r == 1 && chosen) return deletePupil(chosen);
      selectPupil(chosen);
      break;
    case TYPE_PUPIL_SELECT:
      if (r == 1 && chosen) {
        makeCurrent(chosen, false);
        return s.Pop(1);
      }
      selectPupil(chosen);
      break;
    case TYPE_CREATE_PUPIL:
      // A register without a free number (a full one offers no slot) takes
      // no pupil.
      if (r == 1 && chosen && s.list1_.Length() > 0 && s.list1_[s.list1_.Length() - 1] == -1 &&
          FreePupilNumber() != -1) {
        // Registration comes first, so that the register size makeCurrent reads includes the new
        // pupil.
        registerPupil(chosen);
        makeCurrent(chosen, true);
        // The list stays open beneath the notice, and this update ends without handling keys.
        return true;
      }
      break;
    default: break;
  }
  return std::nullopt;
}

bool SubForm::Pupils::updateList() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    if (const auto done = readChild()) return *done;
  }
  // Read after readChild, which may have removed a row.
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  s.ScrollControl(count, SHOW_PUPIL_H);
  const int32_t pages = s.tabs_.IsNull() ? 0 : s.tabs_.Length();
  if (pages > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % pages;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (!canvas.CheckKeyPulse(Canvas::KEY_SELECT) || s.select_ < 0 || s.select_ >= count) return true;
  const int32_t id = s.list1_[s.select_];
  if (id == -1) {
    // In the delete list a -1 row opens nothing.
    if (s.type_ != TYPE_PUPIL_SELECT_LIST) return true;
    s.dialog_ = std::make_shared<SubForm>(TYPE_CREATE_PUPIL);
    return s.FormBase::Push(s.dialog_);
  }
  const auto& table = app.characters_;
  // A row's id is used directly as an index into the character table, so an id outside it or an
  // empty entry is ignored.
  if (table.IsNull() || id < 0 || id >= table.Length() || !table[id]) return true;
  s.dialog_ = std::make_shared<SubForm>(s.type_ == TYPE_PUPIL_DELETE_LIST ? TYPE_PUPIL_DELETE : TYPE_PUPIL_SELECT);
  s.dialog_->chara_ = table[id];
  return s.FormBase::Push(s.dialog_);
}

}  // namespace game

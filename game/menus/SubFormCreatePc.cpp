// Creating the leader of a new game or a pupil: the name and short name
// through the text-entry panel (which refuses what a name may not hold),
// the gender, face and job on page 0, the free status points on page 1,
// then the finished pilot in chara_.

#include <algorithm>
#include <memory>

#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/MainPanel.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

// The rows of a page: {kind, value, points}.
using Row = std::array<int32_t, 3>;

// The shown statuses a leader deals points over.
constexpr int32_t kShownStatuses = 6;
// The name panel's maximum length, and the short name's in Japanese and in
// other languages.
constexpr int32_t kNameMax = 12;
constexpr int32_t kOmitMaxJp = 5;
// Also the width DeriveOmit cuts a non-Japanese name to. Its Japanese limit is 4 or 5 width units,
// whereas kOmitMaxJp is handed to the entry panel as a maximum length.
constexpr int32_t kOmitMax = 8;

// Copies the head ids of one gender's row; any gender other than GENDER_FEMALE reads row 0.
// Positions in this list, not head ids, are what the face row and list5_ hold.
sys::Array<int32_t> Faces(int32_t gender) {
  const auto& heads = Character::PC_HEADS[static_cast<size_t>(gender == Character::GENDER_FEMALE ? 1 : 0)];
  sys::Array<int32_t> faces(static_cast<int32_t>(heads.size()));
  for (size_t i = 0; i < heads.size(); ++i) faces[static_cast<int32_t>(i)] = heads[i];
  return faces;
}

// The ids of the jobs of grade 0 and 1, in id order.
sys::Array<int32_t> StartJobs() {
  const auto& jobs = AppData::GetInstance().jobData_;
  std::vector<int32_t> ids;
  for (int32_t i = 0; !jobs.IsNull() && i < jobs.Length(); ++i) {
    // A job's id is its index in the table, so null records are skipped without renumbering the
    // rest. A null table gives an empty list.
    if (jobs[i] && jobs[i]->grade_ < 2) ids.push_back(i);
  }
  sys::Array<int32_t> out(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) out[static_cast<int32_t>(i)] = ids[i];
  return out;
}

// Returns the first position of value, or -1. Callers either clamp the -1 to row 0 or leave the
// row as it was.
int32_t IndexOf(const sys::Array<int32_t>& list, int32_t value) {
  for (int32_t i = 0; i < list.Length(); ++i) {
    if (list[i] == value) return i;
  }
  return -1;
}

bool IsEmptyTrimmed(const String& s) {
  if (s.IsNull()) return true;
  for (int32_t i = 0; i < s.Length(); ++i) {
    // Anything up to U+0020 counts as blank, so a text holding nothing but the end mark U+0008 is
    // empty too. A full-width space (U+3000) is above that and counts as text.
    if (s[i] > u' ') return false;
  }
  return true;
}

// which is 0 for the name and 1 for the short name. Gender 1 picks the second row and any other
// value the first.
String DefaultName(int32_t gender, int32_t which) {
  return String(SubForm::CREATEPC_DEFAULT_NAMES[static_cast<size_t>(gender == 1 ? 1 : 0)][static_cast<size_t>(which)]);
}

// A changed gender turns the old gender's default name into the new one's.
void SwapDefaultNames(Character& chara, int32_t oldGender, int32_t newGender) {
  if (oldGender == newGender || String::IsNullOrEmpty(chara.name_)) return;
  // A name the player typed stays. The comparison looks at the name alone, so a short name edited
  // next to an untouched default name is replaced with it.
  if (chara.name_ != DefaultName(oldGender, 0)) return;
  chara.name_ = DefaultName(newGender, 0);
  chara.omit_ = DefaultName(newGender, 1);
}

}  // namespace

const std::array<std::array<const char16_t*, 2>, 2> SubForm::CREATEPC_DEFAULT_NAMES{{{u"", u""}, {u"", u""}}};

// Builds a short name by width: simple characters count 1, others 2, and the text is cut before
// the first character that would pass the limit. openNamePanel's callback runs it whenever the
// name really changed.
String SubForm::DeriveOmit(const String& name, bool japanese) {
  // A player's text ends with the end mark; it is measured without it and
  // kept on the short name, which is the player's text too.
  std::u16string text(name.View());
  bool marked = false;
  while (!text.empty() && text.back() == u'\b') {
    text.pop_back();
    marked = true;
  }
  int32_t limit = kOmitMax;
  // The Japanese limit depends on the first character. Starting with a wide one it is 4, which
  // holds two wide characters; starting with a simple one it is 5, which holds that one and two
  // wide ones (1 + 2 + 2).
  if (japanese) limit = !text.empty() && Util::IsSimpleChara(text[0]) ? 5 : 4;
  std::u16string omit;
  int32_t width = 0;
  for (const char16_t c : text) {
    width += Util::IsSimpleChara(c) ? 1 : 2;
    if (width > limit) break;
    omit += c;
  }
  if (!japanese) {
    // Keeps the first word of the text already cut to the limit. A name that begins with a space
    // therefore gives an empty short name, which page 0 refuses until one is entered.
    if (const auto space = omit.find(u' '); space != std::u16string::npos) omit.resize(space);
  }
  // One mark goes back however many were stripped. An empty result stays without one, so it
  // remains truly empty.
  if (marked && !omit.empty()) omit += u'\b';
  return String(omit);
}

// Draws a new face and job, and a new gender too when the argument is not 0. initCreatePc and the
// random key pass 0, which keeps the pilot's gender.
void SubForm::ResetRandomChara(Character& chara, int32_t gender) {
  const int32_t old = chara.gender_;
  if (gender != 0) chara.gender_ = Util::Random(2);
  // The faces are read after the gender is settled, since the head must come from that gender's
  // list. An empty face or job list leaves the pilot's value unchanged.
  const auto faces = Faces(chara.gender_);
  if (faces.Length() > 0) chara.head_ = faces[Util::Random(faces.Length())];
  const auto jobs = StartJobs();
  if (jobs.Length() > 0) chara.job_ = jobs[Util::Random(jobs.Length())];
  SwapDefaultNames(chara, old, chara.gender_);
}

// Rolls the pilot's base statuses anew and a fresh pool of 20 to 59 free points in value1_. Points
// already dealt are dropped with the old pool, so the rows must go back to 0 here.
void SubForm::ResetPcStatus() {
  value1_ = Util::Random(40) + 20;
  if (clist1_.size() > 1) {
    for (Row& row : clist1_[1]) {
      if (row[0] == CREATEPC_STATUS) row[2] = 0;
    }
  }
  // Every status starts at 1 to 7, including any beyond the six shown. The loop below adds to the
  // shown ones alone.
  for (int32_t i = 0; i < chara_->status_.Length(); ++i) chara_->status_[i] = static_cast<int16_t>(Util::Random(7) + 1);
  // Spreads 40 to 99 points in lumps of 10 to 19. A lump is cut to what is left and to the room
  // under the maximum: with 12 left, a lump of 15 and room for 8, it adds 8 and goes on with 4.
  // The six statuses must have room for the whole amount, because a full one is drawn again until
  // one with room turns up.
  int32_t a = Util::Random(60) + 40;
  while (a > 0) {
    int32_t s = Util::Random(kShownStatuses);
    while (chara_->status_[s] > CREATEPC_STATUS_MAX - 1) s = Util::Random(kShownStatuses);
    const int32_t add = std::min({Util::Random(10) + 10, a, CREATEPC_STATUS_MAX - chara_->status_[s]});
    chara_->status_[s] = static_cast<int16_t>(chara_->status_[s] + add);
    a -= add;
  }
}

void SubForm::initCreatePc() {
  AppData& app = AppData::GetInstance();
  // The new pilot takes the id just past the end of the pilot table. Nothing here adds it to that
  // table.
  const int32_t id = app.characters_.IsNull() ? 0 : app.characters_.Length();
  chara_ = std::make_shared<Character>(id);
  const bool pupil = type_ == TYPE_CREATE_PUPIL;
  chara_->type_ = pupil ? Character::TYPE_PUPIL : Character::TYPE_PC;
  chara_->NewGame();
  chara_->gender_ = Util::Random(2);
  ResetRandomChara(*chara_, 0);
  // A leader starts from the gender's default names, a pupil unnamed.
  chara_->name_ = pupil ? String(u"") : DefaultName(chara_->gender_, 0);
  chara_->omit_ = pupil ? String(u"") : DefaultName(chara_->gender_, 1);
  chara_->ChangeState(BaseData::STATE_FINDED);

  const int32_t gender = chara_->gender_;
  // The lists the page 0 rows point into: genders, faces of the current gender, starting jobs. The
  // gender row uses the gender value itself as its index, so the two constants have to stay 0 and
  // 1 in this order.
  qlist1_ = {sys::Array<int32_t>{Character::GENDER_MALE, Character::GENDER_FEMALE}, Faces(gender), StartJobs()};
  const int32_t faces = qlist1_[1].Length();
  // The face is drawn again as a position, so that the row and head_ agree from the start. It
  // replaces the one ResetRandomChara chose.
  const int32_t face = faces > 0 ? Util::Random(faces) : 0;
  if (faces > 0) chara_->head_ = qlist1_[1][face];
  const int32_t job = std::max(IndexOf(qlist1_[2], chara_->job_), 0);
  // Page 0, then page 1. The next row must stay sixth on page 0, as the back key returns the
  // cursor to index 5.
  clist1_ = {
      {{CREATEPC_NAME, 0, 0},
       {CREATEPC_OMIT, 0, 0},
       {CREATEPC_GENDER, gender, 0},
       {CREATEPC_FACE, face, 0},
       {CREATEPC_JOB, job, 0},
       {CREATEPC_NEXT, 0, 0}},
      {{CREATEPC_RESET, 0, 0}},
  };
  for (int32_t s = 0; s < kShownStatuses; ++s) clist1_[1].push_back({CREATEPC_STATUS, s, 0});
  clist1_[1].push_back({CREATEPC_NEXT, 0, 0});
  // list5_ remembers a face position per gender, so switching the gender back and forth brings
  // back the face last chosen for it.
  list5_[static_cast<size_t>(gender)] = face;
  const int32_t otherFaces = Faces(1 - gender).Length();
  list5_[static_cast<size_t>(1 - gender)] = otherFaces > 0 ? Util::Random(otherFaces) : 0;
  // Has to follow the building of clist1_, whose status rows it clears.
  ResetPcStatus();
  page_ = 0;
  select_ = 0;
  frame2_ = 0;
  panel_.reset();
  SetSoftLabel(SOFTLABEL_RANDOM, SOFTLABEL_BACK, -1, -1);
  if (pupil) app.ExecEvent(AppData2::EVENT_PUPIL_REGIST);
}

void SubForm::openNamePanel(bool omit) {
  const bool japanese = Jp();
  const bool pupil = type_ == TYPE_CREATE_PUPIL;
  const String label = omit ? LT(pupil ? u"弟子の略称" : u"リーダーの略称") : LT(pupil ? u"弟子の名前" : u"リーダーの名前");
  const String current = omit ? chara_->omit_ : chara_->name_;
  panel_ = std::make_shared<panel::MainPanel>(label, current, omit ? (japanese ? kOmitMaxJp : kOmitMax) : kNameMax);
  // The callback holds the pilot weakly, so the panel does not keep it alive, and an answer
  // arriving after the pilot is gone is dropped. A null answer changes nothing.
  const std::weak_ptr<Character> target = chara_;
  panel_->Show(*canvas_, [target, omit, japanese](const String& result) {
    const auto chara = target.lock();
    if (!chara || result.IsNull()) return;
    if (omit) {
      chara->omit_ = result;
      return;
    }
    // Confirming the same name keeps a short name the player entered by hand; a different name
    // derives a new one over it.
    if (result == chara->name_) return;
    chara->name_ = result;
    chara->omit_ = DeriveOmit(result, japanese);
  });
}

// Turns the rows into the pilot's final values and closes with 1. The dealt points are added to
// status_ here and nowhere else, so a second run would add them twice.
void SubForm::finishCreatePc() {
  Character& c = *chara_;
  for (int32_t i = 0; i < c.jobRank_.Length(); ++i) c.jobRank_[i] = 0;
  for (int32_t i = 0; i < c.skillLevel_.Length(); ++i) c.skillLevel_[i] = 0;
  for (int32_t i = 0; i < c.skillLevelMax_.Length(); ++i) c.skillLevelMax_[i] = 0;
  for (int32_t i = 0; i < c.equipSkill_.Length(); ++i) c.equipSkill_[i] = -1;
  int32_t job = -1;
  for (const Row& row : clist1_[0]) {
    const sys::Array<int32_t>* list = row[0] == CREATEPC_GENDER ? &qlist1_[0]
                                      : row[0] == CREATEPC_FACE ? &qlist1_[1]
                                      : row[0] == CREATEPC_JOB  ? &qlist1_[2]
                                                                : nullptr;
    // Rows hold positions, which are turned back into ids here. The name, short name and next rows
    // have no list and are passed over, as is a position outside its list.
    if (list == nullptr || row[1] < 0 || row[1] >= list->Length()) continue;
    const int32_t value = (*list)[row[1]];
    if (row[0] == CREATEPC_GENDER) c.gender_ = value;
    if (row[0] == CREATEPC_FACE) c.head_ = value;
    if (row[0] == CREATEPC_JOB) job = value;
  }
  for (const Row& row : clist1_[1]) {
    if (row[0] == CREATEPC_STATUS) c.status_[row[1]] = static_cast<int16_t>(c.status_[row[1]] + row[2]);
  }
  // Data without a starting job leaves the pilot's own.
  if (job >= 0) c.ChangeJob(job, false);
  Pop(1);
}

// One frame of the screen. An open name panel comes first, then the question about unspent points,
// and the keys are read once neither is waiting.
bool SubForm::updateCreatePc() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *canvas_;
  if (panel_) {
    // The panel takes the keys until it has answered.
    if (!panel_->IsEnd()) return true;
    panel_.reset();
  }
  if (dialog_) {
    if (!dialog_->IsClosed()) return true;
    // Result 0 is the first choice, yes. With any other answer the frame carries on below and the
    // player can go on dealing points.
    const bool yes = dialog_->result_ == 0;
    dialog_.reset();
    if (yes) {
      finishCreatePc();
      return true;
    }
  }
  auto& rows = clist1_[static_cast<size_t>(page_)];
  const int32_t n = static_cast<int32_t>(rows.size());
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) select_ = (select_ + n - 1) % n;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) select_ = (select_ + 1) % n;
  select_ = std::clamp(select_, 0, n - 1);
  Row& row = rows[static_cast<size_t>(select_)];
  // Counts the frames the cursor rests on page 1's next row and falls back to 0 anywhere else.
  // Being set before the drawing, it is current for this frame, while the key changes below show
  // from the next one.
  frame2_ = page_ == 1 && row[0] == CREATEPC_NEXT ? frame2_ + 1 : 0;
  FormManager::GetInstance().DrawAllForms();

  const bool left = canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT);
  const bool right = !left && canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT);
  if (left || right) {
    const int32_t step = right ? 1 : -1;
    const auto cycle = [&](const sys::Array<int32_t>& list) {
      const int32_t m = list.Length();
      // The second remainder keeps a step to the left from going negative: from position 0 of 5,
      // (-1 % 5 + 5) % 5 gives 4. An empty list leaves the row alone.
      if (m > 0) row[1] = ((row[1] + step) % m + m) % m;
    };
    switch (row[0]) {
      case CREATEPC_GENDER: {
        const int32_t old = chara_->gender_;
        cycle(qlist1_[0]);
        const int32_t gender = qlist1_[0][row[1]];
        if (gender != old) {
          chara_->gender_ = gender;
          // The face list belongs to the gender, so it is replaced together with the face row's
          // position. The old position might lie outside the new list.
          qlist1_[1] = Faces(gender);
          for (Row& r : rows) {
            if (r[0] == CREATEPC_FACE) r[1] = list5_[static_cast<size_t>(gender)];
          }
          SwapDefaultNames(*chara_, old, gender);
        }
        break;
      }
      case CREATEPC_FACE:
        cycle(qlist1_[1]);
        // Only the position is noted; head_ follows when finishCreatePc reads the row.
        list5_[static_cast<size_t>(chara_->gender_ == 1 ? 1 : 0)] = row[1];
        break;
      case CREATEPC_JOB: cycle(qlist1_[2]); break;
      case CREATEPC_STATUS:
        // Left takes back points dealt on this page and so cannot go below the rolled value. Right
        // needs a point in the pool and stops when rolled plus dealt points reach the maximum.
        // Pool and dealt points together stay constant.
        if (left && row[2] > 0) {
          --row[2];
          ++value1_;
        } else if (right && value1_ >= 1 && chara_->status_[row[1]] + row[2] <= CREATEPC_STATUS_MAX - 1) {
          ++row[2];
          --value1_;
        }
        break;
      default: break;
    }
  }

  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    switch (row[0]) {
      case CREATEPC_NAME: openNamePanel(false); return true;
      case CREATEPC_OMIT: openNamePanel(true); return true;
      case CREATEPC_RESET: ResetPcStatus(); return true;
      case CREATEPC_NEXT:
        if (page_ == 0) {
          if (IsEmptyTrimmed(chara_->name_)) return Push(LT(u"名前を入力してください"));
          if (IsEmptyTrimmed(chara_->omit_)) return Push(LT(u"略称を入力してください"));
          page_ = 1;
          select_ = 0;
          return true;
        }
        // Unspent points lead to a question, whose answer is handled at the top of a later frame.
        // With none left the pilot is finished at once.
        if (value1_ >= 1) return Push(LT(u"まだ割り振れますが\n完了しますか？"), LT(u"はい\tいいえ"), 1);
        finishCreatePc();
        return true;
      default: return true;
    }
  }

  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    if (page_ == 0) return Pop(-1);
    // Going back keeps the rolled statuses and the dealt points, so page 1 is found as it was
    // left.
    page_ = 0;
    select_ = 5;
    return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_RANDOM)) {
    if (page_ == 1) {
      ResetPcStatus();
      return true;
    }
    ResetRandomChara(*chara_, 0);
    // The rows hold positions, so they must be looked up again after the draw. Otherwise
    // finishCreatePc would write the old face and job back over the new ones.
    qlist1_[1] = Faces(chara_->gender_);
    for (Row& r : rows) {
      if (r[0] == CREATEPC_GENDER) r[1] = std::max(IndexOf(qlist1_[0], chara_->gender_), 0);
      if (r[0] == CREATEPC_FACE) {
        if (const int32_t face = IndexOf(qlist1_[1], chara_->head_); face >= 0) r[1] = face;
      }
      if (r[0] == CREATEPC_JOB) r[1] = std::max(IndexOf(qlist1_[2], chara_->job_), 0);
    }
  }
  return true;
}

}  // namespace game

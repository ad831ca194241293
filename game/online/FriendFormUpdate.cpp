// The friend pages' steps: keys and touches, the worker steps and what their
// ends open or close.

#include <atomic>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/online/FriendForm.h"
#include "game/online/InputPanel.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Canvas;


// Cuts every unit up to U+0020 from both ends, which covers spaces, tabs, line breaks and control
// characters. The full-width space U+3000 is above that and stays. Text made only of blanks comes
// back empty.
String Trimmed(const String& text) {
  const std::u16string& s = text.Units();
  size_t b = 0;
  size_t e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return String(s.substr(b, e - b));
}

}  // namespace

// One worker step and its outcome; the worker writes only here and sets
// `done` last.
struct FriendForm::Job {
  Step step = Step::List;
  // Works in both directions: startWorker fills it from the page, while the Search and Refresh
  // steps overwrite it with their result.
  std::optional<Friend> player;  // the page's player, or the searched one found
  String text;                   // the nickname or the searched id
  String teamName;
  bool failed = false;
  // Set together with failed, so workerEnded has to test this one first.
  bool notFound = false;  // the search ended without a player
  String errorText;       // the service client's pending error text
  std::shared_ptr<orvel::JThread> thread;
  // The other fields are plain. Storing true here after they are written, and reading them only
  // once true has been loaded, is what makes them visible to the UI thread without a lock.
  std::atomic<bool> done{false};
};

// The panel's answer, written by its finish callback on the UI thread.
struct FriendForm::Entry {
  bool done = false;
  String text;
};

bool FriendForm::Init() {
  MyFormBase::Init();
  friendData_ = &MyFriend::GetInstance();
  // The soft labels stay blank until the page can take keys. List pages get theirs from
  // workerEnded once the list step is through, the others at the end of the th_ test below.
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  LoadResource();
  if (type_ == TYPE_INPUT_NAME || type_ == TYPE_SEARCH) text_ = String(u"");
  if (type_ == TYPE_RENAME) text_ = friendData_->GetFriendName();
  if (type_ == TYPE_FRIEND_MATCH) {
    // The match buttons' pictures; without them the rows show the text alone.
    try {
      auto pack = std::make_shared<orvel::ResourceManager>(String(u"img2.inf"));
      pack->Load(AppData::RS_RESOURCE, 23, 3);
      // The pack becomes res_ only after Load has returned, so a failed load never leaves a
      // half-filled pack behind for drawing.
      res_ = std::move(pack);
    } catch (const std::exception& e) {
      orvel::Log::Info(u"img2.inf", e);
    }
  }
  if (type_ == TYPE_FRIEND_LIST || type_ == TYPE_FRIEND_MATCH) {
    startWorker(Step::List);
    const int32_t flag = friendData_->GetSaveInt(FriendData::FRISAVEI_FLAG);
    if ((flag & FriendData::FRISAVE_FLAG_ABOUT_FRIEND) == 0) {
      // The flag is stored before the page is pushed, so the explanation opens by itself once and
      // not on each visit.
      friendData_->SetSaveInt(FriendData::FRISAVEI_FLAG, flag | FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
      Push(std::make_shared<FriendForm>(TYPE_ABOUT_FRIEND));
    }
  }
  if (!th_) setPageSoftLabels();
  const AppData& app = AppData::GetInstance();
  // Rank -1 and no leader remain when neither a loaded game nor a remembered leader head is
  // available.
  teamRank_ = -1;
  leader_.reset();
  if (app.save_) {
    leader_ = app.GetLeader();
    teamRank_ = app.save_->ints[AppData::SAVEI_RANK];
  } else if (app.sysSave_ && app.sysSave_->ints[AppData::SYSSAVEI_LEADER_HEAD] != -1) {
    // Before a game is loaded: the leader template dressed as the last
    // played leader, as the system save remembers it.
    if (!app.characters_.IsNull() && AppData::CHARA_LEADER < app.characters_.Length()) {
      leader_ = app.characters_[AppData::CHARA_LEADER];
    }
    if (leader_) {
      leader_->head_ = app.sysSave_->ints[AppData::SYSSAVEI_LEADER_HEAD];
      leader_->job_ = app.sysSave_->ints[AppData::SYSSAVEI_LEADER_JOB];
    }
    teamRank_ = app.sysSave_->ints[AppData::SYSSAVEI_TEAM_RANK];
  }
  return true;
}

// The upper half of type names the value and the lower 16 bits are ignored here; the base form
// still receives the full type.
int32_t FriendForm::GetTouchValue(int32_t type, int32_t index) {
  switch (type & ~0xFFFF) {
    case GameView::VALUE_SELECT: return select_;
    case GameView::VALUE_SELECT2:
    case VALUE_OWN_ID: return select2_;
    default: return MyFormBase::GetTouchValue(type, index);
  }
}

void FriendForm::SetTouchValue(int32_t type, int32_t value) {
  switch (type & ~0xFFFF) {
    case GameView::VALUE_SELECT:
      // On the list pages, touch values 0-4 are the rows of the page and values from 5 on are
      // buttons of the bottom row. Value 6 becomes select_ = 5 and select2_ = 1, the pair
      // updateList reads as the mail button.
      if ((type_ == TYPE_FRIEND_LIST || type_ == TYPE_FRIEND_MATCH) && value >= 5) {
        select_ = 5;
        select2_ = value - 5;
      } else {
        select_ = value;
      }
      break;
    case GameView::VALUE_SELECT2:
    case VALUE_OWN_ID: select2_ = value; break;
    default: MyFormBase::SetTouchValue(type, value); break;
  }
}

std::shared_ptr<orvel::FormBase> FriendForm::MakeErrorDialog() const { return MakeErrorDialog(String(), String()); }

std::shared_ptr<orvel::FormBase> FriendForm::MakeErrorDialog(const String& msg, const String& args) const {
  // friendData_ is set in Init, so until then the service instance stands in for it.
  return MakeErrorDialog(msg, args, friendData_ ? *friendData_ : static_cast<FriendData&>(MyFriend::GetInstance()));
}

String FriendForm::DisplayName(const Friend& player) {
  // Another player's name goes into tagged texts, dialog arguments (split
  // at tabs) and laid-out lines: only its emblem codes stay codes.
  return SubForm::Consorts::PlainTeamName(AppData::GetInstance().RemoveDoubleWappenPhotoGraph(player.GetName()));
}

namespace {
// A shown name as an argument of an error text, whose "&" splits the text
// into a page's two lines and whose "|" are dropped after the arguments are
// filled in: the name's own marks stay in the name.
String ErrorArgument(const String& name) {
  return orvel::StringUtil::Replace(orvel::StringUtil::Replace(name, u"&", u"＆"), u"|", u"｜");
}
}  // namespace

// Pushes the new page first and then calls Pop(-1), the same order the end of a registration uses.
void FriendForm::replaceBy(const std::shared_ptr<orvel::FormBase>& page) {
  Push(page);
  Pop(-1);
}

// A failure to hand the mail over is logged and shown as an error dialog; it does not leave the
// page's update as an exception.
void FriendForm::sendMail(const String& subject, const String& text) {
  try {
    FriendData::ActionSendMail(subject, text);
  } catch (const std::exception& e) {
    orvel::Log::Info(&e);
    Push(MakeErrorDialog());
  }
}

// --- workers -----------------------------------------------------------------------

bool FriendForm::IsWorkDone() const { return th_ && th_->done.load(); }

// Starts one background step. A call while another step is held in th_ is ignored. Everything the
// step needs is copied into the job beforehand, so the thread does not read the page's fields.
void FriendForm::startWorker(Step step) {
  if (th_) return;
  auto job = std::make_shared<Job>();
  job->step = step;
  job->player = friend_;
  // A search sends text2_, the id with its commas removed; the other steps carry the text as
  // entered.
  job->text = step == Step::Search ? text2_ : text_;
  // The team name is read from AppData here, before the thread exists, and the worker sees only
  // the finished string.
  if (step == Step::Regist || step == Step::Rename) job->teamName = AppData::GetInstance().GetTeamName(text_);
  job->thread = std::make_shared<orvel::JThread>([job] {
    struct Done {
      Job& job;
      // The destructor sets the flag on every way out of the lambda, including an exception that
      // runStep does not catch. If it were never set, Update would wait for the step for good and
      // the page would take no more keys.
      ~Done() { job.done.store(true); }
    } done{*job};
    runStep(*job);
  });
  th_ = job;
  job->thread->Start();
}

// Runs on the worker thread and opens no pages itself. The outcome goes into the job, and
// workerEnded turns it into pages and dialogs on the next Update.
void FriendForm::runStep(Job& job) {
  FriendData& friends = MyFriend::GetInstance();
  // The id is empty for steps without a player. The page starts Apply, Approve and Refuse only
  // while friend_ is set, so those steps have one.
  const String id = job.player ? job.player->GetFriendId() : String(u"");
  try {
    switch (job.step) {
      case Step::List:
        OrvelService::GetInstance().Save();
        // The play minutes are sent only when they differ from the last value reported. That value
        // moves on after the call has returned, so a send that throws is tried again by the next
        // list step.
        if (friends.GetSaveInt(FriendData::FRISAVEI_MINUTE_MY) != friends.GetPreviousUpdateMinute()) {
          const int32_t minute = friends.GetSaveInt(FriendData::FRISAVEI_MINUTE_MY);
          friends.CgiRegistFriend(String(), minute);
          friends.SetPreviousUpdateMinute(minute);
        }
        friends.RefreshFriendList();
        UpdateFriendInfo();
        break;
      case Step::Regist:
      case Step::Rename:
        // A registration sends the stored play minutes, while a rename passes -1 in their place.
        friends.CgiRegistFriend(job.teamName,
                                job.step == Step::Regist ? friends.GetSaveInt(FriendData::FRISAVEI_MINUTE_MY) : -1);
        // The local nickname changes only after the service call has returned, so a call that
        // throws leaves the old one in place.
        friends.SetFriendName(job.text);
        // The system save holds the team name the service was told. Saved
        // from here, the write ends before the step does, so a failed save
        // is this step's failure and the page stays under the error.
        orvel::IApplication::RunOnUiThread(
            [&job] {
              AppData& app = AppData::GetInstance();
              if (app.sysSave_) app.sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = job.teamName;
            },
            true);
        OrvelService::GetInstance().Save();
        break;
      case Step::Search:
        job.player = friends.CgiSearchFriend(job.text);
        if (!job.player) {
          // An answer without a player is no failure of the service: there
          // is no error text, and the player is told that nobody has the id.
          job.failed = true;
          job.notFound = true;
          orvel::Http::PopErrorText();
        }
        UpdateFriendInfo(job.player);
        break;
      case Step::Apply: friends.CgiApplyFriend(id); break;
      case Step::Approve: friends.CgiApproveFriend(id); break;
      case Step::Refresh:
        friends.RefreshFriendList();
        {
          const std::vector<Friend> requests = friends.GetApplyList();
          // Picks the request the approval page shows next. An empty result is no failure here; it
          // tells workerEnded to close the page.
          job.player = requests.empty() ? std::nullopt : std::optional<Friend>(requests.front());
        }
        break;
      case Step::Refuse:
        friends.CgiRefuseFriend(id);
        friends.RefreshFriendList();
        break;
    }
  } catch (const std::exception& e) {
    orvel::Log::Info(&e);
    job.failed = true;
    // The pending error belongs to this thread's connection.
    job.errorText = orvel::Http::PopErrorText();
  }
}

// Update calls this after clearing th_, so the page is free to start another step as soon as this
// returns.
void FriendForm::workerEnded(const Job& job) {
  const bool named = job.step == Step::Apply || job.step == Step::Approve || job.step == Step::Refuse;
  // Has to come before the failed test: a search without a player sets both flags, and the general
  // branch would show a service error for it.
  if (job.notFound) {
    Push(SubForm::MakeDialog(OrvelText::LT(u"相手のデータが見つかりません")));
    return;
  }
  if (job.failed) {
    switch (job.step) {
      // A list that could not be loaded leaves nothing to show, so the error takes the page's
      // place. The nickname pages stay below their error and keep the entered text for another
      // try.
      case Step::List: replaceBy(MakeErrorDialog()); return;
      case Step::Regist:
      case Step::Rename: Push(MakeErrorDialog()); return;
      default:
        // Only the steps aimed at a particular player put that player's name into the error;
        // Search and Refresh pass a null argument.
        Push(MakeErrorDialog(job.errorText, named && friend_ ? ErrorArgument(DisplayName(*friend_)) : String()));
        return;
    }
  }
  switch (job.step) {
    case Step::List: setPageSoftLabels(); break;
    case Step::Regist: {
      // With the boot form anywhere in the form stack, a finished registration just closes this
      // page. Otherwise the friend list is opened in its place.
      bool boot = false;
      for (const auto& form : FormManager::GetInstance().GetForms()) boot = boot || (form && form->GetId() == AppData::FORMID_BOOT);
      if (!boot) Push(std::make_shared<FriendForm>(TYPE_FRIEND_LIST));
      Pop(-1);
      break;
    }
    case Step::Rename:
    case Step::Refuse: Pop(-1); break;
    case Step::Search: Push(std::make_shared<FriendForm>(TYPE_APPLY, job.player)); break;
    case Step::Apply: replaceBy(std::make_shared<FriendForm>(TYPE_APPLY_CONFIRM, friend_)); break;
    case Step::Approve:
      // The page is remembered in next_ so that updatePage can tell, once it has closed, that an
      // approval and not a refusal came back.
      next_ = std::make_shared<FriendForm>(TYPE_APPROVE2, friend_);
      Push(next_);
      break;
    case Step::Refresh:
      // The same page goes on with the next waiting request, its cursor back on the first choice,
      // and closes when none is left.
      if (job.player) {
        friend_ = job.player;
        select_ = 0;
      } else {
        Pop(-1);
      }
      break;
  }
}

// --- the steps ---------------------------------------------------------------------

bool FriendForm::Update() {
  // A running worker comes first, then an open entry panel, and only then the page's own keys.
  // Each of the first two returns early, so no key reaches the page while it is waiting.
  MyFormBase::Update();
  // Wraps to 0 before the counter could overflow.
  loop_ = loop_ == INT32_MAX - 1 ? 0 : loop_ + 1;
  // The pointing fingers of the common pictures move on.
  if (const auto& com = AppData::GetInstance().resCom_; com && !com->seb.IsNull()) {
    for (const int32_t bank : {AppData::RESCOM_FINGER_L, AppData::RESCOM_FINGER_R}) {
      if (bank < com->seb.Length() && com->seb[bank]) com->seb[bank]->Frame();
    }
  }
  if (th_) {
    if (!th_->done.load()) return true;
    const auto job = th_;
    // th_ has to be empty before workerEnded runs, since startWorker ignores calls while it is
    // set. The local copy keeps the job alive for the call.
    th_.reset();
    workerEnded(*job);
    return true;
  }
  if (entry_) {
    if (!entry_->done) return true;
    // An empty answer leaves the former text standing, so the panel cannot be used to clear it.
    if (!String::IsNullOrEmpty(entry_->text)) text_ = entry_->text;
    entry_.reset();
    entryPanel_.reset();
    // The panel took the labels away; without them the page could not be
    // left with back.
    setPageSoftLabels();
    canvas_->UpdateSoftLabel();
    return true;
  }
  updatePage();
  return true;
}

void FriendForm::setPageSoftLabels() {
  // A type outside 0-15 falls back to the first row of the label table.
  const auto& labels = softLabels_[type_ >= 0 && type_ < 16 ? type_ : 0];
  MyFormBase::SetSoftLabel(labels[0], labels[1], -1, -1);
}

// Opens the text panel over the page. From here until the answer arrives, entry_ is set and Update
// does not reach updatePage.
void FriendForm::openEntryPanel(const String& label, int32_t maxLength, int32_t mode) {
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  canvas_->UpdateSoftLabel();
  entry_ = std::make_shared<Entry>();
  entryPanel_ = std::make_shared<InputPanel>(OrvelText::LT(label), text_, maxLength, mode,
                                             Trimmed(OrvelText::LT(label + u" ")));
  // The callback holds the entry weakly. If the page has dropped it by the time the panel
  // finishes, the answer is discarded and no dead page is touched.
  std::weak_ptr<Entry> entry = entry_;
  entryPanel_->Show(*canvas_, [entry](const String& result) {
    if (const auto e = entry.lock()) {
      e->text = result;
      e->done = true;
    }
  });
}

// With two choices, left and right do the same thing and each press flips select_ between 0 and 1.
// The repeat argument decides whether a held key keeps flipping.
void FriendForm::updateTwoChoice(bool repeat) {
  Canvas& canvas = *canvas_;
  const auto key = [&](int32_t k) { return repeat ? canvas.CheckKeyRepeat(k) : canvas.CheckKeyPulse(k); };
  if (key(Canvas::KEY_LEFT) || key(Canvas::KEY_RIGHT)) select_ = (select_ + 1) % 2;
}

void FriendForm::updatePage() {
  Canvas& canvas = *canvas_;
  const bool back = apdat_->IsPushSoftLabel(AppData::SOFT_MODORU);
  const bool select = canvas.CheckKeyPulse(Canvas::KEY_SELECT);
  switch (type_) {
    case TYPE_INPUT_NAME:
    case TYPE_RENAME: updateNickname(back, select); return;
    case TYPE_SEARCH: updateSearch(back, select); return;
    case TYPE_FRIEND_LIST:
    case TYPE_FRIEND_MATCH: updateList(back, select); return;
    case TYPE_APPLY:
      updateTwoChoice(false);
      // Back is tested before the confirming choice, so pressing both together leaves the page
      // without sending anything. The other two-choice pages keep the same order.
      if (back || (select && select_ == 1)) Pop(-1);
      else if (select && friend_) startWorker(Step::Apply);
      return;
    case TYPE_APPLY_CONFIRM:
      updateTwoChoice(false);
      if (back || (select && select_ == 1)) {
        Pop(-1);
      } else if (select) {
        auto& mine = MyFriend::GetInstance();
        sendMail(mine.INTRODUCTION_APPLY_SUBJECT(), mine.INTRODUCTION_APPLY_TEXT());
      }
      return;
    case TYPE_APPROVE:
      if (next_) {
        // The page opened from here has closed once this page is on top.
        if (!Active()) return;
        // After an approval the lists are fetched again by a worker. After the refusal page the
        // local request list is enough: a refusal has already refreshed it in its own step, and a
        // cancelled one changed nothing, so the same request may come up again.
        const bool approved = next_->type_ == TYPE_APPROVE2;
        next_.reset();
        if (approved) {
          startWorker(Step::Refresh);
        } else {
          const std::vector<Friend> requests = friendData_->GetApplyList();
          if (requests.empty()) {
            Pop(-1);
          } else {
            friend_ = requests.front();
            select_ = 0;
          }
        }
        return;
      }
      updateTwoChoice(false);
      if (back) {
        Pop(-1);
      } else if (select && select_ == 1) {
        // The refusal is asked on a page of its own, and next_ brings control back to the branch
        // above when it closes.
        next_ = std::make_shared<FriendForm>(TYPE_REFUSE, friend_);
        Push(next_);
      } else if (select && friend_) {
        startWorker(Step::Approve);
      }
      return;
    case TYPE_APPROVE2:
      frame_ = frame_ == INT32_MAX - 1 ? 0 : frame_ + 1;
      if (frame_ == 30) AppData::GetInstance().PlaySe(6);
      // Select and back have no effect until the closing frame is reached, so the celebration
      // cannot be skipped early. The sound goes with frame 30.
      if (frame_ >= PLAY_BONUS_END_FRAME && (select || back)) Pop(-1);
      return;
    case TYPE_REFUSE:
      updateTwoChoice(false);
      if (back || (select && select_ == 1)) {
        Pop(-1);
      } else if (select && friend_) {
        // Dropping someone who is already a friend takes a second confirmation page; a mere
        // request is refused straight away.
        if (friend_->IsFriend()) replaceBy(std::make_shared<FriendForm>(TYPE_REFUSE2, friend_));
        else startWorker(Step::Refuse);
      }
      return;
    case TYPE_REFUSE2:
      updateTwoChoice(false);
      if (back || (select && select_ == 1)) Pop(-1);
      else if (select && friend_) startWorker(Step::Refuse);
      return;
    case TYPE_NEW_FRIEND_BONUS1: updateBonusBanner(back, select); return;
    case TYPE_NEW_FRIEND_BONUS2:
    case TYPE_INVITATION_BONUS: updateBonusPage(back, select); return;
    case TYPE_ERROR_MSG:
    case TYPE_ABOUT_FRIEND:
      frame_ = frame_ == INT32_MAX - 1 ? 0 : frame_ + 1;
      if (select || back) Pop(-1);
      return;
    default: return;
  }
}

void FriendForm::updateNickname(bool back, bool select) {
  Canvas& canvas = *canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = (select_ + 1) % 2;
  if (back) {
    Pop(-1);
    return;
  }
  if (!select) return;
  // Row 0 opens the entry panel, row 1 confirms. The checks that follow run from the plainest
  // mistake on, so an empty text gets its own message before the tests for blanks and for unusable
  // characters.
  if (select_ == 0) {
    openEntryPanel(u"ﾆｯｸﾈｰﾑ", 12, 2);
  } else if (String::IsNullOrEmpty(text_)) {
    Push(SubForm::MakeDialog(OrvelText::LT(u"ﾆｯｸﾈｰﾑを入力してください")));
  } else if (Trimmed(text_).IsEmpty()) {
    Push(SubForm::MakeDialog(OrvelText::LT(u"空白以外で入力してください")));
  } else if (!FriendData::IsEffectiveRegistName(text_)) {
    Push(SubForm::MakeDialog(OrvelText::LT(u"利用できない文字があります")));
  } else if (type_ == TYPE_RENAME && text_ == friendData_->GetFriendName()) {
    // An unchanged nickname closes the page without a call to the service.
    Pop(-1);
  } else {
    startWorker(type_ == TYPE_RENAME ? Step::Rename : Step::Regist);
  }
}

void FriendForm::updateSearch(bool back, bool select) {
  Canvas& canvas = *canvas_;
  if (canvas.CheckKeyPulse(Canvas::KEY_UP) || canvas.CheckKeyPulse(Canvas::KEY_DOWN)) select_ = (select_ + 1) % 2;
  if (back) {
    Pop(-1);
    return;
  }
  if (!select) return;
  // A touch on the mail button arrives as a non-zero select2_. It is cleared at once, since
  // otherwise the next press of select would send the mail again instead of acting on the chosen
  // row.
  if (select2_ != 0) {
    select2_ = 0;
    auto& mine = MyFriend::GetInstance();
    sendMail(mine.INTRODUCTION_SUBJECT(), mine.INTRODUCTION_TEXT());
  } else if (select_ == 0) {
    openEntryPanel(u"フレンドのID", 9, 0);
  } else {
    // Commas are taken out for the search only: "123,456,789" is looked up as "123456789", while
    // text_ keeps the form in which it was entered.
    text2_ = orvel::StringUtil::Replace(text_, u",", u"");
    if (String::IsNullOrEmpty(text2_)) {
      Push(SubForm::MakeDialog(OrvelText::LT(u"フレンドIDを入力してください")));
    } else if (Trimmed(text2_) == friendData_->GetFriendID()) {
      Push(SubForm::MakeDialog(OrvelText::LT(u"自分以外のフレンドIDを\n入力してください")));
    } else {
      startWorker(Step::Search);
    }
  }
}

void FriendForm::updateList(bool back, bool select) {
  AppData& app = AppData::GetInstance();
  const int32_t max = friendData_->FRIEND_MAX;
  // The first visit plays the explanation event with the maximum number of friends as its
  // argument. The flag is set before the event starts, so the next Update goes on to the keys and
  // does not start it again.
  if (app.sysSave_ && (app.sysSave_->ints[AppData::SYSSAVEI_FLAG] & AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN) == 0) {
    app.sysSave_->ints[AppData::SYSSAVEI_FLAG] |= AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN;
    app.ExecEvent(557, orvel::JInteger::ToString(max));
    return;
  }
  Canvas& canvas = *canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) select_ = CursorUp(select_, page_, max);
  else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = CursorDown(select_, page_, max);
  const int32_t pages = PageCount(max);
  // A page count of zero would make the remainders below divide by zero. Going left from page 0 of
  // 4 gives (0 + 4 - 1) % 4 = 3, so the pages wrap in both directions.
  if (pages > 0 && (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT))) {
    page_ = canvas.CheckKeyRepeat(Canvas::KEY_LEFT) ? (page_ + pages - 1) % pages : (page_ + 1) % pages;
    select_ = CursorOnPage(select_, page_, max);
  }
  if (select) {
    // Row 5 is the bottom row with its two buttons and belongs to no slot; select2_ tells which of
    // them was chosen.
    if (select_ == 5) {
      if (select2_ == 0) {
        Push(std::make_shared<FriendForm>(TYPE_ABOUT_FRIEND));
      } else {
        auto& mine = MyFriend::GetInstance();
        sendMail(mine.INTRODUCTION_SUBJECT(), mine.INTRODUCTION_TEXT());
      }
      return;
    }
    const std::vector<Friend> friends = friendData_->GetFriendList();
    const std::vector<Friend> requests = friendData_->GetApplyList();
    // Rows count from the start of the current page, five to a page: row 2 on page 1 is slot 7.
    const Slot slot = SlotAt(select_ + 5 * page_, static_cast<int32_t>(friends.size()),
                             static_cast<int32_t>(requests.size()), max);
    switch (slot.kind) {
      // Whichever request slot was chosen, the approval page opens with the first waiting request.
      case Slot::Kind::Request: Push(std::make_shared<FriendForm>(TYPE_APPROVE, requests.front())); break;
      case Slot::Kind::Friend:
        Push(std::make_shared<FriendForm>(TYPE_REFUSE, friends[static_cast<size_t>(slot.index)]));
        break;
      case Slot::Kind::Empty: Push(std::make_shared<FriendForm>(TYPE_SEARCH)); break;
      case Slot::Kind::None: break;
    }
    return;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
    updateMatchKey();
    return;
  }
  if (back) Pop(-1);
  else if (apdat_->IsPushSoftLabel(AppData::SOFT_RENAME)) Push(std::make_shared<FriendForm>(TYPE_RENAME));
}

}  // namespace game

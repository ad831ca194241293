// The screens of decorations, team promotion, ending and the prize
// ceremony: the ceremony's cast and audience, the promotion's and the
// ending's cheer with its bursts, the award of decorations one rank after
// the other, the confetti they share, and the decorations' pages.

#include "game/menus/SubFormPrize.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/TeamRatingData.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// The ceremony's resource slots, and the audience's banks of the prize
// event's resources.
constexpr int32_t kPrizeEventSlots = 7;
constexpr int32_t kPrizeAudienceBank1 = 1;
constexpr int32_t kPrizeAudienceBank2 = 2;
// The jingle of the cheer and its wait.
constexpr int32_t kPrizeJingle = 4;
constexpr int32_t kPrizeJingleWait = 20;
// The burst's sound (its frames are the effect bank RESEFFECT_FIREWORKS00's).
constexpr int32_t kPrizeBurstSe = 9;
// The pop-up of a prize.
constexpr int32_t kPrizePopupId = 9;
// The body bank whose animation ends the leader's cheer.
constexpr int32_t kPrizeBodyBank = 5;
// A confetti piece falls out of the picture below this.
constexpr int32_t kPrizeConfettiBottom = 152;

// A piece of confetti {x, y, picture, phase} or a burst {kind, x, y,
// frame}: an int list kept in a pack.
std::shared_ptr<DataPack> PrizeInts(std::vector<int32_t> ints) {
  // The pack's opt_ is the int list itself, so the update methods change a piece in place through
  // it. They skip a pack whose list is shorter than four.
  auto pack = std::make_shared<DataPack>();
  pack->SetOption(std::move(ints));
  return pack;
}

// A bank that is missing or not loaded counts as 0 frames. For the callers that means an empty
// audience and a burst that ends as soon as it starts.
int32_t PrizeFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return 0;
  return res->seb[bank]->GetMaxFrame();
}

void PrizeUseBank(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return;
  AppData::UseSebImages(*res->seb[bank]);
}

// The text of a prize row: the element's name, and its count when above 1
// (the count text of an item, else the count and "個").
String PrizeGoodsText(const AppData& app, int32_t element, int32_t count, bool everyLanguage) {
  String text = app.GetRatingPrizeText(element, count);
  if (!everyLanguage || count <= 1 || orvel::Language::Japanese()) return text;
  const auto info = AppData::UnpackElementsInfo(element);
  if (info && (*info)[0] != AppData::ELEMENT_ITEM) text = text + u" " + orvel::JInteger::ToString(count) + u"個";
  return text;
}

}  // namespace

// STATE, WAIT, COUNT and MEDAL are not set here. The steps below start people from state 0 and
// wait 0, and a caller that needs another start sets it on the returned array.
IntArray SubForm::MakePrizeObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t dir,
                                  int32_t f) {
  IntArray o(PRIZEOBJ_END);
  o[PRIZEOBJ_TYPE] = type;
  o[PRIZEOBJ_ID] = id;
  o[PRIZEOBJ_X] = x;
  o[PRIZEOBJ_Y] = y;
  o[PRIZEOBJ_H] = h;
  o[PRIZEOBJ_DIR] = dir;
  o[PRIZEOBJ_FRAME] = f;
  return o;
}

IntArray SubForm::MakePrizeObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t dir) {
  return MakePrizeObject(type, id, x, y, h, dir, 0);
}

// Appends 23 rows of confetti above the picture, from y -14 for row 0 up to y -146 for row 22, so
// that they fall into view one after the other. The gap within a row is 4 + 3k, so the shower
// starts dense and thins out: at width 240, row 0 holds 58 pieces and row 22 only 4. Pieces still
// falling from an earlier call stay.
void SubForm::CreateConfetti() {
  const int32_t width = view_ ? view_->GetGameWidth() : GameView::GetInstance().GetGameWidth();
  for (int32_t k = 0; k < 23; ++k) {
    const int32_t y0 = -14 - 6 * k;
    // Shifts the rows against each other by 0, 8, 16, 4 and 12 pixels, repeating every five rows,
    // so that the pieces do not fall in columns.
    const int32_t shift = 8 * k % 20;
    for (int32_t x0 = 10; x0 < width; x0 += 4 + 3 * k) {
      const int32_t x = shift + Util::Random(6) + x0 - 3;
      const int32_t y = y0 + Util::Random(6) - 3;
      const int32_t picture = Util::Random(9);
      const int32_t phase = Util::Random(20);
      ary1_.push_back(PrizeInts({x, y, picture, phase}));
    }
  }
}

void SubForm::UpdateConfetti() {
  // Runs backwards so that the erase at the end of the body moves only pieces that were already
  // handled.
  for (size_t i = ary1_.size(); i-- > 0;) {
    if (!ary1_[i] || ary1_[i]->opt_.size() < 4) continue;
    auto& p = ary1_[i]->opt_;
    const int32_t turn = p[3] % 30;
    // A piece falls 0 or 1 pixel near the turn of its phase (within a few steps of a multiple of
    // 30) and 1 or 2 otherwise.
    p[1] += turn < 4 || turn > 26 ? Util::Random(2) : 1 + Util::Random(2);
    p[3] = (p[3] + 1 + Util::Random(5)) % 60;
    // The phase runs through 0 to 59, and its half picks the side shown through the lowest bit of
    // the picture number. Pictures therefore come in pairs: 4 and 5 are one piece seen from its
    // two sides. Created numbers go up to 8, so 9 is reached here as well.
    if (p[3] < 30) {
      p[2] &= ~1;
      if (p[3] >= 11 && p[3] <= 19) ++p[0];
    } else {
      p[2] |= 1;
      if (p[3] >= 31 && p[3] <= 49) --p[0];
    }
    if (p[1] > kPrizeConfettiBottom) ary1_.erase(ary1_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SubForm::Prize::init() {
  switch (s.type_) {
    case TYPE_DECORATION_INFO: initInfo(); break;
    case TYPE_RATING_UP:
    case TYPE_ENDING:
    case TYPE_ACQUIRE_DECORATION: initCeremony(); break;
    default: break;
  }
}

bool SubForm::Prize::update() {
  switch (s.type_) {
    case TYPE_DECORATION_INFO: return updateInfo();
    case TYPE_RATING_UP:
    case TYPE_ENDING: return updatePromotion();
    case TYPE_ACQUIRE_DECORATION: return updateAward();
    default: return true;
  }
}

bool SubForm::Prize::selectPressed() const {
  orvel::Canvas& canvas = *s.canvas_;
  // With debug commands on, key 6 counts for as long as it is held, while the select key counts
  // only on its pulse.
  return canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) ||
         (orvel::Config::DEBUG_CMD.load() && canvas.CheckKeyState(orvel::Canvas::KEY_6));
}

bool SubForm::Prize::selectHeld() const { return s.canvas_->CheckKeyState(orvel::Canvas::KEY_SELECT); }

// --- the ceremony's set-up ---

void SubForm::Prize::initCeremony() {
  // Sets up the three ceremony types. The order matters: the event's banks are loaded first
  // because the audience is drawn from their frame counts, and the cast comes before the audience
  // because casting an award may choose the decoration whose ranks size the crowd.
  AppData& app = AppData::GetInstance();
  s.resEvents_.assign(kPrizeEventSlots, nullptr);
  s.eventIds_ = IntArray({EVENT_PRIZE});
  // Banks that do not load leave the ceremony without its people; what it
  // hands out is handed out all the same.
  s.TrySetEvent(0);
  // The form's general lists have fixed roles here: qlist1_ is the cast, qlist2_ the audience,
  // ary1_ the confetti and ary2_ the bursts.
  s.qlist1_.clear();
  s.qlist2_.clear();
  s.ary1_.clear();
  s.ary2_.clear();
  if (s.type_ == TYPE_ACQUIRE_DECORATION) {
    // Fills s.decoration_ when the opener gave none, so it has to run before the ranks are read
    // below.
    castAward();
    const auto& deco = s.decoration_;
    seatAudience(deco ? deco->GetRankMax() - 1 : 0, deco ? deco->acquireRank_ : 0);
  } else {
    castPromotion(s.type_ == TYPE_ENDING);
    const int32_t ladder = app.teamRatingData_.IsNull() ? 0 : app.teamRatingData_.Length();
    seatAudience(ladder - 1, app.save_->ints[AppData::SAVEI_TEAM_RATING]);
  }
  // The previous picture is released before its holder is overwritten by the new one.
  if (s.offscreen_) s.offscreen_->Dispose();
  // The ceremony's picture: the screen's drawing renders into it, and its
  // own render hook draws nothing.
  s.offscreen_ = orvel::Offscreen::CreateOffscreen(
      [](orvel::Graphics&, orvel::Offscreen&) { return false; }, nullptr,
      [](int32_t& w, int32_t& h, int32_t& format, int32_t& filter) {
        w = 240;
        h = 160;
        format = -1;
        filter = -1;
      },
      0, 1);
}

void SubForm::Prize::castPromotion(bool ending) {
  AppData& app = AppData::GetInstance();
  std::vector<std::shared_ptr<Character>> people;
  // The leader goes first and so gets the front place. Without a leader, the first pupil or
  // mercenary moves up into it.
  if (const auto leader = app.GetLeader()) people.push_back(leader);
  for (const auto& pupil : app.pupilList_) {
    if (pupil) people.push_back(pupil);
  }
  for (const auto& member : app.members_) {
    if (member && member->IsMercenary()) people.push_back(member);
  }
  const auto n = static_cast<int32_t>(people.size());
  for (int32_t i = 0; i < n; ++i) {
    // One person stands in front, two in the second row and the rest in the third, whose columns
    // are filled middle, left, right: index 3 gives (7 - 3) % 3 = 1, index 4 gives 0 and index 5
    // gives 2. With four people, index 3 stands at x = 28 - 32 - 10 = -14 and y = -6 + 2 = -4.
    const int32_t row = i == 0 ? 0 : i <= 2 ? 1 : 2;
    const int32_t column = i == 0 ? 0 : i <= 2 ? i - 1 : (7 - i) % 3;
    const int32_t x = column * 28 - row * 16 - 10;
    const int32_t y = -3 * row + (n >= 4 ? 2 : 0);
    s.qlist1_.push_back(MakePrizeObject(0, people[static_cast<size_t>(i)]->id_, x, y, 0, 1, Util::Random(10)));
  }
  // In the ending, the two figures below move 15 to the right, to 65 and 81, which makes room for
  // the three extra ones.
  const int32_t e = ending ? 15 : 0;
  s.qlist1_.push_back(MakePrizeObject(1, 0, -70, -5, 0, 1, Util::Random(10)));
  s.qlist1_.push_back(MakePrizeObject(1, 20, 50 + e, -2, 0, 3, Util::Random(10)));
  s.qlist1_.push_back(MakePrizeObject(1, 21, 66 + e, 1, 0, 3, Util::Random(10)));
  s.qlist1_.push_back(MakePrizeObject(2, -1, 87, -7, 0, 3, Util::Random(10)));
  if (ending) {
    for (const auto& [id, x, y] : {std::array<int32_t, 3>{27, 38, -4}, {28, 54, -1}, {7, 70, 2}}) {
      auto o = MakePrizeObject(1, id, x, y, 0, 3, Util::Random(10));
      // These three are in state 1 from the start; the rest of the cast enters it only at frame 20
      // of mode 1.
      o[PRIZEOBJ_STATE] = 1;
      s.qlist1_.push_back(o);
    }
    PrizeUseBank(app.resField_, 49);
    PrizeUseBank(app.resField_, 6);
  }
  for (const int32_t bank : {212, 213, 214}) PrizeUseBank(app.resEffect_, bank);
  // Back to front: smallest Y first, equal places keeping their order.
  auto& cast = s.qlist1_;
  // The sort moves people away from the index they were cast at, so the promotion tells them apart
  // by PRIZEOBJ_TYPE and not by position.
  for (size_t i = 0; i + 1 < cast.size(); ++i) {
    for (size_t j = cast.size() - 1; j > i; --j) {
      if (cast[j][PRIZEOBJ_Y] < cast[j - 1][PRIZEOBJ_Y]) std::swap(cast[j], cast[j - 1]);
    }
  }
}

void SubForm::Prize::castAward() {
  AppData& app = AppData::GetInstance();
  const auto& decorations = app.decorationData_;
  // Takes the first decoration that is ready to be awarded, unless one was given. If none is
  // ready, s.decoration_ stays null and updateAward closes the screen.
  for (int32_t i = 0; !s.decoration_ && !decorations.IsNull() && i < decorations.Length(); ++i) {
    if (decorations[i] && decorations[i]->acquireOk_) s.decoration_ = decorations[i];
  }
  const auto leader = app.GetLeader();
  // Here the position in the list is the identity: stepPresenter and the code below reach people
  // through the PRIZEDECO_ indices. These entries must keep their order and, unlike the
  // promotion's cast, must not be sorted.
  auto& cast = s.qlist1_;
  cast.push_back(MakePrizeObject(0, 0, -60, -2, 0, 1, Util::Random(10)));
  cast.push_back(MakePrizeObject(0, -1, -67, 3, 0, 1, Util::Random(10)));
  cast.push_back(MakePrizeObject(0, -1, -80, 4, 0, 1, Util::Random(10)));
  cast.push_back(MakePrizeObject(0, -1, 84, -4, 0, 3, Util::Random(10)));
  cast.push_back(MakePrizeObject(0, leader ? leader->id_ : -1, -10, 2, 0, 1, Util::Random(10)));
  cast.push_back(MakePrizeObject(0, 21, 56, 2, 0, 3, Util::Random(10)));
  cast.push_back(MakePrizeObject(0, 20, 70, 4, 0, 3, 0));
  std::vector<std::shared_ptr<Character>> members;
  for (const auto& member : app.members_) {
    if (member && member->IsMercenary()) members.push_back(member);
  }
  // Shuffles the mercenaries so that the ones who attend vary. The pupil is put in front only
  // afterwards and so is sure of the first member place. A place that nobody fills keeps id -1.
  for (size_t i = 0; i < members.size(); ++i) {
    std::swap(members[i], members[static_cast<size_t>(Util::Random(static_cast<int32_t>(members.size())))]);
  }
  if (const auto pupil = app.GetPupil()) members.insert(members.begin(), pupil);
  for (size_t i = 0; i < 2 && i < members.size(); ++i) {
    cast[static_cast<size_t>(PRIZEDECO_MEMBER1) + i][PRIZEOBJ_ID] = members[i]->id_;
  }
}

// Draws the spectators from two banks, each frame at most once. The crowd grows with the rank
// reached, from half of the first bank's frames and a quarter of the second's towards all of them.
// Each entry is {kind, frame, random 0 to 99}.
void SubForm::Prize::seatAudience(int32_t steps, int32_t reached) {
  const auto& res = s.resEvents_.size() > static_cast<size_t>(EVENT_PRIZE) ? s.resEvents_[EVENT_PRIZE] : nullptr;
  const int32_t f1 = PrizeFrames(res, kPrizeAudienceBank1);
  const int32_t f2 = PrizeFrames(res, kPrizeAudienceBank2);
  const int32_t counts[2] = {orvel::Graph::Easing(f1 * 50 / 100, f1, steps, reached, 0),
                             orvel::Graph::Easing(f2 / 4, f2, steps, reached, 0)};
  const int32_t frames[2] = {f1, f2};
  for (int32_t kind = 0; kind < 2; ++kind) {
    IntArray weights(frames[kind]);
    // Each kind prefers every third frame: kind 0 takes 0, 3, 6 and kind 1 takes 1, 4, 7. With 9
    // frames the preferred ones hold 300 of the total weight of 360, so the first draw hits one of
    // them five times in six.
    for (int32_t i = 0; i < weights.Length(); ++i) weights[i] = i % 3 == kind ? 100 : 10;
    for (int32_t drawn = 0; drawn < counts[kind]; ++drawn) {
      const int32_t frame = Util::RandomChoice(weights);
      if (frame < 0) break;
      // A weight of 0 keeps the frame from being drawn again. A negative answer from the draw ends
      // this kind early.
      weights[frame] = 0;
      s.qlist2_.push_back(IntArray({kind, frame, Util::Random(100)}));
    }
  }
}

// --- the promotion and the ending ---

bool SubForm::Prize::updatePromotion() {
  // Mode 0 waits 20 frames and then starts the bursts. Mode 1 brings the confetti at frame 5, the
  // cheer and the jingle at frame 20, and accepts the select key from frame 30. Since frame_ grows
  // by exactly one per call, each equality test fires once.
  AppData& app = AppData::GetInstance();
  for (auto& o : s.qlist1_) {
    ++o[PRIZEOBJ_FRAME];
    ++o[PRiZEOBJ_COUNT];
  }
  ++s.frame_;
  if (s.mode_ == 0) {
    if (s.frame_ > 19) {
      // The negative last value is a delay: updateBursts counts it up and the burst goes off at 0.
      // As it already runs in this same call, the three bursts start in the 2nd, 4th and 6th call
      // from here.
      s.ary2_.push_back(PrizeInts({0, -65, 20, -2}));
      s.ary2_.push_back(PrizeInts({1, 63, 10, -4}));
      s.ary2_.push_back(PrizeInts({2, -33, 44, -6}));
      s.mode_ = 1;
      s.frame_ = 0;
    }
  } else if (s.mode_ == 1) {
    if (s.frame_ == 5) s.CreateConfetti();
    if (s.frame_ == 20) {
      app.PlayJingle(kPrizeJingle, kPrizeJingleWait);
      for (auto& o : s.qlist1_) {
        o[PRIZEOBJ_STATE] = 1;
        // People restart their animation so that they cheer in step; the other figures keep their
        // own frame.
        if (o[PRIZEOBJ_TYPE] == 0) o[PRIZEOBJ_FRAME] = 0;
      }
    }
    if (s.frame_ == 30) s.switch1_ = true;
    if (s.switch1_ && selectPressed()) {
      if (s.type_ == TYPE_ENDING) {
        app.ExecEvent(AppData2::EVENT_ENDING);
        app.Off(AppData::FLAG_ENDING);
      } else {
        // Runs only on the way out, after the audience was sized by the rating held in the save at
        // set-up.
        app.TeamRatingUp();
      }
      return s.Pop(-1);
    }
  }
  updateBursts();
  s.UpdateConfetti();
  return true;
}

void SubForm::Prize::updateBursts() {
  AppData& app = AppData::GetInstance();
  const int32_t frames = PrizeFrames(app.resEffect_, RESEFFECT_FIREWORKS00);
  auto& bursts = s.ary2_;
  // Runs backwards because finished bursts are erased on the way.
  for (size_t i = bursts.size(); i-- > 0;) {
    if (!bursts[i] || bursts[i]->opt_.size() < 4) continue;
    int32_t& frame = bursts[i]->opt_[3];
    if (++frame == 0) app.PlaySe(kPrizeBurstSe);
    // Each picture lasts two updates: with 6 frames in the bank, a burst shows from frame 0 to 11
    // and is erased at 12.
    if (frame >= 0 && frame / 2 >= frames) bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- the award of decorations ---

bool SubForm::Prize::updateAward() {
  if (!s.decoration_) return s.Pop(-1);
  // Holding the select key runs the award at four times the speed. It does so by repeating whole
  // steps, not by adding 4 to the counters, because the steps test for exact frame numbers that a
  // jump would miss.
  const int32_t steps = selectHeld() ? 4 : 1;
  for (int32_t i = 0; i < steps; ++i) {
    if (const auto ended = stepAward()) return *ended;
  }
  return true;
}

// Advances the award by one frame; an empty result means go on, a value ends the update with it.
// Mode 0 is the presenter's walk and the handing over, mode 1 waits for the select key, and mode 2
// is a pause of 10 steps before the next rank.
std::optional<bool> SubForm::Prize::stepAward() {
  ++s.frame_;
  for (auto& o : s.qlist1_) {
    ++o[PRIZEOBJ_FRAME];
    ++o[PRiZEOBJ_COUNT];
  }
  stepPresenter();
  if (s.mode_ == 2 && s.frame_ == 10) {
    s.mode_ = 0;
    s.frame_ = 0;
    // For a further rank the presenter skips the first approach (states 0 and 1) and walks in from
    // where state 4 left him.
    auto& presenter = s.qlist1_[PRIZEDECO_PRESIDENT];
    presenter[PRIZEOBJ_STATE] = 2;
    presenter[PRIZEOBJ_FRAME] = 0;
  }
  if (s.mode_ == 1) {
    if (s.frame_ == 17) s.switch1_ = true;
    // awardRank has side effects and must stay last in this condition. When it finds another rank
    // it clears switch1_, so the remaining steps of a fast update cannot award twice on the same
    // key pulse.
    if (s.switch1_ && selectPressed() && !awardRank()) {
      // An award asked to show the result goes on to the decorations won.
      if (s.arg1_ == 1) {
        auto info = std::make_shared<SubForm>(TYPE_TEAM_INFO);
        info->page_ = TEAMINFO_DECORATION_PAGE;
        s.FormBase::Push(info);
      }
      return s.Pop(-1);
    }
  }
  s.UpdateConfetti();
  return std::nullopt;
}

// The presenter's states: 0 waits, 1 approaches, 2 takes the last steps and pauses, 3 hands over,
// 4 steps back, pauses and sets off the cheer, 5 rests until stepAward sends him back to 2.
// stepAward has already raised FRAME when this runs, so a frame set to 0 here reads 1 in the next
// step.
void SubForm::Prize::stepPresenter() {
  AppData& app = AppData::GetInstance();
  auto& p = s.qlist1_[PRIZEDECO_PRESIDENT];
  auto& leader = s.qlist1_[PRIZEDECO_LEADER];
  switch (p[PRIZEOBJ_STATE]) {
    case 0:
      if (p[PRIZEOBJ_FRAME] >= 5) {
        p[PRIZEOBJ_STATE] = 1;
        p[PRIZEOBJ_FRAME] = 0;
      }
      break;
    case 1:
      p[PRIZEOBJ_X] -= p[PRIZEOBJ_FRAME] <= 1 ? 1 : 2;
      if (p[PRIZEOBJ_X] <= 9) p[PRIZEOBJ_STATE] = 2;
      break;
    case 2:
      // WAIT splits the state in two: at 0 he still walks, and on reaching x -3 it becomes 5 and
      // he stands for five steps. FRAME is set back in each of them because stepAward keeps
      // raising it.
      if (p[PRIZEOBJ_WAIT] == 0) {
        if (--p[PRIZEOBJ_X] <= -3) {
          p[PRIZEOBJ_FRAME] = 0;
          p[PRIZEOBJ_WAIT] = 5;
        }
      } else {
        p[PRIZEOBJ_FRAME] = 0;
        if (--p[PRIZEOBJ_WAIT] == 0) {
          p[PRIZEOBJ_STATE] = 3;
          --p[PRIZEOBJ_X];
        }
      }
      // A leader still cheering for the previous rank returns to rest when his animation comes
      // round to its first frame, so that the cheer below can start him afresh.
      if (leader[PRIZEOBJ_STATE] == 1 && app.GetBodyFrame(kPrizeBodyBank, leader[PRIZEOBJ_FRAME]) == 0) {
        leader[PRIZEOBJ_STATE] = 0;
        leader[PRIZEOBJ_FRAME] = 0;
      }
      break;
    case 3:
      // acquireRank_ is raised only later, in awardRank, so the medal being handed over is one
      // above it: at rank 0 the leader receives medal 1.
      if (p[PRIZEOBJ_FRAME] == 20 && s.decoration_) leader[PRiZEOBJ_MEDAL] = s.decoration_->acquireRank_ + 1;
      if (p[PRIZEOBJ_FRAME] >= 31) {
        p[PRIZEOBJ_STATE] = 4;
        p[PRIZEOBJ_FRAME] = 0;
      }
      break;
    case 4:
      if (p[PRIZEOBJ_WAIT] == 0) {
        // Frames 4 to 23 make 20 steps to the right, from x -4 to 16, which is where the walk for
        // a next rank begins.
        if (p[PRIZEOBJ_FRAME] >= 4) ++p[PRIZEOBJ_X];
        if (p[PRIZEOBJ_FRAME] < 23) break;
        p[PRIZEOBJ_FRAME] = 0;
        p[PRIZEOBJ_WAIT] = 5;
        for (int32_t i = 0; i < static_cast<int32_t>(s.qlist1_.size()); ++i) {
          auto& o = s.qlist1_[static_cast<size_t>(i)];
          // Those still cheering from an earlier rank are left alone, so their animation does not
          // jump.
          if (i == PRIZEDECO_PRESIDENT || o[PRIZEOBJ_STATE] != 0) continue;
          o[PRIZEOBJ_STATE] = 1;
          // The next step raises the frame first, so the members' -1 shows as 0 while the leader
          // is at 1: they follow one frame behind him. The others start at random.
          o[PRIZEOBJ_FRAME] = i == PRIZEDECO_MEMBER1 || i == PRIZEDECO_MEMBER2 ? -1
                              : i == PRIZEDECO_LEADER                          ? 0
                                                                               : Util::Random(10);
        }
        s.CreateConfetti();
        app.PlayJingle(kPrizeJingle, kPrizeJingleWait);
        s.mode_ = 1;
        s.frame_ = 0;
      } else {
        p[PRIZEOBJ_FRAME] = 0;
        if (--p[PRIZEOBJ_WAIT] == 0) {
          p[PRIZEOBJ_STATE] = 5;
          p[PRIZEOBJ_FRAME] = 0;
        }
      }
      break;
    default: break;
  }
}

// Books the rank just handed over and looks for the next one; false means that nothing is left to
// award. s.decoration_ must be set. The old rank is the index of the new rank's date and prize:
// going from 1 to 2 stamps acquireDate_[1] and gives prizeItems_[1].
bool SubForm::Prize::awardRank() {
  AppData& app = AppData::GetInstance();
  DecorationData& deco = *s.decoration_;
  const int32_t old = deco.acquireRank_;
  if (old >= 0 && !deco.acquireDate_.IsNull() && old < deco.acquireDate_.Length()) {
    deco.acquireDate_[old] = AppData::GetTimeMillis();
  }
  deco.acquireOk_ = false;
  deco.acquireRank_ = old + 1;
  // Keeps the decoration of the highest rank awarded so far; on equal ranks the later award
  // replaces the earlier one.
  if (app.playPointDecoId_ == -1 || deco.acquireRank_ >= app.playPointDecoRank_) {
    app.playPointDecoId_ = deco.id_;
    app.playPointDecoRank_ = deco.acquireRank_;
  }
  const auto& prizes = deco.prizeItems_;
  if (old >= 0 && !prizes.IsNull() && old < prizes.Length() && !prizes[old].IsNull() && prizes[old].Length() >= 2 &&
      prizes[old][0] != -1) {
    const int32_t element = prizes[old][0];
    const int32_t count = prizes[old][1];
    const String text =
        LT(u"勲章ﾎﾞｰﾅｽ『<co=60,100,200><0></co>』を取得", PrizeGoodsText(app, element, count, true));
    // The prize is not added here but travels with the pop-up as a script command.
    app.AddPopupScriptBuffer(-1, IntArray{EventData::SCR_ADD_ITEM, element, count}, kPrizePopupId, text, -1, 1);
  }
  std::shared_ptr<DecorationData> next;
  const auto& decorations = app.decorationData_;
  for (int32_t i = 0; !decorations.IsNull() && i < decorations.Length(); ++i) {
    // The update must stay the first operand: it has to run for every decoration, also after the
    // next one is found. The decoration just awarded is checked too and can come up again for its
    // next rank.
    if (decorations[i] && decorations[i]->UpdateAcquireTerms() && !next) next = decorations[i];
  }
  if (!next) return false;
  s.decoration_ = next;
  // Counts the further ranks handed out in this ceremony.
  ++s.page_;
  s.mode_ = 2;
  s.frame_ = 0;
  s.switch1_ = false;
  return true;
}

// --- the decorations' pages ---

void SubForm::Prize::initInfo() {
  const AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  const auto& decorations = app.decorationData_;
  for (int32_t i = 0; !decorations.IsNull() && i < decorations.Length(); ++i) {
    const auto& deco = decorations[i];
    // Lists the decorations that are found or hold at least one rank.
    if (deco && (deco->state_ == DecorationData::STATE_FINDED || deco->acquireRank_ >= 1)) ids.push_back(deco->id_);
  }
  std::sort(ids.begin(), ids.end());
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.page_ = 0;
  // Opens at the given decoration; without one, or when it is not in the list, the first page
  // shows.
  if (!s.decoration_) return;
  const auto at = std::find(ids.begin(), ids.end(), s.decoration_->id_);
  if (at != ids.end()) s.page_ = static_cast<int32_t>(at - ids.begin());
}

bool SubForm::Prize::updateInfo() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  if (count > 0) {
    // Adding count before the remainder keeps the page from going negative: with 5 pages, left
    // from page 0 gives (0 + 4) % 5 = 4. The check above also keeps an empty list from dividing by
    // zero.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) s.page_ = (s.page_ + count - 1) % count;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % count;
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) || app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

}  // namespace game

// The screens that hand out the rewards of logging in. The pupils' report
// lists what the pupils brought while the player was away (ary1_, each row
// a reward with its count) and rates the haul (value1_); the daily bonus
// fades in (mode_ 0), counts its rows up (mode_ 1, each row {shown, total})
// and waits (mode_ 2). Each credits its rewards once, on its closing
// select, clearing what it credits from and saving in that same update, so
// a save holds the rewards or what they came from, never both or neither.

#include "game/menus/SubFormLogin.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::Graph;

// Sounds of the opening and of the credit.
constexpr int32_t kReportSe = 43;
constexpr int32_t kCreditSe = 6;
// The money report line of the pupils' money.
constexpr int32_t kMoneyReport = 6;
// Rows the report shows at once.
constexpr int32_t kReportRows = 3;
// The bonus's first-time talk.
constexpr int32_t kBonusEvent = 388;
// The most points a run of days gives.
constexpr int32_t kBonusPointsMax = 10;
// The common bank whose frames a sparkle lives for, and where the one
// sparkle of the finished count-up stands.
constexpr int32_t kSparkleBank = 158;
constexpr int32_t kSparkleX = 92;
constexpr int32_t kSparkleY = 48;

// The row of a reward model with its count.
std::shared_ptr<DataPack> RewardRow(int32_t itemId, std::vector<int32_t> opt) {
  const auto model = RecordAt(AppData::GetInstance().itemData_, itemId);
  if (!model) return nullptr;
  auto row = std::make_shared<DataPack>(model);
  row->SetOption(std::move(opt));
  return row;
}

int32_t RowItemId(const DataPack& row) {
  const auto model = row.GetItemData(true);
  return model ? model->id_ : -1;
}

int32_t Option(const DataPack& row, size_t i) { return i < row.opt_.size() ? row.opt_[i] : 0; }

int32_t SparkleFrames() {
  const auto& res = AppData::GetInstance().resCom_;
  if (!res || res->seb.IsNull() || kSparkleBank >= res->seb.Length() || !res->seb[kSparkleBank]) return 0;
  return res->seb[kSparkleBank]->GetMaxFrame();
}

}  // namespace

int32_t SubForm::Login::Rate(int32_t money, int32_t points, int32_t medals, int64_t items, int32_t rank) {
  const int64_t r = rank;
  const int64_t rating = int64_t{medals} * 40 / 50 + sys::Div<int64_t>(int64_t{money} * 40, r * 100 + 900) +
                         items * 10 + sys::Div<int64_t>(int64_t{points} * 40, (r - 1) / 3 + 10);
  return static_cast<int32_t>(std::clamp<int64_t>(rating, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void SubForm::Login::init() {
  if (s.type_ == TYPE_LOGIN) {
    initReport();
  } else {
    initBonus();
  }
}

bool SubForm::Login::update() { return s.type_ == TYPE_LOGIN ? updateReport() : updateBonus(); }

// --- the pupils' report ----------------------------------------------------

void SubForm::Login::initReport() {
  AppData& app = AppData::GetInstance();
  const IntArray& info = app.pupilLoginInfo_;
  const auto at = [&info](int32_t i) { return !info.IsNull() && i < info.Length() ? info[i] : 0; };
  const int32_t money = at(2);
  const int32_t points = at(3);
  const int32_t medals = at(4);
  s.ary1_.clear();
  s.scrollValue_ = 0;
  for (const auto& [id, count] : {std::pair{ItemData::ID_MONEY, money}, std::pair{ItemData::ID_POINT, points},
                                  std::pair{ItemData::ID_MEDAL, medals}}) {
    if (count < 1) continue;
    if (auto row = RewardRow(id, {count})) s.ary1_.push_back(std::move(row));
  }
  int64_t items = 0;
  for (const auto& [packed, count] : app.pupilLoginItems_) {
    const auto element = app.UnpackElements(packed);
    if (!element) continue;
    auto row = std::make_shared<DataPack>(*element);
    row->SetOption({count});
    s.ary1_.push_back(std::move(row));
    items += count;
  }
  app.PlaySe(kReportSe);
  s.value1_ = Rate(money, points, medals, items, app.save_->ints[AppData::SAVEI_RANK]);
}

bool SubForm::Login::updateReport() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  const auto rows = static_cast<int32_t>(s.ary1_.size());
  if (rows > kReportRows) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.scrollValue_ = std::max(s.scrollValue_ - 1, 0);
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.scrollValue_ = std::min(s.scrollValue_ + 1, rows - kReportRows);
  }
  if (!canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  app.pupilLoginInfo_ = IntArray(app.pupilLoginInfo_.IsNull() ? 5 : app.pupilLoginInfo_.Length());
  app.pupilLoginItems_.clear();
  app.PlaySe(kCreditSe);
  for (const auto& row : s.ary1_) {
    const int32_t count = Option(*row, 0);
    const auto model = row->GetItemData(true);
    if (!model) {
      orvel::Log::Info(u"a pupil's login reward that is no item is left out: " + row->GetName(), nullptr);
      continue;
    }
    switch (model->id_) {
      case ItemData::ID_MEDAL:
        app.AddMedal(count, CoinLogType::NET, IntArray());
        app.save_->ints[AppData::SAVEI_PUPIL_MEDAL] += count;
        break;
      case ItemData::ID_POINT: app.AddPoint(count); break;
      case ItemData::ID_MONEY: app.AddMoney(count, kMoneyReport); break;
      default:
        if (const auto item = row->type_ == DataPack::TYPE_ITEM ? row->GetItem() : nullptr) {
          model->AddStock(item->quality_, count);
        } else {
          model->AddStock(count);
        }
        break;
    }
  }
  app.AutoSave();
  return s.Pop(-1);
}

// --- the daily bonus -------------------------------------------------------

void SubForm::Login::initBonus() {
  AppData& app = AppData::GetInstance();
  s.frame2_ = 0;
  s.frame3_ = 0;
  s.ary2_.clear();
  s.value2_ = 0;
  s.value3_ = 0;
  s.value4_ = 0;
  s.sparkles_.clear();
  const int32_t days = app.save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE];
  if (days >= 2) {
    if (auto row = RewardRow(ItemData::ID_MEDAL, {0, 1})) s.ary2_.push_back(std::move(row));
    if (auto row = RewardRow(ItemData::ID_POINT, {0, std::min(days, kBonusPointsMax)})) {
      s.ary2_.push_back(std::move(row));
    }
  }
  s.value1_ = 0;
  for (const auto& row : s.ary2_) s.value1_ = std::max(s.value1_, Option(*row, 1));
  if (days >= 2 && !app.CheckAlreadyEvent(kBonusEvent)) app.ExecEvent(kBonusEvent);
}

void SubForm::Login::stepSparkles() {
  const int32_t frames = SparkleFrames();
  for (auto& sparkle : s.sparkles_) ++sparkle[2];
  std::erase_if(s.sparkles_, [frames](const auto& sparkle) { return sparkle[2] >= frames; });
}

void SubForm::Login::countUp(bool select) {
  if (select) {
    s.value2_ = 0;
    s.frame2_ = 11;
    s.frame3_ = 14;
  }
  if (s.frame2_ >= 11) {
    for (const auto& row : s.ary2_) {
      if (row->opt_.size() < 2) continue;
      const int32_t total = row->opt_[1];
      row->opt_[0] = s.frame3_ < 10 ? Graph::Easing(0, total, 10, s.frame3_, 80) : total;
    }
    if (s.frame3_ > 13) {
      s.sparkles_ = {{kSparkleX, kSparkleY, 0}};
      s.mode_ = 2;
      AppData::GetInstance().PlaySe(kCreditSe);
    }
    if (s.frame2_ % 2 == 0) ++s.frame3_;
  }
  // The flash fades out, then the frames run on.
  if (s.value2_ <= 20) {
    s.value2_ = 0;
    ++s.frame2_;
  } else {
    s.value2_ -= 20;
  }
}

bool SubForm::Login::updateBonus() {
  AppData& app = AppData::GetInstance();
  const bool select = s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
  stepSparkles();
  switch (s.mode_) {
    case 0:
      if (select) s.frame2_ = 21;
      s.value2_ = Graph::Easing(0, 255, 20, s.frame2_, 80);
      s.value3_ = Graph::Easing(0, 100, 20, s.frame2_, 80);
      if (s.frame2_ > 20) {
        s.frame2_ = 0;
        s.mode_ = 1;
      }
      ++s.frame2_;
      break;
    case 1: countUp(select); break;
    default: {
      if (!select) break;
      for (const auto& row : s.ary2_) {
        const int32_t total = Option(*row, 1);
        const int32_t id = RowItemId(*row);
        if (id == ItemData::ID_MEDAL) {
          app.AddMedal(total, CoinLogType::LOGIN, IntArray());
        } else if (id >= 0) {
          app.AddStockItem(id, int64_t{total});
        }
      }
      app.AutoSave();
      return s.Pop(-1);
    }
  }
  return true;
}

}  // namespace game

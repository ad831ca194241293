/*
 * Builds and hands out the shared application object and gives the game its save-backed helpers.
 * GetInstance creates the object on the first call and runs Init, which sets up addresses, record
 * store, encryption key and asset checks in that order, then surfaces and forms. The save helpers
 * cover event flags, the offset clock, calendar arithmetic, the arena score and high scores; the
 * flag methods use save_ without a check, so a save must be present first. The rest tests soft
 * keys, finds crossing points on the isometric floor and builds request addresses from Config,
 * which Init has to have filled.
 */
#include "game/core/AppData.h"

#include <algorithm>
#include <cstdint>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "game/base/GameForm.h"
#include "game/battle/screen/BattleForm.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/MyConfig.h"
#include "game/data/PartsData.h"
#include "game/online/OrvelService.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

// The static holds a pointer rather than the object itself so that it can be empty: before the
// first GetInstance and again after ResetForTest.
std::unique_ptr<AppData>& Instance() {
  static std::unique_ptr<AppData> instance;
  return instance;
}

}  // namespace

AppData::AppData() : AppDataDrawing(false) { InitZLists(); }

AppData::~AppData() { CancelAutoSave(); }

// A nested call made while Init runs gets an object with just the fields set so far, so the order
// of the steps in Init matters to whatever they call.
AppData& AppData::GetInstance() {
  auto& instance = Instance();
  if (!instance) {
    instance = std::make_unique<AppData>();
    // Init may itself reach GetInstance and find the object.
    instance->Init();
  }
  return *instance;
}

// OrvelService is reset while the application object still exists. The next GetInstance builds a
// new object and runs Init again.
void AppData::ResetForTest() {
  OrvelService::ResetForTest();
  Instance().reset();
}

// Unlike GetInstance this creates nothing, so callers have to handle null.
AppData* AppData::Current() { return Instance().get(); }

void AppData::Init() {
  canvas_ = &orvel::Canvas::GetInstance();
  platform_ = orvel::IApplication::GetProperty(u"microedition.platform");
  orvel::Config::Init(orvel::IApplication::GetProperty(u"MIDlet-Jar-URL"));
  // The addresses just built name the package host; a service profile's
  // (the support endpoint's among them) go over them.
  MyConfig::ApplyServiceProfile();
  // A record store that throws here is logged and start-up goes on. A missing record key further
  // down, in contrast, ends Init with an exception.
  try {
    if (!orvel::RecordStore::Setup()) orvel::RecordStore::CreateRecordStore();
  } catch (const std::exception& e) {
    orvel::Log::Info(&e);
  }
  orvel::RecordStore::SetResourceFiles(RSFILENAMESS[1]);
  orvel::Storage::Setup(2, 8, u"quenvale/zeltrane");
  // A key configured earlier is kept; the game's own settings go in just when there is none. The
  // key is read again afterwards because the install may have supplied it.
  if (orvel::ScrambleSettings::RecordKey().IsNull()) MyConfig::InstallScrambleSettings();
  const ByteArray key = orvel::ScrambleSettings::RecordKey();
  if (key.IsNull()) throw sys::InvalidOperationException(u"no record key is configured");
  orvel::Encrypter::SetEncryptionKey(key);
  // With Config::DEBUG set, an empty array takes the place of the configured checksums. These come
  // from the same settings as the key, so this has to follow the install above.
  orvel::AssetReader::SetSecurity(orvel::Config::DEBUG ? LongArray() : orvel::ScrambleSettings::AssetChecksums(), true);
  InitSurfaces();
  // GetTimeMillis compares the current form with the boot and title pointers kept here, so the
  // instances pushed must be these very ones.
  frmBoot_ = std::make_shared<BootForm>();
  frmTitle_ = std::make_shared<TitleForm>();
  frmGame_ = std::make_shared<GameForm>();
  frmField_ = std::make_shared<FieldForm>();
  frmBattle_ = std::make_shared<BattleForm>();
  frmRunway_ = std::make_shared<RunwayForm>();
}

// Passes the form on display along with the new one. The result is true whenever the call returns;
// a missing manager is reported by exception instead.
bool AppData::Push(const FormPtr& form) {
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr) throw sys::InvalidOperationException(u"no form manager");
  manager->Push(manager->GetCurrentForm(), form);
  return true;
}

int32_t AppDataSaves::Clamp(int32_t val, int32_t min, int32_t max) { return ClampMin(ClampMax(val, max), min); }
int64_t AppDataSaves::Clamp(int64_t val, int64_t min, int64_t max) { return ClampMin(ClampMax(val, max), min); }
float AppDataSaves::Clamp(float val, float min, float max) { return ClampMin(ClampMax(val, max), min); }

// The plain clock is returned while no save is loaded or the boot or title form is showing;
// otherwise the save's offset is added. Times taken on either side of that change can therefore
// differ by the offset.
int64_t AppDataSaves::GetTimeMillis() {
  AppData& app = AppData::GetInstance();
  const int64_t now = orvel::ClockTime::GetTime();
  if (!app.save_) return now;
  auto* manager = orvel::FormManagerBase::GetInstance();
  const FormPtr current = manager != nullptr ? manager->GetCurrentForm() : nullptr;
  if (current && (current == app.frmBoot_ || current == app.frmTitle_)) return now;
  return now + app.save_->lngs[SAVEL_OFFSETTIME];
}

// The parameter named day moves in steps of 604800, a quarter of a month, and twelve months make a
// year. The factors are widened before multiplying because year 74 alone gives 2148249600, more
// than an int32_t holds.
int64_t AppDataSaves::DateToTime(int32_t year, int32_t month, int32_t day, int32_t time) {
  return int64_t{year} * 29030400 + int64_t{month} * 2419200 + int64_t{day} * 604800 + time;
}

// Uses the same 28-day month and 12-month year as DateToTime: year 1, month 2, week 3 gives 336 +
// 56 + 21 = 413.
int32_t AppDataSaves::DateToDays(int32_t year, int32_t month, int32_t week) { return year * 336 + month * 28 + week * 7; }

// Months 2 to 10 form three runs of three. Whatever is left, 0, 1 and 11 as well as values out of
// range, gives 3.
int32_t AppDataSaves::GetSeason(int32_t month) {
  if (month >= 2 && month <= 4) return 0;
  if (month >= 5 && month <= 7) return 1;
  if (month >= 8 && month <= 10) return 2;
  return 3;
}

int32_t AppDataSaves::GetSeason() const { return GetSeason(save_->ints[SAVEI_MONTH]); }

// Several flags may be passed at once. The follow-up work for the shop and arena flags runs on
// each call that names them, even when the flag was already set.
void AppDataSaves::On(int64_t bit) {
  save_->lngs[SAVEL_FLAG] = save_->lngs[SAVEL_FLAG] | bit;
  if ((bit & FLAG_CUSTOM_SHOP) != 0) {
    // The parts shop opens with every part whose appearance term already
    // holds; one part that fails does not keep back the rest.
    for (int32_t i = 0; !partsData_.IsNull() && i < partsData_.Length(); ++i) {
      const std::shared_ptr<PartsData> parts = partsData_[i];
      if (!parts) continue;
      try {
        if (parts->IsArms() || parts->state_ != BaseData::STATE_UNFINDED || !parts->isAppearTerm_) continue;
        if (parts->CheckAcquirePossible() && parts->CheckAppearTerm()) parts->Find(false);
      } catch (const std::exception& e) {
        orvel::Log::Info(u"parts " + orvel::JString::ValueOf(parts->id_) + u" found by the parts shop", &e);
      }
    }
  }
  // Overwrites the stored score with the one derived from the current rank.
  if ((bit & FLAG_ARENA) != 0) save_->ints[SAVEI_ARENA_SERVER_SCORE] = GetArenaScoreFromRank(save_->ints[SAVEI_RANK]);
}

// Clears the bits alone; parts found and the arena score written by On stay as they are.
void AppDataSaves::Off(int64_t bit) { save_->lngs[SAVEL_FLAG] = save_->lngs[SAVEL_FLAG] & ~bit; }

// With several bits passed, one that is set is enough.
bool AppDataSaves::Check(int64_t bit) const { return (save_->lngs[SAVEL_FLAG] & bit) != 0; }

// Converts 20 points per rank into a score whose slope halves at each step: full up to rank 15,
// then half up to 45, a quarter up to 105, an eighth up to 225 and a sixteenth beyond. Rank 60
// gives x = 1200, t = 450, then 75, so 675. The bands meet at 300, 600, 900 and 1200.
int32_t AppDataSaves::GetArenaScoreFromRank(int32_t rank) {
  const int64_t x = int64_t{20} * rank;
  if (x <= 300) return static_cast<int32_t>(std::max<int64_t>(x, INT32_MIN));
  int64_t t = (x - 300) / 2;
  int64_t score = 0;
  if (x <= 900) {
    score = 300 + t;
  } else {
    t = (t - 300) / 2;
    if (x <= 2100) {
      score = 600 + t;
    } else {
      t = (t - 300) / 2;
      if (x <= 4500) {
        score = 900 + t;
      } else {
        t = (t - 300) / 2;
        score = 1200 + t;
      }
    }
  }
  // The cap is reached at rank 465, where x = 9300 brings t down to 300.
  return static_cast<int32_t>(std::min<int64_t>(score, 1500));
}

// Looks the label up on the four soft keys by its text, so it works wherever the label is
// currently shown. The key argument is a further key that also counts; 0 means there is none.
bool AppDataSaves::IsPushSoftLabel(int32_t softlabel, int32_t key) {
  static constexpr int32_t kSoftKeys[] = {orvel::Canvas::KEY_SOFT1, orvel::Canvas::KEY_SOFT2, orvel::Canvas::KEY_SOFT3,
                                          orvel::Canvas::KEY_SOFT4};
  orvel::Canvas& canvas = canvas_ != nullptr ? *canvas_ : orvel::Canvas::GetInstance();
  const String& label = softLabels_[softlabel];
  for (int32_t i = 0; i < 4; ++i) {
    if (canvas.GetSoftLabel(i) == label && canvas.CheckKeyPulse(kSoftKeys[i])) return true;
  }
  return key != 0 && canvas.CheckKeyPulse(key);
}

int64_t AppDataSaves::GetHighScore() const { return sysSave_->lngs[SYSSAVEL_PLAYSCORE]; }
void AppDataSaves::SetHighScore(int64_t score) { sysSave_->lngs[SYSSAVEL_PLAYSCORE] = score; }
int64_t AppDataSaves::GetNetHighScore() const { return sysSave_->lngs[SYSSAVEL_NET_PLAYSCORE]; }
void AppDataSaves::SetNetHighScore(int64_t score) { sysSave_->lngs[SYSSAVEL_NET_PLAYSCORE] = score; }

// Intersects a line of slope -1/2 with one of slope +1/2. With side set, the falling line runs
// through point 2 and the rising one through point 1; otherwise they swap. For (0, 0) and (8, 0),
// side gives m = 4, k = 0 and the point (4, 2); without it m = 0, k = -4 and the point is (4, -2).
// Halving truncates, so odd inputs can land slightly off the exact crossing.
std::array<int32_t, 2> AppDataSaves::GetCrossPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool side) {
  int32_t m = 0;
  int32_t k = 0;
  if (side) {
    m = (x2 + 2 * y2) / 2;
    k = y1 - x1 / 2;
  } else {
    m = (x1 + 2 * y1) / 2;
    k = y2 - x2 / 2;
  }
  return {m - k, (m + k) / 2};
}

std::array<std::array<int32_t, 2>, 2> AppDataSaves::GetCrossPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {GetCrossPoint(x1, y1, x2, y2, true), GetCrossPoint(x1, y1, x2, y2, false)};
}

int64_t AppDataSaves::IntsToLong(int32_t hi, int32_t lo) { return static_cast<int64_t>(hi | lo); }

// A missing event table or an id outside it counts as an event that has not happened.
bool AppDataSaves::CheckAlreadyEvent(int32_t id) const {
  return !eventNum_.IsNull() && id >= 0 && id < eventNum_.Length() && eventNum_[id] > 0;
}

String AppDataSaves::MakeQuery(const String& query, const String& param) {
  if (param.IsNull()) return u"";
  return query + param;
}

namespace {
// The slash belongs to the directory and is left out with it when dir is null.
String DataUrl(const String& dir, const String& file) {
  return orvel::Config::URL_DATA.Get() + (dir.IsNull() ? String(u"") : dir + u"/") + file + u".dat";
}
}  // namespace

Array<ByteArray> AppDataSaves::PhpDlFile(const String& dir, const String& file) {
  return orvel::Http::Connect(DataUrl(dir, file), ByteArray(), false, true);
}

// Hands out just the first piece of the reply, or a default ByteArray when there are no pieces.
ByteArray AppDataSaves::PhpDlFile2(const String& dir, const String& file) {
  const Array<ByteArray> pieces = orvel::Http::Connect(DataUrl(dir, file), ByteArray(), false, false);
  return pieces.Length() > 0 ? pieces[0] : ByteArray();
}

ByteArray AppDataSaves::CgiRegist(const String& cm, const String& r) const {
  return orvel::Http::Connect(CgiRegistURL(cm, r), ByteArray(), true);
}

// The appended parameters begin with an ampersand, so the configured address must already contain
// the start of a query.
String AppDataSaves::CgiRegistURL(const String& cm, const String& r) const {
  return orvel::Config::URL_REGIST.Get() + u"&ver=" + orvel::JString::ValueOf(211) + MakeQuery(u"&cm=", cm) +
         MakeQuery(u"&r=", r);
}

}  // namespace game

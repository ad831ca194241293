// The boot's loader: every resource pack of the resource store, the file
// tables of the stage, creature and aircraft images, the sounds, the bullet
// size files, the master-data archive (MasterDataLoader), the take data, the
// pictographs and the text registry. Each row stores its step code in
// errLine_ before its work and counts one progress step after it; a missing
// packaged file fails naming it, and every archive opened here is closed on
// every path. Packs loaded before a failure stay loaded.

#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/boot/BootForm.h"
#include "game/boot/MasterDataLoader.h"
#include "game/core/AppData.h"
#include "game/core/RecordStoreResume.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/online/FriendForm.h"

namespace game {

namespace {

using orvel::IllegalFileException;
using orvel::JarInflater;
using orvel::ResourceManager;
using Pack = std::shared_ptr<ResourceManager>;
using ImageTable = AppData::ImageTable;

// Record 25 of the resource store, "billing".
constexpr int32_t kBilling = 25;

// The packaged file behind record n of the resource store.
String ResourceName(int32_t n) {
  // The suffix is added only where it is absent, so "com" and "com.dat" both give "com.dat". The
  // result serves messages and existence checks; the records themselves are read by number.
  const String file = orvel::RecordStore::GetResourceFile(n);
  return file.EndsWith(u".dat") ? file : file + u".dat";
}

[[noreturn]] void Missing(const String& name) {
  throw IllegalFileException(name + u": the packaged resource is missing");
}

// A null record and an empty one count alike as missing, so callers get at least one byte or an
// exception naming the file.
ByteArray RecordBytes(int32_t n) {
  const ByteArray bytes = orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, n);
  if (bytes.IsNull() || bytes.Length() == 0) Missing(ResourceName(n));
  return bytes;
}

// A failure of work on record n names the file when the file is missing.
template <class F>
void NamingRecord(int32_t n, F&& work) {
  try {
    work();
  } catch (const std::exception&) {
    // The file is looked for only after the work has failed. If it exists, the bare throw passes
    // the original exception on with its type intact, so a damaged pack is not reported as a
    // missing one.
    if (!orvel::Storage::Exists(orvel::Storage::MEDIA_RESOURCE, ResourceName(n))) Missing(ResourceName(n));
    throw;
  }
}

// The pack a field held is disposed before it is replaced.
void ReplacePack(Pack& field, Pack pack) {
  // The new pack arrives as an argument and is therefore already loaded here. A load that throws
  // never reaches this point, and the field keeps its former, undisposed pack.
  if (field) field->Dispose();
  field = std::move(pack);
}

Pack NewPack() {
  auto pack = std::make_shared<ResourceManager>();
  pack->SetRecordNameBits(0);
  return pack;
}

// Reads the record itself, so a missing file is found before any parsing. PackByRecord instead
// lets the pack read the record and looks for the cause only after a failure.
Pack PackFromBytes(int32_t n) {
  Pack pack = NewPack();
  pack->Load(RecordBytes(n), 3);
  return pack;
}

Pack PackByRecord(int32_t n) {
  Pack pack = NewPack();
  NamingRecord(n, [&] { pack->Load(AppData::RS_RESOURCE, n, 3); });
  return pack;
}

// The lines of a list file of an archive, empty lines dropped, put at their
// indexes; a missing list fails naming it.
StringArray IndexedList(JarInflater& jar, const String& archive, const String& list) {
  StringArray lines = orvel::StringUtil::LoadStringArray(jar, list, true);
  if (lines.IsNull()) {
    // An empty list reads as none: only a list the archive lacks fails.
    if (!jar.Exist(list)) throw IllegalFileException(archive + u": no list \"" + list + u"\"");
    lines = StringArray(0);
  }
  try {
    // Gaps between indexes come back as null entries, which is why the callers test each name
    // before using it. The catch below adds the archive and list to a failure that would otherwise
    // name neither.
    return Util::AdjustIndexedFileList(lines);
  } catch (const std::exception& e) {
    throw IllegalFileException(archive + u": list \"" + list + u"\": " + sys::ExceptionText(e));
  }
}

// Entries from index 100 on: the file name without extension, or "" where it
// is the default shape of that index; entries below 100 stay none.
StringArray ShapeFiles(const StringArray& names, String (*defaultFile)(int32_t)) {
  // The result tells three cases apart: null means no shape at that index, "" means the shape has
  // the default name, and other text is the name itself. Users must not treat null and "" alike.
  StringArray files(names.Length());
  for (int32_t i = 100; i < names.Length(); ++i) {
    if (names[i].IsNull()) continue;
    const String file = Util::GetFileNameWithoutExtension(names[i]);
    files[i] = file == defaultFile(i) ? String(u"") : file;
  }
  return files;
}

// The archive closed however the work ends.
template <class F>
void WithJar(JarInflater& jar, F&& work) {
  // The guard is built before the work starts, so its destructor closes the archive on a normal
  // return and on an exception. The archive is a local of the caller and outlives the guard.
  const sys::ScopeGuard closing([&jar] { jar.Close(); });
  work();
}

}  // namespace

StringArray BootForm::AirplaneColorFiles(const String& file) {
  const String base = Util::GetFileNameWithoutExtension(file);
  const int32_t underscore = base.IndexOf(u'_');
  // This row has one element instead of 16, so code walking the colours must use the row's own
  // length.
  if (underscore < 0) return StringArray{file};
  // The cut is at the first underscore: "a_b_c.png" gives the prefix "a", and what follows it is
  // replaced by the colour suffix.
  const String prefix = base.Substring(0, underscore);
  StringArray row(static_cast<int32_t>(AirplaneData::COLORFILE.size()));
  for (int32_t c = 0; c < row.Length(); ++c) {
    row[c] = prefix + u"_" + AirplaneData::COLORFILE[static_cast<size_t>(c)] + u".png";
  }
  return row;
}

IntArray BootForm::BodyHeadHeights(ResourceManager& body) {
  IntArray heights(body.seb.Length());
  for (int32_t bank = 0; bank < body.seb.Length(); ++bank) {
    if (!body.seb[bank]) continue;
    const auto& sprites = body.seb[bank]->GetSprites(0);
    for (int32_t layer = 0; layer < sprites.Length(); ++layer) {
      const IntArray& sprite = sprites[layer];
      if (sprite.IsNull()) continue;
      // There is no break, so a later matching layer overwrites an earlier one: with y offsets -12
      // and then -20 on texture 0, the bank ends at 20. Banks that are null or have no match keep
      // the 0 of the new array.
      if (sprite[orvel::Seb::SP_TEX_ID] == 0) heights[bank] = -sprite[orvel::Seb::SP_TRANS_Y];
    }
  }
  return heights;
}

void BootForm::Load(int32_t loadMaxPlus) {
  // With loadMaxPlus 6 the bar's maximum is 40. LoadRecordPacks adds 25 steps itself and the rest
  // of the 34 come through the callback given to MasterDataLoader, so adding or removing a counted
  // row means changing LOAD_STEPS as well.
  loadMax_ = loadMaxPlus + LOAD_STEPS;
  errLine_ = 203;
  loadCnt_ = 0;
  LoadRecordPacks();
  if (orvel::Config::PRINT) {
    orvel::Log::Println(u"読み込み=" + orvel::JInteger::ToString(loadCnt_.load()) + u"/" +
                    orvel::JInteger::ToString(loadMax_.load()));
  }
}

void BootForm::LoadRecordPacks() {
  AppData& app = AppData::GetInstance();
  // The code is stored before the pack is built, so an exception leaves errLine_ on the row that
  // failed. The record lambda below keeps the same order.
  auto bytes = [&](int32_t code, Pack& field, int32_t n) {
    errLine_ = code;
    ReplacePack(field, PackFromBytes(n));
  };
  auto record = [&](int32_t code, Pack& field, int32_t n) {
    errLine_ = code;
    ReplacePack(field, PackByRecord(n));
  };
  bytes(203, app.resCom_, AppData::RSRES_COM);
  loadCnt_ += 1;
  bytes(204, app.resBody_, AppData::RSRES_BODY);
  // Must follow the replacement of resBody_, since the heights are computed from that pack and
  // indexed by its sprite banks.
  app.bodyHeadHeight_ = BodyHeadHeights(*app.resBody_);
  loadCnt_ += 1;
  bytes(205, app.resHead_, AppData::RSRES_HEAD);
  loadCnt_ += 1;
  bytes(206, app.resCap_, AppData::RSRES_CAP);
  loadCnt_ += 1;
  // Shares code 206 with the cap pack, so the code alone does not tell which of the two failed;
  // the progress count does, being 3 for the cap and 4 here. Codes 212 and 232 also cover two
  // packs each, but those pairs count a single step.
  bytes(206, app.resResident_, AppData::RSRES_RESIDENT);
  loadCnt_ += 1;
  LoadSounds();
  loadCnt_ += 1;
  bytes(210, app.resTitle_, AppData::RSRES_TITLE);
  loadCnt_ += 1;
  record(211, app.resDeco_, AppData::RSRES_DECO);
  loadCnt_ += 1;
  record(212, app.resGame_, AppData::RSRES_GAME);
  record(212, app.resBilling_, kBilling);
  loadCnt_ += 1;
  record(213, app.resPub_, AppData::RSRES_PUB);
  loadCnt_ += 1;
  record(214, app.resHangar_, AppData::RSRES_HANGAR);
  loadCnt_ += 1;
  record(215, app.resBattle_, AppData::RSRES_BATTLE);
  loadCnt_ += 1;
  record(216, app.resField_, AppData::RSRES_FIELD);
  loadCnt_ += 1;
  record(217, app.resMapChip_, AppData::RSRES_MAPCHIP);
  loadCnt_ += 1;
  // The stage loader takes no mark callback, so this one code covers opening the archive, its pack
  // and its image list.
  errLine_ = 218;
  LoadStageArchive();
  loadCnt_ += 1;
  record(219, app.resRunway_, AppData::RSRES_RUNWAY);
  loadCnt_ += 1;
  // Covers opening the creature archive, which happens before the loader's first mark (222). Code
  // 226 does the same for the aircraft archive below.
  errLine_ = 221;
  LoadCreatureArchive();
  loadCnt_ += 1;
  errLine_ = 226;
  LoadAirplaneArchive();
  loadCnt_ += 1;
  bytes(232, app.resParts_, AppData::RSRES_PARTS);
  record(232, app.resLottery_, AppData::RSRES_LOTTERY);
  loadCnt_ += 1;
  record(233, app.resBullet_, AppData::RSRES_BULLET);
  // Needs resBullet_ from the row above, because it walks that pack's sprite banks and name list.
  LoadBulletSizes();
  loadCnt_ += 1;
  record(237, app.resEffect_, AppData::RSRES_EFFECT);
  loadCnt_ += 1;
  // The friend screen's pack, ahead of its first page; without it the pages
  // draw no pictures.
  errLine_ = 238;
  FriendForm::LoadResource();
  loadCnt_ += 1;
  record(239, app.resResult_, AppData::RSRES_RESULT);
  loadCnt_ += 1;
  errLine_ = 240;
  // Both shape tables take their length from the file tables, so the creature and aircraft
  // archives must be loaded by now. The slots start empty, and shapes held by an earlier table are
  // released from it.
  app.airplaneShape_ = Array<std::shared_ptr<ShapeData>>(app.airplaneShapeFiles_.Length());
  app.creatureShape_ = Array<std::shared_ptr<ShapeData>>(app.creatureShapeFiles_.Length());
  const ByteArray xls = RecordBytes(AppData::RSRES_XLS);
  loadCnt_ += 1;
  errLine_ = 241;
  orvel::RecordStore::SetListener(std::make_shared<RecordStoreResume>());
  // The callbacks let the loader report its step codes and progress through this screen's atomics.
  // They capture this, and the loader is a local, so they do not outlast the call.
  MasterDataLoader loader(app, {[this](int32_t code) { errLine_ = code; }, [this] { loadCnt_ += 1; }});
  loader.Load(xls);
  // Runs between the two loader calls, so the pictograph keys are registered before RegisterTexts.
  // The loader object has to stay alive until then.
  LoadFinal();
  loader.RegisterTexts();
  loadCnt_ += 1;
}

void BootForm::LoadSounds() {
  AppData& app = AppData::GetInstance();
  errLine_ = 207;
  Pack sound = NewPack();
  try {
    sound->Load(String(u"sound"), 3);
  } catch (const std::exception&) {
    // A pack that holds no sounds after the failure means the folder gave nothing, and the message
    // names it. If some sounds were read, the original exception is more telling and passes on.
    if (sound->sound.Length() == 0) throw IllegalFileException(u"sound: the packaged sound folder did not load");
    throw;
  }
  ReplacePack(app.resSound_, sound);
  errLine_ = 208;
  // Load runs on the worker, but the sound objects are set up on the UI thread. The pack is
  // already in resSound_ by now, because the lambda reads it from there.
  orvel::IApplication::RunOnUiThread(
      [this, &app] {
        const auto& sounds = app.resSound_->sound;
        for (int32_t i = 0; i < sounds.Length(); ++i) {
          if (!sounds[i]) continue;
          // An index listed in BGM gets sound type 0 and loop value -1. Other sounds get type 1
          // and keep their loop setting, except number 29, which also loops.
          if (Util::Search(AppData::BGM, i, 0, AppData::BGM.Length()) >= 0) {
            sounds[i]->SetSoundType(0);
            sounds[i]->SetLoop(-1);
          } else {
            sounds[i]->SetSoundType(1);
            if (i == 29) sounds[i]->SetLoop(-1);
          }
        }
        errLine_ = 209;
        // These two get loop value -1 whichever branch they took above, and keep the sound type
        // set there. The length test allows for a pack with fewer than 14 sounds.
        for (const int32_t i : {13, 12}) {
          if (i < sounds.Length() && sounds[i]) sounds[i]->SetLoop(-1);
        }
      },
      true);
}

void BootForm::LoadStageArchive() { LoadStageArchive(AppData::GetInstance()); }

void BootForm::LoadStageArchive(AppData& app) {
  JarInflater jar(RecordBytes(AppData::RSRES_STAGE));
  WithJar(jar, [&] {
    auto pack = std::make_shared<ResourceManager>(String(u""));
    pack->Load(jar, 3);
    ReplacePack(app.resStage_, pack);
    const StringArray names = IndexedList(jar, ResourceName(AppData::RSRES_STAGE), u"img.inf");
    StringArray files(names.Length());
    for (int32_t i = 0; i < names.Length(); ++i) {
      // Indexes the list does not fill stay null. Unlike the creature table, a name is kept as it
      // is, with no "" for a default.
      if (!names[i].IsNull()) files[i] = Util::GetFileName(names[i]);
    }
    app.stageImageFiles_ = files;
    app.stageImages_ = ImageTable(names.Length());
    // The pack's own image table is replaced by empty slots, one for each list index, so it lines
    // up with stageImageFiles_ and stageImages_. It must come after ReplacePack, when resStage_ is
    // the new pack.
    app.resStage_->img = ImageTable(names.Length());
  });
}

void BootForm::LoadCreatureArchive() {
  LoadCreatureArchive(AppData::GetInstance(), [this](int32_t line) { errLine_ = line; });
}

void BootForm::LoadCreatureArchive(AppData& app, const std::function<void(int32_t)>& mark) {
  const String name = u"creature";
  JarInflater jar(name);
  WithJar(jar, [&] {
    mark(222);
    auto pack = std::make_shared<ResourceManager>(String(u""));
    pack->Load(jar, 3);
    ReplacePack(app.resCreature_, pack);
    mark(223);
    app.creatureShapeFiles_ = ShapeFiles(IndexedList(jar, name, u"seb.inf"), &AppData::GetDefaultCreatureShapeFile);
    mark(224);
    const StringArray images = IndexedList(jar, name, u"img.inf");
    StringArray files(images.Length());
    for (int32_t i = 0; i < images.Length(); ++i) {
      if (images[i].IsNull()) continue;
      const String file = Util::GetFileName(images[i]);
      // Uses the same three cases as ShapeFiles (null, "" and a name), but from index 0 instead of
      // 100.
      files[i] = file == AppData::GetDefaultCreatureImageFile(i) ? String(u"") : file;
    }
    app.creatureImageFiles_ = files;
    app.creatureImages_ = ImageTable(images.Length());
    mark(225);
  });
}

void BootForm::LoadAirplaneArchive() {
  LoadAirplaneArchive(AppData::GetInstance(), [this](int32_t line) { errLine_ = line; });
}

void BootForm::LoadAirplaneArchive(AppData& app, const std::function<void(int32_t)>& mark) {
  const String name = u"airplane";
  JarInflater jar(name);
  WithJar(jar, [&] {
    mark(227);
    Pack pack = NewPack();
    pack->Load(jar, 3);
    ReplacePack(app.resAirplane_, pack);
    mark(228);
    app.airplaneShapeFiles_ = ShapeFiles(IndexedList(jar, name, u"seb.inf"), &AppData::GetDefaultAirplaneShapeFile);
    mark(229);
    const StringArray images = IndexedList(jar, name, u"work_img.inf");
    const int32_t n = images.Length();
    Array<StringArray> files(n);
    Array<ImageTable> slots(n);
    for (int32_t i = 0; i < n; ++i) {
      // Rows below index 100 get their 16 null names too, so a row can be indexed without testing
      // the row itself, as the loops below do with column 0.
      files[i] = StringArray(16);
      slots[i] = ImageTable(16);
    }
    for (int32_t i = 100; i < n; ++i) {
      if (!images[i].IsNull()) files[i][0] = Util::GetFileName(images[i]);
    }
    mark(230);
    for (int32_t i = 100; i < n; ++i) {
      // The file name parked in column 0 is expanded to the whole row: "a_b.png" becomes
      // "a_02.png" and its sisters. A name without an underscore shrinks the row to one entry,
      // while its image row in slots stays at 16.
      if (!files[i][0].IsNull()) files[i] = AirplaneColorFiles(files[i][0]);
    }
    // The image tables are published only when complete, so a failure in the lists leaves the
    // previous ones in place, although the pack and shape files have already been replaced.
    app.airplaneImageFiles_ = files;
    app.airplaneImages_ = slots;
    mark(231);
  });
}

void BootForm::LoadBulletSizes() {
  AppData& app = AppData::GetInstance();
  // The bullet record is opened a second time, now as an archive, because the size texts are
  // separate entries in it, read by name.
  JarInflater jar(RecordBytes(AppData::RSRES_BULLET));
  WithJar(jar, [&] {
    errLine_ = 235;
    const auto& banks = app.resBullet_->seb;
    // One branch yields a temporary, so the conditional makes a new StringArray, and binding it to
    // this const reference keeps it alive to the end of the lambda. A list too short to have a
    // sprite section gives a default array, and the loop then skips its banks.
    const StringArray& names =
        app.resBullet_->GetList().Length() > ResourceManager::RES_SEB ? app.resBullet_->GetList()[ResourceManager::RES_SEB]
                                                                       : StringArray();
    Array<IntTable> domains(banks.Length());
    for (int32_t bank = 0; bank < banks.Length(); ++bank) {
      if (names.IsNull() || bank >= names.Length() || String::IsNullOrEmpty(names[bank])) continue;
      const String bankName = ResourceManager::ParseSebLine(names[bank]).file;
      if (String::IsNullOrEmpty(bankName)) continue;
      const int32_t dot = bankName.LastIndexOf(u'.');
      // Only the last extension is cut: "shot.seb" and "shot" both lead to "shot_size.txt", and
      // "a.b.seb" to "a.b_size.txt". The file is optional; a bank without one keeps a null table.
      const String sizeFile = (dot < 0 ? bankName : bankName.Substring(0, dot)) + u"_size.txt";
      if (!jar.Exist(sizeFile)) continue;
      domains[bank] = SizeRows(jar.GetData(sizeFile));
    }
    app.resBulletDomains_ = domains;
    errLine_ = 236;
  });
}

IntTable BootForm::SizeRows(const ByteArray& bytes) {
  String text = orvel::StringUtil::GetString(bytes);
  // A leading byte order mark would otherwise stick to the first number of the first row.
  if (text.Length() > 0 && text[0] == u'\uFEFF') text = text.Substring(1);
  const StringArray lines = orvel::StringUtil::Split(text, u"\n", true, false, false);
  IntTable rows(lines.Length());
  for (int32_t i = 0; i < lines.Length(); ++i) rows[i] = Util::GetIntArray(lines[i]);
  return rows;
}

void BootForm::LoadFinal() {
  AppData& app = AppData::GetInstance();
  errLine_ = 256;
  // A reference into the system save, so the assignment below changes the save in memory; nothing
  // is written to the store here. A missing or empty array becomes one zero byte per character,
  // and a filled one is kept. sysSave_ must already exist.
  ByteArray& charas = app.sysSave_->bins[AppData::SYSSAVEB_CHARAS];
  if (charas.IsNull() || charas.Length() == 0) charas = ByteArray(app.characters_.Length());
  app.InitTakeData();
  orvel::Graphics::SetAutoTextLayout(true);
  struct Mark {
    const char16_t* key;
    Pack* pack;
    const char16_t* packName;
    int32_t bank, frame, wait, x, y, margin;
    float sx, sy;  // 0: no transform
  };
  // Each row points at the pack field, not at a sprite, so the pack is looked up when the loop
  // reaches it. packName serves only the error message.
  const Mark marks[] = {
      {u"star", &app.resCom_, u"com", 174, -1, 1, 0, 0, 1, 0, 0},
      {u"ap_type", &app.resCom_, u"com", 117, -1, 1, 0, -1, 0, 0, 0},
      {u"golf_fruit", &app.resHangar_, u"hangar", 42, -1, 1, 0, -1, 1, 0, 0},
      {u"point_fruit", &app.resHangar_, u"hangar", 45, -1, 1, 0, -1, 1, 0, 0},
      {u"yarrow", &app.resGame_, u"game", 81, -1, 1, 0, -1, 0, 0, 0},
      {u"medalman", &app.resGame_, u"game", 109, -1, 1, 0, -1, 0, 0, 0},
      {u"pt", &app.resCom_, u"com", 106, 0, 0, 0, 1, 0, 0, 0},
      {u"medal", &app.resCom_, u"com", 145, 1, 0, 0, 0, 0, 0.5f, 0.5f},
      {u"gold", &app.resCom_, u"com", 100, 0, 1, 0, 0, 0, 0.85f, 0.85f},
      {u"gldwpn", &app.resCom_, u"com", 206, 0, 1, 0, 0, 0, 0.5f, 0.5f},
      {u"pltwpn", &app.resCom_, u"com", 206, 1, 1, 0, 0, 0, 0.5f, 0.5f},
      {u"mark", &app.resCom_, u"com", 214, -1, 1, 0, 1, 1, 0.5f, 1},
      {u"stg_mark", &app.resGame_, u"game", 100, -1, 1, 0, 0, 0, 1, 1},
      {u"excla", &app.resCom_, u"com", 215, -1, 1, 0, 0, 0, 0.9f, 0.9f},
      {u"arena_score", &app.resCom_, u"com", 223, -1, 1, 0, -1, 0, 0, 0},
  };
  for (const Mark& m : marks) {
    const Pack& pack = *m.pack;
    // Tests the pack, the range and the slot in that order, so nothing is dereferenced before it
    // is known to exist. The first bad row ends the load, and pictographs added before it stay
    // registered.
    if (!pack || m.bank >= pack->seb.Length() || !pack->seb[m.bank]) {
      throw IllegalFileException(String(m.packName) + u": no sprite bank " + orvel::JInteger::ToString(m.bank) +
                                 u" for the pictograph \"" + m.key + u"\"");
    }
    auto pictograph =
        orvel::TextLayout::AddPictograph(m.key, pack->seb[m.bank], m.frame, m.wait, m.x, m.y, m.margin, 100, false);
    // sx alone decides whether a transform is set. "stg_mark" with 1 and 1 gets an explicit unit
    // scale, "mark" is halved in width only, and rows with 0 are left untransformed.
    if (m.sx != 0 && pictograph) pictograph->Transform = orvel::Matrix::Scale(m.sx, m.sy);
  }
}

}  // namespace game

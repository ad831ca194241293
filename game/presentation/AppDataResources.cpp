// Which image sets and model shapes are loaded as the player moves between
// the base and the sortie screens, the default model file names and the
// shared strings of the master data.

#include <mutex>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/menus/SubForm.h"
#include "game/model/ShapeData.h"

namespace game {

namespace {

// The number in two digits at least, "0" on the left.
String TwoDigits(int32_t n) {
  const String s = orvel::JString::ValueOf(n);
  // Pads by text length, so 7 gives "07", 12 stays "12" and 123 keeps its three digits.
  return s.Length() < 2 ? String(u"0") + s : s;
}

// Passes an image to f once per sprite that draws it, so an image used by three sprites is passed
// three times. UseSebImages and UnuseSebImages share this walk, and their counts only match while
// the bank and its image table stay the same in between. Sprites with no valid image are skipped.
template <class F>
void ForEachSebImage(orvel::Seb& seb, F&& f) {
  const auto set = seb.GetManager();
  if (!set || set->img.IsNull()) return;
  const int32_t images = set->img.Length();
  for (int32_t frame = 0; frame < seb.Length(); ++frame) {
    const auto& sprites = seb.GetSprites(frame);
    for (int32_t i = 0; i < sprites.Length(); ++i) {
      const IntArray& sp = sprites[i];
      if (sp.IsNull()) continue;
      const int32_t tex = sp[orvel::Seb::SP_TEX_ID];
      if (tex < 0 || tex >= images || !set->img[tex]) continue;
      f(*set->img[tex]);
    }
  }
}

void DisposeJar(const std::shared_ptr<orvel::ResourceManager>& set) {
  if (set) set->DisposeJarImages();
}

void LoadJar(const std::shared_ptr<orvel::ResourceManager>& set) {
  if (set) set->LoadJarImages();
}

// The shared strings; master data is read by the boot screen's worker.
struct StringTable {
  // Guards strings. RegistString holds it from the search through the append, so two threads
  // cannot both add the same text.
  std::mutex lock;
  std::vector<String> strings;
};

StringTable& Strings() {
  static StringTable table;
  return table;
}

}  // namespace

// An arg of -1 accepts a sub form of whatever type; for form ids other than FORMID_SUB, arg is
// ignored.
bool AppDataScene::CheckForm(int32_t formId, int32_t arg) const {
  const auto forms = FormManager::GetInstance().GetForms();
  for (const auto& form : forms) {
    if (!form || form->GetId() != formId) continue;
    if (formId == FORMID_SUB && arg != -1) {
      const auto* sub = dynamic_cast<const SubForm*>(form.get());
      // A sub form of the wrong type does not end the search, because another one may follow it.
      if (!sub || sub->type_ != arg) continue;
    }
    return true;
  }
  return false;
}

void AppDataScene::UseSebImages(orvel::Seb& seb) {
  ForEachSebImage(seb, [](orvel::Image& image) { image.Use(); });
}

void AppDataScene::UnuseSebImages(orvel::Seb& seb) {
  ForEachSebImage(seb, [](orvel::Image& image) { image.Unuse(); });
}

// Each direction releases the old sets first, collects, and only then loads, so the images of both
// worlds are not held at once.
void AppDataScene::ReadyResource(bool adventure) {
  if (adventure) {
    for (const auto* set : {&resBilling_, &resDeco_, &resGame_, &resHangar_, &resLottery_, &resPub_, &resResident_,
                            &resRunway_}) {
      DisposeJar(*set);
    }
    Util::Gc();
    for (const auto* set : {&resField_, &resBattle_, &resBullet_, &resEffect_, &resMapChip_, &resResult_}) {
      LoadJar(*set);
    }
    return;
  }
  for (const auto* set : {&resField_, &resBattle_, &resBullet_, &resEffect_, &resMapChip_, &resResult_}) {
    DisposeJar(*set);
  }
  for (int32_t i = 0; i < creatureImages_.Length(); ++i) {
    if (creatureImages_[i]) creatureImages_[i]->Dispose();
    // The slot is cleared together with the image, so nobody finds a disposed image in the table.
    creatureImages_[i] = nullptr;
  }
  Util::Gc();
  // Loads five of the eight sets the other branch releases; resBilling_, resDeco_ and resLottery_
  // are not loaded by this call.
  for (const auto* set : {&resGame_, &resHangar_, &resPub_, &resResident_, &resRunway_}) LoadJar(*set);
}

// Returns the stored string equal to s, or stores s and returns it. The search is linear and
// entries are not removed, so the cost grows with the number of different strings.
String AppDataScene::RegistString(const String& s) {
  auto& table = Strings();
  const std::lock_guard<std::mutex> hold(table.lock);
  for (const auto& stored : table.strings) {
    if (stored == s) return stored;
  }
  table.strings.push_back(s);
  return s;
}

// Each letter covers twenty ids and counts from 01: 100 is j01, 119 is j20, 120 is f01. From 180
// on, x has no upper end.
String AppDataScene::GetDefaultAirplaneShapeFile(int32_t id) {
  if (id < 100) return String();
  if (id < 120) return u"j" + TwoDigits(id - 99);
  if (id < 140) return u"f" + TwoDigits(id - 119);
  if (id < 160) return u"a" + TwoDigits(id - 139);
  if (id < 180) return u"b" + TwoDigits(id - 159);
  return u"x" + TwoDigits(id - 179);
}

String AppDataScene::GetDefaultCreatureShapeFile(int32_t id) {
  if (id < 100) return String();
  // Creatures count from zero, unlike aircraft: id 100 gives en_00 and 112 gives en_12.
  return u"en_" + TwoDigits(id - 100);
}

String AppDataScene::GetDefaultCreatureImageFile(int32_t id) {
  if (id < 100) return String();
  return u"en_" + TwoDigits(id - 100) + u".gif";
}

void AppDataScene::LoadShapeData(const IntArray& airplaneIndicies, const IntArray& creatureIndicies) {
  const bool planes = !airplaneIndicies.IsNull() && airplaneIndicies.Length() > 0;
  const bool creatures = !creatureIndicies.IsNull() && creatureIndicies.Length() > 0;
  // Leaves before the archive is read from the record store when there is nothing to load.
  if (!planes && !creatures) return;
  try {
    orvel::JarInflater jar(orvel::RecordStore::ReadRecord(RS_RESOURCE, RSRES_SHAPE));
    // Closes the archive on each way out, including the throw below.
    const sys::ScopeGuard close([&] { jar.Close(); });
    struct Kind {
      const IntArray* list;
      const StringArray* files;
      Array<std::shared_ptr<ShapeData>>* shapes;
      const std::shared_ptr<orvel::ResourceManager>* banks;
      String (*defaultName)(int32_t);
    };
    const Kind kinds[] = {
        {&airplaneIndicies, &airplaneShapeFiles_, &airplaneShape_, &resAirplane_, &GetDefaultAirplaneShapeFile},
        {&creatureIndicies, &creatureShapeFiles_, &creatureShape_, &resCreature_, &GetDefaultCreatureShapeFile}};
    for (const auto& kind : kinds) {
      if (kind.list->IsNull()) continue;
      for (int32_t n = 0; n < kind.list->Length(); ++n) {
        const int32_t index = (*kind.list)[n];
        if (index < 0 || index >= kind.files->Length() || index >= kind.shapes->Length()) continue;
        const String& file = (*kind.files)[index];
        // A null file name marks a model without a shape. A filled slot is kept, so repeated
        // indices are not loaded twice.
        if (file.IsNull() || (*kind.shapes)[index]) continue;
        // An empty name selects the default: aircraft 125 becomes f06 and is read from f06.bin.
        const String name = file.Length() == 0 ? kind.defaultName(index) : file;
        if (name.IsNull()) continue;
        const ByteArray data = jar.GetData(name + u".bin");
        // One missing entry ends the loading of both lists. Shapes stored before it stay, and the
        // caller learns of the failure only from the empty slot.
        if (data.IsNull()) throw orvel::IllegalFileException(u"missing shape " + name);
        auto shape = std::make_shared<ShapeData>();
        shape->Load(data);
        const auto& banks = *kind.banks;
        orvel::Seb* seb = nullptr;
        if (banks && !banks->seb.IsNull() && index < banks->seb.Length()) seb = banks->seb[index].get();
        // The sprite bank is optional; without one the shape gets a null pointer.
        shape->UpdateSeb(seb);
        (*kind.shapes)[index] = std::move(shape);
      }
    }
  } catch (const std::exception& e) {
    orvel::Log::Info(u"LoadShapeData", e);
  }
}

}  // namespace game

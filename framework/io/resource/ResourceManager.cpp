/*
 * Turns the list files of a resource pack into arrays of images, Seb banks and clips indexed by
 * resource id. LoadReady must run first: it empties the pack and reads the lists. LoadStart then
 * numbers the lines, loads them in time slices on the UI thread, moves everything to its id and
 * adds option files and atlases. The flag loaded_ splits this into passes: the first loads the
 * pack's own lines, later ones only the lines naming shared files. Dispose brings the pack back to
 * its empty state and takes it out of the list behind All.
 */
#include "framework/io/resource/ResourceManager.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/PackagedClipSource.h"
#include "framework/io/resource/ResourceModule.h"
#include "framework/io/resource/ResourceText.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/FieldInitializer.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

using resourcetext::Lower;

struct Statics {
  std::mutex mutex;  // all_ may be touched by several loading threads
  std::vector<std::shared_ptr<ResourceManager>> all;
  std::vector<ResourceManager::JarCache> jarCache;  // UI thread only
};
// The function-local static is built on first use, so code that runs during static initialisation
// can reach it too.
Statics& S() {
  static Statics s;
  return s;
}

// An image line without a format or filter option carries -1, which is cast through unchanged.
Image::Format ToFormat(int32_t v) { return static_cast<Image::Format>(v); }
Image::Filter ToFilter(int32_t v) { return static_cast<Image::Filter>(v); }

// The one time-sliced walk of the packs: step(0), step(1) ... run on the UI
// thread while more(index) holds, the calling thread waiting. A UI-thread
// slice ends once yieldTime ms have passed since it began, checked after
// each step that answers true (a step that did nothing never ends one).
void WalkInSlices(int32_t yieldTime, const std::function<bool(int32_t)>& more,
                  const std::function<bool(int32_t)>& step) {
  // Lives outside the slices, so each new slice goes on where the last one stopped.
  int32_t index = 0;
  while (more(index)) {
    IApplication::RunOnUiThread(
        [&] {
          const int64_t start = JSystem::CurrentTimeMillis();
          while (more(index)) {
            // The step runs before the clock is read, so every slice makes progress even with a
            // yieldTime of 0. With 150 ms and steps of 60 ms a slice ends after the third step, at
            // 180 ms.
            if (step(index++) && JSystem::CurrentTimeMillis() - start >= yieldTime) return;
          }
        },
        true);
  }
}

// Runs `use` on every present element of a resource array, in the slices of
// the bulk tasks.
template <class T, class Use>
void EachInSlices(Array<std::shared_ptr<T>> items, Use use) {
  if (items.IsNull()) return;
  WalkInSlices(
      ResourceManager::ASYNC_YIELD_TIME, [&items](int32_t i) { return i < items.Length(); },
      [&](int32_t i) {
        if (items[i]) use(items[i]);
        // Empty slots answer true as well, so the clock is checked after every element.
        return true;
      });
}

}  // namespace

const StringArray& ResourceManager::SOUND_EXT() { return ResourceList::SOUND_EXT(); }

// The position in this array is the resource kind, and the constructor's name array follows the
// same order; both must change together.
const StringArray& ResourceManager::LIST_FILE() {
  static const StringArray files{u"img.inf", u"seb.inf", u"snd.inf", u"fig.inf",
                                 u"act.inf", u"tex.inf", u"grp.inf"};
  return files;
}

// ---- construction ----

ResourceManager::ResourceManager(const String& imgList, const String& sebList, const String& sndList,
                                 const String& figList, const String& actList, const String& texList,
                                 const String& grpList)
    : listFile_(RES_KINDS) {
  const String given[] = {imgList, sebList, sndList, figList, actList, texList, grpList};
  for (int32_t k = 0; k < RES_KINDS; ++k) {
    // A null name takes the default file, an empty one stays empty and makes LoadReady skip that
    // kind. A name without a dot gets the ending, so "img2" becomes "img2.inf" while "img2.txt"
    // stays as given.
    String name = given[k].IsNull() ? LIST_FILE()[k] : given[k];
    if (name.Length() > 0 && name.IndexOf(u'.') < 0) name = name + u".inf";
    listFile_[k] = name;
  }
  _init(false);
}

ResourceManager::~ResourceManager() = default;

// Resets what a load produced, but not the list file names, the folder names or the record ids, so
// the same pack can be loaded again. With keepFileList the lines in list_ survive as well.
void ResourceManager::_init(bool keepFileList) {
  img = Array<std::shared_ptr<Image>>(0);
  seb = Array<std::shared_ptr<Seb>>(0);
  sound = Array<std::shared_ptr<SoundBase>>(0);
  if (!keepFileList || list_.IsNull()) {
    list_ = Array<StringArray>(RES_KINDS);
    for (int32_t k = 0; k < RES_KINDS; ++k) list_[k] = StringArray(0);
  }
  loaded_ = false;
  loadNum_ = 0;
  loadCnt_ = 0;
  CustomImages.clear();
}

std::shared_ptr<ResourceManager> ResourceManager::SetRecordNameBits(int32_t bits) {
  recordNameBits_ = bits;
  return shared_from_this();
}

// Cuts at the last dot or, when there is none, at the last slash: "game/title.dat" gives
// "game/title", and "game/title" gives "game". Null clears the name, and the next LoadReady that
// starts a load takes it from the archive's directory.
void ResourceManager::SetFolderName(const String& folderName) {
  if (folderName.IsNull()) {
    folderName_ = folderName;
    return;
  }
  int32_t cut = folderName.LastIndexOf(u'.');
  if (cut < 0) cut = folderName.LastIndexOf(u'/');
  folderName_ = cut < 0 ? folderName : folderName.Substring(0, cut);
}

// Replaces the lines of one kind with trimmed copies; null empties the kind. Call it between
// LoadReady and LoadStart, since LoadReady reads the kind's list file over it when one is named.
void ResourceManager::SetLoadFileList(int32_t type, const StringArray& list) {
  const int32_t before = list_[type].Length();
  StringArray copy(list.IsNull() ? 0 : list.Length());
  for (int32_t i = 0; i < copy.Length(); ++i) copy[i] = TrimText(list[i]);
  list_[type] = copy;
  // Only the difference is added, so the total over all kinds stays right: 8 lines in place of 5
  // add 3.
  loadNum_ += copy.Length() - before;
}

// The test for 0 avoids a division by zero while no lines are listed.
int32_t ResourceManager::GetProgLevel() const { return loadNum_ == 0 ? 0 : sys::Div(loadCnt_ * 100, loadNum_); }

std::vector<std::shared_ptr<ResourceManager>> ResourceManager::All() {
  std::lock_guard lock(S().mutex);
  return S().all;
}

// ---- loading ----

void ResourceManager::_loadWithArchive(JarInflater& jar, int32_t m3dVer) {
  LoadReady(jar);
  LoadStart(jar, m3dVer);
}

void ResourceManager::Load(const ByteArray& data, int32_t m3dVer) {
  JarInflater jar(data);
  // Closes the archive on every way out, also when the load throws.
  auto closing = sys::ScopeGuard([&] { jar.Close(); });
  _loadWithArchive(jar, m3dVer);
}

// The archive belongs to the caller and stays open, unlike in the overloads that open their own.
void ResourceManager::Load(JarInflater& jar, int32_t m3dVer) { _loadWithArchive(jar, m3dVer); }

void ResourceManager::Load(const String& directory, int32_t m3dVer) {
  const int32_t dot = directory.LastIndexOf(u'.');
  JarInflater jar(dot >= 0 ? directory.Substring(0, dot) : directory);
  auto closing = sys::ScopeGuard([&] { jar.Close(); });
  _loadWithArchive(jar, m3dVer);
}

void ResourceManager::Load(int32_t rsId, int32_t rcId, int32_t m3dVer) {
  const ByteArray data = RecordStore::ReadRecord(rsId, rcId);
  // Set before the load because _loadImage picks the record as its source when rsId_ is not -1.
  // The Dispose inside LoadReady leaves both ids alone. The record is read first, so a failing
  // read changes nothing.
  rsId_ = rsId;
  rcId_ = rcId;
  Load(data, m3dVer);
}

void ResourceManager::Load(const ResourceModule& module, const String& name) {
  JarInflater jar(module, name);
  auto closing = sys::ScopeGuard([&] { jar.Close(); });
  _loadWithArchive(jar, 3);
}

void ResourceManager::LoadReady(const ByteArray& data) {
  JarInflater jar(data);
  LoadReady(jar);
  jar.Close();
}

void ResourceManager::LoadStart(const ByteArray& data, int32_t m3dVer) {
  JarInflater jar(data);
  auto closing = sys::ScopeGuard([&] { jar.Close(); });
  LoadStart(jar, m3dVer);
}

void ResourceManager::LoadReady(JarInflater& jar) {
  // A loaded pack keeps its lists and objects, so the LoadStart that follows becomes a later pass
  // over the same lines.
  if (loaded_) return;
  Dispose(false);
  if (!jar.GetDirectory().IsNull()) {
    const String folder = jar.GetDirectory();
    // _loadSound puts this path in front of the clip names.
    directory_ = String(u"Data/") + String(Config::ROOT_FOLDER) + folder;
    if (folderName_.IsNull()) SetFolderName(folder);
  }
  loadNum_ = 0;
  for (int32_t k = 0; k < RES_KINDS; ++k) {
    if (listFile_[k].Length() == 0) continue;
    list_[k] = ResourceList::Read(jar, listFile_[k]);
    loadNum_ += list_[k].Length();
  }
}

// Decides which pass a line belongs to: shared files wait until loaded_ is set, all others load
// only before that. Empty bodies, such as the filler _reorder puts in unused ids, never load.
bool ResourceManager::_checkFileEffective(const String& body) const {
  if (body.IsNull() || body.Length() == 0) return false;
  return IsSharedFile(body) ? loaded_ : !loaded_;
}

void ResourceManager::LoadStart(JarInflater& jar, int32_t m3dVer) {
  {
    // Listed once however often it loads, so that one Dispose takes it out.
    std::lock_guard lock(S().mutex);
    auto& all = S().all;
    if (std::find_if(all.begin(), all.end(), [this](const auto& p) { return p.get() == this; }) == all.end()) {
      // Needs the manager to be owned by a shared_ptr already. The lock ends with this block, so
      // it is not held while the walk below waits for the UI thread.
      all.push_back(shared_from_this());
    }
  }
  std::vector<std::vector<int32_t>> ids(RES_KINDS);
  std::vector<int32_t> lengths(RES_KINDS, 0);
  if (!loaded_) {
    loadCnt_ = 0;
    for (int32_t k = 0; k < RES_KINDS; ++k) {
      ResourceList::Numbered kept = ResourceList::Number(list_[k]);
      // Takes the lines that numbering dropped out of the total: of 10 lines with 8 kept, loadNum_
      // falls by 2.
      loadNum_ -= list_[k].Length() - kept.bodies.Length();
      list_[k] = kept.bodies;
      ids[k] = std::move(kept.ids);
      lengths[k] = kept.length;
    }
    // Sized by line and not by id: the first pass loads in line order, and _reorder moves the
    // objects to their ids afterwards.
    img = Array<std::shared_ptr<Image>>(list_[RES_IMAGE].Length());
    seb = Array<std::shared_ptr<Seb>>(list_[RES_SEB].Length());
    sound = Array<std::shared_ptr<SoundBase>>(list_[RES_SOUND].Length());
  }

  // The images', banks' and clips' lines in one walk; a slice ends only
  // after a line that loaded something.
  std::vector<String> sebNames(static_cast<std::size_t>(list_[RES_SEB].Length()));
  const int32_t kinds[] = {RES_IMAGE, RES_SEB, RES_SOUND};
  int32_t total = 0;
  for (int32_t kind : kinds) total += list_[kind].Length();
  WalkInSlices(
      yieldTime_.load(), [total](int32_t i) { return i < total; },
      [&](int32_t i) {
        // Turns the running index into a kind and a line of that kind. With 3 images and 2 banks,
        // index 4 passes the images, becomes 1 and names the second bank. i is the lambda's own
        // copy, so the subtraction does not disturb the walk.
        int32_t kind = 0;
        for (int32_t k : kinds) {
          kind = k;
          if (i < list_[k].Length()) break;
          i -= list_[k].Length();
        }
        const bool loaded = _loadLine(jar, kind, i, sebNames);
        // Counts lines that were passed over too, because loadNum_ includes them.
        loadCnt_ += 1;
        return loaded;
      });

  // Only the first pass needs this; later passes find the lists in id order. It has to come before
  // _loadOptions, which pairs img and the lines by index and hands on the whole img array.
  if (!loaded_) _reorder(ids, lengths);
  _loadOptions(jar);
  _placeInAtlases();
  // Set last, since _checkFileEffective reads it during the walk. A load that throws before this
  // leaves it false, and the next LoadReady disposes what was loaded and starts over.
  loaded_ = true;
}

void ResourceManager::_loadOptions(JarInflater& jar) {
  const StringArray& lines = list_[RES_IMAGE];
  for (int32_t i = 0; i < img.Length() && i < lines.Length(); ++i) {
    if (!img[i]) continue;
    try {
      const String option = Image::GetOptionFile(GetFileName(lines[i]));
      if (jar.Exist(option)) img[i]->LoadOptimize(jar.GetData(option), img);
    } catch (const std::exception& e) {
      // One damaged option file leaves its image drawn whole; the pack goes on.
      Log::Error(String(u"loadOptimizeに失敗:") + lines[i], &e);
    }
  }
}

void ResourceManager::_placeInAtlases() {
  const auto manager = ImageAtlasManager::GetInstance();
  if (!manager->IsEnable()) return;
  std::map<int32_t, std::vector<std::shared_ptr<Image>>> byAtlas;
  for (const auto& image : img) {
    // -1 means the line named no atlas. Images that already have a region are left out, so a later
    // pass places only the new ones.
    if (image && image->ImageAtlasId() != -1 && !image->GetAtlasRegion()) byAtlas[image->ImageAtlasId()].push_back(image);
  }
  // Saves a trip to the UI thread when there is nothing to place.
  if (byAtlas.empty()) return;
  IApplication::RunOnUiThread(
      [&] {
        for (const auto& [id, images] : byAtlas) {
          manager->ImageToAtlas(id, -1, Array<std::shared_ptr<Image>>::From(images), String());
        }
      },
      true);
}

bool ResourceManager::_loadLine(JarInflater& jar, int32_t kind, int32_t index, std::vector<String>& sebNames) {
  const String& body = list_[kind][index];
  // The false answer tells the walk that nothing was loaded, so a run of skipped lines does not
  // use up slices.
  if (!_checkFileEffective(body)) return false;
  if (kind == RES_IMAGE) _loadImage(jar, index, body);
  else if (kind == RES_SEB) _loadSeb(jar, index, body, sebNames);
  else _loadSound(index, body);
  return true;
}

// Picks the image's source in a fixed order: the record the pack came from, then a packaged path
// for the res option, then the archive's bytes, either kept as binary or decoded through the
// atlases. The first that applies wins, so in a record pack the res and bin options do not change
// the source.
void ResourceManager::_loadImage(JarInflater& jar, int32_t index, const String& line) {
  // A number option that does not parse ends the load (outside the line's handler).
  const ImageLine o = ParseImageLine(line);
  try {
    if (o.unknownOption && Config::PRINT.load()) {
      Log::Info(String(u"ｲﾒｰｼﾞのｵﾌﾟｼｮﾝが[bin][res][pt][bi][tri][24][32][565][4444][*.pal][q][@]のどれにも当てはまりません:") +
                    line,
                nullptr);
    }
    const Image::Format format = ToFormat(o.format);
    const Image::Filter filter = ToFilter(o.filter);
    // The first pass always tries the file. A later pass may run with an archive that lacks a
    // shared file, for which GetSize gives -1; the image then stays null and its slot is left as
    // it was.
    const bool holds = !loaded_ || jar.GetSize(o.file) != -1;
    std::shared_ptr<Image> image;
    auto bytesWithPalette = [&] {
      ByteArray bytes = jar.GetData(o.file);
      if (!o.paletteFile.IsNull()) bytes = Image::OverwritePaletteData(bytes, jar.GetData(o.paletteFile));
      return bytes;
    };
    if (rsId_ != -1) {
      image = std::make_shared<Image>(rsId_, rcId_, o.file, o.paletteFile, format, filter);
    } else if (o.res) {
      const String folder = jar.GetDirectory().IsNull() ? String(u"") : jar.GetDirectory();
      image = std::make_shared<Image>(folder + o.file, o.paletteFile, format, filter);
    } else if (!o.bin && holds) {
      const ByteArray bytes = jar.GetData(o.file);
      const auto atlases = ImageAtlasManager::GetInstance();
      if (atlases->IsLoadAtlas()) {
        // The name with the folder is tried before the bare file name, so an atlas entry of this
        // pack goes before one that only shares the file name.
        if (!String::IsNullOrEmpty(folderName_)) image = atlases->LoadImageFromAtlas(folderName_ + u"/" + o.file, bytes);
        if (!image) image = atlases->LoadImageFromAtlas(o.file, bytes);
      }
      if (!image) {
        // Reached only when no atlas supplied the image; the palette is written over the bytes
        // before they are decoded.
        const ByteArray painted =
            o.paletteFile.IsNull() ? bytes : Image::OverwritePaletteData(bytes, jar.GetData(o.paletteFile));
        image = LoadImage(painted, o.format, o.filter);
      }
    } else if (o.bin && holds) {
      image = std::make_shared<Image>(bytesWithPalette(), format, filter);
    }
    if (!image) return;
    image->SetResource(shared_from_this());
    image->SetStandardResolution(o.standardWidth, o.standardHeight);
    // LoadJarImages looks at this mark to decide whether to fetch the bytes from the record again.
    if (o.bin) image->useBin_ = true;
    image->renderQueue_ = o.renderQueue;
    image->imageAtlasId_ = o.atlasId;
    // Bit 1 records image names, bit 2 bank names and bit 4 clip names, so a value of 5 names
    // images and clips but not banks.
    if ((recordNameBits_ & 1) != 0) image->SetName(o.file);
    // Stored last, so an error in the steps before leaves the slot untouched.
    img[index] = image;
  } catch (const std::exception& e) {
    Log::Error(String(u"loadImageに失敗:") + o.file, &e);
  }
}

void ResourceManager::_loadSeb(JarInflater& jar, int32_t index, const String& line,
                               std::vector<String>& sebNames) {
  // Parsed outside the handler, so an error in the line itself goes to the caller, while one in
  // the bank's data is logged and the walk goes on.
  const SebLine o = ParseSebLine(line);
  try {
    sebNames[static_cast<std::size_t>(index)] = o.file;
    std::shared_ptr<Seb> bank;
    // Looks for the first earlier line of this pass with the same file and copies its bank instead
    // of reading the archive again. The search stops at that line even when it has no bank, and
    // the file is then read anew.
    for (int32_t j = 0; j < index; ++j) {
      if (sebNames[static_cast<std::size_t>(j)].IsNull() || sebNames[static_cast<std::size_t>(j)] != o.file) continue;
      if (seb[j]) bank = std::make_shared<Seb>(*seb[j]);
      break;
    }
    if (!bank) bank = std::make_shared<Seb>(jar.GetData(o.file));
    if ((recordNameBits_ & 2) != 0) bank->SetName(o.file);
    bank->SetResource(shared_from_this());
    bank->Reverse(o.u, o.v);
    if (o.cacheSize > 0) bank->SetCacheSize(o.cacheSize);
    seb[index] = bank;
  } catch (const std::exception& e) {
    Log::Error(String(u"loadSebに失敗:") + o.file, &e);
  }
}

void ResourceManager::_loadSound(int32_t index, const String& line) {
  const String body = IsSharedFile(line) ? GetFileName(line) : line;
  // The name is lowered and its ending converted before the format is looked up, so the format
  // belongs to the converted ending. A shared file has lost its folders by then.
  const String name = Config::ConvertExtension(Lower(body));
  const int32_t format = SoundFormatOf(name);
  // An unknown ending leaves the slot empty without a log entry.
  if (format < 0) return;
  try {
    const String clipName = (directory_.IsNull() ? String(u"") : directory_) + name;
    std::shared_ptr<SoundBase> clip = LoadSound(clipName, format);
    if ((recordNameBits_ & 4) != 0) {
      // LoadSound gives null for a format other than SOUND_OGG. When names are recorded that is
      // logged as a failure; otherwise the null goes into the slot.
      if (!clip) throw sys::NullReferenceException();
      clip->SetName(clipName);
    }
    sound[index] = clip;
  } catch (const std::exception& e) {
    Log::Error(String(u"loadSoundに失敗:") + name, &e);
  }
}

// Moves lines and objects from line order to id order. Two lines with the ids 3 and 0 and a length
// of 4 end up in slots 3 and 0, with 1 and 2 empty. If two lines share an id, the later one wins
// in both arrays.
void ResourceManager::_reorder(const std::vector<std::vector<int32_t>>& ids, const std::vector<int32_t>& lengths) {
  for (int32_t k = 0; k < RES_KINDS; ++k) {
    const StringArray& lines = list_[k];
    StringArray ordered(lengths[static_cast<std::size_t>(k)]);
    for (int32_t i = 0; i < ordered.Length(); ++i) ordered[i] = String(u"");
    for (int32_t i = 0; i < lines.Length(); ++i) ordered[ids[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]] = lines[i];
    // Generic because the three object arrays differ in element type; the other kinds have only
    // their lines moved.
    auto move = [&](auto& objects) {
      using A = std::decay_t<decltype(objects)>;
      A out(lengths[static_cast<std::size_t>(k)]);
      for (int32_t i = 0; i < objects.Length(); ++i) out[ids[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]] = objects[i];
      objects = out;
    };
    if (k == RES_IMAGE) move(img);
    else if (k == RES_SEB) move(seb);
    else if (k == RES_SOUND) move(sound);
    list_[k] = ordered;
  }
}

// ---- single resources ----

std::shared_ptr<Image> ResourceManager::LoadImage(const ByteArray& src, int32_t format, int32_t filterMode) {
  return Image::Load(src, ToFormat(format), ToFilter(filterMode));
}

std::shared_ptr<Image> ResourceManager::LoadImage(const InputStreamPtr& stream, int32_t format, int32_t filterMode) {
  return Image::Load(stream, ToFormat(format), ToFilter(filterMode));
}

std::shared_ptr<Seb> ResourceManager::LoadSeb(const ByteArray& src) { return std::make_shared<Seb>(src); }

std::shared_ptr<Seb> ResourceManager::LoadSeb(const InputStreamPtr& stream) { return std::make_shared<Seb>(stream); }

std::shared_ptr<SoundBase> ResourceManager::LoadSound(const String& file, int32_t format) {
  const String name = Config::ConvertExtension(file);
  // Every other format gives null without touching the clip source.
  if (format != SOUND_OGG) return nullptr;
  PackagedClipSource::InstallIfNone();
  return SoundOGG::Load(name);
}

std::shared_ptr<SoundBase> ResourceManager::LoadSound(const ByteArray&, int32_t) {
  throw sys::NotSupportedException(u"loadSound:バイナリからのロードは対応していません。");
}

std::shared_ptr<SoundBase> ResourceManager::LoadSound(const InputStreamPtr&, int32_t) {
  throw sys::NotSupportedException(u"loadSound:ストリームからのロードは対応していません。");
}

// ---- use and release ----

std::shared_ptr<Image> ResourceManager::GetImage(int32_t texId) const {
  // A custom image stands in for the pack's image of the same id until it is disposed; then the
  // pack's own shows again. Without one, texId must be an index of img.
  const auto it = CustomImages.find(texId);
  if (it != CustomImages.end() && it->second && !it->second->IsDisposed()) return it->second;
  return img[texId];
}

// Calls method with 0, 1, 2 and so on until it answers false, and returns only then. The call that
// answers false is the last one.
void ResourceManager::StartAsyncTask(int32_t yieldTime, const AsyncProcessMethod& method) {
  bool ended = false;
  WalkInSlices(
      yieldTime, [&](int32_t) { return !ended; },
      [&](int32_t i) {
        ended = !method(i);
        return !ended;
      });
}

void ResourceManager::UseAllImages() {
  EachInSlices(img, [](const auto& image) { image->Use(); });
}

void ResourceManager::UnuseAllImages() {
  EachInSlices(img, [](const auto& image) { image->Unuse(); });
}

// Fetches the data of all images ahead of use. Binary images of a record pack get their bytes and
// option data from the cached archive, which stays open until CloseJarCache; all others are simply
// put to use.
void ResourceManager::LoadJarImages() {
  const int32_t rsId = rsId_, rcId = rcId_;
  EachInSlices(img, [rsId, rcId](const auto& image) {
    if (rsId != -1 && image->useBin_) {
      // The cache has no lock of its own; this is allowed here because the slices run on the UI
      // thread.
      const auto jar = OpenJarCache(rsId, rcId);
      ByteArray bytes = jar->GetData(image->file_);
      if (!image->paletteFile_.IsNull()) bytes = Image::OverwritePaletteData(bytes, jar->GetData(image->paletteFile_));
      image->src_ = bytes;
      const String opt = Image::GetOptionFile(image->file_);
      image->optSrc_ = jar->Exist(opt) ? jar->GetData(opt) : ByteArray();
    } else {
      image->Use();
      image->lockExpiration_ = true;
    }
  });
}

void ResourceManager::DisposeJarImages() {
  const bool recordPack = rsId_ != -1;
  EachInSlices(img, [recordPack](const auto& image) {
    image->Unuse();
    // Only record packs drop their bytes, because LoadJarImages fills src_ again only for them.
    if (recordPack) {
      image->src_ = ByteArray();
      image->optSrc_ = ByteArray();
    }
    image->lockExpiration_ = true;
  });
}

void ResourceManager::Dispose(bool keepFileList) {
  // Every element of each resource array is disposed in time slices.
  const auto dispose = [](const auto& item) { item->Dispose(); };
  EachInSlices(sound, dispose);
  EachInSlices(seb, dispose);
  EachInSlices(img, dispose);
  {
    // Taken after the walks, so the lock is never held while waiting for the UI thread.
    std::lock_guard lock(S().mutex);
    auto& all = S().all;
    const auto it = std::find_if(all.begin(), all.end(), [this](const auto& p) { return p.get() == this; });
    if (it != all.end()) all.erase(it);
  }
  _init(keepFileList);
}

// ---- archive cache ----

std::shared_ptr<JarInflater> ResourceManager::OpenJarCache(int32_t rsId, int32_t rcId) {
  auto& cache = S().jarCache;
  for (const auto& c : cache) {
    if (c.RsId == rsId && c.RcId == rcId) return c.Jar;
  }
  auto jar = std::make_shared<JarInflater>(RecordStore::ReadRecord(rsId, rcId));
  cache.push_back(JarCache{rsId, rcId, jar});
  return jar;
}

void ResourceManager::CloseJarCache() {
  auto& cache = S().jarCache;
  // Closes the newest first. Anyone still holding a jar from OpenJarCache has a closed one
  // afterwards.
  for (auto it = cache.rbegin(); it != cache.rend(); ++it) it->Jar->Close();
  cache.clear();
}

std::size_t ResourceManager::JarCacheSize() { return S().jarCache.size(); }

void ResourceManager::ResetForTest() {
  {
    std::lock_guard lock(S().mutex);
    // Forgets the packs without disposing them; whoever else holds one keeps it loaded.
    S().all.clear();
  }
  CloseJarCache();
  yieldTime_.store(150);
}

namespace {
// A field the field initializer resets to none disposes the manager it held.
[[maybe_unused]] const bool g_disposedOnFieldReset = (FieldInitializer::DisposeOnReset<ResourceManager>(), true);
}  // namespace

}  // namespace orvel

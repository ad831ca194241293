#pragma once
// A resource pack: the images, sprite-animation banks and sound clips that
// one archive names in its list files, in arrays indexed by resource id.
//
// Loading runs on the caller's thread (normally a worker) and hands every
// step that creates an engine object to the UI thread, in slices of about
// YieldTime() ms (150) plus the line that crosses it; bulk image work and
// disposal use slices of 200 ms. Packs are held by shared_ptr (make_shared):
// their images and banks point back to them weakly. The list files' grammar
// is ResourceList's.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/io/resource/ResourceList.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace orvel {

class Image;
class JarInflater;
class ResourceModule;
class Graphics;
class Seb;
class SoundBase;

class ResourceManager : public std::enable_shared_from_this<ResourceManager> {
 public:
  static constexpr int32_t RES_IMAGE = 0;
  static constexpr int32_t RES_SEB = 1;
  static constexpr int32_t RES_SOUND = 2;
  static constexpr int32_t RES_FIGURE = 3;
  static constexpr int32_t RES_ACT_TABLE = 4;
  static constexpr int32_t RES_TEXTURE = 5;
  static constexpr int32_t RES_GROUP = 6;
  static constexpr int32_t RES_KINDS = 7;

  static constexpr int32_t SOUND_MLD = 0;
  static constexpr int32_t SOUND_MMF = 1;
  static constexpr int32_t SOUND_SPF = 2;
  static constexpr int32_t SOUND_MIDI = 3;
  static constexpr int32_t SOUND_WAVE = 4;
  static constexpr int32_t SOUND_JET = 5;
  static constexpr int32_t SOUND_OGG = 6;

  // The largest resource id a list line may name.
  static constexpr int32_t MAX_ID = ResourceList::MAX_ID;
  // Slices of the bulk image tasks and of disposal.
  static constexpr int32_t ASYNC_YIELD_TIME = 200;

  static const StringArray& SOUND_EXT();
  static const StringArray& LIST_FILE();

  using AsyncProcessMethod = std::function<bool(int32_t)>;

  struct JarCache {
    int32_t RsId = -1;
    int32_t RcId = -1;
    std::shared_ptr<JarInflater> Jar;
  };

  using ListLine = ResourceList::ListLine;
  using ImageLine = ResourceList::ImageLine;
  using SebLine = ResourceList::SebLine;

  // Each argument that is not null replaces the default list-file name of
  // its kind; an empty text switches the kind off; a name without "." gets
  // ".inf".
  ResourceManager(const String& imgList = String(), const String& sebList = String(),
                  const String& sndList = String(), const String& figList = String(),
                  const String& actList = String(), const String& texList = String(),
                  const String& grpList = String());
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  std::shared_ptr<ResourceManager> SetRecordNameBits(int32_t bits);
  int32_t GetRecordNameBits() const { return recordNameBits_; }
  void SetFolderName(const String& folderName);
  const String& GetFolderName() const { return folderName_; }
  void SetLoadFileList(int32_t type, const StringArray& list);

  // Loading (m3dVer is accepted and not used). Each reads the lists, then
  // loads the listed resources; a loaded pack loads only its "../" lines.
  void Load(const ByteArray& data, int32_t m3dVer);
  void Load(JarInflater& jar, int32_t m3dVer);
  void Load(const String& directory, int32_t m3dVer);
  void Load(int32_t rsId, int32_t rcId, int32_t m3dVer);
  void Load(const ResourceModule& module, const String& name);
  void LoadReady(JarInflater& jar);
  void LoadReady(const ByteArray& data);
  void LoadStart(JarInflater& jar, int32_t m3dVer);
  void LoadStart(const ByteArray& data, int32_t m3dVer);

  int32_t GetProgTotal() const { return loadNum_; }
  int32_t GetProgNow() const { return loadCnt_; }
  int32_t GetProgLevel() const;
  bool IsLoaded() const { return loaded_; }

  // Single resources.
  static std::shared_ptr<Image> LoadImage(const ByteArray& src, int32_t format, int32_t filterMode);
  static std::shared_ptr<Image> LoadImage(const InputStreamPtr& stream, int32_t format,
                                          int32_t filterMode);
  static std::shared_ptr<Seb> LoadSeb(const ByteArray& src);
  static std::shared_ptr<Seb> LoadSeb(const InputStreamPtr& stream);
  static std::shared_ptr<SoundBase> LoadSound(const String& file, int32_t format);
  [[noreturn]] static std::shared_ptr<SoundBase> LoadSound(const ByteArray& src, int32_t format);
  [[noreturn]] static std::shared_ptr<SoundBase> LoadSound(const InputStreamPtr& stream,
                                                           int32_t format);

  // Use and release.
  std::shared_ptr<Image> GetImage(int32_t texId) const;
  void UseAllImages();
  void UnuseAllImages();
  void LoadJarImages();
  void DisposeJarImages();
  void Dispose() { Dispose(false); }
  void Dispose(bool keepFileList);
  // Runs method(0), method(1) ... in UI-thread steps of about yieldTime ms
  // until it returns false; the calling thread waits.
  static void StartAsyncTask(int32_t yieldTime, const AsyncProcessMethod& method);

  static std::vector<std::shared_ptr<ResourceManager>> All();
  static int32_t YieldTime() { return yieldTime_.load(); }
  static void SetYieldTime(int32_t ms) { yieldTime_.store(ms); }

  // The archive cache of record-bound images (UI thread).
  static std::shared_ptr<JarInflater> OpenJarCache(int32_t rsId, int32_t rcId);
  // Closes every cached archive, the last first. Called after every drawn frame.
  static void CloseJarCache();
  static std::size_t JarCacheSize();

  // The list-line grammar under the names the tools and the fuzz target use.
  static String TrimText(const String& line) { return ResourceList::TrimText(line); }
  static ListLine SplitLine(const String& line) { return ResourceList::SplitLine(line); }
  static std::vector<int32_t> AssignIds(const std::vector<ListLine>& lines, int32_t& length) {
    return ResourceList::AssignIds(lines, length);
  }
  static bool IsValidId(int32_t id) { return ResourceList::IsValidId(id); }
  static ImageLine ParseImageLine(const String& body) { return ResourceList::ParseImageLine(body); }
  static SebLine ParseSebLine(const String& body) { return ResourceList::ParseSebLine(body); }
  // The SOUND_* format of a clip name, or -1.
  static int32_t SoundFormatOf(const String& name) { return ResourceList::SoundFormatOf(name); }
  static String GetFileName(const String& file) { return ResourceList::GetFileName(file); }
  static bool IsSharedFile(const String& body) { return ResourceList::IsSharedFile(body); }
  static StringArray MergeLanguageList(const StringArray& localised, const StringArray& base) {
    return ResourceList::MergeLanguageList(localised, base);
  }

  // ---- Drawing the pack's animations (UI thread) ----
  // Animation `seb` with the pack's images: at its current frame (noted for
  // the automatic animation), or at `frame` modulo its frame count; every
  // layer, or one.
  void DrawSeb(Graphics& g, float x, float y, int32_t seb);
  void DrawSeb(Graphics& g, float x, float y, int32_t seb, int32_t frame) { DrawSeb(g, x, y, seb, frame, -1); }
  void DrawSeb(Graphics& g, float x, float y, int32_t seb, int32_t frame, int32_t layer);
  // The same with the frame's bounding rectangle placed by the anchor bits.
  void DrawSebAnchor(Graphics& g, float x, float y, int32_t seb, int32_t anchor);
  void DrawSebAnchor(Graphics& g, float x, float y, int32_t seb, int32_t frame, int32_t anchor) {
    DrawSebAnchor(g, x, y, seb, frame, -1, anchor);
  }
  void DrawSebAnchor(Graphics& g, float x, float y, int32_t seb, int32_t frame, int32_t layer, int32_t anchor);
  // Depth-sorted: each depth group at its depth + `depth`; one layer at
  // `depth`.
  void RenderSeb(Graphics& g, float x, float y, float depth, int32_t seb);
  void RenderSeb(Graphics& g, float x, float y, float depth, int32_t seb, int32_t frame);
  void RenderSeb(Graphics& g, float x, float y, float depth, int32_t seb, int32_t frame, int32_t layer);
  // Graphics::GetAnchorPositionF of the frame's bounding rectangle.
  std::array<float, 2> GetSebAnchorPosition(float x, float y, int32_t seb, int32_t frame, int32_t anchor) const;
  std::array<float, 2> GetSebAnchorPositionF(float x, float y, int32_t seb, int32_t frame, int32_t anchor) const {
    return GetSebAnchorPosition(x, y, seb, frame, anchor);
  }

  // The pack's arrays (written only while loading or disposing).
  Array<std::shared_ptr<Image>> img;
  Array<std::shared_ptr<Seb>> seb;
  Array<std::shared_ptr<SoundBase>> sound;
  std::map<int32_t, std::shared_ptr<Image>> CustomImages;

  const Array<StringArray>& GetList() const { return list_; }
  const StringArray& GetListFile() const { return listFile_; }
  const String& GetDirectory() const { return directory_; }
  int32_t GetRsId() const { return rsId_; }
  int32_t GetRcId() const { return rcId_; }

  static void ResetForTest();

 private:
  void _init(bool keepFileList);
  bool _checkFileEffective(const String& body) const;
  // Loads line `index` of kind's list when this load takes it; true when it did.
  bool _loadLine(JarInflater& jar, int32_t kind, int32_t index, std::vector<String>& sebNames);
  void _loadImage(JarInflater& jar, int32_t index, const String& line);
  void _loadSeb(JarInflater& jar, int32_t index, const String& line, std::vector<String>& sebNames);
  void _loadSound(int32_t index, const String& line);
  // Option files of the pack's images, read against the pack's image list.
  void _loadOptions(JarInflater& jar);
  // Images whose lines name an atlas, placed batch by batch per atlas id.
  void _placeInAtlases();
  void _reorder(const std::vector<std::vector<int32_t>>& ids, const std::vector<int32_t>& lengths);
  void _loadWithArchive(JarInflater& jar, int32_t m3dVer);

  Array<StringArray> list_;
  StringArray listFile_;
  String directory_;
  String folderName_;
  int32_t rsId_ = -1;
  int32_t rcId_ = -1;
  int32_t loadNum_ = 0;
  int32_t loadCnt_ = 0;
  bool loaded_ = false;
  int32_t recordNameBits_ = 255;
  // Ids of the lines of the current first pass, per kind.
  std::vector<std::vector<int32_t>> pendingIds_;
  std::vector<int32_t> pendingLengths_;

  static inline std::atomic<int32_t> yieldTime_{150};
};

using ResourceManagerPtr = std::shared_ptr<ResourceManager>;

}  // namespace orvel

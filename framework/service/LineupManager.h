#pragma once
// The maker's app line-up: the studio's other apps, each with a text, a
// store link, a banner picture, a priority and showing weights, of which a
// few are drawn at random to be shown, and how often each app was shown.
//
// The list comes from the service when a newer one exists (never offline),
// else from the copy kept on the device ("lineup/" files of the data
// folder), else from the packaged archive "lineup.dat". Its file "list.bin"
// is Compressor-packed UTF-8 text: one line per app, TAB-separated columns:
// the app id, then one entry per language number ("explain@url@file@
// priority@id,weight&id,weight...").
//
// Weights are int64 and their sums saturate, so no list can make a draw
// wrap; the draw's number is taken within 0 .. sum - 1 whatever sign the
// generator's remainder has, so an entry of weight 0 is never drawn.
//
// Its record (a sub-record of the game client's system-save tail) holds how
// often each app was shown on this device: int16 count n, then n bytes, the
// low 8 bits of each count, read back as signed bytes (200 reads as -56).
// A show raises a count up to SHOW_COUNT_MOST, the highest its byte reads
// back as, and a count read back negative (a byte written past it) stays
// there: a shown app never turns into a never-shown one. Only apps with an
// id below COUNTED_APPS_MOST are counted (the record's int16 count); the
// others draw without the never-shown bonus.
//
// Picture names come from the list, so one becomes a file name only when
// it is plain (Storage::IsPlainName): an entry whose name holds "/", "\\",
// "..", ":" or a control character has no picture, and nothing is asked or
// stored for it.
//
// The game registers its manager (SetInstance) on first use. Start runs on
// the boot worker; the line-up screen reads the chosen entries after it, so
// the lists carry no lock of their own beyond the counts' guard.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Image;
class JarInflater;
class JRandom;

struct LineupData {
  LineupData() = default;
  LineupData(int32_t gameId, String explain) : gameId_(gameId), explain_(std::move(explain)) {}

  int32_t gameId_ = 0;  // the product number
  String explain_;
  String url_;   // the store link
  String file_;  // the picture variant
  int32_t priority_ = 0;
  // The default weight (second number of the first pair), then (showing
  // app's id, weight) overrides.
  std::vector<std::pair<int32_t, int64_t>> ratio_;
  std::shared_ptr<Image> image_;

  // Parses one entry: "explain@url@file@priority@pairs". A priority or
  // weight that is no number raises FormatException.
  void Load(int32_t gameId, const String& src);
  // "gm" + id + file + ".png".
  String GetFileName() const;
  // 0 without a text or link, for this application itself, or for an app
  // that is no released app of the app list in this language; else the
  // override for this application, else the default weight (0 when
  // negative).
  int64_t GetRatio() const;
  // The picture from the packaged archive, else the device copy; never a
  // download. True when the entry has one afterwards (a loaded one stays);
  // a failure is logged and gives false.
  bool LoadImage();
  int32_t GetGameId() const { return gameId_; }
  const String& GetExplain() const { return explain_; }
  const String& GetURL() const { return url_; }
  int32_t GetPriority() const { return priority_; }
  const std::shared_ptr<Image>& GetImage() const { return image_; }
  void UnloadImage() { image_.reset(); }
};

class LineupManager {
 public:
  static constexpr const char16_t* ARCHIVE = u"lineup.dat";
  static constexpr const char16_t* LIST_FILE = u"list.bin";
  static constexpr const char16_t* UPDATE_FILE = u"update.txt";
  static constexpr const char16_t* DEVICE_FOLDER = u"lineup/";
  // The weight that lets a never-shown app with a priority win almost every draw.
  static constexpr int32_t NEVER_SHOWN_BONUS = 10000000;
  // The highest show count: the highest a count's byte reads back as.
  static constexpr int32_t SHOW_COUNT_MOST = 127;
  // Apps with an id below this are counted: the record's int16 count.
  static constexpr int32_t COUNTED_APPS_MOST = 32767;

  virtual ~LineupManager() = default;

  // The registered manager, or null before the game registers one.
  static std::shared_ptr<LineupManager> GetInstance();
  static void SetInstance(std::shared_ptr<LineupManager> manager);

  // The whole list, loaded first when empty: the empty list without the
  // packaged archive, none when no list exists anywhere.
  virtual std::optional<std::vector<LineupData>> GetLineups();

  void Init() {}
  // Fetches the list and draws `num` entries to show, each with its
  // picture (worker thread). Fewer drawable entries than `num` show nothing
  // and leave the counts.
  void Start(int32_t num);
  bool CheckShowableLineup() const { return !showLineups_.empty(); }
  const std::vector<LineupData>& GetShowableLineups() const { return showLineups_; }
  // Releases the pictures of the list and of the chosen entries.
  void UnloadImage();
  // The store-link template with "<0>" for a package name.
  const String& GetAppliLinkUrl() const { return appliLinkUrl_; }
  // Reads a "list.bin" into the list of the current language (falling back
  // to lower language numbers); a failure is logged and keeps the list.
  void LoadLineupList(const ByteArray& data);

  // --- the shown counts and their record -----------------------------------------
  // The count after one more show: up by one to SHOW_COUNT_MOST; a
  // negative count (read back from a byte past it) stays as it is.
  static int32_t RaisedShowCount(int32_t count);
  // A draw's number in 0 .. sum - 1 (sum at least 1): the generator's
  // int draw below 2^31 (a negative remainder taken into the range), a
  // 63-bit draw of three ints beyond.
  static int64_t DrawBelow(JRandom& random, int64_t sum);

  // Replaces the counts with the record's; a failure while reading is
  // swallowed (a short record leaves the remaining counts 0, a damaged
  // count leaves the counts as they were).
  void Load(const ByteArray& data);
  // The record; null when the counts do not fit its int16 count.
  ByteArray Write() const;
  std::vector<int32_t> GetShowCount() const;
  void SetShowCount(std::vector<int32_t> counts);

  // The project's line-up resource folder, which the engine's editor keeps
  // up to date (Config::OMBRA_EDITOR): three folders above the data path,
  // then "/Resource/903res/lineup". A newer list from the service is copied
  // there ("list.bin" when it differs, the update time always), and every
  // listed picture it lacks is downloaded into it; each file written is
  // logged "[COPY] " + path, a picture the service lacks by name. Nothing is
  // written when the folder does not exist.
  static String GetDevelopmentFolder();

  // The device copy of a line-up file (null when absent) and its writer.
  static bool ExistPreferences(const String& name);
  static ByteArray GetPreferences(const String& name);
  static void PutPreferences(const String& name, const ByteArray& bytes);

 private:
  void setAppliLinkUrl();
  void copyListToDevelopment(const ByteArray& list, const ByteArray& updateTime);
  void fetchPicturesToDevelopment();

  mutable std::mutex lock_;
  std::vector<int32_t> showCount_;  // indexed by application id; guarded by lock_
  std::vector<LineupData> lineupList_;
  std::vector<LineupData> showLineups_;
  String appliLinkUrl_{u""};
};

}  // namespace orvel

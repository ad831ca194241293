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
// Its record (a sub-record of the game client's system-save tail) holds how
// often each app was shown on this device: int16 count n, then n bytes, the
// low 8 bits of each count, read back as signed bytes (200 reads as -56).
//
// Start runs on the boot worker; the line-up screen reads the chosen
// entries after it, so the lists carry no lock of their own beyond the
// counts' guard.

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
  std::vector<std::pair<int32_t, int32_t>> ratio_;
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
  int32_t GetRatio() const;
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

  virtual ~LineupManager() = default;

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
  void UnloadImage();
  // The store-link template with "<0>" for a package name.
  const String& GetAppliLinkUrl() const { return appliLinkUrl_; }
  // Reads a "list.bin" into the list of the current language (falling back
  // to lower language numbers); a failure is logged and keeps the list.
  void LoadLineupList(const ByteArray& data);

  // --- the shown counts and their record -----------------------------------------
  // Replaces the counts with the record's; a failure while reading is
  // swallowed (a short record leaves the remaining counts 0, a damaged
  // count leaves the counts as they were).
  void Load(const ByteArray& data);
  // The record; null when the counts do not fit its int16 count.
  ByteArray Write() const;
  std::vector<int32_t> GetShowCount() const;
  void SetShowCount(std::vector<int32_t> counts);

  // The device copy of a line-up file (null when absent) and its writer.
  static bool ExistPreferences(const String& name);
  static ByteArray GetPreferences(const String& name);
  static void PutPreferences(const String& name, const ByteArray& bytes);

 private:
  void setAppliLinkUrl();
  // The picture of an entry: archive, device copy, then a download (stored
  // on the device before it is decoded). True when it has one.
  bool loadImage(LineupData& entry, JarInflater* jar, bool download);

  mutable std::mutex lock_;
  std::vector<int32_t> showCount_;  // indexed by application id; guarded by lock_
  std::vector<LineupData> lineupList_;
  std::vector<LineupData> showLineups_;
  String appliLinkUrl_{u""};
};

}  // namespace orvel

#pragma once
// The news of the studio's news service: a list of entries (banner picture
// name, introduction, banner introduction, link address) and their banner
// pictures. GetNewsData (blocking: a worker's call) asks the news server
// for the list, falls back to the copy kept on the device when the server
// gives none, takes each banner from the device or else from the server,
// and keeps what the server gave on the device for the next time. The form
// is a singleton that is never pushed and draws nothing: a news display
// reads its lists once isNewsActive().
//
// The list travels as UTF-8: entries separated by "|", the four columns of
// an entry by "#". The device copy (the application's files folder) is
// "news/news.bin" for the list and "news/<picture name>" for each picture
// as received. Picture names come from the server, so only plain file names
// (Storage::IsPlainName: no "/", "\", ":", ".." or control character, not
// ".") become file names or request values, URL-encoded in the request; a
// banner with any other name does not load.

#include <cstdint>
#include <memory>

#include "game/core/MyFormBase.h"

namespace orvel {
class Image;
}  // namespace orvel

namespace game {

class NewsForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_NEWS = 913;
  static constexpr const char16_t* FILE_NAME = u"news.bin";
  // The columns of an entry.
  static constexpr int32_t IMG_NAME = 0;
  static constexpr int32_t INTRO = 1;
  static constexpr int32_t BNR_INTRO = 2;
  static constexpr int32_t URL = 3;

  NewsForm();

  // Made and set up on first use, never pushed.
  static std::shared_ptr<NewsForm> GetInstance();
  // Tests only: forgets the singleton and its hosts.
  static void ResetForTest();

  bool Init() override;
  bool Finish() override;
  String ToString() const override { return String(u"NewsForm"); }

  // Fetches the list and every banner (see the header comment). A list
  // entry with fewer than four columns, or a banner that does not decode,
  // raises to the caller.
  void GetNewsData();

  sys::Array<std::shared_ptr<orvel::Image>> GetBnrImgList() const { return bnrImgList_; }
  orvel::StringArray GetIntroList() const { return introList_; }
  orvel::StringArray GetBnrIntroList() const { return bnrIntroList_; }
  orvel::StringArray GetUrlList() const { return urlList_; }
  orvel::StringArray GetImgNameList() const { return imgNameList_; }
  // Every banner loaded.
  bool isNewsActive() const { return active_; }

  // The list's entries from the server; none for an empty answer or any
  // failure (logged).
  orvel::StringArray GetNewsDataListFrmSrv();
  bool GetNewsDataFrmSrv();
  bool GetNewsDataFrmDevice();
  // The entries of a list's bytes (UTF-8, split at "|" as they stand);
  // empty for an empty list.
  static orvel::StringArray SplitEntries(const orvel::ByteArray& list);
  // Column `type` of every entry (split at "#" as they stand); an entry
  // without that column raises sys::IndexOutOfRangeException.
  static orvel::StringArray GetDataFromList(const orvel::StringArray& dataList, int32_t type);
  // The picture's bytes from the server; none for an empty answer or any
  // failure (logged).
  orvel::ByteArray GetImgDataFrmSrv(const String& imgName);
  void SetNewsDataToDevice();
  // The device files under "news/": written (an empty file for none), read
  // (none when missing), asked for.
  static void PutPreferences(const String& key, const orvel::ByteArray& data);
  static orvel::ByteArray GetPreferences(const String& key);
  static bool ExistPreferences(const String& key);
  // The active language's code without its "-" ("ja-JP" -> "jaJP").
  static String GetLangCodeByNews();

  // The news host and the banner folder under it, taken from the settings
  // when the singleton is made.
  static String GetDomein() { return domein_; }
  static String GetImgPath() { return imgPath_; }

 private:
  void fillLists(const orvel::StringArray& entries);

  static inline std::shared_ptr<NewsForm> news_;
  static inline String domein_;
  static inline String imgPath_;

  orvel::ByteArray byteDataList_;
  orvel::StringArray imgNameList_;
  sys::Array<orvel::ByteArray> byteImgList_;
  sys::Array<std::shared_ptr<orvel::Image>> bnrImgList_;
  orvel::StringArray introList_;
  orvel::StringArray bnrIntroList_;
  orvel::StringArray urlList_;
  bool active_ = false;
};

}  // namespace game

/*
 * Loads the news list and its banner pictures into arrays that share one index per entry.
 * GetNewsData drives the work: the server's bytes, or else the device's, are split into entries
 * and then into columns, and each named picture is fetched and decoded. Only after the last banner
 * has loaded is a server list stored and active_ set. The host strings are static and filled by
 * GetInstance, so that must run before a request is made.
 */
#include "game/online/NewsForm.h"

#include <string>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Image.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "game/core/MyConfig.h"

namespace game {

using orvel::ByteArray;
using orvel::Storage;
using orvel::StringArray;

namespace {

constexpr const char16_t* kFolder = u"news/";

}  // namespace

NewsForm::NewsForm() : MyFormBase(FORMID_NEWS) {}

std::shared_ptr<NewsForm> NewsForm::GetInstance() {
  if (!news_) {
    // Both host settings have to end right before "com/", which is appended here and again in
    // GetNewsDataListFrmSrv. imgPath_ is built from domein_, so the order of these two lines
    // matters.
    domein_ = MyConfig::DEBUG ? MyConfig::NEWS_HOST_DEVELOP.Get() : MyConfig::NEWS_HOST_PUBLIC.Get();
    imgPath_ = domein_ + u"com/" + MyConfig::NEWS_FOLDER.Get() + u"/news/res/";
    news_ = std::make_shared<NewsForm>();
    news_->Init();
  }
  return news_;
}

void NewsForm::ResetForTest() {
  news_.reset();
  domein_ = String();
  imgPath_ = String();
}

bool NewsForm::Init() { return MyFormBase::Init(); }

bool NewsForm::Finish() { return MyFormBase::Finish(); }

void NewsForm::GetNewsData() {
  const bool fromServer = GetNewsDataFrmSrv();
  if (!fromServer && !GetNewsDataFrmDevice()) {
    orvel::Log::Info(String(u"表示できるお知らせ情報がありません。"), nullptr);
    return;
  }
  const int32_t n = imgNameList_.Length();
  bnrImgList_ = sys::Array<std::shared_ptr<orvel::Image>>(n);
  byteImgList_ = sys::Array<ByteArray>(n);
  for (int32_t i = 0; i < n; ++i) {
    const String name = imgNameList_[i];
    ByteArray bytes;
    // The name is checked before it is used as a file name or in a request. A refused name leaves
    // bytes null and so ends the load below.
    if (!Storage::IsPlainName(name)) {
      orvel::Log::Info(String(u"バナー画像の取得に失敗しました。"), nullptr);
    } else if (ExistPreferences(name)) {
      bytes = GetPreferences(name);
    } else {
      bytes = GetImgDataFrmSrv(name);
    }
    // One missing banner ends the whole load. Returning here comes before the store step, so an
    // incomplete set of pictures never replaces the list kept on the device.
    if (bytes.IsNull() || bytes.Length() == 0) return;
    byteImgList_[i] = bytes;
    bnrImgList_[i] = orvel::Image::Load(bytes, orvel::Image::Format::Default, orvel::Image::Filter::Default);
  }
  // A list that came from the device is already stored there, and byteDataList_ holds only what
  // the server request returned.
  if (fromServer) SetNewsDataToDevice();
  active_ = true;
}

StringArray NewsForm::GetNewsDataListFrmSrv() {
  try {
    const String cgi = domein_ + u"com/cgi/getNews.php?lang=" + GetLangCodeByNews();
    // The raw answer is kept in a member because SetNewsDataToDevice later writes these same
    // bytes, not the split entries. An empty answer becomes a null array, which GetNewsDataFrmSrv
    // takes as the sign to fall back.
    byteDataList_ = orvel::OrvelBase::Connect(cgi, ByteArray());
    if (byteDataList_.IsNull() || byteDataList_.Length() == 0) return StringArray();
    return SplitEntries(byteDataList_);
  } catch (const std::exception& e) {
    orvel::Log::Info(String(u"サーバ取得に失敗したため、端末からお知らせ情報を復帰します。"), e);
    return StringArray();
  }
}

bool NewsForm::GetNewsDataFrmSrv() {
  const StringArray entries = GetNewsDataListFrmSrv();
  if (entries.IsNull()) return false;
  fillLists(entries);
  return true;
}

bool NewsForm::GetNewsDataFrmDevice() {
  if (!ExistPreferences(FILE_NAME)) return false;
  const ByteArray list = GetPreferences(FILE_NAME);
  if (list.IsNull() || list.Length() == 0) return false;
  fillLists(SplitEntries(list));
  return true;
}

void NewsForm::fillLists(const StringArray& entries) {
  imgNameList_ = GetDataFromList(entries, IMG_NAME);
  introList_ = GetDataFromList(entries, INTRO);
  bnrIntroList_ = GetDataFromList(entries, BNR_INTRO);
  urlList_ = GetDataFromList(entries, URL);
}

StringArray NewsForm::SplitEntries(const ByteArray& list) {
  return orvel::StringUtil::Split(orvel::JString::New(list), String(u"|"), false, false, false);
}

StringArray NewsForm::GetDataFromList(const StringArray& dataList, int32_t type) {
  StringArray out(dataList.Length());
  for (int32_t i = 0; i < dataList.Length(); ++i) {
    // With the entries "a.png#Hi#Sale#x" and "b.png#Yo#New#y", type 2 gives "Sale" and "New".
    // Output i belongs to entry i, which keeps the four lists aligned.
    out[i] = orvel::StringUtil::Split(dataList[i], String(u"#"), false, false, false)[type];
  }
  return out;
}

ByteArray NewsForm::GetImgDataFrmSrv(const String& imgName) {
  try {
    const ByteArray data = orvel::Http::Connect(imgPath_ + u"getImgData.php?img=" + orvel::URLEncoder::Encode(imgName), ByteArray(), false);
    if (data.IsNull() || data.Length() == 0) return ByteArray();
    return data;
  } catch (const std::exception& e) {
    orvel::Log::Info(String(u"バナー画像の取得に失敗しました。"), e);
    return ByteArray();
  }
}

void NewsForm::SetNewsDataToDevice() {
  for (int32_t i = 0; i < imgNameList_.Length(); ++i) {
    if (Storage::IsPlainName(imgNameList_[i])) PutPreferences(imgNameList_[i], byteImgList_[i]);
  }
  // The list is written after its pictures, so an exception during a picture write leaves the
  // previous list file in place.
  PutPreferences(FILE_NAME, byteDataList_);
}

void NewsForm::PutPreferences(const String& key, const ByteArray& data) {
  Storage::Write(Storage::MEDIA_DATAFOLDER, false, kFolder + key, data.IsNull() ? ByteArray(0) : data);
}

ByteArray NewsForm::GetPreferences(const String& key) {
  return Storage::Read(Storage::MEDIA_DATAFOLDER, false, kFolder + key);
}

bool NewsForm::ExistPreferences(const String& key) {
  const orvel::StoragePtr storage = Storage::Open(Storage::MEDIA_DATAFOLDER, false);
  if (!storage) return false;
  // Closes the storage on both ways out: after the result is computed and when Exists throws.
  const sys::ScopeGuard close([&storage] { storage->Close(); });
  return storage->Exists(kFolder + key);
}

String NewsForm::GetLangCodeByNews() {
  const String code = orvel::Language::GetLanguageCode();
  return code.IsNull() ? String(u"") : orvel::StringUtil::Replace(code, u"-", u"");
}


}  // namespace game

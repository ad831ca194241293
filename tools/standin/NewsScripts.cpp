// "com/cgi/getNews.php": the news list, for anyone. The query's "lang" is
// the client's language code without its "-" ("jaJP"); the answer is the
// news folder's "news_<lang>.txt" when there is one, else its "news.txt",
// else empty (no news). A list is UTF-8: entries separated by "|", the
// four columns of an entry (picture name, introduction, banner
// introduction, link address) by "#". The pictures it names are files of
// the folder's "res" (ServedFiles.h hands them out).

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/ServedFiles.h"

namespace standin {

namespace {

// A language code as the client sends it: letters and digits, a few of them.
bool IsLangCode(std::string_view lang) {
  return lang.size() <= 16 &&
         std::all_of(lang.begin(), lang.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

Answer NewsList(Call& call) {
  const std::string* sent = call.request.Find("lang");
  const std::string lang = sent ? *sent : std::string();
  if (!IsLangCode(lang)) return Answer::Error(code::kParamNg, "パラメータが正しくありません");
  const std::filesystem::path& folder = call.service.GetContent().news;
  std::optional<std::string> list;
  if (!lang.empty()) list = ReadServedFile(folder, "news_" + lang + ".txt", kPackMost);
  if (!list) list = ReadServedFile(folder, "news.txt", kPackMost);
  return Answer::Ok(list ? *list : std::string());
}

}  // namespace

void AddNewsScripts(ScriptRegistry& scripts) { scripts.Add("com/cgi/getNews.php", Access::Anyone, NewsList); }

}  // namespace standin

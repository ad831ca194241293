#pragma once
// The player's browser on the account server's pages, for tests: the
// engine keeps every link the game asks it to open (Engine::GetOpenedUrls),
// and this double fetches such a link with the engine's web request (which
// trusts the stand-in's authority, as ClientSettings sets it), reads the
// page's form, fills its visible fields and posts it back as a browser
// would.

#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace standintest {

class AccountBrowser {
 public:
  struct Page {
    int32_t status = 0;  // 0: no answer came
    std::string html;
  };

  static Page Get(const std::string& url) {
    auto request = engine::WebRequest::Get(sys::String::FromUtf8(url));
    return PageOf(*request);
  }

  // A form post of the fields, percent-encoded as a browser sends them.
  static Page Post(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
      if (!body.empty()) body += '&';
      body += Encode(name) + "=" + Encode(value);
    }
    auto request = engine::WebRequest::Post(sys::String::FromUtf8(url),
                                            std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()),
                                            {{u"Content-Type", u"application/x-www-form-urlencoded"}});
    return PageOf(*request);
  }

  // Opens the page at url, fills its form's visible fields with `typed`
  // (the hidden ones keep their values) and posts it to the form's action.
  // A page without a form gives status 0.
  static Page Submit(const std::string& url, const std::map<std::string, std::string>& typed) {
    const Page page = Get(url);
    const std::smatch form = Match(page.html, R"re(<form method="post" action="([^"]*)">)re");
    if (form.empty()) return Page{};
    std::vector<std::pair<std::string, std::string>> fields;
    static const std::regex hidden(R"re(<input type="hidden" name="([^"]*)" value="([^"]*)">)re");
    for (auto it = std::sregex_iterator(page.html.begin(), page.html.end(), hidden); it != std::sregex_iterator();
         ++it) {
      fields.emplace_back(Unescape((*it)[1]), Unescape((*it)[2]));
    }
    for (const auto& [name, value] : typed) fields.emplace_back(name, value);
    return Post(Resolve(url, Unescape(form[1])), fields);
  }

  // The page's heading.
  static std::string Heading(const Page& page) {
    const std::smatch m = Match(page.html, "<h1>([^<]*)</h1>");
    return m.empty() ? std::string() : Unescape(m[1]);
  }

 private:
  static Page PageOf(engine::WebRequest& request) {
    request.WaitUntilDone();
    Page page;
    page.status = request.GetResponseCode();
    const sys::ByteArray bytes = request.GetResponseBytes();
    if (!bytes.IsNull()) page.html.assign(bytes.begin(), bytes.end());
    return page;
  }

  static std::smatch Match(const std::string& text, const char* pattern) {
    std::smatch m;
    std::regex_search(text, m, std::regex(pattern));
    return m;
  }

  static std::string Encode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
          c == '.' || c == '*') {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    return out;
  }

  static std::string Unescape(const std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    std::string out = text;
    for (const auto& [entity, plain] : kEntities) {
      for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1)) {
        out.replace(at, std::char_traits<char>::length(entity), plain);
      }
    }
    return out;
  }

  // A form's action beside the page: its last path part replaced.
  static std::string Resolve(const std::string& page, const std::string& action) {
    const std::string path = page.substr(0, page.find('?'));
    return path.substr(0, path.rfind('/') + 1) + action;
  }
};

}  // namespace standintest

/*
 * Answers questions about web addresses by letting libcurl parse them instead of searching the
 * text. Load turns an address into an owned handle and Part copies one component out of it; Parse
 * and WithScheme are built on these two, and hand back an empty optional when libcurl refuses.
 * IsLoopbackHost needs no handle: it judges a bare host string such as the one Parse returns.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct CurlTextDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// The handle of an absolute address, or null. NUL bytes would cut the
// address short for the library, so they make it unparsable.
UrlHandle Load(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return nullptr;
  UrlHandle handle(curl_url());
  if (!handle) return nullptr;
  // A string_view need not end in NUL, while curl_url_set reads a C string.
  const std::string text(url);
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return nullptr;
  return handle;
}

std::optional<std::string> Part(CURLU* handle, CURLUPart part) {
  char* out = nullptr;
  if (curl_url_get(handle, part, &out, 0) != CURLUE_OK || !out) return std::nullopt;
  // curl allocated this text, so it is released through curl_free once the copy is made.
  const CurlText owned(out);
  return std::string(owned.get());
}

}  // namespace

std::optional<UrlParts> Url::Parse(std::string_view url) {
  const UrlHandle handle = Load(url);
  if (!handle) return std::nullopt;
  auto scheme = Part(handle.get(), CURLUPART_SCHEME);
  auto host = Part(handle.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  for (char& c : *scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool credentials = Part(handle.get(), CURLUPART_USER).has_value() ||
                           Part(handle.get(), CURLUPART_PASSWORD).has_value();
  return UrlParts{std::move(*scheme), std::move(*host), credentials};
}

bool Url::IsLoopbackHost(std::string_view host) {
  if (host == "[::1]") return true;
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "localhost") return true;
  if (!lower.starts_with("127.")) return false;
  int dots = 0;
  int digits = 0;
  for (char c : lower) {
    if (c == '.') {
      if (digits == 0) return false;
      ++dots;
      digits = 0;
    } else if (c < '0' || c > '9' || ++digits > 3) {
      return false;
    }
  }
  return dots == 3 && digits > 0;
}

std::optional<std::string> Url::WithScheme(std::string_view url, const char* scheme) {
  const UrlHandle handle = Load(url);
  if (!handle) return std::nullopt;
  if (curl_url_set(handle.get(), CURLUPART_SCHEME, scheme, CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  return Part(handle.get(), CURLUPART_URL);
}

}  // namespace engine

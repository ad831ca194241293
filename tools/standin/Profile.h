#pragma once
// The service profile: what a client needs to reach a running stand-in.
// A text file of "name=value" lines ("#" starts a comment line):
//   address=https://127.0.0.1:40123/   the service's base address
//   ca=/path/standin-ca.pem            the authority to trust, PEM
//   product=106                        the product id of the requests
//   querykey=3a91c4                    the query key, hex, two digits a byte
//   postmark=4f52564c                  the POST bodies' end mark, hex, or "none"
// Unknown names are ignored, so a profile may carry lines a reader does not
// know. The file holds a secret (the query key): it is written readable by
// its owner only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

inline constexpr const char* kProfileFile = "standin.profile";
inline constexpr const char* kAuthorityFile = "standin-ca.pem";

struct Profile {
  std::string address;
  std::filesystem::path caFile;
  int32_t productId = 0;
  std::vector<uint8_t> queryKey;
  // Absent from a profile: the usual mark.
  std::optional<uint32_t> postMark;
};

std::string FormatProfile(const Profile& profile);
// Null when a required line is missing or malformed.
std::optional<Profile> ParseProfile(std::string_view text);
// Null when the file cannot be read or does not parse.
std::optional<Profile> ReadProfile(const std::filesystem::path& file);

// Hex text of bytes, and back (null for an odd length or a non-hex digit).
std::string ToHex(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> FromHex(std::string_view text);

// Replaces file with text through a temporary file, flushed and renamed, so
// a reader sees the old file or the new one. Raises std::runtime_error.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view text, bool ownerOnly);

}  // namespace standin

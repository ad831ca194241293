/*
 * Reads a profile file through standin::ReadProfile and converts its fields one by one to the
 * game's string and byte array types, passing a failed read on as an empty result.
 */
#include "app/skybase/ServiceProfile.h"

#include "tools/standin/Profile.h"

namespace app {

std::optional<game::MyConfig::ServiceProfile> ReadServiceProfile(const std::filesystem::path& file) {
  const std::optional<standin::Profile> read = standin::ReadProfile(file);
  if (!read) return std::nullopt;
  game::MyConfig::ServiceProfile profile;
  profile.address = sys::String::FromUtf8(read->address);
  profile.caFile = sys::String::FromUtf8(read->caFile.string());
  profile.productId = read->productId;
  // Sized up front, then filled by index; the array counts in int32_t, hence the casts.
  profile.queryKey = orvel::ByteArray(static_cast<int32_t>(read->queryKey.size()));
  for (size_t i = 0; i < read->queryKey.size(); ++i) profile.queryKey[static_cast<int32_t>(i)] = read->queryKey[i];
  profile.postMark = read->postMark;
  return profile;
}

}  // namespace app

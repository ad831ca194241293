// The demo's line-up as the service stand-in serves it: a client holding
// only the packaged list is handed the demo's list once, and each entry's
// picture by the name the line-up looks it up by.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Compressor.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/democontent/Generator.h"
#include "tools/standin/Scripts.h"

namespace {

using orvel::OrvelBase;
using orvel::String;

// A null array reads as the empty string. The length is passed on, so zero bytes inside the data
// don't cut the text short.
std::string Text(const orvel::ByteArray& b) {
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

class DemoLineupServed : public standintest::StandinFixture<> {
 protected:
  void SetUp() override {
    archive_ = democontent::BuildFiles(testsupport::SourceDir() / "tools" / "democontent" / "data").at("lineup.dat");
    file_ = std::filesystem::temp_directory_path() / ("skybase_demo_lineup_" + std::to_string(::getpid()) + ".dat");
    {
      std::ofstream out(file_, std::ios::binary);
      out.write(reinterpret_cast<const char*>(archive_.data()), static_cast<std::streamsize>(archive_.size()));
    }
    Start("demo_lineup", standin::ServiceScripts(), nullptr, [this](standin::Settings& s) { s.demoLineup = file_; });
    // The address is static and outlives the test, so the old value is kept for TearDown to put
    // back.
    savedCommon_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
    OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(server_->GetProfile().address);
    client_ = MakeClient();
  }
  void TearDown() override {
    OrvelBase::COMMON_SERVER_PUBLIC = savedCommon_;
    std::filesystem::remove(file_);
  }

  std::vector<uint8_t> archive_;
  std::filesystem::path file_;
  String savedCommon_;
  std::shared_ptr<standintest::KitClient> client_;
};

TEST_F(DemoLineupServed, TheListComesOnceAndEachEntrysPictureByItsName) {
  orvel::JarInflater jar(orvel::ByteArray::From(archive_));
  // The number in the archive stands for what the client already holds. With "7" in update.txt,
  // asking with 7 must bring the list and "8", and asking again with 8 must bring a null answer.
  const std::string update = Text(jar.GetData(u"update.txt"));
  const std::string next = std::to_string(std::stoll(update) + 1);

  const auto pieces = client_->ConnectLineupList(String::FromUtf8(update));
  ASSERT_FALSE(pieces.IsNull());
  ASSERT_EQ(pieces.Length(), 2);
  EXPECT_EQ(Text(pieces[0]), Text(jar.GetData(u"list.bin")));
  EXPECT_EQ(Text(pieces[1]), next);
  EXPECT_TRUE(client_->ConnectLineupList(String::FromUtf8(next)).IsNull()) << "held: nothing newer";

  // Each app of the list has its picture "gm" + app + variant + ".png".
  const String list = orvel::JString::New(orvel::Compressor::Expand(pieces[0]));
  // Columns are parted by tabs, and the second column is parted again by "@". A line "12", tab,
  // "a@b@c" gives the picture name "gm12c.png", which must be both served and present in the
  // archive under that same name.
  const auto lines = orvel::StringUtil::Split(list, u"\n");
  ASSERT_GT(lines.Length(), 0);
  for (int32_t i = 0; i < lines.Length(); ++i) {
    const auto columns = orvel::StringUtil::Split(lines[i], u"\t");
    const auto fields = orvel::StringUtil::Split(columns[1], u"@");
    const String name = String(u"gm") + columns[0] + fields[2] + u".png";
    const auto picture = client_->ConnectLineupImage(name);
    ASSERT_FALSE(picture.IsNull()) << name.ToUtf8();
    ASSERT_EQ(picture.Length(), 1) << name.ToUtf8();
    EXPECT_EQ(Text(picture[0]), Text(jar.GetData(name))) << name.ToUtf8();
  }
  jar.Close();
}

}  // namespace

// The stand-in's data transfers through the framework's own requests over
// TLS: a payload waits under a fresh code until another player takes it
// once; only its sender sees or cancels it; it expires after a week; failed
// look-ups are limited per address; the account server links a waiting
// transfer to a studio account and hands it to that account's next device.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;
using Player = standintest::KitPlayer<>;

// In milliseconds, the unit of SetClockOffsetMillis: one day is 86,400,000.
constexpr int64_t kDay = 86400 * 1000;
constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// An empty string gives an array of length zero, not a null one. Each character is cast to
// uint8_t, so bytes above 127 keep their value.
ByteArray Bytes(const std::string& s) {
  ByteArray out(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return out;
}

std::string Text(const ByteArray& b) {
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

// Changes only A to Z and so does not depend on the locale. The digits of a code stay as they are.
std::string Lower(std::string s) {
  for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

class MigrationScriptTest : public standintest::StandinFixture<> {
 protected:
  // Two separate players are needed, because a transfer is sent by one and taken by another. In
  // most tests a_ sends and b_ receives.
  MigrationScriptTest() {
    Start("migration", ServiceScripts());
    a_ = LogIn();
    b_ = LogIn();
  }

  // As returns 0 when the request was not refused. A refusal fails the test here and leaves the
  // returned code empty.
  std::string Send(const Player& p, const std::string& payload) {
    std::string code;
    EXPECT_EQ(As(p, [&](standintest::KitClient& c) { code = c.ConnectMigrationStart(Bytes(payload)).ToUtf8(); }), 0);
    return code;
  }
  // The payload read, or the code the read was refused with.
  std::pair<int32_t, std::string> Read(const Player& p, const std::string& code) {
    std::string payload;
    // On a refusal the assignment to payload never happens, so the pair holds the refusal code and
    // an empty string.
    const int32_t refused =
        As(p, [&](standintest::KitClient& c) { payload = Text(c.ConnectMigrationRead(String::FromUtf8(code))); });
    return {refused, payload};
  }
  // Two kinds of result share one number. The service's own answer is returned as it is, and a
  // refusal is moved below -1000, so code::kNg appears as -1000 - kNg. A result of -100 would mean
  // that no answer was assigned.
  int32_t Complete(const Player& p, const std::string& code) {
    int32_t answer = -100;
    const int32_t refused =
        As(p, [&](standintest::KitClient& c) { answer = c.ConnectMigrationComplete(String::FromUtf8(code)); });
    return refused != 0 ? -1000 - refused : answer;
  }
  // The answers are 0 for waiting, 1 for taken and -1 for nothing to see. Being refused is a
  // failure here, since even a stranger's question gets an answer.
  int32_t State(const Player& p, const std::string& code) {
    int32_t answer = -100;
    EXPECT_EQ(As(p, [&](standintest::KitClient& c) { answer = c.ConnectMigrationState(String::FromUtf8(code)); }), 0);
    return answer;
  }
  int32_t Cancel(const Player& p, const std::string& code) {
    int32_t answer = -100;
    EXPECT_EQ(As(p, [&](standintest::KitClient& c) { answer = c.ConnectMigrationCancel(String::FromUtf8(code)); }),
              0);
    return answer;
  }
  // The sender is a user id in decimal text, which std::stoi needs. The answer is the upload time
  // in seconds, or -1 if no such transfer waits from that sender.
  int64_t Check(const Player& p, const std::string& code, const std::string& sender) {
    int64_t answer = -100;
    EXPECT_EQ(As(p, [&](standintest::KitClient& c) {
                answer = c.ConnectMigrationCheck(String::FromUtf8(code), std::stoi(sender));
              }),
              0);
    return answer;
  }
  // The account server's script as the game's account link calls it.
  std::pair<int32_t, std::string> Account(const Player& p, const char16_t* mode, const std::string& code,
                                          const std::string& account) {
    std::string answer;
    const int32_t refused = As(p, [&](standintest::KitClient&) {
      // The mode and the code go into the query, while the account travels as the request body. An
      // empty account therefore arrives as an empty body.
      const String cgi = String::FromUtf8(server_->Address()) + u"web/external_orvelgame/orvelgame_migration.php" +
                         OrvelBase::MakeQuery(u"mode", mode) + OrvelBase::MakeQuery(u"pw", String::FromUtf8(code));
      answer = Text(OrvelBase::Connect(cgi, Bytes(account)));
    });
    return {refused, answer};
  }

  Player a_, b_;
};

TEST_F(MigrationScriptTest, APayloadWaitsUnderAFreshCodeAndIsTakenOnce) {
  // The first 13 bytes are two strings, each after a four-byte length, and hold zero bytes, hence
  // the explicit size. The 3000 bytes of 0xff are not valid UTF-8, so the payload only survives if
  // it is handled as raw bytes throughout.
  const std::string payload = std::string("\0\0\0\3abc\0\0\0\2de", 13) + std::string(3000, '\xff');
  const std::string code = Send(a_, payload);
  ASSERT_EQ(code.size(), 12u) << code;
  for (char c : code) EXPECT_NE(kAlphabet.find(c), std::string_view::npos) << code;
  EXPECT_EQ(State(a_, code), 0) << "waiting";
  EXPECT_EQ(State(b_, code), -1) << "another player sees nothing";
  // The receiver asks with the sender's user id, and the two must belong together: the same code
  // with b_'s own id gives -1 below.
  const int64_t sent = Check(b_, code, a_.userId);
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_LE(std::llabs(sent - now), 5) << "the upload time in seconds";
  EXPECT_EQ(Check(b_, code, b_.userId), -1) << "another sender";

  // The code reads without regard to case, as often as the receiver needs
  // until it completes.
  EXPECT_EQ(Read(b_, Lower(code)), std::make_pair(0, payload));
  EXPECT_EQ(Read(b_, code), std::make_pair(0, payload));
  EXPECT_EQ(Complete(b_, code), 1);
  EXPECT_EQ(State(a_, code), 1) << "the sender learns it was taken";
  // Cancel answers with the state the transfer is left in, so 1 here means taken, not that the
  // cancel worked.
  EXPECT_EQ(Cancel(a_, code), 1) << "a taken transfer cannot be called back";
  EXPECT_EQ(State(a_, code), 1);

  // Completing ends the code for the receiver: reading and completing are refused and checking
  // finds nothing, while the sender still sees state 1.
  EXPECT_EQ(Read(b_, code).first, code::kNg) << "used once";
  EXPECT_EQ(Complete(b_, code), -1000 - code::kNg);
  EXPECT_EQ(Check(b_, code, a_.userId), -1);
}

TEST_F(MigrationScriptTest, OnlyTheSenderCancelsAndALaterStartDropsTheEarlierCode) {
  const std::string first = Send(a_, "one");
  // A stranger's cancel and a successful one both answer -1. Only the State call after each tells
  // them apart: 0 here, -1 for the sender's own cancel further down.
  EXPECT_EQ(Cancel(b_, first), -1) << "another player's cancel answers nothing waits";
  EXPECT_EQ(State(a_, first), 0) << "and changes nothing";
  EXPECT_EQ(Read(b_, first).second, "one");

  // Starting again is enough to drop the first payload; no cancel is needed.
  const std::string second = Send(a_, "two");
  EXPECT_NE(second, first);
  EXPECT_EQ(State(a_, first), -1) << "one waiting transfer per player";
  EXPECT_EQ(Read(b_, first).first, code::kNg);
  EXPECT_EQ(Read(b_, second).second, "two");

  EXPECT_EQ(Cancel(a_, second), -1);
  EXPECT_EQ(State(a_, second), -1);
  EXPECT_EQ(Read(b_, second).first, code::kNg) << "a cancelled payload is gone";
}

TEST_F(MigrationScriptTest, ACodeWaitsOneWeek) {
  const std::string code = Send(a_, "data");
  // One minute short of the week, which leaves room for the time the test itself takes. The second
  // offset lies one second past the limit, so the running time can only push it further over.
  server_->SetClockOffsetMillis(7 * kDay - 60 * 1000);
  EXPECT_EQ(State(a_, code), 0);
  EXPECT_EQ(Read(b_, code).second, "data");
  server_->SetClockOffsetMillis(7 * kDay + 1000);
  EXPECT_EQ(State(a_, code), -1) << "the sender's device unlocks";
  EXPECT_EQ(Read(b_, code).first, code::kNg);
}

TEST_F(MigrationScriptTest, RequestsThatAreNotATransferAreRefused) {
  // A missing parameter, a bad mode and a bad code are told apart. A code with a character outside
  // the alphabet (0) or with 13 characters gets kNg, the same answer as a well-formed code that
  // nobody holds.
  const struct {
    const char* name;
    std::string cgi;
    std::string body;
    bool post;
    int32_t code;
  } cases[] = {
      {"start without a payload", "migration.php?mode=start", "", true, code::kParamNg},
      {"no mode", "migration.php?pw=AAAAAAAAAAAA", "", false, code::kParamMissing},
      {"another mode", "migration.php?mode=copy&pw=AAAAAAAAAAAA", "", false, code::kParamNg},
      {"read without a code", "migration.php?mode=read", "", false, code::kParamMissing},
      {"check without a sender", "migration.php?mode=check&pw=AAAAAAAAAAAA", "", false, code::kParamMissing},
      {"a code with a look-alike", "migration.php?mode=read&pw=AAAAAAAAAAA0", "", false, code::kNg},
      {"a code too long", "migration.php?mode=read&pw=AAAAAAAAAAAAA", "", false, code::kNg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(As(a_, [&](standintest::KitClient&) {
                if (c.post) {
                  // The zero-length array makes this a request with an empty payload, unlike the
                  // call below, which passes no body at all.
                  OrvelBase::Connect(String::FromUtf8(c.cgi), ByteArray(0));
                } else {
                  OrvelBase::Connect(String::FromUtf8(c.cgi));
                }
              }),
              c.code);
  }
}

TEST_F(MigrationScriptTest, FailedLookUpsAreLimitedPerAddress) {
  const std::string code = Send(a_, "data");
  // Misses of read, complete and check count together, whoever makes them.
  for (int i = 0; i < tables::kMissesMost; ++i) {
    // Each guess is well formed, so it counts as a miss and not as a malformed request. For i = 0
    // it is "2AAAAAAAAAAA", for i = 13 "AFAAAAAAAAAA".
    std::string wrong(12, 'A');
    wrong[static_cast<size_t>(i % 12)] = kAlphabet[static_cast<size_t>(i % 31)];
    // The real code is random, so a guess might hit it. Changing the first character keeps the
    // guess a miss.
    if (wrong == code) wrong[0] = wrong[0] == 'B' ? 'C' : 'B';
    // The calls take turns and so do the players, a_ completing and b_ reading and checking, so
    // the limit is reached only if their misses share one count. A missed check answers -1 where
    // the other two are refused.
    switch (i % 3) {
      case 0: EXPECT_EQ(Read(b_, wrong).first, code::kNg); break;
      case 1: EXPECT_EQ(Complete(a_, wrong), -1000 - code::kNg); break;
      default: EXPECT_EQ(Check(b_, wrong, a_.userId), -1); break;
    }
  }
  const auto [refused, payload] = Read(b_, code);
  EXPECT_EQ(refused, code::kNg) << "the right code waits too";
  // The code is the same kNg as for a miss, and only the text, which asks the player to wait a
  // while, shows the limit. It belongs to the last request, so it is read before State sends
  // another.
  EXPECT_EQ(orvel::Http::GetErrorText().ToUtf8(), "しばらく時間をおいてから入力してください");
  EXPECT_EQ(State(a_, code), 0) << "the sender's own view is no look-up";
  // One second past the window the misses no longer count, and the right code works again without
  // a new start.
  server_->SetClockOffsetMillis(tables::kMissWindowMillis + 1000);
  EXPECT_EQ(Read(b_, code), std::make_pair(0, std::string("data")));
}

TEST_F(MigrationScriptTest, TheAccountServerHandsALinkedTransferToTheAccountsNextDevice) {
  const std::string account = "acct-0123456789abcdef";
  const std::string code = Send(a_, "data");
  // -99 is an ordinary answer meaning no link, so the refusal part of the pair is 0.
  EXPECT_EQ(Account(b_, u"read", "", account), std::make_pair(0, std::string("-99"))) << "nothing linked yet";
  EXPECT_EQ(Account(b_, u"start", code, account).first, code::kParamNg) << "only the sender links its code";
  EXPECT_EQ(Account(a_, u"start", code, account), std::make_pair(0, std::string("1")));

  // The account's next device finds the sender, the code and the upload
  // time, which the service's check confirms.
  const auto [refused, link] = Account(b_, u"read", "", account);
  ASSERT_EQ(refused, 0);
  const std::vector<std::string> fields = [&] {
    std::vector<std::string> out;
    size_t from = 0;
    // Splits at the commas. The condition both finds the next comma and stores its place, and the
    // rest after the last one is added below, so a text without commas gives a single field.
    for (size_t at; (at = link.find(',', from)) != std::string::npos; from = at + 1) out.push_back(link.substr(from, at - from));
    out.push_back(link.substr(from));
    return out;
  }();
  // Asserted, because the lines below index three fields: the sender's user id, the code and the
  // upload time.
  ASSERT_EQ(fields.size(), 3u) << link;
  EXPECT_EQ(fields[0], a_.userId);
  EXPECT_EQ(fields[1], code);
  EXPECT_EQ(std::stoll(fields[2]), Check(b_, code, fields[0]));
  EXPECT_EQ(Account(b_, u"read", "", "another-account"), std::make_pair(0, std::string("-99")));
  EXPECT_EQ(Account(b_, u"read", "", "").first, code::kParamNg) << "an account names someone";

  // Once b_ has completed, the link is no longer handed out, and even the sender cannot link the
  // used code again.
  EXPECT_EQ(Complete(b_, code), 1);
  EXPECT_EQ(Account(b_, u"read", "", account), std::make_pair(0, std::string("-99"))) << "a taken transfer is no link";
  EXPECT_EQ(Account(a_, u"start", code, account).first, code::kParamNg);
}

TEST_F(MigrationScriptTest, CodesAreDrawnAtRandom) {
  std::set<std::string> codes;
  // Each start drops the same player's previous transfer, so the set also compares new codes with
  // those of transfers that no longer wait. A repeated code would leave fewer than eight.
  for (int i = 0; i < 8; ++i) codes.insert(Send(i % 2 == 0 ? a_ : b_, "x"));
  EXPECT_EQ(codes.size(), 8u);
}

}  // namespace
}  // namespace standin

#pragma once
// The game's friend service: ten friends, a random player below six, 10
// medals per new friend and the invitation mail texts. Made and registered
// as the friend service on first use.

#include <memory>

#include "framework/app/Config.h"
#include "game/online/FriendData.h"

namespace game {

class MyFriend : public FriendData {
 public:
  // The invitation's title, put before both mail texts and the subjects.
  static inline orvel::ConfigText INVITATION_TITLE{u"Skybase"};

  static MyFriend& GetInstance();
  // Tests only: forgets the service (the next GetInstance makes a new one);
  // the game's hub, bound to it, is made again.
  static void ResetForTest();

  // "フレンド申請 " and the invitation title (both subjects are one text).
  String INTRODUCTION_SUBJECT() const { return introductionSubject_; }
  String INTRODUCTION_APPLY_SUBJECT() const { return introductionApplySubject_; }
  void SetINTRODUCTION_SUBJECT(const String& text) { introductionSubject_ = text; }
  void SetINTRODUCTION_APPLY_SUBJECT(const String& text) { introductionApplySubject_ = text; }
  // The texts with <0> the platform, <1> the own friend id and <2> the
  // store link filled in.
  String INTRODUCTION_TEXT() const;
  String INTRODUCTION_APPLY_TEXT() const;
  void SetINTRODUCTION_TEXT(const String& text) { introductionText_ = text; }
  void SetINTRODUCTION_APPLY_TEXT(const String& text) { introductionApplyText_ = text; }

  // Adds the medals through the game (change-log type LOGTYPE_NET).
  void PlayBonus(int32_t value) override;

  MyFriend();

 private:
  static std::unique_ptr<MyFriend>& slot();

  String introductionSubject_;
  String introductionApplySubject_;
  String introductionText_;
  String introductionApplyText_;
};

}  // namespace game

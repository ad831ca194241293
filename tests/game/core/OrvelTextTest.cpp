// The service screens' text look-up: the language tables first, then, in a
// language other than Japanese, the screens' own table keyed with "<br>" for
// line feeds; anything else stays as it is.

#include <gtest/gtest.h>

#include "framework/lang/Language.h"
#include "game/core/OrvelText.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::OrvelText;
using orvel::Language;
using orvel::String;

class ServiceTexts : public GameWorld {};

TEST_F(ServiceTexts, TheLanguageTablesTranslateFirst) {
  Language::SetPriorityLanguage(Language::ENGLISH);
  Language::SetTextTable(orvel::TextRows{orvel::StringArray{u"黄金の翼", u"Golden wing"}});
  EXPECT_EQ(OrvelText::LT(u"黄金の翼"), String(u"Golden wing"));
  EXPECT_EQ(OrvelText::LT(u"黄金の翼<0>", u"3"), String(u"黄金の翼3"));
}

TEST_F(ServiceTexts, AnUntranslatedTextStaysAsItIsInEveryLanguage) {
  // The screens' own table has no rows, so neither the line feed nor the
  // text changes.
  const String text(u"未訳の\n文章");
  for (const auto language : {Language::JAPANESE, Language::ENGLISH}) {
    Language::SetPriorityLanguage(language);
    EXPECT_EQ(OrvelText::LT(text), text) << language;
  }
  EXPECT_TRUE(OrvelText::LT(String()).IsNull());
}

}  // namespace
}  // namespace gametest

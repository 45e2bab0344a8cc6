/*
 * Runs tables of addresses through the e-mail check and compares each answer with the one
 * expected. The groups cover the overall shape, the characters allowed, the place of a plus sign
 * and the last label, and one test confirms that the text passed in stays as it was. The cases are
 * independent, with no set-up or shared state.
 */
#include "core/Module_Validar_Email.h"

#include <gtest/gtest.h>

namespace {

using Module_Validar_Email::Validar_Email;

struct Case {
  const char *text;
  bool ok;
};

// The text goes through fromUtf8 so that escaped bytes become real characters, c3 a9 one accented
// letter. A failure prints the address, and the rest of the table still runs.
void check(std::initializer_list<Case> cases) {
  for (const Case &c : cases) {
    EXPECT_EQ(Validar_Email(QString::fromUtf8(c.text)), c.ok) << '"' << c.text << '"';
  }
}

TEST(ValidarEmail, ShapeOfTheAddress) {
  check({
      {"ana.silva@mail.pt", true},
      {"a_b-c.9@sub.domain-x.com", true},
      {"", false},
      {"ana.mail.pt", false},   // no "@"
      {"ana@b@mail.pt", false}, // two
      {"ana@mailpt", false},    // no "."
      {"@mail.pt", false},
      {"ana@mail.pt@", false},
      {"ana@.mail.pt", false},
      {"ana.@mail.pt", false},
      {".ana@mail.pt", false},
      {"ana@mail.pt.", false},
      {"ana..b@mail.pt", false},
      {"ana@mail..pt", false},
      {"ana.b@mailpt", false}, // the only "." before the "@"
  });
}

TEST(ValidarEmail, OnlyPlainLettersDigitsAndAFewSigns) {
  check({
      {"ANA.Silva@Mail.PT", true},
      {" ana@mail.pt", false},
      {"ana@mail.pt ", false},
      {"an a@mail.pt", false},
      {"jos\xc3\xa9@mail.pt", false}, // accented letter
      {"\xd0\xb0na@mail.pt", false},  // Cyrillic a
      {"ana!@mail.pt", false},
      {"ana@mail.p't", false},
      {"ana#1@mail.pt", false},
      {"ana\t@mail.pt", false},
  });
}

TEST(ValidarEmail, PlusOnlyBeforeTheAt) {
  check({
      {"name+tag@mail.com", true},
      {"+@mail.com", true},
      {"name@mail+x.com", false},
      {"name@mail.co+m", false},
  });
}

TEST(ValidarEmail, LastLabelIsAKnownDomainOrTwoToSixtyThreeLetters) {
  check({
      {"a@b.com", true},
      {"a@b.Com", true},
      {"a@b.COM", true},
      {"a@b.museum", true},
      {"a@b.uk", true},
      {"a@b.br", true},
      {"a@b.om", true},
      {"a@b.co", true},
      {"a@b.eu", true},
      {"a@b.online", true},
      {"a@b.me", true},
      {"a@b.xx", true},
      {"a@b.c", false},
      {"a@b.c0m", false},
      {"a@b.123", false},
      {"a@b.co-m", false},
      {"a@b.co_m", false},
  });
  // Tries both sides of the limit: 63 letters after the last dot pass, 64 do not.
  const QString longest = "a@b." + QString(63, 'x');
  EXPECT_TRUE(Validar_Email(longest));
  EXPECT_FALSE(Validar_Email(longest + "x"));
}

TEST(ValidarEmail, TextIsNotChanged) {
  const QString text = "Ana@Mail.PT";
  EXPECT_TRUE(Validar_Email(text));
  EXPECT_EQ(text, "Ana@Mail.PT");
}

} // namespace

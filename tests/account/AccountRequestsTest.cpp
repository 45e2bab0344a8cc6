/*
 * Checks the account requests in two layers: the field checks made before anything is sent, and
 * the traffic with a local service. The tables of plain TEST cases need no service and fix the
 * order in which the checks report. The AccountRequests cases send a built request through
 * Module_Online::Pedir, read the reply, then compare the exact path the peer received and the
 * state it stored. An answer forced with override replaces the peer's own for that page, which is
 * how wordings and statuses the peer would not give by itself are tried.
 */
#include "ServiceFixture.h"
#include "account/Login.h"
#include "account/NewAccount.h"
#include "account/ProfileUpdates.h"
#include "account/SupportMessage.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

namespace NewAccount = Account::NewAccount;
namespace Profile = Account::Profile;
namespace Support = Account::Support;

class AccountRequests : public ServiceFixture {};

// The first rule broken decides the result: missing fields, then the e-mail address, then the
// length of both passwords, then their equality. A change of that order shows another message for
// the same input.
TEST(NewAccountChecks, InTheirOrder) {
  using Check = NewAccount::Check;
  struct Case {
    const char *name;
    NewAccount::Fields fields;
    Check check;
  };
  // Several rows break two rules at once to pin the order. In shortConfirmation the passwords
  // 123456 and 12345 differ, yet the answer is PasswordTooShort, because both lengths are looked
  // at before the comparison. Six characters pass and five do not. Blanks count as content here,
  // so blanksFill passes with six of them as the password.
  const std::vector<Case> cases = {
      {"empty", {"Nova", "nova@example.org", "", "123456"}, Check::Incomplete},
      {"blanksFill", {" ", "nova@example.org", "      ", "      "}, Check::Passed},
      {"emailBeforeLength", {"Nova", "nova@example", "123", "123"}, Check::EmailInvalid},
      {"blankEmail", {"Nova", "   ", "123456", "123456"}, Check::EmailInvalid},
      {"fiveAgreeing", {"Nova", "nova@example.org", "12345", "12345"}, Check::PasswordTooShort},
      {"shortConfirmation",
       {"Nova", "nova@example.org", "123456", "12345"},
       Check::PasswordTooShort},
      {"case", {"Nova", "nova@example.org", "abcdef", "ABCDEF"}, Check::PasswordMismatch},
      {"sixAgreeing", {"Nova", "nova@example.org", "123456", "123456"}, Check::Passed},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(NewAccount::check(c.fields), c.check) << c.name;
    // filled() has to agree with check(): it is true for a row that fails a later rule, such as
    // fiveAgreeing, and false just for Incomplete.
    EXPECT_EQ(NewAccount::filled(c.fields), c.check != Check::Incomplete) << c.name;
  }
  EXPECT_EQ(NewAccount::messageKey(Check::EmailInvalid), "Error_Email_Invalid");
  EXPECT_EQ(NewAccount::messageKey(Check::PasswordTooShort), "Error_Password_Characters");
  EXPECT_EQ(NewAccount::messageKey(Check::PasswordMismatch), "Error_Confirm_Password");
}

TEST_F(AccountRequests, NewAccountIsCreatedOnceThenExists) {
  // The values hold the characters that would break a query string if sent raw: a letter outside
  // ASCII, a blank, a plus, an ampersand and an equals sign.
  const NewAccount::Fields f{QString::fromUtf8("Zé Nova"), "ze+1@example.org", "p&ss=word",
                             "p&ss=word"};
  EXPECT_EQ(NewAccount::read(Module_Online::Pedir(NewAccount::request(f))),
            NewAccount::Outcome::Created);
  // Escaping works on UTF-8 bytes, so é becomes %C3%A9. The plus must go out as %2B, since form
  // decoding turns a bare plus into a blank, and a raw ampersand would end the password early.
  EXPECT_EQ(peer->lastPath(), "/lumavox/criar.asp?Utilizador=Z%C3%A9%20Nova&Senha=p%26ss%3Dword"
                              "&Email=ze%2B1%40example.org");
  // The stored account shows that the escaped values decode to the originals, which the path alone
  // cannot prove.
  const QJsonObject account = peer->state()["accounts"][QString::fromUtf8("Zé Nova")].toObject();
  EXPECT_EQ(account["senha"].toString(), "p&ss=word");
  EXPECT_EQ(account["email"].toString(), "ze+1@example.org");
  // The identical request is repeated on purpose: the peer keeps the account from the first one,
  // so the answer changes from Created to UserExists.
  EXPECT_EQ(NewAccount::read(Module_Online::Pedir(NewAccount::request(f))),
            NewAccount::Outcome::UserExists);
}

TEST_F(AccountRequests, NewAccountAnswerTable) {
  using Outcome = NewAccount::Outcome;
  struct Case {
    const char *name;
    int status;
    QString body;
    Outcome outcome;
  };
  // Existe is recognised before the status is looked at, so it counts even with 500. Success needs
  // both status 200 and the exact lower-case word; a leading blank or a capital gives Nothing,
  // which is kept apart from Failed, the result when no answer came.
  const std::vector<Case> cases = {
      {"existe", 200, "Existe", Outcome::UserExists},
      {"existeBeforeStatus", 500, "Existe", Outcome::UserExists},
      {"sucesso", 200, "sucesso", Outcome::Created},
      {"leadingBlank", 200, " sucesso", Outcome::Nothing},
      {"capital", 200, "Sucesso", Outcome::Nothing},
      {"false", 200, "false", Outcome::Nothing},
      {"sucessoWith500", 500, "sucesso", Outcome::Nothing},
      {"httpError", 200, "HTTP Error 404", Outcome::Nothing},
  };
  const NewAccount::Fields f{"Nova", "nova@example.org", "123456", "123456"};
  for (const Case &c : cases) {
    peer->override("/lumavox/criar.asp", c.status, c.body);
    EXPECT_EQ(NewAccount::read(Module_Online::Pedir(NewAccount::request(f))), c.outcome) << c.name;
  }
  // This has to follow the table, whose rows need a service that answers.
  unreachable();
  EXPECT_EQ(NewAccount::read(Module_Online::Pedir(NewAccount::request(f), false)), Outcome::Failed);
  EXPECT_TRUE(messages.empty());
}

TEST(SupportChecks, FilledOnceBlanksAreCut) {
  struct Case {
    Support::Fields fields;
    bool filled;
  };
  // Blanks are cut before the test but line breaks are not, so a message of two line breaks counts
  // as filled while one of two blanks does not.
  const std::vector<Case> cases = {
      {{"a@b.pt", "Outro", "Olá"}, true},      {{"   ", "Outro", "Olá"}, false},
      {{"a@b.pt", "", "Olá"}, false},          {{"a@b.pt", "Outro", "  "}, false},
      {{"a@b.pt", "Outro", "\r\n\r\n"}, true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Support::filled(c.fields), c.filled) << c.fields.mensagem.toStdString();
  }
}

TEST_F(AccountRequests, SupportMessageArrivesUnchanged) {
  const Support::Fields f{"ana@example.org", QString::fromUtf8("Sugestão"),
                          "100% & more = \"better\"\r\nline two"};
  EXPECT_TRUE(Support::accepted(Module_Online::Pedir(Support::request(f))));
  EXPECT_TRUE(peer->lastPath().startsWith("/suporte/enviarmensagem.asp?Email=ana%40example.org&"));
  const QJsonArray support = peer->state()["support"].toArray();
  ASSERT_EQ(support.size(), 1);
  EXPECT_EQ(support[0]["Email"].toString(), f.email);
  // The chosen subject arrives with the program's name put in front, whereas the address and the
  // message must arrive unchanged, including the line break inside the message.
  EXPECT_EQ(support[0]["Assunto"].toString(), QString::fromUtf8("Lumavox - Sugestão"));
  EXPECT_EQ(support[0]["Mensagem"].toString(), f.mensagem);

  // Acceptance compares the whole body: a capital letter or a trailing line break is enough to
  // refuse it.
  for (const QString &body : {QString("false"), QString("Sucesso"), QString("sucesso\r\n")}) {
    peer->override("/suporte/enviarmensagem.asp", 200, body);
    EXPECT_FALSE(Support::accepted(Module_Online::Pedir(Support::request(f))))
        << body.toStdString();
  }
  peer->override("/suporte/enviarmensagem.asp", 500, "sucesso");
  EXPECT_FALSE(Support::accepted(Module_Online::Pedir(Support::request(f))));
}

TEST_F(AccountRequests, ProfileUpdateSendsItsKeysInOrder) {
  using Check = Profile::ProfileCheck;
  EXPECT_EQ(Profile::checkProfile(""), Check::EmailRequired);
  EXPECT_EQ(Profile::checkProfile("a@@b.pt"), Check::EmailInvalid);
  EXPECT_EQ(Profile::checkProfile("a@b.pt"), Check::Passed);
  EXPECT_EQ(Profile::messageKey(Check::EmailRequired), "Error_TextBox_Required");

  // Day and year hold values that are no numbers, to show that they are passed on as typed and not
  // checked here. Foto is left unset.
  Profile::Profile p;
  p.utilizador = "Bruno";
  p.email = "b@example.org";
  p.male = false;
  p.dia = "x";
  p.mes = "";
  p.ano = "19 8";
  p.pais = QString::fromUtf8("São Tomé");
  p.nome = "Bruno & Lima";
  p.servidor = "s";
  p.usuario = "u";
  p.senha2 = "c=2";
  p.perfil = "Privado";
  ASSERT_TRUE(Profile::accepted(Module_Online::Pedir(Profile::profileRequest(p))));
  // The whole path is compared, so the order of the keys is fixed too. A field without a value
  // keeps its key, as Mes and Foto show, instead of being dropped.
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/actualizarconta.asp?Utilizador=Bruno&Email=b%40example.org&Genero=F&Dia=x"
            "&Mes=&Ano=19%208&Pais=S%C3%A3o%20Tom%C3%A9&Nome=Bruno%20%26%20Lima&Foto=&Servidor=s"
            "&Usuario=u&Senha2=c%3D2&Perfil=Privado");
  const QJsonObject bruno = peer->state()["accounts"]["Bruno"].toObject();
  EXPECT_EQ(bruno["genero"].toString(), "F");
  EXPECT_EQ(bruno["nome"].toString(), "Bruno & Lima");
  p.male = true;
  Module_Online::Pedir(Profile::profileRequest(p));
  EXPECT_TRUE(peer->lastPath().contains("&Genero=M&"));

  peer->override("/lumavox/actualizarconta.asp", 500, "sucesso");
  EXPECT_FALSE(Profile::accepted(Module_Online::Pedir(Profile::profileRequest(p))));
}

TEST(ProfilePasswordChecks, CaseTable) {
  using Check = Profile::PasswordCheck;
  struct Case {
    const char *name;
    Profile::Passwords p;
    Check check;
  };
  const QString session = "Segredo1";
  // The current password is compared before the new one is examined, and with regard to case.
  // Length again goes before equality: 12345 against 123456 gives TooShort, not Mismatch. Three
  // empty boxes are a case of their own, apart from a form filled in part.
  const std::vector<Case> cases = {
      {"allEmpty", {"", "", ""}, Check::Empty},
      {"emptyCurrent", {"", "novasenha", "novasenha"}, Check::Incomplete},
      {"emptyConfirmation", {"Segredo1", "novasenha", ""}, Check::Incomplete},
      {"otherCase", {"segredo1", "novasenha", "novasenha"}, Check::WrongCurrent},
      {"shortBeforeMismatch", {"Segredo1", "12345", "123456"}, Check::TooShort},
      {"shortConfirmation", {"Segredo1", "123456", "1234"}, Check::TooShort},
      {"mismatch", {"Segredo1", "123456", "123457"}, Check::Mismatch},
      {"passed", {"Segredo1", "123456", "123456"}, Check::Passed},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Profile::checkPassword(c.p, session), c.check) << c.name;
  }
  EXPECT_EQ(Profile::messageKey(Check::Incomplete), "Error_TextBox_Required");
  EXPECT_EQ(Profile::messageKey(Check::Empty), "");
  // The result is a zero-based position in the order current, new, confirmation, and the first gap
  // wins when there are two.
  EXPECT_EQ(Profile::firstEmpty({"a", "", ""}), 1);
  EXPECT_EQ(Profile::firstEmpty({"", "b", ""}), 0);
  EXPECT_EQ(Profile::firstEmpty({"a", "b", ""}), 2);
  EXPECT_EQ(Profile::messageKey(Check::WrongCurrent), "Error_Current_Password");
  EXPECT_EQ(Profile::messageKey(Check::TooShort), "Error_Password_Characters");
  EXPECT_EQ(Profile::messageKey(Check::Mismatch), "Error_Confirm_Password");
}

TEST_F(AccountRequests, PasswordChangeTakesEffectAtTheService) {
  ASSERT_TRUE(
      Profile::accepted(Module_Online::Pedir(Profile::passwordRequest("Carla", "nova & senha"))));
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/actualizarsenha.asp?utilizador=Carla&Senha=nova%20%26%20senha");
  namespace Login = Account::Login;
  // Logging in with both passwords proves that the change reached the stored account: the old one
  // must stop working as well as the new one start.
  EXPECT_EQ(Login::read(Module_Online::Pedir(Login::request("Carla", "segredo3"))).outcome,
            Login::Outcome::Refused);
  EXPECT_EQ(Login::read(Module_Online::Pedir(Login::request("Carla", "nova & senha"))).outcome,
            Login::Outcome::Accepted);
}

} // namespace

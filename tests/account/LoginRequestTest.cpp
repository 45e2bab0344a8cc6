/*
 * Checks the log-in below the window: the request sent, the reading of the answer, the remembered
 * name, the action replayed after a log-in and the capitalising of names. A log-in here runs
 * through Login::request, Module_Online::Pedir and Login::read, which turns the result into an
 * outcome and a user record. The outcomes are kept apart because the window treats them
 * differently: Refused shows its error band, Ignored changes nothing and Failed gives a connection
 * message. The settings, action and capital letter tests need no service.
 */
#include "ServiceFixture.h"
#include "account/Login.h"
#include "account/ProperCase.h"
#include "platform/net/NetError.h"
#include "platform/net/TrustedCertificates.h"

#include <QJsonObject>

namespace {

using Account::Login::Outcome;
namespace Login = Account::Login;

class LoginRequest : public ServiceFixture {
protected:
  // Pedir gets false as its second argument, and the tests that use this helper go on to expect no
  // message, even after a failure.
  Login::Answer logIn(const QString &user, const QString &password) {
    return Login::read(Module_Online::Pedir(Login::request(user, password), false));
  }
};

TEST_F(LoginRequest, AnAcceptedAnswerGivesTheWholeRecord) {
  const Login::Answer a = logIn("Ana", "segredo1");
  ASSERT_EQ(a.outcome, Outcome::Accepted);
  EXPECT_EQ(peer->lastPath(), "/lumavox/contas.asp?utilizador=Ana&senha=segredo1");
  EXPECT_EQ(peer->lastHeader("content-type"), "text/XML");
  const Login::UserRecord &u = a.record;
  EXPECT_EQ(QStringList({u.utilizador, u.genero, u.nome, u.email, u.dia, u.mes, u.ano, u.pais,
                         u.perfil, u.servidor, u.usuario, u.senha2}),
            QStringList({"Ana", "F", "Ana Sousa", "ana@example.org", "5", "3", "1977", "Portugal",
                         "Publico", "smtp.example.org", "ana", "correio"}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoginRequest, AnswerTable) {
  struct Case {
    const char *name;
    int status;
    QString body;
    Outcome outcome;
  };
  const QString ana = "<?xml version=\"1.0\"?><dados><utilizador>Ana</utilizador>"
                      "<genero>F</genero><pais>Portugal</pais></dados>";
  // The rows fix the order of the tests. The word false refuses whatever the status; after that a
  // status of 500 or a text starting with HTTP Error is Ignored, even when a complete record
  // follows in the body. What is left must be XML with the root dados and a filled utilizador,
  // otherwise it is Refused.
  const std::vector<Case> cases = {
      {"refused", 200, "false", Outcome::Refused},
      {"refusedWhateverTheStatus", 500, "false", Outcome::Refused},
      {"upperCaseFalseIsNoWord", 200, "False", Outcome::Refused},
      {"httpError", 200, "HTTP Error 500: <dados><utilizador>Ana</utilizador></dados>",
       Outcome::Ignored},
      {"status500", 500, ana, Outcome::Ignored},
      {"notXml", 200, "Bem-vindo, Ana", Outcome::Refused},
      {"otherRoot", 200, "<outro><utilizador>Ana</utilizador></outro>", Outcome::Refused},
      {"noUtilizador", 200, "<dados><nome>Ana</nome></dados>", Outcome::Refused},
      {"emptyUtilizador", 200, "<dados><utilizador></utilizador></dados>", Outcome::Refused},
      {"record", 200, ana, Outcome::Accepted},
  };
  for (const Case &c : cases) {
    peer->override("/lumavox/contas.asp", c.status, c.body, 0, "text/xml");
    EXPECT_EQ(logIn("Ana", "segredo1").outcome, c.outcome) << c.name;
  }
  // A missing child reads empty, the others are kept.
  peer->override("/lumavox/contas.asp", 200, ana, 0, "text/xml");
  const Login::Answer a = logIn("Ana", "segredo1");
  EXPECT_EQ(a.record.pais, "Portugal");
  EXPECT_EQ(a.record.nome, "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoginRequest, GenderOptionAndPhoto) {
  struct Case {
    QString genero;
    bool male, femalePhoto;
  };
  // The two functions are not opposites: a lower-case m is neither the male option nor the female
  // photo, so one cannot be derived from the other.
  for (const Case &c : std::vector<Case>{
           {"M", true, false}, {"F", false, true}, {"m", false, false}, {"", false, false}}) {
    EXPECT_EQ(Login::maleOption(c.genero), c.male) << c.genero.toStdString();
    EXPECT_EQ(Login::femalePhoto(c.genero), c.femalePhoto) << c.genero.toStdString();
  }
}

TEST_F(LoginRequest, ValuesReachTheServiceExactly) {
  const QString name = QString::fromUtf8("João & Filhos=1");
  const QString password = QString::fromUtf8("pá ss&w=rd%");
  // The refusal is expected, as the service has no such account; the point is the path it
  // received. The percent sign must itself be escaped, to %25, or the service would take it for
  // the start of an escape.
  EXPECT_EQ(logIn(name, password).outcome, Outcome::Refused);
  EXPECT_EQ(peer->lastPath(), "/lumavox/contas.asp?utilizador=Jo%C3%A3o%20%26%20Filhos%3D1"
                              "&senha=p%C3%A1%20ss%26w%3Drd%25");
}

TEST_F(LoginRequest, AFailedOrSilentServiceIsAFailureWithinTheTimeOut) {
  unreachable();
  Module_Online::Resultado r = Module_Online::Pedir(Login::request("Ana", "segredo1"), false);
  EXPECT_EQ(Login::read(r).outcome, Outcome::Failed);
  EXPECT_EQ(r.Numero_Erro, Net::CannotConnect);

  // A server that accepts but stays silent has to end in the same error number as one that cannot
  // be reached, so callers need to handle just one case.
  SilentServer silent;
  setHost(QStringLiteral("http://127.0.0.1:%1").arg(silent.port()));
  setTimeout(1);
  r = Module_Online::Pedir(Login::request("Ana", "segredo1"), false);
  EXPECT_EQ(Login::read(r).outcome, Outcome::Failed);
  EXPECT_EQ(r.Numero_Erro, Net::CannotConnect);
  // The password is part of the query string, so an error text that quoted the address would
  // reveal it.
  EXPECT_FALSE(r.Descricao_Erro.contains("segredo1"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoginRequest, OverHttpsWithTheTrustedCertificate) {
  ServicePeer secure(ServicePeer::Scheme::Https);
  ASSERT_TRUE(secure.running());
  setHost(secure.host());
  // The peer's own certificate is trusted for this test alone and has to be taken back before the
  // end, as the setting is not tied to the fixture.
  ASSERT_TRUE(Net::setExtraTrustedCertificate(secure.certificate()));
  EXPECT_EQ(logIn("Bruno", "segredo2").outcome, Outcome::Accepted);
  ASSERT_TRUE(Net::setExtraTrustedCertificate(QString()));
  EXPECT_EQ(logIn("Bruno", "segredo2").outcome, Outcome::Failed);
  // The count is still one: the second log-in broke off in the TLS handshake, before the name and
  // password were sent.
  EXPECT_EQ(secure.requestCount(), 1);
}

TEST(LoginSettings, RememberedNameOnlyWhenExactlyTrue) {
  TempProgramFolder folder(true);
  const QString file = folder.settings();
  struct Case {
    const char *remember;
    bool ticked;
    QString user;
  };
  // User holds Ana in each round, so an empty name in the result shows that the stored name is
  // held back unless Remember is exactly True.
  for (const Case &c : std::vector<Case>{
           {"True", true, "Ana"}, {"true", false, ""}, {"", false, ""}, {"False", false, ""}}) {
    Module_INI::Escrever_INI("Login", "Remember", c.remember, file);
    Module_INI::Escrever_INI("Login", "User", "Ana", file);
    const Login::Remembered r = Login::readRemembered(file);
    EXPECT_EQ(r.ticked, c.ticked) << c.remember;
    EXPECT_EQ(r.user, c.user) << c.remember;
  }

  Login::writeRemembered(true, "Bruno", file);
  EXPECT_EQ(Module_INI::Ler_INI("Login", "Remember", file), "True");
  EXPECT_EQ(Module_INI::Ler_INI("Login", "User", file), "Bruno");
  Login::writeRemembered(false, "Carla", file);
  EXPECT_EQ(Module_INI::Ler_INI("Login", "Remember", file), "False");
  EXPECT_EQ(Module_INI::Ler_INI("Login", "User", file), "Bruno"); // left as it was
}

TEST(LoginPendingAction, TheValuesThatReplayAndNoOther) {
  using Kind = Login::PendingAction::Kind;
  struct Case {
    const char *value;
    Kind kind;
    int index;
  };
  // The index is the number handed to the action bar or to the online tabs, depending on the kind,
  // so 5 for one has nothing to do with 5 for the other. Matching regards case: friends opens tab
  // 12 while Friends replays nothing.
  const std::vector<Case> cases = {
      {"adicionar_my_music", Kind::ActionBar, 2},
      {"my_music", Kind::OnlineTab, 9},
      {"adicionar_link", Kind::ActionBar, 5},
      {"friends", Kind::OnlineTab, 12},
      {"my_contacts", Kind::OnlineTab, 3},
      {"my_events", Kind::OnlineTab, 4},
      {"messages", Kind::OnlineTab, 13},
      {"send_invitation", Kind::None, 0},
      {"", Kind::None, 0},
      {"Friends", Kind::None, 0},
  };
  for (const Case &c : cases) {
    const Login::PendingAction a = Login::pendingAction(c.value);
    EXPECT_EQ(a.kind, c.kind) << c.value;
    EXPECT_EQ(a.index, c.index) << c.value;
  }
}

TEST(ProperCase, EveryWordCapitalisedTheRestLowerCase) {
  struct Case {
    QString in, out;
  };
  // A word begins at the start or after a blank, a tab or a line break. An apostrophe or a hyphen
  // does not begin one, so neil and smith stay in lower case. Repeated blanks are kept as they
  // are.
  const std::vector<Case> cases = {
      {QString::fromUtf8("joão da silva"), QString::fromUtf8("João Da Silva")},
      {"PORTUGAL", "Portugal"},
      {"  two  blanks ", "  Two  Blanks "},
      {"tab\tand\r\nlines", "Tab\tAnd\r\nLines"},
      {"o'neil-smith", "O'neil-smith"},
      {"", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Account::properCase(c.in), c.out) << c.in.toStdString();
  }
}

} // namespace

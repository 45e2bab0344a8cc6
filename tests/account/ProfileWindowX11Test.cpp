// My account on a real X server (openbox), against the local service, for Ana, who is
// stored as female: the user reaches the gender options and the buttons with real keys
// and clicks (xdotool), so that the focus moves as it does for a person. Each case runs
// on a program run of its own.
#include "AccountWindowFixture.h"

#include "support/X11Desktop.h"

#include <QStyle>

#include <ostream>

namespace {

// What the user does between the click into the name field and the click on Ok. The switch in the
// Ok test has a branch for every value; the two NameTyped values share one.
enum class Steps {
  SixTabs,
  EightTabs,
  ArrowOntoMale,
  ClickOnMale,
  NameTyped,
  NameTypedThenCancel,
  PasswordTypedThenDesktopsClose
};

// The name does double duty: it is the gtest parameter name, so it has to be unique and made of
// letters, digits or underscores, and the outer test builds the inner test's name from it.
struct ProfileCase {
  const char *name;
  Steps steps;
  const char *sent; // a part of the one profile update sent by Ok; none when nothing goes
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProfileCase; without it a failure prints the struct as raw bytes.
void PrintTo(const ProfileCase &c, std::ostream *os) {
  *os << c.name;
}

// The ampersands at both ends make a fragment match whole parameters, so Genero=M cannot match a
// longer value. A name typed in small letters is expected with capitals: "maria da silva" goes out
// as Maria%20Da%20Silva.
const ProfileCase kCases[] = {
    {"SixTabs", Steps::SixTabs, nullptr},
    {"EightTabs", Steps::EightTabs, nullptr},
    {"ArrowOntoMale", Steps::ArrowOntoMale, "&Genero=M&"},
    {"ClickOnMale", Steps::ClickOnMale, "&Genero=M&"},
    {"NameTyped", Steps::NameTyped,
     "&Genero=F&Dia=5&Mes=3&Ano=1977&Pais=Portugal&Nome=Maria%20Da%20Silva&"},
    {"NameTypedThenCancel", Steps::NameTypedThenCancel, nullptr},
    {"PasswordTypedThenDesktopsClose", Steps::PasswordTypedThenDesktopsClose, nullptr},
};

TEST(ProfileWindowX11, KeysAndClicksOnTheDesktop) {
  if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  X11Desktop desktop;
  ASSERT_TRUE(desktop.start({}));
  for (const ProfileCase &c : kCases) {
    SCOPED_TRACE(c.name);
    // The text has to match the instantiation prefix, suite, test and parameter name below, as in
    // Desktop/ProfileWindowInner.Ok/SixTabs. A failed case is noted and the loop goes on to the
    // next.
    EXPECT_TRUE(desktop.runInner(QStringLiteral("Desktop/ProfileWindowInner.Ok/") + c.name));
  }
}

// --- Inside the desktop -------------------------------------------------------

class ProfileWindowInner : public AccountWindows,
                           public ::testing::WithParamInterface<ProfileCase> {
protected:
  void SetUp() override {
    // Skipping here also keeps gtest from running the test body, so outside the desktop these
    // cases are reported as skipped.
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside ProfileWindowX11";
    }
    AccountWindows::SetUp();
  }

  static void logIn(const QString &user, const QString &password) {
    Form_Login *login = open<Form_Login>();
    login->Text_Utilizador->setText(user);
    login->Text_Senha->setText(password);
    WindowTest::click(login->Botao_Ok);
    WindowTest::settle();
  }
  // Shown, active and where Qt takes it to be, so that a click lands where it aims.
  static ::testing::AssertionResult shownOnTheDesktop(Form_Perfil *p) {
    p->Show();
    if (waitUntil(
            [p] { return X11Tools::viewable(p) && p->isActiveWindow() && X11Tools::placed(p); })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "viewable " << X11Tools::viewable(p) << ", active " << p->isActiveWindow()
           << ", placed " << X11Tools::placed(p);
  }
  static ::testing::AssertionResult focusOn(const QWidget *w) {
    // Keys and clicks come back through the X server, so the focus is polled for; on failure the
    // message names the widget that holds it instead.
    if (waitUntil([w] { return w->hasFocus(); }, 5000)) {
      return ::testing::AssertionSuccess();
    }
    const QWidget *f = QApplication::focusWidget();
    return ::testing::AssertionFailure()
           << "the focus is on " << (f == nullptr ? "nothing" : f->objectName().toStdString())
           << ", not on " << w->objectName().toStdString();
  }
  static bool keys(const QStringList &names) {
    // One xdotool call sends the whole list, with 60 ms between keys. The window may not have
    // handled them yet when this returns, so callers wait for the effect.
    return X11Tools::xdotool(QStringList{"key", "--delay", "60"} + names);
  }
  static bool type(const QString &text) {
    return X11Tools::xdotool({"type", "--delay", "40", text});
  }
  // The middle of an option's caption, right of the picture that covers its mark.
  static QPoint onCaption(const OptionButton *o) {
    // The caption starts after the mark and its spacing. With a mark of 16, a spacing of 6 and a
    // caption 40 wide, x is 22 + 20 = 42.
    const int mark = o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, o) +
                     o->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, o);
    return QPoint(mark + o->fontMetrics().horizontalAdvance(o->Caption()) / 2, o->height() / 2);
  }
};

TEST_P(ProfileWindowInner, Ok) {
  const ProfileCase &c = GetParam();
  // Behind it another window of the program, as the main window is.
  QWidget behind;
  behind.setGeometry(100, 100, 900, 700);
  behind.show();
  logIn("Ana", "segredo1");
  ASSERT_TRUE(Form_Perfil::exists());
  Form_Perfil *p = Form_Perfil::instance();
  ASSERT_TRUE(p->Opcao_Feminino->Value());
  ASSERT_TRUE(shownOnTheDesktop(p));
  ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Text_Nome->editor()));
  ASSERT_TRUE(focusOn(p->Text_Nome->editor()));
  // Taken after the log-in, so that mid(before) below holds just the requests made by the steps
  // and by Ok.
  const int before = peer->requestCount();

  switch (c.steps) {
  case Steps::SixTabs:
    // Tabbing onto the chosen option must leave the choice alone: this case expects no update.
    ASSERT_TRUE(keys(QStringList(6, "Tab")));
    EXPECT_TRUE(focusOn(p->Opcao_Feminino));
    break;
  case Steps::EightTabs:
    ASSERT_TRUE(keys(QStringList(8, "Tab")));
    EXPECT_TRUE(focusOn(p->Botao_Ok));
    break;
  case Steps::ArrowOntoMale:
    ASSERT_TRUE(keys(QStringList(6, "Tab")));
    ASSERT_TRUE(focusOn(p->Opcao_Feminino));
    // The arrow moves the choice along with the focus, so Ok sends Genero=M without a click on the
    // option.
    ASSERT_TRUE(keys({"Left"}));
    EXPECT_TRUE(focusOn(p->Opcao_Masculino));
    break;
  case Steps::ClickOnMale:
    ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Opcao_Masculino, onCaption(p->Opcao_Masculino)));
    EXPECT_TRUE(focusOn(p->Opcao_Masculino));
    break;
  case Steps::NameTyped:
  case Steps::NameTypedThenCancel:
    // Selects the stored name, so that the typed text replaces it.
    ASSERT_TRUE(keys({"ctrl+a"}));
    ASSERT_TRUE(type("maria da silva"));
    ASSERT_TRUE(waitUntil([p] { return p->Text_Nome->Text() == "maria da silva"; }));
    if (c.steps == Steps::NameTypedThenCancel) {
      ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Botao_Cancelar));
      ASSERT_TRUE(waitUntil([p] { return p->isHidden(); }));
      ASSERT_TRUE(shownOnTheDesktop(p));
      EXPECT_EQ(p->Text_Nome->Text(), "Ana Sousa");
    }
    break;
  case Steps::PasswordTypedThenDesktopsClose:
    ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Separador_Senha));
    ASSERT_TRUE(focusOn(p->Text_Senha_Actual->editor()));
    ASSERT_TRUE(type("segredo1"));
    ASSERT_TRUE(keys({"Tab"}));
    ASSERT_TRUE(type("nova senha"));
    ASSERT_TRUE(keys({"Tab"}));
    ASSERT_TRUE(type("nova senha"));
    ASSERT_TRUE(waitUntil([p] { return p->Text_Confirmar->Text() == "nova senha"; }));
    X11Tools::closeByDesktop(p);
    ASSERT_TRUE(waitUntil([p] { return p->isHidden(); }));
    ASSERT_TRUE(shownOnTheDesktop(p));
    // The joined text is empty only if all three fields are, so one check covers them.
    EXPECT_EQ(p->Text_Senha_Actual->Text() + p->Text_Nova_Senha->Text() + p->Text_Confirmar->Text(),
              "");
    ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Separador_Perfil));
    ASSERT_TRUE(waitUntil([p] { return p->profileTabSelected(); }));
    break;
  }

  ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Botao_Ok));
  ASSERT_TRUE(waitUntil([p] { return p->isHidden(); }))
      << "requests: " << peer->requestPaths().mid(before).join(' ').toStdString();
  const QStringList sent = peer->requestPaths().mid(before);
  const QJsonValue ana = peer->state()["accounts"]["Ana"];
  if (c.sent == nullptr) {
    EXPECT_EQ(sent, QStringList()) << "nothing goes";
    EXPECT_EQ(ana["genero"].toString(), "F");
    EXPECT_EQ(ana["nome"].toString(), "Ana Sousa");
  } else {
    // Fatal, because sent[0] is read next.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("/lumavox/actualizarconta.asp?") && sent[0].contains(c.sent))
        << sent[0].toStdString();
  }
  EXPECT_EQ(ana["senha"].toString(), "segredo1");
  // The password stored still logs in.
  closeAll();
  // The windows are closed first, as otherwise Form_Perfil::exists() could still be true from the
  // first log-in.
  logIn("Ana", "segredo1");
  EXPECT_TRUE(Form_Perfil::exists());
}

INSTANTIATE_TEST_SUITE_P(Desktop, ProfileWindowInner, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProfileCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace

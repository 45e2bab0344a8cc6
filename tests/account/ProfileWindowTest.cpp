/*
 * Runs the Form_Perfil window through log-in, editing on its two tabs and leaving, and checks what
 * reached the service. The tests log in through Form_Login, change boxes directly, leave by a
 * chosen route and then compare the peer's requests, the message boxes, the window's state and the
 * stored account. The window is hidden on leaving, not destroyed, so the same pointer is used
 * again after reopening. The rule behind most cases is a baseline of what was last loaded or sent:
 * Ok sends what differs from it, Cancel returns to it, and an accepted Update moves it. Table
 * cases close the windows and reset the peer before logging in again, so edits do not leak from
 * one case to the next.
 */
#include "AccountWindowFixture.h"
#include "core/LanguageRefresh.h"

#include <QJsonObject>

namespace {

using WindowTest::click;
using WindowTest::key;

class ProfileWindow : public AccountWindows {
protected:
  // Logs Bruno in through the log-in window and shows the profile window.
  Form_Perfil *logInAndShow(const QString &user = "Bruno", const QString &password = "segredo2") {
    Form_Login *login = open<Form_Login>();
    login->Text_Utilizador->setText(user);
    login->Text_Senha->setText(password);
    click(login->Botao_Ok);
    WindowTest::settle();
    // The log-in itself makes the profile window; the open that follows brings it up for the test.
    EXPECT_TRUE(Form_Perfil::exists());
    return open<Form_Perfil>();
  }
  // Sets the boxes without selecting the password tab or moving the focus; callers that need
  // either do it themselves.
  void passwords(Form_Perfil *p, const QString &actual, const QString &nova,
                 const QString &confirmar) {
    p->Text_Senha_Actual->setText(actual);
    p->Text_Nova_Senha->setText(nova);
    p->Text_Confirmar->setText(confirmar);
  }

  // How the user leaves the window.
  enum class Leave {
    OkPicture,
    OkCaption,
    EnterOnOk,
    Cancel,
    CancelCaption,
    Escape,
    CloseButton,
    WindowManagerClose
  };
  // Static and free of checks, so a table row can name its route as plain data. The routes fall
  // into two groups: the first three confirm, the others cancel.
  static void leave(Form_Perfil *p, Leave how) {
    switch (how) {
    case Leave::OkPicture:
      click(p->Botao_Ok);
      break;
    case Leave::OkCaption:
      click(p->Label_Ok);
      break;
    case Leave::EnterOnOk:
      // Moving the focus first makes the edited box lose it before Return arrives, which is when
      // names are re-cased. The click routes leave the focus where it was.
      p->Botao_Ok->setFocus();
      key(p->Botao_Ok, Qt::Key_Return);
      break;
    case Leave::Cancel:
      click(p->Botao_Cancelar);
      break;
    case Leave::CancelCaption:
      click(p->Label_Cancelar);
      break;
    case Leave::Escape:
      // Escape goes to the widget holding the focus, as a real key press would, and to the window
      // itself when there is none.
      key(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : p, Qt::Key_Escape);
      break;
    case Leave::CloseButton:
      click(p->Botao_Fechar);
      break;
    case Leave::WindowManagerClose:
      p->close(); // the close event a window manager's close brings
      break;
    }
  }

  // Bruno logs in afresh for each case, edits, and leaves the window.
  struct LeaveCase {
    const char *name;
    std::function<void(Form_Perfil *)> edit;
    // The route taken once `edit` has run; `edit` may also click Update, Cancel or a tab before
    // that.
    Leave how;
    QStringList sent; // the pages asked for from the edit on, in order
    bool hidden;
    QStringList shown; // the message boxes' texts
    // Extra checks made after leaving. The default does nothing, so a row can stop at requests,
    // visibility and boxes.
    std::function<void(Form_Perfil *)> after = [](Form_Perfil *) {};
  };
  void run(const std::vector<LeaveCase> &cases) {
    for (const LeaveCase &c : cases) {
      SCOPED_TRACE(c.name);
      closeAll();
      // Reset before the log-in, since the previous row may have renamed Bruno, changed his
      // password or overridden a page's answer.
      peer->reset(true);
      setHost(peer->host());
      // Cleared before the log-in, so a box shown while logging in would also count against the
      // row.
      messages.clear();
      Form_Perfil *p = logInAndShow();
      // Taken after the log-in but before the edit: the log-in's requests are left out, while an
      // Update clicked inside `edit` is counted.
      const int before = peer->requestCount();
      c.edit(p);
      leave(p, c.how);
      QStringList sent;
      for (const QString &path : peer->requestPaths().mid(before)) {
        // Cuts the query and the folder, so "/lumavox/actualizarsenha.asp?utilizador=Bruno"
        // becomes "actualizarsenha.asp".
        sent << path.section('?', 0, 0).remove("/lumavox/");
      }
      EXPECT_EQ(sent, c.sent);
      // `p` is still valid here because the routes hide the window and keep it alive.
      EXPECT_EQ(p->isHidden(), c.hidden);
      QStringList shown;
      for (const Message &m : messages) {
        shown << m.text;
      }
      EXPECT_EQ(shown, c.shown);
      c.after(p);
    }
  }
  // Reads the peer's state anew on each call, so the value is the account as it stands at that
  // moment.
  QJsonValue bruno(const char *key) { return peer->state()["accounts"]["Bruno"][key]; }
};

TEST_F(ProfileWindow, LayoutFromTheSkin) {
  // No log-in here: the window is measured unshown, which is why visibility is asked with
  // isVisibleTo(p), that is, as it would be if `p` were shown.
  Form_Perfil *p = Form_Perfil::instance();
  EXPECT_EQ(p->width(), 588);
  EXPECT_NEAR(p->height(), 397, 12); // label heights follow the fonts installed
  EXPECT_EQ(p->Frame_Perfil->width(), 536);
  EXPECT_EQ(p->Frame_Perfil->geometry(), p->Frame_Senha->geometry());
  // The page's height is taken from the gender caption's designed top (229), the
  // caption is then placed by the rows above it.
  EXPECT_EQ(p->Frame_Perfil->height(), 229 + p->Label_Genero->height() + 16);
  EXPECT_EQ(p->Label_Genero->y(), 226);
  EXPECT_EQ(p->Moldura_Foto->x() - (p->Text_Nome->parentWidget()->x() + 365), 26);
  EXPECT_EQ(p->Moldura_Foto->size(), QSize(139, 138));
  // The two tabs share one pixel column: the second starts on the last column of the first.
  EXPECT_EQ(p->Separador_Senha->x(), p->Separador_Perfil->x() + p->Separador_Perfil->width() - 1);
  // The selected tab is a pixel taller than the other; after a switch the password tab measures
  // 29.
  EXPECT_EQ(p->Separador_Perfil->height(), 29);
  EXPECT_EQ(p->Separador_Senha->height(), 28);
  EXPECT_TRUE(p->Frame_Perfil->isVisibleTo(p));
  EXPECT_FALSE(p->Frame_Senha->isVisibleTo(p));
  // Right-aligned in the bar before the bar is made a pixel narrower.
  EXPECT_EQ(p->Botao_Cancelar->x() + 96 + p->Botao_Cancelar->y(), p->Frame_Botoes->width() + 1);
  // The buttons are laid out from right to left: the same x + 96 + y that takes Cancel to the
  // bar's edge takes Ok to Cancel's left side, and Update to Ok's.
  EXPECT_EQ(p->Botao_Ok->x() + 96 + p->Botao_Ok->y(), p->Botao_Cancelar->x());
  EXPECT_EQ(p->Botao_Actualizar->x() + 96 + p->Botao_Actualizar->y(), p->Botao_Ok->x());
  // A new window: empty fields, the male option and photo.
  EXPECT_EQ(p->Label_Utilizador->Caption(), "");
  EXPECT_TRUE(p->Opcao_Masculino->Value());
  EXPECT_TRUE(shows(p->Image_Foto->Picture(), "Foto_Masculino"));
  // These hidden controls are never meant to be seen in the layout. Label_Minha_Senha serves as a
  // store: after a log-in its caption is the password that the current-password box is checked
  // against.
  EXPECT_TRUE(p->Label_Utilizador->isHidden());
  EXPECT_TRUE(p->Label_Minha_Senha->isHidden());
  EXPECT_TRUE(p->Text_Password->isHidden());
}

TEST_F(ProfileWindow, ProfileUpdateChecksThenSendsEveryKeyInOrder) {
  Form_Perfil *p = logInAndShow();
  p->Text_Email->setText("");
  click(p->Botao_Actualizar);
  EXPECT_EQ(p->Erro.Label_Erro->Caption(), text("Message", "Error_TextBox_Required"));
  p->Text_Email->setText("b@@example.org");
  // Clicked through the caption this time, so both the picture and its label are shown to start
  // the update.
  click(p->Label_Actualizar);
  EXPECT_EQ(p->Erro.Label_Erro->Caption(), text("Message", "Error_Email_Invalid"));
  EXPECT_TRUE(p->Erro.shown());
  // Counted after the two refused attempts, so the difference below belongs to the one valid
  // update.
  const int before = peer->requestCount();

  p->Text_Email->setText("b@example.org");
  p->Text_Nome->SetFocus();
  // Set while the name has the focus, so moving to the country turns it into "Bruno De Lima"; the
  // country is re-cased the same way when the day box takes over.
  p->Text_Nome->setText("bruno de LIMA");
  p->Text_Pais->SetFocus(); // the name takes Proper Case
  p->Text_Pais->setText(QString::fromUtf8("SÃO TOMÉ"));
  p->Text_Dia->SetFocus();
  p->Text_Dia->setText("123"); // at most two
  // Choosing the gender also swaps the placeholder photo.
  click(p->Pic_Feminino);
  EXPECT_TRUE(p->Opcao_Feminino->Value());
  EXPECT_TRUE(shows(p->Image_Foto->Picture(), "Foto_Feminino"));
  click(p->Botao_Actualizar);
  EXPECT_FALSE(p->Erro.shown());
  EXPECT_EQ(peer->requestCount(), before + 1);
  // The whole path is compared, which fixes the order of the keys and that empty ones are still
  // sent. Text is percent-encoded as UTF-8, "ã" giving %C3%A3 and a blank %20. The day is "123"
  // cut to 12, while month and year were not touched by the test.
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/actualizarconta.asp?Utilizador=Bruno&Email=b%40example.org&Genero=F&Dia=12"
            "&Mes=7&Ano=1980&Pais=S%C3%A3o%20Tom%C3%A9&Nome=Bruno%20De%20Lima&Foto=&Servidor="
            "&Usuario=&Senha2=&Perfil=Privado");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(messages[0].text, text("Message", "Info_Profile_Update"));
  EXPECT_TRUE(p->isVisible()); // the window stays open

  // Cancel hides without sending and puts back what was sent.
  p->Text_Nome->setText("Outro");
  // The name returns to "Bruno De Lima", the value just sent, and not to the one loaded at log-in:
  // the accepted Update has become the new baseline.
  click(p->Botao_Cancelar);
  EXPECT_TRUE(p->isHidden());
  EXPECT_EQ(peer->requestCount(), before + 1);
  open<Form_Perfil>();
  EXPECT_EQ(p->Text_Nome->Text(), "Bruno De Lima");
}

TEST_F(ProfileWindow, OkSendsTheProfileEditsNotYetSent) {
  // Sets the text without touching the focus, so the name is sent as written here.
  const auto rename = [](Form_Perfil *p) { p->Text_Nome->setText("Bruno Lima Costa"); };
  const auto taken = [this](Form_Perfil *) {
    EXPECT_EQ(bruno("nome").toString(), "Bruno Lima Costa");
  };
  // For attempts that fail: the user's text stays in the box for another try while the account
  // keeps the old name.
  const auto kept = [this](Form_Perfil *p) {
    EXPECT_EQ(p->Text_Nome->Text(), "Bruno Lima Costa");
    EXPECT_EQ(bruno("nome").toString(), "Bruno Lima");
  };
  // For cancelled edits: box and account both hold the loaded name.
  const auto putBack = [this](Form_Perfil *p) {
    EXPECT_EQ(p->Text_Nome->Text(), "Bruno Lima");
    EXPECT_EQ(bruno("nome").toString(), "Bruno Lima");
  };
  const QStringList update = {"actualizarconta.asp"};
  const QStringList updated = {text("Message", "Info_Profile_Update")};
  // Rows read: name, edit, route, pages requested, hidden afterwards, boxes shown, further checks.
  run({
      {"okPicture", rename, Leave::OkPicture, update, true, updated, taken},
      {"okCaption", rename, Leave::OkCaption, update, true, updated, taken},
      {"enterOnOk", rename, Leave::EnterOnOk, update, true, updated, taken},
      {"cancel", rename, Leave::Cancel, {}, true, {}, putBack},
      {"escape", rename, Leave::Escape, {}, true, {}, putBack},
      {"closeButton", rename, Leave::CloseButton, {}, true, {}, putBack},
      {"windowManagerClose", rename, Leave::WindowManagerClose, {}, true, {}, putBack},
      {"unchanged", [](Form_Perfil *) {}, Leave::OkPicture, {}, true, {}},
      {"editedBack",
       [](Form_Perfil *p) {
         // Changed and then restored to the loaded name, so nothing is sent: what counts is the
         // difference in value, not that typing took place.
         p->Text_Nome->setText("Outro");
         p->Text_Nome->setText("Bruno Lima");
       },
       Leave::OkPicture,
       {},
       true,
       {}},
      {"gender", [](Form_Perfil *p) { click(p->Pic_Feminino); }, Leave::OkPicture, update, true,
       updated, [this](Form_Perfil *) { EXPECT_EQ(bruno("genero").toString(), "F"); }},
      {"refused",
       [&](Form_Perfil *p) {
         // Overridden inside the edit because the peer is reset before it. The request does go
         // out, but an answer of "erro" brings no box and leaves the window open.
         peer->override("/lumavox/actualizarconta.asp", 200, "erro");
         rename(p);
       },
       Leave::OkPicture,
       update,
       false,
       {},
       kept},
      {"emailCheck",
       [](Form_Perfil *p) { p->Text_Email->setText("b@@example.org"); },
       Leave::OkPicture,
       {},
       false,
       {},
       [this](Form_Perfil *p) {
         // The failed check keeps Ok from sending or closing, and the faulty address stays in its
         // box to be corrected.
         EXPECT_EQ(p->Erro.Label_Erro->Caption(), text("Message", "Error_Email_Invalid"));
         EXPECT_TRUE(p->Erro.shown());
         EXPECT_EQ(p->Text_Email->Text(), "b@@example.org");
       }},
      {"noConnection",
       [&](Form_Perfil *p) {
         // Cut off only now, since the log-in needs the service. The expected page list is empty
         // because the peer receives nothing.
         rename(p);
         unreachable();
       },
       Leave::OkPicture,
       {},
       false,
       {connectMessage()},
       [](Form_Perfil *p) { EXPECT_EQ(p->Text_Nome->Text(), "Bruno Lima Costa"); }},
      // Update took the edit: Ok has nothing more to send.
      {"afterUpdate",
       [&](Form_Perfil *p) {
         // The one request and one box expected for this row come from this Update; a second send
         // by Ok would make two of each.
         rename(p);
         click(p->Botao_Actualizar);
       },
       Leave::OkPicture, update, true, updated, taken},
      // What was cancelled is not sent when the window opens again.
      {"cancelledThenReopened",
       [&](Form_Perfil *p) {
         // Hidden by Cancel and shown again within the edit, so the Ok that follows must find
         // nothing different from the baseline.
         rename(p);
         click(p->Botao_Cancelar);
         open<Form_Perfil>();
       },
       Leave::OkPicture,
       {},
       true,
       {},
       putBack},
  });
}

TEST_F(ProfileWindow, OkSendsThePasswordChangeNotYetSent) {
  // Returns the edit instead of making it. The texts are captured by value, because the row runs
  // it long after this call has ended.
  const auto onTab = [this](const QString &actual, const QString &nova, const QString &confirmar) {
    return [=, this](Form_Perfil *p) {
      click(p->Separador_Senha);
      passwords(p, actual, nova, confirmar);
    };
  };
  // An accepted change must reach both the account and the hidden label, or the next change would
  // be checked against the old password.
  const auto changed = [this](Form_Perfil *p) {
    EXPECT_EQ(p->Label_Minha_Senha->Caption(), "nova senha");
    EXPECT_EQ(bruno("senha").toString(), "nova senha");
  };
  const QStringList change = {"actualizarsenha.asp"};
  const QStringList told = {text("Message", "Info_Password_Changed")};
  run({
      {"ok", onTab("segredo2", "nova senha", "nova senha"), Leave::OkPicture, change, true, told,
       changed},
      // Ok tells an unfinished change in the tab's strip and stays.
      {"incomplete",
       onTab("segredo2", "nova senha", ""),
       Leave::OkPicture,
       {},
       false,
       {},
       [this](Form_Perfil *p) {
         // What was typed is kept, and the focus goes to the box still empty: the confirmation
         // here, the current password in the next row.
         EXPECT_EQ(p->Text_Nova_Senha->Text(), "nova senha");
         EXPECT_TRUE(p->Erro2.shown());
         EXPECT_EQ(p->Erro2.Label_Erro->Caption(), text("Message", "Error_TextBox_Required"));
         EXPECT_TRUE(p->Text_Confirmar->editor()->hasFocus());
       }},
      {"incompleteFromProfileTab",
       [&](Form_Perfil *p) {
         // The edit is built and run at once, then the profile tab is selected, so Ok has to find
         // the unfinished change on a tab that is not on show.
         onTab("", "nova senha", "nova senha")(p);
         click(p->Separador_Perfil);
       },
       Leave::OkCaption,
       {},
       false,
       {},
       [this](Form_Perfil *p) {
         // The password tab is brought forward; its strip and the focused box would otherwise be
         // out of sight.
         EXPECT_TRUE(p->Frame_Senha->isVisible());
         EXPECT_EQ(p->Erro2.Label_Erro->Caption(), text("Message", "Error_TextBox_Required"));
         EXPECT_TRUE(p->Text_Senha_Actual->editor()->hasFocus());
       }},
      // Sent from the profile tab, the check shows its strip on the password tab.
      {"wrongCurrentFromProfileTab",
       [&](Form_Perfil *p) {
         // Differs from "segredo2" in case alone. The comparison is made in the window, so no
         // request is expected.
         onTab("SEGREDO2", "nova senha", "nova senha")(p);
         click(p->Separador_Perfil);
       },
       Leave::OkPicture,
       {},
       false,
       {},
       [this](Form_Perfil *p) {
         EXPECT_EQ(p->Erro2.Label_Erro->Caption(), text("Message", "Error_Current_Password"));
         EXPECT_TRUE(p->Frame_Senha->isVisible());
         EXPECT_EQ(p->Label_Minha_Senha->Caption(), "segredo2");
       }},
      // Update took the change: Ok has nothing more to send, and boxes emptied
      // after it ask for nothing.
      {"afterUpdate",
       [&](Form_Perfil *p) {
         onTab("segredo2", "nova senha", "nova senha")(p);
         click(p->Botao_Actualizar);
       },
       Leave::OkPicture, change, true, told, changed},
      {"emptiedAfterUpdate",
       [&](Form_Perfil *p) {
         onTab("segredo2", "nova senha", "nova senha")(p);
         click(p->Botao_Actualizar);
         // All three boxes empty means no change is asked for, unlike one or two empty boxes,
         // which count as an unfinished one.
         passwords(p, "", "", "");
       },
       Leave::OkPicture, change, true, told, changed},
      // Both tabs' edits go, the one on show first; the tab stays selected.
      {"bothTabs",
       [&](Form_Perfil *p) {
         // Both edits are pending when Ok is clicked with the profile tab selected, hence
         // actualizarconta.asp comes before actualizarsenha.asp, and the boxes follow the same
         // order.
         onTab("segredo2", "nova senha", "nova senha")(p);
         click(p->Separador_Perfil);
         p->Text_Nome->setText("Bruno Lima Costa");
       },
       Leave::OkPicture,
       {"actualizarconta.asp", "actualizarsenha.asp"},
       true,
       {text("Message", "Info_Profile_Update"), text("Message", "Info_Password_Changed")},
       [&](Form_Perfil *p) {
         changed(p);
         EXPECT_EQ(bruno("nome").toString(), "Bruno Lima Costa");
         EXPECT_TRUE(p->profileTabSelected());
       }},
  });
}

// Cancel, its caption, Esc, the close picture and a close from outside put both tabs back to
// what was last loaded or sent: the window shows it again when reopened, a later Update and
// Ok send nothing of what was cancelled, and the old password still logs in.
TEST_F(ProfileWindow, CancelPutsBothTabsBackToWhatWasLoadedOrSent) {
  // Takes the editable values of both tabs, with the gender reduced to a letter, so a single
  // comparison covers a partial put-back on either tab.
  const auto fields = [](Form_Perfil *p) {
    return QStringList{p->Text_Nome->Text(),
                       p->Text_Email->Text(),
                       p->Text_Dia->Text(),
                       p->Text_Mes->Text(),
                       p->Text_Ano->Text(),
                       p->Text_Pais->Text(),
                       p->Opcao_Masculino->Value() ? "M" : "F",
                       p->Text_Senha_Actual->Text(),
                       p->Text_Nova_Senha->Text(),
                       p->Text_Confirmar->Text()};
  };
  struct Case {
    const char *name;
    Leave how;
    bool updatedFirst; // a name sent by Update before the edits
  };
  const std::vector<Case> cases = {
      {"cancel", Leave::Cancel, false},
      {"cancelCaption", Leave::CancelCaption, false},
      {"escape", Leave::Escape, false},
      {"closeButton", Leave::CloseButton, false},
      {"windowManagerClose", Leave::WindowManagerClose, false},
      {"afterAnUpdate", Leave::Cancel, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    closeAll();
    peer->reset(true);
    Form_Perfil *p = logInAndShow();
    if (c.updatedFirst) {
      p->Text_Nome->setText("Bruno Costa");
      // Moves the baseline before the edits: the name to return to in this case is "Bruno Costa",
      // not the loaded one.
      click(p->Botao_Actualizar);
      ASSERT_EQ(bruno("nome").toString(), "Bruno Costa");
    }
    // Taken after the optional Update, as are the cleared messages and the request count below, so
    // they describe the state Cancel has to restore.
    const QStringList kept = fields(p);
    messages.clear();
    const int before = peer->requestCount();

    // Several kinds of edit follow on both tabs: text, a numeric box, the gender picture and a
    // complete, valid password change that Ok would have sent.
    p->Text_Nome->SetFocus();
    p->Text_Nome->setText("Outro Nome");
    p->Text_Email->setText("outro@example.org");
    p->Text_Dia->setText("31");
    p->Text_Pais->setText("Chile");
    click(p->Pic_Feminino);
    click(p->Separador_Senha);
    passwords(p, "segredo2", "nova senha", "nova senha");
    // Leaves the focus in a box of the password tab, where Escape is sent when that route is used.
    p->Text_Confirmar->SetFocus();
    leave(p, c.how);
    EXPECT_TRUE(p->isHidden());

    open<Form_Perfil>();
    EXPECT_EQ(fields(p), kept);
    // The pictures are checked apart from the option's value, since they have to follow it back as
    // well.
    EXPECT_TRUE(shows(p->Pic_Masculino->Picture(), "Opcao_Over"));
    EXPECT_TRUE(shows(p->Image_Foto->Picture(), "Foto_Masculino"));
    // Cancel restores the values but not the selected tab. The next click on Update depends on
    // this, as it is meant for the password tab, whose boxes are now empty.
    ASSERT_FALSE(p->profileTabSelected());
    click(p->Botao_Actualizar);
    click(p->Separador_Perfil);
    // Ok then covers the profile side; together with Update above it must leave the request count
    // where it was before the edits.
    click(p->Botao_Ok);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(peer->requestCount(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(bruno("senha").toString(), "segredo2");
    EXPECT_EQ(bruno("genero").toString(), "M");

    // Starts again from a new log-in, showing that the old password is still accepted by the
    // service and not merely shown by the window.
    closeAll();
    logInAndShow("Bruno", "segredo2");
    ASSERT_TRUE(Form_Perfil::exists());
    EXPECT_EQ(Form_Perfil::instance()->Label_Utilizador->Caption(), "Bruno");
  }
}

// The window re-cases the name and the country as they lose the focus. That alone is no
// edit: Ok sends nothing for it, however the focus went; a name the user replaced goes
// re-cased. (The window's clicks here move no focus, so each case moves it as the user's
// clicks would.)
TEST_F(ProfileWindow, OkTakesTheWindowsOwnRecasingForNoChange) {
  // Chosen because re-casing alters both: "da" would become "Da" and the country starts in lower
  // case. Comparing the boxes plainly with the loaded text would take that for an edit.
  const QStringList joao = {QString::fromUtf8("João da Silva"), QString::fromUtf8("côte d'ivoire")};
  const auto toOk = [](Form_Perfil *p) { p->Botao_Ok->setFocus(); };
  // Passes through the name and the country and ends on the year, so both re-cased boxes gain and
  // lose the focus.
  const auto throughEveryBox = [](Form_Perfil *p) {
    for (TextBox *t : {p->Text_Nome, p->Text_Email, p->Text_Pais, p->Text_Ano}) {
      t->SetFocus();
    }
  };
  struct Case {
    const char *name;
    std::function<void(Form_Perfil *)> edit;
    Leave how;
    QString sent;            // the request's query from Nome on; empty: none
    QStringList stored = {}; // name and country at the service; João's when empty
  };
  const std::vector<Case> cases = {
      {"nothingTyped", toOk, Leave::OkPicture, {}},
      {"nothingTypedByTheCaption", toOk, Leave::OkCaption, {}},
      {"nothingTypedByEnter", [](Form_Perfil *) {}, Leave::EnterOnOk, {}},
      {"focusThroughEveryBox",
       [&](Form_Perfil *p) {
         throughEveryBox(p);
         toOk(p);
       },
       Leave::OkPicture,
       {}},
      {"theNameReplaced",
       [&](Form_Perfil *p) {
         // The focus is taken first so that losing it to Ok re-cases the new name, "maria da
         // silva" going out as "Maria Da Silva".
         p->Text_Nome->SetFocus();
         p->Text_Nome->setText(QString::fromUtf8("maria da silva"));
         toOk(p);
       },
       Leave::OkPicture, "Nome=Maria%20Da%20Silva&Foto="},
      {"theCountryReplaced",
       [&](Form_Perfil *p) {
         // Here the name goes along re-cased, "João Da Silva", though the user typed nothing in
         // it: re-casing alone sends nothing, but it is part of what is sent once there is a real
         // edit.
         p->Text_Pais->SetFocus();
         p->Text_Pais->setText(QString::fromUtf8("costa do marfim"));
         toOk(p);
       },
       Leave::OkPicture, "Pais=Costa%20Do%20Marfim&Nome=Jo%C3%A3o%20Da%20Silva&Foto="},
      {"otherScripts",
       [&](Form_Perfil *p) {
         // Cyrillic has upper and lower case, the Chinese characters have none, and the emoji
         // takes two QChar units. None of them may be damaged or taken for an edit.
         throughEveryBox(p);
         toOk(p);
       },
       Leave::OkPicture,
       {},
       {QString::fromUtf8("ёлка 花火 🎵"), QString::fromUtf8("россия")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList named = c.stored.isEmpty() ? joao : c.stored;
    // QJsonObject hands out copies, so the changed account has to be put back into the list, and
    // the list back into the peer.
    QJsonObject accounts = peer->state()["accounts"].toObject();
    // Hides the fixture's helper of the same name inside the loop, which is why the checks below
    // call it through `this`.
    QJsonObject bruno = accounts["Bruno"].toObject();
    bruno["nome"] = named[0];
    bruno["pais"] = named[1];
    accounts["Bruno"] = bruno;
    closeAll();
    peer->reset(true);
    // Must come after the reset, which restores the peer's own accounts, and before the log-in,
    // which loads them.
    ASSERT_TRUE(peer->replaceList("accounts", accounts));
    messages.clear();
    Form_Perfil *p = logInAndShow();
    // The box has to start with the stored spelling, not yet re-cased; otherwise the case would
    // not test a change of case at all.
    ASSERT_EQ(p->Text_Nome->Text(), named[0]);
    const int before = peer->requestCount();
    c.edit(p);
    leave(p, c.how);
    EXPECT_TRUE(p->isHidden());
    if (c.sent.isEmpty()) {
      EXPECT_EQ(peer->requestCount(), before);
      EXPECT_TRUE(messages.empty());
      // The account keeps its own spelling, so opening and confirming the window does not rewrite
      // it.
      EXPECT_EQ(this->bruno("nome").toString(), named[0]);
      EXPECT_EQ(this->bruno("pais").toString(), named[1]);
    } else {
      EXPECT_EQ(peer->requestCount(), before + 1);
      // Just a stretch of the query is compared; the full path is fixed by the update test above.
      EXPECT_TRUE(peer->lastPath().contains(c.sent)) << peer->lastPath().toStdString();
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, text("Message", "Info_Profile_Update"));
    }
  }
}

TEST_F(ProfileWindow, PasswordCaseTable) {
  // One window and one log-in serve the whole table, as a refused change must leave the current
  // password as it was.
  Form_Perfil *p = logInAndShow();
  click(p->Separador_Senha);
  ASSERT_TRUE(p->Frame_Senha->isVisible());
  EXPECT_EQ(p->Separador_Senha->height(), 29);
  struct Case {
    const char *name;
    QString actual, nova, confirmar;
    const char *message; // none: no strip
    // What the boxes hold afterwards depends on the check that failed: a missing text empties
    // nothing, a wrong current password empties all three, and a bad new password empties just the
    // new one and its confirmation.
    QStringList after;
  };
  // "shortBeforeMismatch" breaks two rules, 12345 being too short and also different from 123456,
  // and length is reported. "mismatch" has six characters on both sides and so gets as far as the
  // comparison.
  const std::vector<Case> cases = {
      {"oneEmpty",
       "segredo2",
       "novasenha",
       "",
       "Error_TextBox_Required",
       {"segredo2", "novasenha", ""}},
      {"twoEmpty", "", "novasenha", "", "Error_TextBox_Required", {"", "novasenha", ""}},
      {"allEmpty", "", "", "", nullptr, {"", "", ""}},
      {"otherCase", "SEGREDO2", "novasenha", "novasenha", "Error_Current_Password", {"", "", ""}},
      {"shortBeforeMismatch",
       "segredo2",
       "12345",
       "123456",
       "Error_Password_Characters",
       {"segredo2", "", ""}},
      {"mismatch", "segredo2", "123456", "654321", "Error_Confirm_Password", {"segredo2", "", ""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Hidden by hand, or a strip left by the previous row would pass for this one's and would fail
    // "allEmpty", which expects none.
    p->Erro2.hide();
    passwords(p, c.actual, c.nova, c.confirmar);
    const int before = peer->requestCount();
    click(p->Botao_Actualizar);
    // Each row is settled inside the window, without asking the service.
    EXPECT_EQ(peer->requestCount(), before);
    EXPECT_EQ(p->Erro2.shown(), c.message != nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(p->Erro2.Label_Erro->Caption(), text("Message", c.message));
    }
    EXPECT_EQ(QStringList({p->Text_Senha_Actual->Text(), p->Text_Nova_Senha->Text(),
                           p->Text_Confirmar->Text()}),
              c.after);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(p->Label_Minha_Senha->Caption(), "segredo2");

  // An accepted change; the next one needs the new password.
  passwords(p, "segredo2", "nova senha", "nova senha");
  click(p->Botao_Actualizar);
  // The request carries the user and the new password; the current one is left out, having been
  // checked in the window.
  EXPECT_EQ(peer->lastPath(), "/lumavox/actualizarsenha.asp?utilizador=Bruno&Senha=nova%20senha");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, text("Message", "Info_Password_Changed"));
  EXPECT_EQ(p->Label_Minha_Senha->Caption(), "nova senha");
  EXPECT_EQ(p->Text_Nova_Senha->Text(), "nova senha"); // the fields keep their text
  // "segredo2" was right a moment ago but is now refused, since the accepted change replaced the
  // stored password.
  passwords(p, "segredo2", "outra senha", "outra senha");
  click(p->Botao_Actualizar);
  EXPECT_EQ(p->Erro2.Label_Erro->Caption(), text("Message", "Error_Current_Password"));
  EXPECT_EQ(peer->state()["accounts"]["Bruno"]["senha"].toString(), "nova senha");

  // "sucesso" with another status changes nothing.
  peer->override("/lumavox/actualizarsenha.asp", 500, "sucesso");
  passwords(p, "nova senha", "terceira", "terceira");
  click(p->Botao_Actualizar);
  EXPECT_EQ(p->Label_Minha_Senha->Caption(), "nova senha");
  // Still the one box from the accepted change: the failed attempt adds none, and the stored
  // caption stays as well.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProfileWindow, ShowPasswordsAndKeys) {
  Form_Perfil *p = logInAndShow();
  // Clicking the tab's caption selects it too; the last check of this test relies on that.
  click(p->Label_Senha);
  for (TextBox *t : {p->Text_Senha_Actual, p->Text_Nova_Senha, p->Text_Confirmar}) {
    EXPECT_EQ(t->PasswordChar(), "*");
  }
  click(p->Check_Visualizar, QPointF(30, 6)); // on the caption
  EXPECT_TRUE(shows(p->Pic_Visualizar->Picture(), "Check_Over"));
  EXPECT_EQ(p->Text_Confirmar->PasswordChar(), "");
  // The caption and the picture flip the same value, so this click undoes the previous one.
  click(p->Pic_Visualizar);
  EXPECT_EQ(p->Check_Visualizar->Value(), 0);
  EXPECT_EQ(p->Text_Senha_Actual->PasswordChar(), "*");

  p->Botao_Actualizar->setFocus();
  // Right goes from Update to Ok to Cancel, and Left goes back the same way. The keys are sent
  // straight to the named button, so the focus is checked along the way.
  key(p->Botao_Actualizar, Qt::Key_Right);
  EXPECT_TRUE(p->Botao_Ok->hasFocus());
  key(p->Botao_Ok, Qt::Key_Right);
  EXPECT_TRUE(p->Botao_Cancelar->hasFocus());
  key(p->Botao_Cancelar, Qt::Key_Left);
  key(p->Botao_Ok, Qt::Key_Left);
  EXPECT_TRUE(p->Botao_Actualizar->hasFocus());
  key(p->Botao_Actualizar, Qt::Key_Escape);
  EXPECT_TRUE(p->isHidden());
  // Hidden but still in existence, which keeps `p` usable and lets the selected tab survive until
  // it is opened again.
  EXPECT_TRUE(Form_Perfil::exists());
  // Reopened on the tab left selected.
  open<Form_Perfil>();
  EXPECT_TRUE(p->Frame_Senha->isVisible());
}

TEST_F(ProfileWindow, ALanguageChangeBeforeAnyLogInMakesAnEmptyHiddenStore) {
  // The window must not exist yet, or its presence below would say nothing about the language
  // refresh.
  ASSERT_FALSE(Form_Perfil::exists());
  setLanguage(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  ASSERT_TRUE(Form_Perfil::exists());
  Form_Perfil *p = Form_Perfil::instance();
  EXPECT_TRUE(p->isHidden());
  EXPECT_EQ(p->Label_Utilizador->Caption(), "");
  EXPECT_EQ(p->Label_Titulo->Caption(), text("Profile", "Title"));
  // Making the window does not count as a log-in: the session flag stays off and the user caption
  // is empty.
  EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
  // every window of the refresh is made, hidden, by it
  ASSERT_TRUE(Form_Login::exists());
  EXPECT_TRUE(Form_Login::instance()->isHidden());
}

} // namespace

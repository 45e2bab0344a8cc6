// The log-in chain through the main window: the pending action it replays, the
// user's five lists, the unread count and the reminder, and the log-off.
#include "OnlinePageFixture.h"
#include "core/Form_Notificacao.h"
#include "online/ActionBar.h"
#include "online/Form_Adicionar.h"
#include "online/OnlineReaders.h"

#include <QDate>

namespace {

// Drives the log-in window from the main window's own labels and compares the grids, captions and
// request log afterwards. Each test clicks something that needs a session, lets the fixture's
// logInThrough fill in and confirm the window, then reads the grids through w and the requests
// through peer. Label 6 opens the log-in when logged out and logs off when logged in, so a loop
// that logs in again clicks it once more per case. Log-off empties the user's grids, so checks on
// their rows come before it.
class LoginChain : public OnlinePage {
protected:
  QStringList userListPages() {
    QStringList pages;
    for (const QString &p : peer->requestPaths()) {
      if (p.contains("Recebe_Utilizador=")) {
        // Drops the directory: "/lumavox/carregaramigos.asp?Recebe_Utilizador=Ana" becomes
        // "carregaramigos.asp?Recebe_Utilizador=Ana". Request order and repeats are kept, so a
        // list asked for twice shows up twice.
        pages << p.section('/', -1);
      }
    }
    return pages;
  }
  // Whether one of the user's lists holds the text in a cell.
  bool userListsHold(const QString &cell) {
    for (FlexGrid *g : {w->Grelha_Minha_Musica, w->Grelha_Amigos, w->Grelha_Mensagens,
                        w->Grelha_Contactos, w->Grelha_Eventos}) {
      // Row 0 holds the headers, so a grid with a row count of 1 has nothing to search.
      for (int r = 1; r < g->Rows(); ++r) {
        for (int c = 0; c < g->Cols(); ++c) {
          // The whole cell has to match; text that merely contains the searched word does not
          // count.
          if (g->TextMatrix(r, c) == cell) {
            return true;
          }
        }
      }
    }
    return false;
  }
};

TEST_F(LoginChain, ThePendingActionIsReplayedAfterTheLogIn) {
  // The action must end in the log-in window, pending is the Separador_Clicado value expected once
  // the chain is done, and check runs while the session is still open.
  struct Case {
    const char *name;
    std::function<void()> action;
    QString pending;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"friends", [this] { w->Label_Barra_Drive_Click(12); }, "friends",
       [this] {
         EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Amigos);
         EXPECT_EQ(column(w->Grelha_Amigos, 1), QStringList({"Bruno", "Carla"}));
         // The same colour that marks the open tab in the tab strip tests, so the replay also
         // repaints the strip.
         EXPECT_EQ(w->Label_Barra_Drive(12)->ForeColor(), QColor(52, 181, 203));
       }},
      {"my_music", [this] { w->Label_Barra_Drive_Click(9); }, "my_music",
       [this] { EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Minha_Musica); }},
      {"my_contacts", [this] { w->Label_Barra_Drive_Click(3); }, "my_contacts",
       [this] { EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Contactos); }},
      {"my_events", [this] { w->Label_Barra_Drive_Click(4); }, "my_events",
       [this] { EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Eventos); }},
      {"messages", [this] { w->Label_Mensagens_Click(); }, "messages",
       [this] { EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Mensagens); }},
      {"adicionar_my_music",
       [this] {
         // Tab 7 opens without a session and fetches the recent links, which gives the next line a
         // row to select. The log-in is asked for by label 2.
         w->Label_Barra_Drive_Click(7);
         w->Grelha_Recentes->setRow(2); // link 2, Rock & Roll
         w->Label_Botao_Click(2);
       },
       "adicionar_my_music",
       [this] {
         // The ID sent is that of the row selected before the log-in, so the selection has to
         // survive the chain.
         EXPECT_TRUE(peer->requestPaths().contains(
             "/lumavox/adicionarnalista.asp?Utilizador=Ana&ID_Loja=2"));
         // Ana starts with links 1 and 3; the added link 2 goes to the end, not into number order.
         EXPECT_EQ(column(w->Grelha_Minha_Musica, 5), QStringList({"1", "3", "2"}));
         EXPECT_TRUE(Form_Notificacao::exists());
       }},
      {"adicionar_link",
       [this] {
         // Set up before the click because the form opens during the replay, inside the log-in
         // chain, and has to be closed there for the chain to return.
         whenShown<Form_Adicionar>(
             [](Form_Adicionar *a) {
               EXPECT_EQ(a->Text_Data->Text(), Online::todayText());
               a->Unload();
             },
             2000);
         w->Label_Botao_Click(5);
       },
       "adicionar_link", [] { EXPECT_FALSE(Form_Adicionar::exists()); }},
      {"send_invitation",
       [this] {
         w->Label_Barra_Drive_Click(11);
         w->Label_Botao_Click(10);
       },
       "send_invitation",
       [this] {
         // Replaying the invitation after the log-in must not by itself send a message to the
         // server.
         for (const QString &p : peer->requestPaths()) {
           EXPECT_FALSE(p.contains("enviarmensagem.asp")) << p.toStdString();
         }
       }},
      {"logInLabel", [this] { w->Label_Botao_Click(6); }, "",
       [this] { EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Musica); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The checks search the whole request log, so paths of an earlier case must not remain in it.
    peer->reset(true);
    hideCentralArea();
    // The last case expects this same grid after its log-in; a grid left by an earlier case would
    // break that.
    w->Grelha_Visivel = w->Grelha_Musica;
    // A stale value that each case has to replace, and that the plain log-in has to clear to an
    // empty text.
    w->Separador_Clicado = "left over";
    ASSERT_TRUE(logInThrough(c.action, "Ana", "segredo1"));
    EXPECT_TRUE(Module_Geral::Sessao_Iniciada);
    // The pending value is still there after the replay; opening the tab does not clear it.
    EXPECT_EQ(w->Separador_Clicado, c.pending);
    c.check();
    EXPECT_TRUE(messages.empty());
    w->Label_Botao_Click(6); // log off for the next case
    // Stops the loop here, since with a session still open the next click on label 6 would log off
    // instead of opening the window.
    ASSERT_FALSE(Module_Geral::Sessao_Iniciada);
  }
}

TEST_F(LoginChain, TheFiveListsFillTheirGrids) {
  ASSERT_TRUE(logIn("Ana", "segredo1"));
  // Compares order as well as content: the lists are requested one after another, and the
  // failed-list test below depends on which ones come after the messages.
  EXPECT_EQ(userListPages(), QStringList({"carregarlistas.asp?Recebe_Utilizador=Ana",
                                          "carregaramigos.asp?Recebe_Utilizador=Ana",
                                          "carregarminhasmensagens.asp?Recebe_Utilizador=Ana",
                                          "carregarcontactos.asp?Recebe_Utilizador=Ana",
                                          "carregareventos.asp?Recebe_Utilizador=Ana"}));
  EXPECT_EQ(w->Label_Botao(6)->Caption(), word("Button_Log_Off"));
  EXPECT_EQ(w->Label_Botao(3)->Caption(), word("Button_My_Account"));

  const FlexGrid *mine = w->Grelha_Minha_Musica;
  EXPECT_EQ(mine->Cols(), 6);
  EXPECT_EQ(mine->TextMatrix(0, 1), w->Idioma_Grid_Loja_Col_1);
  EXPECT_EQ(column(mine, 1), QStringList({"Mar Salgado", QString::fromUtf8("Canção de Maio")}));
  // Column 5 holds the link's number, the value sent as ID_Loja when a link is added.
  EXPECT_EQ(column(mine, 5), QStringList({"1", "3"}));

  const FlexGrid *friends = w->Grelha_Amigos;
  EXPECT_EQ(friends->Cols(), 9);
  EXPECT_EQ(column(friends, 0), QStringList({"", ""}));
  // Day, month and year are joined by hyphens, so a missing month leaves two in a row: 12, nothing
  // and 1990 give 12--1990.
  EXPECT_EQ(column(friends, 4), QStringList({"", "12--1990"}));
  EXPECT_EQ(column(friends, 7), QStringList({"bruno@example.org", "carla@example.org"}));
  EXPECT_EQ(column(friends, 8), QStringList({"Privado", "Publico"}));

  const FlexGrid *inbox = w->Grelha_Mensagens;
  EXPECT_EQ(inbox->Cols(), 7);
  EXPECT_EQ(inbox->TextMatrix(0, 1), text("Main", "Grid_Messages_Col_1"));
  EXPECT_EQ(column(inbox, 1), QStringList({"Bruno", "Carla"}));
  // Column 6 is the seen mark. Bruno's message has "0" and Carla's "1", which makes the unread
  // caption below 1.
  EXPECT_EQ(column(inbox, 6), QStringList({"0", "1"}));
  EXPECT_FALSE(w->Botao_Mensagens->isHidden());
  EXPECT_EQ(w->Label_Mensagens->Caption(), "1");

  const FlexGrid *contacts = w->Grelha_Contactos;
  EXPECT_EQ(contacts->Cols(), 12);
  EXPECT_EQ(column(contacts, 0), QStringList({"1"}));
  EXPECT_EQ(column(contacts, 11), QStringList({""}));
  EXPECT_EQ(column(contacts, 8), QStringList({"diana@example.org"}));

  const FlexGrid *events = w->Grelha_Eventos;
  EXPECT_EQ(events->Cols(), 6);
  EXPECT_EQ(events->TextMatrix(0, 0), "ID_Evento");
  EXPECT_EQ(column(events, 3), QStringList({"05-03-2012"}));
  EXPECT_TRUE(w->Frame_Evento->isHidden()); // not today
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoginChain, UnreadCountAndTodaysReminder) {
  // Comes from the program's own helper, so the event's text has the form that the reminder
  // compares with.
  const QString today = Online::reminderDate(QDate::currentDate());
  auto message = [](const char *seen) { return QJsonObject{{"visualizada", seen}}; };
  auto event = [](const QString &date, const char *remind) {
    return QJsonObject{{"data", date}, {"lembrar", remind}};
  };
  struct Case {
    const char *name;
    QJsonArray inbox, agenda;
    QString count; // empty: the button stays hidden
    bool reminder;
  };
  const std::vector<Case> cases = {
      {"unread",
       {message("0"), message("0"), message("1"), message("00"), message(" 0"), message("")},
       {event("5-3-2012", "1"), event(today, "1")},
       "2",
       true},
      {"allRead",
       {message("1"), message("00"), message(" 0")},
       {event(today, "0"), event(QDate::currentDate().toString("dd/MM/yyyy"), "1")},
       {},
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    peer->reset(true);
    // Both lists are replaced before the log-in, because that is when they are read.
    ASSERT_TRUE(peer->replaceList("messages", QJsonObject{{"Ana", c.inbox}}));
    ASSERT_TRUE(peer->replaceList("events", QJsonObject{{"Ana", c.agenda}}));
    ASSERT_TRUE(logIn("Ana", "segredo1"));
    // Each message gets a row whatever its seen mark: six messages and the header make 7 rows.
    EXPECT_EQ(w->Grelha_Mensagens->Rows(), c.inbox.size() + 1);
    EXPECT_EQ(w->Botao_Mensagens->isHidden(), c.count.isEmpty());
    // With nothing unread the caption still reads "0", although its button is hidden.
    EXPECT_EQ(w->Label_Mensagens->Caption(), c.count.isEmpty() ? "0" : c.count);
    EXPECT_EQ(w->Frame_Evento->isHidden(), !c.reminder);
    // Index 0 leaves the frame as it is; index 3 below closes it, and does no harm when it is
    // already hidden.
    w->Label_Evento_Click(0);
    EXPECT_EQ(w->Frame_Evento->isHidden(), !c.reminder);
    w->Label_Evento_Click(3);
    EXPECT_TRUE(w->Frame_Evento->isHidden());
    w->Label_Botao_Click(6);
  }
}

TEST_F(LoginChain, FalseToFriendsAndTheRestStillLoad) {
  // The request succeeds, but the body "false" is taken as the server's error answer. Unlike a
  // failed connection, it costs only this list and the chain goes on.
  peer->override("/lumavox/carregaramigos.asp", 200, "false");
  ASSERT_TRUE(logIn("Ana", "segredo1"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(messages[0].text, text("Message", "Error_DB_Server_Not_Found"));
  // Just the header row is left for friends, while the lists requested after it still get their
  // records.
  EXPECT_EQ(w->Grelha_Amigos->Rows(), 1);
  EXPECT_EQ(w->Grelha_Mensagens->Rows(), 3);
  EXPECT_EQ(w->Grelha_Contactos->Rows(), 2);
  EXPECT_EQ(w->Grelha_Eventos->Rows(), 2);
  EXPECT_TRUE(Module_Geral::Sessao_Iniciada);
}

TEST_F(LoginChain, AFailedListIsReportedOnceAndTheLogInStillFinishes) {
  setTimeout(1);
  // The answer is held back longer than the time allowed, so the third of the five requests fails.
  peer->delay("/lumavox/carregarminhasmensagens.asp", 3);
  ASSERT_TRUE(logInThrough([this] { w->Label_Barra_Drive_Click(12); }, "Ana", "segredo1"));
  // The lists after the failed one are not asked for.
  EXPECT_EQ(userListPages(), QStringList({"carregarlistas.asp?Recebe_Utilizador=Ana",
                                          "carregaramigos.asp?Recebe_Utilizador=Ana",
                                          "carregarminhasmensagens.asp?Recebe_Utilizador=Ana"}));
  ASSERT_EQ(messages.size(), 1u);
  // A lost connection shows two texts joined by a line break, not the database error that a
  // "false" answer gives.
  EXPECT_EQ(messages[0].text,
            text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet"));
  // The session stays open, the waiting tab opens and the window closes.
  EXPECT_TRUE(Module_Geral::Sessao_Iniciada);
  EXPECT_EQ(w->Label_Botao(6)->Caption(), word("Button_Log_Off"));
  // Friends is the second list, loaded before the failure, so the replayed tab has its rows.
  // Contacts, which would come fourth, keeps only its header.
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Amigos);
  EXPECT_EQ(column(w->Grelha_Amigos, 1), QStringList({"Bruno", "Carla"}));
  EXPECT_EQ(w->Grelha_Contactos->Rows(), 1);
  // exists() is asked first so that instance() is called only when the form is loaded.
  EXPECT_FALSE(Form_Login::exists() && Form_Login::instance()->isVisible());
  // A null override cursor means that no wait cursor is left behind by the failure.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LoginChain, LogOffThenAnotherUserLeavesNothingOfTheFirst) {
  // An event for today puts the reminder frame on show, so that its state after the log-off can be
  // checked.
  peer->replaceList("events",
                    QJsonObject{{"Ana", QJsonArray{QJsonObject{
                                            {"titulo", "Concerto"},
                                            {"data", Online::reminderDate(QDate::currentDate())},
                                            {"lembrar", "1"}}}}});
  ASSERT_TRUE(logIn("Ana", "segredo1"));
  // Tab 11 fills the community grid, which is shared and not Ana's. Tab 9 then makes her music the
  // grid on show, one that the log-off empties.
  w->Label_Barra_Drive_Click(11);
  w->Label_Barra_Drive_Click(9);
  w->Grelha_Reproduzida = w->Grelha_Minha_Musica;
  ASSERT_EQ(w->Grelha_Comunidade->Rows(), 4);
  ASSERT_FALSE(w->Frame_Evento->isHidden());
  ASSERT_FALSE(w->Botao_Mensagens->isHidden());
  // Set by hand to show that the log-off does not touch the pending value.
  w->Separador_Clicado = "friends";

  w->Label_Botao_Click(6);
  EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
  EXPECT_FALSE(Form_Perfil::exists());
  EXPECT_EQ(w->Label_Botao(6)->Caption(), word("Button_Login"));
  EXPECT_EQ(w->Label_Botao(3)->Caption(), word("Button_Create_Account"));
  // The grids are cut back to their header row, not cleared entirely; the header text is checked
  // below.
  for (FlexGrid *g : {w->Grelha_Minha_Musica, w->Grelha_Contactos, w->Grelha_Eventos,
                      w->Grelha_Mensagens, w->Grelha_Ficheiros, w->Grelha_Amigos}) {
    EXPECT_EQ(g->Rows(), 1) << g->objectName().toStdString();
  }
  EXPECT_EQ(w->Grelha_Minha_Musica->TextMatrix(0, 0), "Hyperlink");
  // The community does not belong to the user, so its three members and header outlast the
  // session.
  EXPECT_EQ(w->Grelha_Comunidade->Rows(), 4);
  EXPECT_TRUE(w->Botao_Mensagens->isHidden());
  EXPECT_EQ(w->Label_Mensagens->Caption(), "0");
  EXPECT_FALSE(w->Frame_Evento->isHidden()); // until its close label
  // The log-off does not switch grids: her music stays on show, now without rows.
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Minha_Musica);
  EXPECT_EQ(w->Separador_Clicado, "friends");

  ASSERT_TRUE(logIn("Bruno", "segredo2"));
  // Bruno has no music, messages, contacts or events, so a second row in these grids could only be
  // left from Ana.
  EXPECT_EQ(w->Grelha_Minha_Musica->Rows(), 1);
  EXPECT_EQ(column(w->Grelha_Amigos, 1), QStringList({"Ana"}));
  EXPECT_EQ(w->Grelha_Mensagens->Rows(), 1);
  EXPECT_EQ(w->Grelha_Contactos->Rows(), 1);
  EXPECT_EQ(w->Grelha_Eventos->Rows(), 1);
  EXPECT_TRUE(w->Botao_Mensagens->isHidden());
  // Values from Ana's own lists, searched in the five grids in case one survived in a column not
  // compared above.
  for (const char *cell : {"Mar Salgado", "Diana", "Concerto", "Tudo bem?", "Carla"}) {
    EXPECT_FALSE(userListsHold(QString::fromUtf8(cell))) << cell;
  }
  EXPECT_EQ(Form_Perfil::instance()->Label_Utilizador->Caption(), "Bruno");
}

} // namespace

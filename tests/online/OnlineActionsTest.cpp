// The action bar's person, download and account actions.
#include "OnlinePageFixture.h"
#include "account/Form_Criar.h"
#include "applibrary/Form_Download.h"
#include "online/ActionBar.h"
#include "online/Module_Online.h"

namespace {

// Each test clicks the action labels by index and checks which window, request or profile follows.
class Actions : public OnlinePage {
protected:
  // The community tab with the row of a user current.
  void community(const QString &user) {
    w->Label_Barra_Drive_Click(11);
    // column() starts at the first data row, so index 0 means grid row 1. A user who is not listed
    // gives -1 + 1 = 0, the header row, which the next check rejects.
    const int r = column(w->Grelha_Comunidade, 1).indexOf(user) + 1;
    ASSERT_GT(r, 0);
    w->Grelha_Comunidade->setRow(r);
  }
  QStringList profileShown() {
    // The nickname has a label of its own and comes first, followed by the five indexed profile
    // labels.
    QStringList texts = {w->Label_Nickname->Caption()};
    for (int i = 0; i <= 4; ++i) {
      texts << w->Label_Perfil(i)->Caption();
    }
    return texts;
  }
};

TEST_F(Actions, TheInvitationNamesTheSenderAndGoesToTheRowOnShow) {
  loggedInAs("Ana");
  community("Bruno");
  peer->reset();
  w->Label_Botao_Click(10);
  // The date goes into the query, so the expected text needs the same encoding as the request.
  const QString today = Module_Online::Codificar_Valor(Online::todayText());
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/enviarmensagem.asp?Utilizador=Bruno&Assunto=Ol%C3%A1%21&Mensagem=O%20"
            "utilizador%20Ana%20enviou-lhe%20um%20convite%20de%20amizade.&Data=" +
                today + "&Anexo=&Visualizada=0");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Invitation");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // From a friend's profile, the friend is invited.
  w->Carregar_Meus_Amigos();
  w->Label_Barra_Drive_Click(12);
  w->Grelha_Amigos->setRow(2); // Carla
  w->Label_Botao_Click(9);
  ASSERT_FALSE(w->Frame_Perfil->isHidden());
  // The receiver is now the friend whose profile is on show, not the community row used above.
  w->Label_Botao_Click(10);
  EXPECT_TRUE(peer->lastPath().startsWith("/lumavox/enviarmensagem.asp?Utilizador=Carla&"));

  // Logged out it waits for a log-in, which does not send it.
  Module_Geral::Sessao_Iniciada = false;
  whenShown<Form_Login>([](Form_Login *l) { l->Unload(); });
  w->Label_Botao_Click(10);
  // The wanted action is remembered under this name while the user is asked to log in.
  EXPECT_EQ(w->Separador_Clicado, "send_invitation");
}

TEST_F(Actions, ViewProfileShowsAPublicProfileOnItsOwnTab) {
  community("Ana");
  // Hides the area first, so that the visibility checks below can only pass through the click.
  hideCentralArea();
  w->Label_Botao_Click(9);
  EXPECT_EQ(profileShown(),
            QStringList({"Ana", "Ana Sousa", "ana@example.org", "F", "5-3-1977", "Portugal"}));
  EXPECT_FALSE(w->Frame_Perfil->isHidden());
  // The profile opens without replacing the current grid, so the community list stays the one the
  // actions work on.
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Comunidade);
  EXPECT_FALSE(w->Botao_Barra_Drive(14)->isHidden());
  EXPECT_FALSE(w->Label_Barra_Drive(14)->isHidden());
  EXPECT_EQ(shownActions(), QList<int>({10, 11}));
  EXPECT_EQ(w->Label_Contador->Caption(), "");

  // A private profile shows the message instead.
  community("Bruno");
  w->Label_Botao_Click(9);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(messages[0].text, Online::privateProfileText());
  // The labels still hold Ana's data: a private profile is turned down before anything of it is
  // written.
  EXPECT_EQ(profileShown().first(), "Ana");
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Comunidade);
}

TEST_F(Actions, NothingForAGridWithOnlyItsHeader) {
  loggedInAs("Ana");
  w->Grelha_Visivel = w->Grelha_Loja;
  for (int action : {1, 2, 9, 10}) {
    w->Label_Botao_Click(action);
  }
  EXPECT_EQ(peer->requestCount(), 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(w->Frame_Perfil->isHidden());
  // A download window would send no request by itself here, so its absence is checked among the
  // loaded forms.
  for (Form *f : Form::loadedForms()) {
    EXPECT_NE(f->objectName(), "Form_Download");
  }
}

TEST_F(Actions, DownloadOpensAWindowPerLink) {
  ASSERT_TRUE(w->searchMusicLinks("Ondas"));
  w->Grelha_Loja->setRow(2);
  // Two clicks on the same row must give two windows with the same address. They are not modal, so
  // the first does not block the second.
  w->Label_Botao_Click(1);
  w->Label_Botao_Click(1);
  QStringList addresses;
  for (Form *f : Form::loadedForms()) {
    if (auto *d = qobject_cast<Form_Download *>(f)) {
      addresses << d->Text_Servidor->Text();
      EXPECT_FALSE(d->isModal());
    }
  }
  EXPECT_EQ(addresses, QStringList(2, w->Grelha_Loja->TextMatrix(2, 0)));
}

TEST_F(Actions, AccountWindowsFollowTheSession) {
  bool created = false;
  // Logged out, action 3 opens the window for a new account. Once logged in, the same label opens
  // the profile window instead.
  whenShown<Form_Criar>([&](Form_Criar *c) {
    created = true;
    c->Unload();
  });
  // The pointer passes over the label before the click, so the check below also covers an
  // underline left from hovering.
  w->Label_Botao_MouseMove(3);
  w->Label_Botao_Click(3);
  EXPECT_TRUE(created);
  EXPECT_FALSE(w->Label_Botao(3)->font().underline());

  loggedInAs("Ana");
  bool profile = false;
  whenShown<Form_Perfil>([&](Form_Perfil *p) {
    profile = true;
    // Hidden and not unloaded, because the form has to exist after the user closes it.
    p->Hide();
  });
  w->Label_Botao_Click(3);
  EXPECT_TRUE(profile);
  EXPECT_TRUE(Form_Perfil::exists()); // the session store stays
}

} // namespace

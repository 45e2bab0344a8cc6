#pragma once

#include "OnlineWindowFixture.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "shell/Form_Principal.h"

#include <QJsonArray>
#include <QJsonObject>

// The main window's online pages against the local service: the window as its
// start-up leaves the online grids (each with its header row), logged out.
class OnlinePage : public OnlineWindowTest {
protected:
  void SetUp() override {
    OnlineWindowTest::SetUp();
    Module_Geral::Sessao_Iniciada = false;
    // No update check of the start-up among the requests the tests count.
    Form_Preferencias::instance()->Check_Actualizacoes->setValue(0);
    w = Form_Principal::instance();
    w->Carregar_Idioma();
    for (FlexGrid *g :
         {w->Grelha_Loja, w->Grelha_Minha_Musica, w->Grelha_Recentes, w->Grelha_Favoritos}) {
      w->Formatar_Grelha(g);
    }
    w->Formatar_Grelha_Comunidade();
    w->Formatar_Grelha_Amigos();
    w->Formatar_Grelha_Mensagens();
    w->Formatar_Grelha_Eventos();
    w->Formatar_Grelha_Contactos();
    w->Formatar_Grelha_Ficheiros();
    w->Grelha_Visivel = w->Grelha_Musica;
    w->Grelha_Reproduzida = w->Grelha_Musica;
    w->Nome_Nova_Lista = w->Name_Of_New_Playlist + ".ini";
    w->Contador_Listas = 0;
    w->Text_Pesquisar->setText(w->Text_Search_Music);
    hideCentralArea();
  }

  void TearDown() override {
    Form_Perfil::endSession();
    Module_Geral::Sessao_Iniciada = false;
    for (Form *f : Form::loadedForms()) {
      f->Unload();
    }
    WindowTest::settle();
    OnlineWindowTest::TearDown();
  }

  // What Ocultar_Frame_Central leaves: no central grid, pane or action label shows.
  void hideCentralArea() {
    for (FlexGrid *g : grids()) {
      g->hide();
    }
    for (QWidget *p : {w->Frame_Perfil, w->Frame_My_Drive, w->Frame_Music_Link}) {
      p->hide();
    }
    for (int i = 0; i <= 20; ++i) {
      w->Label_Botao(i)->hide();
    }
  }
  QList<FlexGrid *> grids() const {
    return {w->Grelha_Musica,    w->Grelha_Filmes,     w->Grelha_Radio,     w->Grelha_Contactos,
            w->Grelha_Eventos,   w->Grelha_Mensagens,  w->Grelha_Ficheiros, w->Grelha_Recentes,
            w->Grelha_Favoritos, w->Grelha_Comunidade, w->Grelha_Amigos,    w->Grelha_Minha_Musica,
            w->Grelha_Loja,      w->Grelha_Listas};
  }
  QList<int> shownActions() const {
    QList<int> shown;
    for (int i = 0; i <= 20; ++i) {
      if (!w->Label_Botao(i)->isHidden()) {
        shown << i;
      }
    }
    return shown;
  }

  // A session as the log-in leaves it, without its lists.
  void loggedInAs(const QString &user) {
    Module_Geral::Sessao_Iniciada = true;
    Form_Perfil::instance()->Label_Utilizador->setCaption(user);
  }

  // Runs the action that opens the log-in window and logs in there; false when
  // the window did not open.
  bool logInThrough(const std::function<void()> &action, const QString &user,
                    const QString &password) {
    bool shown = false;
    whenShown<Form_Login>([&](Form_Login *l) {
      shown = true;
      l->Text_Utilizador->setText(user);
      l->Text_Senha->setText(password);
      l->Botao_Ok_Click();
      if (Form_Login::exists() && l->isVisible()) {
        l->Unload();
      }
    });
    action();
    WindowTest::settle();
    return shown;
  }
  bool logIn(const QString &user, const QString &password) {
    return logInThrough([this] { w->Label_Botao_Click(6); }, user, password);
  }

  QStringList column(const FlexGrid *g, int c) const {
    QStringList cells;
    for (int r = 1; r < g->Rows(); ++r) {
      cells << g->TextMatrix(r, c);
    }
    return cells;
  }
  QString word(const char *key) { return text("Main", key); }

  Form_Principal *w = nullptr;
};

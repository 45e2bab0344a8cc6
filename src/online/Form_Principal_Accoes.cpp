// The action bar: what each action label does, and its hover.
#include "shell/Form_Principal.h"

#include "account/Form_Criar.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "applibrary/Form_Download.h"
#include "core/Form_Notificacao.h"
#include "core/Module_Geral.h"
#include "online/ActionBar.h"
#include "online/Form_Adicionar.h"
#include "online/Form_Principal_Online.h"
#include "online/MyMusic.h"

namespace {

// The font is changed on a copy and set again, which keeps the label's family and size.
void underline(Label *l, bool on) {
  QFont f = l->font();
  f.setUnderline(on);
  l->setFont(f);
}

// An action that needs a log-in and finds none: it waits in Separador_Clicado.
void askForLogin(Form_Principal &w, const QString &pendente) {
  // The pending action is stored first because the modal Show returns only after the log-in window
  // has closed.
  w.Separador_Clicado = pendente;
  Form_Login::instance()->Show(Form::Modal);
}

// The current data row of a grid, or -1 when it has none.
int currentDataRow(const FlexGrid *g) {
  // Row 0 holds the headers, so a grid with 5 rows accepts rows 1 to 4 and a grid with one row has
  // no data.
  if (g == nullptr || g->Rows() <= 1 || g->Row() < 1 || g->Row() >= g->Rows()) {
    return -1;
  }
  return g->Row();
}

} // namespace

// Runs the action for the clicked label. Where an action needs a session and there is none, the
// log-in window opens with a text naming that action, so each such case passes its own text.
void Form_Principal::Label_Botao_Click(int Index) {
  Repor_Objectos();
  const bool Sessao = Module_Geral::Sessao_Iniciada;
  switch (Index) {
  case 0:
    openNewLibrary();
    break;
  case 1:
    // Grelha_Visivel may be null; currentDataRow answers -1 then, and the grid is not touched.
    if (const int Linha = currentDataRow(Grelha_Visivel); Linha >= 0) {
      Form_Download::open(Grelha_Visivel->TextMatrix(Linha, 0));
    }
    break;
  case 2:
    if (Sessao) {
      Adicionar_Musica_Selecionada(Grelha_Minha_Musica);
    } else {
      askForLogin(*this, QStringLiteral("adicionar_my_music"));
    }
    break;
  case 3:
    // The underlines go before a modal window opens, otherwise they would stay until it closes.
    underline(Label_Botao(3), false);
    underline(Label_Botao(6), false);
    if (Sessao) {
      Form_Perfil::instance()->Show(Form::Modal);
    } else {
      Form_Criar::instance()->Show(Form::Modal);
    }
    break;
  case 4:
    Remover_Item_Selecionado();
    break;
  case 5:
    if (Sessao) {
      Form_Adicionar *Janela = Form_Adicionar::instance();
      // The date must be in place before Show, which blocks until the window closes.
      Janela->Text_Data->setText(Online::todayText());
      Janela->Show(Form::Modal);
    } else {
      askForLogin(*this, QStringLiteral("adicionar_link"));
    }
    break;
  case 6:
    underline(Label_Botao(6), false);
    if (Sessao) {
      logOff();
    } else {
      // The empty text replaces any action left waiting by an earlier attempt, so this log-in
      // carries none.
      askForLogin(*this, QString());
    }
    break;
  case 7:
    newPlaylist();
    break;
  case 8:
    Actualizar_Lista();
    break;
  case 9:
    viewProfile();
    break;
  case 10:
    if (Sessao) {
      Online::sendInvitation(*personGrid(), OnlinePage::loggedInUser(), Online::todayText());
    } else {
      askForLogin(*this, QStringLiteral("send_invitation"));
    }
    break;
  default:
    break;
  }
}

void Form_Principal::Label_Botao_MouseMove(int Index) {
  // Leaves before the reset, so moving over this index changes no label's look.
  if (Index == 20) {
    return;
  }
  // The reset comes before the new underline, so it cannot undo it.
  Repor_Objectos();
  if (Label *Accao = Label_Botao(Index)) {
    underline(Accao, true);
  }
}

void Form_Principal::Adicionar_Musica_Selecionada(FlexGrid *Grelha_Selecionada) {
  if (Grelha_Visivel == nullptr || Grelha_Selecionada == nullptr) {
    return;
  }
  // The notification appears only when the call reports success.
  if (Online::addToMyMusic(*Grelha_Visivel, *Grelha_Selecionada, OnlinePage::loggedInUser())) {
    Form_Notificacao::instance()->Show();
  }
}

FlexGrid *Form_Principal::personGrid() const {
  // Any grid other than the friends grid, even one without people, leads to the community grid.
  // The invitation and the profile view both rely on this choice.
  return Grelha_Visivel == Grelha_Amigos ? Grelha_Amigos : Grelha_Comunidade;
}

void Form_Principal::viewProfile() {
  const std::optional<Online::PersonProfile> Perfil = Online::profileOfCurrentRow(*personGrid());
  if (!Perfil) {
    return;
  }
  // A private profile ends here, before any label changes, so the profile page keeps what it
  // showed before.
  if (Perfil->isPrivate) {
    Module_Geral::Mostrar_Mensagem("Information", Online::privateProfileText());
    return;
  }
  Label_Nickname->setCaption(Perfil->nickname);
  Label_Perfil(0)->setCaption(Perfil->name);
  Label_Perfil(1)->setCaption(Perfil->email);
  Label_Perfil(2)->setCaption(Perfil->gender);
  Label_Perfil(3)->setCaption(Perfil->birthDate);
  Label_Perfil(4)->setCaption(Perfil->country);
  // The page is opened after its labels are filled, so it never shows the previous person's data.
  Label_Barra_Drive_Click(14);
  Botao_Barra_Drive(14)->setVisible(true);
  Label_Barra_Drive(14)->setVisible(true);
}

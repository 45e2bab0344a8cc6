// The online tab strip and the shared song lists.
#include "shell/Form_Principal.h"

#include "account/Form_Login.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "online/Form_Principal_Online.h"
#include "online/MusicLinks.h"
#include "online/OnlineGrids.h"

namespace {

// The control a tab shows, by the name the tab table gives.
QWidget *shownBy(Form_Principal &w, const char *name) {
  // Matches by objectName, so each control must keep as its object name the text the tab table
  // uses for it.
  const QString Nome = QString::fromLatin1(name);
  FlexGrid *const grelhas[] = {w.Grelha_Contactos, w.Grelha_Eventos,    w.Grelha_Ficheiros,
                               w.Grelha_Recentes,  w.Grelha_Favoritos,  w.Grelha_Minha_Musica,
                               w.Grelha_Loja,      w.Grelha_Comunidade, w.Grelha_Amigos,
                               w.Grelha_Mensagens};
  for (FlexGrid *g : grelhas) {
    if (g->objectName() == Nome) {
      return g;
    }
  }
  // Frame_Perfil is not a FlexGrid, so it can't join the array above. Any other name ends as null,
  // and the click handler uses the result without a test: a name added to the tab table needs its
  // control here as well.
  return Nome == QLatin1String("Frame_Perfil") ? w.Frame_Perfil : nullptr;
}

// The counter's unit word the main window kept for a [Main] key.
QString unitWord(const Form_Principal &w, const QString &key) {
  // The entries refer to the window's own strings instead of copying them, so the array must not
  // outlive w. It lives only for this call.
  const struct {
    const char *key;
    const QString &word;
  } words[] = {{"Label_Total_Contacts", w.Label_Total_Contacts},
               {"Label_Total_Events", w.Label_Total_Events},
               {"Label_Total_Files_Online", w.Label_Total_Files_Online},
               {"Label_Total_Music", w.Label_Total_Music},
               {"Label_Total_Users", w.Label_Total_Users},
               {"Label_Total_Friends", w.Label_Total_Friends},
               {"Label_Total_Messages", w.Label_Total_Messages}};
  for (const auto &u : words) {
    if (key == QLatin1String(u.key)) {
      return u.word;
    }
  }
  return QString();
}

} // namespace

// Opens the tab of a number, or asks for the log-in first. The resets at the top and the layout at
// the end run for every index, even one without a tab.
void Form_Principal::Label_Barra_Drive_Click(int Index) {
  Repor_Objectos();
  Ocultar_menus();
  Barra_Botoes_Musica->setVisible(true);
  Barra_Lateral->setVisible(true);

  const Online::OnlineTab *Separador = Online::onlineTab(Index);
  // Logged out, tab 3 stores "my_contacts" and shows the log-in form; its grid, labels and counter
  // are left alone.
  if (Separador != nullptr && Separador->pendingAction != nullptr &&
      !Module_Geral::Sessao_Iniciada) {
    // The tab opens again through the log-in's replay.
    Separador_Clicado = QString::fromLatin1(Separador->pendingAction);
    Form_Login::instance()->Show(Form::Modal);
  } else if (Separador != nullptr && Separador->shows != nullptr) {
    // Tab 6 names no control, so it skips both branches and leaves the central frame as it was.
    Ocultar_Frame_Central();
    QWidget *Mostrado = shownBy(*this, Separador->shows);
    Mostrado->setVisible(true);
    // Null for the profile frame of tab 14. Grelha_Visivel then keeps the grid that was on show
    // before, and neither fetch nor counter has a grid to work on.
    auto *Grelha = qobject_cast<FlexGrid *>(Mostrado);
    if (Grelha != nullptr) {
      Grelha_Visivel = Grelha;
    }
    // All captions go back to white before one is coloured, otherwise the tab opened earlier would
    // stay marked too.
    Repor_Cores_Labels_Separadores();
    Label_Barra_Drive(Index)->setForeColor(OnlinePage::openTabColour());
    for (int k : Separador->actionLabels) {
      Label_Botao(k)->setVisible(true);
    }
    // Fetching sends nothing when the grid already has data rows, so reopening a tab shows the
    // rows it holds. The outcome is not needed: the counter below is worked out from whatever the
    // grid contains afterwards.
    if (Separador->fetch && Grelha != nullptr) {
      const bool Comunidade = *Separador->fetch == Online::SharedList::Community;
      Online::fetchSharedList(*Separador->fetch, *Grelha,
                              Comunidade ? OnlinePage::communityHeaders(*this)
                                         : OnlinePage::shopHeaders(*this));
    }
    // A null key keeps the counter text; the empty key of tab 14 blanks it.
    if (Separador->unitKey != nullptr) {
      const QString Unidade = QString::fromLatin1(Separador->unitKey);
      Label_Contador->setCaption(Grelha != nullptr && !Unidade.isEmpty()
                                     ? Online::counterText(*Grelha, unitWord(*this, Unidade))
                                     : QString());
    }
  }

  Text_Pesquisar_Musica->setText(QString());
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
  // Done after the layout calls so that this position is the one that lasts. With label 11 at x
  // 300 and 80 wide, label 4 goes to x 400.
  if (!Grelha_Amigos->isHidden()) {
    Label *Depois = Label_Botao(11);
    Label_Botao(4)->move(Depois->x() + Depois->width() + 20, Label_Botao(4)->y());
  }
}

void Form_Principal::Repor_Cores_Labels_Separadores() {
  // 3 to 14 are the indices of the tab table; a new tab must widen this range and those of the two
  // mouse handlers.
  for (int i = 3; i <= 14; ++i) {
    Label_Barra_Drive(i)->setForeColor(Qt::white);
  }
}

void Form_Principal::Formatar_Grelha_Comunidade() {
  Online::Formatar_Grelha_Comunidade(*Grelha_Comunidade, OnlinePage::communityHeaders(*this));
}

void Form_Principal::Label_Barra_Drive_MouseDown(int Index) {
  Ocultar_menus();
  // Menus close for any index, but the picture changes only for the tab buttons.
  if (Index >= 3 && Index <= 14) {
    Botao_Barra_Drive(Index)->setPicture(Form_Skin::instance()->picture("Botao_Barra_Down"));
  }
}

void Form_Principal::Label_Barra_Drive_MouseUp(int Index) {
  Ocultar_menus();
  if (Index >= 3 && Index <= 14) {
    Botao_Barra_Drive(Index)->setPicture(Form_Skin::instance()->picture("Botao_Barra_Normal"));
  }
}

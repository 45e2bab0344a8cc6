// The commands of the six drop-down menus, by item index. Each closes the menus
// first; a separator has no item and so no command.
#include "shell/Form_Principal.h"

#include "account/Form_Reportar_Erro.h"
#include "core/Form_Mensagem.h"
#include "core/Form_Sobre.h"
#include "core/Module_Geral.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "online/Module_Online.h"
#include "platform/system/DesktopOpen.h"
#include "platform/system/WebAddress.h"
#include "playback/Form_Mini_Player.h"
#include "startup/Form_Preferencias.h"
#include "tags/Form_Atributos.h"
#include "tags/Form_Tag.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace {

// The current row of a grid, when it is a data row (row 0 is the header).
bool hasDataRow(const FlexGrid *g) {
  return g != nullptr && g->Rows() >= 2 && g->Row() >= 1 && g->Row() < g->Rows();
}

// A step of a command that goes on past its own failure.
template <class F> void skipFailure(F &&step) {
  try {
    step();
  } catch (const std::exception &) {
  }
}

} // namespace

void Form_Principal::Menu_Ficheiro_Click(int Index) {
  skipFailure([this] { Ocultar_menus(); });
  switch (Index) {
  case 0:
    skipFailure([this] { Label_Botao_Click(0); });
    break;
  case 1:
    // Reload the visible library grid from its table, then the box and the counter.
    if (Grelha_Visivel == Grelha_Musica) {
      skipFailure([this] { Verifica_Rs_Musica(); });
      skipFailure([this] { LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca); });
      skipFailure([this] { Carregar_Grelha_Musica(); });
      skipFailure([this] { Carregar_Grelha_Artista(); });
      skipFailure([this] { Carregar_Grelha_Genero(); });
      skipFailure([this] { Carregar_Grelha_Album(); });
    }
    if (Grelha_Visivel == Grelha_Filmes) {
      skipFailure([this] { Verifica_Rs_Filmes(); });
      skipFailure([this] { LibraryStatements::openWholeMovies(Rs_Filmes, Cnn_Biblioteca); });
      skipFailure([this] { Carregar_Grelha_Filmes(); });
    }
    skipFailure([this] { Text_Pesquisar_Musica->setText(QString()); });
    skipFailure([this] { Verificar_Contador(); });
    break;
  case 3:
    skipFailure([this] { Icon_Barra_Informacoes_Click(4); });
    break;
  case 4:
    skipFailure([this] { Label_Botao_Click(7); });
    break;
  case 5:
    skipFailure([this] { Label_Botao_Click(8); });
    break;
  case 7: {
    // The folder of the current row's file, opened by the desktop; never the file.
    FlexGrid *g = Grelha_Visivel;
    if (!hasDataRow(g) || (g != Grelha_Musica && g != Grelha_Filmes && g != Grelha_Listas)) {
      break;
    }
    const QString caminho = g->TextMatrix(g->Row(), 0);
    const QString pasta =
        caminho.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(caminho)).absolutePath();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
      Module_Geral::Mostrar_Mensagem(
          QStringLiteral("Error"),
          Module_Geral::languageText(QStringLiteral("Message"),
                                     QStringLiteral("Error_File_Not_Found")));
      break;
    }
    DesktopOpen::open(QUrl::fromLocalFile(pasta));
    break;
  }
  case 9:
    Botao_Fechar_Click();
    break;
  default:
    break;
  }
}

void Form_Principal::Menu_Editar_Click(int Index) {
  Ocultar_menus();
  FlexGrid *g = Grelha_Visivel;
  switch (Index) {
  case 0: {
    // A library row of the music or playlist grid onto the end of the now-playing list.
    if (!hasDataRow(g) || (g != Grelha_Musica && g != Grelha_Listas)) {
      break;
    }
    FlexGrid *lista = Grelha_Lista_Em_Reproducao;
    const int nova = lista->Rows();
    lista->setRows(nova + 1);
    for (int c = 0; c < LibraryGrids::kMusicColumns; ++c) {
      lista->setTextMatrix(nova, c, g->TextMatrix(g->Row(), c));
    }
    break;
  }
  case 1:
    Label_Botao_Click(4);
    break;
  case 3: {
    // The address of an online or radio row, shown for copying.
    if (!hasDataRow(g) || (g != Grelha_Radio && g != Grelha_Recentes && g != Grelha_Favoritos &&
                           g != Grelha_Minha_Musica && g != Grelha_Loja)) {
      break;
    }
    const int linha = g->Row();
    const QString endereco = g == Grelha_Radio
                                 ? Module_Online::Anfitriao_Radio() +
                                       QStringLiteral("/player/launch.asp?refer=web&id=") +
                                       g->TextMatrix(linha, 0)
                                 : g->TextMatrix(linha, 0);
    Form_Mensagem::instance()->Text_Servidor->setText(endereco);
    Module_Geral::Mostrar_Mensagem(QStringLiteral("Hyperlink"), g->TextMatrix(linha, 1));
    break;
  }
  case 5: {
    FlexGrid *lista = Grelha_Lista_Em_Reproducao;
    lista->Clear();
    Formatar_Grelha_Musica(lista);
    lista->setRows(1);
    break;
  }
  default:
    break;
  }
}

void Form_Principal::Menu_Ver_Click(int Index) {
  Ocultar_menus();
  switch (Index) {
  case 0:
    // The compact player stands in for the main window until it restores it.
    Form_Mini_Player::instance()->Show();
    Hide();
    break;
  case 2:
    Icon_Barra_Informacoes_Click(3);
    break;
  case 3:
    Icon_Barra_Informacoes_Click(5);
    break;
  case 5:
  case 6:
  case 7:
    Icon_Visao_Click(Index - 5);
    break;
  case 9:
    Ver_Tela_de_Video();
    break;
  default:
    break;
  }
}

void Form_Principal::Menu_Controlos_Click(int Index) {
  Ocultar_menus();
  switch (Index) {
  case 0:
    Botao_Play_Click();
    break;
  case 1:
    Botao_Antes_Click();
    break;
  case 2:
    Botao_Seguinte_Click();
    break;
  case 4:
    Botao_Mudo_Click();
    break;
  default:
    break;
  }
}

void Form_Principal::Menu_Ferramentas_Click(int Index) {
  Ocultar_menus();
  FlexGrid *g = Grelha_Visivel;
  switch (Index) {
  case 0: {
    if (!hasDataRow(g) || (g != Grelha_Listas && g != Grelha_Filmes && g != Grelha_Musica)) {
      break;
    }
    Form_Atributos *janela = Form_Atributos::instance();
    janela->Text_Ficheiro->setText(g->TextMatrix(g->Row(), 0));
    janela->Ver_Propriedades();
    janela->Label2(1)->setCaption(g->TextMatrix(g->Row(), 1));
    janela->Show(Form::Modal);
    break;
  }
  case 1: {
    if (!hasDataRow(g) || (g != Grelha_Listas && g != Grelha_Musica)) {
      break;
    }
    Form_Tag *janela = Form_Tag::instance();
    // The open editor's typing is written before it loads the row; a refused write
    // keeps it on its row with the edits.
    if (janela->saveEdits()) {
      janela->Text_Ficheiro->setText(g->TextMatrix(g->Row(), 0));
      janela->Ler_Tags();
    }
    janela->Show();
    break;
  }
  case 4:
    Form_Preferencias::instance()->Show(Form::Modal);
    break;
  default:
    // 2, "Media manager", has no command.
    break;
  }
}

void Form_Principal::Menu_Ajuda_Click(int Index) {
  Ocultar_menus();
  switch (Index) {
  case 0:
    // Only a web address: a setting holding a file or a program opens nothing.
    WebAddress::open(Module_Online::Sitio_Web());
    break;
  case 1:
    Form_Reportar_Erro::instance()->Show(Form::Modal);
    break;
  case 3:
    // The check answers later; a finding shows on the bar and the window is laid
    // out again, a failed check only in its message.
    setCursor(Qt::WaitCursor);
    Verificar_Actualizacoes(true, [janela = QPointer<Form_Principal>(this)](bool finding) {
      if (janela && finding) {
        janela->Barra_Actualizar->show();
        janela->Desenhar_Formulario();
      }
    });
    break;
  case 5:
    Form_Sobre::instance()->Show(Form::Modal);
    break;
  default:
    break;
  }
}

// The removal of the current row of the grid on show (action 4).
#include "shell/Form_Principal.h"

#include "core/Form_Mensagem.h"
#include "core/Module_Geral.h"
#include "library/LibraryStatements.h"
#include "online/Form_Principal_Online.h"
#include "online/MyMusic.h"
#include "platform/db/DbError.h"

#include <optional>

namespace {

using Online::RemovableGrid;

std::optional<RemovableGrid> removable(const Form_Principal &w, const FlexGrid *g) {
  if (g == w.Grelha_Musica) {
    return RemovableGrid::Music;
  }
  if (g == w.Grelha_Filmes) {
    return RemovableGrid::Movies;
  }
  if (g == w.Grelha_Listas) {
    return RemovableGrid::Playlist;
  }
  if (g == w.Grelha_Minha_Musica) {
    return RemovableGrid::MyMusic;
  }
  return std::nullopt;
}

// Asks the question; true on "Sim". Ticked: the remove-from-library box was ticked.
bool confirm(const Online::RemoveQuestion &q, bool &ticked) {
  Form_Mensagem *Caixa = Form_Mensagem::instance();
  Caixa->Check_Remover->setVisible(q.showCheckBox);
  Caixa->Pic_Remover->setVisible(q.showCheckBox);
  Module_Geral::Remover_Ficheiro = false;
  Module_Geral::Mostrar_Mensagem("Question", q.text);
  ticked = Module_Geral::Remover_Ficheiro;
  return Module_Geral::Resposta_Mensagem == QLatin1String("Sim");
}

} // namespace

void Form_Principal::Remover_Item_Selecionado() {
  FlexGrid *Grelha = Grelha_Visivel;
  const std::optional<RemovableGrid> Tipo = removable(*this, Grelha);
  if (!Tipo || Grelha->Rows() <= 1 || Grelha->Row() < 1) {
    return;
  }
  const int Linha = Grelha->Row();
  bool Marcada = false;
  if (!confirm(Online::removeQuestion(*Tipo, Grelha->TextMatrix(Linha, 1)), Marcada) ||
      Linha >= Grelha->Rows()) {
    return;
  }

  switch (*Tipo) {
  case RemovableGrid::Music:
  case RemovableGrid::Movies:
    // Without a library (it could not be opened) there is no row of it to delete.
    if (Marcada && Cnn_Biblioteca.State() == Db::adStateOpen) {
      const bool Musica = *Tipo == RemovableGrid::Music;
      try {
        LibraryStatements::deleteById(Cnn_Biblioteca,
                                      Musica ? LibraryStatements::Table::Music
                                             : LibraryStatements::Table::Movies,
                                      Grelha->TextMatrix(Linha, Musica ? 9 : 7));
        if (Musica) {
          Verifica_Rs_Musica();
          LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca);
        } else {
          Verifica_Rs_Filmes();
          LibraryStatements::openWholeMovies(Rs_Filmes, Cnn_Biblioteca);
        }
      } catch (const Db::Error &e) {
        Module_Geral::Mostrar_Mensagem("Error",
                                       Module_Geral::errorText(e.Number(), e.Description()));
        return;
      }
    }
    Grelha->RemoveItem(Linha);
    break;
  case RemovableGrid::Playlist:
    Grelha->RemoveItem(Linha);
    break;
  case RemovableGrid::MyMusic:
    if (!Online::removeFromMyMusic(*Grelha, OnlinePage::loggedInUser())) {
      return;
    }
    break;
  }

  if (*Tipo != RemovableGrid::MyMusic) {
    // The rating box shows the row that is now current.
    Text_Classificacao->setText(QString());
    gridEnterCell(Grelha);
  }
  if (Grelha_Reproduzida == Grelha) {
    const qsizetype Tocada = Musica_Linha_Pressionada;
    Musica_Linha_Pressionada =
        Online::playedRowAfterRemoval(Linha, QString::number(Tocada)).toLongLong();
    // The playing item is still in the grid: the transport finds it again.
    if (Linha != Tocada) {
      relocatePlayingRow();
    }
  }
  // The grid on show is a row shorter.
  Verificar_Contador();
  if (*Tipo == RemovableGrid::Playlist && Marcada) {
    Actualizar_Lista();
  }
}

// The main window's part of a library rebuild: the new-library action and the
// refresh once the rebuild has stored its rows.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/FolderListing.h"
#include "library/Form_Actualizar_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "library/LibraryScan.h"
#include "library/LibraryStatements.h"

void Form_Principal::openNewLibrary() {
  // The pause button is pressed for the user only when the visible grid is also the one being
  // played; playback from another grid is left alone.
  if (Grelha_Reproduzida == Grelha_Visivel) {
    Botao_Pausa_Click();
  }
  // The argument is true for the music grid; with any other grid visible it is false.
  Form_Actualizar_Biblioteca::open(Grelha_Visivel == Grelha_Musica);
}

void Form_Principal::libraryRebuilt(const LibraryScan &scan) {
  const bool music = scan.table() == LibraryScan::Table::Music;

  // The player displays; playback itself goes on.
  Label_Faixa->setCaption(QString());
  Faixa_em_Reproducao.clear();
  Tempo_Estimado->setCaption(QStringLiteral("00:00"));
  Label_Duracao->setCaption(QStringLiteral("00:00"));
  Label_Contador->setCaption(QString());
  // The rating text is reset first, so that Verificar_Classificacao runs with it at 0.
  Text_Classificacao->setText(QStringLiteral("0"));
  Verificar_Classificacao();
  Text_Pesquisar_Musica->setText(QString());

  // The rebuilt grid, in walk order.
  FlexGrid *grid = music ? Grelha_Musica : Grelha_Filmes;
  // These texts head the columns between the first and the last, whose headers fillScannedGrid
  // sets itself: eight texts for the ten music columns, six for the eight movie columns.
  const QStringList texts =
      music ? QStringList{Idioma_Grid_Music_Col_1, Idioma_Grid_Music_Col_2, Idioma_Grid_Music_Col_3,
                          Idioma_Grid_Music_Col_4, Idioma_Grid_Music_Col_5, Idioma_Grid_Music_Col_6,
                          Idioma_Grid_Music_Col_7, Idioma_Grid_Music_Col_8}
            : QStringList{Idioma_Grid_Movies_Col_1, Idioma_Grid_Movies_Col_2,
                          Idioma_Grid_Movies_Col_3, Idioma_Grid_Movies_Col_4,
                          Idioma_Grid_Movies_Col_5, Idioma_Grid_Movies_Col_6};
  LibraryGrids::fillScannedGrid(*grid, scan, texts);
  if (music) {
    Formatar_Grelha_Musica(Grelha_Musica);
    // A scan that found nothing leaves the path shown before.
    if (!scan.rows().empty()) {
      Text_Caminho->setText(FolderListing::withSlash(scan.folder()));
    }
    Verifica_Rs_Musica();
    // With the connection closed the whole-table statement is skipped, and the browse loads below
    // give their grids just a header.
    if (Cnn_Biblioteca.State() == Db::adStateOpen) {
      LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca);
    }
    Formatar_Grelha_Artista();
    Formatar_Grelha_Genero();
    Formatar_Grelha_Album();
    Carregar_Grelha_Artista();
    Carregar_Grelha_Genero();
    Carregar_Grelha_Album();
  } else {
    Formatar_Grelha_Filmes();
  }

  Verificar_Contador();
  if (music) {
    // The albums are taken down before they are made again from the rebuilt library.
    Apagar_Album_Musica();
    Criar_Album_Musica();
  }
  // The playing position starts again only in the grid that was rebuilt.
  if (Grelha_Reproduzida == grid) {
    // Row 1 is the first entry below the header, and 0 stands for no entry. A grid of three rows
    // gives position 1, the text of its column 0 as the track, and "1" in the settings; a grid
    // with the header alone gives 0, an empty track and "0".
    const bool rows = grid->Rows() > 1;
    Musica_Linha_Pressionada = rows ? 1 : 0;
    Musica_Linha_Selecionada = rows ? 1 : 0;
    Faixa_em_Reproducao = rows ? grid->TextMatrix(1, 0) : QString();
    Module_INI::Escrever_INI(QStringLiteral("Library"), QStringLiteral("Playing_Track"),
                             rows ? QStringLiteral("1") : QStringLiteral("0"),
                             Module_Geral::Ficheiro_Propriedades);
  }
}

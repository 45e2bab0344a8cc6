// Opening an album tile: its audio files fill the music grid.
#include "shell/Form_Principal.h"

#include "library/AlbumFolders.h"
#include "library/LibraryGrids.h"
#include "platform/forms/DoEvents.h"
#include "tags/Classe_Tag_Editor.h"

#include <QApplication>

namespace {

// The hourglass while it lives.
class WaitCursor {
public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

void Form_Principal::Image_Album_DblClick(int Index) {
  LightText *pasta = Label_Directorio_Album(Index);
  if (!pasta) {
    return;
  }
  Album_Aberto = Index;
  Lista_Pastas->setListIndex(Index);
  // A folder that is gone lists no file: the grid keeps its rows.
  if (File_Ficheiros->setPath(pasta->Caption() + '/')) {
    const int estaCarga = albumLoads + 1;
    Carregar_Musicas_do_Album();
    if (albumLoads != estaCarga) {
      return; // an album opened meanwhile has the grid and the title
    }
  }
  if (LightText *nome = Label_Nome_Album(Album_Selecionado)) {
    Label_Album->setCaption(nome->Text());
  }
}

void Form_Principal::Carregar_Musicas_do_Album() {
  const int estaCarga = ++albumLoads;
  const int total = File_Ficheiros->ListCount();
  if (total == 0) {
    return;
  }
  // Read now: an album opened while this one loads points the list elsewhere.
  QStringList nomes;
  nomes.reserve(total);
  for (int i = 0; i < total; ++i) {
    nomes << File_Ficheiros->List(i);
  }
  const QString pasta = AlbumFolders::join(Lista_Pastas->List(Album_Aberto), QString());

  Grelha_Musica->setRows(1);
  Formatar_Grelha_Musica(Grelha_Musica);
  if (Grelha_Musica->Cols() < LibraryGrids::kMusicColumns) {
    Grelha_Musica->setCols(LibraryGrids::kMusicColumns);
  }
  {
    const WaitCursor ampulheta;
    const bool biblioteca = Cnn_Biblioteca.State() == Db::adStateOpen;
    Classe_Tag_Editor tag;
    try {
      for (int i = 0; i < total; ++i) {
        DoEvents();
        // Another album, or another fill of the grid, took over.
        if (albumLoads != estaCarga || Grelha_Musica->Rows() != i + 1) {
          return;
        }
        const QString caminho = pasta + nomes[i];
        tag.readTagsOnly(caminho);
        QString titulo = tag.Title();
        if (titulo.isEmpty()) {
          titulo = AlbumFolders::titleFromName(nomes[i]);
        }
        std::optional<AlbumFolders::StoredSong> guardada;
        if (biblioteca) {
          guardada = AlbumFolders::findSong(Cnn_Biblioteca, caminho);
        }
        const QString celulas[LibraryGrids::kMusicColumns] = {caminho,
                                                              titulo,
                                                              tag.Artist(),
                                                              tag.album(),
                                                              tag.Year(),
                                                              tag.Genre(),
                                                              tag.Comments(),
                                                              pasta, // the file's folder
                                                              guardada ? guardada->rating
                                                                       : QStringLiteral("0"),
                                                              guardada ? guardada->id : QString()};
        const int linha = i + 1;
        Grelha_Musica->setRows(linha + 1);
        for (int c = 0; c < LibraryGrids::kMusicColumns; ++c) {
          Grelha_Musica->setTextMatrix(linha, c, celulas[c]);
        }
      }
    } catch (const std::exception &) {
      // The loading ends without a message; the rows made so far stay.
    }
  }
  relocatePlayingRow();
  Verificar_Contador();
}

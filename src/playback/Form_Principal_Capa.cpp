// The embedded cover of the playing local track.
#include "shell/Form_Principal.h"

#include "playback/PlaybackSurfaces.h"
#include "playback/Transporte.h"
#include "tags/modAlbumArt.h"

using namespace Transporte;

// Shows the playing file's first embedded cover in the main window's box and in that of each
// surface that has one.
void Form_Principal::Ver_Capa_Album() {
  // Movies, stations and online songs leave both boxes alone.
  if (!isLocalMusicGrid(*this, Grelha_Reproduzida)) {
    return;
  }
  const QString caminho = playingCell(0);
  QList<PictureBox *> caixas{Pic_Capa_Album};
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) {
    if (PictureBox *caixa = s.coverBox()) {
      caixas.append(caixa);
    }
  });
  // Cleared before the tag is read, so a track without a readable cover does not keep the previous
  // picture.
  for (PictureBox *caixa : caixas) {
    caixa->Cls();
  }
  if (!modAlbumArt::Tem_Tag_ID3v2(caminho) || modAlbumArt::Contar_Capas(caminho) < 1) {
    return;
  }
  QImage capa;
  int tipo = 0;
  if (!modAlbumArt::Ler_Capa(caminho, 1, capa, tipo) || capa.isNull()) {
    return;
  }
  // Stored before drawing, since Desenhar_Capa_Ajustada is passed only the box.
  Imagem_Capa = capa;
  for (PictureBox *caixa : caixas) {
    Desenhar_Capa_Ajustada(caixa);
  }
}

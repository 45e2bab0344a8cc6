// The screenshot states of the music page's album view and the sidebar's playlist
// entries, each made by the window's own operations from folders of the scratch
// program folder.
#include "States.h"

#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QDir>
#include <QFile>

namespace MainWindowShots {

namespace {

const QStringList Albuns = {"Blue Harbour",   "Cold Rivers",      "Desert Songs",
                            "Evening Trains", "Field Recordings", "Glass Mountains",
                            "Harvest Moon",   "Iron Bridges",     "Juniper",
                            "Kite Season",    "Lantern Light",    "Midnight Tide"};

// Album folders under the music root, the tiles built from them and the album view
// chosen with its icon.
void albumView(Form_Principal &w) {
  const QString raiz = ProgramFolder::file(QStringLiteral("Albums/"));
  for (const QString &album : Albuns) {
    QDir().mkpath(raiz + album);
  }
  for (const char *nome : {"01 Harbour Lights.mp3", "02 Salt and Stone.mp3", "03 Old Pier.wav",
                           "04 The Long Way Back.mp3", "cover.jpg"}) {
    QFile f(raiz + "Blue Harbour/" + nome);
    f.open(QIODevice::WriteOnly);
  }
  w.Text_Caminho->setText(raiz);
  w.Criar_Album_Musica();
  w.Grelha_Visivel = w.Grelha_Musica;
  w.Icon_Visao_Click(2);
  layOut(w, w.width(), w.height());
}

void albumTiles(Form_Principal &w) {
  albumView(w);
}

// The third tile selected and the knob dragged 300 px along its track.
void albumTilesScrolled(Form_Principal &w) {
  albumView(w);
  w.Image_Album_Click(2);
  w.Slide_Album_MouseDown(1, 0, 5, 5);
  w.Slide_Album_MouseMove(1, 0, 305, 5);
  w.Slide_Album_MouseUp(1, 0, 305, 5);
}

// The first album opened: its songs in the music grid, its name under the strip.
void albumOpened(Form_Principal &w) {
  albumView(w);
  w.Image_Album_DblClick(0);
}

// Playlist files in the program folder, their entries built as the start-up does.
void sidebarPlaylists(Form_Principal &w) {
  for (const char *nome : {"Road.trip.ini", "Jazz.ini", "Rock.ini", "Sunday Morning.ini"}) {
    QFile f(ProgramFolder::file(QStringLiteral("Library/Playlist/") + nome));
    f.open(QIODevice::WriteOnly);
  }
  w.Carregar_Listas();
  w.Ajustar_Separadores_Barra_Lateral();
  // The start-up opens the music page again after the entries.
  w.Label_Topico_Musica_Click();
}

} // namespace

std::vector<State> albumStates() {
  return {
      {"album_tiles", albumTiles},
      {"album_tiles_scrolled", albumTilesScrolled},
      {"album_opened", albumOpened},
      {"sidebar_playlists", sidebarPlaylists},
  };
}

} // namespace MainWindowShots

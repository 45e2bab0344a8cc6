// The music and movie grids of the main window: layouts, fills, the counter, the
// play action, and the wiring of every grid's events.
#include "library/Form_Principal_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "library/LibraryReadAhead.h"
#include "platform/forms/FlexRows.h"
#include "shell/Form_Principal.h"

using namespace LibraryWindow;

// Fills the music and movie grids from their recordsets, keeps the row counter, plays the current
// row of a grid and connects the grids' events. A fill writes the rows, or a bare header when the
// library is closed, then updates the counter, and gridRefilled puts the playing row and the stars
// in order. Database errors are shown in a box and do not stop that last step. The counter follows
// Grelha_Visivel, while playback follows Grelha_Reproduzida, which may be another grid.
void Form_Principal::Carregar_Grelhas() {
  Carregar_Grelha_Musica();
  Carregar_Grelha_Filmes();
  Carregar_Grelha_Lista_Em_Reproducao();
}

namespace {

// A library grid without a library: the header row alone.
void clearRows(FlexGrid *grid) {
  grid->Clear();
  grid->setRows(1);
}

} // namespace

void Form_Principal::Carregar_Grelha_Musica() {
  try {
    if (libraryOpen(*this)) {
      // Rows decoded ahead are used if the reader has them for this recordset; a null result means
      // the grid is filled from the recordset itself. The decoded rows are owned here and freed
      // once the grid is filled.
      const std::unique_ptr<FlexRows> decoded =
          readAhead_ ? readAhead_->takeMusicRows(Rs_Musica) : nullptr;
      if (decoded) {
        LibraryGrids::fillMusicGrid(*Grelha_Musica, Rs_Musica, *decoded, musicTexts(*this));
      } else {
        LibraryGrids::fillMusicGrid(*Grelha_Musica, Rs_Musica, musicTexts(*this));
      }
    } else {
      clearRows(Grelha_Musica);
      Formatar_Grelha_Musica(Grelha_Musica);
    }
    Verificar_Contador();
  } catch (const Db::Error &e) {
    showError(e);
  }
  // Stands outside the try block so that it also runs after a failed fill, when the grid may
  // already have lost its old rows.
  gridRefilled(Grelha_Musica);
}

void Form_Principal::Carregar_Grelha_Filmes() {
  try {
    if (libraryOpen(*this)) {
      LibraryGrids::fillMovieGrid(*Grelha_Filmes, Rs_Filmes, movieTexts(*this));
    } else {
      clearRows(Grelha_Filmes);
      Formatar_Grelha_Filmes();
    }
    Verificar_Contador();
  } catch (const Db::Error &e) {
    showError(e);
  }
  gridRefilled(Grelha_Filmes);
}

void Form_Principal::gridRefilled(FlexGrid *grid) {
  if (grid == Grelha_Reproduzida) {
    relocatePlayingRow();
    // Read after relocatePlayingRow, which may have changed it.
    const qsizetype playing = Musica_Linha_Pressionada;
    // A current row that survived the fill is kept. Otherwise the playing row is taken if it still
    // exists: with 41 rows, header included, 40 is accepted and 41 is not.
    if (grid->Row() < 1 && playing >= 1 && playing < grid->Rows()) {
      moveCurrentRow(grid, int(playing));
    }
  }
  // The rows listed before are gone: no rating of theirs stays on the stars.
  if (grid->Row() < 1 && !grid->isHidden()) {
    Text_Classificacao->setText(QString());
    Verificar_Classificacao();
  }
}

// Takes the grid as a parameter, but the header texts are read from the form at each call, so a
// repeated call picks up changed language texts.
void Form_Principal::Formatar_Grelha_Musica(FlexGrid *grid) {
  LibraryGrids::applyMusicLayout(*grid, musicTexts(*this));
}

void Form_Principal::Formatar_Grelha_Filmes() {
  LibraryGrids::applyMovieLayout(*Grelha_Filmes, movieTexts(*this));
}

void Form_Principal::Verificar_Contador() {
  // Cleared first, so that a grid missing from the table below, such as the now-playing list,
  // shows no count.
  Label_Contador->setCaption(QString());
  const FlexGrid *g = Grelha_Visivel;
  if (g == nullptr) {
    return;
  }
  // Pairs each grid with the address of its unit text, so the text is read at the moment of
  // counting.
  const std::pair<const FlexGrid *, const QString *> units[] = {
      {Grelha_Musica, &Label_Total_Music},       {Grelha_Minha_Musica, &Label_Total_Music},
      {Grelha_Loja, &Label_Total_Music},         {Grelha_Listas, &Label_Total_Music},
      {Grelha_Recentes, &Label_Total_Music},     {Grelha_Favoritos, &Label_Total_Music},
      {Grelha_Filmes, &Label_Total_Movies},      {Grelha_Radio, &Label_Total_Radio_Stations},
      {Grelha_Contactos, &Label_Total_Contacts}, {Grelha_Eventos, &Label_Total_Events},
      {Grelha_Mensagens, &Label_Total_Messages}, {Grelha_Ficheiros, &Label_Total_Files_Online},
      {Grelha_Comunidade, &Label_Total_Users},   {Grelha_Amigos, &Label_Total_Friends},
  };
  for (const auto &[grid, unit] : units) {
    if (grid == g) {
      // The header is one of the rows: 13 rows count as 12, and a grid with its header alone shows
      // 0.
      Label_Contador->setCaption(QString::number(qint64(g->Rows()) - 1) + ' ' + *unit);
      return;
    }
  }
}

// Plays the current row of Grelha_Reproduzida, so a caller sets that grid first, as gridDblClick
// does. A grid with no data row is ignored.
void Form_Principal::Reproduzir_Musica_da_Grelha() {
  FlexGrid *g = Grelha_Reproduzida;
  if (g == nullptr || g->Rows() < 2) {
    return;
  }
  // Column 0 holds the file's path in the rows written by the album loader and by
  // gridFilesDropped.
  Faixa_em_Reproducao = g->TextMatrix(g->Row(), 0);
  Tocar_Media();
}

// The tables copy the grid pointers as they are now, so the grids must exist before this call.
void Form_Principal::connectGridEvents() {
  // Grids that handle each event, as the library grids' table gives them.
  FlexGrid *const rated[] = {Grelha_Musica, Grelha_Filmes, Grelha_Listas};
  FlexGrid *const playing[] = {
      Grelha_Musica,   Grelha_Filmes,       Grelha_Listas, Grelha_Lista_Em_Reproducao,
      Grelha_Loja,     Grelha_Minha_Musica, Grelha_Radio,  Grelha_Recentes,
      Grelha_Favoritos};
  FlexGrid *const withKeys[] = {
      Grelha_Musica, Grelha_Filmes,       Grelha_Listas, Grelha_Lista_Em_Reproducao,
      Grelha_Loja,   Grelha_Minha_Musica, Grelha_Radio};
  FlexGrid *const hover[] = {
      Grelha_Musica,    Grelha_Filmes,    Grelha_Listas,   Grelha_Loja,       Grelha_Minha_Musica,
      Grelha_Radio,     Grelha_Favoritos, Grelha_Recentes, Grelha_Comunidade, Grelha_Amigos,
      Grelha_Contactos, Grelha_Mensagens, Grelha_Eventos,  Grelha_Ficheiros};
  FlexGrid *const dropTargets[] = {Grelha_Lista_Em_Reproducao, Grelha_Listas};

  for (FlexGrid *g : hover) {
    // Grids without a rating column are included: for them gridClick closes the menus and
    // gridEnterCell then returns at once.
    connectGuarded(g, &FlexGrid::Click, this, [this, g] { gridClick(g); });
    connectGuarded(g, &FlexGrid::MouseMove, this, [this] { Repor_Objectos(); });
  }
  for (FlexGrid *g : {Grelha_Lista_Em_Reproducao, Grelha_Artista, Grelha_Album, Grelha_Genero}) {
    connectGuarded(g, &FlexGrid::Click, this, [this, g] { gridClick(g); });
  }
  // EnterCell updates the stars when the current cell changes without a click; the Click
  // connection above covers a click on the cell that is already current.
  for (FlexGrid *g : rated) {
    connectGuarded(g, &FlexGrid::EnterCell, this, [this, g] { gridEnterCell(g); });
  }
  // The recent and favourite grids play on a double-click but are not in withKeys, so gridKeyDown
  // does not serve them.
  for (FlexGrid *g : playing) {
    connectGuarded(g, &FlexGrid::DblClick, this, [this, g] { gridDblClick(g); });
  }
  for (FlexGrid *g : withKeys) {
    // KeyCode is passed on by reference, so the 0 that gridKeyDown writes for a handled key
    // reaches the sender.
    connectGuarded(g, &FlexGrid::KeyDown, this,
                   [this, g](int &KeyCode, int Shift) { gridKeyDown(g, KeyCode, Shift); });
    connectGuarded(g, &FlexGrid::MouseUp, this, [this, g] { gridMouseUp(g); });
  }
  connectGuarded(Grelha_Artista, &FlexGrid::DblClick, this,
                 &Form_Principal::Grelha_Artista_DblClick);
  connectGuarded(Grelha_Album, &FlexGrid::DblClick, this, &Form_Principal::Grelha_Album_DblClick);
  connectGuarded(Grelha_Genero, &FlexGrid::DblClick, this, &Form_Principal::Grelha_Genero_DblClick);
  // Of all the grids, these two alone are connected to take dropped files, which gridFilesDropped
  // appends as new rows.
  for (FlexGrid *g : dropTargets) {
    g->setOLEDropMode(1);
    connectGuarded(g, &FlexGrid::OLEDragDrop, this,
                   [this, g](const QStringList &Files) { gridFilesDropped(g, Files); });
  }

  for (int k = 0; k < 5; ++k) {
    // k is captured by value, so each star keeps its own index from 0 to 4, the range
    // Estrela_Click accepts.
    connectGuarded(Estrela(k), &Control::Click, this, [this, k] { Estrela_Click(k); });
  }
  connectGuarded(Label_Carregar_Favoritos, &Control::Click, this,
                 &Form_Principal::Label_Carregar_Favoritos_Click);
  connectGuarded(Text_Pesquisar_Musica, &TextBox::Change, this,
                 &Form_Principal::Text_Pesquisar_Musica_Change);
  connectGuarded(Text_Pesquisar_Musica, &Control::Click, this,
                 &Form_Principal::Text_Pesquisar_Musica_Click);
  connectGuarded(Text_Pesquisar_Musica, &Control::KeyDown, this,
                 &Form_Principal::Text_Pesquisar_Musica_KeyDown);
  // These two work as a pair: focus removes the prompt text from the box, and losing focus puts it
  // back over whatever was typed.
  connectGuarded(Text_Pesquisar, &Control::GotFocus, this,
                 &Form_Principal::Text_Pesquisar_GotFocus);
  connectGuarded(Text_Pesquisar, &Control::LostFocus, this,
                 &Form_Principal::Text_Pesquisar_LostFocus);
  connectGuarded(Text_Pesquisar, &TextBox::KeyPress, this,
                 &Form_Principal::Text_Pesquisar_KeyPress);
}

#pragma once

#include <QString>

class FlexGrid;

// My music: adding the link on show, and what removing the current row of a grid
// needs apart from the grids' own controls: the question, the request for My music
// and the played-row number.
namespace Online {

// Asks adicionarnalista.asp (Utilizador, ID_Loja: column 5 of the current row of the
// grid on show) first; only on "sucesso" does My music get the row, columns 0..5
// with the link id. False, and nothing changed, when the grid on show holds only its
// header row or the answer is anything else; a failed request has been reported.
// True: the caller shows the notification.
bool addToMyMusic(const FlexGrid &Grelha_Visivel, FlexGrid &Grelha_Minha_Musica,
                  const QString &Utilizador);

// Asks removerminhamusica.asp (ID: column 5 of the current row, Utilizador) and
// removes the row only when the answer passes the service answer check; a failed
// request has been reported and keeps the row. False when nothing was removed.
bool removeFromMyMusic(FlexGrid &Grelha_Minha_Musica, const QString &Utilizador);

// The grids a row can be removed from.
enum class RemovableGrid { Music, Movies, Playlist, MyMusic };

struct RemoveQuestion {
  QString text;      // first line, a line break, the title and, but for My music, " ?"
  bool showCheckBox; // the remove-from-library check box of the message box
};
// The question before a removal; its first line is read from the language file now.
RemoveQuestion removeQuestion(RemovableGrid Grelha, const QString &Titulo);

// The played-row number after row Removida of the playing grid went: one up when
// the removed row lay above it or was the played row itself, unchanged when below.
// A played row that is no number takes the removed row's number minus one.
QString playedRowAfterRemoval(int Removida, const QString &Musica_Linha_Pressionada);

} // namespace Online

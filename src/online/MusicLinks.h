#pragma once

#include "online/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FlexGrid;

// The music-link search and the three shared lists of the online tab strip, on
// the grids the main window passes, and the table of the tabs.
namespace Online {

// The search of the Music link page (and of the player-bar search box): nothing
// for a text that is empty, only spaces or the placeholder; else pesquisarmusica.asp
// with the text as typed, under the hourglass. Accepted: Grelha_Loja is cleared,
// laid out and filled; the caller then shows the placeholder and opens tab 10.
Outcome searchMusicLinks(const QString &Texto, const QString &Placeholder, FlexGrid &Grelha_Loja,
                         const QStringList &Idioma_Grid_Loja);

enum class SharedList { Recent, Recommended, Community };

// Fetches a shared list into its grid while the grid holds no data row, under the
// hourglass: carregarrecentes.asp (total "30"), musicasrecomendadas.asp
// (Recebe_Pesquisa "sim") or comunidade.asp. Accepted: the grid is cleared, laid
// out (Headers: the kept shop or community texts) and filled.
Outcome fetchSharedList(SharedList Lista, FlexGrid &Grelha, const QStringList &Headers);

// One tab of the online tab strip.
struct OnlineTab {
  int index;
  const char *captionKey;    // [Main] text of its caption
  const char *pendingAction; // Separador_Clicado while logged out; null: no log-in needed
  const char *shows;         // the control it shows (a grid, Frame_Perfil); null: nothing
  QList<int> actionLabels;   // Label_Botao numbers, in the order shown
  std::optional<SharedList> fetch;
  const char *unitKey; // [Main] unit word of the counter; "" empties it; null leaves it
};

// The tab of an index 3..14; null for any other.
const OnlineTab *onlineTab(int Indice);

} // namespace Online

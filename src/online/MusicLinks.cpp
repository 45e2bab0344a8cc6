/*
 * Fills the online grids from the service and holds the table that drives the tab strip. Both
 * fetches follow the same order: refuse if the grid is busy, mark it as being filled, send, and
 * touch its rows only once the answer is accepted. A refused or failed request therefore leaves
 * the grid as it was. The tab table links the two sides: its fetch field names the shared list
 * that the main window requests when a tab opens.
 */
#include "online/MusicLinks.h"

#include "online/OnlineGrids.h"
#include "online/OnlineReaders.h"
#include "platform/forms/FlexGrid.h"

#include <array>

namespace Online {

Outcome searchMusicLinks(const QString &Texto, const QString &Placeholder, FlexGrid &Grelha_Loja,
                         const QStringList &Idioma_Grid_Loja) {
  // Trimming serves only this test; the spaces typed around a real search text are sent with it.
  if (Texto.trimmed().isEmpty() || Texto == Placeholder || GridFill::busy(Grelha_Loja)) {
    return Outcome::NotSent;
  }
  // The grid counts as being filled from the request on: the events that run while
  // the answer is awaited may start no second fill of it.
  GridFill Enchimento(Grelha_Loja);
  Module_Online::Ampulheta Ampulheta;
  const auto R = Module_Online::Pedir(request("pesquisarmusica.asp", {{"Recebe_Pesquisa", Texto}}));
  const Outcome Fim = outcomeOf(R);
  if (Fim == Outcome::Accepted) {
    // Clearing waits for acceptance so that earlier results stay on show after a refusal. The
    // layout follows at once because the reader appends below the header row.
    Grelha_Loja.Clear();
    Formatar_Grelha(Grelha_Loja, Idioma_Grid_Loja);
    Carregar_Resultado_Pesquisa_Musica(R.Texto(), Grelha_Loja);
  }
  return Fim;
}

Outcome fetchSharedList(SharedList Lista, FlexGrid &Grelha, const QStringList &Headers) {
  // Row 0 is the header, so more than one row means the list is already loaded. An accepted but
  // empty list leaves only the header, and the next call asks the service again.
  if (Grelha.Rows() > 1 || GridFill::busy(Grelha)) {
    return Outcome::NotSent;
  }
  GridFill Enchimento(Grelha);
  Module_Online::Ampulheta Ampulheta;
  Module_Online::Pedido P;
  switch (Lista) {
  case SharedList::Recent:
    P = request("carregarrecentes.asp", {{"total", "30"}});
    break;
  case SharedList::Recommended:
    P = request("musicasrecomendadas.asp", {{"Recebe_Pesquisa", "sim"}});
    break;
  case SharedList::Community:
    P = request("comunidade.asp");
    break;
  }
  // Events may run during the wait, which is why the grid was marked as being filled before this
  // call.
  const auto R = Module_Online::Pedir(P);
  const Outcome Fim = outcomeOf(R);
  if (Fim != Outcome::Accepted) {
    return Fim;
  }
  Grelha.Clear();
  // The layout differs by list: Community has its own columns, while the other two share the
  // shop's. Headers must be the set that goes with the list.
  switch (Lista) {
  case SharedList::Recent:
    Formatar_Grelha(Grelha, Headers);
    Carregar_Recentes(R.Texto(), Grelha);
    break;
  case SharedList::Recommended:
    Formatar_Grelha(Grelha, Headers);
    Carregar_Musicas_Recomendadas(R.Texto(), Grelha);
    break;
  case SharedList::Community:
    Formatar_Grelha_Comunidade(Grelha, Headers);
    Carregar_Comunidade(R.Texto(), Grelha);
    break;
  }
  return Fim;
}

const OnlineTab *onlineTab(int Indice) {
  // An entry's place must be its index minus 3, because the lookup goes by position and never
  // reads the index field. Inserting or reordering entries without renumbering would open the
  // wrong tab.
  static const std::array<OnlineTab, 12> Tabs = {{
      {3,
       "Label_Bar_Contacts",
       "my_contacts",
       "Grelha_Contactos",
       {3, 6, 13, 14, 15, 16},
       {},
       "Label_Total_Contacts"},
      {4,
       "Label_Bar_Events",
       "my_events",
       "Grelha_Eventos",
       {3, 6, 17, 18, 19},
       {},
       "Label_Total_Events"},
      {5, "Label_Bar_Files", nullptr, "Grelha_Ficheiros", {3, 6}, {}, "Label_Total_Files_Online"},
      {6, "Label_Bar_Files", nullptr, nullptr, {}, {}, nullptr},
      {7,
       "Label_Bar_Recent",
       nullptr,
       "Grelha_Recentes",
       {1, 2, 5, 6, 3},
       SharedList::Recent,
       "Label_Total_Music"},
      {8,
       "Label_Bar_Favorites",
       nullptr,
       "Grelha_Favoritos",
       {1, 2, 5, 6, 3},
       SharedList::Recommended,
       "Label_Total_Music"},
      {9,
       "Topic_My_Music",
       "my_music",
       "Grelha_Minha_Musica",
       {1, 4, 5, 6, 3},
       {},
       "Label_Total_Music"},
      {10, "Topic_Search", nullptr, "Grelha_Loja", {1, 2, 5, 6, 3}, {}, "Label_Total_Music"},
      {11,
       "Label_Bar_Community",
       nullptr,
       "Grelha_Comunidade",
       {3, 5, 6, 9, 10, 11},
       SharedList::Community,
       "Label_Total_Users"},
      {12,
       "Label_Bar_My_Friends",
       "friends",
       "Grelha_Amigos",
       {3, 4, 5, 6, 9, 11, 12},
       {},
       "Label_Total_Friends"},
      {13,
       "Label_Bar_Messages",
       "messages",
       "Grelha_Mensagens",
       {3, 6},
       {},
       "Label_Total_Messages"},
      {14, "Button_View_Profile", nullptr, "Frame_Perfil", {11, 10}, {}, ""},
  }};
  // Checked before the subtraction: for index 2 the -1 would turn into a huge unsigned position.
  if (Indice < 3 || Indice > 14) {
    return nullptr;
  }
  // Points into the static table, so it stays valid for the whole run and must not be deleted by
  // the caller.
  return &Tabs[size_t(Indice - 3)];
}

} // namespace Online

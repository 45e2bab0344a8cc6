/*
 * Fetches the logged-in user's lists along one path. Each public loader hands load() its page, its
 * grid, a layout and a reader; load() sends the request, judges the answer and touches the grid
 * only when it was accepted. The result is returned in a ListLoad, where a failed request stays
 * recorded until the caller runs throwIfFailed().
 */
#include "online/UserLists.h"

#include "online/OnlineGrids.h"
#include "platform/forms/FlexGrid.h"
#include "platform/net/NetError.h"

#include <functional>

namespace Online {

namespace {

using Fill = std::function<ListRead(const QString &Texto, FlexGrid &Grelha)>;

ListLoad load(const QString &Pagina, const QString &Utilizador, FlexGrid &Grelha,
              const std::function<void(FlexGrid &)> &Formatar, const Fill &Preencher) {
  ListLoad Carga;
  // A busy grid sends no request: the default ListLoad goes back, with NotSent and nothing loaded.
  if (GridFill::busy(Grelha)) {
    return Carga;
  }
  const auto R = Module_Online::Pedir(request(Pagina, {{"Recebe_Utilizador", Utilizador}}), false);
  Carga.outcome = outcomeOf(R);
  Carga.errorNumber = R.Numero_Erro;
  Carga.errorDescription = R.Descricao_Erro;
  if (Carga.outcome != Outcome::Accepted) {
    return Carga;
  }
  Module_Online::Ampulheta Ampulheta;
  // Marked before the grid is emptied and until the function returns, because window events may
  // run during the read and start another load of this grid.
  GridFill Enchimento(Grelha);
  Grelha.Clear();
  // The layout must precede the reader, which appends its rows below the header row.
  Formatar(Grelha);
  Carga.read = Preencher(R.Texto(), Grelha);
  return Carga;
}

// Adapts a reader that answers only true or false; its count is always 0.
Fill plain(bool (*Leitor)(const QString &, FlexGrid &)) {
  return [Leitor](const QString &Texto, FlexGrid &Grelha) {
    return ListRead{Leitor(Texto, Grelha), 0};
  };
}

} // namespace

void ListLoad::throwIfFailed() const {
  // Only Failed throws. After NotSent, FirstWord or Refused the caller must look at outcome
  // itself.
  if (outcome == Outcome::Failed) {
    throw Net::NetError(errorNumber, errorDescription);
  }
}

ListLoad Carregar_Minha_Musica(const QString &Utilizador, FlexGrid &Grelha_Minha_Musica,
                               const QStringList &Idioma_Grid_Loja) {
  return load(
      "carregarlistas.asp", Utilizador, Grelha_Minha_Musica,
      [&](FlexGrid &G) { Formatar_Grelha(G, Idioma_Grid_Loja); },
      plain(Preencher_Grelha_Minha_Musica));
}

ListLoad Carregar_Meus_Amigos(const QString &Utilizador, FlexGrid &Grelha_Amigos,
                              const QStringList &Grid_Community) {
  return load(
      "carregaramigos.asp", Utilizador, Grelha_Amigos,
      [&](FlexGrid &G) { Formatar_Grelha_Amigos(G, Grid_Community); },
      plain(Preencher_Grelha_Amigos));
}

ListLoad Carregar_Minhas_Mensagens(const QString &Utilizador, FlexGrid &Grelha_Mensagens) {
  return load("carregarminhasmensagens.asp", Utilizador, Grelha_Mensagens,
              Formatar_Grelha_Mensagens, Preencher_Grelha_Mensagens);
}

ListLoad Carregar_Meus_Contactos(const QString &Utilizador, FlexGrid &Grelha_Contactos) {
  return load("carregarcontactos.asp", Utilizador, Grelha_Contactos, Formatar_Grelha_Contactos,
              plain(Preencher_Grelha_Contactos));
}

ListLoad Carregar_Meus_eventos(const QString &Utilizador, FlexGrid &Grelha_Eventos,
                               const QDate &Hoje) {
  return load("carregareventos.asp", Utilizador, Grelha_Eventos, Formatar_Grelha_Eventos,
              [&Hoje](const QString &Texto, FlexGrid &Grelha) {
                return Preencher_Grelha_Eventos(Texto, Grelha, Hoje);
              });
}

} // namespace Online

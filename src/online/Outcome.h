#pragma once

#include "online/Module_Online.h"

namespace Online {

// A request for a page under the base address, with its query pairs in order.
inline Module_Online::Pedido request(const QString &Pagina,
                                     const QList<QPair<QString, QString>> &Valores = {}) {
  Module_Online::Pedido P;
  P.Pagina = Pagina;
  P.Valores = Valores;
  return P;
}

// How a request of the online pages ended, for the caller's next steps. The
// messages the request called for have been shown by then.
enum class Outcome {
  NotSent,   // nothing to send, or its grid is being filled
  FirstWord, // the page's first word ("false": the database message was shown)
  Refused,   // refused by the service answer check: nothing shown
  Failed,    // the request failed (reported, unless the sender keeps silent)
  Accepted
};

inline Outcome outcomeOf(const Module_Online::Resultado &R) {
  if (R.Falhou) {
    return Outcome::Failed;
  }
  switch (R.Juizo) {
  case Module_Online::Veredicto::Primeira_Palavra:
    return Outcome::FirstWord;
  case Module_Online::Veredicto::Aceite:
    return Outcome::Accepted;
  default:
    return Outcome::Refused;
  }
}

} // namespace Online

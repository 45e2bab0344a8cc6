/*
 * Builds the log-in request, judges its answer and keeps the remembered name in the settings file.
 * An answer passes through earlyOutcome first and is parsed as a record only if that leaves it
 * undecided. The functions share no state; what they need comes in as arguments.
 */
#include "account/Login.h"

#include "account/EarlyOutcome.h"
#include "core/Module_INI.h"

namespace Account::Login {

Remembered readRemembered(const QString &settingsFile) {
  Remembered r;
  // An exact comparison: a missing entry or "true" counts as unticked, and the user then stays
  // empty.
  r.ticked = Module_INI::Ler_INI("Login", "Remember", settingsFile) == QLatin1String("True");
  if (r.ticked) {
    r.user = Module_INI::Ler_INI("Login", "User", settingsFile);
  }
  return r;
}

void writeRemembered(bool ticked, const QString &user, const QString &settingsFile) {
  if (ticked) {
    Module_INI::Escrever_INI("Login", "Remember", "True", settingsFile);
    Module_INI::Escrever_INI("Login", "User", user, settingsFile);
  } else {
    Module_INI::Escrever_INI("Login", "Remember", "False", settingsFile);
  }
}

Module_Online::Pedido request(const QString &user, const QString &password) {
  Module_Online::Pedido p;
  p.Pagina = "contas.asp";
  p.Valores = {{"utilizador", user}, {"senha", password}};
  p.Cabecalho = "content-type";
  p.Valor_Cabecalho = "text/XML";
  return p;
}

Answer read(const Module_Online::Resultado &result) {
  Answer a;
  // A value here settles the matter and the record stays blank; an empty optional means the text
  // is worth parsing.
  if (const auto early = earlyOutcome<Outcome>(result, {.failed = Outcome::Failed,
                                                        .firstWord = Outcome::Refused,
                                                        .refused = Outcome::Ignored})) {
    a.outcome = *early;
    return a;
  }
  const auto dados = Module_Online::Ler_Registo(result.Texto());
  // The first test guards the second: without a record there is nothing to dereference.
  if (!dados || dados->Campo("utilizador").isEmpty()) {
    a.outcome = Outcome::Refused;
    return a;
  }
  UserRecord &u = a.record;
  u.utilizador = dados->Campo("utilizador");
  u.genero = dados->Campo("genero");
  u.nome = dados->Campo("nome");
  u.email = dados->Campo("email");
  u.dia = dados->Campo("dia");
  u.mes = dados->Campo("mes");
  u.ano = dados->Campo("ano");
  u.pais = dados->Campo("pais");
  u.perfil = dados->Campo("perfil");
  u.servidor = dados->Campo("servidor");
  u.usuario = dados->Campo("usuario");
  u.senha2 = dados->Campo("senha2");
  a.outcome = Outcome::Accepted;
  return a;
}

// Exact lookup: "my_events" gives OnlineTab with index 4. Unknown or empty text gives kind None
// with index 0, so callers must test kind before using index.
PendingAction pendingAction(const QString &separadorClicado) {
  using Kind = PendingAction::Kind;
  struct Row {
    const char *value;
    Kind kind;
    int index;
  };
  static const Row table[] = {
      {"adicionar_my_music", Kind::ActionBar, 2}, {"my_music", Kind::OnlineTab, 9},
      {"adicionar_link", Kind::ActionBar, 5},     {"friends", Kind::OnlineTab, 12},
      {"my_contacts", Kind::OnlineTab, 3},        {"my_events", Kind::OnlineTab, 4},
      {"messages", Kind::OnlineTab, 13},
  };
  for (const Row &row : table) {
    if (separadorClicado == QLatin1String(row.value)) {
      return {row.kind, row.index};
    }
  }
  return {};
}

} // namespace Account::Login

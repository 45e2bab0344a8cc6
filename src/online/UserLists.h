#pragma once

#include "online/OnlineReaders.h"
#include "online/Outcome.h"

#include <QDate>
#include <QString>
#include <QStringList>

class FlexGrid;

// The five lists of the logged-in user, fetched right after the log-in: each sends
// its page with the user's name; "false" shows the database message and keeps the
// grid; an answer refused by the check keeps the grid silently; an accepted one
// empties the grid, lays it out and fills it under the hourglass. A failed request
// is not reported here: the log-in operation reports it (throwIfFailed) and runs
// no loader after it.
namespace Online {

struct ListLoad {
  Outcome outcome = Outcome::NotSent;
  long errorNumber = 0;
  QString errorDescription;
  ListRead read; // the unread messages, or today's events to remember

  // Throws the failure as Net::NetError, for the log-in operation to report.
  void throwIfFailed() const;
};

ListLoad Carregar_Minha_Musica(const QString &Utilizador, FlexGrid &Grelha_Minha_Musica,
                               const QStringList &Idioma_Grid_Loja);
ListLoad Carregar_Meus_Amigos(const QString &Utilizador, FlexGrid &Grelha_Amigos,
                              const QStringList &Grid_Community);
// read.count: the unread messages. Above 0, the caller shows Botao_Mensagens with
// the count in Label_Mensagens; at 0 it leaves both as they are.
ListLoad Carregar_Minhas_Mensagens(const QString &Utilizador, FlexGrid &Grelha_Mensagens);
ListLoad Carregar_Meus_Contactos(const QString &Utilizador, FlexGrid &Grelha_Contactos);
// read.count: the events of Hoje to remember. Above 0, the caller shows Frame_Evento.
ListLoad Carregar_Meus_eventos(const QString &Utilizador, FlexGrid &Grelha_Eventos,
                               const QDate &Hoje);

} // namespace Online

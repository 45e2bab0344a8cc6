#pragma once

#include "online/Module_Online.h"

#include <QDate>
#include <QString>

class FlexGrid;

// The readers of the service's list answers into their grids. Each appends one row
// per record at the end of the grid, which the sender has brought down to its
// header row, and answers false when the text is not well-formed XML (no row is
// added then). Cells hold the texts exactly as the service sent them.
namespace Online {

// Music link record: servidor, titulo, artista, data, adicionado, id in columns 0..5.
const Module_Online::Colunas &linkColumns();

bool Carregar_Resultado_Pesquisa_Musica(const QString &Texto, FlexGrid &Grelha_Loja);
bool Carregar_Recentes(const QString &Texto, FlexGrid &Grelha_Recentes);
bool Carregar_Musicas_Recomendadas(const QString &Texto, FlexGrid &Grelha_Favoritos);
// My music answers list "/minhamusica/resultado".
bool Preencher_Grelha_Minha_Musica(const QString &Texto, FlexGrid &Grelha_Minha_Musica);

// Person record into columns 1..8: utilizador, nome, genero, the birth date
// dia-mes-ano (only when dia is not empty), pais, foto, email, perfil.
bool Carregar_Comunidade(const QString &Texto, FlexGrid &Grelha_Comunidade);
bool Preencher_Grelha_Amigos(const QString &Texto, FlexGrid &Grelha_Amigos);

struct ListRead {
  bool loaded = false; // the text was well-formed XML
  qsizetype count = 0; // unread messages, or events to remember today
};

// Messages: utilizador 1, assunto 2, mensagem 3, data 4, anexo 5, visualizada 6;
// counts the records whose visualizada is exactly "0".
ListRead Preencher_Grelha_Mensagens(const QString &Texto, FlexGrid &Grelha_Mensagens);
// Contacts: id_contacto 0, nome 1 ... foto 11.
bool Preencher_Grelha_Contactos(const QString &Texto, FlexGrid &Grelha_Contactos);
// Events: id_evento 0, titulo 1, descricao 2, data 3, hora 4, lembrar 5; counts the
// records whose data is today as reminderDate() writes it and whose lembrar is "1".
ListRead Preencher_Grelha_Eventos(const QString &Texto, FlexGrid &Grelha_Eventos,
                                  const QDate &Hoje);

// The reminder's date text: two-digit day and month, four-digit year, joined by
// "-" (5 March 2012 gives "05-03-2012").
QString reminderDate(const QDate &Dia);

} // namespace Online

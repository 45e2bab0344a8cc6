/*
 * Turns the service's XML list answers into grid rows. Module_Online::Ler_Lista_Para_Grelha does
 * the reading; a reader here supplies the path of its records, a table from field name to column
 * and, where needed, a callback that sees each record. The callbacks either compose a cell from
 * several fields or count the records that the caller wants to announce. The column numbers must
 * agree with the layouts in OnlineGrids, which are applied to the grid beforehand.
 */
#include "online/OnlineReaders.h"

#include "platform/forms/FlexGrid.h"

namespace Online {

namespace {

// The record path of every reader here except My music, whose answer has another root element.
const QString Resultados = QStringLiteral("/pesquisa/resultado");

// Column 4 is left out because birthDate() composes it from three fields. Column 0, headed ID,
// gets no field from this table.
const Module_Online::Colunas &personColumns() {
  static const Module_Online::Colunas Colunas = {{"utilizador", 1}, {"nome", 2}, {"genero", 3},
                                                 {"pais", 5},       {"foto", 6}, {"email", 7},
                                                 {"perfil", 8}};
  return Colunas;
}

// Joins the parts as they came, without padding: 5, 3 and 1980 give "5-3-1980". An empty dia
// leaves the cell untouched.
void birthDate(const Module_Online::Registo &R, FlexGrid &Grelha, int Linha) {
  const QString Dia = R.Campo("dia");
  if (!Dia.isEmpty()) {
    Grelha.setTextMatrix(Linha, 4, Dia + '-' + R.Campo("mes") + '-' + R.Campo("ano"));
  }
}

bool readPersons(const QString &Texto, FlexGrid &Grelha) {
  return Module_Online::Ler_Lista_Para_Grelha(Texto, Resultados, Grelha, personColumns(),
                                              birthDate);
}

} // namespace

// One table serves the four music grids, since they share the layout of Formatar_Grelha; moving a
// column means changing both. The table is built on the first call and the reference stays valid
// afterwards.
const Module_Online::Colunas &linkColumns() {
  static const Module_Online::Colunas Colunas = {{"servidor", 0}, {"titulo", 1},     {"artista", 2},
                                                 {"data", 3},     {"adicionado", 4}, {"id", 5}};
  return Colunas;
}

bool Carregar_Resultado_Pesquisa_Musica(const QString &Texto, FlexGrid &Grelha_Loja) {
  return Module_Online::Ler_Lista_Para_Grelha(Texto, Resultados, Grelha_Loja, linkColumns());
}

bool Carregar_Recentes(const QString &Texto, FlexGrid &Grelha_Recentes) {
  return Module_Online::Ler_Lista_Para_Grelha(Texto, Resultados, Grelha_Recentes, linkColumns());
}

bool Carregar_Musicas_Recomendadas(const QString &Texto, FlexGrid &Grelha_Favoritos) {
  return Module_Online::Ler_Lista_Para_Grelha(Texto, Resultados, Grelha_Favoritos, linkColumns());
}

bool Preencher_Grelha_Minha_Musica(const QString &Texto, FlexGrid &Grelha_Minha_Musica) {
  return Module_Online::Ler_Lista_Para_Grelha(Texto, QStringLiteral("/minhamusica/resultado"),
                                              Grelha_Minha_Musica, linkColumns());
}

bool Carregar_Comunidade(const QString &Texto, FlexGrid &Grelha_Comunidade) {
  return readPersons(Texto, Grelha_Comunidade);
}

bool Preencher_Grelha_Amigos(const QString &Texto, FlexGrid &Grelha_Amigos) {
  return readPersons(Texto, Grelha_Amigos);
}

ListRead Preencher_Grelha_Mensagens(const QString &Texto, FlexGrid &Grelha_Mensagens) {
  static const Module_Online::Colunas Colunas = {{"utilizador", 1}, {"assunto", 2},
                                                 {"mensagem", 3},   {"data", 4},
                                                 {"anexo", 5},      {"visualizada", 6}};
  ListRead Leitura;
  // The callback raises Leitura.count during the read, and loaded is set when the call returns. A
  // count of 0 therefore means "no unread messages" only when loaded is true.
  Leitura.loaded =
      Module_Online::Ler_Lista_Para_Grelha(Texto, Resultados, Grelha_Mensagens, Colunas,
                                           [&](const Module_Online::Registo &R, FlexGrid &, int) {
                                             if (R.Campo("visualizada") == QLatin1String("0")) {
                                               ++Leitura.count;
                                             }
                                           });
  return Leitura;
}

bool Preencher_Grelha_Contactos(const QString &Texto, FlexGrid &Grelha_Contactos) {
  // Unlike persons and messages, contacts fill column 0, so a row keeps the id_contacto of its
  // record in the hidden ID column.
  static const Module_Online::Colunas Colunas = {
      {"id_contacto", 0}, {"nome", 1}, {"morada", 2},       {"pais", 3},
      {"genero", 4},      {"data", 5}, {"telefone", 6},     {"telemovel", 7},
      {"email", 8},       {"site", 9}, {"observacoes", 10}, {"foto", 11}};
  return Module_Online::Ler_Lista_Para_Grelha(Texto, Resultados, Grelha_Contactos, Colunas);
}

ListRead Preencher_Grelha_Eventos(const QString &Texto, FlexGrid &Grelha_Eventos,
                                  const QDate &Hoje) {
  static const Module_Online::Colunas Colunas = {{"id_evento", 0}, {"titulo", 1}, {"descricao", 2},
                                                 {"data", 3},      {"hora", 4},   {"lembrar", 5}};
  // Worked out once before the read, so that all records are compared with the same day's text.
  const QString Data_Hoje = reminderDate(Hoje);
  ListRead Leitura;
  Leitura.loaded = Module_Online::Ler_Lista_Para_Grelha(
      Texto, Resultados, Grelha_Eventos, Colunas,
      [&](const Module_Online::Registo &R, FlexGrid &, int) {
        // Dates are compared as texts, not as dates: for 5 March 2012 a record must hold
        // "05-03-2012", and "5-3-2012" would not count.
        if (R.Campo("data") == Data_Hoje && R.Campo("lembrar") == QLatin1String("1")) {
          ++Leitura.count;
        }
      });
  return Leitura;
}

// Each part is padded on the left with zeros to its width, so day 5 becomes "05". An invalid date
// has 0 for all three parts and gives "00-00-0000", which matches no real day.
QString reminderDate(const QDate &Dia) {
  return QStringLiteral("%1-%2-%3")
      .arg(Dia.day(), 2, 10, QLatin1Char('0'))
      .arg(Dia.month(), 2, 10, QLatin1Char('0'))
      .arg(Dia.year(), 4, 10, QLatin1Char('0'));
}

} // namespace Online

#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class FlexGrid;

// The conventions shared by every request to the online service: where its pages
// are, how an address is built, sending, the service answer check, the failure
// messages, the readers of XML answers and the busy pointer.
namespace Module_Online {

// Settings of the installation, section [Online] of the settings file.
// Service_Host: scheme and host of the service ("https://service.example.org");
// no host is built in. Timeout: seconds a request may wait (60 when unset).
QString Anfitriao_Servico();
// The service base address: the host and "/lumavox/".
QString Endereco_Base();
// The folder of the support page: the host and "/suporte/".
QString Endereco_Suporte();
// Host of the internet-radio web player ([Online] Radio_Host).
QString Anfitriao_Radio();
// The product's web site ([Online] Web_Site).
QString Sitio_Web();
// Applies the Timeout setting to every request made after the call.
void Aplicar_Tempo_Limite();

// A query value percent-encoded as a URI query component (RFC 3986): letters,
// digits and "-._~" stay, every other UTF-8 byte becomes "%" and two hex digits.
QString Codificar_Valor(const QString &Valor);

enum class Raiz {
  Lumavox, // pages under the base address
  Suporte  // the support page's folder at the root of the host
};

struct Pedido {
  // The page relative to its root: "pesquisarmusica.asp", "applibrary/carregarprogramas.asp".
  QString Pagina;
  // Query pairs in the order of the address; keys are written as they are.
  QList<QPair<QString, QString>> Valores;
  // Writes "?" even without pairs (the version page).
  bool Consulta_Vazia = false;
  // At most one request header.
  QString Cabecalho;
  QString Valor_Cabecalho;
  Raiz Onde = Raiz::Lumavox;
};

// The request address: root, page, then "?" and key=value pairs joined by "&".
QString Endereco(const Pedido &P);

struct Resposta {
  QString Texto;
  long Estado = 0;   // HTTP status
  int Conclusao = 0; // 4 when the request is complete
};

enum class Veredicto {
  Primeira_Palavra, // the whole body is the page's first word
  Recusada,         // refused by the check: ends the operation silently
  Aceite
};

// The service answer check, in its order: the first word (when the page has one),
// "HTTP Error" anywhere, status 200 and completion, "sucesso" for confirming pages.
Veredicto Verificar_Resposta(const Resposta &R, const QString &Primeira_Palavra,
                             bool Confirma_Sucesso);

// What the page table says of a page: its first word ("false", "Existe",
// "NaoExiste" or empty), whether it confirms with "sucesso", whether it is a list
// page (on which "false" shows Error_DB_Server_Not_Found).
struct Regras {
  QString Primeira_Palavra;
  bool Confirma_Sucesso = false;
  bool Pagina_Lista = false;
};
Regras Regras_da_Pagina(const Pedido &P);

struct Resultado {
  bool Falhou = false;
  long Numero_Erro = 0;
  QString Descricao_Erro;
  Veredicto Juizo = Veredicto::Recusada;
  Resposta Dados;

  bool Aceite() const { return !Falhou && Juizo == Veredicto::Aceite; }
  // The body was exactly the page's first word.
  bool Primeira_Palavra() const { return !Falhou && Juizo == Veredicto::Primeira_Palavra; }
  const QString &Texto() const { return Dados.Texto; }
};

// The one routine of every sender: builds the address, sends it and waits, and
// judges the answer by the page's rules. The word "false" of a list page shows
// Error_DB_Server_Not_Found; a failure shows the failure message unless
// Relatar_Falhas is false (the caller then reports or keeps silent). The address
// is never shown or logged: it may carry user data and passwords.
Resultado Pedir(const Pedido &P, bool Relatar_Falhas = true);

// The failure message: Error_Connect and Error_Internet for an address out of
// reach, else Error_Execution with the error number and description.
void Mostrar_Falha(long Numero, const QString &Descricao);
// The message of the word "false": the service's database is out of reach.
void Mostrar_Erro_Base_Dados();

// The fields of one record: the text of each child element of the record; the
// first child of a name counts, a missing one reads as the empty text.
class Registo {
public:
  QString Campo(const QString &Nome) const { return Campos.value(Nome); }
  bool Tem(const QString &Nome) const { return Campos.contains(Nome); }
  QHash<QString, QString> Campos;
};

// The list reader: every element the path selects, in document order; pending
// window events run before the first and then between records on the time budget
// of an EventPump. False when the text is not well-formed XML (nothing is read then).
bool Ler_Lista(const QString &Texto, const QString &Caminho,
               const std::function<void(const Registo &)> &Por_Registo);

// The record reader: the element of the path ("/dados"); nothing when the text
// is not well-formed or holds no such element.
std::optional<Registo> Ler_Registo(const QString &Texto,
                                   const QString &Caminho = QStringLiteral("/dados"));

// Which child element goes into which grid column.
using Colunas = QList<QPair<QString, int>>;

// The list reader into a grid: one row appended at the end of the grid per
// record, each known child's text into its column of the new row (a missing child
// leaves its cell empty). The grid is neither cleared nor formatted here: the
// sender brings it down to its header row first. Extra fills the computed cells
// of the new row. False when the text is not well-formed XML.
using Preencher_Extra = std::function<void(const Registo &, FlexGrid &, int Linha)>;
bool Ler_Lista_Para_Grelha(const QString &Texto, const QString &Caminho, FlexGrid &Grelha,
                           const Colunas &Tabela, const Preencher_Extra &Extra = {});

// The busy pointer while it lives; the normal pointer comes back whatever the
// way out (answer, refusal, first word, failure).
class Ampulheta {
public:
  Ampulheta();
  ~Ampulheta();
  Ampulheta(const Ampulheta &) = delete;
  Ampulheta &operator=(const Ampulheta &) = delete;
};

} // namespace Module_Online

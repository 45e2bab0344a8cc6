/*
 * Builds the address of a service page, sends the request and turns the answer into a verdict,
 * then reads accepted XML into records or grid rows. Pedir is the centre: it takes the page's
 * rules, applies the timeout, sends, and has Verificar_Resposta judge the text. Callers look at
 * the result first and pass its text to one of the readers only when it was accepted. No state is
 * kept between requests, since settings are looked up at each call. The list readers let window
 * events run between records, so callers must be ready for other handlers to run during a fill.
 */
#include "online/Module_Online.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "platform/forms/FlexGrid.h"
#include "platform/net/HttpRequest.h"
#include "platform/system/EventPump.h"
#include "platform/xml/XmlDocument.h"

#include <QCursor>
#include <QGuiApplication>
#include <QUrl>

namespace Module_Online {

namespace {

QString Definicao(const QString &Chave) {
  return Module_INI::Ler_INI("Online", Chave, Module_Geral::Ficheiro_Propriedades).trimmed();
}

QString Sem_Barra_Final(QString Texto) {
  while (Texto.endsWith('/')) {
    Texto.chop(1);
  }
  return Texto;
}

// Every child element of the record, the first of each name.
Registo Registo_de(const Xml::Element &Elemento) {
  Registo R;
  for (const Xml::Element &Filho : Elemento.children()) {
    const QString Nome = Filho.name();
    // Without this test insert would overwrite: for two children of the same name holding "1" and
    // "2", the field must stay "1".
    if (!R.Campos.contains(Nome)) {
      R.Campos.insert(Nome, Filho.text());
    }
  }
  return R;
}

} // namespace

QString Anfitriao_Servico() {
  return Sem_Barra_Final(Definicao("Service_Host"));
}
QString Endereco_Base() {
  // With no host set this is still "/lumavox/", not empty. A test for a missing address has to
  // look at the host itself, as Pedir does.
  return Anfitriao_Servico() + "/lumavox/";
}
QString Endereco_Suporte() {
  return Anfitriao_Servico() + "/suporte/";
}
QString Anfitriao_Radio() {
  return Sem_Barra_Final(Definicao("Radio_Host"));
}
QString Sitio_Web() {
  return Definicao("Web_Site");
}

void Aplicar_Tempo_Limite() {
  bool ok = false;
  const int Segundos = Definicao("Timeout").toInt(&ok);
  // An unset, non-numeric, zero or negative setting gives 60; "15" gives 15.
  Net::setTimeoutSeconds(ok && Segundos > 0 ? Segundos : 60);
}

QString Codificar_Valor(const QString &Valor) {
  // "a b&c" becomes "a%20b%26c", so a value can't break the query apart. The encoded bytes are all
  // ASCII, so the Latin-1 conversion loses nothing.
  return QString::fromLatin1(QUrl::toPercentEncoding(Valor));
}

QString Endereco(const Pedido &P) {
  QString Texto = (P.Onde == Raiz::Suporte ? Endereco_Suporte() : Endereco_Base()) + P.Pagina;
  if (!P.Valores.isEmpty() || P.Consulta_Vazia) {
    Texto += '?';
  }
  // Two pairs, ID=7 and Utilizador=ana, give "?ID=7&Utilizador=ana". Only values are encoded, so
  // keys must already be fit for an address.
  for (qsizetype i = 0; i < P.Valores.size(); ++i) {
    if (i > 0) {
      Texto += '&';
    }
    Texto += P.Valores[i].first + '=' + Codificar_Valor(P.Valores[i].second);
  }
  return Texto;
}

Veredicto Verificar_Resposta(const Resposta &R, const QString &Primeira_Palavra,
                             bool Confirma_Sucesso) {
  // Comes before the status test, so a body that is exactly the first word counts as such whatever
  // the status. The empty check keeps an empty body from matching a page that has no first word.
  if (!Primeira_Palavra.isEmpty() && R.Texto == Primeira_Palavra) {
    return Veredicto::Primeira_Palavra;
  }
  // Looks at the text itself, so it refuses such a body even when the status is 200.
  if (R.Texto.contains(QLatin1String("HTTP Error"))) {
    return Veredicto::Recusada;
  }
  if (R.Estado != 200 || R.Conclusao != 4) {
    return Veredicto::Recusada;
  }
  // The comparison is exact: other capitals or a trailing line break are enough for a refusal.
  if (Confirma_Sucesso && R.Texto != QLatin1String("sucesso")) {
    return Veredicto::Recusada;
  }
  return Veredicto::Aceite;
}

Regras Regras_da_Pagina(const Pedido &P) {
  static const QStringList Listas = {"pesquisarmusica.asp",         "carregarrecentes.asp",
                                     "musicasrecomendadas.asp",     "comunidade.asp",
                                     "carregarlistas.asp",          "carregaramigos.asp",
                                     "carregarminhasmensagens.asp", "carregarcontactos.asp",
                                     "carregareventos.asp",         "pesquisarlegenda.asp"};
  static const QStringList Confirmam = {"criar.asp",
                                        "actualizarconta.asp",
                                        "actualizarsenha.asp",
                                        "adicionarnalista.asp",
                                        "enviarmensagem.asp",
                                        "adicionarlink.asp",
                                        "applibrary/actualizaravaliacao.asp"};
  Regras R;
  const QString &Pagina = P.Pagina;
  // Both roots have a page called enviarmensagem.asp. Support pages leave here, so the tables
  // below apply to the main root only.
  if (P.Onde == Raiz::Suporte) {
    R.Confirma_Sucesso = Pagina == QLatin1String("enviarmensagem.asp");
    return R;
  }
  if (Listas.contains(Pagina)) {
    R.Primeira_Palavra = "false";
    R.Pagina_Lista = true;
  } else if (Pagina == QLatin1String("contas.asp")) {
    R.Primeira_Palavra = "false";
  } else if (Pagina == QLatin1String("criar.asp")) {
    R.Primeira_Palavra = "Existe";
  } else if (Pagina == QLatin1String("recuperarsenha.asp") ||
             Pagina == QLatin1String("applibrary/carregarprogramas.asp")) {
    R.Primeira_Palavra = "NaoExiste";
  }
  // Kept apart from the chain above because a page can have both rules: criar.asp answers "Existe"
  // as its first word and must otherwise confirm with "sucesso".
  R.Confirma_Sucesso = Confirmam.contains(Pagina);
  return R;
}

Resultado Pedir(const Pedido &P, bool Relatar_Falhas) {
  Resultado Fim;
  const Regras Regra = Regras_da_Pagina(P);
  Aplicar_Tempo_Limite();
  try {
    // Thrown inside the try so that a missing host takes the same path as an unreachable one,
    // including the message and the filled error fields.
    if (Anfitriao_Servico().isEmpty()) {
      throw Net::NetError(Net::CannotConnect, QStringLiteral("No service address is set."));
    }
    Net::HttpRequest Pedido_Http;
    Pedido_Http.open("GET", Endereco(P));
    if (!P.Cabecalho.isEmpty()) {
      Pedido_Http.setRequestHeader(P.Cabecalho, P.Valor_Cabecalho);
    }
    Pedido_Http.send();
    Fim.Dados.Texto = Pedido_Http.responseText();
    Fim.Dados.Estado = Pedido_Http.status();
    Fim.Dados.Conclusao = Pedido_Http.readyState();
  } catch (const Net::NetError &Erro) {
    // The verdict keeps its initial value, refused, and no answer is judged. Falhou is what tells
    // a failed request from one that was answered and refused.
    Fim.Falhou = true;
    Fim.Numero_Erro = Erro.number();
    Fim.Descricao_Erro = Erro.description();
    if (Relatar_Falhas) {
      Mostrar_Falha(Fim.Numero_Erro, Fim.Descricao_Erro);
    }
    return Fim;
  }
  Fim.Juizo = Verificar_Resposta(Fim.Dados, Regra.Primeira_Palavra, Regra.Confirma_Sucesso);
  // For other pages the first word has a meaning of its own, such as an existing account, so it is
  // left to the caller without a message.
  if (Fim.Juizo == Veredicto::Primeira_Palavra && Regra.Pagina_Lista) {
    Mostrar_Erro_Base_Dados();
  }
  return Fim;
}

void Mostrar_Falha(long Numero, const QString &Descricao) {
  // The network layer's number for an unreachable address is exchanged for the one errorText is
  // given for that case; other numbers pass unchanged.
  const long Codigo = Numero == Net::CannotConnect ? Module_Geral::CannotConnectNumber : Numero;
  Module_Geral::Mostrar_Mensagem("Error", Module_Geral::errorText(Codigo, Descricao));
}

void Mostrar_Erro_Base_Dados() {
  Module_Geral::Mostrar_Mensagem(
      "Error", Module_Geral::languageText("Message", "Error_DB_Server_Not_Found"));
}

bool Ler_Lista(const QString &Texto, const QString &Caminho,
               const std::function<void(const Registo &)> &Por_Registo) {
  Xml::Document Documento;
  // Parsing covers the whole text before any record is handed over, so malformed XML never leaves
  // a half-filled list. Well-formed text in which the path selects nothing still returns true.
  if (!Documento.loadXML(Texto)) {
    return false;
  }
  const QList<Xml::Element> Elementos = Documento.selectNodes(Caminho);
  // Pending events run before the first record, then on the pump's time budget:
  // a long list is not repainted for every row.
  EventPump Eventos;
  for (const Xml::Element &Elemento : Elementos) {
    // Handlers run here may touch the same grid or start another request; a caller filling a grid
    // has to mark it busy beforehand.
    Eventos.run();
    Por_Registo(Registo_de(Elemento));
  }
  return true;
}

bool Ler_Lista_Para_Grelha(const QString &Texto, const QString &Caminho, FlexGrid &Grelha,
                           const Colunas &Tabela, const Preencher_Extra &Extra) {
  return Ler_Lista(Texto, Caminho, [&](const Registo &R) {
    // Rows are counted after the pending events ran: the row appended is the last.
    const int Linha = Grelha.Rows();
    // A grid with just its header has Rows() 1, so the first record lands in row 1 and the second
    // in row 2.
    Grelha.setRows(Linha + 1);
    for (const auto &[Nome, Coluna] : Tabela) {
      Grelha.setTextMatrix(Linha, Coluna, R.Campo(Nome));
    }
    // Runs after the table's columns are written, so it can build on the cells of the new row.
    if (Extra) {
      Extra(R, Grelha, Linha);
    }
  });
}

std::optional<Registo> Ler_Registo(const QString &Texto, const QString &Caminho) {
  Xml::Document Documento;
  if (!Documento.loadXML(Texto)) {
    return std::nullopt;
  }
  const Xml::Element Elemento = Documento.selectSingleNode(Caminho);
  if (Elemento.isNull()) {
    return std::nullopt;
  }
  return Registo_de(Elemento);
}

Ampulheta::Ampulheta() {
  // Qt stacks override cursors, so objects of this class may be nested; each destructor takes off
  // one level and the pointer returns to normal with the last.
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
Ampulheta::~Ampulheta() {
  QGuiApplication::restoreOverrideCursor();
}

} // namespace Module_Online

/*
 * Checks how requests to the service are addressed, sent and judged, and how their XML answers end
 * up in grids and records. The address and the verdict are tested by direct calls, without a
 * service. The other tests send a Pedido through Pedir to the local peer, whose answers can be
 * replaced, delayed or made endless, and look at the result: Falhou for an exchange that failed,
 * Juizo for the verdict on an answer that came. Accepted text then goes to the list or record
 * reader. Boxes shown are collected in messages, so an empty list there proves a silent ending.
 */
#include "OnlineTestSupport.h"
#include "online/Module_Online.h"
#include "support/TickCounter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Module_Online::Pedido;
using Module_Online::Raiz;
using Module_Online::Veredicto;

// Pairs each child element with its grid column. The highest is 5, so the grids filled through it
// have six columns.
const Module_Online::Colunas Colunas_Link = {{"servidor", 0}, {"titulo", 1},     {"artista", 2},
                                             {"data", 3},     {"adicionado", 4}, {"id", 5}};

class ServiceRequests : public OnlineTest {};

// An address is the host, the root, the page and then the query. The host is stored with a closing
// slash here, and the result must still have just one before the root.
TEST(ServiceAddress, EncodesEveryValueAndKeepsKeysAndSeparators) {
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Module_INI::Escrever_INI("Online", "Service_Host", "https://service.example.org/",
                           folder.settings());
  struct Case {
    QString valor, codificado;
  };
  // Encoding works on UTF-8 bytes: "ç" becomes %C3%A7. A space becomes %20 and not "+", and a "%"
  // becomes %25, so a value that already looks encoded arrives as it was typed. Letters, digits
  // and - . _ ~ stay as they are.
  const std::vector<Case> cases = {
      {"a&b=c?d#e+f", "a%26b%3Dc%3Fd%23e%2Bf"},
      {" two  spaces ", "%20two%20%20spaces%20"},
      {"Canção", "Can%C3%A7%C3%A3o"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a/b%c", "a%2Fb%25c"},
      {"", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Module_Online::Codificar_Valor(c.valor), c.codificado) << c.valor.toStdString();
  }
  // Only values are encoded: the slash inside the page name and the underscore in the keys remain.
  Pedido p{"applibrary/actualizaravaliacao.asp", {{"id_programa", "7"}, {"avaliacao", "1 2"}}};
  EXPECT_EQ(Module_Online::Endereco(p), "https://service.example.org/lumavox/applibrary/"
                                        "actualizaravaliacao.asp?id_programa=7&avaliacao=1%202");
  // An empty value keeps its key and "=", so the page still receives the parameter.
  Pedido anexo{"enviarmensagem.asp", {{"Anexo", ""}, {"Visualizada", "0"}}};
  EXPECT_TRUE(Module_Online::Endereco(anexo).endsWith("enviarmensagem.asp?Anexo=&Visualizada=0"));
  EXPECT_EQ(Module_Online::Endereco(Pedido{"comunidade.asp"}),
            "https://service.example.org/lumavox/comunidade.asp");
  Pedido versao{"verificarversao.asp"};
  // Without values the address normally ends at the page name; this flag adds the bare "?".
  versao.Consulta_Vazia = true;
  EXPECT_EQ(Module_Online::Endereco(versao),
            "https://service.example.org/lumavox/verificarversao.asp?");
  Pedido suporte{"enviarmensagem.asp", {{"Email", "a@b.c"}}};
  // The other root takes the place of lumavox in the path, on the same host.
  suporte.Onde = Raiz::Suporte;
  EXPECT_EQ(Module_Online::Endereco(suporte),
            "https://service.example.org/suporte/enviarmensagem.asp?Email=a%40b.c");
}

// The page's own word is looked for first, then come the error text, the status and the
// completion, and last the demand for "sucesso". Each case makes one step decide.
TEST(ServiceAnswerCheck, JudgesInItsOrder) {
  struct Case {
    const char *name;
    QString texto;
    long estado;
    int conclusao;
    QString palavra;
    bool sucesso;
    Veredicto esperado;
  };
  const QString lista = "<pesquisa><resultado><titulo>x</titulo></resultado></pesquisa>";
  // In the first case the text is exactly the word, so the 500 is not considered. "false" with a
  // line break is no longer the word and passes, which leaves it to the XML reader to reject.
  // "sucesso" with a space after it is refused, as that comparison is exact too. Completion 4 is
  // needed for acceptance; 3 is refused even with a good list and status 200.
  const std::vector<Case> cases = {
      {"wordBeforeStatus", "false", 500, 4, "false", false, Veredicto::Primeira_Palavra},
      {"wordWhileIncomplete", "NaoExiste", 200, 1, "NaoExiste", false, Veredicto::Primeira_Palavra},
      {"wordWithLineBreakIsNotTheWord", "false\r\n", 200, 4, "false", false, Veredicto::Aceite},
      {"wordIsCaseSensitive", "False", 200, 4, "false", false, Veredicto::Aceite},
      {"httpErrorAnywhere", "<a>an HTTP Error here</a>", 200, 4, "false", false,
       Veredicto::Recusada},
      {"httpErrorIsCaseSensitive", "http error", 200, 4, "", false, Veredicto::Aceite},
      {"validListWith404", lista, 404, 4, "false", false, Veredicto::Recusada},
      {"incomplete", lista, 200, 3, "false", false, Veredicto::Recusada},
      {"accepted", lista, 200, 4, "false", false, Veredicto::Aceite},
      {"sucesso", "sucesso", 200, 4, "", true, Veredicto::Aceite},
      {"notSucesso", "sucesso ", 200, 4, "", true, Veredicto::Recusada},
      {"existeBeforeSucesso", "Existe", 200, 4, "Existe", true, Veredicto::Primeira_Palavra},
  };
  for (const Case &c : cases) {
    const Module_Online::Resposta r{c.texto, c.estado, c.conclusao};
    EXPECT_EQ(Module_Online::Verificar_Resposta(r, c.palavra, c.sucesso), c.esperado) << c.name;
  }
}

TEST_F(ServiceRequests, ValuesReachTheServiceUnchanged) {
  // Characters that would split or cut a query if sent bare, spaces at both ends, and accents.
  const QStringList valores = {"Rock & Roll", "a=b?c#d+e", "  spaced  ", "Canção de Maio"};
  for (const QString &valor : valores) {
    const auto r =
        Module_Online::Pedir(Pedido{"pesquisarmusica.asp", {{"Recebe_Pesquisa", valor}}});
    ASSERT_TRUE(r.Aceite()) << valor.toStdString();
    // The path is compared as the peer received it, before any decoding.
    EXPECT_EQ(peer->lastPath(), "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=" +
                                    Module_Online::Codificar_Valor(valor));
  }
  // The service found the title with its "&" and its accents.
  for (const QString &titulo : {QString("Rock & Roll"), QString("Canção de Maio")}) {
    const auto g = grid(6);
    const auto r =
        Module_Online::Pedir(Pedido{"pesquisarmusica.asp", {{"Recebe_Pesquisa", titulo}}});
    ASSERT_TRUE(
        Module_Online::Ler_Lista_Para_Grelha(r.Texto(), "/pesquisa/resultado", *g, Colunas_Link));
    // The header and one match, so the peer decoded the title to exactly the text that was sent.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), titulo);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(ServiceRequests, PagesWithoutQueryAndTheVersionPage) {
  peer->setVersion("2.5.1");
  const auto comunidade = Module_Online::Pedir(Pedido{"comunidade.asp"});
  EXPECT_TRUE(comunidade.Aceite());
  EXPECT_EQ(peer->lastPath(), "/lumavox/comunidade.asp");

  Pedido versao{"verificarversao.asp"};
  // The peer must see the "?" as well, so it may not be lost on the way out.
  versao.Consulta_Vazia = true;
  const auto v = Module_Online::Pedir(versao);
  EXPECT_TRUE(v.Aceite());
  EXPECT_EQ(v.Texto(), "2.5.1");
  EXPECT_EQ(peer->lastPath(), "/lumavox/verificarversao.asp?");

  Pedido suporte{"enviarmensagem.asp",
                 {{"Email", "x@y.z"}, {"Assunto", "Corvidane - Erro"}, {"Mensagem", "Olá"}}};
  suporte.Onde = Raiz::Suporte;
  EXPECT_TRUE(Module_Online::Pedir(suporte).Aceite());
  EXPECT_TRUE(peer->lastPath().startsWith("/suporte/enviarmensagem.asp?Email=x%40y.z&"));
}

TEST_F(ServiceRequests, LogInSendsItsHeaderAndReadsTheRecord) {
  // The last two strings are a header's name and value; the peer is asked for them below.
  Pedido contas{"contas.asp",
                {{"utilizador", "Ana"}, {"senha", "segredo1"}},
                false,
                "content-type",
                "text/XML"};
  const auto r = Module_Online::Pedir(contas);
  ASSERT_TRUE(r.Aceite());
  EXPECT_EQ(peer->lastHeader("content-type"), "text/XML");
  const auto registo = Module_Online::Ler_Registo(r.Texto());
  ASSERT_TRUE(registo.has_value());
  EXPECT_EQ(registo->Campo("utilizador"), "Ana");
  EXPECT_EQ(registo->Campo("nome"), "Ana Sousa");
  EXPECT_EQ(registo->Campo("senha2"), "correio");
  EXPECT_EQ(registo->Campo("foto"), ""); // not in the answer

  // The values are an ordered list of pairs, and index 1 is the password.
  contas.Valores[1].second = "errada";
  const auto recusado = Module_Online::Pedir(contas);
  EXPECT_TRUE(recusado.Primeira_Palavra());
  EXPECT_TRUE(messages.empty()); // the log-in window shows its own message

  // A bare word and a well-formed document with another root both give no record, so the optional
  // has to be tested before a field is read.
  EXPECT_FALSE(Module_Online::Ler_Registo("false").has_value());
  EXPECT_FALSE(Module_Online::Ler_Registo("<outro><a>1</a></outro>").has_value());
}

TEST_F(ServiceRequests, ConfirmingPagesAndTheirWords) {
  // The same request goes out twice. The first creates the user, and that alone turns the second
  // answer into "Existe".
  Pedido criar{"criar.asp", {{"Utilizador", "Nova"}, {"Senha", "123456"}, {"Email", "n@x.pt"}}};
  EXPECT_TRUE(Module_Online::Pedir(criar).Aceite());
  EXPECT_TRUE(Module_Online::Pedir(criar).Primeira_Palavra()); // "Existe" now

  Pedido recuperar{"recuperarsenha.asp", {{"email", "ninguem@x.pt"}}};
  EXPECT_TRUE(Module_Online::Pedir(recuperar).Primeira_Palavra());

  // One character too many is enough for a refusal, because the whole text must be "sucesso".
  peer->override("/lumavox/adicionarnalista.asp", 200, "sucesso!");
  EXPECT_EQ(Module_Online::Pedir(
                Pedido{"adicionarnalista.asp", {{"Utilizador", "Ana"}, {"ID_Loja", "2"}}})
                .Juizo,
            Veredicto::Recusada);
  // On these pages neither the word nor a refusal brings up a box; the caller has to tell the
  // user.
  EXPECT_TRUE(messages.empty());
}

TEST_F(ServiceRequests, FalseOnAListPageShowsTheDatabaseMessageWhateverTheStatus) {
  // The 500 alone would end in silence. The word is judged before the status, and on a list page
  // it brings up the database message.
  peer->override("/lumavox/carregarrecentes.asp", 500, "false");
  const auto r = Module_Online::Pedir(Pedido{"carregarrecentes.asp", {{"total", "30"}}});
  EXPECT_TRUE(r.Primeira_Palavra());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(messages[0].text, dbMessage());
}

TEST_F(ServiceRequests, RefusedAnswersEndSilently) {
  struct Case {
    const char *name;
    int status;
    QString body;
  };
  const QString valid = "<pesquisa><resultado><titulo>A</titulo></resultado></pesquisa>";
  // The second list is sound and has status 200, yet the words "HTTP Error" in a title are enough
  // to refuse all of it.
  const std::vector<Case> cases = {
      {"validXmlWith404", 404, valid},
      {"httpErrorInATitle", 200,
       "<pesquisa><resultado><titulo>HTTP Error 500</titulo></resultado></pesquisa>"},
      {"serverError", 500, "Internal error"},
  };
  for (const Case &c : cases) {
    peer->override("/lumavox/pesquisarmusica.asp", c.status, c.body);
    const auto r = Module_Online::Pedir(Pedido{"pesquisarmusica.asp", {{"Recebe_Pesquisa", "a"}}});
    EXPECT_EQ(r.Juizo, Veredicto::Recusada) << c.name;
    // An answer did arrive, so a refusal does not count as a failed exchange.
    EXPECT_FALSE(r.Falhou) << c.name;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(ServiceRequests, ListReaderFillsRowsInOrderAndLeavesMissingCellsEmpty) {
  struct Case {
    const char *name;
    QString body;
    bool wellFormed;
    int rows;
  };
  // One row means just the header. A list that breaks off badly must leave no partial rows behind,
  // while a well-formed document without the path is a success with nothing to add.
  const std::vector<Case> cases = {
      {"empty list", "<pesquisa></pesquisa>", true, 1},
      {"malformed", "<pesquisa><resultado><titulo>A</titulo></pesquisa>", false, 1},
      {"falseWithLineBreak", "false\r\n", false, 1},
      {"twoRoots", "<pesquisa/><pesquisa/>", false, 1},
      {"otherPath", "<minhamusica><resultado><titulo>A</titulo></resultado></minhamusica>", true,
       1},
  };
  for (const Case &c : cases) {
    peer->override("/lumavox/pesquisarmusica.asp", 200, c.body, 0, "text/xml");
    const auto r = Module_Online::Pedir(Pedido{"pesquisarmusica.asp", {{"Recebe_Pesquisa", "a"}}});
    // Pedir accepts all of these, as it does not look at the XML; only the reader finds out
    // whether it is well formed.
    ASSERT_TRUE(r.Aceite()) << c.name;
    const auto g = grid(6);
    EXPECT_EQ(
        Module_Online::Ler_Lista_Para_Grelha(r.Texto(), "/pesquisa/resultado", *g, Colunas_Link),
        c.wellFormed)
        << c.name;
    EXPECT_EQ(g->Rows(), c.rows) << c.name;
  }

  // Children in any order, unknown ones ignored, a missing artist left empty,
  // rows appended after those the grid holds.
  peer->override("/lumavox/pesquisarmusica.asp", 200,
                 "<?xml version=\"1.0\"?><pesquisa>"
                 "<resultado><id>9</id><titulo>Um</titulo><extra>x</extra>"
                 "<servidor>http://a/1.mp3</servidor><data>d</data><adicionado>Ana</adicionado>"
                 "</resultado>"
                 "<resultado><titulo>Dois &amp; Tr&#234;s</titulo><artista>B</artista></resultado>"
                 "</pesquisa>",
                 0, "text/xml");
  const auto r = Module_Online::Pedir(Pedido{"pesquisarmusica.asp", {{"Recebe_Pesquisa", "a"}}});
  const auto g = grid(6);
  // Row 1 is already in use, so the two records must land in rows 2 and 3.
  g->setRows(2);
  g->setTextMatrix(1, 1, "kept");
  ASSERT_TRUE(
      Module_Online::Ler_Lista_Para_Grelha(r.Texto(), "/pesquisa/resultado", *g, Colunas_Link));
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), "kept");
  // The id comes first in the answer but goes to column 5 by its name; the missing artist leaves
  // column 2 empty.
  EXPECT_EQ(row(*g, 2), QStringList({"http://a/1.mp3", "Um", "", "d", "Ana", "9"}));
  // Entities arrive decoded: &amp; as "&" and &#234; as "ê".
  EXPECT_EQ(row(*g, 3), QStringList({"", "Dois & Três", "B", "", "", ""}));
}

TEST_F(ServiceRequests, PersonRecordsWithAComputedCell) {
  const auto r = Module_Online::Pedir(Pedido{"comunidade.asp"});
  const auto g = grid(9);
  // Column 4 is left out here because the function passed to the reader fills it from three
  // fields.
  const Module_Online::Colunas pessoa = {{"utilizador", 1}, {"nome", 2}, {"genero", 3},
                                         {"pais", 5},       {"foto", 6}, {"email", 7}};
  ASSERT_TRUE(Module_Online::Ler_Lista_Para_Grelha(
      r.Texto(), "/pesquisa/resultado", *g, pessoa,
      [](const Module_Online::Registo &p, FlexGrid &g, int linha) {
        // Only the day is tested. Without it the cell stays empty; with a day and no month the
        // parts are still joined, which gives "12--1990".
        if (!p.Campo("dia").isEmpty()) {
          g.setTextMatrix(linha, 4, p.Campo("dia") + "-" + p.Campo("mes") + "-" + p.Campo("ano"));
        }
      }));
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), "Ana");
  EXPECT_EQ(g->TextMatrix(1, 4), "5-3-1977");
  EXPECT_EQ(g->TextMatrix(2, 4), ""); // no day
  EXPECT_EQ(g->TextMatrix(3, 4), "12--1990");
}

TEST_F(ServiceRequests, UnreachableServiceShowsTheConnectionMessage) {
  unreachable();
  const auto r = Module_Online::Pedir(Pedido{"comunidade.asp"});
  // A failed exchange sets Falhou, and the box is shown by Pedir itself.
  EXPECT_TRUE(r.Falhou);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(messages[0].text, connectMessage());

  setHost("");
  EXPECT_TRUE(Module_Online::Pedir(Pedido{"comunidade.asp"}).Falhou);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, connectMessage());
}

TEST_F(ServiceRequests, ASilentServiceTimesOutLikeAnUnreachableOne) {
  // The time-out is in seconds; one second keeps the test short.
  setTimeout(1);
  SilentServer silent;
  setHost(QStringLiteral("http://127.0.0.1:%1").arg(silent.port()));
  {
    // Lives only in this block. The box must appear while the busy pointer is on, and the pointer
    // must be gone once the block ends.
    const Module_Online::Ampulheta busy;
    EXPECT_TRUE(Module_Online::Pedir(Pedido{"comunidade.asp"}).Falhou);
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, connectMessage());
  EXPECT_TRUE(messages[0].busyPointer);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // A slow service answers within the time-out; a silent one is not reported
  // when the sender keeps failures to itself.
  setHost(peer->host());
  setTimeout(5);
  // Half a second lies well within the five allowed. Further down, a delay of 3 seconds against a
  // limit of 1 must fail.
  peer->delay("/lumavox/comunidade.asp", 0.5);
  EXPECT_TRUE(Module_Online::Pedir(Pedido{"comunidade.asp"}).Aceite());
  setTimeout(1);
  peer->delay("/lumavox/comunidade.asp", 3);
  // The second argument keeps the failure from being shown; the one message counted below is still
  // the earlier one.
  const auto r = Module_Online::Pedir(Pedido{"comunidade.asp"}, false);
  EXPECT_TRUE(r.Falhou);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ServiceRequests, OtherFailuresShowTheThreeLineMessage) {
  // A certificate that cannot be verified is not an unreachable address.
  setHost(QStringLiteral("https://127.0.0.1:%1").arg(peer->port()));
  EXPECT_TRUE(Module_Online::Pedir(Pedido{"comunidade.asp"}).Falhou);
  ASSERT_EQ(messages.size(), 1u);
  // The lines are a heading, the error and its description, the last two each starting with a
  // label from the language file and a space.
  const QStringList lines = messages[0].text.split("\r\n");
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], text("Message", "Error_Execution"));
  EXPECT_TRUE(lines[1].startsWith(text("Message", "Label_Error") + ' '));
  EXPECT_TRUE(lines[2].startsWith(text("Message", "Label_Description") + ' '));
  EXPECT_FALSE(messages[0].text.contains("127.0.0.1")); // no address in the message
}

TEST_F(ServiceRequests, AnAnswerOverTheCapIsRefusedSilently) {
  // Endless without a length, or announced beyond the cap: neither is held whole,
  // and each page ends as for any answer it refuses, with no failure box.
  const std::vector<Pedido> pages = {
      Pedido{"comunidade.asp"}, Pedido{"carregaramigos.asp", {{"Recebe_Utilizador", "Ana"}}},
      Pedido{"applibrary/actualizaravaliacao.asp", {{"id_programa", "1"}, {"avaliacao", "5"}}},
      Pedido{"adicionarlink.asp",
             {{"Servidor", "s"},
              {"Titulo", "t"},
              {"Artista", "a"},
              {"Adicionado", "Ana"},
              {"Data", "d"}}}};
  for (const Pedido &page : pages) {
    // -1 announces no length. The other is 10 GiB, 10 * 2^30 bytes, which does not fit in 32 bits
    // and is therefore built as qint64.
    for (const qint64 length : {qint64(-1), qint64(10) << 30}) {
      SCOPED_TRACE(page.Pagina.toStdString() + " " + std::to_string(length));
      peer->endless("/lumavox/" + page.Pagina, length);
      const auto r = Module_Online::Pedir(page);
      EXPECT_FALSE(r.Falhou);
      EXPECT_EQ(r.Juizo, Veredicto::Recusada);
      // What was received before the cap is dropped, so a caller cannot mistake a cut-off text for
      // an answer.
      EXPECT_TRUE(r.Texto().isEmpty());
    }
  }
  EXPECT_TRUE(messages.empty());
  // The service answers as usual afterwards.
  peer->reset();
  EXPECT_TRUE(Module_Online::Pedir(Pedido{"comunidade.asp"}).Aceite());
}

TEST_F(ServiceRequests, ATrickleEndsWithinTheTimeOutAsAnUnreachableService) {
  const int timeout = 2;
  setTimeout(timeout);
  // Data keeps coming in small pieces, so a limit that started afresh with each piece would not
  // end this request. The time-out has to cover the whole exchange.
  peer->trickle("/lumavox/comunidade.asp");
  TickCounter ticker;
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(Module_Online::Pedir(Pedido{"comunidade.asp"}).Falhou);
  // With a time-out of 2 the request must be over in less than 7000 ms, which leaves 5 seconds for
  // a slow machine.
  EXPECT_LT(clock.elapsed(), (timeout + 5) * 1000);
  // Pedir waits while events go on running; a wait that blocked them would leave the counter near
  // zero.
  EXPECT_GE(ticker.ticks(), 10) << "the events did not run while the page was awaited";
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, connectMessage());
}

TEST_F(ServiceRequests, AnAnswerNestedVeryDeepIsRead) {
  // A reader that called itself for each level could run out of stack at this depth. The tags
  // alone come to 200000 * 7 = 1400000 characters, which must still be under the cap on answers.
  const int depth = 200000;
  const QString body = "<pesquisa><resultado><titulo>" + QString("<a>").repeated(depth) + "fundo" +
                       QString("</a>").repeated(depth) +
                       "</titulo><id>7</id></resultado></pesquisa>";
  peer->override("/lumavox/pesquisarmusica.asp", 200, body, 0, "text/xml");
  const auto r = Module_Online::Pedir(Pedido{"pesquisarmusica.asp", {{"Recebe_Pesquisa", "a"}}});
  ASSERT_TRUE(r.Aceite());
  const auto g = grid(6);
  ASSERT_TRUE(
      Module_Online::Ler_Lista_Para_Grelha(r.Texto(), "/pesquisa/resultado", *g, Colunas_Link));
  ASSERT_EQ(g->Rows(), 2);
  // The title cell gets the text from the innermost element, so text is gathered through all the
  // levels and not just from direct children.
  EXPECT_EQ(g->TextMatrix(1, 1), "fundo");
  EXPECT_EQ(g->TextMatrix(1, 5), "7");
}

} // namespace

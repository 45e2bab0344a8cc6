/*
 * Checks how each online grid is laid out and how the service's XML answers become rows. The
 * layout functions set columns, widths and headers and cut the grid to its header row, and the
 * readers then append one row per record. Some readers also return a count, of unread messages or
 * of today's reminders, taken from the same records. These counts and the dates rest on exact
 * text, so the cases concentrate on near misses such as padded or blank values.
 */
#include "online/OnlineGrids.h"
#include "OnlineTestSupport.h"
#include "online/OnlineReaders.h"

#include <functional>

namespace {

using GridLayouts = OnlineTest;

struct Layout {
  const char *name;
  // A std::function lets plain layout functions and lambdas that capture their captions share one
  // table.
  std::function<void(FlexGrid &)> apply;
  QList<int> widths;
  QStringList headers;
};

TEST_F(GridLayouts, ColumnsWidthsAndHeaders) {
  const QStringList shop = {"Title", "Artist", "Date", "Added by"};
  QStringList community;
  for (int i = 1; i <= 8; ++i) {
    community << QStringLiteral("C%1").arg(i);
  }
  // The language texts must exist before the layouts run, since the functions look them up while
  // formatting. The numbered values K1 to K11 reveal a caption put in the wrong column.
  for (int i = 1; i <= 11; ++i) {
    setLanguageText("Main", QStringLiteral("Grid_Contacts_Col_%1").arg(i),
                    QStringLiteral("K%1").arg(i));
  }
  for (int i = 1; i <= 6; ++i) {
    setLanguageText("Main", QStringLiteral("Grid_Messages_Col_%1").arg(i),
                    QStringLiteral("M%1").arg(i));
  }
  for (int i = 1; i <= 5; ++i) {
    setLanguageText("Main", QStringLiteral("Grid_Events_Col_%1").arg(i),
                    QStringLiteral("E%1").arg(i));
  }
  // Widths and headers are listed by column and need the same length. Width 0 keeps a column's
  // data, such as the link or an ID, available to the code without showing it.
  const std::vector<Layout> layouts = {
      {"links",
       [&](FlexGrid &g) { Online::Formatar_Grelha(g, shop); },
       {0, 8000, 3000, 3000, 10000, 0},
       {"Hyperlink", "Title", "Artist", "Date", "Added by", "ID"}},
      {"community",
       [&](FlexGrid &g) { Online::Formatar_Grelha_Comunidade(g, community); },
       {0, 4000, 5000, 1000, 2000, 2200, 0, 0, 10000},
       QStringList{"ID"} + community},
      {"friends",
       [&](FlexGrid &g) { Online::Formatar_Grelha_Amigos(g, community); },
       {0, 3000, 3000, 1500, 2000, 2500, 0, 3000, 10000},
       QStringList{"ID"} + community},
      {"messages",
       Online::Formatar_Grelha_Mensagens,
       {0, 3000, 3000, 6000, 2000, 3000, 10000},
       {"ID", "M1", "M2", "M3", "M4", "M5", "M6"}},
      {"contacts",
       Online::Formatar_Grelha_Contactos,
       {0, 3000, 2700, 2000, 1500, 2000, 1000, 1000, 1000, 1000, 1000, 1000},
       {"ID", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "K10", "K11"}},
      {"events",
       Online::Formatar_Grelha_Eventos,
       {0, 3000, 6000, 2000, 2000, 10000},
       {"ID_Evento", "E1", "E2", "E3", "E4", "E5"}},
      {"files",
       Online::Formatar_Grelha_Ficheiros,
       {0, 3000, 6000, 2000, 2000, 10000},
       {"", "", "", "", "", ""}},
  };
  for (const Layout &l : layouts) {
    SCOPED_TRACE(l.name);
    // A grid holding an earlier list: the layout leaves the header row alone.
    auto g = grid(3, 40);
    // Starts with a column count that matches none of the layouts and with 40 rows, so the layout
    // has to set the columns itself and drop the old rows.
    g->setTextMatrix(5, 1, "old");
    l.apply(*g);
    EXPECT_EQ(g->Rows(), 1);
    // Stops the test on a mismatch, because the loop below uses the column number as an index into
    // the expected widths.
    ASSERT_EQ(g->Cols(), l.widths.size());
    EXPECT_EQ(g->RowHeight(0), 270);
    EXPECT_EQ(g->AllowUserResizing(), FlexGrid::flexResizeColumns);
    for (int c = 0; c < g->Cols(); ++c) {
      EXPECT_EQ(g->ColWidth(c), l.widths[c]) << c;
      EXPECT_EQ(g->ColAlignment(c), FlexGrid::flexAlignLeftTop) << c;
    }
    EXPECT_EQ(row(*g, 0), l.headers);
  }
}

TEST_F(GridLayouts, HeadersReadAtFormattingFollowTheLanguage) {
  auto g = grid(1);
  setLanguageText("Main", "Grid_Messages_Col_1", "From");
  Online::Formatar_Grelha_Mensagens(*g);
  EXPECT_EQ(g->TextMatrix(0, 1), "From");
  // Switches the language file between two formattings of the same grid. The second one must
  // replace the caption, so a text kept from the first call would fail here.
  Module_Geral::Ficheiro_Idioma = folder.file("Languages/Português.lng");
  setLanguageText("Main", "Grid_Messages_Col_1", "De");
  Online::Formatar_Grelha_Mensagens(*g);
  EXPECT_EQ(g->TextMatrix(0, 1), "De");
}

TEST_F(GridLayouts, CounterCountsDataRows) {
  auto g = grid(6);
  EXPECT_EQ(Online::counterText(*g, "songs"), "0 songs");
  g->setRows(4);
  // The header is not counted: four rows give "3 songs".
  EXPECT_EQ(Online::counterText(*g, "songs"), "3 songs");
}

QString persons(const QString &records) {
  return "<pesquisa>" + records + "</pesquisa>";
}

// A perfil left out is a null QString and writes no element at all, while an empty but non-null
// one would write an empty element.
QString person(const QString &nome, const QString &dia, const QString &mes, const QString &ano,
               const QString &perfil = {}) {
  return "<resultado><utilizador>" + nome + "</utilizador><nome>N " + nome +
         "</nome><genero>F</genero><dia>" + dia + "</dia><mes>" + mes + "</mes><ano>" + ano +
         "</ano><pais>PT</pais><foto>f.png</foto><email>" + nome + "@x.org</email>" +
         (perfil.isNull() ? QString() : "<perfil>" + perfil + "</perfil>") + "</resultado>";
}

TEST(PersonReaders, FillColumnsOneToEightWithTheBirthDate) {
  // Three birth dates: a complete one, one without a day and one without a month. The parts are
  // joined as they come, so 5, 3 and 77 give "5-3-77" with no padding.
  const QString answer =
      persons(person("ana", "5", "3", "77", "Publico") + person("bia", "", "7", "1980") +
              person("cid", "12", "", "1990", "Privado"));
  // Both readers must put the same fields into the same columns, so one set of expectations runs
  // over two function pointers.
  for (const auto read : {&Online::Carregar_Comunidade, &Online::Preencher_Grelha_Amigos}) {
    FlexGrid g;
    g.setCols(9);
    g.setRows(1);
    ASSERT_TRUE(read(answer, g));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(OnlineTest::row(g, 1), QStringList({"", "ana", "N ana", "F", "5-3-77", "PT", "f.png",
                                                  "ana@x.org", "Publico"}));
    EXPECT_EQ(g.TextMatrix(2, 4), ""); // no day, no date
    EXPECT_EQ(g.TextMatrix(2, 8), ""); // no perfil
    // Only a missing day empties the date. A missing month leaves its place blank between the
    // dashes.
    EXPECT_EQ(g.TextMatrix(3, 4), "12--1990");
    EXPECT_EQ(g.TextMatrix(3, 8), "Privado");
  }
}

TEST(ListReaders, UnreadMessagesCountOnlyExactlyZero) {
  struct Case {
    QStringList visualizada;
    qsizetype unread;
  };
  // The value is compared as text, not as a number: "00", " 0" and an empty value are not unread.
  // Two exact zeros and a "1" give a count of 2.
  const std::vector<Case> cases = {
      {{"0", "0", "1"}, 2}, {{"00", " 0", ""}, 0}, {{"1"}, 0}, {{}, 0}, {{"0"}, 1}};
  for (const Case &c : cases) {
    QString answer = "<pesquisa>";
    for (const QString &v : c.visualizada) {
      answer += "<resultado><utilizador>u</utilizador><assunto>a</assunto><mensagem>m</mensagem>"
                "<data>d</data><anexo/><visualizada>" +
                v + "</visualizada></resultado>";
    }
    answer += "</pesquisa>";
    auto g = OnlineTest::grid(7);
    const Online::ListRead read = Online::Preencher_Grelha_Mensagens(answer, *g);
    EXPECT_TRUE(read.loaded);
    EXPECT_EQ(read.count, c.unread) << c.visualizada.join(',').toStdString();
    // Every message gets a row whether it is read or not, and the header adds one.
    EXPECT_EQ(g->Rows(), c.visualizada.size() + 1);
    // With no records there is no row 1 to compare.
    if (!c.visualizada.isEmpty()) {
      EXPECT_EQ(OnlineTest::row(*g, 1),
                QStringList({"", "u", "a", "m", "d", "", c.visualizada[0]}));
    }
  }
}

TEST(ListReaders, TodaysReminderOnAFixedClock) {
  // The day is passed in, so the result does not depend on when the test runs.
  const QDate today(2012, 3, 5);
  EXPECT_EQ(Online::reminderDate(today), "05-03-2012");
  // Day and month take two digits and the year four, so the year 987 becomes "0987".
  EXPECT_EQ(Online::reminderDate(QDate(987, 11, 25)), "25-11-0987");
  struct Case {
    QString data, lembrar;
    qsizetype reminders;
  };
  // A reminder needs the date in exactly the form of reminderDate and lembrar equal to "1".
  // "5-3-2012" names the same day but does not match "05-03-2012", and " 1" fails because of its
  // blank.
  const std::vector<Case> cases = {{"05-03-2012", "1", 1},  {"5-3-2012", "1", 0},
                                   {"05/03/2012", "1", 0},  {"05-03-2012", "0", 0},
                                   {"05-03-2012", " 1", 0}, {"06-03-2012", "1", 0}};
  for (const Case &c : cases) {
    const QString answer = "<pesquisa><resultado><id_evento>9</id_evento><titulo>t</titulo>"
                           "<descricao>d</descricao><data>" +
                           c.data + "</data><hora>21:00</hora><lembrar>" + c.lembrar +
                           "</lembrar></resultado></pesquisa>";
    auto g = OnlineTest::grid(6);
    const Online::ListRead read = Online::Preencher_Grelha_Eventos(answer, *g, today);
    EXPECT_EQ(read.count, c.reminders) << c.data.toStdString() << " " << c.lembrar.toStdString();
    // The event is listed with its texts unchanged even when it does not count as a reminder.
    EXPECT_EQ(OnlineTest::row(*g, 1), QStringList({"9", "t", "d", c.data, "21:00", c.lembrar}));
  }
}

TEST(ListReaders, NotXmlAddsNoRow) {
  auto g = OnlineTest::grid(7);
  // A bare word and an unclosed element both fail to load, and the grid keeps only its header,
  // with no half-read row.
  EXPECT_FALSE(Online::Preencher_Grelha_Mensagens("false\r\n", *g).loaded);
  EXPECT_FALSE(Online::Preencher_Grelha_Contactos("<pesquisa>", *g));
  EXPECT_EQ(g->Rows(), 1);
}

} // namespace

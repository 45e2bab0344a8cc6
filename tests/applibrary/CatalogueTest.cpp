/*
 * Checks the catalogue without a window: the word behind each icon, the program names that are
 * accepted, and what Catalogue::load reports for good, empty, refused and failed answers. Loading
 * hands each row to a sink function as it goes; into() builds a sink that gathers them in a
 * Filled, which the tests compare with the records given to the peer. The request log shows which
 * addresses were asked for, and the caught messages show whether the user was told of a failure.
 */
#include "applibrary/Catalogue.h"
#include "AppLibraryFixture.h"
#include "applibrary/ProgramFiles.h"
#include "applibrary/ProgramInstall.h"
#include "core/Module_INI.h"

#include <QDir>
#include <QFile>

namespace {

using Catalogue::Outcome;

// Both lists grow together, so the same index in each belongs to one call of the sink.
struct Filled {
  QList<int> slotNumbers;
  QList<CatalogueRow> rows;
};

// The sink refers to f and does not copy it, so f must outlive the load.
Catalogue::RowSink into(Filled &f) {
  return [&f](int slot, const CatalogueRow &row) {
    f.slotNumbers << slot;
    f.rows << row;
  };
}

TEST(CatalogueCategories, FiveIconsAndTheirWords) {
  struct Case {
    int icon;
    const char *key, *word;
  };
  const Case cases[] = {{0, "Folder_Tools", "Ferramentas"},
                        {1, "Folder_Media", "Som e video"},
                        {2, "Folder_Accessibility", "Ferramentas"},
                        {3, "Folder_Internet", "Internet"},
                        {4, "Folder_Games", "Jogos"}};
  for (const Case &c : cases) {
    const auto category = Catalogue::category(c.icon);
    ASSERT_TRUE(category) << c.icon;
    EXPECT_EQ(category->captionKey, c.key);
    EXPECT_EQ(category->word, c.word);
  }
  // Numbers just outside 0 to 4 give no category, so a caller has to test the result before using
  // it.
  EXPECT_FALSE(Catalogue::category(-1));
  EXPECT_FALSE(Catalogue::category(5));
}

TEST(ProgramNames, OnlyOneNameInsidePrograms) {
  // Dots are allowed within a name: a..b and .hidden pass, while . and .. as whole names are
  // refused below.
  for (const QString name : {"Editor", "Meu Editor 2.zip", "a..b", ".hidden", "Ação"}) {
    EXPECT_TRUE(ProgramFiles::isProgramName(name)) << name.toStdString();
  }
  // These names are empty, could lead out of Programs or to another place, or hold control
  // characters such as a line feed, a tab or 0x7f.
  const QStringList refused = {"",     ".",   "..",   "a/b",  "/etc",
                               "a\\b", "c:x", "a\nb", "a\tb", QString("a") + QChar(0x7f)};
  for (const QString &name : refused) {
    EXPECT_FALSE(ProgramFiles::isProgramName(name)) << name.toStdString();
    // A refused name gives an empty path and an empty address, so a caller that did not test the
    // name first still gets nothing to open.
    EXPECT_TRUE(ProgramFiles::executable(name).isEmpty());
    EXPECT_TRUE(ProgramFiles::archiveAddress(name).isEmpty());
  }
}

TEST_F(AppLibrary, CatalogueShowsTheFirst21RecordsInOrder) {
  QJsonArray records;
  for (int i = 1; i <= 25; ++i) {
    const QString n = QString("P%1").arg(i, 2, 10, QChar('0'));
    records.append(record(n + ".zip", n, QString::number(i)));
  }
  peer->setCatalogue({{"Ferramentas", records}});
  Filled f;
  EXPECT_EQ(Catalogue::load("Ferramentas", into(f)), Outcome::Filled);
  // The peer has 25 records, but those beyond RowSlots do not reach the sink.
  ASSERT_EQ(f.rows.size(), Catalogue::RowSlots);
  for (int i = 0; i < f.rows.size(); ++i) {
    EXPECT_EQ(f.slotNumbers[i], i);
    EXPECT_EQ(f.rows[i].record.titulo, QString("P%1").arg(i + 1, 2, 10, QChar('0')));
    EXPECT_EQ(f.rows[i].record.id, QString::number(i + 1));
  }
  EXPECT_EQ(f.rows[0].record.programa, "P01.zip");
  EXPECT_EQ(f.rows[0].record.descricao, "d P01");
  EXPECT_EQ(peer->requestPaths().first(),
            "/lumavox/applibrary/carregarprogramas.asp?Recebe_Categoria=Ferramentas");
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibrary, CatalogueAnswersOtherThanAList) {
  struct Case {
    const char *name;
    int status;
    const char *body;
    Outcome outcome;
  };
  // Filled means that the answer was accepted, not that rows came: an empty list and a text
  // without XML both give it with no row. A refused status outweighs the body, since the record
  // sent with 500 is not delivered, and a body of "HTTP Error" is refused even with status 200.
  const Case cases[] = {
      {"no program", 200, "NaoExiste", Outcome::NoPrograms},
      {"an empty list", 200, "<?xml version=\"1.0\"?><meusprogramas/>", Outcome::Filled},
      {"no XML", 200, "false", Outcome::Filled},
      {"a refused status", 500,
       "<meusprogramas><resultado><titulo>X</titulo></resultado>"
       "</meusprogramas>",
       Outcome::Refused},
      {"an HTTP Error text", 200, "HTTP Error 500", Outcome::Refused},
  };
  for (const Case &c : cases) {
    peer->override("/lumavox/applibrary/carregarprogramas.asp", c.status, c.body);
    Filled f;
    EXPECT_EQ(Catalogue::load("Jogos", into(f)), c.outcome) << c.name;
    EXPECT_TRUE(f.rows.isEmpty()) << c.name;
  }
  EXPECT_TRUE(messages.empty());

  // A request that fails shows the failure message.
  Module_INI::Escrever_INI("Online", "Service_Host",
                           QString("http://127.0.0.1:%1").arg(closedPort()), folder.settings());
  Filled f;
  // Here no answer came at all. That is kept apart from Refused, which stays silent, while this
  // shows a box.
  EXPECT_EQ(Catalogue::load("Jogos", into(f)), Outcome::Failed);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
}

TEST_F(AppLibrary, CategoryWordAndPictureNamesArePercentEncoded) {
  QJsonObject r = record("Leitor.zip", "Leitor");
  r["icon"] = "o icone.png";
  peer->setCatalogue({{"Som e video", QJsonArray{r}}});
  Filled f;
  EXPECT_EQ(Catalogue::load("Som e video", into(f)), Outcome::Filled);
  ASSERT_EQ(f.rows.size(), 1);
  EXPECT_FALSE(f.rows[0].icon.isNull());
  // The whole log is compared, so the empty logo and screenshot names must not cause requests.
  // Spaces become %20 in the query and in the picture's path alike.
  EXPECT_EQ(
      peer->requestPaths(),
      QStringList({"/lumavox/applibrary/carregarprogramas.asp?Recebe_Categoria=Som%20e%20video",
                   "/lumavox/applibrary/imagens/o%20icone.png"}));
}

TEST_F(AppLibrary, PicturesThatFailStayEmptyAndTheListGoesOn) {
  // Replaces the 10 written by SetUp, so the stalled picture is given up sooner.
  Module_INI::Escrever_INI("Online", "Timeout", "1", folder.settings());
  QJsonObject first = record("A.zip", "A");
  first["icon"] = "ok.png";
  first["logotipo"] = "missing.png";
  first["tela"] = "stalls.png";
  QJsonObject second = record("B.zip", "B");
  // A missing element must act like an empty one: no name, no picture, and the other fields of the
  // record still read.
  second.remove("icon"); // no element at all
  second["logotipo"] = "broken.png";
  second["tela"] = "ok.png";
  peer->setCatalogue({{"Internet", QJsonArray{first, second}}});
  peer->setPicture("missing.png", "fail");
  peer->setPicture("stalls.png", "stall");
  peer->setPicture("broken.png", "broken");

  Filled f;
  EXPECT_EQ(Catalogue::load("Internet", into(f)), Outcome::Filled);
  ASSERT_EQ(f.rows.size(), 2);
  EXPECT_FALSE(f.rows[0].icon.isNull());
  EXPECT_TRUE(f.rows[0].logo.isNull());
  EXPECT_TRUE(f.rows[0].screenshot.isNull());
  EXPECT_TRUE(f.rows[1].icon.isNull());
  EXPECT_TRUE(f.rows[1].record.icon.isEmpty());
  EXPECT_TRUE(f.rows[1].logo.isNull());
  // This picture comes after a broken one in the same row, so one bad picture does not keep the
  // next from loading.
  EXPECT_FALSE(f.rows[1].screenshot.isNull());
  EXPECT_EQ(f.rows[1].record.descricao, "d B");
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibrary, RowsCarryTheInstalledTest) {
  folder.write("Programs/Feito/Feito.exe", "#!/bin/sh\n");
  QDir().mkpath(programs("SemExecutavel"));
  folder.write("Programs/SemExecutavel/Outro.exe", "x");
  // What an unchecked ".." would find: Programs/../...exe
  folder.write("...exe", "x");
  // The last two titles are not program names. They still get their rows, which are simply not
  // marked as installed.
  peer->setCatalogue(
      {{"Jogos",
        QJsonArray{record("Feito.zip", "Feito"), record("SemExecutavel.zip", "SemExecutavel"),
                   record("Nada.zip", "Nada"), record("x.zip", ".."), record("y.zip", "")}}});
  Filled f;
  EXPECT_EQ(Catalogue::load("Jogos", into(f)), Outcome::Filled);
  ASSERT_EQ(f.rows.size(), 5);
  EXPECT_TRUE(f.rows[0].installed);
  for (int i = 1; i < 5; ++i) {
    EXPECT_FALSE(f.rows[i].installed) << i;
  }
  EXPECT_TRUE(ProgramInstall::state("Feito").installedAt.isValid());
  EXPECT_FALSE(ProgramInstall::state("..").installed);
}

TEST_F(AppLibrary, ACategoryChosenWhileTheListFillsIsIgnored) {
  peer->setCatalogue({{"Jogos", QJsonArray{record("A.zip", "A"), record("B.zip", "B")}}});
  QList<Outcome> nested;
  Filled f;
  const Outcome outer = Catalogue::load("Jogos", [&](int slot, const CatalogueRow &row) {
    into(f)(slot, row);
    // Starts a load from inside the running one, once for each row. Both are turned away with
    // Busy, and the outer load still delivers its second row.
    nested << Catalogue::load("Jogos", [](int, const CatalogueRow &) {});
  });
  EXPECT_EQ(outer, Outcome::Filled);
  EXPECT_EQ(f.rows.size(), 2);
  EXPECT_EQ(nested, QList<Outcome>({Outcome::Busy, Outcome::Busy}));
  // The busy state ends with the load, so the next one is accepted.
  EXPECT_EQ(Catalogue::load("Jogos", [](int, const CatalogueRow &) {}), Outcome::Filled);
}

} // namespace

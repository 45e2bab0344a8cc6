// The status-bar counter: the number of data rows of the grid on show and the unit
// word of that grid's own list, whether the grid is counted again or opened by its tab.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

const char *const UnitKeys[] = {
    "Label_Total_Music",          "Label_Total_Movies",   "Label_Total_Files_Online",
    "Label_Total_Radio_Stations", "Label_Total_Contacts", "Label_Total_Messages",
    "Label_Total_Users",          "Label_Total_Friends",  "Label_Total_Events"};

class CounterWords : public ::testing::Test {
protected:
  void SetUp() override {
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    // Each word reads as its own key, so a word taken for another list shows.
    QByteArray lng = "[Main]\r\n";
    for (const char *key : UnitKeys) {
      lng += QByteArray(key) + "=<" + key + ">\r\n";
    }
    folder.write("Languages/Units.lng", lng);
    Form_Preferencias::instance()->Text_Lingua->setText("Units");
    w.Carregar_Idioma();
  }
  void TearDown() override {
    Module_Geral::Sessao_Iniciada = false;
    WindowTest::settle();
  }

  TempProgramFolder folder;
  Form_Principal w;
};

struct Counted {
  FlexGrid *Form_Principal::*grid;
  int tab; // the online tab that opens the grid, 0 for none
  const char *key;
};

const Counted Lists[] = {
    {&Form_Principal::Grelha_Musica, 0, "Label_Total_Music"},
    {&Form_Principal::Grelha_Filmes, 0, "Label_Total_Movies"},
    {&Form_Principal::Grelha_Radio, 0, "Label_Total_Radio_Stations"},
    {&Form_Principal::Grelha_Contactos, 3, "Label_Total_Contacts"},
    {&Form_Principal::Grelha_Eventos, 4, "Label_Total_Events"},
    {&Form_Principal::Grelha_Ficheiros, 5, "Label_Total_Files_Online"},
    {&Form_Principal::Grelha_Minha_Musica, 9, "Label_Total_Music"},
    {&Form_Principal::Grelha_Comunidade, 11, "Label_Total_Users"},
    {&Form_Principal::Grelha_Amigos, 12, "Label_Total_Friends"},
    {&Form_Principal::Grelha_Mensagens, 13, "Label_Total_Messages"},
};

TEST_F(CounterWords, EachListCountsItsRowsInItsOwnWord) {
  int rows = 2;
  for (const Counted &c : Lists) {
    SCOPED_TRACE(c.key);
    FlexGrid *grid = w.*c.grid;
    grid->setRows(rows + 1);
    const QString counter = QString::number(rows) + " <" + QLatin1String(c.key) + '>';

    w.Grelha_Visivel = grid;
    w.Label_Contador->setCaption("before");
    w.Verificar_Contador();
    EXPECT_EQ(w.Label_Contador->Caption(), counter);

    if (c.tab != 0) {
      Module_Geral::Sessao_Iniciada = true;
      w.Grelha_Visivel = w.Grelha_Musica;
      w.Label_Contador->setCaption("before");
      w.Label_Barra_Drive_Click(c.tab);
      EXPECT_EQ(w.Grelha_Visivel, grid);
      EXPECT_EQ(w.Label_Contador->Caption(), counter);
    }
    ++rows;
  }
}

} // namespace

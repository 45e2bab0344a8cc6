#include "core/Module_Geral.h"
#include "startup/Start.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using Module_Geral::Janela_Inicial;

struct StartCase {
  const char *name;
  QByteArray settings; // null: no settings file
  Janela_Inicial expected;
};

void PrintTo(const StartCase &c, std::ostream *os) { *os << c.name; }


class StartBranch : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartBranch, OpensTheFirstRunWindowOnlyForFalse) {
  TempProgramFolder folder;
  if (!GetParam().settings.isNull()) {
    folder.write("Options/Properties.ini", GetParam().settings);
  }
  Module_Geral::Importar_Media = false;
  Module_Geral::Main();
  EXPECT_EQ(Module_Geral::Ficheiro_Propriedades, folder.file("Options/Properties.ini"));
  EXPECT_TRUE(Module_Geral::Importar_Media);
  EXPECT_EQ(Module_Geral::Escolher_Janela_Inicial(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartBranch,
    ::testing::Values(
        StartCase{"exactlyFalse", "[Settings]\r\nInstalled_Program=False\r\n", Janela_Inicial::Setup},
        StartCase{"lowerCaseFalse", "[Settings]\r\nInstalled_Program=false\r\n",
                  Janela_Inicial::Instalar},
        StartCase{"true", "[Settings]\r\nInstalled_Program=True\r\n", Janela_Inicial::Instalar},
        StartCase{"empty", "[Settings]\r\nInstalled_Program=\r\n", Janela_Inicial::Instalar},
        StartCase{"missingKey", "[Settings]\r\nLanguage=English\r\n", Janela_Inicial::Instalar},
        StartCase{"missingFile", QByteArray(), Janela_Inicial::Instalar}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StartBranch, ShippedSettingsFileStartsAFirstRun) {
  TempProgramFolder folder(true);
  Module_Geral::Main();
  EXPECT_EQ(Module_Geral::Escolher_Janela_Inicial(), Janela_Inicial::Setup);
}

} // namespace

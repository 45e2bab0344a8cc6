#include "ScanWindows.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/Form_Importar.h"
#include "library/LibraryFile.h"
#include "library/LibraryScan.h"
#include "platform/forms/Form.h"
#include "shell/Form_Principal.h"
#include "startup/Start.h"
#include "support/FileDialogs.h"
#include "support/Sqlite3Cli.h"

#include <QDir>

namespace {

using ImportWindow = ScanWindows;

Form_Importar *openOn(const QString &folder) {
  Form_Importar *w = Form_Importar::instance();
  w->Show();
  QCoreApplication::processEvents();
  if (!folder.isEmpty()) {
    w->Text_Pesquisar_Musica->setText(folder);
    w->Opcao_Sim_Click();
  }
  return w;
}

bool gone() {
  WindowTest::settle();
  return !Form_Importar::exists();
}

bool mainWindowOpen() {
  return Form_Principal::exists() && Form_Principal::instance()->isVisible();
}

TEST_F(ImportWindow, LaysItselfOutFromTheSkin) {
  auto *w = Form_Importar::instance();
  const Form_Skin *skin = Form_Skin::instance();
  const QSize caixa = skin->pictureSize("Caixa_de_Texto");
  const QSize opcao = skin->pictureSize("Opcao_Normal");
  EXPECT_EQ(w->width(), 16 * 2 + caixa.width() + 20 + 16 + opcao.width() + 2);
  EXPECT_EQ(w->Opcao_Sim->geometry(), QRect(16, 32, 361, 14));
  EXPECT_EQ(w->Pic_Sim->geometry(), QRect(QPoint(16, 32), opcao));
  EXPECT_EQ(w->Label_Informacao->geometry(),
            QRect(16 + opcao.width() + 2, 49, 361 - opcao.width() - 2, 29));
  const int left = w->Label_Informacao->x();
  EXPECT_EQ(w->Barra_Text_Pesquisar_Musica->geometry(),
            QRect(left, 81, caixa.width(), caixa.height()));
  const int naoTop = 81 + 2 * caixa.height();
  EXPECT_EQ(w->Opcao_Nao->geometry(), QRect(16, naoTop, 361, 14));
  EXPECT_EQ(w->Pic_Nao->pos(), QPoint(16, naoTop));
  EXPECT_EQ(w->height(),
            31 + 16 + 16 + 14 + 3 + 29 + 3 + 2 * caixa.height() + 14 + 41 + naoTop + 32);
  EXPECT_EQ(w->Label_Contador->geometry(), QRect(left, 184, caixa.width(), 13));
  EXPECT_EQ(w->Label_Ficheiro->geometry(), QRect(left, 200, caixa.width(), 41));
  EXPECT_EQ(w->Label_Adicionando->geometry(), QRect(left, 200, caixa.width(), 13));
  EXPECT_EQ(w->ProgressBar1->geometry(), QRect(left, 216, caixa.width(), 17));
  // Cancel at the right of the bar, start to its left, their margins equal to their tops
  // (the bar loses its last pixel after the buttons are placed).
  const int bar = w->Frame_Botoes->width() + 1;
  EXPECT_EQ(w->Botao_Cancelar->x() + w->Botao_Cancelar->width() + w->Botao_Cancelar->y(), bar);
  EXPECT_EQ(w->Botao_Iniciar_Pesquisa->x() + w->Botao_Iniciar_Pesquisa->width() +
                w->Botao_Iniciar_Pesquisa->y(),
            w->Botao_Cancelar->x());
}

TEST_F(ImportWindow, TextsComeFromTheImportSectionOfTheLanguage) {
  setLanguage(QString::fromUtf8("Português"));
  auto *w = Form_Importar::instance();
  EXPECT_EQ(w->Label_Titulo->Caption(), "Importar media");
  EXPECT_EQ(w->Opcao_Sim->Caption(), "Procurar ficheiros no meu computador");
  EXPECT_EQ(w->Opcao_Nao->Caption(), QString::fromUtf8("Não importar mídia agora"));
  EXPECT_EQ(w->Label_Cancelar->Caption(), "Cancelar");
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Iniciar pesquisa");
  EXPECT_EQ(w->Botao_Fechar->ToolTipText(), "Fechar");
  EXPECT_EQ(w->Botao_Pesquisar->ToolTipText(), "Selecionar pasta");
  w->Pic_Nao_Click();
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Continuar");
}

TEST_F(ImportWindow, OptionsDecideTheStartButton) {
  auto *w = openOn("");
  // After opening: the import option, an empty folder box, the start button disabled.
  EXPECT_TRUE(w->Opcao_Sim->Value());
  EXPECT_FALSE(w->Botao_Iniciar_Pesquisa->isEnabled());
  EXPECT_FALSE(w->Label_Iniciar_Pesquisa->isEnabled());
  EXPECT_TRUE(w->Botao_Cancelar->isEnabled());
  // The mark picture of an option chooses it.
  emit w->Pic_Nao->Click();
  EXPECT_TRUE(w->Opcao_Nao->Value());
  EXPECT_TRUE(w->Botao_Iniciar_Pesquisa->isEnabled());
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Continue");
  EXPECT_EQ(w->Pic_Nao->Picture().cacheKey(),
            Form_Skin::instance()->picture("Opcao_Over").cacheKey());
  // The import option again, with an empty folder box, disables it again.
  emit w->Pic_Sim->Click();
  EXPECT_TRUE(w->Opcao_Sim->Value());
  EXPECT_FALSE(w->Botao_Iniciar_Pesquisa->isEnabled());
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search");

  // The folder chooser: a cancel changes nothing, a choice fills the box, empties the
  // counter and enables the start button.
  w->Label_Contador->setCaption("counter");
  whenDialogOpens([](QFileDialog *d) { d->reject(); });
  emit w->Botao_Pesquisar->Click();
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
  EXPECT_EQ(w->Label_Contador->Caption(), "counter");
  EXPECT_FALSE(w->Botao_Iniciar_Pesquisa->isEnabled());
  whenDialogOpens([](QFileDialog *d) { choose(d, {small}); });
  emit w->Botao_Pesquisar->Click();
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), small);
  EXPECT_EQ(w->Label_Contador->Caption(), "");
  EXPECT_TRUE(w->Botao_Iniciar_Pesquisa->isEnabled());
}

TEST_F(ImportWindow, KeysAndFocusOutlines) {
  auto *w = openOn("");
  // The right arrow on start moves focus and outline to cancel; the left arrow back
  // only while start is enabled.
  w->Pic_Nao_Click();
  w->Botao_Iniciar_Pesquisa->setFocus();
  EXPECT_TRUE(w->Contorno_Iniciar_Pesquisa->isVisible());
  WindowTest::key(w->Botao_Iniciar_Pesquisa, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao_Cancelar);
  EXPECT_TRUE(w->Contorno_Cancelar->isVisible());
  EXPECT_FALSE(w->Contorno_Iniciar_Pesquisa->isVisible());
  w->Pic_Sim_Click(); // start disabled again
  WindowTest::key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao_Cancelar);
  w->Text_Pesquisar_Musica->setText(small);
  w->Pic_Sim_Click();
  WindowTest::key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao_Iniciar_Pesquisa);
  w->Text_Pesquisar_Musica->SetFocus();
  EXPECT_TRUE(w->Contorno_Pesquisar_Musica->isVisible());
  EXPECT_FALSE(w->Contorno_Iniciar_Pesquisa->isVisible());

  // Esc before any scan: the main window, the library untouched, the album-scan
  // flag as the start left it.
  WindowTest::key(w->Text_Pesquisar_Musica->editor(), Qt::Key_Escape);
  EXPECT_TRUE(gone());
  EXPECT_TRUE(mainWindowOpen());
  EXPECT_TRUE(Module_Geral::Importar_Media);
  EXPECT_EQ(dump(), before);
}

TEST_F(ImportWindow, EnterOnCancelEndsTheProgramWritingNothing) {
  const QByteArray settings = folder->read("Options/Properties.ini");
  auto *w = openOn(small);
  w->Botao_Cancelar->setFocus();
  WindowTest::key(w->Botao_Cancelar, Qt::Key_Return);
  WindowTest::settle();
  EXPECT_TRUE(Form::loadedForms().isEmpty());
  EXPECT_FALSE(Form_Principal::exists());
  EXPECT_EQ(folder->read("Options/Properties.ini"), settings);
  EXPECT_EQ(dump(), before);
}

TEST_F(ImportWindow, DecliningGoesToTheMainWindowWithoutAlbumScan) {
  auto *w = openOn(small);
  emit w->Pic_Nao->Click();
  WindowTest::key(w->Botao_Iniciar_Pesquisa, Qt::Key_Return);
  EXPECT_TRUE(gone());
  EXPECT_TRUE(mainWindowOpen());
  EXPECT_FALSE(Module_Geral::Importar_Media);
  EXPECT_EQ(dump(), before);
}

TEST_F(ImportWindow, AnImportFillsTheMusicTableThenOpensTheMainWindow) {
  auto *w = openOn(small);
  Module_Geral::Importar_Media = false;
  emit w->Label_Iniciar_Pesquisa->Click();
  EXPECT_TRUE(gone());
  EXPECT_TRUE(mainWindowOpen());
  EXPECT_TRUE(Module_Geral::Importar_Media);
  // The folder of each file, with its "/", as the new-library window writes it.
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT ID, ficheiro, Titulo, Directorio FROM "
                                            "Tabela_Musica ORDER BY ID"),
            QStringList({"0|" + small + "/a.mp3|a|" + small + "/",
                         "1|" + small + "/b.mp3|b|" + small + "/",
                         "2|" + small + "/sub/c.mp3|Cee|" + small + "/sub/"}));
  EXPECT_EQ(albumRoot(), small + '/');
  // The main window's start-up marks the program installed.
  EXPECT_EQ(Module_INI::Ler_INI("Settings", "Installed_Program", folder->settings()), "True");
}

TEST_F(ImportWindow, NothingFoundEmptiesTheTableAndAsksAgain) {
  const QString empty = folder->file("empty");
  QDir().mkpath(empty + "/sub");
  auto *w = openOn(empty);
  w->Label_Iniciar_Pesquisa_Click();
  EXPECT_FALSE(gone());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
  EXPECT_EQ(w->Label_Contador->Caption(), "Files found [0]");
  EXPECT_TRUE(w->Botao_Iniciar_Pesquisa->isEnabled());
  EXPECT_TRUE(w->Botao_Pesquisar->isEnabled());
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search");
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT count(*) FROM Tabela_Musica"),
            QStringList({"0"}));
  EXPECT_EQ(albumRoot(), kOldAlbumRoot);
  // A second scan walks only its own folder.
  w->Text_Pesquisar_Musica->setText(small);
  w->Label_Iniciar_Pesquisa_Click();
  EXPECT_TRUE(gone());
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT count(*) FROM Tabela_Musica"),
            QStringList({"3"}));
}

// How a case ends the import through the window, and when.
struct ImportCancel {
  const char *name;
  std::function<bool(Form_Importar *)> when;
  std::function<void(Form_Importar *)> act;
  const char *next; // "Form_Importar" (choosing again), "Form_Principal" or "none"
};

void PrintTo(const ImportCancel &c, std::ostream *os) {
  *os << c.name;
}

bool walking(Form_Importar *w) {
  return w->Pesquisa_em_Curso();
}
bool reading(Form_Importar *w) {
  return w->storing();
}

// The start button is disabled during the scan: the import option enables it, and its
// press is then the stop.
void stop(Form_Importar *w) {
  EXPECT_FALSE(w->Botao_Iniciar_Pesquisa->isEnabled());
  w->Pic_Sim_Click();
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search");
  w->Label_Iniciar_Pesquisa_Click();
}
void decline(Form_Importar *w) {
  w->Pic_Nao_Click();
  w->Label_Iniciar_Pesquisa_Click();
}

class ImportCancelTable : public ScanWindows, public ::testing::WithParamInterface<ImportCancel> {
protected:
  // Runs the import of tree, acting once when the case says; then checks where it led
  // and that the library file is as it was.
  void cancelImport(const ImportCancel &c, const QString &tree) {
    const QByteArray bytes = libraryBytes();
    auto *w = openOn(tree);
    EXPECT_TRUE(startActingWhen(w, c.when, c.act));
    WindowTest::settle();
    const QString next = Form_Importar::exists()    ? "Form_Importar"
                         : Form_Principal::exists() ? "Form_Principal"
                                                    : "none";
    EXPECT_EQ(next, c.next);
    if (Form_Importar::exists()) {
      // Choosing again, the folder kept, nothing running.
      EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), tree);
      EXPECT_TRUE(w->Botao_Pesquisar->isEnabled());
      EXPECT_TRUE(w->Botao_Iniciar_Pesquisa->isEnabled());
      EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search");
      EXPECT_FALSE(w->Pesquisa_em_Curso());
      EXPECT_FALSE(w->storing());
      EXPECT_EQ(w->storeStep(), LibraryScan::StoreStep::None);
      EXPECT_TRUE(w->ProgressBar1->isHidden());
    }
    // The main window opened on the library as it was, without waiting for it.
    for (const auto &[kind, text] : messages) {
      EXPECT_FALSE(text.contains("locked")) << text.toStdString();
    }
    EXPECT_EQ(libraryBytes(), bytes);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(albumRoot(), kOldAlbumRoot);
  }
};

TEST_P(ImportCancelTable, LeavesTheLibraryAsItWas) {
  cancelImport(GetParam(), large());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ImportCancelTable,
    ::testing::Values(
        ImportCancel{"StopDuringTheWalk", walking, stop, "Form_Importar"},
        ImportCancel{"DeclineDuringTheWalk", walking, decline, "Form_Principal"},
        ImportCancel{"EscWhileTheRowsAreMade", reading, pressEscape<Form_Importar>,
                     "Form_Principal"},
        ImportCancel{"CancelWhileTheRowsAreMade", reading,
                     [](Form_Importar *w) { emit w->Label_Cancelar->Click(); }, "none"},
        ImportCancel{"CloseDuringTheWalk", walking, pressClose<Form_Importar>, "none"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each way out, as each step of the store begins (one import after another, in one run).
using ImportStoreCancel = ImportCancelTable;
TEST_F(ImportStoreCancel, EveryWayOutAtEachStepOfTheStoreLeavesTheLibraryFileAsItWas) {
  for (const ImportCancel &way :
       {ImportCancel{"close", {}, pressClose<Form_Importar>, "none"},
        ImportCancel{"Esc", {}, pressEscape<Form_Importar>, "Form_Principal"},
        ImportCancel{"stop", {}, stop, "Form_Importar"},
        ImportCancel{"decline", {}, decline, "Form_Principal"}}) {
    for (const auto &[step, name] : kStepsBeforeTheCommit) {
      SCOPED_TRACE(std::string(way.name) + " as the store's step " + name + " begins");
      ImportCancel c = way;
      c.when = [step = step](Form_Importar *w) { return w->storeStep() == step; };
      cancelImport(c, small);
      // No window again for the next.
      Form::End();
      WindowTest::settle();
      messages.clear();
    }
  }
}

// Once the store has committed, every way out ends the first run: the program is
// marked installed and the next start opens the main window on the new library; Esc
// opens it at once, the import not taken for cancelled.
TEST_F(ImportWindow, AnImportLeftAfterItsCommitIsFinishedAndTheNextStartOpensTheMainWindow) {
  const struct {
    const char *name;
    std::function<void(Form_Importar *)> act;
    bool mainNow; // the main window opens in this run
  } ways[] = {
      {"close button", pressClose<Form_Importar>, false},
      {"Cancel", [](Form_Importar *w) { emit w->Label_Cancelar->Click(); }, false},
      {"closed from outside", [](Form_Importar *w) { w->close(); }, false},
      {"Esc", pressEscape<Form_Importar>, true},
  };
  const QStringList imported = {small + "/a.mp3", small + "/b.mp3", small + "/sub/c.mp3"};
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    folder->write("Options/Properties.ini",
                  "[Settings]\r\nInstalled_Program=False\r\nLanguage=English\r\n");
    auto *w = openOn(small);
    // The log's copy into the file follows the commit.
    EXPECT_TRUE(startActingWhen<Form_Importar>(
        w, [](Form_Importar *f) { return f->storeStep() == LibraryScan::StoreStep::Checkpoint; },
        way.act));
    WindowTest::settle();
    EXPECT_FALSE(Form_Importar::exists());
    EXPECT_EQ(mainWindowOpen(), way.mainNow);
    EXPECT_EQ(Module_INI::Ler_INI("Settings", "Installed_Program", folder->settings()), "True");
    EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT ficheiro FROM Tabela_Musica ORDER BY ID"),
              imported);
    EXPECT_EQ(albumRoot(), small + '/');
    EXPECT_TRUE(messages.isEmpty());

    // The next start.
    Form::End();
    WindowTest::settle();
    Module_Geral::Main();
    WindowTest::settle();
    EXPECT_FALSE(Form_Importar::exists());
    ASSERT_TRUE(mainWindowOpen());
    FlexGrid *music = Form_Principal::instance()->Grelha_Musica;
    ASSERT_EQ(music->Rows(), 4);
    EXPECT_EQ(music->TextMatrix(3, 0), small + "/sub/c.mp3");
    Form::End();
    WindowTest::settle();
  }
}

} // namespace

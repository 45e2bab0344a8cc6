// Installing, running and removing programs from the App library's details pane
// and list rows.
#include "AppLibraryPageFixture.h"
#include "applibrary/ProgramInstall.h"
#include "platform/system/FileTimes.h"
#include "shell/Form_Principal.h"
#include "support/ExecutableFile.h"
#include "support/WindowTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const QString ReportPage = "/lumavox/applibrary/actualizardownloads.asp";

// Runs action once, at the first progress report of a download control.
void atFirstProgress(dl *control, std::function<void()> action) {
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(control, &dl::DownloadProgress, control, [once, action] {
    QObject::disconnect(*once);
    action();
  });
}

TEST_F(AppLibraryPage, PaneDownloadInstallsRunsAndRemoves) {
  showList({record("Editor Pro.zip", "Editor", "7", "4")},
           {{"Editor Pro.zip",
             QJsonArray{programEntry("Editor"), entry("Editor/docs/Leia-me.txt", "leia")}}});
  w->Label_Mais_Informacoes_Click(0);
  EXPECT_EQ(w->Label_Frame_Informacoes(3)->Caption(), "Editor Pro.zip");
  EXPECT_TRUE(w->Shape_Estado->isHidden());

  bool progressSeen = false;
  atFirstProgress(w->dl, [&] {
    progressSeen = true;
    EXPECT_FALSE(w->ProgressBar1->isHidden());
    EXPECT_TRUE(w->Botao_Frame_Informacoes(0)->isHidden());
    EXPECT_FALSE(w->Shape_Estado->isHidden());
    EXPECT_TRUE(w->Botao_Frame_Informacoes(1)->isEnabled());
    EXPECT_FALSE(w->Botao_Frame_Informacoes(2)->isEnabled());
    EXPECT_EQ(w->Label_Frame_Informacoes(6)->Caption(), text("Label_Transferring_File"));
    EXPECT_EQ(w->Image_Download->Picture().toImage(), skinImage("Image_Down_Processando"));
    EXPECT_TRUE(w->Text_Servidor->Text().isEmpty());
  });
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  WindowTest::click(w->Botao_Frame_Informacoes(0));
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  EXPECT_TRUE(progressSeen);

  EXPECT_EQ(programsTree(), QStringList({"Editor/", "Editor/Editor.exe", "Editor/docs/",
                                         "Editor/docs/Leia-me.txt"}));
  EXPECT_TRUE(peer->requestPaths().contains(ReportPage + "?id_programa=7&downloads=5"));
  const QString exe = programs("Editor/Editor.exe");
  for (const QDateTime &t : {FileTimes::accessTime(exe), FileTimes::modificationTime(exe)}) {
    EXPECT_TRUE(t >= before && t <= after) << t.toString(Qt::ISODateWithMs).toStdString();
  }
  const QString installed = text("Label_Installed_In") + ": " +
                            ProgramInstall::dateText(FileTimes::modificationTime(exe));
  EXPECT_EQ(w->Label_Frame_Informacoes(3)->Caption(), installed);
  EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Remove_Program"));
  EXPECT_FALSE(w->Botao_Frame_Informacoes(0)->isHidden());
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  EXPECT_EQ(w->ProgressBar1->Value(), 0);
  EXPECT_EQ(w->Label_Frame_Informacoes(6)->Caption(), text("Label_Download_Complete"));
  EXPECT_EQ(w->Image_Download->Picture().toImage(), skinImage("Image_Down_Concluido"));
  EXPECT_FALSE(w->Botao_Frame_Informacoes(1)->isEnabled());
  EXPECT_TRUE(w->Botao_Frame_Informacoes(2)->isEnabled());
  EXPECT_EQ(w->Label_Transferencias->Caption(), "5");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(messages.empty());

  // Opened again, the pane shows the install date.
  w->Label_Mais_Informacoes_Click(0);
  EXPECT_EQ(w->Label_Frame_Informacoes(3)->Caption(), installed);

  WindowTest::click(w->Botao_Frame_Informacoes(2));
  EXPECT_EQ(waitForFile(programs("Editor/marker")).trimmed(),
            QFileInfo(programs("Editor")).canonicalFilePath().toUtf8());

  WindowTest::click(w->Botao_Frame_Informacoes(0));
  EXPECT_TRUE(programsTree().isEmpty());
  EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_EQ(w->Label_Frame_Informacoes(3)->Caption(), "Editor Pro.zip");
  EXPECT_TRUE(w->Shape_Estado->isHidden());
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, CompletionsActOnTheProgramWhoseDownloadEnded) {
  peer->setCatalogue({{"Ferramentas", QJsonArray{record("Editor.zip", "Editor", "7", "4"),
                                                 record("Outro.zip", "Outro", "9", "100")}},
                      {"Jogos", QJsonArray{record("Jogo.zip", "Jogo", "3", "1")}}});
  choose(0);
  peer->reset();

  // The pane moves to another program while the download runs.
  w->Label_Mais_Informacoes_Click(0);
  atFirstProgress(w->dl, [this] { w->Label_Mais_Informacoes_Click(1); });
  WindowTest::click(w->Botao_Frame_Informacoes(0));
  EXPECT_EQ(peer->requestPaths().filter(ReportPage),
            QStringList({ReportPage + "?id_programa=7&downloads=5"}));
  EXPECT_TRUE(ProgramInstall::state("Editor").installed);
  EXPECT_EQ(w->Label_Frame_Informacoes(0)->Caption(), "Outro");
  EXPECT_EQ(w->Label_Frame_Informacoes(3)->Caption(), "Outro.zip");
  EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_FALSE(w->Botao_Frame_Informacoes(0)->isHidden());
  EXPECT_TRUE(w->Shape_Estado->isHidden());
  EXPECT_EQ(w->Label_Transferencias->Caption(), "100");

  // The list moves to another category while a row downloads.
  peer->reset();
  atFirstProgress(w->Download_Programa, [this] {
    WindowTest::click(w->Separador_Frame_Programas(0));
    choose(4);
  });
  w->Label_Remover_Transferencia_Click(1);
  EXPECT_EQ(peer->requestPaths().filter(ReportPage),
            QStringList({ReportPage + "?id_programa=9&downloads=101"}));
  EXPECT_TRUE(ProgramInstall::state("Outro").installed);
  EXPECT_EQ(w->Label_Nome(0)->Caption(), "Jogo");
  EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_TRUE(w->Pic_Linha(1)->isHidden());
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, RowDownloadMovesOnlyItsRow) {
  showList({record("A.zip", "A", "1", "4"), record("B.zip", "B", "2", "")},
           {{"B.zip", slowArchive("B")}});
  WindowTest::click(w->Pic_Linha(1));
  bool progressSeen = false;
  atFirstProgress(w->Download_Programa, [&] {
    progressSeen = true;
    EXPECT_FALSE(w->Progresso(1)->isHidden());
    EXPECT_TRUE(w->Progresso(0)->isHidden());
    EXPECT_TRUE(w->Botao_Remover_Transferencia(1)->isHidden());
    // Another row waits for this one; the pane does not fetch the same archive.
    w->Label_Remover_Transferencia_Click(0);
    w->Label_Mais_Informacoes_Click(1);
    WindowTest::click(w->Botao_Frame_Informacoes(0));
  });
  WindowTest::click(w->Botao_Remover_Transferencia(1));
  EXPECT_TRUE(progressSeen);

  EXPECT_TRUE(peer->requestPaths().filter("programas/A.zip").isEmpty());
  EXPECT_EQ(peer->requestPaths().filter("programas/B.zip").size(), 1);
  // A row without a download count reports nothing.
  EXPECT_TRUE(peer->requestPaths().filter(ReportPage).isEmpty());
  EXPECT_EQ(w->Label_Remover_Transferencia(1)->Caption(), text("Button_Remove_Program"));
  EXPECT_TRUE(w->Botao_Executar_Programa(1)->isEnabled());
  EXPECT_FALSE(w->Botao_Remover_Transferencia(1)->isHidden());
  EXPECT_TRUE(w->Progresso(1)->isHidden());
  EXPECT_EQ(w->Progresso(1)->Value(), 0);
  EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_FALSE(w->Botao_Executar_Programa(0)->isEnabled());
  EXPECT_EQ(programsTree(), QStringList({"B/", "B/B.exe"}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(messages.empty());

  // Removal from the row.
  WindowTest::click(w->Label_Remover_Transferencia(1));
  EXPECT_TRUE(programsTree().isEmpty());
  EXPECT_EQ(w->Label_Remover_Transferencia(1)->Caption(), text("Button_Transfer_Program"));
  EXPECT_FALSE(w->Botao_Executar_Programa(1)->isEnabled());
}

TEST_F(AppLibraryPage, RowRunStartsTheInstalledProgram) {
  showList({record("Editor.zip", "Editor")}, {{"Editor.zip", QJsonArray{programEntry("Editor")}}});
  w->Label_Remover_Transferencia_Click(0);
  ASSERT_TRUE(w->Botao_Executar_Programa(0)->isEnabled());
  WindowTest::click(w->Pic_Linha(0));
  WindowTest::click(w->Label_Executar_Programa(0));
  EXPECT_EQ(waitForFile(programs("Editor/marker")).trimmed(),
            QFileInfo(programs("Editor")).canonicalFilePath().toUtf8());
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, FailedDownloadsOfferTheDownloadAgain) {
  showList({record("Editor.zip", "Editor")});
  peer->override("/lumavox/applibrary/programas/Editor.zip", 404, "HTTP Error 404");

  w->Label_Mais_Informacoes_Click(0);
  WindowTest::click(w->Botao_Frame_Informacoes(0));
  EXPECT_EQ(w->Label_Frame_Informacoes(6)->Caption(), text("Error_Transfer_Program"));
  EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_FALSE(w->Botao_Frame_Informacoes(0)->isHidden());
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  EXPECT_EQ(w->Image_Download->Picture().toImage(), skinImage("Image_Down_Erro"));
  EXPECT_FALSE(w->Botao_Frame_Informacoes(2)->isEnabled());
  EXPECT_TRUE(messages.empty());

  w->Label_Remover_Transferencia_Click(0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(messages[0].text, text("Error_Transfer_Program"));
  EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_FALSE(w->Botao_Remover_Transferencia(0)->isHidden());
  EXPECT_TRUE(w->Progresso(0)->isHidden());
  EXPECT_TRUE(programsTree().isEmpty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AppLibraryPage, HostileArchivesInstallNothing) {
  const QJsonObject exe = programEntry("Editor");
  const struct {
    const char *name;
    QJsonArray entries;
  } cases[] = {
      {"an entry beside the program's folder", {exe, entry("Outro/x.txt", "x")}},
      {"an entry above Programs", {exe, entry("../x", "x")}},
      {"a link", {entry("Editor/Editor.exe", "/etc/passwd", "symlink")}},
  };
  for (const auto &c : cases) {
    messages.clear();
    showList({record("Editor.zip", "Editor")}, {{"Editor.zip", c.entries}});
    w->Label_Remover_Transferencia_Click(0);
    EXPECT_TRUE(programsTree().isEmpty()) << c.name;
    EXPECT_FALSE(QFileInfo::exists(folder.file("x"))) << c.name;
    EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Transfer_Program"))
        << c.name;
    EXPECT_FALSE(w->Botao_Executar_Programa(0)->isEnabled()) << c.name;
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(messages[0].text, text("Error_Transfer_Program"));

    // From the pane: the failure shows, the program stays not installed.
    w->Label_Mais_Informacoes_Click(0);
    WindowTest::click(w->Botao_Frame_Informacoes(0));
    EXPECT_TRUE(programsTree().isEmpty()) << c.name;
    EXPECT_EQ(w->Label_Frame_Informacoes(6)->Caption(), text("Error_Transfer_Program")) << c.name;
    EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Transfer_Program"));
    EXPECT_EQ(w->Label_Frame_Informacoes(3)->Caption(), "Editor.zip");
    EXPECT_FALSE(w->Botao_Frame_Informacoes(2)->isEnabled());
    EXPECT_EQ(w->Image_Download->Picture().toImage(), skinImage("Image_Down_Erro"));
  }
}

TEST_F(AppLibraryPage, ALinkedExecutableIsNeitherRunNorFollowed) {
  QTemporaryDir outside;
  const QString target = outside.filePath("Editor.exe");
  ASSERT_TRUE(writeExecutable(target, "#!/bin/sh\npwd > marker\n"));
  QDir().mkpath(programs("Editor"));
  ASSERT_TRUE(QFile::link(target, programs("Editor/Editor.exe")));
  showList({record("Editor.zip", "Editor")});

  w->Label_Mais_Informacoes_Click(0);
  WindowTest::click(w->Botao_Frame_Informacoes(2));
  w->Label_Executar_Programa_Click(0);
  EXPECT_EQ(messages.size(), 2u);
  for (const ShownMessage &m : messages) {
    EXPECT_EQ(m.kind, "Error");
  }
  w->Label_Remover_Transferencia_Click(0);
  EXPECT_TRUE(programsTree().isEmpty());
  EXPECT_TRUE(QFileInfo(target).isFile());
  EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Transfer_Program"));
  QThread::msleep(300);
  EXPECT_FALSE(QFileInfo::exists(outside.filePath("marker")));
}

TEST_F(AppLibraryPage, AnEmptyProgramNameActsOnNothing) {
  folder.write("Programs/Outro/Outro.exe", "x");
  showList({record("x.zip", "")});
  EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Transfer_Program"));
  w->Label_Remover_Transferencia_Click(0);
  EXPECT_EQ(peer->requestCount(), 0);

  // Even a removal caption removes nothing, from the row or the pane.
  w->Label_Remover_Transferencia(0)->setCaption(text("Button_Remove_Program"));
  w->Label_Remover_Transferencia_Click(0);
  w->Label_Mais_Informacoes_Click(0);
  w->Label_Botao_Frame_Informacoes(0)->setCaption(text("Button_Remove_Program"));
  WindowTest::click(w->Botao_Frame_Informacoes(0));
  EXPECT_EQ(programsTree(), QStringList({"Outro/", "Outro/Outro.exe"}));
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST_F(AppLibraryPage, CancelLeavesNoArchive) {
  showList({record("Grande.zip", "Grande")}, {{"Grande.zip", slowArchive("Grande")}});
  w->Label_Mais_Informacoes_Click(0);
  atFirstProgress(w->dl, [this] { WindowTest::click(w->Botao_Frame_Informacoes(1)); });
  WindowTest::click(w->Botao_Frame_Informacoes(0));
  EXPECT_TRUE(programsTree().isEmpty()) << programsTree().join(' ').toStdString();
  EXPECT_TRUE(peer->requestPaths().filter(ReportPage).isEmpty());
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  EXPECT_EQ(w->ProgressBar1->Value(), 0);
  EXPECT_FALSE(w->Botao_Frame_Informacoes(0)->isHidden());
  EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Transfer_Program"));
  EXPECT_TRUE(w->Shape_Estado->isHidden());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(messages.empty());
}

} // namespace

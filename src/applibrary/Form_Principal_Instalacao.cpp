// Installing, running and removing the App library's programs from the details
// pane and from the list rows, with the events of their two download controls.
#include "shell/Form_Principal.h"

#include "applibrary/Catalogue.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "online/Module_Online.h"

namespace {

QString mainText(const char *key) {
  return Module_Geral::languageText(QStringLiteral("Main"), QString::fromLatin1(key));
}

QPixmap skinPicture(const char *picture) {
  return Form_Skin::instance()->picture(QString::fromLatin1(picture));
}

} // namespace

// ---- Details pane ----

bool Form_Principal::paneShows(const ProgramInstall::Download &d) const {
  // The user can open another program while a download runs. Title and id together tell whether
  // the pane still belongs to that download.
  return Label_Frame_Informacoes(0)->Caption() == d.titulo && Label_Id_Programa->Caption() == d.id;
}

void Form_Principal::Mostrar_Estado_Instalacao(bool visible) {
  // The controls have different types, and a braced list needs a single one, hence the casts to
  // QWidget.
  for (QWidget *w : {static_cast<QWidget *>(Shape_Estado), static_cast<QWidget *>(Image_Download),
                     static_cast<QWidget *>(Label_Frame_Informacoes(6)),
                     static_cast<QWidget *>(Botao_Frame_Informacoes(1)),
                     static_cast<QWidget *>(Botao_Frame_Informacoes(2))}) {
    w->setVisible(visible);
  }
}

void Form_Principal::showPaneInstalled(const QDateTime &when) {
  Label_Botao_Frame_Informacoes(0)->setCaption(Button_Remove_Program);
  Label_Frame_Informacoes(3)->setCaption(mainText("Label_Installed_In") + ": " +
                                         ProgramInstall::dateText(when));
  Mostrar_Estado_Instalacao(true);
  // Button 1 cancels and button 2 runs the program, so an installed program has only the second
  // enabled.
  Botao_Frame_Informacoes(1)->setEnabled(false);
  Botao_Frame_Informacoes(2)->setEnabled(true);
}

void Form_Principal::Verificar_Se_Programa_Existe() {
  // The title is the key to the installation, so the pane's caption has to be set before this is
  // called.
  const ProgramInstall::State estado = ProgramInstall::state(Label_Frame_Informacoes(0)->Caption());
  if (estado.installed) {
    showPaneInstalled(estado.installedAt);
    return;
  }
  // Not installed, also a folder without its executable: the archive to download.
  Label_Botao_Frame_Informacoes(0)->setCaption(Button_Transfer_Program);
  // Undoes the installation date that showPaneInstalled may have written over this label.
  Label_Frame_Informacoes(3)->setCaption(shownProgram.programa);
  Mostrar_Estado_Instalacao(false);
}

void Form_Principal::startPaneDownload() {
  // The control serves one download at a time.
  if (paneDownload) {
    return;
  }
  // A copy is completed with what the pane shows now; the downloads count, for one, may have
  // changed since the program was selected.
  ProgramRecord programa = shownProgram;
  programa.titulo = Label_Frame_Informacoes(0)->Caption();
  programa.id = Label_Id_Programa->Caption();
  programa.downloads = Label_Transferencias->Caption();
  const auto download = ProgramInstall::prepare(programa);
  // A row downloading the same archive would write the same file.
  if (!download || (rowDownload && rowDownload->programa == download->programa)) {
    return;
  }
  // Cancel is possible during the transfer and running the program is not, the reverse of the
  // installed state.
  Botao_Frame_Informacoes(2)->setEnabled(false);
  Botao_Frame_Informacoes(1)->setEnabled(true);
  Label_Frame_Informacoes(6)->setCaption(QStringLiteral("Transferindo o ficheiro..."));
  Mostrar_Estado_Instalacao(true);
  const Module_Online::Ampulheta ampulheta;
  Botao_Frame_Informacoes(0)->hide();
  ProgressBar1->show();
  Text_Servidor->setText(download->address());
  // Filled before DownloadFile, because the handlers that run during the call read it to learn
  // which program they serve.
  paneDownload = download;
  // The destructor clears paneDownload on any way out of the method, also on an exception. Without
  // it the check at the top would turn down every later download.
  struct Ended {
    std::optional<ProgramInstall::Download> &d;
    ~Ended() { d.reset(); }
  } ended{paneDownload};
  dl->DownloadFile(download->address(), download->destination());
}

void Form_Principal::dl_DownloadProgress(const QString &intPercent) {
  ProgressBar1->setValue(intPercent.toInt());
  // The address stands in this box only until the first progress arrives.
  Text_Servidor->setText(QString());
  Label_Frame_Informacoes(6)->setCaption(mainText("Label_Transferring_File"));
  Image_Download->setPicture(skinPicture("Image_Down_Processando"));
}

void Form_Principal::dl_DownloadErrors(const QString &) {
  Botao_Frame_Informacoes(0)->show();
  ProgressBar1->hide();
  // The failed download belongs to another program than the one on display, so the pane shows that
  // program's own state and no error.
  if (paneDownload && !paneShows(*paneDownload)) {
    Verificar_Se_Programa_Existe();
    return;
  }
  Label_Frame_Informacoes(6)->setCaption(mainText("Error_Transfer_Program"));
  Label_Botao_Frame_Informacoes(0)->setCaption(Button_Transfer_Program);
  Image_Download->setPicture(skinPicture("Image_Down_Erro"));
}

void Form_Principal::dl_DowloadComplete() {
  ProgressBar1->setValue(0);
  Botao_Frame_Informacoes(0)->show();
  ProgressBar1->hide();
  if (!paneDownload) {
    return;
  }
  // Copied, so that the values hold to the end of the method whatever happens to paneDownload.
  const ProgramInstall::Download download = *paneDownload;
  const ProgramInstall::Completion feito = ProgramInstall::complete(download);
  if (!paneShows(download)) {
    // The pane shows another program by now: its own state.
    Verificar_Se_Programa_Existe();
    return;
  }
  // An empty count means none was reported, and the old one stays.
  if (!feito.reportedCount.isEmpty()) {
    Label_Transferencias->setCaption(feito.reportedCount);
  }
  // Success needs both: the archive was unpacked and the program is now found installed.
  if (feito.unpacked && feito.state.installed) {
    showPaneInstalled(feito.state.installedAt);
    Label_Frame_Informacoes(6)->setCaption(mainText("Label_Download_Complete"));
    Image_Download->setPicture(skinPicture("Image_Down_Concluido"));
    return;
  }
  // An archive that could not be unpacked installs nothing.
  Verificar_Se_Programa_Existe();
  // Verificar_Se_Programa_Existe may just have hidden this group, so it is shown again to carry
  // the error text.
  Mostrar_Estado_Instalacao(true);
  Label_Frame_Informacoes(6)->setCaption(mainText("Error_Transfer_Program"));
  Image_Download->setPicture(skinPicture("Image_Down_Erro"));
  Botao_Frame_Informacoes(1)->setEnabled(false);
  // An installed copy can still be run although this download failed.
  Botao_Frame_Informacoes(2)->setEnabled(feito.state.installed);
}

void Form_Principal::cancelPaneDownload() {
  Mostrar_Estado_Instalacao(false);
  // paneDownload is not cleared here; startPaneDownload does that when its DownloadFile call
  // returns.
  dl->cancel();
  ProgressBar1->setValue(0);
  Label_Botao_Frame_Informacoes(0)->setCaption(Button_Transfer_Program);
  Botao_Frame_Informacoes(0)->show();
  ProgressBar1->hide();
}

void Form_Principal::removePaneProgram() {
  const Module_Online::Ampulheta ampulheta;
  ProgramInstall::remove(Label_Frame_Informacoes(0)->Caption());
  // What could not be deleted still counts as installed.
  Verificar_Se_Programa_Existe();
}

// ---- List rows ----

bool Form_Principal::rowShows(int r, const ProgramInstall::Download &d) const {
  // The list may have been refilled since the download began, so the slot must still hold the same
  // title, archive and id. The range test comes first because the later tests index the arrays.
  // isHidden looks at the row's own flag, so a row still counts while its whole list is out of
  // sight.
  return r >= 0 && r < Catalogue::RowSlots && !Pic_Linha(r)->isHidden() &&
         Label_Nome(r)->Caption() == d.titulo && Label_Programa(r)->Caption() == d.programa &&
         Label_Id(r)->Caption() == d.id;
}

void Form_Principal::Label_Remover_Transferencia_Click(int Index) {
  if (!Pic_Linha.exists(Index)) {
    return;
  }
  const Module_Online::Ampulheta ampulheta;
  // As in the pane, the caption decides the action; setRowInstalled is what writes it.
  const QString legenda = Label_Remover_Transferencia(Index)->Caption();
  if (legenda == Button_Transfer_Program) {
    // One row download at a time: the other rows wait for it to end.
    if (rowDownload) {
      return;
    }
    // The row number travels with the download, so the handlers can find the slot again.
    const auto download = ProgramInstall::prepare(programRow(Index), Index);
    if (!download || (paneDownload && paneDownload->programa == download->programa)) {
      return;
    }
    Botao_Remover_Transferencia(Index)->hide();
    // Tells the progress handler which row's bar to move.
    Linha_Transferencia = Index;
    Text_Servidor->setText(download->address());
    Progresso(Index)->show();
    rowDownload = download;
    // Frees the single row download on every way out, as in startPaneDownload.
    struct Ended {
      std::optional<ProgramInstall::Download> &d;
      ~Ended() { d.reset(); }
    } ended{rowDownload};
    Download_Programa->DownloadFile(download->address(), download->destination());
  } else if (legenda == Button_Remove_Program) {
    // The caption follows the state found after the removal, so a program that is still there
    // keeps its remove button.
    setRowInstalled(Index, ProgramInstall::remove(Label_Nome(Index)->Caption()).installed);
  }
}

void Form_Principal::Download_Programa_DownloadProgress(const QString &intPercent) {
  if (Progresso.exists(Linha_Transferencia)) {
    Progresso(Linha_Transferencia)->setValue(intPercent.toInt());
  }
  Text_Servidor->setText(QString());
}

void Form_Principal::Download_Programa_DownloadErrors(const QString &) {
  // The row is touched only if it still shows this program; the message below appears either way.
  if (rowDownload && rowShows(rowDownload->row, *rowDownload)) {
    const int r = rowDownload->row;
    setRowInstalled(r, false);
    Botao_Remover_Transferencia(r)->show();
    Progresso(r)->hide();
  }
  Module_Geral::Mostrar_Mensagem(QStringLiteral("Error"), mainText("Error_Transfer_Program"));
}

void Form_Principal::Download_Programa_DowloadComplete() {
  if (!rowDownload) {
    return;
  }
  const ProgramInstall::Download download = *rowDownload;
  const int r = download.row;
  // The bar and button are restored before the archive is handled, so the row does not wait for
  // that.
  if (rowShows(r, download)) {
    Progresso(r)->setValue(0);
    Botao_Remover_Transferencia(r)->show();
    Progresso(r)->hide();
  }
  const ProgramInstall::Completion feito = ProgramInstall::complete(download);
  // Tested a second time, since the first answer dates from before complete() ran.
  if (rowShows(r, download)) {
    setRowInstalled(r, feito.state.installed);
  }
  if (!feito.unpacked || !feito.state.installed) {
    Module_Geral::Mostrar_Mensagem(QStringLiteral("Error"), mainText("Error_Transfer_Program"));
  }
}

void Form_Principal::Label_Executar_Programa_Click(int Index) {
  // A click on a slot that does not exist is ignored.
  if (Pic_Linha.exists(Index)) {
    ProgramInstall::run(Label_Nome(Index)->Caption());
  }
}

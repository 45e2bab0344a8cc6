// The main window's shut-down: the one orderly end of the program.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/clsFlexSettings.h"
#include "platform/system/ProgramFolder.h"
#include "startup/Form_Preferencias.h"

#include <QDir>
#include <QFileInfo>
#include <QSystemTrayIcon>

namespace {

// The error number of a file that could not be written ("Path/File access error").
constexpr long FileAccessError = 75;

// A path of the local file system, not an address or a station id.
bool isLocalFile(const QString &path) {
  return !path.isEmpty() && QFileInfo(path).isAbsolute();
}

} // namespace

void Form_Principal::Botao_Fechar_Click() {
  // A person is there: the files not written are told in a box.
  tellUnwritten(shutDown());
  Unload();
  Form::End();
}

QStringList Form_Principal::shutDown() {
  Hide();

  // The recordsets; the connection goes with the program.
  Verifica_Rs_Musica();
  Verifica_Rs_Filmes();

  const QStringList falhados = saveForNextStart();

  // Playback stops everywhere.
  Wmp->controls()->stop();
  Timer_Slider_Video->setEnabled(false);
  Botao_Play->show();
  Botao_Player_Mini(1)->show();
  Botao_Pausa->hide();
  Botao_Player_Mini(2)->hide();

  // The notification-area icon, whether it shows or not.
  delete trayIcon;
  trayIcon = nullptr;
  return falhados;
}

QStringList Form_Principal::saveForNextStart() {
  QStringList falhados;

  // The now-playing list, an empty one too, so that a cleared list stays cleared.
  if (Form_Preferencias::keepsList()) {
    Personalizar_Grid(Grelha_Lista_Em_Reproducao);
    clsFlexSettings grade;
    grade.setFlexGrid(Grelha_Lista_Em_Reproducao);
    grade.setShowWriteFailure(false); // named in the one box of the caller
    const QString lista = ProgramFolder::file("Library/Standard.ini");
    if (!grade.SaveSettings(lista, true, true, true, true)) {
      falhados << QDir::toNativeSeparators(lista);
    }
  }

  // The values the next start-up reads, all in one write: a crash leaves all or none.
  const QString &definicoes = Module_Geral::Ficheiro_Propriedades;
  std::vector<Module_INI::Key> chaves = {
      {"Settings", "FullScreen", Form_Preferencias::instance()->Text_Tela_Cheia->Text()},
      {"Settings", "Sound", Text_Slide_Som->Text()}};
  if (Grelha_Musica->Rows() > 1) {
    chaves.push_back({"Library", "Playing_Track", QString::number(Musica_Linha_Pressionada)});
    // The playing file names the row for the next start, whichever grid played it.
    chaves.push_back({"Library", "Playing_File",
                      isLocalFile(Faixa_em_Reproducao) ? Faixa_em_Reproducao : QString()});
  }
  chaves.push_back({"Library", "Visualization", Text_Visualizacao->Text()});
  if (!Module_INI::writeKeys(chaves, definicoes)) {
    falhados << QDir::toNativeSeparators(definicoes);
  }
  return falhados;
}

void Form_Principal::tellUnwritten(const QStringList &files) {
  if (!files.isEmpty()) {
    Module_Geral::Mostrar_Mensagem(
        "Error", Module_Geral::errorText(FileAccessError, files.join(QStringLiteral(", "))));
  }
}

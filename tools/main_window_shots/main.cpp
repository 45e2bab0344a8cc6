// Screenshots of the main window in named states, for a person to look at and for
// the tests' pixel probes. The program runs in a scratch copy of the staged program
// folder, so nothing it does reaches the build's own.
//
//   corvidane_main_window_shots [--out DIR] [--program-folder DIR] [--list] [STATE ...]
//
// Without states it takes them all. Writes DIR/<state>.png for each state and
// prints its path; ends with 1 when a state is unknown or a picture was not written.
#include "States.h"

#include "InstallWindows.h"
#include "core/Module_Geral.h"
#include "platform/forms/Form.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <clocale>
#include <cstdio>

namespace {

bool copyFolder(const QString &from, const QString &to) {
  if (!QDir(from).exists()) {
    return false;
  }
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString origem = it.next();
    const QString destino = to + '/' + QDir(from).relativeFilePath(origem);
    if (it.fileInfo().isDir()) {
      QDir().mkpath(destino);
    } else if (!QFile::copy(origem, destino)) {
      return false;
    }
  }
  return true;
}

void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

int fail(const QString &message) {
  std::fprintf(stderr, "main_window_shots: %s\n", qPrintable(message));
  return 1;
}

} // namespace

int main(int argc, char *argv[]) {
  // On an X server as the program itself runs; without one, offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  QString saida = QStringLiteral("screenshots");
  QString pastaPrograma = QStringLiteral(CORVIDANE_STAGED_PROGRAM_FOLDER);
  QStringList pedidos;
  const QStringList args = QApplication::arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      saida = args[++i];
    } else if (args[i] == "--program-folder" && i + 1 < args.size()) {
      pastaPrograma = args[++i];
    } else if (args[i] == "--list") {
      QTextStream out(stdout);
      for (const auto &s : MainWindowShots::states()) {
        out << s.name << '\n';
      }
      return 0;
    } else {
      pedidos << args[i];
    }
  }

  std::vector<MainWindowShots::State> escolhidos;
  QStringList desconhecidos = pedidos;
  for (const auto &s : MainWindowShots::states()) {
    if (pedidos.isEmpty() || pedidos.contains(QLatin1String(s.name))) {
      escolhidos.push_back(s);
      desconhecidos.removeAll(QLatin1String(s.name));
    }
  }
  if (!desconhecidos.isEmpty()) {
    return fail("unknown states: " + desconhecidos.join(' '));
  }

  QTemporaryDir rascunho;
  if (!rascunho.isValid() || !copyFolder(pastaPrograma, rascunho.path())) {
    return fail("cannot copy the program folder " + pastaPrograma);
  }
  ProgramFolder::setPath(rascunho.path());
  Module_Geral::Ficheiro_Propriedades = Module_Geral::settingsFile();
  installWindows();
  if (!QDir().mkpath(saida)) {
    return fail("cannot make " + saida);
  }

  int falhas = 0;
  for (const auto &s : escolhidos) {
    Form_Principal &w = MainWindowShots::openWindow();
    s.apply(w);
    settle();
    const QString ficheiro = QDir(saida).filePath(QLatin1String(s.name) + ".png");
    if (w.grab().save(ficheiro, "PNG")) {
      std::printf("%s\n", qPrintable(ficheiro));
    } else {
      ++falhas;
      std::fprintf(stderr, "main_window_shots: cannot write %s\n", qPrintable(ficheiro));
    }
    w.Unload();
    settle();
  }
  for (Form *f : Form::loadedForms()) {
    f->Unload();
  }
  settle();
  return falhas == 0 ? 0 : 1;
}

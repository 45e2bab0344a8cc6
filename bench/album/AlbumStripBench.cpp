// Times the album strip of the main window on 1,000, 5,000 and 20,000 album folders
// (or the counts given): listing the folders, building the tiles, the first paint of
// the album view, 200 scroll steps of the strip each painted, and removing the tiles;
// and the memory the tiles take.
#include "BenchSupport.h"
#include "core/Module_Geral.h"
#include "library/AlbumFolders.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer &t) {
  return t.nsecsElapsed() / 1e6;
}

void run(int albums) {
  QTemporaryDir root;
  for (int k = 0; k < albums; ++k) {
    QDir(root.path()).mkdir(QStringLiteral("Album %1").arg(k, 5, 10, QChar('0')));
  }
  Form_Principal w;
  w.resize(1370, 746);
  w.Visualizacao_Actual = QStringLiteral("2");
  w.Text_Visualizacao->setText(QStringLiteral("2"));
  w.Frame_Album->show();
  w.Desenhar_Formulario();
  w.show();
  QApplication::processEvents();
  w.Text_Caminho->setText(root.path() + '/');

  QElapsedTimer t;
  t.start();
  const int listed = int(AlbumFolders::list(w.Text_Caminho->Text()).size());
  const double listing = ms(t);

  const long before = residentKb();
  t.restart();
  w.Criar_Album_Musica();
  const double build = ms(t);
  const long after = residentKb();

  t.restart();
  QApplication::processEvents();
  w.repaint();
  const double firstPaint = ms(t);

  // The right arrow held: each step moves the strip 10 px and paints it.
  w.Direccao_Slide = QStringLiteral("right");
  t.restart();
  for (int i = 0; i < 200; ++i) {
    w.Timer_Mover_Timer();
    w.Timer_Album_Timer();
    w.Frame_Slide_Album->repaint();
  }
  const double scroll = ms(t) / 200;
  w.Timer_Mover->setEnabled(false);
  w.Timer_Album->setEnabled(false);

  t.restart();
  w.Apagar_Album_Musica();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const double removal = ms(t);

  std::printf("%6d albums: listing %6.1f ms; build (listing included) %6.1f ms, first paint "
              "%5.1f ms, scroll step %5.2f ms, remove %6.1f ms, tiles %6ld kB (strip %d px)\n",
              listed, listing, build, firstPaint, scroll, removal, after - before,
              w.Frame_Slide->width());
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QTemporaryDir folder;
  ProgramFolder::setPath(folder.path());
  Module_Geral::Ficheiro_Propriedades = folder.filePath("Properties.ini");
  // Counts may be given: album_strip_bench 500 2000
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    counts.push_back(QString::fromLocal8Bit(argv[i]).toInt());
  }
  if (counts.empty()) {
    counts = {1000, 5000, 20000};
  }
  for (int albums : counts) {
    run(albums);
  }
  return 0;
}

// Sets a new title on 100 MP3 files of 5 MB with our engine, then with mutagen on the same
// files, then with mutagen followed by an fsync of each file (the fair peer: our writes are
// flushed), and prints the time per file of each and our ratio to the fair peer (goal: at most
// 2). The files are made in the folder given as the first argument (default: a folder under the
// system's temporary folder) and kept; the file system of that folder decides much (a file
// system that clones blocks spares the copy of the audio).
#include "tags/Classe_Tag_Editor.h"
#include "tags/ID3v2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

constexpr int kFicheiros = 100;
constexpr qint64 kTamanho = 5 * 1024 * 1024;

QByteArray frame(const QByteArray &id, const QByteArray &payload) {
  return id + ID3v2::Escrever_Tamanho(quint64(payload.size()), 4, false) + QByteArray(2, '\0') +
         payload;
}

QByteArray ficheiro(int i) {
  const QByteArray corpo =
      frame("TIT2", QByteArray(1, '\0') + "Title " + QByteArray::number(i)) +
      frame("TPE1", QByteArray(1, '\0') + "Artist") +
      frame("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + QByteArray(30000, '\x5A'));
  QByteArray b = QByteArray("ID3\3\0\0", 6) +
                 ID3v2::Escrever_Tamanho(quint64(corpo.size() + 1024), 4, true) + corpo +
                 QByteArray(1024, '\0');
  QByteArray quadro(417, '\x11');
  quadro[0] = char(0xFF);
  quadro[1] = char(0xFB);
  quadro[2] = char(0x90);
  quadro[3] = char(0x40);
  b += quadro.repeated(int((kTamanho - b.size()) / 417));
  return b;
}

} // namespace

int main(int argc, char **argv) {
  const QString pasta =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/corvidane-bench-write";
  QDir().mkpath(pasta);
  QStringList caminhos;
  for (int i = 0; i < kFicheiros; ++i) {
    caminhos << QString("%1/%2.mp3").arg(pasta).arg(i, 3, 10, QChar('0'));
  }
  if (!QFileInfo::exists(caminhos.last())) {
    std::printf("Making %d files of 5 MB in %s\n", kFicheiros, qPrintable(pasta));
    for (int i = 0; i < kFicheiros; ++i) {
      QFile f(caminhos[i]);
      if (!f.open(QIODevice::WriteOnly) || f.write(ficheiro(i)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminhos[i]));
        return 1;
      }
    }
  }

  QElapsedTimer relogio;
  relogio.start();
  int falhas = 0;
  Classe_Tag_Editor t;
  for (int i = 0; i < kFicheiros; ++i) {
    t.setfilename(caminhos[i]);
    t.setTitle(QString("Corvidane title %1").arg(i));
    falhas += t.UpdateID3Tags() ? 0 : 1;
  }
  const double nosso = relogio.nsecsElapsed() / 1e9 / kFicheiros;

  const auto mutagen = [&caminhos](bool flush, QByteArray *erro) {
    QProcess p;
    QStringList args{QStringLiteral(CORVIDANE_BENCH_DIR "/mutagen_rewrite.py")};
    if (flush) {
      args << "--fsync";
    }
    p.start("/usr/bin/python3", args + caminhos);
    p.waitForFinished(-1);
    *erro = p.readAllStandardError();
    return p.readAllStandardOutput().trimmed().toDouble();
  };
  QByteArray erro;
  const double deles = mutagen(false, &erro);
  const double delesComFsync = deles > 0 ? mutagen(true, &erro) : 0;

  std::printf("Corvidane:            %8.2f ms per file (%d failed)\n", nosso * 1000, falhas);
  if (deles > 0 && delesComFsync > 0) {
    std::printf("mutagen:              %8.2f ms per file\n", deles * 1000);
    std::printf("mutagen, then fsync:  %8.2f ms per file\n", delesComFsync * 1000);
    std::printf("Corvidane / (mutagen, then fsync): %.2f (goal: at most 2)\n",
                nosso / delesComFsync);
  } else {
    std::printf("mutagen:   not run (%s)\n", erro.constData());
  }
  std::printf("(Corvidane builds each file anew beside the original, flushes it and renames it "
              "over the original; mutagen rewrites the tag in place.)\n");
  return falhas == 0 ? 0 : 1;
}

// Reads the tags of 10,000 small MP3 files with our engine and with TagLib, and prints
// files per second for both. The files are made once, in the folder given as the first
// argument (default: a folder under the system's temporary folder), and kept for later runs.
#include "tags/Classe_Tag_Editor.h"
#include "tags/ID3v2.h"

#include <taglib/audioproperties.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFicheiros = 10000;

// Builds an ID3v2.3 frame: a four-letter id, the size, two zero flag bytes, then the payload. The
// size leaves out the ten header bytes, so a TYER frame holding "2001" states 5 (encoding byte
// plus four digits) and takes 15 bytes. The false asks for plain bytes here; the tag header in
// ficheiro passes true, because in v2.3 only that size is stored with seven bits per byte.
QByteArray frame(const QByteArray &id, const QByteArray &payload) {
  return id + ID3v2::Escrever_Tamanho(quint64(payload.size()), 4, false) + QByteArray(2, '\0') +
         payload;
}

// A Latin-1 text frame.
QByteArray texto(const QByteArray &id, const QByteArray &valor) {
  return frame(id, QByteArray(1, '\0') + valor);
}

QByteArray ficheiro(int i) {
  const QByteArray n = QByteArray::number(i);
  // Twelve files share an album: file 25 gets "Album 2" and track "2/12". Literals with zero bytes
  // inside carry an explicit length, since a plain conversion would stop at the first zero; the 5
  // covers the encoding byte, "eng" and an empty description.
  QByteArray corpo =
      texto("TIT2", "Title number " + n) + texto("TPE1", "Artist " + n) +
      texto("TALB", "Album " + QByteArray::number(i / 12)) + texto("TYER", "2001") +
      texto("TCON", "(17)Rock") + texto("TRCK", QByteArray::number(i % 12 + 1) + "/12") +
      frame("COMM", QByteArray("\0eng\0", 5) + "A comment " + n) + texto("TENC", "Corvidane bench");
  // One file in ten carries a picture, so both readers also have to get past a large frame.
  if (i % 10 == 0) {
    corpo += frame("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + QByteArray(8000, '\x5A'));
  }
  const QByteArray padding(512, '\0');
  // The stated size counts the frames and the 512 bytes of padding but not this ten-byte header;
  // the audio must start exactly where it ends.
  const QByteArray tag = QByteArray("ID3\3\0\0", 6) +
                         ID3v2::Escrever_Tamanho(quint64(corpo.size() + 512), 4, true) + corpo +
                         padding;
  // Thirty frames of MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo.
  QByteArray quadro(417, '\0');
  // At this bit rate and sample rate a frame is 144 * 128000 / 44100 = 417 bytes, rounded down, so
  // the next header falls where a decoder looks for it.
  quadro[0] = char(0xFF);
  quadro[1] = char(0xFB);
  quadro[2] = char(0x90);
  quadro[3] = char(0x40);
  // The ID3v1 block must be exactly 128 bytes at the very end of the file: 3 + 30 + 94 + 1.
  const QByteArray v1 = "TAG" + QByteArray("Title number " + n).leftJustified(30, '\0') +
                        QByteArray(30 + 30 + 4 + 30, '\0') + char(17);
  return tag + quadro.repeated(30) + v1;
}

double segundos(const std::function<void()> &f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char **argv) {
  const QString pasta =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/corvidane-bench-tags";
  QDir().mkpath(pasta);
  QStringList caminhos;
  for (int i = 0; i < kFicheiros; ++i) {
    caminhos << QString("%1/%2.mp3").arg(pasta).arg(i, 5, 10, QChar('0'));
  }
  // The last file stands for the whole set, as it is written last: an interrupted run makes all of
  // them again. After a change to ficheiro, empty the folder, or the old files are measured.
  if (!QFileInfo::exists(caminhos.last())) {
    std::printf("Making %d files in %s\n", kFicheiros, qPrintable(pasta));
    for (int i = 0; i < kFicheiros; ++i) {
      QFile f(caminhos[i]);
      if (!f.open(QIODevice::WriteOnly) || f.write(ficheiro(i)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminhos[i]));
        return 1;
      }
    }
  }
  // The names are encoded before the clock starts, so that TagLib's time holds no conversion.
  std::vector<std::string> nomes;
  for (const QString &c : caminhos) {
    nomes.push_back(QFile::encodeName(c).toStdString());
  }

  qint64 somaNossa = 0, somaTagLib = 0; // keeps the reads from being optimised away
  const auto nosso = [&] {
    Classe_Tag_Editor t;
    for (const QString &c : caminhos) {
      // One editor serves all the files, while TagLib opens a new object for each.
      t.setfilename(c);
      somaNossa += t.Title().size() + t.Artist().size() + t.album().size() + t.Year().size() +
                   t.Genre().size() + t.Comments().size() + qint64(t.Length());
    }
  };
  const auto taglib = [&] {
    for (const std::string &n : nomes) {
      TagLib::MPEG::File f(n.c_str(), true, TagLib::AudioProperties::Average);
      // The tag belongs to f and is valid only while f lives, so it is not deleted here.
      const TagLib::Tag *tag = f.tag();
      somaTagLib += tag->title().size() + tag->artist().size() + tag->album().size() +
                    (tag->year() ? 4 : 0) + tag->genre().size() + tag->comment().size() +
                    (f.audioProperties() ? f.audioProperties()->lengthInSeconds() : 0);
    }
  };
  // Best of three rounds each, interleaved, after one warm-up round of both.
  nosso();
  taglib();
  // The start value is above any real time, so the first round replaces it. The minimum drops
  // rounds slowed by other work on the machine.
  double melhorNosso = 1e9, melhorTagLib = 1e9;
  for (int r = 0; r < 3; ++r) {
    melhorNosso = std::min(melhorNosso, segundos(nosso));
    melhorTagLib = std::min(melhorTagLib, segundos(taglib));
  }
  const double nossoPs = kFicheiros / melhorNosso, tagLibPs = kFicheiros / melhorTagLib;
  std::printf("Corvidane: %10.0f files/s\n", nossoPs);
  std::printf("TagLib:    %10.0f files/s\n", tagLibPs);
  std::printf("Ratio:     %10.2f (Corvidane / TagLib; goal >= 1)\n", nossoPs / tagLibPs);
  std::printf("(checksums %lld %lld)\n", static_cast<long long>(somaNossa),
              static_cast<long long>(somaTagLib));
  return 0;
}

/*
 * Fills a new library file with invented music and movie rows, drawn from fixed word lists by a
 * small seeded generator. make() clears the old file, opens the new one and writes everything in
 * one transaction, going from artist to album to track so that the rows of an album share their
 * tags and folder. All choices come from one Random, so each draw depends on the ones before it:
 * adding, dropping or reordering a draw, or changing the length of a list, changes the rows that
 * follow. makeInOwnProcess() leaves the work to a separate tool and waits for it.
 */
#include "library/BenchLibrary.h"

#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cstdint>

namespace BenchLibrary {

namespace {

// A xorshift generator: each call to next() stirs the 64-bit state with three shifts and returns
// 32 bits from above its lowest eleven.
class Random {
public:
  // The product wraps at 32 bits. The added 1 keeps seed 0 from giving state 0, which the shifts
  // could never leave.
  explicit Random(unsigned seed) : s_(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return std::uint32_t(s_ >> 11);
  }
  // A number from 0 to n - 1; n must be above zero, as it is the divisor. For the same reason
  // pick() needs a list that is not empty.
  int below(int n) { return int(next() % std::uint32_t(n)); }
  const QString &pick(const QStringList &list) { return list[below(int(list.size()))]; }

private:
  std::uint64_t s_;
};

const QStringList kWords = {
    "Love",    "Night",    "Heart",   "Dream",   "Fire",     "Rain",    "Summer", "Blue",
    "Coração", "Saudade",  "Canção",  "Amanhã",  "Été",      "Noël",    "Mañana", "Corazón",
    "Light",   "Shadow",   "Road",    "River",   "Home",     "Time",    "Dance",  "Song",
    "Stars",   "Midnight", "Golden",  "Silver",  "Wild",     "Sweet",   "Lonely", "Forever",
    "Broken",  "Electric", "Morning", "Ocean",   "Paradise", "Freedom", "Angel",  "Memories",
    "City",    "Highway",  "Thunder", "Whisper", "Echo",     "Silence", "Garden", "Winter",
    "Mar",     "Lua",      "Sol",     "Vida",    "Noite",    "Sonho",   "Tempo",  "Amor",
    "the",     "of",       "in",      "my",      "your",     "and",     "to",     "on",
};
const QStringList kFirstNames = {"John",  "Maria", "David",  "Ana",   "Paul",  "Sofia",
                                 "Pedro", "Lucy",  "Miguel", "Elena", "James", "Inês",
                                 "Björk", "Zoë",   "Renée",  "Tom",   "Nina",  "João"};
const QStringList kLastNames = {"Silva",  "Smith",    "Costa",   "Brown",   "Santos",
                                "Müller", "Johnson",  "Pereira", "Dubois",  "Garcia",
                                "Wilson", "Ferreira", "Martin",  "O'Neill", "Rossi"};
const QStringList kBandNouns = {"Wolves", "Machines", "Kings",  "Rivers", "Ghosts",
                                "Lights", "Sparrows", "Pilots", "Echoes", "Strangers"};
const QStringList kGenres = {"Rock", "Pop",        "Jazz",       "Blues",       "Classical",
                             "Fado", "Hip-Hop",    "Electronic", "Folk",        "Metal",
                             "Soul", "Reggae",     "Country",    "Alternative", "Punk",
                             "Funk", "Bossa Nova", "Indie",      "Soundtrack",  "World"};
const QStringList kComments = {"Ripped with EAC",
                               "Remastered 2011",
                               "Bonus track",
                               "Live at Wembley",
                               "www.example.com",
                               "Vinyl rip",
                               "From the original motion picture soundtrack"};

// Joins min to max words, both ends included: for 1 and 4, below(4) gives 0 to 3 and n is 1 to 4.
// min must be at least 1, because the first word is accessed without a check.
QString words(Random &rnd, int min, int max) {
  const int n = min + rnd.below(max - min + 1);
  QStringList out;
  for (int i = 0; i < n; ++i) {
    out << rnd.pick(kWords);
  }
  // The list also holds small words such as "the" and "of", which may come first; a title still
  // starts with a capital.
  out[0][0] = out[0][0].toUpper();
  return out.join(' ');
}

QString artistName(Random &rnd) {
  switch (rnd.below(3)) {
  case 0:
    return rnd.pick(kFirstNames) + ' ' + rnd.pick(kLastNames);
  case 1:
    return "The " + rnd.pick(kWords) + ' ' + rnd.pick(kBandNouns);
  default:
    return words(rnd, 1, 2);
  }
}

} // namespace

void make(const QString &file, int musicRows, unsigned seed) {
  // SQLite keeps its write-ahead log and shared memory beside the database under these suffixes.
  // Left behind, they would belong to the old file and not to the one made here.
  for (const char *suffix : {"", "-wal", "-shm"}) {
    QFile::remove(file + suffix);
  }
  QDir().mkpath(QFileInfo(file).path());
  Random rnd(seed);
  Db::Connection cn;
  LibraryFile::open(cn, file);
  // One transaction around all the inserts; otherwise each row would be committed on its own,
  // which is far slower.
  cn.BeginTrans();
  const QString root = QStringLiteral("/home/user/Música/");
  int id = 0;
  // id is both the row's number and the count of rows written. The inner loops test it too, so the
  // last album is cut short and exactly musicRows rows come out, numbered from 0.
  while (id < musicRows) {
    const QString artist = artistName(rnd);
    const int albums = 1 + rnd.below(4);
    for (int a = 0; a < albums && id < musicRows; ++a) {
      const QString album = words(rnd, 1, 4);
      // One album in ten has no year, and below one in twenty has no genre; the others get a year
      // from 1960 to 2023.
      const QString year = rnd.below(10) ? QString::number(1960 + rnd.below(64)) : QString();
      const QString genre = rnd.below(20) ? rnd.pick(kGenres) : QString();
      // Gives ".../Artist/1984 - Album/", or ".../Artist/Album/" when the year is empty. The final
      // slash matters, as the track's file name is appended directly.
      const QString folder =
          root + artist + '/' + (year.isEmpty() ? "" : year + " - ") + album + '/';
      const int tracks = 8 + rnd.below(8);
      for (int t = 1; t <= tracks && id < musicRows; ++t, ++id) {
        const QString title = words(rnd, 1, 5);
        const QString comment = rnd.below(10) < 6 ? QString() : rnd.pick(kComments);
        // Seven tracks in ten are rated 0, the others 1 to 5.
        const int r = rnd.below(10);
        const QString rating = QString::number(r < 7 ? 0 : 1 + rnd.below(5));
        const QString path = folder + QString::asprintf("%02d - ", t) + title + ".mp3";
        LibraryStatements::insertRow(
            cn, LibraryStatements::Table::Music,
            {path, title, artist, album, year, genre, comment, folder, rating}, id);
      }
    }
  }
  // One movie for every 50 music rows: 50,000 give 1,000, and fewer than 50 give none. Their ids
  // start again at 0.
  for (int m = 0; m < musicRows / 50; ++m) {
    const QString title = words(rnd, 1, 4);
    const QString folder = "/home/user/Vídeos/" + title + '/';
    LibraryStatements::insertRow(cn, LibraryStatements::Table::Movies,
                                 {folder + title + ".avi", title,
                                  QString::number(1950 + rnd.below(74)), rnd.pick(kGenres), "",
                                  folder, "0"},
                                 m);
  }
  cn.CommitTrans();
  // Moves the log's contents into the main file and empties the log, so that the main file alone
  // holds all rows, also for a caller that copies or measures just that file. It has to follow the
  // commit, since a checkpoint cannot run inside the open write transaction.
  cn.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool makeInOwnProcess(const QString &file, int musicRows) {
  // The tool is looked up beside the running program, so the application object must exist before
  // this is called.
  const QString tool = QCoreApplication::applicationDirPath() + "/make_bench_library";
  // Blocks until the tool ends. A tool that cannot start or crashes gives a negative code, so it
  // counts as failure just like a non-zero exit.
  return QProcess::execute(tool, {file, QString::number(musicRows)}) == 0;
}

} // namespace BenchLibrary

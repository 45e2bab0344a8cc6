// The album folders of the music root, the library row an album file takes, and
// the fitting of a cover into a box.
#include "library/AlbumFolders.h"
#include "LibraryFixture.h"
#include "library/CoverFit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

void PrintTo(const QRect &r, std::ostream *os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

std::string text(const QSize &s) {
  return std::to_string(s.width()) + 'x' + std::to_string(s.height());
}

// Marks an entry in user.DOSATTRIB as Samba writes it ("0x2" for hidden).
bool markDos(const QString &path, const char *value) {
  return QProcess::execute(QStringLiteral("setfattr"),
                           {QStringLiteral("-n"), QStringLiteral("user.DOSATTRIB"),
                            QStringLiteral("-v"), QStringLiteral("\"%1\"").arg(value), path}) == 0;
}

} // namespace

TEST(AlbumFolders, ListingKeepsPlainFoldersInNameOrderIgnoringCase) {
  QTemporaryDir root;
  const QString r = root.path() + '/';
  QDir dir(r);
  for (const char *name :
       {"beta", "Alpha", "gamma", ".dot", "Hidden", "System", "ReadOnly", "Archive", "Other"}) {
    ASSERT_TRUE(dir.mkdir(name));
  }
  QFile file(r + "file.mp3");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(QFile::link(r + "Other", r + "link to other"));
  ASSERT_TRUE(QFile::link(r + "missing", r + "broken link"));
  ASSERT_TRUE(QFile::setPermissions(r + "ReadOnly", QFile::ReadOwner | QFile::ExeOwner));
  if (!markDos(r + "Hidden", "0x2") || !markDos(r + "System", "0x4") ||
      !markDos(r + "Archive", "0x20")) {
    GTEST_SKIP() << "the file system refuses user.DOSATTRIB here";
  }

  // Entry, and whether it becomes an album: dot-folders, hidden and system ones,
  // files and broken links stay out; read-only, archive and linked folders count.
  const QStringList expected = {r + "Alpha",         r + "Archive", r + "beta",    r + "gamma",
                                r + "link to other", r + "Other",   r + "ReadOnly"};
  EXPECT_EQ(AlbumFolders::list(r), expected);
  // The root without its final "/" gives the same paths.
  EXPECT_EQ(AlbumFolders::list(root.path()), expected);
  QFile::setPermissions(r + "ReadOnly", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(AlbumFolders, NothingIsListedFromNoFolder) {
  EXPECT_TRUE(AlbumFolders::list(QString()).isEmpty());
  QTemporaryDir root;
  EXPECT_TRUE(AlbumFolders::list(root.path() + "/missing/").isEmpty());
}

TEST(AlbumFolders, NamesAndTitles) {
  EXPECT_EQ(AlbumFolders::lastPart("/music/Rock/Album 1"), "Album 1");
  EXPECT_EQ(AlbumFolders::join("/music/", "A"), "/music/A");
  EXPECT_EQ(AlbumFolders::join("/music", "A\\B"), "/music/A\\B");
  const std::pair<const char *, const char *> titles[] = {
      {"My.Song.mp3", "My.Song"}, {"song.wav", "song"}, {"README", "README"}, {"it's.mp3", "it's"}};
  for (const auto &[name, title] : titles) {
    EXPECT_EQ(AlbumFolders::titleFromName(name), title) << name;
  }
}

class AlbumLibraryRows : public LibraryFixture {};

TEST_F(AlbumLibraryRows, AFileTakesTheRowOfItsExactPath) {
  const auto a = AlbumFolders::findSong(Cnn_Biblioteca, "/m/a.mp3");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, "0");
  EXPECT_EQ(a->rating, "5");
  // The library compares text without regard to case; a path does not.
  EXPECT_FALSE(AlbumFolders::findSong(Cnn_Biblioteca, "/M/A.mp3"));
  EXPECT_FALSE(AlbumFolders::findSong(Cnn_Biblioteca, "/m/z.mp3"));
  // A row without a rating reads "0".
  const auto f = AlbumFolders::findSong(Cnn_Biblioteca, "/m/f.mp3");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "5");
  EXPECT_EQ(f->rating, "0");
}

TEST(CoverFit, FitsAndCentresInWholePixels) {
  const struct {
    QSize picture, box;
    QRect drawn;
  } cases[] = {
      {{300, 300}, {180, 200}, {0, 10, 180, 180}},
      {{400, 200}, {180, 200}, {0, 55, 180, 90}},
      {{200, 400}, {180, 200}, {40, 0, 100, 200}},
      // 9.5 rounds to 10, the even neighbour.
      {{300, 300}, {181, 200}, {0, 10, 181, 181}},
      // 10.5 rounds to 10 as well.
      {{300, 300}, {179, 200}, {0, 10, 179, 179}},
      // As wide as the box exactly: the height limits it.
      {{180, 200}, {180, 200}, {0, 0, 180, 200}},
      {{1, 1}, {200, 200}, {0, 0, 200, 200}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(fitCover(c.picture, c.box), c.drawn) << text(c.picture) << " in " << text(c.box);
  }
  for (const auto &[picture, box] : {std::pair<QSize, QSize>{{0, 300}, {180, 200}},
                                     {{300, 0}, {180, 200}},
                                     {{300, 300}, {0, 200}},
                                     {{300, 300}, {180, 0}}}) {
    EXPECT_TRUE(fitCover(picture, box).isEmpty()) << text(picture) << " in " << text(box);
  }
}

// The room the start asks of the disk for a library: what a session writes beside it, not a
// copy of its database.
#include "StartupWindows.h"

#include "core/StartRefusal.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "startup/Start.h"
#include "support/FullDisk.h"
#include "support/SettingsBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

// A library of 50,000 songs with paths and tags of a real collection's lengths (about 25 MB),
// written once for the suite.
QString largeLibrary() {
  static QTemporaryDir dir;
  const QString file = dir.filePath("Library.db");
  if (QFileInfo::exists(file)) {
    return file;
  }
  Db::Connection cn;
  LibraryFile::open(cn, file);
  cn.BeginTrans();
  LibraryStatements::RowInserter rows(cn, LibraryStatements::Table::Music);
  for (int i = 0; i < 50000; ++i) {
    const QString artist = QStringLiteral("Artist number %1").arg(i / 40);
    const QString album = QStringLiteral("Album title %1").arg(i / 12);
    const QString title = QStringLiteral("A song title of some length %1").arg(i);
    const QString folder =
        QStringLiteral("/home/user/Music/%1/%2 - %3/").arg(artist).arg(1960 + i % 60).arg(album);
    rows.insert({folder + QStringLiteral("%1 - %2.mp3").arg(i % 12).arg(title), title, artist,
                 album, QString::number(1960 + i % 60), "Rock", i % 3 ? "" : "Remastered 2011",
                 folder, "0"},
                i);
  }
  cn.CommitTrans();
  cn.Close();
  return file;
}

// A grid file of as many rows of songs, as the program saves a list.
void writeList(const QString &file, int rows) {
  FlexGrid grid;
  grid.setCols(10);
  grid.setRows(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    grid.setTextMatrix(r, 0,
                       QStringLiteral("/home/user/Music/Some artist/Some album/%1.mp3").arg(r));
    grid.setTextMatrix(r, 1, QStringLiteral("Song %1").arg(r));
  }
  clsFlexSettings settings;
  settings.setFlexGrid(&grid);
  ASSERT_TRUE(settings.SaveSettings(file, true, true, true, true)) << file.toStdString();
}

class LibraryRoom : public StartupWindows {};

// A library of tens of MB, a now-playing list it keeps and a playlist, on a small disk: with the
// room a session writes there free (the log's margin and the lists at their sizes) the program
// starts to its windows; a little short of it the start is refused as on a full disk, with the
// library's box, nothing changed.
TEST_F(LibraryRoom, ALargeLibraryStartsWhereASessionHasRoom) {
  const struct {
    const char *name;
    qint64 beyondRoom; // free bytes past the room of a session
    bool starts;
  } casos[] = {
      {"a MiB more", 1 << 20, true},
      {"256 KiB short", -(256 << 10), false},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.name);
    restart();
    messages.clear();
    writeSettings(QByteArray(SettingsBytes::shipped())
                      .replace("Installed_Program=False", "Installed_Program=True"));
    ASSERT_TRUE(QFile::copy(largeLibrary(), folder->file("Library/Library.db")));
    writeList(folder->file("Library/Standard.ini"), 4000);
    writeList(folder->file("Library/Playlist/Long.ini"), 4000);
    const qint64 lists = QFileInfo(folder->file("Library/Standard.ini")).size() +
                         QFileInfo(folder->file("Library/Playlist/Long.ini")).size();
    ASSERT_GT(lists, 512 << 10);
    // The database's log takes 4 MiB of a session's room, beside the lists.
    const qint64 room = 4194304 + lists;

    const FullDisk disk(folder->file("Library"), (room + c.beyondRoom + 4095) / 4096 * 4096);
    if (!disk.mounted()) {
      GTEST_SKIP() << "a small disk needs a tmpfs mounted (root)";
    }
    const QMap<QString, QByteArray> before = filesOf(folder->path());

    Module_Geral::Main();
    WindowTest::settle();
    if (c.starts) {
      EXPECT_TRUE(messages.isEmpty()) << messages.value(0).second.toStdString();
      EXPECT_FALSE(StartRefusal::refused());
      EXPECT_FALSE(Form::loadedForms().isEmpty());
    } else {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(messages[0].second,
                (QStringList{"Changes to the library cannot be saved in this folder:",
                             QDir::toNativeSeparators(folder->file("Library")),
                             "The program will close."})
                    .join("\r\n"));
      EXPECT_TRUE(StartRefusal::refused());
      EXPECT_TRUE(Form::loadedForms().isEmpty());
      EXPECT_EQ(filesOf(folder->path()), before);
    }
    // The library closed before its disk goes.
    Form::End();
    WindowTest::settle();
  }
}

} // namespace

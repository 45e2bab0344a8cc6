/*
 * Checks a plain list box with items added by hand, then the file and folder lists against
 * temporary folders filled for each test. The files are left empty because only their names matter
 * here. Whole file listings are flattened into one string list, so a single comparison covers
 * content, order and count.
 */
#include "platform/forms/DirListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/ListBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList items(const FileListBox &f) {
  QStringList l;
  for (int i = 0; i < f.ListCount(); ++i) {
    l << f.List(i);
  }
  return l;
}

// The assertion returns from this helper alone, so the calling test goes on after a failure.
void touch(const QString &path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ListBox, KeepsItemsInOrderWithOneSelected) {
  ListBox l(nullptr, "List_Menu(0)");
  EXPECT_EQ(l.ListIndex(), -1);
  l.AddItem("a");
  l.AddItem("-");
  l.AddItem("c");
  EXPECT_TRUE(l.setListIndex(1));
  EXPECT_TRUE(l.AddItem("first", 0)); // the selection stays on its item
  // The insertion at 0 pushes the selected "-" from index 1 to 2.
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(l.ListCount(), 4);
  EXPECT_EQ(l.List(0), "first");
  EXPECT_EQ(l.List(3), "c");
  // With four items the last index is 3; reading past it gives an empty string, while selecting or
  // inserting out of range is refused.
  EXPECT_EQ(l.List(4), "");
  EXPECT_FALSE(l.setListIndex(4));
  EXPECT_FALSE(l.AddItem("x", 9));
  l.Clear();
  EXPECT_EQ(l.ListCount(), 0);
  EXPECT_EQ(l.ListIndex(), -1);
}

TEST(FileListBox, ListsTheMatchingFilesOfOneFolderInNameOrder) {
  QTemporaryDir dir;
  for (const char *n : {"b.MP3", "a.mp3", "C.wma", "d.txt", ".hidden.mp3", "e.Wav", "noext"}) {
    touch(dir.filePath(n));
  }
  // A folder whose name fits the pattern, and a file inside it, must both stay out of the listing.
  QDir(dir.path()).mkdir("sub.mp3");
  touch(dir.filePath("sub.mp3/inner.mp3"));

  const struct {
    const char *pattern;
    QStringList expected;
  } cases[] = {
      {"*.mp3", {"a.mp3", "b.MP3"}},
      {"*.mp3;*.wav;*.wma", {"a.mp3", "b.MP3", "C.wma", "e.Wav"}},
      {"*.INI", {}},
      {"*.*", {"a.mp3", "b.MP3", "C.wma", "d.txt", "e.Wav", "noext"}},
  };
  for (const auto &c : cases) {
    FileListBox f;
    f.setPattern(c.pattern);
    ASSERT_TRUE(f.setPath(dir.path()));
    EXPECT_EQ(items(f), c.expected) << c.pattern;
  }
}

TEST(FileListBox, RefusesAMissingFolderAndSeesNewFilesOnRefresh) {
  QTemporaryDir dir;
  FileListBox f;
  f.setPattern("*.ini");
  ASSERT_TRUE(f.setPath(dir.path()));
  EXPECT_FALSE(f.setPath(dir.filePath("missing")));
  // A refused path leaves the earlier one in force.
  EXPECT_EQ(f.Path(), dir.path());
  touch(dir.filePath("Nova lista.ini"));
  // The list is a snapshot: the new file shows up only after Refresh.
  EXPECT_EQ(f.ListCount(), 0);
  f.Refresh();
  EXPECT_EQ(items(f), QStringList{"Nova lista.ini"});
}

TEST(DirListBox, ListsSubfoldersAsFullPathsInNameOrder) {
  QTemporaryDir dir;
  QDir d(dir.path());
  for (const char *n : {"Zeta", "alpha", ".cache", "Beta"}) {
    d.mkdir(n);
  }
  touch(dir.filePath("file.mp3"));
  DirListBox l;
  ASSERT_TRUE(l.setPath(dir.path()));
  // Four folders were made, but the dotted one is left out, as is the plain file.
  ASSERT_EQ(l.ListCount(), 3);
  EXPECT_EQ(l.List(0), d.filePath("alpha"));
  EXPECT_EQ(l.List(1), d.filePath("Beta"));
  EXPECT_EQ(l.List(2), d.filePath("Zeta"));
  EXPECT_FALSE(l.setPath(dir.filePath("file.mp3")));
}

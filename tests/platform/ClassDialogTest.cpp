/*
 * Drives Class_Dialog through real Qt file dialogs and checks the path, name, filter index and
 * start folder it reports. DialogFile and BrowseFolder do not return until their dialog is closed,
 * so each test first hands whenDialogOpens a callback that looks at the open dialog and then
 * chooses or rejects. What the callback notes in local variables is compared after the call. The
 * fixture gives each test a fresh Music folder with three empty files.
 */
#include "platform/system/Class_Dialog.h"
#include "support/FileDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

class ClassDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    music = dir.filePath("Music");
    QDir().mkpath(music);
    for (const char *n : {"a.mp3", "b.mp3", "c.wav"}) {
      touch(music + '/' + n);
    }
  }
  // ASSERT_TRUE needs a void function and leaves just this one: when a test body calls touch, a
  // failure is recorded and the body runs on.
  static void touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir dir;
  QString music;
};

TEST_F(ClassDialog, SingleChoiceGivesPathFolderAndName) {
  Class_Dialog dialog;
  EXPECT_EQ(dialog.Path(), "/");
  dialog.setFilter("Music|*.mp3;*.wav");
  dialog.setPath(music);
  dialog.setFileFlags(2048 + 524288);
  QString startedIn, title;
  whenDialogOpens([&](QFileDialog *d) {
    startedIn = d->directory().absolutePath();
    title = d->windowTitle();
    EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    choose(d, {"a.mp3"});
  });
  dialog.DialogFile(1, "");
  EXPECT_EQ(startedIn, music);
  EXPECT_FALSE(dialog.cancel());
  EXPECT_EQ(dialog.FullPath(), music + "/a.mp3");
  // A single choice leaves Path with a closing slash; a choice of several files leaves it without.
  EXPECT_EQ(dialog.Path(), music + "/");
  EXPECT_EQ(dialog.filename(), "a.mp3");
  // The index was never set; after a choice with the first filter it reads 1.
  EXPECT_EQ(dialog.FilterIndex(), 1);

  // A cancel keeps the folder and the name of the last choice.
  whenDialogOpens([&](QFileDialog *d) {
    startedIn = d->directory().absolutePath();
    d->reject();
  });
  dialog.DialogFile(1, "");
  EXPECT_EQ(startedIn, music);
  EXPECT_TRUE(dialog.cancel());
  // A cancel empties FullPath alone, so callers can't take FullPath and Path for the same state.
  EXPECT_EQ(dialog.FullPath(), "");
  EXPECT_EQ(dialog.Path(), music + "/");
  EXPECT_EQ(dialog.filename(), "a.mp3");
}

TEST_F(ClassDialog, MultipleChoiceGivesTheFolderAndTheNamesJoined) {
  Class_Dialog dialog;
  dialog.setPath(music);
  // The same flags as for the single choice plus 512, which is what turns the dialog to
  // ExistingFiles.
  dialog.setFileFlags(2048 + 524288 + 512);
  whenDialogOpens([&](QFileDialog *d) {
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
    choose(d, {"b.mp3", "a.mp3"});
  });
  dialog.DialogFile(1, "");
  EXPECT_FALSE(dialog.cancel());
  EXPECT_EQ(dialog.Path(), music);
  // The names come in the order of choosing, not sorted: b before a.
  EXPECT_EQ(dialog.filename(), "b.mp3|a.mp3");

  // One file chosen in a multiple-choice dialog gives the single-file results.
  whenDialogOpens([&](QFileDialog *d) { choose(d, {"c.wav"}); });
  dialog.DialogFile(1, "");
  EXPECT_EQ(dialog.FullPath(), music + "/c.wav");
  EXPECT_EQ(dialog.Path(), music + "/");
  EXPECT_EQ(dialog.filename(), "c.wav");
}

TEST_F(ClassDialog, AChoiceLongerThanTheOldTextBufferIsNoCancel) {
  QStringList names;
  for (int i = 0; i < 12; ++i) {
    names << QString("%1 a rather long file name for the test of a long selection.mp3").arg(i);
    touch(music + '/' + names.last());
  }
  Class_Dialog dialog;
  dialog.setPath(music);
  // The sum 2048 + 524288 + 512 of the multiple-choice test, written as one number.
  dialog.setFileFlags(526848);
  whenDialogOpens([&](QFileDialog *d) { choose(d, names); });
  dialog.DialogFile(1, "");
  EXPECT_FALSE(dialog.cancel());
  // Ten names of 62 characters, two of 63 and 11 bars make 757 characters.
  EXPECT_GT(dialog.filename().size(), 255);
  EXPECT_EQ(dialog.filename().split('|'), names);
}

TEST_F(ClassDialog, FiltersAndTheFilterIndex) {
  struct Case {
    const char *filter;
    int indexBefore; // set before the dialog
    int indexShown;  // FilterIndex while the dialog is open
    QStringList shown;
    int pick; // filter the user picks, 0 none
    int indexAfter;
  };
  // Indices count from 1. With a single filter, 3 reads as 1 while the dialog is open but 2 stays
  // 2, and both end at 1. An index of 0 stays 0 until the dialog closes, then becomes the filter
  // in use. The pattern *.* is shown as *, and a bare pattern list without a name makes one
  // filter.
  const Case cases[] = {
      {"Pictures|*.bmp", 3, 1, {"Pictures (*.bmp)"}, 0, 1},
      {"Pictures|*.bmp", 2, 2, {"Pictures (*.bmp)"}, 0, 1},
      {"Pictures|*.bmp;*.jpg|All files|*.*",
       0,
       0,
       {"Pictures (*.bmp *.jpg)", "All files (*)"},
       2,
       2},
      {"Pictures|*.bmp;*.jpg|All files|*.*",
       2,
       2,
       {"Pictures (*.bmp *.jpg)", "All files (*)"},
       0,
       2},
      {"*.bmp,*.jpg", 0, 0, {"*.bmp *.jpg"}, 0, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.filter);
    Class_Dialog dialog;
    dialog.setFilter(c.filter);
    dialog.setFilterIndex(c.indexBefore);
    dialog.setPath(music);
    // No case expects -1, so a callback that never ran fails the comparison.
    int indexShown = -1;
    QStringList shown;
    QString selected;
    whenDialogOpens([&](QFileDialog *d) {
      indexShown = dialog.FilterIndex();
      shown = d->nameFilters();
      selected = d->selectedNameFilter();
      if (c.pick > 0) {
        // Has to come before choose, which ends the dialog. The pick counts from 1 and the list
        // from 0: pick 2 takes shown[1].
        d->selectNameFilter(shown[c.pick - 1]);
      }
      choose(d, {"a.mp3"});
    });
    dialog.DialogFile(1, "");
    EXPECT_EQ(indexShown, c.indexShown);
    EXPECT_EQ(shown, c.shown);
    // An index without a filter falls back to the first: 0, or 2 where one filter is shown,
    // selects shown[0].
    const int first = c.indexShown >= 1 && c.indexShown <= shown.size() ? c.indexShown : 1;
    EXPECT_EQ(selected, shown[first - 1]);
    EXPECT_EQ(dialog.FilterIndex(), c.indexAfter);
  }
}

TEST_F(ClassDialog, AChooserStartsInTheFolderOfItsValueElseAboveElseHome) {
  // A missing file or folder leads up to the nearest folder that exists, so gone/deeper ends in
  // Music. Where nothing but the root is left, as for /corvidane-missing-folder, the home folder
  // is expected instead of "/".
  const struct {
    QString valor;
    QString pasta;
  } casos[] = {
      {music, music},
      {music + "/", music},
      {music + "/a.mp3", music},
      {music + "/gone.mp3", music},
      {music + "/gone/deeper/", music},
      {"/corvidane-missing-folder/gone.mp3", QDir::homePath()},
      {"", QDir::homePath()},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.valor.toStdString());
    EXPECT_EQ(Class_Dialog::startFolder(c.valor), c.pasta);
    // Pass 0 opens the file dialog and pass 1 the folder dialog, each on a new object so that no
    // earlier choice decides the start.
    for (int folder = 0; folder < 2; ++folder) {
      Class_Dialog dialog;
      dialog.setPath(c.valor);
      QString startedIn;
      whenDialogOpens([&](QFileDialog *d) {
        startedIn = d->directory().absolutePath();
        d->reject();
      });
      if (folder == 1) {
        dialog.BrowseFolder("Selecionar pasta", 0, false);
      } else {
        dialog.DialogFile(1, "");
      }
      EXPECT_EQ(startedIn, c.pasta) << (folder == 1 ? "folder" : "file");
    }
  }

  // No value at all: the home folder, though Path reads "/" until a choice.
  for (int folder = 0; folder < 2; ++folder) {
    // Unlike the empty value in the table, setPath is not called here at all.
    Class_Dialog dialog;
    QString startedIn;
    whenDialogOpens([&](QFileDialog *d) {
      startedIn = d->directory().absolutePath();
      d->reject();
    });
    if (folder == 1) {
      dialog.BrowseFolder("Selecionar pasta", 0, false);
    } else {
      dialog.DialogFile(1, "");
    }
    EXPECT_EQ(startedIn, QDir::homePath());
  }
}

TEST_F(ClassDialog, BrowseFolderGivesTheFolderOrAnEmptyPathOnCancel) {
  Class_Dialog dialog;
  QString title;
  whenDialogOpens([&](QFileDialog *d) {
    title = d->windowTitle();
    EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
    // Typed as a whole path: a selection made through the dialog's file model
    // depends on what earlier dialogs of the process left loaded in it.
    choose(d, {music});
  });
  dialog.BrowseFolder("Selecionar pasta", 0, false);
  EXPECT_EQ(title, "Selecionar pasta");
  EXPECT_FALSE(dialog.cancel());
  EXPECT_EQ(dialog.Path(), music);

  whenDialogOpens([](QFileDialog *d) { d->reject(); });
  dialog.BrowseFolder("Selecionar pasta", 0, false);
  EXPECT_TRUE(dialog.cancel());
  // Here a cancel empties Path, whereas a cancelled DialogFile keeps the last folder.
  EXPECT_EQ(dialog.Path(), "");
}

} // namespace

#pragma once

#include "library/LibraryScan.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// A run for the scan windows: a program folder with the shipped files and an old
// library (one rated row in each table), the English language, messages captured
// instead of shown, a small tree of MP3s and a large one of empty ".mp3" files that
// takes long enough to scan for events to run in every stage; every window is gone
// again afterwards.
class ScanWindows : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Both tables whole, through Debian's sqlite3.
  QStringList dump() const;
  // The library file's bytes.
  static QByteArray libraryBytes();
  QString albumRoot() const;
  // The live language (the preferences window's), "English" by default.
  void setLanguage(const QString &name);
  // Runs action once, at the first moment events run while condition holds; the
  // action runs from a timer, inside the scan's pause. A scan started next lets
  // events run at its first step.
  static void actWhen(std::function<bool()> condition, std::function<void()> action);
  // Presses the window's start button with act run once when holds (actWhen); true
  // when it ran.
  template <class Window>
  static bool startActingWhen(Window *w, const std::function<bool(Window *)> &when,
                              const std::function<void(Window *)> &act) {
    bool acted = false;
    actWhen([w, when] { return when(w); },
            [w, act, &acted] {
              acted = true;
              act(w);
            });
    w->Label_Iniciar_Pesquisa_Click();
    return acted;
  }
  // The message boxes shown, kind and text.
  QList<QPair<QString, QString>> messages;

  std::unique_ptr<TempProgramFolder> folder;
  QStringList before; // dump() before the test acted

public:
  static inline QString small; // a.mp3, b.mp3, sub/c.mp3 (titled "Cee")
  // 20,000 empty files in four folders, made at the first call.
  static QString large();
  static constexpr int kLargeFiles = 20000;

private:
  static inline std::unique_ptr<QTemporaryDir> trees_;
};

// The steps of the store at which a cancel still counts, with their names.
inline const std::pair<LibraryScan::StoreStep, const char *> kStepsBeforeTheCommit[] = {
    {LibraryScan::StoreStep::Ratings, "Ratings"},
    {LibraryScan::StoreStep::Rows, "Rows"},
    {LibraryScan::StoreStep::Indexes, "Indexes"},
    {LibraryScan::StoreStep::Commit, "Commit"}};

// A scan window's close button and Esc.
template <class Window> void pressClose(Window *w) {
  emit w->Botao_Fechar->Click();
}
template <class Window> void pressEscape(Window *w) {
  WindowTest::key(w, Qt::Key_Escape);
}

// The old album root the settings file holds at the start.
inline const QString kOldAlbumRoot = QStringLiteral("/old/albums/");

/*
 * Works the file properties window on real files. A fixture makes files with a given mode and
 * user.DOSATTRIB value, opens the window on them and drives it with clicks and keys; the tests
 * then read mode and attribute back from disk, with stat and getfattr, and not from the window.
 * Read-only is kept in the write permission bits, the other three boxes in the attribute. Message
 * boxes end up in a list that tests check for errors. A test that sets the attribute must make its
 * file first and then skip if the file system refused it.
 */
#include "core/Form_Skin.h"
#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "platform/system/FileAttributes.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"
#include "tags/Form_Atributos.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <sys/stat.h>

namespace {

// Runs a program; its standard output, or nothing when it failed.
std::optional<QByteArray> run(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  // A program that cannot be started fails here too, as waitForFinished then returns false. The
  // empty optional lets a caller tell a failure from a program that printed nothing.
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    return std::nullopt;
  }
  return p.readAllStandardOutput();
}

// Permission bits only: the mask takes off the file type, so 0100644 gives 0644. A file that
// cannot be read gives 0, which no test expects.
unsigned mode(const QString &path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class FileProperties : public ::testing::Test {
protected:
  void SetUp() override {
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
    // Collects each message as "type: text", so no box waits for a click and tests can look for
    // "Error: ".
    Module_Geral::replaceMessageBox(
        [this](const QString &tipo, const QString &texto) { messages << tipo + ": " + texto; });
  }
  // Runs after a failed test too, so it lifts a refusal and closes a window that the test left
  // behind. The message hook holds a pointer to this fixture and must be gone before the fixture
  // is.
  void TearDown() override {
    FileAttributes::setRefusal({});
    if (Form_Atributos::exists()) {
      Form_Atributos::instance()->Unload();
    }
    WindowTest::settle();
    Module_Geral::replaceMessageBox({});
  }

  // A file of the test folder with the bytes, the user.DOSATTRIB value (none when
  // empty; set through setfattr, as hex) and the mode given.
  QString file(const QString &name, const QByteArray &dos = {}, unsigned bits = 0644,
               const QByteArray &bytes = "data") {
    folder.write(name, bytes);
    const QString path = folder.file(name);
    // Hex lets values with zero bytes through the command line: the text "0x20" is passed as
    // 0x30783230. The mode is set only afterwards, because writing a user attribute needs write
    // permission, which 0444 would take away.
    if (!dos.isEmpty() &&
        !run("setfattr", {"-n", "user.DOSATTRIB", "-v", "0x" + dos.toHex(), path})) {
      xattrRefused = true;
    }
    ::chmod(QFile::encodeName(path).constData(), bits);
    return path;
  }
  // user.DOSATTRIB as getfattr reads it; empty when there is none.
  static QByteArray dos(const QString &path) {
    return run("getfattr", {"--only-values", "-n", "user.DOSATTRIB", path}).value_or(QByteArray());
  }
  // The window as the Tools menu opens it for a grid row.
  Form_Atributos *open(const QString &path, const QString &title = "Row title") {
    // Ver_Propriedades takes no path and works from the text box, so the path has to be in place
    // first.
    Form_Atributos *f = Form_Atributos::instance();
    f->Text_Ficheiro->setText(path);
    f->Ver_Propriedades();
    f->Label2(1)->setCaption(title);
    f->Show();
    return f;
  }
  // The boxes ticked, as "LHAS" letters.
  static QString ticked(Form_Atributos *f) {
    QString t;
    const QList<QPair<CheckBox *, QChar>> boxes = {{f->Check_Ler, 'L'},
                                                   {f->Check_Ocultar, 'H'},
                                                   {f->Check_Arquivo, 'A'},
                                                   {f->Check_Sistema, 'S'}};
    for (const auto &[box, letter] : boxes) {
      if (box->Value() == 1) {
        t += letter;
      }
    }
    return t;
  }

  TempProgramFolder folder{true};
  QStringList messages;
  bool xattrRefused = false;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on. It tells nothing until file() has tried to set
// an attribute.
#define SKIP_WITHOUT_XATTR()                                                                       \
  if (xattrRefused) {                                                                              \
    GTEST_SKIP() << "the test folder's file system refuses extended attributes";                   \
  }

TEST_F(FileProperties, EachBoxIsTickedFromItsOwnBit) {
  // In the attribute 0x2 is hidden, 0x4 system and 0x20 archive: 0x26 ticks all three. L depends
  // on the mode alone, so 0444 ticks it with no read-only bit in the attribute.
  const struct {
    QByteArray dos;
    unsigned mode;
    const char *ticked;
  } cases[] = {
      {"0x20", 0444, "LA"},
      {"0x26", 0644, "HAS"},
      {"0x2020", 0644, "A"},                                  // another bit beside archive
      {QByteArray("0x22\0\3\0\0\0\x11\x22", 10), 0644, "HA"}, // a server's record after the text
      {"0x10", 0644, ""},
      {{}, 0644, ""},
      {{}, 0400, "L"},
  };
  for (const auto &c : cases) {
    const QString path = file("f.bin", c.dos, c.mode);
    SKIP_WITHOUT_XATTR();
    Form_Atributos *f = open(path);
    EXPECT_EQ(ticked(f), c.ticked) << c.dos.toStdString();
    // The box is shown through a picture, so the picture must be the ticked one exactly when the
    // value is 1; equal cache keys mean the same image.
    EXPECT_EQ(f->Pic_Ler->Picture().cacheKey() ==
                  Form_Skin::instance()->picture("Check_Over").cacheKey(),
              f->Check_Ler->Value() == 1);
    f->Unload();
    WindowTest::settle();
  }
}

TEST_F(FileProperties, OkWritesTheFourBitsAndKeepsEveryOtherOne) {
  const QByteArray record("0x20\0\3\0\0\0\x11\x22", 10);
  // The changes are traced from dos and mode to their values after Ok. Ticking hidden on 0x20
  // gives 0x22, and system on 0x2020 gives 0x2024 with 0x2000 kept. Read-only touches the mode
  // alone: 0664 becomes 0444 when ticked, and unticking turns 0444 into 0644, giving write
  // permission back to the owner only. The attribute's own bit 0x1 is left as it is, which is why
  // "all off" ends at 0x1 and not at 0.
  const struct {
    const char *name;
    QByteArray dos;
    unsigned mode;
    std::function<void(Form_Atributos *)> change;
    QByteArray dosAfter;
    unsigned modeAfter;
  } cases[] = {
      {"unchanged", "0x2020", 0444, {}, "0x2020", 0444},
      {"unchanged with a record", record, 0644, {}, record, 0644},
      {"unchanged without attributes", {}, 0664, {}, {}, 0664},
      {"hidden on archive", "0x20", 0644,
       [](Form_Atributos *f) { WindowTest::click(f->Pic_Ocultar); }, "0x22", 0644},
      {"other bit kept", "0x2020", 0644,
       [](Form_Atributos *f) { WindowTest::click(f->Pic_Sistema); }, "0x2024", 0644},
      {"read-only off", "0x21", 0444, [](Form_Atributos *f) { f->Check_Ler->setValue(0); }, "0x21",
       0644},
      {"read-only on",
       {},
       0664,
       [](Form_Atributos *f) { WindowTest::click(f->Pic_Ler); },
       {},
       0444},
      {"all off", "0x27", 0444,
       [](Form_Atributos *f) {
         for (CheckBox *c : {f->Check_Ler, f->Check_Ocultar, f->Check_Arquivo, f->Check_Sistema}) {
           c->setValue(0);
         }
       },
       "0x1", 0644},
  };
  for (const auto &c : cases) {
    const QString path = file("f.bin", c.dos, c.mode);
    SKIP_WITHOUT_XATTR();
    Form_Atributos *f = open(path);
    if (c.change) {
      c.change(f);
    }
    f->Label_Ok_Click();
    WindowTest::settle();
    EXPECT_FALSE(Form_Atributos::exists()) << c.name;
    EXPECT_EQ(dos(path), c.dosAfter) << c.name;
    EXPECT_EQ(mode(path), c.modeAfter) << c.name;
    // file() can set an attribute but not take one off, so a case that starts without one needs a
    // new file.
    QFile::remove(path);
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FileProperties, ARefusedChangeLeavesTheFileAsItWas) {
  for (auto refused :
       {FileAttributes::Change::DosAttributes, FileAttributes::Change::Permissions}) {
    const QByteArray record("0x20\0\3\0\0\0\x11\x22", 10);
    const QString path = file("f.bin", record, 0444);
    SKIP_WITHOUT_XATTR();
    // The function answers whether a change may go ahead, so false refuses it. Each pass refuses
    // one of the two kinds and lets the other through.
    FileAttributes::setRefusal([refused](FileAttributes::Change c) { return c != refused; });
    Form_Atributos *f = open(path);
    // Both clicks are needed: hidden changes the attribute and read-only the mode, so each pass
    // has one change that could succeed and must still not show in the file.
    WindowTest::click(f->Pic_Ocultar);
    WindowTest::click(f->Pic_Ler);
    // The list is shared by both passes; without this the second would count the first one's
    // message.
    messages.clear();
    WindowTest::key(f->Botao_Ok, Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error: ")) << messages[0].toStdString();
    EXPECT_EQ(dos(path), record);
    EXPECT_EQ(mode(path), 0444u);
    EXPECT_TRUE(Form_Atributos::exists() && f->isVisible()) << "the window stays for another try";
    f->Unload();
    WindowTest::settle();
    FileAttributes::setRefusal({});
  }
}

TEST_F(FileProperties, NameDateAndSizeLines) {
  const QString noon = file("noon.bin", {}, 0644, "12345");
  const QString midnight = file(".hidden.bin", "0x2", 0644, "");
  SKIP_WITHOUT_XATTR();
  ASSERT_TRUE(run("touch", {"-d", "2021-03-04 12:34:56", noon}));
  ASSERT_TRUE(run("touch", {"-d", "2021-03-04 00:00:00", midnight}));
  const QLocale local;
  const QString date = local.toString(QDate(2021, 3, 4), QLocale::ShortFormat);

  Form_Atributos *f = open(noon, "Song title");
  EXPECT_EQ(f->Label2(1)->Caption(), "Song title");
  // With a time other than midnight the line goes on after the date; the midnight file below must
  // show the date with nothing behind it.
  EXPECT_TRUE(f->Label2(2)->Caption().startsWith(date + ' '));
  EXPECT_EQ(f->Label2(2)->Caption(), Module_Geral::generalDateText(QFileInfo(noon).lastModified()));
  EXPECT_EQ(f->Label2(3)->Caption(), "5 Byte(s)");
  EXPECT_TRUE(f->Text_Ficheiro->Locked());
  f->Unload();
  WindowTest::settle();

  // A hidden file at midnight: the date alone; an empty file.
  f = open(midnight);
  EXPECT_EQ(f->Label2(2)->Caption(), date);
  EXPECT_EQ(f->Filedate, date);
  EXPECT_EQ(f->Label2(3)->Caption(), "0 Byte(s)");
  f->Unload();
  WindowTest::settle();

  // 3 GiB, sparse.
  const QString big = file("big.bin");
  {
    QFile b(big);
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    // Past 2147483647, the most a signed 32-bit size can hold, so a narrower FileSize would show
    // here. The file is only extended, and no data is written.
    ASSERT_TRUE(b.resize(3LL << 30));
  }
  f = open(big);
  EXPECT_EQ(f->FileSize, 3LL << 30);
  EXPECT_EQ(f->Label2(3)->Caption(), "3221225472 Byte(s)");
}

TEST_F(FileProperties, AnEmptyPathLeavesOkDisabledUntilAPathIsTyped) {
  const QString target = file("typed.bin", {}, 0644);
  Form_Atributos *f = open("");
  EXPECT_FALSE(f->Text_Ficheiro->Locked());
  EXPECT_FALSE(f->Botao_Ok->isEnabled());
  EXPECT_FALSE(f->Label_Ok->isEnabled());
  EXPECT_EQ(f->Label2(2)->Caption(), "");
  EXPECT_EQ(f->Label2(3)->Caption(), "");
  EXPECT_EQ(ticked(f), "");
  // The left arrow on Cancel does not reach a disabled Ok.
  f->Botao_Cancelar->setFocus();
  WindowTest::key(f->Botao_Cancelar, Qt::Key_Left);
  // The outline marks the button that has the focus; it stays hidden because a disabled Ok cannot
  // take it.
  EXPECT_FALSE(f->Contorno_Ok->isVisibleTo(f));

  // Any text enables Ok, even the path of a missing file; the failure comes only on the click, as
  // a message, and the window stays open.
  f->Text_Ficheiro->setText(folder.file("missing.bin"));
  EXPECT_TRUE(f->Botao_Ok->isEnabled());
  f->Label_Ok_Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error: "));
  EXPECT_TRUE(Form_Atributos::exists());
  f->Text_Ficheiro->setText(folder.path());
  f->Label_Ok_Click();
  EXPECT_EQ(messages.size(), 2) << "a folder is no regular file";

  f->Text_Ficheiro->setText(target);
  // The boxes were left empty by the empty path, so this click ticks read-only and Ok turns 0644
  // into 0444.
  WindowTest::click(f->Pic_Ler);
  f->Label_Ok_Click();
  WindowTest::settle();
  EXPECT_FALSE(Form_Atributos::exists());
  EXPECT_EQ(mode(target), 0444u);
}

TEST_F(FileProperties, CancelCloseAndEscWriteNothing) {
  const QString path = file("f.bin", "0x20", 0644);
  SKIP_WITHOUT_XATTR();
  const std::function<void(Form_Atributos *)> ways[] = {
      [](Form_Atributos *f) { WindowTest::click(f->Botao_Cancelar); },
      [](Form_Atributos *f) { WindowTest::click(f->Label_Cancelar); },
      [](Form_Atributos *f) { WindowTest::click(f->Botao_Fechar); },
      [](Form_Atributos *f) { WindowTest::key(f->Botao_Ok, Qt::Key_Escape); },
  };
  for (const auto &way : ways) {
    Form_Atributos *f = open(path);
    // One change to the mode and one to the attribute are pending, so a way out that wrote them
    // would leave 0444 and 0x24.
    WindowTest::click(f->Pic_Ler);
    WindowTest::click(f->Pic_Sistema);
    way(f);
    WindowTest::settle();
    EXPECT_FALSE(Form_Atributos::exists());
    EXPECT_EQ(dos(path), "0x20");
    EXPECT_EQ(mode(path), 0644u);
  }
}

TEST_F(FileProperties, LayoutAndTexts) {
  Form_Atributos *f = open(file("f.bin"));
  EXPECT_EQ(f->width(), 2 * 16 + 365 + 20);
  EXPECT_EQ(f->Barra_Text_Ficheiro->size(), QSize(365, 26));
  EXPECT_EQ(f->Label2(1)->x(), f->Label1(1)->width() + 32);
  EXPECT_EQ(f->Check_Ocultar->x(), 184);
  EXPECT_EQ(f->Check_Ocultar->y(), f->Check_Ler->y());
  EXPECT_EQ(f->Check_Sistema->y(), f->Check_Arquivo->y());
  EXPECT_EQ(f->Pic_Arquivo->pos(), f->Check_Arquivo->pos());
  // right() is the last column inside the button, hence the + 1. The gap between the two buttons
  // equals the distance of Ok from the top.
  EXPECT_EQ(f->Botao_Ok->geometry().right() + 1 + f->Botao_Ok->y(), f->Botao_Cancelar->x());
  EXPECT_EQ(f->Label_Titulo->Caption(), "Properties");
  EXPECT_EQ(f->Check_Arquivo->Caption(), "Archive");
  EXPECT_EQ(f->Label_Cancelar->Caption(), "Cancelar");
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  // Changes the texts of the window while it is open, so the captions below must follow without
  // opening it again.
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(f->Check_Ler->Caption(), QString::fromUtf8("Só de leitura"));
  EXPECT_EQ(f->Label_Ok->Caption(), "Ok");
  EXPECT_EQ(f->Label_Cancelar->Caption(), "Cancelar");
}

} // namespace

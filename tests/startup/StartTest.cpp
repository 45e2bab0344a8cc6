#include "StartupWindows.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/SettingsFile.h"
#include "core/StartRefusal.h"
#include "library/Form_Importar.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/text/FileText.h"
#include "platform/text/Windows1252.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Setup.h"
#include "startup/Start.h"
#include "support/FullDisk.h"
#include "support/ImmutableEntry.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScriptNames.h"
#include "support/SettingsBytes.h"
#include "support/UnreadableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Module_Geral::FirstWindow;

// The settings file's box speaks the shipped language, English.
const QString kNotRead = QStringLiteral("The settings could not be read from this file:");
const QString kKept = QStringLiteral(
    "The program starts with the settings it came with. The file as it was is kept here:");
const QString kNotWritten =
    QStringLiteral("The settings the program came with could not be written in its place.");
const QString kNotWritable =
    QStringLiteral("Changes to the settings cannot be saved in this file:");
const QString kCloses = QStringLiteral("The program will close.");
// The library's box speaks the user's language, here Portuguese.
const QString kLibraryNotWritable = QString::fromUtf8(
    "As altera\u00e7\u00f5es da biblioteca n\u00e3o podem ser guardadas nesta pasta:");

QString settingsBox(const TempProgramFolder &folder, const QStringList &after = {},
                    const QString &first = kNotRead) {
  return (QStringList{first, QDir::toNativeSeparators(folder.settings())} + after).join("\r\n");
}

using SettingsBytes::noise;
const auto shippedSettings = SettingsBytes::shipped;

// A user's settings in Portuguese that keep the list and show the now-playing panel.
const QByteArray kPortuguese =
    "[Settings]\r\nInstalled_Program=True\r\nLanguage=Portugu\xeas\r\n"
    "FullScreen=False\r\nSound=60\r\n[Preferences]\r\n"
    "Check_Save_Playlist=1\r\nCheck_Downloads=0\r\n[Visualization]\r\n"
    "Frame_Playlist=1\r\nFrame_Cover=1\r\n[Library]\r\nVisualization=0\r\n";

QByteArray without(QByteArray bytes, const QByteArray &part) {
  return bytes.remove(bytes.indexOf(part), part.size());
}

// The same settings with a user named in other scripts, as text.
const QString kNamed =
    QString::fromLatin1(kPortuguese) +
    QString::fromUtf8(
        "[Login]\r\nRemember=True\r\nUser=Jos\u00e9 \u82b1\u706b \u0401\u043b\u043a\u0430 "
        "\U0001F3B5\r\n");

// The shipped settings after a first run in Portuguese, as an editor saves them: UTF-8
// without the mark, no line end after the last line.
QByteArray editedShipped() {
  QByteArray bytes = SettingsBytes::shipped();
  bytes.replace("Installed_Program=False", "Installed_Program=True")
      .replace("Language=English", "Language=Portugu\xC3\xAAs")
      .replace("Check_Downloads=1", "Check_Downloads=0");
  return bytes.chopped(2);
}

// The Portuguese language file (Windows-1252) as an editor saves it.
QByteArray utf8WithoutMark(const QByteArray &language) {
  return Windows1252::decode(language).toUtf8();
}
// ... with one line a tool of another encoding added: one "ç" as its Windows-1252 byte.
QByteArray utf8WithAWindows1252Byte(const QByteArray &language) {
  QByteArray bytes = utf8WithoutMark(language);
  const qsizetype at = bytes.indexOf("\xC3\xA7");
  return at < 0 ? bytes : bytes.replace(at, 2, "\xE7");
}
QByteArray utf16BigEndian(const QByteArray &language) {
  return ScriptNames::utf16BigEndian(Windows1252::decode(language));
}
// ... as old Mac tools save it: a CR alone ends each line.
QByteArray crAlone(const QByteArray &bytes) {
  return QByteArray(bytes).replace("\r\n", "\r");
}

struct StartCase {
  const char *name;
  QByteArray settings; // null: no settings file
  FirstWindow expected;
  bool noOptionsFolder = false;
};

void PrintTo(const StartCase &c, std::ostream *os) {
  *os << c.name;
}

class StartBranch : public StartupWindows, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartBranch, OpensTheFirstRunWindowOnlyForFalse) {
  QFile::remove(folder->settings());
  if (GetParam().noOptionsFolder) {
    ASSERT_TRUE(QDir(folder->file("Options")).removeRecursively());
  }
  if (!GetParam().settings.isNull()) {
    writeSettings(GetParam().settings);
  }
  Module_Geral::Importar_Media = false;
  Module_Geral::Ficheiro_Propriedades.clear();
  Module_Geral::Main();
  EXPECT_EQ(Module_Geral::Ficheiro_Propriedades, folder->file("Options/Properties.ini"));
  EXPECT_TRUE(Module_Geral::Importar_Media);
  EXPECT_EQ(Module_Geral::firstWindow(), GetParam().expected);
  WindowTest::settle();
  if (GetParam().expected == FirstWindow::Setup) {
    ASSERT_TRUE(Form_Setup::exists());
    EXPECT_TRUE(Form_Setup::instance()->isVisible());
    EXPECT_FALSE(Form_Instalar::exists());
  } else {
    // No component is missing: the component window stays unseen and hands over.
    EXPECT_FALSE(Form_Setup::exists());
    EXPECT_FALSE(Form_Instalar::exists());
    EXPECT_TRUE(Form_Principal::exists());
  }
  if (GetParam().settings.isNull()) {
    EXPECT_EQ(folder->read("Options/Properties.ini"), shippedSettings());
  } else {
    EXPECT_EQ(settings(), GetParam().settings);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartBranch,
    ::testing::Values(
        StartCase{"exactlyFalse", "[Settings]\r\nInstalled_Program=False\r\nLanguage=English\r\n",
                  FirstWindow::Setup},
        StartCase{"lowerCaseFalse", "[Settings]\r\nInstalled_Program=false\r\n",
                  FirstWindow::Instalar},
        StartCase{"true", "[Settings]\r\nInstalled_Program=True\r\n", FirstWindow::Instalar},
        StartCase{"empty", "[Settings]\r\nInstalled_Program=\r\n", FirstWindow::Instalar},
        StartCase{"missingKey", "[Settings]\r\nLanguage=English\r\n", FirstWindow::Instalar},
        // Put back as shipped: a first run.
        StartCase{"missingFile", QByteArray(), FirstWindow::Setup},
        StartCase{"missingFolder", QByteArray(), FirstWindow::Setup, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Qt's own texts (the common dialogs) speak the stored language from the start.
class QtTexts : public StartupWindows {};

TEST_F(QtTexts, SpeakTheStoredLanguageFromTheStart) {
  const struct {
    QByteArray lingua;
    QString cancelar;
  } casos[] = {{"Portugu\xeas", "Cancelar"}, {"English", "Cancel"}, {"", "Cancel"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.lingua.toStdString());
    writeSettings("[Settings]\r\nInstalled_Program=True\r\nLanguage=" + c.lingua + "\r\n");
    Module_Geral::Main();
    WindowTest::settle();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancelar);
  }
}

// A writer killed before its rename leaves a temporary of its own beside the file; the start
// removes those whose writer is gone, and nothing else.
class StaleTemporaries : public StartupWindows {};

TEST_F(StaleTemporaries, TheStartRemovesWhatADeadWriterLeftAndNothingElse) {
  writeSettings("[Settings]\r\nInstalled_Program=True\r\n");
  const QStringList stale = {"Options/.Properties.ini.filesave-a1B2c3",
                             "Library/.Standard.ini.filesave-Zz9Yy8",
                             "Library/Playlist/.Rock.ini.filesave-000000"};
  const QStringList kept = {"Options/.Properties.ini.filesave-busy01",
                            "Options/Properties.ini.backup", "Library/Standard.ini.Xa91Qz",
                            "Library/.Standard.ini.swp"};
  for (const QString &name : stale + kept) {
    folder->write(name, QByteArray(4096, 'x'));
  }
  // A writer at work holds the lock of its temporary.
  const int busy = ::open(QFile::encodeName(folder->file(kept[0])).constData(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  Module_Geral::Main();
  WindowTest::settle();
  ::close(busy);
  for (const QString &name : stale) {
    EXPECT_FALSE(QFile::exists(folder->file(name))) << name.toStdString();
  }
  for (const QString &name : kept) {
    EXPECT_TRUE(QFile::exists(folder->file(name))) << name.toStdString();
  }
}

// A settings file that is not whole (empty, NUL bytes, noise, no [Settings], cut in the middle
// of a line, UTF-16 that is no whole text, no last line end and a shipped key missing) or none
// at all starts the program as newly installed, from the shipped settings; one that was there
// is kept as Properties.damaged and told once. A whole file is read as it is, in the forms
// editors save (Windows-1252, UTF-8 with or without the mark, a Windows-1252 byte among UTF-8
// without it, UTF-16 behind its mark either way round, no line end after a last line that is
// whole, a comment or blanks when every shipped key is there), a key it lacks as the key's
// missing value, CR LF, LF or a CR alone ending a line, and the close writes it back as the
// program writes any file, with CR LF for a CR alone and a line end after the last line; a
// language without its file speaks the shipped one, one named in another case speaks its
// file's, and a language file in those forms speaks its texts. Through the start, the first-run
// window where it opens, the main window's texts and its close.
struct SettingsCase {
  const char *name;
  QByteArray settings; // null: no settings file
  bool damaged;        // told, and kept as Properties.damaged
  bool firstRun;
  QString menu;   // the main window's File menu title
  QString column; // and the music grid's title column
  // Read back from the settings file after the close: section, key, value.
  std::vector<std::array<const char *, 3>> kept;
  // The Portuguese language file as an editor saves it, from its Windows-1252 bytes.
  QByteArray (*language)(const QByteArray &) = nullptr;
};

void PrintTo(const SettingsCase &c, std::ostream *os) {
  *os << c.name;
}

const std::vector<std::array<const char *, 3>> kAsShipped = {
    {"Settings", "Installed_Program", "True"}, {"Settings", "Language", "English"},
    {"Settings", "FullScreen", "False"},       {"Preferences", "Check_Save_Playlist", "1"},
    {"Preferences", "Check_Downloads", "1"},   {"Visualization", "Frame_Playlist", "1"}};

const std::vector<std::array<const char *, 3>> kNamedKept = {
    {"Settings", "Language", "Portugu\u00eas"},
    {"Preferences", "Check_Save_Playlist", "1"},
    {"Visualization", "Frame_Playlist", "1"},
    {"Login", "User", "Jos\u00e9 \u82b1\u706b \u0401\u043b\u043a\u0430 \U0001F3B5"}};

// A line added to kNamed's file in Windows-1252.
const QByteArray kHandNote = "[Hand]\r\nNote=Caf\xe9 \x96 ok\r\n";
std::vector<std::array<const char *, 3>> namedAndNote() {
  std::vector<std::array<const char *, 3>> kept = kNamedKept;
  kept.push_back({"Hand", "Note", "Caf\u00e9 \u2013 ok"});
  return kept;
}
const std::vector<std::array<const char *, 3>> kNamedAndNoteKept = namedAndNote();

const std::vector<std::array<const char *, 3>> kEditedKept = {
    {"Settings", "Language", "Portugu\u00eas"},
    {"Preferences", "Check_Downloads", "0"},
    {"Online", "Timeout", "60"}};

SettingsCase damagedCase(const char *name, const QByteArray &settings) {
  return {name, settings, true, true, "File", "Title", kAsShipped};
}

// A whole file of the Portuguese user, the windows in Portuguese.
SettingsCase portugueseCase(const char *name, const QByteArray &settings,
                            const std::vector<std::array<const char *, 3>> &kept,
                            QByteArray (*language)(const QByteArray &) = nullptr) {
  return {name, settings, false, false, "Ficheiro", QString::fromUtf8("T\u00edtulo"),
          kept, language};
}

class SettingsFileStart : public StartupWindows,
                          public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFileStart, TheWindowsSpeakAndTheCloseKeepsTheValues) {
  const SettingsCase &c = GetParam();
  QFile::remove(folder->settings());
  if (!c.settings.isNull()) {
    writeSettings(c.settings);
  }
  // An older copy is replaced.
  folder->write("Options/Properties.damaged", "[Settings]\r\nLanguage=Older\r\n");
  if (c.language != nullptr) {
    const QString portuguese = QString::fromUtf8("Languages/Portugu\u00eas.lng");
    folder->write(portuguese, c.language(folder->read(portuguese)));
  }

  Module_Geral::Main();
  WindowTest::settle();
  EXPECT_FALSE(StartRefusal::refused());
  if (c.firstRun) {
    ASSERT_TRUE(Form_Setup::exists());
    EXPECT_TRUE(Form_Setup::instance()->isVisible());
    EXPECT_EQ(Form_Setup::instance()->Label_Ok->Caption(), "OK");
    Form_Setup::instance()->Label_Ok_Click();
    WindowTest::settle();
    ASSERT_TRUE(Form_Importar::exists());
    Form_Importar::instance()->Pic_Nao_Click();
    Form_Importar::instance()->Label_Iniciar_Pesquisa_Click();
    WindowTest::settle();
  }
  ASSERT_TRUE(Form_Principal::exists());
  Form_Principal *w = Form_Principal::instance();
  EXPECT_EQ(w->Label_Menu(0)->Caption(), c.menu);
  EXPECT_EQ(w->Grelha_Musica->TextMatrix(0, 1), c.column);

  const QString damaged = folder->file("Options/Properties.damaged");
  if (c.damaged) {
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, "Error");
    EXPECT_EQ(messages[0].second, settingsBox(*folder, {kKept, QDir::toNativeSeparators(damaged)}));
    EXPECT_EQ(folder->read("Options/Properties.damaged"), c.settings);
    EXPECT_TRUE(QFileInfo(damaged).isFile());
  } else {
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(folder->read("Options/Properties.damaged"), "[Settings]\r\nLanguage=Older\r\n");
  }

  w->Botao_Fechar_Click();
  WindowTest::settle();
  for (const auto &[section, key, value] : c.kept) {
    EXPECT_EQ(Module_INI::Ler_INI(section, key, folder->settings()), QString::fromUtf8(value))
        << section << '/' << key;
  }
  // Written as the program writes any file: Windows-1252, or UTF-8 behind the mark, with a
  // line end after the last line.
  const QByteArray after = folder->read("Options/Properties.ini");
  const FileText::Form written = FileText::read(after).form;
  EXPECT_TRUE(written == FileText::Form::Windows1252 || written == FileText::Form::Utf8);
  EXPECT_TRUE(after.endsWith('\n')) << after.right(40).toStdString();
  EXPECT_FALSE(QByteArray(after).replace("\r\n", "").contains('\r')) << "CR LF line ends";
  // The now-playing list is saved when the options keep it.
  const bool keepsList =
      Module_INI::Ler_INI("Preferences", "Check_Save_Playlist", folder->settings()) == "1";
  EXPECT_EQ(QFileInfo::exists(folder->file("Library/Standard.ini")), keepsList);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileStart,
    ::testing::Values(
        damagedCase("emptyFile", QByteArray("")),
        // What a power loss can leave: the file's blocks never written.
        damagedCase("nulBytes", QByteArray(shippedSettings().size(), '\0')),
        damagedCase("binaryNoise", noise(shippedSettings().size())),
        damagedCase("markAlone", "\xEF\xBB\xBF"),
        damagedCase("noSettingsSection", without(kPortuguese, "[Settings]\r\n")),
        damagedCase("cutMidLine",
                    kPortuguese.left(kPortuguese.indexOf("Check_Save_Playlist=") + 14)),
        // Without its last line end, a file that lacks a shipped key was cut.
        damagedCase("noLastLineEndLackingAKey", kPortuguese.chopped(2)),
        damagedCase("utf16WithAnOddLastByte", ScriptNames::utf16(kNamed) + 'x'),
        SettingsCase{"noFile", QByteArray(), false, true, "File", "Title", kAsShipped},
        SettingsCase{"languageWithoutFile",
                     "[Settings]\r\nInstalled_Program=True\r\nLanguage=Esperanto\r\n"
                     "FullScreen=False\r\n[Preferences]\r\nCheck_Save_Playlist=1\r\n",
                     false,
                     false,
                     "File",
                     "Title",
                     {{"Settings", "Installed_Program", "True"},
                      {"Settings", "Language", "Esperanto"},
                      {"Preferences", "Check_Save_Playlist", "1"}}},
        portugueseCase("wholeFile", kPortuguese,
                       {{"Settings", "Installed_Program", "True"},
                        {"Settings", "Language", "Portugu\u00eas"},
                        {"Preferences", "Check_Save_Playlist", "1"},
                        {"Preferences", "Check_Downloads", "0"},
                        {"Visualization", "Frame_Playlist", "1"}}),
        // A key it lacks reads as missing: the list is not kept, and the close says so.
        portugueseCase("wholeFileWithoutCheckSavePlaylist",
                       without(kPortuguese, "Check_Save_Playlist=1\r\n"),
                       {{"Settings", "Language", "Portugu\u00eas"},
                        {"Preferences", "Check_Save_Playlist", "0"},
                        {"Visualization", "Frame_Playlist", "1"}}),
        // As an editor may leave it: UTF-8 behind the mark, line feeds alone, names in
        // other scripts.
        portugueseCase("wholeFileEdited",
                       "\xEF\xBB\xBF[Settings]\nInstalled_Program=True\nLanguage=Portugu\xC3\xAAs\n"
                       "[Preferences]\nCheck_Save_Playlist=1\n[Visualization]\nFrame_Playlist=1\n"
                       "[Login]\nRemember=True\nUser=\xE5\xB1\xB1\xE7\x94\xB0 "
                       "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xF0\x9F\x8E\xB5\n",
                       {{"Settings", "Language", "Portugu\u00eas"},
                        {"Preferences", "Check_Save_Playlist", "1"},
                        {"Visualization", "Frame_Playlist", "1"},
                        {"Login", "User", "\u5c71\u7530 \u0418\u0432\u0430\u043d \U0001F3B5"}}),
        // As Linux editors save it: UTF-8 without the mark.
        portugueseCase("wholeFileUtf8WithoutMark", kNamed.toUtf8(), kNamedKept),
        // As a Windows editor saves it as "Unicode".
        portugueseCase("wholeFileUtf16", ScriptNames::utf16(kNamed), kNamedKept),
        // Every shipped key there and a whole last line: read as it stands.
        portugueseCase("wholeFileWithoutLastLineEnd", editedShipped(), kEditedKept),
        // A line added by a tool of another encoding.
        portugueseCase("wholeFileUtf8WithAWindows1252Byte", kNamed.toUtf8() + kHandNote,
                       kNamedAndNoteKept),
        // As a Windows editor saves it as "Unicode big endian".
        portugueseCase("wholeFileUtf16BigEndian", ScriptNames::utf16BigEndian(kNamed), kNamedKept),
        // Every shipped key there and, without its line end, a comment or blanks.
        portugueseCase("lastLineAComment", editedShipped() + "\r\n; edited by hand", kEditedKept),
        portugueseCase("lastLineBlanks", editedShipped() + "\r\n \t ", kEditedKept),
        // Typed in another case than its file's name.
        portugueseCase("languageInAnotherCase",
                       QByteArray(kPortuguese).replace("Language=Portugu", "Language=portugu"),
                       {{"Settings", "Language", "portugu\u00eas"}}),
        portugueseCase("languageFileUtf8WithoutMark", kPortuguese,
                       {{"Settings", "Language", "Portugu\u00eas"}}, utf8WithoutMark),
        portugueseCase("languageFileUtf8WithAWindows1252Byte", kPortuguese,
                       {{"Settings", "Language", "Portugu\u00eas"}}, utf8WithAWindows1252Byte),
        portugueseCase("languageFileUtf16BigEndian", kPortuguese,
                       {{"Settings", "Language", "Portugu\u00eas"}}, utf16BigEndian),
        // As old Mac tools save them: a CR alone ends each line, or one line among CR LF.
        portugueseCase("wholeFileCrAlone", crAlone(kNamed.toUtf8()), kNamedKept),
        portugueseCase("wholeFileCrLfWithOneCrAlone",
                       QByteArray(kPortuguese).replace("\r\n[Preferences]", "\r[Preferences]"),
                       {{"Settings", "Sound", "60"},
                        {"Preferences", "Check_Save_Playlist", "1"},
                        {"Preferences", "Check_Downloads", "0"}}),
        portugueseCase("languageFileCrAlone", kPortuguese,
                       {{"Settings", "Language", "Portugu\u00eas"}}, crAlone)),
    [](const auto &info) { return std::string(info.param.name); });

// What a path is, without opening it: its type and permission bits, and where a link leads.
QString kindOf(const QString &path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
    return QStringLiteral("missing");
  }
  return QStringLiteral("%1 %2").arg(st.st_mode, 0, 8).arg(QFileInfo(path).symLinkTarget());
}

// A settings path that is there but cannot be read (no plain file, which is never opened,
// or a file that cannot be read) is told with the path of the file and a box that says the
// program closes, and the start is refused: no window opens and nothing of it is written.
class UnreadableSettings : public StartupWindows {};

TEST_F(UnreadableSettings, AreToldAndTheStartEndsWithTheFileAsItWas) {
  const struct {
    const char *name;
    std::function<void(const QString &)> make;
    bool unreadable = false; // its permission bits allow no read, also to root
  } casos[] = {
      {"a folder in its place", [](const QString &file) { QDir().mkpath(file); }},
      // Opened for reading, it would block the start until a writer came.
      {"a pipe", [](const QString &file) { ::mkfifo(QFile::encodeName(file).constData(), 0644); }},
      // Read, it would never end.
      {"a link to a device", [](const QString &file) { QFile::link("/dev/zero", file); }},
      // Reading a process's memory at address 0 fails with an I/O error.
      {"a read error", [](const QString &file) { QFile::link("/proc/self/mem", file); }},
      {"a file that may not be read",
       [](const QString &file) { QFile(file).open(QIODevice::WriteOnly); }, true},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.name);
    restart();
    messages.clear();
    QFile::remove(folder->settings());
    c.make(folder->settings());
    const QString before = kindOf(folder->settings());
    ASSERT_NE(before, "missing");
    const QStringList options =
        QDir(folder->file("Options")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    std::unique_ptr<UnreadableFile> unreadable;
    if (c.unreadable) {
      unreadable = std::make_unique<UnreadableFile>(folder->settings());
      ASSERT_TRUE(unreadable->holds()) << "root's overrides of the permission bits stayed";
    }

    Module_Geral::Main();
    WindowTest::settle();
    unreadable.reset();
    EXPECT_TRUE(StartRefusal::refused());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, "Error");
    EXPECT_EQ(messages[0].second, settingsBox(*folder, {kCloses}));
    EXPECT_TRUE(Form::loadedForms().isEmpty());
    EXPECT_EQ(kindOf(folder->settings()), before);
    EXPECT_EQ(
        QDir(folder->file("Options")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden),
        options);
  }
}

// An entry of the program folder that cannot be written while this lives: a read-only mount (or,
// not as root, its mode), its immutable or append-only attribute, or a full disk. Where the
// machine cannot make it so, why.
class Unwritable {
public:
  enum Kind { ReadOnlyMount, Immutable, AppendOnly, FullDisk };
  Unwritable(Kind kind, const QString &path) {
    switch (kind) {
    case ReadOnlyMount:
      readOnly_ = std::make_unique<ReadOnlyFolder>(path);
      if (!readOnly_->holds()) {
        why_ = QStringLiteral("root may write in any folder here and may not mount");
      }
      break;
    case Immutable:
    case AppendOnly:
      immutable_ = std::make_unique<ImmutableEntry>(
          path, kind == Immutable ? ImmutableEntry::Attribute::Immutable
                                  : ImmutableEntry::Attribute::AppendOnly);
      if (!immutable_->holds()) {
        why_ = QStringLiteral("no such attribute (root, a file system keeping it)");
      }
      break;
    case FullDisk:
      full_ = std::make_unique<::FullDisk>(path);
      break;
    }
  }
  // Empty when the entry cannot be written.
  const QString &why() const { return why_; }

private:
  std::unique_ptr<ReadOnlyFolder> readOnly_;
  std::unique_ptr<ImmutableEntry> immutable_;
  std::unique_ptr<::FullDisk> full_;
  QString why_;
};

// Settings that cannot be put back as shipped (a full disk, a read-only program folder, a
// folder where the damaged copy would go), or whole settings that cannot be written where they
// are (a read-only mount, an immutable folder or file, an append-only folder: each stops root
// too; a full disk), are told, and the program ends: no window opens and nothing is written,
// the damaged file above all, nor a file the try could not remove again.
class SettingsNotWritten : public StartupWindows {};

TEST_F(SettingsNotWritten, AreToldAndTheStartEndsWritingNothing) {
  using enum Unwritable::Kind;
  const QByteArray nul(shippedSettings().size(), '\0');
  const QStringList notPutBack = {kNotWritten, kCloses};
  const struct {
    const char *name;
    QByteArray settings;                   // null: no settings file
    std::optional<Unwritable::Kind> block; // none: a folder where the damaged copy would go
    const char *entry;                     // what is blocked, in the program folder or itself
    QStringList box;                       // after the file's path
    QString first = kNotRead;
  } casos[] = {
      {"NUL bytes, a folder for the copy", nul, std::nullopt, "", notPutBack},
      {"NUL bytes, full disk", nul, FullDisk, "Options", notPutBack},
      {"missing, read-only folder", QByteArray(), ReadOnlyMount, "", notPutBack},
      {"NUL bytes, read-only folder", nul, ReadOnlyMount, "", notPutBack},
      {"whole, read-only folder", kPortuguese, ReadOnlyMount, "", {kCloses}, kNotWritable},
      // A full disk still takes an empty file: the try needs room for the file's bytes.
      {"whole, full disk", kPortuguese, FullDisk, "Options", {kCloses}, kNotWritable},
      {"whole, immutable Options folder",
       kPortuguese,
       Immutable,
       "Options",
       {kCloses},
       kNotWritable},
      {"whole, immutable file",
       kPortuguese,
       Immutable,
       "Options/Properties.ini",
       {kCloses},
       kNotWritable},
      {"whole, append-only Options folder",
       kPortuguese,
       AppendOnly,
       "Options",
       {kCloses},
       kNotWritable},
  };
  QStringList skipped;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.name);
    restart();
    messages.clear();
    QFile::remove(folder->settings());
    if (!c.settings.isNull()) {
      writeSettings(c.settings);
    }
    std::optional<Unwritable> blocked;
    if (c.block) {
      blocked.emplace(*c.block, *c.entry ? folder->file(c.entry) : folder->path());
      if (!blocked->why().isEmpty()) {
        skipped << QStringLiteral("%1: %2").arg(c.name, blocked->why());
        continue;
      }
    } else {
      ASSERT_TRUE(QDir().mkpath(folder->file("Options/Properties.damaged")));
    }
    const QMap<QString, QByteArray> before = filesOf(folder->path());

    Module_Geral::Main();
    WindowTest::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, "Error");
    EXPECT_EQ(messages[0].second, settingsBox(*folder, c.box, c.first));
    EXPECT_TRUE(StartRefusal::refused());
    EXPECT_TRUE(Form::loadedForms().isEmpty());
    EXPECT_EQ(filesOf(folder->path()), before);
  }
  if (!skipped.isEmpty()) {
    GTEST_SKIP() << skipped.join("; ").toStdString();
  }
}

// A library that cannot be written (a read-only mount, or for a user who is not root its mode;
// an immutable folder, database, list or playlist folder; an append-only folder or playlist
// folder; a full disk) would lose every change of the session: it is told in one box in the
// user's language that names the folder and says the program closes, before its database is
// opened, and the program ends, nothing written (no log or index of the database either, nor a
// file the try could not remove again). A library that can be written starts as ever.
class LibraryNotWritable : public StartupWindows {
protected:
  // The Portuguese user's settings, a library of one song and a now-playing list, which the
  // start does not read (the settings do not keep it).
  void makeLibrary() {
    writeSettings(
        QByteArray(kPortuguese).replace("Check_Save_Playlist=1", "Check_Save_Playlist=0"));
    Db::Connection cn;
    LibraryFile::open(cn, folder->file("Library/Library.db"));
    LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                 {folder->file("Music/a.mp3"), "A", "B", "C", "2020", "Rock", "",
                                  folder->file("Music"), "3"},
                                 1);
    cn.Close();
    folder->write("Library/Standard.ini", "[General]\r\nRows=1\r\n");
  }
};

TEST_F(LibraryNotWritable, IsToldBeforeTheDatabaseOpensAndTheStartEnds) {
  makeLibrary();
  Module_Geral::Main();
  WindowTest::settle();
  EXPECT_TRUE(messages.isEmpty()) << messages.value(0).second.toStdString();
  EXPECT_FALSE(StartRefusal::refused());
  EXPECT_FALSE(Form::loadedForms().isEmpty()) << "a library that can be written was refused";

  using enum Unwritable::Kind;
  const struct {
    const char *name;
    Unwritable::Kind block;
    const char *entry; // in the program folder
  } casos[] = {
      {"a read-only mount, or not as root its mode", ReadOnlyMount, "Library"},
      {"an immutable folder", Immutable, "Library"},
      {"an immutable database", Immutable, "Library/Library.db"},
      {"an immutable now-playing list", Immutable, "Library/Standard.ini"},
      {"an immutable playlist folder", Immutable, "Library/Playlist"},
      {"an append-only folder", AppendOnly, "Library"},
      {"an append-only playlist folder", AppendOnly, "Library/Playlist"},
      {"a full disk", FullDisk, "Library"},
  };
  QStringList skipped;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.name);
    restart();
    messages.clear();
    makeLibrary();
    const Unwritable blocked(c.block, folder->file(c.entry));
    if (!blocked.why().isEmpty()) {
      skipped << QStringLiteral("%1: %2").arg(c.name, blocked.why());
      continue;
    }
    const QMap<QString, QByteArray> before = filesOf(folder->path());

    Module_Geral::Main();
    WindowTest::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, "Error");
    EXPECT_EQ(messages[0].second,
              (QStringList{kLibraryNotWritable, QDir::toNativeSeparators(folder->file("Library")),
                           QStringLiteral("O programa vai fechar.")})
                  .join("\r\n"));
    EXPECT_TRUE(StartRefusal::refused());
    EXPECT_TRUE(Form::loadedForms().isEmpty());
    EXPECT_EQ(filesOf(folder->path()), before);
  }
  if (!skipped.isEmpty()) {
    GTEST_SKIP() << skipped.join("; ").toStdString();
  }
}

class FirstRun : public StartupWindows {};

TEST_F(FirstRun, ShippedSettingsGoFromTheFirstRunWindowThroughToTheMainWindow) {
  Module_Geral::Main();
  ASSERT_TRUE(Form_Setup::exists());
  Form_Setup::instance()->Label_Ok_Click();
  WindowTest::settle();
  EXPECT_FALSE(Form_Setup::exists());
  EXPECT_FALSE(Form_Instalar::exists());
  // A first run: the import window, here declining the import.
  ASSERT_TRUE(Form_Importar::exists());
  EXPECT_FALSE(Form_Principal::exists());
  Form_Importar::instance()->Pic_Nao_Click();
  Form_Importar::instance()->Label_Iniciar_Pesquisa_Click();
  WindowTest::settle();
  EXPECT_FALSE(Form_Importar::exists());
  EXPECT_TRUE(Form_Principal::exists());
  EXPECT_FALSE(Module_Geral::Importar_Media);
}

} // namespace

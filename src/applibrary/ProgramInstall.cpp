/*
 * Carries a program from catalogue record to installed executable, and starts or removes it.
 * prepare takes a snapshot of the record; once the archive lies at the download's destination,
 * complete reports the count, unpacks and looks at the disk again. No list of installed programs
 * is kept here: state derives the answer from the files each time. Paths come from ProgramFiles,
 * whose empty result for a refused name ends the work early.
 */
#include "applibrary/ProgramInstall.h"

#include "applibrary/Module_Zip.h"
#include "applibrary/ProgramDetails.h"
#include "applibrary/ProgramFiles.h"
#include "core/Module_Geral.h"
#include "online/Module_Online.h"
#include "platform/system/FileTimes.h"
#include "platform/system/FolderTree.h"
#include "platform/system/ProgramStart.h"
#include "platform/zip/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace ProgramInstall {

namespace {

// The error number of a program file that cannot be used ("File not found").
constexpr long FileNotFound = 53;
// The error number of a program that could not start.
constexpr long CannotStart = 5;

// Every entry of the archive lies in the program's own folder.
bool onlyInProgramFolder(const QString &archive, const QString &titulo) {
  QStringList names;
  if (!ZipArchive::entryNames(archive, names) || names.isEmpty()) {
    return false;
  }
  for (const QString &name : names) {
    // The slash is part of the prefix, so for "Foo" the entry "Foo/a.exe" passes while
    // "Foobar/a.exe" refuses the archive.
    if (!name.startsWith(titulo + '/')) {
      return false;
    }
  }
  return true;
}

void showRunError(long number, const QString &description) {
  Module_Geral::Mostrar_Mensagem("Error", Module_Geral::errorText(number, description));
}

} // namespace

State state(const QString &titulo) {
  State s;
  const QString exe = ProgramFiles::executable(titulo);
  if (exe.isEmpty() || !QFileInfo(ProgramFiles::programFolder(titulo)).isDir()) {
    return s;
  }
  const QFileInfo file(exe);
  // exists() follows links, so a link whose target is gone needs the separate test to count as
  // installed. run() still refuses to start any link.
  s.installed = file.isSymLink() || (file.exists() && !file.isDir());
  if (s.installed) {
    s.installedAt = FileTimes::modificationTime(exe);
  }
  return s;
}

QString dateText(const QDateTime &when) {
  const QDateTime local = when.toLocalTime();
  const QLocale locale;
  // The long time format without the time zone.
  QString format = locale.timeFormat(QLocale::LongFormat);
  // Taking out the zone can leave a double blank in the middle or one at the end: "h:mm:ss t AP"
  // becomes "h:mm:ss AP", and "HH:mm:ss t" is trimmed below.
  format.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
  return locale.toString(local.date(), QLocale::ShortFormat) + ' ' +
         locale.toString(local.time(), format.trimmed());
}

QString Download::address() const {
  return ProgramFiles::archiveAddress(programa);
}

QString Download::destination() const {
  return ProgramFiles::archivePath(programa);
}

std::optional<Download> prepare(const ProgramRecord &record, int row) {
  if (!ProgramFiles::isProgramName(record.programa) ||
      !ProgramFiles::isProgramName(record.titulo)) {
    return std::nullopt;
  }
  ProgramFiles::ensureProgramsFolder();
  return Download{record.programa, record.titulo, record.id, record.downloads, row};
}

QString reportDownload(const QString &id, const QString &downloads) {
  if (downloads.isEmpty()) {
    return QString();
  }
  const QString raised = ProgramDetails::raisedCount(downloads);
  Module_Online::Pedido request;
  request.Pagina = "applibrary/actualizardownloads.asp";
  request.Valores = {{"id_programa", id}, {"downloads", raised}};
  // The answer is not examined: the raised text is returned whether or not the service accepted
  // it.
  Module_Online::Pedir(request);
  return raised;
}

bool install(const QString &programa, const QString &titulo) {
  const QString archive = ProgramFiles::archivePath(programa);
  if (archive.isEmpty()) {
    return false;
  }
  bool unpacked = false;
  // These tests only decide about unpacking. A refused title or a stray entry still reaches the
  // removal below, so another attempt needs a new download.
  if (ProgramFiles::isProgramName(titulo) && QFileInfo(archive).isFile() &&
      onlyInProgramFolder(archive, titulo)) {
    // Folders are kept because the entries already begin with "<titulo>/"; the target is therefore
    // Programs/ and not the program's own folder.
    unpacked = Module_Zip::Extrair_Ficheiros(archive, "*.*", ProgramFiles::programsFolder(), true);
  }
  QFile::remove(archive);
  if (unpacked) {
    const QDateTime now = QDateTime::currentDateTime();
    // state() reads the modification time as the install date, which this makes the moment of
    // unpacking.
    FileTimes::setTimes(ProgramFiles::executable(titulo), now, now);
  }
  return unpacked;
}

Completion complete(const Download &download) {
  Completion c;
  c.reportedCount = reportDownload(download.id, download.downloads);
  c.unpacked = install(download.programa, download.titulo);
  // Read last, so that it reflects the outcome on disk. After a failed unpacking it can still say
  // installed, when an earlier copy is there.
  c.state = state(download.titulo);
  return c;
}

bool run(const QString &titulo) {
  const QString exe = ProgramFiles::executable(titulo);
  if (exe.isEmpty()) {
    return false;
  }
  // The real path must be the executable's own place: no link on the way.
  const QString programs = QFileInfo(ProgramFiles::programsFolder()).canonicalFilePath();
  const QFileInfo file(exe);
  // Programs/ is itself resolved first, so a link at or above it does no harm to the comparison; a
  // link below it makes the two paths differ. An empty canonical path means that Programs/ does
  // not exist.
  const bool usable = !programs.isEmpty() && !file.isSymLink() && file.isFile() &&
                      file.canonicalFilePath() == programs + '/' + titulo + '/' + titulo + ".exe";
  if (!usable) {
    showRunError(FileNotFound, QStringLiteral("File not found: ") + titulo + ".exe");
    return false;
  }
  QString error;
  if (!ProgramStart::start(file.canonicalFilePath(), {}, file.canonicalPath(), &error)) {
    showRunError(CannotStart, error);
    return false;
  }
  return true;
}

State remove(const QString &titulo) {
  const QString folder = ProgramFiles::programFolder(titulo);
  // An empty path must not reach the recursive removal.
  if (!folder.isEmpty()) {
    FolderTree::remove(folder);
  }
  // Asks the disk again, so an executable that could not be deleted is still reported as
  // installed.
  return state(titulo);
}

} // namespace ProgramInstall

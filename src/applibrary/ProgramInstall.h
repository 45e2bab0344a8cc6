#pragma once

#include "applibrary/ProgramRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Installing, running and removing a program of the catalogue. A program lives
// in Programs/<titulo>/ with its executable <titulo>.exe; its archive is
// downloaded to Programs/<programa> and unpacked there. A refused name (see
// ProgramFiles::isProgramName) is never installed and nothing acts on it.
namespace ProgramInstall {

struct State {
  bool installed = false; // Programs/<titulo>/ holds <titulo>.exe
  QDateTime installedAt;  // the executable's modification time, when installed
};
// The installed test.
State state(const QString &titulo);

// The text of an install date: the short date and the long time.
QString dateText(const QDateTime &when);

// One program download: what its completion acts on, taken when it starts, so
// that it holds whatever the pane or the list show meanwhile.
struct Download {
  QString programa;
  QString titulo;
  QString id;
  QString downloads;
  int row = -1; // the list row it was started from, -1 for the details pane

  QString address() const;     // the archive's address at the service
  QString destination() const; // Programs/<programa>
};
// A download of the record's program, with Programs/ made when missing; nothing
// when the archive or program name is refused.
std::optional<Download> prepare(const ProgramRecord &record, int row = -1);

// Reports one more download of a program to the service: nothing when the count
// is empty; otherwise sends its numeric value + 1 and returns that text. A
// failed request shows its failure message.
QString reportDownload(const QString &id, const QString &downloads);

// Unpacks Programs/<programa> into Programs/<titulo>/ (any entry elsewhere
// refuses the archive whole), deletes the archive either way, and stamps the
// executable's access and modification times with the moment of the install.
// True when the archive was unpacked.
bool install(const QString &programa, const QString &titulo);

struct Completion {
  QString reportedCount; // the count sent, empty when none was
  bool unpacked = false;
  State state; // the installed test afterwards
};
// A finished download: the report, then the installation.
Completion complete(const Download &download);

// Starts Programs/<titulo>/<titulo>.exe in its folder, without a shell and with
// no arguments: only a regular file (not a link) whose real path lies in that
// folder. A program that cannot start shows the error message. Nothing for a
// refused name.
bool run(const QString &titulo);

// Deletes Programs/<titulo> depth-first without following links, leaving what
// cannot be deleted; then the installed test.
State remove(const QString &titulo);

} // namespace ProgramInstall

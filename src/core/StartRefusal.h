#pragma once

#include <QString>
#include <QStringList>

// The boxes of a start that finds its files unfit, and its refusal. A start that cannot go on
// (settings it cannot read, write or put back, a library it cannot write) says so in one plain
// box that names the file or folder and says that the program closes, and the program ends with
// a failure.
namespace StartRefusal {

// A [Message] text in the language the settings name once they are fit
// (Module_Geral::Ficheiro_Propriedades set), else in the shipped language: the user's is not
// known while the settings cannot be read.
QString text(const char *key);

// One box: the text of what, the path, then the lines after.
void tell(const char *what, const QString &path, const QStringList &after = {});

// Refuses the start: tells what, the path, the lines why and that the program closes. From
// before the box shows refused() answers true, so that any end while it is open is a failure.
// Always false, for the caller to return.
bool refuse(const char *what, const QString &path, const QStringList &why = {});

// Whether this start was refused; a new start clears it.
bool refused();
void clear();

} // namespace StartRefusal

#pragma once

#include <QString>
#include <QStringList>

// Qt's own texts (the buttons and labels of the common file and folder dialogs) in
// the program's language, from the translations the system installs for Qt.
namespace Module_Geral {

// The Qt locales that speak a language of the program (a language file's name), in
// the order tried; none for English, Qt's own language, and for a name not known.
QStringList qtLocales(const QString &Lingua);

// Puts Qt's texts in the spoken language (spokenLanguage): the first of its locales
// whose translation is installed, else Qt's English. Runs at start and with every
// language refresh.
void loadQtLanguage(const QString &Lingua);

} // namespace Module_Geral

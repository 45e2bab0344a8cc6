#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Class_Dialog;

// The open-file dialog of the add-files action: the media types it offers, several
// files at once, starting in the folder of its last use.
namespace MediaFilesChooser {

// "Media files" and its 25 patterns.
QString filter();
// The dialog's flags: the path must exist, explorer style, several files.
inline constexpr long kFlags = 0x800 | 0x80000 | 0x200;

// Shows the dialog; the full paths chosen, in the dialog's order, or nothing when it
// was cancelled.
std::optional<QStringList> choose(Class_Dialog &dialog);

// For tests: answers in place of the dialog (which the answer receives prepared).
// Empty brings the dialog back.
using Answer = std::function<std::optional<QStringList>(Class_Dialog &dialog)>;
void setAnswer(Answer answer);

} // namespace MediaFilesChooser

#pragma once

#include <QString>

// What the version page's answer means for the update bar.
namespace UpdateVersion {

enum class Verdict {
  Ignore,      // the answer carries "HTTP Error": nothing is shown or changed
  Unavailable, // no usable answer, or no newer version
  Newer        // the service offers a newer version
};

// The program's own version as the service writes it: major, minor and revision
// one after the other ("003").
QString ownVersionText();

// Judges the service's answer: "HTTP Error" anywhere is ignored; a status other
// than 200 or an incomplete request is unavailable; the trimmed answer counts only
// as 1 to 9 digits (one number, compared with the own text as a number) or as
// three dotted numbers (compared part by part with major, minor and revision);
// anything else is unavailable too.
Verdict judge(const QString &text, long status, int readyState);

} // namespace UpdateVersion

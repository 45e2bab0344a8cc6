#pragma once

#include <QString>

// What the version page's answer means for the update bar.
namespace UpdateVersion {

enum class Verdict {
  HttpError,   // the answer carries "HTTP Error"
  NotAnswered, // a status other than 200, or an incomplete request
  NotAVersion, // a complete answer that holds no version
  NotNewer,    // a version, not newer than ours
  Newer        // the service offers a newer version
};

// The program's own version as the service writes it: major, minor and revision
// one after the other ("003").
QString ownVersionText();

// Judges the service's answer: "HTTP Error" anywhere first, then the status and
// completion; the trimmed answer counts only as 1 to 9 digits (one number,
// compared with the own text as a number) or as three dotted numbers (compared
// part by part with major, minor and revision).
Verdict judge(const QString &text, long status, int readyState);

// Only a real answer that holds a version is a finding; everything else is a
// check that did not happen.
inline bool isFinding(Verdict v) {
  return v == Verdict::Newer || v == Verdict::NotNewer;
}

} // namespace UpdateVersion

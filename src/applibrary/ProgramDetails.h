#pragma once

#include <QString>

// The details of one program: its counts as shown, the vote and the web site.
namespace ProgramDetails {

// The number at the start of a count's text (blanks before it skipped, a sign
// and a decimal part allowed); 0 for an empty or non-numeric text.
double countValue(const QString &count);
// The count's value + 1, as text.
QString raisedCount(const QString &count);

// The number of stars (0 to 5) of a vote count: one per 20 votes, 5 from 100.
int stars(const QString &votes);
// The skin picture of those stars, "Image_Estrelas_<n>".
QString starPicture(const QString &votes);

// "(<count> download)" when the count's value is 1, else "(<count> downloads)".
QString downloadsCaption(const QString &downloads);

// The thanks shown after an accepted vote.
QString voteThanks();

struct Vote {
  bool sent = false;     // a request went out
  bool accepted = false; // the service answered "sucesso"
  QString votes;         // the count to hold now: raised only when accepted
};
// Votes for a program: sends its vote count + 1 as the new total. Nothing when
// the id or the count is empty. An accepted vote shows the thanks; a failed
// request shows its failure message; a refused answer shows nothing.
Vote vote(const QString &id, const QString &votes);

// Opens the program's web site in the browser: only an http or https address.
// False when nothing was opened.
bool openSite(const QString &site);

} // namespace ProgramDetails

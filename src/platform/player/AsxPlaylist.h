#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// ASX playlists ("<ASX version=...><ENTRY><REF HREF=.../>...</ENTRY></ASX>"),
// read leniently: element and attribute names in any case, bare "&" in
// addresses, Latin-1 text.
struct AsxEntry {
  QString href; // resolved against the playlist's own address
  // Item attributes in document order: "Title", "Author", "Copyright",
  // "Abstract" from the elements, then every PARAM NAME/VALUE pair.
  QList<QPair<QString, QString>> attributes;
};

// True when the start of a response body is an ASX document.
bool looksLikeAsx(const QByteArray &head);

// The entries with a REF, in order. Empty with *error set when the text is not
// an ASX document.
QList<AsxEntry> parseAsx(const QByteArray &body, const QUrl &base, QString *error = nullptr);

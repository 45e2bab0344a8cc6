#pragma once

#include "platform/mail/Mail.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The text of a mail as it goes on the wire: RFC 5322 headers, a MIME
// text/plain body in UTF-8, quoted-printable, every line ended by CR LF.
namespace Mail::Text {

// An address this layer sends to: ASCII, one "@" with text on both sides, no
// blank, control character or any of <>()[],;:\" (so it can stand bare in the
// envelope and in angle brackets in a header).
bool isBareAddress(const QString &address);

// A header value kept on its line: CR, LF and every other control character
// become blanks.
QString oneLine(const QString &value);

// RFC 2047 encoded words ("=?UTF-8?B?...?="), each at most 75 characters, split
// between characters and joined by CR LF and a blank (a folded header line).
QByteArray encodedWords(const QString &text);

// A mailbox of a header: `Name <address>`, a quoted name where the name has
// other characters than letters, digits, blanks and !#$%&'*+-/=?^_`{|}~
// (`"a@b.pt" <a@b.pt>`), encoded words for a name beyond ASCII, or the bare
// address when the name is empty. The address must pass isBareAddress.
QByteArray mailbox(const Mailbox &box);

// The subject as written after "Subject: ": itself when plain ASCII and short,
// else encoded words.
QByteArray subject(const QString &text);

// The body in quoted-printable: a line break of the text (CR LF, CR or LF) is a
// CR LF of the encoding; lines are kept within 76 characters by soft breaks; a
// text that does not end with a line break ends with a soft break, so the
// decoded body ends exactly where the text does.
QByteArray quotedPrintable(const QString &body);

// The whole message: Date, Message-ID, From, To, Cc (when any), Subject, the
// MIME headers, a blank line and the body. Bcc is left out. Every address must
// pass isBareAddress.
QByteArray compose(const Message &message, const QDateTime &date, const QByteArray &messageId);

} // namespace Mail::Text

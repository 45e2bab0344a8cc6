#pragma once

#include <QByteArray>
#include <QString>

// The text of an answer from outside the program (a service page).
namespace AnswerText {

// The body decoded by its encoding: the charset of the content type when it names
// one, else the encoding of the body's XML declaration, else UTF-8 (a byte-order
// mark is dropped). ISO-8859-1, Latin-1 and Windows-1252 read as Windows-1252,
// any other name as UTF-8.
QString decode(const QByteArray &body, const QByteArray &contentType);

// UTF-8 bytes as text. A byte that does not belong to a well-formed sequence (a
// stray continuation byte, a cut or overlong sequence, a surrogate, a code point
// past U+10FFFF) becomes the lone surrogate U+DC00 + byte, so that the text still
// shows that its bytes were not UTF-8: QString::isValidUtf16 is false for it.
QString fromUtf8(const QByteArray &bytes);

} // namespace AnswerText

/*
 * Turns a Message into the bytes of a mail. compose writes the headers in a fixed order and then
 * the body, each value passing through the helper for its kind: mailbox, subject or
 * quotedPrintable. Names and subjects go through oneLine before a form is chosen for them (plain,
 * quoted or encoded words), so none can start a header of its own. Addresses are written as given;
 * checking them with isBareAddress is left to the caller.
 */
#include "platform/mail/MailText.h"

#include <QStringList>

#include <algorithm>

namespace Mail::Text {

namespace {

constexpr char crlf[] = "\r\n";

// The blank is in the set so that a name of several words needs no quotes. The full stop is not:
// "J. Silva" is written quoted.
bool isAtomText(QChar c) {
  static const QString others = QStringLiteral("!#$%&'*+-/=?^_`{|}~ ");
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         others.contains(c);
}

bool isAscii(const QString &text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7e) {
      return false;
    }
  }
  return true;
}

// Encoded words look like an encoding to a reader: text holding one is encoded.
bool needsWords(const QString &text, qsizetype longest) {
  // The length counts only for ASCII text, where one character is one byte. Long text goes into
  // encoded words because those can be folded.
  return !isAscii(text) || text.contains(QLatin1String("=?")) || text.size() > longest;
}

QByteArray joined(const QList<Mailbox> &boxes) {
  QByteArray out;
  for (const Mailbox &box : boxes) {
    if (!out.isEmpty()) {
      // Folds after the comma, so each further mailbox starts a line of its own.
      out += ",\r\n ";
    }
    out += mailbox(box);
  }
  return out;
}

} // namespace

bool isBareAddress(const QString &address) {
  static const QString forbidden = QStringLiteral("<>()[],;:\\\"");
  const qsizetype at = address.indexOf('@');
  // indexOf gives -1 without an "@" and 0 for a leading one; both fail the first test.
  if (at <= 0 || at == address.size() - 1 || address.indexOf('@', at + 1) >= 0) {
    return false;
  }
  for (const QChar c : address) {
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || forbidden.contains(c)) {
      return false;
    }
  }
  return true;
}

QString oneLine(const QString &value) {
  QString out = value;
  for (QChar &c : out) {
    // One blank for each character, so CR LF becomes two. Left in, it would end the header and let
    // the rest of the value pass for another.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = ' ';
    }
  }
  return out;
}

QByteArray encodedWords(const QString &text) {
  // 39 bytes make 52 base64 characters: a word of 64, a line within 78.
  constexpr qsizetype bytesPerWord = 39;
  QByteArray out;
  QByteArray chunk;
  const auto flush = [&] {
    if (!out.isEmpty()) {
      out += "\r\n ";
    }
    out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
    chunk.clear();
  };
  for (qsizetype i = 0; i < text.size();) {
    // One whole character (a surrogate pair stays together).
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QByteArray bytes = text.mid(i, length).toUtf8();
    // With 38 bytes held, a two-byte character would make 40, so the word is closed at 38 and the
    // character opens the next one.
    if (chunk.size() + bytes.size() > bytesPerWord) {
      flush();
    }
    chunk += bytes;
    i += length;
  }
  // Empty text still gives one word, with nothing encoded in it.
  if (!chunk.isEmpty() || out.isEmpty()) {
    flush();
  }
  return out;
}

QByteArray mailbox(const Mailbox &box) {
  const QString name = oneLine(box.name).trimmed();
  const QByteArray address = box.address.toLatin1();
  if (name.isEmpty()) {
    return address;
  }
  QByteArray phrase;
  if (needsWords(name, 60)) {
    phrase = encodedWords(name);
  } else if (std::all_of(name.begin(), name.end(), isAtomText)) {
    phrase = name.toLatin1();
  } else {
    QString quoted = name;
    // Backslashes go first; the other way round, the backslash put before a quote would be doubled
    // and the quote would end the string early.
    quoted.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\""));
    phrase = '"' + quoted.toLatin1() + '"';
  }
  return phrase + " <" + address + '>';
}

QByteArray subject(const QString &text) {
  const QString line = oneLine(text);
  // "Subject: " and the text within 78 characters.
  return needsWords(line, 69) ? encodedWords(line) : line.toLatin1();
}

QByteArray quotedPrintable(const QString &body) {
  QString text = body;
  // CR LF must be replaced before the lone CR, or it would count as two line breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
  const QStringList lines = text.split('\n');
  QByteArray out;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QByteArray line = lines[n].toUtf8();
    qsizetype column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
      const auto b = static_cast<unsigned char>(line[i]);
      const bool last = i == line.size() - 1;
      QByteArray token;
      // A blank or tab at the end of a line is encoded (=20, =09), since mail systems may strip it
      // there.
      if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last)) {
        token = QByteArray(1, static_cast<char>(b));
      } else {
        token = '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
      }
      // Column 75 is the last for text, which leaves the 76th for the "=" of the soft break. An
      // escape moves whole: at column 73 its three characters would reach 76, so it starts the
      // next line.
      if (column + token.size() > 75) {
        out += "=\r\n";
        column = 0;
      }
      out += token;
      column += token.size();
    }
    // "a" and a line break split into "a" and an empty last line, which adds nothing; "a" alone is
    // written as "a=" and CR LF.
    if (n + 1 < lines.size()) {
      out += crlf;
    } else if (!line.isEmpty()) {
      out += "=\r\n";
    }
  }
  return out;
}

// messageId comes without angle brackets; they are added here.
QByteArray compose(const Message &message, const QDateTime &date, const QByteArray &messageId) {
  QByteArray out;
  const auto header = [&](const char *name, const QByteArray &value) {
    out += name;
    out += value.isEmpty() ? ":" : ": ";
    out += value;
    out += crlf;
  };
  header("Date", date.toString(Qt::RFC2822Date).toLatin1());
  header("Message-ID", '<' + messageId + '>');
  header("From", mailbox(message.from));
  header("To", joined(message.to));
  if (!message.cc.isEmpty()) {
    header("Cc", joined(message.cc));
  }
  header("Subject", subject(message.subject));
  header("MIME-Version", "1.0");
  header("Content-Type", "text/plain; charset=UTF-8");
  header("Content-Transfer-Encoding", "quoted-printable");
  out += crlf;
  out += quotedPrintable(message.body);
  return out;
}

} // namespace Mail::Text

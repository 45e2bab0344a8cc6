/*
 * Recognises ASX playlists and turns them into a list of entries, each with one resolved address
 * and its attributes. The parser first repairs the text, in order: byte order mark off, bytes to
 * UTF-8, stray ampersands escaped, XML declaration removed. Only then does pugixml, a strict XML
 * parser, see it. Element and attribute names are matched through two case-blind helpers, since
 * pugixml's own lookups by name are case-sensitive.
 */
#include "platform/player/AsxPlaylist.h"

#include "platform/player/StreamText.h"

#include <QRegularExpression>

#include <pugixml.hpp>

namespace {

bool nameIs(const pugi::xml_node &n, const char *name) {
  return QString::fromUtf8(n.name()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString attributeOf(const pugi::xml_node &n, const char *name) {
  for (const pugi::xml_attribute a : n.attributes()) {
    if (QString::fromUtf8(a.name()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
      return QString::fromUtf8(a.value());
    }
  }
  return {};
}

QString textOf(const pugi::xml_node &n) {
  return QString::fromUtf8(n.child_value()).trimmed();
}

// Escapes each "&" that does not start an entity, as hand-written playlists
// often carry raw query strings.
QByteArray escapeBareAmpersands(const QByteArray &in) {
  static const QRegularExpression entity(
      QStringLiteral("^&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
  QByteArray out;
  out.reserve(in.size() + 16);
  // The text "?a=1&b=2" becomes "?a=1&amp;b=2", because no semicolon ends the name after "&b"; an
  // existing "&amp;" passes unchanged.
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '&') {
      // Twelve bytes hold the ampersand, up to ten characters and the semicolon; anything longer
      // counts as bare and is escaped.
      const QString ahead = QString::fromLatin1(in.mid(i, 12));
      if (!entity.match(ahead).hasMatch()) {
        out += "&amp;";
        continue;
      }
    }
    out += in[i];
  }
  return out;
}

} // namespace

bool looksLikeAsx(const QByteArray &head) {
  QByteArray h = head.left(4096);
  if (h.startsWith("\xEF\xBB\xBF")) {
    h = h.mid(3);
  }
  h = h.trimmed().toLower();
  if (h.startsWith("<asx")) {
    return true;
  }
  // A declaration or comment may come first.
  if (h.startsWith("<?xml") || h.startsWith("<!--")) {
    // After such an opening, the tag may stand anywhere in the 4096 bytes examined.
    return h.contains("<asx");
  }
  return false;
}

QList<AsxEntry> parseAsx(const QByteArray &body, const QUrl &base, QString *error) {
  QList<AsxEntry> entries;
  QByteArray text = body;
  if (text.startsWith("\xEF\xBB\xBF")) {
    text = text.mid(3);
  }
  // Must come before fromUtf8 below, which would turn invalid bytes into replacement characters.
  if (!StreamText::isValidUtf8(text)) {
    text = StreamText::decode(text).toUtf8();
  }
  text = escapeBareAmpersands(text);
  // Drop any declared encoding: the bytes are UTF-8 by now.
  static const QRegularExpression decl(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
  QString s = QString::fromUtf8(text);
  s.remove(decl);
  text = s.toUtf8();

  pugi::xml_document doc;
  const pugi::xml_parse_result ok = doc.load_buffer(text.constData(), size_t(text.size()),
                                                    pugi::parse_default, pugi::encoding_utf8);
  pugi::xml_node root;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element && nameIs(n, "asx")) {
      root = n;
      break;
    }
  }
  // A parse error refuses the whole playlist, even when pugixml has built part of the tree with an
  // ASX root in it.
  if (!ok || !root) {
    if (error) {
      *error =
          ok ? QStringLiteral("Not an ASX playlist")
             : QStringLiteral("Unreadable playlist: %1").arg(QString::fromUtf8(ok.description()));
    }
    return entries;
  }
  for (pugi::xml_node e : root.children()) {
    if (e.type() != pugi::node_element || !nameIs(e, "entry")) {
      continue;
    }
    AsxEntry entry;
    QList<QPair<QString, QString>> params;
    for (pugi::xml_node c : e.children()) {
      if (c.type() != pugi::node_element) {
        continue;
      }
      if (nameIs(c, "ref")) {
        // The first REF with a non-empty address wins; later ones in the same entry are ignored.
        if (entry.href.isEmpty()) {
          const QString href = attributeOf(c, "href").trimmed();
          if (!href.isEmpty()) {
            // A relative "b.wmv" in a playlist at "/list/a.asx" becomes "/list/b.wmv" on the same
            // host.
            entry.href = base.resolved(QUrl(href)).toString();
          }
        }
      } else if (nameIs(c, "title")) {
        entry.attributes.append({QStringLiteral("Title"), textOf(c)});
      } else if (nameIs(c, "author")) {
        entry.attributes.append({QStringLiteral("Author"), textOf(c)});
      } else if (nameIs(c, "copyright")) {
        entry.attributes.append({QStringLiteral("Copyright"), textOf(c)});
      } else if (nameIs(c, "abstract")) {
        entry.attributes.append({QStringLiteral("Abstract"), textOf(c)});
      } else if (nameIs(c, "param")) {
        const QString name = attributeOf(c, "name");
        if (!name.isEmpty()) {
          params.append({name, attributeOf(c, "value")});
        }
      }
    }
    if (entry.href.isEmpty()) {
      continue;
    }
    // Collected apart and added last, so a PARAM written before TITLE still lands after it.
    entry.attributes += params;
    entries.append(entry);
  }
  if (entries.isEmpty() && error) {
    *error = QStringLiteral("Playlist has no entries");
  }
  return entries;
}

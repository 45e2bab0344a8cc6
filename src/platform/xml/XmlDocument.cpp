/*
 * Loads XML text into a pugixml tree and hands out Elements, which are bare pointers to nodes of
 * that tree. loadXML must succeed before selectNodes finds anything; from there name, text, child
 * and children read the tree directly. Loading again frees the old nodes, so Elements taken before
 * must not be used afterwards.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace Xml {

namespace {

// Undoes internal_object(); the const_cast is needed because Element keeps its node as a const
// void pointer.
pugi::xml_node nodeOf(const void *p) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct *>(const_cast<void *>(p)));
}

// The text of every descendant in document order, walked without recursion so
// that no depth of nesting can exhaust the stack.
void appendText(const pugi::xml_node &root, std::string &out) {
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      out += n.value();
    } else if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    // Climbs until a node has a next sibling. In <a>x<b>y</b>z</a> the walk takes x, goes down to
    // y, climbs to b and moves on to z, giving xyz. Stopping at root keeps text after the element
    // out of the result.
    while (n != root && !n.next_sibling()) {
      n = n.parent();
    }
    if (n == root) {
      break;
    }
    n = n.next_sibling();
  }
}

} // namespace

struct Document::Impl {
  pugi::xml_document doc;
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only destroy Impl where the type is complete.
Document::~Document() = default;

bool Document::loadXML(const QString &text) {
  // Cleared before any check, so a refused text never leaves the previous document selectable.
  impl_->doc.reset();
  loaded_ = false;
  // A lone surrogate stands for a byte that was not valid in the text's encoding.
  if (!text.isValidUtf16()) {
    return false;
  }
  const QByteArray utf8 = text.toUtf8();
  const pugi::xml_parse_result result =
      impl_->doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                             pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  if (!result) {
    impl_->doc.reset();
    return false;
  }
  // Exactly one root element, and no stray text beside it.
  int roots = 0;
  for (const pugi::xml_node &c : impl_->doc.children()) {
    // The XML declaration, kept as a node by parse_declaration, is neither element nor text and
    // does not count.
    if (c.type() == pugi::node_element) {
      ++roots;
    } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      roots = 2;
    }
  }
  if (roots != 1) {
    impl_->doc.reset();
    return false;
  }
  loaded_ = true;
  return true;
}

QList<Element> Document::selectNodes(const QString &path) const {
  QList<Element> out;
  if (!loaded_) {
    return out;
  }
  try {
    pugi::xpath_node_set set = impl_->doc.select_nodes(path.toUtf8().constData());
    // XPath results may come unsorted; selectSingleNode relies on this order when it takes the
    // first.
    set.sort();
    for (const pugi::xpath_node &n : set) {
      // Drops text nodes and attributes a path may select; for an attribute, node() is null.
      if (n.node().type() == pugi::node_element) {
        out << Element(n.node().internal_object());
      }
    }
  } catch (const pugi::xpath_exception &) {
    // pugixml throws for a path it can't parse and for one that yields no node set, such as
    // count(/a).
    out.clear();
  }
  return out;
}

Element Document::selectSingleNode(const QString &path) const {
  const QList<Element> all = selectNodes(path);
  return all.isEmpty() ? Element() : all.first();
}

QString Element::name() const {
  return node_ ? QString::fromUtf8(nodeOf(node_).name()) : QString();
}

QString Element::text() const {
  if (!node_) {
    return QString();
  }
  std::string out;
  appendText(nodeOf(node_), out);
  return QString::fromUtf8(out);
}

QList<Element> Element::children() const {
  QList<Element> out;
  if (node_) {
    for (const pugi::xml_node &c : nodeOf(node_).children()) {
      if (c.type() == pugi::node_element) {
        out << Element(c.internal_object());
      }
    }
  }
  return out;
}

Element Element::child(const QString &name) const {
  if (!node_) {
    return Element();
  }
  const pugi::xml_node c = nodeOf(node_).child(name.toUtf8().constData());
  return c ? Element(c.internal_object()) : Element();
}

} // namespace Xml

#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace Xml {

// One element of a parsed document; valid while its document lives.
class Element {
public:
  Element() = default;
  bool isNull() const { return node_ == nullptr; }
  QString name() const;
  // The whole text of the element (the text of every descendant, in order).
  QString text() const;
  // The first child element of that name, or a null element.
  Element child(const QString &name) const;
  bool hasChild(const QString &name) const { return !child(name).isNull(); }
  // The child elements, in document order.
  QList<Element> children() const;
  // The text of the named child; the empty text when there is none.
  QString childText(const QString &name) const { return child(name).text(); }

private:
  friend class Document;
  explicit Element(const void *node) : node_(node) {}
  const void *node_ = nullptr;
};

// An XML document parsed from text, in the manner of a DOMDocument: loadXML, then
// elements selected by a path such as "/pesquisa/resultado".
class Document {
public:
  Document();
  ~Document();
  Document(const Document &) = delete;
  Document &operator=(const Document &) = delete;

  // False when the text is not a well-formed document with one root element, or
  // holds a lone surrogate (a byte that was not valid in its encoding); the
  // document is then empty.
  bool loadXML(const QString &text);
  bool isLoaded() const { return loaded_; }
  // Every element the path selects, in document order; none for a bad path.
  QList<Element> selectNodes(const QString &path) const;
  // The first element the path selects, or a null element.
  Element selectSingleNode(const QString &path) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool loaded_ = false;
};

} // namespace Xml

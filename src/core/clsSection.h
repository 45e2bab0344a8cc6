#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <list>
#include <utility>
#include <vector>

// One section of an INI document: its name and an ordered list of key = value
// items. Keys are found without regard to case; a key that is empty or made only
// of blanks is never found.
class clsSection {
public:
  using Item_t = std::pair<QString, QString>;

  QString Key() const { return key_; }
  void setKey(const QString &sNewValue) { key_ = sNewValue; }

  // False, and nothing changes, for an empty key; else replaces any item of that
  // key by (sKey, sValue) at the end. False also when the lists refuse the key (a
  // key made only of blanks set a second time).
  bool Add(const QString &sKey, const QString &sValue);
  int Count() const;
  // Item vntIndex (1..Count) as key "=" value; throws std::out_of_range otherwise.
  QString DataLine(int vntIndex) const;
  bool Exists(const QString &sKey) const;
  void Remove(const QString &sKey);
  // Removes every item; Key stays.
  void Clear();
  // The value, or "" when the key is not found.
  QString Item(const QString &sKey) const;
  // Replaces any item of that key by (sKey, sValue) at the end; false when the lists
  // refuse the key (see Add).
  bool setItem(const QString &sKey, const QString &sValue);
  QStringList ItemKeys() const;
  QString Value(const QString &sKey, const QString &sDefault) const;

  // The items in order.
  const std::list<Item_t> &Items() const;

  // setItem for a document being read: the same result once the section is next
  // used. A long section read this way and then only walked or asked for a few keys
  // never builds its index of keys.
  bool setItemLater(QString &&sKey, QString &&sValue);

private:
  using Iterator = std::list<Item_t>::iterator;
  bool append(const QString &sKey, const QString &sValue);
  // Drops the items that a later item of the same key replaces.
  void settlePending() const;
  // Settles the items and makes the index whole.
  void buildIndex() const;
  // The item of a key (already lower-cased), or the end of the list.
  Iterator find(const QString &lower) const;

  QString key_;
  mutable std::list<Item_t> items_;
  // Items from firstPending_ on, pending_ of them, still to be settled, with the
  // hashes of their lower-cased keys taken as they came.
  mutable qsizetype pending_ = 0;
  mutable Iterator firstPending_;
  mutable std::vector<std::pair<size_t, Iterator>> pendingKeys_;
  // Lower-cased key -> item, for every settled item (blank keys included) while
  // indexed_; lookups without the index walk the list, a few times only.
  mutable QHash<QString, Iterator> index_;
  mutable bool indexed_ = true;
  mutable int walks_ = 0;
};

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <list>
#include <utility>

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
  int Count() const { return int(items_.size()); }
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
  const std::list<Item_t> &Items() const { return items_; }

private:
  bool append(const QString &sKey, const QString &sValue);

  QString key_;
  std::list<Item_t> items_;
  // Lower-cased key -> item, for every item (blank keys included).
  QHash<QString, std::list<Item_t>::iterator> index_;
};

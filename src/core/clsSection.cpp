/*
 * Holds a section's items twice over: a list keeps their order and a hash maps each lower-cased
 * key to its place in that list. Every change has to touch both, or the hash would point at an
 * erased item. A list serves because erasing one item leaves the iterators to the others valid.
 */
#include "core/clsSection.h"

#include <stdexcept>

namespace {
// Only blanks count: a key of blanks alone is never found.
bool blank(const QString &s) {
  // An empty text passes the loop untested and so counts as blank too.
  for (const QChar c : s) {
    if (c != u' ') {
      return false;
    }
  }
  return true;
}
} // namespace

bool clsSection::append(const QString &sKey, const QString &sValue) {
  const QString lower = sKey.toLower();
  if (index_.contains(lower)) {
    return false;
  }
  items_.emplace_back(sKey, sValue);
  index_.insert(lower, std::prev(items_.end()));
  return true;
}

bool clsSection::Add(const QString &sKey, const QString &sValue) {
  if (sKey.isEmpty()) {
    return false;
  }
  // Remove passes over a blank key, so a second "  " is still in the index and append refuses it.
  // Any other key loses its old item here and moves to the end.
  Remove(sKey);
  return append(sKey, sValue);
}

QString clsSection::DataLine(int vntIndex) const {
  if (vntIndex < 1 || vntIndex > Count()) {
    throw std::out_of_range("clsSection::DataLine");
  }
  auto it = items_.begin();
  std::advance(it, vntIndex - 1);
  return it->first + u'=' + it->second;
}

bool clsSection::Exists(const QString &sKey) const {
  if (blank(sKey)) {
    return false;
  }
  return index_.contains(sKey.toLower());
}

void clsSection::Remove(const QString &sKey) {
  if (!Exists(sKey)) {
    return;
  }
  const auto found = index_.find(sKey.toLower());
  // The item goes first, while the index entry still holds the iterator to it.
  items_.erase(found.value());
  index_.erase(found);
}

void clsSection::Clear() {
  items_.clear();
  index_.clear();
}

QString clsSection::Item(const QString &sKey) const {
  return Value(sKey, QString());
}

bool clsSection::setItem(const QString &sKey, const QString &sValue) {
  const QString lower = sKey.toLower();
  const auto found = index_.find(lower);
  if (found != index_.end()) {
    if (blank(sKey)) {
      return false; // never found, so never replaced: the lists refuse it
    }
    items_.erase(found.value());
    index_.erase(found);
  }
  // The new item takes the spelling of sKey: setting "NAME" over "name" leaves one item, "NAME",
  // at the end.
  items_.emplace_back(sKey, sValue);
  index_.insert(lower, std::prev(items_.end()));
  return true;
}

QStringList clsSection::ItemKeys() const {
  QStringList keys;
  keys.reserve(Count());
  for (const Item_t &item : items_) {
    keys << item.first;
  }
  return keys;
}

QString clsSection::Value(const QString &sKey, const QString &sDefault) const {
  if (blank(sKey)) {
    return sDefault;
  }
  const auto found = index_.constFind(sKey.toLower());
  return found == index_.constEnd() ? sDefault : found.value()->second;
}

#include "core/clsSection.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Lookups that walk an unindexed list before its index is built.
constexpr int kWalks = 4;

// Only blanks count: a key of blanks alone is never found.
bool blank(const QString &s) {
  for (const QChar c : s) {
    if (c != u' ') {
      return false;
    }
  }
  return true;
}

// The key as the index holds it; no new string for a key already in lower case.
QString lowerKey(const QString &key) {
  for (const QChar c : key) {
    if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) {
      return key.toLower();
    }
  }
  return key;
}

// Whether the key lower-cased is lower; no new string for a key of plain letters.
bool sameKey(const QString &key, const QString &lower) {
  const bool sameSize = key.size() == lower.size();
  for (qsizetype i = 0; i < key.size(); ++i) {
    const char16_t c = key[i].unicode();
    if (c >= 0x80) {
      return key.toLower() == lower;
    }
    if (sameSize && (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != lower[i].unicode()) {
      return false; // the characters before a non-ASCII one keep their places
    }
  }
  return sameSize;
}

} // namespace

void clsSection::settlePending() const {
  if (pending_ == 0) {
    return;
  }
  const qsizetype settled = qsizetype(items_.size()) - pending_;
  pending_ = 0;
  std::vector<std::pair<size_t, Iterator>> pendingKeys;
  pendingKeys.swap(pendingKeys_);
  if (indexed_ && settled > 0) {
    // As setItem one by one: a later item of a key takes the earlier one's place.
    index_.reserve(index_.size() + qsizetype(items_.size()) - settled);
    for (auto it = firstPending_; it != items_.end(); ++it) {
      const qsizetype before = index_.size();
      auto &slot = index_[lowerKey(it->first)];
      if (index_.size() == before) {
        items_.erase(slot);
      }
      slot = it;
    }
    return;
  }
  // The same without an index: of the items of one key, the last one stays where it
  // is, which is where setItem one by one would have put it.
  index_.clear();
  indexed_ = false;
  walks_ = 0;
  std::vector<std::pair<size_t, Iterator>> keys;
  keys.reserve(size_t(settled) + pendingKeys.size());
  for (auto it = items_.begin(); it != firstPending_ && keys.size() < size_t(settled); ++it) {
    keys.emplace_back(qHash(lowerKey(it->first)), it);
  }
  keys.insert(keys.end(), pendingKeys.begin(), pendingKeys.end());
  // By hash, then by place in the list.
  std::vector<std::pair<size_t, std::uint32_t>> order;
  order.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    order.emplace_back(keys[i].first, std::uint32_t(i));
  }
  std::sort(order.begin(), order.end());
  std::vector<Iterator> replaced;
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && order[end].first == order[run].first) {
      ++end;
    }
    for (size_t i = run; i + 1 < end; ++i) {
      const Iterator earlier = keys[order[i].second].second;
      const QString lower = lowerKey(earlier->first);
      for (size_t j = i + 1; j < end; ++j) {
        if (sameKey(keys[order[j].second].second->first, lower)) {
          replaced.push_back(earlier);
          break;
        }
      }
    }
    run = end;
  }
  for (const Iterator &it : replaced) {
    items_.erase(it);
  }
}

void clsSection::buildIndex() const {
  settlePending();
  if (indexed_) {
    return;
  }
  index_.reserve(qsizetype(items_.size()));
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    index_.insert(lowerKey(it->first), it);
  }
  indexed_ = true;
}

clsSection::Iterator clsSection::find(const QString &lower) const {
  settlePending();
  if (!indexed_ && walks_ < kWalks) {
    ++walks_;
    return std::find_if(items_.begin(), items_.end(),
                        [&](const Item_t &item) { return sameKey(item.first, lower); });
  }
  buildIndex();
  const auto found = index_.constFind(lower);
  return found == index_.constEnd() ? items_.end() : found.value();
}

bool clsSection::setItemLater(QString &&sKey, QString &&sValue) {
  if (blank(sKey)) {
    return setItem(sKey, sValue); // may be refused
  }
  const size_t hash = qHash(lowerKey(sKey));
  items_.emplace_back(std::move(sKey), std::move(sValue));
  const Iterator item = std::prev(items_.end());
  if (pending_++ == 0) {
    firstPending_ = item;
  }
  pendingKeys_.emplace_back(hash, item);
  return true;
}

int clsSection::Count() const {
  settlePending();
  return int(items_.size());
}

const std::list<clsSection::Item_t> &clsSection::Items() const {
  settlePending();
  return items_;
}

bool clsSection::append(const QString &sKey, const QString &sValue) {
  buildIndex();
  const QString lower = lowerKey(sKey);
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
  return find(lowerKey(sKey)) != items_.end();
}

void clsSection::Remove(const QString &sKey) {
  if (!Exists(sKey)) {
    return;
  }
  buildIndex();
  const auto found = index_.find(lowerKey(sKey));
  items_.erase(found.value());
  index_.erase(found);
}

void clsSection::Clear() {
  items_.clear();
  index_.clear();
  pending_ = 0;
  pendingKeys_.clear();
  indexed_ = true;
  walks_ = 0;
}

QString clsSection::Item(const QString &sKey) const {
  return Value(sKey, QString());
}

bool clsSection::setItem(const QString &sKey, const QString &sValue) {
  buildIndex();
  const QString lower = lowerKey(sKey);
  const qsizetype before = index_.size();
  auto &slot = index_[lower];
  if (index_.size() == before) {
    if (blank(sKey)) {
      return false; // never found, so never replaced: the lists refuse it
    }
    items_.erase(slot);
  }
  items_.emplace_back(sKey, sValue);
  slot = std::prev(items_.end());
  return true;
}

QStringList clsSection::ItemKeys() const {
  settlePending();
  QStringList keys;
  keys.reserve(qsizetype(items_.size()));
  for (const Item_t &item : items_) {
    keys << item.first;
  }
  return keys;
}

QString clsSection::Value(const QString &sKey, const QString &sDefault) const {
  if (blank(sKey)) {
    return sDefault;
  }
  const Iterator found = find(lowerKey(sKey));
  return found == items_.end() ? sDefault : found->second;
}

#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

// A control array: controls of one kind under one name, told apart by index.
// Load makes a new member (hidden, as the runtime does), named "Name(k)"; each
// member gets the wiring given at construction, so its events reach the window
// with its index. Members may sit in different containers.
template <class T> class ControlArray {
public:
  using Wire = std::function<void(T *control, int index)>;

  ControlArray(QWidget *parent, QString name, Wire wire = {})
      : parent_(parent), name_(std::move(name)), wire_(std::move(wire)) {}

  // Gives every member, those there now and those loaded later, this wiring.
  void setWire(Wire wire) {
    wire_ = std::move(wire);
    if (wire_) {
      for (auto &[index, c] : items_) {
        if (c) {
          wire_(c, index);
        }
      }
    }
  }

  T *Load(int index) { return Load(index, parent_); }
  // Makes the member in the given container.
  T *Load(int index, QWidget *parent) {
    if (auto it = items_.find(index); it != items_.end() && it->second) {
      return it->second;
    }
    T *c = new T(parent, name_ + '(' + QString::number(index) + ')');
    c->setProperty("Index", index);
    c->hide();
    items_[index] = c;
    if (wire_) {
      wire_(c, index);
    }
    return c;
  }
  void Unload(int index) {
    if (auto it = items_.find(index); it != items_.end()) {
      if (it->second) {
        it->second->deleteLater();
      }
      items_.erase(it);
    }
  }
  void Clear() {
    while (!items_.empty()) {
      Unload(items_.begin()->first);
    }
  }
  bool exists(int index) const {
    auto it = items_.find(index);
    return it != items_.end() && it->second;
  }
  T *operator()(int index) const {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second.data();
  }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  QString Name() const { return name_; }

private:
  QWidget *parent_;
  QString name_;
  Wire wire_;
  std::map<int, QPointer<T>> items_;
};

/*
 * Keeps the selected index on the same text while items are added before it.
 */
#include "platform/forms/ListBox.h"

ListBox::ListBox(QWidget *parent, const QString &name) : Control(parent, name) {}

bool ListBox::AddItem(const QString &item, int index) {
  if (index < 0) {
    items_.append(item);
    return true;
  }
  if (index > items_.size()) {
    return false;
  }
  items_.insert(index, item);
  // With item 2 selected, inserting at 2 or lower moves that text to 3.
  if (index_ >= index) {
    ++index_;
  }
  return true;
}

void ListBox::Clear() {
  items_.clear();
  index_ = -1;
}

bool ListBox::setListIndex(int index) {
  if (index < -1 || index >= items_.size()) {
    return false;
  }
  index_ = index;
  return true;
}

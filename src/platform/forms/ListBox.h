#pragma once

#include "platform/forms/Control.h"

#include <QStringList>

// A list box used as a hidden list of texts: items in order, one of them selected
// (ListIndex, -1 when none). Indexes outside the list read as empty and are refused.
class ListBox : public Control {
  Q_OBJECT
public:
  explicit ListBox(QWidget *parent = nullptr, const QString &name = {});

  // Adds an item at the end, or before index (0..ListCount).
  bool AddItem(const QString &item, int index = -1);
  // Empties the list; nothing is selected afterwards.
  void Clear();
  int ListCount() const { return int(items_.size()); }
  QString List(int index) const { return items_.value(index); }
  int ListIndex() const { return index_; }
  bool setListIndex(int index);

private:
  QStringList items_;
  int index_ = -1;
};

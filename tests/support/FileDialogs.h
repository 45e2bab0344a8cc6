#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

// Working the common file dialogs from a test: they are modal, so the test acts on
// the dialog from a timer once it is open.

// Runs the action on the file dialog as soon as it is open.
inline void whenDialogOpens(std::function<void(QFileDialog *)> action) {
  auto *timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      action(d);
    }
  });
  timer->start();
}

// Chooses the names (in this order) in the open dialog's file-name box.
inline void choose(QFileDialog *d, const QStringList &names) {
  auto *edit = d->findChild<QLineEdit *>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  if (names.size() == 1) {
    edit->setText(names.first());
  } else {
    edit->setText('"' + names.join("\" \"") + '"');
  }
  static_cast<QDialog *>(d)->accept();
}

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

namespace {

class Form_Teste : public FormOf<Form_Teste> {
public:
  static inline int loads = 0;
  static inline int unloads = 0;
  static inline bool refuse = false;

protected:
  void Form_Load() override { ++loads; }
  void Form_Unload(int &Cancel) override {
    ++unloads;
    Cancel = refuse ? 1 : 0;
  }
};

TEST(Forms, CreatedAndLoadedOnFirstUseKeptWhileHiddenNewAfterUnload) {
  Form_Teste::loads = 0;
  EXPECT_FALSE(Form_Teste::exists());
  Form_Teste *first = Form_Teste::instance();
  EXPECT_EQ(Form_Teste::loads, 1);
  EXPECT_EQ(Form_Teste::instance(), first);
  first->Show();
  first->Hide();
  EXPECT_EQ(Form_Teste::instance(), first);
  EXPECT_EQ(Form_Teste::loads, 1);
  EXPECT_TRUE(Form::loadedForms().contains(first));

  EXPECT_TRUE(first->Unload());
  EXPECT_FALSE(Form_Teste::exists());
  EXPECT_FALSE(Form::loadedForms().contains(first));
  Form_Teste::instance();
  EXPECT_EQ(Form_Teste::loads, 2);
  Form_Teste::instance()->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, UnloadCanBeCancelled) {
  Form_Teste::refuse = true;
  Form_Teste *f = Form_Teste::instance();
  EXPECT_FALSE(f->Unload());
  EXPECT_TRUE(Form_Teste::exists());
  Form_Teste::refuse = false;
  EXPECT_TRUE(f->Unload());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, ModalShowReturnsWhenTheWindowUnloads) {
  Form_Teste *f = Form_Teste::instance();
  QTimer::singleShot(20, f, [f] { f->Unload(); });
  f->Show(Form::Modal);
  EXPECT_FALSE(Form_Teste::exists());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, ModalShowReturnsWhenTheWindowHides) {
  Form_Teste *f = Form_Teste::instance();
  QTimer::singleShot(20, f, [f] { f->Hide(); });
  f->Show(Form::Modal);
  EXPECT_TRUE(Form_Teste::exists());
  EXPECT_TRUE(f->isHidden());
  f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, EndingWithoutARunningLoopLeavesLaterModalShowsWorking) {
  Form_Teste::instance();
  Form::End();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form_Teste::exists());
  Form_Teste *f = Form_Teste::instance();
  bool shown = false;
  QTimer::singleShot(50, f, [f, &shown] {
    shown = f->isVisible();
    f->Unload();
  });
  f->Show(Form::Modal);
  EXPECT_TRUE(shown) << "the modal show returned before the window was used";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, GeometryInTwips) {
  EXPECT_EQ(Twips::perPixelX(), 15); // the offscreen screen has 96 dots per inch
  Form_Teste *f = Form_Teste::instance();
  f->Move(150, 300, 3000, 1500);
  EXPECT_EQ(f->pos(), QPoint(10, 20));
  EXPECT_EQ(f->ScaleWidth(), 200);
  EXPECT_EQ(f->ScaleHeight(), 100);
  EXPECT_EQ(f->Width(), 3000);
  EXPECT_EQ(f->Left(), 150);
  f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Controls, PictureBoxKeepsItsPaintingUntilCls) {
  PictureBox box(nullptr, "Barra_Text_X");
  box.resize(40, 10);
  QPixmap red(4, 4);
  red.fill(Qt::red);
  box.PaintPicture(red, 0, 0, 40, 10);
  box.repaint();
  EXPECT_EQ(box.Image().toImage().pixelColor(20, 5), QColor(Qt::red));
  EXPECT_EQ(box.grab().toImage().pixelColor(39, 9), QColor(Qt::red));
  box.Cls();
  EXPECT_EQ(box.Image().toImage().pixelColor(20, 5).alpha(), 0);
}

TEST(Controls, AutoSizedLabelFollowsItsTextAndNamesItself) {
  QWidget parent;
  Label l(&parent, "Label_Titulo");
  l.setAutoSize(true);
  l.setCaption("short");
  const int narrow = l.width();
  l.setCaption("a much longer caption");
  EXPECT_GT(l.width(), narrow);
  EXPECT_EQ(parent.findChild<QWidget *>("Label_Titulo"), &l);
}

TEST(Controls, ADoubleClickIsOneClickThenTheDoubleClick) {
  QWidget parent;
  Label l(&parent, "Label_Topico_Lista(0)");
  l.resize(50, 20);
  QStringList events;
  QObject::connect(&l, &Control::Click, [&] { events << "Click"; });
  QObject::connect(&l, &Control::DblClick, [&] { events << "DblClick"; });
  // The mouse's own sequence: press, release, double-click press, release.
  const QPointF at(10, 10);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent e(type, at, l.mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&l, &e);
  }
  EXPECT_EQ(events, (QStringList{"Click", "DblClick"}));
}

TEST(Controls, ControlArrayLoadsUnloadsAndWiresIndexes) {
  QWidget parent;
  std::vector<int> clicked;
  ControlArray<Label> labels(&parent, "Label_Topico", [&](Label *l, int i) {
    QObject::connect(l, &Control::Click, [&clicked, i] { clicked.push_back(i); });
  });
  labels.Load(0);
  labels.Load(3);
  EXPECT_EQ(labels.LBound(), 0);
  EXPECT_EQ(labels.UBound(), 3);
  EXPECT_EQ(labels.Count(), 2);
  EXPECT_EQ(labels.Load(3), labels(3));
  emit labels(3)->Click();
  EXPECT_EQ(clicked, std::vector<int>{3});
  labels.Unload(3);
  EXPECT_FALSE(labels.exists(3));
  EXPECT_EQ(labels.UBound(), 0);
}

TEST(Controls, TimerFiresOnlyWhileEnabledWithAnInterval) {
  Timer t(nullptr, "Timer_Posicao");
  int ticks = 0;
  QObject::connect(&t, &Timer::Tick, [&] { ++ticks; });
  t.setEnabled(true); // no interval yet
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 30) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(ticks, 0);
  t.setInterval(5);
  clock.restart();
  while (ticks == 0 && clock.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_GT(ticks, 0);
  t.setEnabled(false);
  const int stopped = ticks;
  clock.restart();
  while (clock.elapsed() < 30) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(ticks, stopped);
}

} // namespace

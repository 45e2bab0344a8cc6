/*
 * Exercises the window and control layer that sits on Qt: form lifetime, modal showing, twip
 * geometry, pictures, labels, text boxes, option groups, control arrays, timers and event pumping.
 * The form tests share one class whose static counters and refusal switch outlive a single test,
 * so a test that leaves the form loaded or refusing changes what the next one sees. Controls are
 * mostly driven by synthetic events sent straight to a widget, and drawing is judged by rendering
 * to an image and reading pixels. Where time matters, the test itself pumps events in a loop
 * bounded by a clock.
 */
#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DoEvents.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineFit.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"

#include "support/GlyphRows.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

namespace {

// Passing itself to FormOf gives the class its own instance() and exists(), so the tests reach one
// shared form by type instead of holding an object. The statics record what happens across
// successive instances, which members of the form could not do once it is destroyed.
class Form_Teste : public FormOf<Form_Teste> {
public:
  static inline int loads = 0;
  static inline int unloads = 0;
  static inline bool refuse = false;

protected:
  void Form_Load() override { ++loads; }
  // A nonzero Cancel keeps the form loaded. The counter rises before the decision, so refused
  // attempts count too.
  void Form_Unload(int &Cancel) override {
    ++unloads;
    Cancel = refuse ? 1 : 0;
  }
};

TEST(Forms, CreatedAndLoadedOnFirstUseKeptWhileHiddenNewAfterUnload) {
  // Statics carry over between tests, so the count starts from zero here, before instance()
  // triggers the first load.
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
  // Only the address is compared; the old form is not used through this pointer after its unload.
  EXPECT_FALSE(Form::loadedForms().contains(first));
  // Asking again after an unload builds a fresh form, which is why loads goes from 1 to 2, whereas
  // hiding and showing left it at 1.
  Form_Teste::instance();
  EXPECT_EQ(Form_Teste::loads, 2);
  Form_Teste::instance()->Unload();
  // No event loop runs between tests, so pending deferred deletions are delivered by hand before
  // the next test starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, UnloadCanBeCancelled) {
  Form_Teste::refuse = true;
  Form_Teste *f = Form_Teste::instance();
  EXPECT_FALSE(f->Unload());
  EXPECT_TRUE(Form_Teste::exists());
  // The switch must go back before the second Unload; otherwise the form would stay loaded and
  // leak into the tests that follow.
  Form_Teste::refuse = false;
  EXPECT_TRUE(f->Unload());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, ModalShowReturnsWhenTheWindowUnloads) {
  Form_Teste *f = Form_Teste::instance();
  // The timer has to be armed before the modal Show, because that call blocks and its nested loop
  // is what delivers the timer. Having f as context drops the callback if the form dies first.
  QTimer::singleShot(20, f, [f] { f->Unload(); });
  f->Show(Form::Modal);
  EXPECT_FALSE(Form_Teste::exists());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, ModalShowReturnsWhenTheWindowHides) {
  Form_Teste *f = Form_Teste::instance();
  QTimer::singleShot(20, f, [f] { f->Hide(); });
  f->Show(Form::Modal);
  // Hiding ends the modal wait but keeps the instance, unlike unloading, so the form still has to
  // be unloaded at the end.
  EXPECT_TRUE(Form_Teste::exists());
  EXPECT_TRUE(f->isHidden());
  f->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Forms, EndingWithoutARunningLoopLeavesLaterModalShowsWorking) {
  Form_Teste::instance();
  // End is called while no loop is running. The check is that this request does not linger and
  // make the next modal loop quit at once.
  Form::End();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form_Teste::exists());
  Form_Teste *f = Form_Teste::instance();
  // Turns true only if the modal loop lived long enough to run the 50 ms callback with the window
  // visible; an early return leaves it false.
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
  // At 15 twips per pixel, 150 and 300 become the position (10, 20), and 3000 by 1500 becomes 200
  // by 100 pixels. ScaleWidth and ScaleHeight answer in pixels here, while Width and Left answer
  // in twips.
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
  // The 4 by 4 picture is stretched over the whole 40 by 10 box, so the points sampled below, (20,
  // 5) and the last corner (39, 9), lie outside its original size and are red only if scaling
  // worked.
  box.PaintPicture(red, 0, 0, 40, 10);
  box.repaint();
  EXPECT_EQ(box.Image().toImage().pixelColor(20, 5), QColor(Qt::red));
  EXPECT_EQ(box.grab().toImage().pixelColor(39, 9), QColor(Qt::red));
  box.Cls();
  // Clearing leaves the stored image transparent, not filled with a colour, hence the test on
  // alpha.
  EXPECT_EQ(box.Image().toImage().pixelColor(20, 5).alpha(), 0);
}

TEST(Controls, AutoSizedLabelFollowsItsTextAndNamesItself) {
  // The parent is declared before its stack child so that the child is destroyed first and
  // detaches itself; in the reverse order the parent would try to delete an object on the stack.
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
    // The buttons argument is the state after the event: the left button is held on both kinds of
    // press and no longer on a release.
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent e(type, at, l.mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&l, &e);
  }
  // The second release must add no further Click.
  EXPECT_EQ(events, (QStringList{"Click", "DblClick"}));
}

// A line lower than its font (the window kit makes single-line boxes 10 pixels
// high) shows its letters whole: the top of the capitals and the tails of g, q, p, y.
TEST(Controls, ALineOfTextShowsWholeInABoxLowerThanItsFont) {
  const QString texto = QStringLiteral("Engqpy");
  QFont pontos;
  // At 96 dots per inch 8.25 points is 11 pixels (8.25 * 96 / 72), so this case matches the first
  // one but arrives through a point size.
  pontos.setPointSizeF(8.25);
  const struct {
    const char *caso;
    QFont letra;
    int altura;
  } casos[] = {
      {"11 px in 10",
       [] {
         QFont f;
         f.setPixelSize(11);
         return f;
       }(),
       10},
      {"12 px in 10",
       [] {
         QFont f;
         f.setPixelSize(12);
         return f;
       }(),
       10},
      {"16 px in 10",
       [] {
         QFont f;
         f.setPixelSize(16);
         return f;
       }(),
       10},
      {"8.25 pt in 10", pontos, 10},
      {"12 px in 13",
       [] {
         QFont f;
         f.setPixelSize(12);
         return f;
       }(),
       13},
      {"12 px in 16",
       [] {
         QFont f;
         f.setPixelSize(12);
         return f;
       }(),
       16},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    QWidget janela;
    TextBox caixa(&janela);
    caixa.setFont(c.letra);
    caixa.setGeometry(8, 8, 200, c.altura);
    caixa.setText(texto);
    const GlyphRows::Rows linhas = GlyphRows::of(GlyphRows::render(&caixa), Qt::white);
    // The rows of ink found must equal the full height of the same text in the font the editor
    // ended up with, so a clipped top or tail shows as a shortfall.
    EXPECT_EQ(linhas.count(), GlyphRows::wholeHeight(texto, caixa.editor()->font()));
    // a smaller size only when the letters need it, and no smaller than they need
    const int cheia = std::min(c.altura - 2, GlyphRows::wholeHeight(texto, c.letra));
    EXPECT_GE(linhas.count(), cheia);
    // When the requested font already fits the box, its size must be left alone.
    if (QFontMetrics(c.letra).height() <= c.altura) {
      EXPECT_EQ(QFontInfo(caixa.editor()->font()).pixelSize(), QFontInfo(c.letra).pixelSize());
    }

    Label rotulo(&janela);
    rotulo.setFont(c.letra);
    // An opaque white background gives the label the same backdrop as the text box, so ink can be
    // told apart in the same way.
    rotulo.setBackStyle(1);
    rotulo.setBackColor(Qt::white);
    rotulo.setGeometry(8, 8, 200, c.altura);
    rotulo.setCaption(texto);
    const GlyphRows::Rows tinta = GlyphRows::of(GlyphRows::render(&rotulo), Qt::white);
    // The label is held to the font that fitLine picks for this height, which ties its drawing to
    // the shared fitting rule.
    EXPECT_EQ(tinta.count(), GlyphRows::wholeHeight(texto, fitLine(c.letra, c.altura).font));
    EXPECT_GE(tinta.count(), cheia);
  }

  // A multi-line box keeps its font and shows its lines whole.
  QWidget janela;
  TextBox notas(&janela, "Text_Notas", true);
  QFont f;
  f.setPixelSize(12);
  notas.setFont(f);
  notas.setGeometry(8, 8, 349, 111);
  notas.setText(texto + "\n" + texto);
  const GlyphRows::Rows linhas = GlyphRows::of(GlyphRows::render(&notas), Qt::white);
  // The box is 111 high, so its rows run from 0 to 110. Ink on neither edge row means neither line
  // is cut off.
  EXPECT_GT(linhas.first, 0);
  EXPECT_LT(linhas.last, 110);
  EXPECT_GE(linhas.count(), 2 * GlyphRows::wholeHeight(texto, f));
}

// Every key typed in a text box is reported once, whether its editor uses it (a
// letter) or leaves it to the window (Enter in a single line).
TEST(Controls, ATextBoxReportsEachKeyOnce) {
  for (bool multiLine : {false, true}) {
    SCOPED_TRACE(multiLine);
    QWidget janela;
    TextBox caixa(&janela, "Text_Caixa", multiLine);
    QList<int> vistas;
    QObject::connect(&caixa, &Control::KeyDown, [&](int &KeyCode, int) { vistas << KeyCode; });
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F5}) {
      // The letter carries its text so the editor has something to insert; the other keys carry
      // none. The event goes to the inner editor, and one it ignores travels on to its parent,
      // which is where a key could be reported twice.
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_A ? "a" : "");
      QCoreApplication::sendEvent(caixa.editor(), &press);
    }
    EXPECT_EQ(vistas, (QList<int>{Keys::fromQt(Qt::Key_A), Keys::fromQt(Qt::Key_Return),
                                  Keys::fromQt(Qt::Key_Escape), Keys::fromQt(Qt::Key_F5)}));
  }
}

// The windows lay a picture as high as the check box over its box part: nothing of
// the style's own box may show beside it.
TEST(Controls, ACheckPictureAsHighAsTheCheckBoxCoversItsBox) {
  for (int altura : {13, 17}) {
    SCOPED_TRACE(altura);
    QWidget janela;
    janela.setAutoFillBackground(true);
    QPalette cores = janela.palette();
    // A known flat colour behind the controls lets any stray pixel of the check box's own drawing
    // stand out.
    cores.setColor(QPalette::Window, QColor(238, 238, 238));
    janela.setPalette(cores);
    janela.resize(200, 40);
    CheckBox caixa(&janela);
    caixa.setCaption("Wide enough");
    caixa.setGeometry(10, 10, 150, altura);
    // Created after the check box, so as a later sibling it is stacked above it and covers its
    // left end.
    PictureBox marca(&janela);
    marca.setBackColor(Qt::white);
    marca.setGeometry(10, 10, altura, altura);
    const QImage im = GlyphRows::render(&janela);
    // Scans the three columns just right of the picture, from four rows above it to four below.
    // With a height of 13 that is x 23 to 25 and y 6 to 26.
    for (int y = 6; y < 14 + altura; ++y) {
      for (int x = 10 + altura; x < 10 + altura + 3; ++x) {
        EXPECT_EQ(im.pixelColor(x, y), QColor(238, 238, 238)) << x << "," << y;
      }
    }
  }
}

TEST(Controls, ControlArrayLoadsUnloadsAndWiresIndexes) {
  QWidget parent;
  // Declared before the array because the connected handlers keep a reference to it. The index is
  // captured by value, since it must outlive the wiring call.
  std::vector<int> clicked;
  ControlArray<Label> labels(&parent, "Label_Topico", [&](Label *l, int i) {
    QObject::connect(l, &Control::Click, [&clicked, i] { clicked.push_back(i); });
  });
  labels.Load(0);
  // Indexes may leave gaps: with 0 and 3 loaded the upper bound is 3 but the count is 2.
  labels.Load(3);
  EXPECT_EQ(labels.LBound(), 0);
  EXPECT_EQ(labels.UBound(), 3);
  EXPECT_EQ(labels.Count(), 2);
  // Loading an index already in use hands back the existing label. Wiring it again would show
  // below as two entries for one click.
  EXPECT_EQ(labels.Load(3), labels(3));
  emit labels(3)->Click();
  EXPECT_EQ(clicked, std::vector<int>{3});
  labels.Unload(3);
  EXPECT_FALSE(labels.exists(3));
  // The upper bound falls to the highest index still loaded.
  EXPECT_EQ(labels.UBound(), 0);
}

TEST(Controls, TimerFiresOnlyWhileEnabledWithAnInterval) {
  Timer t(nullptr, "Timer_Posicao");
  int ticks = 0;
  QObject::connect(&t, &Timer::Tick, [&] { ++ticks; });
  t.setEnabled(true); // no interval yet
  QElapsedTimer clock;
  clock.start();
  // Timers fire only while events are processed, so the test pumps them itself for the length of
  // the wait.
  while (clock.elapsed() < 30) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(ticks, 0);
  t.setInterval(5);
  clock.restart();
  // Stops at the first tick; the two-second cap keeps a timer that never fires from hanging the
  // run.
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

// A paced timer waits as long as its pace says, never less than its interval
// and never more than a second; a nudge brings the next tick to one interval.
TEST(Controls, APacedTimerWaitsForItsPaceAndANudge) {
  struct Case {
    int pace;     // what the pace says
    int shortest; // the least gap between ticks
  } cases[] = {{-1, 20}, {5, 20}, {150, 150}, {5000, 1000}};
  for (const Case &c : cases) {
    Timer t;
    t.setInterval(20);
    t.setPace([&c] { return c.pace; });
    QElapsedTimer clock;
    QList<qint64> at;
    QObject::connect(&t, &Timer::Tick, [&] { at.append(clock.elapsed()); });
    // The clock starts before the timer is enabled, so the first reading covers the entire first
    // wait.
    clock.start();
    t.setEnabled(true);
    while (at.size() < 3 && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Stops the test here when ticks are missing, because the lines below index the list. Three
    // waits of a second fit well inside the ten-second limit.
    ASSERT_EQ(at.size(), 3) << c.pace;
    // One millisecond of slack allows for elapsed times being whole milliseconds.
    EXPECT_GE(at[0], c.shortest - 1) << c.pace;
    EXPECT_GE(at[1] - at[0], c.shortest - 1) << c.pace;
    EXPECT_GE(at[2] - at[1], c.shortest - 1) << c.pace;
  }
  Timer t;
  t.setInterval(20);
  t.setPace([] { return 1000; });
  int ticks = 0;
  QObject::connect(&t, &Timer::Tick, [&] { ++ticks; });
  t.setEnabled(true);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 50) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // The pace of 1000 governs even the first tick: 50 ms is past the 20 ms interval, yet nothing
  // has fired.
  EXPECT_EQ(ticks, 0);
  t.nudge();
  while (ticks == 0 && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(ticks, 1);
  // The clock still includes the 50 ms spent before the nudge. Under 700 ms is well short of the
  // second the pace alone would have taken, with room for a slow machine.
  EXPECT_LT(clock.elapsed(), 700) << "the nudged tick came one interval later, not a second";
}

TEST(Forms, DoEventsRunsPendingEventsOnATimeBudget) {
  int ran = 0;
  // A queued call runs only when events are processed, so ran shows whether DoEvents really pumped
  // the queue.
  const auto post = [&] {
    QMetaObject::invokeMethod(
        qApp, [&] { ++ran; }, Qt::QueuedConnection);
  };
  // Sleeping past the interval makes a pump due whatever ran earlier.
  QThread::msleep(kDoEventsInterval + 5);
  EXPECT_TRUE(DoEventsDue());
  QElapsedTimer clock;
  clock.start();
  post();
  EXPECT_TRUE(DoEvents());
  EXPECT_EQ(ran, 1);

  // Soon after, the next event waits for its turn.
  post();
  const bool ranAgain = DoEvents();
  // The claim holds only if the second call came within the interval. The clock began before the
  // first pump, so a reading below the interval proves it; on a slow machine the check is skipped.
  if (clock.elapsed() < kDoEventsInterval) {
    EXPECT_FALSE(ranAgain);
    EXPECT_EQ(ran, 1);
  }
  QThread::msleep(kDoEventsInterval + 5);
  EXPECT_TRUE(DoEventsDue());
  EXPECT_TRUE(DoEvents());
  // Still 2 on a slow machine, where the second event may already have run in the previous call.
  EXPECT_EQ(ran, 2);
}

TEST(Controls, OneOptionButtonOfAContainerIsChosenAndClickFollowsTheChoice) {
  QWidget frame;
  OptionButton sim(&frame, "Opcao_Sim");
  OptionButton nao(&frame, "Opcao_Nao");
  QStringList clicks;
  QObject::connect(&sim, &OptionButton::Click, [&] { clicks << "sim"; });
  QObject::connect(&nao, &OptionButton::Click, [&] { clicks << "nao"; });
  sim.setValue(true);
  // Choosing one option clears its sibling in the same parent, and the cleared one raises no
  // Click.
  nao.setValue(true);
  EXPECT_FALSE(sim.Value());
  EXPECT_TRUE(nao.Value());
  nao.setValue(true); // already chosen: no click
  EXPECT_EQ(clicks, QStringList({"sim", "nao"}));
}

// Tab and Shift+Tab stop at the chosen option of a group only, and at each while none is
// chosen; the arrow keys move to the other option and choose it.
TEST(Controls, AnOptionGroupIsOneTabStopItsChosenOption) {
  QWidget window;
  // The window owns these widgets. Their creation order is the tab order the expectations rely on:
  // before, sim, nao, after.
  auto *before = new QLineEdit(&window);
  auto *sim = new OptionButton(&window, "Opcao_Sim");
  auto *nao = new OptionButton(&window, "Opcao_Nao");
  auto *after = new QLineEdit(&window);
  before->setGeometry(0, 0, 80, 20);
  sim->setGeometry(0, 30, 80, 20);
  nao->setGeometry(100, 30, 80, 20);
  after->setGeometry(0, 60, 80, 20);
  window.show();
  // Keys are sent to whatever widget has the focus, and there is none until a window of the
  // application is active.
  QApplication::setActiveWindow(&window);
  const auto press = [](int key) {
    // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier set.
    QKeyEvent e(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
    return QApplication::focusWidget();
  };
  // Returns the widgets reached by three presses in a row, starting from the given one.
  const auto stops = [&](QWidget *from, int key) {
    from->setFocus();
    QList<QWidget *> reached;
    for (int i = 0; i < 3; ++i) {
      reached << press(key);
    }
    return reached;
  };
  EXPECT_EQ(stops(before, Qt::Key_Tab), QList<QWidget *>({sim, nao, after})) << "none chosen";
  nao->setValue(true);
  // With nao chosen, sim is skipped, so the third press already wraps round to the first field.
  EXPECT_EQ(stops(before, Qt::Key_Tab), QList<QWidget *>({nao, after, before}));
  EXPECT_EQ(stops(after, Qt::Key_Backtab), QList<QWidget *>({nao, before, after}));
  EXPECT_TRUE(nao->Value()) << "Tab chooses nothing";

  // Connected only now, after nao was chosen by code, so the list holds just the choices made with
  // the arrow keys.
  QStringList clicks;
  QObject::connect(sim, &OptionButton::Click, [&] { clicks << "sim"; });
  QObject::connect(nao, &OptionButton::Click, [&] { clicks << "nao"; });
  nao->setFocus();
  EXPECT_EQ(press(Qt::Key_Left), sim);
  EXPECT_TRUE(sim->Value());
  // The group's tab stop moves with the choice: now nao is the one skipped.
  EXPECT_EQ(stops(before, Qt::Key_Tab), QList<QWidget *>({sim, after, before}));
  sim->setFocus();
  EXPECT_EQ(press(Qt::Key_Right), nao);
  EXPECT_TRUE(nao->Value());
  EXPECT_EQ(clicks, QStringList({"sim", "nao"}));
}

} // namespace

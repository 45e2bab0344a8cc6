// Entering and leaving the controls of a window, as Qt's own focus moves them: another
// window made active, a popup menu, the window hidden, and code that moves the focus
// while the window is inactive.
#include "platform/forms/CheckBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <functional>
#include <utility>

namespace {

// Each kind of control that reports GotFocus and LostFocus, made in a window; its
// entering and leaving go to the log under its name.
template <class C> QWidget *reporting(QWidget *window, const QString &name, QStringList &log) {
  auto *c = new C(window, name);
  QObject::connect(c, &C::GotFocus, [&log, name] { log << name + " entered"; });
  QObject::connect(c, &C::LostFocus, [&log, name] { log << name + " left"; });
  return c;
}

struct Kind {
  const char *name;
  std::function<QWidget *(QWidget *, const QString &, QStringList &)> make;
};

const Kind kKinds[] = {
    {"TextBox", reporting<TextBox>},
    {"CheckBox", reporting<CheckBox>},
    {"OptionButton", reporting<OptionButton>},
    {"FlexGrid", reporting<FlexGrid>},
    // A skinned button: a picture box that takes the focus.
    {"PictureBox",
     [](QWidget *window, const QString &name, QStringList &log) {
       QWidget *c = reporting<PictureBox>(window, name, log);
       c->setFocusPolicy(Qt::StrongFocus);
       return c;
     }},
};

bool waitUntil(const std::function<bool()> &condition) {
  return WindowTest::waitUntil(condition, 10000);
}

bool activate(QWidget *window) {
  window->show();
  window->activateWindow();
  return waitUntil([window] { return QApplication::activeWindow() == window; });
}

// The control has the focus (a text box's editor for the box).
bool focused(QWidget *control) {
  return waitUntil([control] {
    QWidget *f = QApplication::focusWidget();
    return f != nullptr && (f == control || f == control->focusProxy());
  });
}

// Two windows: the one under test with the kind's control and a text box, and another one.
class ControlFocusTest : public ::testing::Test {
protected:
  void makeWindows(const Kind &kind) {
    window = std::make_unique<QWidget>();
    window->setObjectName("Janela");
    window->setGeometry(100, 100, 300, 200);
    control = kind.make(window.get(), "Controlo", log);
    control->setGeometry(10, 10, 120, 40);
    box = static_cast<TextBox *>(reporting<TextBox>(window.get(), "Caixa", log));
    box->setGeometry(10, 100, 120, 24);
    other = std::make_unique<QLineEdit>();
    other->setGeometry(500, 100, 200, 30);
  }
  void TearDown() override {
    window.reset();
    other.reset();
    WindowTest::settle();
  }

  std::unique_ptr<QWidget> window;
  std::unique_ptr<QLineEdit> other; // another window, with no control of the runtime
  QWidget *control = nullptr;
  TextBox *box = nullptr;
  QStringList log;

  // The log so far, which starts again.
  QStringList taken() { return std::exchange(log, {}); }
};

// Another window made active and this one again, a popup menu, the window hidden and
// shown: the control keeps the focus and is neither left nor entered.
TEST_F(ControlFocusTest, AWindowGoneInactiveOrAPopupIsNoLeaving) {
  for (const Kind &kind : kKinds) {
    SCOPED_TRACE(kind.name);
    makeWindows(kind);
    ASSERT_TRUE(activate(window.get()));
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focused(control));
    EXPECT_EQ(taken(), QStringList({"Controlo entered"}));

    ASSERT_TRUE(activate(other.get()));
    ASSERT_TRUE(activate(window.get()));
    ASSERT_TRUE(focused(control));
    EXPECT_EQ(taken(), QStringList()) << "another window";

    QMenu menu;
    menu.addAction("Colar");
    menu.popup(window->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(waitUntil([&menu] { return QApplication::activePopupWidget() == &menu; }));
    menu.close();
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_TRUE(focused(control));
    EXPECT_EQ(taken(), QStringList()) << "a popup";

    window->hide();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() != window.get(); }));
    ASSERT_TRUE(activate(window.get()));
    ASSERT_TRUE(focused(control));
    EXPECT_EQ(taken(), QStringList()) << "hidden and shown";

    // A move inside the active window is a leaving.
    box->SetFocus();
    ASSERT_TRUE(focused(box));
    EXPECT_EQ(taken(), QStringList({"Controlo left", "Caixa entered"}));
    TearDown();
  }
}

// Code moves the focus while the window is inactive, or hidden: Qt tells nobody until the
// window is active again; then the control entered last is left, once, before the new one
// is entered.
TEST_F(ControlFocusTest, AFocusMovedWhileTheWindowIsInactiveLeavesTheLastControlOnce) {
  for (const Kind &kind : kKinds) {
    SCOPED_TRACE(kind.name);
    makeWindows(kind);
    ASSERT_TRUE(activate(window.get()));
    box->SetFocus();
    ASSERT_TRUE(focused(box));
    taken();

    ASSERT_TRUE(activate(other.get()));
    control->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(taken(), QStringList()) << "while inactive";
    ASSERT_TRUE(activate(window.get()));
    ASSERT_TRUE(focused(control));
    EXPECT_EQ(taken(), QStringList({"Caixa left", "Controlo entered"}));

    window->hide();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() != window.get(); }));
    box->SetFocus();
    // (The offscreen platform activates a window it still takes for focused only after another.)
    ASSERT_TRUE(activate(other.get()));
    ASSERT_TRUE(activate(window.get()));
    ASSERT_TRUE(focused(box));
    EXPECT_EQ(taken(), QStringList({"Controlo left", "Caixa entered"})) << "hidden";

    // Back and forth through another window: nothing more to report.
    ASSERT_TRUE(activate(other.get()));
    ASSERT_TRUE(activate(window.get()));
    EXPECT_EQ(taken(), QStringList());
    TearDown();
  }
}

} // namespace

#include "platform/forms/Control.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/TextBox.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <stdexcept>

namespace {

// A window that notes the keys it sees and swallows those it is told to.
class KeyWindow : public Form {
public:
  KeyWindow() {
    Botao = new Control(this, "Botao");
    Botao->setFocusPolicy(Qt::StrongFocus);
    Texto = new TextBox(this, "Texto");
    QObject::connect(Botao, &Control::KeyDown, [this](int &KeyCode, int) {
      seen << QStringLiteral("Botao:%1").arg(KeyCode);
      if (KeyCode == Keys::Return) {
        KeyCode = 0; // the button takes Enter
      }
    });
  }
  Control *Botao;
  TextBox *Texto;
  QStringList seen;
  int swallow = 0;

protected:
  void Form_KeyDown(int &KeyCode, int) override {
    seen << QStringLiteral("Form:%1").arg(KeyCode);
    if (KeyCode == swallow) {
      KeyCode = 0;
    }
  }
};

// Captures what the guard reports while it lives.
struct Reports {
  QStringList texts;
  Reports() {
    EventGuard::setReporter([this](const QString &d) { texts << d; });
  }
  ~Reports() { EventGuard::setReporter({}); }
};

TEST(KeyPreview, TheWindowSeesTheKeysOfItsControlsFirstAndOnlyOnce) {
  const struct {
    bool preview;
    int key;
    int swallow;
    QStringList seen;
  } cases[] = {
      // Without preview the window sees only what the control leaves.
      {false, Qt::Key_Return, 0, {"Botao:13"}},
      {false, Qt::Key_Escape, 0, {"Botao:27", "Form:27"}},
      // With it, every key first; a key the control leaves does not come back.
      {true, Qt::Key_Return, 0, {"Form:13", "Botao:13"}},
      {true, Qt::Key_Escape, 0, {"Form:27", "Botao:27"}},
      // A swallowed key never reaches the control.
      {true, Qt::Key_Escape, Keys::Escape, {"Form:27"}},
  };
  for (const auto &c : cases) {
    KeyWindow w;
    w.setKeyPreview(c.preview);
    w.swallow = c.swallow;
    WindowTest::key(w.Botao, c.key);
    EXPECT_EQ(w.seen, c.seen) << c.preview << " " << c.key;
  }
}

TEST(KeyPreview, ReachesTheEditorsInsideControlsAndKeysSentToTheWindowItself) {
  KeyWindow w;
  w.setKeyPreview(true);
  w.swallow = Keys::Escape;
  auto *editor = qobject_cast<QLineEdit *>(w.Texto->editor());
  ASSERT_NE(editor, nullptr);
  WindowTest::key(editor, Qt::Key_A, Qt::NoModifier, "a");
  WindowTest::key(editor, Qt::Key_Escape);
  WindowTest::key(&w, Qt::Key_Escape);
  WindowTest::key(&w, Qt::Key_Escape);
  EXPECT_EQ(w.seen, QStringList({"Form:65", "Form:27", "Form:27", "Form:27"}));
  EXPECT_EQ(w.Texto->Text(), "a");
}

TEST(EventGuard, AHandlerThatFailsIsReportedAndTheEventGoesOn) {
  Reports reports;
  Control c;
  c.resize(20, 20);
  int after = 0;
  QObject::connect(&c, &Control::Click, [] { throw std::runtime_error("plain handler"); });
  connectGuarded(&c, &Control::MouseUp, &c, [] { throw std::logic_error("guarded handler"); });
  // A guarded handler may take fewer arguments than the signal gives.
  connectGuarded(&c, &Control::MouseUp, &c, [&after] { ++after; });
  WindowTest::click(&c);
  EXPECT_EQ(reports.texts, QStringList({"guarded handler", "plain handler"}));
  EXPECT_EQ(after, 1);
}

TEST(EventGuard, AFailingLayoutIsReportedOnceAfterTheResize) {
  struct Failing : Form {
    int layouts = 0;
    void open() { Load(); }
    void Form_Resize() override {
      ++layouts;
      throw std::logic_error("window Failing has no part named Frame_Botoes");
    }
  };
  Reports reports;
  Failing w;
  w.open();
  w.show();
  w.resize(100, 80);
  w.resize(120, 90);
  EXPECT_GE(w.layouts, 2);
  EXPECT_TRUE(reports.texts.isEmpty()) << "no box inside the resize";
  WindowTest::settle();
  EXPECT_EQ(reports.texts, QStringList({"window Failing has no part named Frame_Botoes"}));
}

} // namespace

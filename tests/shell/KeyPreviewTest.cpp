// The main window sees every key typed in its controls before the controls do.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "platform/forms/EventGuard.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The main window with its key handler recorded; the handler can swallow a key or
// fail.
class Probe : public Form_Principal {
public:
  QStringList seen;
  bool swallow = false;
  bool fail = false;

protected:
  void Form_KeyDown(int &KeyCode, int) override {
    seen << QStringLiteral("window %1").arg(KeyCode);
    if (fail) {
      throw std::runtime_error("broken handler");
    }
    if (swallow) {
      KeyCode = 0;
    }
  }
};

class KeyPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    QObject::connect(w.Text_Pesquisar_Musica, &Control::KeyDown, [this](int &KeyCode, int) {
      w.seen << QStringLiteral("box %1").arg(KeyCode);
    });
    QObject::connect(w.Text_Pesquisar_Musica, &TextBox::KeyPress,
                     [this](int &KeyAscii) { w.seen << QStringLiteral("char %1").arg(KeyAscii); });
    EventGuard::setReporter([this](const QString &d) { failures << d; });
  }
  void TearDown() override { EventGuard::setReporter({}); }

  // A key typed in the music search box.
  void type(int key, const QString &text) {
    WindowTest::key(w.Text_Pesquisar_Musica->editor(), key, Qt::NoModifier, text);
  }

  TempProgramFolder folder;
  Probe w;
  QStringList failures;
};

TEST_F(KeyPreviewTest, TheWindowSeesAKeyBeforeTheSearchBox) {
  EXPECT_TRUE(w.KeyPreview());
  type(Qt::Key_A, "a");
  EXPECT_EQ(w.seen, (QStringList{"window 65", "box 65", "char 97"}));
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "a");

  // Esc, which the box does not take, reaches the window once only.
  w.seen.clear();
  type(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(w.seen.count("window 27"), 1);
  EXPECT_EQ(w.seen.first(), "window 27");
}

TEST_F(KeyPreviewTest, TheWindowCanSwallowAKey) {
  w.swallow = true;
  type(Qt::Key_B, "b");
  EXPECT_EQ(w.seen, QStringList{"window 66"});
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "");
}

TEST_F(KeyPreviewTest, AFailingHandlerIsReportedAndTheKeyGoesOn) {
  w.fail = true;
  type(Qt::Key_D, "d");
  EXPECT_EQ(failures, QStringList{"broken handler"});
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "d");
}

} // namespace

// The main window sees every key typed in its controls before the controls do.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <stdexcept>

namespace {

// The main window with its key handlers recorded; a handler can swallow a key
// or fail.
class Probe : public Form_Principal {
public:
  QStringList seen;
  bool swallowDown = false;
  bool swallowPress = false;
  bool fail = false;

protected:
  void Form_KeyDown(int &KeyCode, int) override {
    seen << QStringLiteral("window down %1").arg(KeyCode);
    if (swallowDown) {
      KeyCode = 0;
    }
  }
  void Form_KeyPress(int &KeyAscii) override {
    seen << QStringLiteral("window press %1").arg(KeyAscii);
    if (fail) {
      throw std::runtime_error("broken handler");
    }
    if (swallowPress) {
      KeyAscii = 0;
    }
  }
};

class KeyPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    w.Text_Pesquisar_Musica->SetFocus();
    QApplication::processEvents();
    QObject::connect(w.Text_Pesquisar_Musica, &TextBox::KeyPress, [this](int &KeyAscii) {
      w.seen << QStringLiteral("control %1").arg(KeyAscii);
    });
    Module_Geral::Substituir_Mensagem(
        [this](const QString &Tipo, const QString &) { messages << Tipo; });
  }
  void TearDown() override { Module_Geral::Substituir_Mensagem({}); }

  void type(int key, const QString &text) {
    QWidget *target = QApplication::focusWidget();
    ASSERT_EQ(target, w.Text_Pesquisar_Musica->editor());
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &e);
  }

  TempProgramFolder folder;
  Probe w;
  QStringList messages;
};

TEST_F(KeyPreviewTest, TheWindowSeesAKeyBeforeTheSearchBox) {
  type(Qt::Key_A, "a");
  EXPECT_EQ(w.seen, (QStringList{"window down 65", "window press 97", "control 97"}));
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "a");

  // Esc, which no control takes, still reaches the window once.
  w.seen.clear();
  type(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(w.seen, (QStringList{"window down 27", "window press 27", "control 27"}));
}

TEST_F(KeyPreviewTest, TheWindowCanSwallowAKey) {
  w.swallowPress = true;
  type(Qt::Key_B, "b");
  EXPECT_EQ(w.seen, (QStringList{"window down 66", "window press 98"}));
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "");

  w.seen.clear();
  w.swallowPress = false;
  w.swallowDown = true;
  type(Qt::Key_C, "c");
  EXPECT_EQ(w.seen, (QStringList{"window down 67"}));
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "");
}

TEST_F(KeyPreviewTest, AFailingHandlerShowsTheErrorAndTheKeyGoesOn) {
  w.fail = true;
  type(Qt::Key_D, "d");
  EXPECT_EQ(messages, QStringList{"Error"});
  EXPECT_EQ(w.Text_Pesquisar_Musica->Text(), "d");
}

} // namespace

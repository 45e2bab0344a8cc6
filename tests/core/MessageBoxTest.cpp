/*
 * Drives the real message box from inside its own modal loop and checks its layout, its buttons,
 * its focus and the answer it leaves. A test first queues an action with quandoAberta and then
 * calls Mostrar_Mensagem, which does not return until that action has closed the box; the order
 * matters, as nothing after the call runs while the box is open. Results come back through the
 * globals Resposta_Mensagem and Remover_Ficheiro. A test may also prepare the box beforehand
 * through Form_Mensagem::instance(), because the same instance is then shown. The last tests cover
 * the ways in which no box opens: nobody to ask, or an observer in its place.
 */
#include "core/Form_Mensagem.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "platform/forms/EventGuard.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include <unistd.h>

using namespace Module_Geral;

namespace {

// Shows messages for real (no observer) in the English language of a fresh program folder.
class MessageBox : public ::testing::Test {
protected:
  // Removes any observer first, since it is global and one left by an earlier test would keep the
  // real box from opening. The guard timer counts from here, not from the opening of a box, so all
  // the boxes of a test share the 5 seconds. It repeats, so a second box left open is closed at
  // the next tick.
  void SetUp() override {
    replaceMessageBox({});
    Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
    // a box left open by a broken test is closed, so no test waits for ever
    guard.setInterval(5000);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (Form_Mensagem::exists()) {
        ADD_FAILURE() << "message box left open";
        Form_Mensagem::instance()->Unload();
      }
    });
    guard.start();
  }
  // Delivers deferred deletes still queued, so that a closed box is gone before the next test
  // starts.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Runs the action on the shown box, from inside its modal loop, once the box is
  // the active window (or after a second at most).
  static void quandoAberta(std::function<void(Form_Mensagem *)> accao, int tentativas = 200) {
    // The action is copied into the timer's closure because this function returns before the timer
    // fires. Waiting for the active window matters: without one, QApplication::focusWidget() is
    // null and the focus checks would fail. Starting with 200 tries, the shots count down 200, 199
    // and so on to 0, and the shot at 0 runs the action even if the box is still not active, about
    // 201 x 5 ms after the call. A failed ASSERT leaves only this closure, not the test.
    QTimer::singleShot(5, [accao, tentativas] {
      ASSERT_TRUE(Form_Mensagem::exists());
      Form_Mensagem *box = Form_Mensagem::instance();
      if (QApplication::activeWindow() != box && tentativas > 0) {
        quandoAberta(accao, tentativas - 1);
        return;
      }
      EXPECT_TRUE(box->isVisible());
      accao(box);
    });
  }

  // Declared before the guard, so it is destroyed after it and outlives the timer.
  TempProgramFolder folder{true};
  QTimer guard;
};

using WindowTest::click;
using WindowTest::key;

// The expected size is built from the label's actual size, so the test does not depend on the
// font. With a picture 48 wide and a label 100 wide, the box must be 48 + 100 + 107 = 255 wide; a
// label 20 high gives 24 + 41 + 20 + 13 + 96 = 194 in height.
TEST_F(MessageBox, OneLineTextSizesTheBox) {
  for (const QString &texto : {QString("Short."), QString("A much longer line of text, which "
                                                          "widens the box as far as it goes.")}) {
    quandoAberta([](Form_Mensagem *box) {
      const int largura = box->Pic_Mensagem->width() + box->Label_Mensagem->width() + 107;
      const int altura = 24 + 41 + box->Label_Mensagem->height() + 13 + 96;
      EXPECT_EQ(box->width(), largura);
      EXPECT_EQ(box->height(), altura);
      EXPECT_EQ(box->Pic_Mensagem->pos(), QPoint(20, 20));
      // the text starts 88 pixels from the left of the centre panel and 30 from its top
      EXPECT_EQ(box->Label_Mensagem->pos(), QPoint(88, 30));
      // The action has to close the box itself, or Mostrar_Mensagem would not return until the
      // guard steps in.
      key(box, Qt::Key_Escape);
    });
    Mostrar_Mensagem("Information", texto);
  }
}

// The sizes are stored by reference from inside the modal loop and compared once both calls have
// returned. Only greater or smaller is checked, as exact values depend on the font.
TEST_F(MessageBox, LongerAndMultiLineTextsGrowTheBox) {
  int um = 0, dois = 0, largura_curta = 0, largura_longa = 0;
  quandoAberta([&](Form_Mensagem *box) {
    um = box->height();
    largura_curta = box->width();
    box->Botao_Ok->setFocus();
    click(box->Botao_Ok);
  });
  Mostrar_Mensagem("Information", "First line.");
  quandoAberta([&](Form_Mensagem *box) {
    dois = box->height();
    largura_longa = box->width();
    click(box->Botao_Ok);
  });
  Mostrar_Mensagem("Information", "First line.\r\nA second line that is clearly longer.");
  EXPECT_GT(dois, um);
  EXPECT_GT(largura_longa, largura_curta);
}

TEST_F(MessageBox, LinkBoxFixesTheWidth) {
  // Set before the box is shown, to prove that Mostrar_Mensagem keeps the prepared address.
  Form_Mensagem::instance()->Text_Servidor->setText("http://example.invalid/song.mp3");
  quandoAberta([](Form_Mensagem *box) {
    // The field's 365 pixels take the place of the label's width, so the box is 520 wide however
    // short the text is.
    EXPECT_EQ(box->width(), 48 + 365 + 107);
    EXPECT_TRUE(box->Barra_Text_Servidor->isVisible());
    EXPECT_EQ(box->Barra_Text_Servidor->size(), QSize(365, 26));
    // The field starts 5 pixels below the label: a label 20 high puts it at y = 30 + 20 + 5 = 55.
    EXPECT_EQ(box->Barra_Text_Servidor->pos(), QPoint(88, 30 + box->Label_Mensagem->height() + 5));
    EXPECT_EQ(box->Text_Servidor->Text(), "http://example.invalid/song.mp3");
    key(box, Qt::Key_Escape);
  });
  Mostrar_Mensagem("Hyperlink", "Copy the address of this song:");
}

// The last row shows that kinds are matched by exact case: "information" in lower case gets no
// picture and no buttons.
TEST_F(MessageBox, EveryKindShowsItsIconAndButtons) {
  const struct {
    const char *tipo;
    const char *icone;
    bool sim, ok, nao, link;
  } casos[] = {
      {"Information", "Icon_Info", false, true, false, false},
      {"Error", "Icon_Error", false, true, false, false},
      {"Question", "Icon_Quest", true, false, true, false},
      {"Invitation", "Icon_Invitation", false, true, false, false},
      {"Hyperlink", "Icon_Link", false, true, false, true},
      {"information", nullptr, false, false, false, false},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.tipo);
    quandoAberta([&c](Form_Mensagem *box) {
      if (c.icone) {
        // Copies of a QPixmap share their cache key, so equal keys mean the very same picture
        // without comparing pixels. This needs Form_Skin to hand out the same pixmap on repeated
        // calls.
        EXPECT_EQ(box->Pic_Mensagem->Picture().cacheKey(),
                  Form_Skin::instance()->picture(c.icone).cacheKey());
      } else {
        EXPECT_TRUE(box->Pic_Mensagem->Picture().isNull());
      }
      EXPECT_EQ(box->Botao_Sim->isVisible(), c.sim);
      EXPECT_EQ(box->Botao_Ok->isVisible(), c.ok);
      EXPECT_EQ(box->Botao_Nao->isVisible(), c.nao);
      EXPECT_EQ(box->Barra_Text_Servidor->isVisible(), c.link);
      EXPECT_FALSE(box->Check_Remover->isVisible());
      EXPECT_EQ(box->Label_Titulo->Caption(), "Corvidane");
      // a kind without buttons still closes with its close button
      click(box->Botao_Fechar);
    });
    Mostrar_Mensagem(c.tipo, "Text");
    EXPECT_FALSE(Form_Mensagem::exists());
  }
}

// Integer division decides the gap: m is (41 - 26) / 2 = 7, so the space between the buttons is 2
// * (7 / 2) = 6, half on either side of the middle. In a bar 400 wide, Sim ends at 197, Nao starts
// at 203 and Ok starts at (400 - 96) / 2 = 152.
TEST_F(MessageBox, SimAndNaoStandSymmetricallyOkCentred) {
  quandoAberta([](Form_Mensagem *box) {
    const int FW = box->Frame_Botoes->width();
    const int m = box->Botao_Sim->y();
    EXPECT_EQ(m, (41 - 26) / 2);
    const int meio = FW / 2;
    EXPECT_EQ(meio - (box->Botao_Sim->x() + box->Botao_Sim->width()), box->Botao_Nao->x() - meio);
    EXPECT_EQ(box->Botao_Nao->x() - (box->Botao_Sim->x() + box->Botao_Sim->width()), 2 * (m / 2));
    EXPECT_EQ(box->Botao_Ok->x(), (FW - 96) / 2);
    EXPECT_EQ(box->Label_Sim->Caption(), "Yes");
    EXPECT_EQ(box->Label_Nao->Caption(), "No");
    EXPECT_EQ(box->Label_Sim->width(), 96);
    // the bar lies inside the border: 1 pixel in on both sides
    EXPECT_EQ(box->Frame_Botoes->x(), 1);
    EXPECT_EQ(FW, box->width() - 2);
    key(box, Qt::Key_Escape);
  });
  Mostrar_Mensagem("Question", "Remove it?");
}

// Either answer copies the tick into Remover_Ficheiro, while closing with Esc or the close button
// leaves the flag alone and the answer empty. The box is ticked in the Esc and Fechar rows too, so
// a flag that stays false there shows that the tick was dropped.
TEST_F(MessageBox, AnswersAndTheRemoveFlag) {
  enum Como {
    ClicarSim,
    ClicarLabelSim,
    EnterSim,
    ClicarNao,
    ClicarLabelNao,
    EnterNao,
    Esc,
    Fechar
  };
  const struct {
    Como como;
    bool marcar;
    const char *resposta;
    bool remover_antes;
    bool remover_depois;
  } casos[] = {
      {ClicarSim, true, "Sim", false, true},
      {ClicarSim, false, "Sim", true, false},
      {ClicarLabelSim, false, "Sim", false, false},
      {EnterSim, true, "Sim", false, true},
      {ClicarNao, true, "Nao", false, true},
      {ClicarLabelNao, false, "Nao", true, false},
      {EnterNao, false, "Nao", true, false},
      // closed another way: no answer, the flag as it was
      {Esc, true, "", true, true},
      {Esc, true, "", false, false},
      {Fechar, true, "", false, false},
  };
  for (const auto &c : casos) {
    // Prints the number of the enum value, counted from 0, so a failure traced as 6 is the Esc
    // case.
    SCOPED_TRACE(int(c.como));
    // A stale answer that must be cleared before the box opens; otherwise closing with Esc would
    // look like a Sim.
    Resposta_Mensagem = "Sim"; // a previous answer
    Remover_Ficheiro = c.remover_antes;
    // The box is created and its check box shown before the message, as a caller does that wants
    // the remove option offered.
    Form_Mensagem *preparada = Form_Mensagem::instance();
    preparada->Check_Remover->show();
    preparada->Pic_Remover->show();
    quandoAberta([&c](Form_Mensagem *box) {
      EXPECT_TRUE(Resposta_Mensagem.isEmpty());
      EXPECT_TRUE(box->Check_Remover->isVisible());
      if (c.marcar) {
        // The click lands on the picture, yet the value is read from the check box: the two have
        // to stay in step.
        click(box->Pic_Remover);
        EXPECT_EQ(box->Check_Remover->Value(), 1);
      }
      switch (c.como) {
      case ClicarSim:
        click(box->Botao_Sim);
        break;
      case ClicarLabelSim:
        click(box->Label_Sim);
        break;
      case EnterSim:
        // Return here and Enter for Nao are different Qt key codes, the main key and the keypad
        // one, so the two cases together cover both.
        key(box->Botao_Sim, Qt::Key_Return);
        break;
      case ClicarNao:
        click(box->Botao_Nao);
        break;
      case ClicarLabelNao:
        click(box->Label_Nao);
        break;
      case EnterNao:
        key(box->Botao_Nao, Qt::Key_Enter);
        break;
      case Esc:
        key(box->Botao_Sim, Qt::Key_Escape);
        break;
      case Fechar:
        click(box->Botao_Fechar);
        break;
      }
    });
    Mostrar_Mensagem("Question", "Remove it?");
    EXPECT_EQ(Resposta_Mensagem, c.resposta);
    EXPECT_EQ(Remover_Ficheiro, c.remover_depois);
    EXPECT_FALSE(Form_Mensagem::exists());
  }
}

// The outline has to follow the focus, and the arrows stop at either end instead of wrapping
// round.
TEST_F(MessageBox, ArrowKeysMoveFocusBetweenSimAndNao) {
  quandoAberta([](Form_Mensagem *box) {
    // a question opens with the focus on Sim
    EXPECT_EQ(QApplication::focusWidget(), box->Botao_Sim);
    EXPECT_TRUE(box->Contorno_Sim->isVisible());
    key(box->Botao_Sim, Qt::Key_Left); // nothing to the left of Sim
    EXPECT_EQ(QApplication::focusWidget(), box->Botao_Sim);
    key(box->Botao_Sim, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), box->Botao_Nao);
    EXPECT_FALSE(box->Contorno_Sim->isVisible());
    EXPECT_TRUE(box->Contorno_Nao->isVisible());
    key(box->Botao_Nao, Qt::Key_Right); // nothing to the right of Nao
    EXPECT_EQ(QApplication::focusWidget(), box->Botao_Nao);
    key(box->Botao_Nao, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), box->Botao_Sim);
    EXPECT_TRUE(box->Contorno_Sim->isVisible());
    EXPECT_FALSE(box->Contorno_Nao->isVisible());
    // Sent to whatever holds the focus, so the answer "Sim" after the call confirms that the focus
    // really came back.
    key(QApplication::focusWidget(), Qt::Key_Return);
  });
  Mostrar_Mensagem("Question", "Go on?");
  EXPECT_EQ(Resposta_Mensagem, "Sim");
}

// The key goes to the inner editor of the address field, which receives keys before the box does,
// so Esc has to get past it.
TEST_F(MessageBox, OkKindsOpenWithTheFocusOnOk) {
  quandoAberta([](Form_Mensagem *box) {
    EXPECT_EQ(QApplication::focusWidget(), box->Botao_Ok);
    EXPECT_TRUE(box->Contorno_Ok->isVisible());
    // Esc anywhere in the box closes it, also from the link box
    key(box->Text_Servidor->editor(), Qt::Key_Escape);
  });
  Mostrar_Mensagem("Hyperlink", "Address:");
  EXPECT_FALSE(Form_Mensagem::exists());
}

// The first box is ticked and answered, which sets the flag. The second is not prepared, so it
// must open with the check box hidden and clear, and its answer must write that clear state over
// the flag.
TEST_F(MessageBox, CheckPictureTogglesAndEachMessageStartsClear) {
  Form_Mensagem *primeira = Form_Mensagem::instance();
  primeira->Check_Remover->show();
  primeira->Pic_Remover->show();
  const qint64 normal = Form_Skin::instance()->picture("Check_Normal").cacheKey();
  const qint64 marcado = Form_Skin::instance()->picture("Check_Over").cacheKey();
  quandoAberta([&](Form_Mensagem *box) {
    EXPECT_EQ(box->Pic_Remover->Picture().cacheKey(), normal);
    EXPECT_EQ(box->Pic_Remover->size(), QSize(13, 13));
    EXPECT_EQ(box->Pic_Remover->pos(), box->Check_Remover->pos());
    click(box->Pic_Remover);
    EXPECT_EQ(box->Pic_Remover->Picture().cacheKey(), marcado);
    // The second click undoes the first, bringing both the value and the picture back.
    click(box->Pic_Remover);
    EXPECT_EQ(box->Check_Remover->Value(), 0);
    EXPECT_EQ(box->Pic_Remover->Picture().cacheKey(), normal);
    // ticking the check box itself updates the picture too
    box->Check_Remover->setValue(1);
    EXPECT_EQ(box->Pic_Remover->Picture().cacheKey(), marcado);
    click(box->Botao_Sim);
  });
  Mostrar_Mensagem("Question", "Remove?");
  EXPECT_TRUE(Remover_Ficheiro);
  quandoAberta([](Form_Mensagem *box) {
    EXPECT_FALSE(box->Check_Remover->isVisible());
    EXPECT_EQ(box->Check_Remover->Value(), 0);
    EXPECT_FALSE(box->Pic_Remover->isVisible());
    click(box->Botao_Nao);
  });
  Mostrar_Mensagem("Question", "Remove?");
  // The flag was true after the first message, so false here means that an answer writes it even
  // when the check box is hidden.
  EXPECT_FALSE(Remover_Ficheiro);
}

// The title is "Erro" although the fixture chose English, so this box does not take its title from
// the language file. Otherwise it has the picture and the single button of the "Error" kind.
TEST_F(MessageBox, FixedErrorBox) {
  quandoAberta([](Form_Mensagem *box) {
    EXPECT_EQ(box->Label_Titulo->Caption(), "Erro");
    EXPECT_EQ(box->Pic_Mensagem->Picture().cacheKey(),
              Form_Skin::instance()->picture("Icon_Error").cacheKey());
    EXPECT_TRUE(box->Botao_Ok->isVisible());
    EXPECT_FALSE(box->Botao_Sim->isVisible());
    EXPECT_FALSE(box->Botao_Nao->isVisible());
    EXPECT_EQ(box->Label_Mensagem->Caption(), "Cannot read the file.");
    key(box->Botao_Ok, Qt::Key_Return);
  });
  showFixedError("Cannot read the file.");
  EXPECT_FALSE(Form_Mensagem::exists());
}

// What the error output gets while the object lives.
class ErrorOutput {
public:
  // Redirects the descriptor itself, so text is caught whichever stream wrote it. The flush comes
  // first, or text already buffered would end up in the file. The file must be open before its
  // handle is used.
  ErrorOutput() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    file_.open();
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~ErrorOutput() { restore(); }
  // Ends the capture, so later output goes to the real error output again. The saved and
  // redirected descriptors share one file position, which stands at the end after writing, hence
  // the seek back to 0.
  QString text() {
    restore();
    file_.seek(0);
    return QString::fromUtf8(file_.readAll());
  }

private:
  // Called by both text() and the destructor; saved_ set to -1 makes the second call do nothing.
  // The flush must come before the descriptor is put back, or buffered text would miss the file.
  void restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
    }
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

// An end from outside has nobody to answer a box: no box opens (a question, the fixed error
// box, the standard error box of a failed step), each text goes on the error output and the
// call returns at once without an answer.
TEST_F(MessageBox, NobodyToAskOpensNoBoxAndPrintsItsText) {
  ErrorOutput output;
  {
    // Lives only for the inner block, so boxes are possible again before the output is read.
    const NobodyToAsk nobody;
    Resposta_Mensagem = "Sim";
    Mostrar_Mensagem("Question", "Remove the song?");
    EXPECT_TRUE(Resposta_Mensagem.isEmpty());
    showFixedError("Cannot read the file.");
    // The exception must not leave run(); its message has to reach the error output like the other
    // two texts.
    EventGuard::run([] { throw std::runtime_error("The step failed."); });
    EXPECT_FALSE(Form_Mensagem::exists());
  }
  const QString printed = output.text();
  // Looks for the texts inside the output instead of comparing it whole, as other code may write
  // there too.
  for (const char *text : {"Remove the song?", "Cannot read the file.", "The step failed."}) {
    EXPECT_TRUE(printed.contains(text)) << text << "\n" << printed.toStdString();
  }
}

TEST_F(MessageBox, LanguageTextsAndMissingKeys) {
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Form_Mensagem *box = Form_Mensagem::instance();
  // Called directly on a box that is not shown: loading the texts must not make it visible.
  box->Carregar_Idioma();
  EXPECT_EQ(box->Label_Sim->Caption(), "Sim");
  EXPECT_EQ(box->Label_Nao->Caption(), QString::fromUtf8("Não"));
  EXPECT_FALSE(box->Check_Remover->Caption().isEmpty());
  EXPECT_FALSE(box->isVisible());
  // Closes this box so that the message below does not reuse it with its Portuguese texts.
  box->Unload();

  folder.write("Languages/Vazio.lng", "[Message]\r\n");
  Form_Preferencias::instance()->Text_Lingua->setText("Vazio");
  quandoAberta([](Form_Mensagem *b) {
    EXPECT_EQ(b->Label_Sim->Caption(), "");
    EXPECT_EQ(b->Botao_Fechar->ToolTipText(), "");
    click(b->Botao_Nao);
  });
  Mostrar_Mensagem("Question", "Still works?");
  // The answer comes from the button pressed, not from its caption, which is empty here.
  EXPECT_EQ(Resposta_Mensagem, "Nao");
}

// With an observer set, the box is created but not shown, and it is still unloaded when the call
// returns. The answer is the one the observer leaves in Resposta_Mensagem.
TEST_F(MessageBox, ObserverTakesThePlaceOfTheBox) {
  QStringList vistos;
  replaceMessageBox([&](const QString &tipo, const QString &texto) {
    vistos << tipo + ":" + texto;
    EXPECT_TRUE(Form_Mensagem::exists()); // the caller prepared it
    // isVisible() would be false because the box itself is hidden; isVisibleTo() asks whether the
    // check box would show along with it.
    EXPECT_TRUE(Form_Mensagem::instance()->Check_Remover->isVisibleTo(Form_Mensagem::instance()));
    Resposta_Mensagem = "Sim";
  });
  Resposta_Mensagem = "Nao";
  Form_Mensagem::instance()->Check_Remover->show();
  Mostrar_Mensagem("Question", "Remove?");
  EXPECT_EQ(Resposta_Mensagem, "Sim");
  EXPECT_FALSE(Form_Mensagem::exists());
  // A second observer that gives no answer, as the fixed error box needs none; it receives "Erro"
  // as the kind.
  replaceMessageBox(
      [&](const QString &tipo, const QString &texto) { vistos << tipo + ":" + texto; });
  showFixedError("Broken");
  EXPECT_EQ(vistos, QStringList({"Question:Remove?", "Erro:Broken"}));
  // The observer refers to the local list vistos, so it is removed before that list goes out of
  // scope.
  replaceMessageBox({});
}

} // namespace

/*
 * Checks the about window: its texts in several languages, its size and rounded region, how it
 * closes, how it is dragged and what its link opens. The window is a single shared instance that
 * instance() loads on first use and unloading removes, so the tests pick a language before asking
 * for it or call Carregar_Idioma() afterwards. Small language files written into a temporary
 * program folder supply some of the texts. Deletion is deferred, so it is flushed before a test
 * asks whether the window still exists.
 */
#include "core/Form_Skin.h"
#include "core/Form_Sobre.h"
#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/FakeDesktop.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

class About : public ::testing::Test {
protected:
  // The settings path and language are program-wide, so they are set again before each test; one
  // that switched to another language would otherwise affect the next.
  void SetUp() override {
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
  }
  // exists() is asked first because instance() would load a new window just to unload it. Qt runs
  // a deferred deletion only from an event loop or an explicit call such as this one, so without
  // it the old window could last into the next test.
  void TearDown() override {
    if (Form_Sobre::exists()) {
      Form_Sobre::instance()->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void language(const QString &name) {
    Form_Preferencias::instance()->Text_Lingua->setText(name);
  }
  static void click(QWidget *w) { WindowTest::click(w, QPointF(2, 2)); }
  // Flushes the deferred deletion as well, so that exists() right after a key press tells whether
  // that key closed the window.
  static void key(QWidget *w, int qtKey) {
    WindowTest::key(w, qtKey);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TempProgramFolder folder{true};
};

TEST_F(About, TextsComeFromTheLanguageWithTheVersionWithoutLeadingZeros) {
  Form_Sobre *f = Form_Sobre::instance();
  EXPECT_EQ(f->Label_Programa->Caption(), "Lumavox");
  EXPECT_EQ(f->Label_Versao->Caption(), "Version 0.0.3");
  EXPECT_EQ(f->Label_Direitos->Caption(), Form_Sobre::Aviso_Direitos + " . All rights reserved.");
  EXPECT_EQ(f->Label_Autor->Caption(), "Developed by " + Form_Sobre::Nome_Programador);
  EXPECT_EQ(f->Botao_Fechar->ToolTipText(), "Close");
  EXPECT_EQ(f->Label_Web->Caption(), "Web:");
  EXPECT_EQ(f->Label_Site->Caption(), Form_Sobre::Endereco_Site);
  EXPECT_FALSE(f->isVisible());

  // The language refresh rebuilds the texts of the loaded window.
  language(QString::fromUtf8("Português"));
  f->Carregar_Idioma();
  EXPECT_EQ(f->Label_Versao->Caption(), QString::fromUtf8("Versão 0.0.3"));
  EXPECT_EQ(f->Botao_Fechar->ToolTipText(), "Fechar");

  // Missing keys leave empty parts.
  folder.write("Languages/Bare.lng", "[Main]\r\nTitle=x\r\n");
  // This language has no [About] section: the words vanish but the joining spaces and the dot
  // stay, as in " 0.0.3".
  language("Bare");
  f->Carregar_Idioma();
  EXPECT_EQ(f->Label_Versao->Caption(), " 0.0.3");
  EXPECT_EQ(f->Label_Direitos->Caption(), Form_Sobre::Aviso_Direitos + " . ");
  EXPECT_EQ(f->Label_Autor->Caption(), " " + Form_Sobre::Nome_Programador);
  EXPECT_EQ(f->Botao_Fechar->ToolTipText(), "");
}

TEST_F(About, SizeFollowsTheRightsLineAndTheBackgroundPicture) {
  for (const char *informatic :
       {"All rights reserved.", "x",
        "All rights reserved, in every country of the world, now and for ever and ever."}) {
    SCOPED_TRACE(informatic);
    folder.write("Languages/Test.lng",
                 QByteArray("[About]\r\nLabel_Informatic=") + informatic + "\r\n");
    language("Test");
    Form_Sobre *f = Form_Sobre::instance();
    const int rights = f->Label_Direitos->width();
    EXPECT_EQ(f->Label_Direitos->pos(), QPoint(24, 136));
    EXPECT_EQ(f->width(), 2 * 24 + rights + 40);
    EXPECT_EQ(f->height(), 225) << "the background picture's height, whatever the texts";
    // Height() is in twips, 15 to the pixel here: 225 * 15 = 3375.
    EXPECT_EQ(f->Height(), 225 * 15);
    EXPECT_EQ(f->Label_Versao->pos(), QPoint(104, 40 + f->Label_Programa->height() + 3));
    EXPECT_EQ(f->Label_Web->y(), 225 - f->Label_Web->height() - 20);
    EXPECT_EQ(f->Label_Site->pos(), QPoint(64, f->Label_Web->y()));
    EXPECT_EQ(f->Botao_Fechar->geometry(), QRect(f->width() - 12 - 6, 6, 12, 13));
    // Unloaded and deleted each time round, so that the next instance() builds its layout from the
    // next language file.
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(About, WideWindowShowsTheBackColourBeyondThePicture) {
  folder.write("Languages/Test.lng",
               "[About]\r\nLabel_Informatic=All rights reserved, in every country of the "
               "world, now and for ever and ever, amen.\r\n");
  language("Test");
  Form_Sobre *f = Form_Sobre::instance();
  ASSERT_GT(f->width(), 460);
  const QImage shot = f->grab().toImage();
  const QImage background = Form_Skin::instance()->picture("BackGround_Form_About").toImage();
  // Column 452 is inside the window but past the picture, and column 430 is still on it; a
  // stretched picture would cover the first and shift the second.
  EXPECT_EQ(shot.pixelColor(452, 100), QColor(238, 238, 238));
  EXPECT_EQ(shot.pixelColor(430, 100), background.pixelColor(430, 100)) << "not stretched";
  EXPECT_EQ(f->Label_Programa->ForeColor(), QColor(255, 255, 255));
  EXPECT_EQ(f->Label_Site->ForeColor(), QColor(52, 181, 203));
}

TEST_F(About, LanguageRefreshLaysTheWindowAndItsRegionOutAgain) {
  EXPECT_FALSE(Form_Sobre::exists());
  Form_Sobre::instance()->Carregar_Idioma(); // loads it, hidden
  Form_Sobre *f = Form_Sobre::instance();
  EXPECT_FALSE(f->isVisible());
  const int before = f->width();
  folder.write("Languages/Test.lng",
               "[About]\r\nLabel_Informatic=A much longer rights line than the English one.\r\n");
  language("Test");
  f->Carregar_Idioma();
  EXPECT_GT(f->width(), before);
  EXPECT_EQ(f->width(), 2 * 24 + f->Label_Direitos->width() + 40);
  // A widget's mask does not follow its size, so the region has to be cut again after the refresh;
  // near the new right edge it holds the body but not the corner.
  EXPECT_TRUE(f->mask().contains(QPoint(f->width() - 3, 100)));
  EXPECT_FALSE(f->mask().contains(QPoint(f->width() - 1, 0)));
}

TEST_F(About, AllFourCornersAreRounded) {
  Form_Sobre *f = Form_Sobre::instance();
  const QRegion region = f->mask();
  const int w = f->width(), h = f->height();
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
    EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
  }
  for (const QPoint inside :
       {QPoint(2, 2), QPoint(w - 3, 2), QPoint(2, h - 3), QPoint(w - 3, h - 3), QPoint(w / 2, 0),
        QPoint(0, h / 2), QPoint(w - 1, h / 2)}) {
    EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
  }
  // A larger corner cuts deeper.
  QWidget other;
  other.resize(50, 40);
  f->Retangulo(&other, 20);
  EXPECT_FALSE(other.mask().contains(QPoint(2, 2)));
  EXPECT_TRUE(other.mask().contains(QPoint(10, 10)));
}

TEST_F(About, EscAloneAndTheCloseButtonClose) {
  Form_Sobre *f = Form_Sobre::instance();
  f->show();
  for (int k :
       {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Left, Qt::Key_Down, Qt::Key_A}) {
    key(f, k);
    // Stops here if a key closed the window, as f would then point to a deleted object.
    ASSERT_TRUE(Form_Sobre::exists()) << k;
  }
  // Esc pressed over a control reaches the window too.
  key(f->Label_Programa, Qt::Key_Escape);
  EXPECT_FALSE(Form_Sobre::exists());

  // Opened modally, the close button ends the modal show.
  f = Form_Sobre::instance();
  // Queued beforehand because the modal Show() does not return until the window closes; the click
  // arrives inside its loop.
  QTimer::singleShot(50, [f] { click(f->Botao_Fechar); });
  f->Show(Form::Modal);
  EXPECT_FALSE(Form_Sobre::exists());
}

TEST_F(About, DraggedFromAnyFreePointButNotFromALabel) {
  Form_Sobre *f = Form_Sobre::instance();
  f->show();
  Module_Geral::Arrastar_Janela = false;
  auto drag = [](QWidget *w, QPoint at) { WindowTest::drag(w, at, QPoint(20, 10)); };
  const QPoint start = f->pos();
  drag(f, QPoint(f->width() / 2, f->height() - 5)); // near the bottom, far from the title
  EXPECT_EQ(f->pos(), start + QPoint(20, 10));
  EXPECT_FALSE(Module_Geral::Arrastar_Janela);

  drag(f->Label_Direitos, QPoint(2, 2));
  EXPECT_EQ(f->pos(), start + QPoint(20, 10));
  EXPECT_FALSE(Module_Geral::Arrastar_Janela);
}

TEST_F(About, LinkOpensOnlyWebAddressesThroughTheDesktop) {
  FakeDesktop desktop;
  Form_Sobre *f = Form_Sobre::instance();
  f->show();
  click(f->Label_Site);
  ASSERT_EQ(desktop.opened(1), QStringList({QUrl(Form_Sobre::Endereco_Site).toString()}));

  for (const char *address :
       {"file:///etc/passwd", "ftp://host/x", "mailto:a@b.c", "/bin/sh", "HTTP://Upper.example/"}) {
    f->Label_Site->setCaption(address);
    click(f->Label_Site);
  }
  // Leaves time for an unwanted opening to be recorded before the list is read.
  QThread::msleep(200);
  const QStringList opened = desktop.opened(2);
  ASSERT_EQ(opened.size(), 2) << "only the http address";
  // Entry 0 is the site from the first click. QUrl lower-cases the host, hence upper.example.
  EXPECT_EQ(QUrl(opened[1]).host(), "upper.example");
}

} // namespace

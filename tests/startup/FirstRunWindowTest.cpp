/*
 * Drives the first-run window Form_Setup from its load to each way out of it, and checks what it
 * shows and what it leaves on disk. A test prepares the program folder and settings first, since
 * the window reads its languages and stored choice when Form_Setup::instance() creates it. It then
 * emits the controls' own signals or sends keys, and lets WindowTest::settle() run before looking
 * at what follows a close. Expected captions come from the language files through the same INI
 * reader as the program, with a few literal ones beside them. Comparing the whole settings file
 * shows that nothing but the chosen language changes.
 */
#include "StartupWindows.h"
#include "support/GlyphRows.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/QtLanguage.h"
#include "library/Form_Importar.h"
#include "platform/forms/LineFit.h"
#include "platform/system/ProgramFolder.h"
#include "platform/text/Windows1252.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Preferencias.h"
#include "startup/Form_Setup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>

namespace {

// exists() has to come first: instance() creates a window that is not there yet, so asking it
// alone would load the import window by the very act of looking.
bool importWindowShown() {
  return Form_Importar::exists() && Form_Importar::instance()->isVisible();
}

// Settings and language files are Windows-1252 text.
QByteArray cp(const char *utf8) {
  // The literals here are UTF-8, where "Português" takes 10 bytes; encoded it takes 9, as in the
  // files. Tests that compare settings() byte for byte depend on this.
  return Windows1252::encode(QString::fromUtf8(utf8));
}

// textsOf() and textsIn() are compared position by position, so a key added here needs its control
// at the same place in textsOf().
const QStringList kSetupKeys = {"Title",         "Button_Close",   "Label_Welcome",
                                "Label_Set",     "Label_Language", "Button_Ok",
                                "Button_Cancel", "Check_Shortcut"};

// The eight texts of the window, in the order of kSetupKeys.
QStringList textsOf(Form_Setup *w) {
  // The second entry is a tool tip, not a caption: the close mark shows its text that way.
  return {w->Label_Titulo->Caption(),    w->Botao_Fechar->ToolTipText(),
          w->Label_Bem_Vindo->Caption(), w->Label_Defina->Caption(),
          w->Label_Idioma->Caption(),    w->Label_Ok->Caption(),
          w->Label_Cancelar->Caption(),  w->Check_Atalho->Caption()};
}

// Reads the expected texts straight from the language's file, independent of the window. A key the
// file lacks gives an empty string, which is also what the window then shows.
QStringList textsIn(const QString &language) {
  QStringList texts;
  for (const QString &key : kSetupKeys) {
    texts << Module_INI::Ler_INI("Setup", key, Module_Geral::languageFile(language));
  }
  return texts;
}

class FirstRunWindow : public StartupWindows {
protected:
  // Only builds the path. Neither the launcher nor the Desktop folder is created by asking for it,
  // so a test can check that both are absent.
  QString shortcut() const { return home("Desktop/Corvidane.desktop"); }
  // What is stored, read anew from the file at each call; Text_Lingua holds what is merely chosen.
  // The two differ until Ok.
  QString settingsLanguage() const {
    return Module_INI::Ler_INI("Settings", "Language", folder->settings());
  }
  // The captions in row order. A row's index here is also its index in Shape_Sombra and the value
  // Linha_Realcada takes.
  QStringList rows(Form_Setup *w) const {
    QStringList names;
    for (int i = 0; i < w->Label_Lingua.Count(); ++i) {
      names << w->Label_Lingua(i)->Caption();
    }
    return names;
  }
};

TEST_F(FirstRunWindow, LoadMakesFoldersListsLanguagesAndSpeaksTheStoredLanguage) {
  // Removed before the window exists, so that finding Components, Downloads and Library afterwards
  // proves that loading made them.
  for (const char *f : {"Components", "Downloads", "Library", "Programs"}) {
    ASSERT_TRUE(QDir(folder->file(f)).removeRecursively());
  }
  // This file has a title and nothing else, so any other text of pt.BR has to come out empty.
  folder->write("Languages/pt.BR.lng", cp("[Setup]\r\nTitle=Instalação BR\r\n"));
  writeSettings(cp("[Settings]\r\nInstalled_Program=False\r\nLanguage=Português\r\n"));

  Form_Setup *w = Form_Setup::instance();
  for (const char *f : {"Components", "Downloads", "Languages", "Library", "Options"}) {
    EXPECT_TRUE(QFileInfo(folder->file(f)).isDir()) << f;
  }
  // Library went with its contents and Programs was removed too; loading brings back neither
  // Programs nor a Playlist folder.
  for (const char *f : {"Library/Playlist", "Programs"}) {
    EXPECT_FALSE(QFileInfo::exists(folder->file(f))) << f;
  }
  // A row's name is the file name without its last suffix only: pt.BR.lng gives pt.BR, not pt.
  EXPECT_EQ(rows(w), (QStringList{"English", QString::fromUtf8("Português"), "pt.BR"}));
  EXPECT_EQ(w->Text_Lingua->Text(), QString::fromUtf8("Português"));
  EXPECT_EQ(textsOf(w), textsIn(QString::fromUtf8("Português")));
  // A literal caption, because the comparison above would also hold if both sides were empty.
  EXPECT_EQ(w->Label_Titulo->Caption(), QString::fromUtf8("Instalação do Corvidane"));
  // The first row is highlighted whatever the box shows.
  EXPECT_EQ(w->Linha_Realcada, 0);
  // isHidden() tells whether the widget itself was hidden, so it works before the window is shown;
  // isVisible() would be false for both shades here.
  EXPECT_FALSE(w->Shape_Sombra(0)->isHidden());
  EXPECT_TRUE(w->Shape_Sombra(1)->isHidden());
  EXPECT_TRUE(w->Lista_Linguas->isHidden());
  EXPECT_EQ(w->Check_Atalho->Value(), 0);
  // 417 is two margins of 16, the 365 of the fields and 20 more. The height is compared with
  // itself, so just the width is pinned.
  EXPECT_EQ(w->size(), QSize(417, w->height()));
  // Loading must not write: the bytes are those put there at the start, line ends included.
  EXPECT_EQ(settings(), cp("[Settings]\r\nInstalled_Program=False\r\nLanguage=Português\r\n"));
}

TEST_F(FirstRunWindow, PickingALanguageSwitchesEveryTextAtOnce) {
  folder->write("Languages/pt.BR.lng", cp("[Setup]\r\nTitle=Instalação BR\r\n"));
  Form_Setup *w = Form_Setup::instance();
  w->Show();
  // The two shipped languages and the file written above.
  ASSERT_EQ(rows(w).size(), 3);
  EXPECT_EQ(textsOf(w), textsIn("English"));

  // Emitting the signal reaches the connected handler without a real mouse event, so the position
  // of the control plays no part.
  emit w->Seta_Lingua->Click();
  EXPECT_FALSE(w->Lista_Linguas->isHidden());
  // Moving over a row highlights it but chooses nothing; the shade moves from row 0 to row 1 and
  // the list stays open.
  emit w->Label_Lingua(1)->MouseMove(0, 0, 2, 2);
  EXPECT_EQ(w->Linha_Realcada, 1);
  EXPECT_TRUE(w->Shape_Sombra(0)->isHidden());
  EXPECT_FALSE(w->Shape_Sombra(1)->isHidden());
  // The shade answers a click like the label of its row does, so the whole width of the row can be
  // picked.
  emit w->Shape_Sombra(1)->Click();
  EXPECT_TRUE(w->Lista_Linguas->isHidden());
  EXPECT_EQ(w->Text_Lingua->Text(), QString::fromUtf8("Português"));
  EXPECT_EQ(textsOf(w), textsIn(QString::fromUtf8("Português")));
  EXPECT_EQ(w->Label_Ok->Caption(), "OK");
  EXPECT_EQ(w->Label_Cancelar->Caption(), "Cancelar");

  // A file named pt.BR.lng is the language pt.BR and speaks from its own file.
  emit w->Seta_Lingua->Click();
  emit w->Label_Lingua(2)->Click();
  EXPECT_EQ(w->Text_Lingua->Text(), "pt.BR");
  EXPECT_EQ(w->Label_Titulo->Caption(), QString::fromUtf8("Instalação BR"));
  // The file has no Button_Ok, and the caption turns empty instead of keeping the "OK" of the
  // language shown before.
  EXPECT_EQ(w->Label_Ok->Caption(), "");

  // The arrow closes what it opened; a click on the window's surfaces closes it too.
  emit w->Seta_Lingua->Click();
  emit w->Seta_Lingua->Click();
  EXPECT_TRUE(w->Lista_Linguas->isHidden());
  emit w->Seta_Lingua->Click();
  emit w->Frame_Centro->Click();
  EXPECT_TRUE(w->Lista_Linguas->isHidden());
  EXPECT_EQ(settingsLanguage(), "English"); // nothing is stored before Ok
}

TEST_F(FirstRunWindow, TheListScrollsWhenItHoldsMoreThanItShows) {
  // Nine files and the two shipped languages make 11 rows, so the last has index 10. In name order
  // that is Suomi.
  for (const char *name : {"Dansk", "Deutsch", "Eesti", "Español", "Français", "Italiano",
                           "Nederlands", "Polski", "Suomi"}) {
    folder->write(QString::fromUtf8("Languages/%1.lng").arg(QString::fromUtf8(name)),
                  "[Setup]\r\n");
  }
  Form_Setup *w = Form_Setup::instance();
  w->Show();
  emit w->Seta_Lingua->Click();
  ASSERT_EQ(rows(w).size(), 11);
  auto *area = w->findChild<QScrollArea *>();
  ASSERT_NE(area, nullptr);
  // The scroll area sets the range of its bar when its layout events run; until then maximum() may
  // still be 0.
  QCoreApplication::processEvents();
  QScrollBar *bar = area->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  Label *last = w->Label_Lingua(10);
  // A row scrolled out of sight still counts as visible to Qt, so its place is worked out in the
  // list's coordinates and must lie between the top and the bottom edge.
  const QPoint inList = last->mapTo(w->Lista_Linguas, QPoint(0, 0));
  EXPECT_GE(inList.y(), 0);
  EXPECT_LE(inList.y() + last->height(), w->Lista_Linguas->height());
  emit last->Click();
  EXPECT_EQ(w->Text_Lingua->Text(), "Suomi");
}

TEST_F(FirstRunWindow, OkStoresTheLanguageAndGoesOnThroughTheComponentWindow) {
  const QByteArray before = settings();
  Form_Setup *w = Form_Setup::instance();
  w->Show();
  emit w->Label_Lingua(1)->Click();
  // The key goes to the inner editor, which is the widget that has the keyboard. Enter there acts
  // as Ok.
  WindowTest::key(w->Text_Lingua->editor(), Qt::Key_Return);
  WindowTest::settle();
  EXPECT_EQ(settingsLanguage(), QString::fromUtf8("Português"));
  // Ok stores the language but does not mark the program as installed.
  EXPECT_EQ(Module_INI::Ler_INI("Settings", "Installed_Program", folder->settings()), "False");
  // The expected file is the old one with that one line replaced, so a reordered section or an
  // added key fails the comparison.
  QByteArray expected = before;
  expected.replace("Language=English", cp("Language=Português"));
  EXPECT_EQ(settings(), expected); // nothing else is written
  // The preferences window holds the settings in use, so it has to know the new language without a
  // restart.
  EXPECT_EQ(Form_Preferencias::instance()->Text_Lingua->Text(), QString::fromUtf8("Português"));
  // Qt's own texts (the common dialogs) speak it too.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
  // Qt's translation belongs to the whole process and would carry over into later tests, so
  // English is put back.
  Module_Geral::loadQtLanguage("English");
  EXPECT_FALSE(Form_Setup::exists());
  EXPECT_FALSE(Form_Instalar::exists());
  EXPECT_TRUE(importWindowShown()); // a first run goes on to the import window
  EXPECT_FALSE(QFileInfo::exists(shortcut()));
  // Without the tick not even the Desktop folder is made.
  EXPECT_FALSE(QFileInfo::exists(home("Desktop")));
}

TEST_F(FirstRunWindow, ATickedShortcutPutsALauncherForTheProgramOnTheDesktop) {
  Form_Setup *w = Form_Setup::instance();
  w->Show();
  emit w->Pic_Atalho->Click();
  EXPECT_EQ(w->Check_Atalho->Value(), 1);
  // Pixmaps have no comparison of their own; turned into images they compare by content.
  EXPECT_EQ(w->Pic_Atalho->Picture().toImage(),
            Form_Skin::instance()->picture("Check_Over").toImage());
  w->Check_Atalho->setValue(0); // its own caption or Space
  EXPECT_EQ(w->Pic_Atalho->Picture().toImage(),
            Form_Skin::instance()->picture("Check_Normal").toImage());
  // The box has gone 0, 1, 0 and is now 1 again, which is the state Ok acts on.
  emit w->Pic_Atalho->Click();
  // An older launcher of that name is replaced.
  QDir().mkpath(home("Desktop"));
  QFile old(shortcut());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // A link entry with a URL: if the new launcher were merged into the old one instead of replacing
  // it, the URL line would survive and fail the check below.
  old.write("[Desktop Entry]\nType=Link\nName=Old\nURL=x\n");
  old.close();

  emit w->Label_Ok->Click();
  WindowTest::settle();
  QFile launcher(shortcut());
  ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(launcher.readAll());
  // The launcher must name the program inside the program folder; its file name is that of the
  // running executable, here the test itself.
  const QString program = ProgramFolder::join(
      folder->path(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  // The line breaks on both sides tie the match to one whole line, so a longer path or a key
  // merely ending in Exec does not pass.
  EXPECT_TRUE(text.contains("\nExec=" + program + "\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nPath=" + folder->path() + "\n"));
  EXPECT_TRUE(text.contains("\nIcon=" + folder->path() + "/Corvidane.png\n"));
  // The comment is this Portuguese text although the window runs in English here.
  EXPECT_TRUE(text.contains(QString::fromUtf8("\nComment=Descrição do Atalho\n")));
  EXPECT_FALSE(text.contains("URL="));
  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  // A missing validator fails the test instead of skipping it, so the format check cannot drop out
  // unnoticed.
  ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate (desktop-file-utils) is needed";
  QProcess p;
  p.start(validate, {shortcut()});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  EXPECT_TRUE(importWindowShown()); // a first run goes on to the import window
}

TEST_F(FirstRunWindow, EveryWayOutEndsTheProgramWritingNothing) {
  struct Way {
    const char *name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*act)(Form_Setup *);
  };
  const Way ways[] = {
      {"Esc in the language box",
       [](Form_Setup *w) { WindowTest::key(w->Text_Lingua->editor(), Qt::Key_Escape); }},
      {"Esc on Ok", [](Form_Setup *w) { WindowTest::key(w->Botao_Ok, Qt::Key_Escape); }},
      {"Cancel", [](Form_Setup *w) { emit w->Botao_Cancelar->Click(); }},
      {"Cancel caption", [](Form_Setup *w) { emit w->Label_Cancelar->Click(); }},
      {"Enter on Cancel",
       [](Form_Setup *w) { WindowTest::key(w->Botao_Cancelar, Qt::Key_Return); }},
      {"close mark", [](Form_Setup *w) { emit w->Botao_Fechar->Click(); }},
  };
  for (const Way &way : ways) {
    SCOPED_TRACE(way.name);
    // The way before has ended the program, so each one needs a new start with its own settings.
    restart();
    const QByteArray before = settings();
    Form_Setup *w = Form_Setup::instance();
    w->Show();
    // The language and the tick are both changed first; a way out that saved anything would then
    // show it in the settings or on the desktop.
    emit w->Label_Lingua(1)->Click();
    emit w->Pic_Atalho->Click();
    way.act(w);
    WindowTest::settle();
    // No form left loaded is how the end of the program shows.
    EXPECT_TRUE(Form::loadedForms().isEmpty());
    EXPECT_FALSE(Form_Instalar::exists());
    EXPECT_EQ(settings(), before);
    EXPECT_FALSE(QFileInfo::exists(shortcut()));
  }
}

TEST_F(FirstRunWindow, KeysFocusOutlinesAndDrag) {
  Form_Setup *w = Form_Setup::instance();
  w->Show();
  QCoreApplication::processEvents();
  // It opens with the focus in the language box, then Tab goes to the shortcut and Ok.
  ASSERT_EQ(QApplication::focusWidget(), w->Text_Lingua->editor());
  EXPECT_TRUE(w->Contorno_Lingua->isVisible());
  WindowTest::key(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->Check_Atalho);
  EXPECT_FALSE(w->Contorno_Lingua->isVisible());
  WindowTest::key(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao_Ok);
  EXPECT_TRUE(w->Contorno_Ok->isVisible());
  // The arrow keys move between Ok and Cancel, and the outline goes with the focus.
  WindowTest::key(w->Botao_Ok, Qt::Key_Right);
  EXPECT_FALSE(w->Contorno_Ok->isVisible());
  EXPECT_TRUE(w->Contorno_Cancelar->isVisible());
  WindowTest::key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_TRUE(w->Contorno_Ok->isVisible());
  EXPECT_FALSE(w->Contorno_Cancelar->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->Botao_Ok);
  // The title bar and the title drag the window.
  for (Control *bar :
       {static_cast<Control *>(w->Barra_ControlBox), static_cast<Control *>(w->Label_Titulo)}) {
    // Arrastar_Janela is shared by the windows, so the release has to clear it or the next window
    // would start out dragging.
    emit bar->MouseDown(1, 0, 3, 3);
    EXPECT_TRUE(Module_Geral::Arrastar_Janela);
    emit bar->MouseUp(1, 0, 3, 3);
    EXPECT_FALSE(Module_Geral::Arrastar_Janela);
  }
  // Enter on Ok is Ok.
  WindowTest::key(w->Botao_Ok, Qt::Key_Return);
  WindowTest::settle();
  EXPECT_FALSE(Form_Setup::exists());
  EXPECT_TRUE(importWindowShown()); // a first run goes on to the import window
}

TEST_F(FirstRunWindow, LaysItselfOutFromTheSkin) {
  Form_Setup *w = Form_Setup::instance();
  const int m = 16;
  // 32 + 365 + 20 = 417.
  EXPECT_EQ(w->width(), 2 * m + 365 + 20);
  EXPECT_EQ(w->Barra_Setup->geometry(), QRect(m, m, 365, 80));
  EXPECT_EQ(w->Label_Idioma->pos(), QPoint(m, 80 + 2 * m));
  EXPECT_EQ(w->Barra_Text_Lingua->geometry(),
            QRect(m, w->Label_Idioma->y() + w->Label_Idioma->height() + 3, 365, 26));
  EXPECT_EQ(w->Seta_Lingua->geometry(), QRect(365 - 19 - 2, 2, 19, 21));
  // The list opens right under the box, which is 26 high, and is 97 high, so it covers the
  // shortcut line that begins 52 below the box's top.
  EXPECT_EQ(w->Lista_Linguas->geometry(), QRect(m, w->Barra_Text_Lingua->y() + 26, 365, 97));
  EXPECT_EQ(w->Check_Atalho->y(), w->Barra_Text_Lingua->y() + 52);
  EXPECT_EQ(w->Pic_Atalho->geometry(),
            QRect(m, w->Check_Atalho->y(), w->Check_Atalho->height(), w->Check_Atalho->height()));
  // The open list stays inside the centre area.
  EXPECT_LE(w->Lista_Linguas->y() + w->Lista_Linguas->height(), w->Frame_Centro->height());
  // Ends 20 short of the panel's right edge and 1 above its bottom: x is 288 and y is 2.
  EXPECT_EQ(w->Image_Logo->geometry(), QRect(365 - 57 - 20, 80 - 77 - 1, 57, 77));
}

// Marks of an unfinished look: letters cut at the bottom, a notch in the welcome
// panel's corner, a border one pixel in from the window's right edge.
TEST_F(FirstRunWindow, LettersShowWholeAndThePanelAndTheBorderAreUnbroken) {
  Form_Setup *w = Form_Setup::instance();
  // Capitals, an accent and letters that reach below the line: together they need the full height
  // of the font.
  const QString texto = QString::fromUtf8("Engqpy Português");
  w->Text_Lingua->setText(texto);
  const GlyphRows::Rows caixa = GlyphRows::of(GlyphRows::render(w->Text_Lingua),
                                              w->Text_Lingua->palette().color(QPalette::Base));
  EXPECT_EQ(caixa.count(), GlyphRows::wholeHeight(texto, w->Text_Lingua->editor()->font()));
  for (int i = 0; i < w->Label_Lingua.Count(); ++i) {
    SCOPED_TRACE(i);
    Label *linha = w->Label_Lingua(i);
    // Black on white gives ink that stands out from the ground whatever colours the skin has.
    linha->setForeColor(Qt::black);
    linha->setCaption(texto);
    // A row may draw in a smaller font than it was given, so the expected height is measured with
    // the font fitLine() picks for that row's height.
    const GlyphRows::Rows tinta = GlyphRows::of(GlyphRows::render(linha, Qt::white), Qt::white);
    EXPECT_EQ(tinta.count(),
              GlyphRows::wholeHeight(texto, fitLine(linha->font(), linha->height()).font));
  }

  // The panel's right corners are the mirror of its left ones.
  const QImage painel = GlyphRows::render(w->Barra_Setup);
  const int pw = painel.width();
  for (int y = 0; y < painel.height(); ++y) {
    // Column x is held against column pw - 1 - x: in a panel 365 wide, 0 against 364 and 9 against
    // 355.
    for (int x = 0; x < 10; ++x) {
      const QColor a = painel.pixelColor(x, y);
      const QColor b = painel.pixelColor(pw - 1 - x, y);
      // The three channel differences are added up, so 8 in each still passes while a missing
      // corner does not.
      EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()),
                24)
          << x << "," << y;
    }
  }

  // The border on both edges of the window.
  const QImage janela = GlyphRows::render(w);
  const QColor borda = Form_Skin::instance()->color("Cor_Form_BorderColor");
  // The first and last 10 pixels are left out, and every seventh row between them is sampled.
  for (int y = 10; y < janela.height() - 10; y += 7) {
    EXPECT_EQ(janela.pixelColor(0, y), borda) << y;
    EXPECT_EQ(janela.pixelColor(janela.width() - 1, y), borda) << y;
  }
}

} // namespace

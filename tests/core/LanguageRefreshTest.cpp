/*
 * Checks what happens to windows when the program's language changes: which ones are created, in
 * what order, and which texts they then show. The fixture points the settings path at a temporary
 * program folder and unloads the loaded windows before and after a test, so a window found loaded
 * was made by that test's own calls. The tests run the refresh entries one at a time, run the
 * whole refresh, or reach it through the button of the preferences window. The language is chosen
 * by the name put in Text_Lingua of Form_Preferencias.
 */
#include "core/LanguageRefresh.h"
#include "core/Form_Mensagem.h"
#include "core/Form_Sobre.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/WindowHooks.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace Module_Geral;

namespace {

// Every window the refresh reaches, in its order.
const QStringList Ordem = {"Form_Actualizar_Biblioteca",
                           "Form_Adicionar",
                           "Form_Atributos",
                           "Form_Criar",
                           "Form_Download",
                           "Form_Legendas",
                           "Form_Lista",
                           "Form_Login",
                           "Form_Mensagem",
                           "Form_Mini_Player",
                           "Form_Perfil",
                           "Form_PopUp",
                           "Form_Preferencias",
                           "Form_Principal",
                           "Form_Recuperar_Conta",
                           "Form_Reportar_Erro",
                           "Form_Sobre",
                           "Form_Tag",
                           "Form_Wmp"};

// Unloads the loaded forms, then delivers pending deferred deletes at once. No event loop runs
// between the steps of these tests, so a delete put off with deleteLater would otherwise stay
// queued into the next step.
void descarregar() {
  for (Form *f : Form::loadedForms()) {
    f->Unload();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LanguageRefresh : public ::testing::Test {
protected:
  // The windows go first, so none from an earlier test is still loaded when the settings path
  // moves to the new folder.
  void SetUp() override {
    descarregar();
    Ficheiro_Propriedades = folder.settings();
    folder.write("Options/Properties.ini", "[Settings]\r\nLanguage=English\r\n");
  }
  // Runs before the folder member is destroyed, so the windows are unloaded while their program
  // folder still exists.
  void TearDown() override { descarregar(); }
  TempProgramFolder folder{true};
};

TEST(LanguageRefreshOrder, WindowsAreCalledInTheFixedOrder) {
  const QStringList lista = languageRefreshWindows();
  EXPECT_EQ(lista, Ordem) << "all nineteen, each once, in this order";
  // the windows that read their language whenever they are next created stay out
  for (const char *fora :
       {"Form_Setup", "Form_Instalar", "Form_Importar", "Form_Notificacao", "Form_Skin"}) {
    EXPECT_FALSE(lista.contains(fora)) << fora;
  }
}

// The names come from the Qt meta-object, so a form class without Q_OBJECT would be listed under
// its base class's name and not match Ordem.
QStringList carregadas() {
  QStringList nomes;
  for (const Form *f : Form::loadedForms()) {
    nomes << QLatin1String(f->metaObject()->className());
  }
  return nomes;
}

TEST_F(LanguageRefresh, EachWindowIsMadeByItsOwnCall) {
  // Run alone from no window at all, each entry makes its own window.
  for (const WindowHooks::LanguageWindow &j : WindowHooks::languageWindows()) {
    SCOPED_TRACE(j.name.toStdString());
    // Without this, a window made by an earlier entry would still be loaded and could hide an
    // entry that makes nothing.
    descarregar();
    j.Carregar_Idioma();
    EXPECT_TRUE(carregadas().contains(j.name)) << carregadas().join(", ").toStdString();
  }
  // The whole refresh leaves every one of them made, hidden.
  descarregar();
  Actualizar_Idioma_Janelas();
  for (const QString &janela : Ordem) {
    EXPECT_TRUE(carregadas().contains(janela)) << janela.toStdString();
  }
  for (const Form *f : Form::loadedForms()) {
    EXPECT_FALSE(f->isVisible()) << f->metaObject()->className();
  }
}

TEST_F(LanguageRefresh, ApplyPutsTheNewLanguageOnEveryWindow) {
  auto *pref = Form_Preferencias::instance();
  auto *sobre = Form_Sobre::instance();
  sobre->Show();
  EXPECT_EQ(sobre->Label_Autor->Caption(), "Developed by " + Form_Sobre::Nome_Programador);
  // Has to hold before the button is pressed, or the later check that the refresh created this
  // window would prove nothing.
  EXPECT_FALSE(Form_Mensagem::exists());

  pref->Lista_Opcoes->setRow(3);
  pref->Lista_Opcoes_Click();
  pref->Text_Lingua->setText(QString::fromUtf8("Português"));
  pref->Botao_Actualizar_Click();

  EXPECT_EQ(Module_INI::Ler_INI("Settings", "Language", folder.settings()),
            QString::fromUtf8("Português"));
  EXPECT_EQ(pref->Label_Ok->Caption(), "Ok");
  EXPECT_EQ(pref->Label_Cancelar->Caption(), "Cancelar");
  // an open window only gets its texts replaced and stays open
  EXPECT_TRUE(sobre->isVisible());
  EXPECT_EQ(sobre->Label_Autor->Caption(), "Desenvolvido por " + Form_Sobre::Nome_Programador);
  EXPECT_EQ(sobre->Label_Programa->Caption(), Form_Sobre::Nome_Produto);
  // a window that was not open is created hidden, in the new language, and stays
  ASSERT_TRUE(Form_Mensagem::exists());
  auto *caixa = Form_Mensagem::instance();
  EXPECT_FALSE(caixa->isVisible());
  EXPECT_EQ(caixa->Label_Sim->Caption(), "Sim");
  EXPECT_EQ(caixa->Label_Nao->Caption(), QString::fromUtf8("Não"));
  // texts read later come in the new language too
  EXPECT_EQ(languageText("Message", "Label_Yes"), "Sim");
}

TEST_F(LanguageRefresh, EmptyLanguageFileEmptiesTheTextsButNotTheFixedOnes) {
  folder.write("Languages/Empty.lng", "");
  auto *pref = Form_Preferencias::instance();
  pref->Text_Lingua->setText("Empty");
  Actualizar_Idioma_Janelas();
  EXPECT_EQ(Ficheiro_Idioma, folder.file("Languages/Empty.lng"));
  EXPECT_EQ(pref->Label_Titulo->Caption(), "");
  EXPECT_EQ(pref->Lista_Opcoes->TextMatrix(1, 1), "");
  // Captions read from the language file turn empty, but this one is fixed and keeps its text.
  EXPECT_EQ(pref->Check_Downloads->Caption(), "Pasta predefinida pelo programa");
  EXPECT_EQ(Form_Mensagem::instance()->Label_Sim->Caption(), "");
  EXPECT_EQ(Form_Sobre::instance()->Label_Programa->Caption(), Form_Sobre::Nome_Produto);

  // No language named: the shipped one speaks again.
  pref->Text_Lingua->setText("");
  // The windows still exist from the first refresh, so this also shows that emptied captions are
  // filled again.
  Actualizar_Idioma_Janelas();
  EXPECT_EQ(Ficheiro_Idioma, folder.file("Languages/English.lng"));
  EXPECT_EQ(Form_Mensagem::instance()->Label_Sim->Caption(), "Yes");
}

} // namespace

#include "InstallWindows.h"

#include "account/Form_Criar.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "account/Form_Recuperar_Conta.h"
#include "account/Form_Reportar_Erro.h"
#include "account/MainWindowHooks.h"
#include "applibrary/Form_Download.h"
#include "core/Form_Mensagem.h"
#include "core/Form_Sobre.h"
#include "core/Module_Geral.h"
#include "core/WindowHooks.h"
#include "library/Form_Actualizar_Biblioteca.h"
#include "online/Form_Adicionar.h"
#include "online/Form_Legendas.h"
#include "online/Form_Principal_Online.h"
#include "platform/forms/EventGuard.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"
#include "tags/Form_Atributos.h"
#include "tags/Form_Tag.h"
#include "tags/MainWindowGrids.h"

namespace {

// The error number shown for a failure that carries none of its own ("Internal error").
constexpr long InternalErrorNumber = 51;

} // namespace

void installWindows() {
  WindowHooks::setMessageBox({&Form_Mensagem::showMessage, &Form_Mensagem::showFixedError,
                              &Form_Mensagem::discardPrepared});

  // The windows whose texts the language refresh replaces, in this order. A window
  // joins the refresh with one line at its place in the alphabetical order.
  // A window that is not open is made, hidden, by its call and stays made.
  WindowHooks::setLanguageWindows({
      {"Form_Actualizar_Biblioteca",
       [] { Form_Actualizar_Biblioteca::instance()->Carregar_Idioma(); }},
      {"Form_Adicionar", [] { Form_Adicionar::instance()->Carregar_Idioma(); }},
      {"Form_Atributos", [] { Form_Atributos::instance()->Carregar_Idioma(); }},
      {"Form_Criar", [] { Form_Criar::instance()->Carregar_Idioma(); }},
      {"Form_Download", [] { Form_Download::instance()->Carregar_Idioma(); }},
      {"Form_Legendas", [] { Form_Legendas::instance()->Carregar_Idioma(); }},
      {"Form_Lista", [] { Form_Lista::instance()->Carregar_Idioma(); }},
      {"Form_Login", [] { Form_Login::instance()->Carregar_Idioma(); }},
      {"Form_Mensagem", [] { Form_Mensagem::instance()->Carregar_Idioma(); }},
      {"Form_Mini_Player", [] { Form_Mini_Player::instance()->Carregar_Idioma(); }},
      {"Form_Perfil", [] { Form_Perfil::instance()->Carregar_Idioma(); }},
      {"Form_PopUp", [] { Form_PopUp::instance()->Carregar_Idioma(); }},
      {"Form_Preferencias", [] { Form_Preferencias::instance()->Carregar_Idioma(); }},
      {"Form_Principal", [] { Form_Principal::instance()->Carregar_Idioma(); }},
      {"Form_Recuperar_Conta", [] { Form_Recuperar_Conta::instance()->Carregar_Idioma(); }},
      {"Form_Reportar_Erro", [] { Form_Reportar_Erro::instance()->Carregar_Idioma(); }},
      {"Form_Sobre", [] { Form_Sobre::instance()->Carregar_Idioma(); }},
      {"Form_Tag", [] { Form_Tag::instance()->Carregar_Idioma(); }},
      {"Form_Wmp", [] { Form_Wmp::instance()->Carregar_Idioma(); }},
  });
  // Then the main window's menus, grid headers and counter in the new language.
  WindowHooks::setLanguageRefreshEnd([] {
    if (Form_Principal::exists()) {
      Form_Principal::instance()->afterLanguageRefresh();
    }
  });

  // The live settings are the preferences window's controls.
  WindowHooks::setCurrentLanguage(
      [] { return Form_Preferencias::instance()->Text_Lingua->Text(); });

  // What the log-in reaches of the main window; nothing while it does not exist.
  auto principal = [](auto passo) {
    return [passo](auto &&...args) {
      if (Form_Principal::exists()) {
        passo(Form_Principal::instance(), std::forward<decltype(args)>(args)...);
      }
    };
  };
  MainWindowHooks::Hooks hooks;
  hooks.showLoggedInCaptions =
      principal([](Form_Principal *w, const QString &logOff, const QString &myAccount) {
        w->Label_Botao(6)->setCaption(logOff);
        w->Label_Botao(3)->setCaption(myAccount);
      });
  hooks.adjustActionBar = principal([](Form_Principal *w) { w->Ajustar_Objectos_Na_Horizontal(); });
  hooks.userListLoaders = {
      principal([](Form_Principal *w) { w->Carregar_Minha_Musica(); }),
      principal([](Form_Principal *w) { w->Carregar_Meus_Amigos(); }),
      principal([](Form_Principal *w) { w->Carregar_Minhas_Mensagens(); }),
      principal([](Form_Principal *w) { w->Carregar_Meus_Contactos(); }),
      principal([](Form_Principal *w) { w->Carregar_Meus_eventos(); }),
  };
  hooks.pendingAction = [] {
    return Form_Principal::exists() ? Form_Principal::instance()->Separador_Clicado : QString();
  };
  hooks.actionBarClick = principal([](Form_Principal *w, int i) { w->Label_Botao_Click(i); });
  hooks.onlineTabClick = principal([](Form_Principal *w, int i) { w->Label_Barra_Drive_Click(i); });
  MainWindowHooks::set(std::move(hooks));
  // The user an added link names: the session's.
  Form_Adicionar::setLoggedInUser(&OnlinePage::loggedInUser);

  // The tag editor reads and changes the main window's grids and library.
  MainWindowGrids::setProvider([] { return Form_Principal::instance(); });

  EventGuard::setReporter([](const QString &description) {
    Module_Geral::Mostrar_Mensagem("Error",
                                   Module_Geral::errorText(InternalErrorNumber, description));
  });
}

#include "InstallWindows.h"

#include "account/Form_Criar.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "account/Form_Recuperar_Conta.h"
#include "account/Form_Reportar_Erro.h"
#include "applibrary/Form_Download.h"
#include "core/Form_Mensagem.h"
#include "core/Form_Sobre.h"
#include "core/Module_Geral.h"
#include "core/WindowHooks.h"
#include "platform/forms/EventGuard.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"

namespace {

// The error number shown for a failure that carries none of its own ("Internal error").
constexpr long InternalErrorNumber = 51;

template <class W> void refreshIfOpen() {
  if (W::exists()) {
    W::instance()->Carregar_Idioma();
  }
}

} // namespace

void installWindows() {
  WindowHooks::setMessageBox({&Form_Mensagem::showMessage, &Form_Mensagem::showFixedError,
                              &Form_Mensagem::discardPrepared});

  // The windows whose texts the language refresh replaces, in this order. A window
  // joins the refresh with one line at its place in the alphabetical order.
  // The windows made at each opening are refreshed only while one is open; the
  // profile window is made, hidden and empty, as the session store is.
  WindowHooks::setLanguageWindows({
      {"Form_Criar", refreshIfOpen<Form_Criar>},
      {"Form_Download", [] { Form_Download::instance()->Carregar_Idioma(); }},
      {"Form_Login", refreshIfOpen<Form_Login>},
      {"Form_Mensagem", [] { Form_Mensagem::instance()->Carregar_Idioma(); }},
      {"Form_Perfil", [] { Form_Perfil::instance()->Carregar_Idioma(); }},
      {"Form_Preferencias", [] { Form_Preferencias::instance()->Carregar_Idioma(); }},
      {"Form_Recuperar_Conta", refreshIfOpen<Form_Recuperar_Conta>},
      {"Form_Reportar_Erro", refreshIfOpen<Form_Reportar_Erro>},
      {"Form_Sobre", [] { Form_Sobre::instance()->Carregar_Idioma(); }},
  });

  // The live settings are the preferences window's controls.
  WindowHooks::setCurrentLanguage(
      [] { return Form_Preferencias::instance()->Text_Lingua->Text(); });

  // Every orderly end goes through the main window's close operation.
  WindowHooks::setCloseProgram([] { Form_Principal::instance()->Botao_Fechar_Click(); });

  EventGuard::setReporter([](const QString &description) {
    Module_Geral::Mostrar_Mensagem("Error",
                                   Module_Geral::errorText(InternalErrorNumber, description));
  });
}

// Log-off from the action bar.
#include "shell/Form_Principal.h"

#include "account/Form_Perfil.h"
#include "core/Module_Geral.h"

void Form_Principal::logOff() {
  Label_Botao(6)->setCaption(Module_Geral::languageText("Main", "Button_Login"));
  Label_Botao(3)->setCaption(Module_Geral::languageText("Main", "Button_Create_Account"));
  Ajustar_Objectos_Na_Horizontal();
  Module_Geral::Sessao_Iniciada = false;

  // The user's lists go with the session; the shared lists stay.
  Grelha_Minha_Musica->Clear();
  Formatar_Grelha(Grelha_Minha_Musica);
  Formatar_Grelha_Contactos();
  Formatar_Grelha_Eventos();
  Formatar_Grelha_Mensagens();
  Formatar_Grelha_Ficheiros();
  Formatar_Grelha_Amigos();
  // The user's name, password and every field of the session.
  Form_Perfil::endSession();
  Ajustar_Objectos_Na_Horizontal();

  if (Grelha_Reproduzida == Grelha_Minha_Musica) {
    Parar_o_Player();
  }
  Botao_Mensagens->setVisible(false);
  Label_Mensagens->setCaption(QStringLiteral("0"));
  Label_Contador->setCaption(QString());
  Verificar_Contador();
}

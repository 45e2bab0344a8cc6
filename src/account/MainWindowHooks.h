#pragma once

#include <QList>
#include <QString>

#include <functional>

// Where the account windows reach the main window. The main window fills these
// once at start; until then each is empty and its step is passed over.
namespace MainWindowHooks {

struct Hooks {
  // The action bar while logged in: Label_Botao(6) takes logOff ([Main]
  // Button_Log_Off), Label_Botao(3) takes myAccount ([Main] Button_My_Account).
  std::function<void(const QString &logOff, const QString &myAccount)> showLoggedInCaptions;
  // Form_Principal.Ajustar_Objectos_Na_Horizontal: lays the action bar out.
  std::function<void()> adjustActionBar;
  // The user's lists after a log-in, in their order: Carregar_Minha_Musica,
  // Carregar_Meus_Amigos, Carregar_Minhas_Mensagens, Carregar_Meus_Contactos,
  // Carregar_Meus_eventos. A failed request throws (Net::NetError).
  QList<std::function<void()>> userListLoaders;
  // Form_Principal.Separador_Clicado, the online action waiting for a log-in.
  std::function<QString()> pendingAction;
  // Form_Principal.Label_Botao_Click(Index): an action of the action bar.
  std::function<void(int Index)> actionBarClick;
  // Form_Principal.Label_Barra_Drive_Click(Index): an online tab.
  std::function<void(int Index)> onlineTabClick;
};

void set(Hooks hooks);
const Hooks &get();

} // namespace MainWindowHooks

#pragma once

#include "online/Module_Online.h"

#include <QString>

// The log-in request of the log-in window and the reading of its answer, with
// the remembered user name and the actions that wait for a log-in.
namespace Account::Login {

// [Login] of the settings file. Only the user name is ever kept, never a password.
struct Remembered {
  bool ticked = false; // Remember is exactly "True"
  QString user;        // User, read only when ticked
};
Remembered readRemembered(const QString &settingsFile);
// Ticked: Remember "True" and User; else only Remember "False", User left as it was.
void writeRemembered(bool ticked, const QString &user, const QString &settingsFile);

// contas.asp with utilizador and senha, and the header content-type "text/XML".
Module_Online::Pedido request(const QString &user, const QString &password);

// The user's record of an accepted answer; a missing child reads empty.
struct UserRecord {
  QString utilizador, genero, nome, email, dia, mes, ano, pais, perfil, servidor, usuario, senha2;
};
// The male option goes with "M" only; the female photo with "F" only.
inline bool maleOption(const QString &genero) {
  return genero == QLatin1String("M");
}
inline bool femalePhoto(const QString &genero) {
  return genero == QLatin1String("F");
}

enum class Outcome {
  Accepted, // a well-formed /dados with a non-empty utilizador
  Refused,  // "false", or any other answer that passes the check
  Ignored,  // refused by the service answer check: nothing is said
  Failed    // the request failed (the result holds the error)
};
struct Answer {
  Outcome outcome = Outcome::Failed;
  UserRecord record;
};
// Judges the answer before anything changes.
Answer read(const Module_Online::Resultado &result);

// What a log-in replays from the main window's Separador_Clicado.
struct PendingAction {
  enum class Kind { None, ActionBar, OnlineTab };
  Kind kind = Kind::None;
  int index = 0; // Label_Botao_Click or Label_Barra_Drive_Click index
};
PendingAction pendingAction(const QString &separadorClicado);

} // namespace Account::Login

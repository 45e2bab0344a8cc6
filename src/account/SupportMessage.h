#pragma once

#include "online/Module_Online.h"

#include <QString>

// The technical-support window's fill check, its request and its answer.
namespace Account::Support {

struct Fields {
  QString email, assunto, mensagem; // assunto: the chosen row's caption
};

// Send is enabled when no field is empty once blanks (only blanks) are cut from
// both ends.
bool filled(const Fields &f);

// enviarmensagem.asp in the support folder with Email, Assunto ("Lumavox - "
// and the subject) and Mensagem, each as typed.
Module_Online::Pedido request(const Fields &f);

// Accepted only for exactly "sucesso", status 200, complete.
inline bool accepted(const Module_Online::Resultado &result) {
  return result.Aceite();
}

} // namespace Account::Support

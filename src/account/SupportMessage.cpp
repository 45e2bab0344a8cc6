/*
 * Gates the sending of a support message and builds its request, with the fields untrimmed.
 */
#include "account/SupportMessage.h"

namespace Account::Support {

namespace {

// True for empty text too; a lone line break is not blank, so it counts as filled.
bool blankOnly(const QString &text) {
  for (const QChar c : text) {
    if (c != ' ') {
      return false;
    }
  }
  return true;
}

} // namespace

bool filled(const Fields &f) {
  return !blankOnly(f.email) && !blankOnly(f.assunto) && !blankOnly(f.mensagem);
}

Module_Online::Pedido request(const Fields &f) {
  Module_Online::Pedido p;
  p.Pagina = "enviarmensagem.asp";
  p.Onde = Module_Online::Raiz::Suporte;
  p.Valores = {{"Email", f.email}, {"Assunto", "Lumavox - " + f.assunto}, {"Mensagem", f.mensagem}};
  return p;
}

} // namespace Account::Support

#include "core/Module_Geral_Idioma.h"

#include "core/Form_Mensagem.h"
#include "core/Form_Sobre.h"
#include "startup/Form_Preferencias.h"

namespace {

struct Janela {
  const char *nome;
  void (*carregar_idioma)();
};

// The windows whose texts the refresh replaces, in this order. A window joins
// the refresh with one line at its place in the alphabetical order.
const Janela Janelas[] = {
    {"Form_Mensagem", [] { Form_Mensagem::instance()->Carregar_Idioma(); }},
    {"Form_Preferencias", [] { Form_Preferencias::instance()->Carregar_Idioma(); }},
    {"Form_Sobre", [] { Form_Sobre::instance()->Carregar_Idioma(); }},
};

} // namespace

namespace Module_Geral {

void Actualizar_Idioma_Janelas() {
  for (const Janela &j : Janelas) {
    j.carregar_idioma();
  }
}

QStringList Janelas_Actualizar_Idioma() {
  QStringList nomes;
  for (const Janela &j : Janelas) {
    nomes << QLatin1String(j.nome);
  }
  return nomes;
}

} // namespace Module_Geral

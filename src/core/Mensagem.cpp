#include "core/Module_Geral.h"

namespace {
Module_Geral::Observador_Mensagem &observador() {
  static Module_Geral::Observador_Mensagem o;
  return o;
}
} // namespace

namespace Module_Geral {

void Substituir_Mensagem(Observador_Mensagem Observador) { observador() = std::move(Observador); }

void Mostrar_Mensagem(const QString &Tipo, const QString &Texto) {
  Resposta_Mensagem.clear();
  if (observador()) {
    observador()(Tipo, Texto);
    return;
  }
  // The skinned message box is shown here.
}

void Mostrar_Erro_Fixo(const QString &Texto) {
  if (observador()) {
    observador()("Erro", Texto);
    return;
  }
  // The skinned message box is shown here.
}

} // namespace Module_Geral

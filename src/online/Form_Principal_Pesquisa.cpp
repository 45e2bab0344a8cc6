// The music-link search and the music-link grids' layout.
#include "shell/Form_Principal.h"

#include "online/Form_Principal_Online.h"
#include "online/MusicLinks.h"
#include "online/OnlineGrids.h"
#include "online/OnlineReaders.h"

namespace {

// Sends the search; true when the answer was accepted and Grelha_Loja holds it.
bool sendSearch(Form_Principal &w, const QString &text) {
  // The call both sends the search and fills the grid; any outcome other than Accepted counts as a
  // failure for the two callers.
  return Online::searchMusicLinks(text, QString(), *w.Grelha_Loja, OnlinePage::shopHeaders(w)) ==
         Online::Outcome::Accepted;
}

} // namespace

void Form_Principal::Formatar_Grelha(FlexGrid *nome_grelha) {
  if (nome_grelha != nullptr) {
    Online::Formatar_Grelha(*nome_grelha, OnlinePage::shopHeaders(*this));
  }
}

void Form_Principal::Botao_Pesquisar_Click() {
  const QString Texto = Text_Pesquisar->Text();
  // The prompt text in the box means nothing was typed, and the test order keeps it from being
  // sent. After a failed search the typed text stays for another try.
  if (Texto == Text_Search_Music || !sendSearch(*this, Texto)) {
    return;
  }
  Text_Pesquisar->setText(Text_Search_Music);
  Label_Barra_Drive_Click(10);
}

void Form_Principal::Carregar_Resultado_Pesquisa_Musica(const QString &Texto) {
  Online::Carregar_Resultado_Pesquisa_Musica(Texto, *Grelha_Loja);
}

// Takes the text from the caller and leaves the search box alone; tab 10 opens only after an
// accepted answer.
bool Form_Principal::searchMusicLinks(const QString &text) {
  if (!sendSearch(*this, text)) {
    return false;
  }
  Label_Barra_Drive_Click(10);
  return true;
}

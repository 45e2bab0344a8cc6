#pragma once

#include "tags/Classe_Tag_Editor.h"

#include <QByteArray>

// Which tag value each ID3v2 frame identifier carries (all three versions).
namespace Frames_Tag {

enum class Tipo { Texto, Comentario, Letra, Genero, Faixa, Disco, Ano_Ate_Traco, Endereco };

struct Alvo {
  Tipo tipo;
  Classe_Tag_Editor::Campo campo; // Genre, TrackNumber and DiscNumber for the compound frames
};

// The value of a frame identifier; null for frames that carry none.
const Alvo *Alvo_Frame(const QByteArray &id);

} // namespace Frames_Tag

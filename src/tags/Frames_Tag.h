#pragma once

#include "tags/Classe_Tag_Editor.h"

#include <QByteArray>
#include <QString>

// Which tag value each ID3v2 frame identifier carries (all three versions).
namespace Frames_Tag {

enum class Tipo { Texto, Comentario, Letra, Genero, Faixa, Disco, Ano_Ate_Traco, Endereco };

struct Alvo {
  Tipo tipo;
  Classe_Tag_Editor::Campo campo; // Genre, TrackNumber and DiscNumber for the compound frames
};

// The value of a frame identifier; null for frames that carry none.
const Alvo *Alvo_Frame(const QByteArray &id);

// What a frame is to the field its identifier names. The reader takes a field from the frames
// that carry it, and the writer rewrites or removes those frames only, by this same rule.
enum class Role {
  // Carries nothing: an empty payload, a comment or lyrics frame with a description, or one
  // whose description cannot be told (compressed or encrypted).
  None,
  Field,
  // A comment or lyrics frame without a description in an encoding the reader does not know,
  // read as single-byte text: removed with its field, never overwritten.
  FieldInUnknownEncoding,
};

struct Value {
  QString text;
  Role role = Role::None;
};

// A frame's value as the reader takes it, from its format flags and its payload as stored.
// A compressed or encrypted frame that is no comment or lyrics frame carries an empty text.
Value frameValue(int versao, const Alvo &alvo, quint8 formato, const char *payload, qint64 n);

} // namespace Frames_Tag

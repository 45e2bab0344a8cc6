#pragma once

#include <QImage>
#include <QString>

// Pictures named by text: a file path, or an http or https address.
namespace Module_Capa_Online {

// The picture, or a null image for every failure (empty text, missing file, unreachable
// address, an answer that is no picture, a download that takes too long or is too large).
QImage Carregar_Imagem(const QString &Caminho);

// Limits of a download: the whole transfer's time and the largest answer accepted.
struct Limites {
  long tempoMs = 20000;
  qint64 bytes = 20 * 1024 * 1024;
};
Limites Limites_Download();
void Definir_Limites_Download(const Limites &limites);

} // namespace Module_Capa_Online

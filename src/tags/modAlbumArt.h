#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The cover pictures embedded in the ID3v2 tag of an MP3 file: "APIC" frames (2.3, 2.4) or
// "PIC" frames (2.2), numbered from 1 in file order.
namespace modAlbumArt {

bool Tem_Tag_ID3v2(const QString &Ficheiro);
int Contar_Capas(const QString &Ficheiro);
// Picture number Numero and its picture type; false (Imagem and Tipo untouched) when there is
// none. A picture whose bytes do not decode gives true and a null Imagem.
bool Ler_Capa(const QString &Ficheiro, int Numero, QImage &Imagem, int &Tipo);
// Inserts a picture after picture Numero (at the start of the frames when there is none),
// creating a version 2.3 tag for a file without one. The picture is stored as JPEG.
// Tipo outside 0 to 20 becomes 3 (front cover). Limpar_Atributos first clears the
// read-only attribute.
bool Adicionar_Capa(const QString &Ficheiro, int Numero, const QImage &Imagem, int Tipo,
                    bool Limpar_Atributos);
// The same for the bytes of a picture file: JPEG and PNG files are stored as they are,
// under their own type; other pictures are stored as JPEG.
bool Adicionar_Capa(const QString &Ficheiro, int Numero, const QByteArray &Bytes_Imagem, int Tipo,
                    bool Limpar_Atributos);
// Removes picture Numero; Limpar_Atributos as above.
bool Remover_Capa(const QString &Ficheiro, int Numero, bool Limpar_Atributos);

} // namespace modAlbumArt

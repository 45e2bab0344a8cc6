#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Media files for tests, made and checked with real peers: ffmpeg, ffprobe and
// mutagen (through Debian's python3).
namespace Aux {

// A folder of this test program's own, removed when it ends.
QString pasta();
QString caminho(const QString &nome);
QByteArray ler(const QString &caminho);
void escrever(const QString &caminho, const QByteArray &bytes);

// Runs a program with an argument vector; returns its standard output, fails the test on a
// non-zero exit.
QByteArray executar(const QString &programa, const QStringList &argumentos,
                    const QByteArray &entrada = {});

// An MP3 made by ffmpeg from a sine tone (made once per program run and cached by name).
QString mp3(const QString &nome, const QStringList &argumentosCodificador, double segundos = 1.0,
            int taxa = 44100, int canais = 2);
// ffprobe's view of the first audio stream and the format.
QJsonObject ffprobe(const QString &caminho);

// mutagen: writes an ID3v2 tag of the version with the frames ([id, arguments] pairs)
// over any tag the file has; the same for many files in one run (path: frames); reads
// the tag back, of one file or of many in one run.
void mutagenEscrever(const QString &caminho, int versao, const QJsonArray &frames);
void mutagenEscreverVarios(int versao, const QJsonObject &framesPorCaminho);
QJsonObject mutagenLer(const QString &caminho);
QJsonObject mutagenLerVarios(const QStringList &caminhos); // path: what mutagenLer gives

} // namespace Aux

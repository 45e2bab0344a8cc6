/*
 * Makes audio files for the tests and examines them through outside programs. Paths made by
 * caminho share one temporary folder; mp3 has ffmpeg fill it, and the mutagen calls give a Python
 * script its command as arguments and, when writing, the frames as JSON on standard input. These
 * runs all go through executar, which records a test failure and returns instead of throwing, so a
 * caller goes on with whatever output there was.
 */
#include "support/MediaFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace Aux {

// The static local makes the folder on the first call, and later calls share it.
QString pasta() {
  static QTemporaryDir dir;
  return dir.path();
}

QString caminho(const QString &nome) {
  return pasta() + '/' + nome;
}

// Gives empty bytes both for an empty file and for one that cannot be opened.
QByteArray ler(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escrever(const QString &caminho, const QByteArray &bytes) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    ADD_FAILURE() << "cannot write " << caminho.toStdString();
  }
}

QByteArray executar(const QString &programa, const QStringList &argumentos,
                    const QByteArray &entrada) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForStarted(30000)) {
    ADD_FAILURE() << "cannot start " << programa.toStdString();
    return {};
  }
  p.write(entrada);
  // Ends the program's standard input; a peer that reads to the end would otherwise wait until the
  // 120 s limit.
  p.closeWriteChannel();
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    ADD_FAILURE() << programa.toStdString() << " did not finish";
    return {};
  }
  const QByteArray saida = p.readAllStandardOutput();
  // The exit code means something only after a normal exit, so a crash is checked for first. The
  // output is returned even after a failure.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << programa.toStdString()
                  << " failed: " << p.readAllStandardError().toStdString();
  }
  return saida;
}

QString mp3(const QString &nome, const QStringList &argumentosCodificador, double segundos,
            int taxa, int canais) {
  const QString destino = caminho(nome);
  // The name alone is the key: a second call with the same name but another rate or length gets
  // the first file, so each variant needs its own name.
  if (!QFileInfo::exists(destino)) {
    QStringList args = {
        "-nostdin",
        "-loglevel",
        "error",
        "-f",
        "lavfi",
        "-i",
        QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(taxa).arg(segundos),
        "-ac",
        QString::number(canais),
        "-ar",
        QString::number(taxa),
        "-c:a",
        "libmp3lame"};
    // Options placed before the output path apply to that output, so the caller's encoder settings
    // must come ahead of destino.
    args << argumentosCodificador;
    args << "-id3v2_version"
         << "0"
         << "-write_id3v1"
         << "0"
         << "-y" << destino;
    executar("ffmpeg", args);
  }
  return destino;
}

QJsonObject ffprobe(const QString &caminho) {
  const QByteArray saida = executar("ffprobe", {"-v", "error", "-print_format", "json",
                                                "-show_streams", "-show_format", caminho});
  return QJsonDocument::fromJson(saida).object();
}

static QString peer() {
  return QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/support/mutagen_peer.py");
}

void mutagenEscrever(const QString &caminho, int versao, const QJsonArray &frames) {
  executar("/usr/bin/python3", {peer(), "write", caminho, QString::number(versao)},
           QJsonDocument(frames).toJson(QJsonDocument::Compact));
}

void mutagenEscreverVarios(int versao, const QJsonObject &framesPorCaminho) {
  executar("/usr/bin/python3", {peer(), "write-many", QString::number(versao)},
           QJsonDocument(framesPorCaminho).toJson(QJsonDocument::Compact));
}

QJsonObject mutagenLer(const QString &caminho) {
  return QJsonDocument::fromJson(executar("/usr/bin/python3", {peer(), "read", caminho})).object();
}

QJsonObject mutagenLerVarios(const QStringList &caminhos) {
  return QJsonDocument::fromJson(
             executar("/usr/bin/python3", QStringList{peer(), "read-many"} + caminhos))
      .object();
}

} // namespace Aux

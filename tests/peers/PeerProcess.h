#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// The life of a peer script: python3 runs it, it prints "PORT <n>" once it listens
// and ends when its input closes.
namespace PeerProcess {

// Starts the script with its arguments and waits up to readyMs for its port line;
// 0 when it did not come up.
inline quint16 start(QProcess &process, const QStringList &arguments, int readyMs) {
  process.setProgram("/usr/bin/python3");
  process.setArguments(arguments);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start();
  if (!process.waitForStarted(10000)) {
    return 0;
  }
  while (!process.canReadLine() && process.waitForReadyRead(readyMs)) {
  }
  const QByteArray line = process.readLine().trimmed();
  return line.startsWith("PORT ") ? static_cast<quint16>(line.mid(5).toUInt()) : 0;
}

// Closes its input and waits for it to end; kills it when it does not.
inline void stop(QProcess &process) {
  if (process.state() != QProcess::NotRunning) {
    process.closeWriteChannel();
    if (!process.waitForFinished(5000)) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
}

} // namespace PeerProcess

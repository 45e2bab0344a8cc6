#include "tags/Module_Capa_Online.h"

namespace Module_Capa_Online {

namespace {

// The body of a complete 2xx answer; empty for anything else.
QByteArray fetch(const QString &address) {
  try {
    Net::HttpRequest request;
    request.open(QStringLiteral("GET"), address);
    request.send();
    const bool taken =
        request.readyState() == 4 && request.status() >= 200 && request.status() <= 299;
    return taken ? request.responseBody() : QByteArray();
  } catch (const Net::NetError &) {
    return {};
  }
}

} // namespace

QImage Carregar_Imagem(const QString &Caminho) {
  if (Caminho.trimmed().isEmpty()) {
    return {};
  }
  const QString minusculas = Caminho.trimmed().toLower();
  if (minusculas.startsWith(QLatin1String("http://")) ||
      minusculas.startsWith(QLatin1String("https://"))) {
    const QByteArray dados = fetch(Caminho.trimmed());
    return dados.isEmpty() ? QImage() : QImage::fromData(dados);
  }
  if (minusculas.contains(QLatin1String("://"))) {
    return {}; // other kinds of address are not fetched
  }
  QImage imagem;
  imagem.load(Caminho);
  return imagem;
}

} // namespace Module_Capa_Online

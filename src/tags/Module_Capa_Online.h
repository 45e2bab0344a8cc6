#pragma once

#include "platform/net/HttpRequest.h"

#include <QImage>
#include <QString>

// Pictures named by text: a file path, or an http or https address.
namespace Module_Capa_Online {

// The largest picture taken: an address's answer, or a wallpaper file.
constexpr qint64 MaxPictureBytes = Net::HttpRequest::MaxAnswerBytes;

// The picture, or a null image for every failure (empty text, missing file, unreachable
// address, an answer that is no picture, a download that takes too long or is too large).
// An address is fetched as every request is (platform/net): its trusted certificates,
// its redirects within http and https, its answer size cap and the time-out
// (Net::setTimeoutSeconds) for the whole download.
QImage Carregar_Imagem(const QString &Caminho);

} // namespace Module_Capa_Online

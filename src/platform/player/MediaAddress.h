#pragma once

#include <QString>

// What the player may open: a local file, or an http or https address.
// Every other scheme (file:, smb:, dvd:, ...) and anything on disk that is not
// a regular file (a device, a folder, a pipe) is refused.
enum class AddressKind { Empty, LocalFile, Network, Refused };

struct MediaAddress {
  AddressKind kind = AddressKind::Empty;
  QString target; // what the media engine is given: an absolute path or the address
  QString reason; // why it was refused
};

MediaAddress classifyMediaAddress(const QString &url);

// True for http and https addresses (any case of the scheme).
bool isNetworkAddress(const QString &url);

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The four attributes of a file. Read-only is the owner's write bit; hidden, system
// and archive live in the extended attribute user.DOSATTRIB as "0x" and hex digits
// (read up to the first NUL: file servers follow the text with a binary record).
namespace FileAttributes {

enum : unsigned {
  ReadOnly = 1,
  Hidden = 2,
  System = 4,
  Archive = 32,
};

// The attribute value: read-only from the permissions, every other bit as
// user.DOSATTRIB holds it (none without it). Nothing when the path cannot be read.
std::optional<unsigned> get(const QString &path);

// True when user.DOSATTRIB marks the entry (a link's target) hidden or system; one
// read of the attribute, for listings of many entries. The path in local encoding.
bool hiddenOrSystem(const QByteArray &localPath);

// Gives the path the four bits of value, keeping every other bit of user.DOSATTRIB
// and changing only what differs; a changed user.DOSATTRIB is written as its text
// alone. False when a change was refused; the path then keeps its attributes.
bool set(const QString &path, unsigned value);

// The owner's write bit is clear.
bool readOnly(const QString &path);
// On clears every write bit; off gives the owner's back. False when that fails.
bool setReadOnly(const QString &path, bool on);

// For tests: asked before each change (user.DOSATTRIB, then the permissions); false
// refuses it as a file system would. Empty lets every change through.
enum class Change { DosAttributes, Permissions };
void setRefusal(std::function<bool(Change)> allow);

} // namespace FileAttributes

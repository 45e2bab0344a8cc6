#pragma once

#include <QString>

// The e-mail address check of the account and support windows.
namespace Module_Validar_Email {

// True when the text, taken exactly as typed, is an acceptable e-mail address:
// one "@" and at least one "."; neither "@" nor "." first or last, next to each
// other or "." doubled; only letters a to z in either case, digits, "@", ".", "-",
// "_", and "+" before the "@"; a last label that is a known top-level domain or
// any run of 2 to 63 letters.
bool Validar_Email(const QString &Texto);

} // namespace Module_Validar_Email

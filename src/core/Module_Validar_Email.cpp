/*
 * Judges an e-mail address by its spelling alone, with no lookup. Validar_Email first rejects by
 * the count and position of "@" and ".", then tests each character, and last gives the upper-cased
 * text after the last dot to dominio_aceite. The first rule broken ends the check.
 */
#include "core/Module_Validar_Email.h"

#include <QStringList>

namespace {

// The top-level domains known by name: the generic ones, then the country codes.
const char *const Dominios =
    "AERO BIZ COM COOP EDU GOV INFO INT MIL MUSEUM NAME NET ORG PRO AC AD AE AF AG AI AL AM AN "
    "AO AQ AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW BY BZ CA CC CD "
    "CF CG CH CI CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ "
    "FK FM FO FR GA GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE "
    "IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS "
    "LT LU LV LY MA MC MD MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG "
    "NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RU RW SA SB SC "
    "SD SE SG SH SI SJ SK SL SM SN SO SR ST SV SY SZ TC TD TF TG TH TJ TK TM TN TO TP TR TT TV "
    "TW TZ UA UG UK UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT YU ZA ZM ZW";

bool letra(QChar c) {
  return c >= 'a' && c <= 'z';
}
bool digito(QChar c) {
  return c >= '0' && c <= '9';
}

// A top-level domain: a whole entry of the list, or 2 to 63 plain letters.
bool dominio_aceite(const QString &Ultimo) {
  // Split once, at the first call. The entries are upper case, as Ultimo must be: "com" would fail
  // here and in the A to Z test below.
  static const QStringList lista = QString::fromLatin1(Dominios).split(' ');
  if (lista.contains(Ultimo)) {
    return true;
  }
  if (Ultimo.size() < 2 || Ultimo.size() > 63) {
    return false;
  }
  for (QChar c : Ultimo) {
    if (c < 'A' || c > 'Z') {
      return false;
    }
  }
  return true;
}

} // namespace

namespace Module_Validar_Email {

bool Validar_Email(const QString &Texto) {
  if (Texto.isEmpty()) {
    return false;
  }
  if (Texto.count('@') != 1 || !Texto.contains('.')) {
    return false;
  }
  if (Texto.startsWith('@') || Texto.endsWith('@') || Texto.contains("@.") ||
      Texto.contains(".@")) {
    return false;
  }
  if (Texto.startsWith('.') || Texto.endsWith('.') || Texto.contains("..")) {
    return false;
  }
  const qsizetype arroba = Texto.indexOf('@');
  for (qsizetype i = 0; i < Texto.size(); ++i) {
    const QChar c = Texto.at(i);
    // Only ASCII letters pass: the lower-case test is made on the plain letter.
    const QChar minuscula = (c >= 'A' && c <= 'Z') ? QChar(c.unicode() + 32) : c;
    const bool aceite = letra(minuscula) || digito(c) || c == '@' || c == '.' || c == '-' ||
                        c == '_' || (c == '+' && i < arroba);
    if (!aceite) {
      return false;
    }
  }
  // Must follow the character loop, since toUpper() can turn a non-ASCII letter into plain ones
  // ("ß" into "SS"). This also demands a dot after the "@": "a.b@com" leaves "B@COM", which
  // dominio_aceite refuses for its "@".
  const QString ultimo = Texto.toUpper().section('.', -1);
  return dominio_aceite(ultimo);
}

} // namespace Module_Validar_Email

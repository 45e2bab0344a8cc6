/*
 * Turns the count texts of a program into numbers, captions and stars, and sends votes to the
 * service. Counts travel as text, and countValue is the one place where they are parsed, so
 * unreadable text counts as 0 everywhere. A vote builds on raisedCount and hands back the count
 * the caller should now hold.
 */
#include "applibrary/ProgramDetails.h"

#include "core/Module_Geral.h"
#include "online/Module_Online.h"
#include "platform/system/WebAddress.h"

#include <cmath>

namespace ProgramDetails {

double countValue(const QString &count) {
  qsizetype i = 0;
  while (i < count.size() && (count[i] == ' ' || count[i] == '\t')) {
    ++i;
  }
  QString number;
  if (i < count.size() && (count[i] == '-' || count[i] == '+')) {
    number += count[i++];
  }
  bool point = false;
  for (; i < count.size(); ++i) {
    const QChar c = count[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

QString raisedCount(const QString &count) {
  const double value = countValue(count) + 1;
  // Whole values below 1e15 are printed as plain integers, without an exponent: "9" gives "10".
  // Others keep up to 15 significant digits: "2.5" gives "3.5".
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return QString::number(static_cast<qint64>(value));
  }
  return QString::number(value, 'g', 15);
}

int stars(const QString &votes) {
  const double v = countValue(votes);
  if (v >= 100) {
    return 5;
  }
  // The division is cut down, so 45 votes give 2 stars; negative counts give 0.
  return v < 20 ? 0 : static_cast<int>(v / 20);
}

QString starPicture(const QString &votes) {
  return QStringLiteral("Image_Estrelas_%1").arg(stars(votes));
}

QString downloadsCaption(const QString &downloads) {
  return '(' + downloads + (countValue(downloads) == 1 ? " download)" : " downloads)");
}

QString voteThanks() {
  return QStringLiteral("O seu voto foi atribuido ao programa com sucesso!\r\n"
                        "Obrigado pela sua contribuição.");
}

Vote vote(const QString &id, const QString &votes) {
  Vote result;
  result.votes = votes;
  // An empty count would be raised to "1" and sent as the new total, so it stops here.
  if (id.isEmpty() || votes.isEmpty()) {
    return result;
  }
  const QString raised = raisedCount(votes);
  Module_Online::Pedido request;
  request.Pagina = "applibrary/actualizaravaliacao.asp";
  request.Valores = {{"id_programa", id}, {"avaliacao", raised}};
  // Set before the answer is known: a failed or refused request leaves sent true, accepted false
  // and the old count in votes.
  result.sent = true;
  if (Module_Online::Pedir(request).Aceite()) {
    result.accepted = true;
    result.votes = raised;
    Module_Geral::Mostrar_Mensagem("Information", voteThanks());
  }
  return result;
}

bool openSite(const QString &site) {
  return !site.isEmpty() && WebAddress::open(site);
}

} // namespace ProgramDetails

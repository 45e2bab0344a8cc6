/*
 * Judges the text a version service returned against the program's own version numbers. The checks
 * run from failed request to unusable text to comparison, so a number in an incomplete answer is
 * not compared.
 */
#include "shell/UpdateVersion.h"

#include "core/Form_Sobre.h"

#include <QRegularExpression>

#include <array>

namespace UpdateVersion {

QString ownVersionText() {
  return QString::number(Form_Sobre::Versao_Maior) + QString::number(Form_Sobre::Versao_Menor) +
         QString::number(Form_Sobre::Versao_Revisao);
}

Verdict judge(const QString &text, long status, int readyState) {
  if (text.contains(QLatin1String("HTTP Error"))) {
    return Verdict::HttpError;
  }
  if (status != 200 || readyState != 4) {
    return Verdict::NotAnswered;
  }
  const QString answer = text.trimmed();
  // Nine digits at most keep the conversion well inside a long long.
  static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
  static const QRegularExpression dotted(
      QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9})$"));
  if (number.match(answer).hasMatch()) {
    // Leading zeros drop out: own text "003" is 3, so "4" is newer and "3" is not.
    return answer.toLongLong() > ownVersionText().toLongLong() ? Verdict::Newer : Verdict::NotNewer;
  }
  if (const auto m = dotted.match(answer); m.hasMatch()) {
    const std::array<long long, 3> theirs = {m.captured(1).toLongLong(), m.captured(2).toLongLong(),
                                             m.captured(3).toLongLong()};
    const std::array<long long, 3> ours = {Form_Sobre::Versao_Maior, Form_Sobre::Versao_Menor,
                                           Form_Sobre::Versao_Revisao};
    // Arrays compare from the first part that differs: 1.0.0 is above 0.9.9.
    return theirs > ours ? Verdict::Newer : Verdict::NotNewer;
  }
  return Verdict::NotAVersion;
}

} // namespace UpdateVersion

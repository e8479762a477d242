/*
 * Builds the French amount and count sentences of the duplication screen, where noun and
 * participle take their plural from one shared suffix.
 */
#include "pages/document_editor/rebilling/document_duplication_view.h"

#include <QLocale>

namespace zavo {

QString frenchCurrencyText(double amount)
{
    return QLocale(QLocale::French, QLocale::France).toString(amount, 'f', 2) + QStringLiteral(" €");
}

QString duplicationSelectionText(int count, const QString &word, double totalExcludingTax)
{
    // 0 and 1 stay singular and the s starts at 2, so it is added to both words or to neither.
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    QString text = QString::number(count) + QStringLiteral(" ") + word + plural
                   + QStringLiteral(" sélectionné") + plural;
    // The bold tags need a label that renders rich text.
    if (count >= 1)
        text += QStringLiteral("   Total HT : <b>") + frenchCurrencyText(totalExcludingTax)
                + QStringLiteral("</b>");
    return text;
}

QString duplicationSuccessText(int count, const QString &word)
{
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QString::number(count) + QStringLiteral(" ") + word + plural + QStringLiteral(" créée")
           + plural + QStringLiteral(" avec succès");
}

} // namespace zavo

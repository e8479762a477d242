#pragma once

// The texts the goods-trade declaration screens share: flow and status
// labels with their colours, the warning lines, and the EMEBI code tables in
// the current language.
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

namespace zavo {

struct IntrastatEntity;

inline constexpr QRgb kIntrastatDraftColour = 0xFF7C2D12;
inline constexpr QRgb kIntrastatCompletedColour = 0xFF16A34A;
inline constexpr QRgb kIntrastatDraftRow = 0xFFFFEDD5;
inline constexpr QRgb kIntrastatCompletedRow = 0xFFDCFCE7;
inline constexpr QRgb kIntrastatBannerBackground = 0xFFFFF7ED;
inline constexpr QRgb kIntrastatRowText = 0xFF1F2937;

// "Introduction (achats)" for "A", "Expédition (ventes)" for any other flow.
QString intrastatFlowLabel(const QString &flow);
// "Brouillon" for a draft, "Terminée" otherwise.
QString intrastatStatusLabel(bool draft);
QString excludedLinesText(int count);
QString missingVatText(int count);

// One option of an EMEBI code table: its code (text or integer) and label.
struct EmebiOption
{
    QVariant code;
    QString label;
};

QList<EmebiOption> declarationTypeOptions();
// The procedures of introductions for "A"; of dispatches otherwise.
QList<EmebiOption> statisticalProcedureOptions(const QString &flow);
QList<EmebiOption> transactionNatureOptions();
QList<EmebiOption> transportModeOptions();
// The options, with the current code added without label when it is set
// and not among them.
QList<EmebiOption> withCurrentCode(QList<EmebiOption> options, const QVariant &current);
// "code — label", or the code alone.
QString emebiOptionText(const EmebiOption &option);

} // namespace zavo

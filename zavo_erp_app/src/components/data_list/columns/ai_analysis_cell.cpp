#include "components/data_list/columns/ai_analysis_cell.h"

#include "components/data_list/columns/ai_analysis_card.h"
#include "components/data_list/columns/list_cells.h"
#include "l10n/tx.h"
#include "theme/icons/kit_icons.h"

#include <cmath>

namespace zavo {

namespace {

constexpr QRgb kAiRed = 0xFFE40F0F;
constexpr QRgb kAiOrange = 0xFFFD7F0B;
constexpr QRgb kAiGreen = 0xFF00B243;
constexpr QRgb kAiGrey = 0xFF737373;

double aiScoreOf(const AiAnalysisInputs &inputs)
{
    return inputs.score.value_or(0.0);
}

} // namespace

QRgb AiAnalysisCell::colourOf(const AiAnalysisInputs &inputs)
{
    const QString status = inputs.status.value_or(QString());
    if (status == u"TAGGED")
        return aiScoreOf(inputs) >= 0.95 ? kAiRed : kAiOrange; // NaN never reaches red
    if (status == u"ANALYZED" || status == u"IN_RANGE")
        return kAiGreen;
    return kAiGrey;
}

QString AiAnalysisCell::headlineOf(const AiAnalysisInputs &inputs)
{
    const QString status = inputs.status.value_or(QString());
    if (status == u"TAGGED")
        return inputs.shortComment ? *inputs.shortComment // even when empty
                                   : tx("Unusual order", "Commande inhabituelle");
    if (status == u"ANALYZED")
        return tx("Analyzed — nothing to report", "Analysée — rien à signaler");
    if (status == u"IN_RANGE")
        return tx("Analyzed — within usual range", "Analysée — dans la moyenne");
    return tx("Not analyzed yet", "Pas encore analysée");
}

std::optional<QString> AiAnalysisCell::percentageOf(const AiAnalysisInputs &inputs)
{
    const QString status = inputs.status.value_or(QString());
    if (status != u"TAGGED" && status != u"ANALYZED")
        return std::nullopt;
    const double percent = aiScoreOf(inputs) * 100.0;
    const double rounded = std::isfinite(percent) ? std::round(percent) : 0.0;
    return QString::number(qint64(rounded)) + QStringLiteral(" %");
}

std::optional<QString> AiAnalysisCell::outdatedNoteOf(const AiAnalysisInputs &inputs)
{
    if (inputs.embeddingOutdated)
        return tx("Order modified — reanalysis at next run",
                  "Commande modifiée — réanalyse au prochain passage");
    if (inputs.commentOutdated)
        return tx("Comment being updated", "Commentaire en cours de mise à jour");
    return std::nullopt;
}

QString AiAnalysisCell::columnLabel()
{
    return tx("OAS", "IFC");
}

ZavoDataCell AiAnalysisCell::build(const AiAnalysisInputs &inputs, double iconSize)
{
    if (!inputs.status)
        return ZavoDataCell();
    const QString status = *inputs.status;
    const KitIcon icon = status == u"TAGGED"                                ? KitIcon::warning
                         : (status == u"ANALYZED" || status == u"IN_RANGE") ? KitIcon::checkCircle
                                                                            : KitIcon::clock;
    const QColor colour = QColor::fromRgba(colourOf(inputs));
    const auto percentage = percentageOf(inputs);
    ZavoDataCell cell = list_cells::semiBold(percentage.value_or(QString()));
    cell.icon = kitIcon(icon, colour, int(std::max(12.0, iconSize)));
    cell.foreground = colour;
    cell.hoverCard = [inputs]() -> QWidget * { return new AiAnalysisCard(inputs); };
    cell.hoverDelayMs = kHoverDelayMs;
    return cell;
}

} // namespace zavo

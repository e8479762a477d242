#pragma once

// The cell of a document list's automatic-analysis column: an icon in the
// state's colour, the score as a percentage where it means something, and a
// hover card (AiAnalysisCard) after the pointer has rested on it.
#include "components/data_list/zavo_data_row.h"
#include "models/json/zavo_date_time.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace zavo {

struct AiAnalysisInputs
{
    std::optional<QString> status; // "TAGGED", "ANALYZED", "IN_RANGE" or another state
    std::optional<double> score;   // a fraction; none counts as 0
    std::optional<QString> shortComment;
    std::optional<QString> longComment;
    std::optional<ZavoDateTime> analysisDate;
    bool embeddingOutdated = false;
    bool commentOutdated = false;
};

class AiAnalysisCell
{
public:
    AiAnalysisCell() = delete;

    static constexpr int kHoverDelayMs = 250;

    // Empty without a status, and then without a hover card.
    static ZavoDataCell build(const AiAnalysisInputs &inputs, double iconSize);

    static QRgb colourOf(const AiAnalysisInputs &inputs);
    static QString headlineOf(const AiAnalysisInputs &inputs);
    // "87 %" for a tagged or analysed document, none otherwise.
    static std::optional<QString> percentageOf(const AiAnalysisInputs &inputs);
    // The card's last row when the analysis is out of date; the modified order wins.
    static std::optional<QString> outdatedNoteOf(const AiAnalysisInputs &inputs);
    // The header: "IFC" in French, "OAS" in English.
    static QString columnLabel();
};

} // namespace zavo

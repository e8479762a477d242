/*
 * Holds what one variant of the page shows and calls: texts as English and French pairs, four card
 * descriptions, and three callables that each take a StatHistory and return a future. The two
 * static accessors return const references, so callers cannot alter a side through them.
 */
#pragma once

// What differs between the sales and the purchase history pages: their
// texts, key-figure cards and server calls. Everything else is one page.
#include "models/file/file_response.h"
#include "models/statistic/stat_history.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/stat/reports/product_history_rules.h"
#include "theme/icons/kit_icons.h"

#include <QFuture>
#include <QRgb>

#include <array>
#include <functional>

namespace zavo {

struct ProductHistorySide
{
    struct Text
    {
        // Both pointers are borrowed, so they must refer to storage that outlives the side, as
        // string literals do.
        const char *english;
        const char *french;
        QString text() const;
    };
    struct Noun
    {
        QString singular;
        QString plural;
    };
    struct Card
    {
        Text label;
        QRgb colour;
        KitIcon icon;
    };

    Text title;
    Text periodLabel;
    Text partnerSegment;
    Text searchPlaceholder;
    Text partnerWord;
    Text priceLabel;
    Noun nounFr;
    Noun nounEn;
    Text emptyMessage;
    Text partnerChartTitle;
    Text previewTitle;
    std::array<Card, 4> cards;
    // Calling an empty std::function throws std::bad_function_call, so a side needs all three set.
    std::function<QFuture<ZavoResponseDTO<QList<HistoryGroup>>>(const StatHistory &)> load;
    std::function<QFuture<ZavoResponseDTO<FileResponse>>(const StatHistory &)> printPdf;
    std::function<QFuture<ZavoResponseDTO<FileResponse>>(const StatHistory &)> printXlsx;

    static const ProductHistorySide &sales();
    static const ProductHistorySide &arrivals();
};

} // namespace zavo

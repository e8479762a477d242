#include "pages/lot/lot_page_parts.h"

#include "components/bi_directional_bar.h"
#include "components/data_list/columns/lot_columns.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "pages/lot/lot_quantities.h"
#include "router/router.h"
#include "services/manufacturing/manufacturing_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zavo::lotparts {

ZavoCard *titledCard(const QString &title, QWidget *body)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    layout->addWidget(label);
    layout->addWidget(body);
    return new ZavoCard(content);
}

ZavoTextForm *readOnlyField(const QString &label, const QString &objectName)
{
    auto *field = new ZavoTextForm(label);
    field->setObjectName(objectName);
    // The theme greys read-only fields, in light and dark alike.
    field->setReadOnly(true);
    return field;
}

QWidget *warehouseHeader(ZavoChip *totalChip)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(QStringLiteral("▦"));
    followTheme(icon, [icon] {
        icon->setStyleSheet(QStringLiteral("color: %1;")
                                .arg(readableOnThemeFill(ZavoTheme::current(),
                                                         QColor(0xFF2196F3),
                                                         Qt::transparent)
                                         .name()));
    });
    row->addWidget(icon);
    auto *caption = new QLabel(tx("Stock by warehouse", "Stock par entrepôt"));
    QFont semiBold = caption->font();
    semiBold.setWeight(QFont::DemiBold);
    caption->setFont(semiBold);
    row->addWidget(caption, 1);
    row->addWidget(totalChip);
    return header;
}

QWidget *warehouseLine(const Lot &lot, const Stock &stock, double total, bool withState)
{
    const auto letter = lotquantities::base(lot);
    const double quantity = letter ? lotquantities::remaining(stock, *letter) : 0;
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("lotWarehouseLine"));
    // A pale panel in the light theme; the dark theme's raised surface there.
    followTheme(line, [line] {
        const bool dark = ZavoTheme::isDark();
        line->setStyleSheet(QStringLiteral("#lotWarehouseLine { background: %1; border: 1px "
                                           "solid %2; border-radius: 8px; }"
                                           "#lotWarehouseLine QLabel { color: %3; }")
                                .arg(dark ? QStringLiteral("#334155") : QStringLiteral("#F5F5F5"),
                                     dark ? QStringLiteral("#475569") : QStringLiteral("#D4D4D4"),
                                     dark ? QStringLiteral("#E5E5E5") : QStringLiteral("#262626")));
    });
    auto *row = new QHBoxLayout(line);
    // A long name gives way, cut with an ellipsis, to the bar and the quantity.
    auto *name = new ElidedLabel(stock.warehouse ? stock.warehouse->name : QString());
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    name->setObjectName(QStringLiteral("lotWarehouseName"));
    row->addWidget(name);
    if (withState) {
        const auto [label, colour] = LotColumns::stateDisplay(stock.state);
        auto *chip = new ZavoChip(label, QColor::fromRgba(colour));
        chip->setObjectName(QStringLiteral("lotWarehouseState"));
        row->addWidget(chip);
    }
    row->addStretch(1);
    auto *bar = new BiDirectionalBar(quantity, total, 6, line);
    bar->setObjectName(QStringLiteral("lotWarehouseBar"));
    bar->setFixedWidth(150);
    row->addWidget(bar);
    auto *text = new QLabel(lotquantities::withUnit(lot, quantity));
    text->setObjectName(QStringLiteral("lotWarehouseQuantity"));
    QFont font = text->font();
    font.setWeight(QFont::ExtraBold);
    text->setFont(font);
    row->addWidget(text);
    return line;
}

namespace {

QLabel *labelNotice(const QString &text, const QString &name)
{
    auto *notice = new QLabel(text);
    notice->setObjectName(name);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    return notice;
}

} // namespace

QWidget *labelPreview(const ZavoResponseDTO<FileResponse> &answer, const QString &missingText)
{
    if (ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed)
        return labelNotice(tx("The lot label could not be read.",
                              "L'étiquette de lot n'a pas pu être lue."),
                           QStringLiteral("lotLabelUnread"));
    const std::optional<FileResponse> &label = answer.response;
    if (!label)
        return labelNotice(missingText, QStringLiteral("lotLabelMissing"));
    if (!Utils::isPdf(label->content))
        return labelNotice(Utils::noDocumentText(), QStringLiteral("lotLabelNoDocument"));
    ZavoPrintConfiguration configuration;
    configuration.initialPageFormat = ZavoPageFormat::labelRoll();
    auto *preview = new ZavoPdfPreview(label->content, label->filename, configuration);
    preview->setObjectName(QStringLiteral("lotLabelPreview"));
    return new ZavoCard(preview);
}

std::any arrivalExtra(const ArrivalHeader &header)
{
    return nlohmann::json::parse(json::encode(header).dump());
}

void openProductionOfLot(QWidget *context, qint64 lotId)
{
    QPointer<QWidget> guard(context);
    ManufacturingService::getProductionByLotId(lotId).then(
        context, [guard](const ZavoResponseDTO<ManufacturingProduction> &answer) {
            ApiHelpers::readResponse(answer, guard.data(), false, true)
                .then(guard.data(), [guard](std::optional<ManufacturingProduction> order) {
                    if (!guard || !order)
                        return;
                    if (Router *router = Router::of(guard))
                        router->push(QStringLiteral("/manufacturing/detail"), *order);
                });
        });
}

bool attributesOfLot(const QList<LotAttribute> &attributes, qint64 lotId)
{
    return std::all_of(attributes.cbegin(),
                       attributes.cend(),
                       [lotId](const LotAttribute &attribute) {
                           return attribute.lotId == 0 || attribute.lotId == lotId;
                       });
}

} // namespace zavo::lotparts

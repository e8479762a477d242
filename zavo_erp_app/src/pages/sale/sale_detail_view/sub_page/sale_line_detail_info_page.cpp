/*
 * Shows one sale line in a read-only dialog, fetching it after the dialog's content has been
 * built. The page starts with a bare header and a loader; a deferred load() then requests the
 * line. An answer without a line closes the dialog, while a received line is stored in m_line, the
 * header is rebuilt with the product and its figures, and the cards take the loader's place. The
 * builders read m_line, so it has to be set before showLine() runs. A change of theme builds the
 * cards again from the same m_line, without a new request.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_line_detail_info_page.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/line_info/line_info_kit.h"
#include "services/sale/sale_service.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace sale_line_info {

using SFH = SaleFunctionHelper;

// An absent text and an empty one come out the same, so callers need no separate case for a
// missing value.
QString lineText(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace sale_line_info

using namespace sale_line_info;
namespace line_fmt = LineInfoFormat;

SaleLineDetailInfoPage::SaleLineDetailInfoPage(qint64 lineId, QWidget *parent)
    : QWidget(parent)
    , m_lineId(lineId)
{
    setObjectName(QStringLiteral("saleLineDetailInfoPage"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(920)));
    // This maximum is also the budget showBody() works with: it subtracts the header's height and
    // gives the cards at most the rest. With a maximum of 800 and a header of 140, cards that ask
    // for 500 get 500, and cards that ask for 900 get 660 and scroll.
    setMaximumHeight(int(scale.screenHeight() - scale.sh(160)));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header = buildHeader();
    m_layout->addWidget(m_header);
    m_body = new QStackedLayout;
    // The stack is put in the page first: a widget it shows before it has a
    // parent would open as a window of its own.
    m_layout->addLayout(m_body, 1);
    // The loader takes index 0 and stays in the stack for the page's whole life. showBody() relies
    // on this: a count above 1 tells it that cards from an earlier call are present.
    m_body->addWidget(new ZavoLoader);
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        if (m_line)
            showBody();
    });
    // A zero timer fires once control is back in the event loop, so the constructor has returned
    // before load() runs and a failed load has a finished page to close.
    QTimer::singleShot(0, this, &SaleLineDetailInfoPage::load);
}

// No dialog header is passed because buildHeader() supplies the title and the close button, and
// the empty padding lets its coloured band reach the edges. The continuation drops the dialog's
// value, so callers learn that the dialog has ended but get no result from it.
QFuture<void> SaleLineDetailInfoPage::show(QWidget *context, qint64 lineId)
{
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    return DialogHelper::customDialog(context, nullptr, new SaleLineDetailInfoPage(lineId), options)
        .then([](std::optional<QVariant>) {});
}

// The fallback of 2 replaces a missing setting only; a line that asks for 0 decimals keeps 0.
int SaleLineDetailInfoPage::priceDecimals(const SaleDetail &line)
{
    return int(SFH::getSaleDetailPriceDecimal(line).value_or(2));
}

// The values are matched to the members of Figures by position, so their order here must stay box,
// unit, netPrice, amount. The unit price follows the line's own decimals while the amount has 2: a
// line priced to 4 decimals still shows its total with 2.
SaleLineDetailInfoPage::Figures SaleLineDetailInfoPage::figures(const SaleDetail &line)
{
    return {line_fmt::number(SFH::getSaleDetailBox(line)),
            line_fmt::number(SFH::getSaleDetailUnit(line)),
            line_fmt::money(SFH::getSaleDetailPriceExcludingTax(line), priceDecimals(line)),
            line_fmt::money(SFH::getSaleDetailAmountExcludingTax(line), 2)};
}

// The name held by the line's extension wins over the product's default unit. An extension whose
// name is present but empty counts as having none, and the search goes on to the product; with
// neither, the result is empty.
QString SaleLineDetailInfoPage::sellUnitName(const SaleDetail &line)
{
    const auto extension = SFH::getSaleDetailExtension(line);
    if (extension && extension->defaultSellUnitName && !extension->defaultSellUnitName->isEmpty())
        return *extension->defaultSellUnitName;
    if (line.product && line.product->defaultSellUnit)
        return line.product->defaultSellUnit->name;
    return {};
}

void SaleLineDetailInfoPage::load()
{
    // Both continuations take the page as their context, so they run in its thread and are
    // cancelled if the page is destroyed while the request is under way. Without that, the
    // captured this could outlive the page.
    SaleService::getSaleDetail(m_lineId).then(this, [this](const ZavoResponseDTO<SaleDetail> &answer) {
        ApiHelpers::readResponse(answer, this, false, true).then(this, [this](std::optional<SaleDetail> line) {
            // On this path loaded() is not emitted and m_line stays empty, so isLoaded() keeps
            // returning false.
            if (!line) {
                DialogHelper::close(this);
                return;
            }
            // The line is stored first because showLine() rebuilds from it; loaded() comes last,
            // so its receivers find both the data and the widgets in place.
            m_line = std::move(line);
            showLine();
            emit loaded();
        });
    });
}

// Swaps the bare header for the full one, then builds the cards. m_header must already point to
// the new header when showBody() runs, because the height left for the cards is measured from it.
void SaleLineDetailInfoPage::showLine()
{
    QWidget *header = buildHeader();
    // replaceWidget() hands back the old layout item, which the caller then owns. Deleting that
    // item does not delete the widget it held, hence the separate deleteLater() for the old
    // header.
    delete m_layout->replaceWidget(m_header, header);
    m_header->deleteLater();
    m_header = header;
    showBody();
}

// The cards take the theme's inks when they are built: a change of theme
// builds them again, or the light theme's grey captions would stay on the
// dark theme's page.
void SaleLineDetailInfoPage::showBody()
{
    // Read before the new scroll area is added. On the first call the stack holds just the loader,
    // so this is null and nothing is removed; on later calls it is the previous set of cards.
    QWidget *shown = m_body->count() > 1 ? m_body->currentWidget() : nullptr;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("lineInfoBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the cards are laid out to fit and the horizontal
    // scroll bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *body = buildBody();
    scroll->setWidget(body);
    // As tall as the cards need, within the sheet's maximum; beyond, the body scrolls.
    scroll->setMinimumHeight(
        std::min(body->sizeHint().height(), maximumHeight() - m_header->sizeHint().height()));
    // The new cards become current before the old ones leave. Removing the current widget first
    // would make the stack fall back to the loader for a moment.
    m_body->addWidget(scroll);
    m_body->setCurrentWidget(scroll);
    if (shown) {
        m_body->removeWidget(shown);
        shown->deleteLater();
    }
}

// Runs twice for a successful load: in the constructor without a line, then from showLine() with
// one. The returned band has no parent until the caller puts it in a layout.
QWidget *SaleLineDetailInfoPage::buildHeader()
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("lineInfoHeader"));
    // The name in the selector confines the background to the band. A plain QFrame rule would also
    // match the labels inside, since QLabel derives from QFrame.
    band->setStyleSheet(QStringLiteral("QFrame#lineInfoHeader { background: %1; } "
                                       "QFrame#lineInfoHeader > QLabel { color: %2; }")
                            .arg(theme.primary.name(), theme.onPrimary.name()));
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(16, 10, 8, 12);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(tx("Line details", "Détails de la ligne"));
    title->setObjectName(QStringLiteral("lineInfoTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(theme.onPrimary.name()));
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("lineInfoClose"));
    close->setAutoRaise(true);
    followThemeIcon(close, KitIcon::cross, themeColour(&ThemeSpec::onPrimary), 20);
    connect(close, &QToolButton::clicked, this, [this] { DialogHelper::close(this); });
    titleRow->addWidget(close);
    layout->addLayout(titleRow);
    // Before the line arrives, the band is just the title and the close button, so the dialog can
    // already be dismissed while the loader shows.
    if (!m_line)
        return band;

    const SaleDetail &line = *m_line;
    auto *product = new QHBoxLayout;
    const QString code = SFH::getSaleDetailProductCode(line);
    auto *badge = new QLabel(code.isEmpty() ? QStringLiteral("—") : code);
    badge->setObjectName(QStringLiteral("lineInfoCode"));
    badge->setStyleSheet(QStringLiteral("QLabel#lineInfoCode { color: %1; border: 1px solid %1; border-radius: 4px; "
                                        "padding: 1px 6px; font-weight: bold; }")
                             .arg(theme.onPrimary.name()));
    product->addWidget(badge);
    auto *label1 = new QLabel(lineText(SFH::getSaleDetailLabel1(line)));
    label1->setObjectName(QStringLiteral("lineInfoLabel1"));
    label1->setStyleSheet(QStringLiteral("color: %1;").arg(theme.onPrimary.name()));
    // The label's own width hint is ignored, so a long product name is cut to the space left
    // beside the badge instead of widening the fixed-width page.
    label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    product->addWidget(label1, 1);
    layout->addLayout(product);
    // The second label gets its row only when it has text, which leaves no blank strip in the
    // band.
    const QString label2 = lineText(SFH::getSaleDetailLabel2(line));
    if (!label2.isEmpty()) {
        auto *second = new QLabel(label2);
        second->setObjectName(QStringLiteral("lineInfoLabel2"));
        second->setStyleSheet(QStringLiteral("color: %1;").arg(theme.onPrimary.name()));
        layout->addWidget(second);
    }
    const Figures shown = figures(line);
    auto *strip = new QHBoxLayout;
    strip->addWidget(LineInfoKit::figureTile(QStringLiteral("figureBox"), QStringLiteral("Colis"), shown.box, false), 1);
    strip->addWidget(LineInfoKit::figureTile(QStringLiteral("figureUnit"), QStringLiteral("Pièces"), shown.unit, false), 1);
    strip->addWidget(
        LineInfoKit::figureTile(QStringLiteral("figureNetPrice"), QStringLiteral("PU net"), shown.netPrice, false), 1);
    strip->addWidget(
        LineInfoKit::figureTile(QStringLiteral("figureAmount"), QStringLiteral("Total HT"), shown.amount, true), 1);
    layout->addLayout(strip);
    return band;
}

// Dereferences m_line unchecked, so a line must be present. Both routes keep to this: showLine()
// runs after the line is stored, and the theme handler tests m_line first.
QWidget *SaleLineDetailInfoPage::buildBody()
{
    const SaleDetail &line = *m_line;
    const int decimals = priceDecimals(line);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(10);

    const QString code = SFH::getSaleDetailProductCode(line);
    QList<QWidget *> top;
    top.append(LineInfoKit::fieldCard(
        QStringLiteral("lineInfoIdentification"),
        KitIcon::tag,
        QStringLiteral("Identification"),
        {{QStringLiteral("Code article"), code},
         {QStringLiteral("Libellé 1"), lineText(SFH::getSaleDetailLabel1(line))},
         {QStringLiteral("Libellé 2"), lineText(SFH::getSaleDetailLabel2(line))},
         {{QStringLiteral("Type de ligne"), line.lineType},
          {QStringLiteral("Position"), line.position ? QString::number(*line.position) : QString()}},
         {{QStringLiteral("Statut"), line.status}, {QStringLiteral("Statut d'origine"), line.statusOrigin}},
         {QStringLiteral("Mode de saisie"), line.entryMode}},
        1));
    // The name is preferred, then the id, then nothing. A warehouse loaded with an empty name and
    // id 7 reads "7".
    const QString warehouse = line.warehouse && !line.warehouse->name.isEmpty() ? line.warehouse->name
                              : line.warehouseId ? QString::number(*line.warehouseId)
                                                 : QString();
    top.append(LineInfoKit::fieldCard(QStringLiteral("lineInfoStock"),
                                      KitIcon::inventory,
                                      QStringLiteral("Stock & lot"),
                                      {{QStringLiteral("Lot"), lineText(line.lotCode)},
                                       {QStringLiteral("Entrepôt"), warehouse},
                                       {QStringLiteral("Reliquat"), line_fmt::yesNo(line.haveRemainder)},
                                       {QStringLiteral("Unité de vente"), sellUnitName(line)}},
                                      1));
    // Net weight pricing gives "Oui" or an empty text, unlike the remainder in the stock card,
    // which goes through yesNo().
    top.append(LineInfoKit::fieldCard(
        QStringLiteral("lineInfoQuantities"),
        KitIcon::list,
        QStringLiteral("Quantités"),
        {{QStringLiteral("Tare"), line_fmt::number(SFH::getSaleDetailTare(line))},
         {QStringLiteral("Colis"), line_fmt::number(SFH::getSaleDetailBox(line))},
         {QStringLiteral("Pièces"), line_fmt::number(SFH::getSaleDetailUnit(line))},
         {QStringLiteral("Poids"), line_fmt::weight(SFH::getSaleDetailWeight(line))},
         {QStringLiteral("Freinte"), line_fmt::number(SFH::getSaleDetailWaste(line))},
         {QStringLiteral("Volume"), line_fmt::volume(SFH::getSaleDetailVolume(line))},
         {QStringLiteral("Prix au poids net"),
          SFH::getSaleDetailIsNetWeightPrice(line) ? QStringLiteral("Oui") : QString()}},
        2));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // A null card is skipped and takes no slot. The equal stretch shares the width among those
    // present, so two cards get half each and three get a third.
    for (QWidget *card : top)
        if (card)
            row->addWidget(card, 1);
    layout->addLayout(row);

    auto *footer = new QWidget;
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(0, 4, 0, 0);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    footerLayout->addWidget(divider);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("MONTANT HT")), 1);
    // Formatted with 2 decimals like the header's amount, not with the line's price decimals, so
    // the two totals on the page read the same.
    const QString amount = line_fmt::money(SFH::getSaleDetailAmountExcludingTax(line), 2);
    auto *total = new QLabel(amount.isEmpty() ? QStringLiteral("—") : amount);
    total->setObjectName(QStringLiteral("lineInfoAmount"));
    QFont big = total->font();
    big.setWeight(QFont::Bold);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    total->setFont(big);
    // The colour is fixed when the label is built. It keeps up with the theme because a theme
    // change discards this body and builds another.
    total->setStyleSheet(QStringLiteral("color: %1;")
                             .arg(readableOnThemeFill(ZavoTheme::current(),
                                                      ZavoTheme::current().primary,
                                                      Qt::transparent)
                                      .name()));
    amountRow->addWidget(total);
    footerLayout->addLayout(amountRow);
    layout->addWidget(LineInfoKit::fieldCard(
        QStringLiteral("lineInfoPrices"),
        KitIcon::money,
        QStringLiteral("Prix & montants"),
        {{QStringLiteral("Prix saisi"), line_fmt::money(SFH::getSaleDetailPriceEntry(line), decimals)},
         {QStringLiteral("Remise"), line_fmt::percentage(SFH::getSaleDetailDiscount(line))},
         {QStringLiteral("Prix de vente HT"), line_fmt::money(SFH::getSaleDetailPriceExcludingTax(line), decimals)},
         {QStringLiteral("Prix d'achat (base coût)"), line_fmt::money(SFH::getSaleDetailPurchasePrice(line), decimals)},
         {QStringLiteral("Coût étendu"), line_fmt::money(SFH::getSaleDetailCostExtendedPrice(line), decimals)},
         {QStringLiteral("Taux de TVA"), line_fmt::percentage(SFH::getSaleDetailVatRate(line))}},
        3,
        footer));
    // A missing list is treated as an empty one, here and for the deposits, and a null card adds
    // nothing to the page.
    if (QWidget *taxes = LineInfoKit::taxesCard(line.taxes.value_or(QList<SaleDetailTax>())))
        layout->addWidget(taxes);
    if (QWidget *deposits = LineInfoKit::depositsCard(line.deposits.value_or(QList<SaleDetailDeposit>())))
        layout->addWidget(deposits);
    if (QWidget *more = LineInfoKit::fieldCard(
            QStringLiteral("lineInfoMore"),
            KitIcon::lightbulb,
            QStringLiteral("Informations complémentaires"),
            {{QStringLiteral("Préparation 1"), lineText(line.preparationInstructions1)},
             {QStringLiteral("Préparation 2"), lineText(line.preparationInstructions2)}},
            1))
        layout->addWidget(more);
    // Takes up spare height, so the cards keep to the top when the viewport is taller than they
    // are.
    layout->addStretch(1);
    return body;
}

} // namespace zavo

#include "moc_sale_line_detail_info_page.cpp"

/*
 * Shows one purchase line as a read-only dossier in a dialog. The constructor puts up the header
 * and a loader, then load fetches the line; on success showLine fills the header and showBody
 * swaps the loader for cards, on failure the dialog closes. ArrivalLineDossier decides all texts
 * beforehand, and the helpers in line_dossier_ui only turn its fields and cards into widgets. The
 * line kept in m_line lets the cards be built again on a theme change without another request.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_detail_info_page.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_dossier.h"
#include "pages/document_editor/line_info/line_info_kit.h"
#include "services/arrival/arrival_service.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace line_dossier_ui {

using Field = ArrivalLineDossier::Field;
using Card = ArrivalLineDossier::Card;

QColor tint(const QColor &colour, double alpha)
{
    QColor tinted = colour;
    tinted.setAlphaF(alpha);
    return tinted;
}

// Style sheets need this form for translucent colours, as QColor::name() drops the alpha. Black at
// 0.6 gives rgba(0,0,0,0.6).
QString rgba(const QColor &colour)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF());
}

// Picked for the theme in force at the call and then frozen into a style sheet, so widgets using
// it must be rebuilt when the theme changes.
QColor borderColour()
{
    return ZavoTheme::isDark() ? QColor(0x44, 0x48, 0x50) : QColor(0xE0, 0xE3, 0xE8);
}

// The scale multiplies the label's own point size, so 0.8 turns 10 points into 8. It expects a
// font sized in points: for one sized in pixels, pointSizeF() is -1.
QLabel *text(const QString &value, QWidget *parent, double scale = 1.0, int weight = QFont::Normal)
{
    auto *label = new QLabel(value, parent);
    QFont font = label->font();
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

// One caption above its value. The caption is drawn in capitals, while the fieldLabel property
// keeps the label as the dossier wrote it.
QWidget *fieldWidget(const Field &field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("arrivalLineDossierField"));
    box->setProperty("fieldLabel", field.label);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel *label = text(field.label.toUpper(), box, 0.8);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(tint(ZavoTheme::current().onSurface, 0.6))));
    QLabel *value = text(field.value, box, 1.0, QFont::DemiBold);
    value->setObjectName(QStringLiteral("arrivalLineDossierValue"));
    // Long values grow downwards instead of widening the card; the page has a fixed width and its
    // body no horizontal scroll bar.
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    layout->addWidget(value);
    return box;
}

// The rows of a card: a pair row splits its width in halves, a grid row in
// `columns` equal cells, the missing cells left empty.
QWidget *rowsWidget(const Card &card, QWidget *parent, const Scale &scale)
{
    auto *content = new QWidget(parent);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(int(scale.sw(12)));
    grid->setVerticalSpacing(int(scale.sh(10)));
    // A stacked card still gets two grid cells, since some of its rows hold a pair: a lone field
    // spans both, a pair takes one each.
    const int cells = card.columns == 1 ? 2 : card.columns;
    // Every column gets the same stretch, used or not. Without it, a last row or a card with few
    // fields would give its columns uneven widths.
    for (int c = 0; c < cells; ++c)
        grid->setColumnStretch(c, 1);
    for (int r = 0; r < card.rows.size(); ++r) {
        const QList<Field> &row = card.rows.at(r);
        if (card.columns == 1) {
            // A stack: one field takes the width, a pair shares it.
            if (row.size() == 1)
                grid->addWidget(fieldWidget(row.at(0), content), r, 0, 1, 2);
            else
                for (int c = 0; c < row.size(); ++c)
                    grid->addWidget(fieldWidget(row.at(c), content), r, c);
        } else {
            for (int c = 0; c < row.size(); ++c)
                grid->addWidget(fieldWidget(row.at(c), content), r, c);
        }
    }
    return content;
}

// Builds the frame shared by all cards: a tinted title band, then the content, then the footer.
// Either of the last two may be null and is then left out. The frame has no parent yet; the layout
// it is added to takes it over, as its own inner layout takes over content and footer.
QFrame *sectionCard(const Card &card, QWidget *content, QWidget *footer, const Scale &scale)
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("arrivalLineDossierCard"));
    frame->setProperty("cardTitle", card.title);
    // The rule is bound to the object name so that the border stays on the frame. An unbound one
    // would pass down to the child widgets and box every label.
    frame->setStyleSheet(QStringLiteral("#arrivalLineDossierCard { border: 1px solid %1; border-radius: 8px; "
                                        "background: %2; }")
                             .arg(borderColour().name(), theme.dialogBackground.name()));
    auto *layout = new QVBoxLayout(frame);
    // One pixel of margin keeps the band inside the border, and the band's corner radius of 7
    // follows the frame's 8 less that pixel.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *band = new QWidget(frame);
    band->setObjectName(QStringLiteral("arrivalLineDossierBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#arrivalLineDossierBand { background: %1; border-top-left-radius: 7px; "
                                       "border-top-right-radius: 7px; }")
                            .arg(rgba(tint(theme.primary, 0.10))));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(int(scale.sw(12)),
                                int(scale.sh(8)),
                                int(scale.sw(12)),
                                int(scale.sh(8)));
    // Never under the sale dossier's 16 pixels: smaller, its thin strokes fade into the tint.
    auto *bandIcon = new KitIconWidget(card.icon, theme.primary, qMax(16.0, scale.sf(18)), band);
    bandIcon->setObjectName(QStringLiteral("lineDossierBandIcon"));
    followThemeColour(bandIcon, themeIconColour(&ThemeSpec::primary));
    bandRow->addWidget(bandIcon);
    QLabel *title = text(card.title.toUpper(), band, 0.9, QFont::Bold);
    // The band colour is translucent, so contrast is judged against what the eye sees: the tint
    // laid over the dialog background.
    const QColor bandFill = colourOver(tint(theme.primary, 0.10), theme.dialogBackground);
    title->setStyleSheet(
        QStringLiteral("color: %1;").arg(readableOn(theme.primary, bandFill).name()));
    bandRow->addWidget(title, 1);
    layout->addWidget(band);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(int(scale.sw(12)), int(scale.sh(10)), int(scale.sw(12)), int(scale.sh(10)));
    inner->setSpacing(int(scale.sh(10)));
    if (content)
        inner->addWidget(content);
    if (footer)
        inner->addWidget(footer);
    // Cards side by side share the height of the tallest one; the stretch takes up the spare
    // height below the rows, so they stay at the top.
    inner->addStretch(1);
    layout->addLayout(inner, 1);
    return frame;
}

// The divider and the line amount under the prices card. It is returned without a parent, and
// sectionCard puts it in its layout.
QWidget *amountFooter(const QString &amount, const Scale &scale)
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *footer = new QWidget;
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *divider = new QFrame(footer);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(borderColour().name()));
    layout->addWidget(divider);
    auto *row = new QHBoxLayout;
    QLabel *label = text(QStringLiteral("Montant HT").toUpper(), footer, 0.9, QFont::DemiBold);
    QLabel *value = text(amount, footer, 1.5, QFont::Bold);
    value->setObjectName(QStringLiteral("arrivalLineDossierAmount"));
    value->setStyleSheet(
        QStringLiteral("color: %1;").arg(readableOn(theme.primary, theme.dialogBackground).name()));
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(value);
    layout->addLayout(row);
    Q_UNUSED(scale);
    return footer;
}

} // namespace line_dossier_ui

// Only the frame of the page is made here: header, loader and the stack that will hold the cards.
// The header comes first because it creates m_headerDetails, which showLine fills later, and the
// loader is the first page of the stack, which showBody counts on.
ArrivalLineDetailInfoPage::ArrivalLineDetailInfoPage(qint64 lineId, QWidget *parent)
    : QWidget(parent)
    , m_lineId(lineId)
{
    setObjectName(QStringLiteral("arrivalLineDetailInfoPage"));
    const Scale scale = Scale::of(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    m_body = new QStackedWidget(this);
    auto *loading = new QWidget(m_body);
    auto *loadingLayout = new QVBoxLayout(loading);
    const int margin = int(scale.sf(40));
    loadingLayout->setContentsMargins(margin, margin, margin, margin);
    loadingLayout->addWidget(new ZavoLoader(loading), 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    layout->addWidget(m_body, 1);
    setFixedWidth(int(scale.sw(920)));
    // Before the line is there, only the loader is on show and there are no cards to rebuild;
    // showBody would also dereference an empty m_line.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        if (m_line)
            showBody();
    });
    // Read once the dialog is on screen.
    QTimer::singleShot(0, this, &ArrivalLineDetailInfoPage::load);
}

// Opens the page and drops the dialog's value, so callers can wait for the closing but receive
// nothing.
QFuture<void> ArrivalLineDetailInfoPage::show(QWidget *context, qint64 lineId)
{
    auto *page = new ArrivalLineDetailInfoPage(lineId);
    const Scale scale = Scale::of(context);
    const QScreen *screen = context && context->screen() ? context->screen() : nullptr;
    // Leaves room for the dialog around the page: with 1040 pixels available and sh(160) equal to
    // 160, the page stops at 880 and the body scrolls. Without a context or a screen, no limit is
    // set.
    if (screen)
        page->setMaximumHeight(int(screen->availableGeometry().height() - scale.sh(160)));
    CustomDialogOptions options;
    // Empty margins let the coloured header reach the edges of the dialog.
    options.contentPadding = QMargins();
    return DialogHelper::customDialog(context, nullptr, page, options).then([](std::optional<QVariant>) {});
}

QWidget *ArrivalLineDetailInfoPage::buildHeader()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("arrivalLineDossierHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    const QColor end = theme.primary.darker(135);
    // The second rule colours every label below the header, including those showLine adds later,
    // so these need no text colour of their own.
    header->setStyleSheet(
        QStringLiteral("#arrivalLineDossierHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                       "stop:0 %1, stop:1 %2); } #arrivalLineDossierHeader QLabel { color: %3; }")
            .arg(theme.primary.name(), end.name(), theme.onPrimary.name()));
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(int(scale.sw(20)), int(scale.sh(14)), int(scale.sw(14)), int(scale.sh(14)));
    auto *top = new QHBoxLayout;
    QLabel *title = line_dossier_ui::text(tx("Line details", "Détails de la ligne").toUpper(), header, 0.9,
                                          QFont::DemiBold);
    title->setObjectName(QStringLiteral("arrivalLineDossierTitle"));
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("arrivalLineDossierClose"));
    followThemeIcon(close, KitIcon::cross, themeColour(&ThemeSpec::onPrimary), 20);
    close->setAutoRaise(true);
    close->setToolTip(tx("Close", "Fermer"));
    connect(close, &QToolButton::clicked, this, [this] { DialogHelper::close(this); });
    top->addWidget(title, 1);
    top->addWidget(close);
    layout->addLayout(top);
    // Left empty until the line has been read; showLine adds the code, the labels and the figures
    // to it.
    m_headerDetails = new QVBoxLayout;
    m_headerDetails->setSpacing(int(scale.sh(6)));
    layout->addLayout(m_headerDetails);
    return header;
}

void ArrivalLineDetailInfoPage::load()
{
    // The user may close the dialog while the request is running. The reply therefore reaches the
    // page through a guarded pointer, which turns null once the page is destroyed.
    QPointer<ArrivalLineDetailInfoPage> self(this);
    // Passing this as context runs the continuation in the page's thread, where widgets may be
    // touched.
    ArrivalService::getArrivalDetail(m_lineId).then(this, [self](const ZavoResponseDTO<ArrivalDetail> &reply) {
        if (!self)
            return;
        // result() waits until the value is ready, so the choice between closing and showing is
        // made here in one go.
        const auto line = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (!line) {
            // The notification has told the error; no empty dossier stays open.
            DialogHelper::close(self.data());
            return;
        }
        self->showLine(*line);
    });
}

// Meant to run once per page: it appends to the header without clearing it, so a second call would
// show the identity and the figures twice. The line is stored first because showBody reads it from
// m_line, and loaded is emitted last, when header and cards are both in place.
void ArrivalLineDetailInfoPage::showLine(const ArrivalDetail &line)
{
    m_line = line;
    const ArrivalLineDossier dossier = ArrivalLineDossier::of(line);
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    // For a nested layout this is the header widget itself. Labels made as its children fall under
    // its style sheet and take its text colour.
    auto *parent = m_headerDetails->parentWidget();

    auto *identity = new QHBoxLayout;
    QLabel *badge = line_dossier_ui::text(dossier.productCode, parent, 1.0, QFont::Bold);
    badge->setObjectName(QStringLiteral("arrivalLineDossierCode"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setBold(true);
    // Replaces the whole font that text() has set, which is why bold is set again on the
    // fixed-width one.
    badge->setFont(mono);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px; padding: 2px 8px;")
                             .arg(LineInfoKit::bandShade(0.18).name()));
    QLabel *label1 = line_dossier_ui::text(dossier.label1, parent, 1.4, QFont::Bold);
    label1->setObjectName(QStringLiteral("arrivalLineDossierLabel1"));
    // With the width hint ignored, a long label takes the space left beside the code and is cut
    // off there, rather than pushing against the page's fixed width. The second label follows the
    // same rule.
    label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    identity->addWidget(badge);
    identity->addWidget(label1, 1);
    m_headerDetails->addLayout(identity);
    if (!dossier.label2.isEmpty()) {
        QLabel *label2 = line_dossier_ui::text(dossier.label2, parent);
        label2->setObjectName(QStringLiteral("arrivalLineDossierLabel2"));
        label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_headerDetails->addWidget(label2);
    }
    auto *strip = new QHBoxLayout;
    strip->setSpacing(int(scale.sw(10)));
    // The tiles share the strip equally. A highlighted figure gets a stronger shade, 0.26 against
    // 0.12, and a border; in the dossier that is the total.
    for (const ArrivalLineDossier::Figure &figure : dossier.figures) {
        auto *tile = new QFrame(parent);
        tile->setObjectName(QStringLiteral("arrivalLineDossierFigure"));
        tile->setProperty("figureLabel", figure.label);
        tile->setStyleSheet(
            QStringLiteral("#arrivalLineDossierFigure { background: %1; border-radius: 6px; %2 }")
                .arg(LineInfoKit::bandShade(figure.highlight ? 0.26 : 0.12).name(),
                     figure.highlight
                         ? QStringLiteral("border: 1px solid %1;").arg(theme.onPrimary.name())
                         : QString()));
        auto *tileLayout = new QVBoxLayout(tile);
        tileLayout->addWidget(line_dossier_ui::text(figure.label.toUpper(), tile, 0.8));
        QLabel *value = line_dossier_ui::text(figure.value, tile, 1.2, QFont::Bold);
        value->setObjectName(QStringLiteral("arrivalLineDossierFigureValue"));
        tileLayout->addWidget(value);
        strip->addWidget(tile, 1);
    }
    m_headerDetails->addLayout(strip);
    showBody();
    emit loaded();
}

// The cards take the theme's fills when they are built: a change of theme
// builds them again, or the dark theme's light values would stand on the
// light theme's white cards.
void ArrivalLineDetailInfoPage::showBody()
{
    // Null on the first call, when the stack holds only the loader, which stays in it for good. On
    // a later call it is the body being replaced, so the stack goes from two pages to three and
    // back to two.
    QWidget *shown = m_body->count() > 1 ? m_body->currentWidget() : nullptr;
    QWidget *body = buildBody(ArrivalLineDossier::of(*m_line));
    m_body->addWidget(body);
    // The new body is made current before the old one is removed; the other way round, the stack
    // could fall back to the loader for a moment.
    m_body->setCurrentWidget(body);
    if (shown) {
        m_body->removeWidget(shown);
        // removeWidget only takes the page out of the stack and does not delete it, so the old
        // cards must be released here.
        shown->deleteLater();
    }
}

// Depends only on the dossier and the current theme, so it can run as often as the theme changes.
// The scroll area has no parent until showBody adds it to the stack.
QWidget *ArrivalLineDetailInfoPage::buildBody(const ArrivalLineDossier &dossier)
{
    using namespace line_dossier_ui;
    const Scale scale = Scale::of(this);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("arrivalLineDossierBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport; with the horizontal bar switched off,
    // anything wider would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("arrivalLineDossierContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#arrivalLineDossierContent { background: %1; }")
                               .arg(ZavoTheme::current().background.name()));
    auto *layout = new QVBoxLayout(content);
    const int margin = int(scale.sw(16));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(scale.sh(10)));

    // Three cards a third each; a card not shown leaves its third empty.
    auto *top = new QHBoxLayout;
    top->setSpacing(int(scale.sw(10)));
    for (const Card *card : {&dossier.identification, &dossier.stock, &dossier.quantities}) {
        if (card->shown())
            top->addWidget(sectionCard(*card, rowsWidget(*card, nullptr, scale), nullptr, scale), 1);
        else
            top->addStretch(1);
    }
    layout->addLayout(top);
    // This card is added without asking shown(), since it carries the amount. With no price at all
    // it has no rows, and passing null leaves just the band and the footer.
    layout->addWidget(sectionCard(dossier.prices,
                                  dossier.prices.rows.isEmpty() ? nullptr
                                                                : rowsWidget(dossier.prices, nullptr, scale),
                                  amountFooter(dossier.amount, scale),
                                  scale));
    if (dossier.taxes.shown())
        layout->addWidget(sectionCard(dossier.taxes, rowsWidget(dossier.taxes, nullptr, scale), nullptr, scale));
    if (!dossier.deposits.isEmpty()) {
        auto *list = new QWidget;
        auto *listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        for (const QStringList &deposit : dossier.deposits) {
            auto *box = new QFrame(list);
            box->setObjectName(QStringLiteral("arrivalLineDossierDeposit"));
            box->setStyleSheet(QStringLiteral("#arrivalLineDossierDeposit { border: 1px solid %1; "
                                              "border-radius: 6px; }")
                                   .arg(borderColour().name()));
            auto *boxLayout = new QVBoxLayout(box);
            // The first text of a deposit is its title and stands out; the others follow smaller,
            // in the order the dossier gives them.
            for (int i = 0; i < deposit.size(); ++i)
                boxLayout->addWidget(text(deposit.at(i), box, i == 0 ? 1.0 : 0.9,
                                          i == 0 ? QFont::DemiBold : QFont::Normal));
            listLayout->addWidget(box);
        }
        // A temporary card that only lends its title and icon to the band. It may go out of scope,
        // as sectionCard keeps no reference to it.
        Card deposits;
        deposits.title = QStringLiteral("Consignes");
        deposits.icon = KitIcon::trace;
        layout->addWidget(sectionCard(deposits, list, nullptr, scale));
    }
    layout->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

} // namespace zavo

#include "moc_arrival_line_detail_info_page.cpp"

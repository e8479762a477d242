/*
 * Lets the user edit the supply follow-up of a line and returns the edited draft when Submit is
 * pressed. The constructor builds header, tiles, body and footer once; refresh() then applies the
 * draft and the theme, and must run after each change of status, team or theme. The draft in
 * m_params.tracking is the state they share: the comment is written to it at each edit, the
 * pickers write to it when they return, and the number fields are read by readNumbers(). Cancel
 * and the cross close the dialog without a result.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tracking_modal.h"

#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/supply_status_style_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_palette.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_pickers.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tap_frame.h"
#include "theme/components/zavo_circle.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

using supply_input_numbers::toSafeString;

namespace {

constexpr QRgb kModalGrey = 0xFF737373;

QString modalColour(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

QLabel *modalLabel(const QString &text, const QString &style)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    return label;
}

// The selector is built from the tile's object name, which must therefore be set first. The call
// replaces the whole style sheet, so rules added to the tile earlier are lost.
void styleTile(QFrame *tile, const QColor &background, const QColor &border)
{
    tile->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }"
                                       " QLabel { background: transparent; border: none; }")
                            .arg(tile->objectName(), modalColour(background), modalColour(border)));
}

} // namespace

SupplyTrackingModal::SupplyTrackingModal(SupplyTrackingModalParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("supplyTrackingModal"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildHeader());
    column->addWidget(buildTiles());
    // Only the body has a stretch factor, so it takes the height the other three parts leave.
    column->addWidget(buildBody(), 1);
    column->addWidget(buildFooter());
    // Comes after the four builders because it touches widgets made in the tiles, the body and the
    // footer.
    refresh();
}

// A team without a name is shown by its code. An id that is not in the list reads like no team at
// all: id 7 among teams 3 and 5 gives "Non affectée".
QString SupplyTrackingModal::teamLabel(const std::optional<qint64> &teamId, const QList<PurchasingTeam> &teams)
{
    if (teamId)
        for (const PurchasingTeam &team : teams)
            if (team.id == *teamId)
                return team.name.isEmpty() ? team.code : team.name;
    return tx("Unassigned", "Non affectée");
}

QWidget *SupplyTrackingModal::buildHeader()
{
    // The header is filled from the line's details once; refresh() leaves it alone, as nothing in
    // the modal edits them.
    const SupplyLineInfo &info = m_params.lineInfo;
    auto *header = new QWidget;
    auto *line = new QHBoxLayout(header);
    line->setContentsMargins(20, 16, 16, 8);
    auto *identity = new QVBoxLayout;
    if (info.categoryName && !info.categoryName->isEmpty())
        identity->addWidget(modalLabel(info.categoryName->toUpper(), QStringLiteral("font-size: 10px; font-weight: 700;")));
    identity->addWidget(modalLabel(info.productLabel, QStringLiteral("font-size: 17px; font-weight: 700;")));
    // The order, then the customer and the delivery day behind the kit's marks.
    auto *facts = new QHBoxLayout;
    facts->setSpacing(6);
    const QString grey = QStringLiteral("color: grey;");
    auto *order = modalLabel(tx("Order no. ", "Commande n° ") + info.orderNumber, grey);
    order->setObjectName(QStringLiteral("supplyTrackingOrder"));
    facts->addWidget(order);
    // Adds a mark and its text to the facts line. The mark takes the label's name with "Mark"
    // added, as in supplyTrackingCustomerMark.
    const auto fact = [&](KitIcon icon, const QString &text, const char *name) {
        facts->addSpacing(12);
        auto *mark = new KitIconWidget(icon, QColor(Qt::gray), 14);
        mark->setObjectName(QString::fromLatin1(name) + QStringLiteral("Mark"));
        facts->addWidget(mark);
        auto *label = modalLabel(text, grey);
        label->setObjectName(QString::fromLatin1(name));
        facts->addWidget(label);
    };
    if (info.customerName && !info.customerName->isEmpty())
        fact(KitIcon::shop, *info.customerName, "supplyTrackingCustomer");
    if (info.deliveryDate)
        fact(KitIcon::calendar,
             tx("Delivery ", "Livraison ") + info.deliveryDate->toString(QStringLiteral("dd/MM/yyyy")),
             "supplyTrackingDelivery");
    // Takes the spare width, so the facts stay together on the left.
    facts->addStretch(1);
    identity->addLayout(facts);
    line->addLayout(identity, 1);
    auto *close = new QPushButton;
    close->setObjectName(QStringLiteral("supplyTrackingClose"));
    close->setFixedSize(32, 32);
    close->setIcon(kitIcon(KitIcon::cross, QColor::fromRgba(kModalGrey), 16));
    close->setIconSize(QSize(16, 16));
    close->setCursor(Qt::PointingHandCursor);
    // A radius of 16 on a button of 32 by 32 makes it a circle.
    close->setStyleSheet(QStringLiteral("QPushButton#supplyTrackingClose { background: transparent; border-radius: 16px;"
                                        " border: 1px solid %1; }")
                             .arg(modalColour(QColor::fromRgba(kModalGrey))));
    // Closing without a value drops the edits; only submit() hands the draft back.
    connect(close, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    line->addWidget(close, 0, Qt::AlignTop);
    return header;
}

QWidget *SupplyTrackingModal::buildTiles()
{
    auto *tiles = new QWidget;
    auto *line = new QHBoxLayout(tiles);
    line->setContentsMargins(20, 4, 20, 8);
    const QString grey = modalColour(QColor::fromRgba(kModalGrey));
    auto *quantity = new QFrame;
    quantity->setObjectName(QStringLiteral("supplyQuantityTile"));
    // m_themed holds the tiles painted in the theme's plain colours. The status tile is kept out
    // of it because refresh() paints it in the colours of the status.
    m_themed.append(quantity);
    auto *quantityColumn = new QVBoxLayout(quantity);
    quantityColumn->addWidget(modalLabel(tx("Quantity", "Quantité").toUpper(), QStringLiteral("color: %1;").arg(grey)));
    const QString amount = toSafeString(m_params.lineInfo.quantity, m_params.quantityFormatter) + QLatin1Char(' ')
                           + m_params.lineInfo.unitLabel.value_or(QString()).toUpper();
    auto *quantityValue = modalLabel(amount, QStringLiteral("font-weight: 700;"));
    quantityValue->setObjectName(QStringLiteral("supplyQuantityValue"));
    quantityColumn->addWidget(quantityValue);
    // The three tiles share the width as 4, 6 and 5 parts: where their contents allow it, 1500
    // pixels are split into 400, 600 and 500.
    line->addWidget(quantity, 4);

    m_statusTile = new SupplyTapFrame;
    m_statusTile->setObjectName(QStringLiteral("supplyStatusTileCard"));
    auto *statusLine = new QHBoxLayout(m_statusTile);
    m_statusDot = new ZavoCircle(QColor::fromRgba(kModalGrey), 10);
    statusLine->addWidget(m_statusDot, 0, Qt::AlignVCenter);
    auto *statusColumn = new QVBoxLayout;
    auto *statusCaption = new QLabel(tx("Supply status", "Statut appro").toUpper());
    m_statusValue = new QLabel;
    m_statusComplements = new QLabel;
    // Kept together because refresh() gives all three the status's text colour; it picks out
    // m_statusValue to set it in bold.
    m_statusTexts = {statusCaption, m_statusValue, m_statusComplements};
    for (QLabel *label : m_statusTexts)
        statusColumn->addWidget(label);
    statusLine->addLayout(statusColumn, 1);
    m_statusChevron = new KitIconWidget(KitIcon::chevronRight, QColor::fromRgba(kModalGrey), 16);
    statusLine->addWidget(m_statusChevron, 0, Qt::AlignVCenter);
    // The frame emits tapped() only while it is tappable, which refresh() decides.
    connect(m_statusTile, &SupplyTapFrame::tapped, this, [this] { pickStatus(); });
    line->addWidget(m_statusTile, 6);

    m_teamTile = new SupplyTapFrame;
    m_teamTile->setObjectName(QStringLiteral("supplyTeamTileCard"));
    m_themed.append(m_teamTile);
    auto *teamLine = new QHBoxLayout(m_teamTile);
    auto *teamColumn = new QVBoxLayout;
    teamColumn->addWidget(new QLabel(tx("Purchasing team", "Équipe d'achat").toUpper()));
    m_teamValue = new QLabel;
    m_teamValue->setObjectName(QStringLiteral("supplyTeamValue"));
    teamColumn->addWidget(m_teamValue);
    teamColumn->addWidget(new QLabel(tx("Click to reassign", "Cliquer pour réaffecter")));
    teamLine->addLayout(teamColumn, 1);
    m_teamChevron = new KitIconWidget(KitIcon::chevronRight, ZavoTheme::current().onSurface, 16);
    teamLine->addWidget(m_teamChevron, 0, Qt::AlignVCenter);
    connect(m_teamTile, &SupplyTapFrame::tapped, this, [this] { pickTeam(); });
    line->addWidget(m_teamTile, 5);
    return tiles;
}

QWidget *SupplyTrackingModal::buildBody()
{
    auto *body = new QWidget;
    auto *line = new QHBoxLayout(body);
    line->setContentsMargins(20, 0, 20, 12);
    auto *edit = new QWidget;
    auto *fields = new QVBoxLayout(edit);
    m_comment = new ZavoTextForm(tx("Comment", "Commentaire"));
    m_comment->setObjectName(QStringLiteral("supplyTrackingComment"));
    m_comment->setPlaceholder(tx("Add a note for the team…", "Ajouter une note pour l'équipe…"));
    m_comment->setMaxLength(500);
    m_comment->setMaxLines(4);
    m_comment->setApplyValidators(false);
    // The stored comment is put in before the connection below is made, so filling the field
    // cannot write to the draft.
    m_comment->setText(m_params.tracking.values.comment);
    // The draft follows the comment at each edit, which is why submit() reads only the number
    // fields.
    connect(m_comment, &ZavoTextForm::textEdited, this, [this](const QString &text) { m_params.tracking.values.comment = text; });
    fields->addWidget(m_comment);
    QString quantityLabel = tx("Received qty", "Qté reçue");
    if (m_params.lineInfo.unitLabel && !m_params.lineInfo.unitLabel->isEmpty())
        quantityLabel += QStringLiteral(" (") + *m_params.lineInfo.unitLabel + QLatin1Char(')');
    m_receivedQuantity = new ZavoNumberForm(quantityLabel);
    m_receivedQuantity->setObjectName(QStringLiteral("supplyTrackingReceivedQuantity"));
    // Each field gets its own copy of the formatter. The same formatter writes the text below and
    // parses it in readNumbers(), and the two must stay paired: the quantity formatter here, the
    // price formatter for the purchase price.
    m_receivedQuantity->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(m_params.quantityFormatter));
    m_receivedQuantity->setText(toSafeString(m_params.tracking.values.receivedQuantity, m_params.quantityFormatter));
    fields->addWidget(m_receivedQuantity);
    m_buyPrice = new ZavoNumberForm(tx("Supply purchase price (excl. tax)", "Prix d'achat appro (HT)"));
    m_buyPrice->setObjectName(QStringLiteral("supplyTrackingBuyPrice"));
    m_buyPrice->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(m_params.formatters.priceFormatter));
    m_buyPrice->setText(toSafeString(m_params.tracking.values.buyPrice, m_params.formatters.priceFormatter));
    fields->addWidget(m_buyPrice);
    fields->addStretch(1);
    // Submitting either field reads both into the draft. submit() reads them again, so a number
    // typed but never submitted on its own is still returned.
    for (ZavoNumberForm *number : {m_receivedQuantity, m_buyPrice})
        connect(number, &ZavoTextForm::submitted, this, [this] { readNumbers(); });
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(edit);
    line->addWidget(scroll, 1);

    // The panel gets its colours in applyThemeColours(), which finds it by this object name, as it
    // does the footer.
    auto *side = new QFrame;
    side->setObjectName(QStringLiteral("supplyTrackingSide"));
    m_side = side;
    auto *sideColumn = new QVBoxLayout(side);
    m_history = new SupplyInputHistoryPanel(this);
    sideColumn->addWidget(m_history);
    // Same stretch factor as the fields on the left, so the history gets an equal share of the
    // width.
    line->addWidget(side, 1);
    return body;
}

QWidget *SupplyTrackingModal::buildFooter()
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    auto *footer = new QFrame;
    footer->setObjectName(QStringLiteral("supplyTrackingFooter"));
    m_footer = footer;
    auto *line = new QHBoxLayout(footer);
    line->setContentsMargins(20, 10, 20, 10);
    line->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"));
    cancel->setObjectName(QStringLiteral("supplyTrackingCancel"));
    cancel->setBackgroundColor(QColor::fromRgba(palette.fieldFill));
    cancel->setForegroundColor(QColor::fromRgba(palette.cancelText));
    cancel->setBorderSide(BorderSide{QColor::fromRgba(palette.cancelBorder), 1});
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    line->addWidget(cancel);
    m_submit = new ZavoElevatedButton(tx("Submit", "Valider"));
    TypedDataGuard::markSaves(m_submit);
    m_submit->setObjectName(QStringLiteral("supplyTrackingSubmit"));
    m_submit->setBackgroundColor(QColor::fromRgba(palette.confirm));
    connect(m_submit, &QAbstractButton::clicked, this, [this] { submit(); });
    line->addWidget(m_submit);
    return footer;
}

// m_footer is set by the last builder, so palette changes that arrive while the earlier parts are
// being built are skipped. The modal is the context of the queued call, which is dropped if the
// modal is destroyed first.
void SupplyTrackingModal::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Later: the theme restyles every widget first, and refresh() replaces rows.
    if (event->type() == QEvent::PaletteChange && m_footer)
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

// Parses the texts of both number fields into the draft, each with the formatter that wrote it.
// Until this runs, the draft holds the earlier numbers, whatever the fields show.
void SupplyTrackingModal::readNumbers()
{
    m_params.tracking.values.receivedQuantity =
        m_params.quantityFormatter.formatToDouble(m_receivedQuantity->text(), true);
    m_params.tracking.values.buyPrice = m_params.formatters.priceFormatter.formatToDouble(m_buyPrice->text(), true);
}

// Paints the parts whose colours do not depend on the status. refresh() calls it first and then
// paints the status tile.
void SupplyTrackingModal::applyThemeColours()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    // styleTile() resets the sheet of each tile, the team tile included. The team's label rules
    // are therefore added after this loop, and they do not pile up when the method runs again.
    for (QFrame *tile : m_themed)
        styleTile(tile, theme.background, theme.divider);
    // The team tile's texts in the theme's title colour.
    m_teamTile->setStyleSheet(m_teamTile->styleSheet()
                              + QStringLiteral(" QLabel { color: %1; } QLabel#supplyTeamValue { font-weight: 700; }")
                                    .arg(modalColour(theme.onSurface)));
    m_side->setStyleSheet(QStringLiteral("QFrame#supplyTrackingSide { background: %1; border-radius: 8px; }")
                              .arg(modalColour(QColor::fromRgba(palette.sidePanelBackground))));
    m_footer->setStyleSheet(QStringLiteral("QFrame#supplyTrackingFooter { background: %1; border: none;"
                                           " border-top: 1px solid %2; }")
                                .arg(modalColour(QColor::fromRgba(palette.footerBackground)),
                                     modalColour(QColor::fromRgba(palette.footerBorder))));
    // The modal never changes the history itself; it is displayed again so that its rows are drawn
    // for the current theme.
    m_history->display(m_params.history,
                       m_params.tracking.statuses(),
                       m_params.historyLoading,
                       m_params.historyUnread);
}

// Brings tiles, colours and enabled states in line with the draft. It can run at any time after
// construction: it leaves the texts of the comment and number fields alone, so what the user is
// typing survives a change of theme.
void SupplyTrackingModal::refresh()
{
    applyThemeColours();
    // A draft without a status id locks both tiles, the comment and the purchase price, even when
    // the modal is not read-only.
    const bool editable = !m_params.readOnly && m_params.tracking.values.statusId.has_value();
    const ThemeSpec &theme = ZavoTheme::current();
    const auto status = m_params.tracking.status();
    // Used when the draft yields no status: the theme's plain box with a grey dot and grey texts,
    // and a dash as the value.
    QColor background = theme.background, border = theme.divider, text = QColor::fromRgba(kModalGrey);
    QColor dot = text;
    if (status) {
        const SupplyStatusStyle style =
            supplyStatusStyle(*status, theme.isDark() ? SupplyStatusBrightness::dark : SupplyStatusBrightness::light);
        background = QColor::fromRgba(style.background);
        // Border and dot share the base colour of the status, while the texts take its foreground.
        border = dot = QColor::fromRgba(style.base);
        text = QColor::fromRgba(style.foreground);
    }
    styleTile(m_statusTile, background, border);
    m_statusDot->setColor(dot);
    // setStyleSheet() replaces what the label had, so the bold weight of the value has to be given
    // again with each colour.
    for (QLabel *label : m_statusTexts)
        label->setStyleSheet(QStringLiteral("color: %1;%2").arg(modalColour(text),
                                                                 label == m_statusValue ? QStringLiteral(" font-weight: 700;") : QString()));
    m_statusChevron->setColour(text);
    m_teamChevron->setColour(theme.onSurface);
    m_statusValue->setText(status ? status->label() : QStringLiteral("—"));
    const QString complements = status ? status->complements.value_or(QString()) : QString();
    m_statusComplements->setText(complements);
    // Hidden when empty, so that the caption and the value do not sit above a blank line.
    m_statusComplements->setVisible(!complements.isEmpty());
    m_teamValue->setText(teamLabel(m_params.tracking.values.teamId, m_params.teams));
    m_statusTile->setTappable(editable);
    m_teamTile->setTappable(editable);
    m_statusChevron->setVisible(editable);
    m_teamChevron->setVisible(editable);
    m_comment->setEnabled(editable);
    m_buyPrice->setEnabled(editable);
    // The received quantity does not follow `editable`: the draft says through
    // asksReceivedQuantity() whether it is open for input.
    m_receivedQuantity->setEnabled(!m_params.readOnly && m_params.tracking.asksReceivedQuantity());
    // Depends on read-only alone, so a draft without a status can still be submitted.
    m_submit->setEnabled(!m_params.readOnly);
}

void SupplyTrackingModal::pickStatus()
{
    // refresh() sets this flag from `editable`, so the test also covers read-only mode and a draft
    // without a status.
    if (!m_statusTile->tappable())
        return;
    // The picker returns at once with a future. The rest runs when its dialog closes, in the
    // modal's thread because `this` is the context.
    SupplyStatusPicker::open(this, m_params.tracking.values.statusId, m_params.tracking.statusChoices())
        .then(this, [this](const std::optional<SupplyStatus> &status) {
            // The dialog was dismissed: the draft keeps its status.
            if (!status)
                return;
            m_params.tracking.applyStatus(status->id);
            // applyStatus() works on the draft, so the field is filled from it again. Otherwise
            // submit() would read the old text back over any quantity the new status has set.
            m_receivedQuantity->setText(toSafeString(m_params.tracking.values.receivedQuantity, m_params.quantityFormatter));
            refresh();
        });
}

void SupplyTrackingModal::pickTeam()
{
    if (!m_teamTile->tappable())
        return;
    SupplyTeamPicker::open(this, m_params.tracking.values.teamId, m_params.teams)
        .then(this, [this](const std::optional<SupplyTeamChoice> &choice) {
            // Two levels of empty mean different things. No choice is a dismissed dialog and
            // changes nothing; a choice without a team is "Non affectée" and clears the team id,
            // while one with team 4 sets the id to 4.
            if (!choice)
                return;
            m_params.tracking.values.teamId = choice->team ? std::optional(choice->team->id) : std::nullopt;
            refresh();
        });
}

void SupplyTrackingModal::submit()
{
    // Repeats the rule that disables the button, so a direct call in read-only mode returns
    // nothing either.
    if (m_params.readOnly)
        return;
    // Must come before the close, because the draft is handed over on the next line and the
    // numbers may still be only in the fields.
    readNumbers();
    // The modal stores nothing itself: whoever holds the future from open() receives the whole
    // draft.
    DialogHelper::closeWith(this, m_params.tracking);
}

QString SupplyTrackingModal::teamTileText() const
{
    return m_teamValue->text();
}

QString SupplyTrackingModal::statusTileText() const
{
    return m_statusValue->text();
}

QFuture<std::optional<SupplyTrackingDraft>> SupplyTrackingModal::open(QWidget *context, SupplyTrackingModalParams params)
{
    // The modal edits the draft given by copy(), and its edits reach the caller only through the
    // result of the future.
    params.tracking = params.tracking.copy();
    auto *modal = new SupplyTrackingModal(std::move(params));
    const QSizeF room = ZavoTheme::getModalContentSize(context);
    // Fixed at 80 % of the available width and the full height: room for 1000 by 600 gives a modal
    // of 800 by 600.
    modal->setFixedSize(QSizeF(room.width() * 0.8, room.height()).toSize());
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.cornerRadius = 18;
    // No header is passed because buildHeader() draws its own, with the close button. The padding
    // is zero for the same reason: header, tiles, body and footer each set their margins, and the
    // footer's background reaches the edges.
    return DialogHelper::custom<SupplyTrackingDraft>(context, nullptr, modal, options);
}

} // namespace zavo

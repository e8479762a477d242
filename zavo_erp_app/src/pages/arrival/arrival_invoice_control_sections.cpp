// Sections 2 to 4 of the supplier-invoice control page: breakdown, VAT and
// the invoice with its totals and posting.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/key_tap.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/row_stops.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control/invoice_control_widgets.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "styles/own_style_sheet.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

using namespace invoice_control;

namespace {

// The band takes over the two widgets it is given: adding them to its layout makes the band their
// parent, so the caller passes them unparented and keeps only a pointer. The badge also ends the
// band's object name, so "2" gives invoiceControlBand2, the pattern section 4 follows in the band
// it builds itself.
QWidget *invoiceControlSectionHeader(const QString &badge,
                                     const QString &title,
                                     QPushButton *recalculate,
                                     QLabel *state)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("invoiceControlBand") + badge);
    setBoxStyleSheet(band, QStringLiteral("background:rgba(94,129,162,45);"));
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(sectionBadge(badge));
    layout->addWidget(boldLabel(title));
    layout->addStretch(1);
    layout->addWidget(recalculate);
    layout->addWidget(state);
    return band;
}

// Gives back two things: the scroll area to place in the page and, through the reference, the
// layout that the row rebuilds later empty and fill. That layout belongs to the inner list widget,
// which the scroll area owns, so the pointer is good for as long as the area lives.
QScrollArea *invoiceControlRowsArea(QVBoxLayout *&rows)
{
    auto *scroll = new QScrollArea;
    // Lets the inner list follow the viewport's width, so that the rows stretch with the section;
    // otherwise the list would keep a size of its own.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    scroll->setWidget(list);
    return scroll;
}

// Shared by the amounts, bases and rates of both sections. Negative figures are accepted. A field
// that may not be edited is made read-only but stays enabled; the rate cell of a VAT row is
// disabled as well, by its caller.
ZavoNumberForm *invoiceControlAmountField(const QString &text, bool editable, int width)
{
    auto *field = new ZavoNumberForm;
    ZavoNumberFormatterOptions options;
    options.allowNegative = true;
    options.integerNumber = 11;
    field->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(2, options));
    field->setText(text);
    field->setTextAlign(Qt::AlignRight);
    field->setReadOnly(!editable);
    field->setFixedWidth(width);
    return field;
}

// The context is asked for its scale and nothing else: the button has no parent until the caller
// adds it to a row. Its width of 24 is the one addDeleteButtonRoom reserves beside the titles, so
// the two change together.
QPushButton *invoiceControlDeleteButton(const QWidget *context)
{
    auto *button = new QPushButton(QStringLiteral("✕"));
    reachByTab(button); // its style sheet draws no focus of its own
    button->setFixedSize(scaled(context, 24), scaled(context, 24));
    button->setStyleSheet(QStringLiteral("color:#E40F0F;border:none;font-weight:bold;"));
    return button;
}

// Editable and enabled are separate on purpose of display: a locked page gives a read-only
// selector, while an exempt VAT row gives a disabled one on a grey ground even in edit mode. The
// choice reaches the model through apply, which the caller binds to its row's index.
ZavoTextFormSelector *invoiceControlAccountField(const QString &account,
                                                 bool editable,
                                                 bool enabled,
                                                 int codeFlex,
                                                 int valueFlex,
                                                 std::function<void(const QString &)> apply,
                                                 QWidget *owner)
{
    // Carries the account for the selector without being seen. As a child of the row it is deleted
    // with it, and it needs the explicit hide because a child widget otherwise appears as soon as
    // its parent is shown.
    auto *id = new QLineEdit(owner);
    id->hide();
    id->setText(account);
    ZavoTextFormSelectorOptions options;
    options.listType = ETypeList::accountingNumber;
    options.idController = id;
    options.readOnly = !editable;
    options.enabled = enabled;
    options.applyValidators = false;
    options.codeFlex = codeFlex;
    options.valueFlex = valueFlex;
    if (!enabled)
        options.backgroundColor = QColor(0xFFF5F5F5);
    // A choice that is cleared arrives as an empty optional and is passed on as an empty account,
    // so the model hears of it too.
    options.onItemSubmitted = [apply](const std::optional<ValueItem> &item) {
        apply(item ? accountText(item->id) : QString());
    };
    return new ZavoTextFormSelector(std::move(options));
}

// A footer's bold state colour, in a shade that reads on the theme's page and cards.
QString footerStyle(QRgb colour)
{
    // The colour is given with its alpha, as in 0xFF15803D, but name() writes the #rrggbb form
    // that the style sheet takes, after the shade has been fitted to the theme.
    return QStringLiteral("font-weight:bold;color:%1;")
        .arg(readableOnThemeFill(ZavoTheme::current(), QColor::fromRgba(colour), Qt::transparent).name());
}

} // namespace

// Column titles line up with the fields below because both scale the same design width: 110 here
// for an amount matches the 110 the row rebuilds give to invoiceControlAmountField. The callback
// keeps a bare pointer to the title, so a title made here must last as long as the page.
QLabel *ArrivalInvoiceControlPage::scaledTitle(const QString &text, double designWidth)
{
    QLabel *title = fixedCell(text, scaled(this, designWidth), Qt::AlignRight);
    keepScaled([this, title, designWidth] { resizeFixedCell(title, scaled(this, designWidth)); });
    return title;
}

// Above the rows' delete buttons.
void ArrivalInvoiceControlPage::addDeleteButtonRoom(QHBoxLayout *titles)
{
    // Starts with no width; keepScaled gives it its 24 scaled units at once and again at a change
    // of scale. The layout owns the spacer, and the callback holds both pointers.
    auto *room = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    titles->addSpacerItem(room);
    keepScaled([this, room, titles] {
        room->changeSize(scaled(this, 24), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        // A layout does not notice changeSize on one of its spacers: without this the old width
        // would stay until something else caused a new layout.
        titles->invalidate();
    });
}

// The height is fixed at 200 scaled units whatever the number of rows, so adding lines scrolls
// inside the section instead of pushing the rest of the page down.
QScrollArea *ArrivalInvoiceControlPage::rowsArea(QVBoxLayout *&rows)
{
    QScrollArea *area = invoiceControlRowsArea(rows);
    keepScaled([this, area] { area->setFixedHeight(scaled(this, 200)); });
    return area;
}

// Builds the fixed frame once; the lines themselves come from rebuildBreakdownRows. That method
// ends in chainAccountRows, which uses widgets of this section and of the VAT section, so both
// sections are to be built before the rows of either.
QWidget *ArrivalInvoiceControlPage::buildBreakdownSection()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_breakdownRecalculate = textButton(tx("↺ Recalculate", "↺ Recalculer"));
    m_breakdownRecalculate->setObjectName(QStringLiteral("invoiceControlBreakdownRecalculate"));
    connect(m_breakdownRecalculate, &QPushButton::clicked, this, [this] {
        // Read before the rebuild: the button may be hidden by it, and a hidden button has lost
        // the focus, so asking afterwards would always answer no.
        const bool keys = m_breakdownRecalculate->hasFocus();
        m_model->rebuildBreakdownRows();
        // The button hides once nothing is edited: the keys go on to the rows it made.
        if (keys && !m_breakdownRecalculate->isVisible())
            focusRowStop(m_breakdownRows, RowStop{}, m_addBreakdown);
    });
    m_breakdownState = new QLabel;
    layout->addWidget(invoiceControlSectionHeader(QStringLiteral("2"),
                                                  tx("Accounting breakdown", "Ventilation comptable"),
                                                  m_breakdownRecalculate,
                                                  m_breakdownState));
    auto *titles = new QHBoxLayout;
    // One selector per row stands under both of these titles, its code part under the first and
    // its label part under the second. Here the split is a layout stretch of 1 to 3, in the rows
    // it is codeFlex and valueFlex, so a change to one side calls for a look at the other.
    titles->addWidget(boldLabel(tx("ACCOUNT", "COMPTE")), 1);
    titles->addWidget(boldLabel(tx("LABEL", "LIBELLÉ")), 3);
    titles->addWidget(scaledTitle(tx("AMOUNT", "MONTANT"), 110));
    addDeleteButtonRoom(titles);
    layout->addLayout(titles);
    layout->addWidget(rowsArea(m_breakdownRows));
    auto *footer = new QHBoxLayout;
    m_addBreakdown = textButton(tx("+ Add a line", "+ Ajouter une ligne"));
    m_addBreakdown->setObjectName(QStringLiteral("invoiceControlAddBreakdown"));
    // The click changes the model alone; no row widget is made here, since rows are built from the
    // model's list by rebuildBreakdownRows.
    connect(m_addBreakdown, &QPushButton::clicked, this, [this] { m_model->addBreakdownRow(); });
    footer->addWidget(m_addBreakdown);
    footer->addStretch(1);
    m_breakdownFooter = new QLabel;
    m_breakdownFooter->setObjectName(QStringLiteral("invoiceControlBreakdownFooter"));
    footer->addWidget(m_breakdownFooter);
    layout->addLayout(footer);
    return card(content);
}

// Same frame as the breakdown, with regime, base and rate columns added. The regime title is kept
// in a member because its width depends on the codes present, which are known only when the rows
// are built.
QWidget *ArrivalInvoiceControlPage::buildVatSection()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_vatRecalculate = textButton(tx("↺ Recalculate", "↺ Recalculer"));
    m_vatRecalculate->setObjectName(QStringLiteral("invoiceControlVatRecalculate"));
    connect(m_vatRecalculate, &QPushButton::clicked, this, [this] {
        const bool keys = m_vatRecalculate->hasFocus();
        m_model->rebuildVatRows();
        if (keys && !m_vatRecalculate->isVisible())
            focusRowStop(m_vatRowsLayout, RowStop{}, m_addVat);
    });
    m_vatState = new QLabel;
    layout->addWidget(invoiceControlSectionHeader(QStringLiteral("3"),
                                                  tx("VAT", "TVA"),
                                                  m_vatRecalculate,
                                                  m_vatState));
    auto *titles = new QHBoxLayout;
    titles->addWidget(boldLabel(tx("ACCOUNT", "COMPTE")), 30);
    titles->addWidget(boldLabel(tx("LABEL", "LIBELLÉ")), 48);
    // Sized with the rows below it, by rebuildVatRows.
    m_vatRegimeTitle = fixedCell(tx("REGIME", "RÉGIME"), scaled(this, 60), Qt::AlignRight);
    // This title is not registered with keepScaled, which would set it back to its 60 at a change
    // of scale and lose the wider column worked out by rebuildVatRows.
    titles->addWidget(m_vatRegimeTitle);
    titles->addWidget(scaledTitle(QStringLiteral("BASE"), 100));
    titles->addWidget(scaledTitle(tx("RATE %", "TAUX %"), 70));
    titles->addWidget(scaledTitle(tx("AMOUNT", "MONTANT"), 110));
    addDeleteButtonRoom(titles);
    layout->addLayout(titles);
    layout->addWidget(rowsArea(m_vatRowsLayout));
    auto *footer = new QHBoxLayout;
    m_addVat = textButton(tx("+ Add a VAT account", "+ Ajouter un compte de TVA"));
    m_addVat->setObjectName(QStringLiteral("invoiceControlAddVat"));
    connect(m_addVat, &QPushButton::clicked, this, [this] { m_model->addVatRow(); });
    footer->addWidget(m_addVat);
    footer->addStretch(1);
    m_vatFooter = new QLabel;
    m_vatFooter->setObjectName(QStringLiteral("invoiceControlVatFooter"));
    footer->addWidget(m_vatFooter);
    layout->addLayout(footer);
    return card(content);
}

// Entries go from these fields to the model as they are made, and refresh brings the model's
// values back into them. The model has to exist before this is called, as the invoice date is read
// from it straight away.
QWidget *ArrivalInvoiceControlPage::buildInvoiceSection()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("invoiceControlBand4"));
    setBoxStyleSheet(band, QStringLiteral("background:rgba(94,129,162,45);"));
    auto *title = new QHBoxLayout(band);
    title->setContentsMargins(8, 4, 8, 4);
    title->addWidget(sectionBadge(QStringLiteral("4")));
    title->addWidget(boldLabel(tx("Supplier invoice", "Facture fournisseur")));
    title->addStretch(1);
    m_internalNumber = new QLabel;
    m_internalNumber->setObjectName(QStringLiteral("invoiceControlInternalNumber"));
    title->addWidget(m_internalNumber);
    layout->addWidget(band);

    auto *fields = new QHBoxLayout;
    m_invoiceNumber = new ZavoTextForm;
    m_invoiceNumber->setObjectName(QStringLiteral("invoiceControlNumber"));
    m_invoiceNumber->setMaxLength(50);
    connect(m_invoiceNumber, &ZavoTextForm::textEdited, this, [this](const QString &text) {
        m_model->setInvoiceNumber(text);
    });
    fields->addWidget(labelled(tx("Supplier invoice no. *", "N° facture fournisseur *"),
                               m_invoiceNumber),
                      3);
    m_invoiceDate = new ZavoDateFormField;
    m_invoiceDate->setObjectName(QStringLiteral("invoiceControlInvoiceDate"));
    m_invoiceDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_invoiceDate->setValue(m_model->invoiceDate().startOfDay());
    // An emptied field is passed on as nullopt. The model's invoiceDate() still answers with a
    // plain date, which refresh puts back in the field, whereas dueDate() is optional and may
    // leave its own field empty.
    connect(m_invoiceDate, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        m_model->setInvoiceDate(date ? std::optional(date->date()) : std::nullopt);
    });
    fields->addWidget(labelled(tx("Invoice date", "Date facture"), m_invoiceDate), 2);
    m_dueDate = new ZavoDateFormField;
    m_dueDate->setObjectName(QStringLiteral("invoiceControlDueDate"));
    m_dueDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(m_dueDate, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        m_model->setDueDate(date ? std::optional(date->date()) : std::nullopt);
    });
    fields->addWidget(labelled(tx("Due date", "Échéance"), m_dueDate), 2);
    layout->addLayout(fields);

    auto *totals = new QWidget;
    totals->setObjectName(QStringLiteral("invoiceControlTotals"));
    // The box only: its captions and figures read on its tint, each without
    // a rounded tint of its own pressed against its text.
    setBoxStyleSheet(totals, QStringLiteral("background:rgba(94,129,162,20); border-radius:6px;"));
    auto *totalsLayout = new QHBoxLayout(totals);
    // Takes the member pointer by reference and creates the label into it, which is why the object
    // names are set after the four calls: before them the labels do not exist.
    auto column = [&](const QString &caption, QLabel *&value, int stretch, bool large) {
        value = new QLabel;
        value->setAlignment(large ? Qt::AlignRight : Qt::AlignLeft);
        if (large)
            value->setStyleSheet(QStringLiteral("font-weight:bold;font-size:18px;"));
        auto *box = labelled(caption, value);
        totalsLayout->addWidget(box, stretch);
    };
    column(QStringLiteral("Nb BL"), m_countValue, 1, false);
    column(tx("Total excl. tax", "Total HT"), m_excludingValue, 1, false);
    column(tx("VAT", "TVA"), m_vatValue, 1, false);
    column(tx("Total incl. tax", "Total TTC"), m_includingValue, 2, true);
    m_countValue->setObjectName(QStringLiteral("invoiceControlCount"));
    m_excludingValue->setObjectName(QStringLiteral("invoiceControlExcluding"));
    m_vatValue->setObjectName(QStringLiteral("invoiceControlVat"));
    m_includingValue->setObjectName(QStringLiteral("invoiceControlIncluding"));
    layout->addWidget(totals);
    layout->addStretch(1);

    auto *actions = new QHBoxLayout;
    auto *cancel = textButton(tx("Cancel", "Annuler"));
    cancel->setObjectName(QStringLiteral("invoiceControlCancel"));
    // Clears the typed number in the field itself, then has the model drop the invoice in
    // progress. No question is asked here; confirmLeave covers the ways out of the page.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_invoiceNumber->setText(QString());
        m_model->reset();
    });
    actions->addWidget(cancel);
    actions->addStretch(1);
    m_post = new QPushButton;
    m_post->setObjectName(QStringLiteral("invoiceControlPost"));
    // The button was enabled from canPost() at the last refresh. It is asked again at the click,
    // so that a state which changed in between does not post.
    connect(m_post, &QPushButton::clicked, this, [this] {
        if (m_model->canPost())
            m_model->post();
    });
    actions->addWidget(m_post);
    layout->addLayout(actions);
    return card(content);
}

// Drops all the rows and makes them anew from the model. The handlers capture the row's index, not
// the row itself, so after an insertion or a removal the old widgets would speak for the wrong
// lines and must be replaced.
void ArrivalInvoiceControlPage::rebuildBreakdownRows()
{
    // Taken before the rows go, since the focus goes with them. It is empty when the focus was
    // elsewhere, and the end of the method then leaves the focus alone.
    const std::optional<RowStop> keys = focusedRowStop(m_breakdownRows);
    // An amount field submits when it loses the focus, which can happen while it is being dropped.
    // With lines A, B and C and A just removed, B's old field still has index 1 and would write
    // its amount over C, now at index 1. The flag makes the submit handler return; it covers just
    // the time clearLayout runs.
    m_droppingRows = true;
    clearLayout(m_breakdownRows);
    m_droppingRows = false;
    const bool edit = m_model->editMode();
    const auto &rows = m_model->breakdownRows();
    for (int i = 0; i < rows.size(); ++i) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("invoiceControlBreakdownRow"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(invoiceControlAccountField(
                              rows[i].account, edit, true, 11, 40,
                              [this, i](const QString &account) {
                                  m_model->setBreakdownAccount(i, account);
                              },
                              row),
                          1);
        auto *amount = invoiceControlAmountField(rows[i].amount, edit, scaled(this, 110));
        amount->setObjectName(QStringLiteral("invoiceControlBreakdownAmount"));
        // Leaving the field counts as submitting it, so an amount is taken into account without
        // Enter. This is also what makes the m_droppingRows guard necessary.
        amount->setSubmitOnFocusChange(true);
        connect(amount, &ZavoTextForm::textEdited, this, [this, i](const QString &text) {
            m_model->setBreakdownAmount(i, text);
        });
        // Typing has already stored the text through textEdited, without submitting it. Here the
        // field's present text is stored once more before the submit, so the model works from
        // exactly what is shown.
        connect(amount, &ZavoTextForm::submitted, this, [this, i, amount](const QString &) {
            if (m_droppingRows)
                return;
            m_model->setBreakdownAmount(i, amount->lineEdit()->text());
            m_model->submitBreakdownAmount(i);
        });
        layout->addWidget(amount);
        if (edit) {
            auto *remove = invoiceControlDeleteButton(this);
            connect(remove, &QPushButton::clicked, this, [this, i] { m_model->removeBreakdownRow(i); });
            layout->addWidget(remove);
        }
        m_breakdownRows->addWidget(row);
    }
    // Takes the height the rows leave free, so that a few lines stay together at the top of the
    // area instead of spreading over it.
    m_breakdownRows->addStretch(1);
    chainAccountRows();
    if (keys)
        focusRowStop(m_breakdownRows, *keys, m_addBreakdown);
}

// Follows the same cycle as rebuildBreakdownRows: note the focus, drop the rows under the guard,
// build, chain for Tab, give the focus back. The regime column is measured before the first row is
// made because each row's cell is created at the final width.
void ArrivalInvoiceControlPage::rebuildVatRows()
{
    const std::optional<RowStop> keys = focusedRowStop(m_vatRowsLayout);
    m_droppingRows = true;
    clearLayout(m_vatRowsLayout);
    m_droppingRows = false;
    const bool edit = m_model->editMode();
    const auto &rows = m_model->vatRows();
    // Holds row indexes, matched with i below to tint the rows concerned red. It is taken once per
    // rebuild, so the tint changes when the rows are rebuilt.
    const QSet<int> duplicates = m_model->duplicateVatRows();
    // The regime column is as wide as its widest code and its icon, the
    // title above it too.
    int regimeWidth = scaled(this, 60);
    // Taxed rows leave the regime cell empty and so do not count. With a minimum of 60, a code 50
    // wide and an icon room of 20, the column becomes 50 + 8 + 20 = 78.
    for (const VatRow &line : rows)
        if (line.exempt())
            regimeWidth = std::max(regimeWidth,
                                   m_vatRegimeTitle->fontMetrics().horizontalAdvance(
                                       m_model->productApplianceCode(line.vatRateId))
                                       + 8 + regimeIconRoom(this));
    // The title whole too (its label keeps it whole as its tooltip).
    const QString regimeTitle = m_vatRegimeTitle->toolTip();
    regimeWidth = std::max(regimeWidth,
                           m_vatRegimeTitle->fontMetrics().horizontalAdvance(regimeTitle) + 8);
    // The width goes first and the full title after it: the column is now at least as wide as the
    // title plus 8, so the text no longer has to be shortened.
    m_vatRegimeTitle->setFixedWidth(regimeWidth);
    m_vatRegimeTitle->setText(regimeTitle);
    for (int i = 0; i < rows.size(); ++i) {
        const VatRow &line = rows[i];
        auto *row = new ClickableRow;
        row->setObjectName(QStringLiteral("invoiceControlVatRow"));
        if (duplicates.contains(i))
            setBoxStyleSheet(row,
                             QStringLiteral("background:rgba(228,15,15,31);border-radius:4px;"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        // On an exempt row the account is disabled and the amount further down is read-only even
        // in edit mode; the base remains open to correction.
        layout->addWidget(invoiceControlAccountField(
                              line.account,
                              edit,
                              !line.exempt(),
                              5,
                              9,
                              [this, i](const QString &account) {
                                  m_model->setVatAccount(i, account);
                              },
                              row),
                          1);
        // A taxed row gets an empty cell of the same width, so that its base, rate and amount stay
        // under their titles.
        if (line.exempt())
            layout->addWidget(regimeCell(m_model->productApplianceCode(line.vatRateId),
                                         tx("VAT product appliance", "Régime TVA article")
                                             + QStringLiteral(" : ")
                                             + m_model->productApplianceLabel(line.vatRateId),
                                         regimeWidth));
        else
            layout->addWidget(fixedCell(QString(), regimeWidth, Qt::AlignRight));
        auto *base = invoiceControlAmountField(line.base, edit, scaled(this, 100));
        base->setObjectName(QStringLiteral("invoiceControlVatBase"));
        connect(base, &ZavoTextForm::textEdited, this, [this, i](const QString &text) {
            m_model->setVatBase(i, text);
        });
        layout->addWidget(base);
        auto *rate = invoiceControlAmountField(line.rate, false, scaled(this, 70));
        rate->setEnabled(false);
        layout->addWidget(rate);
        auto *amount = invoiceControlAmountField(line.amount, edit && !line.exempt(), scaled(this, 110));
        amount->setObjectName(QStringLiteral("invoiceControlVatAmount"));
        connect(amount, &ZavoTextForm::textEdited, this, [this, i](const QString &text) {
            m_model->setVatAmount(i, text);
        });
        // Writes the new amount into the existing field rather than rebuilding the rows, so the
        // field being typed in, such as the base, survives. The field is the connection's context:
        // once the row is dropped the connection goes too, and no old handler is left with its
        // pointer. The size is checked because the model's list may already be shorter than the
        // rows on screen.
        connect(m_model, &ArrivalInvoiceControlModel::vatRowTextChanged, amount, [this, i, amount](int changed) {
            if (changed == i && changed < m_model->vatRows().size())
                amount->setText(m_model->vatRows()[changed].amount);
        });
        layout->addWidget(amount);
        if (edit) {
            auto *remove = invoiceControlDeleteButton(this);
            connect(remove, &QPushButton::clicked, this, [this, i] { m_model->removeVatRow(i); });
            layout->addWidget(remove);
        }
        m_vatRowsLayout->addWidget(row);
    }
    m_vatRowsLayout->addStretch(1);
    chainAccountRows();
    if (keys)
        focusRowStop(m_vatRowsLayout, *keys, m_addVat);
}

// Made after the rest of the page, the breakdown's and the VAT's rows would
// come last in Tab's order, after "Annuler": each section's rows go back
// between its header's button and its "Ajouter une ligne".
void ArrivalInvoiceControlPage::chainAccountRows()
{
    // Both sections are chained whichever was rebuilt, because they meet: the breakdown's rows and
    // its add button lead to the VAT's recalculate button, from which the VAT's rows go on.
    chainRowStops(m_breakdownRows, m_breakdownRecalculate, {m_addBreakdown, m_vatRecalculate});
    chainRowStops(m_vatRowsLayout, m_vatRecalculate, {m_addVat});
}

// Brings the widgets in line with the model, in one direction. It goes through rebuildNotes for
// section 1 but leaves the breakdown and VAT rows as they are: those have their own rebuilds, so a
// refresh does not take away an amount field while someone types in it.
void ArrivalInvoiceControlPage::refresh()
{
    const ArrivalInvoiceControlModel &model = *m_model;
    m_byDueDate->setChecked(model.groupByDueDate());
    m_byDeliveryDate->setChecked(!model.groupByDueDate());
    m_modify->setVisible(!model.editMode());
    const auto filtered = model.filteredNotes();
    m_notesCount->setText(invoice_control::deliveriesText(filtered.size()));
    const auto selected = model.selectedNotes();
    double selectedSum = 0;
    for (const auto &note : selected)
        selectedSum += note.amountExcludingTax;
    m_selection->setVisible(!selected.isEmpty());
    m_selection->setText(QStringLiteral("✓ ") + QString::number(selected.size())
                         + tx(" selected", " selectionné(s)") + QStringLiteral(" · ")
                         + money(selectedSum));
    m_selectAll->setEnabled(!filtered.isEmpty());
    m_unselectAll->setEnabled(!model.selectedIds().isEmpty());
    rebuildNotes();

    const bool edit = model.editMode();
    // Without a preview there is nothing to correct: the add buttons are disabled, the total
    // excluding tax counts as 0 and the internal number is hidden. The test also comes before each
    // use of the optional below.
    const bool hasPreview = model.preview().has_value();
    const QString computed = model.loadingPreview() ? QStringLiteral("…")
                                                    : tx("computed · editable", "calculée · modifiable");
    m_breakdownState->setText(computed);
    m_vatState->setText(computed);
    // The button appears once its section has been edited and goes when a recalculation undoes the
    // edits, which is the case the click handlers in the section builders watch for.
    m_breakdownRecalculate->setVisible(model.breakdownEdited());
    m_vatRecalculate->setVisible(model.vatEdited());
    m_addBreakdown->setVisible(edit);
    m_addBreakdown->setEnabled(hasPreview);
    m_addVat->setVisible(edit);
    m_addVat->setEnabled(hasPreview);
    const Totals totals = model.totals();
    const double excluding = hasPreview ? model.preview()->amountExcludingTax : 0;
    const bool allocated = model.breakdownMatchesTotal();
    // With 90 allocated out of 100 the footer shows both figures and ≠, in orange. The model
    // decides whether they match, not a comparison of the formatted texts.
    m_breakdownFooter->setText(tx("Allocated ", "Ventilé ") + money(totals.breakdown) + QStringLiteral(" / ")
                               + money(excluding) + (allocated ? QStringLiteral(" ✓") : QStringLiteral(" ≠")));
    m_breakdownFooter->setStyleSheet(footerStyle(allocated ? 0xFF15803D : 0xFFFD7F0B));
    const bool based = model.vatBaseMatchesBreakdown();
    m_vatFooter->setText(QStringLiteral("Base ") + money(totals.vatBase) + QStringLiteral(" / ")
                         + money(totals.taxedBase()) + (based ? QStringLiteral(" ✓") : QStringLiteral(" ≠")) + QStringLiteral("   ")
                         + tx("Total VAT ", "Total TVA ") + money(totals.vat));
    // A base that does not match is shown in red here, where the breakdown's footer uses orange.
    m_vatFooter->setStyleSheet(footerStyle(based ? 0xFF15803D : 0xFFE40F0F));

    m_internalNumber->setVisible(hasPreview);
    if (hasPreview)
        m_internalNumber->setText(tx("Internal no. ", "N° interne ") + model.preview()->nextInvoiceNumber);
    // Written only when it differs: setting a line edit's text moves the caret to the end, so
    // rewriting the same number during typing would make a correction in its middle jump.
    if (m_invoiceNumber->lineEdit()->text() != model.invoiceNumber())
        m_invoiceNumber->setText(model.invoiceNumber());
    m_invoiceDate->setValue(model.invoiceDate().startOfDay());
    m_dueDate->setValue(model.dueDate() ? std::optional(model.dueDate()->startOfDay()) : std::nullopt);
    // Entry is blocked while the notes, the preview or the due date itself are loading; the
    // invoice date has no such lock.
    m_dueDate->setLocked(model.loadingNotes() || model.loadingPreview() || model.loadingDueDate());
    m_countValue->setText(QString::number(model.selectedIds().size()));
    m_excludingValue->setText(money(excluding));
    m_vatValue->setText(money(totals.vat));
    m_includingValue->setText(money(totals.includingTax()));
    m_post->setText(model.posting() ? QStringLiteral("…")
                                    : tx("Post", "Comptabiliser") + QStringLiteral("  (Ctrl+↵)"));
    // The same canPost() the click handler asks, so the button's look and its effect follow one
    // rule.
    m_post->setEnabled(model.canPost());
}

} // namespace zavo

// Gallery page of the fields: text, number, date, code and IBAN entries, checkbox and tab strip.
#include "components/date_picker_view.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_date_picker.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_toggle_header.h"
#include "formatter/code_input_formatter.h"
#include "formatter/iban_formatter.h"
#include "gallery_registry.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace zavo;
using zavo::gallery::caption;

// Lays out the entry fields in a two-column grid, then the date pickers, a checkbox and a tab
// strip, with most fields preset to a typical state such as filled, empty, read-only or locked.
// Fields are created without a parent, configured, and put in the grid through a small table.
// Adding the grid to the page's layout makes the page their parent. The code ends by giving the
// focus to the company name.
ZAVO_GALLERY_PAGE(fields, "fields")
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(10);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);

    auto *name = new ZavoTextForm(tx("Company name", "Raison sociale"));
    name->setText(QStringLiteral("Brasserie du Parc"));
    name->setShowClear(true);
    auto *search = new ZavoTextForm(QString());
    search->setShowSearch(true);
    search->setPlaceholder(tx("Search a customer", "Rechercher un client"));
    auto *required = new ZavoTextForm(tx("City (required)", "Ville (obligatoire)"));
    // Run on a field that is still empty, so the outcome of validation is there without any
    // typing.
    required->validate();
    auto *code = new ZavoTextForm(tx("Product code", "Code article"));
    // The formatters are in place before the text is set, here and in the IBAN and price fields.
    code->setFormatters(codeFieldFormatters());
    code->setText(QStringLiteral("BIERE-33/CL"));
    auto *autoCode = new ZavoTextForm(tx("Customer code (automatic)", "Code client (automatique)"));
    applyCodeEntry(*autoCode, CodeInputTypeEnum::autoCode);
    auto *iban = new ZavoTextForm(QStringLiteral("IBAN"));
    iban->setFormatters({std::make_shared<IbanFormatter>()});
    // Formatting the raw string first means the shown text does not depend on `setText()` running
    // the field's formatters.
    iban->setText(IbanFormatter::formatRawString(QStringLiteral("BE71096123456769")));

    auto *price = new ZavoNumberForm(tx("Unit price", "Prix unitaire"));
    price->setFormatter(ZavoTheme::priceFormatter());
    price->setTextAlign(Qt::AlignRight);
    // Uses a decimal comma, and a single decimal where a price could have two.
    price->setText(QStringLiteral("12,5"));
    auto *quantity = new ZavoNumberForm(tx("Quantity", "Quantité"));
    quantity->setText(QStringLiteral("7"));
    auto *readOnly = new ZavoNumberForm(tx("Stock (read only)", "Stock (lecture seule)"));
    readOnly->setReadOnly(true);
    // Set after the field became read-only, so this relies on that state blocking typing but not
    // `setText()`.
    readOnly->setText(QStringLiteral("240"));

    auto *delivery = new ZavoDateFormField;
    delivery->setLabel(tx("Delivery date", "Date livraison"));
    // Fixed dates keep these fields the same whatever day the page is opened.
    delivery->setInitialDate(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    auto *emptyDate = new ZavoDateFormField;
    emptyDate->setLabel(tx("Invoicing date", "Date de facturation"));
    // This field gets a hint and no initial date, so it shows the empty state.
    emptyDate->setHint(QStringLiteral("jj/mm/aaaa"));
    auto *locked = new ZavoDateFormField;
    locked->setLabel(tx("Created on (locked)", "Créé le (verrouillé)"));
    locked->setInitialDate(QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    locked->setLocked(true);

    // One list per grid column, the position in the list being the row: `code` and `delivery` are
    // both fourth, so they share row 3. A new field only has to be added to one list.
    const QList<QWidget *> columns[] = {{name, search, required, code, autoCode, iban},
                                        {price, quantity, readOnly, delivery, emptyDate, locked}};
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < int(columns[column].size()); ++row)
            grid->addWidget(columns[column][row], row, column);
    }
    layout->addWidget(
        caption(QStringLiteral(
                    "ZavoTextForm, code and IBAN formatters — ZavoNumberForm — ZavoDateFormField"),
                page));
    // Until this call the grid has no parent widget and its fields have no owner; now the page
    // takes them over.
    layout->addLayout(grid);

    layout->addWidget(
        caption(QStringLiteral("ZavoDatePicker (typed, calendar only) — DatePickerView"), page));
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(24);
    auto *from = new ZavoDatePicker;
    from->setInitialDate(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    auto *to = new ZavoDatePicker;
    to->setCalendarOnly(true);
    to->setInitialDate(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    // The two pickers share the spare width equally, while the view after them has a stretch of 0
    // and is given none of it.
    pickers->addWidget(from, 1);
    pickers->addWidget(to, 1);
    pickers->addWidget(new DatePickerView(tx("Invoicing date", "Date de facturation"), {}, page),
                       0,
                       Qt::AlignTop);
    layout->addLayout(pickers);

    layout->addWidget(caption(QStringLiteral("ZavoCheckbox and ZavoToggleHeader"), page));
    layout->addWidget(new ZavoCheckbox(tx("Invoice by e-mail", "Facture par e-mail"), true, page));
    // The second argument repeats the first tab's text through the same `tx()` pair, so the two
    // match in either language.
    layout->addWidget(new ZavoToggleHeader(
        {tx("General", "Général"), tx("Prices", "Prix"), tx("Stock", "Stock")},
        tx("General", "Général"),
        [](const QString &) {},
        page));
    layout->addStretch();
    // The new page is not on screen yet, so Qt only remembers this as the widget to focus. The
    // timer asks again once control is back in the event loop, and is dropped if the field is
    // deleted first.
    name->setFocus();
    // After the date dialog body's own first-frame focus.
    QTimer::singleShot(0, name, [name] { name->setFocus(); });
    return page;
}

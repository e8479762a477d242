/*
 * Turns a period, an optional scope and a level of detail into request parameters, then has the
 * server make a PDF to preview or a spreadsheet to save. build() lays out the form and seeds it
 * through the same setters that later take the user's input, so the held dates and detail level
 * match what the widgets show. Family, sub-family and warehouse have no value member: their hidden
 * id fields are read when the request is built. generate() validates, calls buildParameters(),
 * sends, and finishes in a callback on the view.
 */
#include "pages/product/product_material_balance_document_view.h"

#include "components/key_tap.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Empty or non-numeric text makes toLongLong() fail and gives no id, which leaves that filter out
// of the request; "42" gives 42.
std::optional<qint64> balanceIdOf(const QLineEdit *field)
{
    bool ok = false;
    const qint64 id = field->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The form holds plain days, while the date fields and the request take a date with a time: the
// day's first minute, in local time, stands for it.
QDateTime balanceMidnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

// The day is read once, at construction. The other constructor takes it as an argument, so a
// caller can fix the opening period.
ProductMaterialBalanceDocumentView::ProductMaterialBalanceDocumentView(QWidget *parent)
    : ProductMaterialBalanceDocumentView(ClientClock::today(), parent)
{}

ProductMaterialBalanceDocumentView::ProductMaterialBalanceDocumentView(const QDate &today,
                                                                       QWidget *parent)
    : QWidget(parent)
{
    build(today);
}

// One month on and one day back finds the last day whatever the month's length: 15 February 2024
// gives 1 February, then 1 March, then 29 February. Starting from the 1st, addMonths() has no day
// to shorten.
std::pair<QDate, QDate> ProductMaterialBalanceDocumentView::monthOf(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// A new view is built at each call, so the period returns to the current month and no earlier
// filter carries over.
void ProductMaterialBalanceDocumentView::open(QWidget *context)
{
    DialogHelper::customDialog(context,
                               new ZavoDialogModalHeader(tx("Material balance", "Balance matière")),
                               new ProductMaterialBalanceDocumentView);
}

// Runs once, from the constructor. The setters called at its end write to the widgets without
// testing the pointers, so the fields, the mode buttons and the hint must exist by then.
void ProductMaterialBalanceDocumentView::build(const QDate &today)
{
    setObjectName(QStringLiteral("ProductMaterialBalanceDocumentView"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(620)));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(int(scale.sh(10)));

    layout->addWidget(new QLabel(tx("Period", "Période")));
    auto *period = new QHBoxLayout;
    m_startField = new ZavoDateFormField;
    m_startField->setObjectName(QStringLiteral("balanceFrom"));
    m_startField->setLabel(tx("From", "De"));
    m_endField = new ZavoDateFormField;
    m_endField->setObjectName(QStringLiteral("balanceTo"));
    period->addWidget(m_startField, 1);
    period->addWidget(new QLabel(tx("To", "À")));
    period->addWidget(m_endField, 1);
    layout->addLayout(period);
    for (ZavoDateFormField *field : {m_startField, m_endField}) {
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // An error with an empty text marks the field as wrong without saying anything; nullopt
        // means valid.
        field->setValidator([](const ZavoDateFormField::Date &date) -> std::optional<QString> {
            return date ? std::nullopt : std::optional<QString>(QString());
        });
        field->setShowErrorText(false);
        field->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
    }
    // The commit goes through setStart() rather than straight into m_start, because the end
    // field's lower bound, and at times the end itself, must follow.
    connect(m_startField, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        setStart(date ? std::optional<QDate>(date->date()) : std::nullopt);
    });
    connect(m_endField, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        setEnd(date ? std::optional<QDate>(date->date()) : std::nullopt);
    });

    // Scope.
    auto selector = [this](ETypeList list, const QString &label, QLineEdit *&id) {
        // `id` is a reference to the member pointer, so the lambda fills m_familyId and the others
        // as it goes. The hidden line edit is where the chosen id is kept; the selector shares it
        // as its idController.
        id = new QLineEdit(this);
        id->hide();
        ZavoTextFormSelectorOptions options;
        options.label = label;
        options.listType = list;
        options.idController = id;
        options.codeFlex = 1;
        options.valueFlex = 2;
        auto *field = new ZavoTextFormSelector(options, this);
        // Tells the selector of id changes made by code too, such as the clearing of the
        // sub-family below.
        connect(id, &QLineEdit::textChanged, field, [field] { field->idControllerChanged(); });
        return field;
    };
    m_family = selector(ETypeList::productFamily, tx("Family", "Famille"), m_familyId);
    m_family->setObjectName(QStringLiteral("balanceFamily"));
    m_subFamily = selector(ETypeList::productSubFamily,
                           tx("Subfamily", "Sous-famille"),
                           m_subFamilyId);
    m_subFamily->setObjectName(QStringLiteral("balanceSubFamily"));
    // No family is chosen yet, so there is nothing to narrow the sub-families by.
    m_subFamily->setEnabledField(false);
    // A new family empties the sub-family and narrows its list.
    connect(m_familyId, &QLineEdit::textChanged, this, [this] {
        const auto family = balanceIdOf(m_familyId);
        // The old sub-family goes before the new parent is set, so a request cannot pair it with
        // another family. When the family itself is emptied, `family` is nullopt: the parent is
        // removed and the field disabled.
        if (!m_subFamilyId->text().isEmpty())
            m_subFamilyId->clear();
        m_subFamily->setParentId(family);
        m_subFamily->setEnabledField(family.has_value());
    });
    layout->addWidget(m_family);
    layout->addWidget(m_subFamily);
    auto *line = new QHBoxLayout;
    ProductSelectorOptions productOptions;
    productOptions.showLabel = true;
    // Unlike the other filters, the product arrives through a callback and is held whole in
    // m_product.
    m_productField = new ZavoProductSelector(productOptions,
                                             [this](const std::optional<Product> &product) {
                                                 setProduct(product);
                                             });
    m_productField->setObjectName(QStringLiteral("balanceProduct"));
    m_warehouse = selector(ETypeList::warehouse, tx("Warehouse", "Entrepôt"), m_warehouseId);
    m_warehouse->setObjectName(QStringLiteral("balanceWarehouse"));
    line->addWidget(m_productField, 1);
    line->addWidget(m_warehouse, 2);
    layout->addLayout(line);

    // Level of detail.
    layout->addWidget(new QLabel(tx("Level of detail", "Niveau de détail")));
    auto *modes = new QHBoxLayout;
    m_summary = new QPushButton(tx("Summary", "Synthèse"));
    m_summary->setObjectName(QStringLiteral("balanceSummary"));
    m_detailedButton = new QPushButton(tx("Detailed", "Détaillé"));
    m_detailedButton->setObjectName(QStringLiteral("balanceDetailed"));
    // A button group is exclusive by default: checking one mode unchecks the other, and a click on
    // the checked one leaves it checked.
    auto *group = new QButtonGroup(this);
    for (QPushButton *button : {m_summary, m_detailedButton}) {
        button->setCheckable(true);
        reachByTab(button); // Space chooses, the arrows move the choice along
        group->addButton(button);
        modes->addWidget(button);
    }
    modes->addStretch(1);
    // clicked() comes from the user and not from setChecked(), so setDetailed() can set the
    // buttons without being called again by them.
    connect(m_summary, &QPushButton::clicked, this, [this] { setDetailed(false); });
    connect(m_detailedButton, &QPushButton::clicked, this, [this] { setDetailed(true); });
    layout->addLayout(modes);
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("balanceHint"));
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color:grey;font-size:11px"));
    layout->addWidget(m_hint);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pdf = new ZavoElevatedButton(QStringLiteral("PDF"));
    m_pdf->setObjectName(QStringLiteral("balancePdf"));
    m_excel = new ZavoElevatedButton(QStringLiteral("Excel"));
    m_excel->setObjectName(QStringLiteral("balanceExcel"));
    connect(m_pdf, &QAbstractButton::clicked, this, [this] { generate(false); });
    connect(m_excel, &QAbstractButton::clicked, this, [this] { generate(true); });
    buttons->addWidget(m_pdf);
    buttons->addWidget(m_excel);
    layout->addLayout(buttons);

    // The start goes first because setEnd() measures the end against it. m_end is still empty at
    // that moment, so setStart() has no end to move. setDetailed() then checks a button and fills
    // the hint.
    const auto [first, last] = monthOf(today);
    setStart(first);
    setEnd(last);
    setDetailed(false);
}

// An entry that gives no date keeps the date held; the end is never before the start.
void ProductMaterialBalanceDocumentView::setStart(const std::optional<QDate> &date)
{
    if (date)
        m_start = date;
    // Written even when no date came in, which puts the held date back over an emptied entry.
    m_startField->setValue(m_start ? std::optional(balanceMidnight(*m_start)) : std::nullopt);
    m_endField->setFirstDate(m_start ? std::optional(balanceMidnight(*m_start)) : std::nullopt);
    // A start moved past the end takes the end with it: with 1 to 31 January held, a start of 10
    // February makes the end 10 February too. m_start is already updated here, so setEnd() accepts
    // the equal date.
    if (m_start && m_end && *m_end < *m_start)
        setEnd(m_start);
}

void ProductMaterialBalanceDocumentView::setEnd(const std::optional<QDate> &date)
{
    // With a start of 10 March, an end of 5 March is dropped and the field shows the former end
    // again; 10 March itself is accepted, as a period of one day.
    if (date && (!m_start || *date >= *m_start))
        m_end = date;
    m_endField->setValue(m_end ? std::optional(balanceMidnight(*m_end)) : std::nullopt);
}

void ProductMaterialBalanceDocumentView::setProduct(const std::optional<Product> &product)
{
    m_product = product;
}

void ProductMaterialBalanceDocumentView::setDetailed(bool detailed)
{
    m_detailed = detailed;
    // Qt ignores the unchecking of the checked button in an exclusive group, so the call that
    // passes true is the one that moves the choice.
    m_summary->setChecked(!detailed);
    m_detailedButton->setChecked(detailed);
    m_hint->setText(
        detailed ? tx("Both dates are required. One row per movement: narrow the filters, the "
                      "document can get very long.",
                      "Les deux dates sont obligatoires. Une ligne par mouvement : resserrez les "
                      "filtres, le document peut être très long.")
                 : tx("Both dates are required. With no further filter, the document covers "
                      "every article moved during the period.",
                      "Les deux dates sont obligatoires. Sans autre filtre, le document couvre "
                      "tous les articles mouvementés sur la période."));
}

// The dates are the sole requirement. A filter left empty stays unset in the parameters and does
// not restrict the document.
std::optional<MaterialBalanceParameters> ProductMaterialBalanceDocumentView::buildParameters() const
{
    if (!m_start || !m_end)
        return std::nullopt;
    MaterialBalanceParameters parameters;
    parameters.dateFrom = ZavoDateTime::fromQDateTime(balanceMidnight(*m_start));
    parameters.dateTo = ZavoDateTime::fromQDateTime(balanceMidnight(*m_end));
    parameters.familyId = balanceIdOf(m_familyId);
    parameters.subFamilyId = balanceIdOf(m_subFamilyId);
    parameters.warehouseId = balanceIdOf(m_warehouseId);
    if (m_product)
        parameters.productId = m_product->id;
    parameters.detailed = m_detailed;
    return parameters;
}

void ProductMaterialBalanceDocumentView::generate(bool spreadsheet)
{
    // validate() returns the error, so no value means valid. Both results are taken before the
    // test: calling them inside the `||` would stop at the first wrong field and leave the second
    // unmarked.
    const bool startValid = !m_startField->validate();
    const bool endValid = !m_endField->validate();
    const auto parameters = buildParameters();
    if (!startValid || !endValid || !parameters || m_generating)
        return;
    // Set once the checks have passed and held until the answer, so a second click on either
    // button in the meantime does nothing.
    m_generating = true;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ProductMaterialBalanceDocumentView> self(this);
    auto request = spreadsheet ? PrintService::getMaterialBalanceXlsx(*parameters)
                               : PrintService::getMaterialBalance(*parameters);
    request.then(this, [self, ticket, spreadsheet](const ZavoResponseDTO<FileResponse> &answer) {
        // The loading dialog comes down before any of the exits below, so none of them leaves it
        // up.
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        // Released before the answer is read: a failed answer leaves the form as filled in and
        // both buttons usable for another try.
        self->m_generating = false;
        const auto file = ApiHelpers::readResponse(answer, self, false, true).result();
        if (!file)
            return;
        if (spreadsheet)
            FileHelper::saveReceivedDocument(self, file->content, file->filename);
        else
            Utils::displayPdfView(self,
                                  tx("Material balance", "Balance matière"),
                                  file->content,
                                  file->filename);
    });
}

} // namespace zavo

#include "moc_product_material_balance_document_view.cpp"

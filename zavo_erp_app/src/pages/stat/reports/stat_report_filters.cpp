/*
 * Count and period views that edit a report page's filter record directly, without a working copy.
 * The shared count view holds a reference to the record's number: typed text goes through
 * submitNumber into it, and the button then calls the subclass's closeDialog, which picks the
 * value the dialog closes with. The subclasses supply the wording, again after each language
 * change. A record must outlive the count view bound to it.
 */
#include "pages/stat/reports/stat_report_filters.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

// Label and button stay without text here: the subclass constructor calls setTexts, since the
// wording is its own.
StatCountFilterView::StatCountFilterView(qint64 &number, QWidget *parent)
    : QWidget(parent)
    , m_number(number)
{
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel;
    m_field = new ZavoNumberForm;
    m_field->setObjectName(QStringLiteral("statCountField"));
    m_field->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
        0, ZavoNumberFormatterOptions{}.negatives(false).integerDigits(7)));
    m_field->setSubmitOnFocusChange(true);
    m_field->setText(QString::number(m_number));
    connect(m_field, &ZavoTextForm::submitted, this, &StatCountFilterView::submitNumber);
    layout->addWidget(new TextFieldLabelWrapper(m_label, m_field));
    layout->addStretch(1);
    m_submit = new ZavoElevatedButton;
    m_submit->setObjectName(QStringLiteral("statCountSubmit"));
    m_submit->setBackgroundColor(QColor::fromRgba(0xFF22C55E));
    // The typed number is taken before the dialog closes, as leaving the field would.
    connect(m_submit, &QAbstractButton::clicked, this, [this] {
        submitNumber(m_field->text());
        closeDialog();
    });
    layout->addWidget(m_submit, 0, Qt::AlignRight);
}

// Writes straight into the page's record; nothing here restores the old number if the dialog is
// then dismissed another way.
void StatCountFilterView::submitNumber(const QString &text)
{
    // Text the formatter cannot turn into a number counts as 0, so clearing a field that showed 15
    // stores 0. Seven digits (at most 9999999) fit a double exactly, so the conversion loses
    // nothing.
    const double value = m_field->formatter().formatToDouble(text).value_or(0);
    m_number = qint64(std::trunc(value));
}

void StatCountFilterView::setTexts(const QString &label, const QString &button)
{
    m_label->setText(label);
    m_submit->setText(button);
}

ProductPalmaresFilterView::ProductPalmaresFilterView(ProductPalmaresFilter &filter, QWidget *parent)
    : StatCountFilterView(filter.number, parent)
{
    setObjectName(QStringLiteral("productPalmaresFilter"));
    setTexts(tx("Products number", "Nombres d'articles"), QStringLiteral("Ok"));
}

// The count is already in the page's record, so true only has to tell that the button was used.
void ProductPalmaresFilterView::closeDialog()
{
    DialogHelper::closeWith(this, true);
}

void ProductPalmaresFilterView::changeEvent(QEvent *event)
{
    // The constructor's texts do not follow the language by themselves, so they are set again
    // here; both calls must keep the same wording.
    if (event->type() == QEvent::LanguageChange)
        setTexts(tx("Products number", "Nombres d'articles"), QStringLiteral("Ok"));
    QWidget::changeEvent(event);
}

// The base gets only the number; the whole record is kept as well because closeDialog hands it
// over.
ThirdPartyPalmaresFilterView::ThirdPartyPalmaresFilterView(ThirdPartyPalmaresFilter &filter,
                                                           QWidget *parent)
    : StatCountFilterView(filter.number, parent)
    , m_filter(filter)
{
    setObjectName(QStringLiteral("thirdPartyPalmaresFilter"));
    setTexts(tx("Number of customers", "Nombre de clients"), tx("Submit", "Valider"));
}

// The button's handler has run submitNumber before this, so the record carries the number just
// typed.
void ThirdPartyPalmaresFilterView::closeDialog()
{
    DialogHelper::closeWith(this, m_filter);
}

void ThirdPartyPalmaresFilterView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setTexts(tx("Number of customers", "Nombre de clients"), tx("Submit", "Valider"));
    QWidget::changeEvent(event);
}

StatPeriodFilterView::StatPeriodFilterView(StatPeriodFilter &filter, QWidget *parent)
    : PeriodFilterView(filter.startDate,
                       filter.endDate,
                       QStringLiteral("Sales period"),
                       QStringLiteral("Période de ventes"),
                       QStringLiteral("statPeriodFilter"),
                       parent)
{}

} // namespace zavo

#include "moc_stat_report_filters.cpp"

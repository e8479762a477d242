/*
 * Builds one row of controls whose two buttons close the enclosing dialog with a QDateTime as its
 * answer. m_date is the state behind the second button: it starts at the clock's time, seeds the
 * field and is replaced when the field commits a valid date, so that button returns the last
 * committed value.
 */
#include "pages/product/product_dashboard_view/product_stock_status_view.h"

#include "components/zavo_date_form_field.h"
#include "core/client_clock.h"
#include "helpers/dialog_helper.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>

namespace zavo {

ProductStockStatusView::ProductStockStatusView(QWidget *parent)
    : QWidget(parent)
    , m_date(ClientClock::now())
{
    setObjectName(QStringLiteral("ProductStockStatusView"));
    auto *row = new QHBoxLayout(this);
    m_real = new ZavoElevatedButton(QStringLiteral("Réel"));
    m_real->setObjectName(QStringLiteral("stockStatusReal"));
    // QDateTime() is invalid by construction, so isValid() is enough to tell this answer from a
    // chosen date.
    connect(m_real, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith(this, QDateTime());
    });
    row->addWidget(m_real, 1);
    m_field = new ZavoDateFormField;
    m_field->setObjectName(QStringLiteral("stockStatusDate"));
    m_field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_field->setValue(m_date);
    // An entry that is no date keeps the date held.
    connect(m_field, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        if (date && date->isValid())
            m_date = *date;
    });
    m_atDate = new ZavoElevatedButton(QStringLiteral("A date"));
    m_atDate->setObjectName(QStringLiteral("stockStatusAtDate"));
    connect(m_atDate, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith(this, m_date);
    });
    row->addWidget(m_field, 1);
    row->addWidget(m_atDate);
    setMinimumWidth(420);
}

} // namespace zavo

#include "moc_product_stock_status_view.cpp"

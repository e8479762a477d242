/*
 * Lays the header's three fields in one row and binds them to the sheet's shared supplier
 * notifier. The inherited helpers make each field from the name of a supplier field. A committed
 * company name also leaves as a signal, so a parent can follow it without watching the notifier.
 */
#include "pages/supplier/supplier_detail_view/supplier_header_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QHBoxLayout>

namespace zavo {

SupplierHeaderView::SupplierHeaderView(SupplierDetailChangeNotifier &notifier, QWidget *parent)
    : SupplierSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierHeaderView"));
    auto *code = textField(QStringLiteral("code"), QStringLiteral("Code"), 15);
    code->setReadOnly(true);
    code->setEnabled(false);
    auto *legalForm = selectorField(QStringLiteral("legalFormId"),
                                    ETypeList::legalForm,
                                    tx("Legal form", "Forme"),
                                    {.add = true, .edit = true},
                                    true);
    auto *company = textField(QStringLiteral("companyName"),
                              tx("Social name", "Raison sociale"),
                              38);
    // The signal carries the text at commit, not at each keystroke.
    connect(company, &ZavoTextForm::submitted, this, [this](const QString &text) {
        emit companyNameChanged(text);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(8)));
    // Stretches of 1, 1 and 3 give the name about three fifths of the row: of 1000 free pixels,
    // some 200, 200 and 600.
    row->addWidget(code, 1);
    row->addWidget(legalForm, 1);
    row->addWidget(company, 3);
    initFormViewPage(&m_notifier);
}

} // namespace zavo

#include "moc_supplier_header_view.cpp"

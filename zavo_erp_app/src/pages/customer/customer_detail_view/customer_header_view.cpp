#include "pages/customer/customer_detail_view/customer_header_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QHBoxLayout>

namespace zavo {

CustomerHeaderView::CustomerHeaderView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerHeaderView"));
    auto *code = textField(QStringLiteral("code"), QStringLiteral("Code"), 15);
    code->setReadOnly(true);
    auto *legalForm = selectorField(QStringLiteral("legalFormId"),
                                    ETypeList::legalForm,
                                    tx("Legal form", "Forme"),
                                    {.add = true, .edit = true},
                                    true);
    auto *commercial = textField(QStringLiteral("commercialName"),
                                 tx("Commercial name", "Raison commerciale"),
                                 38,
                                 true);
    auto *company = textField(QStringLiteral("companyName"),
                              tx("Social name", "Raison sociale"),
                              38);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(8)));
    row->addWidget(code, 1);
    row->addWidget(legalForm, 1);
    row->addWidget(commercial, 2);
    row->addWidget(company, 2);
    initFormViewPage(&m_notifier);
}

} // namespace zavo

#include "moc_customer_header_view.cpp"

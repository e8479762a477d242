#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"

#include "components/zavo_text_form.h"
#include "l10n/tx.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zavo {

namespace customerB2b {

ZavoDataCell numberCell(const QString &text, bool bold)
{
    ZavoDataCell cell(text);
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cell.bold = bold;
    return cell;
}

CardHeader cardHeader(QWidget *owner,
                      const QString &title,
                      qsizetype count,
                      const QString &name,
                      std::function<void()> searched)
{
    auto *header = new QWidget(owner);
    auto *row = new QHBoxLayout(header);
    auto *titleLabel = new QLabel(title, header);
    titleLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *countLabel = new QLabel(QStringLiteral("  (%1)").arg(count), header);
    countLabel->setObjectName(name + QStringLiteral("Count"));
    countLabel->setStyleSheet(QStringLiteral("color: #737373;"));
    row->addWidget(titleLabel);
    row->addWidget(countLabel);
    row->addStretch(1);
    auto *search = new ZavoTextForm(QString(), header);
    search->setObjectName(name + QStringLiteral("Search"));
    search->setPlaceholder(tx("Search", "Recherche"));
    search->setApplyValidators(false);
    search->setFixedWidth(220);
    QObject::connect(search, &ZavoTextForm::textEdited, owner, std::move(searched));
    row->addWidget(search);
    return {header, search};
}

} // namespace customerB2b

} // namespace zavo

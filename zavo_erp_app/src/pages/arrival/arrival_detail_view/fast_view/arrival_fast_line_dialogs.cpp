#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_line_dialogs.h"

#include "extensions/scale.h"
#include "helpers/arrival_function_helper.h"
#include "l10n/tx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo::arrival_fast_dialogs {

QWidget *deletionList(QWidget *context, const QList<ArrivalDetail> &lines)
{
    const Scale scale = Scale::of(context);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("arrivalFastDeletionList"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(tx("Are you sure you want to delete these lines:",
                                    "Êtes-vous sûr(e) de vouloir supprimer ces lignes :")));
    for (const ArrivalDetail &line : lines) {
        auto *row = new QHBoxLayout;
        auto *code = new QLabel(line.productCode);
        QFont bold = code->font();
        bold.setBold(true);
        code->setFont(bold);
        code->setFixedWidth(int(scale.sw(100)));
        row->addWidget(code);
        row->addWidget(new QLabel(line.label1.value_or(QString())), 2);
        const double quantity = ArrivalFunctionHelper::getArrivalDetailBuyQuantity(line).value_or(0);
        auto *amount = new QLabel(QString::number(quantity, 'f', QLocale::FloatingPointShortest));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setFixedWidth(int(scale.sw(70)));
        auto *unit = new QLabel(line.detailExtension ? line.detailExtension->defaultBuyUnitName.value_or(QString())
                                                     : QString());
        unit->setFixedWidth(int(scale.sw(50)));
        row->addWidget(amount);
        row->addWidget(unit);
        column->addLayout(row);
    }
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    scroll->setMaximumHeight(int(scale.sh(800)));
    scroll->setMinimumWidth(int(scale.sw(500)));
    return scroll;
}

} // namespace zavo::arrival_fast_dialogs

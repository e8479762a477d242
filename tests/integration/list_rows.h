#pragma once

// What a walk reads of a data list's loaded rows.

#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"

#include <QRegularExpression>

namespace zavo::testing {

// The first text of a loaded row that reads as a code ("AV000009", "C0007",
// "SAUM01"): what a user types to find that row. Empty when none does.
inline QString codeOfRow(ZavoDataListBase *list, int item)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9][A-Z0-9_/-]+$"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    ZavoDataListModel *model = list->model();
    const int row = model->displayRowOfItem(item);
    if (row < 0)
        return {};
    QString lettersOnly;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!model->pageColumn(column))
            continue;
        const QString text = model->data(model->index(row, column)).toString().trimmed();
        if (!code.match(text).hasMatch())
            continue;
        if (text.contains(digit))
            return text;
        if (lettersOnly.isEmpty())
            lettersOnly = text;
    }
    return lettersOnly;
}

} // namespace zavo::testing

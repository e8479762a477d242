/*
 * Builds one row per sort level and passes each choice, with its zero-based level, to the subclass
 * through mainChosen() or detailChosen(). Filling goes the other way: refresh() writes the label
 * texts and has the subclass fill each row in refreshLevel(). The rows start empty, so a subclass
 * must call refresh() once its own sort is set; a language change runs it again.
 */
#include "components/dropdown/sort_level_rows.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

// Cannot call refresh() itself: refreshLevel() is pure virtual here, and the subclass part of the
// object does not exist yet.
SortLevelRows::SortLevelRows(int levels,
                             const QString &mainName,
                             const QString &detailName,
                             std::optional<double> labelWidth,
                             QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const Scale scale = Scale::of(this);
    for (int index = 0; index < levels; ++index) {
        auto *row = new QHBoxLayout;
        row->setSpacing(int(scale.sw(8)));
        auto *label = new QLabel(this);
        // A given width is used as it is; only the default of 100 goes through the scale.
        label->setFixedWidth(int(labelWidth.value_or(scale.sw(100))));
        auto *main = new ZavoDropdownButton(this);
        main->setObjectName(mainName + QString::number(index));
        auto *detail = new ZavoDropdownButton(this);
        detail->setObjectName(detailName + QString::number(index));
        row->addWidget(label);
        row->addWidget(main, 2);
        row->addWidget(detail, 1);
        column->addLayout(row);
        m_labels.append(label);
        m_mains.append(main);
        m_details.append(detail);

        connect(main, &ZavoDropdownButton::chosen, this, [this, index](const QVariant &value) {
            mainChosen(index, value);
        });
        connect(detail, &ZavoDropdownButton::chosen, this, [this, index](const QVariant &value) {
            detailChosen(index, value);
        });
    }
}

void SortLevelRows::refresh()
{
    for (int i = 0; i < levelCount(); ++i) {
        m_labels[i]->setText(tx("Level ", "Niveau ") + QString::number(i + 1));
        refreshLevel(i);
    }
}

void SortLevelRows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_sort_level_rows.cpp"

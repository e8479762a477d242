/*
 * Builds a fixed-width report widget in its constructor: a bold count of the failed lines, then a
 * scrolling column of rows, each an error icon beside the line's title and, when there is one, its
 * error message. The list of failures is read once and not kept, so another set of failures needs
 * another widget. Titles come from failureTitle as plain text and are escaped here before they go
 * into rich text.
 */
#include "pages/sale/remainder_generation/remainder_generation_failures_view.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper_icons.h"
#include "l10n/tx.h"
#include "pages/sale/remainder_generation/remainder_generation_rules.h"
#include "styles/zavo_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

RemainderGenerationFailuresView::RemainderGenerationFailuresView(
    const QList<RemainderGenerationResult> &failures, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("remainderGenerationFailures"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(600)));
    auto *column = new QVBoxLayout(this);
    auto *count = new QLabel(tx("%1 line(s) could not be generated:",
                                "%1 ligne(s) n'ont pas pu être générée(s) :")
                                 .arg(failures.size()));
    count->setObjectName(QStringLiteral("remainderGenerationFailureCount"));
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);
    column->addWidget(count);
    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    for (const RemainderGenerationResult &failure : failures) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->addWidget(new StatusIconWidget(StatusIcon::error, QColor::fromRgba(Palette::kError), 18),
                        0,
                        Qt::AlignTop);
        // Title and message are both escaped because the label reads its text as HTML: a product
        // label such as "A<B" must show as typed and not open a tag.
        QString text = QStringLiteral("<b>%1</b>")
                           .arg(remainder_generation::failureTitle(failure).toHtmlEscaped());
        if (failure.errorMessage)
            text += QStringLiteral(" : ") + failure.errorMessage->toHtmlEscaped();
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("remainderGenerationFailure"));
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        line->addWidget(label, 1);
        rowsLayout->addWidget(row);
    }
    // Takes up spare height, so that a few rows stay together at the top instead of spreading out.
    rowsLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    // The rows lie on the dialog's own surface.
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns on the automatic background fill of the widget it is
    // given.
    rows->setAutoFillBackground(false);
    scroll->setMaximumHeight(int(scale.sh(400)));
    column->addWidget(scroll);
}

} // namespace zavo

#include "moc_remainder_generation_failures_view.cpp"

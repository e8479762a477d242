#include "pages/common/mail_failures_dialog.h"

#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_metrics.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/surface_scroll.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

QFuture<std::optional<QVariant>> showMailFailures(QWidget *context,
                                                  const QString &title,
                                                  const MailFailures &failures,
                                                  const QString &listName)
{
    auto *lines = new QWidget;
    auto *column = new QVBoxLayout(lines);
    for (const auto &[id, text] : failures) {
        auto *line = new QLabel(QString::number(id) + QStringLiteral(": ") + text, lines);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(line);
    }
    column->addStretch(1);
    // On the dialog's own fill: a plain scroll area fills the list with the
    // page's colour, a dark block in the dark dialog.
    QScrollArea *scroll = surfaceScroll(lines, nullptr);
    scroll->setObjectName(listName);
    using namespace dialog_metrics;
    scroll->setFixedSize(isw(context, 500), ish(context, 500));
    return DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), scroll);
}

} // namespace zavo

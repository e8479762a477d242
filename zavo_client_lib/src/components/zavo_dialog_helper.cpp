#include "components/zavo_dialog_helper.h"

#include "components/zavo_dialog.h"
#include "translations/zavo_package_localizations.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

QWidget *titleBand(ZavoDialog *dialog, QWidget *title, const DialogOptions &options)
{
    auto *band = new QFrame(dialog);
    band->setObjectName(QStringLiteral("zavoDialogTitleBand"));
    band->setFixedHeight(options.titleHeight.value_or(70));
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Highlight);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addStretch();
    if (options.showClose) {
        auto *close = new QToolButton(band);
        close->setObjectName(QStringLiteral("zavoDialogClose"));
        close->setIcon(band->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        close->setIconSize(QSize(40, 40));
        close->setAutoRaise(true);
        close->setFocusPolicy(Qt::NoFocus);
        QObject::connect(close, &QToolButton::clicked, dialog, [dialog] {
            dialog->closeWith(std::nullopt);
        });
        layout->addWidget(close);
    }
    return band;
}

} // namespace

QFuture<std::optional<QVariant>> ZavoDialogHelper::showDialog(QWidget *context,
                                                              QWidget *title,
                                                              QWidget *content,
                                                              bool dismissible,
                                                              const DialogOptions &options)
{
    auto *dialog = new ZavoDialog(context ? context->window() : nullptr, dismissible);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (title)
        layout->addWidget(titleBand(dialog, title, options));

    auto *scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(options.contentPadding.value_or(QMargins(24, 20, 24, 24)));
    holderLayout->addWidget(content);
    scroll->setWidget(holder);
    if (options.width)
        dialog->setFixedWidth(*options.width);
    layout->addWidget(scroll);

    if (!options.actions.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(24, 0, 24, 16);
        row->addStretch();
        for (QWidget *action : options.actions)
            row->addWidget(action);
        layout->addLayout(row);
    }

    QFuture<std::optional<QVariant>> future = dialog->future();
    dialog->open();
    return future;
}

QFuture<bool> ZavoDialogHelper::confirm(QWidget *context, QWidget *content)
{
    // This title is the same in both languages.
    auto *title = new QLabel(QStringLiteral("Confirmer la suppression"));
    title->setForegroundRole(QPalette::HighlightedText);
    auto *cancel = new QPushButton(
        ZavoPackageLocalizations::getTranslation(QStringLiteral("cancel")));
    cancel->setObjectName(QStringLiteral("zavoConfirmCancel"));
    cancel->setFlat(true);
    auto *yes = new QPushButton(ZavoPackageLocalizations::getTranslation(QStringLiteral("yes")));
    yes->setObjectName(QStringLiteral("zavoConfirmYes"));
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] {
        close(cancel, QVariant(false));
    });
    QObject::connect(yes, &QPushButton::clicked, yes, [yes] { close(yes, QVariant(true)); });

    DialogOptions options;
    options.actions = {cancel, yes};
    options.showClose = false;
    QFuture<std::optional<QVariant>> shown = showDialog(context, title, content, true, options);
    // A deletion is never answered by an Enter typed by rhythm: the focus
    // opens on "cancel", and "yes" is pressed only once the user moves to it.
    cancel->setFocus(Qt::OtherFocusReason);
    return shown.then([](std::optional<QVariant> value) { return value && value->toBool(); });
}

void ZavoDialogHelper::close(QWidget *inside, std::optional<QVariant> value)
{
    for (QWidget *widget = inside; widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<ZavoDialog *>(widget)) {
            dialog->closeWith(std::move(value));
            return;
        }
    }
}

} // namespace zavo

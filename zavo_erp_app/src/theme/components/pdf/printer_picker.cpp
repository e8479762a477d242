/*
 * Builds the dialog that asks which installed printer to use and hands back its name through a
 * future. The names and the default are read from the printer backend once, as the dialog is
 * built, and fill a list with one row selected. Enter on the list, a double click and the Print
 * button share one closure that closes the dialog with the selected row's text; Cancel closes it
 * with no value.
 */
#include "theme/components/pdf/printer_picker.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "printing/printer_backend.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Enter on the list chooses the current printer.
class PrinterList : public QListWidget
{
public:
    using QListWidget::QListWidget;
    std::function<void()> onChoose;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Without a current row or a callback the key goes on to the list's own handling, so Enter
        // on an empty list chooses nothing.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()
            && onChoose) {
            event->accept();
            onChoose();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

QFuture<std::optional<QString>> pickPrinter(QWidget *context, const QString &title)
{
    auto &backend = PrinterBackend::instance();
    const QStringList names = backend.printerNames();
    const auto defaultName = backend.defaultPrinterName();

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("printerPicker"));
    content->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new PrinterList(content);
    list->setObjectName(QStringLiteral("printerList"));
    for (const QString &name : names)
        list->addItem(name);
    // A default missing from the names gives -1 and falls back to the first row: with A, B, C, a
    // default of C selects row 2, an unknown one row 0.
    const int proposed = defaultName ? int(names.indexOf(*defaultName)) : -1;
    list->setCurrentRow(proposed >= 0 ? proposed : 0);
    if (names.isEmpty()) {
        auto *none = new QLabel(tx("No printer is installed on this computer.",
                                   "Aucune imprimante n'est installée sur cet ordinateur."),
                                content);
        layout->addWidget(none);
        list->hide();
    }
    layout->addWidget(list);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), content);
    auto *choose = new ZavoElevatedButton(tx("Print", "Imprimer"), content);
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    layout->addLayout(buttons);

    // The row's text is the backend's name unchanged, so it can be returned as the printer's
    // identity.
    const auto chooseCurrent = [content, list] {
        if (auto *item = list->currentItem())
            DialogHelper::closeWith(content, item->text());
    };
    list->onChoose = chooseCurrent;
    QObject::connect(list, &QListWidget::itemDoubleClicked, content, chooseCurrent);
    QObject::connect(cancel, &QAbstractButton::clicked, content, [content] {
        DialogHelper::close(content);
    });
    QObject::connect(choose, &QAbstractButton::clicked, content, chooseCurrent);
    // Nothing to print on without a printer.
    choose->setEnabled(!names.isEmpty());

    CustomDialogOptions options;
    // A hidden list cannot take the focus, so Cancel gets it when there are no printers. The cast
    // gives both branches a common pointer type.
    options.initialFocus = names.isEmpty() ? static_cast<QWidget *>(cancel) : list;
    return DialogHelper::custom<QString>(context,
                                         new ZavoDialogModalHeader(title),
                                         content,
                                         options);
}

} // namespace zavo

/*
 * Turns keys, document numbers and configuration rows into tabs, titles and copy counts, and runs
 * the questions asked before header edits are written or left behind. askSave() maps the dialog's
 * three outcomes to a DocumentSaveChoice. confirmQuit() chains the callbacks of QuitSteps around
 * such a choice and reaches the quit dialog only when there is nothing unsaved, the edits are
 * given up or the save succeeded.
 */
#include "pages/document_editor/document_editor_kit.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

#include <Qt>

namespace zavo::DocumentEditorKit {

int tabForKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        return generalTab;
    case Qt::Key_F6:
        return linesTab;
    case Qt::Key_F7:
        return synthesisTab;
    default:
        return -1;
    }
}

QFuture<DocumentSaveChoice> askSave(QWidget *context, bool leaving)
{
    ConfirmOptions options;
    options.autofocusConfirm = true;
    if (leaving) {
        // Leaving the page: "No" leaves without the edits, Escape stays.
        options.confirmText = tx("Yes", "Oui");
        options.cancelText = tx("No", "Non");
    }
    return DialogHelper::confirm(context,
                                 tx("Save changes ?", "Sauvegarder les modifications ?"),
                                 tx("Save", "Sauvegarder"),
                                 options)
        .then([](std::optional<bool> answer) {
            // An empty answer means the dialog was closed. It must stay apart from a plain no:
            // when leaving, no gives the edits up while closing keeps the user on the page.
            if (!answer)
                return DocumentSaveChoice::dismissed;
            return *answer ? DocumentSaveChoice::save : DocumentSaveChoice::discard;
        });
}

QString title(const QString &number)
{
    return tx("Order", "Commande") + QLatin1Char(' ')
           + (number.isEmpty() ? QStringLiteral("N/A") : number);
}

QMap<QString, int> printCopies(const QList<Configuration> &rows, const QList<CopiesSetting> &settings)
{
    QMap<QString, int> copies;
    for (const auto &[type, key] : settings) {
        int value = 1;
        if (const auto row = Configuration::get(rows, QString::fromLatin1(key)); row && row->value) {
            bool ok = false;
            // Blanks around the number are accepted: " 3 " gives 3, "abc" keeps the default 1, and
            // "0" stays 0.
            const int read = row->value->trimmed().toInt(&ok);
            if (ok)
                value = read;
        }
        // A type listed twice keeps its last setting, as insert() replaces the earlier one.
        copies.insert(QString::fromLatin1(type), value);
    }
    return copies;
}

// `steps` is copied into both continuations, because the caller's object may be gone by the time
// an answer arrives.
QFuture<bool> confirmQuit(QObject *context, const QuitSteps &steps)
{
    if (!steps.hasDocument())
        return QtFuture::makeReadyFuture(true);
    if (!steps.isModified())
        return steps.showQuitDialog();
    return steps.askSave()
        .then(context,
              [steps, context](DocumentSaveChoice choice) -> QFuture<bool> {
                  switch (choice) {
                  case DocumentSaveChoice::stay:
                  case DocumentSaveChoice::dismissed:
                      return QtFuture::makeReadyFuture(false);
                  case DocumentSaveChoice::discard:
                      return steps.showQuitDialog();
                  case DocumentSaveChoice::save:
                      break;
                  }
                  return steps.save()
                      .then(context,
                            [steps](bool saved) {
                                return saved ? steps.showQuitDialog() : QtFuture::makeReadyFuture(false);
                            })
                      .unwrap();
              })
        .unwrap();
}

} // namespace zavo::DocumentEditorKit

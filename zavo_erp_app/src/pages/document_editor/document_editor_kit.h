#pragma once
// What the sales and purchase document editors share around their tabs: the
// side bar's four entries, the keys that select them and the question asked
// before unsaved header edits are written or left behind.
#include "models/configuration/configuration.h"
#include "models/sidebar_item_model.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

#include <utility>

class QObject;
class QWidget;

namespace zavo {

enum class DocumentSaveChoice {
    stay,      // the header form is invalid, or there is no document: nothing happens
    save,      // "Oui"
    discard,   // "Annuler" (or "Non" when leaving the page)
    dismissed, // closed without an answer
};

namespace DocumentEditorKit {

enum Tab { generalTab = 0, linesTab = 1, synthesisTab = 2, documentsTab = 3 };

// F5, F6 and F7 give their tab; any other key -1.
int tabForKey(int key);

// "Sauvegarder les modifications ?"; leaving the page, the answers are
// "Oui" and "Non", otherwise "Oui" and "Annuler".
QFuture<DocumentSaveChoice> askSave(QWidget *context, bool leaving);

// The title bar's text: "Commande" / "Order", a blank and the number, "N/A" without one.
QString title(const QString &number);

// The copies settings by document type, each read from its key as an
// integer; 1 for a missing or unreadable one.
using CopiesSetting = std::pair<const char *, const char *>; // document type, key
QMap<QString, int> printCopies(const QList<Configuration> &rows, const QList<CopiesSetting> &settings);

// How an editor is left. Unsaved header edits are never dropped without
// asking: "Oui" saves first (a refused save stays on the page), "Non" leaves
// them; then the editor's own quit dialog decides. Without a document the
// editor simply closes.
struct QuitSteps
{
    std::function<bool()> hasDocument;
    std::function<bool()> isModified;
    std::function<QFuture<DocumentSaveChoice>()> askSave; // asked as when leaving
    std::function<QFuture<bool>()> save;
    std::function<QFuture<bool>()> showQuitDialog;
};
QFuture<bool> confirmQuit(QObject *context, const QuitSteps &steps);

} // namespace DocumentEditorKit

} // namespace zavo

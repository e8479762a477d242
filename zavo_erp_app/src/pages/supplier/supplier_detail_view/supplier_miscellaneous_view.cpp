/*
 * Builds one number field for each entry of a fixed table and lines them up in a titled box. The
 * partner module makes the fields and reads the copy counts, so this tab adds just its labels and
 * paths. Each field's line edit is registered in the inherited controllers map under its path
 * before the form is bound to the notifier.
 */
#include "pages/supplier/supplier_detail_view/supplier_miscellaneous_view.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/partner/partner_print_copies.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

// One printed document. Both languages are kept as plain text, so tx() picks the label when the
// tab is built and not at static initialisation.
struct SupplierCopiesField
{
    // Serves both as the name given to the field maker and as the key in controllers, so the two
    // agree.
    const char *path;
    const char *english;
    const char *french;
};

// The order here is the order on screen, from left to right; a new entry gets its field from the
// constructor's loop.
const SupplierCopiesField kSupplierCopiesFields[] = {
    {"printCopiesSupplyNote", "Supply note", "Bon d'apport"},
    {"printCopiesOrder", "Purchase order", "Bon de commande"},
    {"printCopiesQuote", "Quote", "Devis"},
    {"printCopiesInvoice", "Invoice", "Facture"},
};

} // namespace

std::optional<qint64> SupplierMiscellaneousView::copiesValue(const QString &text)
{
    return partner_print_copies::valueOf(text);
}

SupplierMiscellaneousView::SupplierMiscellaneousView(SupplierDetailChangeNotifier &notifier,
                                                     QWidget *parent)
    : SupplierSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierMiscellaneousView"));
    const Scale scale = Scale::of(this);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    auto *note = new QLabel(tx("Leave empty to use the general arrival setting.",
                               "Laisser vide pour utiliser le paramètre général d'arrivage."));
    note->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
    column->addWidget(note);
    auto *row = new QHBoxLayout;
    for (const SupplierCopiesField &entry : kSupplierCopiesFields) {
        const QString path = QString::fromLatin1(entry.path);
        ZavoTextForm *field
            = partner_print_copies::field(inner, tx(entry.english, entry.french), path, *this);
        controllers.insert(path, field->lineEdit());
        row->addWidget(field);
    }
    column->addLayout(row);
    auto *copies = new ZavoShadowContainer;
    copies->setTitle(tx("Default number of copies when printing",
                        "Nombre de copies par défaut à l'impression"));
    copies->setContent(inner);
    auto *outer = new QWidget;
    auto *outerColumn = new QVBoxLayout(outer);
    outerColumn->addWidget(copies);
    // Takes up the spare height, which keeps the box at the top of the tab.
    outerColumn->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(tx("Miscellaneous", "Divers"), outer));
    initFormViewPage(&m_notifier);
}

} // namespace zavo

#include "moc_supplier_miscellaneous_view.cpp"

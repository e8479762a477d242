#include "pages/supplier/supplier_detail_view/supplier_miscellaneous_view.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

struct SupplierCopiesField
{
    const char *path;
    const char *english;
    const char *french;
};

const SupplierCopiesField kSupplierCopiesFields[] = {
    {"printCopiesSupplyNote", "Supply note", "Bon d'apport"},
    {"printCopiesOrder", "Purchase order", "Bon de commande"},
    {"printCopiesQuote", "Quote", "Devis"},
    {"printCopiesInvoice", "Invoice", "Facture"},
};

} // namespace

std::optional<qint64> SupplierMiscellaneousView::copiesValue(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp<qint64>(value, 1, 99);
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
        auto *field = new ZavoTextForm(tx(entry.english, entry.french), inner);
        field->setObjectName(path);
        field->setMaxLength(2);
        field->setApplyValidators(false);
        field->setSubmitOnFocusChange(true);
        field->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), field));
        controllers.insert(path, field->lineEdit());
        connect(field, &ZavoTextForm::submitted, this, [this, path, field](const QString &text) {
            const auto value = copiesValue(text);
            field->setText(value ? QString::number(*value) : QString());
            valueOnChange(FormValue(value), path);
        });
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
    outerColumn->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(tx("Miscellaneous", "Divers"), outer));
    initFormViewPage(&m_notifier);
}

} // namespace zavo

#include "moc_supplier_miscellaneous_view.cpp"

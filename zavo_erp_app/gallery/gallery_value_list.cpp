// Value-list fields with an in-memory list: resolved, under a parent, waiting
// for a parent, read-only; the picker and the item editor open over the page.
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "gallery_registry.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/value_list_change_notifier.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo::gallery {
namespace {

// One row of the demo table. Text is kept as plain UTF-8 char arrays and turned into QString when
// a query matches the row.
struct DemoItem
{
    const char *list;
    qint64 id;
    const char *code;
    const char *name;
    const char *complements;
    // Id of the row this one depends on, 0 for none; 17 puts Poissonnier under Commerce de détail.
    qint64 parent;
};

// Ids are unique across the lists, and the pages below name some of them directly: 1, 17, 19 and
// 30. Renumbering one of these rows means changing those places too.
const DemoItem kDemo[] = {
    {"COUNTRY", 1, "FR", "France", "", 0},
    {"COUNTRY", 2, "BE", "Belgique", "", 0},
    {"COUNTRY", 3, "ES", "Espagne", "", 0},
    {"COUNTRY", 4, "IT", "Italie", "", 0},
    {"COUNTRY", 5, "DE", "Allemagne", "", 0},
    {"COUNTRY", 6, "NL", "Pays-Bas", "", 0},
    {"COUNTRY", 7, "PT", "Portugal", "", 0},
    {"CUSTOMER_FAMILY", 17, "RETAIL", "Commerce de détail", "", 0},
    {"CUSTOMER_FAMILY", 18, "WHOLESALE", "Grossiste", "", 0},
    {"CUSTOMER_SUB_FAMILY", 19, "FISHMONGER", "Poissonnier", "Marée", 17},
    {"CUSTOMER_SUB_FAMILY", 20, "BUTCHER", "Boucher", "Viande", 17},
    {"CUSTOMER_SUB_FAMILY", 21, "IMPORTER", "Importateur", "", 18},
    {"BILLING_PERIOD", 30, "MONTH", "Mensuelle", "Fin de mois", 0},
    {"BILLING_PERIOD", 31, "WEEK", "Hebdomadaire", "", 0},
};

// Delivers a ready answer about 20 ms later through the event loop, so a caller gets a pending
// future first and not an immediate result.
template<class T>
QFuture<ZavoResponseDTO<T>> after(ZavoResponseDTO<T> envelope)
{
    // The timer's lambda shares ownership: a QPromise destroyed before finish() cancels its
    // future, and a local one would die when this function returns.
    auto promise = std::make_shared<QPromise<ZavoResponseDTO<T>>>();
    promise->start();
    QTimer::singleShot(20, qApp, [promise, envelope] {
        promise->addResult(envelope);
        promise->finish();
    });
    return promise->future();
}

// One instance, built on first use, serves every caller. It reads kDemo and writes nothing back:
// create, update and delete send an answer but leave the table unchanged, so a later query returns
// the same rows as before.
ValueListBackendPtr demoBackend()
{
    static const ValueListBackendPtr backend = [] {
        auto made = std::make_shared<ValueListBackend>();
        made->getValueList = [](const QString &code, std::optional<qint64> parent) {
            QList<ValueItem> items;
            for (const DemoItem &demo : kDemo) {
                // A missing parent means no filter, while a given one must match exactly. For
                // CUSTOMER_SUB_FAMILY, no parent gives 19, 20 and 21; parent 17 gives 19 and 20;
                // parent -1 gives nothing.
                if (code != QLatin1String(demo.list) || (parent && *parent != demo.parent))
                    continue;
                ValueItem item;
                item.id = demo.id;
                item.code = QString::fromUtf8(demo.code);
                item.name = QString::fromUtf8(demo.name);
                item.complements = QString::fromUtf8(demo.complements);
                // A 0 leaves dependanceId at its default instead of storing an id that no row has.
                if (demo.parent)
                    item.dependanceId = demo.parent;
                items.append(item);
            }
            ZavoResponseDTO<QList<ValueItem>> envelope;
            envelope.response = items;
            return after(envelope);
        };
        made->createValueItem = [](const ValueItemCreate &body, const QString &) {
            ZavoResponseDTO<ValueItem> envelope;
            envelope.response = ValueItem::empty(body.code, body.name);
            return after(envelope);
        };
        made->updateValueItem = [](const ValueItemUpdate &, const QString &) {
            return after(ZavoResponseDTO<ValueItem>{});
        };
        made->deleteValueItem = [](qint64, const QString &) {
            ZavoResponseDTO<bool> envelope;
            envelope.response = true;
            return after(envelope);
        };
        made->searchAudits = [](const QString &, const AuditFilter &) {
            AuditService::Page page;
            page.response = ZavoList<AuditEntry>{};
            return after(page);
        };
        return ValueListBackendPtr(made);
    }();
    return backend;
}

ZavoTextFormSelector *field(QWidget *page,
                            const QString &label,
                            ETypeList kind,
                            const QString &id,
                            std::optional<qint64> parent = std::nullopt,
                            bool requiresParent = false,
                            bool readOnly = false)
{
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = kind;
    // The selected id is held as text in this edit. It is a child of the page without a place in
    // the layout, so left visible it would be drawn over the page's top left corner.
    options.idController = new QLineEdit(id, page);
    options.idController->hide();
    options.parentId = parent;
    options.requiresParent = requiresParent;
    options.readOnly = readOnly;
    options.showClear = true;
    options.canAdd = options.canEdit = options.canDelete = true;
    options.backend = demoBackend();
    return new ZavoTextFormSelector(options, page);
}

QWidget *selectorPage(QWidget *parent, ZavoTextFormSelector **first)
{
    auto *page = new QWidget(parent);
    // Done before the fields are created, so the notifier is already in place when they are built
    // under the page.
    ValueListChangeNotifier::provideFor(page);
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(14);
    layout->addWidget(
        new QLabel(QStringLiteral("ZavoTextFormSelector — code typed in capitals, name beside it; "
                                  "F4, double click or the magnifier open the picker"),
                   page));
    auto *country = field(page, tx("Country", "Pays"), ETypeList::country, QStringLiteral("1"));
    layout->addWidget(country);
    layout->addWidget(field(page,
                            tx("Customer sub family (under Retail)", "Sous famille (sous Détail)"),
                            ETypeList::customerSubFamily,
                            QStringLiteral("19"),
                            17,
                            true));
    // Shows the field still waiting for its family: a parent is required, but -1 matches no parent
    // in kDemo. The empty id means nothing is selected.
    layout->addWidget(field(page,
                            tx("Customer sub family (no family yet)", "Sous famille (sans famille)"),
                            ETypeList::customerSubFamily,
                            QString(),
                            -1,
                            true));
    layout->addWidget(field(page,
                            tx("Billing period (read-only)", "Période (lecture seule)"),
                            ETypeList::billingPeriods,
                            QStringLiteral("30"),
                            std::nullopt,
                            false,
                            true));
    layout->addStretch();
    // first is optional: the picker page passes a pointer to get hold of the country field, the
    // other two pass null.
    if (first)
        *first = country;
    return page;
}

} // namespace

ZAVO_GALLERY_PAGE(value_list_selector, "value-list-selector")
{
    return selectorPage(parent, nullptr);
}

ZAVO_GALLERY_PAGE(value_list_picker, "value-list-picker")
{
    ZavoTextFormSelector *country = nullptr;
    QWidget *page = selectorPage(parent, &country);
    // Opening is delayed because the page must first be returned to the caller and is not on
    // screen yet. With country as context, the timer does nothing if the field is destroyed before
    // it fires.
    QTimer::singleShot(120, country, [country] { country->openValueList(); });
    return page;
}

ZAVO_GALLERY_PAGE(value_list_editor, "value-list-editor")
{
    QWidget *page = selectorPage(parent, nullptr);
    QTimer::singleShot(120, page, [page] {
        ValueListEditorParams params;
        ValueItem item;
        // Repeats row 19 of kDemo by hand rather than reading it, so a change to that row has to
        // be copied here, parent 17 included.
        item.id = 19;
        item.code = QStringLiteral("FISHMONGER");
        item.name = QStringLiteral("Poissonnier");
        item.complements = QStringLiteral("Marée");
        params.item = item;
        params.listIdentifier = QStringLiteral("CUSTOMER_SUB_FAMILY");
        params.parentId = 17;
        params.backend = demoBackend();
        auto *editor = new ValueListAddOrUpdatePage(params);
        editor->setFixedWidth(360);
        auto *header = new ZavoDialogModalHeader(QStringLiteral("Edition"));
        header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        DialogHelper::customDialog(page, header, editor);
    });
    return page;
}

} // namespace zavo::gallery

// Adding products to a tariff from its detail page (one picked product, all
// products, a category or a family) and opening its print dialog.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_page_parts.h"
#include "pages/tariff/views/tariff_print_view.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoDialogModalHeader *tariffDialogHeader(const QString &title)
{
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

// The category (and family) dialog: value-list fields, then Cancel and Add.
class TariffGroupAddView : public QWidget
{
public:
    // In category mode the dialog asks for a category and passes its id to add. With withFamily it
    // shows a family field as well, and the id passed on is the family's; the category then only
    // narrows the choice.
    TariffGroupAddView(bool withFamily, std::function<void(qint64)> add, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_withFamily(withFamily)
    {
        setObjectName(withFamily ? QStringLiteral("tariffAddByFamily")
                                 : QStringLiteral("tariffAddByCategory"));
        setFixedWidth(int(Scale::of(this).sw(450)));
        auto *column = new QVBoxLayout(this);
        // The two hidden fields are where the selectors keep the id of the picked item. The family
        // one is made in both modes, though it is bound to a selector only when families are asked
        // for.
        m_categoryId = new QLineEdit(this);
        m_categoryId->hide();
        m_familyId = new QLineEdit(this);
        m_familyId->hide();
        ZavoTextFormSelectorOptions category;
        category.label = tx("Product category", "Catégorie article");
        category.listType = ETypeList::productCategory;
        category.idController = m_categoryId;
        category.applyValidators = false;
        category.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
            const std::optional<qint64> id = item ? std::optional<qint64>(item->id) : std::nullopt;
            // A family belongs to its category, so another category drops it. With category 3 and
            // family 12 picked, choosing category 5 empties the family and disables Add until a
            // new one is picked; submitting category 3 again leaves family 12 in place.
            if (id != m_category) {
                m_family.reset();
                // There is no family selector in category mode, so the pointer is null there.
                if (m_familySelector) {
                    // The id is cleared by code, so the selector is told of it before it gets its
                    // new parent. A cleared category hands on an empty parent.
                    m_familyId->clear();
                    m_familySelector->idControllerChanged();
                    m_familySelector->setParentId(id);
                }
            }
            m_category = id;
            refresh();
        };
        m_categorySelector = new ZavoTextFormSelector(category, this);
        m_categorySelector->setObjectName(QStringLiteral("tariffAddCategory"));
        column->addWidget(m_categorySelector);
        if (withFamily) {
            ZavoTextFormSelectorOptions family;
            family.label = tx("Product family", "Famille article");
            family.listType = ETypeList::productFamily;
            family.idController = m_familyId;
            family.applyValidators = false;
            family.requiresParent = true;
            // This starting value stands until a category is picked, when the handler above
            // replaces it through setParentId.
            family.parentId = -1;
            family.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
                m_family = item ? std::optional<qint64>(item->id) : std::nullopt;
                refresh();
            };
            m_familySelector = new ZavoTextFormSelector(family, this);
            m_familySelector->setObjectName(QStringLiteral("tariffAddFamily"));
            column->addWidget(m_familySelector);
        }
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
        cancel->setObjectName(QStringLiteral("tariffAddCancel"));
        m_add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
        m_add->setObjectName(QStringLiteral("tariffAddConfirm"));
        m_add->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
        m_add->setForegroundColor(QColor(Qt::white));
        buttons->addWidget(cancel);
        buttons->addWidget(m_add);
        column->addLayout(buttons);
        connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
        connect(m_add, &QAbstractButton::clicked, this, [this, add] {
            // The id is copied before the dialog closes, and the dialog closes before add runs, so
            // the loading dialog that add brings up does not open over this one.
            const auto chosen = m_withFamily ? m_family : m_category;
            if (!chosen)
                return;
            DialogHelper::close(this);
            add(*chosen);
        });
        refresh();
    }

private:
    // Called whenever a choice changes, and once at the end of the constructor so that Add starts
    // disabled. In family mode a category alone is not enough.
    void refresh() { m_add->setEnabled((m_withFamily ? m_family : m_category).has_value()); }

    bool m_withFamily = false;
    QLineEdit *m_categoryId = nullptr;
    QLineEdit *m_familyId = nullptr;
    ZavoTextFormSelector *m_categorySelector = nullptr;
    ZavoTextFormSelector *m_familySelector = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    // The last picked ids, kept beside the hidden fields so that a newly submitted category can be
    // compared with the one before it.
    std::optional<qint64> m_category;
    std::optional<qint64> m_family;
};

} // namespace

// Opens a small dialog with one button for each way of adding. The actions hold the page through a
// QPointer and do nothing once it is gone.
void TariffDetailPage::onShowAddMenu()
{
    auto *menu = new QWidget;
    menu->setObjectName(QStringLiteral("tariffAddMenu"));
    menu->setFixedWidth(int(Scale::of(this).sw(400)));
    auto *column = new QVBoxLayout(menu);
    QPointer<TariffDetailPage> self(this);
    // The order matters: it gives the object names, from tariffAddEntry0 for the product selection
    // to tariffAddEntry3 for the family, and the first entry gets the keyboard focus.
    const QList<std::tuple<KitIcon, QString, std::function<void()>>> entries{
        {KitIcon::inventory,
         tx("Product selection", "Sélection article"),
         [self] {
             if (self)
                 self->onProductSelection();
         }},
        {KitIcon::list,
         QStringLiteral("Ajouter tous les articles"),
         [self] {
             if (self)
                 self->onAddAllProducts();
         }},
        {KitIcon::tag,
         QStringLiteral("Ajouter par catégorie"),
         [self] {
             if (self)
                 self->onAddByCategory();
         }},
        {KitIcon::orders, QStringLiteral("Ajouter par famille"), [self] {
             if (self)
                 self->onAddByFamily();
         }}};
    int index = 0;
    QWidget *first = nullptr;
    for (const auto &[icon, text, run] : entries) {
        auto *entry = new ZavoElevatedButton(text, menu);
        if (!first)
            first = entry;
        entry->setObjectName(QStringLiteral("tariffAddEntry%1").arg(index++));
        entry->setIcon(kitIcon(icon, QColor(0x2196F3)));
        // The action is captured by copy, since the list of entries is gone by the time of the
        // click. The menu closes first, so the next dialog does not open on top of it.
        connect(entry, &QAbstractButton::clicked, menu, [menu, run] {
            DialogHelper::close(menu);
            run();
        });
        column->addWidget(entry);
    }
    // A menu of ways: the keys start on the first, as a menu's do, so Enter
    // typed with the click on "Ajouter" opens the product selection.
    CustomDialogOptions options;
    options.initialFocus = first;
    DialogHelper::customDialog(this, tariffDialogHeader(tx("Add", "Ajouter")), menu, options);
}

void TariffDetailPage::onProductSelection()
{
    QPointer<TariffDetailPage> self(this);
    pickRecord(this,
               PickerKind::product,
               tx("Product selection", "Sélection article"),
               [self](const std::any &record) {
                   // The picker hands over a std::any. The pointer form of any_cast gives null for
                   // another type instead of throwing, so such a record adds nothing.
                   if (const auto *product = std::any_cast<Product>(&record); product && self)
                       self->addTariffProduct(*product);
               });
}

// Creates one line for the product. On a fixed tariff the line starts at the product's base rate,
// so a base of 12.5 gives a fixed price of 12.5, and a product without a base starts at 0. On
// other tariffs the line gets no specific rate.
void TariffDetailPage::addTariffProduct(const Product &product)
{
    TariffProductUpdate update = TariffProductUpdate::create();
    update.productId = product.id;
    update.action = QStringLiteral("CREATE");
    if (isFixed()) {
        update.specificType = QStringLiteral("FIX");
        update.fixedTariff = product.tariffBase ? product.tariffBase->tariff : 0;
    }
    // Checked here because updateTariff answers false when the page is busy, and that would be
    // announced and followed by a reload as if the server had refused the line.
    if (m_busy)
        return;
    QPointer<TariffDetailPage> self(this);
    updateTariff(update).then(this, [self](bool ok) {
        if (!self)
            return;
        emit self->lineUpdateAnswered(ok);
        // Read again after a refusal too, so the page shows what the server holds.
        self->reloadTariff();
    });
}

// The pricing given to lines created in bulk. On a fixed tariff they are marked FIX but carry no
// price from here, unlike a single product, which brings its base rate.
TariffProductBulkAdd TariffDetailPage::bulkPricing() const
{
    TariffProductBulkAdd pricing = TariffProductBulkAdd::create();
    if (isFixed())
        pricing.specificType = QStringLiteral("FIX");
    return pricing;
}

void TariffDetailPage::onAddAllProducts()
{
    QPointer<TariffDetailPage> self(this);
    DialogHelper::confirm(this,
                          QStringLiteral(
                              "Êtes-vous sûr(e) de vouloir ajouter tous les articles à ce tarif ?"),
                          QStringLiteral("Ajouter tous les articles"))
        .then(this, [self](std::optional<bool> answer) {
            // A dialog closed without an answer gives an empty optional, which does not equal true
            // and so counts as a no.
            if (self && answer == true)
                self->updateTariffBulk(self->bulkPricing(), std::nullopt, std::nullopt);
        });
}

void TariffDetailPage::onAddByCategory()
{
    QPointer<TariffDetailPage> self(this);
    auto *view = new TariffGroupAddView(false, [self](qint64 categoryId) {
        if (!self)
            return;
        // The list holds just the picked category. Its pricing is worked out when the choice is
        // confirmed, not when the dialog opens.
        self->updateTariffBulk(std::nullopt,
                               QList<TariffProductCategoryAdd>{{categoryId, self->bulkPricing()}},
                               std::nullopt);
    });
    DialogHelper::customDialog(this, tariffDialogHeader(QStringLiteral("Ajouter par catégorie")), view);
}

void TariffDetailPage::onAddByFamily()
{
    QPointer<TariffDetailPage> self(this);
    auto *view = new TariffGroupAddView(true, [self](qint64 familyId) {
        if (!self)
            return;
        // Same path as for a category, with the family list as the third argument and the other
        // two left unset.
        self->updateTariffBulk(std::nullopt,
                               std::nullopt,
                               QList<TariffProductFamilyAdd>{{familyId, self->bulkPricing()}});
    });
    DialogHelper::customDialog(this, tariffDialogHeader(QStringLiteral("Ajouter par famille")), view);
}

// The server creates the lines, however many: the long time-out of the
// tariff update applies and the loading dialog stays until it answers.
QFuture<void> TariffDetailPage::updateTariffBulk(
    std::optional<TariffProductBulkAdd> all,
    std::optional<QList<TariffProductCategoryAdd>> byCategory,
    std::optional<QList<TariffProductFamilyAdd>> byFamily)
{
    // The callers each set one of the three arguments and leave the others empty. When the page is
    // busy or has no tariff, the future is ready at once, nothing is sent and no signal is
    // emitted.
    if (m_busy || !m_tariff)
        return QtFuture::makeReadyFuture();
    setBusy(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    // The update starts with an empty list of product lines; what is to be added travels in the
    // three bulk fields set below.
    TariffUpdate update = lineUpdate({});
    update.addAllProducts = std::move(all);
    update.addByCategory = std::move(byCategory);
    update.addByFamily = std::move(byFamily);
    QPointer<TariffDetailPage> self(this);
    return TariffService::updateTariff(update).then(
        this, [self, ticket](const ZavoResponseDTO<Tariff> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // The loading dialog and the busy state end before the reply is judged, so they are
            // over after a refusal as well as after a success.
            self->setBusy(false);
            const bool ok = changeMade(reply, self.data());
            emit self->lineUpdateAnswered(ok);
            self->reloadTariff();
        });
}

void TariffDetailPage::showTariffPrintView()
{
    // The print view is given the tariff's id alone, not the lines or edits held by this page.
    DialogHelper::customDialog(this,
                               tariffDialogHeader(tx("Print tariff", "Imprimer le tarif")),
                               new TariffPrintView(m_tariffId));
}

} // namespace zavo

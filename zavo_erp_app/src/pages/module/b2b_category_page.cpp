/*
 * Holds two editors on a common base: one for a section with its product categories and
 * sub-levels, one for a single sub-level with its product families. Both fill their fields in the
 * constructor, then load what can be linked and check the selection against it. A successful save
 * replaces the edited record with what the server answered, and the next save builds on that. The
 * section editor opens the sub-level editor with a callback, through which the whole answered
 * section comes back and the sub-level rows are drawn anew.
 */
#include "pages/module/b2b_category_page.h"

#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/linked_value_items.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_multi_select.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kSubLevelDeleteRed = 0xFFE40F0F;

// The two overloads let both editors pass their own record type to setStoredLabels in the same
// way.
B2bStoredLabels storedLabelsOf(const B2bCategoryAdmin &section)
{
    return {section.name, section.valueItemTrads};
}

B2bStoredLabels storedLabelsOf(const B2bFamilyAdmin &subLevel)
{
    return {subLevel.name, subLevel.valueItemTrads};
}

QToolButton *subLevelButton(
    const QString &name, KitIcon icon, ThemeColour colour, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    followThemeIcon(button, icon, std::move(colour));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}

QFrame *pageDivider(QWidget *parent)
{
    auto *divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    return divider;
}

// Empties a layout down through its nested layouts, so that fillSubLevels and fillFamilyArea can
// build their block again from nothing. Deleting a layout does not delete the widgets it arranges,
// so they are dealt with one by one.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->layout())
            clearLayout(item->layout());
        if (QWidget *widget = item->widget()) {
            // It may hold the button whose click led here: it goes once that returns.
            widget->hide();
            // Leaving the parent at once matters because deletion comes later: findChild would
            // otherwise still meet the old button, whose object name is the same as that of its
            // replacement.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // For a nested layout the item is the layout itself, already emptied above. For a widget
        // it is just the wrapper, and the widget follows by deleteLater.
        delete item;
    }
}

QString categoryLabel(const ValueItem &item)
{
    // An item without a name is still recognisable in the list by its code.
    return item.name.isEmpty() ? item.code : item.name;
}

// The result follows the order of the ids, not that of the items, and an id without an item is
// dropped: items 1, 2, 3 with ids 3, 1, 9 give 3, 1. An id given twice yields its item twice.
template<class Item, class IdOf>
QList<Item> itemsWithIds(const QList<Item> &items, const QList<qint64> &ids, IdOf idOf)
{
    QList<Item> chosen;
    for (const qint64 id : ids)
        for (const Item &item : items)
            if (idOf(item) == id)
                chosen.append(item);
    return chosen;
}

} // namespace

// ---- Section editor -------------------------------------------------------

B2bCategoryPage::B2bCategoryPage(std::optional<B2bCategoryAdmin> section, QWidget *parent)
    : B2bLabelledEditor(QStringLiteral("B2bCategoryPage"), 720, parent)
    , m_record(std::move(section))
{
    // Without a record the page starts a new section, with no category selected. With one, the
    // selection starts from the stored links, before it is known what is offered.
    if (m_record) {
        fillFields(m_record->code, m_record->name, m_record->position, m_record->actif);
        for (const B2bMappedItem &category : m_record->productCategories)
            m_selectedIds.append(category.id);
        setStoredLabels(storedLabelsOf(*m_record));
    }
    CategorySelect::Params params;
    params.label = tx("Linked product categories", "Catégories d'articles rattachées");
    params.itemLabel = [](const CategorySelect::Item &item) { return categoryLabel(item.data); };
    // A choice in the control comes back as ids through setSelectedCategoryIds, the same way as a
    // selection set from code, so m_selectedIds remains what save reads.
    params.onChanged = [this](const QList<CategorySelect::Item> &chosen) {
        QList<qint64> ids;
        for (const auto &item : chosen)
            ids.append(item.value);
        setSelectedCategoryIds(ids);
    };
    params.matchTriggerWidth = true;
    m_categorySelect = new CategorySelect(std::move(params), this);
    m_categorySelect->setObjectName(QStringLiteral("b2bSectionCategories"));
    mappingArea()->addWidget(m_categorySelect);
    mappingArea()->addWidget(moduleHelpLine(tx("A product category belongs to a single section.",
                                               "Une catégorie d'articles n'appartient qu'à un seul "
                                               "rayon."),
                                            this));
    mappingArea()->addWidget(pageDivider(this));
    m_subLevelBox = new QWidget(this);
    // The layout installs itself on the box through its parent argument. fillSubLevels takes it
    // back with layout(), so it must exist before that call below.
    new QVBoxLayout(m_subLevelBox);
    m_subLevelBox->layout()->setContentsMargins(0, 0, 0, 0);
    mappingArea()->addWidget(m_subLevelBox);
    fillSubLevels();
    // Loading starts from the event loop, after the constructor has ended, which leaves the
    // creator time to connect to categoriesLoaded. With this as context the call is dropped if the
    // page is destroyed first.
    QTimer::singleShot(0, this, &B2bCategoryPage::loadProductCategories);
}

B2bCategoryPage::~B2bCategoryPage() = default;

void B2bCategoryPage::loadProductCategories()
{
    ValueListService::getValueList(QStringLiteral("PRODUCT_CATEGORY"))
        .then(this, [this](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            const auto items = ApiHelpers::readResponse(envelope, this, false, true).result();
            m_offered.clear();
            // Without the list the section keeps the categories it was read
            // with: a save must not unlink them.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
                m_offered = valueItemsOfLinks(m_record ? m_record->productCategories : QList<B2bMappedItem>());
            // Inactive categories are not offered. When items holds no value the loop adds
            // nothing, and whatever was put in m_offered above stands alone.
            for (const ValueItem &item : items.value_or(QList<ValueItem>{}))
                if (item.actif)
                    m_offered.append(item);
            QList<qint64> offeredIds;
            for (const ValueItem &item : m_offered)
                offeredIds.append(item.id);
            // The order counts here: the selection is worked out from the offered ids, so
            // m_offered must be complete before it, and the control shows both, so it is filled
            // after it.
            m_selectedIds = b2bKeptSelection(m_selectedIds, offeredIds);
            fillCategorySelect();
            finishLoading();
            emit categoriesLoaded();
        });
}

void B2bCategoryPage::setSelectedCategoryIds(const QList<qint64> &ids)
{
    // An id that is not offered stays in m_selectedIds, and so in what save sends, although the
    // control has no item to show for it.
    m_selectedIds = ids;
    fillCategorySelect();
}

void B2bCategoryPage::fillCategorySelect()
{
    QList<CategorySelect::Item> items;
    for (const ValueItem &item : m_offered)
        items.append({item.id, item});
    // The items are set before the selection, which is picked out of the same list by id.
    m_categorySelect->setItems(items);
    m_categorySelect->setSelectedItems(
        itemsWithIds(items, m_selectedIds, [](const CategorySelect::Item &i) { return i.value; }));
}

// Draws the whole sub-level block again from m_record, so whoever changes the families of the
// record has to call it afterwards, as takeRecord and forgetSubLevel do.
void B2bCategoryPage::fillSubLevels()
{
    auto *box = static_cast<QVBoxLayout *>(m_subLevelBox->layout());
    clearLayout(box);
    // clearLayout has just given the old button up for deletion, so the pointer must not outlive
    // it. It stays null for a section that is not stored yet.
    m_addSubLevel = nullptr;
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(moduleBlockTitle(tx("Sub-levels", "Sous-niveaux"), m_subLevelBox));
    titleRow->addStretch(1);
    // A sub-level is saved under the id of its section, which a new section does not have, so the
    // button appears with the first successful save.
    if (m_record) {
        m_addSubLevel = subLevelButton(QStringLiteral("b2bAddSubLevel"),
                                       KitIcon::add,
                                       themeColour(&ThemeSpec::primary),
                                       tx("Add a sub-level", "Ajouter un sous-niveau"),
                                       m_subLevelBox);
        connect(m_addSubLevel, &QToolButton::clicked, this, [this] { openSubLevel(std::nullopt); });
        titleRow->addWidget(m_addSubLevel);
    }
    box->addLayout(titleRow);
    if (!m_record)
        box->addWidget(moduleHelpLine(tx("Save the section before adding sub-levels.",
                                         "Enregistrez le rayon pour pouvoir y ajouter des "
                                         "sous-niveaux."),
                                      m_subLevelBox));
    else if (m_record->families.isEmpty())
        box->addWidget(moduleHelpLine(tx("No sub-level: the section lists its products directly.",
                                         "Aucun sous-niveau : le rayon listera directement ses "
                                         "articles."),
                                      m_subLevelBox));
    else
        for (const B2bFamilyAdmin &subLevel : m_record->families)
            box->addWidget(subLevelRow(subLevel, m_subLevelBox));
}

QWidget *B2bCategoryPage::subLevelRow(const B2bFamilyAdmin &subLevel, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("b2bSubLevelRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(b2bSubLevelTitle(subLevel), row);
    title->setObjectName(QStringLiteral("b2bSubLevelTitle"));
    texts->addWidget(title);
    texts->addWidget(moduleHelpLine(b2bSubLevelSubtitle(subLevel), row));
    line->addLayout(texts, 1);
    // The id is part of the object name, as in b2bSubLevelEdit_7 for sub-level 7.
    // subLevelEditButton and subLevelDeleteButton build the same names, so they must change
    // together.
    auto *edit = subLevelButton(QStringLiteral("b2bSubLevelEdit_%1").arg(subLevel.id),
                                KitIcon::pencil,
                                themeColour(&ThemeSpec::onBackground),
                                tx("Update", "Modifier"),
                                row);
    // The lambda keeps its own copy of the sub-level, since the reference points into m_record,
    // which is replaced when a section is taken over or a sub-level is forgotten.
    connect(edit, &QToolButton::clicked, this, [this, subLevel] { openSubLevel(subLevel); });
    auto *remove = subLevelButton(QStringLiteral("b2bSubLevelDelete_%1").arg(subLevel.id),
                                  KitIcon::bin,
                                  readableThemeColour(QColor::fromRgba(kSubLevelDeleteRed)),
                                  tx("Delete", "Supprimer"),
                                  row);
    connect(remove, &QToolButton::clicked, this, [this, subLevel] { deleteSubLevel(subLevel); });
    line->addWidget(edit);
    line->addWidget(remove);
    return row;
}

QWidget *B2bCategoryPage::subLevelEditButton(qint64 subLevelId) const
{
    // Gives null when no row with this id is shown, for instance after the sub-level was deleted.
    return findChild<QWidget *>(QStringLiteral("b2bSubLevelEdit_%1").arg(subLevelId));
}

QWidget *B2bCategoryPage::subLevelDeleteButton(qint64 subLevelId) const
{
    return findChild<QWidget *>(QStringLiteral("b2bSubLevelDelete_%1").arg(subLevelId));
}

// Reads the record and not the labels, with the same title and subtitle helpers as subLevelRow, so
// both give the same wording. A section that is not stored gives an empty list.
QStringList B2bCategoryPage::subLevelRowTexts() const
{
    QStringList texts;
    if (m_record)
        for (const B2bFamilyAdmin &subLevel : m_record->families)
            texts << b2bSubLevelTitle(subLevel) + QStringLiteral(" | ")
                         + b2bSubLevelSubtitle(subLevel);
    return texts;
}

// Serves both the section's own save and the callback of the sub-level editor. It leaves the typed
// fields and the selected categories alone, so changes not yet saved in the section survive the
// saving of a sub-level.
void B2bCategoryPage::takeRecord(const B2bCategoryAdmin &section)
{
    m_record = section;
    setStoredLabels(storedLabelsOf(section));
    fillSubLevels();
}

void B2bCategoryPage::save()
{
    if (!validateCode())
        return;
    // A section needs at least one category, so an empty selection ends here with a warning and
    // nothing is sent.
    if (m_selectedIds.isEmpty())
        return DialogHelper::showNotification(this,
                                              tx("Link at least one product category.",
                                                 "Rattachez au moins une catégorie d'articles."),
                                              ToastKind::warning);
    setSaving(true);
    // Taken before the request, so that the answer is compared with what was sent. A new section
    // has no id to compare, and any id the server gives it is accepted.
    const std::optional<qint64> sentId = m_record ? std::optional<qint64>(m_record->id)
                                                  : std::nullopt;
    // Leaving meanwhile waits for the answer: a stored section leaves nothing
    // to ask about, a refusal is told before the question.
    holdUntilAnswered(
        B2bAdminService::setCategory(b2bCategorySetOf(m_record, entry(), m_selectedIds))
            .then(this, [this, sentId](const ZavoResponseDTO<B2bCategoryAdmin> &envelope) {
                // Comes before the outcome is looked at, so that the page can be used again after
                // a refusal as well.
                setSaving(false);
                // A stored section answered as another one must not take its place.
                const bool stored = sentId ? changeMadeOn(*sentId, envelope, this)
                                           : changeMade(envelope, this);
                if (!stored)
                    return;
                // From here on the page edits a stored section: the record has an id, and the
                // button that adds sub-levels appears.
                takeRecord(*envelope.response);
                markStored();
                DialogHelper::showNotification(this, tx("Success", "Succès"), ToastKind::success);
            }));
}

void B2bCategoryPage::openSubLevel(const std::optional<B2bFamilyAdmin> &subLevel)
{
    if (!m_record)
        return;
    const QString title = subLevel ? b2bSubLevelTitle(*subLevel)
                                   : tx("Add a sub-level", "Ajouter un sous-niveau");
    QPointer<B2bCategoryPage> self(this);
    // The callback runs on a successful save, not when the dialog closes, so the rows are renewed
    // while the sub-level editor is still open. The QPointer covers a section editor that has gone
    // by then.
    auto *page = new B2bFamilyPage(m_record->id, subLevel, [self](const B2bCategoryAdmin &section) {
        if (self)
            self->takeRecord(section);
    });
    CustomDialogOptions options = moduleDialogOptions();
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this, new ZavoDialogModalHeader(title), page, options);
}

void B2bCategoryPage::deleteSubLevel(const B2bFamilyAdmin &subLevel)
{
    DialogHelper::confirm(this,
                          tx("Delete this sub-level? Its products stay in the section.",
                             "Supprimer ce sous-niveau ? Ses articles resteront dans le rayon."),
                          tx("Deletion", "Suppression"))
        .then(this, [this, id = subLevel.id](std::optional<bool> yes) {
            // A dismissed question gives no value and a refusal gives false; comparing with true
            // stops both.
            if (yes != true)
                return;
            // Leaving meanwhile waits: a refusal is told before the editor goes.
            const auto answered = B2bAdminService::deleteFamily(id)
                                      .then(this, [this, id](const ZavoResponseDTO<bool> &envelope) {
                                          // Only a true answer removed the sub-level.
                                          if (changeMade(envelope, this))
                                              forgetSubLevel(id);
                                      });
            // What is held is the continuation and not the bare request, so the wait also covers
            // the removal of the row.
            holdUntilAnswered(answered);
        });
}

// The deletion answers a bool and no section, so the record is brought up to date here: families
// 4, 5, 6 without id 5 leave 4, 6. An id that is not in the list leaves the families as they were.
void B2bCategoryPage::forgetSubLevel(qint64 id)
{
    if (!m_record)
        return;
    QList<B2bFamilyAdmin> kept;
    for (const B2bFamilyAdmin &family : m_record->families)
        if (family.id != id)
            kept.append(family);
    m_record = m_record->copyWith(kept);
    fillSubLevels();
}

// ---- Sub-level editor -----------------------------------------------------

B2bFamilyPage::B2bFamilyPage(qint64 sectionId,
                             std::optional<B2bFamilyAdmin> subLevel,
                             B2bSectionSaved saved,
                             QWidget *parent)
    : B2bLabelledEditor(QStringLiteral("B2bFamilyPage"), 640, parent)
    , m_sectionId(sectionId)
    , m_record(std::move(subLevel))
    , m_saved(std::move(saved))
{
    // As in the section editor, a missing record means a new sub-level, and a given one brings its
    // stored links as the first selection.
    if (m_record) {
        fillFields(m_record->code, m_record->name, m_record->position, m_record->actif);
        for (const B2bMappedItem &family : m_record->productFamilies)
            m_selectedIds.append(family.id);
        setStoredLabels(storedLabelsOf(*m_record));
    }
    // Stays empty until the answer arrives, because fillFamilyArea decides from it between the
    // selection control and a help line.
    m_familyBox = new QWidget(this);
    new QVBoxLayout(m_familyBox);
    m_familyBox->layout()->setContentsMargins(0, 0, 0, 0);
    mappingArea()->addWidget(m_familyBox);
    mappingArea()->addWidget(
        moduleHelpLine(tx("Only families of the section categories, not already linked "
                          "elsewhere, are offered.",
                          "Seules les familles des catégories du rayon, non déjà rattachées "
                          "ailleurs, sont proposées."),
                       this));
    QTimer::singleShot(0, this, &B2bFamilyPage::loadAvailableFamilies);
}

B2bFamilyPage::~B2bFamilyPage() = default;

void B2bFamilyPage::loadAvailableFamilies()
{
    // The own id goes along so that the service can tell the families of this sub-level from those
    // linked elsewhere. A new sub-level has none to give.
    const std::optional<qint64> own = m_record ? std::optional<qint64>(m_record->id)
                                               : std::nullopt;
    B2bAdminService::listAvailableProductFamilies(m_sectionId, own)
        .then(this, [this](const ZavoResponseDTO<QList<B2bMappedItem>> &envelope) {
            const auto families = ApiHelpers::readResponse(envelope, this, false, true).result();
            // A failed read and a read without families both leave this list empty, which is why
            // fillFamilyArea is told separately whether the read failed.
            m_offered = families.value_or(QList<B2bMappedItem>{});
            QList<qint64> offeredIds;
            for (const B2bMappedItem &family : m_offered)
                offeredIds.append(family.id);
            // Saving without the families read would unmap every one of them: Save
            // waits for "Refresh", and the mapping is kept for it.
            if (families)
                m_selectedIds = b2bKeptSelection(m_selectedIds, offeredIds);
            // The refresh button runs this whole method again, so a later successful read allows
            // saving once more.
            setSaveAllowed(families.has_value());
            fillFamilyArea(!families.has_value());
            finishLoading();
            emit familiesLoaded();
        });
}

void B2bFamilyPage::setSelectedFamilyIds(const QList<qint64> &ids)
{
    m_selectedIds = ids;
    // There is no control before the first answer, nor when no family is offered. The ids are kept
    // all the same, and fillFamilyArea picks them up when it builds one.
    if (!m_familySelect)
        return;
    m_familySelect->setSelectedItems(itemsWithIds(
        m_familySelect->items(), m_selectedIds, [](const FamilySelect::Item &i) { return i.value; }));
}

void B2bFamilyPage::fillFamilyArea(bool readFailed)
{
    auto *box = static_cast<QVBoxLayout *>(m_familyBox->layout());
    clearLayout(box);
    // Both widgets were discarded with the layout, and the branches below create at most one of
    // them again. The null pointer is also what setSelectedFamilyIds tests.
    m_familySelect = nullptr;
    m_refresh = nullptr;
    if (m_offered.isEmpty()) {
        box->addWidget(moduleHelpLine(tx("No family available: link product categories to the "
                                         "section first.",
                                         "Aucune famille disponible : rattachez d'abord des "
                                         "catégories au rayon."),
                                      m_familyBox));
        // Asking again is offered after a failed read; when the read succeeded and found nothing,
        // the help line stands alone.
        if (readFailed) {
            m_refresh = new QPushButton(tx("Refresh", "Rafraîchir"), m_familyBox);
            m_refresh->setObjectName(QStringLiteral("b2bFamiliesRefresh"));
            connect(m_refresh, &QPushButton::clicked, this, &B2bFamilyPage::loadAvailableFamilies);
            box->addWidget(m_refresh, 0, Qt::AlignLeft);
        }
        return;
    }
    FamilySelect::Params params;
    params.label = tx("Linked product families", "Familles d'articles rattachées");
    params.itemLabel = [](const FamilySelect::Item &item) { return item.data.text(); };
    params.onChanged = [this](const QList<FamilySelect::Item> &chosen) {
        QList<qint64> ids;
        for (const auto &item : chosen)
            ids.append(item.value);
        setSelectedFamilyIds(ids);
    };
    params.matchTriggerWidth = true;
    for (const B2bMappedItem &family : m_offered)
        params.items.append({family.id, family});
    // Picked from params.items, so the loop above must have filled it. Items and selection enter
    // with the constructor here, whereas the section editor sets them on a control that already
    // exists.
    params.selectedItems = itemsWithIds(params.items, m_selectedIds,
                                        [](const FamilySelect::Item &i) { return i.value; });
    m_familySelect = new FamilySelect(std::move(params), m_familyBox);
    m_familySelect->setObjectName(QStringLiteral("b2bSubLevelFamilies"));
    box->addWidget(m_familySelect);
}

// Unlike a section, a sub-level may be saved with no family selected.
void B2bFamilyPage::save()
{
    if (!validateCode())
        return;
    setSaving(true);
    const std::optional<qint64> previousId = m_record ? std::optional<qint64>(m_record->id)
                                                      : std::nullopt;
    // A copy of the entry is kept because the fields may be edited before the answer arrives. Its
    // code is needed then to find the sub-level in the answered section.
    const B2bLabelEntry typed = entry();
    holdUntilAnswered(
        B2bAdminService::setFamily(b2bFamilySetOf(m_sectionId, m_record, typed, m_selectedIds))
            .then(this, [this, previousId, typed](const ZavoResponseDTO<B2bCategoryAdmin> &envelope) {
                setSaving(false);
                // The answer is the section the sub-level belongs to: another one
                // must not take the section editor's place.
                if (!changeMadeOn(m_sectionId, envelope, this))
                    return;
                const B2bCategoryAdmin &section = *envelope.response;
                // The section editor gets the whole section first, so its rows are renewed even if
                // the sub-level cannot be found in it below. The callback may be empty, hence the
                // test.
                if (m_saved)
                    m_saved(section);
                // The answer is a section, so the edited sub-level has to be looked up in it. A
                // new one has no previous id, which leaves the code that was sent to recognise it
                // by.
                m_record = savedB2bFamily(section, previousId, typed.code);
                // The lookup may give no record; the stored labels are then cleared, so that none
                // remain from an earlier record.
                setStoredLabels(m_record ? std::optional<B2bStoredLabels>(storedLabelsOf(*m_record))
                                         : std::nullopt);
                markStored();
                DialogHelper::showNotification(this, tx("Success", "Succès"), ToastKind::success);
            }));
}

} // namespace zavo

#include "moc_b2b_category_page.cpp"

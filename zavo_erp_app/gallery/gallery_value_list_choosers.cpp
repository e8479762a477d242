// The multi-select (open, with chips) and the tag entry (chips and suggestions).
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "gallery_registry.h"
#include "l10n/tx.h"
#include "theme/components/zavo_multi_select.h"
#include "theme/components/zavo_tag_autocomplete.h"

#include <QApplication>
#include <QLabel>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo::gallery {
namespace {

using Family = ZavoMultiSelectItem<int, QString>;
using FamilySelect = ZavoMultiSelect<int, QString>;

// An empty name leaves tag.name unset, so a tag known by its code alone can be told from a named
// one. name must not be null, as its first character is read.
ProductTag demoTag(qint64 id, const char *code, const char *name)
{
    ProductTag tag;
    tag.id = id;
    tag.code = QString::fromUtf8(code);
    if (*name)
        tag.name = QString::fromUtf8(name);
    return tag;
}

// Builds the same content for both registrations; openMulti decides whether the selector's overlay
// opens or the tag field receives text, and how much space is left between the two.
QWidget *choosersPage(QWidget *parent, bool openMulti)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(10);
    const QList<Family> families = {{1, "Fruits"},
                                    {2, "Légumes"},
                                    {3, "Marée"},
                                    {4, "Boucherie"},
                                    {5, "Crèmerie"},
                                    {6, "Épicerie"},
                                    {7, "Boissons"}};

    layout->addWidget(
        new QLabel(QStringLiteral("ZavoMultiSelect — nothing chosen / five chosen"), page));
    auto *row = new QWidget(page);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    FamilySelect::Params empty;
    empty.label = tx("Product family", "Famille article");
    empty.items = families;
    empty.itemLabel = [](const Family &f) { return f.data; };
    auto *none = new FamilySelect(empty, row);
    none->setMinimumWidth(420);
    rowLayout->addWidget(none, 0, Qt::AlignTop);
    // Copies the label, items and itemLabel, so the two selectors differ only in their selection
    // and onChanged.
    FamilySelect::Params five = empty;
    five.selectedItems = {families[0], families[2], families[1], families[4], families[6]};
    // The callback needs the selector, which does not exist until its Params have gone to the
    // constructor. The holder breaks this circle: it starts null, is filled right after
    // construction, and the null test covers a call made in between. tagSelf below works the same
    // way.
    FamilySelect **self = new FamilySelect *(nullptr);
    five.onChanged = [self](const QList<Family> &next) {
        if (*self)
            (*self)->setSelectedItems(next);
    };
    auto *chosen = new FamilySelect(five, row);
    *self = chosen;
    chosen->setMinimumWidth(420);
    rowLayout->addWidget(chosen, 0, Qt::AlignTop);
    rowLayout->addStretch();
    layout->addWidget(row);

    // More room is left when the overlay is going to be opened, which moves the tag field further
    // down.
    layout->addSpacing(openMulti ? 330 : 20);
    layout->addWidget(
        new QLabel(QStringLiteral(
                       "ZavoTagAutocomplete — attached tags as chips, suggestions while typing"),
                   page));
    ZavoTagAutocomplete::Params tags;
    tags.availableTags = {demoTag(1, "BIO", "Biologique"),
                          demoTag(2, "FRAIS", "Produit frais"),
                          demoTag(3, "ETE", "Été"),
                          demoTag(4, "LOCAL", ""),
                          demoTag(5, "FRANCE", "Origine France")};
    // Picks BIO, which has a name, and LOCAL, which has none, so both kinds of tag appear as
    // chips.
    tags.selectedTags = {tags.availableTags[0], tags.availableTags[3]};
    tags.placeholder = tx("Search or create a tag...", "Associer un tag");
    tags.emptyText = tx("No tag", "Aucun tag");
    auto **tagSelf = new ZavoTagAutocomplete *(nullptr);
    tags.onChanged = [tagSelf](const QList<ProductTag> &next) {
        if (*tagSelf)
            (*tagSelf)->setSelectedTags(next);
    };
    // Answers after 600 ms with a tag whose code is the typed text in capitals: vrac becomes VRAC.
    // The name stays unset and the id is 100 each time. The lambda holds the promise, since
    // destroying it unfinished would cancel the future.
    tags.onCreate = [](const QString &text) {
        auto promise = std::make_shared<QPromise<std::optional<ProductTag>>>();
        promise->start();
        QTimer::singleShot(600, qApp, [promise, text] {
            ProductTag made = demoTag(100, "", "");
            made.code = text.toUpper();
            promise->addResult(std::optional<ProductTag>(made));
            promise->finish();
        });
        return promise->future();
    };
    auto *tagField = new ZavoTagAutocomplete(tags, page);
    *tagSelf = tagField;
    tagField->setFixedSize(520, 200);
    layout->addWidget(tagField);
    layout->addStretch();

    // The pointers are captured by copy, as the locals are gone when the timer fires; with page as
    // context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(150, page, [=] {
        if (openMulti) {
            chosen->openOverlay();
        } else {
            // Without a window manager nothing activates the window for us.
            tagField->window()->activateWindow();
            tagField->field()->lineEdit()->setFocus();
            // Set last, with the focus already requested for the field. Apart from case, fr begins
            // two codes, FRAIS and FRANCE, and neither tag is attached yet.
            tagField->field()->lineEdit()->setText(QStringLiteral("fr"));
        }
    });
    return page;
}

} // namespace

ZAVO_GALLERY_PAGE(value_list_multi_select, "choosers-multi-select")
{
    return choosersPage(parent, true);
}

ZAVO_GALLERY_PAGE(value_list_tags, "choosers-tags")
{
    return choosersPage(parent, false);
}

} // namespace zavo::gallery

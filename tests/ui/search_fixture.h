/*
 * Sets up what the search box tests share: sample fields, an active window, the filter map and a
 * record of each signal of interest. SetUp makes the window and the map but no box, so a test can
 * first change the map or the locale and then call makeBox. The box writes into the same map that
 * value() reads. Keys go straight to the box's line edit, and settle() carries out the work that
 * the box puts off.
 */
#pragma once

// A shown window holding a search box (with five filter fields of every kind)
// and a plain line edit to move the focus to. Records what the box tells the list.
#include "components/data_list/search/search_dropdown.h"
#include "components/data_list/search/selected_item_button.h"
#include "components/data_list/search/zavo_data_list_search_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {

// The only sample field with listed values. Tests rely on their order, Q, C, F, when they count
// arrow keys.
inline SearchFilterField statusField()
{
    return {QStringLiteral("status"),
            QStringLiteral("Statut"),
            {{QStringLiteral("Q"), QStringLiteral("Devis")},
             {QStringLiteral("C"), QStringLiteral("Commande")},
             {QStringLiteral("F"), QStringLiteral("Facture")}}};
}
inline SearchFilterField supplierField()
{
    SearchFilterField field{QStringLiteral("supplier_code"), QStringLiteral("Fournisseur")};
    // Lets several chips of this field stand side by side, with their texts collected in a list.
    field.multiField = true;
    return field;
}
inline SearchFilterField paidField()
{
    return {QStringLiteral("paid"), QStringLiteral("Payé"), {}, SearchFilterFieldTypeEnum::boolean};
}
inline SearchFilterField totalField()
{
    return {QStringLiteral("total_min"),
            QStringLiteral("Total HT min"),
            {},
            SearchFilterFieldTypeEnum::number};
}
inline SearchFilterField dateField()
{
    return {QStringLiteral("invoice_date_from"),
            QStringLiteral("Date de facture"),
            {},
            SearchFilterFieldTypeEnum::date};
}
inline QList<SearchFilterField> allFields()
{
    // The order matters: tests find fields by index, with 0 for "Statut" and 1 for "Fournisseur".
    return {statusField(), supplierField(), paidField(), totalField(), dateField()};
}

// A window that sees the keys its children leave unhandled.
class KeyRecordingWindow : public QWidget
{
public:
    QList<int> unhandledKeys;

protected:
    // Neither ignores the event nor calls the base class, so a key that arrives here goes no
    // further up.
    void keyPressEvent(QKeyEvent *event) override { unhandledKeys.append(event->key()); }
};

class SearchBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<KeyRecordingWindow>();
        window->resize(1280, 800);
        layout = new QVBoxLayout(window.get());
        filters = std::make_shared<QVariantMap>(QVariantMap{{QStringLiteral("_Take"), 20}});
        other = new QLineEdit(window.get());
        layout->addWidget(other);
        window->show();
        // Qt gives the keyboard focus only within the active window, and the focus checks would
        // fail without it.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Deletes the box, the layout and the other line edit with their window, while the members
    // that the signal handlers write to still exist.
    void TearDown() override { window.reset(); }

    ZavoDataListSearchBox *makeBox(QList<SearchFilterField> fields = allFields())
    {
        box = new ZavoDataListSearchBox(filters, std::move(fields), window.get());
        // Puts the box above the plain line edit, so that a press of Tab can lead from one to the
        // other.
        layout->insertWidget(0, box);
        QObject::connect(box,
                         &ZavoDataListSearchBox::filterChanged,
                         [this](const SearchFilter &chip, bool added) {
                             announced.append({chip, added});
                         });
        QObject::connect(box, &ZavoDataListSearchBox::searchApplied, [this](const QString &text) {
            applied.append(text);
        });
        QObject::connect(box,
                         &ZavoDataListSearchBox::searchQueryChanged,
                         [this](const QString &text) { queries.append(text); });
        QObject::connect(box, &ZavoDataListSearchBox::escapePressed, [this] { ++escapes; });
        QObject::connect(box, &ZavoDataListSearchBox::firstRowRequested, [this] {
            ++firstRowRequests;
        });
        QObject::connect(box, &ZavoDataListSearchBox::searchFocusLost, [this] { ++focusLosses; });
        box->show();
        box->focusSearch();
        settle();
        return box;
    }

    // Runs the after-frame steps and deferred deletions.
    static void settle()
    {
        // One round may post new work, hence three. Deferred deletions are sent explicitly because
        // processEvents() alone does not carry them out here, outside a running event loop.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void type(const QString &text) { QTest::keyClicks(box->lineEdit(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(box->lineEdit(), k, modifiers);
    }
    // Part of the display name is enough, as Return takes the first match. A date field opens its
    // picker instead of waiting for a value.
    void pickField(const QString &displayName)
    {
        box->startFieldPicking();
        type(displayName);
        key(Qt::Key_Return);
    }

    QStringList chipLabels() const
    {
        QStringList labels;
        for (SelectedItemButton *chip : box->chipButtons())
            labels.append(chip->label());
        return labels;
    }
    // A missing key gives an invalid QVariant, which reads as "", 0 or an empty list. Use
    // filters->contains() to tell it from an empty value.
    QVariant value(const QString &key) const { return filters->value(key); }

    std::unique_ptr<KeyRecordingWindow> window;
    QVBoxLayout *layout = nullptr;
    QLineEdit *other = nullptr;
    ZavoFilterMap filters;
    ZavoDataListSearchBox *box = nullptr;
    // The flag is true for an addition and false for a removal.
    QList<std::pair<SearchFilter, bool>> announced;
    QStringList applied;
    QStringList queries;
    int escapes = 0;
    int firstRowRequests = 0;
    int focusLosses = 0;
};

} // namespace zavo::test

// A name holding "&" put on a button of the kit is shown as typed and gives
// the button no Alt shortcut.
#include "dialog_fixture.h"
#include "mnemonic_text.h"

#include "components/small/zavo_segmented_choice.h"
#include "helpers/dialog_helper.h"
#include "pages/product/product_detail_view/eu_nomenclature_picker_modal.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPushButton>
#include <QSignalSpy>

namespace zavo::test {
namespace {

// The character after "&" is the one Qt would take as the Alt key: a space, or the M of "M&M". Qt
// draws "&&" as a single "&", so the last name checks that a doubled one typed by the user isn't
// shrunk.
const QStringList kNames{QStringLiteral("Dupont & Fils"), QStringLiteral("Fruits & Légumes"),
                         QStringLiteral("M&M Primeurs"), QStringLiteral("Dupont && Fils")};

class MnemonicLabels : public DialogWindowTest
{
protected:
    // Alt with the key the label's "&" would have named presses nothing (a
    // shortcut would hold the button down at once, for its click to come).
    static void expectAltKeyPressesNothing(QAbstractButton *button, const QString &name)
    {
        // The name must hold an "&" with a character after it. "M&M Primeurs" gives the key M; the
        // upper case is needed because Qt's letter keys have the codes of capitals.
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        const qsizetype mark = name.indexOf(QLatin1Char('&'));
        const QChar key = name.at(mark + 1).toUpper();
        // Sent to the window, not to the button, because a shortcut answers wherever the focus is.
        QTest::keyClick(button->window(), Qt::Key(key.unicode()), Qt::AltModifier);
        EXPECT_FALSE(button->isDown()) << name.toStdString();
        EXPECT_EQ(clicks.size(), 0) << name.toStdString();
        // Lets the button up even after a failed check, so it doesn't stay pressed for what
        // follows.
        button->setDown(false);
    }
};

TEST_F(MnemonicLabels, TheApplicationsButtonShowsTheNameAsTypedAndMakesNoShortcut)
{
    for (const QString &name : kNames) {
        // The name can come in by the constructor or by setText, and both ways have to keep the
        // "&" from becoming a shortcut.
        auto *built = new ZavoElevatedButton(name, window.get());
        auto *renamed = new ZavoElevatedButton(QStringLiteral("Client"), window.get());
        renamed->setText(name);
        for (ZavoElevatedButton *button : {built, renamed}) {
            // Qt doesn't fire a hidden widget's shortcut, so the key check would prove nothing on
            // a button that isn't shown.
            button->show();
            EXPECT_EQ(button->text(), name);
            EXPECT_TRUE(button->shortcut().isEmpty()) << name.toStdString();
            expectAltKeyPressesNothing(button, name);
        }
        delete built;
        delete renamed;
    }
}

TEST_F(MnemonicLabels, ASegmentAndADialogButtonShowTheNameAsTypedAndMakeNoShortcut)
{
    auto *choice = new ZavoSegmentedChoice(window.get());
    QList<ZavoSegmentedChoice::Segment> segments;
    for (const QString &name : kNames)
        segments.append({name, name});
    choice->setSegments(segments);
    choice->show();
    const QList<QPushButton *> shown = choice->findChildren<QPushButton *>();
    // The buttons are matched to the names by position below, so the counts must agree first.
    ASSERT_EQ(shown.size(), kNames.size());
    for (qsizetype i = 0; i < kNames.size(); ++i) {
        // Compared as it is drawn, because a QPushButton's own text may hold a doubled "&" where
        // one is shown.
        EXPECT_EQ(drawnWithMnemonics(shown.at(i)->text()).toStdString(), kNames.at(i).toStdString());
        EXPECT_TRUE(shown.at(i)->shortcut().isEmpty()) << kNames.at(i).toStdString();
        expectAltKeyPressesNothing(shown.at(i), kNames.at(i));
    }

    ConfirmOptions options;
    options.confirmText = QStringLiteral("Supprimer Dupont & Fils");
    options.cancelText = QStringLiteral("Garder Fruits & Légumes");
    auto answer = DialogHelper::confirm(first, QStringLiteral("Supprimer le client ?"),
                                        QStringLiteral("Client"), options);
    ModalLayer *layer = top();
    ASSERT_NE(layer, nullptr);
    for (const QString &label : {*options.confirmText, *options.cancelText}) {
        // Found by its drawn text; a null here means that no button shows the label as typed.
        QPushButton *button = nullptr;
        for (QPushButton *each : layer->findChildren<QPushButton *>())
            if (drawnWithMnemonics(each->text()) == label)
                button = each;
        ASSERT_NE(button, nullptr) << label.toStdString();
        EXPECT_TRUE(button->shortcut().isEmpty()) << label.toStdString();
        expectAltKeyPressesNothing(button, label);
    }
    // The dialog still waits for its answer: none of the Alt keys confirmed or cancelled it.
    EXPECT_FALSE(answer.isFinished());
}

TEST_F(MnemonicLabels, TheNomenclaturesBreadcrumbShowsAChapterAsTypedAndMakesNoShortcut)
{
    // The chapter needs a child to be opened, and the breadcrumb shows only what has been opened.
    EuNomenclatureNode leaf{2, QStringLiteral("0701"), QStringLiteral("Pommes de terre"), {}, {}};
    EuNomenclatureNode chapter{1, QString(), QStringLiteral("Fruits & Légumes"), {}, {leaf}};
    auto *picker = new EuNomenclaturePickerModal({chapter}, std::nullopt, window.get());
    picker->QWidget::show();
    picker->activateRow(0, false);
    // Without a step in the path there would be no crumb to look for, so this is checked first.
    ASSERT_EQ(picker->browsePath().size(), 1);
    QPushButton *crumb = nullptr;
    for (QPushButton *each : picker->findChildren<QPushButton *>())
        if (drawnWithMnemonics(each->text()) == chapter.label)
            crumb = each;
    ASSERT_NE(crumb, nullptr) << "no crumb shows " << chapter.label.toStdString();
    EXPECT_TRUE(crumb->shortcut().isEmpty());
}

} // namespace
} // namespace zavo::test

// A name holding "&" put on a button of the kit is shown as typed and gives
// the button no Alt shortcut.
#include "dialog_fixture.h"

#include "components/small/zavo_segmented_choice.h"
#include "helpers/dialog_helper.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPushButton>
#include <QSignalSpy>

namespace zavo::test {
namespace {

// What the style draws of a label it reads mnemonics in: "&&" as "&", an
// "&" before another character as nothing.
QString drawnWithMnemonics(const QString &label)
{
    QString shown;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        shown += label.at(i);
    }
    return shown;
}

const QStringList kNames{QStringLiteral("Dupont & Fils"), QStringLiteral("Fruits & Légumes"),
                         QStringLiteral("M&M Primeurs"), QStringLiteral("Dupont && Fils")};

class MnemonicLabels : public DialogWindowTest
{
protected:
    // Alt with the key the label's "&" would have named presses nothing (a
    // shortcut would hold the button down at once, for its click to come).
    static void expectAltKeyPressesNothing(QAbstractButton *button, const QString &name)
    {
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        const qsizetype mark = name.indexOf(QLatin1Char('&'));
        const QChar key = name.at(mark + 1).toUpper();
        QTest::keyClick(button->window(), Qt::Key(key.unicode()), Qt::AltModifier);
        EXPECT_FALSE(button->isDown()) << name.toStdString();
        EXPECT_EQ(clicks.size(), 0) << name.toStdString();
        button->setDown(false);
    }
};

TEST_F(MnemonicLabels, TheApplicationsButtonShowsTheNameAsTypedAndMakesNoShortcut)
{
    for (const QString &name : kNames) {
        auto *built = new ZavoElevatedButton(name, window.get());
        auto *renamed = new ZavoElevatedButton(QStringLiteral("Client"), window.get());
        renamed->setText(name);
        for (ZavoElevatedButton *button : {built, renamed}) {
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
    ASSERT_EQ(shown.size(), kNames.size());
    for (qsizetype i = 0; i < kNames.size(); ++i) {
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
        QPushButton *button = nullptr;
        for (QPushButton *each : layer->findChildren<QPushButton *>())
            if (drawnWithMnemonics(each->text()) == label)
                button = each;
        ASSERT_NE(button, nullptr) << label.toStdString();
        EXPECT_TRUE(button->shortcut().isEmpty()) << label.toStdString();
        expectAltKeyPressesNothing(button, label);
    }
    EXPECT_FALSE(answer.isFinished());
}

} // namespace
} // namespace zavo::test

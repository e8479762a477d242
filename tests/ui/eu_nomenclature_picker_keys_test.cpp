// The EU nomenclature picker walked by the keys and by double clicks: Enter
// on a chapter's row opens it, as a click does, the next row then current
// for Down and Enter; Enter on a code takes it, as a double click does. A
// double click on a chapter opens that chapter once and takes no code of the
// level it opens.
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "pages/product/product_detail_view/eu_nomenclature_picker_modal.h"

#include <QListWidget>
#include <QMouseEvent>

namespace zavo::test {
namespace {

EuNomenclatureNode nomenclatureNode(qint64 id,
                                    const char *code,
                                    const char *label,
                                    QList<EuNomenclatureNode> children = {})
{
    return {id, QLatin1String(code), QString::fromUtf8(label), {}, std::move(children)};
}

// Chapter 07 holds a code of its own first, then heading 0701 and its two codes.
QList<EuNomenclatureNode> nomenclatureTree()
{
    const EuNomenclatureNode potatoes
        = nomenclatureNode(2,
                           "0701",
                           "Pommes de terre",
                           {nomenclatureNode(3, "07011000", "De semence"),
                            nomenclatureNode(4, "07019010", "Pour la fabrication de fécule")});
    return {nomenclatureNode(1,
                             "07",
                             "Légumes",
                             {nomenclatureNode(5, "07020000", "Tomates"), potatoes}),
            nomenclatureNode(6, "08", "Fruits", {nomenclatureNode(7, "08011100", "Noix de coco")})};
}

class EuNomenclaturePickerKeys : public DialogWindowTest
{
protected:
    EuNomenclaturePickerModal *open()
    {
        EuNomenclaturePickerModal::show(window.get(), nomenclatureTree(), std::nullopt)
            .then([this](std::optional<EuNomenclaturePath> path) {
                taken = path && !path->nodes.isEmpty() ? path->nodes.last().code
                                                       : QStringLiteral("none");
            });
        QApplication::processEvents();
        return window->findChild<EuNomenclaturePickerModal *>();
    }
    // A double click as the window system hands it: a click, then a press
    // that comes as a double click, then its release.
    static void doubleClickRow(EuNomenclaturePickerModal *picker, int row)
    {
        QWidget *viewport = picker->rows()->viewport();
        const QPoint at = picker->rows()->visualItemRect(picker->rows()->item(row)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick,
                          at,
                          viewport->mapToGlobal(at),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    QString codes(const QList<EuNomenclatureNode> &path) const
    {
        QStringList out;
        for (const EuNomenclatureNode &each : path)
            out << each.code;
        return out.join(QLatin1Char('/'));
    }

    std::optional<QString> taken;
};

TEST_F(EuNomenclaturePickerKeys, EnterOnAChapterOpensItAndEnterOnACodeTakesIt)
{
    EuNomenclaturePickerModal *picker = open();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(focus(), picker->searchField()->lineEdit());
    press(Qt::Key_Down);
    ASSERT_EQ(focus(), picker->rows());
    press(Qt::Key_Return);
    EXPECT_EQ(codes(picker->browsePath()).toStdString(), "07");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(codes(picker->browsePath()).toStdString(), "07/0701");
    EXPECT_FALSE(taken.has_value());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(taken.value_or(QString()).toStdString(), "07019010");
    EXPECT_EQ(top(), nullptr);
}

TEST_F(EuNomenclaturePickerKeys, ADoubleClickOnAChapterOpensItOnceAndTakesNoCode)
{
    EuNomenclaturePickerModal *picker = open();
    ASSERT_NE(picker, nullptr);
    // Under the pointer once 07 is open: its code 07020000 on the first row.
    doubleClickRow(picker, 0);
    ASSERT_FALSE(taken.has_value()) << "took " << taken->toStdString();
    EXPECT_EQ(codes(picker->browsePath()).toStdString(), "07");
    // A double click on a code of the level shown takes it.
    doubleClickRow(picker, 0);
    EXPECT_EQ(taken.value_or(QString()).toStdString(), "07020000");
    EXPECT_EQ(top(), nullptr);
}

} // namespace
} // namespace zavo::test

// Names, messages and file names the server sends are drawn as their own
// characters: one that looks like markup brings in no picture, link or
// styling, wherever the kit shows it.
#include "components/cards/delivery_address_card_widget.h"
#include "components/files/attachment_row.h"
#include "components/toast.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "theme/zavo_theme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolTip>

namespace zavo::test {
namespace {

const QString kHostile = QStringLiteral(
    "<img src=\"/etc/hostname\"><a href=\"https://example.invalid/\">Facture</a> <b>payée</b>");

// Whether `label` draws each character of its text: as markup it would draw
// far fewer of them, on one line or wrapped.
bool drawsEveryCharacter(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    if (!label->wordWrap())
        return label->sizeHint().width() >= metrics.size(0, text).width() - 2;
    const int width = label->width();
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    return label->heightForWidth(width) >= wrapped.height() - 2;
}

// The labels of `widget`, itself included, that hold `text` and draw it as markup.
std::vector<std::string> labelsDrawingMarkup(QWidget *widget, const QString &text)
{
    std::vector<std::string> drawn;
    QList<QLabel *> labels = widget->findChildren<QLabel *>();
    if (auto *itself = qobject_cast<QLabel *>(widget))
        labels.prepend(itself);
    for (const QLabel *label : labels) {
        if (!label->text().contains(text))
            continue;
        const bool asWritten = label->textFormat() == Qt::PlainText
                               || (label->textFormat() == Qt::AutoText
                                   && !Qt::mightBeRichText(label->text()));
        if (!asWritten || !drawsEveryCharacter(label))
            drawn.push_back(label->objectName().toStdString() + " \"" + label->text().toStdString()
                            + "\" format " + std::to_string(int(label->textFormat())));
    }
    return drawn;
}

class ServerTextShownAsWritten : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        DialogWindowTest::SetUp();
    }

    // `widget` shown in the window, as a page shows it.
    template<class T>
    T *shown(T *widget)
    {
        widget->setParent(window.get());
        widget->show();
        QApplication::processEvents();
        return widget;
    }
};

TEST_F(ServerTextShownAsWritten, AServerMessageInAToast)
{
    DialogHelper::showNotification(first, kHostile, ToastKind::error, kHostile);
    QApplication::processEvents();
    ToastHost *host = ToastHost::existing(first);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->toasts().size(), 1);
    EXPECT_EQ(labelsDrawingMarkup(host->toasts().first(), kHostile), std::vector<std::string>());
}

TEST_F(ServerTextShownAsWritten, AFileNameAndCategoryInAnAttachmentRow)
{
    FileInformation file;
    file.id = 7;
    file.filename = kHostile;
    file.fileCategory = kHostile;
    file.contentType = QStringLiteral("application/pdf");
    auto *row = shown(new AttachmentRow(file,
                                        {},
                                        QtFuture::makeReadyFuture(std::optional<QString>())));
    EXPECT_EQ(labelsDrawingMarkup(row, kHostile), std::vector<std::string>());
}

TEST_F(ServerTextShownAsWritten, ACustomerAddressOnItsCard)
{
    CustomerAddress address;
    address.name = kHostile;
    address.address1 = kHostile;
    address.city = kHostile;
    auto *card = shown(new DeliveryAddressCardWidget(QStringLiteral("A"), address, {}, {}));
    EXPECT_EQ(labelsDrawingMarkup(card, kHostile), std::vector<std::string>());
}

TEST_F(ServerTextShownAsWritten, AServerTextInATooltip)
{
    first->setToolTip(kHostile);
    QToolTip::showText(first->mapToGlobal(QPoint(4, 4)), first->toolTip(), first);
    QApplication::processEvents();
    QLabel *tip = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label"))
            tip = qobject_cast<QLabel *>(top);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(labelsDrawingMarkup(tip, kHostile), std::vector<std::string>());
    QToolTip::hideText();
}

// A label the program fills with markup of its own still draws it.
TEST_F(ServerTextShownAsWritten, ALabelThatAsksForRichTextKeepsIt)
{
    auto *label = new QLabel(QStringLiteral("<b>%1</b>").arg(kHostile.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    shown(label);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_LT(label->sizeHint().width(),
              QFontMetrics(label->font()).horizontalAdvance(label->text()));
}

} // namespace
} // namespace zavo::test

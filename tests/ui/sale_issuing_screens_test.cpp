// The options column of the issuing screens and the sale line columns of
// pieces and weight.
#include "components/data_list/columns/sale_detail_columns.h"
#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "dialog_fixture.h"
#include "models/document/document.h"
#include "pages/common/batch_printer_choice.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "theme/components/zavo_elevated_button.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QRadioButton>

namespace zavo::test {
namespace {

using Print = IssuingRunOptions::Print;
using Pdf = IssuingRunOptions::Pdf;

class IssuingOptionsPanelTest : public DialogWindowTest
{
protected:
    // The window is the parent and therefore owns the panel, so tests never delete it and may
    // create several. It is sized and shown because the tests send it mouse clicks.
    IssuingOptionsPanel *panel()
    {
        IssuingOptionsTexts texts;
        texts.sendCheckbox = "Envoyer";
        texts.noSender = "Aucune adresse";
        auto *made = new IssuingOptionsPanel(texts, window.get());
        made->setGeometry(0, 0, 600, 700);
        made->show();
        return made;
    }
    static Document withSender(const QString &address)
    {
        Document document;
        // The mail part has to hold a value before the next line can write the address through it.
        document.mail = MailBaseNoSettings{};
        document.mail->mail = address;
        return document;
    }
};

TEST_F(IssuingOptionsPanelTest, WithoutSenderMailIsOffAndTheOtherOptionsStay)
{
    // No document at all and an address made only of spaces must behave alike: a blank address
    // does not count as a sender.
    for (const std::optional<Document> &document : {std::optional<Document>(), std::optional(withSender("   "))}) {
        IssuingOptionsPanel *options = panel();
        options->setDocument(document);
        EXPECT_FALSE(options->sendMail());
        EXPECT_FALSE(options->mailBox()->isEnabled());
        // isVisibleTo asks whether the widget would show if the panel did, so the result does not
        // depend on the state of the window.
        EXPECT_TRUE(options->findChild<ZavoBanner *>("issuingNoSender")->isVisibleTo(options));
        EXPECT_FALSE(options->senderBox()->isVisibleTo(options));
        EXPECT_EQ(options->printOption(), Print::printUnique);
        EXPECT_EQ(options->pdfOption(), Pdf::noPdf);
    }
}

TEST_F(IssuingOptionsPanelTest, UntickingMailTurnsTheRecipientlessOptionsIntoAllAndTickingKeepsThem)
{
    IssuingOptionsPanel *options = panel();
    options->setDocument(withSender("bl@maree.fr"));
    EXPECT_TRUE(options->sendMail());
    EXPECT_EQ(options->senderBox()->message(), "Sender email: bl@maree.fr");
    // The PDF choice starts at noPdf, which unticking mail would leave alone, so it is moved to
    // pdfNoEmail first. The print choice already starts at printUnique and needs no such step.
    options->pdfRadio(Pdf::pdfNoEmail)->click();
    ASSERT_EQ(options->pdfOption(), Pdf::pdfNoEmail);

    // A click on the box itself, so the widening is tested along the path a user takes and not
    // through a setter.
    QTest::mouseClick(options->mailBox(), Qt::LeftButton);
    EXPECT_FALSE(options->sendMail());
    EXPECT_EQ(options->printOption(), Print::printAll);
    EXPECT_EQ(options->pdfOption(), Pdf::pdfAll);
    QTest::mouseClick(options->mailBox(), Qt::LeftButton);
    EXPECT_TRUE(options->sendMail());
    EXPECT_EQ(options->printOption(), Print::printAll) << "ticking again restores nothing";
    EXPECT_EQ(options->pdfOption(), Pdf::pdfAll);
}

TEST_F(IssuingOptionsPanelTest, NoPrintGreysThePrinterAndLocksItsButtonButKeepsThePrinter)
{
    // The picker is static and so shared by every panel; it is put back to null at the end to keep
    // it out of later tests. Its future is already finished, which lets the printer be read right
    // after the click.
    IssuingOptionsPanel::setPrinterPicker([](QWidget *, const QString &) {
        return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
    });
    IssuingOptionsPanel *options = panel();
    options->choosePrinterButton()->click();
    ASSERT_EQ(options->printer(), std::optional<QString>("Fichier A4"));
    options->printRadio(Print::noPrint)->click();
    EXPECT_FALSE(options->choosePrinterButton()->isEnabled());
    // The cast is unchecked: it holds as long as the label's effect is an opacity effect.
    auto *fade = static_cast<QGraphicsOpacityEffect *>(options->printerName()->graphicsEffect());
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.38);
    // The printer is still reported under noPrint, so code that reads these options must look at
    // the print choice, not at whether a printer is present.
    EXPECT_EQ(options->options().printer, std::optional<QString>("Fichier A4"));
    // A picker that gives nothing up keeps the printer.
    IssuingOptionsPanel::setPrinterPicker([](QWidget *, const QString &) {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    });
    // Called directly because the button is disabled under noPrint and a click would do nothing.
    // The empty result stands for a dismissed picker and must not erase the earlier choice.
    options->selectPrinter();
    EXPECT_EQ(options->printer(), std::optional<QString>("Fichier A4"));
    IssuingOptionsPanel::setPrinterPicker(nullptr);
}

TEST_F(IssuingOptionsPanelTest, APrefixRenamesEveryWidgetAndThePrinterComesFromTheBatchPicker)
{
    // Every batch screen picks its printer through one picker.
    setBatchPrinterPicker([](QWidget *, const QString &) {
        return QtFuture::makeReadyFuture(std::optional<QString>("Etiquettes"));
    });
    IssuingOptionsPanel *options = panel();
    // Applied after construction, so the widgets that already exist have to be renamed, not just
    // those created later.
    options->setObjectNamePrefix("supplyNote");
    for (const char *name : {"supplyNoteSender", "supplyNoteNoSender", "supplyNoteSendMail",
                             "supplyNotePrint0", "supplyNotePrint2", "supplyNotePdf1",
                             "supplyNotePrinterName", "supplyNoteChoosePrinter"})
        EXPECT_NE(options->findChild<QWidget *>(name), nullptr) << name;
    // The former name must be gone, or a lookup by it would still reach this panel.
    EXPECT_EQ(options->findChild<QWidget *>("issuingPrint0"), nullptr);

    options->findChild<ZavoElevatedButton *>("supplyNoteChoosePrinter")->click();
    EXPECT_EQ(options->printer(), std::optional<QString>("Etiquettes"));
    EXPECT_EQ(options->printerName()->text(), "Etiquettes");
    setBatchPrinterPicker(nullptr);
}

TEST_F(IssuingOptionsPanelTest, TheExtraBoxesAreBuiltOnlyWithATextAndFollowTheirCard)
{
    // panel() gives no text for the extra boxes, so the accessor returns null; callers have to
    // check it before using the box.
    EXPECT_EQ(panel()->mailExtraBox(), nullptr);

    IssuingOptionsTexts texts;
    texts.mailExtra = "Joindre";
    texts.printExtra = "Imprimer avec";
    texts.pdfExtra = "Générer avec";
    auto *options = new IssuingOptionsPanel(texts, window.get());
    options->setGeometry(0, 0, 600, 800);
    options->show();
    options->setDocument(withSender("fact@maree.fr"));
    EXPECT_TRUE(options->mailExtra()) << "follows the sender";
    EXPECT_TRUE(options->mailExtraBox()->isEnabled());
    EXPECT_TRUE(options->printExtraBox()->isEnabled()) << "printing by default";
    EXPECT_FALSE(options->pdfExtraBox()->isEnabled()) << "no PDF by default";

    // Turning mail off disables the extra box but leaves its tick, so mailExtra() can be true
    // while nothing is sent. It has to be read together with sendMail().
    options->setSendMail(false);
    EXPECT_FALSE(options->mailExtraBox()->isEnabled());
    EXPECT_TRUE(options->mailExtra()) << "the choice is kept for later";
    options->printRadio(Print::noPrint)->click();
    EXPECT_FALSE(options->printExtraBox()->isEnabled());
    options->pdfRadio(Pdf::pdfAll)->click();
    ASSERT_TRUE(options->pdfExtraBox()->isEnabled());
    QTest::mouseClick(options->pdfExtraBox(), Qt::LeftButton);
    EXPECT_TRUE(options->pdfExtra());

    // The box was enabled by pdfAll just above, so only the busy state can explain its being
    // disabled here.
    options->setBusy(true);
    EXPECT_FALSE(options->pdfExtraBox()->isEnabled()) << "locked during a run";

    // Losing the sender goes further than unticking mail: the extra choice itself now reads false,
    // where it was kept before.
    options->setDocument(std::nullopt);
    EXPECT_FALSE(options->mailExtra());
    EXPECT_FALSE(options->mailExtraBox()->isEnabled());
}

TEST(IssuingOptionsTexts, TheDocumentWordingReadsWholeInBothLanguages)
{
    // A default-constructed QLocale takes the current default. QLocale::setDefault affects the
    // whole process, so this copy is put back at the end for the tests that follow.
    const QLocale before;
    struct Case
    {
        QLocale::Language language;
        QStringList texts; // send, print 0-2, PDF 1-2
    };
    const Case cases[] = {
        {QLocale::English,
         {"Send supply notes by email automatically",
          "Do not print supply notes",
          "Print only supply notes without an email recipient",
          "Print all supply notes",
          "Generate PDFs only for supply notes without an email recipient",
          "Generate PDFs for all supply notes"}},
        {QLocale::French,
         {"Envoyer les bons d'apports par email automatiquement",
          "Ne pas imprimer les bons d'apports",
          "Imprimer uniquement les bons d'apports sans destinataire email",
          "Imprimer tous les bons d'apports",
          "Générer uniquement les PDF des bons d'apports sans destinataire email",
          "Générer les PDF de tous les bons d'apports"}},
    };
    for (const Case &c : cases) {
        // Must come before forDocuments, which receives the wording for both languages and picks
        // one from the default locale when called.
        QLocale::setDefault(QLocale(c.language));
        const auto texts = IssuingOptionsTexts::forDocuments("supply notes", "bons d'apports");
        EXPECT_EQ(QStringList({texts.sendCheckbox,
                               texts.printOptions[0],
                               texts.printOptions[1],
                               texts.printOptions[2],
                               texts.pdfOptions[1],
                               texts.pdfOptions[2]}),
                  c.texts);
        EXPECT_TRUE(texts.pdfOptions[0].isEmpty()) << "the panel's own wording";
        EXPECT_TRUE(texts.mailExtra.isEmpty() && texts.printExtra.isEmpty()
                    && texts.pdfExtra.isEmpty());
    }
    QLocale::setDefault(before);
}

TEST(SaleLineQuantityColumns, PiecesAndWeightUseTheirOwnDecimals)
{
    SaleDetail line;
    line.status = "C";
    line.unit = 12;
    line.unitDecimal = 0;
    line.weight = 3.25;
    line.weightDecimal = 3;
    // The box quantity and its single decimal are there to be ignored: a column reading the wrong
    // pair of fields would show 2.0.
    line.box = 2;
    line.boxDecimal = 1;
    const SelectionItem<SaleDetail> row{line, false};
    EXPECT_EQ(SaleDetailColumns::unit(nullptr).cellBuilder(nullptr, row).text, "12");
    EXPECT_EQ(SaleDetailColumns::weight(nullptr).cellBuilder(nullptr, row).text, "3.250");
    // Without a number of decimals both columns fall back to three. Only the pieces reveal it,
    // going from "12" to "12.000"; the weight already had three and reads "3.250" both times.
    line.unitDecimal.reset();
    line.weightDecimal.reset();
    const SelectionItem<SaleDetail> bare{line, false};
    EXPECT_EQ(SaleDetailColumns::unit(nullptr).cellBuilder(nullptr, bare).text, "12.000");
    EXPECT_EQ(SaleDetailColumns::weight(nullptr).cellBuilder(nullptr, bare).text, "3.250");
}

} // namespace
} // namespace zavo::test

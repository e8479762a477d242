// The pieces of the supplier-invoice drop: the file drop zone (what it keeps,
// refuses and hands on), the status labels, the analysis cell's outdated
// note, and the mapping rules that decide what is offered and sent.
#include "components/data_list/columns/ai_analysis_card.h"
#include "components/data_list/columns/ai_analysis_cell.h"
#include "components/data_list/columns/ai_purchase_invoice_columns.h"
#include "components/files/zavo_file_drop_zone.h"
#include "components/toast.h"
#include "dialog_fixture.h"
#include "helpers/ai_purchase_invoice_status_helper.h"
#include "pages/arrival/arrival_invoice_mapping_rules.h"

#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

using namespace zavo;

namespace {

// Sets the default locale for one scope. That locale is shared by the whole process, so it has to
// be put back even when a failed assertion leaves the test early, which the destructor ensures.
class LocaleGuard
{
public:
    explicit LocaleGuard(QLocale::Language language)
    {
        QLocale::setDefault(QLocale(language));
    }
    ~LocaleGuard() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale takes the default in force at that moment. Members are
    // initialised before the constructor's body runs, so this holds the locale from before
    // setDefault().
    QLocale m_previous;
};

// Puts a zone that accepts only "pdf" into the window and records what it hands on. The callback
// returns a finished future, so the host's work is over as soon as it is called.
class FileDropZoneTest : public test::DialogWindowTest
{
protected:
    void SetUp() override
    {
        // The base must run first, because it provides the window that becomes the zone's parent
        // and owner.
        DialogWindowTest::SetUp();
        zone = new ZavoFileDropZone({QStringLiteral("pdf")},
                                    [this](const QList<FileHandle> &files) {
                                        handed.append(files);
                                        return QtFuture::makeReadyFuture();
                                    },
                                    QStringLiteral("Drop here"),
                                    true,
                                    window.get());
        window->layout()->addWidget(zone);
        // Lets the layout place the zone, so that later mouse clicks meet a widget with its real
        // size.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The picker is static and outlives the zone. The tests install lambdas that refer to
        // their own local variables, so one left in place could be called by a later test after
        // those variables are gone.
        ZavoFileDropZone::setPicker({});
        DialogWindowTest::TearDown();
    }

    QStringList toastTitles() const
    {
        QStringList titles;
        for (ZavoToast *toast : window->findChildren<ZavoToast *>())
            titles << toast->title();
        return titles;
    }

    // Flattens the calls into one list of paths. How many calls were made is lost here, so tests
    // that care check handed.size() as well.
    QStringList handedNames() const
    {
        QStringList names;
        for (const QList<FileHandle> &call : handed)
            for (const FileHandle &file : call)
                names << file.path();
        return names;
    }

    ZavoFileDropZone *zone = nullptr;
    // One inner list per call of the callback, which tells one call with two files from two calls
    // with one file.
    QList<QList<FileHandle>> handed;
};

TEST_F(FileDropZoneTest, KeepsAllowedExtensionsInAnyCaseAndNamesTheRefusedOnes)
{
    LocaleGuard french(QLocale::French);
    // The extension is compared without regard to case, and a name without one is refused. Of
    // these four files two are handed on in one call, with their paths unchanged, and two are
    // named in a single toast without their folders.
    zone->handleFiles({"C:\\Factures\\a.pdf", "/home/u/b.docx", "/home/u/c.PDF", "/home/u/notes"});
    ASSERT_EQ(handed.size(), 1) << "one call with every kept file";
    EXPECT_EQ(handedNames(), QStringList({"C:\\Factures\\a.pdf", "/home/u/c.PDF"}));
    EXPECT_EQ(toastTitles(), QStringList({"Format non accepté : b.docx, notes"}));
}

TEST_F(FileDropZoneTest, OnlyRefusedFilesOrADisabledZoneHandNothingOn)
{
    LocaleGuard english(QLocale::English);
    zone->handleFiles({"/tmp/report.docx"});
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(toastTitles(), QStringList({"Unsupported format: report.docx"}));

    // A disabled zone has to refuse by three routes: files given directly, a click and a drop. The
    // picker installed below would record a click that got through.
    zone->setZoneEnabled(false);
    zone->handleFiles({"/tmp/a.pdf"});
    bool picked = false;
    ZavoFileDropZone::setPicker([&](QWidget *, const QStringList &) {
        picked = true;
        return QtFuture::makeReadyFuture(QStringList{"/tmp/a.pdf"});
    });
    QTest::mouseClick(zone, Qt::LeftButton);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_FALSE(picked) << "a click on a disabled zone opens nothing";
    EXPECT_FALSE(zone->acceptDrops());
}

TEST_F(FileDropZoneTest, APickGivesEveryChosenFileWithItsTypeAndACancelGivesNothing)
{
    QStringList offered;
    // The picker receives the allowed extensions, so the file dialog can offer the same ones the
    // zone accepts. An empty list in return means that the user cancelled.
    ZavoFileDropZone::setPicker([&](QWidget *, const QStringList &extensions) {
        offered = extensions;
        return QtFuture::makeReadyFuture(QStringList{});
    });
    QTest::mouseClick(zone, Qt::LeftButton);
    // The picked files come through a future, and what follows it may run from the event loop, so
    // pending events are processed before the checks.
    QApplication::processEvents();
    EXPECT_EQ(offered, QStringList({"pdf"}));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(toastTitles().isEmpty());

    ZavoFileDropZone::setPicker([](QWidget *, const QStringList &) {
        return QtFuture::makeReadyFuture(QStringList{"/tmp/x.PDF", "/tmp/y.pdf"});
    });
    zone->pickFiles();
    QApplication::processEvents();
    ASSERT_EQ(handed.size(), 1);
    ASSERT_EQ(handed[0].size(), 2);
    // The type is found from "x.PDF" as well, so the upper-case extension does not matter here
    // either.
    EXPECT_EQ(handed[0][0].contentType(), "application/pdf");
    EXPECT_EQ(handed[0][1].path(), "/tmp/y.pdf");
}

TEST_F(FileDropZoneTest, ADropEndsTheHighlightBeforeTheHostWorks)
{
    // Starts as true so that the check also fails if the callback is never called.
    bool highlightedWhileHandling = true;
    // Declared before the zone is created because the callback reads it; by the time of the drop
    // it points to the finished zone.
    ZavoFileDropZone *busy = nullptr;
    busy = new ZavoFileDropZone({QStringLiteral("pdf")},
                                      [&](const QList<FileHandle> &) {
                                          highlightedWhileHandling = busy->isHighlighted();
                                          return QFuture<void>(); // the host is still working
                                      },
                                      QStringLiteral("Drop"),
                                      true,
                                      window.get());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a.pdf")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the highlight can be checked on the
    // next line, and the callback has already run when the drop returns.
    QApplication::sendEvent(busy, &enter);
    EXPECT_TRUE(busy->isHighlighted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(busy, &drop);
    EXPECT_FALSE(highlightedWhileHandling);
    EXPECT_FALSE(busy->isDragOver());
}

// Codes are matched exactly: "failed" in lower case is as unknown as an empty code, and both give
// an empty label and a fully transparent colour. The colours are 0xAARRGGBB, so the known ones
// start with FF for opaque.
TEST(AiPurchaseInvoiceStatus, LabelsAndColoursByExactCode)
{
    struct Case
    {
        const char *code;
        const char *french;
        const char *english;
        QRgb colour;
    };
    for (const Case &c : {Case{"PENDING", "En attente", "Pending", 0xFF3B82F6},
                          Case{"PROCESSING", "En cours", "Processing", 0xFFFD7F0B},
                          Case{"CREATED", "Commande créée", "Order created", 0xFF00B243},
                          Case{"MANUAL_ACTION_REQUIRED",
                               "Action manuelle requise",
                               "Manual action required",
                               0xFFA855F7},
                          Case{"FAILED", "Échec", "Failed", 0xFFE40F0F},
                          Case{"failed", "", "", 0x00000000},
                          Case{"", "", "", 0x00000000}}) {
        SCOPED_TRACE(c.code);
        // The first argument chooses French. The accented French text is decoded from UTF-8
        // explicitly.
        EXPECT_EQ(AiPurchaseInvoiceStatusHelper::getStatusLabel(true, c.code), QString::fromUtf8(c.french));
        EXPECT_EQ(AiPurchaseInvoiceStatusHelper::getStatusLabel(false, c.code), c.english);
        EXPECT_EQ(AiPurchaseInvoiceStatusHelper::getStatusColor(c.code), c.colour);
    }
}

// A preview is offered in each of the five states. Mapping needs MANUAL_ACTION_REQUIRED,
// reprocessing is closed while the invoice is processed and once its order exists, and removal is
// closed only during processing.
TEST(AiPurchaseInvoiceColumns, EachStatusOffersItsActions)
{
    using Action = AiPurchaseInvoiceColumns::Action;
    struct Case
    {
        const char *status;
        bool map, reprocess, preview, remove;
    };
    for (const Case &c : {Case{"PROCESSING", false, false, true, false},
                          Case{"CREATED", false, false, true, true},
                          Case{"PENDING", false, true, true, true},
                          Case{"FAILED", false, true, true, true},
                          Case{"MANUAL_ACTION_REQUIRED", true, true, true, true}}) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(AiPurchaseInvoiceColumns::isEnabled(Action::map, c.status), c.map);
        EXPECT_EQ(AiPurchaseInvoiceColumns::isEnabled(Action::reprocess, c.status), c.reprocess);
        EXPECT_EQ(AiPurchaseInvoiceColumns::isEnabled(Action::preview, c.status), c.preview);
        EXPECT_EQ(AiPurchaseInvoiceColumns::isEnabled(Action::remove, c.status), c.remove);
    }
}

TEST(AiAnalysisCell, TheOutdatedNoteSpeaksOfTheModifiedOrderFirst)
{
    LocaleGuard french(QLocale::French);
    AiAnalysisInputs inputs;
    inputs.status = QStringLiteral("ANALYZED");
    EXPECT_FALSE(AiAnalysisCell::outdatedNoteOf(inputs));
    inputs.commentOutdated = true;
    EXPECT_EQ(AiAnalysisCell::outdatedNoteOf(inputs), "Commentaire en cours de mise à jour");
    // Both flags are now set. The modified order takes precedence, and its note replaces the
    // comment's instead of being added to it.
    inputs.embeddingOutdated = true;
    EXPECT_EQ(AiAnalysisCell::outdatedNoteOf(inputs),
              "Commande modifiée — réanalyse au prochain passage");
    const ZavoDataCell cell = AiAnalysisCell::build(inputs, 16);
    ASSERT_TRUE(cell.hoverCard);
    // hoverCard is a function that builds the card when called. The card made here has no window
    // to own it, so the unique_ptr deletes it.
    std::unique_ptr<QWidget> shown(cell.hoverCard());
    auto *card = qobject_cast<AiAnalysisCard *>(shown.get());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->outdatedNote(), nullptr);
    EXPECT_EQ(card->outdatedNote()->text(), "Commande modifiée — réanalyse au prochain passage");
    // The note could also be written elsewhere on the card, so every label is searched for the one
    // that must give way.
    for (QLabel *label : card->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains("Commentaire en cours"));
}

// ---- mapping ---------------------------------------------------------------------

AiPurchaseInvoiceLineMapping mappingLine(qint64 index, std::optional<qint64> productId = {},
                                         std::optional<qint64> suggested = {})
{
    // Builds a line with a short reference such as "REF-10", which is within the storable length.
    // A productId is the server's own match, while a suggested one is still to be confirmed.
    AiPurchaseInvoiceLineMapping line;
    line.index = index;
    line.reference = QStringLiteral("REF-") + QString::number(index);
    line.productId = productId;
    line.suggestedProductId = suggested;
    return line;
}

TEST(AiInvoiceMapping, AReferenceIsStorableFromOneToFifteenCharactersOnceTrimmed)
{
    struct Case
    {
        std::optional<QString> reference;
        std::optional<qint64> productId;
        bool storable;
    };
    // The length is judged after trimming: 15 characters pass, 16 do not, and 15 with two spaces
    // at either end pass although the string holds 19. Spaces alone count as empty. The last case
    // has a valid reference but already has a product, so there is nothing to store.
    for (const Case &c : {Case{QStringLiteral("ABCDEFGHIJKLMNO"), std::nullopt, true},
                          Case{QStringLiteral("ABCDEFGHIJKLMNOP"), std::nullopt, false},
                          Case{QStringLiteral("  ABCDEFGHIJKLMNO  "), std::nullopt, true},
                          Case{QStringLiteral("   "), std::nullopt, false},
                          Case{std::nullopt, std::nullopt, false},
                          Case{QStringLiteral("ABC"), 5, false}}) {
        AiPurchaseInvoiceLineMapping line;
        line.reference = c.reference;
        line.productId = c.productId;
        SCOPED_TRACE(c.reference.value_or("(none)").toStdString());
        EXPECT_EQ(ai_mapping::canSaveReference(line), c.storable);
    }
}

TEST(AiInvoiceMapping, OverridesCarryOnlyChangedChoicesKeyedByIndex)
{
    AiPurchaseInvoiceGenerationResult result;
    result.matchedSupplierId = 8;
    result.saveMissingBarcodesDefault = true;
    result.saveMissingSupplierReferencesDefault = false;
    result.lines = {mappingLine(10, 100), mappingLine(20, std::nullopt, 200), mappingLine(30),
                    mappingLine(40, 400)};
    result.lines[1].ean = QStringLiteral("3760000000001");
    // Twenty characters, over the limit of fifteen, so this reference cannot be stored even when
    // it is asked for.
    result.lines[2].reference = QStringLiteral("A-REFERENCE-TOO-LONG");
    AiPurchaseInvoiceDepositMapping deposit;
    deposit.index = 5;
    deposit.reference = QStringLiteral("CAI");
    result.deposits = {deposit};

    AiMappingChoices choices;
    ai_mapping::initSelections(choices, result);
    EXPECT_EQ(choices.lines.value(10).productId, 100);
    EXPECT_EQ(choices.lines.value(20).productId, 200);
    EXPECT_TRUE(ai_mapping::isSuggestion(result.lines[1], choices));
    EXPECT_FALSE(ai_mapping::isSuggestion(result.lines[0], choices));
    EXPECT_FALSE(ai_mapping::canGenerate(false, choices, result)) << "line 30 and the deposit miss";

    choices.lines[30].productId = 300;
    choices.lines[30].saveReference = true; // asked, but the reference is too long
    choices.lines[40].productId = 401;      // the server's match replaced
    choices.deposits[5].depositProductId = 9;
    choices.deposits[5].saveReference = true;
    EXPECT_TRUE(ai_mapping::canGenerate(false, choices, result));
    EXPECT_FALSE(ai_mapping::canGenerate(true, choices, result)) << "not while generating";

    const auto overrides = ai_mapping::buildOverrides(choices, result);
    EXPECT_EQ(overrides.supplierId, 8) << "the matched supplier when none was chosen";
    EXPECT_EQ(overrides.lines.keys(), QList<qint64>({20, 30, 40})) << "the server's own match is left out";
    EXPECT_EQ(overrides.lines.value(20).productId, 200) << "a kept suggestion is sent";
    EXPECT_TRUE(overrides.lines.value(20).saveBarcode) << "the server's default for the EAN";
    EXPECT_FALSE(overrides.lines.value(20).saveSupplierReference);
    EXPECT_FALSE(overrides.lines.value(30).saveSupplierReference);
    EXPECT_FALSE(overrides.lines.value(40).saveBarcode) << "a replaced match saves nothing";
    EXPECT_EQ(overrides.deposits.value(5).depositProductId, 9);
    EXPECT_TRUE(overrides.deposits.value(5).saveSupplierReference);

    // Both sources of the supplier are cleared, the chosen one and the matched one. The lines and
    // the deposit are still complete, so the refusal comes from the supplier alone.
    choices.supplierId.reset();
    result.matchedSupplierId.reset();
    EXPECT_FALSE(ai_mapping::canGenerate(false, choices, result)) << "no supplier resolved";
}

TEST(AiInvoiceMapping, QuantitiesReadAsTheInvoiceWritesThem)
{
    LocaleGuard french(QLocale::French);
    AiPurchaseInvoiceLineMapping line;
    line.boxQuantity = 12.0;
    line.weightQuantity = 2.5;
    // Absent parts are skipped along with their separator, and a whole number loses its decimals:
    // 12.0 reads "12". The decimal sign stays a point although the default locale is French.
    EXPECT_EQ(ai_mapping::formatQuantities(line), "12 colis  ·  2.5 kg");
    line.unitPrice = 0.75;
    line.amount = 1875.0;
    EXPECT_EQ(ai_mapping::formatQuantities(line),
              "12 colis  ·  2.5 kg  ·  0.75 € HT  ·  Total 1875 € HT");
    AiPurchaseInvoiceDepositMapping deposit;
    deposit.quantity = 5;
    deposit.amount = 17.5;
    // The deposit has its own wording: the quantity is given in units, and the total follows it
    // directly.
    EXPECT_EQ(ai_mapping::formatDepositAmounts(deposit), "5 unité(s)  ·  Total 17.5 € HT");
}

} // namespace

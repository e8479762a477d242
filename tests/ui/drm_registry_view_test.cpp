// The excise registry dialog against a scripted server: what it offers
// without a FISCAL tax, what it sends for a period, and the name it proposes
// for a workbook whose server name carries directories.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/utils.h"
#include "mnemonic_text.h"
#include "module_fixture.h"
#include "pages/tax/tax_dashboard_view/drm_registry_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QRadioButton>

namespace zavo::test {

namespace {

class DrmRegistryViewTest : public ModuleFixture
{
protected:
    static nlohmann::json tax(int id, const char *code, const char *name, const char *type)
    {
        return {{"id", id},
                {"createDate", nullptr},
                {"createUser", nullptr},
                {"code", code},
                {"name", name},
                {"taxType", type},
                {"rate", 0.0},
                {"actif", true}};
    }
    static nlohmann::json taxes(nlohmann::json list)
    {
        return {{"totalListCount", list.size()}, {"dataList", std::move(list)}};
    }
    DrmRegistryView *opened(DrmRegistryKind kind)
    {
        auto *view = show(new DrmRegistryView(kind));
        EXPECT_TRUE(waitUntil([view] { return view->loaded(); }));
        return view;
    }
    static void type(ZavoTextForm *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
};

TEST_F(DrmRegistryViewTest, WithoutAFiscalTaxTheViewSaysSoAndSendsNothing)
{
    answer(taxes({tax(1, "TVA20", "TVA 20 %", "STANDARD"), tax(6, "DOU", "Transit", "CUSTOMS")}));
    DrmRegistryView *view = opened(DrmRegistryKind::entries);
    EXPECT_TRUE(view->taxChoices().isEmpty());
    EXPECT_EQ(view->selectedTaxCode(), "");
    EXPECT_TRUE(view->noTaxLabel()->isVisible());
    EXPECT_FALSE(view->pdfButton()->isEnabled());
    EXPECT_FALSE(view->excelButton()->isEnabled());
    type(view->monthField(), "3");
    type(view->yearField(), "2026");
    view->exportPdf();
    view->exportExcel();
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 1) << "only the taxes were read";
}

TEST_F(DrmRegistryViewTest, ThePeriodGoesAsWholeNumbersAndTheWorkbookKeepsOnlyItsFileName)
{
    answer(taxes({tax(1, "TVA20", "TVA 20 %", "STANDARD"),
                  tax(4, "CSS", "Cotisation", "FISCAL"),
                  tax(3, "ACC-VIN", "Accise vins", "FISCAL")}));
    DrmRegistryView *view = opened(DrmRegistryKind::exits);
    ASSERT_EQ(view->taxChoices().size(), 2);
    EXPECT_EQ(view->selectedTaxCode(), "CSS") << "the first FISCAL tax in the server's order";
    EXPECT_FALSE(view->noTaxLabel()->isVisible());
    type(view->monthField(), "03");
    type(view->yearField(), "2026");

    QStringList proposed;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &name, const QStringList &) {
        proposed << name;
        return QtFuture::makeReadyFuture(std::optional<QString>());
    });
    answer({{"filename", "../../reports\\..\\registre_sorties_2026-03.xlsx"},
            {"contentType", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
            {"content", QByteArray("PK").toBase64().toStdString()}});
    view->exportExcel();
    ASSERT_TRUE(waitUntil([&] { return proposed.size() == 1; }));
    Utils::setSavePathPicker(nullptr);
    EXPECT_EQ(proposed[0], "registre_sorties_2026-03.xlsx");
    const auto sent = requestsTo("GET", "/Print/DRM/Registry/Exit/XLSX");
    ASSERT_EQ(sent.size(), 1);
    const QString query = QString::fromUtf8(sent[0].rawQuery);
    EXPECT_TRUE(query.contains("year=2026")) << query.toStdString();
    EXPECT_TRUE(query.contains("month=3&") || query.endsWith("month=3")) << query.toStdString();
    EXPECT_TRUE(query.contains("CSS")) << query.toStdString();
}

TEST_F(DrmRegistryViewTest, ATaxNameHoldingAnAmpersandIsShownAsTypedAndMakesNoShortcut)
{
    answer(taxes({tax(4, "CSS", "Vins & spiritueux", "FISCAL"), tax(3, "M&M", "Cidres", "FISCAL")}));
    DrmRegistryView *view = opened(DrmRegistryKind::entries);
    const QList<QRadioButton *> choices = view->findChildren<QRadioButton *>();
    ASSERT_EQ(choices.size(), 2);
    const QStringList expected{"CSS - Vins & spiritueux", "M&M - Cidres"};
    for (qsizetype i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(drawnWithMnemonics(choices[i]->text()).toStdString(), expected[i].toStdString());
        EXPECT_TRUE(choices[i]->shortcut().isEmpty()) << expected[i].toStdString();
    }
}

} // namespace

} // namespace zavo::test

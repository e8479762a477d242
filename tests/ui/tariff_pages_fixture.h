/*
 * Serves tariff 7 and its two lines from a fake server and opens the detail page on them, for the
 * tests of the tariff pages. The routes are registered first, then the page is built and waited
 * for until both lines are loaded. Two members that a test may set at any moment, refusedProducts
 * and answerWithoutTariff, decide how later tariff updates are answered. The tests then read the
 * recorded update bodies, the notices on screen and the dialogs, which are confirmed through one
 * shared helper.
 */
#pragma once

// The tariff pages' fake server, a tariff line's and a refusal's answers.
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/toast.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "lists_master_fixture.h"
#include "pages/tariff/tariff_base_list_modal.h"
#include "pages/tariff/tariff_conditional_labels.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_page_parts.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "pages/tariff/views/tariff_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

namespace zavo::test {

// The line is built from the typed records and written by wireForm, so its keys are those of the
// records themselves. Product 2 becomes code P2 with three decimals and a base price and forecast
// of 10, which the expected texts rely on.
inline nlohmann::json tariffLineJson(qint64 id,
                                     qint64 productId,
                                     std::optional<QString> kind,
                                     std::optional<double> fixed)
{
    TariffProduct line;
    line.id = id;
    line.tariffId = 7;
    line.productId = productId;
    line.specificType = kind;
    line.fixedTariff = fixed;
    // An absent kind compares unequal to COEF, so such a line gets no coefficient of its own.
    if (kind == QStringLiteral("COEF"))
        line.specificCoefficient = 1.05;
    Product product;
    product.id = productId;
    product.code = QStringLiteral("P%1").arg(productId);
    product.label1 = QStringLiteral("Product %1").arg(productId);
    product.priceDecimal = 3;
    product.tariffBase = TariffBase{1, {}, {}, productId, 10, 10};
    line.product = product;
    return wireForm(line);
}

// The envelope of a server refusal.
inline nlohmann::json tariffRefusal(const char *message)
{
    // The cause is put under both error and errorCause, and the response is null, so nothing in
    // the answer looks like a changed record.
    const nlohmann::json cause{{"errorCode", "REFUSED"},
                               {"errorMessage", message},
                               {"errorDescription", ""},
                               {"errorDebugMessage", ""}};
    return nlohmann::json{{"response", nullptr},
                          {"error",
                           {{"error", cause}, {"errorCause", cause}, {"errorDebugMessage", ""}}}};
}

class TariffPagesTest : public ListsMasterFixture
{
protected:
    // Presses the top dialog's confirm button.
    bool confirmDialog()
    {
        QPushButton *button = nullptr;
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and the null check below leaves. The button is looked up on each try
        // because the dialog may still be opening.
        EXPECT_TRUE(waitUntil([&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            button = layer ? layer->findChild<QPushButton *>("zavoDialogFilledButton") : nullptr;
            return button != nullptr && button->isVisible();
        })) << "not so within 5 s";
        if (!button)
            return false;
        click(button);
        // A QPointer turns null when its object is destroyed, so a button deleted or just hidden
        // both count as closed. Without this wait, the next call could find the old dialog's
        // button again.
        QPointer<QPushButton> gone(button);
        return waitUntil([&] { return !gone || !gone->isVisible(); });
    }

    // Tariff 7 as the server keeps it; a coefficient one works on the base price.
    static Tariff storedTariff(const QString &type, double coefficient = 1.5)
    {
        Tariff tariff;
        tariff.id = 7;
        tariff.code = QStringLiteral("T7");
        tariff.name = QStringLiteral("Stored name");
        tariff.type = type;
        // A FIX tariff keeps coefficient and reference unset; its prices are on the lines.
        if (type == QLatin1String("COEF")) {
            tariff.coefficient = coefficient;
            tariff.reference = QStringLiteral("BASE");
        }
        return tariff;
    }

    void serveTariffRecord(const Tariff &tariff)
    {
        // The tariff is captured by value because the handler runs long after this call has
        // returned.
        fake.on("GET", "/Tariff/GetById", [tariff](const FakeRequest &) {
            return RoutedFakeServer::payload(wireForm(tariff));
        });
    }

    void serveTariff(const QString &type)
    {
        const Tariff tariff = storedTariff(type);
        serveTariffRecord(tariff);
        fake.on("POST", "/Tariff/TariffProduct/Search", [type](const FakeRequest &) {
            // A FIX tariff gets lines fixed at 15.5 and 4.0. With any other type, product 1 has
            // its own coefficient of 1.05 and product 2 has no kind, so it follows the tariff.
            const bool fixed = type == QLatin1String("FIX");
            const std::optional<QString> fix = QStringLiteral("FIX");
            const std::optional<QString> coef = QStringLiteral("COEF");
            nlohmann::json lines = nlohmann::json::array(
                {tariffLineJson(1,
                                1,
                                fixed ? fix : coef,
                                fixed ? std::optional<double>(15.5) : std::nullopt),
                 tariffLineJson(2,
                                2,
                                fixed ? fix : std::nullopt,
                                fixed ? std::optional<double>(4.0) : std::nullopt)});
            return RoutedFakeServer::payload({{"totalListCount", 2}, {"dataList", lines}});
        });
        // The handler reads the two members through this, so a test can set them after the page is
        // open. A refused product is looked at first; otherwise the answer is the stored tariff,
        // whatever was sent.
        fake.on("PUT", "/Tariff/Update", [this, tariff](const FakeRequest &request) {
            const auto &lines = request.body["productTariffs"];
            if (!lines.empty() && refusedProducts.contains(lines[0]["productId"].get<qint64>()))
                return tariffRefusal("Refused");
            if (answerWithoutTariff)
                return RoutedFakeServer::payload(nullptr);
            return RoutedFakeServer::payload(wireForm(tariff));
        });
    }

    TariffDetailPage *openDetail(const QString &type)
    {
        // The routes must be there before the page is built, since the page asks for tariff 7 and
        // its lines.
        serveTariff(type);
        auto *page = show(new TariffDetailPage(7));
        EXPECT_TRUE(waitUntil([page] {
            return page->isLoaded() && page->linesList()->isInitialized()
                   && !page->linesList()->isLoading() && page->linesList()->items().size() == 2;
        }));
        return page;
    }

    QList<nlohmann::json> updates() const
    {
        QList<nlohmann::json> bodies;
        for (const FakeRequest &request : fake.requestsTo("PUT", "/Tariff/Update"))
            bodies.append(request.body);
        return bodies;
    }

    // The server answers every change without an error, and without the tariff.
    bool answerWithoutTariff = false;
    // A change is refused when the product of its first line is in this set.
    QSet<qint64> refusedProducts;

    // Red notices saying the server did not make a change.
    int notMadeNotices() const
    {
        // Without a toast host no notice was shown, so the count is 0.
        ToastHost *host = ToastHost::existing(window.get());
        if (!host)
            return 0;
        const QList<ZavoToast *> shown = host->toasts();
        // Both the kind and the title are compared, since a refusal can show an error notice with
        // another text.
        return int(std::count_if(shown.cbegin(), shown.cend(), [](ZavoToast *toast) {
            return toast->kind() == ToastKind::error && toast->title() == changeNotMadeText();
        }));
    }
};


} // namespace zavo::test

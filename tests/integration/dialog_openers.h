#pragma once

// The create dialogs that several walks open from their list pages, shown
// with what a save needs chosen, their code and name left to the walk.
#include "components/mail/mail_view.h"
#include "hosted_app_fixture.h"
#include "pages/tariff/tariff_list_modal.h"
#include "pages/tariff/tariff_page_parts.h"
#include "pages/tariff/views/tariff_view.h"
#include "pages/tax/tax_vat_view/vat_appliance_view.h"
#include "pages/tax/vat_page.h"
#include "pages/test/mail_test_page.h"

#include <QAbstractButton>
#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>

namespace zavo::testing {

template<class Walk>
class DialogOpeners : public Walk
{
protected:
    // Goes to `location`, then waits until a page P shows there that `ready`
    // accepts (10 s at most): null when none does.
    template<class P>
    P *pageAt(const char *location, const std::function<bool(P *)> &ready)
    {
        this->router()->go(QString::fromLatin1(location));
        P *shown = this->template shownWidget<P>();
        return shown && zavo::test::waitUntil([&] { return ready(shown); }, std::chrono::seconds(10))
                   ? shown
                   : nullptr;
    }

    // A new tariff, of the second type, on the first reference, at 1,25.
    TariffView *openNewTariff()
    {
        auto *list = pageAt<TariffListModal>("/tariff/list", [](TariffListModal *l) {
            return l->list()->isInitialized() && !l->list()->isLoading();
        });
        if (!list)
            return nullptr;
        click(list->addButton());
        auto *form = this->template shownWidget<TariffView>();
        if (!form)
            return nullptr;
        form->typeField()->button()->choose(1);
        form->referenceField()->button()->choose(0);
        Walk::typeInto(form->coefficientField(), QStringLiteral("1,25"));
        return form;
    }

    // A new VAT regime of products, from the VAT page once its list is in.
    VatProductApplianceView *openNewVatProductRegime()
    {
        auto *vat = pageAt<VatPage>("/tax/tva", [](VatPage *p) {
            return !p->productList()->isLoading() && !p->productList()->items().isEmpty();
        });
        if (!vat)
            return nullptr;
        click(vat->template findChild<QAbstractButton *>(QStringLiteral("vatProductAddButton")));
        return this->template shownWidget<VatProductApplianceView>();
    }

    // The mail the mail page composes for a demo invoice, once the server
    // has prepared it.
    MailView *openComposedMail()
    {
        auto *mailPage = pageAt<MailTestPage>("/test/mail", [](MailTestPage *shown) {
            return shown->composeButton()->isEnabled();
        });
        if (!mailPage)
            return nullptr;
        click(mailPage->composeButton());
        MailView *view = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] {
                view = this->template dialog<MailView>();
                return view && !view->isLoading();
            },
            std::chrono::seconds(10)))
            << "not so within 10 s";
        return view && !view->isLoading() ? view : nullptr;
    }

    // The mails of the server's outbox sent with `subject`.
    static int mailsSent(const QString &subject)
    {
        const HttpAnswer reply = Walk::finished(
            ApiHelpers::get(Walk::url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        const json sent = Walk::envelope(reply)["response"];
        return static_cast<int>(std::count_if(sent.cbegin(), sent.cend(), [&](const json &mail) {
            return mail["content"]["subject"] == subject.toStdString();
        }));
    }
};

} // namespace zavo::testing

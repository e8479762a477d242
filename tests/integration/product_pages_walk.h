#pragma once

// The fixture of the product page walks: the local server's demo folder
// signed in as its administrator with its translation languages read, the
// product pages and their dialogs as a user finds them, and each saved in
// both themes.
#include "components/data_list/zavo_data_list.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/product/product_translation_page.h"
#include "pages/product/product_translation_view/product_translation_grid.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "widgets/theme_toggler.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace zavo::testing {

class ProductPagesWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folder's translation languages, as the sign-in reads them.
        const auto languages = awaited(ConfigurationService::getLanguages());
        ASSERT_TRUE(languages.response) << languages.getErrorMessage().toStdString();
        AppConfig::availableLanguages() = languages.response->dataList;
        AppConfig::availableLanguagesUnread() = false;
    }

    // The folder's languages as a sign-in that could not read them leaves
    // them: none known, and reading them fails as `failure` says until the
    // faults are deleted.
    static void languagesLeftUnread(ReadFailure failure)
    {
        AppConfig::availableLanguages().clear();
        AppConfig::availableLanguagesUnread() = true;
        failReads("/Configuration/Language/GetAll", failure);
    }

    // A value-list item chosen in a field: its id written as the picker writes it.
    static bool chooseItem(ZavoTextFormSelector *selector, QLineEdit *id, qint64 item)
    {
        id->setText(QString::number(item));
        return zavo::test::waitUntil([selector] { return selector->currentItem().has_value(); });
    }

    // The translation page, its products' grid read.
    void openTranslations(ProductTranslationPage *&page)
    {
        router()->go("/product/translation");
        page = this->page<ProductTranslationPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(
            zavo::test::waitUntil([page] { return page->grid(0)->model()->rowCount() > 0; }));
    }

    template<class T>
    static bool openRow(ZavoDataList<T> *list,
                        ZavoDataListController<T> &controller,
                        const std::function<bool(const T &)> &wanted)
    {
        if (!zavo::test::waitUntil([list] { return list->isInitialized() && !list->isLoading(); }))
            return false;
        const QList<T> rows = list->getPageItems();
        for (int i = 0; i < rows.size(); ++i)
            if (wanted(rows[i])) {
                controller.selectIndex(i);
                QTest::keyClick(list->table(), Qt::Key_Return);
                return true;
            }
        return false;
    }
};

} // namespace zavo::testing

#pragma once

// The profile dialog as the top bar opens it: the page in a modal of its own
// over `window`, content of `size`, closed only by its own controls.

#include "helpers/dialog_helper.h"
#include "notifier/app_context.h"
#include "pages/profile/profile_page.h"

#include <QVBoxLayout>

namespace zavo::test {

inline ProfilePage *showProfileDialog(AppContext &context, QWidget *window, QSize size)
{
    auto *content = new QWidget;
    content->setFixedSize(size);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new ProfilePage(context, content);
    layout->addWidget(page);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.barrierDismissible = false;
    DialogHelper::customDialog(window, nullptr, content, options);
    return page;
}

} // namespace zavo::test

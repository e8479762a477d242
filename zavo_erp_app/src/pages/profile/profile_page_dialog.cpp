#include "pages/profile/profile_page_dialog.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/profile/profile_page.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QTimer>

namespace zavo {

namespace {

void showProfileDialog(AppContext &context, QWidget *anchor, QSizeF contentSize)
{
    const Scale scale = Scale::of(anchor);
    auto *header = new ZavoDialogModalHeader(tx("User profile", "Profil utilisateur"));
    header->setObjectName(QStringLiteral("profileDialogHeader"));
    header->setBarHeight(40);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    followLanguage(header, [header] { header->setTitle(tx("User profile", "Profil utilisateur")); });

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("profileDialogContent"));
    content->setFixedSize(int(scale.sw(kProfileDialogWidth)), int(contentSize.height()));
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ProfilePage(context, content));

    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.barrierDismissible = false;
    DialogHelper::customDialog(anchor, header, content, options);
}

} // namespace

void openProfileDialog(AppContext &context, QWidget *anchor)
{
    if (!anchor)
        return;
    const QSizeF contentSize = ZavoTheme::getModalContentSize(anchor);
    QTimer::singleShot(0, anchor, [&context, anchor, contentSize] {
        showProfileDialog(context, anchor, contentSize);
    });
}

} // namespace zavo

#include "pages/settings/mail/document_settings_sub_view.h"

#include "components/data_list/zavo_data_list_controller.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/document_setting_change_notifier.h"
#include "pages/settings/common/settings_list_options.h"
#include "pages/settings/mail/document_typed_view.h"
#include "theme/components/zavo_card.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QStackedWidget>

namespace zavo {

DocumentSettingsSubView::DocumentSettingsSubView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_accounts(new DocumentSettingChangeNotifier(this))
    , m_controller(std::make_unique<ZavoDataListController<DocumentTypeEnum>>())
{
    setObjectName(QStringLiteral("DocumentSettingsSubView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(16)));
    row->addWidget(buildList());
    m_stack = new QStackedWidget(this);
    for (DocumentTypeEnum type : allDocumentTypes())
        m_stack->addWidget(new DocumentTypedView(documentTypeCode(type), provider, *m_accounts,
                                                 m_stack));
    row->addWidget(m_stack, 1);
    m_accounts->reloadMails(this);
    handleScreenChanged(0);
}

DocumentSettingsSubView::~DocumentSettingsSubView() = default;

QWidget *DocumentSettingsSubView::buildList()
{
    ZavoDataListConfig<DocumentTypeEnum> config;
    applySettingsListOptions(config);
    config.filters = everyRecordOnOnePage();
    ZavoDataColumn document;
    document.label = QStringLiteral("Document");
    document.size = ZavoColumnSize::medium;
    config.columns = {document};
    config.loadItems = [](ZavoFilterMap) {
        ZavoList<DocumentTypeEnum> types;
        types.dataList = allDocumentTypes();
        types.totalListCount = types.dataList.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<DocumentTypeEnum>>(types));
    };
    config.rowBuilder = [this](const SelectionItem<DocumentTypeEnum> &item, int index) {
        ZavoDataCell label(documentTypeLabel(documentTypeCode(item.item), uiIsFrench()));
        label.bold = true;
        ZavoDataRow row;
        if (index == m_selected) {
            label.foreground = QColor(Qt::white);
            row.row.color = ZavoTheme::current().primary;
        }
        row.row.cells.append(label);
        return row;
    };
    config.onTap = [this](const DocumentTypeEnum &, int index) { handleScreenChanged(index); };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<DocumentTypeEnum>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("documentTypeList"));
    auto *card = new ZavoCard(m_list, this);
    card->setObjectName(QStringLiteral("documentTypeCard"));
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    card->setFixedWidth(int(Scale::of(this).sw(400)));
    return card;
}

DocumentTypedView *DocumentSettingsSubView::typedView(int index) const
{
    return qobject_cast<DocumentTypedView *>(m_stack->widget(index));
}

// Only the type on screen posts its change test to the page's flag.
void DocumentSettingsSubView::handleScreenChanged(int index)
{
    if (index < 0 || index >= m_stack->count())
        return;
    if (DocumentTypedView *left = typedView(m_selected); left && index != m_selected)
        left->setCurrent(false);
    m_selected = index;
    m_stack->setCurrentIndex(index);
    typedView(index)->setCurrent(true);
    m_list->refreshRows();
}

} // namespace zavo

#include "moc_document_settings_sub_view.cpp"

#pragma once

// The "Documents" sub-tab of the mail settings: the twenty document types
// at the left, the mail template of the selected one at the right. Every
// type keeps its own view, with its edits, while the sub-tab is shown; the
// accounts are read once for all of them.
#include "models/document/document_type.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class DocumentSettingChangeNotifier;
class DocumentTypedView;
class SettingProvider;

class DocumentSettingsSubView : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentSettingsSubView(SettingProvider &provider, QWidget *parent = nullptr);
    ~DocumentSettingsSubView() override;

    int selectedIndex() const { return m_selected; }
    DocumentTypedView *typedView(int index) const;
    DocumentTypedView *currentTypedView() const { return typedView(m_selected); }
    ZavoDataList<DocumentTypeEnum> *list() const { return m_list; }
    DocumentSettingChangeNotifier &accounts() const { return *m_accounts; }

    void handleScreenChanged(int index);

private:
    QWidget *buildList();

    int m_selected = 0;
    DocumentSettingChangeNotifier *m_accounts;
    std::unique_ptr<ZavoDataListController<DocumentTypeEnum>> m_controller;
    ZavoDataList<DocumentTypeEnum> *m_list = nullptr;
    QStackedWidget *m_stack = nullptr;
};

} // namespace zavo

#pragma once

// The "Paramètres" sub-tab of the mail settings: every sending account of
// the folder in a list, beside the editor of the selected one. Saves,
// re-links, deletes (after a question) and additions read the accounts again.
#include "helpers/queued_read.h"
#include "models/common/zavo_list.h"
#include "models/mail/email_code_response.h"
#include "models/mail/mail_base.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class MailAccountEditor;
class MailHelper;
class SettingProvider;
class ZavoCard;
class ZavoElevatedButton;
struct ZavoDataRow;
template<class T>
struct SelectionItem;

class MailSettingsSubView : public QWidget
{
    Q_OBJECT
public:
    explicit MailSettingsSubView(SettingProvider &provider, QWidget *parent = nullptr);
    ~MailSettingsSubView() override;

    // From its opening (the accounts are asked on the next turn) until they are shown.
    bool isLoading() const { return m_loading || m_firstRead.pending(); }
    int loadCount() const { return m_loads; }
    const QList<MailBase> &accounts() const { return m_accounts; }
    const std::optional<MailBase> &selected() const { return m_selected; }
    ZavoDataList<MailBase> *list() const { return m_list; }
    ZavoElevatedButton *addButton() const { return m_add; }
    MailAccountEditor *editor() const { return m_editor; }
    QWidget *editorCard() const;

    // A click on an account's row.
    void selectMail(const MailBase &account, int index);
    // The row's delete button: a question, then the deletion.
    void deleteMail(qint64 id);
    // The rule of Save; posts the page's flag after the frame.
    bool hasChanged();

signals:
    // After each reading of the accounts has been applied.
    void loaded();

private:
    QWidget *buildListCard();
    void loadMails();
    void onMailsLoaded(const ZavoResponseDTO<ZavoList<MailBase>> &envelope);
    QFuture<std::optional<ZavoList<MailBase>>> loadMailsData() const;
    ZavoDataRow mailsRowBuilder(const SelectionItem<MailBase> &item, int index) const;
    void refresh();
    void saveMail();
    void onSaved(qint64 sentId,
                 const ZavoResponseDTO<MailBase> &envelope,
                 const QString &sentPassword);
    void refreshCredentials();
    QFuture<std::optional<QString>> onCodeReceived(const EmailCodeResponse &code);
    void removeMail(qint64 id);
    void addMail();
    void testMail();
    void showMailAudit();

    SettingProvider &m_provider;
    bool m_loading = false;
    bool m_readFailed = false; // the last read of the accounts failed
    QueuedRead m_firstRead;
    int m_loads = 0;
    QList<MailBase> m_accounts;
    std::optional<MailBase> m_selected;
    std::unique_ptr<ZavoDataListController<MailBase>> m_controller;
    MailHelper *m_helper = nullptr;

    QStackedWidget *m_listStack = nullptr;
    ZavoDataList<MailBase> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoCard *m_editorCard = nullptr;
    MailAccountEditor *m_editor = nullptr;
};

} // namespace zavo

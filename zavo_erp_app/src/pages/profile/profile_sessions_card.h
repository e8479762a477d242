#pragma once

// The "Sessions actives" card of the profile: the user's sessions, 20 a page,
// the current one marked "Current", any other ended at once by its red bin.
#include "components/data_list/zavo_data_list.h"
#include "models/user/user_token.h"

#include <memory>

namespace zavo {

class ZavoShadowContainer;

class ProfileSessionsCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kActionColumn = 3;

    ProfileSessionsCard(qint64 userId, QWidget *parent = nullptr);
    ~ProfileSessionsCard() override;

    ZavoDataList<UserToken> *list() const { return m_list; }
    ZavoDataListController<UserToken> &controller() const { return *m_controller; }
    bool isBusy() const { return m_busy; }

    // A session's dates as shown: the date only, as received, in the
    // interface language's order.
    static QString dateText(const ZavoDateTime &value, bool french);
    // The session of the current sign-in (same token as the one received then).
    static bool isCurrentSession(const UserToken &token);

    // Ends a session of the user; the list reloads whatever the answer.
    void deleteSession(const UserToken &token);

signals:
    void busyChanged(bool busy);

protected:
    void changeEvent(QEvent *event) override;

private:
    ZavoDataListConfig<UserToken> config();
    QList<ZavoDataColumn> columns() const;
    ZavoDataRow tokensRowBuilder(const SelectionItem<UserToken> &item) const;
    QFuture<std::optional<ZavoList<UserToken>>> loadTokens(const ZavoFilterMap &filters);
    void cellClicked(int row, int column);
    void setBusy(bool busy);

    qint64 m_userId;
    ZavoShadowContainer *m_card = nullptr;
    std::unique_ptr<ZavoDataListController<UserToken>> m_controller;
    ZavoDataList<UserToken> *m_list = nullptr;
    bool m_busy = false;
};

} // namespace zavo

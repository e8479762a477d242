#pragma once

// The form of one profile: code (at creation only), name, complements, the
// administrative mode and the rights table built from the server's rights
// catalogue, one row per right, ticked when the profile holds it, with a
// box for each permission the catalogue right can carry. An existing
// profile is saved with the changes to its rights only.
#include "components/data_list/zavo_data_list.h"
#include "models/user/user_profile.h"

#include <memory>

namespace zavo {

class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;

class ProfileManagementView : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileManagementView(std::optional<UserProfile> profile, QWidget *parent = nullptr);
    ~ProfileManagementView() override;

    bool isCreating() const { return !m_row.has_value(); }
    bool isLoaded() const { return m_loaded; }
    QWidget *initialFocus() const;
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoTextForm *complementsField() const { return m_complements; }
    ZavoSwitch *administrativeSwitch() const { return m_administrative; }
    ZavoDataList<RightForList> *rightsTable() const { return m_table; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    const QList<RightForList> &rows() const { return m_rows; }

    // The permission `flag` (0 create … 4 execute) of the table's row `index`
    // flipped, when its catalogue right carries that permission.
    void togglePermission(int index, int flag);
    // The ticked rows in table order, with their flags.
    QList<RightForList> tickedRows() const;
    UserProfileCreate creationBody() const;
    UserProfileUpdate changeBody() const;
    void save();
    void showProfileAudit();

    // What the rights table names a right by: its label in the interface's
    // language, else the catalogue's comment, else its key.
    static QString rightLabel(const QString &key, const std::optional<QString> &comment);

signals:
    // After the profile and the catalogue have been read and the table filled.
    void loaded();

private:
    void buildForm();
    QWidget *buildRightsTable();
    ZavoDataRow rightsRow(const SelectionItem<RightForList> &item, int index) const;
    // The rights table's own keys: Right and Left move along the permissions
    // of the highlighted right, Space ticks the one the keys are on.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveKeyFlag(int step);
    bool holdsKeys(int index, int flag) const;
    void loadProfile();
    void loadRights();
    void fillTable(const QList<Right> &catalogue);
    void sendCreation();
    void sendChange();
    bool carries(qint64 rightId, int flag) const;

    std::optional<UserProfile> m_row;
    std::optional<UserProfile> m_profile;
    QList<Right> m_catalogue;
    QList<RightForList> m_rows;
    bool m_loaded = false;
    bool m_saving = false;
    int m_keyFlag = -1; // the permission the keys are on, none while -1
    std::unique_ptr<ZavoDataListController<RightForList>> m_controller;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_complements = nullptr;
    ZavoSwitch *m_administrative = nullptr;
    ZavoDataList<RightForList> *m_table = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo

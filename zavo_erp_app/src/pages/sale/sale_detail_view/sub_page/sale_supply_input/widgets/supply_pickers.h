#pragma once
// The two pickers of the supply follow-up: the purchasing team (a searchable
// list, "Non affectée" first) and the supply status (a two-column grid of
// tiles). Both open in a dialog and give nothing when it is dismissed.
#include "models/provisioning/provisioning.h"

#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace zavo {

class KitIconWidget;
class Scale;
class ZavoCircle;
class ZavoTextForm;

// What the team picker gives: no team when the user chose "Non affectée".
struct SupplyTeamChoice
{
    std::optional<PurchasingTeam> team;
};

namespace supply_pickers {

// The active teams whose lower-cased code or name holds the trimmed,
// lower-cased search, in list order.
QList<PurchasingTeam> matchingTeams(const QList<PurchasingTeam> &teams, const QString &search);
// The list box: one 53-high row per result plus "Non affectée", at most 320.
double teamListHeight(const Scale &scale, qsizetype results);
// Rows of two 58-high tiles, 8 apart, at most 420; never less than one row.
double statusGridHeight(const Scale &scale, qsizetype statuses);

} // namespace supply_pickers

class SupplyTeamPicker : public QWidget
{
    Q_OBJECT
public:
    SupplyTeamPicker(QList<PurchasingTeam> teams, std::optional<qint64> currentTeamId, QWidget *parent = nullptr);

    static QFuture<std::optional<SupplyTeamChoice>> open(QWidget *context,
                                                         std::optional<qint64> currentTeamId,
                                                         const QList<PurchasingTeam> &teams);

    ZavoTextForm *searchField() const { return m_search; }
    // The rows shown, "Non affectée" first; for the tests.
    QList<QWidget *> rows() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    // Colours the rows for the current theme.
    void restyle();
    QWidget *makeRow(const QString &title, const QString &code, bool selected, std::optional<PurchasingTeam> team);

    QList<PurchasingTeam> m_teams;
    std::optional<qint64> m_currentTeamId;
    ZavoTextForm *m_search = nullptr;
    QWidget *m_box = nullptr;
    QVBoxLayout *m_list = nullptr;
};

class SupplyStatusPicker : public QWidget
{
    Q_OBJECT
public:
    SupplyStatusPicker(const QList<SupplyStatus> &statuses, std::optional<qint64> currentStatusId,
                       QWidget *parent = nullptr);

    static QFuture<std::optional<SupplyStatus>> open(QWidget *context,
                                                     std::optional<qint64> currentStatusId,
                                                     const QList<SupplyStatus> &statuses);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Tile
    {
        SupplyStatus status;
        bool current = false;
        QFrame *frame = nullptr;
        ZavoCircle *dot = nullptr;
        QLabel *label = nullptr;
        KitIconWidget *check = nullptr;
    };
    // Colours the tiles for the current theme.
    void restyle();

    QList<Tile> m_tiles;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::SupplyTeamChoice)
Q_DECLARE_METATYPE(zavo::SupplyStatus)

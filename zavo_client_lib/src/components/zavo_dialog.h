#pragma once

#include <QDialog>
#include <QPromise>
#include <QVariant>

#include <optional>

namespace zavo {

// The dialog behind ZavoDialogHelper: completes its promise once, when it
// finishes, with the value given to closeWith (none otherwise).
class ZavoDialog : public QDialog
{
    Q_OBJECT
public:
    ZavoDialog(QWidget *parent, bool dismissible);
    ~ZavoDialog() override;

    QFuture<std::optional<QVariant>> future();
    void closeWith(std::optional<QVariant> value);
    bool isDismissible() const { return m_dismissible; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void complete();

    bool m_dismissible;
    bool m_closingByCode = false;
    std::optional<QVariant> m_value;
    QPromise<std::optional<QVariant>> m_promise;
    bool m_completed = false;
};

} // namespace zavo

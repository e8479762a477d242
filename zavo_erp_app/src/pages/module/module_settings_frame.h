#pragma once

// What every module settings view shares: the loader shown until its module
// has loaded, the illustration panel, the Cancel and Save row, and closing
// the settings dialog it is in.
#include "helpers/change_answer.h"
#include "theme/icons/kit_icons.h"

#include <QFuture>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QStackedWidget;

namespace zavo {

class ZavoElevatedButton;

class ModuleSettingsFrame : public QWidget
{
    Q_OBJECT
public:
    bool isLoading() const;
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    ZavoElevatedButton *saveButton() const { return m_save; }

protected:
    explicit ModuleSettingsFrame(const QString &name, QWidget *parent = nullptr);

    // The loaded form replaces the loader.
    void showForm(QWidget *form);
    // "Annuler" / "Cancel" closes the dialog; "Sauvegarder" / "Save" runs save().
    QHBoxLayout *buttonRow(QWidget *parent);
    // A panel of the module's colour with its icon, standing for its picture.
    static QWidget *illustration(KitIcon icon, QWidget *parent);
    void closeDialog();
    virtual void save() = 0;
    // Sends the settings of the module `code`. Once the server has stored
    // them, `stored` takes the module it sends back, the save is told and the
    // dialog closes; a refusal, or an answer without the module, is told and
    // leaves the form as it stands for another try.
    template<class M>
    void sendSettings(QFuture<ZavoResponseDTO<M>> request,
                      const QString &code,
                      std::function<void(const M &)> stored = {})
    {
        holdWayOutUntil(request.then(this, [this, code, stored](const ZavoResponseDTO<M> &reply) {
            if (!changeMade(reply, this))
                return;
            if (stored)
                stored(*reply.response);
            closeSaved(code);
        }));
    }
    // Escape or the window's close, while a save sent from here travels,
    // waits for `applied` (its answer applied): a stored change is not asked
    // about, a refusal is told before the question.
    void holdWayOutUntil(QFuture<void> applied);
    // The success of the module `code`'s save told, and the dialog closed.
    void closeSaved(const QString &code);

private:
    QStackedWidget *m_stack = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo

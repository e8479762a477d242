#pragma once

// What every module settings view shares: the loader shown until its module
// has loaded, the illustration panel, the Cancel and Save row, and closing
// the settings dialog it is in.
#include "theme/icons/kit_icons.h"

#include <QWidget>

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

private:
    QStackedWidget *m_stack = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo

#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

#include <QList>
#include <QPointer>

class QVBoxLayout;

namespace zavo {

// The two attribute tabs of the sheet: "Attr. spécifiques" shows the
// supplier's built-in (internal) models, "Attributs personnalisés" the
// user-defined ones, and adds a model to the supplier. Each model is a card
// of inputs that write the supplier's values in place.
class SupplierAttributeView : public SupplierSheetTab
{
    Q_OBJECT
public:
    SupplierAttributeView(SupplierDetailChangeNotifier &notifier,
                          bool internal,
                          QWidget *parent = nullptr);

    // Positions in the supplier's models of those this tab shows.
    QList<qsizetype> shownModels() const;
    // Adds a model picked in the list: ignored when a shown model has its
    // code (false); otherwise it is read afresh and added (true).
    bool pickModel(const SupplierAttributeModel &model);
    // Reads the model and appends it, each attribute with an empty value
    // naming the supplier. One load at a time.
    void loadAttributeModel(qint64 id);
    bool isLoading() const { return m_loading; }

signals:
    // A model was added (or its load failed).
    void modelLoaded(bool added);

protected:
    void updateControllersValue() override;

private:
    void rebuild();
    void onAddAttributeModel();

    bool m_internal = false;
    bool m_built = false;
    bool m_loading = false;
    QVBoxLayout *m_sections = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_pickerDialogContent;
};

} // namespace zavo

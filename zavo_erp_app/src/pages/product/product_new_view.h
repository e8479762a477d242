#pragma once

// The product creation form ("Nouvel article"): code (typed, or "<AUTO>" when
// the folder numbers products), designations, classification, units, tax
// data, the lot and consumable switches and, when the folder has activated
// product-definition modules, one module whose attributes are filled in a
// dialog before the product is created. Closes its dialog with the created
// product.
#include "formatter/code_input_formatter.h"
#include "models/common/zavo_list.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"
#include "models/product/product_bodies.h"
#include "models/value_list/e_type_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QLineEdit;
class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;
class ZavoTextFormSelector;

class ProductNewView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductNewView(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    CodeInputTypeEnum codeInputType() const { return m_codeInputType; }
    const ZavoList<ProductAttributeModel> &productModules() const { return m_productModules; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *label1Field() const { return m_label1; }
    ZavoTextForm *label2Field() const { return m_label2; }
    ZavoTextFormSelector *selector(const QString &key) const { return m_selectors.value(key); }
    QLineEdit *idOf(const QString &key) const { return m_ids.value(key); }
    ZavoSwitch *batchSwitch() const { return m_batch; }
    ZavoSwitch *consumableSwitch() const { return m_consumable; }
    ZavoSwitch *moduleSwitch(int index) const { return m_moduleSwitches.value(index); }
    ZavoElevatedButton *addButton() const { return m_add; }
    std::optional<int> selectedModuleIndex() const { return m_selectedModule; }
    bool unitsEnabled() const { return m_unitsEnabled; }

    // The body the form would send now (module left as none).
    ProductCreate buildBody() const;
    // Validates every field; the first invalid one, or none.
    QWidget *firstInvalidField();
    void selectModule(std::optional<int> index);
    void onAddPressed();

signals:
    void ready();
    void created(const Product &product);

private:
    void start();
    void applyCodeInputType(const std::optional<QString> &value);
    QWidget *buildForm();
    ZavoTextFormSelector *addSelector(const QString &key,
                                      ETypeList list,
                                      const QString &label,
                                      bool required,
                                      bool pickerEdits);
    void handleProductDefinitionModule(const std::optional<QString> &code);
    void setUnitsEnabled(bool enabled);
    void refreshSwitches();
    void send(ProductCreate body);
    // The creation told: its success, then the dialog closed with the product.
    QFuture<void> tellCreated(const ZavoResponseDTO<Product> &envelope);
    void setLoading(bool loading);
    // The modules or the numbering setting could not be read: no form is
    // offered, only "Réessayer" (a product made without them would miss its
    // module's attributes or take a code the folder does not number so).
    QWidget *buildUnread();
    void showUnread();
    std::optional<qint64> idValue(const QString &key) const;

    bool m_loading = true;
    ZavoList<ProductAttributeModel> m_productModules;
    CodeInputTypeEnum m_codeInputType = CodeInputTypeEnum::manual;
    bool m_batchManagement = false;
    bool m_sellable = true;
    std::optional<int> m_selectedModule;
    bool m_unitsEnabled = true;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_moduleCard = nullptr;
    QWidget *m_moduleList = nullptr;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label1 = nullptr;
    ZavoTextForm *m_label2 = nullptr;
    QHash<QString, ZavoTextFormSelector *> m_selectors;
    QHash<QString, QLineEdit *> m_ids;
    QHash<QString, bool> m_required;
    ZavoSwitch *m_batch = nullptr;
    ZavoSwitch *m_consumable = nullptr;
    QList<ZavoSwitch *> m_moduleSwitches;
    ZavoElevatedButton *m_add = nullptr;
    QWidget *m_unread = nullptr;
    ZavoElevatedButton *m_retry = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::Product)

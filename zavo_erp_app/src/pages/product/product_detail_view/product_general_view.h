#pragma once

// The general tab of the product sheet: classification, EU nomenclature and
// shortcut; the commercial profile with the packaging triangle (weight per
// box, pieces per box, weight per piece); preparation texts, decimal counts
// and default storage place; the stock and price figures with the base
// tariff; the product's tags. Every edit goes into the edited product.
#include "models/_general/form_view_page_state.h"
#include "models/eu_nomenclature/eu_nomenclature_node.h"
#include "models/product/product_sub_records.h"
#include "models/value_list/e_type_list.h"
#include "notifier/product/product_detail_change_notifier.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QGridLayout;

namespace zavo {

class AppContext;
class ZavoElevatedButton;
class ZavoInfoButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoSwitch;
class ZavoTagAutocomplete;
class ZavoTextForm;
class ZavoTextFormSelector;

class ProductGeneralView
    : public QWidget
    , public FormViewPageState<ProductDetailChangeNotifier>
{
    Q_OBJECT
public:
    // `reload` reads the product again from the server (after a base-tariff
    // change); `confirmReload` asks whether unsaved edits may be dropped.
    ProductGeneralView(AppContext &context,
                       ProductDetailChangeNotifier &notifier,
                       std::function<void()> reload,
                       std::function<QFuture<bool>()> confirmReload,
                       QWidget *parent = nullptr);
    ~ProductGeneralView() override;

    bool validateForm() { return validate(); }
    QWidget *firstInvalidField() const;

    ZavoTextFormSelector *selector(const QString &path) const { return m_selectors.value(path); }
    ZavoNumberForm *numberField(const QString &path) const { return m_numbers.value(path); }
    ZavoTextForm *textField(const QString &path) const { return m_texts.value(path); }
    ZavoTextForm *euNomenclatureField() const { return m_euCode; }
    QLabel *euNomenclaturePath() const { return m_euPath; }
    ZavoTextForm *defaultSupplierField() const { return m_defaultSupplier; }
    ZavoTagAutocomplete *tags() const { return m_tags; }
    ZavoElevatedButton *tariffButton() const { return m_tariffButton; }
    QLabel *figure(const QString &name) const { return m_figures.value(name); }
    // The label of a stock or price figure, with its information icon.
    QWidget *figureLabel(const QString &name) const { return m_figureLabels.value(name); }
    ZavoInfoButton *priceStateInfo() const { return m_priceStateInfo; }

    // A stock or price figure: its product path, its place in the section,
    // its label and what its information icon says (none: no icon).
    struct StockFigure
    {
        const char *name;
        int row;
        int column;
        const char *englishLabel;
        const char *frenchLabel;
        const char *englishDescription;
        const char *frenchDescription;
    };
    ZavoSwitch *switchOf(const QString &path) const { return m_switches.value(path); }

    // The packaging triangle: the entered value is written, then the one
    // figure it derives.
    void onWeightPerBoxSubmitted(std::optional<double> value);
    void onUnitPerBoxSubmitted(std::optional<double> value);
    void onWeightPerUnitSubmitted(std::optional<double> value);
    void openEuNomenclaturePicker();
    void openTariffBaseModal();
    // Tags created during the run, shared by every sheet.
    static QList<ProductTag> &availableTagsCache();
    static std::optional<QList<EuNomenclatureNode>> &euNomenclatureCache();

protected:
    void updateControllersValue() override;
    void changeEvent(QEvent *event) override;

private:
    enum SelectorFlag {
        kRequired = 1,
        kCanAdd = 2,
        kCanEdit = 4,
        kCanDelete = 8,
        kLanguageNames = 16, // names in the sheet's translation language
    };
    struct SelectorRule
    {
        int flags = 0;
        QString parentPath; // the field whose id is this list's parent
    };
    ZavoTextFormSelector *addSelector(const QString &path,
                                      const QString &label,
                                      ETypeList list,
                                      SelectorRule rule,
                                      std::function<void(std::optional<qint64>)> commit = {});
    ZavoNumberForm *addNumber(const QString &path, const QString &label);
    ZavoTextForm *addText(const QString &path, const QString &label, int maxLength);
    ZavoSwitch *addSwitch(const QString &path, const QString &label);
    void commitId(const QString &path, std::optional<qint64> id);
    void commitCascade(const QString &path, std::optional<qint64> id, const QStringList &cleared);

    QWidget *buildGeneralPart();
    QWidget *buildTagPart();
    QWidget *buildCommercialPart();
    QWidget *buildPreparationPart();
    QWidget *buildStockPart();
    void addStockFigure(QGridLayout *figures, QWidget *content, const StockFigure &figure);
    void refreshFigures();
    void colourPriceState();
    void refreshFormatters();
    int weightDecimals() const;
    void loadAvailableTags();
    // A cascaded list whose items name no parent does not follow the field
    // above it: the field then shows and offers every item.
    void checkCascadeDependencies();
    bool followsParent(const QString &path) const { return !m_parentFreePaths.contains(path); }
    QFuture<std::optional<ProductTag>> createTag(const QString &name);
    void onDefaultSupplierSelection();
    void showPickedPath(const QList<EuNomenclatureNode> &path);
    std::optional<double> productReal(const QString &path) const;

    AppContext &m_context;
    ProductDetailChangeNotifier &m_notifier;
    std::function<void()> m_reload;
    std::function<QFuture<bool>()> m_confirmReload;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_weightFormatter;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_wholeFormatter;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_decimalCountFormatter;
    QHash<QString, ZavoTextFormSelector *> m_selectors;
    QHash<QString, QLineEdit *> m_ids;
    QHash<QString, ZavoNumberForm *> m_numbers;
    QHash<QString, ZavoTextForm *> m_texts;
    QHash<QString, ZavoSwitch *> m_switches;
    QHash<QString, QLabel *> m_figures;
    QHash<QString, QWidget *> m_figureLabels;
    QList<QWidget *> m_validatedFields; // in form order
    QSet<QString> m_parentFreePaths;    // cascaded fields whose list names no parent
    ZavoTextForm *m_euCode = nullptr;
    QLabel *m_euPath = nullptr;
    ZavoTextForm *m_defaultSupplier = nullptr;
    ZavoTagAutocomplete *m_tags = nullptr;
    ZavoElevatedButton *m_tariffButton = nullptr;
    QLabel *m_lotState = nullptr;
    QLabel *m_priceState = nullptr;
    ZavoInfoButton *m_priceStateInfo = nullptr;
    bool m_pricesCorrect = true;
    bool m_pickerOpening = false;
    bool m_initialised = false;
};

} // namespace zavo

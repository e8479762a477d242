#pragma once

// The editors of one catalogue section of the order portal and of one of its
// sub-levels. A section maps product categories (each in one section at
// most) and may be divided into sub-levels mapping product families. Both
// stay open after a save; a section just created can take sub-levels at once.
#include "models/b2b/b2b_catalogue.h"
#include "models/value_list/value_item.h"
#include "pages/module/b2b_labelled_editor.h"

#include <functional>

class QPushButton;
class QToolButton;

namespace zavo {

template<class V, class D>
class ZavoMultiSelect;

class B2bCategoryPage : public B2bLabelledEditor
{
    Q_OBJECT
public:
    explicit B2bCategoryPage(std::optional<B2bCategoryAdmin> section, QWidget *parent = nullptr);
    ~B2bCategoryPage() override;

    const std::optional<B2bCategoryAdmin> &record() const { return m_record; }
    const QList<ValueItem> &offeredCategories() const { return m_offered; }
    const QList<qint64> &selectedCategoryIds() const { return m_selectedIds; }
    void setSelectedCategoryIds(const QList<qint64> &ids);
    // The sub-level section: the add button exists once the section is saved.
    QToolButton *addSubLevelButton() const { return m_addSubLevel; }
    QWidget *subLevelEditButton(qint64 subLevelId) const;
    QWidget *subLevelDeleteButton(qint64 subLevelId) const;
    QStringList subLevelRowTexts() const;

    void openSubLevel(const std::optional<B2bFamilyAdmin> &subLevel);
    void deleteSubLevel(const B2bFamilyAdmin &subLevel);

signals:
    void categoriesLoaded();

protected:
    void save() override;

private:
    void loadProductCategories();
    void fillCategorySelect();
    void fillSubLevels();
    QWidget *subLevelRow(const B2bFamilyAdmin &subLevel, QWidget *parent);
    void takeRecord(const B2bCategoryAdmin &section);
    // The sub-level `id` deleted on the server: its row goes.
    void forgetSubLevel(qint64 id);

    using CategorySelect = ZavoMultiSelect<qint64, ValueItem>;
    std::optional<B2bCategoryAdmin> m_record;
    QList<ValueItem> m_offered;
    QList<qint64> m_selectedIds;
    CategorySelect *m_categorySelect = nullptr;
    QWidget *m_subLevelBox = nullptr;
    QToolButton *m_addSubLevel = nullptr;
};

// Gets the whole saved section after each save of the sub-level.
using B2bSectionSaved = std::function<void(const B2bCategoryAdmin &)>;

class B2bFamilyPage : public B2bLabelledEditor
{
    Q_OBJECT
public:
    B2bFamilyPage(qint64 sectionId,
                  std::optional<B2bFamilyAdmin> subLevel,
                  B2bSectionSaved saved,
                  QWidget *parent = nullptr);
    ~B2bFamilyPage() override;

    const std::optional<B2bFamilyAdmin> &record() const { return m_record; }
    const QList<B2bMappedItem> &offeredFamilies() const { return m_offered; }
    const QList<qint64> &selectedFamilyIds() const { return m_selectedIds; }
    void setSelectedFamilyIds(const QList<qint64> &ids);
    // Shown after a failed read of the families, which keeps Save off.
    QPushButton *refreshButton() const { return m_refresh; }

signals:
    void familiesLoaded();

protected:
    void save() override;

private:
    void loadAvailableFamilies();
    void fillFamilyArea(bool readFailed);

    using FamilySelect = ZavoMultiSelect<qint64, B2bMappedItem>;
    qint64 m_sectionId = 0;
    std::optional<B2bFamilyAdmin> m_record;
    B2bSectionSaved m_saved;
    QList<B2bMappedItem> m_offered;
    QList<qint64> m_selectedIds;
    QWidget *m_familyBox = nullptr;
    FamilySelect *m_familySelect = nullptr;
    QPushButton *m_refresh = nullptr;
};

} // namespace zavo

#include "components/text_form_selector/zavo_text_form_selector.h"

#include "components/data_list/columns/value_list_columns.h"
#include "components/loading_overlay.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/zavo_field_focus_watcher.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/shown_text.h"
#include "extensions/scale.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "notifier/value_list_change_notifier.h"
#include "services/value_list/e_type_list_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

std::optional<qint64> normalParent(std::optional<qint64> id)
{
    return id && *id != -1 ? id : std::nullopt;
}

std::optional<qint64> normalLanguage(std::optional<qint64> id)
{
    return id && *id != 0 ? id : std::nullopt;
}

// On to the next field from the code, once what its choice started is
// over: a choice the page reads from the server puts up the loading
// overlay, which takes the keys and gives them back to the code as it
// closes. They go on from there then, so that what the clerk typed after
// Enter or Tab reaches the next field, not the code.
void moveOnFrom(const QPointer<QLineEdit> &edit, bool forward)
{
    if (!edit)
        return;
    ModalLayer *overlay = LoadingOverlay::layer();
    if (overlay && ModalLayer::enclosing(QApplication::focusWidget()) == overlay) {
        QObject::connect(
            overlay,
            &ModalLayer::layerClosed,
            edit,
            [edit, forward] {
                QTimer::singleShot(0, edit, [edit, forward] { moveFocusToNeighbour(edit, forward); });
            },
            Qt::SingleShotConnection);
        return;
    }
    moveFocusToNeighbour(edit, forward);
}

} // namespace

ZavoTextFormSelector::ZavoTextFormSelector(ZavoTextFormSelectorOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_code = new ZavoTextForm(m_options.label, this);
    m_code->setObjectName(QStringLiteral("valueListCode"));
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>()});
    m_code->setShowClear(m_options.showClear);
    m_code->setShowErrorText(bool(m_options.unknownCodeText));
    m_code->setApplyValidators(true);
    m_code->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    m_code->setSubmitOnFocusChange(false);
    m_code->setReadOnly(m_options.readOnly);
    if (m_options.backgroundColor)
        m_code->setBackgroundColor(*m_options.backgroundColor);
    m_code->setValidator([this](const std::optional<QString> &text) { return validate(text); });
    connect(m_code, &ZavoTextForm::textEdited, this, [this](const QString &text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    // Without a handler of the page, Escape goes on to the parent.
    if (m_options.onEscapePressed)
        connect(m_code, &ZavoTextForm::escapePressed, this, [this] { m_options.onEscapePressed(); });
    connect(m_code, &ZavoTextForm::enterPressed, this, [this] { onEnter(); });
    // The field's own submit (its clear button): the emptied text counts at once,
    // so the page is never told of the item that was just cleared.
    connect(m_code, &ZavoTextForm::submitted, this, [this](const QString &) { resolveAndSubmit(); });
    connect(m_code, &ZavoTextForm::doubleTapped, this, [this] { openValueList(); });
    QAction *search = m_code->lineEdit()->addAction(magnifierIcon(QColor(Palette::kGrey500)),
                                                    QLineEdit::TrailingPosition);
    search->setObjectName(QStringLiteral("valueListSearch"));
    connect(search, &QAction::triggered, this, [this] { openValueList(); });
    // Installed after the field's own filter, so it sees Tab and F4 first.
    m_code->lineEdit()->installEventFilter(this);
    row->addWidget(m_code, std::max(1, m_options.codeFlex));

    // Where the code and its title leave too little room, the name ends in
    // an ellipsis (its tooltip holds it whole) instead of being cut at the edge.
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("valueListName"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_name->setMinimumWidth(1);
    row->addWidget(m_name, std::max(0, m_options.valueFlex), Qt::AlignBottom);
    m_name->setVisible(m_options.valueFlex != 0);

    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(1000);
    connect(m_debounce, &QTimer::timeout, this, &ZavoTextFormSelector::resolvePause);
    connect(m_code->lineEdit(),
            &QLineEdit::textChanged,
            this,
            &ZavoTextFormSelector::codeValueChanged);
    connect(m_code->lineEdit(),
            &QLineEdit::cursorPositionChanged,
            this,
            &ZavoTextFormSelector::codeValueChanged);

    auto *focus = new ZavoFieldFocusWatcher(m_code->lineEdit());
    m_focusWatcher = focus;
    focus->setStayWhen([this] { return m_pickerOpen; });
    connect(focus, &ZavoFieldFocusWatcher::entered, this, [this] {
        m_tabPressed = false;
        m_codeOnEntry = m_code->text();
    });
    connect(focus, &ZavoFieldFocusWatcher::left, this, &ZavoTextFormSelector::onFocusLeft);

    setFocusProxy(m_code);
    applyEnabled();
}

ZavoTextFormSelector::~ZavoTextFormSelector()
{
    // Our handlers must not run from the focus loss that destroying the field
    // causes: by then the members they read are gone.
    delete m_focusWatcher;
    m_code->setValidator(nullptr);
    disconnect(m_code, nullptr, this, nullptr);
    disconnect(m_code->lineEdit(), nullptr, this, nullptr);
}

void ZavoTextFormSelector::setResolveDelay(int milliseconds)
{
    m_debounce->setInterval(milliseconds);
}

QString ZavoTextFormSelector::codeText() const
{
    return m_code->text();
}

QString ZavoTextFormSelector::nameText() const
{
    return m_nameValue;
}

std::optional<qint64> ZavoTextFormSelector::parent() const
{
    return normalParent(m_options.parentId);
}

std::optional<qint64> ZavoTextFormSelector::language() const
{
    return normalLanguage(m_options.langIdentifier);
}

QString ZavoTextFormSelector::idText() const
{
    return m_options.idController ? m_options.idController->text() : QString();
}

ValueListBackendPtr ZavoTextFormSelector::backend() const
{
    return m_options.backend ? m_options.backend : ValueListBackend::standard();
}

std::shared_ptr<QList<ValueItem>> ZavoTextFormSelector::cachedList() const
{
    ValueListChangeNotifier *provider = m_provider ? m_provider.data()
                                                   : ValueListChangeNotifier::of(this);
    return provider->list(m_options.listType, parent());
}

bool ZavoTextFormSelector::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !m_initialized)
        initialize();
    return QWidget::event(event);
}

void ZavoTextFormSelector::initialize()
{
    m_initialized = true;
    m_provider = ValueListChangeNotifier::of(this);
    m_lastIdText = idText();
    m_lastParent = parent();
    m_lastLanguage = language();
    loadValueList().then(this, [this] {
        const QString id = idText();
        if (!id.trimmed().isEmpty())
            loadItemById(id);
    });
}

QFuture<void> ZavoTextFormSelector::loadValueList()
{
    if (m_loading) {
        if (m_loadingParent == parent() && m_loadingLanguage == language())
            return QtFuture::makeReadyFuture();
        // The list on its way is the one of the parent or language before:
        // this one is read once it has come.
        return m_listRead.then(this, [this] { return loadValueList(); }).unwrap();
    }
    const std::shared_ptr<QList<ValueItem>> list = cachedList();
    m_loading = true;
    m_loadingParent = parent();
    m_loadingLanguage = language();
    m_listRead = backend()
        ->getValueList(code(m_options.listType), parent())
        .then(this,
              [this, list](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
                  // A refused read is told: the field would otherwise offer nothing, unexplained.
                  const std::optional<QList<ValueItem>> items
                      = ApiHelpers::readResponse(envelope, this, false, true).result();
                  if (items) {
                      list->clear();
                      list->append(*items);
                  }
                  m_listUnread = !items.has_value();
                  m_loading = false;
                  tellWhenAnswered();
              })
        .onCanceled(this, [this] {
            m_loading = false;
            tellWhenAnswered();
        });
    return m_listRead;
}

void ZavoTextFormSelector::loadItemById(const QString &text)
{
    if (m_loading || text.trimmed().isEmpty())
        return;
    auto find = [this, text]() -> std::optional<ValueItem> {
        for (const ValueItem &item : *cachedList())
            if (QString::number(item.id) == text)
                return item;
        return std::nullopt;
    };
    // The item named from its identifier is what the record holds, not an edit.
    const auto show = [this](const std::optional<ValueItem> &item) {
        TypedDataGuard::fillAsLoaded(this, [&] { setCurrentItem(item); });
    };
    if (auto found = find()) {
        show(found);
        return;
    }
    loadValueList().then(this, [find, text, show, this] {
        if (const auto found = find()) {
            show(found);
            return;
        }
        // 0 and -1 stand for no item in the records.
        bool isId = false;
        const qint64 id = text.trimmed().toLongLong(&isId);
        if (isId && id > 0)
            TypedDataGuard::fillAsLoaded(this, [&] { keepStoredId(id); });
        else
            setCurrentItem(std::nullopt);
    });
}

// An item the list no longer holds (deleted, or of another list), or one of a
// list that could not be read: the page keeps its identifier, the field shows
// it as it is and marks it with the reason.
void ZavoTextFormSelector::keepStoredId(qint64 id)
{
    m_updating = true;
    m_current.reset();
    m_keptId = id;
    m_code->setText(keptText());
    m_nameValue.clear();
    m_name->setText(QString());
    m_name->setToolTip(QString());
    m_code->setMark(m_listUnread ? tx("The list could not be read: kept as stored",
                                      "La liste n'a pas pu être lue : gardé tel qu'enregistré")
                                 : tx("Not in the list any more: kept as stored",
                                      "Absent de la liste : gardé tel qu'enregistré"));
    fitCode();
    m_lastIdText = idText();
    m_updating = false;
    update();
}

QString ZavoTextFormSelector::keptText() const
{
    return m_keptId ? QStringLiteral("#%1").arg(*m_keptId) : QString();
}

bool ZavoTextFormSelector::showsKeptId() const
{
    return m_keptId && m_code->text() == keptText();
}

// Entered and left with the code it showed: nothing was chosen.
bool ZavoTextFormSelector::visitChangedNothing() const
{
    return m_codeOnEntry && *m_codeOnEntry == m_code->text();
}

void ZavoTextFormSelector::updateItemFromCode(const QString &text)
{
    if (showsKeptId())
        return;
    if (text.trimmed().isEmpty()) {
        clearSelection();
        return;
    }
    const QString wanted = text.toUpper();
    for (const ValueItem &item : *cachedList()) {
        if (item.code.toUpper() == wanted) {
            setCurrentItem(item);
            return;
        }
    }
    if (m_options.unknownCodeText) {
        keepUnknownCode();
        return;
    }
    // A code that does not exist does not stay in the field.
    setCurrentItem(std::nullopt);
}

void ZavoTextFormSelector::keepUnknownCode()
{
    m_updating = true;
    m_current.reset();
    m_nameValue.clear();
    m_name->setText(QString());
    m_name->setToolTip(QString());
    if (m_options.idController)
        m_options.idController->setText(QString());
    m_lastIdText = idText();
    m_code->validate();
    m_updating = false;
    update();
}

void ZavoTextFormSelector::clearSelection()
{
    setCurrentItem(std::nullopt);
}

void ZavoTextFormSelector::setCurrentItem(const std::optional<ValueItem> &item)
{
    m_current = item;
    updateControllersFromItem();
}

// The chosen code shows whole ("NORMAL", not "NORM"): the field is never
// narrower than the code beside its search glyph; the name beside it gives
// way instead.
void ZavoTextFormSelector::fitCode()
{
    QLineEdit *edit = m_code->lineEdit();
    const int text = QFontMetrics(edit->font()).horizontalAdvance(m_code->text());
    // The frame and inner margins, and the slot of each glyph inside the field.
    int decorations = 2 * 8 + 4;
    for (QAction *action : edit->actions())
        if (action->isVisible())
            decorations += edit->height() > 0 ? std::max(24, edit->height() - 8) : 28;
    m_code->setMinimumWidth(m_code->text().isEmpty() ? 0 : text + decorations + (m_code->width() - edit->width()));
}

void ZavoTextFormSelector::updateControllersFromItem()
{
    m_updating = true;
    m_keptId.reset();
    m_code->setMark(QString());
    // A value that arrives in the field the user is in, before he typed
    // anything there, is offered as Tab offers one: selected, so the code he
    // types next replaces it instead of running on from it.
    QLineEdit *edit = m_code->lineEdit();
    const bool offered = edit->hasFocus() && visitChangedNothing();
    if (m_current) {
        m_code->setText(m_current->code);
        m_nameValue = ValueListColumns::shownName(*m_current, language());
    } else {
        m_code->setText(QString());
        m_nameValue.clear();
    }
    m_name->setText(m_nameValue);
    m_name->setToolTip(cutToShown(m_nameValue));
    fitCode();
    if (m_options.idController)
        m_options.idController->setText(m_current ? QString::number(m_current->id) : QString());
    m_lastIdText = idText();
    if (offered) {
        edit->selectAll();
        m_codeOnEntry = m_code->text();
    }
    if (m_code->hasError())
        m_code->validate();
    m_updating = false;
    update();
}

void ZavoTextFormSelector::codeValueChanged()
{
    keepCodeWhole();
    if (m_updating)
        return;
    m_debounce->start();
}

void ZavoTextFormSelector::resolvePause()
{
    if (m_loading || m_updating)
        return;
    updateItemFromCode(m_code->text());
}

void ZavoTextFormSelector::submitCurrent()
{
    if (m_options.onItemSubmitted)
        m_options.onItemSubmitted(m_current);
}

void ZavoTextFormSelector::resolveAndSubmit()
{
    // Until its list has arrived the field cannot tell an item from a wrong
    // code: leaving it then keeps the value it holds. A kept identifier
    // left as it is stays the page's.
    if (m_loading || showsKeptId())
        return;
    m_debounce->stop();
    updateItemFromCode(m_code->text());
    submitCurrent();
}

void ZavoTextFormSelector::onEnter()
{
    // Without a page of its own for Enter, the field moves on as every text
    // field does: resolved at once, and the focus on the next field.
    if (!m_options.onEnterPressed) {
        onTab(false);
        return;
    }
    resolveAndSubmit();
    m_options.onEnterPressed();
}

void ZavoTextFormSelector::onTab(bool backwards)
{
    m_tabPressed = true;
    if (visitChangedNothing())
        m_debounce->stop();
    else
        resolveAndSubmit();
    QPointer<QLineEdit> edit = m_code->lineEdit();
    QTimer::singleShot(0, this, [edit, backwards] { moveOnFrom(edit, !backwards); });
}

void ZavoTextFormSelector::onFocusLeft()
{
    if (m_tabPressed) {
        m_tabPressed = false;
        return;
    }
    if (visitChangedNothing()) {
        m_debounce->stop();
        return;
    }
    resolveAndSubmit();
}

// The code field is never narrower than its code beside the search glyph,
// nor than its title: "FR" is not shown as "Fl", nor "SAS" as "SA:".
void ZavoTextFormSelector::keepCodeWhole()
{
    QLineEdit *edit = m_code->lineEdit();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    // The line edit keeps each glyph's width and a quarter of its icon from the text.
    int glyphs = 0;
    for (const QObject *child : edit->children())
        if (const auto *glyph = qobject_cast<const QWidget *>(child);
            glyph && glyph->isVisibleTo(edit))
            glyphs += glyph->width() + std::max(0, glyph->width() - 6) / 4;
    const int text = int(std::ceil(QFontMetricsF(edit->font()).horizontalAdvance(edit->text())))
                     + 4;
    int least = (m_code->width() - contents.width()) + glyphs + text + 1;
    // Its title above it too ("Conditions de règlements").
    if (const auto *title = m_code->findChild<QLabel *>(QStringLiteral("zavoFieldLabel"));
        title && title->isVisibleTo(m_code) && !title->text().isEmpty())
        least = std::max(least,
                         int(std::ceil(
                             QFontMetricsF(title->font()).horizontalAdvance(title->text())))
                             + (m_code->width() - title->contentsRect().width()) + 1);
    if (m_code->minimumWidth() != least)
        m_code->setMinimumWidth(least);
}

bool ZavoTextFormSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code->lineEdit()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show
            || event->type() == QEvent::FontChange))
        QTimer::singleShot(0, this, [this] { keepCodeWhole(); });
    if (watched == m_code->lineEdit()) {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F4) {
                event->accept();
                return false;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F4) {
                openValueList();
                event->accept();
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                onTab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
                event->accept();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> ZavoTextFormSelector::validate(const std::optional<QString> &text) const
{
    std::optional<QString> candidate;
    if (m_options.validator && m_options.applyValidators)
        candidate = m_options.validator(text);
    if (!m_current && text && !text->isEmpty() && !showsKeptId())
        return m_options.unknownCodeText ? m_options.unknownCodeText(text->trimmed())
                                         : QString(); // invalid, without a message
    return candidate;
}

bool ZavoTextFormSelector::isFieldEnabled() const
{
    return m_options.enabled && (!m_options.requiresParent || parent().has_value());
}

bool ZavoTextFormSelector::canOpenValueList() const
{
    return (m_options.enabled && !m_options.readOnly && !m_options.requiresParent)
           || parent().has_value();
}

void ZavoTextFormSelector::applyEnabled()
{
    m_code->setEnabled(isFieldEnabled());
}

void ZavoTextFormSelector::setEnabledField(bool enabled)
{
    m_options.enabled = enabled;
    applyEnabled();
}

void ZavoTextFormSelector::setRequiresParent(bool requiresParent)
{
    m_options.requiresParent = requiresParent;
    applyEnabled();
    scheduleUpdate();
}

void ZavoTextFormSelector::setReadOnlyField(bool readOnly)
{
    m_options.readOnly = readOnly;
    m_code->setReadOnly(readOnly);
}

void ZavoTextFormSelector::openValueList()
{
    if (!canOpenValueList() || m_pickerOpen)
        return;
    m_pickerOpen = true;
    const std::optional<qint64> previousId = m_current ? std::optional<qint64>(m_current->id)
                                                       : std::nullopt;
    auto chosen = std::make_shared<std::optional<ValueItem>>();

    auto *header = new ZavoDialogModalHeader(ETypeListService::getTitleFromEnum(m_options.listType));
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    ValueListSelectorParams params;
    params.listIdentifier = code(m_options.listType);
    params.parentId = parent();
    params.langIdentifier = language();
    params.canDelete = m_options.canDelete;
    params.canEdit = m_options.canEdit;
    params.canAdd = m_options.canAdd;
    params.initialSearch = m_code->text().trimmed();
    params.initialSearchIsChoice = m_current && m_current->code == params.initialSearch;
    params.backend = m_options.backend;
    auto pageRef = std::make_shared<QPointer<QWidget>>();
    params.onSelect = [pageRef, chosen](const ValueItem &item, int) {
        *chosen = item;
        if (*pageRef)
            DialogHelper::close(*pageRef);
    };
    params.onCancel = [pageRef] {
        if (*pageRef)
            DialogHelper::close(*pageRef);
    };
    auto *page = new ValueListSelectorPage(params);
    page->setObjectName(QStringLiteral("valueListPicker"));
    *pageRef = page;
    const Scale scale = Scale::of(this);
    const QSizeF modal = ZavoTheme::getModalContentSize(this);
    page->setFixedSize(QSize(int(scale.sw(900)), int(modal.height())));

    DialogHelper::customDialog(this, header, page)
        .then(this, [this, chosen, previousId](std::optional<QVariant>) {
            m_pickerOpen = false;
            if (!*chosen)
                return;
            loadValueList();
            setCurrentItem(*chosen);
            if ((*chosen)->id != previousId)
                submitCurrent();
        });
}

void ZavoTextFormSelector::setParentId(std::optional<qint64> parentId)
{
    m_options.parentId = parentId;
    applyEnabled();
    scheduleUpdate();
}

void ZavoTextFormSelector::followParent(std::optional<qint64> parentId)
{
    m_debounce->stop();
    clearSelection();
    setParentId(parentId.value_or(-1));
}

void ZavoTextFormSelector::setLangIdentifier(std::optional<qint64> langIdentifier)
{
    m_options.langIdentifier = langIdentifier;
    scheduleUpdate();
}

void ZavoTextFormSelector::idControllerChanged()
{
    scheduleUpdate();
}

void ZavoTextFormSelector::scheduleUpdate()
{
    if (!m_options.idController || !m_initialized || m_updateScheduled)
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_updateScheduled = false;
        applyPageUpdate();
        tellWhenAnswered();
    });
}

void ZavoTextFormSelector::tellWhenAnswered()
{
    // A turn later: the steps behind the read (the item looked up in the list) are done.
    QTimer::singleShot(0, this, [this] {
        if (!isLoading())
            emit answered();
    });
}

void ZavoTextFormSelector::applyPageUpdate()
{
    const QString id = idText();
    const bool idChanged = id != m_lastIdText;
    const bool contextChanged = parent() != m_lastParent || language() != m_lastLanguage;
    m_lastIdText = id;
    m_lastParent = parent();
    m_lastLanguage = language();
    if (contextChanged) {
        loadValueList().then(this, [this] {
            const QString now = idText();
            if (!now.trimmed().isEmpty())
                loadItemById(now);
            else
                clearSelection();
        });
        return;
    }
    if (idChanged) {
        if (id.trimmed().isEmpty())
            clearSelection();
        else if ((!m_current || QString::number(m_current->id) != id)
                 && (!m_keptId || QString::number(*m_keptId) != id))
            loadItemById(id);
    }
    if (m_options.requiresParent && m_current && QString::number(m_current->id) != idText())
        clearSelection();
}

} // namespace zavo

#include "moc_zavo_text_form_selector.cpp"

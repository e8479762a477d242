// One keystroke in a detail form: a 100-field record bound to three tab views.
// The keystroke goes through the line edit, the write-back, the whole-record
// encode/decode/compare and the refresh and validation of every bound field.
#include "bench_main.h"
#include "models/_general/form_change_notifier_codec.h"
#include "models/_general/form_validator_registry.h"
#include "models/_general/form_view_page_state.h"
#include "models/json/codec.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace zavo {

struct BenchRecord
{
    std::optional<QString> t0;
    std::optional<QString> t1;
    std::optional<QString> t2;
    std::optional<QString> t3;
    std::optional<QString> t4;
    std::optional<QString> t5;
    std::optional<QString> t6;
    std::optional<QString> t7;
    std::optional<QString> t8;
    std::optional<QString> t9;
    std::optional<QString> t10;
    std::optional<QString> t11;
    std::optional<QString> t12;
    std::optional<QString> t13;
    std::optional<QString> t14;
    std::optional<QString> t15;
    std::optional<QString> t16;
    std::optional<QString> t17;
    std::optional<QString> t18;
    std::optional<QString> t19;
    std::optional<QString> t20;
    std::optional<QString> t21;
    std::optional<QString> t22;
    std::optional<QString> t23;
    std::optional<QString> t24;
    std::optional<QString> t25;
    std::optional<QString> t26;
    std::optional<QString> t27;
    std::optional<QString> t28;
    std::optional<QString> t29;
    std::optional<QString> t30;
    std::optional<QString> t31;
    std::optional<QString> t32;
    std::optional<QString> t33;
    std::optional<QString> t34;
    std::optional<QString> t35;
    std::optional<QString> t36;
    std::optional<QString> t37;
    std::optional<QString> t38;
    std::optional<QString> t39;
    std::optional<QString> t40;
    std::optional<QString> t41;
    std::optional<QString> t42;
    std::optional<QString> t43;
    std::optional<QString> t44;
    std::optional<QString> t45;
    std::optional<QString> t46;
    std::optional<QString> t47;
    std::optional<QString> t48;
    std::optional<QString> t49;
    std::optional<QString> t50;
    std::optional<QString> t51;
    std::optional<QString> t52;
    std::optional<QString> t53;
    std::optional<QString> t54;
    std::optional<QString> t55;
    std::optional<QString> t56;
    std::optional<QString> t57;
    std::optional<QString> t58;
    std::optional<QString> t59;
    double r0 = 0;
    double r1 = 0;
    double r2 = 0;
    double r3 = 0;
    double r4 = 0;
    double r5 = 0;
    double r6 = 0;
    double r7 = 0;
    double r8 = 0;
    double r9 = 0;
    double r10 = 0;
    double r11 = 0;
    double r12 = 0;
    double r13 = 0;
    double r14 = 0;
    double r15 = 0;
    double r16 = 0;
    double r17 = 0;
    double r18 = 0;
    double r19 = 0;
    int i0 = 0;
    int i1 = 0;
    int i2 = 0;
    int i3 = 0;
    int i4 = 0;
    int i5 = 0;
    int i6 = 0;
    int i7 = 0;
    int i8 = 0;
    int i9 = 0;
    int i10 = 0;
    int i11 = 0;
    int i12 = 0;
    int i13 = 0;
    int i14 = 0;
    int i15 = 0;
    int i16 = 0;
    int i17 = 0;
    int i18 = 0;
    int i19 = 0;
    bool operator==(const BenchRecord &) const = default;
};
QString toString(const BenchRecord &value);

ZAVO_DESCRIBE_STRUCT(BenchRecord,
                     (),
                     (t0,
                      t1,
                      t2,
                      t3,
                      t4,
                      t5,
                      t6,
                      t7,
                      t8,
                      t9,
                      t10,
                      t11,
                      t12,
                      t13,
                      t14,
                      t15,
                      t16,
                      t17,
                      t18,
                      t19,
                      t20,
                      t21,
                      t22,
                      t23,
                      t24,
                      t25,
                      t26,
                      t27,
                      t28,
                      t29,
                      t30,
                      t31,
                      t32,
                      t33,
                      t34,
                      t35,
                      t36,
                      t37,
                      t38,
                      t39,
                      t40,
                      t41,
                      t42,
                      t43,
                      t44,
                      t45,
                      t46,
                      t47,
                      t48,
                      t49),
                     (t50,
                      t51,
                      t52,
                      t53,
                      t54,
                      t55,
                      t56,
                      t57,
                      t58,
                      t59,
                      r0,
                      r1,
                      r2,
                      r3,
                      r4,
                      r5,
                      r6,
                      r7,
                      r8,
                      r9,
                      r10,
                      r11,
                      r12,
                      r13,
                      r14,
                      r15,
                      r16,
                      r17,
                      r18,
                      r19,
                      i0,
                      i1,
                      i2,
                      i3,
                      i4,
                      i5,
                      i6,
                      i7,
                      i8,
                      i9,
                      i10,
                      i11,
                      i12,
                      i13,
                      i14,
                      i15,
                      i16,
                      i17,
                      i18,
                      i19))

} // namespace zavo

ZAVO_JSON_CODEC(zavo::BenchRecord, all(zavo::json::Default))
ZAVO_FORM_CHANGE_NOTIFIER(zavo::BenchRecord)

namespace zavo {
namespace {

const QStringList &fieldPaths()
{
    static const QStringList paths = [] {
        QStringList out;
        for (int i = 0; i < 60; ++i)
            out << QStringLiteral("t%1").arg(i);
        for (int i = 0; i < 20; ++i)
            out << QStringLiteral("r%1").arg(i);
        for (int i = 0; i < 20; ++i)
            out << QStringLiteral("i%1").arg(i);
        return out;
    }();
    return paths;
}

BenchRecord sample()
{
    BenchRecord r;
    const auto json = json::encode(r);
    nlohmann::json filled = nlohmann::json(json);
    for (int i = 0; i < 60; ++i)
        filled[QStringLiteral("t%1").arg(i).toStdString()]
            = QStringLiteral("texte %1").arg(i).toStdString();
    for (int i = 0; i < 20; ++i) {
        filled[QStringLiteral("r%1").arg(i).toStdString()] = i + 0.25;
        filled[QStringLiteral("i%1").arg(i).toStdString()] = i;
    }
    return json::decode<BenchRecord>(filled);
}

FormValue readNumber(const QString &text)
{
    bool ok = false;
    const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? FormValue(v) : FormValue();
}

// A tab view binding `paths`, each text field required.
class BenchView
    : public QWidget
    , public FormViewPageState<FormChangeNotifier<BenchRecord>>
{
public:
    explicit BenchView(const QStringList &paths)
    {
        auto *column = new QVBoxLayout(this);
        formKey = new FormValidatorRegistry(this);
        for (const QString &path : paths) {
            auto *edit = new QLineEdit(this);
            column->addWidget(edit);
            const bool text = path.startsWith(QLatin1Char('t'));
            bindField(path,
                      edit,
                      text ? FormFieldReader(&FormViewBinding::textOrNull)
                           : FormFieldReader(readNumber));
            if (text)
                formKey->addField(edit,
                                  [](const std::optional<QString> &t) -> std::optional<QString> {
                                      if (!t || t->trimmed().isEmpty())
                                          return QStringLiteral("Please enter a value");
                                      return std::nullopt;
                                  });
            edits.append(edit);
        }
    }
    QList<QLineEdit *> edits;
};

// Arg 0: every view binds all 100 fields; 1: each binds its own third.
void BM_FormKeystroke(benchmark::State &state)
{
    FormChangeNotifier<BenchRecord> notifier;
    QWidget window;
    auto *row = new QVBoxLayout(&window);
    QList<BenchView *> views;
    for (int v = 0; v < 3; ++v) {
        QStringList paths;
        for (int i = 0; i < fieldPaths().size(); ++i) {
            if (state.range(0) == 0 || i % 3 == v)
                paths << fieldPaths().at(i);
        }
        auto *view = new BenchView(paths);
        row->addWidget(view);
        view->initFormViewPage(&notifier);
        views.append(view);
    }
    notifier.updateBaseObject(sample());
    window.show();
    QLineEdit *typed = views.first()->edits.at(1);
    typed->setFocus();
    typed->end(false);

    bool add = true;
    for (auto _ : state) {
        if (add)
            QTest::keyClick(typed, Qt::Key_A);
        else
            QTest::keyClick(typed, Qt::Key_Backspace);
        add = !add;
    }
    state.counters["modified"] = notifier.isModified() ? 1 : 0;
    state.counters["boundFields"] = double(views.at(0)->edits.size() + views.at(1)->edits.size()
                                           + views.at(2)->edits.size());
}
BENCHMARK(BM_FormKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The notifier alone: one effective write of a 100-field record, no views.
void BM_FormUpdateField(benchmark::State &state)
{
    FormChangeNotifier<BenchRecord> notifier;
    notifier.updateBaseObject(sample());
    bool add = true;
    for (auto _ : state) {
        notifier.updateField(add ? QStringLiteral("texte 1a") : QStringLiteral("texte 1"),
                             QStringLiteral("t1"));
        add = !add;
    }
}
BENCHMARK(BM_FormUpdateField)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}

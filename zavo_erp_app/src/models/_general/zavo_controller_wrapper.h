#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zavo {

// The untyped half of ZavoControllerWrapper: shows the built content.
class ZavoControllerWrapperBase : public QWidget
{
public:
    QWidget *content() const { return m_content; }
    bool isBuilt() const { return m_built; }

protected:
    explicit ZavoControllerWrapperBase(QWidget *parent);
    void setContent(QWidget *content);
    // Deletes the content now; the typed wrapper calls it before its
    // controller goes, since the content refers to the controller.
    void releaseContent();
    void showEvent(QShowEvent *event) override;
    virtual void build() = 0;

    bool m_built = false;

private:
    QPointer<QWidget> m_content;
};

// Gives the content it builds a controller that lives as long as the wrapper,
// however often the content is rebuilt. The controller is made at the first
// build (first show, or an explicit build()), never at construction; later
// builds reuse it. The wrapper owns it and releases it after the content.
template<class C>
class ZavoControllerWrapper : public ZavoControllerWrapperBase
{
public:
    using Create = std::function<std::unique_ptr<C>()>;
    using Builder = std::function<QWidget *(QWidget *context, C &controller)>;

    ZavoControllerWrapper(Create create, Builder builder, QWidget *parent = nullptr)
        : ZavoControllerWrapperBase(parent)
        , m_create(std::move(create))
        , m_builder(std::move(builder))
    {}

    ~ZavoControllerWrapper() override { releaseContent(); }

    // Builds (again) with the current builder; the first build makes the controller.
    void build() override
    {
        if (!m_controller)
            m_controller = m_create();
        m_built = true;
        setContent(m_builder(this, *m_controller));
    }

    // The owner rebuilt its wrapper in place: keep the controller, take the
    // new functions (the new creation function is only used if none was made
    // yet) and build again.
    void rebuild(Create create, Builder builder)
    {
        m_create = std::move(create);
        m_builder = std::move(builder);
        build();
    }

    C *controller() const { return m_controller.get(); }

private:
    Create m_create;
    Builder m_builder;
    std::unique_ptr<C> m_controller;
};

} // namespace zavo

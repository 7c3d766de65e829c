#include "MorvantisWindowHooks.h"

namespace MorvantisWindowHooks {

namespace {

struct Hooks
{
    EditorWindowInvoker invoker;
    EditorWindowCloser closer;
    MonitorWindowFactory factory;
    OptionKeyQuery optionKey;
};

Hooks &hooks()
{
    static Hooks instance;
    return instance;
}

} // namespace

void SetEditorWindowInvoker(EditorWindowInvoker invoker)
{
    hooks().invoker = std::move(invoker);
}

void SetEditorWindowCloser(EditorWindowCloser closer)
{
    hooks().closer = std::move(closer);
}

void SetMonitorWindowFactory(MonitorWindowFactory factory)
{
    hooks().factory = std::move(factory);
}

void SetOptionKeyQuery(OptionKeyQuery query)
{
    hooks().optionKey = std::move(query);
}

void ResetAll()
{
    hooks() = Hooks {};
}

// Each call runs a copy: a hook may replace itself.

void InvokeEditorWindow(Morvantis *device, const QString &showPath)
{
    const EditorWindowInvoker invoker = hooks().invoker;
    if (invoker)
        invoker(device, showPath);
}

void CloseEditorWindow(QObject *window)
{
    const EditorWindowCloser closer = hooks().closer;
    if (closer)
        closer(window);
}

QObject *CreateMonitorWindow(MonitorKind kind, Morvantis *device)
{
    const MonitorWindowFactory factory = hooks().factory;
    return factory ? factory(kind, device) : nullptr;
}

bool OptionKeyDown()
{
    const OptionKeyQuery query = hooks().optionKey;
    return query ? query() : false;
}

} // namespace MorvantisWindowHooks

/*
 * Keeps the program's windows in one registry: makers by name, the loaded windows, the shown ones
 * in order of activation, and the active one. Opening by name runs from load, which makes the
 * window and calls Form_Load, through show to activate, which calls Form_Activate. Hiding or
 * unloading the active window clears it first and then lets activateTop pick the next in the
 * order. The functions share one Registry and take no lock, and a window's own handlers may call
 * back into them, so state is updated before a handler runs.
 */
#include "platform/forms.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <vector>

struct FormsAccess {
    static void setName(Form *f, const QString &n) { f->name_ = n; }
    static bool &unloading(Form *f) { return f->unloading_; }
};

namespace {

struct Registry {
    // The key is the folded name; the pair keeps the spelling given at registration, which becomes
    // the window's formName.
    QHash<QString, std::pair<QString, Forms::Factory>> factories;
    QHash<QString, QPointer<Form>> loaded;
    // Shown windows in the order they were last activated (most recent last).
    std::vector<QPointer<Form>> order;
    QPointer<Form> active;
    std::function<void()> endHandler;
    bool endRequested = false;
    // When the registry last activated a window itself: the window system's
    // own activation reports that arrive just after are echoes of it.
    QElapsedTimer lastActivation;
};

Registry &reg() {
    // Built at first use, because the registration macro calls registerForm while other files'
    // globals are still being initialised.
    static Registry r;
    return r;
}

QString key(const QString &name) {
    // " HadarRcd " and "hadarrcd" give the same key, so lookups must go through here.
    return name.trimmed().toLower();
}

void dropFromOrder(Form *f) {
    auto &o = reg().order;
    // Windows already destroyed go out as well, so a call with nullptr clears just those.
    o.erase(std::remove_if(o.begin(), o.end(),
                           [f](const QPointer<Form> &p) { return p.isNull() || p == f; }),
            o.end());
}

void activate(Form *f) {
    Registry &r = reg();
    dropFromOrder(f);
    r.order.push_back(f);
    // Already active: it has moved to the end of the order, but Form_Activate does not run again.
    if (r.active == f)
        return;
    // Set before the window is raised and its handler runs, so a system report for f, or a nested
    // show of it, finds it active and stops.
    r.active = f;
    r.lastActivation.start();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        f->raise();
        f->activateWindow();
    }
    f->Form_Activate();
}

// After the active window went away: the most recently active shown window
// takes over.
void activateTop() {
    Registry &r = reg();
    dropFromOrder(nullptr);
    for (auto it = r.order.rbegin(); it != r.order.rend(); ++it) {
        Form *f = *it;
        if (f && f->isVisible() && !FormsAccess::unloading(f)) {
            // activate changes the order this loop walks, so the loop must end here.
            activate(f);
            return;
        }
    }
}

} // namespace

namespace Forms {

QString notAvailableText() {
    return QStringLiteral("This part of the program is not available yet.");
}

bool registerForm(const QString &name, Factory make) {
    reg().factories.insert(key(name), {name, std::move(make)});
    // Gives a value so that the macro can run the registration by initialising a constant.
    return true;
}

void unregisterForm(const QString &name) {
    reg().factories.remove(key(name));
}

bool isRegistered(const QString &name) {
    return reg().factories.contains(key(name));
}

QStringList registeredNames() {
    QStringList names;
    for (const auto &entry : reg().factories)
        names << entry.first;
    names.sort(Qt::CaseInsensitive);
    return names;
}

Factory factoryOf(const QString &name) {
    auto it = reg().factories.find(key(name));
    return it == reg().factories.end() ? Factory() : it->second;
}

Form *get(const QString &name) {
    auto it = reg().loaded.find(key(name));
    if (it == reg().loaded.end() || it->isNull())
        return nullptr;
    return it->data();
}

bool isLoaded(const QString &name) {
    return get(name) != nullptr;
}

Form *load(const QString &name) {
    if (Form *f = get(name))
        return f;
    auto it = reg().factories.find(key(name));
    if (it == reg().factories.end()) {
        msgBox(notAvailableText());
        return nullptr;
    }
    Form *f = it->second();
    if (!f)
        return nullptr;
    FormsAccess::setName(f, it->first);
    f->setObjectName(it->first);
    // Entered before Form_Load, so a load of the same name from inside that handler returns this
    // window instead of making a second one.
    reg().loaded.insert(key(name), f);
    f->Form_Load();
    // The load may have unloaded the window again.
    return get(name) == f ? f : nullptr;
}

bool show(Form *f) {
    if (!f || FormsAccess::unloading(f))
        return false;
    if (!f->isVisible())
        f->show();
    activate(f);
    return true;
}

bool show(const QString &name) {
    Form *f = load(name);
    return f ? show(f) : false;
}

void hide(Form *f) {
    if (!f)
        return;
    Registry &r = reg();
    f->hide();
    dropFromOrder(f);
    if (r.active == f) {
        r.active = nullptr;
        activateTop();
    }
}

void hide(const QString &name) {
    hide(get(name));
}

void unload(Form *f) {
    if (!f || FormsAccess::unloading(f))
        return;
    Registry &r = reg();
    const QString k = key(f->formName());
    // Only the window held under its name is unloaded.
    if (r.loaded.value(k) != f)
        return;
    // Set before the handler, so a nested unload, show or activateTop passes this window over.
    FormsAccess::unloading(f) = true;
    f->Form_Unload();
    r.loaded.remove(k);
    // Read after Form_Unload: if that handler showed another window, that one stays active and
    // activateTop is not needed.
    const bool wasActive = r.active == f;
    if (wasActive)
        r.active = nullptr;
    f->hide();
    dropFromOrder(f);
    f->deleteLater();
    if (wasActive)
        activateTop();
}

void unload(const QString &name) {
    unload(get(name));
}

Form *active() {
    return reg().active;
}

QStringList loadedNames() {
    QStringList names;
    for (auto it = reg().loaded.begin(); it != reg().loaded.end(); ++it)
        if (!it->isNull())
            names << it.value()->formName();
    return names;
}

void endProgram() {
    Registry &r = reg();
    r.endRequested = true;
    if (r.endHandler) {
        // An installed handler replaces the whole ending: nothing is hidden and the event loop
        // goes on.
        r.endHandler();
        return;
    }
    for (auto it = r.loaded.begin(); it != r.loaded.end(); ++it)
        if (!it->isNull())
            it.value()->hide();
    QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> handler) {
    reg().endHandler = std::move(handler);
}
bool endRequested() {
    return reg().endRequested;
}
void resetEndRequest() {
    reg().endRequested = false;
}

void unloadAll() {
    // A copy, since unload removes entries from the registry's own table.
    const auto loaded = reg().loaded;
    for (const QPointer<Form> &f : loaded)
        if (!f.isNull())
            unload(f.data());
    reg().order.clear();
    reg().active = nullptr;
}

void noteSystemActivation(Form *f) {
    Registry &r = reg();
    if (!f || FormsAccess::unloading(f) || r.active == f)
        return;
    if (r.loaded.value(key(f->formName())) != f || !f->isVisible())
        return;
    // An echo of our own recent activation of another window is not a
    // user's choice.
    if (r.lastActivation.isValid() && r.lastActivation.elapsed() < 300 && r.active)
        return;
    activate(f);
}

} // namespace Forms

#pragma once
// The window registry: windows open each other by name, never by linking
// each other. A window's .cpp registers its class once:
//
//     VZ_REGISTER_FORM(hadarrcd)
//
// and any window opens it with Forms::show("hadarrcd"). Names compare without
// regard to case. Data passes only through the shared state.

#include "platform/form.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Forms {

using Factory = std::function<Form *()>;

// Registers (or replaces) the window class made by make under name.
bool registerForm(const QString &name, Factory make);
void unregisterForm(const QString &name);
bool isRegistered(const QString &name);
// The names of every registered window, as registered.
QStringList registeredNames();
// The maker registered under name (empty when none): lets a test put a
// registration back after standing in for a window.
Factory factoryOf(const QString &name);

// Creates the window and runs its Form_Load once; a loaded window is returned
// as it is. An unregistered name shows the message that this part of the
// program is not available yet and gives nullptr.
Form *load(const QString &name);
// Loads when needed, shows without blocking and activates the window (its
// Form_Activate runs when it was not the active window). False, after the
// "not available yet" message, for an unregistered name.
bool show(const QString &name);
bool show(Form *f);
// Hides the window; when it was the active one, the window shown most
// recently below it becomes active (its Form_Activate runs).
void hide(const QString &name);
void hide(Form *f);
// Runs Form_Unload, hides and destroys the window (deferred, so a window may
// unload itself inside its own handler). Unloading a window that is not
// loaded does nothing. The window below becomes active as with hide.
void unload(const QString &name);
void unload(Form *f);

bool isLoaded(const QString &name);
Form *get(const QString &name);
template <class T> T *find(const QString &name) {
    return dynamic_cast<T *>(get(name));
}
// The active window of this program (nullptr when none is shown).
Form *active();
QStringList loadedNames();

// Ends the program at once ("Exit"): no window is asked or unloaded one by
// one. Tests may install a handler in place of the real end.
void endProgram();
void setEndProgramHandler(std::function<void()> handler);
bool endRequested();
void resetEndRequest();

// Unloads every window (test clean-up).
void unloadAll();

// The message shown for a window that is not part of the program yet.
QString notAvailableText();

// Called by Form when the window system activates it (a user's click).
void noteSystemActivation(Form *f);

} // namespace Forms

#define VZ_FORMS_CAT2(a, b) a##b
#define VZ_FORMS_CAT(a, b) VZ_FORMS_CAT2(a, b)
#define VZ_REGISTER_FORM(Class)                                                                    \
    namespace {                                                                                    \
    const bool VZ_FORMS_CAT(vzRegistered_,                                                         \
                            Class) = Forms::registerForm(QStringLiteral(#Class), [] {              \
        return static_cast<Form *>(new Class);                                                     \
    });                                                                                            \
    }

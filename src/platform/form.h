#pragma once
// Base of every window. A window builds its controls in its constructor (its
// design), and the window registry (forms.h) runs its life cycle:
//   Form_Load      once, when the registry loads it;
//   Form_Activate  at its first showing and whenever it becomes the active
//                  window of this program again (another of our windows was
//                  hidden or unloaded above it, or the user clicked it); not
//                  when our own message box or printer dialog closes, nor when
//                  the user comes back from another program;
//   Form_Unload    when the registry unloads it, before it is destroyed.
// Open, show, hide and unload windows only through Forms:: so that the
// activation rules hold.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // The name the window is registered and opened under.
    const QString &formName() const { return name_; }

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    // Asked when the user closes the window with its title-bar button; return
    // false to keep it open.
    virtual bool Form_QueryUnload() { return true; }

    // Outer size and place in twips as the window's description gives them
    // (title bar and borders included); the working area is what remains.
    void setTwipsSize(double width, double height);
    void setTwipsGeometry(double left, double top, double width, double height);
    void moveTwips(double left, double top);
    // Top := (screen height - height) / 2, left := (screen width - width) / 2.
    void centreOnScreen();
    double widthTwips() const { return widthTw_; }
    double heightTwips() const { return heightTw_; }
    double leftTwips() const;
    double topTwips() const;

    void setCaption(const QString &c) { setWindowTitle(c); }
    QString caption() const { return windowTitle(); }
    void setBackColor(quint32 bgr);
    // A window without title bar and border, not shown in the task bar; its
    // twip size is then all working area.
    void setBorderless(bool on);

    // Keyboard order. Tab and Shift+Tab go through the listed controls first,
    // in this order, then through the others in the order they were made. A
    // window that lists none keeps the order of making.
    void setTabOrder(std::initializer_list<QWidget *> controls);
    // Whether the keyboard's Tab stops at w: shown, enabled, taking the focus
    // by Tab, not under another control, and not a caption standing inside a
    // picture or panel that itself acts as the button.
    static bool isTabStop(const QWidget *w);
    // Gives the focus to the first stop of the tab order (nothing when none).
    void focusFirstStop();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend struct FormsAccess;
    QString name_;
    bool unloading_ = false;
    double widthTw_ = 0;
    double heightTw_ = 0;
    bool borderless_ = false;
    std::vector<QPointer<QWidget>> tabFirst_;
    // The widgets that take the focus by Tab, in keyboard order.
    std::vector<QWidget *> tabChain() const;
};

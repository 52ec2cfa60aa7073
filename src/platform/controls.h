#pragma once
// Our stand-ins for the controls the windows are built from. Every control is
// placed in twips, keeps its own visibility flag, and raises its events as Qt
// signals named like the events the windows handle (Click, Change, MouseDown,
// Timer...). Click and MouseDown are distinct: a user's click raises
// MouseDown, MouseUp and then Click; a procedure that selects an option or
// writes a text raises Click or Change only.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QScrollBar;
class QTimer;

// Whether w takes input now: it and every container up to its window are
// enabled, and no modal window of this program stands above its window. Every
// mouse, key and wheel event to a widget that does not is dropped before any
// control sees it, whichever inner widget the window system delivers it to.
bool hearsInput(const QWidget *w);

// Mouse buttons as the mouse events pass them.
enum MouseButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Base of every visible control: twip geometry, colours, font, mouse events.
class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget *parent = nullptr);

    void setTwipsGeometry(double left, double top, double width, double height);
    void moveTwips(double left, double top);
    void resizeTwips(double width, double height);
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;

    // The control's own visibility flag (true even inside a hidden container).
    bool visibleFlag() const;

    void setForeColor(quint32 bgr);
    void setBackColor(quint32 bgr);
    QColor foreColor() const { return fore_; }
    QColor backColor() const { return back_; }
    // Transparent controls paint no background (caption labels on pictures).
    void setTransparent(bool on);
    bool transparent() const { return transparent_; }

    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    // A face as the windows name it ("Arial"), shown in its installed stand-in.
    void setFontName(const QString &face);

    // Acts as a user's click with the left button: MouseDown, MouseUp, Click.
    // A control that does not hear input (hearsInput) takes none.
    virtual void click();
    // True for a control that acts as a button (see above).
    bool keyboardButton() const { return keyboardButton_; }

signals:
    void Click();
    void DblClick();
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void connectNotify(const QMetaMethod &signal) override;
    // Whether a handler on Click makes this control a button for the keyboard.
    virtual bool clickMakesButton() const { return false; }
    // Takes the focus with Tab (and with the mouse when mouseToo) and answers
    // Enter and Space with a click.
    void becomeKeyboardButton(bool mouseToo = false);
    // The focus frame of a control that holds the focus, inside r.
    void paintFocusFrame(QPainter &p, const QRect &r) const;
    // Called between MouseUp and Click of a user's click (options select here).
    virtual void userClicked() {}
    // Colours or transparency changed (controls with inner Qt widgets pass
    // them on).
    virtual void appearanceChanged() { update(); }
    // Wires the mouse events of an inner Qt widget to this control's signals.
    void forwardMouse(QWidget *inner);
    bool eventFilter(QObject *o, QEvent *e) override;
    bool pressed() const { return pressed_; }

    QColor fore_;
    QColor back_;
    bool transparent_ = false;

private:
    bool pressed_ = false;
    bool keyboardButton_ = false;
    // The twips last written, so that a place reads back as written while
    // the control stands where it was put (pixels round it).
    double twLeft_ = 0, twTop_ = 0, twWidth_ = 0, twHeight_ = 0;
    QRect placed_;
};

// Runs one handler for several controls: a caption label and the picture it
// stands on answer with the same operation.
void onClick(std::initializer_list<Control *> controls, const std::function<void()> &handler);

// Caption label: transparent by default, word-wrapped like the original labels.
class Label : public Control {
    Q_OBJECT
public:
    enum Align { AlignLeft, AlignRight, AlignCenter };
    explicit Label(QWidget *parent = nullptr, const QString &caption = QString());
    void setCaption(const QString &c);
    void setCaption(std::string_view bytes); // Windows-1252 text
    void setCaption(const char *c) { setCaption(QString::fromLatin1(c)); }
    QString caption() const { return caption_; }
    void setAlignment(Align a);
    void setBorder(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;
    bool clickMakesButton() const override { return true; }

private:
    QString caption_;
    Align align_ = AlignLeft;
    bool border_ = false;
};

// Text box, single or multi-line. Change runs at once whenever the text
// changes, by typing or by a procedure's write; writing the text it already
// holds runs nothing. A NUL character ends the text, as the edit box shows it.
class TextBox : public Control {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr, bool multiLine = false);
    bool multiLine() const { return multi_; }

    QString text() const { return text_; }
    std::string textBytes() const; // the text as Windows-1252 bytes
    void setText(const QString &t);
    void setText(std::string_view bytes); // Windows-1252 text
    void setText(const char *t) { setText(QString::fromLatin1(t)); }

    void setLocked(bool on); // read-only
    bool locked() const;
    // A box that only names something beside it (a chart's axis caption):
    // locked, and takes neither the focus nor a key, by Tab or by the mouse.
    // Off, the box is an unlocked box again.
    void setCaptionOnly(bool on);
    bool captionOnly() const { return captionOnly_; }
    void setBorder(bool on);
    void setAlignment(Qt::Alignment a);
    void setVerticalScrollBar(bool on);
    // The most characters the box takes from the user: a one-line box cuts
    // at 32767 without one; a multi-line box has no bound without one, and
    // with one tells of a paste or drop it cut by PasteCut.
    void setMaxLength(int n);
    void setFocusToBox();
    // The inner editor (for tests that type as a user would).
    QWidget *editor() const;

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyPress(int key);
    // A paste or drop into a multi-line box was cut to the box's bound;
    // Change has run for what it took.
    void PasteCut();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void userEdited(const QString &t);
    void applyColours();
    void appearanceChanged() override { applyColours(); }
    bool multi_;
    QString text_;
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *area_ = nullptr;
    bool writing_ = false;
    bool captionOnly_ = false;
};

// The line that tells of a paste or drop cut to a box's bound, naming the
// box and what kind of box it is: "Notes: the paste was cut after its first
// 10000 characters, as many as the notes box takes."
QString pasteCutLine(const QString &boxName, int bound, const QString &boxKind);

// Picture box: a container that draws a clean placeholder of our own (a
// tinted panel with a short label and, by kind, a simple drawing of the
// product), or a drawing a window supplies.
class PictureBox : public Control {
    Q_OBJECT
public:
    enum Kind {
        Plain,     // tinted panel, label only
        Button,    // menu button face
        Dripline,  // pipe with drippers
        Micro,     // micro-sprinkler with its spray
        Sprinkler, // impact sprinkler on a riser
        Lawn,      // pop-up sprinkler on grass
        Landscape, // background: fields and sky
        Pipe,      // pipe cross-section
        Film       // film frame
    };
    explicit PictureBox(QWidget *parent = nullptr);
    void setPlaceholder(Kind kind, const QString &label = QString());
    Kind kind() const { return kind_; }
    QString label() const { return label_; }
    void setBorder(bool on);
    // A drawing of the window's own, painted over the background.
    void setDrawing(std::function<void(QPainter &, const QRectF &)> draw);

protected:
    void paintEvent(QPaintEvent *e) override;
    bool clickMakesButton() const override { return true; }

private:
    Kind kind_ = Plain;
    QString label_;
    bool border_ = true;
    std::function<void(QPainter &, const QRectF &)> draw_;
};

// Image: a picture without a border, drawn under a caption label.
class Image : public PictureBox {
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);
};

// Frame: a captioned group border holding other controls.
class Frame : public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr, const QString &caption = QString());
    void setCaption(const QString &c);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString caption_;
};

// Command button, flat face with a 3-D edge.
class QShortcut;

class CommandButton : public Control {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr, const QString &caption = QString());
    void setCaption(const QString &c);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void paintButton(QPainter &p, int bevel);

private:
    void updateMnemonic();

    QString caption_;
    QShortcut *mnemonic_ = nullptr; // Alt + the letter after "&" in the caption
};

// 3-D command button: a deeper bevel and a bold caption.
class SSCommand : public CommandButton {
    Q_OBJECT
public:
    explicit SSCommand(QWidget *parent = nullptr, const QString &caption = QString());

protected:
    void paintEvent(QPaintEvent *e) override;
};

// 3-D panel with an optional centred caption; holds other controls.
class SSPanel : public Control {
    Q_OBJECT
public:
    enum Bevel { None, Raised, Inset };
    explicit SSPanel(QWidget *parent = nullptr, const QString &caption = QString());
    void setCaption(const QString &c);
    QString caption() const { return caption_; }
    void setBevelOuter(Bevel b);
    void setBevelInner(Bevel b);
    void setBevelWidth(int px);
    // Where the caption stands: centred by default; a panel that holds a box
    // shows its caption on a strip above the box (AlignTop | AlignHCenter).
    void setCaptionAlignment(Qt::Alignment a) {
        captionAlign_ = a;
        update();
    }
    Qt::Alignment captionAlignment() const { return captionAlign_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool clickMakesButton() const override { return true; }

private:
    QString caption_;
    Qt::Alignment captionAlign_ = Qt::AlignCenter;
    Bevel outer_ = Raised;
    Bevel inner_ = None;
    int bevelWidth_ = 2;
};

// Option button: the options of one container exclude each other. Setting
// the value from a procedure runs Click (when it becomes selected) but not
// MouseDown; a user's click runs MouseDown, MouseUp and Click.
class OptionButton : public Control {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent = nullptr, const QString &caption = QString());
    void setCaption(const QString &c);
    QString caption() const { return caption_; }
    bool value() const { return value_; }
    void setValue(bool v);

protected:
    void paintEvent(QPaintEvent *e) override;
    void userClicked() override;
    bool threeD_ = false;

private:
    void select(bool runClick);
    QString caption_;
    bool value_ = false;
};

// 3-D option button.
class SSOption : public OptionButton {
    Q_OBJECT
public:
    explicit SSOption(QWidget *parent = nullptr, const QString &caption = QString());
};

// Ribbon toggle: a 3-D button that stays pressed. Ribbons of one container
// with the same group number exclude each other; a pressed ribbon of a group
// stays pressed when clicked again. Setting the value from a procedure only
// marks the ribbon; a user's click runs Click.
class SSRibbon : public Control {
    Q_OBJECT
public:
    explicit SSRibbon(QWidget *parent = nullptr, const QString &caption = QString());
    void setCaption(const QString &c);
    bool value() const { return value_; }
    void setValue(bool v);
    void setGroupNumber(int g) { group_ = g; }
    int groupNumber() const { return group_; }
    // Tint of the face drawing (the unit ribbons show a flag-like face).
    void setFaceLabel(const QString &label) {
        face_ = label;
        update();
    }

protected:
    void paintEvent(QPaintEvent *e) override;
    void userClicked() override;

private:
    void press(bool on);
    QString caption_;
    QString face_;
    bool value_ = false;
    int group_ = 0;
};

// A straight line from (x1, y1) to (x2, y2), twips inside the container.
class Line : public Control {
    Q_OBJECT
public:
    explicit Line(QWidget *parent = nullptr);
    void setPoints(double x1, double y1, double x2, double y2);
    void setBorderColor(quint32 bgr);
    void setBorderWidth(int px);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void place();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor colour_ = Qt::black;
    int width_ = 1;
};

// A drawn shape inside the container.
class Shape : public Control {
    Q_OBJECT
public:
    enum Kind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
    explicit Shape(QWidget *parent = nullptr, Kind kind = Rectangle);
    void setShape(Kind k);
    void setBorderColor(quint32 bgr);
    void setBorderWidth(int px);
    void setFillColor(quint32 bgr); // also makes the fill solid
    void setFilled(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Kind kind_;
    QColor border_ = Qt::black;
    QColor fill_ = Qt::white;
    bool filled_ = false;
    int width_ = 1;
};

// Scroll bar, horizontal or vertical. Change runs whenever the value changes,
// also when a procedure writes it; Scroll runs while the thumb is dragged.
class ScrollBar : public Control {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget *parent = nullptr, Qt::Orientation o = Qt::Horizontal);
    int value() const;
    void setValue(int v);
    void setMin(int v);
    void setMax(int v);
    int min() const;
    int max() const;
    void setSmallChange(int v);
    void setLargeChange(int v);

signals:
    void Change();
    void Scroll();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QScrollBar *bar_;
    int last_ = 0;
};

// List box. Setting the list index from a procedure runs Click, as a choice
// by the user does.
class ListBox : public Control {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    void addItem(const QString &item);
    void addItem(std::string_view bytes);
    void addItem(const char *item) { addItem(QString::fromLatin1(item)); }
    void removeItem(int index);
    void clear();
    int listCount() const;
    QString list(int index) const;
    int listIndex() const; // -1 when nothing is chosen
    void setListIndex(int index);
    QString text() const; // the chosen item

protected:
    void resizeEvent(QResizeEvent *e) override;
    void appearanceChanged() override;

private:
    QListWidget *list_;
    bool writing_ = false;
};

// Timer: with an interval above 0 and enabled it raises Timer every interval
// milliseconds. An interval of 0 never fires.
class TimerControl : public QObject {
    Q_OBJECT
public:
    explicit TimerControl(QObject *parent = nullptr);
    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

signals:
    void Timer();

private:
    void rearm();
    QTimer *timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

// Creates a control of type T on parent and places it by twips; further arguments go to T's
// constructor after the parent (a caption, multi-line). Every window builds its controls so.
template <class T, class... Args>
T *placeTwips(QWidget *parent, double left, double top, double width, double height,
              Args &&...args) {
    auto *c = new T(parent, std::forward<Args>(args)...);
    c->setTwipsGeometry(left, top, width, height);
    return c;
}

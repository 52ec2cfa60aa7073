#include "app/vimro.h"

#include "app/installer.h"
#include "app/shared_state.h"
#include "app/shell_texts.h"
#include "common/datafiles.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QDesktopServices>
#include <QFile>
#include <QPainter>
#include <QUrl>

VZ_REGISTER_FORM(vimro)

namespace {
constexpr quint32 kCaptionBlue = 0xC00000; // &H00C00000&
constexpr quint32 kMenuGreen = 0xC0FFC0;   // &H00C0FFC0&

// The background: open fields under the sky, with the maker's name.
void drawBackground(QPainter &p, const QRectF &r) {
    p.save();
    QFont f = p.font();
    f.setBold(true);
    f.setItalic(true);
    f.setPointSizeF(22);
    p.setFont(f);
    const QRectF title(r.left() + r.width() * 0.33, r.top() + r.height() * 0.08, r.width() * 0.64,
                       r.height() * 0.12);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(title.translated(2, 2), Qt::AlignCenter, "VimroZov");
    p.setPen(QColor(0x1F, 0x4E, 0x9A));
    p.drawText(title, Qt::AlignCenter, "VimroZov");
    f.setPointSizeF(12);
    f.setItalic(false);
    p.setFont(f);
    const QRectF sub = title.translated(0, title.height() * 0.95);
    p.setPen(QColor(0x20, 0x4A, 0x30));
    p.drawText(sub, Qt::AlignHCenter | Qt::AlignTop, "Irrigation Systems Software");
    p.restore();
}

// The menu panel: a band behind the unit ribbons over the panel's green.
void drawMenuPanel(QPainter &p, const QRectF &r) {
    p.save();
    QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.26));
    g.setColorAt(0, QColor(0x3E, 0x7D, 0x55));
    g.setColorAt(1, QColor(0x6C, 0xA8, 0x7C));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.255), g);
    p.setPen(QColor(0x2E, 0x5E, 0x40));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.255),
               QPointF(r.right(), r.top() + r.height() * 0.255));
    p.setPen(QPen(QColor(0x5A, 0x8A, 0x68), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}
} // namespace

vimro::vimro() {
    setCaption("VimroZov  Irrigation Systems Software - Version9.0   ");
    setTwipsSize(9800, 7400);
    setBackColor(0x3F7A3A); // the fields' green along the edges the picture leaves

    // The picture starts at the window's left edge, so that the menu panel on
    // it shows whole; its right edge stays where the green strip begins.
    Picture2 = new PictureBox(this);
    Picture2->setTwipsGeometry(0, 0, 9600, 6870);
    Picture2->setPlaceholder(PictureBox::Landscape);
    Picture2->setBorder(false);
    Picture2->setDrawing(drawBackground);

    Picture1 = new PictureBox(Picture2);
    Picture1->setTwipsGeometry(0, 0, 2775, 4785);
    Picture1->setBackColor(kMenuGreen);
    Picture1->setBorder(false);
    Picture1->setDrawing(drawMenuPanel);

    SSRibbon2 = new SSRibbon(Picture1);
    SSRibbon2->setTwipsGeometry(720, 240, 615, 495);
    SSRibbon2->setFaceLabel("US");
    SSRibbon2->setGroupNumber(1);
    SSRibbon3 = new SSRibbon(Picture1);
    SSRibbon3->setTwipsGeometry(1320, 240, 615, 495);
    SSRibbon3->setFaceLabel("m");
    SSRibbon3->setGroupNumber(1);
    Label1 = captionLabel(Picture1, " US  Units   ", 720, 720);
    Label1->setForeColor(0xFFFFFF);
    Label1->resizeTwips(615, 420);
    Label1->setAlignment(Label::AlignCenter);
    Label7 = captionLabel(Picture1, "Metric   Units", 1320, 720);
    Label7->setForeColor(0xFFFFFF);
    Label7->resizeTwips(615, 420);
    Label7->setAlignment(Label::AlignCenter);

    // Entries: a button picture with its caption label standing on it.
    Image3 = buttonPicture(Picture2, 240, 720);
    Label2 = captionLabel(Picture2, "Read First", 500, 885);
    Image4 = buttonPicture(Picture1, 240, 1320);
    Label3 = captionLabel(Picture1, " Catalog+Calculations ", 480, 1540);
    Image5 = buttonPicture(Picture1, 240, 2040);
    Label4 = captionLabel(Picture1, "Company Profile", 480, 2240);
    Image6 = buttonPicture(Picture1, 240, 2760);
    Label5 = captionLabel(Picture1, "Global Network", 480, 2950);
    Image1 = buttonPicture(Picture1, 240, 3480);
    Label9 = captionLabel(Picture1, "      PDF Catalogs", 240, 3675);
    Image7 = buttonPicture(Picture1, 240, 4200);
    Label6 = captionLabel(Picture1, "Movies  ", 480, 4360);
    Image2 = buttonPicture(Picture2, 240, 5040);
    Label8 = captionLabel(Picture2, "    Exit", 240, 5205);
    // The menu panel lies over the "Read First" entry.
    Picture1->raise();

    // Each text box is fitted inside its panel, so that its scroll bar shows whole.
    SSPanel2 = new SSPanel(this);
    SSPanel2->setTwipsGeometry(2640, 6720, 6135, 5535);
    Text1 = new TextBox(SSPanel2, true);
    Text1->setTwipsGeometry(240, 120, 5775, 5295);
    SSPanel1 = new SSPanel(this);
    SSPanel1->setTwipsGeometry(3360, 1800, 5175, 5055);
    SSPanel1->hide();
    Text2 = new TextBox(SSPanel1, true);
    Text2->setTwipsGeometry(240, 240, 4815, 4695);
    for (TextBox *t : {Text1, Text2}) {
        t->setBorder(false);
        t->setVerticalScrollBar(true);
        t->setBackColor(kMenuGreen);
        t->setFontBold(true);
        t->setLocked(true); // information to read, as the help texts
    }
    Text1->setFontName("Arial"); // Text2 keeps the windows' own face

    Timer1 = new TimerControl(this); // no interval: its routine is called directly

    connect(SSRibbon2, &Control::Click, this, &vimro::SSRibbon2_Click);
    connect(SSRibbon3, &Control::Click, this, &vimro::SSRibbon3_Click);
    onClick({Label2, Image3}, [this] { Label2_Click(); });
    onClick({Label4, Image5}, [this] { Label4_Click(); });
    onClick({Label5, Image6}, [this] { Label5_Click(); });
    onClick({Label3, Image4}, [this] { Label3_Click(); });
    onClick({Label6, Image7}, [this] { Label6_Click(); });
    onClick({Label9, Image1}, [this] { Label9_Click(); });
    onClick({Label8}, [this] { Label8_Click(); }); // the picture under "Exit" has no operation

    // "Read First" opens the menu panel over itself: the keyboard then goes
    // on to the unit ribbons and the entries below them.
    setTabOrder({Label2, SSRibbon2, SSRibbon3, Label3, Label4, Label5, Label9, Label6, Label8,
                 Text1, Text2});
}

Label *vimro::captionLabel(QWidget *parent, const QString &text, double left, double top) {
    auto *l = new Label(parent, text);
    l->setTwipsGeometry(left, top, 2300, 270);
    l->setFontName("Arial");
    l->setFontBold(true);
    l->setForeColor(kCaptionBlue);
    return l;
}

Image *vimro::buttonPicture(QWidget *parent, double left, double top) {
    auto *i = new Image(parent);
    i->setTwipsGeometry(left, top, 2550, 570);
    i->setPlaceholder(PictureBox::Button);
    i->setBackColor(0xD8F4FF); // a warm cream face under the blue captions
    return i;
}

void vimro::showInfo(TextBox *box, const char *file) {
    box->setText(std::string_view(loadInfoText(file)));
}

void vimro::Form_Load() {
    SharedState &s = shared();
    // Every file is found through its explicit folder (data folder, program
    // folder or installation root), so the working folder is left alone.
    setTwipsSize(9800, 7400);
    centreOnScreen();
    Text1->show();
    SSPanel2->hide();
    SSPanel1->hide();
    s.MediaFlag = "false";

    const MediumCheck check = runMediumCheck(installer());
    for (const InstallNotice &n : check.notices)
        msgBox(std::string_view(n.text), QString::fromStdString(n.title));

    Picture1->hide();
    const bool media = mediaEnabled(s.MediaFlag);
    Image1->setVisible(media);
    Label9->setVisible(media);
    SSPanel2->moveTwips(3300, 1350);
    Text2->show();

    // Marking the stored choice runs no click, so a US value refined by a
    // product group (1.5 or 2) stays as it was.
    if (s.UnitSystem.num() > 0)
        SSRibbon2->setValue(true);
    else
        SSRibbon3->setValue(true);
}

void vimro::SSRibbon2_Click() {
    shared().UnitSystem = 1;
}

void vimro::SSRibbon3_Click() {
    shared().UnitSystem = 0;
}

void vimro::Label2_Click() {
    showInfo(Text1, "Readfrst.txt");
    shared().ToggleCount = 0;
    SSPanel2->show();
    Picture1->show();
    const bool media = mediaEnabled(shared().MediaFlag);
    Label6->setVisible(media);
    Image7->setVisible(media);
}

void vimro::Label4_Click() {
    showInfo(Text1, "rdfrs2.txt");
    shared().ToggleCount = 0;
    if (Label4->caption() != "Back") {
        SSPanel2->show();
        Label4->setCaption("Back");
        Label5->setCaption("Global Network");
        SSPanel1->hide();
    } else {
        SSPanel2->hide();
        Label4->setCaption("Comp. Profile");
    }
    Label6->setVisible(mediaEnabled(shared().MediaFlag));
}

void vimro::Label5_Click() {
    showInfo(Text2, "agencies.txt");
    shared().ToggleCount = 0;
    if (Label5->caption() != "Back") {
        SSPanel1->show();
        Text2->show();
        Label5->setCaption("Back");
        SSPanel2->hide();
        Label4->setCaption("Company Profile");
    } else {
        SSPanel1->hide();
        Text2->show();
        Label5->setCaption("Global Network");
    }
}

void vimro::Label3_Click() {
    SSPanel2->hide();
    Text2->show();
    // The group window's own load closes this window; closing it again here
    // does nothing then, and closes it when the group window could not open.
    if (Forms::show("catalcd"))
        Forms::unload(this);
}

void vimro::Label6_Click() {
    SSPanel1->hide();
    Text2->show();
    SSPanel2->hide();
    Forms::show("Mouvies");
}

void vimro::Label9_Click() {
    // The PDF catalogues come as a page of the installation.
    const QString page = QString::fromStdString(dataPath("catalogs02.htm"));
    if (!QFile::exists(page) || !QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        msgBox("The PDF catalogues are not part of this installation.");
}

void vimro::Label8_Click() {
    Forms::endProgram();
}

void vimro::Timer1_Timer() {
    for (const InstallNotice &n : runInstallerRoutine(installer(), kMediumSetup))
        msgBox(std::string_view(n.text), QString::fromStdString(n.title));
}

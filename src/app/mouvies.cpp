/*
 * Builds a black, borderless window with six film buttons on the left and six picture boxes
 * stacked at one spot on the right. Each film button's handler passes its box and film number to
 * play(), which brings that box to view, turns the number into a file path, resolves it against
 * the installation's paths and hands the file to the desktop's own player. The film therefore runs
 * outside this window.
 */
#include "app/mouvies.h"

#include "app/installer.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

VZ_REGISTER_FORM(Mouvies)

namespace {
// Index i here, in kTitles and in the constructor's two member lists means the same film, so all
// four must keep one order.
const char *const kFilms[6] = {"C:\\VIMRO.AVI", "C:\\DRIP.AVI", "C:\\681.AVI",
                               "C:\\MICRO.AVI", "C:\\938.AVI",  "C:\\ZovSpr.avi"};
const char *const kTitles[6] = {"Vimro Ima.", "Drip", "681", "Micro", "938", "Zov Spr."};
} // namespace

const char *Mouvies::filmOf(int container) {
    // Numbers count from 1: 6 gives kFilms[5], while 0 or 7 gives the empty text instead of a read
    // past the array.
    return container >= 1 && container <= 6 ? kFilms[container - 1] : "";
}

Mouvies::Mouvies() {
    setCaption("Mouvies");
    setBorderless(true);
    setBackColor(0x000000);
    setTwipsGeometry(1485, 1530, 7500, 4965);

    cipus = new Frame(this, "Select");
    cipus->setTwipsGeometry(120, 240, 1455, 3135);
    // The film frame shows no caption of its own: the film lies over its edge.
    masac = new Frame(this);
    masac->setTwipsGeometry(1800, 240, 5535, 4575);
    for (Frame *f : {cipus, masac}) {
        f->setBackColor(0x000000);
        f->setForeColor(0xFFFFFF);
    }
    cipus->setFontSize(9.75);
    cipus->setFontBold(true);

    // Holding the members' addresses lets one loop create each button and box and store them in
    // their named members.
    CommandButton **buttons[6] = {&ima, &dri, &tuy, &mic, &noy, &Command1};
    PictureBox **containers[6] = {&OLE1, &OLE2, &OLE3, &OLE4, &OLE5, &OLE6};
    for (int i = 0; i < 6; ++i) {
        auto *b = new CommandButton(cipus, kTitles[i]);
        // A step of 480 leaves 105 twips between buttons; the last spans 2640 to 3015, inside the
        // frame's height of 3135.
        b->setTwipsGeometry(120, 240 + 480 * i, 1215, 375);
        b->setFontBold(true);
        *buttons[i] = b;
        auto *c = new PictureBox(masac);
        c->setTwipsGeometry(0, 0, i < 5 ? 5460 : 5400, i < 5 ? 4455 : 4395);
        c->setPlaceholder(PictureBox::Film, kTitles[i]);
        c->setFontBold(true);
        c->setFontSize(14);
        *containers[i] = c;
    }
    // One film on show at a time, the first until another is chosen.
    for (PictureBox *c : {OLE2, OLE3, OLE4, OLE5, OLE6})
        c->hide();

    SSCommand1 = new SSCommand(this, "Back");
    SSCommand1->setTwipsGeometry(120, 3720, 1455, 495);

    Text1 = new TextBox(this);
    Text1->hide();
    Timer1 = new TimerControl(this);

    connect(ima, &Control::Click, this, &Mouvies::ima_Click);
    connect(dri, &Control::Click, this, &Mouvies::dri_Click);
    connect(tuy, &Control::Click, this, &Mouvies::tuy_Click);
    connect(mic, &Control::Click, this, &Mouvies::mic_Click);
    connect(noy, &Control::Click, this, &Mouvies::noy_Click);
    connect(Command1, &Control::Click, this, &Mouvies::Command1_Click);
    connect(SSCommand1, &Control::Click, this, &Mouvies::SSCommand1_Click);
}

void Mouvies::play(PictureBox *container, int number) {
    // Done before the file check, so the chosen box stays on show even when its film cannot be
    // opened.
    for (PictureBox *c : {OLE1, OLE2, OLE3, OLE4, OLE5, OLE6})
        c->setVisible(c == container);
    const char *film = filmOf(number);
    const QString path = QString::fromStdString(resolveMediumPath(film, installer().paths));
    if (!QFile::exists(path)) {
        // Quotes the drive path from kFilms, not the resolved path that was tested.
        msgBox(QString("The film \"%1\" cannot be played: the file was not found.")
                   .arg(QString::fromLatin1(film)),
               "Mouvies");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        msgBox(QString("The film \"%1\" cannot be played: no media player is available.")
                   .arg(QString::fromLatin1(film)),
               "Mouvies");
}

void Mouvies::ima_Click() {
    play(OLE1, 1);
}
void Mouvies::dri_Click() {
    play(OLE2, 2);
}
void Mouvies::tuy_Click() {
    play(OLE3, 3);
}
void Mouvies::mic_Click() {
    play(OLE4, 4);
}
void Mouvies::noy_Click() {
    play(OLE5, 5);
}
void Mouvies::Command1_Click() {
    play(OLE6, 6);
}
void Mouvies::SSCommand1_Click() {
    Forms::unload(this);
}

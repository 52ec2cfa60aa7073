#pragma once
// The movie window: six short films, each behind its own button.

#include "platform/controls.h"
#include "platform/form.h"

class Mouvies : public Form {
    Q_OBJECT
public:
    Mouvies();

    void ima_Click();
    void dri_Click();
    void tuy_Click();
    void mic_Click();
    void noy_Click();
    void Command1_Click();
    void SSCommand1_Click(); // "Back"

    Frame *cipus;
    Frame *masac;
    CommandButton *ima, *dri, *tuy, *mic, *noy, *Command1;
    PictureBox *OLE1, *OLE2, *OLE3, *OLE4, *OLE5, *OLE6;
    SSCommand *SSCommand1;
    TextBox *Text1;
    TimerControl *Timer1;

    // The film file each container names (a drive path of the installation).
    static const char *filmOf(int container);

private:
    void play(PictureBox *container, int number);
};
